#pragma once

#include <cstddef>
#include <string>

namespace vantrel {

// Names of the files that new contents are written to before they are put in
// place: the target's path, ".vantrel-", the writing process's id, "-" and six
// letters or digits chosen by mkstemp (the template ends with "XXXXXX"). A
// process killed while writing leaves such a file behind; the name tells
// whose it was.
std::string StagedFileTemplate(const std::string& path);

// Removes the regular files directly in `folder` whose names are staged-file
// names of a process that no longer runs: those cannot be in use by anyone.
// Files of a running process (this one included), names that merely look
// alike, links and folders stay. Gives the number removed; never throws.
std::size_t RemoveAbandonedStagedFiles(const std::string& folder);

}  // namespace vantrel
