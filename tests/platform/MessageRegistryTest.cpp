#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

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
