#include "platform/Text.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <type_traits>
#include <vector>

namespace platform {
namespace {

// Converts with iconv; an input sequence that cannot be converted is skipped and replaced.
std::string Convert(const char* to, const char* from, const char* input, size_t inputBytes,
                    const char* replacement, size_t replacementBytes, size_t inputUnit) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string();
  std::string out;
  std::vector<char> buffer(inputBytes * 4 + 16);
  char* in = const_cast<char*>(input);
  size_t inLeft = inputBytes;
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    size_t outLeft = buffer.size();
    const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer.data(), buffer.size() - outLeft);
    if (rc != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: skip one input unit and put the replacement in its place.
    out.append(replacement, replacementBytes);
    const size_t skip = inLeft < inputUnit ? inLeft : inputUnit;
    in += skip;
    inLeft -= skip;
  }
  iconv_close(cd);
  return out;
}

std::wstring FromWcharBytes(const std::string& bytes) {
  std::wstring out(bytes.size() / sizeof(wchar_t), L'\0');
  if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * sizeof(wchar_t));
  return out;
}

// Text of 7-bit characters only (most skin names and attributes) is the same in both forms: it is
// copied unit by unit, without opening a converter for it.
template <typename From>
bool IsAscii(From text) {
  for (const auto c : text) {
    if (static_cast<unsigned long>(static_cast<std::make_unsigned_t<decltype(c)>>(c)) >= 0x80) return false;
  }
  return true;
}

const char kWcharCode[] = "WCHAR_T";
const wchar_t kWideReplacement = 0xFFFD;

}  // namespace

std::wstring Utf8ToWide(std::string_view utf8) {
  if (utf8.empty()) return std::wstring();
  if (IsAscii(utf8)) return std::wstring(utf8.begin(), utf8.end());
  return FromWcharBytes(Convert(kWcharCode, "UTF-8", utf8.data(), utf8.size(),
                                reinterpret_cast<const char*>(&kWideReplacement), sizeof(wchar_t), 1));
}

std::string WideToUtf8(std::wstring_view wide) {
  if (wide.empty()) return std::string();
  if (IsAscii(wide)) return std::string(wide.begin(), wide.end());
  return Convert("UTF-8", kWcharCode, reinterpret_cast<const char*>(wide.data()),
                 wide.size() * sizeof(wchar_t), "\xEF\xBF\xBD", 3, sizeof(wchar_t));
}

std::wstring GbkToWide(std::string_view gbk) {
  if (gbk.empty()) return std::wstring();
  return FromWcharBytes(Convert(kWcharCode, "GBK", gbk.data(), gbk.size(),
                                reinterpret_cast<const char*>(&kWideReplacement), sizeof(wchar_t), 1));
}

std::string WideToGbk(std::wstring_view wide) {
  if (wide.empty()) return std::string();
  return Convert("GBK", kWcharCode, reinterpret_cast<const char*>(wide.data()),
                 wide.size() * sizeof(wchar_t), "?", 1, sizeof(wchar_t));
}

}  // namespace platform
