#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sevenzip/com_abi.h"
#include "platform/sevenzip/com_object.h"
#include "platform/sevenzip/interfaces.h"

namespace vantrel::sevenzip {

// The archive library loaded from a file, with the entry points we use. Objects
// created by it must be released before it is destroyed.
class Library {
 public:
  // Throws VantrelError when the file cannot be loaded or is not the archive
  // library (lacks its entry points).
  explicit Library(const std::string& path);
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  ComPtr<IInArchive> Create7zHandler() const;

  // Strings handed to the library are allocated, and the ones it hands out
  // freed, by its own allocator.
  Bstr AllocString(std::wstring_view text) const;
  std::wstring_view View(Bstr text) const;
  void Clear(PropVariant& value) const;

 private:
  using CreateObjectFunction = HResult (*)(const Guid* class_id, const Guid* iid, void** object);
  using AllocStringFunction = Bstr (*)(const wchar_t* text, std::uint32_t length);
  using StringLengthFunction = std::uint32_t (*)(Bstr text);
  using ClearFunction = HResult (*)(PropVariant* value);

  void* Symbol(const char* name) const;

  std::string path_;
  void* handle_ = nullptr;
  CreateObjectFunction create_object_ = nullptr;
  AllocStringFunction alloc_string_ = nullptr;
  StringLengthFunction string_length_ = nullptr;
  ClearFunction clear_ = nullptr;
};

}  // namespace vantrel::sevenzip
