#pragma once

#include <string>
#include <string_view>

#include "platform/sevenzip/com_abi.h"

namespace vantrel::sevenzip {

// A readable text for a result code of the library, with the code itself.
std::string DescribeResult(HResult result);

// Throws VantrelError "<action>: <description>" unless `result` is kOk. Results
// are compared with kOk, never tested for success: the library answers kFalse
// (a success code) when it could not do what was asked.
void ThrowUnlessOk(HResult result, std::string_view action);

}  // namespace vantrel::sevenzip
