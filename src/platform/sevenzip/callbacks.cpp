#include "platform/sevenzip/callbacks.h"

#include <algorithm>

namespace vantrel::sevenzip {

HResult PasswordAnswer::Answer(Bstr* password) noexcept {
  if (password == nullptr) return kInvalidPointer;
  asked_ = true;
  *password = library_.AllocString(password_);
  return *password != nullptr ? kOk : kOutOfMemory;
}

void CaughtException::Keep(std::exception_ptr error) {
  std::lock_guard lock(mutex_);
  if (!error_) error_ = std::move(error);
}

void CaughtException::RethrowIfAny() {
  std::lock_guard lock(mutex_);
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

HResult MemberOutStream::Write(const void* data, std::uint32_t size,
                               std::uint32_t* processed) noexcept {
  if (processed != nullptr) *processed = 0;
  try {
    writer_(index_, std::string_view(static_cast<const char*>(data), size));
  } catch (...) {
    caught_.Keep(std::current_exception());
    return kAborted;
  }
  if (processed != nullptr) *processed = size;
  return kOk;
}

HResult ExtractCallback::GetStream(std::uint32_t index, ISequentialOutStream** stream,
                                   std::int32_t ask_mode) noexcept {
  if (stream == nullptr) return kInvalidPointer;
  *stream = nullptr;
  std::lock_guard lock(mutex_);
  current_.reset();
  // Members of a solid block that precede a wanted one are decoded too; the
  // library asks for them in skip mode.
  if (ask_mode == kAskSkip || !std::binary_search(wanted_.begin(), wanted_.end(), index)) {
    return kOk;
  }
  current_ = CurrentMember{index, ask_mode == kAskExtract};
  // Once the data is found corrupt, the library only tests the wanted members
  // that remain and then reports their failure; they get no stream.
  if (!current_->extracting) return kOk;
  try {
    streams_.push_back(std::make_unique<MemberOutStream>(index, writer_, caught_));
  } catch (...) {
    return kOutOfMemory;
  }
  *stream = streams_.back().get();
  (*stream)->AddRef();
  return kOk;
}

HResult ExtractCallback::SetOperationResult(std::int32_t result) noexcept {
  std::lock_guard lock(mutex_);
  if (!current_) return kOk;
  // A member that was only tested has not reached the writer, whatever the
  // test found.
  if (result == kResultOk && current_->extracting) {
    ++completed_;
  } else if (result != kResultOk && !failure_) {
    failure_ = MemberFailure{current_->index, result};
  }
  current_.reset();
  return kOk;
}

std::optional<MemberFailure> ExtractCallback::failure() const {
  std::lock_guard lock(mutex_);
  return failure_;
}

std::size_t ExtractCallback::completed() const {
  std::lock_guard lock(mutex_);
  return completed_;
}

}  // namespace vantrel::sevenzip
