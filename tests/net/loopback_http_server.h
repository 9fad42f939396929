#pragma once

#include <httplib.h>

#include <stdexcept>
#include <string>
#include <thread>

namespace vantrel {

// An HTTP server on 127.0.0.1 and a free port, serving on its own threads from
// Start until destruction. Handlers are added to Routes() before Start.
class LoopbackHttpServer {
 public:
  ~LoopbackHttpServer() {
    server_.stop();
    if (thread_.joinable()) {
      thread_.join();
    }
  }

  httplib::Server& Routes() { return server_; }

  void Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
      throw std::runtime_error("no loopback port for the test server");
    }
    // The socket listens already; connections wait until the loop accepts them.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace vantrel
