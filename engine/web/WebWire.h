// The frames the game and its web helper process exchange over a pair of pipes: requests one way, answers back.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace gx::webwire {

// Both ends are built from this one header and run on one machine, so the layout needs no version:
// fixed-size fields in the machine's own byte order, strings as a length then their bytes.
struct Get {
  uint64_t id = 0;
  uint32_t timeoutMs = 0;
  uint64_t maxBytes = 0;
  std::string url;
};

enum class Outcome : uint8_t { Done = 0, TooLarge = 1, Failed = 2 };

struct Answer {
  uint64_t id = 0;
  int64_t status = 0;  // HTTP status; 0 when no reply came
  Outcome outcome = Outcome::Failed;
  std::string error;  // the transfer's own message when it failed
  std::string body;
};

// Neither end accepts a field beyond these, so a broken stream cannot make the other side reserve
// gigabytes; the real limits (8 KiB addresses, each request's body cap) are kept before anything is sent.
constexpr uint32_t kMaxUrl = 64 * 1024;
constexpr uint32_t kMaxError = 64 * 1024;
constexpr uint64_t kMaxBody = 1ULL << 31;

namespace detail {
template <class T>
void put(std::string& out, T v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}
template <class T>
bool take(std::string_view& in, T& v) {
  if (in.size() < sizeof v) return false;
  std::memcpy(&v, in.data(), sizeof v);
  in.remove_prefix(sizeof v);
  return true;
}
template <class Len>
bool takeString(std::string_view& in, std::string& s, uint64_t limit, bool& broken) {
  Len n = 0;
  if (!take(in, n)) return false;
  if (n > limit) {
    broken = true;
    return false;
  }
  if (in.size() < n) return false;
  s.assign(in.data(), static_cast<size_t>(n));
  in.remove_prefix(static_cast<size_t>(n));
  return true;
}
}  // namespace detail

inline void putGet(std::string& out, const Get& g) {
  out.push_back('G');
  detail::put(out, g.id);
  detail::put(out, g.timeoutMs);
  detail::put(out, g.maxBytes);
  detail::put(out, static_cast<uint32_t>(g.url.size()));
  out += g.url;
}

inline void putCancel(std::string& out, uint64_t id) {
  out.push_back('C');
  detail::put(out, id);
}

inline void putAnswer(std::string& out, const Answer& a) {
  out.push_back('A');
  detail::put(out, a.id);
  detail::put(out, a.status);
  detail::put(out, static_cast<uint8_t>(a.outcome));
  detail::put(out, static_cast<uint32_t>(a.error.size()));
  out += a.error;
  detail::put(out, static_cast<uint64_t>(a.body.size()));
  out += a.body;
}

// Appends what a non-blocking socket holds now. False once the other end has closed it (or it failed).
inline bool readAvailable(int fd, std::string& into) {
  char chunk[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n > 0)
      into.append(chunk, static_cast<size_t>(n));
    else if (n < 0 && errno == EINTR)
      continue;
    else
      return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

// What the reader of a stream found at its front.
enum class Read { Incomplete, Frame, Broken };

// A request or a cancel from the front of `buffer`; a whole frame is removed from it.
struct Command {
  char kind = 0;  // 'G' or 'C'
  Get get;        // for 'C' only get.id is set
};

inline Read takeCommand(std::string& buffer, Command& out) {
  if (buffer.empty()) return Read::Incomplete;
  std::string_view in(buffer);
  char kind = in.front();
  in.remove_prefix(1);
  bool broken = false;
  bool whole = false;
  out = Command{};
  out.kind = kind;
  if (kind == 'G') {
    whole = detail::take(in, out.get.id) && detail::take(in, out.get.timeoutMs) && detail::take(in, out.get.maxBytes) &&
            detail::takeString<uint32_t>(in, out.get.url, kMaxUrl, broken);
  } else if (kind == 'C') {
    whole = detail::take(in, out.get.id);
  } else {
    return Read::Broken;
  }
  if (broken) return Read::Broken;
  if (!whole) return Read::Incomplete;
  buffer.erase(0, buffer.size() - in.size());
  return Read::Frame;
}

inline Read takeAnswer(std::string& buffer, Answer& out) {
  if (buffer.empty()) return Read::Incomplete;
  std::string_view in(buffer);
  if (in.front() != 'A') return Read::Broken;
  in.remove_prefix(1);
  bool broken = false;
  uint8_t outcome = 0;
  out = Answer{};
  bool whole = detail::take(in, out.id) && detail::take(in, out.status) && detail::take(in, outcome) &&
               detail::takeString<uint32_t>(in, out.error, kMaxError, broken) &&
               detail::takeString<uint64_t>(in, out.body, kMaxBody, broken);
  if (broken || outcome > static_cast<uint8_t>(Outcome::Failed)) return Read::Broken;
  if (!whole) return Read::Incomplete;
  out.outcome = static_cast<Outcome>(outcome);
  buffer.erase(0, buffer.size() - in.size());
  return Read::Frame;
}

}  // namespace gx::webwire
