#include "platform/registry_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/error.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// Points the helpers at a store of the test's own through $VANTREL_REGISTRY.
class RegistryHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // ctest runs the tests side by side: each needs a store of its own.
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    path_ = (fs::path(::testing::TempDir()) / ("registry_helpers_test_" + test + ".reg")).string();
    fs::remove(path_);
    setenv("VANTREL_REGISTRY", path_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("VANTREL_REGISTRY");
    fs::remove(path_);
  }
  std::string path_;
};

TEST_F(RegistryHelpersTest, InstallPathsLiveUnderTheMakerKey) {
  EXPECT_EQ(ReadInstallPath("InstallPath0"), "");  // no store, no key
  WriteInstallPath("InstallPath13", "/opt/qm/vantrel");
  EXPECT_EQ(ReadInstallPath("InstallPath0"), "");  // key present, value missing
  WriteMachineString("SOFTWARE\\Quill Mark", "InstallPath0", "/opt/qm/");
  EXPECT_EQ(ReadInstallPath("InstallPath0"), "/opt/qm/");
  EXPECT_EQ(ReadMachineString("Software\\Quill Mark", "INSTALLPATH13"), "/opt/qm/vantrel");
  EXPECT_EQ(RegistryStore(path_).ReadString(RootKey::LocalMachine, MakerKey, "InstallPath13"), "/opt/qm/vantrel");

  WriteRegString(RootKey::ClassesRoot, "Quillmark.Vantrel\\shell", "", "open");
  EXPECT_EQ(RegistryStore(path_).ReadString(RootKey::ClassesRoot, "Quillmark.Vantrel\\shell", ""), "open");
  EXPECT_EQ(ReadMachineString("Quillmark.Vantrel\\shell", ""), "");  // another root
}

TEST_F(RegistryHelpersTest, NonStringValueRaisesAndUnusableStoreIsSilent) {
  RegistryStore(path_).WriteDword(RootKey::LocalMachine, MakerKey, "InstallPath9", 9);
  EXPECT_THROW(ReadInstallPath("InstallPath9"), VantrelError);

  // A folder where the store should be: nothing can be read or written, and
  // nothing is raised.
  fs::remove(path_);
  fs::create_directory(path_);
  EXPECT_NO_THROW(WriteInstallPath("InstallPath13", "/x"));
  EXPECT_EQ(ReadInstallPath("InstallPath13"), "");
  fs::remove(path_);
}

}  // namespace
}  // namespace vantrel
