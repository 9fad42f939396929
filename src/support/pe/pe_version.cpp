#include "support/pe/pe_version.h"

#include <algorithm>
#include <span>
#include <vector>

namespace vantrel {
namespace {

constexpr std::uint32_t kResourceTypeVersion = 16;
constexpr std::uint32_t kSubdirectoryFlag = 0x80000000;
constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BD;
constexpr std::size_t kFixedFileInfoSize = 52;
// The length field of a version block has 16 bits.
constexpr std::uint32_t kMaxVersionBlock = 0xFFFF;

std::uint16_t Le16(std::span<const unsigned char> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t Le32(std::span<const unsigned char> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

struct Section {
  std::uint32_t virtual_address;
  std::uint32_t raw_size;
  std::uint32_t raw_offset;
};

// Reads pieces of the image by offset, refusing any piece that is not wholly
// inside the file.
class ImageReader {
 public:
  ImageReader(std::istream& in, std::uint64_t size) : in_(in), size_(size) {}

  std::optional<std::vector<unsigned char>> Read(std::uint64_t offset, std::uint64_t count) {
    if (offset > size_ || count > size_ - offset) return std::nullopt;
    std::vector<unsigned char> bytes(count);
    in_.clear();
    if (!in_.seekg(static_cast<std::streamoff>(offset))) return std::nullopt;
    in_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    if (in_.gcount() != static_cast<std::streamsize>(count)) return std::nullopt;
    return bytes;
  }

 private:
  std::istream& in_;
  std::uint64_t size_;
};

// The image as far as the resource tree needs it: reads by relative virtual
// address through the section table.
class PeImage {
 public:
  PeImage(ImageReader& reader, std::vector<Section> sections)
      : reader_(reader), sections_(std::move(sections)) {}

  // `count` bytes at `rva`, when they lie inside the file data of one section.
  std::optional<std::vector<unsigned char>> ReadRva(std::uint64_t rva, std::uint64_t count) {
    for (const Section& section : sections_) {
      if (rva < section.virtual_address) continue;
      const std::uint64_t into = rva - section.virtual_address;
      if (into > section.raw_size || count > section.raw_size - into) continue;
      return reader_.Read(section.raw_offset + into, count);
    }
    return std::nullopt;
  }

 private:
  ImageReader& reader_;
  std::vector<Section> sections_;
};

// The offset word of an entry of the resource directory at `dir_rva`: the
// entry with the numeric `id`, or the first entry when no id is given.
std::optional<std::uint32_t> DirectoryEntry(PeImage& image, std::uint64_t dir_rva,
                                            std::optional<std::uint32_t> id) {
  const auto header = image.ReadRva(dir_rva, 16);
  if (!header) return std::nullopt;
  const std::uint16_t named = Le16(*header, 12);
  const std::uint16_t numbered = Le16(*header, 14);
  if (!id) {
    if (named + numbered == 0) return std::nullopt;
    const auto entry = image.ReadRva(dir_rva + 16, 8);
    if (!entry) return std::nullopt;
    return Le32(*entry, 4);
  }
  // Named entries come first; the numbered ones follow them.
  const auto entries = image.ReadRva(dir_rva + 16 + named * 8ULL, numbered * 8ULL);
  if (!entries) return std::nullopt;
  for (std::size_t at = 0; at < entries->size(); at += 8) {
    if (Le32(*entries, at) == *id) return Le32(*entries, at + 4);
  }
  return std::nullopt;
}

// Follows a subdirectory entry to the directory it names.
std::optional<std::uint64_t> Subdirectory(std::optional<std::uint32_t> entry, std::uint64_t root) {
  if (!entry || !(*entry & kSubdirectoryFlag)) return std::nullopt;
  return root + (*entry & ~kSubdirectoryFlag);
}

// The fixed file information sits after the block's header (length, value length,
// type), its UTF-16 key with terminator and padding to 32 bits.
std::optional<VersionNumbers> FixedFileVersion(std::span<const unsigned char> block) {
  if (block.size() < 6 || Le16(block, 2) == 0) return std::nullopt;
  std::size_t at = 6;
  while (at + 2 <= block.size() && Le16(block, at) != 0) at += 2;
  at = (at + 2 + 3) & ~std::size_t{3};
  if (at > block.size() || block.size() - at < kFixedFileInfoSize) return std::nullopt;
  if (Le32(block, at) != kFixedFileInfoSignature) return std::nullopt;
  const std::uint32_t most = Le32(block, at + 8);
  const std::uint32_t least = Le32(block, at + 12);
  return VersionNumbers{static_cast<int>(most >> 16), static_cast<int>(most & 0xFFFF),
                        static_cast<int>(least >> 16), static_cast<int>(least & 0xFFFF)};
}

}  // namespace

std::optional<VersionNumbers> ReadPeFileVersion(std::istream& in, std::uint64_t size) {
  ImageReader reader(in, size);
  const auto dos = reader.Read(0, 64);
  if (!dos || (*dos)[0] != 'M' || (*dos)[1] != 'Z') return std::nullopt;
  const std::uint64_t pe_offset = Le32(*dos, 0x3C);

  // Signature and file header.
  const auto pe = reader.Read(pe_offset, 24);
  if (!pe || !std::equal(pe->begin(), pe->begin() + 4, "PE\0\0")) return std::nullopt;
  const std::uint16_t section_count = Le16(*pe, 6);
  const std::uint16_t optional_size = Le16(*pe, 20);

  // The optional header: where its data directories start depends on 32 or 64 bit.
  const auto optional = reader.Read(pe_offset + 24, optional_size);
  if (!optional || optional->size() < 2) return std::nullopt;
  const std::uint16_t magic = Le16(*optional, 0);
  std::size_t directories;
  if (magic == 0x10B) {
    directories = 96;
  } else if (magic == 0x20B) {
    directories = 112;
  } else {
    return std::nullopt;
  }
  constexpr std::size_t kResourceDirectory = 2;
  const std::size_t resource_at = directories + kResourceDirectory * 8;
  if (optional->size() < resource_at + 8) return std::nullopt;
  if (Le32(*optional, directories - 4) <= kResourceDirectory) return std::nullopt;
  const std::uint32_t resource_rva = Le32(*optional, resource_at);
  if (resource_rva == 0) return std::nullopt;

  const auto table = reader.Read(pe_offset + 24 + optional_size, section_count * 40ULL);
  if (!table) return std::nullopt;
  std::vector<Section> sections;
  sections.reserve(section_count);
  for (std::size_t at = 0; at < table->size(); at += 40) {
    sections.push_back({Le32(*table, at + 12), Le32(*table, at + 16), Le32(*table, at + 20)});
  }
  PeImage image(reader, std::move(sections));

  // Type, name, language: the version type, then its first name and first language.
  const auto names = Subdirectory(DirectoryEntry(image, resource_rva, kResourceTypeVersion), resource_rva);
  if (!names) return std::nullopt;
  const auto languages = Subdirectory(DirectoryEntry(image, *names, std::nullopt), resource_rva);
  if (!languages) return std::nullopt;
  const auto leaf = DirectoryEntry(image, *languages, std::nullopt);
  if (!leaf || (*leaf & kSubdirectoryFlag)) return std::nullopt;
  const auto data_entry = image.ReadRva(resource_rva + std::uint64_t{*leaf}, 16);
  if (!data_entry) return std::nullopt;
  const auto block =
      image.ReadRva(Le32(*data_entry, 0), std::min(Le32(*data_entry, 4), kMaxVersionBlock));
  if (!block) return std::nullopt;
  return FixedFileVersion(*block);
}

}  // namespace vantrel
