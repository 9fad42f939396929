#pragma once

#include <cstdint>
#include <functional>

#include <string>
#include <string_view>

namespace vantrel {

// A new content for a file, written beside it first (under a name of
// StagedFileTemplate) and put in place by a rename, so that a failed or
// interrupted write never leaves a half file where the old one was. The staged
// file takes the permissions of the file it is to replace (0644 when there is
// none) and is removed again unless committed.
class StagedFile {
 public:
  // Creates the temporary file in the folder of `path`, with the mode of the
  // file there or else `new_file_mode`. Where this process may give them, the
  // owner and group of the file it replaces too. Every failure here and below
  // raises VantrelError naming `path` and the cause.
  explicit StagedFile(std::string path, unsigned new_file_mode = 0644);
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  void Append(std::string_view bytes);
  // Appends everything written to `source` so far, copied by the kernel
  // (sharing the blocks where the file system can) rather than written again.
  void AppendCopyOf(const StagedFile& source) { AppendFileContent(source.fd_); }
  // The same for the whole content of the open file `source_fd`; a large file
  // goes in slices, with `after_slice` told the bytes copied so far after each.
  void AppendFileContent(int source_fd, const std::function<void(std::uint64_t)>& after_slice = {});
  // The file being written, until Commit puts it at `path`: for reading what
  // has been written so far.
  const std::string& TemporaryPath() const { return temporary_; }
  // Overwrites bytes already written, from `offset` on.
  void WriteAt(std::uint64_t offset, std::string_view bytes);
  // Puts the written bytes on the disk, so that a crash right after Commit
  // cannot leave an empty file where the old one was. Costly; for files whose
  // loss would break the installation.
  void Sync();
  // Completes the staged file and puts it at `path`, replacing what is there.
  void Commit();
  // Completes the staged file and puts it at `path` only when nothing is there
  // yet; false (and nothing put in place) otherwise.
  bool CommitWithoutReplacing();

 private:
  int Close();

  std::string path_;
  std::string temporary_;  // empty once committed
  int fd_ = -1;
};

// Puts the entries of the folder holding `path` on the disk: after a rename or
// a new file there, so that a crash keeps the new name. VantrelError on failure.
void SyncFolderOf(const std::string& path);

// Writes `bytes` as the file `path` through a StagedFile.
void WriteFileReplacing(const std::string& path, std::string_view bytes);

// Renames `from` to `to` only when `to` does not exist yet (atomically, as
// moving a file aside on Windows does). False when nothing was renamed.
bool RenameWithoutReplacing(const std::string& from, const std::string& to);

// Gives the file `from` the second name `to` without touching `from`: a hard
// link, or on a file system without them a complete copy. False when `from`
// does not exist or `to` does; any other failure raises VantrelError.
bool LinkWithoutReplacing(const std::string& from, const std::string& to);

// `path` with the extension of its file name (from the last "." after the last
// "/") replaced by `extension`, which includes its dot; appended when the name
// has none.
std::string ChangeFileExt(const std::string& path, std::string_view extension);

}  // namespace vantrel
