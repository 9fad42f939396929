#pragma once

// The callbacks the library calls while it opens an archive and extracts from
// it. The library may call them from its worker threads, and an exception must
// never cross into it: every method catches, keeps what went wrong for the
// caller, and answers with a result code.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sevenzip/com_object.h"
#include "platform/sevenzip/interfaces.h"
#include "platform/sevenzip/library.h"

namespace vantrel::sevenzip {

// Receives the bytes of the extracted members, in order, chunk by chunk.
using ChunkWriter = std::function<void(std::uint32_t index, std::string_view chunk)>;

// Hands the password to the library and notes that it was asked for: a failure
// after that may well be a wrong password.
class PasswordAnswer {
 public:
  PasswordAnswer(const Library& library, const std::wstring& password)
      : library_(library), password_(password) {}

  HResult Answer(Bstr* password) noexcept;
  bool asked() const { return asked_; }

 private:
  const Library& library_;
  const std::wstring& password_;
  std::atomic<bool> asked_{false};
};

class OpenCallback final : public ComObject<IArchiveOpenCallback, ICryptoGetTextPassword> {
 public:
  OpenCallback(const Library& library, const std::wstring& password)
      : password_(library, password) {}

  HResult SetTotal(const std::uint64_t*, const std::uint64_t*) noexcept override { return kOk; }
  HResult SetCompleted(const std::uint64_t*, const std::uint64_t*) noexcept override {
    return kOk;
  }
  HResult CryptoGetTextPassword(Bstr* password) noexcept override {
    return password_.Answer(password);
  }

  bool password_asked() const { return password_.asked(); }

 private:
  PasswordAnswer password_;
};

// The first exception raised by the caller's writer, kept until the library
// has returned.
class CaughtException {
 public:
  void Keep(std::exception_ptr error);
  void RethrowIfAny();

 private:
  std::mutex mutex_;
  std::exception_ptr error_;
};

// Passes one member's bytes to the caller's writer.
class MemberOutStream final : public ComObject<ISequentialOutStream> {
 public:
  MemberOutStream(std::uint32_t index, const ChunkWriter& writer, CaughtException& caught)
      : index_(index), writer_(writer), caught_(caught) {}

  HResult Write(const void* data, std::uint32_t size, std::uint32_t* processed) noexcept override;

 private:
  std::uint32_t index_;
  const ChunkWriter& writer_;
  CaughtException& caught_;
};

// A member whose extraction the library reported as failed.
struct MemberFailure {
  std::uint32_t index;
  std::int32_t result;  // an OperationResult
};

class ExtractCallback final : public ComObject<IArchiveExtractCallback, ICryptoGetTextPassword> {
 public:
  // `wanted` is sorted ascending without repeats, as the library wants it too.
  ExtractCallback(const Library& library, const std::wstring& password,
                  const std::vector<std::uint32_t>& wanted, const ChunkWriter& writer)
      : password_(library, password), wanted_(wanted), writer_(writer) {}

  HResult SetTotal(std::uint64_t) noexcept override { return kOk; }
  HResult SetCompleted(const std::uint64_t*) noexcept override { return kOk; }
  HResult GetStream(std::uint32_t index, ISequentialOutStream** stream,
                    std::int32_t ask_mode) noexcept override;
  HResult PrepareOperation(std::int32_t) noexcept override { return kOk; }
  HResult SetOperationResult(std::int32_t result) noexcept override;
  HResult CryptoGetTextPassword(Bstr* password) noexcept override {
    return password_.Answer(password);
  }

  // After the library has returned: rethrows the writer's exception, if any.
  void RethrowWriterException() { caught_.RethrowIfAny(); }
  std::optional<MemberFailure> failure() const;
  // How many of the wanted members the library reported as extracted whole.
  std::size_t completed() const;
  bool password_asked() const { return password_.asked(); }

 private:
  PasswordAnswer password_;
  const std::vector<std::uint32_t>& wanted_;
  const ChunkWriter& writer_;
  CaughtException caught_;

  struct CurrentMember {
    std::uint32_t index;
    bool extracting;  // given a stream, not only tested
  };

  mutable std::mutex mutex_;
  std::optional<CurrentMember> current_;  // the wanted member the library is at
  std::vector<std::unique_ptr<MemberOutStream>> streams_;
  std::optional<MemberFailure> failure_;
  std::size_t completed_ = 0;
};

}  // namespace vantrel::sevenzip
