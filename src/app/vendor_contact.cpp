#include "app/vendor_contact.h"

#include "support/settings.h"
#include "support/texts.h"

namespace vantrel {

std::string VendorEmailLine() {
  return Text(TextId::ContactLabelEmail) + ": " + AppSettings().VendorEmailAddress;
}

std::string VendorWebLine() {
  return Text(TextId::ContactLabelWeb) + ":" + AppSettings().VendorWebAddress;
}

}  // namespace vantrel
