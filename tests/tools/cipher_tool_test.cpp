/*
 * Calls the cipher tool's entry point in process, with string streams standing in for standard
 * input, output and error, and checks its status beside both texts. Results go to the output
 * stream and complaints to the error stream, so a failing run must leave the output empty. The key
 * comes from an argument, from a settings file or from a built-in default, and the first test
 * takes these three routes in turn.
 */
#include "cipher_tool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vantrel {
namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome RunTool(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunCipherTool(args, in, out, err);
  return {status, out.str(), err.str()};
}

constexpr char kKey[] = "00112233445566778899AABBCCDDEEFF";

TEST(CipherTool, EnciphersAndDeciphersFromArgumentsOrStandardInput) {
  // A value inherited from the caller's environment must not affect the runs below, the last of
  // which relies on the default key.
  unsetenv("VANTREL_CONFIG");
  const Outcome enciphered = RunTool({"encipher", "--key", kKey}, "1.0.1.0\r\n");
  ASSERT_EQ(enciphered.status, 0) << enciphered.err;
  const std::string text = enciphered.out.substr(0, enciphered.out.size() - 1);
  EXPECT_EQ(RunTool({"decipher", "--key", kKey, text}).out, "1.0.1.0\n");

  // A settings file supplies the key; Cyrillic text round-trips through Windows-1251.
  const auto config = std::filesystem::path(::testing::TempDir()) / "cipher_tool_test.conf";
  std::ofstream(config) << "[Settings]\nCipherKey=" << kKey << "\n";
  const Outcome cyrillic = RunTool({"encipher", "--config", config.string(), "Парола"});
  EXPECT_EQ(cyrillic.out.size(), 13u);  // six one-byte letters: one block, 12 Base64 characters
  EXPECT_EQ(RunTool({"decipher", "--config", config.string()}, cyrillic.out).out, "Парола\n");

  // With no key given, the default key reads the default package password.
  const Outcome password = RunTool({"decipher", "AbR6VBo5RwULncBEBDfLYmWKkKKUHb10"});
  EXPECT_EQ(password.status, 0);
  EXPECT_GE(password.out.size(), 17u);
}

TEST(CipherTool, FailsClearlyWithoutEchoingSecrets) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {{}, 2, "usage:"},
      {{"scramble", "x"}, 2, "usage:"},
      {{"encipher", "--key"}, 2, "usage:"},
      {{"encipher", "--key", kKey, "--config", "x.conf", "t"}, 2, "usage:"},
      {{"encipher", "--key", "secret-key-text", "t"}, 1, "32 hexadecimal digits"},
      {{"decipher", "--key", kKey, "secret line\n"}, 1, "Invalid Base64 Character"},
      {{"decipher", "--config", "/nonexistent/v.conf", "QUJD"}, 1, "cannot read the settings file"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = RunTool(c.args);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    // The bad key and the bad line both contain "secret", so this one search shows that neither is
    // repeated in the message.
    EXPECT_EQ(outcome.err.find("secret"), std::string::npos) << outcome.err;
    EXPECT_TRUE(outcome.out.empty());
  }
}

TEST(CipherTool, AnswersHelpAndVersionOnStandardOutput) {
  const Outcome version = RunTool({"encipher", "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("vantrel_cipher ") + VANTREL_VERSION + "\n");
  const Outcome help = RunTool({"--help"});
  EXPECT_EQ(help.status, 0);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(help.out.rfind("usage: vantrel_cipher", 0), 0u);
  EXPECT_NE(help.out.find("--version"), std::string::npos);
  EXPECT_TRUE(help.err.empty());
}

}  // namespace
}  // namespace vantrel
