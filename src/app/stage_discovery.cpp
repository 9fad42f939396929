#include <filesystem>
#include <system_error>

#include "app/installation_discovery.h"
#include "app/update_form.h"

namespace vantrel {
namespace {

std::string CurrentDir() {
  std::error_code error;
  const auto current = std::filesystem::current_path(error);
  return error ? std::string() : current.string();
}

}  // namespace

void TUpdateForm::FormCreate() {
  FStartRequested = false;
  // Discovery finds the updater's own folder and sets up the locale itself.
  InstallationDiscovery found = DiscoverInstallation(
      {.executable = command_line_.executable,
       .package_argument = command_line_.arguments.empty() ? std::string() : command_line_.arguments.front(),
       .current_dir = CurrentDir()},
      {*FBDatabase, *trInfo, *dsetVers});
  ExeDir = std::move(found.ExeDir);
  FPackageFile = std::move(found.FPackageFile);
  FInstallDir = std::move(found.FInstallDir);
  FServerExe = std::move(found.FServerExe);
  FUpdateDir = std::move(found.FUpdateDir);
  FServerIni = std::move(found.FServerIni);
  FSystemDatabase = std::move(found.FSystemDatabase);
  FClientLibrary = std::move(found.FClientLibrary);
  FArchiveLibrary = std::move(found.FArchiveLibrary);
  FCatalogueURL = std::move(found.FCatalogueURL);
  FClientLines = std::move(found.FClientLines);
  FLastError.clear();
  Trace("discovery: updater folder " + ExeDir + ", package " + FPackageFile + ", server " + FServerExe +
        ", system database " + FSystemDatabase + ", catalogue " + FCatalogueURL);
  if (found.outcome.Succeeded()) {
    FStartRequested = true;
    return;
  }
  FinishStage(found.outcome, std::nullopt);
}

}  // namespace vantrel
