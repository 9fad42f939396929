#pragma once

namespace vantrel {

// The whole program: registers the package file type, honours "regonly", and
// otherwise runs the update in the window (or on the console without a
// display). Returns the process's exit status.
int ProgramMain(int argc, char** argv);

}  // namespace vantrel
