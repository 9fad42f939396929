/*
 * Drives the library's 7z handler over a package held in memory: Open wraps the bytes in a stream
 * for the handler to parse, and members are then addressed by index until Close. State holds what
 * these calls share, and its stream has to outlive the handler's use of it. During Open and
 * Extract the library calls back for the password and, when extracting, for a place to put the
 * bytes. Afterwards the result code, the failures noted by the callbacks and any read fault are
 * turned into exceptions.
 */
#include "platform/sevenzip/archive_reader.h"

#include <algorithm>
#include <vector>

#include "platform/sevenzip/callbacks.h"
#include "platform/sevenzip/com_object.h"
#include "platform/sevenzip/interfaces.h"
#include "platform/sevenzip/library.h"
#include "platform/sevenzip/memory_in_stream.h"
#include "platform/sevenzip/result_text.h"
#include "platform/sevenzip/wide_text.h"
#include "support/error.h"
#include "support/files/memory_stream.h"

namespace vantrel {

using namespace sevenzip;

struct ArchiveReader::State {
  explicit State(const std::string& library_path)
      : library(library_path), handler(library.Create7zHandler()) {}

  // Destroyed bottom up: the handler lets go of the stream before the stream
  // goes, and both are gone before the library is unloaded.
  Library library;
  std::unique_ptr<MemoryInStream> stream;
  ComPtr<IInArchive> handler;
  // The callbacks of Open and Extract take this by reference, so a password set after opening is
  // still used by the next extraction.
  std::wstring password;
  std::uint32_t member_count = 0;
  bool open = false;
};

namespace {

// What a read of a package file that shrank while it was mapped comes to.
constexpr char kPackageChanged[] = "cannot read the package: the file changed or shrank while it was in use";

// Every 7z archive starts with these bytes.
constexpr std::string_view k7zSignature("7z\xBC\xAF\x27\x1C", 6);

// A reserve for an extracted member's declared size is only a hint; a damaged
// or hostile header must not make us allocate gigabytes up front.
constexpr std::uint64_t kMaxReserve = 64u << 20;

// One property of a member, cleared by the library that filled it.
class MemberProperty {
 public:
  MemberProperty(const Library& library, IInArchive& handler, std::uint32_t index,
                 std::uint32_t property, std::string_view what)
      : library_(library) {
    const HResult result = handler.GetProperty(index, property, &value_);
    if (result != kOk) {
      // A constructor that throws gets no destructor call, so the value is cleared by hand before
      // the error is raised.
      library_.Clear(value_);
      ThrowUnlessOk(result, "cannot read the " + std::string(what) + " of member " +
                                std::to_string(index));
    }
  }
  ~MemberProperty() { library_.Clear(value_); }
  MemberProperty(const MemberProperty&) = delete;
  MemberProperty& operator=(const MemberProperty&) = delete;

  const PropVariant& value() const { return value_; }

 private:
  const Library& library_;
  PropVariant value_;
};

// With several threads the handler decodes ahead into large buffers; one
// thread streams in small chunks, which matters more on this two-core machine
// than the speed of unpacking a package.
void UseOneThread(IInArchive& handler) {
  ComPtr<ISetProperties> properties;
  if (handler.QueryInterface(ISetProperties::kId, properties.Receive()) != kOk || !properties) {
    return;  // a handler without settings decodes the way it always does
  }
  const wchar_t* names[] = {L"mt"};
  PropVariant values[1];
  values[0].vt = kVtUInt4;
  values[0].uint4_value = 1;
  ThrowUnlessOk(properties->SetProperties(names, values, 1), "cannot configure the 7z reader");
}

// kFalse means the handler did not accept the bytes as an archive; other codes are simply
// described. A password request is the strongest clue and comes first. The empty package is caught
// before the signature test, which it would fail too. With no request, bytes starting with "PK"
// give "not a 7z archive".
std::string OpenFailureMessage(HResult result, bool password_asked, std::string_view package) {
  if (result != kFalse) return "cannot open the package: " + DescribeResult(result);
  if (password_asked) {
    return "cannot open the package: wrong password or damaged archive";
  }
  if (package.empty()) return "cannot open the package: the file is empty";
  if (!package.starts_with(k7zSignature)) {
    return "cannot open the package: the file is not a 7z archive";
  }
  return "cannot open the package: the archive is damaged";
}

// Decoding with a wrong password yields garbage that shows up as bad data or a bad checksum, so
// those two results get the hint when the member is encrypted.
std::string OperationResultText(std::int32_t result, bool encrypted) {
  switch (result) {
    case kResultUnsupportedMethod: return "unsupported compression method";
    case kResultDataError:
      return encrypted ? "data error (wrong password?)" : "data error";
    case kResultCrcError: return encrypted ? "CRC error (wrong password?)" : "CRC error";
    case kResultUnavailable: return "data unavailable";
    case kResultUnexpectedEnd: return "unexpected end of the archive";
    case kResultDataAfterEnd: return "data after the end of the member";
    case kResultIsNotArchive: return "not an archive";
    case kResultHeadersError: return "headers error";
    case kResultWrongPassword: return "wrong password";
    default: return "error " + std::to_string(result);
  }
}

}  // namespace

ArchiveReader::ArchiveReader(const std::string& library_path)
    : state_(std::make_unique<State>(library_path)) {
  UseOneThread(*state_->handler.get());
}

ArchiveReader::~ArchiveReader() { Close(); }

void ArchiveReader::SetPassword(std::string_view password) {
  state_->password = AnsiToLibraryText(password);
}

void ArchiveReader::Open(std::string_view package) {
  Close();
  State& s = *state_;
  s.stream = std::make_unique<MemoryInStream>(package);
  OpenCallback callback(s.library, s.password);
  // The archive must start at the first byte: a file that merely contains an
  // archive somewhere is no package.
  const std::uint64_t max_start_position = 0;
  const HResult result = s.handler->Open(s.stream.get(), &max_start_position, &callback);
  s.open = true;  // even a failed opening is undone by Close
  // A read fault counts even when the handler reports success, since what it parsed may not be
  // what the package held.
  if (result != kOk || s.stream->read_fault()) {
    // Close destroys the stream, so its fault flag is copied first. The callback is a local and
    // can still be asked afterwards.
    const bool changed = s.stream->read_fault();
    Close();
    if (changed) throw VantrelError(kPackageChanged);
    throw VantrelError(OpenFailureMessage(result, callback.password_asked(), package));
  }
  std::uint32_t count = 0;
  const HResult counted = s.handler->GetNumberOfItems(&count);
  if (counted != kOk) {
    Close();
    ThrowUnlessOk(counted, "cannot count the package's members");
  }
  s.member_count = count;
}

// May be called repeatedly or with nothing open. The handler is closed while its stream still
// exists, and only then is the stream dropped; the password stays for the next Open.
void ArchiveReader::Close() {
  State& s = *state_;
  if (s.open) s.handler->Close();
  s.open = false;
  s.member_count = 0;
  s.stream.reset();
}

bool ArchiveReader::is_open() const { return state_->open; }

std::uint32_t ArchiveReader::MemberCount() const {
  CheckOpen();
  return state_->member_count;
}

std::string ArchiveReader::MemberPath(std::uint32_t index) const {
  CheckIndex(index);
  MemberProperty path(state_->library, *state_->handler.get(), index, kPropertyPath, "path");
  if (path.value().vt != kVtBstr) return {};
  return LibraryTextToAnsi(state_->library.View(path.value().bstr_value));
}

void ArchiveReader::Extract(std::span<const std::uint32_t> indices, const MemberWriter& write) {
  CheckOpen();
  // ExtractCallback finds members by binary search and its completions are counted against this
  // list, so it must be sorted without repeats: {5, 2, 5} becomes {2, 5}. Checking the last index,
  // 5, then covers the smaller ones.
  std::vector<std::uint32_t> wanted(indices.begin(), indices.end());
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  if (wanted.empty()) return;
  CheckIndex(wanted.back());

  State& s = *state_;
  ExtractCallback callback(s.library, s.password, wanted, write);
  const HResult result = s.handler->Extract(wanted.data(), static_cast<std::uint32_t>(wanted.size()),
                                            /*test_mode=*/0, &callback);
  // The order goes from cause to symptom: an exception from the writer makes its stream answer
  // kAborted, and a changed package can look like damaged data, so both are reported before the
  // member failure and the overall result they may have led to.
  callback.RethrowWriterException();
  if (s.stream->read_fault()) throw VantrelError(kPackageChanged);
  if (const auto failure = callback.failure()) {
    MemberProperty encrypted(s.library, *s.handler.get(), failure->index, kPropertyEncrypted,
                             "encryption flag");
    const bool is_encrypted =
        encrypted.value().vt == kVtBool && encrypted.value().bool_value != 0;
    throw VantrelError("cannot extract " + MemberPath(failure->index) + ": " +
                       OperationResultText(failure->result, is_encrypted));
  }
  ThrowUnlessOk(result, "cannot extract from the package");
  // Success from the library is not taken as proof that each wanted member arrived; with 3 wanted
  // and 2 completed this reports 1 of 3 skipped.
  if (callback.completed() != wanted.size()) {
    throw VantrelError("cannot extract from the package: the library skipped " +
                       std::to_string(wanted.size() - callback.completed()) + " of " +
                       std::to_string(wanted.size()) + " members");
  }
}

// A declared size of 200 MiB gives 64 MiB and one of 10 MiB gives 10 MiB; the limit bounds the
// advance room, not the content. A size property of another type gives 0.
std::size_t ArchiveReader::RoomFor(std::uint32_t index) const {
  MemberProperty size(state_->library, *state_->handler.get(), index, kPropertySize, "size");
  if (size.value().vt != kVtUInt8) return 0;
  return static_cast<std::size_t>(std::min(size.value().uint8_value, kMaxReserve));
}

void ArchiveReader::ExtractMember(std::uint32_t index, std::string& content) {
  // Checked before clearing, so a bad index leaves `content` as it was; a failure during
  // extraction can leave it holding part of the member.
  CheckIndex(index);
  content.clear();
  content.reserve(RoomFor(index));
  const std::uint32_t indices[] = {index};
  Extract(indices, [&content](std::uint32_t, std::string_view chunk) { content.append(chunk); });
}

void ArchiveReader::ExtractMember(std::uint32_t index, MemoryStream& content) {
  CheckIndex(index);
  content.Clear();
  content.Reserve(RoomFor(index));
  const std::uint32_t indices[] = {index};
  Extract(indices, [&content](std::uint32_t, std::string_view chunk) { content.Write(chunk); });
  content.Seek(0);
}

void ArchiveReader::CheckOpen() const {
  if (!state_->open) throw VantrelError("no archive is open");
}

void ArchiveReader::CheckIndex(std::uint32_t index) const {
  CheckOpen();
  if (index >= state_->member_count) {
    throw VantrelError("member index " + std::to_string(index) + " is out of range: the archive has " +
                       std::to_string(state_->member_count) + " members");
  }
}

}  // namespace vantrel
