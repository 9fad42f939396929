// The run controller's package stages (2 to 4) over a test installation, with
// real packages, the real archive library and real loopback HTTP. The run is
// started at state 2 with the update records in place, as catalogue evaluation
// leaves them, and runs in the console host's message loop, so that downloads
// and their callbacks cross threads as in the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/update_form.h"
#include "common/app/test_installation.h"
#include "support/cipher/cipher_text.h"
#include "support/config/ini_file.h"
#include "support/config/settings.h"
#include "support/text/text_codec.h"
#include "ui/console_host.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::PackageMember;
using testing::ReadFileBytes;
using testing::TestInstallation;
using testing::VendorServer;
using testing::WriteFileBytes;

std::string Ansi(const char* utf8) { return Utf8ToAnsi(utf8); }

// The console host's loop, with the boxes kept as the run gives them.
class LoopHost : public ConsoleHost {
 public:
  explicit LoopHost(std::ostream& out) : ConsoleHost(out) {}
  void ShowInfoMessage(const std::string& text) override { infos.push_back(text); }
  void ShowErrorMessage(const std::string& text) override { errors.push_back(text); }

  std::vector<std::string> infos;
  std::vector<std::string> errors;
};

// What the package stage saw when it started.
struct ProcessCall {
  std::thread::id thread;
  int depth;  // package stages on the call stack, this one included
  int module_type;
  std::string target_version;
  std::size_t package_size;
};

// The controller over the installation, as discovery leaves it.
class PackageForm : public TUpdateForm {
 public:
  PackageForm(Host& host, const TestInstallation& installation)
      : TUpdateForm(host, AppSettings(), {installation.Root().string() + "/program/vantrel", {}},
                    [](const std::string&, const std::string&, const std::string&) {}) {
    FInstallation.ExeDir = installation.Root().string() + "/program/";
    FInstallation.FInstallDir = installation.InstallDir();
    FInstallation.FUpdateDir = FInstallation.FInstallDir + "update/";
    FInstallation.FServerIni = installation.ServerIniPath();
    FInstallation.FArchiveLibrary = FInstallation.FInstallDir + "7z.so";
    FInstallation.FClientLibrary = FInstallation.FInstallDir + "libfbclient.so";
    fs::create_directories(FInstallation.ExeDir);
    memUpdate.Open();
  }

  using TUpdateForm::FHandledFiles;
  using TUpdateForm::FInitStatements;
  using TUpdateForm::FInstallation;
  using TUpdateForm::FLastError;
  using TUpdateForm::FModuleType;
  using TUpdateForm::FScriptFiles;
  using TUpdateForm::FTargetVersion;
  using TUpdateForm::memUpdate;

  void AddRecord(int subid, const std::string& version, std::optional<std::string> url) {
    UpdateRecord record;
    record.fID = static_cast<int>(memUpdate.Count()) + 1;
    record.fSubID = subid;
    record.fVersion = version;
    record.fURL = std::move(url);
    memUpdate.Append(record);
    memUpdate.First();
  }

  std::vector<ProcessCall> process_calls;
  // The package stage call (counted from 1) that throws past the stage's guard.
  std::size_t throwing_call = 0;

 protected:
  void ProcessPackage() override {
    ++depth_;
    process_calls.push_back(
        {std::this_thread::get_id(), depth_, FModuleType, FTargetVersion, FPackageStream.Size()});
    if (process_calls.size() == throwing_call) throw std::runtime_error("escaped from the stage");
    TUpdateForm::ProcessPackage();
    --depth_;
  }

 private:
  int depth_ = 0;
};

// One run over a fresh installation with the vendor's server on loopback.
class Scenario {
 public:
  // The updater's own folder, as discovery would have found it.
  const std::string& ExeDir() const { return form.FInstallation.ExeDir; }

  // Runs from state 2 until the run ends, as the program's loop does.
  void Run() {
    host.Run([this] { form.WMRunState(kStartPackage); });
    form.FormDestroy();
  }

  // The log lines but those that say a package goes in unsigned, which
  // UnsignedNotices counts: no key is trusted here.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    for (const auto& request : vendor.LogRequests())
      if (!IsUnsignedNotice(request.query_value)) lines.push_back(request.query_value);
    return lines;
  }
  std::size_t UnsignedNotices() const {
    const auto requests = vendor.LogRequests();
    return static_cast<std::size_t>(std::count_if(requests.begin(), requests.end(), [](const auto& request) {
      return IsUnsignedNotice(request.query_value);
    }));
  }
  static bool IsUnsignedNotice(const std::string& line) { return line.starts_with("installing an unsigned package"); }

  std::vector<std::string> DeleteFiles() const {
    IniFile ini;
    EXPECT_TRUE(ini.Load(installation.ServerIniPath()));
    std::vector<std::string> values;
    for (const auto& key : ini.Keys("DeleteFiles")) values.push_back(ini.Read("DeleteFiles", key).value());
    return values;
  }

  // A package that installs `content` as Tillora.exe (module 2).
  std::string TilloraPackage(const std::string& name, const std::string& content) {
    return installation.MakePackage(name, {{"Tillora.exe", content}, {"notes.txt", "ignored"}});
  }
  std::string Serve(const std::string& package) {
    return vendor.ServeFile("/packages/" + fs::path(package).filename().string(), ReadFileBytes(package));
  }

  std::string InstalledTillora() const { return ReadFileBytes(installation.InstallDir() + "Tillora.exe"); }

  void ExpectSuccess() const {
    EXPECT_EQ(host.errors, std::vector<std::string>{}) << AnsiToUtf8(host.errors.empty() ? "" : host.errors[0]);
    EXPECT_EQ(host.infos, std::vector<std::string>{Ansi("Актуализирането завърши успешно!")});
    EXPECT_EQ(LogLines(), std::vector<std::string>{"update success"});
    EXPECT_EQ(UnsignedNotices(), form.process_calls.size());
    EXPECT_EQ(form.ExitStatus(), 0);
  }

  TestInstallation installation;
  VendorServer& vendor = installation.StartVendorServer();
  std::ostringstream console;
  LoopHost host{console};
  PackageForm form{host, installation};
};

TEST(PackageStages, APackageFromDiskOrOverHttpInstallsItsExecutable) {
  struct Case {
    const char* name;
    // Puts the package where the case wants it and gives the record's address.
    std::function<std::string(Scenario&, const std::string& package)> place;
    bool downloaded;
  };
  const std::vector<Case> cases = {
      {"absolute path", [](Scenario&, const std::string& package) { return package; }, false},
      {"path relative to the updater's folder",
       [](Scenario& s, const std::string& package) {
         WriteFileBytes(s.ExeDir() + "packages/p.qvr", ReadFileBytes(package));
         return std::string("packages/p.qvr");
       },
       false},
      {"URL whose text is an existing relative path",
       [](Scenario& s, const std::string& package) {
         const std::string url = s.Serve(package);
         WriteFileBytes(s.ExeDir() + url, ReadFileBytes(package));
         return url;
       },
       false},
      {"URL", [](Scenario& s, const std::string& package) { return s.Serve(package); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s;
    const std::string package = s.TilloraPackage("p.qvr", "new Tillora");
    s.form.AddRecord(2, "2.1.0.0", c.place(s, package));
    s.Run();

    s.ExpectSuccess();
    EXPECT_EQ(s.InstalledTillora(), "new Tillora");
    EXPECT_EQ(ReadFileBytes(s.installation.InstallDir() + "update/Tillora.exe"), "new Tillora");
    EXPECT_EQ(s.vendor.FileRequests(), c.downloaded ? std::vector<std::string>{"/packages/p.qvr"}
                                                   : std::vector<std::string>{});
    ASSERT_EQ(s.form.process_calls.size(), 1u);
    EXPECT_EQ(s.form.process_calls[0].module_type, 2);
    EXPECT_EQ(s.form.process_calls[0].target_version, "2.1.0.0");
    EXPECT_EQ(s.form.process_calls[0].package_size, ReadFileBytes(package).size());
  }
}

// The first download runs on the client's worker; its completion carries the
// rest of the run on the main thread, so the second package is downloaded there,
// inside the first one's stages.
TEST(PackageStages, TwoPackagesInOneRunTheSecondDownloadedOnTheMainThread) {
  Scenario s;
  WriteFileBytes(s.installation.InstallDir() + "Tillora.exe", "installed Tillora");
  s.form.AddRecord(2, "2.1.0.0", s.Serve(s.TilloraPackage("first.qvr", "Tillora 2.1")));
  s.form.AddRecord(2, "2.2.0.0", s.Serve(s.TilloraPackage("second.qvr", "Tillora 2.2")));
  s.Run();

  s.ExpectSuccess();
  EXPECT_EQ(s.vendor.FileRequests(), (std::vector<std::string>{"/packages/first.qvr", "/packages/second.qvr"}));
  ASSERT_EQ(s.form.process_calls.size(), 2u);
  EXPECT_EQ(s.form.process_calls[0].thread, std::this_thread::get_id());
  EXPECT_EQ(s.form.process_calls[1].thread, std::this_thread::get_id());
  EXPECT_EQ(s.form.process_calls[1].depth, 2);
  EXPECT_EQ(s.form.process_calls[1].target_version, "2.2.0.0");
  // The installed file was moved aside once, by the first package.
  EXPECT_EQ(s.InstalledTillora(), "Tillora 2.2");
  EXPECT_EQ(ReadFileBytes(s.installation.InstallDir() + "Tillora.tmp"), "installed Tillora");
  EXPECT_EQ(s.DeleteFiles(), std::vector<std::string>{s.installation.InstallDir() + "Tillora.tmp"});
}

// The second download runs the rest of the run inside the second acquisition:
// an exception from a later stage is reported once, as escaped from the loop's
// work, and never as a failure of that acquisition.
TEST(PackageStages, AnExceptionFromAStageRunInsideALaterDownloadIsNotAnAcquisitionFailure) {
  Scenario s;
  s.form.AddRecord(2, "2.1.0.0", s.Serve(s.TilloraPackage("first.qvr", "Tillora 2.1")));
  s.form.AddRecord(2, "2.2.0.0", s.Serve(s.TilloraPackage("second.qvr", "Tillora 2.2")));
  s.form.throwing_call = 2;
  s.Run();

  EXPECT_EQ(s.host.errors, std::vector<std::string>{"escaped from the stage"});
  EXPECT_EQ(s.LogLines(), std::vector<std::string>{});
  EXPECT_EQ(s.form.ExitStatus(), 1);
  EXPECT_EQ(s.form.process_calls.size(), 2u);
}

TEST(PackageStages, AcquisitionAndOpeningFailuresEndTheRunWithTheirCodes) {
  struct Case {
    const char* name;
    // Sets the records up; the run then fails.
    std::function<void(Scenario&)> arrange;
    int code;
    const char* code_text;  // UTF-8; empty when the code has none
    // Checks FLastError; the box shows the code's text and this detail.
    std::function<void(const std::string& last_error)> check_detail;
    std::size_t packages_processed;
  };
  const auto no_detail = [](const std::string& last_error) { EXPECT_EQ(last_error, ""); };
  const auto error_detail = [](const char* part) {
    return [part](const std::string& last_error) {
      EXPECT_EQ(last_error.rfind(Ansi("Грешка: "), 0), 0u) << last_error;
      EXPECT_NE(last_error.find(part), std::string::npos) << last_error;
    };
  };
  const char* kNotOpened = "Възникнала е грешка при отваряне на актуализацията!";
  const std::vector<Case> cases = {
      {"wrong password",
       [](Scenario& s) {
         s.installation.ChangeSettings([](Settings& settings) {
           settings.PackagePasswordText = EncipherText("not the password", ParseCipherKey(settings.CipherKey));
         });
         s.form.AddRecord(2, "2.1.0.0", s.TilloraPackage("p.qvr", "x"));
       },
       301, kNotOpened, error_detail(""), 1},
      {"empty package file",
       [](Scenario& s) {
         WriteFileBytes(s.ExeDir() + "empty.qvr", "");
         s.form.AddRecord(2, "2.1.0.0", "empty.qvr");
       },
       301, kNotOpened, error_detail(""), 1},
      {"download refused by the server",
       [](Scenario& s) { s.form.AddRecord(2, "2.1.0.0", s.vendor.ServeFile("/other", "") + "-missing.qvr"); },
       0, "", error_detail("404"), 0},
      {"no package address",
       [](Scenario& s) { s.form.AddRecord(7, "7.3.0.0", std::nullopt); },
       201, "Липсва адрес за сваляне на актуализацията!", no_detail, 0},
      {"empty package address",
       [](Scenario& s) { s.form.AddRecord(7, "7.3.0.0", ""); },
       0, "", no_detail, 0},
      {"second download fails after the first was installed",
       [](Scenario& s) {
         s.form.AddRecord(2, "2.1.0.0", s.Serve(s.TilloraPackage("first.qvr", "Tillora 2.1")));
         s.form.AddRecord(2, "2.2.0.0", s.vendor.ServeFile("/other", "") + "-missing.qvr");
       },
       0, "", error_detail("404"), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s;
    c.arrange(s);
    s.Run();

    const std::string last_error = s.form.FLastError;
    c.check_detail(last_error);
    std::string box = Ansi(c.code_text);
    if (!last_error.empty()) box = box.empty() ? last_error : box + "\r\n" + last_error;
    EXPECT_EQ(s.host.errors, box.empty() ? std::vector<std::string>{} : std::vector<std::string>{box});
    EXPECT_EQ(s.host.infos, std::vector<std::string>{});
    EXPECT_EQ(s.LogLines(), std::vector<std::string>{"update failed err:" + std::to_string(c.code) + " " + last_error});
    EXPECT_EQ(s.form.ExitStatus(), 1);
    EXPECT_EQ(s.form.process_calls.size(), c.packages_processed);
    // The record in hand is known whatever became of its package.
    EXPECT_EQ(s.form.FModuleType, s.form.memUpdate.Current().fSubID);
    EXPECT_EQ(s.form.FTargetVersion, s.form.memUpdate.Current().fVersion);
  }
}

}  // namespace
}  // namespace vantrel
