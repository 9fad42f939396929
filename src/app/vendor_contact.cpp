#include "app/vendor_contact.h"

#include "support/config/settings.h"
#include "support/text/texts.h"

namespace vantrel {

std::string VendorEmailLine() {
  return Text(TextId::ContactLabelEmail) + ": " + AppSettings().VendorEmailAddress;
}

std::string VendorWebLine() {
  return Text(TextId::ContactLabelWeb) + ":" + AppSettings().VendorWebAddress;
}

}  // namespace vantrel
