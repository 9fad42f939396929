/*
 * Answers lookups about a module type from two constant tables, one giving its executable and one
 * its membership in the own-folder set. The executable lookup refuses a number outside its table
 * as it stands, while the membership test first reduces the number to its low 8 bits.
 */
#include "app/module_table.h"

#include <array>
#include <bitset>

namespace vantrel {
namespace {

// The position in the array is the module type, so a type without a program keeps its empty entry
// to hold the later ones in place.
constexpr std::array<std::string_view, kModuleTypeCount> kExecutables{
    "Halvard.exe",   // 0: the application server
    "",              // 1
    "Tillora.exe",   // 2
    "Cartwell.exe",  // 3
    "",              // 4
    "",              // 5
    "",              // 6
    "Ovrath.exe",    // 7
    "Pelk.exe",      // 8
    "Rennix.exe",    // 9
    "Mirrolan.exe",  // 10
    "Mirrolan.exe",  // 11: the same program serves both types
    "Basteel.exe",   // 12
    "Vantrel.exe",   // 13: this updater
};

// A set over 0..15, as the registry layout was defined.
const std::bitset<16> kOwnInstallPathModules{(1u << 0) | (1u << 9) | (1u << 10) | (1u << 11) |
                                             (1u << 12) | (1u << 13)};

}  // namespace

std::string_view ModuleExecutable(int module_type) {
  if (module_type < 0 || module_type >= kModuleTypeCount) return {};
  return kExecutables[static_cast<std::size_t>(module_type)];
}

bool IsOwnInstallPathModule(int module_type) {
  // A negative type is well defined here too: -1 becomes 255, which the size check turns away
  // before test() could throw.
  const unsigned low_bits = static_cast<unsigned>(module_type) & 0xFFu;
  return low_bits < kOwnInstallPathModules.size() && kOwnInstallPathModules.test(low_bits);
}

std::string InstallPathValueName(int module_type) { return "InstallPath" + std::to_string(module_type); }

}  // namespace vantrel
