#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel::testing {

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string ReadFileBytes(const std::filesystem::path& file);
// Creates missing parent folders.
void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes);

}  // namespace vantrel::testing
