// Every platform test runs with its own runtime, configuration and data folders, so that no test
// reads or changes the user's real ones and test processes do not meet each other's sockets.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TestSupport.h"

namespace {

class PrivateFolders : public ::testing::Environment {
 public:
  void SetUp() override {
    m_dir = std::make_unique<platform_test::TempDir>();
    const std::string& base = m_dir->Path();
    ASSERT_FALSE(base.empty());
    for (const char* sub : {"runtime", "config", "data"}) {
      std::filesystem::create_directory(base + "/" + sub);
      std::filesystem::permissions(base + "/" + sub, std::filesystem::perms::owner_all);
    }
    setenv("XDG_RUNTIME_DIR", (base + "/runtime").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
  }
  void TearDown() override { m_dir.reset(); }

 private:
  std::unique_ptr<platform_test::TempDir> m_dir;
};

[[maybe_unused]] ::testing::Environment* const g_folders =
    ::testing::AddGlobalTestEnvironment(new PrivateFolders);

}  // namespace
