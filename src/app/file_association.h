#pragma once

#include <cstdint>
#include <string>

#include "platform/registry_store.h"

namespace vantrel {

// The open command registered for a file extension (with its leading dot):
// the default value of <ProgID>\shell\open\command, where the ProgID is the
// extension key's default value. Empty when any part is missing.
std::string GetAssociationCommand(const RegistryStore& registry, const std::string& extension);

// Write one value below HKEY_CLASSES_ROOT, creating the key when missing. A
// registry that cannot be written is skipped without a word: the association
// is a convenience, and the updater runs without it.
void WriteClassesString(RegistryStore& registry, const std::string& key, const std::string& name,
                        const std::string& text);
void WriteClassesInteger(RegistryStore& registry, const std::string& key, const std::string& name,
                         uint32_t value);

// Makes package files (".qvr") open with `executable` unless some association
// for them is already in place, whatever program it names.
void RegisterPackageFileType(RegistryStore& registry, const std::string& executable);

}  // namespace vantrel
