#include "platform/sevenzip/library.h"

#include <dlfcn.h>

#include "platform/sevenzip/result_text.h"
#include "support/error.h"

namespace vantrel::sevenzip {
namespace {

// The library exports thousands of symbols and binds its own calls through the
// global symbol table, so it must resolve its symbols in itself first. The
// address sanitizer refuses such deep binding; its builds rely on this program
// exporting no symbols of its own.
// gcc announces the sanitizer with a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define VANTREL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTREL_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(VANTREL_ADDRESS_SANITIZER)
constexpr int kDeepBind = 0;
#else
constexpr int kDeepBind = RTLD_DEEPBIND;
#endif

std::string LastLoadError() {
  const char* text = dlerror();
  return text != nullptr ? text : "unknown error";
}

}  // namespace

Library::Library(const std::string& path) : path_(path) {
  dlerror();
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | kDeepBind);
  if (handle_ == nullptr) {
    // The loader's message names the file.
    throw VantrelError("cannot load the archive library: " + LastLoadError());
  }
  try {
    create_object_ = reinterpret_cast<CreateObjectFunction>(Symbol("CreateObject"));
    alloc_string_ = reinterpret_cast<AllocStringFunction>(Symbol("SysAllocStringLen"));
    string_length_ = reinterpret_cast<StringLengthFunction>(Symbol("SysStringLen"));
    clear_ = reinterpret_cast<ClearFunction>(Symbol("VariantClear"));
  } catch (...) {
    dlclose(handle_);
    throw;
  }
}

Library::~Library() { dlclose(handle_); }

void* Library::Symbol(const char* name) const {
  void* symbol = dlsym(handle_, name);
  if (symbol == nullptr) {
    throw VantrelError(path_ + " is not a 7-Zip archive library: it has no " + name);
  }
  return symbol;
}

ComPtr<IInArchive> Library::Create7zHandler() const {
  ComPtr<IInArchive> handler;
  ThrowUnlessOk(create_object_(&k7zFormatClassId, &IInArchive::kId, handler.Receive()),
                "cannot create a 7z reader from " + path_);
  if (!handler) throw VantrelError("cannot create a 7z reader from " + path_);
  return handler;
}

Bstr Library::AllocString(std::wstring_view text) const {
  // An empty view may have no storage; the library then gets an empty string.
  return alloc_string_(text.empty() ? L"" : text.data(), static_cast<std::uint32_t>(text.size()));
}

std::wstring_view Library::View(Bstr text) const {
  if (text == nullptr) return {};
  return {text, string_length_(text)};
}

void Library::Clear(PropVariant& value) const { clear_(&value); }

}  // namespace vantrel::sevenzip
