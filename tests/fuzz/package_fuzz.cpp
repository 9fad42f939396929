// Update packages: 7z archives read through the installation's archive
// library, first by the archive reader alone, then by the package stage
// (statement lists, scripts, executables into a scratch update folder).
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/package_processing.h"
#include "fuzz/fuzz_check.h"
#include "platform/sevenzip/archive_reader.h"
#include "support/cipher/cipher_text.h"
#include "support/config/settings.h"
#include "support/error.h"

using namespace vantrel;
using fuzzing::Require;

namespace {

constexpr char kArchiveLibrary[] = "/usr/lib/p7zip/7z.so";
const Settings kSettings;  // the built-in package password, that of the seeds
std::string g_folder;  // scratch: the update folder and an empty registry store

// Everything the reader lists and extracts, with a cap on what is kept.
void ReadAll(std::string_view package) {
  ArchiveReader archive(kArchiveLibrary);
  archive.SetPassword(PackagePassword(kSettings));
  archive.Open(package);
  const std::uint32_t count = archive.MemberCount();
  std::vector<std::uint32_t> indices;
  for (std::uint32_t index = 0; index < count && index < 64; ++index) {
    (void)archive.MemberPath(index);
    indices.push_back(index);
  }
  std::size_t total = 0;
  archive.Extract(indices, [&](std::uint32_t, std::string_view chunk) {
    total += chunk.size();
    if (total > 64 * 1024 * 1024) throw VantrelError("too much");
  });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/vantrel-package-fuzz-XXXXXX";
  if (::mkdtemp(folder) == nullptr) std::abort();
  g_folder = folder;
  // Keeps the library loaded between inputs rather than loading it for each.
  static const ArchiveReader keep_loaded(kArchiveLibrary);
  ::setenv("VANTREL_REGISTRY", (g_folder + "/registry.reg").c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view package = fuzzing::AsText(data, size);
  try {
    ReadAll(package);
  } catch (const VantrelError&) {
  }

  const std::string update_dir = g_folder + "/update/";
  TextLines init, final;
  std::optional<SignedVersionRange> signed_range;
  std::vector<std::string> handled;
  std::size_t script_bytes = 0;
  const StageOutcome outcome = RunPackageProcessing(
      {.package = package,
       .archive_library = kArchiveLibrary,
       .update_dir = update_dir,
       .server_ini = g_folder + "/server.ini",
       .process_messages = [] {},
       .init_statements = init,
       .final_statements = final,
       .signed_range = signed_range,
       .add_script_file = [&](std::string, std::unique_ptr<MemoryStream> script) { script_bytes += script->Size(); },
       .handled_files = handled,
       .settings = kSettings});
  Require(outcome.code == 0 || (outcome.code >= 301 && outcome.code <= 306), "an unknown outcome code");
  Require(outcome.code == 0 || outcome.code == 305 || !outcome.last_error.empty(), "a failure without its reason");
  std::size_t listed = 0;
  for (const TextLines* list : {&init, &final})
    for (const std::string_view line : *list) listed += line.size() + 1;
  Require(listed <= 2 * (kMaxStatementListSize + 1), "statement lists above their limit");

  // Members whose names lead out of the update folder are never written:
  // the scratch folder holds the update folder alone.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(g_folder, error))
    Require(entry.path().filename() == "update", "a member was written outside the update folder");
  std::filesystem::remove_all(update_dir, error);
  return 0;
}
