#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/files/memory_stream.h"

namespace vantrel {

// The script members of a package in the order they were added, each with its
// bytes. The list owns the streams; equal names may repeat.
struct ScriptFile {
  std::string name;  // the member's path inside the package
  std::unique_ptr<MemoryStream> stream;
};
using ScriptFileList = std::vector<ScriptFile>;

void AddScriptFile(ScriptFileList& list, std::string name, std::unique_ptr<MemoryStream> stream);

// Hands out the entry's name and stream (still owned by the list). A negative
// index leaves the outputs untouched; an index past the end throws VantrelError.
void GetScriptFile(const ScriptFileList& list, int index, std::string& name, MemoryStream*& stream);

// Frees the entry's stream and removes the entry. A negative index does nothing;
// an index past the end throws VantrelError.
void DeleteScriptFile(ScriptFileList& list, int index);

}  // namespace vantrel
