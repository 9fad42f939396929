#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// The suite's modules by module type (the fSubID of a product, the MODULETYPE of a
// company database) and the executables that belong to them.

// Module types run from 0 to kModuleTypeCount - 1.
inline constexpr int kModuleTypeCount = 14;

// The executable of `module_type`; empty for types without one and for types
// outside the table.
std::string_view ModuleExecutable(int module_type);

// Whether `module_type` is one of OwnInstallPathModules: the modules installed in
// a folder of their own, recorded under the registry value InstallPathValueName.
// Only the low 8 bits of the type count, and values above 15 are outside the set,
// so 265 is a member (low bits 9) and 16 is not.
bool IsOwnInstallPathModule(int module_type);

// "InstallPath" followed by the full module type in decimal, e.g. "InstallPath9".
std::string InstallPathValueName(int module_type);

}  // namespace vantrel
