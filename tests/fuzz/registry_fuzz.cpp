// The registry store: a .reg text as found on the machine, then a write into
// it. What could be read before the write can still be read after it, and the
// value written is read back, also after the text went through the file.
// Input: the store's text, then NUL-separated key, value name and value.
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/reg_file.h"

using namespace vantrel;
using fuzzing::Require;

namespace {

bool SameValue(const std::optional<RegValue>& a, const std::optional<RegValue>& b) {
  if (!a || !b) return a.has_value() == b.has_value();
  return a->kind == b->kind && a->text == b->text && a->dword == b->dword;
}

bool Writable(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = fuzzing::AsText(data, size);
  const std::string_view content = fuzzing::TakeField(input);
  const std::string key(fuzzing::TakeField(input));
  const std::string name(fuzzing::TakeField(input));
  const std::string text(input);

  RegFile file = RegFile::Parse(content);
  const std::string formatted = file.Format();
  Require(RegFile::Parse(formatted).Format() == formatted, "formatting a parsed store is not stable");

  // The store refuses keys, names and texts that a line cannot hold.
  if (!Writable(key) || !Writable(name) || !Writable(text)) return 0;
  const RootKey root = key.size() % 2 ? RootKey::ClassesRoot : RootKey::LocalMachine;
  const std::string other_name = name + "x";
  const std::optional<RegValue> other_before = file.Find(root, key, other_name);

  const RegValue value{RegValueKind::String, text, 0};
  file.Set(root, key, name, value);
  Require(SameValue(file.Find(root, key, name), value), "a value written is not found");
  Require(file.HasKey(root, key), "the key of a value written does not exist");
  const RegFile reread = RegFile::Parse(file.Format());
  Require(SameValue(reread.Find(root, key, name), value), "a value written is not read back from the file");
  Require(SameValue(reread.Find(root, key, other_name), other_before), "a write changed another value");
  return 0;
}
