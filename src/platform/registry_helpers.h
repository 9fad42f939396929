#pragma once

#include <string>

#include "platform/registry_store.h"

namespace vantrel {

// Where the suite's modules are installed: string values named "InstallPath"
// followed by a module type, under this key of HKEY_LOCAL_MACHINE.
inline constexpr char MakerKey[] = "SOFTWARE\\Quill Mark";

// Each call opens the registry store (RegistryStore::DefaultPath()) afresh and
// does one read or one write. Missing keys and values, and a store this process
// may not write, give empty text on reads and a silent skip on writes. A value
// of another type than string raises VantrelError on reads.

std::string ReadInstallPath(const std::string& name);
void WriteInstallPath(const std::string& name, const std::string& text);

std::string ReadMachineString(const std::string& key, const std::string& name);
void WriteMachineString(const std::string& key, const std::string& name, const std::string& text);

// Writes a string value, creating the key and its parents when missing.
void WriteRegString(RootKey root, const std::string& key, const std::string& name, const std::string& text);

}  // namespace vantrel
