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
       .archive_library = FArchiveLibrary,
       .update_dir = FUpdateDir,
       .server_ini = FServerIni,
       .process_messages = [this] { host_.ProcessMessages(); },
       .init_statements = FInitStatements,
       .final_statements = FFinalStatements,
       .add_script_file =
           [this](std::string name, std::string bytes) {
             auto stream = std::make_unique<MemoryStream>();
             stream->Assign(std::move(bytes));
             AddScriptFile(FScriptFiles, std::move(name), std::move(stream));
           },
       .handled_files = FHandledFiles,
       .trace = trace_});
  FinishStage(outcome, kUpdateDatabases);
}

}  // namespace vantrel
