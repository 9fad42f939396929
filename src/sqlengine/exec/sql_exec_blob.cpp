/*
 * Supplies statement parameters from a blob file that the script names. ExecBlobFile opens the
 * file and stores its stream and size; BindBlobParams then reads the piece that a parameter's name
 * points at and passes other parameters to GetParamValue. The stream stays open across statements
 * until the next blob file or CloseBlobFile.
 */
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "sqlengine/exec/sql_exec.h"

namespace vantrel::sqlengine {

namespace {

struct BlobPiece {
  std::uint64_t offset;
  std::uint64_t length;
};

std::optional<std::uint64_t> HexValue(std::string_view digits) {
  std::uint64_t value = 0;
  for (char c : digits) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      return std::nullopt;
    }
    // For 1A this gives 1 * 16 + 10 = 26. The eight digits used here fit easily; more than sixteen
    // could overflow.
    value = value * 16 + static_cast<std::uint64_t>(digit);
  }
  return value;
}

// A parameter named H<offset>_<length>, eight hexadecimal digits each, names a
// piece of the blob file.
std::optional<BlobPiece> BlobPieceOf(std::string_view name) {
  // The length is 1 + 8 + 1 + 8 = 18, with the underscore at index 9: H00000010_00000020 means 32
  // bytes from offset 16.
  if (name.size() != 18 || (name[0] != 'H' && name[0] != 'h') || name[9] != '_') return std::nullopt;
  const std::optional<std::uint64_t> offset = HexValue(name.substr(1, 8));
  const std::optional<std::uint64_t> length = HexValue(name.substr(10, 8));
  if (!offset || !length) return std::nullopt;
  return BlobPiece{*offset, *length};
}

}  // namespace

bool TSQLExec::ExecBlobFile() {
  CloseBlobFile();
  FBlobFileName = CurrentStatement()->ObjName;
  std::filesystem::path file(FBlobFileName);
  // A bare file name is looked for beside the script: a.lob with the script /x/run.sql becomes
  // /x/a.lob.
  if (!file.has_parent_path()) {
    if (ScriptFileName().empty()) {
      DoErrorMessage("ScriptFileName not specified (for BlobFile).");
      return false;
    }
    file = std::filesystem::path(ScriptFileName()).parent_path() / file;
  }
  FBlobFileName = file.string();
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    DoErrorMessage("BlobFile not found: " + FBlobFileName);
    return false;
  }
  auto stream = std::make_unique<std::ifstream>(file, std::ios::binary);
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (!*stream || error) {
    DoErrorMessage("Cannot open BlobFile: " + FBlobFileName);
    return false;
  }
  // Kept only once the checks have passed; after a failure the stream stays null and
  // BindBlobParams sends every parameter to GetParamValue.
  FBlobStream = std::move(stream);
  FBlobSize = size;
  return true;
}

bool TSQLExec::BindBlobParams() {
  bool result = true;
  TParams& params = Query()->Params();
  for (int i = 0; i < params.Count(); ++i) {
    TParam& param = params[i];
    const std::optional<BlobPiece> piece = FBlobStream ? BlobPieceOf(param.Name) : std::nullopt;
    if (!piece) {
      GetParamValue(param);
      continue;
    }
    if (piece->length == 0) continue;
    std::string bytes;
    if (!ReadBlobPiece(piece->offset, piece->length, bytes)) {
      DoErrorMessage("Cannot read " + std::to_string(piece->length) + " bytes at offset " +
                     std::to_string(piece->offset) + " of BlobFile " + FBlobFileName + ".");
      result = false;
      continue;
    }
    param.Value = std::move(bytes);
  }
  return result;
}

bool TSQLExec::ReadBlobPiece(std::uint64_t offset, std::uint64_t length, std::string& piece) {
  // The length is tested against the file size first so that the unsigned subtraction cannot wrap.
  // With a file of 100 bytes and a length of 40, offset 60 passes and 61 is refused.
  if (length > kMaxBlobPieceSize || length > FBlobSize || offset > FBlobSize - length) return false;
  piece.resize(static_cast<std::size_t>(length));
  // A short read leaves the stream's fail state set, which would make the next seek fail.
  FBlobStream->clear();
  FBlobStream->seekg(static_cast<std::streamoff>(offset));
  FBlobStream->read(piece.data(), static_cast<std::streamsize>(length));
  return FBlobStream->gcount() == static_cast<std::streamsize>(length);
}

void TSQLExec::CloseBlobFile() {
  FBlobStream.reset();
  FBlobSize = 0;
}

}  // namespace vantrel::sqlengine
