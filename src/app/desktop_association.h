#pragma once

#include <string>
#include <vector>

namespace vantrel {

// The desktop's places for data and settings of the user running the program,
// after the freedesktop base directory rules: $XDG_DATA_HOME (else
// ~/.local/share), $XDG_CONFIG_HOME (else ~/.config) and the system's data
// folders $XDG_DATA_DIRS (else /usr/local/share and /usr/share).
struct DesktopPlaces {
  std::string data_home;
  std::string config_home;
  std::vector<std::string> data_dirs;
};
DesktopPlaces DesktopPlacesFromEnvironment();

// The names the desktop knows the updater and its packages by.
inline constexpr char kPackageMimeType[] = "application/x-vantrel-package";
inline constexpr char kDesktopEntryName[] = "vantrel.desktop";
inline constexpr char kMimePackageName[] = "vantrel-package.xml";

// The desktop entry that opens packages with `executable` (its Exec line
// quoted as the desktop entry rules ask).
std::string DesktopEntryFor(const std::string& executable);

// Makes package files (*.qvr) open with `executable` from the desktop, for the
// user running it, unless the system's data folders already have the entry (the
// Debian package ships it system-wide):
//   - the MIME type in <data_home>/mime/packages, then the user's MIME database
//     rebuilt with update-mime-database;
//   - the desktop entry in <data_home>/applications, rewritten when it names
//     another executable;
//   - the entry as the type's default application in <config_home>/mimeapps.list,
//     unless the user has chosen a default for it already.
// Like the registry's association it is a convenience: a failure is silent.
void RegisterDesktopFileType(const DesktopPlaces& places, const std::string& executable);

}  // namespace vantrel
