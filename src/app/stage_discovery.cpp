/*
 * Starts the run by locating the installation from the command line and the current folder.
 * Success only sets FStartRequested, while a failure goes straight to FinishStage.
 */
#include <filesystem>
#include <system_error>

#include "app/installation_discovery.h"
#include "app/update_form.h"

namespace vantrel {
namespace {

std::string CurrentDir() {
  // The overload with an error code does not throw for a missing folder; discovery then gets an
  // empty text.
  std::error_code error;
  const auto current = std::filesystem::current_path(error);
  return error ? std::string() : current.string();
}

}  // namespace

void TUpdateForm::FormCreate() {
  FStartRequested = false;
  // Discovery finds the updater's own folder and sets up the locale itself.
  FInstallation = DiscoverInstallation(
      {.executable = FCommandLine.executable,
       .package_argument = FCommandLine.arguments.empty() ? std::string() : FCommandLine.arguments.front(),
       .current_dir = CurrentDir()},
      {*FBDatabase, *trInfo, *dsetVers}, FSettings);
  FLastError.clear();
  if (FInstallation.outcome.Succeeded()) {
    FStartRequested = true;
    return;
  }
  // Only failures arrive here, so there is no success state to name.
  FinishStage(FInstallation.outcome, std::nullopt);
}

}  // namespace vantrel
