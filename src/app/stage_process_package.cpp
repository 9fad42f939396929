#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/company_list.h"
#include "app/package_processing.h"
#include "app/update_form.h"

namespace vantrel {
namespace {

// The versions of the company databases the package of the record in hand
// is to run on.
std::vector<std::string> VersionsToUpdate(CompanyList& companies, int module_type, const std::string& target_version) {
  std::vector<std::string> versions;
  for (companies.First(); !companies.Eof(); companies.Next())
    if (PackageRunsOn(companies, module_type, target_version)) versions.push_back(companies.Version());
  return versions;
}

}  // namespace

// State 4: unpacks the package in FPackageStream. The archive is open only
// inside RunPackageProcessing, which closes it on every way out.
void TUpdateForm::ProcessPackage() {
  FLastError.clear();
  FPackageStream.Seek(0);
  const UpdateRecord& record = memUpdate.Current();
  const StageOutcome outcome = RunPackageProcessing(
      {.package = FPackageStream.Bytes(),
       .archive_library = FInstallation.FArchiveLibrary,
       .update_dir = FInstallation.FUpdateDir,
       .server_ini = FInstallation.FServerIni,
       .process_messages = [this] { FHost.ProcessMessages(); },
       .init_statements = FInitStatements,
       .final_statements = FFinalStatements,
       .signed_range = FSignedRange,
       .add_script_file =
           [this](std::string name, std::unique_ptr<MemoryStream> script) {
             AddScriptFile(FScriptFiles, std::move(name), std::move(script));
           },
       .handled_files = FHandledFiles,
       .settings = FSettings,
       .signed_product = {.fName = record.fName,
                          .fID = record.fID,
                          .fSubID = FModuleType,
                          .fVersion = FTargetVersion,
                          .fRequired = record.fRequired},
       .database_versions =
           [this] {
             DatasetCompanyList companies(*dsetVers);
             return VersionsToUpdate(companies, FModuleType, FTargetVersion);
           },
       .trace = FTrace,
       .remote_log = [this](const std::string& text) { SendVendorLog(text); }});
  FinishStage(outcome, kUpdateDatabases);
}

}  // namespace vantrel
