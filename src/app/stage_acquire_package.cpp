#include "app/installation_paths.h"
#include "app/update_form.h"
#include "net/http_client.h"
#include "support/files/file_mapping.h"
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
  FSignedRange.reset();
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
  Trace("package " + record.fName + " " + record.fVersion + " for module type " + std::to_string(record.fSubID) +
        " from " + location);
  bool read_from_disk = false;
  const int answers_before = FDownloadAnswers;
  try {
    const std::string path = ExpandRelativePath(location, FInstallation.ExeDir);
    if (IsFile(path)) {
      FHost.ProcessMessages();
      // The file is read once per run: the package named on the command line
      // was mapped by catalogue loading already.
      const bool mapped = FPackageFileMapping && FPackageFileMapping->Maps(path);
      FPackageStream.View(mapped ? FPackageFileMapping : std::make_shared<const FileMapping>(path));
      Trace((mapped ? "took " : "read ") + std::to_string(FPackageStream.Bytes().size()) + " bytes from the file " +
            path);
      read_from_disk = true;
    } else {
      // Later downloads of a run complete on this thread, and the stages that
      // follow run inside this call.
      Trace("HTTP GET " + location);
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
  Trace("downloaded " + std::to_string(FPackageStream.Bytes().size()) + " bytes");
  WMRunState(kProcessPackage);
}

void TUpdateForm::HttpFailed() {
  ++FDownloadAnswers;
  Trace("download failed");
  FLastError.clear();
  if (FHttpClient && !FHttpClient->Succeeded() && !FHttpClient->ErrorText().empty()) {
    FailWithError(0, FHttpClient->ErrorText());
    return;
  }
  WMRunState(kReportFailure, 0);
}

}  // namespace vantrel
