#pragma once

#include <string>

namespace vantrel {

// Files the run opens by a name it built itself (a module executable, UPDATE.XML
// beside the program) come from a Windows installation, where letter case in
// file names does not matter.
//
// The file `folder` + `name` (no delimiter is put between them, so `folder` ends
// with "/"). When no regular file has exactly that path, a regular file in the
// same folder whose name differs only in the case of ASCII letters; of several
// such files, the first in byte order. Empty when there is none or the folder
// cannot be read. Only the last part of the path is matched without case.
// Never throws.
std::string FindFileIgnoringCase(const std::string& folder, const std::string& name);

}  // namespace vantrel
