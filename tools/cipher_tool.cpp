/*
 * Enciphers or deciphers one text for the command line. The arguments are parsed into a request,
 * the text is taken from it or from the input stream, and the key text is looked up from the most
 * specific source to the least. The status is 2 for a wrong command line, 1 for a failure reported
 * while working and 0 otherwise.
 */
#include "cipher_tool.h"

#include <cstdlib>
#include <istream>
#include <optional>
#include <ostream>

#include "support/cipher/cipher_text.h"
#include "support/config/ini_file.h"
#include "support/config/settings.h"
#include "support/error.h"
#include "support/text/text_codec.h"

namespace vantrel {
namespace {

constexpr char kUsage[] =
    "usage: vantrel_cipher encipher|decipher [--key HEX | --config FILE] [TEXT]\n"
    "  TEXT defaults to the first line of standard input.\n"
    "  The key is --key (32 hexadecimal digits), else CipherKey of --config FILE,\n"
    "  else of $VANTREL_CONFIG, else the built-in default.\n";

struct Request {
  bool encipher = false;
  std::optional<std::string> key;
  std::optional<std::string> config;
  std::optional<std::string> text;
};

std::optional<Request> ParseArguments(const std::vector<std::string>& args) {
  if (args.empty() || (args[0] != "encipher" && args[0] != "decipher")) return std::nullopt;
  Request request;
  request.encipher = args[0] == "encipher";
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool has_value = i + 1 < args.size();
    // A key and a settings file exclude each other: after "--key K", a "--config F" matches no
    // branch and the whole line is refused. A repeated --key replaces the earlier one.
    if (arg == "--key" && has_value && !request.config) {
      request.key = args[++i];
    } else if (arg == "--config" && has_value && !request.key) {
      request.config = args[++i];
    } else if (!request.text && !arg.starts_with("--")) {
      // A text that begins with "--" is not taken here and has to come through standard input.
      request.text = arg;
    } else {
      return std::nullopt;
    }
  }
  return request;
}

// A settings file named on purpose must exist: falling back to the default key
// would quietly make texts that the installation cannot read.
std::string KeyFromSettingsFile(const std::string& path) {
  IniFile ini;
  if (!ini.Load(path)) throw VantrelError("cannot read the settings file " + path);
  // A file that loads but has no CipherKey gives the default key; only an unreadable file is an
  // error.
  return ini.Read("Settings", "CipherKey").value_or(Settings{}.CipherKey);
}

std::string KeyText(const Request& request) {
  if (request.key) return *request.key;
  if (request.config) return KeyFromSettingsFile(*request.config);
  // An empty variable counts as unset.
  if (const char* path = std::getenv("VANTREL_CONFIG"); path && *path) return KeyFromSettingsFile(path);
  return Settings{}.CipherKey;
}

}  // namespace

int RunCipherTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  const std::optional<Request> request = ParseArguments(args);
  if (!request) {
    err << kUsage;
    return 2;
  }
  std::string text;
  if (request->text) {
    text = *request->text;
  } else {
    std::getline(in, text);
    // getline removes the line feed only, so a line ending in CR LF would otherwise carry the CR
    // into the cipher.
    if (text.ends_with('\r')) text.pop_back();
  }
  try {
    const CipherKey key = ParseCipherKey(KeyText(*request));
    if (request->encipher) {
      out << EncipherText(Utf8ToAnsi(text), key) << '\n';
    } else {
      out << AnsiToUtf8(DecipherText(text, key)) << '\n';
    }
  } catch (const VantrelError& error) {
    err << "vantrel_cipher: " << error.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace vantrel
