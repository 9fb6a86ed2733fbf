#include "platform/Text.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>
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

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Well-formed UTF-8 decoded without a converter: language files and skins are mostly Chinese
// text, and opening a converter costs more than the conversion. Anything the converter might
// treat its own way (an ill-formed or cut sequence, a byte order mark, a noncharacter) gives
// false, and the text goes to the converter as a whole.
bool DecodeWellFormedUtf8(std::string_view utf8, std::wstring& out) {
  static_assert(sizeof(wchar_t) == 4, "wide text holds one code point per unit");
  // Exactly one unit per character: the text is kept (language tables), so no spare room.
  std::size_t characters = 0;
  for (const char c : utf8) characters += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
  out.clear();
  out.reserve(characters);
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* end = p + utf8.size();
  while (p < end) {
    const unsigned char lead = *p;
    if (lead < 0x80) {
      out.push_back(static_cast<wchar_t>(lead));
      ++p;
      continue;
    }
    int length = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      cp = lead & 0x1F;
      least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      cp = lead & 0x0F;
      least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      cp = lead & 0x07;
      least = 0x10000;
    } else {
      return false;
    }
    if (end - p < length) return false;
    for (int i = 1; i < length; ++i) {
      if (!IsContinuation(p[i])) return false;
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    const bool noncharacter = (cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE;
    if (cp < least || cp > 0x10FFFF || surrogate || noncharacter || cp == 0xFEFF) return false;
    out.push_back(static_cast<wchar_t>(cp));
    p += length;
  }
  return true;
}

}  // namespace

std::wstring Utf8ToWide(std::string_view utf8) {
  if (utf8.empty()) return std::wstring();
  if (IsAscii(utf8)) return std::wstring(utf8.begin(), utf8.end());
  std::wstring decoded;
  if (DecodeWellFormedUtf8(utf8, decoded)) return decoded;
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
