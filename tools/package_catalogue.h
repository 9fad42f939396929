#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/config/settings.h"

namespace vantrel {

// One product of a package's catalogue, from the packaging tool's options.
// Texts are UTF-8, as typed.
struct CatalogueRequest {
  int subid = 0;
  std::string version;
  std::optional<std::string> required;
  std::optional<int> id;
  std::optional<std::string> name;
  std::optional<std::string> last_release;  // YYYYMMDD
  std::optional<std::string> info_url;
  std::vector<std::string> changes;         // one line each
  std::string vendor_name = "Quill Mark";
  std::optional<std::string> vendor_email;  // default: the settings' VendorEmailAddress
  std::string format_key = "1.0.1.0";
};

// The catalogue (UPDATE.XML, UTF-8) for one product, with the format key
// enciphered under the settings' CipherKey as the updater deciphers it.
// Throws VantrelError for a request the updater would refuse: a product holds
// at most six elements, the version and required version are dotted numbers,
// the release date is YYYYMMDD.
std::string MakePackageCatalogue(const CatalogueRequest& request, const Settings& settings);

// Checks a catalogue as the updater's evaluation would, against an installation
// with no company databases: empty when it passes, else the updater's code and
// text (UTF-8) with the detail.
std::string CheckPackageCatalogue(const std::string& bytes, const Settings& settings);

}  // namespace vantrel
