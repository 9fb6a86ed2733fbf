/*
 * Runs LoadAudioDevice against real files in a temporary directory and checks both the JSON it
 * returns and what it leaves on disk. Put lays down a user file and a default file, the loader is
 * called with their paths, and Get and AsideOf then read back the user file and the ".broken-"
 * copy beside it. A usable "Device" object in the user's file wins and leaves that file alone;
 * otherwise the default document is copied over it, provided the default has such an object
 * itself. The directory is emptied before every load, because a copy left by an earlier one would
 * be mistaken for a new one.
 */
#include "app/AudioFileStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class AudioFileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep tests that run at the same time, in one
    // process or several, out of each other's files.
    m_dir = fs::temp_directory_path() / ("audio-file-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a run that died before TearDown may have left a directory of this
    // very name.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  // An empty optional writes no file at all, while an empty string creates a file of zero bytes;
  // the cases depend on that difference. The stream is a temporary, so the text is flushed and the
  // file closed before the function returns.
  static void Put(const fs::path& file, const std::optional<std::string>& text) {
    if (text) {
      std::ofstream(file) << *text;
    }
  }
  // Keeps "absent" (nullopt) apart from "empty" (""), so a result can be compared directly with
  // the optional that was given to Put.
  static std::optional<std::string> Get(const fs::path& file) {
    if (!fs::exists(file)) {
      return std::nullopt;
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The one copy kept aside of file, or an empty path.
  static fs::path AsideOf(const fs::path& file) {
    fs::path found;
    for (const fs::directory_entry& e : fs::directory_iterator(file.parent_path())) {
      // rfind with position 0 can match only at the start, which makes this a prefix test:
      // "AudioFile.json.broken-1" matches and "AudioFile.json" does not. With several matches the
      // last one visited wins, so a test that needs the number of copies has to count them itself.
      if (e.path().filename().string().rfind(file.filename().string() + ".broken-", 0) == 0) found = e.path();
    }
    return found;
  }

  fs::path m_dir;
  CJsonFileHelper m_json;
};

TEST_F(AudioFileStoreTest, TakesTheUsersDeviceOrSeedsItFromTheDefault) {
  // "Extra" stands beside "Device", so finding it in the user's file shows that the whole default
  // document was written and not just the member that was asked for.
  const std::string defaults = R"({"Device":{"AudioLightInfo":{"nAudioStyle":2}},"Extra":1})";
  struct Case {
    const char* name;
    std::optional<std::string> user;
    std::optional<std::string> def;
    int expectedStyle;          // -1: the result is null
    bool userReplaced;          // the user's file now holds the default document (the old one kept aside)
  };
  // The user's style is 1 and the default's is 2, so the number returned tells which file it came
  // from. In the last four rows the default has no usable "Device" either: the result is null and
  // the user's file must stay as it was, even when it is useless itself.
  const Case cases[] = {
      {"user file has Device", std::string(R"({"Device":{"AudioLightInfo":{"nAudioStyle":1}}})"), defaults, 1, false},
      {"no user file", std::nullopt, defaults, 2, true},
      {"user file without Device", std::string(R"({"Other":true})"), defaults, 2, true},
      {"user file unparsable", std::string("{\"Device\":"), defaults, 2, true},
      {"user Device null", std::string(R"({"Device":null})"), defaults, 2, true},
      {"user Device of another type", std::string(R"({"Device":[1,2]})"), defaults, 2, true},
      {"user key misspelt", std::string(R"({"device":{"AudioLightInfo":{"nAudioStyle":1}}})"), defaults, 2, true},
      {"user root array", std::string(R"([{"Device":{}}])"), defaults, 2, true},
      {"user nested too deep", "{\"Device\":" + std::string(3000, '[') + std::string(3000, ']') + "}", defaults, 2,
       true},
      {"default Device of another type", std::string(R"({"Other":true})"), std::string(R"({"Device":7})"), -1, false},
      {"neither has Device", std::string(R"({"Other":true})"), std::string(R"({"Other":false})"), -1, false},
      {"no files at all", std::nullopt, std::nullopt, -1, false},
      {"default unparsable", std::string("[1,2]"), std::string("{"), -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path user = m_dir / "AudioFile.json";
    const fs::path def = m_dir / "default.json";
    // Without this, AsideOf could find the copy kept by the previous row, and a row without a user
    // file would inherit the one written before it.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    Put(user, c.user);
    Put(def, c.def);

    const Json::Value device = LoadAudioDevice(m_json, CDuiString(user.wstring()), CDuiString(def.wstring()));
    if (c.expectedStyle < 0) {
      EXPECT_TRUE(device.isNull());
    } else {
      EXPECT_EQ(device["AudioLightInfo"]["nAudioStyle"].asInt(), c.expectedStyle);
    }
    const std::optional<std::string> after = Get(user);
    if (c.userReplaced) {
      // Has to be an ASSERT, since the next line dereferences the optional.
      ASSERT_TRUE(after.has_value());
      const Json::Value written = CJsonFileHelper::ParseText(*after);
      // Compared as parsed documents, so the spacing and layout of the written file do not matter.
      EXPECT_EQ(written, CJsonFileHelper::ParseText(defaults));
      EXPECT_EQ(written["Extra"].asInt(), 1);  // other members of the default travel with it
      // The copy is compared as text, byte for byte, because some of these files cannot be parsed.
      // When there was no user file there is nothing to look for.
      if (c.user) EXPECT_EQ(Get(AsideOf(user)), c.user);
    } else {
      EXPECT_EQ(after, c.user);  // untouched, or still absent
    }
  }
}

// A user's file that exists but cannot be read as a document is still replaced by the default,
// and its bytes are kept beside it, so that the user's styles can be recovered by hand.
TEST_F(AudioFileStoreTest, AnUnreadableUserFileIsKeptAsideBeforeItIsReplaced) {
  const std::string defaults = R"({"Device":{"AudioLightInfo":{"nAudioStyle":2}}})";
  // Three braces are opened and one is closed, so the text breaks off inside the document. Its
  // style 7 differs from the default's 2, so a value salvaged from the broken text would show up
  // in the result.
  const std::string broken = "{\"Device\":{\"AudioLightInfo\":{\"nAudioStyle\":7}";
  const fs::path user = m_dir / "AudioFile.json";
  const fs::path def = m_dir / "default.json";
  Put(user, broken);
  Put(def, defaults);

  const Json::Value device = LoadAudioDevice(m_json, CDuiString(user.wstring()), CDuiString(def.wstring()));
  EXPECT_EQ(device["AudioLightInfo"]["nAudioStyle"].asInt(), 2);
  EXPECT_EQ(CJsonFileHelper::ParseText(Get(user).value_or("")), CJsonFileHelper::ParseText(defaults));
  std::vector<fs::path> aside;
  for (const fs::directory_entry& e : fs::directory_iterator(m_dir)) {
    if (e.path().filename().string().rfind("AudioFile.json.broken-", 0) == 0) aside.push_back(e.path());
  }
  // The count must be exactly one: none means the user's bytes are gone, and the ASSERT also
  // protects the aside[0] below.
  ASSERT_EQ(aside.size(), 1u) << "the unreadable file was lost";
  EXPECT_EQ(Get(aside[0]), broken);
}

// A file that is absent or empty leaves nothing beside it.
TEST_F(AudioFileStoreTest, NothingIsKeptAsideForAReadableOrMissingFile) {
  const std::string defaults = R"({"Device":{"AudioLightInfo":{"nAudioStyle":2}}})";
  const std::optional<std::string> users[] = {std::nullopt, std::string("")};
  for (const std::optional<std::string>& u : users) {
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    Put(m_dir / "AudioFile.json", u);
    Put(m_dir / "default.json", defaults);
    LoadAudioDevice(m_json, CDuiString((m_dir / "AudioFile.json").wstring()), CDuiString((m_dir / "default.json").wstring()));
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(m_dir)) names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared
    // with a fixed list.
    std::sort(names.begin(), names.end());
    // The exact list checks two things at once: no ".broken-" file appeared, and "AudioFile.json"
    // is there even when the user had none.
    EXPECT_EQ(names, (std::vector<std::string>{"AudioFile.json", "default.json"})) << u.value_or("(none)");
  }
}

}  // namespace

// A "Device" of ten million elements is not taken into memory: the file is over the bound.
TEST_F(AudioFileStoreTest, AHugeUserFileIsKeptAsideAndNotKept) {
  const fs::path user = m_dir / "AudioFile.json";
  const fs::path def = m_dir / "default.json";
  {
    // The inner block closes the stream, so the file is complete on disk before its size is taken.
    // The JSON is well formed, about 20 MB of it, so size is the only reason left to turn it down.
    std::ofstream out(user);
    out << "{\"Device\":{\"AudioLightInfo\":{\"nAudioStyle\":1},\"List\":[0";
    for (int i = 0; i < 10'000'000; ++i) out << ",0";
    out << "]}}";
  }
  // Taken before the load, which puts the default document in this file's place.
  const auto size = fs::file_size(user);
  Put(def, R"({"Device":{"AudioLightInfo":{"nAudioStyle":2}}})");
  const Json::Value device = LoadAudioDevice(m_json, CDuiString(user.wstring()), CDuiString(def.wstring()));
  EXPECT_EQ(device["AudioLightInfo"]["nAudioStyle"].asInt(), 2);
  // "List" exists only in the user's file, so its absence confirms that the device came from the
  // default.
  EXPECT_FALSE(device.isMember("List"));
  ASSERT_FALSE(AsideOf(user).empty());
  EXPECT_EQ(fs::file_size(AsideOf(user)), size);
}
