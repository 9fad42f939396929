/*
 * Runs stage bodies through RunStageBody and checks the outcome made from them. A body reports
 * where it is through step; zero on a normal return is success, and anything else, or an
 * exception, gives the code base plus the step. Base 400 with step 3 at the throw gives 403.
 */
#include "app/stage_outcome.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/error.h"
#include "support/text/texts.h"

namespace vantrel {
namespace {

TEST(StageOutcome, FailuresAreTheStepOnTheCodeBaseEvenWhenThatIsZero) {
  struct Case {
    const char* name;
    int code_base;
    std::function<void(int&)> body;
    // Kept apart from the code, as an exception before the first step on base 0 is a failure with
    // code 0.
    bool succeeded;
    int code;
    std::string last_error;
  };
  const std::string word = Text(TextId::ErrorWord);
  const std::vector<Case> cases = {
      {"success", 100, [](int& step) { step = 4; step = 0; }, true, 0, ""},
      {"planned failure", 100, [](int& step) { step = 4; }, false, 104, ""},
      {"exception", 400, [](int& step) { step = 3; throw VantrelError("x"); }, false, 403, word + ": x"},
      {"exception before the first step, base 0", 0, [](int&) { throw VantrelError("y"); }, false, 0, word + ": y"},
      {"not a std::exception", 600, [](int& step) { step = 2; throw 1; }, false, 602, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const StageOutcome outcome = RunStageBody(c.code_base, c.body);
    EXPECT_EQ(outcome.Succeeded(), c.succeeded);
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_EQ(outcome.last_error, c.last_error);
  }
}

}  // namespace
}  // namespace vantrel
