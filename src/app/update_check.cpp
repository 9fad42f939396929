/*
 * Performs a dry run: discovery, catalogue loading and catalogue evaluation follow one another as
 * in a real update, but the result is printed and no package is processed. The objects a form
 * would own are locals here and are handed from step to step. The first step that fails ends the
 * check through ReportFailure. Otherwise the return value tells whether updates were found, and
 * the list goes to the output stream as tab-separated UTF-8 lines.
 */
#include "app/update_check.h"

#include <filesystem>
#include <system_error>

#include <pugixml.hpp>

#include "app/catalogue_evaluation.h"
#include "app/catalogue_loading.h"
#include "app/company_list.h"
#include "app/failure_text.h"
#include "app/installation_discovery.h"
#include "platform/firebird/database.h"
#include "platform/firebird/dataset.h"
#include "platform/firebird/transaction.h"
#include "support/files/file_mapping.h"
#include "support/text/text_codec.h"
#include "support/text/versions.h"
#include "support/update/update_table.h"

namespace vantrel {
namespace {

// The evaluation code that, when it comes without an error text, means that everything is up to
// date.
constexpr int kNothingToUpdate = 109;

std::string CurrentDir() {
  // With an error code, a working folder that cannot be determined yields an empty text and no
  // exception.
  std::error_code error;
  const auto current = std::filesystem::current_path(error);
  return error ? std::string() : current.string();
}

// The record and the company databases that a run would update for it: those
// of its module type at an older version, in the order of the list.
void PrintRecord(const UpdateRecord& record, CompanyList& companies, std::ostream& out) {
  // A record without an address still prints its last tab, so the line keeps four columns.
  out << AnsiToUtf8(record.fName) << '\t' << AnsiToUtf8(record.fVersion) << '\t' << record.fSubID << '\t'
      << AnsiToUtf8(record.fURL.value_or("")) << '\n';
  for (companies.First(); !companies.Eof(); companies.Next()) {
    if (companies.ModuleType() != record.fSubID) continue;
    // Only -1, the database being older, is listed. A database at 1.2 appears under a record for
    // 1.3, while one already at 1.3 is skipped.
    if (CompareVersions(companies.Version(), record.fVersion) != -1) continue;
    // The leading tab sets a database line apart from the record line it belongs to.
    out << '\t' << AnsiToUtf8(companies.Directory()) << '\t' << AnsiToUtf8(companies.Version()) << '\n';
  }
}

// The trace gets the code and detail every time, but the user sees a message only when FailureText
// has one for them. Whatever the code, the caller gets kCheckFailed to return.
int ReportFailure(const StageOutcome& outcome, const Settings& settings, Host& host, const TraceSink& trace) {
  TraceTo(trace, "check failed with code " + std::to_string(outcome.code) + " " + outcome.last_error);
  if (const std::string text = FailureText(outcome.code, outcome.last_error, settings); !text.empty())
    host.ShowErrorMessage(text);
  return kCheckFailed;
}

}  // namespace

int RunUpdateCheck(const CommandLine& command_line, const Settings& settings, Host& host, std::ostream& out,
                   const TraceSink& trace) {
  // Declared in the order they depend on each other, so they go in the right order.
  fb::Database database;
  fb::Transaction transaction;
  fb::Dataset dataset;
  // The same discovery as in a real run, with look_only set because a check must change nothing.
  InstallationDiscovery found = DiscoverInstallation(
      {.executable = command_line.executable,
       .package_argument = command_line.arguments.empty() ? std::string() : command_line.arguments.front(),
       .current_dir = CurrentDir(),
       .look_only = true},
      {database, transaction, dataset}, settings);
  // Traced before the outcome is tested, so a failed discovery also shows how far it got.
  TraceTo(trace, "check: updater folder " + found.ExeDir + ", package " + found.FPackageFile + ", server " +
                     found.FServerExe + " (left running), system database " + found.FSystemDatabase);
  if (!found.outcome.Succeeded()) return ReportFailure(found.outcome, settings, host, trace);

  pugi::xml_document catalogue;
  // Goes to loading first and to evaluation afterwards, so both have to be given this same
  // variable.
  std::string site_failure;
  std::shared_ptr<const FileMapping> package_mapping;
  const auto process_messages = [&host] { host.ProcessMessages(); };
  const StageOutcome loaded = RunCatalogueLoading({
      .package_file = found.FPackageFile,
      .exe_dir = found.ExeDir,
      .catalogue_url = found.FCatalogueURL,
      .archive_library = found.FArchiveLibrary,
      .trace = [&trace](const std::string& line) { TraceTo(trace, line); },
      .process_messages = process_messages,
      .catalogue = catalogue,
      .settings = settings,
      .site_failure = site_failure,
      .package_mapping = package_mapping,
  });
  if (!loaded.Succeeded()) return ReportFailure(loaded, settings, host, trace);

  // Wraps the dataset that discovery was given, so it can be built only after discovery has
  // succeeded.
  DatasetCompanyList companies(dataset);
  UpdateTable updates;
  const StageOutcome evaluated = RunCatalogueEvaluation({
      .catalogue = catalogue,
      .companies = companies,
      .package_file = found.FPackageFile,
      .process_messages = process_messages,
      .updates = updates,
      .settings = settings,
      .site_failure = site_failure,
  });
  // Has to precede the general test: 109 is not 0, so Succeeded() would be false and an up-to-date
  // installation would be reported as an error. The same code with an error text is a real failure
  // and falls through.
  if (evaluated.code == kNothingToUpdate && evaluated.last_error.empty()) {
    TraceTo(trace, "check: nothing to update");
    return kCheckNothingToUpdate;
  }
  if (!evaluated.Succeeded()) return ReportFailure(evaluated, settings, host, trace);

  // The company list is walked from its start again for each record, so a database can appear
  // under more than one.
  for (updates.First(); !updates.Eof(); updates.Next()) PrintRecord(updates.Current(), companies, out);
  TraceTo(trace, "check: updates available");
  return kCheckUpdatesAvailable;
}

}  // namespace vantrel
