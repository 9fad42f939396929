#pragma once

#include <string>

namespace vantrel {

// The contact lines shown with the "new updater needed" failures, built from the
// settings: "e-mail: <address>" and "интернет адрес:<address>" (no blank there).
std::string VendorEmailLine();
std::string VendorWebLine();

}  // namespace vantrel
