#include "app/package_processing.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "app/installation_paths.h"
#include "app/module_install.h"
#include "app/module_table.h"
#include "app/package_authentication.h"
#include "app/package_member.h"
#include "app/package_trust.h"
#include "app/signed_releases.h"
#include "platform/registry_helpers.h"
#include "platform/sevenzip/archive_reader.h"
#include "support/cipher/cipher_text.h"
#include "support/config/settings.h"
#include "support/error.h"
#include "support/files/file_writing.h"
#include "support/files/staged_file_names.h"
#include "support/pe/file_version.h"
#include "support/signing/signed_version.h"

namespace vantrel {
namespace {

bool EnsureFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return std::filesystem::is_directory(folder, error);
}

class PackageRun {
 public:
  explicit PackageRun(const PackageProcessing& work) : work_(work) {}

  void Run(int& step) {
    std::error_code error;
    const bool had_update_dir = std::filesystem::is_directory(work_.update_dir, error);
    try {
      RunSteps(step);
    } catch (const PackageRejected&) {
      Refused(step, had_update_dir);
      throw;
    } catch (const std::exception& failure) {
      // With signed packages required, a package that cannot be read whole
      // (damaged, a list over its limit) is refused like one that fails its
      // check; failing to place a file here (step 6) is no fault of the package.
      if (!trust_.required || step >= kPlacingStep) throw;
      Refused(step, had_update_dir);
      throw PackageRejected(failure.what());
    }
  }

 private:
  // A package refused with signed packages required ends with 307.
  static constexpr int kRejectedStep = 7;
  static constexpr int kPlacingStep = 6;

  // Nothing of a refused package stays: its staged files are gone by now, and
  // the update folder too when it was made for them.
  void Refused(int& step, bool had_update_dir) const {
    step = kRejectedStep;
    std::error_code error;
    if (!had_update_dir) std::filesystem::remove(work_.update_dir, error);
  }

  // The files an executable member is written to, staged until it is put in place.
  struct StagedExecutable {
    PackageMember member;
    int module = -1;
    bool first_time = true;
    std::string install_folder;
    std::optional<StagedFile> copy;
    std::optional<ModuleInstall> install;

    void Write(std::string_view chunk) {
      if (install) {
        install->Append(chunk);
      } else if (copy) {
        copy->Append(chunk);
      }
    }
  };

  using StagedWrite = std::function<void(StagedExecutable&, std::string_view)>;

  // Runs `extraction`, which writes members into staged files through the write it
  // is given. A failed write (made on the archive library's thread, which the
  // extraction waits for) is the stage's step 6; any other failure keeps `step`.
  template <typename Extraction>
  static void ExtractIntoStagedFiles(int& step, Extraction extraction) {
    bool write_failed = false;
    const StagedWrite write = [&](StagedExecutable& staged, std::string_view chunk) {
      try {
        staged.Write(chunk);
      } catch (...) {
        write_failed = true;
        throw;
      }
    };
    try {
      extraction(write);
    } catch (...) {
      if (write_failed) step = 6;
      throw;
    }
  }

  // A member that a signed package's walk leaves for the one pass after it.
  struct DeferredMember {
    std::uint32_t index = 0;
    PackageMember member;
    std::unique_ptr<StagedExecutable> executable;  // none for a member left in the package
    std::unique_ptr<MemberCheck> check{};
  };

  // With trusted keys, every member is extracted and checked before the first
  // executable is put in place: see ExtractDeferred.
  void RunSteps(int& step) {
    RemoveLeftovers();
    step = 1;
    trust_ = DecidePackageTrust(work_.settings);
    if (!trust_.required) ReportUnsigned();
    ArchiveReader archive(work_.archive_library);
    archive.SetPassword(PackagePassword(work_.settings));
    archive.Open(work_.package);
    Authenticate(archive);
    std::vector<DeferredMember> deferred;
    const std::uint32_t count = archive.MemberCount();
    for (std::uint32_t index = 0; index < count; ++index) {
      step = 2;
      ProcessMessages();
      const PackageMember member = DescribeMember(archive.MemberPath(index));
      if (authentication_ && authentication_->IsOwnMember(index)) {
        Trace(member, "the package's signed manifest");
        continue;
      }
      if (member.upper == "BEFORESQL.TXT") {
        LoadStatements(archive, index, member, work_.init_statements);
        Trace(member, "initial statements, " + std::to_string(work_.init_statements.size()) + " lines");
        continue;
      }
      step = 3;
      if (member.upper == "AFTERSQL.TXT") {
        LoadStatements(archive, index, member, work_.final_statements);
        Trace(member, "final statements, " + std::to_string(work_.final_statements.size()) + " lines");
        continue;
      }
      step = 4;
      if (member.extension == ".SQL") {
        auto script = std::make_unique<MemoryStream>();
        ExtractChecked(archive, index, [&](std::string_view chunk) { script->Write(chunk); });
        script->Seek(0);
        ProcessMessages();
        Trace(member, "script, " + std::to_string(script->Size()) + " bytes");
        work_.add_script_file(member.stored_path, std::move(script));
        continue;
      }
      step = 5;
      if (!EnsureFolder(work_.update_dir)) return;
      std::unique_ptr<StagedExecutable> executable;
      if (member.extension == ".EXE") executable = PrepareExecutable(member, step);
      if (authentication_) {
        deferred.push_back({.index = index, .member = member, .executable = std::move(executable)});
        continue;
      }
      if (!executable) {
        Trace(member, "left in the package");
        continue;
      }
      ExtractExecutable(archive, index, *executable, step);
      PutInPlace(*executable, step);
    }
    if (authentication_) ExtractDeferred(archive, deferred, step);
    step = 0;
  }

  // With trusted keys the executables and the members the run leaves in the
  // package come out together after the walk, checked, in one pass: a solid
  // block is decoded once whatever the order of its members, and nothing is
  // put in place before every member has passed.
  void ExtractDeferred(ArchiveReader& archive, std::vector<DeferredMember>& deferred, int& step) {
    step = 5;
    std::vector<std::uint32_t> indices;
    std::map<std::uint32_t, DeferredMember*> by_index;
    for (DeferredMember& item : deferred) {
      item.check = std::make_unique<MemberCheck>(authentication_->ListingOf(item.index));
      indices.push_back(item.index);
      by_index.emplace(item.index, &item);
    }
    ExtractIntoStagedFiles(step, [&](const StagedWrite& write) {
      archive.Extract(indices, [&](std::uint32_t index, std::string_view chunk) {
        DeferredMember& item = *by_index.at(index);
        item.check->Add(chunk);
        if (item.executable) write(*item.executable, chunk);
      });
    });
    ProcessMessages();
    for (const DeferredMember& item : deferred) item.check->Finish();
    for (const DeferredMember& item : deferred)
      if (item.executable) CheckExecutableNotOlder(*item.executable);
    const PackageManifest& manifest = authentication_->Verified().manifest;
    SignedReleases::Record(manifest.module_type, manifest.version);
    for (const DeferredMember& item : deferred) {
      if (item.executable) {
        PutInPlace(*item.executable, step);
      } else {
        Trace(item.member, "left in the package");
      }
    }
  }

  // With signed packages required: the manifest and its signature are
  // checked, the package's members against the manifest's list, the databases
  // against its range and its version against the module's signed release,
  // before any member is used.
  void Authenticate(ArchiveReader& archive) {
    if (!trust_.required) return;
    authentication_.emplace(archive, trust_.keys, work_.signed_product);
    const PackageManifest& manifest = authentication_->Verified().manifest;
    CheckDatabaseRange(archive, manifest);
    SignedReleases::CheckNotOlder(manifest.module_type, manifest.version);
    work_.signed_range = manifest.required;
    TraceTo(work_.trace, "package signed by " + PublicKeyText(authentication_->Verified().signer) + " for " +
                             SignedForText(manifest));
  }

  // Statements and scripts run only on the databases the vendor signed them
  // for: every database the package is to run on lies in the signed range.
  void CheckDatabaseRange(ArchiveReader& archive, const PackageManifest& manifest) const {
    if (!manifest.required) {
      for (std::uint32_t index = 0; index < archive.MemberCount(); ++index) {
        const PackageMember member = DescribeMember(archive.MemberPath(index));
        if (RunsOnCompanyDatabases(member))
          throw PackageRejected(member.stored_path + " runs on company databases, but the manifest names no "
                                "database versions for it");
      }
      return;
    }
    if (!work_.database_versions) return;
    for (const std::string& version : work_.database_versions()) {
      if (!InSignedRange(version, *manifest.required))
        throw PackageRejected("a company database of version " + version +
                              " is outside the versions the package is signed for, " + RangeText(*manifest.required));
    }
  }

  // A module executable never replaces one of a newer file version.
  static void CheckExecutableNotOlder(const StagedExecutable& staged) {
    if (!staged.install) return;
    const std::string installed = GetFileVersionText(staged.install->Target());
    const std::string arriving = GetFileVersionText(staged.install->NewFile().TemporaryPath());
    const std::optional<int> order = CompareStrictVersions(arriving, installed);
    if (order && *order < 0)
      throw PackageRejected(staged.member.stored_path + " has file version " + arriving +
                            ", older than the installed file's " + installed);
  }

  // Said in the trace and to the vendor's log before anything of the package
  // is used: nothing vouches for it.
  void ReportUnsigned() const {
    const std::string line = "installing an unsigned package for module type " +
                             std::to_string(work_.signed_product.fSubID) + " version " +
                             work_.signed_product.fVersion + ": no trusted key is set, nothing of it is checked";
    TraceTo(work_.trace, line);
    if (work_.remote_log) work_.remote_log(line);
  }

  // Extracts member `index`, handing its bytes to `write`; in a signed
  // package each chunk is checked against the manifest before it is written.
  void ExtractChecked(ArchiveReader& archive, std::uint32_t index,
                      const std::function<void(std::string_view chunk)>& write) {
    std::optional<MemberCheck> check;
    if (authentication_) check.emplace(authentication_->ListingOf(index));
    const std::uint32_t indices[] = {index};
    archive.Extract(indices, [&](std::uint32_t, std::string_view chunk) {
      if (check) check->Add(chunk);
      write(chunk);
    });
    if (check) check->Finish();
  }

  void ProcessMessages() const {
    if (work_.process_messages) work_.process_messages();
  }

  void Trace(const PackageMember& member, const std::string& what) const {
    TraceTo(work_.trace, "member " + member.stored_path + ": " + what);
  }

  // A later list of the same name replaces the earlier one; a failed
  // extraction, and a list above the limit, leave the list empty. The limit
  // is checked while the member comes out of the archive: a few kilobytes of
  // package may hold gigabytes of line breaks.
  void LoadStatements(ArchiveReader& archive, std::uint32_t index, const PackageMember& member,
                      TextLines& statements) {
    statements.clear();
    scratch_.clear();
    ExtractChecked(archive, index, [&](std::string_view chunk) {
      if (scratch_.size() + chunk.size() > kMaxStatementListSize) {
        throw VantrelError(member.stored_path + " is larger than " + std::to_string(kMaxStatementListSize) +
                           " bytes, the most a statement list may hold");
      }
      scratch_.append(chunk);
    });
    ProcessMessages();
    statements = TextLines(scratch_);
    scratch_.clear();
  }

  // An executable goes from the archive straight into its file, so that a big
  // one is never held in memory whole; a second copy of it is made by the
  // kernel from the first. Step 6 (placing) covers choosing, writing and
  // putting the files in place, step 5 the extraction. A member whose name
  // leads out of the update folder is extracted to nowhere.
  std::unique_ptr<StagedExecutable> PrepareExecutable(const PackageMember& member, int& step) {
    step = 6;
    auto staged = std::make_unique<StagedExecutable>();
    staged->member = member;
    staged->module = ModuleOfMember(member.upper);
    const auto& handled = work_.handled_files;
    staged->first_time = std::find(handled.begin(), handled.end(), member.upper) == handled.end();
    if (staged->module >= 0) {
      if (!IsOwnInstallPathModule(staged->module)) staged->copy.emplace(FileInFolder(work_.update_dir, member.name));
      // Every module executable goes into the server's folder, whatever folder
      // its own module type is registered under.
      const std::string root = ReadInstallPath(InstallPathValueName(0));
      if (!root.empty()) {
        staged->install_folder = WithTrailingDelimiter(root);
        staged->install.emplace(ModuleInstall::Place{.folder = staged->install_folder,
                                                     .name = member.name,
                                                     .server_ini = work_.server_ini,
                                                     .first_time = staged->first_time});
      }
    } else if (!LeadsOutOfFolder(member.name)) {
      staged->copy.emplace(FileInFolder(work_.update_dir, member.name));
    }
    return staged;
  }

  void ExtractExecutable(ArchiveReader& archive, std::uint32_t index, StagedExecutable& staged, int& step) {
    step = 5;
    ExtractIntoStagedFiles(step, [&](const StagedWrite& write) {
      ExtractChecked(archive, index, [&](std::string_view chunk) { write(staged, chunk); });
    });
    ProcessMessages();
  }

  void PutInPlace(StagedExecutable& staged, int& step) {
    step = 6;
    auto& copy = staged.copy;
    auto& install = staged.install;
    if (copy && install) copy->AppendCopyOf(install->NewFile());
    if (copy) copy->Commit();
    ProcessMessages();
    if (install) install->Finish();
    ProcessMessages();
    std::string what = staged.module >= 0 ? "module executable" : "executable";
    if (install)
      what += ", installed into " + staged.install_folder + (staged.first_time ? " (the previous file kept as .tmp)" : "");
    if (copy) what += ", copied to the update folder";
    if (!install && !copy) what += ", written nowhere";
    Trace(staged.member, what);
    if (staged.first_time) work_.handled_files.push_back(staged.member.upper);
  }

  // Files that installs of earlier runs were writing when they were killed, in
  // the folders this stage writes executables to. Tidying up never stops the
  // stage: a registry value it cannot read fails where an executable needs it.
  void RemoveLeftovers() const noexcept {
    try {
      for (const std::string& folder : {work_.update_dir, ReadInstallPath(InstallPathValueName(0))}) {
        if (folder.empty()) continue;
        if (const std::size_t removed = RemoveAbandonedStagedFiles(folder)) {
          TraceTo(work_.trace,
                  "removed " + std::to_string(removed) + " files left by interrupted installs in " + folder);
        }
      }
    } catch (...) {
    }
  }

  const PackageProcessing& work_;
  PackageTrust trust_;
  std::optional<PackageAuthentication> authentication_;  // with signed packages required only
  std::string scratch_;  // the statement list being extracted
};

}  // namespace

StageOutcome RunPackageProcessing(const PackageProcessing& work) {
  return RunStageBody(kPackageProcessingCodeBase, [&work](int& step) { PackageRun(work).Run(step); });
}

}  // namespace vantrel
