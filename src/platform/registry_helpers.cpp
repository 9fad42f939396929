/*
 * Shortcuts that build a RegistryStore on the default path for every call, so a change to the file
 * or to VANTREL_REGISTRY counts from the next call on.
 */
#include "platform/registry_helpers.h"

namespace vantrel {

std::string ReadInstallPath(const std::string& name) { return ReadMachineString(MakerKey, name); }

void WriteInstallPath(const std::string& name, const std::string& text) { WriteMachineString(MakerKey, name, text); }

std::string ReadMachineString(const std::string& key, const std::string& name) {
  // A stored empty string and a missing value look the same to the caller.
  return RegistryStore(RegistryStore::DefaultPath()).ReadString(RootKey::LocalMachine, key, name).value_or("");
}

void WriteMachineString(const std::string& key, const std::string& name, const std::string& text) {
  WriteRegString(RootKey::LocalMachine, key, name, text);
}

void WriteRegString(RootKey root, const std::string& key, const std::string& name, const std::string& text) {
  RegistryStore(RegistryStore::DefaultPath()).WriteString(root, key, name, text);
}

}  // namespace vantrel
