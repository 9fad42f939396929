#include "ui/program_main.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string_view>

#include "app/command_line.h"
#include "app/file_association.h"
#include "app/update_form.h"
#include "platform/launcher.h"
#include "platform/registry_store.h"
#include "support/config/settings.h"
#include "support/error.h"
#include "support/text/text_codec.h"
#include "ui/console_host.h"
#include "ui/escaped_exception.h"
#include "ui/qt_host.h"

namespace vantrel {
namespace {

bool EnvironmentHas(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// VANTREL_UI=console or gui decides; without it, a display means the window.
bool WantsWindow() {
  if (const char* choice = std::getenv("VANTREL_UI")) {
    if (std::string_view(choice) == "console") return false;
    if (std::string_view(choice) == "gui") return true;
  }
  return EnvironmentHas("DISPLAY") || EnvironmentHas("WAYLAND_DISPLAY");
}

std::unique_ptr<UiHost> CreateHost(int& argc, char** argv) {
  if (WantsWindow()) return std::make_unique<QtHost>(argc, argv);
  return std::make_unique<ConsoleHost>(std::cout);
}

int RunProgram(int argc, char** argv) {
  const CommandLine command_line = ReadCommandLine(argc, argv);
  try {
    RegistryStore registry(RegistryStore::DefaultPath());
    RegisterPackageFileType(registry, command_line.executable);
  } catch (const VantrelError&) {
    // A registry that fails half-way costs the association, not the update.
  }
  if (HasCommandSwitch("regonly", "", true, command_line.arguments)) return EXIT_SUCCESS;

  UseSettings(LoadSettings(SettingsPath(ExecutableDir(command_line))));

  std::unique_ptr<UiHost> host = CreateHost(argc, argv);
  TUpdateForm form(*host, AppSettings(), command_line, LaunchProgram);
  RunReportingEscapes(*host, [&form] { form.FormCreate(); });
  host->Run([&form] { form.CMShowingChanged(); });
  form.FormDestroy();
  return form.ExitStatus();
}

}  // namespace

int ProgramMain(int argc, char** argv) {
  // What fails before the run has a host to report through (settings, the
  // host itself) still ends with a message and a failure status, not an abort.
  try {
    return RunProgram(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "vantrel: " << AnsiToUtf8(error.what()) << '\n';
    return EXIT_FAILURE;
  }
}

}  // namespace vantrel
