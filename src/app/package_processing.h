#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/package_authentication.h"
#include "app/stage_outcome.h"
#include "support/files/memory_stream.h"
#include "support/text/text_lines.h"
#include "support/trace/trace_log.h"

namespace vantrel {

struct Settings;

// Code base of package processing: failures give 300 + the failing step.
inline constexpr int kPackageProcessingCodeBase = 300;

// The most a statement list (BEFORESQL.TXT, AFTERSQL.TXT) may hold.
inline constexpr std::size_t kMaxStatementListSize = 1024 * 1024;

// What package processing works on: the run controller's fields.
struct PackageProcessing {
  std::string_view package;     // FPackageStream: the whole package, read in place
  std::string archive_library;  // FArchiveLibrary
  std::string update_dir;       // FUpdateDir, ending with "/"
  std::string server_ini;       // FServerIni
  std::function<void()> process_messages;
  TextLines& init_statements;   // FInitStatements
  TextLines& final_statements;  // FFinalStatements
  // FSignedRange: set to the database versions of a signed package's manifest.
  std::optional<SignedVersionRange>& signed_range;
  // Appends (name as stored, content) to FScriptFiles, which takes the stream.
  std::function<void(std::string name, std::unique_ptr<MemoryStream> script)> add_script_file;
  // FHandledFiles: upper-cased names of the ".EXE" members placed so far in
  // the run, kept across its packages.
  std::vector<std::string>& handled_files;
  const Settings& settings;  // the package password, the trusted keys
  // The selected record's product, release, module type, version and
  // required version, which a signed package must be signed for.
  SignedProduct signed_product{};
  // The versions of the company databases the package is to run on, each of
  // which must lie in a signed package's range; asked for a signed package only
  // (none: the run touches no database).
  std::function<std::vector<std::string>()> database_versions{};
  TraceSink trace{};  // a line for each member and what was done with it
  // One line to the vendor's log: said of every unsigned package installed.
  std::function<void(const std::string&)> remote_log{};
};

// Opens the package with the package password and handles its members in
// archive order: BEFORESQL.TXT and AFTERSQL.TXT become the statement lists,
// ".SQL" members scripts, module executables are installed into the server's
// folder (InstallPath0; those of modules without a folder of their own are
// also kept in the update folder), and other ".EXE" members are saved in the
// update folder unless their name leads out of it. Outcome codes:
//   301  the archive cannot be opened (library, password, damaged package)
//   302  reading a member's name; extracting BEFORESQL.TXT, or it is larger
//        than kMaxStatementListSize
//   303  the same for AFTERSQL.TXT
//   304  extracting a ".SQL" member
//   305  the update folder cannot be created (no detail); extracting an ".EXE"
//   306  placing an ".EXE" member; a failed install of a module executable
//        is one too, after the previous executable has been put back
//   307  signed packages required (see DecidePackageTrust) and the package is
//        refused, the detail says why: no key to check it with; not signed by
//        one of the keys; signed for another product, release, module type,
//        version or required version than `signed_product`'s; a member not
//        listed in its manifest, out of the listed order or differing from its
//        listing; statements or scripts without a signed database range, or a
//        database of `database_versions` outside it; a version older than the
//        module's signed release installed, or an executable older than the
//        one it replaces; and any failure to read the archive (which would be
//        301 to 305 otherwise)
// Files already written stay written when a later member fails. Files that an
// interrupted install of an earlier run left in the update folder or the
// server's folder are removed first. With signed packages required nothing is
// put in place until every member has been extracted and checked: the
// executables wait in staged files, the lists and scripts are only run by the
// next stage. The module's signed release is recorded before the first file is
// put in place. An unsigned package gets a line in the trace and the vendor's
// log.
StageOutcome RunPackageProcessing(const PackageProcessing& work);

}  // namespace vantrel
