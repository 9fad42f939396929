#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "net/http_engine.h"

namespace vantrel {

class MainThreadRunner;
class MemoryStream;

// The component that creates a client hears of its progress. Both notices run on
// the main thread, and the transfer waits for each (WM_HTTPPROGRESS and
// WM_HTTPTIMELEFT).
class HttpClientOwner {
 public:
  // Bytes received so far (low 32 bits) and the expected size (FTotalBytes).
  virtual void HttpProgress(std::uint32_t received, std::int32_t total) = 0;
  // Estimated seconds left, in 16 bits.
  virtual void HttpTimeLeft(std::uint16_t seconds) = 0;

 protected:
  ~HttpClientOwner() = default;
};

// Fetches one resource per Download with a GET and writes the body into the
// caller's stream. The first request runs on a worker thread of its own, which
// ends after it; every later one runs on the thread that calls Download (in the
// run, the main thread inside the first request's OnComplete). Each request that
// is not dropped ends with exactly one callback on the main thread: OnComplete
// after a completed transfer, OnFailure otherwise. OnFailure of a request made
// inside a callback of the worker's comes when the worker resumes, that is after
// that callback has returned; once the worker has ended, before Download returns.
//
// Download, the setters and the destructor belong to the main thread. The
// callbacks read the results while the transfer thread waits for them, so the
// results need no lock.
class THTTPClient : private HttpWorkListener {
 public:
  using Callback = std::function<void()>;
  // Sender, bytes so far, expected size. Called per chunk after the owner's
  // notices, so only when there is an owner, on the transfer's thread.
  using ProgressEvent = std::function<void(THTTPClient&, std::int64_t, std::int64_t)>;

  // Starts idle, without a thread; `owner` (may be null) gets the progress
  // notices through `host`, which also runs the callbacks on the main thread.
  THTTPClient(HttpClientOwner* owner, MainThreadRunner& host);
  // A transfer still running is cut off; no callback or notice follows once the
  // destructor has begun. Must not be called from inside a callback.
  ~THTTPClient();
  THTTPClient(const THTTPClient&) = delete;
  THTTPClient& operator=(const THTTPClient&) = delete;

  // Starts a GET of `url` into `target` from its current position. Dropped
  // without any callback while a transfer is running. The first request returns
  // at once; a later one returns after its transfer and, when that completed,
  // after its OnComplete.
  void Download(const std::string& url, MemoryStream& target);

  // Ignored while a transfer is running.
  void SetRecvBufferSize(std::int32_t value);
  // How long a transfer may receive nothing before it fails (a minute unless
  // set). Ignored while a transfer is running.
  void SetStallLimit(std::chrono::milliseconds limit);
  void SetSendBufferSize(std::int32_t value);

  std::int32_t RecvBufferSize() const { return FRecvBufferSize; }
  std::int32_t SendBufferSize() const { return FSendBufferSize; }
  bool Succeeded() const { return FSucceeded; }
  // The message of the last failed transfer; a refusal leaves it as it was.
  const std::string& ErrorText() const { return FErrorText; }
  std::int32_t TotalBytes() const { return FTotalBytes; }
  double Speed() const { return FSpeed; }

  Callback OnComplete;
  Callback OnFailure;
  ProgressEvent OnProgress;

 private:
  void RunWorker();
  void Execute();
  void DoTerminate();
  // Counts a failed or refused request; its OnFailure is owed.
  void NoteFailure();
  void DeliverOwedFailureNow();
  void CallInMainThread(const std::function<void()>& work);
  void WorkBegin(std::int64_t max_count) override;
  void Work(std::int64_t count) override;

  MainThreadRunner& FHost;
  std::chrono::steady_clock::time_point FStartTime;
  HttpClientOwner* FOwnerControl;
  std::unique_ptr<HttpEngine> FHttp;
  std::int32_t FRecvBufferSize = 65536;
  std::int32_t FSendBufferSize = 65536;
  bool FSucceeded = false;
  // Set by Download for the whole request, so a second Download cannot slip in
  // before the worker has started.
  std::atomic<bool> FDownloading = false;
  std::int32_t FTotalBytes = 0;
  std::int32_t FStartOffset = 0;
  double FSpeed = 0;  // KB (1024 bytes) per second; kept from one transfer to the next
  std::string FErrorText;
  std::string FURL;
  MemoryStream* FTargetStream = nullptr;

  std::thread FWorker;
  bool FSuspended = true;  // no request has run yet
  std::atomic<bool> FClosing = false;
  // Guards the two fields below, which the worker and the main thread share.
  std::mutex FFailureLock;
  std::condition_variable FWorkerEndedSignal;
  // Failed or refused requests whose OnFailure has not run yet (FFailed).
  int FFailed = 0;
  bool FWorkerEnded = false;
};

}  // namespace vantrel
