// The whole program started over stored files that are damaged or are not files at all: it
// starts and runs, what the user had is kept aside when it held something, and no other file
// changes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramTestSupport.h"
#include "app/RegisteredMessages.h"

using namespace e2e;
namespace fs = std::filesystem;

namespace {

fs::path DataFolder() { return fs::path(std::getenv("XDG_DATA_HOME")) / "LOMAR TZ40 PRO"; }
fs::path ConfigFolder() { return fs::path(std::getenv("XDG_CONFIG_HOME")) / "LOMAR TZ40 PRO"; }
fs::path RuntimeFolder() { return fs::path(std::getenv("XDG_RUNTIME_DIR")) / "LOMAR TZ40 PRO"; }

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Put(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Every regular file below the private folders, by path, with its bytes.
std::map<fs::path, std::string> Snapshot() {
  std::map<fs::path, std::string> files;
  for (const fs::path& root : {DataFolder(), ConfigFolder()}) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->is_regular_file() && !it->is_symlink() && it->path().filename() != "settings.json.lock") {
        files[it->path()] = Bytes(it->path());
      }
    }
  }
  return files;
}

// The names in folder that start with prefix.
std::vector<fs::path> Starting(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path());
  }
  return found;
}

// The stored files of a user who chose English and keeps the default audio styles.
void SeedGoodFiles() {
  fs::create_directories(DataFolder());
  fs::create_directories(ConfigFolder());
  Put(ConfigFolder() / "settings.json", "{\n  \"SOFTWARE\\\\LOMAR TZ40 PRO\" : {\"LANGUAGE\" : 1033}\n}\n");
  Put(DataFolder() / "AudioFile.json", R"({"Device":{"AudioLightInfo":{"nAudioStyle":3}}})");
  Put(DataFolder() / "notes.txt", "the user's own file");
  // The keyboard's, the mouse's and the mouse pad's profile lists and their one profile each, as
  // an earlier run left them (the pages made at start-up read them).
  for (const char* kind : {"keyboard", "mouse", "MousePad"}) {
    fs::create_directories(DataFolder() / kind);
    Put(DataFolder() / kind / "ProfileList.ini",
        R"({"profilelist":[{"profilename":"Profile1","profileUUID":"2024_01_02_03_04_05_006","profileislink":0,)"
        R"("profilelinkmame":""}],"profileselect":0})");
    Put(DataFolder() / kind / "2024_01_02_03_04_05_006.Json",
        Bytes(fs::path(LOMAR_PROGRAM_DIR_BUILD) / "DefaultData" / (std::string(kind) + ".Json")));
  }
  // The mouse's recoil files, which its page copies from the shipped ones when they are missing.
  for (int gun = 0; gun < 4; ++gun) {
    const std::string name = "ShootData_" + std::to_string(gun) + ".Shoot";
    Put(DataFolder() / "mouse" / name, Bytes(fs::path(LOMAR_PROGRAM_DIR_BUILD) / "DefaultData" / name));
  }
}

// Starts the program, waits for its window and its first pass, and closes it as the tray does.
void RunProgramOnce() {
  CProgramFixture f;
  ASSERT_EQ(f.Start(), kExitOk);
  ASSERT_TRUE(f.PumpUntil([&] { return f.Wnd().FirstPassSeen() && f.Wnd().IsWindowVisible(); }));
  EXPECT_EQ(f.CloseAndRun(), 0);
}

using Maker = std::function<void(const fs::path&)>;

Maker Text(const std::string& bytes) {
  return [bytes](const fs::path& file) { Put(file, bytes); };
}

void MakePipe(const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }
void LinkToZero(const fs::path& file) { ASSERT_EQ(::symlink("/dev/zero", file.c_str()), 0); }
void Oversized(const fs::path& file) {
  Put(file, "{}");
  fs::resize_file(file, 300L * 1024 * 1024);  // past every reader's limit; sparse, so cheap
}

struct BadFileCase {
  const char* what;
  bool settings;        // settings.json, else AudioFile.json
  Maker make;
  bool holdsBytes;      // the copy kept aside must hold the same bytes
};

class BadFilesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UsePrivateFolders(); }
};

TEST_F(BadFilesTest, EachBadStoredFileGivesARunningProgram) {
  const std::string deep = "{\"Device\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  const std::vector<BadFileCase> cases = {
      {"settings nested too deep", true, Text(deep), true},
      {"settings as a pipe", true, MakePipe, false},
      {"settings as a link to an endless device", true, LinkToZero, false},
      {"settings over the size limit", true, Oversized, false},
      {"settings starting with a zero byte", true, Text(std::string("\0{}", 3)), true},
      {"settings as a root array", true, Text("[1033]"), true},
      {"audio nested too deep", false, Text(deep), true},
      {"audio as a pipe", false, MakePipe, false},
      {"audio as a link to an endless device", false, LinkToZero, false},
      {"audio over the size limit", false, Oversized, false},
      {"audio starting with a zero byte", false, Text(std::string("\0{\"Device\":{}}", 15)), true},
      {"audio Device of another type", false, Text(R"({"Device":[1,2,3]})"), true},
      {"audio key misspelt", false, Text(R"({"Devise":{"AudioLightInfo":{}}})"), true},
      {"audio root array", false, Text(R"([{"Device":{}}])"), true},
  };
  for (const BadFileCase& c : cases) {
    SCOPED_TRACE(c.what);
    UsePrivateFolders();
    SeedGoodFiles();
    const fs::path target = c.settings ? ConfigFolder() / "settings.json" : DataFolder() / "AudioFile.json";
    fs::remove(target);
    c.make(target);
    const std::string before = c.holdsBytes ? Bytes(target) : std::string();
    std::map<fs::path, std::string> others = Snapshot();
    others.erase(target);

    RunProgramOnce();

    std::map<fs::path, std::string> after = Snapshot();
    const std::vector<fs::path> aside = Starting(target.parent_path(), target.filename().string() +
                                                                           (c.settings ? ".corrupt-" : ".broken-"));
    ASSERT_EQ(aside.size(), 1u) << "what stood in the file's place is kept aside";
    if (c.holdsBytes) EXPECT_EQ(after[aside[0]], before);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target))) << "a new file took its place";
    after.erase(aside[0]);
    after.erase(target);
    EXPECT_EQ(after, others) << "no other file changed";
  }
}

// Temporary files left by saves that a kill cut short are removed at the next start; nothing
// else is touched.
TEST_F(BadFilesTest, TemporariesOfInterruptedSavesAreRemovedAtStart) {
  UsePrivateFolders();
  SeedGoodFiles();
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_GT(ended, 0);
  while (::waitpid(ended, nullptr, 0) < 0 && errno == EINTR) {
  }
  const std::string pid = std::to_string(ended);
  const std::vector<fs::path> stale = {DataFolder() / ("AudioFile.json.tmp-" + pid + "-0"),
                                       ConfigFolder() / ("settings.json.tmp-" + pid)};
  for (const fs::path& file : stale) Put(file, "{\"half\":");
  const std::map<fs::path, std::string> seeded = [&] {
    std::map<fs::path, std::string> files = Snapshot();
    for (const fs::path& file : stale) files.erase(file);
    return files;
  }();
  RunProgramOnce();
  for (const fs::path& file : stale) EXPECT_FALSE(fs::exists(file)) << file;
  EXPECT_EQ(Snapshot(), seeded);
}

// The shared message table replaced by a pipe would hold the start before any window.
TEST_F(BadFilesTest, APipeAsTheMessageTableDoesNotHoldTheStart) {
  if (g_activateMsg != 0) GTEST_SKIP() << "a process reads the table only at its first registrations";
  UsePrivateFolders();
  SeedGoodFiles();
  fs::create_directories(RuntimeFolder());
  fs::permissions(RuntimeFolder(), fs::perms::owner_all);
  MakePipe(RuntimeFolder() / "messages");
  const std::map<fs::path, std::string> seeded = Snapshot();
  RunProgramOnce();
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(RuntimeFolder() / "messages")));
  EXPECT_EQ(Starting(RuntimeFolder(), "messages.broken-").size(), 1u);
  EXPECT_EQ(Snapshot(), seeded);
}

}  // namespace
