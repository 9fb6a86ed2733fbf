// Registered window messages. One name gives one number in 0xC000..0xFFFF, the same in every
// process of this user: the numbers live in a small table in the runtime folder, read and
// extended under a file lock. Names compare without regard to ASCII case, as Windows' do.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "platform/Types.h"

namespace platform {

class CMessageRegistry {
 public:
  static constexpr UINT kFirst = 0xC000;
  static constexpr UINT kLast = 0xFFFF;

  static CMessageRegistry& Instance();

  // 0 when the name is empty or every number is taken.
  UINT Register(const std::wstring& name);

 private:
  // False when the table cannot be used; *value is 0 when every number is taken.
  bool RegisterInFile(const std::string& key, const std::string& path, UINT* value);
  UINT RegisterInProcess(const std::string& key);

  std::mutex m_mutex;
  std::map<std::string, UINT> m_known;  // folded UTF-8 name -> number
  UINT m_nextLocal = kFirst;
};

}  // namespace platform
