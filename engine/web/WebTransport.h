// How the platform carries a checked request and brings its answer back: a helper process on the desktop
// (WebRequestDesktop.cpp), the browser's fetch in a page (WebRequestBrowser.cpp); the build takes one.
#pragma once

#include <functional>
#include <memory>

#include "engine/web/WebJob.h"

namespace gx {

class WebTransport {
 public:
  // Takes a finished request, its answer or its failure filled in; may be called from any thread.
  using Deliver = std::function<void(std::unique_ptr<WebJob>)>;

  virtual ~WebTransport() = default;
  // Starts a checked request; every request sent is delivered once, unless stop() drops it first.
  virtual void send(std::unique_ptr<WebJob> job) = 0;
  // Ends every transfer in flight without delivering it; a later send starts again.
  virtual void stop() = 0;
  // See WebRequest::setHelperLinger and WebRequest::helperPid; a transport without a helper ignores them.
  virtual void setLinger(int ms) = 0;
  virtual int helperPid() const = 0;

  // This platform's transport.
  static std::unique_ptr<WebTransport> make(Deliver deliver);
};

}  // namespace gx
