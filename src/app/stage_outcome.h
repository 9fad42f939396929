#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vantrel {

// How a stage of the run ended. The run controller turns it into the next state:
// the stage's success state on success, state 7 with `code` otherwise, after
// putting `last_error` into FLastError. A failure may carry code 0: discovery's
// code base is 0, so an exception before its first step fails with code 0.
struct StageOutcome {
  int code = 0;            // 0, or the stage's code base plus the failing step
  std::string last_error;  // detail of the failure (Windows-1251); empty when there is none
  bool failed = false;     // set by RunStageBody for every failure, whatever its code

  bool Succeeded() const { return !failed && code == 0; }
};

// "Грешка: " + message: the detail a stage keeps of an exception.
std::string ErrorDetail(std::string_view message);

// Runs a stage body under the common rules of the stages. The body keeps the
// step number (starting at 0), setting it before each sub-step; a planned failure
// returns with the step left at the failing sub-step, success returns with step
// 0. An exception ends the body with code_base + the step at that moment, and
// with ErrorDetail of its message when it is a std::exception. Clean-up belongs
// in the body's own objects, which are gone when this returns.
StageOutcome RunStageBody(int code_base, const std::function<void(int& step)>& body);

}  // namespace vantrel
