/*
 * Sorts the command line into options and plain arguments in one pass from left to right and holds
 * the fixed help text. Parsing stops at the first argument it cannot accept and reports it through
 * the error text, without throwing. Nothing is acted on here; the caller reads the flags.
 */
#include "app/program_options.h"

namespace vantrel {

ParsedOptions ParseProgramOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  ProgramOptions& options = parsed.options;
  bool options_ended = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Only a double dash makes an option, so "-x", a lone "-" and an empty argument are kept as
    // plain ones. Once the options have ended, even a second "--" is kept.
    if (options_ended || !argument.starts_with("--")) {
      options.arguments.push_back(argument);
    } else if (argument == "--") {
      options_ended = true;
    } else if (argument == "--help") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == "--check") {
      options.check = true;
    } else if (argument.starts_with("--trace=") && argument.size() > 8) {
      // The prefix "--trace=" is 8 characters long, so "--trace=run.log" gives "run.log". With
      // nothing behind it the size is exactly 8 and the argument falls through to the error below.
      options.trace = argument.substr(8);
    } else if (argument == "--trace" && i + 1 < arguments.size()) {
      // The increment consumes the file name so that the loop does not see it again. It is taken
      // whatever it looks like: "--trace --check" traces to a file named "--check".
      options.trace = arguments[++i];
    } else if (argument == "--trace" || argument == "--trace=") {
      parsed.error = "option '--trace' requires a file name";
      return parsed;
    } else {
      parsed.error = "unrecognized option '" + argument + "'";
      return parsed;
    }
  }
  return parsed;
}

std::string ProgramUsage() {
  return "Usage: vantrel [OPTION]... [PACKAGE] [regonly]\n"
         "Bring the installation of the suite up to date: from PACKAGE (a .qvr file),\n"
         "else from UPDATE.XML beside the program, else from the vendor's site.\n"
         "The word regonly registers the .qvr file type and ends.\n"
         "\n"
         "  --check          report what would be updated and change nothing; exit\n"
         "                   status 0: nothing to update, 100: updates available,\n"
         "                   1: an error\n"
         "  --trace FILE     append a timestamped account of the run to FILE\n"
         "                   (also VANTREL_TRACE=FILE)\n"
         "  --help           display this help and exit\n"
         "  --version        output version information and exit\n"
         "  --               end of options: what follows is PACKAGE\n"
         "\n"
         "Environment: VANTREL_CONFIG (settings file), VANTREL_REGISTRY (registry\n"
         "store), VANTREL_UI=console|gui, VANTREL_TRACE.\n"
         "Exit status: 0 after an update or when nothing needed one, 1 after an\n"
         "error, 2 for a wrong option.\n";
}

}  // namespace vantrel
