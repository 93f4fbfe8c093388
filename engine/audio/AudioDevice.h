// The sound output: a mixer on an SDL audio device, or a silent stand-in so sound logic runs the same without one.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Resources.h"

namespace gx {

class AudioDevice {
 public:
  static AudioDevice& get();

  // Opens the mixer at 44.1 kHz stereo with `channels` mixing channels; falls back to silent, with a
  // log line, when there is no device. True when real output is open.
  bool open(int channels = 32);
  // No output at all; playback state and clocks still advance (headless runs, tests).
  void openSilent();
  void close();
  bool isOpen() const { return open_; }
  bool silent() const { return !open_; }

  // The clip's length in seconds: from its file header, its decoded chunk or its Ogg pages; 0 when unknown.
  float clipLength(const AudioClip& clip);

  // Starts a clip on a free channel; -1 when silent, the clip can't be decoded or no channel is free. A long WAV
  // clip streams from its file on the mixer's one music stream when that is free (kStreamChannel).
  int play(const AudioClip& clip, bool loop, float volume);
  // Channel operations check that the channel still plays `clip`, since finished channels are reused.
  void stop(int channel, const AudioClip& clip);
  void pause(int channel, const AudioClip& clip, bool paused);
  void setVolume(int channel, const AudioClip& clip, float volume);

  // Reads the length of an Ogg Vorbis file from its last page's granule position; 0 when not Ogg Vorbis.
  static float oggLength(const std::string& file);

  static constexpr int kStreamChannel = 1 << 20;
  // Frames of each buffer the mixer fills.
  static constexpr int kBufferFrames = 2048;

 private:
  AudioDevice() = default;
  void* chunkOf(const AudioClip& clip);
  bool owns(int channel, const AudioClip& clip) const;
  // Long WAV clips (the music) are streamed from their file instead of decoded whole into memory.
  static bool streamed(const AudioClip& clip);
  int playStreamed(const AudioClip& clip, bool loop, float volume);
  void dropStream();

  bool open_ = false;
  bool sdlAudioInitHere_ = false;
  int channels_ = 0;
  int generation_ = 0;                    // counts openings, so chunks decoded for an earlier one are made again
  std::map<std::string, float> lengths_;  // by file, for clips without a decoded chunk
  std::set<std::string> failed_;          // files already reported as undecodable by this opening
  void* stream_ = nullptr;                // the one streamed clip's Mix_Music, for streamFile_
  std::string streamFile_;
};

}  // namespace gx
