#pragma once

#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <string>

#include "app/stage_outcome.h"
#include "net/fetch_text.h"

namespace vantrel {

class FileMapping;
struct Settings;

// Code base of catalogue loading: failures give 600 + the failing step.
inline constexpr int kCatalogueLoadingCodeBase = 600;

// The most a catalogue may hold, from any source: what the site may send.
inline constexpr std::size_t kMaxCatalogueSize = kMaxFetchedTextSize;

// What catalogue loading works on.
struct CatalogueLoading {
  std::string package_file;     // the package named on the command line, or empty
  std::string exe_dir;          // the updater's folder, ending with "/"
  std::string& catalogue_url;   // the site's catalogue query; cleared when a local UPDATE.XML exists
  std::string archive_library;  // the installation's 7z library
  std::function<void(const std::string&)> trace;  // progress lines
  std::function<void()> process_messages;
  pugi::xml_document& catalogue;  // emptied, then loaded
  const Settings& settings;       // the package password
  // Why the site's answer left the catalogue empty; emptied otherwise.
  std::string& site_failure;
  // The package file, mapped: read once here and kept for acquisition, which
  // takes its bytes from here when the update names the same file. Empty
  // unless a package file was named and could be mapped.
  std::shared_ptr<const FileMapping>& package_mapping;
};

// Loads the update catalogue from exactly one source, in this order:
//   1. the member UPDATE.XML (any letter case, not inside a folder; the first one)
//      of the package named on the command line;
//   2. UPDATE.XML (any letter case) in the updater's folder;
//   3. the site, when catalogue_url is not empty.
// A package without the member, and a site that cannot be reached or answers
// with anything but a well-formed XML document, leave the catalogue empty and
// still succeed (site_failure says why). Outcome codes:
//   601  the package file cannot be read (mapped)
//   602  the package does not open as an archive with the package password,
//        or its file changes or shrinks while it is read
//   603  its members cannot be listed
//   604  UPDATE.XML cannot be extracted, is larger than kMaxCatalogueSize or
//        is not well-formed XML
//   605  no package, no local UPDATE.XML and no site to ask
//   606  the local UPDATE.XML cannot be read, is no regular file, is larger
//        than kMaxCatalogueSize or is not well-formed XML
//   607  the site cannot be asked at all
StageOutcome RunCatalogueLoading(const CatalogueLoading& work);

}  // namespace vantrel
