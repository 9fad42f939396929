/*
 * Turns the library's result codes into messages and exceptions. ThrowUnlessOk lets only kOk pass
 * and builds its error from the caller's action and the text of DescribeResult.
 */
#include "platform/sevenzip/result_text.h"

#include <cstdio>

#include "support/error.h"

namespace vantrel::sevenzip {
namespace {

const char* KnownResultText(HResult result) {
  switch (result) {
    case kFalse: return "the operation did not succeed";
    case kNotImplemented: return "not implemented";
    case kNoInterface: return "interface not supported";
    case kInvalidPointer: return "invalid pointer";
    case kAborted: return "operation aborted";
    case kFailed: return "unspecified failure";
    case kOutOfMemory: return "out of memory";
    case kReadFault: return "the archive's bytes cannot be read";
    case kInvalidArgument: return "invalid argument";
    case kNegativeSeek: return "seek before the start of the stream";
    // Null makes DescribeResult fall back to the bare number.
    default: return nullptr;
  }
}

}  // namespace

std::string DescribeResult(HResult result) {
  // The text is always "0x" and eight digits, which takes 11 bytes with the terminator.
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result));
  const char* text = KnownResultText(result);
  if (text == nullptr) return std::string("error ") + code;
  // The number stays beside the words, giving for example "out of memory (0x...)", so that the
  // exact code can still be looked up.
  return std::string(text) + " (" + code + ")";
}

void ThrowUnlessOk(HResult result, std::string_view action) {
  if (result == kOk) return;
  throw VantrelError(std::string(action) + ": " + DescribeResult(result));
}

}  // namespace vantrel::sevenzip
