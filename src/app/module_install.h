#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "support/files/file_writing.h"

namespace vantrel {

// Puts a module executable from a package into the server's folder, its bytes
// arriving chunk by chunk. The target is the installed file of that name
// whatever its letter case, else folder + name. Nothing here raises: a failure
// at any point leaves (or puts back) the previous executable and the run goes
// on with it.
class ModuleInstall {
 public:
  struct Place {
    std::string folder;      // the server's folder, ending with "/"
    std::string name;        // the member's name ("/" between folders)
    std::string server_ini;  // the server's configuration file
    // True the first time this executable is placed in the run: the installed
    // file is then moved aside to ".tmp" and listed under DeleteFiles, for the
    // server to delete once nothing runs it. Later placements overwrite directly.
    bool first_time = true;
  };

  // Starts the new file beside the target.
  explicit ModuleInstall(Place place);

  void Append(std::string_view bytes) noexcept;
  // Puts the new file in place once all its bytes have come.
  void Finish() noexcept;

 private:
  Place place_;
  std::string target_;
  std::optional<StagedFile> staged_;  // none once anything has failed
};

}  // namespace vantrel
