#include "app/installation_paths.h"
#include "app/update_form.h"
#include "net/http_client.h"
#include "support/files/file_reading.h"
#include "support/files/relative_path.h"

namespace vantrel {

// State 2: the per-package state goes, so that nothing of the previous package
// reaches this one.
void TUpdateForm::StartPackage() {
  FLastError.clear();
  FPackageStream.Clear();
  ClearScriptFiles();
  FInitStatements.clear();
  FFinalStatements.clear();
  WMRunState(kAcquirePackage);
}

// State 3: the package comes from a file when the record's address names one
// (absolute, or relative to the updater's folder), otherwise from the network.
// A download goes on in HttpDownloaded or HttpFailed.
void TUpdateForm::AcquirePackage() {
  FLastError.clear();
  FPackageStream.Clear();
  const UpdateRecord& record = memUpdate.Current();
  FModuleType = record.fSubID;
  FTargetVersion = record.fVersion;
  if (!record.fURL) {
    constexpr int kNoPackageAddress = 201;
    WMRunState(kReportFailure, kNoPackageAddress);
    return;
  }
  const std::string location = *record.fURL;
  bool read_from_disk = false;
  const int answers_before = FDownloadAnswers;
  try {
    const std::string path = ExpandRelativePath(location, FInstallation.ExeDir);
    if (IsFile(path)) {
      FHost.ProcessMessages();
      FPackageStream.Assign(ReadWholeFile(path));
      read_from_disk = true;
    } else {
      // Later downloads of a run complete on this thread, and the stages that
      // follow run inside this call.
      FHttpClient->Download(location, FPackageStream);
    }
    FHost.ProcessMessages();
  } catch (const std::exception& error) {
    // An answered download ran the rest of the run inside Download: what came
    // out of it belongs to those stages and goes on up, unreported here.
    if (FDownloadAnswers != answers_before) throw;
    FailWithError(0, error.what());
    return;
  }
  // Sent outside the guard: a failure of a later stage is reported by that
  // stage, never a second time as one of acquisition.
  if (read_from_disk) WMRunState(kProcessPackage);
}

void TUpdateForm::HttpDownloaded() {
  ++FDownloadAnswers;
  WMRunState(kProcessPackage);
}

void TUpdateForm::HttpFailed() {
  ++FDownloadAnswers;
  FLastError.clear();
  if (FHttpClient && !FHttpClient->Succeeded() && !FHttpClient->ErrorText().empty()) {
    FailWithError(0, FHttpClient->ErrorText());
    return;
  }
  WMRunState(kReportFailure, 0);
}

}  // namespace vantrel
