#pragma once

#include <string>

namespace vantrel {

struct Settings;

// The contact lines shown with the "new updater needed" failures, built from the
// settings: "e-mail: <address>" and "интернет адрес:<address>" (no blank there).
std::string VendorEmailLine(const Settings& settings);
std::string VendorWebLine(const Settings& settings);

}  // namespace vantrel
