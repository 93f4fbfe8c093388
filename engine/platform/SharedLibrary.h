// A shared library opened when it is first needed, its functions bound by name, with what is missing named once.
#pragma once

#include <dlfcn.h>

#include <string>

namespace gx {

// The library stays loaded for the rest of the process: the bound functions outlive any owner.
class SharedLibrary {
 public:
  explicit SharedLibrary(const char* file) : handle_(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) {
      const char* why = dlerror();
      error_ = why ? why : file;
    }
  }
  bool opened() const { return handle_ != nullptr; }
  // Why it could not be opened.
  const std::string& error() const { return error_; }

  template <class Fn>
  void bind(Fn*& fn, const char* name) {
    fn = handle_ ? reinterpret_cast<Fn*>(dlsym(handle_, name)) : nullptr;
    if (!fn && missing_.empty()) missing_ = name;
  }
  // The first function asked for that the library lacks; empty when it has them all.
  const std::string& missing() const { return missing_; }

 private:
  void* handle_;
  std::string error_;
  std::string missing_;
};

}  // namespace gx
