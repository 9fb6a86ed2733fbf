#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "TempDir.h"
#include "device/JsonProfileFileStore.h"

namespace {

// Runs the test body with the working directory inside a fresh folder and restores it after.
class InFolder {
 public:
  explicit InFolder(const TempDir& dir) : m_old(std::filesystem::current_path()) {
    std::filesystem::current_path(dir.Native(""));
  }
  ~InFolder() { std::filesystem::current_path(m_old); }

 private:
  std::filesystem::path m_old;
};

Json::Value OneMember() {
  Json::Value v;
  v["profilename"] = "Profile1";
  return v;
}

}  // namespace

// A device whose data folder could not be made gives its profile panel an empty folder, so the
// panel asks for bare names such as "ProfileList.ini". Those must not land in the working directory.
TEST(JsonProfileFileStore, RelativePathsAreNeitherWrittenReadNorRemoved) {
  TempDir dir;
  InFolder cwd(dir);
  CJsonProfileFileStore& store = CJsonProfileFileStore::Instance();

  EXPECT_EQ(store.WriteJson(L"ProfileList.ini", OneMember()), -1);
  EXPECT_FALSE(std::filesystem::exists(dir.Native("ProfileList.ini")));

  dir.Write("2026_12_31_13_10_44_995.Json", "{\"profilename\":\"x\"}\n");
  EXPECT_TRUE(store.ReadJson(L"2026_12_31_13_10_44_995.Json").isNull());
  EXPECT_FALSE(store.FileExists(L"2026_12_31_13_10_44_995.Json"));
  EXPECT_FALSE(store.RemoveFile(L"2026_12_31_13_10_44_995.Json"));
  EXPECT_TRUE(std::filesystem::exists(dir.Native("2026_12_31_13_10_44_995.Json")));
}

TEST(JsonProfileFileStore, AbsolutePathsRoundTrip) {
  TempDir dir;
  CJsonProfileFileStore& store = CJsonProfileFileStore::Instance();
  const CDuiString path = dir.Path("ProfileList.ini");

  ASSERT_EQ(store.WriteJson(path, OneMember()), 0);
  EXPECT_TRUE(store.FileExists(path));
  EXPECT_EQ(store.ReadJson(path)["profilename"].asString(), "Profile1");
  EXPECT_TRUE(store.RemoveFile(path));
  EXPECT_FALSE(store.FileExists(path));
}
