#include "common/support/seven_zip_tool.h"

#include <stdexcept>

#include "common/support/child_process.h"

namespace vantrel::testing {

void Make7zArchive(const std::filesystem::path& archive,
                   const std::filesystem::path& source_folder,
                   const std::vector<std::string>& members, const SevenZipOptions& options) {
  std::vector<std::string> arguments = {"7z", "a", "-t7z", "-mx=1", "-bd", "-y"};
  if (!options.password.empty()) {
    arguments.push_back("-p" + options.password);
    arguments.push_back(options.encrypt_headers ? "-mhe=on" : "-mhe=off");
  }
  if (options.full_paths) arguments.push_back("-spf");
  arguments.push_back("--");
  arguments.push_back(std::filesystem::absolute(archive).string());
  arguments.insert(arguments.end(), members.begin(), members.end());
  // The tool reads names and passwords from the command line in the locale's
  // encoding; the tests write them in UTF-8.
  const ChildResult run = RunChild(arguments, source_folder, {"LC_ALL=C.UTF-8"});
  if (run.status != 0) {
    throw std::runtime_error("7z a " + archive.string() + " failed with status " +
                             std::to_string(run.status) + ": " + run.output);
  }
}

}  // namespace vantrel::testing
