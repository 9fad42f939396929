/*
 * Ties package files to a program through two linked registry keys: the extension key names a
 * ProgID, and the ProgID key holds the description, flags and open command. The lookup follows
 * that same link, and its result decides whether registration writes anything. Results of the
 * writes are dropped, so one failed value does not stop the ones after it.
 */
#include "app/file_association.h"

namespace vantrel {
namespace {

constexpr char kPackageExtension[] = ".qvr";
constexpr char kPackageProgId[] = "Quillmark.Vantrel";
constexpr char kPackageDescription[] = "Quillmark Vantrel File";

}  // namespace

std::string GetAssociationCommand(const RegistryStore& registry, const std::string& extension) {
  const auto prog_id = registry.ReadString(RootKey::ClassesRoot, extension, "");
  // The empty value name asks for a key's default value: ".qvr" gives "Quillmark.Vantrel", whose
  // shell\open\command key is read next.
  if (!prog_id || prog_id->empty()) return {};
  return registry.ReadString(RootKey::ClassesRoot, *prog_id + "\\shell\\open\\command", "")
      .value_or("");
}

void WriteClassesString(RegistryStore& registry, const std::string& key, const std::string& name,
                        const std::string& text) {
  (void)registry.WriteString(RootKey::ClassesRoot, key, name, text);
}

void WriteClassesInteger(RegistryStore& registry, const std::string& key, const std::string& name,
                         uint32_t value) {
  (void)registry.WriteDword(RootKey::ClassesRoot, key, name, value);
}

void RegisterPackageFileType(RegistryStore& registry, const std::string& executable) {
  // An extension whose ProgID has no command counts as free, and its link is overwritten below.
  // The command is written last, so a registration cut short before it is normally repeated in
  // full by the next run.
  if (!GetAssociationCommand(registry, kPackageExtension).empty()) return;
  const std::string prog_id = kPackageProgId;
  WriteClassesString(registry, kPackageExtension, "", prog_id);
  WriteClassesString(registry, prog_id, "", kPackageDescription);
  WriteClassesInteger(registry, prog_id, "BrowserFlags", 8);
  WriteClassesInteger(registry, prog_id, "EditFlags", 0);
  WriteClassesString(registry, prog_id + "\\shell", "", "open");
  // "%s", not "%1", is what the shell is given here.
  WriteClassesString(registry, prog_id + "\\shell\\open\\command", "", "\"" + executable + "\" %s");
}

}  // namespace vantrel
