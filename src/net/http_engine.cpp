#include "net/http_engine.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <string_view>

#include "net/curl_handle.h"
#include "support/error.h"
#include "support/files/memory_stream.h"

namespace vantrel {
namespace {

void SetOption(CURL* curl, CURLoption option, auto value) {
  if (curl_easy_setopt(curl, option, value) != CURLE_OK) {
    throw VantrelError("HTTP engine set-up failed");
  }
}

std::string_view TrimLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
    line.remove_suffix(1);
  }
  return line;
}

// "HTTP/1.1 404 Not Found" gives 404; anything unreadable gives 0.
int StatusCode(const std::string& status_line) {
  int code = 0;
  return std::sscanf(status_line.c_str(), "HTTP/%*s %d", &code) == 1 ? code : 0;
}

}  // namespace

struct HttpEngine::Handle {
  CurlHandle curl;
  curl_slist* headers = nullptr;
  char error[CURL_ERROR_SIZE] = {};

  // The handle points at the header list, so it goes first.
  ~Handle() {
    curl.reset();
    curl_slist_free_all(headers);
  }
};

// The state of one request, seen by libcurl's callbacks. Nothing may be thrown
// through libcurl, so a failure is kept here and the callback stops the transfer.
struct HttpEngine::Transfer {
  using Clock = std::chrono::steady_clock;

  CURL* curl;
  MemoryStream& target;
  HttpWorkListener& listener;
  const std::atomic<bool>& aborted;
  std::string status_line;
  int status = 0;
  bool body_begun = false;
  std::int64_t chunk_size;
  std::int64_t received = 0;
  std::int64_t reported = 0;
  std::chrono::milliseconds stall_limit;
  Clock::time_point last_received = Clock::now();
  std::exception_ptr failure;

  bool Accepted() const { return status >= 200 && status < 300; }

  void ReportWork() {
    reported = received;
    listener.Work(received);
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::string_view line(data, size * count);
    transfer.last_received = Clock::now();
    try {
      if (line.starts_with("HTTP/")) {
        transfer.status_line = TrimLineEnd(line);
        transfer.status = StatusCode(transfer.status_line);
        transfer.body_begun = false;
      } else if (TrimLineEnd(line).empty() && transfer.Accepted() && !transfer.body_begun) {
        // The end of the final answer's headers (not of trailers): the body starts.
        transfer.body_begun = true;
        curl_off_t length = -1;
        curl_easy_getinfo(transfer.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        transfer.listener.WorkBegin(length);
      }
    } catch (...) {
      transfer.failure = std::current_exception();
      return CURL_WRITEFUNC_ERROR;
    }
    return line.size();
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    if (!transfer.Accepted() || transfer.aborted) {
      return CURL_WRITEFUNC_ERROR;
    }
    const std::string_view chunk(data, size * count);
    transfer.last_received = Clock::now();
    try {
      transfer.target.Write(chunk);
      transfer.received += static_cast<std::int64_t>(chunk.size());
      if (transfer.received - transfer.reported >= transfer.chunk_size) {
        transfer.ReportWork();
      }
    } catch (...) {
      transfer.failure = std::current_exception();
      return CURL_WRITEFUNC_ERROR;
    }
    return chunk.size();
  }

  // Called at least once a second even while nothing arrives, so an abort and
  // a stall are noticed on a silent connection too. A slow transfer that keeps
  // receiving is never cut off.
  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& transfer = *static_cast<Transfer*>(self);
    if (transfer.aborted) return 1;
    if (Clock::now() - transfer.last_received < transfer.stall_limit) return 0;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(transfer.stall_limit).count();
    transfer.failure = std::make_exception_ptr(
        VantrelError("The transfer received nothing for " + std::to_string(seconds) + " seconds"));
    return 1;
  }
};

HttpEngine::HttpEngine() : handle_(std::make_unique<Handle>()) {
  handle_->curl = NewCurlHandle();
  handle_->headers = curl_slist_append(nullptr, "Accept: text/html, */*");
  if (handle_->curl == nullptr || handle_->headers == nullptr) {
    throw VantrelError("HTTP engine set-up failed");
  }
  CURL* curl = handle_->curl.get();
  SetOption(curl, CURLOPT_PROXY, "");
  SetOption(curl, CURLOPT_COOKIEFILE, "");
  SetOption(curl, CURLOPT_HTTPHEADER, handle_->headers);
  SetOption(curl, CURLOPT_USERAGENT, "Mozilla/3.0 (compatible)");
  SetOption(curl, CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
  SetOption(curl, CURLOPT_FOLLOWLOCATION, 0L);
  SetOption(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  SetOption(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  SetOption(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // Every request ends with its connection closed, as the client expects.
  SetOption(curl, CURLOPT_FORBID_REUSE, 1L);
  // Requests run on worker threads: no signals for name resolution.
  SetOption(curl, CURLOPT_NOSIGNAL, 1L);
  SetOption(curl, CURLOPT_NOPROGRESS, 0L);
  SetOption(curl, CURLOPT_ERRORBUFFER, handle_->error);
  SetOption(curl, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  SetOption(curl, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  SetOption(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
  // No overall time-out: a transfer may take as long as it keeps receiving
  // (OnProgress ends a stalled one, connecting included).
}

HttpEngine::~HttpEngine() = default;

void HttpEngine::Get(const std::string& url, MemoryStream& target, HttpWorkListener& listener,
                     std::int32_t recv_buffer_size, std::int32_t send_buffer_size) {
  CURL* curl = handle_->curl.get();
  // libcurl hands the body over in pieces of at most 16 KiB, whatever its read
  // size; the listener hears once per receive buffer's worth, as if from reads.
  const std::int64_t chunk_size = std::max<std::int64_t>(recv_buffer_size, 1);
  Transfer transfer{.curl = curl,
                    .target = target,
                    .listener = listener,
                    .aborted = aborted_,
                    .status_line = {},
                    .status = 0,
                    .body_begun = false,
                    .chunk_size = chunk_size,
                    .received = 0,
                    .reported = 0,
                    .stall_limit = stall_limit_,
                    .last_received = Transfer::Clock::now(),
                    .failure = {}};
  SetOption(curl, CURLOPT_URL, url.c_str());
  // libcurl keeps both sizes within its own limits.
  SetOption(curl, CURLOPT_BUFFERSIZE, long{recv_buffer_size});
  SetOption(curl, CURLOPT_UPLOAD_BUFFERSIZE, long{send_buffer_size});
  SetOption(curl, CURLOPT_HEADERDATA, &transfer);
  SetOption(curl, CURLOPT_WRITEDATA, &transfer);
  SetOption(curl, CURLOPT_XFERINFODATA, &transfer);
  handle_->error[0] = '\0';

  const CURLcode result = aborted_ ? CURLE_ABORTED_BY_CALLBACK : curl_easy_perform(curl);
  if (transfer.failure) {
    std::rethrow_exception(transfer.failure);
  }
  if (!transfer.status_line.empty() && !transfer.Accepted()) {
    throw VantrelError(transfer.status_line);
  }
  if (result != CURLE_OK) {
    throw VantrelError(handle_->error[0] != '\0' ? handle_->error : curl_easy_strerror(result));
  }
  if (transfer.received > transfer.reported) {
    transfer.ReportWork();
  }
}

bool HttpEngine::Connected() const {
  curl_socket_t socket = CURL_SOCKET_BAD;
  return curl_easy_getinfo(handle_->curl.get(), CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK &&
         socket != CURL_SOCKET_BAD;
}

}  // namespace vantrel
