/*
 * Builds a 7z archive from a list of entries by letting the library pull what it needs:
 * Make7zArchive sets up an output stream and an UpdateCallback, and during UpdateItems the library
 * asks that callback for the members' properties and bytes and for the password. Members are
 * addressed by their position in the list, which must therefore stay unchanged during the call. A
 * member that fails is remembered by the callback and raised as an exception once the library has
 * returned.
 */
#include "platform/sevenzip/archive_writer.h"

#include <atomic>
#include <memory>
#include <optional>

#include "platform/sevenzip/com_object.h"
#include "platform/sevenzip/library.h"
#include "platform/sevenzip/memory_in_stream.h"
#include "platform/sevenzip/memory_out_stream.h"
#include "platform/sevenzip/result_text.h"
#include "platform/sevenzip/update_interfaces.h"
#include "platform/sevenzip/wide_text.h"
#include "support/error.h"

namespace vantrel {

using namespace sevenzip;

namespace {

// Answers the handler's questions about the new members and hands out their
// bytes. The library may call from its worker threads; nothing here throws
// across the boundary.
class UpdateCallback final : public ComObject<IArchiveUpdateCallback, ICryptoGetTextPassword2> {
 public:
  UpdateCallback(const Library& library, const std::vector<ArchiveEntry>& entries, const std::wstring& password)
      : library_(library), entries_(entries), password_(password) {
    // Folders get a stream too, though it is not handed out, so that streams_[i] belongs to
    // entries_[i].
    for (const ArchiveEntry& entry : entries_) streams_.push_back(std::make_unique<MemoryInStream>(entry.bytes));
  }

  HResult SetTotal(std::uint64_t) noexcept override { return kOk; }
  HResult SetCompleted(const std::uint64_t*) noexcept override { return kOk; }

  // With both flags at 1 the library takes a member's bytes and properties from this callback
  // instead of copying them from an existing archive.
  HResult GetUpdateItemInfo(std::uint32_t index, std::int32_t* new_data, std::int32_t* new_properties,
                            std::uint32_t* index_in_archive) noexcept override {
    if (index >= entries_.size()) return kInvalidArgument;
    if (new_data) *new_data = 1;
    if (new_properties) *new_properties = 1;
    if (index_in_archive) *index_in_archive = static_cast<std::uint32_t>(-1);  // no old archive
    return kOk;
  }

  HResult GetProperty(std::uint32_t index, std::uint32_t property, PropVariant* value) noexcept override {
    if (index >= entries_.size() || value == nullptr) return kInvalidArgument;
    const ArchiveEntry& entry = entries_[index];
    *value = PropVariant();
    switch (property) {
      case kPropertyPath: {
        const std::wstring path = AnsiToLibraryText(entry.path);
        value->bstr_value = library_.AllocString(path);
        // The type is set after this check, so a failed allocation leaves an empty variant rather
        // than a string tag over a null pointer.
        if (value->bstr_value == nullptr) return kOutOfMemory;
        value->vt = kVtBstr;
        break;
      }
      case kPropertyIsDir:
        value->vt = kVtBool;
        value->bool_value = entry.is_folder ? -1 : 0;
        break;
      case kPropertyIsAnti:
        value->vt = kVtBool;
        value->bool_value = 0;
        break;
      case kPropertySize:
        value->vt = kVtUInt8;
        value->uint8_value = entry.bytes.size();
        break;
      default:
        break;  // everything else (times, attributes) is not recorded
    }
    return kOk;
  }

  HResult GetStream(std::uint32_t index, ISequentialInStream** stream) noexcept override {
    if (stream == nullptr) return kInvalidPointer;
    *stream = nullptr;
    if (index >= entries_.size()) return kInvalidArgument;
    if (entries_[index].is_folder) return kOk;
    MemoryInStream& source = *streams_[index];
    source.AddRef();  // the library releases what it is handed
    *stream = &source;
    return kOk;
  }

  HResult SetOperationResult(std::int32_t result) noexcept override {
    // Answering kOk lets the library go on; the failure is kept in the flag and Make7zArchive
    // throws on it afterwards.
    if (result != kResultOk) failed_ = true;
    return kOk;
  }

  // An empty password is reported as undefined, which is how an archive ends up without
  // encryption; the string is still allocated in that case.
  HResult CryptoGetTextPassword2(std::int32_t* password_is_defined, Bstr* password) noexcept override {
    if (password_is_defined == nullptr || password == nullptr) return kInvalidPointer;
    *password_is_defined = password_.empty() ? 0 : 1;
    *password = library_.AllocString(password_);
    return *password == nullptr ? kOutOfMemory : kOk;
  }

  bool failed() const { return failed_; }

 private:
  const Library& library_;
  const std::vector<ArchiveEntry>& entries_;
  const std::wstring& password_;
  std::vector<std::unique_ptr<MemoryInStream>> streams_;  // live until the library is done
  std::atomic<bool> failed_{false};
};

// Missing settings are an error here, unlike in the reader's UseOneThread: going on could leave
// the member list readable although its encryption was asked for.
void SetHandlerProperties(IInArchive& handler, bool encrypt_headers) {
  ComPtr<ISetProperties> properties;
  if (handler.QueryInterface(ISetProperties::kId, properties.Receive()) != kOk || !properties)
    throw VantrelError("the 7z handler takes no settings");
  const wchar_t* names[] = {L"he"};
  PropVariant values[1];
  values[0].vt = kVtBool;
  values[0].bool_value = encrypt_headers ? -1 : 0;
  ThrowUnlessOk(properties->SetProperties(names, values, 1), "cannot configure the 7z writer");
}

}  // namespace

std::string Make7zArchive(const std::string& library_path, const std::vector<ArchiveEntry>& entries,
                          const ArchiveSettings& settings) {
  // Declared so that the objects go before the library they came from.
  Library library(library_path);
  const std::wstring password = AnsiToLibraryText(settings.password);
  MemoryOutStream output(settings.size_limit);
  UpdateCallback callback(library, entries, password);
  {
    // The block releases the writer and then the handler before the result is looked at, while
    // `output` and `callback`, which the library was given, are still alive.
    ComPtr<IInArchive> handler = library.Create7zHandler();
    // Header encryption is on by default in the settings, so it is switched off here when there is
    // no password to encrypt with.
    SetHandlerProperties(*handler.get(), settings.encrypt_headers && !settings.password.empty());
    ComPtr<IOutArchive> writer;
    if (handler->QueryInterface(IOutArchive::kId, writer.Receive()) != kOk || !writer)
      throw VantrelError("the archive library at " + library_path + " cannot write 7z archives");
    ThrowUnlessOk(writer->UpdateItems(&output, static_cast<std::uint32_t>(entries.size()), &callback),
                  "cannot make the archive");
  }
  if (callback.failed()) throw VantrelError("cannot make the archive: a member could not be stored");
  return output.Take();
}

}  // namespace vantrel
