/*
 * Sends texts with SendRemoteLog to a local VendorServer and compares the raw request target and
 * the value the server decodes with what was sent. The endpoint goes through the process-wide
 * settings, which TearDown sets back to defaults so that one test's endpoint does not reach the
 * next. The last test uses endpoints that give no answer and checks for silence and a time limit.
 */
#include "app/remote_log.h"

#include <gtest/gtest.h>

#include <chrono>

#include "common/net/vendor_server.h"
#include "support/config/settings.h"
#include "support/text/text_codec.h"

namespace vantrel {
namespace {

using testing::VendorServer;

class RemoteLogTest : public ::testing::Test {
 protected:
  void UseEndpoint(const std::string& endpoint) {
    Settings settings;
    settings.LogEndpoint = endpoint;
    UseSettings(settings);
  }
  void TearDown() override { UseSettings(Settings{}); }
};

TEST_F(RemoteLogTest, BlanksTravelAsPercent20AndTheServerDecodesTheExactBytes) {
  VendorServer server;
  UseEndpoint(server.LogEndpoint());
  // In Windows-1251 each Cyrillic letter is one byte, so the first one travels as %C3 and not as
  // the two bytes it takes in UTF-8.
  const std::string text = Utf8ToAnsi("update failed err:404 Грешка: x");
  SendRemoteLog(AppSettings().LogEndpoint, "Vantrel", text);
  SendRemoteLog(AppSettings().LogEndpoint, "Vantrel", "update success");

  const auto requests = server.LogRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].user_agent, "Vantrel");
  // The Windows-1251 letters go as their own bytes, percent-encoded.
  EXPECT_EQ(requests[0].target,
            "/update/logging.php?log=update%20failed%20err:404%20%C3%F0%E5%F8%EA%E0:%20x");
  EXPECT_EQ(requests[0].query_value, text);
  EXPECT_EQ(requests[1].target, "/update/logging.php?log=update%20success");
}

TEST_F(RemoteLogTest, LineBreaksAndQuerySyntaxArriveUnchangedInOneValue) {
  VendorServer server;
  UseEndpoint(server.LogEndpoint());
  const std::string text = "err:7 a&b=c#d+e%f?g/h\r\nsecond line\ttab";
  SendRemoteLog(AppSettings().LogEndpoint, "Agent 1", text);

  const auto requests = server.LogRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].user_agent, "Agent 1");
  // Nothing in the value can end it or start another parameter.
  const std::string prefix = "/update/logging.php?log=";
  // The search starts behind the prefix, as the prefix has its own ? and = that would match.
  EXPECT_EQ(requests[0].target.find_first_of("&#?= \r\n\t", prefix.size()), std::string::npos)
      << requests[0].target;
  EXPECT_EQ(requests[0].query_value, text);
}

TEST_F(RemoteLogTest, AnUnreachableOrBadEndpointReturnsQuietly) {
  // These fail at different points: a port where no connection is expected, a name in the reserved
  // .invalid domain, a text with no scheme, and a scheme other than http.
  for (const char* endpoint : {"http://127.0.0.1:1/update/logging.php", "http://host.invalid/update/logging.php",
                               "not a url", "file:///etc/passwd"}) {
    UseEndpoint(endpoint);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NO_THROW(SendRemoteLog(AppSettings().LogEndpoint, "Vantrel", "update success")) << endpoint;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << endpoint;
  }
}

}  // namespace
}  // namespace vantrel
