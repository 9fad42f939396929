#include "net/http_client.h"

#include <cmath>
#include <exception>
#include <optional>

#include "support/files/memory_stream.h"
#include "support/host/main_thread_runner.h"

namespace vantrel {

THTTPClient::THTTPClient(HttpClientOwner* owner, MainThreadRunner& host)
    : FHost(host), FOwnerControl(owner), FHttp(std::make_unique<HttpEngine>()) {}

THTTPClient::~THTTPClient() {
  FClosing = true;
  FHttp->Abort();
  if (!FWorker.joinable()) {
    return;
  }
  // The worker may be waiting for the main thread, which is this one: serve it
  // until the worker has ended.
  std::unique_lock lock(FFailureLock);
  while (!FWorkerEnded) {
    lock.unlock();
    FHost.ProcessMessages();
    lock.lock();
    FWorkerEndedSignal.wait_for(lock, std::chrono::milliseconds(10), [this] { return FWorkerEnded; });
  }
  lock.unlock();
  FWorker.join();
}

void THTTPClient::Download(const std::string& url, MemoryStream& target) {
  if (FDownloading.exchange(true)) {
    return;
  }
  FTargetStream = &target;
  FURL = url;
  if (FSuspended) {
    try {
      FWorker = std::thread(&THTTPClient::RunWorker, this);
    } catch (...) {
      FDownloading = false;
      throw;
    }
    FSuspended = false;
    return;
  }
  Execute();
  DeliverOwedFailureNow();
}

void THTTPClient::SetRecvBufferSize(std::int32_t value) {
  if (!FDownloading) {
    FRecvBufferSize = value;
  }
}

void THTTPClient::SetStallLimit(std::chrono::milliseconds limit) {
  if (!FDownloading) {
    FHttp->SetStallLimit(limit);
  }
}

void THTTPClient::SetSendBufferSize(std::int32_t value) {
  if (!FDownloading) {
    FSendBufferSize = value;
  }
}

void THTTPClient::RunWorker() {
  // A callback that throws on this thread ends the thread body, as it would for
  // any thread; it must not end the process.
  try {
    Execute();
  } catch (...) {
  }
  DoTerminate();
}

void THTTPClient::Execute() {
  if (FURL.empty() || FHttp->Connected()) {
    FDownloading = false;
    NoteFailure();
    return;
  }
  FSucceeded = false;
  FTotalBytes = 0;
  FStartOffset = 0;
  FStartTime = std::chrono::steady_clock::now();
  try {
    FHttp->Get(FURL, *FTargetStream, *this, FRecvBufferSize, FSendBufferSize);
    FSucceeded = true;
  } catch (const std::exception& error) {
    FErrorText = error.what();
  }
  FDownloading = false;
  if (!FSucceeded) {
    NoteFailure();
    return;
  }
  CallInMainThread([this] {
    if (OnComplete) {
      const Callback callback = OnComplete;  // the handler may reassign OnComplete
      callback();
    }
  });
}

// Runs on the worker after its one request. Requests made meanwhile on the main
// thread (inside the worker's OnComplete) that failed are delivered here, one
// OnFailure each, after the call chain that made them has returned.
void THTTPClient::DoTerminate() {
  std::unique_lock lock(FFailureLock);
  while (FFailed > 0 && !FClosing) {
    --FFailed;
    lock.unlock();
    try {
      CallInMainThread([this] {
        if (OnFailure) {
          const Callback callback = OnFailure;
          callback();
        }
      });
    } catch (...) {  // as in RunWorker
    }
    lock.lock();
  }
  FWorkerEnded = true;
  FWorkerEndedSignal.notify_all();
}

void THTTPClient::NoteFailure() {
  const std::lock_guard lock(FFailureLock);
  ++FFailed;
}

// A request on the calling thread that failed once the worker has ended has no
// DoTerminate left to deliver its OnFailure, so it is delivered before Download
// returns.
void THTTPClient::DeliverOwedFailureNow() {
  {
    const std::lock_guard lock(FFailureLock);
    if (!FWorkerEnded || FFailed == 0) {
      return;
    }
    --FFailed;
  }
  CallInMainThread([this] {
    if (OnFailure) {
      const Callback callback = OnFailure;
      callback();
    }
  });
}

void THTTPClient::CallInMainThread(const std::function<void()>& work) {
  if (FClosing) {
    return;
  }
  FHost.RunInMainThread([&] {
    if (!FClosing) {
      work();
    }
  });
}

void THTTPClient::WorkBegin(std::int64_t max_count) {
  FTotalBytes = static_cast<std::int32_t>(static_cast<std::uint32_t>(max_count));
  if (max_count > 0) {
    // Room for the whole body at once keeps memory at the body's size instead of
    // growing (and copying) step by step. The announced size is only a hint: if
    // it cannot be had, writing finds out whether the body really needs it.
    try {
      FTargetStream->Reserve(FTargetStream->Position() + static_cast<std::size_t>(max_count));
    } catch (const std::exception&) {
    }
  }
}

void THTTPClient::Work(std::int64_t count) {
  const std::int64_t current = FStartOffset + count;
  // Whole milliseconds: a chunk within the first millisecond gives no new rate.
  const auto elapsed_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - FStartTime)
                              .count();
  if (elapsed_ms > 0) {
    FSpeed = static_cast<double>(current) / 1024 / (static_cast<double>(elapsed_ms) / 1000);
  }
  if (FOwnerControl == nullptr) {
    return;
  }
  std::optional<std::uint16_t> seconds_left;
  if (FSpeed > 0) {
    // Rounded half to even (the default rounding mode), then cut to 16 bits.
    const double left = std::nearbyint(static_cast<double>(FTotalBytes - current) / 1024 / FSpeed);
    if (std::isfinite(left)) {
      seconds_left = static_cast<std::uint16_t>(static_cast<std::int32_t>(std::fmod(left, 65536.0)));
    }
  }
  // Both notices in one trip: the transfer waits for the main thread once per
  // chunk, not twice.
  CallInMainThread([&] {
    FOwnerControl->HttpProgress(static_cast<std::uint32_t>(current), FTotalBytes);
    if (seconds_left) {
      FOwnerControl->HttpTimeLeft(*seconds_left);
    }
  });
  if (OnProgress) {
    OnProgress(*this, current, FTotalBytes);
  }
}

}  // namespace vantrel
