/*
 * Adds, looks up and removes package scripts by position, with one shared bounds check for lookup
 * and removal.
 */
#include "app/script_file_list.h"

#include "support/error.h"

namespace vantrel {
namespace {

void CheckIndex(const ScriptFileList& list, int index) {
  // Callers have dealt with negative indexes already. With three entries, index 2 passes and index
  // 3 throws.
  if (static_cast<size_t>(index) >= list.size())
    throw VantrelError("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace

void AddScriptFile(ScriptFileList& list, std::string name, std::unique_ptr<MemoryStream> stream) {
  list.push_back({std::move(name), std::move(stream)});
}

void GetScriptFile(const ScriptFileList& list, int index, std::string& name, MemoryStream*& stream) {
  if (index < 0) return;
  CheckIndex(list, index);
  name = list[static_cast<size_t>(index)].name;
  // The pointer survives later additions, which move only the owning pointers, but not the
  // deletion of this entry.
  stream = list[static_cast<size_t>(index)].stream.get();
}

void DeleteScriptFile(ScriptFileList& list, int index) {
  if (index < 0) return;
  CheckIndex(list, index);
  list.erase(list.begin() + index);
}

}  // namespace vantrel
