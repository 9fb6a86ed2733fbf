#include "device/TextUtils.h"

#include <cstring>
#include <cwctype>
#include <limits>

#include "platform/Text.h"
#include "platform/Trace.h"

std::wstring Utf8ToWide(const char* utf8) {
  if (utf8 == nullptr) return std::wstring();
  return platform::Utf8ToWide(std::string_view(utf8));
}

CDuiString Utf8ToDuiString(const std::string& utf8) {
  // The text ends at its first zero byte, as a zero-terminated conversion would read it.
  return CDuiString(Utf8ToWide(utf8.c_str()));
}

std::string WideToUtf8(const wchar_t* wide) {
  if (wide == nullptr) return std::string();
  return platform::WideToUtf8(std::wstring_view(wide));
}

std::string WideToUtf8(const CDuiString& wide) { return WideToUtf8(wide.GetData()); }

std::unique_ptr<char[]> WideToAnsiAlloc(const wchar_t* wide) {
  if (wide == nullptr) return nullptr;
  const std::string gbk = platform::WideToGbk(std::wstring_view(wide));
  auto out = std::make_unique<char[]>(gbk.size() + 2);  // value-initialised: zeroed
  std::memcpy(out.get(), gbk.data(), gbk.size());
  return out;
}

std::string ToHex8(std::uint32_t value) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out(8, '0');
  for (int i = 7; i >= 0; --i) {
    out[static_cast<size_t>(i)] = kDigits[value & 0xF];
    value >>= 4;
  }
  return out;
}

void RemoveChar(char* text, char ch) {
  if (text == nullptr) return;
  char* out = text;
  for (const char* in = text; *in != '\0'; ++in) {
    if (*in != ch) *out++ = *in;
  }
  *out = '\0';
}

bool IsBlankString(const CDuiString& text) {
  for (wchar_t c : text.view()) {
    if (!std::iswspace(static_cast<wint_t>(c))) return false;
  }
  return true;
}

namespace {

// Reads a decimal integer the way _wtoi does: optional white space and sign, then digits;
// anything else ends the number. Saturates instead of overflowing.
int ReadDecimal(std::wstring_view text) {
  size_t i = 0;
  while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
    negative = text[i] == L'-';
    ++i;
  }
  long long value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    value = value * 10 + (text[i] - L'0');
    if (value > std::numeric_limits<int>::max()) {
      value = std::numeric_limits<int>::max();
      break;
    }
  }
  return static_cast<int>(negative ? -value : value);
}

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

size_t FindNoCase(std::wstring_view text, std::wstring_view key) {
  if (key.size() > text.size()) return std::wstring_view::npos;
  for (size_t i = 0; i + key.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < key.size() && std::towlower(static_cast<wint_t>(text[i + k])) == std::towlower(static_cast<wint_t>(key[k]))) ++k;
    if (k == key.size()) return i;
  }
  return std::wstring_view::npos;
}

// "%x" after the key: optional white space and "0x", then hexadecimal digits; the low 16 bits.
std::uint16_t ParseHexAfter(const CDuiString& path, std::wstring_view key) {
  const std::wstring_view text = path.view();
  const size_t at = FindNoCase(text, key);
  if (at == std::wstring_view::npos) return 0;
  size_t i = at + key.size();
  while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i]))) ++i;
  if (i + 2 < text.size() && text[i] == L'0' && (text[i + 1] == L'x' || text[i + 1] == L'X') && HexDigit(text[i + 2]) >= 0) {
    i += 2;
  }
  std::uint32_t value = 0;
  for (; i < text.size() && HexDigit(text[i]) >= 0; ++i) value = value << 4 | static_cast<std::uint32_t>(HexDigit(text[i]));
  return static_cast<std::uint16_t>(value & 0xFFFF);
}

}  // namespace

bool SplitNameIndex(const CDuiString& name, CDuiString& prefix, int& index) {
  const int at = name.ReverseFind(L'_');
  if (at < 0) return false;
  prefix = name.Left(at + 1);
  index = ReadDecimal(name.view().substr(static_cast<size_t>(at) + 1));
  return true;
}

std::uint16_t ParseVid(const CDuiString& path) { return ParseHexAfter(path, L"vid_"); }
std::uint16_t ParsePid(const CDuiString& path) { return ParseHexAfter(path, L"pid_"); }
std::uint16_t ParseInterfaceNumber(const CDuiString& path) { return ParseHexAfter(path, L"&mi_"); }
std::uint16_t ParseCollection(const CDuiString& path) { return ParseHexAfter(path, L"&col"); }

bool DeviceIdEquals(const HidInterfaceRow& a, const HidInterfaceRow& b) {
  return a.vid == b.vid && a.pid == b.pid && a.mi == b.mi && a.col == b.col && a.deviceType == b.deviceType &&
         a.role == b.role && a.usagePage == b.usagePage && a.usage == b.usage;
}

int VersionTextToNumber(std::string_view version) {
  std::string digits(version);
  RemoveChar(digits.data(), '.');
  digits.resize(std::strlen(digits.c_str()));
  return ReadDecimal(Utf8ToWide(digits.c_str()));
}

int GetInstalledVersion() {
#ifdef LOMAR_APP_VERSION
  return VersionTextToNumber(LOMAR_APP_VERSION);
#else
  return 0;
#endif
}

void DebugTrace(const wchar_t* text) { OutputDebugStringW(text); }

bool IsProfileFileId(const CDuiString& id) {
  if (id.IsEmpty()) return false;
  for (int i = 0; i < id.GetLength(); ++i) {
    const wchar_t c = id[i];
    if (c != L'_' && (c < L'0' || c > L'9')) return false;
  }
  return true;
}
