#pragma once

#include <httplib.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace vantrel {

// An HTTP server on 127.0.0.1 and a free port, serving on its own threads from
// Start until destruction. Handlers are added to Routes() before Start. Given a
// certificate and its key (PEM files), it speaks HTTPS instead.
class LoopbackHttpServer {
 public:
  LoopbackHttpServer() : server_(std::make_unique<httplib::Server>()) {}
  LoopbackHttpServer(const std::string& certificate_file, const std::string& key_file)
      : server_(std::make_unique<httplib::SSLServer>(certificate_file.c_str(), key_file.c_str())),
        scheme_("https") {
    if (!server_->is_valid()) {
      throw std::runtime_error("the test server cannot use " + certificate_file);
    }
  }

  ~LoopbackHttpServer() {
    server_->stop();
    if (thread_.joinable()) {
      thread_.join();
    }
  }

  httplib::Server& Routes() { return *server_; }

  void Start() {
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
      throw std::runtime_error("no loopback port for the test server");
    }
    // The socket listens already; connections wait until the loop accepts them.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop() before the loop runs would be lost and the destructor would hang.
    while (!server_->is_running()) std::this_thread::yield();
  }

  std::string Url(const std::string& path) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::string scheme_ = "http";
  std::thread thread_;
  int port_ = 0;
};

}  // namespace vantrel
