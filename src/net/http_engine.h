#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace vantrel {

class MemoryStream;

// What the engine reports while a body arrives.
class HttpWorkListener {
 public:
  // The body starts; `max_count` is the size the server announced, -1 if none.
  virtual void WorkBegin(std::int64_t max_count) = 0;
  // Body bytes were written; `count` is the number of body bytes so far. Heard
  // once per receive buffer's worth of bytes and once more for the rest.
  virtual void Work(std::int64_t count) = 0;

 protected:
  ~HttpWorkListener() = default;
};

// One HTTP/1.1 connection at a time for GET requests. Fixed settings: no proxy
// (not even one from the environment), cookies kept between requests, the
// headers Accept "text/html, */*" and User-Agent "Mozilla/3.0 (compatible)",
// redirects not followed, only http and https, certificates verified. A
// transfer may take as long as it keeps receiving; one that receives nothing
// for the stall limit fails. Each request closes its connection when it ends.
class HttpEngine {
 public:
  HttpEngine();
  ~HttpEngine();
  HttpEngine(const HttpEngine&) = delete;
  HttpEngine& operator=(const HttpEngine&) = delete;

  // GETs `url` and writes the body into `target` from its position. Throws
  // VantrelError with the message of what ended the request: a transport error,
  // or the status line of any answer other than 2xx (whose body is not written).
  // Exceptions from `listener` end the request and come out unchanged.
  void Get(const std::string& url, MemoryStream& target, HttpWorkListener& listener,
           std::int32_t recv_buffer_size, std::int32_t send_buffer_size);

  // How long a request may receive nothing (from its start, or since its last
  // bytes) before it fails; kDefaultStallLimit unless set. Not while a request runs.
  void SetStallLimit(std::chrono::milliseconds limit) { stall_limit_ = limit; }
  static constexpr std::chrono::milliseconds kDefaultStallLimit = std::chrono::seconds(60);

  // True while a connection is open, that is during a request.
  bool Connected() const;

  // Makes the running request, and every later one, end with an error soon.
  // Any thread may call it.
  void Abort() { aborted_ = true; }

 private:
  struct Transfer;
  struct Handle;
  std::unique_ptr<Handle> handle_;
  std::atomic<bool> aborted_ = false;
  std::chrono::milliseconds stall_limit_ = kDefaultStallLimit;
};

}  // namespace vantrel
