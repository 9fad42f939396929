/*
 * Drives TUpdateForm with no window and no real stages. ScriptedForm replaces the six stage
 * methods with scripts, RecordingHost keeps what the form shows or asks of its window, and
 * VendorServer collects the log lines. WMRunState is the centre: a state writes its caption and
 * runs its stage, which sends the next state, until the final one terminates the host. RunStage
 * turns a stage's step or exception into a code, and a failure leads through the report state to a
 * log line, a box if there is text for it, and the exit status.
 */
#include "app/update_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

#include "common/app/recording_host.h"
#include "common/net/vendor_server.h"
#include "support/config/settings.h"
#include "support/error.h"
#include "support/text/text_codec.h"
#include "support/text/texts.h"

namespace vantrel {
namespace {

using testing::VendorServer;
using testing::RecordingHost;
using Event = RecordingHost::Event;

// The controller with its stages replaced by scripts: each stage writes its
// name down and then runs what the test gave it, if anything.
class ScriptedForm : public TUpdateForm {
 public:
  using Launch = std::tuple<std::string, std::string, std::string>;

  // The launcher records the call instead of starting a process. It captures this before launches
  // is constructed, so it may be called only once construction is over.
  explicit ScriptedForm(Host& host)
      : TUpdateForm(host, AppSettings(), {"/opt/q/Vantrel", {}}, [this](const std::string& exe, const std::string& params,
                                                        const std::string& dir) {
          launches.emplace_back(exe, params, dir);
        }) {}

  using TUpdateForm::FInitStatements;
  using TUpdateForm::FInstallation;
  using TUpdateForm::FLastError;
  using TUpdateForm::FScriptFiles;
  using TUpdateForm::FStartRequested;
  using TUpdateForm::memUpdate;
  using TUpdateForm::RunStage;

  // Fills memUpdate with `count` products and puts the cursor on the first.
  void SelectProducts(int count) {
    memUpdate.Open();
    for (int i = 1; i <= count; ++i) {
      UpdateRecord record;
      record.fID = i;
      record.fName = "product " + std::to_string(i);
      memUpdate.Append(record);
    }
    memUpdate.First();
  }

  // Every stage succeeds and sends the next state, as in a run without trouble.
  void ScriptSuccessfulStages() {
    // WMRunState runs the next stage before it returns, so the calls nest and the whole run is
    // over when the first one comes back.
    script["LoadCatalogue"] = [this] { WMRunState(kEvaluateCatalogue); };
    script["EvaluateCatalogue"] = [this] { WMRunState(kStartPackage); };
    script["StartPackage"] = [this] { WMRunState(kAcquirePackage); };
    script["AcquirePackage"] = [this] { WMRunState(kProcessPackage); };
    script["ProcessPackage"] = [this] { WMRunState(kUpdateDatabases); };
    script["UpdateDatabases"] = [this] { WMRunState(kNextRecord); };
  }

  // Keyed by the name passed to Stage; a stage with no entry is recorded and does nothing more,
  // which ends the chain there.
  std::map<std::string, std::function<void()>> script;
  std::vector<std::string> stages_run;
  std::vector<Launch> launches;

 protected:
  void LoadCatalogue() override { Stage("LoadCatalogue"); }
  void EvaluateCatalogue() override { Stage("EvaluateCatalogue"); }
  void StartPackage() override { Stage("StartPackage"); }
  void AcquirePackage() override { Stage("AcquirePackage"); }
  void ProcessPackage() override { Stage("ProcessPackage"); }
  void UpdateDatabases() override { Stage("UpdateDatabases"); }

 private:
  void Stage(const std::string& name) {
    // Recorded before the script runs, since the script may run further stages and the list must
    // keep the order of their start.
    stages_run.push_back(name);
    if (auto it = script.find(name); it != script.end()) it->second();
  }
};

std::string Ansi(const char* utf8) { return Utf8ToAnsi(utf8); }

class UpdateFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture's members are built before SetUp runs, so the form must see settings that are
    // replaced after its construction. The vendor server, by then running, supplies the endpoint.
    Settings settings;
    settings.LogEndpoint = vendor.LogEndpoint();
    settings.VendorEmailAddress = "help@vendor.test";
    settings.VendorWebAddress = "http://www.vendor.test";
    UseSettings(settings);
  }
  void TearDown() override { UseSettings(Settings{}); }

  // Holds all lines sent since the fixture was built, so tests with several cases count on from
  // the earlier ones. rfind with position 0 matches only at the start of the target.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    for (const auto& request : vendor.LogRequests()) {
      EXPECT_EQ(request.target.rfind("/update/logging.php?log=", 0), 0u) << request.target;
      EXPECT_EQ(request.user_agent, "Vantrel");
      lines.push_back(request.query_value);
    }
    return lines;
  }

  // Members are destroyed in reverse order, so the form goes before the host it refers to and the
  // server goes last.
  VendorServer vendor;
  RecordingHost host;
  ScriptedForm form{host};
};

TEST_F(UpdateFormTest, EachStateWritesItsCaptionLetsTheWindowRepaintAndRunsItsStage) {
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "EvaluateCatalogue"}, {1, "LoadCatalogue"}, {2, "StartPackage"},
      {3, "AcquirePackage"},    {4, "ProcessPackage"}, {8, "UpdateDatabases"}};
  for (const auto& [state, stage] : cases) {
    host.events.clear();
    form.stages_run.clear();
    form.WMRunState(state);
    // The whole list is compared: the caption must come before the repaint, or the window would
    // show the old one while the stage runs.
    EXPECT_EQ(host.events, (std::vector<Event>{{"caption", StateCaption(state)}, {"process", ""}}))
        << "state " << state;
    EXPECT_EQ(form.stages_run, std::vector<std::string>{stage}) << "state " << state;
  }
  EXPECT_EQ(StateCaption(1), Ansi("Зареждане на актуализиращата информация"));
  EXPECT_EQ(StateCaption(8), Ansi("Актуализиране на базите"));
}

TEST_F(UpdateFormTest, OnlyTheLowByteOfTheStateCountsAndFiveOrAboveNineDoNothing) {
  // 0x105 has the low byte 5 and -1 has 255, so both are ignored like the plain 5 and 255. 0x301
  // below has the low byte 1 and loads the catalogue.
  for (int state : {5, 10, 11, 255, 0x105, -1}) form.WMRunState(state);
  EXPECT_TRUE(host.events.empty());
  EXPECT_TRUE(form.stages_run.empty());
  form.WMRunState(0x301);
  EXPECT_EQ(form.stages_run, std::vector<std::string>{"LoadCatalogue"});
}

TEST_F(UpdateFormTest, StateNineWritesItsCaptionAndEndsTheRunWithoutRepainting) {
  AddScriptFile(form.FScriptFiles, "a.sql", std::make_unique<MemoryStream>());
  form.FInitStatements = TextLines("update t set a = 1");
  form.WMRunState(kFinishRun);
  EXPECT_EQ(host.events, (std::vector<Event>{{"caption", StateCaption(9)}, {"terminate", ""}}));
  EXPECT_TRUE(form.FScriptFiles.empty());
  EXPECT_TRUE(form.FInitStatements.empty());
}

struct FailureCase {
  int code;
  const char* last_error;       // UTF-8
  const char* info_box;         // UTF-8; empty for none
  const char* error_box;        // UTF-8; empty for none
  int exit_status;
};

TEST_F(UpdateFormTest, FailureReportShowsTheCodesTextAndTheDetailThenEndsTheRun) {
  const char* kNewUpdater =
      "Нуждаете се от нова версия на актуализиращия модул!\r\n"
      "Моля обърнете се към екипа за поддръжка на програмата!\r\n"
      "интернет адрес:http://www.vendor.test, e-mail: help@vendor.test";
  // Code 109 is the one outcome here that is information with exit status 0. A code with a text
  // shows it, followed by a line break and the detail if there is one; 0 and 999 have no text, so
  // they show the detail alone or no box at all.
  const std::vector<FailureCase> cases = {
      {0, "Грешка: няма връзка", "", "Грешка: няма връзка", 1},
      {109, "", "Продуктите не се нуждаят от актуализиране!", "", 0},
      {106, "", "", kNewUpdater, 1},
      {107, "", "", kNewUpdater, 1},
      {12, "Грешка: refused", "",
       "Възникнала е грешка при свързване със системната база!\r\nГрешка: refused", 1},
      {999, "", "", "", 1},
      {999, "Грешка: x", "", "Грешка: x", 1},
      {305, "", "", "Възникнала е грешка при актуализиране на файлове!", 1},
  };
  // The vendor server is shared by the cases, so its line count grows by one each time, while host
  // and form are new for each case.
  int sent = 0;
  for (const FailureCase& c : cases) {
    RecordingHost case_host;
    ScriptedForm case_form(case_host);
    case_form.FLastError = Ansi(c.last_error);
    case_form.WMRunState(kReportFailure, c.code);
    SCOPED_TRACE("code " + std::to_string(c.code) + " with detail \"" + c.last_error + "\"");

    const auto infos = case_host.Texts("info");
    const auto errors = case_host.Texts("error");
    EXPECT_EQ(infos, *c.info_box ? std::vector<std::string>{Ansi(c.info_box)} : std::vector<std::string>{});
    EXPECT_EQ(errors, *c.error_box ? std::vector<std::string>{Ansi(c.error_box)} : std::vector<std::string>{});
    EXPECT_EQ(case_form.ExitStatus(), c.exit_status);
    // The bar stops and the note goes before anything else; the run ends last.
    ASSERT_GE(case_host.events.size(), 4u);
    EXPECT_EQ(case_host.events[0].what, "stop");
    EXPECT_EQ(case_host.events[1].what, "hide");
    EXPECT_EQ(case_host.Texts("caption"),
              (std::vector<std::string>{Ansi("Възникнали са грешки при актуализирането"), StateCaption(9)}));
    EXPECT_EQ(case_host.events.back().what, "terminate");

    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(++sent));
    // The blank after the code stays when there is no detail, as in "update failed err:109 ".
    EXPECT_EQ(lines.back(), "update failed err:" + std::to_string(c.code) + " " + Ansi(c.last_error));
  }
}

TEST_F(UpdateFormTest, AWholeRunHandlesEveryRecordThenShowsOneSuccessBoxAndSendsOneLogLine) {
  form.SelectProducts(2);
  form.ScriptSuccessfulStages();
  // The start must be armed before the window shows; the showing is what sends the first state.
  form.FStartRequested = true;
  form.CMShowingChanged();

  const std::vector<std::string> one_record = {"StartPackage", "AcquirePackage", "ProcessPackage",
                                               "UpdateDatabases"};
  // Loading and evaluating happen once and the four package stages once per record, so two records
  // give 2 + 2 * 4 = 10 stages.
  std::vector<std::string> expected = {"LoadCatalogue", "EvaluateCatalogue"};
  expected.insert(expected.end(), one_record.begin(), one_record.end());
  expected.insert(expected.end(), one_record.begin(), one_record.end());
  EXPECT_EQ(form.stages_run, expected);
  EXPECT_EQ(host.Texts("info"), std::vector<std::string>{Ansi("Актуализирането завърши успешно!")});
  EXPECT_TRUE(host.Texts("error").empty());
  EXPECT_EQ(host.Texts("terminate").size(), 1u);
  EXPECT_EQ(host.Texts("stop").size(), 1u);
  EXPECT_EQ(host.Texts("hide").size(), 1u);
  EXPECT_EQ(host.Texts("caption").back(), StateCaption(kFinishRun));
  EXPECT_EQ(LogLines(), std::vector<std::string>{"update success"});
  EXPECT_EQ(form.ExitStatus(), 0);
}

TEST_F(UpdateFormTest, AFailureInTheSecondRecordEndsTheRunThere) {
  form.SelectProducts(3);
  form.ScriptSuccessfulStages();
  form.script["UpdateDatabases"] = [&] {
    if (form.memUpdate.Current().fID == 2) {
      // Base 400 and step 3 give code 403, and kNextRecord is not sent, so the third record is not
      // started.
      form.RunStage(400, kNextRecord, [](int& step) { step = 3; });
    } else {
      form.WMRunState(kNextRecord);
    }
  };
  form.FStartRequested = true;
  form.CMShowingChanged();

  EXPECT_EQ(std::count(form.stages_run.begin(), form.stages_run.end(), "UpdateDatabases"), 2);
  EXPECT_EQ(host.Texts("error"), std::vector<std::string>{Ansi("Възникнала е грешка при свързване с базата!")});
  EXPECT_TRUE(host.Texts("info").empty());
  EXPECT_EQ(LogLines(), std::vector<std::string>{"update failed err:403 "});
  EXPECT_EQ(form.ExitStatus(), 1);
}

TEST_F(UpdateFormTest, WithoutAnArmedStartTheShowingStartsNothing) {
  form.CMShowingChanged();
  EXPECT_TRUE(host.events.empty());
  EXPECT_TRUE(form.stages_run.empty());
}

TEST_F(UpdateFormTest, AFailingStageEndsTheRunWithOneErrorBoxAndOneLogLine) {
  form.ScriptSuccessfulStages();
  form.script["EvaluateCatalogue"] = [&] {
    // The step is set before the throw, so the code is 100 + 8 = 108. The box shows the text for
    // the code and then the exception's message; the log line has just the code and the message.
    form.RunStage(100, kStartPackage, [](int& step) {
      step = 8;
      throw VantrelError("bad <product>");
    });
  };
  form.FStartRequested = true;
  form.CMShowingChanged();

  EXPECT_EQ(form.stages_run, (std::vector<std::string>{"LoadCatalogue", "EvaluateCatalogue"}));
  EXPECT_EQ(host.Texts("error"),
            std::vector<std::string>{Ansi("Възникнала е грешка при обработването на актуализиращата "
                                          "конфигурация!\r\nГрешка: bad <product>")});
  EXPECT_TRUE(host.Texts("info").empty());
  EXPECT_EQ(LogLines(), std::vector<std::string>{Ansi("update failed err:108 Грешка: bad <product>")});
  EXPECT_EQ(form.ExitStatus(), 1);
}

TEST_F(UpdateFormTest, StageConventionTurnsStepsAndExceptionsIntoCodes) {
  struct Case {
    const char* name;
    std::function<void(int&)> body;
    bool reported;           // state 7 rather than the success state
    const char* last_error;  // UTF-8, after the stage; it was "earlier" before
  };
  // Each failing body stops at step 4, so on base 300 the code is 304. An earlier detail is
  // replaced where the exception has a message; a planned failure and a thrown int leave it.
  const std::vector<Case> cases = {
      {"success", [](int& step) { step = 2; step = 0; }, false, "earlier"},
      {"planned failure", [](int& step) { step = 4; }, true, "earlier"},
      {"project exception", [](int& step) { step = 4; throw VantrelError("disk full"); }, true,
       "Грешка: disk full"},
      {"library exception", [](int& step) { step = 4; throw std::out_of_range("index"); }, true,
       "Грешка: index"},
      {"foreign exception", [](int& step) { step = 4; throw 42; }, true, "earlier"},
  };
  size_t reports = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingHost case_host;
    ScriptedForm case_form(case_host);
    case_form.FLastError = "earlier";
    case_form.RunStage(300, kStartPackage, c.body);

    EXPECT_EQ(case_form.stages_run, c.reported ? std::vector<std::string>{}
                                               : std::vector<std::string>{"StartPackage"});
    EXPECT_EQ(case_form.FLastError, Ansi(c.last_error));
    const auto lines = LogLines();
    if (c.reported) {
      ASSERT_EQ(lines.size(), ++reports);
      EXPECT_EQ(lines.back(), "update failed err:304 " + Ansi(c.last_error));
    } else {
      EXPECT_EQ(lines.size(), reports);
    }
  }
}

TEST_F(UpdateFormTest, DestroyRestartsTheServerExactlyWhenDiscoveryAskedItToQuit) {
  // No discovery has filled FInstallation here, so there is no server to start again.
  form.FormDestroy();
  EXPECT_TRUE(form.launches.empty());

  RecordingHost other_host;
  ScriptedForm stopped(other_host);
  // A server path in FInstallation stands for a server that discovery asked to quit; the restart
  // uses it with the install folder as working directory.
  stopped.FInstallation.FServerExe = "/opt/q/Halvard.exe";
  stopped.FInstallation.FInstallDir = "/opt/q/";
  AddScriptFile(stopped.FScriptFiles, "a.sql", std::make_unique<MemoryStream>());
  stopped.FormDestroy();
  EXPECT_EQ(stopped.launches,
            (std::vector<ScriptedForm::Launch>{{"/opt/q/Halvard.exe", "start min", "/opt/q/"}}));
  EXPECT_TRUE(stopped.FScriptFiles.empty());
}

}  // namespace
}  // namespace vantrel
