// Writing a picture to a PNG file, with every failure of the write reported (a full disk, a closed folder).
#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace gx {

namespace {
// SDL_image writes through an SDL_RWops and does not report a failed close, and a file's last buffered
// bytes only fail at its close; so it encodes into memory here and the file is written apart.
std::string* sinkOf(SDL_RWops* rw) { return static_cast<std::string*>(rw->hidden.unknown.data1); }

size_t sinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  sinkOf(rw)->append(static_cast<const char*>(data), size * count);
  return count;
}
Sint64 sinkSize(SDL_RWops* rw) { return static_cast<Sint64>(sinkOf(rw)->size()); }
Sint64 sinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  // Only asking where the end is makes sense for an append-only sink.
  return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? sinkSize(rw) : -1;
}
size_t sinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int sinkClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

bool encode(SDL_Surface* picture, std::string& bytes, std::string& error) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    error = SDL_GetError();
    return false;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &bytes;
  rw->write = sinkWrite;
  rw->read = sinkRead;
  rw->size = sinkSize;
  rw->seek = sinkSeek;
  rw->close = sinkClose;
  if (IMG_SavePNG_RW(picture, rw, 1) != 0 || bytes.empty()) {
    error = std::string("the picture could not be encoded: ") + IMG_GetError();
    return false;
  }
  return true;
}
}  // namespace

bool PngFile::write(SDL_Surface* picture, const std::string& path, std::string& error) {
  if (!picture) {
    error = "no picture to write";
    return false;
  }
  std::string bytes;
  if (!encode(picture, bytes, error)) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  int err = ok ? 0 : errno;
  if (std::fflush(f) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok) return true;
  error = std::strerror(err ? err : EIO);
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
  return false;
}

}  // namespace gx
