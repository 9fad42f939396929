/*
 * Extends the binary contract with the library to writing archives. The program calls UpdateItems
 * with an output stream and a callback; the library then asks the callback about each item, its
 * properties and its input stream, and writes the result to the output stream. As for reading,
 * order and signatures must match the library.
 */
#pragma once

// The archive library's interfaces for making an archive, in their vtable
// order, beside those the reader uses (interfaces.h).

#include <cstdint>

#include "platform/sevenzip/com_abi.h"
#include "platform/sevenzip/interfaces.h"

namespace vantrel::sevenzip {

// Item properties the 7z handler asks for while it writes.
enum UpdatePropertyId : std::uint32_t {
  // These share one number space with PropertyId, and GetProperty of the update callback can be
  // asked for values of either enum.
  kPropertyIsDir = 6,   // kVtBool
  kPropertyIsAnti = 21, // kVtBool
};

class IOutStream : public ISequentialOutStream {
 public:
  static constexpr Guid kId = InterfaceId(0x03, 0x04);
  // Must accept this id: UpdateItems takes a plain ISequentialOutStream, and a handler that has to
  // seek asks that object for IOutStream.
  static constexpr bool Answers(const Guid& iid) { return iid == kId || ISequentialOutStream::Answers(iid); }

  virtual HResult Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* new_position) noexcept = 0;
  virtual HResult SetSize(std::uint64_t size) noexcept = 0;

 protected:
  ~IOutStream() = default;
};

class ICryptoGetTextPassword2 : public IUnknown {
 public:
  static constexpr Guid kId = InterfaceId(0x05, 0x11);
  static constexpr bool Answers(const Guid& iid) { return iid == kId || IUnknown::Answers(iid); }

  // The flag tells "no password" apart from an empty one. The string must come from
  // Library::AllocString, as the library frees it.
  virtual HResult CryptoGetTextPassword2(std::int32_t* password_is_defined, Bstr* password) noexcept = 0;

 protected:
  ~ICryptoGetTextPassword2() = default;
};

class IArchiveUpdateCallback : public IProgress {
 public:
  static constexpr Guid kId = InterfaceId(0x06, 0x80);
  static constexpr bool Answers(const Guid& iid) { return iid == kId || IProgress::Answers(iid); }

  // Asked before the item's data: the two flags say whether new data and new properties will be
  // supplied, and `index_in_archive` names the old item, if there is one.
  virtual HResult GetUpdateItemInfo(std::uint32_t index, std::int32_t* new_data, std::int32_t* new_properties,
                                    std::uint32_t* index_in_archive) noexcept = 0;
  virtual HResult GetProperty(std::uint32_t index, std::uint32_t property, PropVariant* value) noexcept = 0;
  virtual HResult GetStream(std::uint32_t index, ISequentialInStream** stream) noexcept = 0;
  virtual HResult SetOperationResult(std::int32_t result) noexcept = 0;

 protected:
  ~IArchiveUpdateCallback() = default;
};

class IOutArchive : public IUnknown {
 public:
  static constexpr Guid kId = InterfaceId(0x06, 0xA0);

  virtual HResult UpdateItems(ISequentialOutStream* stream, std::uint32_t count,
                              IArchiveUpdateCallback* callback) noexcept = 0;
  virtual HResult GetFileTimeType(std::uint32_t* type) noexcept = 0;

 protected:
  ~IOutArchive() = default;
};

}  // namespace vantrel::sevenzip
