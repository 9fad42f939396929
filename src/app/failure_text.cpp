/*
 * Assembles the text of an error box from a code, the vendor settings and the last error, with
 * CRLF between the parts.
 */
#include "app/failure_text.h"

#include "app/vendor_contact.h"
#include "support/text/texts.h"

namespace vantrel {

std::string FailureText(int code, const std::string& last_error, const Settings& settings) {
  std::string text = ErrorCodeText(code);
  if (code == 106 || code == 107) text += "\r\n" + VendorWebLine(settings) + ", " + VendorEmailLine(settings);
  // With no text for the code, the detail stands alone and no blank first line appears.
  if (!last_error.empty()) text = text.empty() ? last_error : text + "\r\n" + last_error;
  return text;
}

}  // namespace vantrel
