#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/stage_outcome.h"
#include "support/files/run_lock.h"

namespace vantrel {

struct Settings;

namespace fb {
class Database;
class Transaction;
class Dataset;
}  // namespace fb

// Code base of installation discovery: failures give the failing step itself.
inline constexpr int kDiscoveryCodeBase = 0;
// The code of a run that finds another one at work on the installation.
inline constexpr int kAnotherRunHoldsTheInstallation = 14;

// This build's names of the installation's libraries in the server's folder.
// Like every file the run finds by a name it built, they are found whatever the
// letter case.
inline constexpr char kClientLibraryName[] = "libfbclient.so";
inline constexpr char kArchiveLibraryName[] = "7z.so";

// The company databases of the installation, one row per company and year.
inline constexpr char kCompanyListQuery[] = "select * from GETBASEYEARSDIRECTORY where exist = 1";

// What discovery needs to know about the running process.
struct DiscoveryRequest {
  std::string executable{};        // full path of the running program, links resolved
  std::string package_argument{};  // the first command-line argument; empty when there is none
  std::string current_dir{};       // the process's current folder
  // Only look: record nothing under InstallPath13 and leave the server running
  // (FServerExe is then still filled, but the server was not asked to quit).
  bool look_only = false;
};

// The system database connection. The run controller owns these objects and
// keeps them open for the rest of the run; discovery sets them up and opens them.
struct SystemDatabaseObjects {
  fb::Database& FBDatabase;
  fb::Transaction& trInfo;
  fb::Dataset& dsetVers;
};

// Everything discovery found out. The run keeps it whole, as
// TUpdateForm::FInstallation, so its members carry the run's own names. Folders
// end with "/"; texts are Windows-1251.
struct InstallationDiscovery {
  std::string ExeDir;           // the updater's own folder
  std::string FPackageFile;     // the package named on the command line, or empty
  std::string FInstallDir;      // the application server's folder (registry value InstallPath0)
  std::string FServerExe;       // non-empty exactly when the server was asked to quit
  std::string FUpdateDir;       // FInstallDir + "update/"
  std::string FServerIni;       // the server's configuration file
  std::string FSystemDatabase;  // connection string of the system database
  std::string FClientLibrary;   // the installation's Firebird client
  std::string FArchiveLibrary;  // the installation's 7-Zip library
  std::string FCatalogueURL;    // catalogue query URL, with the client lines when there are any
  std::vector<std::string> FClientLines;
  // Held for the whole run: one run at a time works on an installation.
  std::shared_ptr<const RunLock> run_lock;
  // Code 0 on success, else 1 to 13; last_error is FLastError ("Грешка: " and
  // the message) for a failure that came from an exception.
  StageOutcome outcome;
};

// Prepares the run before the window shows: resolves the package argument,
// records the updater's path under InstallPath13, sets up the locale, then finds
// the server's installation, locks it (its folder) for this run, asks the
// running server to quit, reads the system
// database's path from the server's configuration file, connects to it and
// opens the company database list (`dsetVers` over kCompanyListQuery). Never
// throws: every failure is an outcome code.
//   0   an exception before the server's folder was read (the registry store
//       failing while the updater's path is recorded)
//   1   InstallPath0 missing or empty
//   2   the server, the client library or the archive library missing
//   3   the server's configuration file missing
//   6   [Database] Path missing or empty there
//   7   an exception while resolving that path
//   10  the connection string not recognised
//   11  the system database file missing on this machine
//   12  connecting failed
//   13  opening the company database list failed
//   14  another run holds the installation (the server is not asked to quit)
// The server is asked to quit from code 3 on, and on success.
InstallationDiscovery DiscoverInstallation(const DiscoveryRequest& request, const SystemDatabaseObjects& objects,
                                           const Settings& settings);

// The catalogue query: `endpoint`, and when there are client lines "?client="
// with the lines, each followed by "@", hex-encoded.
std::string CatalogueQueryURL(const std::string& endpoint, const std::vector<std::string>& client_lines);

// The client lines of the settings text: split at every "|"; empty text has none.
std::vector<std::string> SplitClientLines(const std::string& text);

}  // namespace vantrel
