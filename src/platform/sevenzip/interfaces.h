/*
 * Sets down the binary contract between the program and the archive library: ids, numeric codes
 * and abstract classes whose vtable layout both sides must share. The program calls IInArchive on
 * an object the library made, and the library calls back into the streams and callbacks it is
 * given. Open takes the input stream; Extract then asks the extract callback for an output stream
 * per item and reports each outcome to it. Values, method order and signatures must match the
 * library: a mismatch still compiles and fails only at run time.
 */
#pragma once

// The archive library's interfaces that the reader calls or implements, in
// their vtable order: each adds its methods after those of its base.

#include <cstdint>

#include "platform/sevenzip/com_abi.h"

namespace vantrel::sevenzip {

// The class id of the library's handler for the 7z format.
inline constexpr Guid k7zFormatClassId{
    0x23170F69, 0x40C1, 0x278A, {0x10, 0x00, 0x00, 0x01, 0x10, 0x07, 0x00, 0x00}};

// Item properties.
enum PropertyId : std::uint32_t {
  kPropertyPath = 3,        // kVtBstr
  kPropertySize = 7,        // kVtUInt8
  kPropertyEncrypted = 15,  // kVtBool
};

// What the library wants done with the item it asks a stream for.
enum AskMode : std::int32_t { kAskExtract = 0, kAskTest = 1, kAskSkip = 2 };

// Outcome of one item's extraction.
enum OperationResult : std::int32_t {
  kResultOk = 0,
  kResultUnsupportedMethod = 1,
  kResultDataError = 2,
  kResultCrcError = 3,
  kResultUnavailable = 4,
  kResultUnexpectedEnd = 5,
  kResultDataAfterEnd = 6,
  kResultIsNotArchive = 7,
  kResultHeadersError = 8,
  kResultWrongPassword = 9,
};

// The same numbers as SEEK_SET, SEEK_CUR and SEEK_END. Seek receives them as a plain integer, so
// an implementation has to deal with other values too.
enum SeekOrigin : std::uint32_t { kSeekSet = 0, kSeekCurrent = 1, kSeekEnd = 2 };

class IProgress : public IUnknown {
 public:
  static constexpr Guid kId = InterfaceId(0x00, 0x05);
  // Accepts the ids of the bases as well, because an object that offers this interface also offers
  // what it derives from. Derived interfaces with their own Answers chain to their base in the
  // same way.
  static constexpr bool Answers(const Guid& iid) { return iid == kId || IUnknown::Answers(iid); }

  virtual HResult SetTotal(std::uint64_t total) noexcept = 0;
  virtual HResult SetCompleted(const std::uint64_t* complete) noexcept = 0;

 protected:
  // Not virtual, because a virtual destructor would take vtable slots and shift the methods that
  // derived interfaces add. Being protected, it also keeps code from deleting an object through
  // the interface.
  ~IProgress() = default;
};

class ISequentialInStream : public IUnknown {
 public:
  static constexpr Guid kId = InterfaceId(0x03, 0x01);
  static constexpr bool Answers(const Guid& iid) { return iid == kId || IUnknown::Answers(iid); }

  // A call may deliver fewer bytes than `size`. `processed` holds the real count, and zero bytes
  // with kOk mean the end of the stream.
  virtual HResult Read(void* data, std::uint32_t size, std::uint32_t* processed) noexcept = 0;

 protected:
  ~ISequentialInStream() = default;
};

class ISequentialOutStream : public IUnknown {
 public:
  static constexpr Guid kId = InterfaceId(0x03, 0x02);
  static constexpr bool Answers(const Guid& iid) { return iid == kId || IUnknown::Answers(iid); }

  virtual HResult Write(const void* data, std::uint32_t size,
                        std::uint32_t* processed) noexcept = 0;

 protected:
  ~ISequentialOutStream() = default;
};

class IInStream : public ISequentialInStream {
 public:
  static constexpr Guid kId = InterfaceId(0x03, 0x03);
  static constexpr bool Answers(const Guid& iid) {
    // Three ids match: this one, that of ISequentialInStream and that of IUnknown.
    return iid == kId || ISequentialInStream::Answers(iid);
  }

  virtual HResult Seek(std::int64_t offset, std::uint32_t origin,
                       std::uint64_t* new_position) noexcept = 0;

 protected:
  ~IInStream() = default;
};

class ICryptoGetTextPassword : public IUnknown {
 public:
  static constexpr Guid kId = InterfaceId(0x05, 0x10);
  static constexpr bool Answers(const Guid& iid) { return iid == kId || IUnknown::Answers(iid); }

  // The string must come from Library::AllocString, since the library frees it with its own
  // allocator.
  virtual HResult CryptoGetTextPassword(Bstr* password) noexcept = 0;

 protected:
  ~ICryptoGetTextPassword() = default;
};

class ISetProperties : public IUnknown {
 public:
  static constexpr Guid kId = InterfaceId(0x06, 0x03);

  virtual HResult SetProperties(const wchar_t* const* names, const PropVariant* values,
                                std::uint32_t count) noexcept = 0;

 protected:
  ~ISetProperties() = default;
};

class IArchiveOpenCallback : public IUnknown {
 public:
  static constexpr Guid kId = InterfaceId(0x06, 0x10);
  static constexpr bool Answers(const Guid& iid) { return iid == kId || IUnknown::Answers(iid); }

  // Both counts come by pointer here, unlike in IProgress::SetTotal, and this class does not
  // derive from IProgress, so the two methods are not interchangeable.
  virtual HResult SetTotal(const std::uint64_t* files, const std::uint64_t* bytes) noexcept = 0;
  virtual HResult SetCompleted(const std::uint64_t* files,
                               const std::uint64_t* bytes) noexcept = 0;

 protected:
  ~IArchiveOpenCallback() = default;
};

class IArchiveExtractCallback : public IProgress {
 public:
  static constexpr Guid kId = InterfaceId(0x06, 0x20);
  static constexpr bool Answers(const Guid& iid) { return iid == kId || IProgress::Answers(iid); }

  // For an item the library calls GetStream, then PrepareOperation, then SetOperationResult. The
  // stream handed out carries a reference that the library releases.
  virtual HResult GetStream(std::uint32_t index, ISequentialOutStream** stream,
                            std::int32_t ask_mode) noexcept = 0;
  virtual HResult PrepareOperation(std::int32_t ask_mode) noexcept = 0;
  // `result` is an OperationResult value. Damage to a single item is reported here, so kOk from
  // Extract alone does not prove that the items came out intact.
  virtual HResult SetOperationResult(std::int32_t result) noexcept = 0;

 protected:
  ~IArchiveExtractCallback() = default;
};

class IInArchive : public IUnknown {
 public:
  static constexpr Guid kId = InterfaceId(0x06, 0x60);

  virtual HResult Open(IInStream* stream, const std::uint64_t* max_check_start_position,
                       IArchiveOpenCallback* callback) noexcept = 0;
  virtual HResult Close() noexcept = 0;
  virtual HResult GetNumberOfItems(std::uint32_t* count) noexcept = 0;
  // A string placed in `value` belongs to the library's allocator; Library::Clear releases it.
  virtual HResult GetProperty(std::uint32_t index, std::uint32_t property,
                              PropVariant* value) noexcept = 0;
  // `indices` must be in ascending order. A non-zero `test_mode` decodes the items without writing
  // them out.
  virtual HResult Extract(const std::uint32_t* indices, std::uint32_t count,
                          std::int32_t test_mode, IArchiveExtractCallback* callback) noexcept = 0;
  // Calls find a method by its position in the table, so a declaration has to keep its place even
  // if the program never calls it.
  virtual HResult GetArchiveProperty(std::uint32_t property, PropVariant* value) noexcept = 0;
  virtual HResult GetNumberOfProperties(std::uint32_t* count) noexcept = 0;
  virtual HResult GetPropertyInfo(std::uint32_t index, Bstr* name, std::uint32_t* property,
                                  std::uint16_t* type) noexcept = 0;
  virtual HResult GetNumberOfArchiveProperties(std::uint32_t* count) noexcept = 0;
  virtual HResult GetArchivePropertyInfo(std::uint32_t index, Bstr* name,
                                         std::uint32_t* property,
                                         std::uint16_t* type) noexcept = 0;

 protected:
  ~IInArchive() = default;
};

}  // namespace vantrel::sevenzip
