#include "ui/program_main.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string_view>

#include "app/command_line.h"
#include "app/desktop_association.h"
#include "app/file_association.h"
#include "app/program_options.h"
#include "app/update_check.h"
#include "app/update_form.h"
#include "platform/launcher.h"
#include "platform/registry_store.h"
#include "support/config/settings.h"
#include "support/error.h"
#include "support/program_version.h"
#include "support/text/text_codec.h"
#include "support/trace/trace_log.h"
#include "ui/console_host.h"
#include "ui/escaped_exception.h"
#include "ui/qt_host.h"

namespace vantrel {
namespace {

// The exit status of a command line this build does not understand.
constexpr int kUsageStatus = 2;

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

// The trace file of --trace, else of $VANTREL_TRACE; none without either.
std::unique_ptr<TraceFile> OpenTrace(const ProgramOptions& options) {
  if (options.trace) return std::make_unique<TraceFile>(*options.trace);
  if (EnvironmentHas("VANTREL_TRACE")) return std::make_unique<TraceFile>(std::getenv("VANTREL_TRACE"));
  return nullptr;
}

int RunProgram(int argc, char** argv) {
  CommandLine command_line = ReadCommandLine(argc, argv);
  const ParsedOptions parsed = ParseProgramOptions(command_line.arguments);
  if (!parsed.error.empty()) {
    std::cerr << "vantrel: " << parsed.error << "\nTry 'vantrel --help' for more information.\n";
    return kUsageStatus;
  }
  const ProgramOptions& options = parsed.options;
  if (options.help) {
    std::cout << ProgramUsage();
    return EXIT_SUCCESS;
  }
  if (options.version) {
    std::cout << VersionText("vantrel");
    return EXIT_SUCCESS;
  }
  command_line.arguments = options.arguments;

  if (options.check) {
    // A check writes nothing but the trace asked for, not even the file type's association.
    UseSettings(LoadSettings(SettingsPath(ExecutableDir(command_line))));
    const std::unique_ptr<TraceFile> trace = OpenTrace(options);
    ConsoleHost host(std::cerr);
    return RunUpdateCheck(command_line, AppSettings(), host, std::cout, trace ? trace->Sink() : TraceSink());
  }

  try {
    RegistryStore registry(RegistryStore::DefaultPath());
    RegisterPackageFileType(registry, command_line.executable);
  } catch (const VantrelError&) {
    // A registry that fails half-way costs the association, not the update.
  }
  RegisterDesktopFileType(DesktopPlacesFromEnvironment(), command_line.executable);
  if (HasCommandSwitch("regonly", "", true, command_line.arguments)) return EXIT_SUCCESS;

  UseSettings(LoadSettings(SettingsPath(ExecutableDir(command_line))));

  std::unique_ptr<TraceFile> trace = OpenTrace(options);
  std::unique_ptr<UiHost> host = CreateHost(argc, argv);
  TUpdateForm form(*host, AppSettings(), command_line, LaunchProgram);
  if (trace) {
    form.SetTrace(trace->Sink());
    trace->Write(std::string("vantrel ") + kProgramVersion + " started in " + ExecutableDir(command_line));
  }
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
