#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "platform/Window.h"

namespace {

TEST(RegisterWindowMessageTest, OneNameGivesOneNumberInTheRegisteredRange) {
  const std::vector<std::wstring> names{L"LOMAR TZ40 PRO", L"{4695579F-999A-41d4-9FAF-EFFCE93EBF15}",
                                        L"{4695579F-999A-41d4-9FAF-EFFCE93EBE19}",
                                        L"{4695579F-999A-41d4-9FAF-EFFCE93EBF19}", L"WM_HOOK_KEY_SINGLEKEY_MSG",
                                        L"Game_Start", L"中文名字"};
  std::set<UINT> numbers;
  for (const std::wstring& name : names) {
    const UINT first = RegisterWindowMessage(name.c_str());
    EXPECT_GE(first, 0xC000u) << "name index " << numbers.size();
    EXPECT_LE(first, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessage(name.c_str()), first);
    numbers.insert(first);
  }
  EXPECT_EQ(numbers.size(), names.size()) << "different names must get different numbers";
}

TEST(RegisterWindowMessageTest, NamesCompareWithoutRegardToCase) {
  EXPECT_EQ(RegisterWindowMessage(L"Game_End"), RegisterWindowMessage(L"GAME_END"));
  EXPECT_NE(RegisterWindowMessage(L"Game_End"), RegisterWindowMessage(L"Game_Kill"));
}

TEST(RegisterWindowMessageTest, EmptyOrMissingNameFails) {
  EXPECT_EQ(RegisterWindowMessage(L""), 0u);
  EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
}

TEST(RegisterWindowMessageTest, ThreadsRegisteringAtOnceAgree) {
  std::vector<UINT> seen(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&, i] { seen[i] = RegisterWindowMessage(L"Game_Death"); });
  }
  for (auto& t : threads) t.join();
  for (UINT value : seen) EXPECT_EQ(value, seen[0]);
  EXPECT_NE(seen[0], 0u);
}

}  // namespace

namespace {

struct BadTableCase {
  const char* what;
  std::function<bool(const std::string& path)> make;
};

// Whatever stands in the table's place, a start registers its messages at once, in a new
// table that later starts share, and what stood there is kept aside.
TEST(RegisterWindowMessageTest, ATableThatIsNotAFileIsMovedAsideWithoutWaiting) {
  const std::vector<BadTableCase> cases = {
      {"a pipe", [](const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }},
      {"a link to an endless device", [](const std::string& path) { return ::symlink("/dev/zero", path.c_str()) == 0; }},
      {"a table too large",
       [](const std::string& path) {
         std::ofstream(path) << "C000 41\n";
         std::filesystem::resize_file(path, 64L * 1024 * 1024);
         return true;
       }},
  };
  for (const BadTableCase& c : cases) {
    SCOPED_TRACE(c.what);
    platform_test::TempDir dir;
    const std::string folder = dir.Path() + "/LOMAR TZ40 PRO";
    std::filesystem::create_directory(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    ASSERT_TRUE(c.make(folder + "/messages"));
    const auto run = [&](const std::string& out) {
      const std::string command = "timeout 20 env XDG_RUNTIME_DIR='" + dir.Path() + "' " + LOMAR_PLATFORM_HELPER +
                                  " register Game_Start '" + out + "'";
      return std::system(command.c_str());
    };
    ASSERT_EQ(run(dir.Path() + "/first"), 0);
    ASSERT_EQ(run(dir.Path() + "/second"), 0);
    unsigned first = 0;
    unsigned second = 0;
    std::ifstream(dir.Path() + "/first") >> first;
    std::ifstream(dir.Path() + "/second") >> second;
    EXPECT_GE(first, 0xC000u);
    EXPECT_EQ(second, first);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder + "/messages")));
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
      aside += e.path().filename().string().rfind("messages.broken-", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(aside, 1);
  }
}

}  // namespace
