#pragma once

#include <string>
#include <string_view>

#include "support/files/file_writing.h"

namespace vantrel {

// Puts a module executable from a package into the server's folder, its bytes
// arriving chunk by chunk. The target is the installed file of that name
// whatever its letter case, else folder + name. The target's name always names
// a complete file: the old executable until the new one replaces it in one
// step. Every failure raises VantrelError with the system's message, after the
// previous executable has been put back.
class ModuleInstall {
 public:
  struct Place {
    std::string folder;      // the server's folder, ending with "/"
    std::string name;        // the member's name ("/" between folders)
    std::string server_ini;  // the server's configuration file
    // True the first time this executable is placed in the run: the installed
    // file is then kept as ".tmp" and listed under DeleteFiles, for the server
    // to delete once nothing runs it. Later placements overwrite directly.
    bool first_time = true;
  };

  // Starts the new file beside the target.
  explicit ModuleInstall(Place place);

  void Append(std::string_view bytes) { staged_.Append(bytes); }
  // The installed file the new one replaces (which may not exist).
  const std::string& Target() const { return target_; }
  // The new file as written so far, for a second copy of it.
  const StagedFile& NewFile() const { return staged_; }
  // Puts the new file in place once all its bytes have come.
  void Finish();

 private:
  Place place_;
  std::string target_;
  StagedFile staged_;
};

}  // namespace vantrel
