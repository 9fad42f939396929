/*
 * Turns the way a stage body ends into a StageOutcome, so that exceptions become failure codes and
 * do not leave the stage.
 */
#include "app/stage_outcome.h"

#include <exception>

#include "support/text/texts.h"

namespace vantrel {

std::string ErrorDetail(std::string_view message) {
  std::string detail = Text(TextId::ErrorWord);
  detail += ": ";
  detail += message;
  return detail;
}

StageOutcome RunStageBody(int code_base, const std::function<void(int& step)>& body) {
  int step = 0;
  try {
    body(step);
  } catch (const std::exception& error) {
    return {code_base + step, ErrorDetail(error.what()), true};
  } catch (...) {
    return {code_base + step, {}, true};
  }
  if (step == 0) return {};
  // A planned failure carries no text: base 400 with step 9 gives code 409.
  return {code_base + step, {}, true};
}

}  // namespace vantrel
