#include <memory>
#include <utility>

#include "app/package_processing.h"
#include "app/update_form.h"

namespace vantrel {

// State 4: unpacks the package in FPackageStream. The archive is open only
// inside RunPackageProcessing, which closes it on every way out.
void TUpdateForm::ProcessPackage() {
  FLastError.clear();
  FPackageStream.Seek(0);
  const StageOutcome outcome = RunPackageProcessing(
      {.package = FPackageStream.Bytes(),
       .archive_library = FInstallation.FArchiveLibrary,
       .update_dir = FInstallation.FUpdateDir,
       .server_ini = FInstallation.FServerIni,
       .process_messages = [this] { FHost.ProcessMessages(); },
       .init_statements = FInitStatements,
       .final_statements = FFinalStatements,
       .add_script_file =
           [this](std::string name, std::unique_ptr<MemoryStream> script) {
             AddScriptFile(FScriptFiles, std::move(name), std::move(script));
           },
       .handled_files = FHandledFiles,
       .settings = FSettings,
       .signed_product = {.fSubID = FModuleType, .fVersion = FTargetVersion},
       .trace = FTrace});
  FinishStage(outcome, kUpdateDatabases);
}

}  // namespace vantrel
