/*
 * Builds the two vendor contact lines by joining a label from the program's texts with an address
 * from the settings.
 */
#include "app/vendor_contact.h"

#include "support/config/settings.h"
#include "support/text/texts.h"

namespace vantrel {

std::string VendorEmailLine(const Settings& settings) {
  return Text(TextId::ContactLabelEmail) + ": " + settings.VendorEmailAddress;
}

std::string VendorWebLine(const Settings& settings) {
  return Text(TextId::ContactLabelWeb) + ":" + settings.VendorWebAddress;
}

}  // namespace vantrel
