#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// Puts a module executable from a package into the server's folder.
struct ModuleInstall {
  std::string folder;      // the server's folder, ending with "/"
  std::string name;        // the member's name ("/" between folders)
  std::string server_ini;  // the server's configuration file
  // True the first time this executable is placed in the run: the installed
  // file is then moved aside to ".tmp" and listed under DeleteFiles, for the
  // server to delete once nothing runs it. Later placements overwrite directly.
  bool first_time = true;
};

// The target is the installed file of that name whatever its letter case (else
// folder + name). A failure anywhere puts the file moved aside back and is not
// raised: the run goes on with the previous executable.
void InstallModuleExecutable(const ModuleInstall& install, std::string_view bytes);

}  // namespace vantrel
