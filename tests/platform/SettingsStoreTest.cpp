#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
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

namespace {

struct BadSettingsCase {
  const char* what;
  std::function<bool(const std::string& path)> make;
  bool holdsBytes;  // the copy kept aside holds what the file held
};

// Whatever is in the settings file's place, a read returns at once with no value, what was there
// is kept aside, and the next write makes a plain settings file.
TEST_F(SettingsStoreTest, SpecialAndOversizedFilesAreKeptAsideWithoutWaiting) {
  const std::string deep = "{\"a\":" + std::string(5000, '[') + std::string(5000, ']') + "}";
  const std::vector<BadSettingsCase> cases = {
      {"a pipe", [](const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }, false},
      {"a link to an endless device", [](const std::string& path) { return ::symlink("/dev/zero", path.c_str()) == 0; },
       false},
      {"over the size limit",
       [](const std::string& path) {
         std::ofstream(path) << "{}";
         std::filesystem::resize_file(path, 2L * 1024 * 1024);
         return true;
       },
       false},
      {"nested too deep",
       [&deep](const std::string& path) {
         std::ofstream(path) << deep;
         return true;
       },
       true},
  };
  for (const BadSettingsCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string folder = dir.Path() + "/store";
    std::filesystem::create_directory(folder);
    ASSERT_TRUE(c.make(folder + "/settings.json"));
    const std::string before = c.holdsBytes ? ReadFile(folder + "/settings.json") : std::string();
    CSettingsStore store(folder);
    auto read = std::async(std::launch::async, [&] {
      std::wstring text;
      return store.ReadString(kKey, L"LANGUAGE", &text);
    });
    if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      const int writer = ::open((folder + "/settings.json").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (writer >= 0) ::close(writer);
      ADD_FAILURE() << "the read waited";
    }
    EXPECT_EQ(read.get(), CSettingsStore::kNotFound);
    const std::vector<std::string> aside = CorruptCopies(folder);
    ASSERT_EQ(aside.size(), 1u);
    if (c.holdsBytes) EXPECT_EQ(ReadFile(aside[0]), before);
    EXPECT_EQ(store.WriteDword(kKey, L"LANGUAGE", 1033), CSettingsStore::kOk);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder + "/settings.json")));
    DWORD value = 0;
    EXPECT_EQ(store.ReadDword(kKey, L"LANGUAGE", &value), CSettingsStore::kOk);
    EXPECT_EQ(value, 1033u);
  }
}

// A change rewrites the file but leaves the bytes of values it did not touch as they were.
TEST_F(SettingsStoreTest, OtherValuesKeepTheirBytesThroughARewrite) {
  std::filesystem::create_directories(Folder());
  const std::string other = "\"SOFTWARE\\\\Other\" : {\"Name\" : \"bad \xFF\xFE utf-8 \xE4\xB8\xAD\"}";
  { std::ofstream(Folder() + "/settings.json", std::ios::binary) << "{" << other << "}"; }
  CSettingsStore store(Folder());
  ASSERT_EQ(store.WriteDword(kKey, L"LANGUAGE", 2052), CSettingsStore::kOk);
  const std::string after = ReadFile(Folder() + "/settings.json");
  EXPECT_NE(after.find("bad \xFF\xFE utf-8 \xE4\xB8\xAD"), std::string::npos) << after;
  EXPECT_TRUE(CorruptCopies(Folder()).empty());
}

}  // namespace
