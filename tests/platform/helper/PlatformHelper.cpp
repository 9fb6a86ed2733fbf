// A second process for the platform tests. Modes:
//   second-instance                       start as the program does: take the single-instance
//                                         mutex; when it is taken already, post the activation
//                                         message to all our windows and exit 0 (3 if we were first)
//   register <name> <file>                register a message name, write its number to file
//   copydata <class> <title> <dwData> <n> send WM_COPYDATA with n pattern bytes to the window found
//                                         by class and title; exit with the handler's result, or 20
//                                         when no window was found
//   hold-mutex <name>                     hold the named mutex with a published window "HolderClass"
//                                         / "Holder" (WM_USER+5 answers wParam + lParam, WM_CLOSE
//                                         ends the program), after telling the window "WatchClass"
//                                         / "Watch" with the registered message "HelperReady"
//   post-many <class> <title> <n>         post WM_USER+6 with wParam 0..n-1 to the window found by
//                                         class and title, then send WM_USER+7 with n; exit 0 when
//                                         the answer is 1, 9 when not, 20 when no window was found
//   trace                                 writes a few diagnostics, with and without line ends
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Ipc.h"
#include "platform/NamedMutex.h"
#include "platform/Text.h"
#include "platform/Trace.h"
#include "platform/Window.h"

namespace {

constexpr const wchar_t* kProduct = L"LOMAR TZ40 PRO";

int SecondInstance() {
  const UINT activation = RegisterWindowMessage(kProduct);
  if (activation < 0xC000) return 4;
  platform::CNamedMutex mutex;
  if (mutex.Create(kProduct) != platform::CNamedMutex::kAlreadyExists) return 3;
  BroadcastMessage(activation, 0, 1);
  return 0;
}

int Register(const std::string& name, const std::string& file) {
  const UINT value = RegisterWindowMessage(platform::Utf8ToWide(name).c_str());
  FILE* out = std::fopen(file.c_str(), "w");
  if (out == nullptr) return 5;
  std::fprintf(out, "%u\n", value);
  std::fclose(out);
  return 0;
}

int CopyData(const std::string& cls, const std::string& title, unsigned long dwData, std::size_t size) {
  HWND target = FindWindow(platform::Utf8ToWide(cls).c_str(), platform::Utf8ToWide(title).c_str());
  if (target == nullptr) return 20;
  std::vector<unsigned char> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 3);
  COPYDATASTRUCT record{dwData, static_cast<DWORD>(size), bytes.data()};
  const LRESULT result = SendMessage(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record));
  return result >= 0 && result < 20 ? static_cast<int>(result) : 19;
}

int PostMany(const std::string& cls, const std::string& title, unsigned long n) {
  HWND target = FindWindow(platform::Utf8ToWide(cls).c_str(), platform::Utf8ToWide(title).c_str());
  if (target == nullptr) return 20;
  for (unsigned long i = 0; i < n; ++i) {
    if (!PostMessage(target, WM_USER + 6, i, 0)) return 9;
  }
  return SendMessage(target, WM_USER + 7, n, 0) == 1 ? 0 : 9;
}

int HoldMutex(const std::string& name) {
  platform::CNamedMutex mutex;
  if (mutex.Create(platform::Utf8ToWide(name)) != platform::CNamedMutex::kCreated) return 6;
  HWND own = platform::CreatePlatformWindow(
      [](HWND, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
        if (msg == WM_CLOSE) platform::PostQuitMessage(0);
        return msg == WM_USER + 5 ? static_cast<LRESULT>(w) + l : 0;
      },
      L"HolderClass", L"Holder");
  if (!platform::PublishWindow(own)) return 7;
  HWND watch = FindWindow(L"WatchClass", L"Watch");
  if (watch == nullptr || !PostMessage(watch, RegisterWindowMessage(L"HelperReady"), 0, 0)) return 8;
  const int code = platform::RunMessageLoop();
  platform::DestroyPlatformWindow(own);
  return code;
}

int WriteTraces() {
  Trace(L"first %d", 1);
  Trace(L"second\n");
  OutputDebugStringW(L"third");
  Trace(L"");
  Trace(L"fourth");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "second-instance") return SecondInstance();
  if (args.size() == 1 && args[0] == "trace") return WriteTraces();
  if (args.size() == 2 && args[0] == "hold-mutex") return HoldMutex(args[1]);
  if (args.size() == 3 && args[0] == "register") return Register(args[1], args[2]);
  if (args.size() == 4 && args[0] == "post-many") {
    return PostMany(args[1], args[2], std::strtoul(args[3].c_str(), nullptr, 10));
  }
  if (args.size() == 5 && args[0] == "copydata") {
    return CopyData(args[1], args[2], std::strtoul(args[3].c_str(), nullptr, 10),
                    std::strtoul(args[4].c_str(), nullptr, 10));
  }
  std::fprintf(stderr, "unknown mode\n");
  return 2;
}
