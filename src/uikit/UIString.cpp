#include "uikit/UIString.h"

#include <algorithm>
#include <cstdarg>
#include <cwchar>
#include <cwctype>
#include <vector>

CDuiString::CDuiString(const wchar_t* text, int length) { Assign(text, length); }

wchar_t CDuiString::GetAt(int index) const {
  if (index < 0 || index >= GetLength()) return L'\0';
  return m_text[static_cast<size_t>(index)];
}

void CDuiString::SetAt(int index, wchar_t ch) {
  if (index < 0 || index >= GetLength()) return;
  m_text[static_cast<size_t>(index)] = ch;
}

void CDuiString::Assign(const wchar_t* text, int length) {
  if (text == nullptr) {
    m_text.clear();
    return;
  }
  if (length < 0) {
    m_text.assign(text);
    return;
  }
  // Stop at a NUL inside the given length, as the C string it came from would.
  size_t n = 0;
  while (n < static_cast<size_t>(length) && text[n] != L'\0') ++n;
  m_text.assign(text, n);
}

void CDuiString::Append(const wchar_t* text) {
  if (text != nullptr) m_text.append(text);
}

int CDuiString::Compare(const wchar_t* text) const { return std::wcscmp(m_text.c_str(), text != nullptr ? text : L""); }

int CDuiString::CompareNoCase(const wchar_t* text) const {
  return CompareTextNoCase(m_text.c_str(), text != nullptr ? text : L"");
}

CDuiString& CDuiString::MakeUpper() {
  std::transform(m_text.begin(), m_text.end(), m_text.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
  return *this;
}

CDuiString& CDuiString::MakeLower() {
  std::transform(m_text.begin(), m_text.end(), m_text.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return *this;
}

CDuiString CDuiString::Left(int length) const {
  if (length <= 0) return CDuiString();
  return CDuiString(m_text.substr(0, static_cast<size_t>(length)));
}

CDuiString CDuiString::Mid(int start, int length) const {
  if (start < 0) start = 0;
  if (start >= GetLength()) return CDuiString();
  if (length < 0) return CDuiString(m_text.substr(static_cast<size_t>(start)));
  return CDuiString(m_text.substr(static_cast<size_t>(start), static_cast<size_t>(length)));
}

CDuiString CDuiString::Right(int length) const {
  if (length <= 0) return CDuiString();
  if (length >= GetLength()) return *this;
  return CDuiString(m_text.substr(m_text.size() - static_cast<size_t>(length)));
}

int CDuiString::Find(wchar_t ch, int start) const {
  if (start < 0 || start > GetLength()) return -1;
  const size_t pos = m_text.find(ch, static_cast<size_t>(start));
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CDuiString::Find(const wchar_t* text, int start) const {
  if (text == nullptr || start < 0 || start > GetLength()) return -1;
  const size_t pos = m_text.find(text, static_cast<size_t>(start));
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CDuiString::ReverseFind(wchar_t ch) const {
  const size_t pos = m_text.rfind(ch);
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CDuiString::Replace(const wchar_t* from, const wchar_t* to) {
  if (from == nullptr || *from == L'\0') return 0;
  const std::wstring f(from);
  const std::wstring t(to != nullptr ? to : L"");
  int count = 0;
  size_t pos = 0;
  while ((pos = m_text.find(f, pos)) != std::wstring::npos) {
    m_text.replace(pos, f.size(), t);
    pos += t.size();
    ++count;
  }
  return count;
}

namespace {
std::wstring FormatArgs(const wchar_t* format, va_list args) {
  std::vector<wchar_t> buffer(256);
  for (;;) {
    va_list copy;
    va_copy(copy, args);
    const int n = std::vswprintf(buffer.data(), buffer.size(), format, copy);
    va_end(copy);
    if (n >= 0) return std::wstring(buffer.data(), static_cast<size_t>(n));
    if (buffer.size() >= (1u << 20)) return std::wstring();
    buffer.resize(buffer.size() * 2);
  }
}
}  // namespace

int CDuiString::Format(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  m_text = format != nullptr ? FormatArgs(format, args) : std::wstring();
  va_end(args);
  return GetLength();
}

// The same as Format: there is no fixed-size buffer to be small about.
int CDuiString::SmallFormat(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  m_text = format != nullptr ? FormatArgs(format, args) : std::wstring();
  va_end(args);
  return GetLength();
}
