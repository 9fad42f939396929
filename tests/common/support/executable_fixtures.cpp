/*
 * Builds small executable files in memory: a PE image with a resource section, and a bare ELF
 * header. MakePeImage writes the headers into a zero-filled buffer and leaves the resource tree to
 * PutResources, which places directories, data entries and version blocks at offsets fixed by
 * constants. Fields that are not written stay zero, and several parts rely on that. The offsets
 * build on one another, so resizing one part moves those behind it.
 */
#include "common/support/executable_fixtures.h"

#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace vantrel::testing {
namespace {

// Where things go in the image.
constexpr std::uint32_t kFileAlignment = 0x200;
// Where the section lies once loaded, as opposed to its place in the file. The decoy block at 0xB8
// in the section has the address 0x10B8 but the file offset 0x2B8.
constexpr std::uint32_t kSectionRva = 0x1000;
// The headers must end before this: 0x40 + 4 + 20 + 240 + 40 bytes is 0x170 for the larger, 64-bit
// form.
constexpr std::uint32_t kSectionFileOffset = 0x200;
constexpr std::uint32_t kPeOffset = 0x40;
// Inside the resource section: directories, the type name, data entries, data,
// in the order resource compilers write them.
constexpr std::uint32_t kRootDir = 0x00;          // 3 entries
// A directory takes 16 bytes plus 8 for each entry: the root needs 16 + 3 * 8 = 0x28, the others
// 0x18. Room for three root entries is kept even when two are written.
constexpr std::uint32_t kDecoyNamesDir = 0x28;    // 1 entry each from here
constexpr std::uint32_t kDecoyLanguagesDir = 0x40;
constexpr std::uint32_t kVersionNamesDir = 0x58;
constexpr std::uint32_t kVersionLanguagesDir = 0x70;
// A 16-bit length and four UTF-16 characters take 10 bytes and end at 0x92; the data entries start
// at the next multiple of 8.
constexpr std::uint32_t kTypeName = 0x88;
constexpr std::uint32_t kDecoyDataEntry = 0x98;
constexpr std::uint32_t kVersionDataEntry = 0xA8;
constexpr std::uint32_t kDecoyBlock = 0xB8;
// The decoy block's end, 0xB8 + 92; another 92 bytes give kResourceSize.
constexpr std::uint32_t kVersionBlock = 0x114;
constexpr std::uint32_t kResourceSize = 0x170;
// 6 bytes of header, 32 of key with terminator and 2 of padding make 40, where the 52 bytes of
// fixed information begin.
constexpr std::uint32_t kBlockSize = 92;  // header, key, padding, fixed information
constexpr std::uint32_t kFixedInfoInBlock = 40;
// In an entry's offset word this bit means another directory rather than a data entry; in its name
// word, a string rather than a number.
constexpr std::uint32_t kSubdirectory = 0x80000000;

// A zero-filled buffer that numbers are written into low byte first, whatever the host's byte
// order: Put16 of 0x409 stores 09 04. The numeric writes use at(), so one beyond the end throws
// instead of spoiling memory.
class Bytes {
 public:
  explicit Bytes(std::size_t size) : bytes_(size, '\0') {}
  void Put16(std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 2; ++i) bytes_.at(at + i) = static_cast<char>(value >> (8 * i));
  }
  void Put32(std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes_.at(at + i) = static_cast<char>(value >> (8 * i));
  }
  // Replaces as many bytes as the text has, so the buffer keeps its length as long as the text
  // ends within it.
  void PutText(std::size_t at, std::string_view text) { bytes_.replace(at, text.size(), text); }
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// A resource directory with `named` named entries followed by numbered ones;
// `entries` holds (name or id, offset word) pairs.
void PutDirectory(Bytes& bytes, std::size_t at, std::uint16_t named, std::uint16_t numbered,
                  std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> entries) {
  // The counts must match `entries`, named ones first; nothing here compares them. The 12 bytes
  // before the counts stay zero.
  bytes.Put16(at + 12, named);
  bytes.Put16(at + 14, numbered);
  std::size_t entry = at + 16;
  for (const auto& [name, offset] : entries) {
    bytes.Put32(entry, name);
    bytes.Put32(entry + 4, offset);
    entry += 8;
  }
}

// A version block: header, the key "VS_VERSION_INFO" in UTF-16 with its
// terminator, padding to 32 bits, then the fixed file information.
void PutVersionBlock(Bytes& bytes, std::size_t at, const std::array<std::uint16_t, 4>& version) {
  bytes.Put16(at, kBlockSize);
  bytes.Put16(at + 2, 52);
  const std::string_view key = "VS_VERSION_INFO";
  // The key's terminator and the padding are not written; they are zeros already in the buffer.
  for (std::size_t i = 0; i < key.size(); ++i) bytes.Put16(at + 6 + 2 * i, static_cast<unsigned char>(key[i]));
  const std::size_t fixed = at + kFixedInfoInBlock;
  bytes.Put32(fixed, 0xFEEF04BD);
  bytes.Put32(fixed + 4, 0x00010000);
  // Two parts share a word, the first in the upper half: 9, 8, 7, 6 becomes 0x00090008 and
  // 0x00070006.
  bytes.Put32(fixed + 8, static_cast<std::uint32_t>(version[0]) << 16 | version[1]);
  bytes.Put32(fixed + 12, static_cast<std::uint32_t>(version[2]) << 16 | version[3]);
  // The product version differs, so a reader that takes it shows up.
  bytes.Put32(fixed + 16, 0x00630063);
  bytes.Put32(fixed + 20, 0x00630063);
}

void PutResources(Bytes& bytes, const PeImageOptions& options) {
  const std::size_t base = kSectionFileOffset;
  constexpr std::uint32_t kIcon = 3, kVersion = 16, kEnglish = 0x409;
  // Without a version the root has no entry for that type. The version directories below are still
  // written, but no entry leads to them and their block stays zero.
  if (options.Version) {
    PutDirectory(bytes, base + kRootDir, 1, 2,
                 {{kSubdirectory | kTypeName, kSubdirectory | kDecoyNamesDir},
                  {kIcon, kSubdirectory | kDecoyNamesDir},
                  {kVersion, kSubdirectory | kVersionNamesDir}});
  } else {
    PutDirectory(bytes, base + kRootDir, 1, 1,
                 {{kSubdirectory | kTypeName, kSubdirectory | kDecoyNamesDir},
                  {kIcon, kSubdirectory | kDecoyNamesDir}});
  }
  PutDirectory(bytes, base + kDecoyNamesDir, 0, 1, {{1, kSubdirectory | kDecoyLanguagesDir}});
  PutDirectory(bytes, base + kDecoyLanguagesDir, 0, 1, {{kEnglish, kDecoyDataEntry}});
  PutDirectory(bytes, base + kVersionNamesDir, 0, 1, {{1, kSubdirectory | kVersionLanguagesDir}});
  PutDirectory(bytes, base + kVersionLanguagesDir, 0, 1, {{kEnglish, kVersionDataEntry}});
  // Data entries hold an address in the loaded image, so kSectionRva is added; directory offsets
  // count from the start of the section.
  bytes.Put32(base + kDecoyDataEntry, kSectionRva + kDecoyBlock);
  bytes.Put32(base + kDecoyDataEntry + 4, kBlockSize);
  bytes.Put32(base + kVersionDataEntry, kSectionRva + kVersionBlock);
  bytes.Put32(base + kVersionDataEntry + 4, kBlockSize);
  PutVersionBlock(bytes, base + kDecoyBlock, kDecoyVersion);
  if (options.Version) PutVersionBlock(bytes, base + kVersionBlock, *options.Version);
  // The name carries its length in characters and has no terminator.
  bytes.Put16(base + kTypeName, 4);
  for (std::size_t i = 0; i < 4; ++i) bytes.Put16(base + kTypeName + 2 + 2 * i, "DATA"[i]);
}

}  // namespace

std::string MakePeImage(const PeImageOptions& options) {
  // The fixed part, 112 or 96 bytes, plus 16 data directories of 8 bytes each.
  const std::uint32_t optional_size = options.Pe32Plus ? 240 : 224;
  Bytes bytes(kSectionFileOffset + kFileAlignment);

  bytes.PutText(0, "MZ");
  bytes.Put32(0x3C, kPeOffset);

  // The length is given because the text holds null characters; without it the view would end
  // after "PE".
  bytes.PutText(kPeOffset, std::string_view("PE\0\0", 4));
  const std::size_t file_header = kPeOffset + 4;
  bytes.Put16(file_header, options.Pe32Plus ? 0x8664 : 0x14C);  // machine
  bytes.Put16(file_header + 2, 1);                               // sections
  bytes.Put16(file_header + 16, optional_size);
  bytes.Put16(file_header + 18, options.Pe32Plus ? 0x0022 : 0x0102);

  const std::size_t optional = file_header + 20;
  bytes.Put16(optional, options.Pe32Plus ? 0x20B : 0x10B);
  bytes.Put32(optional + 28, 0x400000);  // image base (low word for 64 bit)
  bytes.Put32(optional + 32, 0x1000);    // section alignment
  bytes.Put32(optional + 36, kFileAlignment);
  bytes.Put16(optional + 48, 4);         // subsystem version
  bytes.Put32(optional + 56, kSectionRva + 0x1000);  // image size
  bytes.Put32(optional + 60, kSectionFileOffset);    // header size
  bytes.Put16(optional + 68, 2);                     // GUI subsystem
  const std::size_t directories = optional + (options.Pe32Plus ? 112 : 96);
  bytes.Put32(directories - 4, 16);
  if (options.ResourceDirectory) {
    // Entry 2 of the table is the resource directory. When it is left zero, the .rsrc section and
    // its contents are still written, so a reader must go by this entry and not by the section's
    // name.
    bytes.Put32(directories + 2 * 8, kSectionRva);
    bytes.Put32(directories + 2 * 8 + 4, kResourceSize);
  }

  // The section table follows the optional header directly, so it starts at 0x148 in the 64-bit
  // form and at 0x138 in the 32-bit one.
  const std::size_t section = optional + optional_size;
  bytes.PutText(section, ".rsrc");
  bytes.Put32(section + 8, kResourceSize);
  bytes.Put32(section + 12, kSectionRva);
  // The size in the file is rounded up to the file alignment, 0x200, while the size in memory
  // above is the exact 0x170.
  bytes.Put32(section + 16, kFileAlignment);
  bytes.Put32(section + 20, kSectionFileOffset);
  bytes.Put32(section + 36, 0x40000040);  // initialised data, readable

  PutResources(bytes, options);
  return bytes.Take();
}

std::size_t PeImageFileVersionEnd() {
  // The version's two words lie at 8 and 12 in the fixed information and so end at 16: 0x200 +
  // 0x114 + 40 + 16 = 0x34C.
  return kSectionFileOffset + kVersionBlock + kFixedInfoInBlock + 16;
}

std::string MakeElfHeader(std::uint16_t type) {
  Bytes bytes(64);
  // Split in two because "E" is a hexadecimal digit and would otherwise be read as part of the
  // escape.
  bytes.PutText(0, "\x7F" "ELF");
  bytes.PutText(4, std::string_view("\x02\x01\x01", 3));  // 64 bit, little endian, version 1
  bytes.Put16(16, type);
  bytes.Put16(18, 0x3E);  // x86-64
  bytes.Put32(20, 1);
  bytes.Put16(52, 64);    // header size
  return bytes.Take();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream records a failed open or write without throwing, so this one test covers both.
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace vantrel::testing
