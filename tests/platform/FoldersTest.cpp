/*
 * Checks how paths are joined and which folders the program gets from its environment. Each folder
 * test sets variables through scoped objects, asks for the folder and lets the scopes put the old
 * values back, so no setting reaches the next test. The runtime folder is also checked against
 * real directories, because its permissions decide whether it is used.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/Folders.h"
#include "platform/Text.h"

using platform_test::ScopedEnv;
using platform_test::TempDir;

namespace {

TEST(FoldersTest, JoinPathUsesSlashesAndSingleSeparators) {
  struct Case {
    std::vector<std::wstring> pieces;
    std::wstring expected;
  };
  // Backslashes become slashes, doubled separators shrink to one, a separator at the end stays,
  // and an empty piece adds nothing: "/a//", "\b" and "" give "/a/b".
  const std::vector<Case> cases{
      {{L"/data", L"LOMAR TZ40 PRO", L"Keyboard"}, L"/data/LOMAR TZ40 PRO/Keyboard"},
      {{L"/prog/", L"skin\\"}, L"/prog/skin/"},
      {{L"/prog", L"Font\\Simplified_Chinese.ttf"}, L"/prog/Font/Simplified_Chinese.ttf"},
      {{L"/a//", L"\\b", L""}, L"/a/b"},
      {{L"rel", L"XML\\DeviceXml\\k.xml"}, L"rel/XML/DeviceXml/k.xml"},
  };
  for (const Case& c : cases) {
    std::wstring joined;
    // The pieces are spelled out for each length, so a case must have two or three; with another
    // number joined would stay empty.
    if (c.pieces.size() == 2) joined = platform::JoinPath({c.pieces[0], c.pieces[1]});
    if (c.pieces.size() == 3) joined = platform::JoinPath({c.pieces[0], c.pieces[1], c.pieces[2]});
    EXPECT_EQ(joined, c.expected);
  }
  EXPECT_EQ(platform::NativePath(L"C:\\skin\\中文.png"), "C:/skin/中文.png");
}

TEST(FoldersTest, XdgFoldersAreHonoured) {
  ScopedEnv data("XDG_DATA_HOME", "/somewhere/data");
  ScopedEnv config("XDG_CONFIG_HOME", "/somewhere/config");
  EXPECT_EQ(platform::LocalAppDataFolder(), L"/somewhere/data");
  EXPECT_EQ(platform::ConfigFolder(), L"/somewhere/config");
  // An empty XDG_DATA_HOME counts as not set, so the folder is derived from HOME.
  ScopedEnv noData("XDG_DATA_HOME", "");
  ScopedEnv home("HOME", "/home/someone");
  EXPECT_EQ(platform::LocalAppDataFolder(), L"/home/someone/.local/share");
}

TEST(FoldersTest, ProgramFolderCanBeOverriddenAndEndsInASlash) {
  ScopedEnv program("LOMAR_PROGRAM_DIR", "/opt/lomar");
  EXPECT_EQ(platform::ProgramFolder(), L"/opt/lomar/");
}

TEST(FoldersTest, RuntimeFolderMustBePrivate) {
  TempDir dir;
  const std::string open = dir.Path() + "/open";
  ASSERT_EQ(mkdir(open.c_str(), 0777), 0);
  // The mode given to mkdir is cut down by the umask, so chmod is needed to open the folder to
  // others for certain.
  ASSERT_EQ(chmod(open.c_str(), 0777), 0);
  {
    ScopedEnv runtime("XDG_RUNTIME_DIR", open);
    EXPECT_NE(platform::RuntimeFolder(), open) << "a folder others can write is not used";
  }
  ScopedEnv runtime("XDG_RUNTIME_DIR", dir.Path());
  EXPECT_EQ(platform::RuntimeFolder(), dir.Path());
  EXPECT_EQ(platform::ProductRuntimeFolder(), dir.Path() + "/LOMAR TZ40 PRO");
}

}  // namespace
