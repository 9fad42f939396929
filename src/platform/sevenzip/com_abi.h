#pragma once

// The binary conventions that the archive library's objects follow on this
// platform: COM-style objects whose first word points at a table of virtual
// functions, called with the ordinary C++ convention. The declarations here are
// only what our calls need; the layouts must match the library byte for byte.

#include <cstdint>

namespace vantrel::sevenzip {

using HResult = std::int32_t;

inline constexpr HResult kOk = 0;
inline constexpr HResult kFalse = 1;  // "did not work", not an error code
inline constexpr HResult kNotImplemented = static_cast<HResult>(0x80004001);
inline constexpr HResult kNoInterface = static_cast<HResult>(0x80004002);
inline constexpr HResult kInvalidPointer = static_cast<HResult>(0x80004003);
inline constexpr HResult kAborted = static_cast<HResult>(0x80004004);
inline constexpr HResult kFailed = static_cast<HResult>(0x80004005);
inline constexpr HResult kOutOfMemory = static_cast<HResult>(0x8007000E);
inline constexpr HResult kReadFault = static_cast<HResult>(0x8007001E);
inline constexpr HResult kInvalidArgument = static_cast<HResult>(0x80070057);
// The library's answer to a seek before the start of a stream.
inline constexpr HResult kNegativeSeek = static_cast<HResult>(0x80070083);

struct Guid {
  std::uint32_t data1;
  std::uint16_t data2;
  std::uint16_t data3;
  std::uint8_t data4[8];

  friend constexpr bool operator==(const Guid&, const Guid&) = default;
};
static_assert(sizeof(Guid) == 16);

// Strings cross the boundary as length-prefixed arrays of wchar_t allocated by
// the library; each wchar_t holds one UTF-16 code unit.
using Bstr = wchar_t*;

// Variant type tags used by the properties we read and set.
enum VarType : std::uint16_t {
  kVtEmpty = 0,
  kVtBstr = 8,
  kVtBool = 11,
  kVtUInt4 = 19,
  kVtUInt8 = 21,
};

struct PropVariant {
  std::uint16_t vt = kVtEmpty;
  std::uint16_t reserved1 = 0;
  std::uint16_t reserved2 = 0;
  std::uint16_t reserved3 = 0;
  union {
    std::int16_t bool_value;  // kVtBool: -1 for true, 0 for false
    std::uint32_t uint4_value;
    std::uint64_t uint8_value;
    Bstr bstr_value;
  };

  PropVariant() : uint8_value(0) {}
};
static_assert(sizeof(PropVariant) == 16);

// The interface ids of the library's own interfaces differ only in two bytes:
// the interface group and the interface within it.
constexpr Guid InterfaceId(std::uint8_t group, std::uint8_t member) {
  return Guid{0x23170F69, 0x40C1, 0x278A, {0x00, 0x00, 0x00, group, 0x00, member, 0x00, 0x00}};
}

// Every interface starts with these three slots. The destructor is not virtual
// (the library's objects have no destructor slot) and is protected, so nothing
// here can be deleted through an interface pointer.
class IUnknown {
 public:
  static constexpr Guid kId{0x00000000, 0x0000, 0x0000,
                            {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
  static constexpr bool Answers(const Guid& iid) { return iid == kId; }

  virtual HResult QueryInterface(const Guid& iid, void** object) noexcept = 0;
  virtual std::uint32_t AddRef() noexcept = 0;
  virtual std::uint32_t Release() noexcept = 0;

 protected:
  ~IUnknown() = default;
};

}  // namespace vantrel::sevenzip
