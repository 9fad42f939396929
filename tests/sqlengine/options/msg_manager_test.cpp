/*
 * Checks the two sides of TMsgManager: the list of messages it records, and the calls it passes on
 * to a host for showing text and pumping messages. The two stay apart, as a shown message is not
 * recorded and copying the list does not carry the host over. A missing host is allowed and turns
 * those calls into no-ops.
 */
#include "sqlengine/options/msg_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vantrel::sqlengine {
namespace {

// No host implementation lives below the app layer, so the engine's calls are
// checked against a mock.
class MockHost : public MessageDisplay {
 public:
  MOCK_METHOD(void, ProcessMessages, (), (override));
  MOCK_METHOD(void, ShowErrorMessage, (const std::string&), (override));
};

TEST(MsgManager, TellsWarningsFromErrors) {
  TMsgManager messages;
  EXPECT_FALSE(messages.HasErrors());
  messages.AddMessage("hint", "a.sql", TMsgKind::Warning, 3, 7);
  EXPECT_TRUE(messages.HasMessageKind(TMsgKind::Warning));
  EXPECT_FALSE(messages.HasErrors());

  auto* object = reinterpret_cast<TDbObj*>(&messages);  // only its identity is kept
  messages.AddObjectMessage("bad table", object, TMsgKind::Error, 9, 0);
  EXPECT_TRUE(messages.HasErrors());
  ASSERT_EQ(messages.Count(), 2);
  // The struct puts the kind before the file name, the reverse of AddMessage's arguments. A plain
  // message has a null object, and an object message has an empty file name.
  EXPECT_EQ(messages.Messages()[0], (TMsgData{"hint", TMsgKind::Warning, "a.sql", 3, 7, nullptr}));
  EXPECT_EQ(messages.Messages()[1], (TMsgData{"bad table", TMsgKind::Error, "", 9, 0, object}));

  messages.Clear();
  EXPECT_EQ(messages.Count(), 0);
  EXPECT_FALSE(messages.HasMessageKind(TMsgKind::Warning));
}

TEST(MsgManager, CopyMessagesAppends) {
  TMsgManager parser;
  parser.AddMessage("first", "s.sql", TMsgKind::Error, 1, 2);
  parser.AddMessage("second", "s.sql", TMsgKind::Warning, 3, 4);
  TMsgManager executor;
  executor.AddMessage("old", "", TMsgKind::Warning, 0, 0);

  // Existing entries stay in front: "old" keeps index 0 and the parser's two messages follow in
  // their order.
  executor.CopyMessages(&parser);
  ASSERT_EQ(executor.Count(), 3);
  EXPECT_EQ(executor.Messages()[0].Text, "old");
  EXPECT_EQ(executor.Messages()[1], parser.Messages()[0]);
  EXPECT_EQ(executor.Messages()[2], parser.Messages()[1]);
  EXPECT_TRUE(executor.HasErrors());

  // A null source is accepted and adds nothing.
  executor.CopyMessages(nullptr);
  EXPECT_EQ(executor.Count(), 3);

  parser.CopyMessages(&parser);  // into itself: each message once more, no endless growth
  ASSERT_EQ(parser.Count(), 4);
  EXPECT_EQ(parser.Messages()[2], parser.Messages()[0]);
  EXPECT_EQ(parser.Messages()[3], parser.Messages()[1]);
}

TEST(MsgManager, PlainMessageAndPumpingGoThroughTheHost) {
  MockHost host;
  TMsgManager messages;
  messages.SetHost(&host);
  EXPECT_CALL(host, ShowErrorMessage("Error: Missing: <TERM>"));
  // Expectations must be set before the calls they cover. The two pumps are the manager's method
  // and the free function given the same host.
  EXPECT_CALL(host, ProcessMessages()).Times(2);
  messages.ShowPlainMessage("Error: Missing: <TERM>");
  messages.PumpMessages();
  PumpMessages(&host);

  // The message list is the parse's; the host is the owner's and is not copied.
  TMsgManager copy;
  copy.CopyMessages(&messages);
  EXPECT_EQ(copy.GetHost(), nullptr);
}

TEST(MsgManager, WithoutAHostNothingHappens) {
  TMsgManager messages;
  messages.ShowPlainMessage("lost");
  messages.PumpMessages();
  // The free functions take the host directly, so they must accept null just as the manager does
  // when no host was set.
  ShowPlainMessage(nullptr, "lost");
  PumpMessages(nullptr);
  EXPECT_EQ(messages.Count(), 0) << "a shown message is not a recorded one";
}

}  // namespace
}  // namespace vantrel::sqlengine
