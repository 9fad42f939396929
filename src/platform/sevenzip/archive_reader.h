#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace vantrel {

class MemoryStream;

// Reads a 7z archive held in memory through the archive library of the
// installation (7-Zip's own 7z.so). Texts are Windows-1251 on our side and
// UTF-16 on the library's. Every failure raises VantrelError with a message
// that says what went wrong; a wrong password, a damaged archive or bytes that
// are no archive fail when opening or when extracting, never silently.
class ArchiveReader {
 public:
  // Receives the bytes of extracted members, in order, chunk by chunk. It may
  // run on one of the library's threads while the extracting call waits.
  using MemberWriter = std::function<void(std::uint32_t index, std::string_view chunk)>;

  // Loads the library file and creates a reader of the 7z format.
  explicit ArchiveReader(const std::string& library_path);
  ~ArchiveReader();
  ArchiveReader(const ArchiveReader&) = delete;
  ArchiveReader& operator=(const ArchiveReader&) = delete;

  // The password for opening and extracting, in Windows-1251.
  void SetPassword(std::string_view password);

  // Opens the archive whose bytes are `package`. The bytes are read in place:
  // they must stay alive and unchanged until Close or the reader's end.
  void Open(std::string_view package);
  void Close();
  bool is_open() const;

  std::uint32_t MemberCount() const;
  // The member's path as stored (folders separated by "/" or "\").
  std::string MemberPath(std::uint32_t index) const;

  // Extracts the members at `indices` (any order; repeats count once), handing
  // their bytes to `write`. An exception thrown by `write` stops the extraction
  // and comes out of this call unchanged.
  void Extract(std::span<const std::uint32_t> indices, const MemberWriter& write);
  // Extracts one member into `content`, replacing what it held. Room for the
  // size the archive declares (up to a limit) is taken at once.
  void ExtractMember(std::uint32_t index, std::string& content);
  // The same into a stream, left at its start: a large member lands in memory
  // that is cheap to fill.
  void ExtractMember(std::uint32_t index, MemoryStream& content);

 private:
  struct State;  // the library, the 7z handler and the open archive's input

  void CheckOpen() const;
  void CheckIndex(std::uint32_t index) const;
  // The room to take for the member's content: its declared size, up to a limit.
  std::size_t RoomFor(std::uint32_t index) const;

  std::unique_ptr<State> state_;
};

}  // namespace vantrel
