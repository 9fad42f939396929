#pragma once

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vantrel::testing {

// A real HTTP server on 127.0.0.1 and a free port, run on its own thread for
// the life of the object. It answers every GET with 200 and "OK" and keeps
// what it received.
class LoopbackHttpServer {
 public:
  struct Request {
    std::string path;
    std::string target;  // as sent, before any decoding
    std::string user_agent;
    httplib::Params params;  // decoded query values
  };

  LoopbackHttpServer() {
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      {
        std::lock_guard lock(mutex_);
        requests_.push_back({request.path, request.target,
                             request.get_header_value("User-Agent"), request.params});
      }
      response.set_content("OK", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() only reaches a server that is already running.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~LoopbackHttpServer() {
    server_.stop();
    thread_.join();
  }

  // The base address, without a trailing "/".
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  std::vector<Request> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
};

}  // namespace vantrel::testing
