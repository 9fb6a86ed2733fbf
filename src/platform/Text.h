// Text conversions between UTF-8, wide text and the GBK "ANSI" code page, through iconv.
// Invalid input never throws: bad sequences are replaced (U+FFFD in wide text, '?' in GBK).
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);
std::wstring GbkToWide(std::string_view gbk);
std::string WideToGbk(std::wstring_view wide);

}  // namespace platform
