#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/SettingsStore.h"
#include "platform/Text.h"

using platform::CSettingsStore;
using platform_test::TempDir;

namespace {

const std::wstring kKey = L"SOFTWARE\\LOMAR TZ40 PRO";

std::vector<std::string> CorruptCopies(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("settings.json.corrupt-", 0) == 0) found.push_back(entry.path().string());
  }
  return found;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  TempDir m_dir;
  std::string Folder() const { return m_dir.Path() + "/LOMAR TZ40 PRO"; }
};

TEST_F(SettingsStoreTest, ValuesSurviveANewStoreOnTheSameFolder) {
  {
    CSettingsStore store(Folder());
    EXPECT_EQ(store.WriteString(kKey, L"LANGUAGE", L"lan_cn.xml"), CSettingsStore::kOk);
    EXPECT_EQ(store.WriteDword(kKey, L"Count", 0xFFFFFFFFu), CSettingsStore::kOk);
    EXPECT_EQ(store.WriteString(L"SOFTWARE\\Other", L"名字", L"中文值"), CSettingsStore::kOk);
  }
  CSettingsStore again(Folder());
  std::wstring text;
  DWORD number = 0;
  EXPECT_EQ(again.ReadString(kKey, L"LANGUAGE", &text), CSettingsStore::kOk);
  EXPECT_EQ(text, L"lan_cn.xml");
  EXPECT_EQ(again.ReadDword(kKey, L"Count", &number), CSettingsStore::kOk);
  EXPECT_EQ(number, 0xFFFFFFFFu);
  EXPECT_EQ(again.ReadString(L"SOFTWARE\\Other", L"名字", &text), CSettingsStore::kOk);
  EXPECT_EQ(text, L"中文值");
}

TEST_F(SettingsStoreTest, LookupsIgnoreCaseAndReportMissingAndWrongTypes) {
  CSettingsStore store(Folder());
  ASSERT_EQ(store.WriteString(kKey, L"LANGUAGE", L"en"), CSettingsStore::kOk);
  ASSERT_EQ(store.WriteDword(kKey, L"Number", 5), CSettingsStore::kOk);
  struct Case {
    std::wstring key;
    std::wstring name;
    LONG asString;
    LONG asDword;
  };
  const std::vector<Case> cases{
      {L"software\\lomar tz40 pro", L"language", CSettingsStore::kOk, CSettingsStore::kWrongType},
      {kKey, L"NUMBER", CSettingsStore::kWrongType, CSettingsStore::kOk},
      {kKey, L"Missing", CSettingsStore::kNotFound, CSettingsStore::kNotFound},
      {L"SOFTWARE\\Nothing", L"LANGUAGE", CSettingsStore::kNotFound, CSettingsStore::kNotFound},
  };
  for (const Case& c : cases) {
    std::wstring text;
    DWORD number = 0;
    EXPECT_EQ(store.ReadString(c.key, c.name, &text), c.asString);
    EXPECT_EQ(store.ReadDword(c.key, c.name, &number), c.asDword);
  }
  // A rewrite under another spelling replaces the value instead of adding a second one.
  ASSERT_EQ(store.WriteString(L"software\\LOMAR tz40 pro", L"language", L"cn"), CSettingsStore::kOk);
  std::wstring text;
  EXPECT_EQ(store.ReadString(kKey, L"LANGUAGE", &text), CSettingsStore::kOk);
  EXPECT_EQ(text, L"cn");
  EXPECT_EQ(store.DeleteValue(kKey, L"Language"), CSettingsStore::kOk);
  EXPECT_EQ(store.ReadString(kKey, L"LANGUAGE", &text), CSettingsStore::kNotFound);
  EXPECT_EQ(store.DeleteValue(kKey, L"Language"), CSettingsStore::kNotFound);
}

TEST_F(SettingsStoreTest, CorruptFileReadsAsNoValueAndIsKeptAside) {
  const std::vector<std::string> damaged{"{\"SOFTWARE\\\\LOMAR TZ40 PRO\": {\"LANGUAGE\": \"en\"", "not json at all",
                                         "[1, 2, 3]", ""};
  for (const std::string& content : damaged) {
    TempDir dir;
    const std::string folder = dir.Path() + "/store";
    std::filesystem::create_directory(folder);
    { std::ofstream(folder + "/settings.json", std::ios::binary) << content; }
    CSettingsStore store(folder);
    std::wstring text;
    EXPECT_EQ(store.ReadString(kKey, L"LANGUAGE", &text), CSettingsStore::kNotFound) << content;
    const std::vector<std::string> aside = CorruptCopies(folder);
    ASSERT_EQ(aside.size(), 1u) << content;
    EXPECT_EQ(ReadFile(aside[0]), content) << "kept byte for byte";
    // Writing afterwards starts a fresh file and leaves the damaged copy alone.
    EXPECT_EQ(store.WriteString(kKey, L"LANGUAGE", L"cn"), CSettingsStore::kOk);
    EXPECT_EQ(store.ReadString(kKey, L"LANGUAGE", &text), CSettingsStore::kOk);
    EXPECT_EQ(text, L"cn");
    EXPECT_EQ(ReadFile(aside[0]), content);
  }
}

TEST_F(SettingsStoreTest, WritesLeaveNoTemporaryFilesAndCreateTheFolder) {
  CSettingsStore store(Folder() + "/deeper");
  ASSERT_EQ(store.CreateKey(kKey), CSettingsStore::kOk);
  ASSERT_EQ(store.WriteDword(kKey, L"A", 1), CSettingsStore::kOk);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Folder() + "/deeper")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"settings.json", "settings.json.lock"}));
}

TEST_F(SettingsStoreTest, InstalledVersionComesFromTheBuild) {
  CSettingsStore store(Folder());
  std::wstring version;
  EXPECT_EQ(store.ReadString(L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\LOMAR TZ40 PRO",
                             L"DisplayVersion", &version),
            CSettingsStore::kOk);
  EXPECT_EQ(version, platform::InstalledAppVersion());
  EXPECT_EQ(platform::WideToUtf8(version), std::string(LOMAR_APP_VERSION));
}

TEST(UserSettingsStoreTest, LivesInTheConfigFolderOfTheProduct) {
  const std::string expected = std::string(getenv("XDG_CONFIG_HOME")) + "/LOMAR TZ40 PRO/settings.json";
  EXPECT_EQ(CSettingsStore::User().FilePath(), expected);
}

}  // namespace
