/*
 * Checks how folder paths for device data and default data are built, and when the data folder is
 * created on disk. The fixture points both static roots into a temporary directory, so these tests
 * leave the user's real folders alone. The last test clears the roots and compares the results
 * with the platform's folders.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "device/DeviceFolders.h"
#include "platform/Folders.h"

namespace {

class DeviceFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CDeviceFolders::SetLocalAppDataRoot(m_dir.Path("data"));
    CDeviceFolders::SetProgramFolder(m_dir.Path("prog"));
  }
  void TearDown() override {
    // The roots are static and outlive the fixture, so a value left here would reach later tests
    // in the same process.
    CDeviceFolders::SetLocalAppDataRoot(CDuiString());
    CDeviceFolders::SetProgramFolder(CDuiString());
  }
  TempDir m_dir;
};

TEST_F(DeviceFoldersTest, DeviceDataFolderIsCreatedOnFirstUse) {
  EXPECT_FALSE(m_dir.Exists("data"));
  const CDuiString folder = CDeviceFolders::GetDeviceDataDir(L"mouse");
  EXPECT_EQ(folder, m_dir.Path("data") + L"/LOMAR TZ40 PRO/mouse/");
  EXPECT_TRUE(std::filesystem::is_directory(m_dir.Native("data/LOMAR TZ40 PRO/mouse")));
  EXPECT_EQ(CDeviceFolders::GetDeviceDataDir(L"mouse"), folder);  // a second call finds it
}

TEST_F(DeviceFoldersTest, DefaultDataFiles) {
  EXPECT_EQ(CDeviceFolders::GetDefaultDataDir(), m_dir.Path("prog") + L"/DefaultData/");
  EXPECT_EQ(CDeviceFolders::GetDefaultDataFile(L"MousePad"), m_dir.Path("prog") + L"/DefaultData/MousePad.Json");
}

TEST_F(DeviceFoldersTest, KindNamesThatAreNotPlainNamesAreRefused) {
  const wchar_t* names[] = {L"", L"..", L"a/b", L"..\\x", L"."};
  // An empty result is the refusal: names that are empty, made of dots or contain a separator give
  // no path.
  for (const wchar_t* n : names) EXPECT_TRUE(CDeviceFolders::GetDeviceDataDir(n).IsEmpty()) << n;
}

TEST_F(DeviceFoldersTest, AFileInTheWayGivesNoFolder) {
  // The parent must exist first, so that the file blocks only the last path component.
  std::filesystem::create_directories(m_dir.Native("data/LOMAR TZ40 PRO"));
  m_dir.Write("data/LOMAR TZ40 PRO/HD", "not a folder");
  EXPECT_TRUE(CDeviceFolders::GetDeviceDataDir(L"HD").IsEmpty());
}

}  // namespace

namespace {

TEST(DeviceFoldersDefaults, FollowThePlatformFolders) {
  CDeviceFolders::SetLocalAppDataRoot(CDuiString());
  CDeviceFolders::SetProgramFolder(CDuiString());
  CDuiString local(platform::LocalAppDataFolder());
  // The root comes back with a closing slash, so "/a/b" is expected as "/a/b/".
  if (local[local.GetLength() - 1] != L'/') local.Append(L"/");
  EXPECT_EQ(CDeviceFolders::LocalAppDataRoot(), local);
  EXPECT_EQ(CDeviceFolders::GetDefaultDataDir(), CDuiString(platform::ProgramFolder()) + L"DefaultData/");
}

}  // namespace
