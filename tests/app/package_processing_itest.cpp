#include "app/package_processing.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/support/seven_zip_tool.h"
#include "common/support/temp_folder.h"
#include "common/support/test_bytes.h"
#include "platform/registry_helpers.h"
#include "platform/sevenzip/archive_reader.h"
#include "support/cipher/cipher_text.h"
#include "support/config/ini_file.h"
#include "support/config/settings.h"
#include "support/files/file_mapping.h"
#include "support/text/text_codec.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::kArchiveLibraryPath;
using testing::ReadFileBytes;
using testing::SevenZipOptions;
using testing::TempFolder;
using testing::WriteFileBytes;

constexpr char kPassword[] = "пакет 7";  // UTF-8 here; the program holds it in Windows-1251
constexpr char kCipherKey[] = "0F1E2D3C4B5A69788796A5B4C3D2E1F0";

struct Member {
  std::string path;  // as given to 7z, UTF-8
  std::string bytes;
};

std::vector<std::string> Lines(const TextLines& lines) { return {lines.begin(), lines.end()}; }

// A test installation: the server's folder with Halvard.exe and its INI (one
// DeleteFiles entry left from before), a folder of Rennix's own registered as
// InstallPath9, a registry store and a package password of the test's own.
class PackageProcessingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_settings_ = AppSettings();
    if (const char* registry = getenv("VANTREL_REGISTRY")) saved_registry_ = registry;
    setenv("VANTREL_REGISTRY", (root_ / "registry.reg").c_str(), 1);
    Settings settings;
    settings.CipherKey = kCipherKey;
    settings.PackagePasswordText = EncipherText(Utf8ToAnsi(kPassword), ParseCipherKey(kCipherKey));
    UseSettings(settings);

    fs::create_directories(server_);
    fs::create_directories(rennix_);
    WriteFileBytes(server_ / "Halvard.exe", "old server");
    WriteFileBytes(ini_, "[Database]\r\nPath=127.0.0.1:/var/db/system.fdb\r\n[DeleteFiles]\r\nFileName1=/old/x.tmp\r\n");
    WriteInstallPath("InstallPath0", server_.string() + "/");
    WriteInstallPath("InstallPath9", rennix_.string() + "/");
  }
  void TearDown() override {
    UseSettings(saved_settings_);
    if (saved_registry_) {
      setenv("VANTREL_REGISTRY", saved_registry_->c_str(), 1);
    } else {
      unsetenv("VANTREL_REGISTRY");
    }
  }

  // Packs `members` with the 7z command, in a folder of its own per package.
  std::string MakePackage(const std::vector<Member>& members, SevenZipOptions options = {}) {
    const fs::path source = root_ / ("source" + std::to_string(++packages_));
    std::vector<std::string> paths;
    for (const auto& member : members) {
      WriteFileBytes(source / member.path, member.bytes);
      paths.push_back(member.path);
    }
    if (options.password.empty()) options.password = kPassword;
    const fs::path archive = root_ / ("package" + std::to_string(packages_) + ".qvr");
    testing::Make7zArchive(archive, source, paths, options);
    return ReadFileBytes(archive);
  }

  // The stage over the fields of one run: FHandledFiles and the server's files
  // carry over from package to package, the lists are filled afresh.
  // `on_message` runs whenever the stage lets the window repaint.
  StageOutcome Process(std::string_view package, const std::function<void()>& on_message = {}) {
    init_.clear();
    final_.clear();
    scripts_.clear();
    return RunPackageProcessing({.package = package,
                                 .archive_library = kArchiveLibraryPath,
                                 .update_dir = update_.string() + "/",
                                 .server_ini = ini_.string(),
                                 .process_messages =
                                     [this, &on_message] {
                                       ++messages_;
                                       if (on_message) on_message();
                                     },
                                 .init_statements = init_,
                                 .final_statements = final_,
                                 .signed_range = signed_range_,
                                 .add_script_file =
                                     [this](std::string name, std::unique_ptr<MemoryStream> script) {
                                       scripts_.emplace_back(name, script->Bytes());
                                     },
                                 .handled_files = handled_,
                                 .settings = AppSettings()});
  }

  // Files written by this process may not grow past 16 KiB while the package
  // is processed: a write that root cannot be kept from by permissions fails.
  StageOutcome ProcessWithFileSizeLimit(const std::string& package) {
    rlimit saved{};
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto saved_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 16 * 1024;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const StageOutcome outcome = Process(package);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, saved_handler);
    return outcome;
  }

  // The path of a package made of `members`.
  std::string MakePackageFile(const std::vector<Member>& members) {
    const std::string path = (root_ / ("file" + std::to_string(packages_ + 1) + ".qvr")).string();
    WriteFileBytes(path, MakePackage(members));
    return path;
  }

  // The stored paths of the package's members in archive order (7z chooses it).
  static std::vector<std::string> MemberPaths(const std::string& package) {
    ArchiveReader reader(kArchiveLibraryPath);
    reader.SetPassword(Utf8ToAnsi(kPassword));
    reader.Open(package);
    std::vector<std::string> paths;
    for (std::uint32_t i = 0; i < reader.MemberCount(); ++i) paths.push_back(reader.MemberPath(i));
    return paths;
  }

  std::vector<std::string> DeleteFiles() const {
    IniFile ini;
    EXPECT_TRUE(ini.Load(ini_.string()));
    std::vector<std::string> values;
    for (const auto& key : ini.Keys("DeleteFiles")) values.push_back(key + "=" + ini.Read("DeleteFiles", key).value());
    return values;
  }

  static std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      names.push_back(fs::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder root_;
  const fs::path server_ = root_ / "server";
  const fs::path update_ = server_ / "update";
  const fs::path rennix_ = root_ / "rennix";
  const fs::path ini_ = server_ / "Halvard.ini";
  TextLines init_, final_;
  std::optional<SignedVersionRange> signed_range_;
  std::vector<std::string> handled_;
  std::vector<std::pair<std::string, std::string>> scripts_;
  int messages_ = 0;

 private:
  Settings saved_settings_;
  std::optional<std::string> saved_registry_;
  int packages_ = 0;
};

TEST_F(PackageProcessingTest, MembersTakeTheirRolesInArchiveOrder) {
  const std::string package = MakePackage({
      {"BEFORESQL.TXT", "UPDATE A SET X = 1\r\nUPDATE B SET Y = 2\n\nCOMMIT\r"},
      {"AfterSql.txt", "EXECUTE PROCEDURE P\r\n"},
      {"scripts/b.sql", "-- b\r\n"},
      {"A.SQL", "-- a\r\n"},
      {"sub/BEFORESQL.TXT", "not a list"},
      {"UPDATE.XML", "<update/>"},
      {"readme.txt", "ignored"},
      {"Tool.exe", "a tool"},
      {"Empty.exe", ""},
  });
  const StageOutcome outcome = Process(package);
  ASSERT_EQ(outcome.code, 0) << outcome.last_error;
  EXPECT_EQ(outcome.last_error, "");

  EXPECT_EQ(Lines(init_), (std::vector<std::string>{"UPDATE A SET X = 1", "UPDATE B SET Y = 2", "", "COMMIT"}));
  EXPECT_EQ(Lines(final_), (std::vector<std::string>{"EXECUTE PROCEDURE P"}));

  // Scripts keep their stored names and come in the order the archive lists them.
  std::vector<std::pair<std::string, std::string>> expected;
  for (const std::string& path : MemberPaths(package)) {
    if (path == "A.SQL") expected.emplace_back(path, "-- a\r\n");
    if (path == "scripts/b.sql") expected.emplace_back(path, "-- b\r\n");
  }
  EXPECT_EQ(scripts_, expected);

  // Only the ".EXE" member lands in the update folder.
  EXPECT_EQ(FilesIn(update_), (std::vector<std::string>{"Empty.exe", "Tool.exe"}));
  EXPECT_EQ(ReadFileBytes(update_ / "Tool.exe"), "a tool");
  EXPECT_EQ(ReadFileBytes(update_ / "Empty.exe"), "");
  EXPECT_EQ(handled_.size(), 2u);
  EXPECT_EQ(ReadFileBytes(server_ / "Halvard.exe"), "old server");
  EXPECT_GT(messages_, 9);  // the window gets to repaint for every member
}

TEST_F(PackageProcessingTest, ModuleExecutablesReplaceTheInstalledOnesOncePerRun) {
  // The server (installed as Halvard.exe, packed in upper case), a module of the
  // server's folder not yet installed, and a module with a folder of its own.
  const std::string first =
      MakePackage({{"HALVARD.EXE", "server 2"}, {"Tillora.exe", "tillora 2"}, {"Rennix.exe", "rennix 2"}});
  ASSERT_EQ(Process(first).code, 0);

  EXPECT_EQ(FilesIn(server_), (std::vector<std::string>{"Halvard.exe", "Halvard.ini", "Halvard.tmp", "Rennix.exe",
                                                        "Tillora.exe", "update", "update/Tillora.exe"}));
  EXPECT_EQ(ReadFileBytes(server_ / "Halvard.exe"), "server 2");
  EXPECT_EQ(ReadFileBytes(server_ / "Halvard.tmp"), "old server");
  EXPECT_EQ(ReadFileBytes(server_ / "Tillora.exe"), "tillora 2");
  EXPECT_EQ(ReadFileBytes(update_ / "Tillora.exe"), "tillora 2");
  EXPECT_EQ(ReadFileBytes(server_ / "Rennix.exe"), "rennix 2");
  EXPECT_TRUE(fs::is_empty(rennix_));  // InstallPath9 is not where executables go

  // One entry per executable in archive order, numbered on from the entry
  // already there; the executable that was not installed is listed all the same.
  std::vector<std::string> listed{"FileName1=/old/x.tmp"};
  for (const std::string& path : MemberPaths(first)) {
    listed.push_back("FileName" + std::to_string(listed.size() + 1) + "=" + server_.string() + "/" +
                     (path == "HALVARD.EXE" ? "Halvard" : path.substr(0, path.size() - 4)) + ".tmp");
  }
  EXPECT_EQ(DeleteFiles(), listed);
  IniFile ini;
  ini.Load(ini_.string());
  EXPECT_EQ(ini.Read("Database", "Path"), "127.0.0.1:/var/db/system.fdb");

  std::vector<std::string> handled = handled_;
  std::sort(handled.begin(), handled.end());
  EXPECT_EQ(handled, (std::vector<std::string>{"HALVARD.EXE", "RENNIX.EXE", "TILLORA.EXE"}));

  // The next package of the same run overwrites the new file: the previous one
  // stays at ".tmp" and no entry is added.
  ASSERT_EQ(Process(MakePackage({{"Halvard.exe", "server 3"}})).code, 0);
  EXPECT_EQ(ReadFileBytes(server_ / "Halvard.exe"), "server 3");
  EXPECT_EQ(ReadFileBytes(server_ / "Halvard.tmp"), "old server");
  EXPECT_EQ(DeleteFiles(), listed);
  EXPECT_EQ(handled_.size(), 3u);
}

TEST_F(PackageProcessingTest, WithoutTheServersFolderModulesOnlyGoToTheUpdateFolder) {
  WriteInstallPath("InstallPath0", "");
  ASSERT_EQ(Process(MakePackage({{"Halvard.exe", "server 2"}, {"Tillora.exe", "tillora 2"}})).code, 0);
  EXPECT_EQ(FilesIn(update_), (std::vector<std::string>{"Tillora.exe"}));
  EXPECT_EQ(ReadFileBytes(server_ / "Halvard.exe"), "old server");
  EXPECT_EQ(DeleteFiles(), (std::vector<std::string>{"FileName1=/old/x.tmp"}));
  EXPECT_EQ(handled_.size(), 2u);
}

TEST_F(PackageProcessingTest, MembersInFoldersStayInsideTheUpdateFolder) {
  fs::create_directories(update_ / "sub");
  // A file whose name holds a backslash: to the program "..\Z.EXE" is a member
  // in the parent folder.
  const std::string absolute = (root_ / "absolute.exe").string();
  SevenZipOptions options;
  options.full_paths = true;
  const std::string package = MakePackage(
      {{"sub/w.exe", "in a subfolder"}, {"..\\Z.EXE", "z"}, {"../up.exe", "up"}, {absolute, "absolute"}}, options);
  for (const char* name : {"absolute.exe", "up.exe"}) fs::remove(root_ / name);  // only the package has them now
  const StageOutcome outcome = Process(package);
  ASSERT_EQ(outcome.code, 0) << outcome.last_error;

  EXPECT_EQ(FilesIn(update_), (std::vector<std::string>{"sub", "sub/w.exe"}));
  EXPECT_EQ(ReadFileBytes(update_ / "sub" / "w.exe"), "in a subfolder");
  EXPECT_FALSE(fs::exists(server_ / "Z.EXE"));
  EXPECT_FALSE(fs::exists(server_ / "up.exe"));
  EXPECT_FALSE(fs::exists(absolute));
  EXPECT_EQ(handled_.size(), 4u);  // skipped members count as handled
  for (const char* name : {"SUB/W.EXE", "../Z.EXE", "../UP.EXE"})
    EXPECT_NE(std::find(handled_.begin(), handled_.end(), name), handled_.end()) << name;
}

// A module executable that cannot be written in place stops the package with
// 306 and the system's message, whether it is installed only in place or also
// copied to the update folder: the previous executable stays whole, and
// nothing of the attempt is left or listed.
TEST_F(PackageProcessingTest, AFailedInstallKeepsThePreviousExecutableAndFailsWith306) {
  const std::string big(64 * 1024, 'S');
  const struct {
    const char* what;
    std::string member;
    bool file_size_limit;   // else the server's folder named in the registry is a file
    std::string unwritable;  // the path the message names
  } cases[] = {
      {"the server, beyond the file size limit (a full disk)", "Halvard.exe", true, (server_ / "Halvard.exe").string()},
      {"a module copied to the update folder too", "Tillora.exe", true, (server_ / "Tillora.exe").string()},
      {"a module installed only in place, its folder a file", "Rennix.exe", false,
       (server_ / "Halvard.ini" / "Rennix.exe").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string package = MakePackage({{c.member, big}, {"Tool.exe", "a tool"}});
    if (!c.file_size_limit) WriteInstallPath("InstallPath0", ini_.string() + "/");
    const StageOutcome outcome = c.file_size_limit ? ProcessWithFileSizeLimit(package) : Process(package);
    WriteInstallPath("InstallPath0", server_.string() + "/");
    EXPECT_EQ(outcome.code, 306);
    EXPECT_TRUE(outcome.last_error.starts_with(Utf8ToAnsi("Грешка: cannot write ") + c.unwritable + ": "))
        << AnsiToUtf8(outcome.last_error);
    EXPECT_EQ(ReadFileBytes(server_ / "Halvard.exe"), "old server");
    // The package stopped at the executable: Tool.exe, after it, was never written.
    EXPECT_EQ(FilesIn(server_), (std::vector<std::string>{"Halvard.exe", "Halvard.ini", "update"}));
    EXPECT_EQ(DeleteFiles(), (std::vector<std::string>{"FileName1=/old/x.tmp"}));
    EXPECT_TRUE(handled_.empty());
  }
}

TEST_F(PackageProcessingTest, AFailedCopyInTheUpdateFolderStopsThePackage) {
  const StageOutcome outcome = ProcessWithFileSizeLimit(MakePackage({{"Tool.exe", std::string(64 * 1024, 'T')}}));
  EXPECT_EQ(outcome.code, 306);
  EXPECT_NE(outcome.last_error.find("cannot write " + (update_ / "Tool.exe").string()), std::string::npos)
      << outcome.last_error;
  EXPECT_TRUE(fs::is_empty(update_));  // nothing half-written is left
}

TEST_F(PackageProcessingTest, AnInstallThatCannotBeListedForDeletionIsUndone) {
  // A folder where the server's configuration file should be: the new file is
  // in place before the entry fails, and the previous one must come back.
  fs::remove(ini_);
  fs::create_directory(ini_);
  const StageOutcome outcome = Process(MakePackage({{"Halvard.exe", "server 2"}}));
  EXPECT_EQ(outcome.code, 306);
  EXPECT_EQ(outcome.last_error, Utf8ToAnsi("Грешка: cannot read ") + ini_.string());
  EXPECT_EQ(ReadFileBytes(server_ / "Halvard.exe"), "old server");
  EXPECT_FALSE(fs::exists(server_ / "Halvard.tmp"));
}

TEST_F(PackageProcessingTest, AGapInTheEntryNumbersNeverOverwritesAnEntry) {
  WriteFileBytes(ini_, "[DeleteFiles]\r\nFileName1=/old/1.tmp\r\nFileName3=/old/3.tmp\r\n");
  ASSERT_EQ(Process(MakePackage({{"Halvard.exe", "server 2"}})).code, 0);
  EXPECT_EQ(DeleteFiles(), (std::vector<std::string>{"FileName1=/old/1.tmp", "FileName3=/old/3.tmp",
                                                     "FileName4=" + (server_ / "Halvard.tmp").string()}));
}

TEST_F(PackageProcessingTest, FailuresGiveTheCodeOfTheirStep) {
  const std::vector<Member> list{{"BEFORESQL.TXT", "x"}};
  const struct {
    const char* what;
    std::string package;
    int code;
    bool detail;
  } cases[] = {
      {"an empty package file", "", 301, true},
      {"bytes that are no archive", "not an archive at all", 301, true},
      {"a wrong password with encrypted names", MakePackage(list, {.password = "wrong", .encrypt_headers = true}), 301, true},
      // Without encrypted names a wrong password shows when the first member is extracted.
      {"a wrong password, BEFORESQL.TXT", MakePackage(list, {.password = "wrong"}), 302, true},
      {"a wrong password, AFTERSQL.TXT", MakePackage({{"AFTERSQL.TXT", "x"}}, {.password = "wrong"}), 303, true},
      {"a wrong password, a script", MakePackage({{"a.sql", "x"}}, {.password = "wrong"}), 304, true},
      {"a wrong password, an executable", MakePackage({{"a.exe", "x"}}, {.password = "wrong"}), 305, true},
      {"a missing subfolder of the update folder", MakePackage({{"bin/Halvard.exe", "x"}}), 306, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const StageOutcome outcome = Process(c.package);
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_TRUE(outcome.last_error.starts_with(Utf8ToAnsi("Грешка: "))) << AnsiToUtf8(outcome.last_error);
  }
  EXPECT_TRUE(handled_.empty());
  EXPECT_EQ(ReadFileBytes(server_ / "Halvard.exe"), "old server");

  // The update folder cannot be made: a file stands where it should be.
  fs::remove_all(update_);
  WriteFileBytes(update_, "a file");
  const StageOutcome outcome = Process(MakePackage({{"UPDATE.XML", "<update/>"}}));
  EXPECT_EQ(outcome.code, 305);
  EXPECT_EQ(outcome.last_error, "");
}

// A statement list is held whole: one above the limit fails its step with a
// clear text and leaves the list empty, however small its package is.
TEST_F(PackageProcessingTest, AStatementListAboveTheLimitFailsItsStep) {
  std::string at_limit;
  while (at_limit.size() < kMaxStatementListSize) at_limit += "x\n";
  ASSERT_EQ(at_limit.size(), kMaxStatementListSize);
  ASSERT_EQ(Process(MakePackage({{"BEFORESQL.TXT", at_limit}, {"AFTERSQL.TXT", at_limit}})).code, 0);
  EXPECT_EQ(init_.size(), kMaxStatementListSize / 2);
  EXPECT_EQ(final_.size(), kMaxStatementListSize / 2);

  const struct {
    const char* name;
    int code;
  } cases[] = {{"BEFORESQL.TXT", 302}, {"AfterSql.txt", 303}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const StageOutcome outcome = Process(MakePackage({{c.name, at_limit + "\n"}, {"Tool.exe", "a tool"}}));
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_EQ(outcome.last_error, Utf8ToAnsi("Грешка: ") + c.name + " is larger than " +
                                      std::to_string(kMaxStatementListSize) +
                                      " bytes, the most a statement list may hold");
    EXPECT_TRUE(init_.empty() && final_.empty());
    EXPECT_FALSE(fs::exists(update_ / "Tool.exe"));  // the package stopped there
  }
}

// A package file that shrinks while the stage reads it (mapped, as a run has
// it) fails the member being extracted with its step's code and says why; the
// process goes on.
TEST_F(PackageProcessingTest, APackageFileThatShrinksWhileReadFailsTheMembersStep) {
  const struct {
    const char* member;
    int code;
  } cases[] = {{"BEFORESQL.TXT", 302}, {"AFTERSQL.TXT", 303}, {"A.SQL", 304}, {"Tool.exe", 305}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    const std::string path = MakePackageFile({{c.member, testing::IncompressibleBytes(64 * 1024)}});
    const FileMapping mapping(path);
    bool truncated = false;
    const StageOutcome outcome = Process(mapping.Bytes(), [&] {
      // Once the archive is open: its first page stays, the members' bytes go.
      if (!std::exchange(truncated, true)) {
        ASSERT_EQ(::truncate(path.c_str(), 4096), 0);
      }
    });
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_EQ(outcome.last_error,
              Utf8ToAnsi("Грешка: ") + "cannot read the package: the file changed or shrank while it was in use");
    EXPECT_FALSE(mapping.Intact());
    EXPECT_FALSE(fs::exists(update_ / "Tool.exe"));
  }
}

TEST_F(PackageProcessingTest, APackageWithOnlyTheCatalogueStillMakesTheUpdateFolder) {
  ASSERT_EQ(Process(MakePackage({{"UPDATE.XML", "<update/>"}})).code, 0);
  EXPECT_TRUE(fs::is_directory(update_));
  EXPECT_TRUE(fs::is_empty(update_));
  EXPECT_TRUE(init_.empty() && final_.empty() && scripts_.empty() && handled_.empty());
}

}  // namespace
}  // namespace vantrel
