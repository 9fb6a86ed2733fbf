// The Compose table's cache folder is named to libX11 only while the display starts: made in the
// program's cache folder and private, never over a folder the user named, nothing where the
// cache folder cannot be used, and nothing left in the environment afterwards.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "TestSupport.h"
#include "platform/ComposeCache.h"

using platform_test::ScopedEnv;
using platform_test::TempDir;

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string("<unset>") : std::string(value);
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

TEST(ComposeCacheTest, NamesAPrivateFolderInTheProgramsCacheOnlyWhileTheScopeLives) {
  TempDir dir;
  ScopedEnv cache("XDG_CACHE_HOME", dir.Path() + "/cache");
  ScopedEnv unset("XCOMPOSECACHE", "");
  const std::string expected = dir.Path() + "/cache/" LOMAR_PRODUCT_NAME "/compose";
  {
    platform::CComposeCacheScope scope;
    EXPECT_EQ(scope.Folder(), expected);
    EXPECT_EQ(Env("XCOMPOSECACHE"), expected);
    EXPECT_EQ(ModeOf(dir.Path() + "/cache/" LOMAR_PRODUCT_NAME), 0700u);
    EXPECT_EQ(ModeOf(expected), 0700u);
    scope.End();
    EXPECT_EQ(Env("XCOMPOSECACHE"), "<unset>") << "programs started later do not inherit it";
    EXPECT_TRUE(scope.Folder().empty());
  }
  // The destructor alone ends it too, and a second scope finds the folder made already.
  {
    platform::CComposeCacheScope scope;
    EXPECT_EQ(Env("XCOMPOSECACHE"), expected);
  }
  EXPECT_EQ(Env("XCOMPOSECACHE"), "<unset>");
}

TEST(ComposeCacheTest, LeavesTheEnvironmentAloneWhereItCannotOrMustNotNameItsFolder) {
  TempDir dir;
  // A cache folder others may write to, and a cache "folder" that is a file.
  const std::string shared = dir.Path() + "/shared";
  ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
  const std::string open = shared + "/" LOMAR_PRODUCT_NAME;
  ASSERT_EQ(mkdir(open.c_str(), 0777), 0);
  ASSERT_EQ(chmod(open.c_str(), 0777), 0);
  const std::string file = dir.Path() + "/file";
  std::ofstream(file) << "x";
  struct Case {
    const char* what;
    std::string cacheHome;
    std::string userValue;  // XCOMPOSECACHE as the user left it ("" for unset)
  };
  const Case cases[] = {
      {"the user's own setting", dir.Path() + "/cache", "/somewhere/the/user/chose"},
      {"a product folder open to others", shared, ""},
      {"a cache home that is a file", file, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnv cache("XDG_CACHE_HOME", c.cacheHome);
    ScopedEnv user("XCOMPOSECACHE", c.userValue);
    const std::string before = Env("XCOMPOSECACHE");
    {
      platform::CComposeCacheScope scope;
      EXPECT_TRUE(scope.Folder().empty());
      EXPECT_EQ(Env("XCOMPOSECACHE"), before);
    }
    EXPECT_EQ(Env("XCOMPOSECACHE"), before);
  }
  EXPECT_EQ(ModeOf(open), 0777u) << "a folder it does not use is not changed";
}

}  // namespace
