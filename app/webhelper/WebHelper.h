// The web helper's transfer loop: GET requests read from the game, run with libcurl, answered in the order they end.
#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/web/WebWire.h"

namespace gx {

class WebHelper {
 public:
  // Reads requests from `in` and writes answers to `out` (both ends of the game's socket).
  WebHelper(int in, int out);
  ~WebHelper();
  // Runs until the game closes its end; the exit status for the process.
  int run();

 private:
  struct Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    uint64_t maxBytes = 0;
    bool tooLarge = false;
    std::string body;
    char errbuf[CURL_ERROR_SIZE] = {};
  };
  static size_t onBody(char* data, size_t size, size_t count, void* user);
  // False when the game's end is closed or the stream broke.
  bool readCommands();
  void start(const webwire::Get& get);
  void cancel(uint64_t id);
  void answerFinished();
  bool write(const std::string& bytes);

  int in_, out_;
  CURLM* multi_ = nullptr;
  std::string buffer_;
  std::map<uint64_t, std::unique_ptr<Transfer>> transfers_;
  bool writable_ = true;
};

}  // namespace gx
