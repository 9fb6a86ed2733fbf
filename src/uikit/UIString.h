// CDuiString: the kit's wide text. Control names, texts and paths are held in it.
#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>
#include <cwchar>

class CDuiString {
 public:
  CDuiString() = default;
  CDuiString(const wchar_t* text) : m_text(text != nullptr ? text : L"") {}
  CDuiString(const wchar_t* text, int length);
  CDuiString(std::wstring text) : m_text(std::move(text)) {}
  CDuiString(std::wstring_view text) : m_text(text) {}
  explicit CDuiString(wchar_t ch) : m_text(1, ch) {}

  const wchar_t* GetData() const { return m_text.c_str(); }
  operator const wchar_t*() const { return m_text.c_str(); }
  const std::wstring& str() const { return m_text; }
  std::wstring_view view() const { return m_text; }

  int GetLength() const { return static_cast<int>(m_text.size()); }
  bool IsEmpty() const { return m_text.empty(); }
  void Empty() { m_text.clear(); }
  wchar_t GetAt(int index) const;
  void SetAt(int index, wchar_t ch);
  wchar_t operator[](int index) const { return GetAt(index); }

  void Assign(const wchar_t* text, int length = -1);
  void Append(const wchar_t* text);

  // 0 when equal, <0 or >0 as wcscmp.
  int Compare(const wchar_t* text) const;
  int CompareNoCase(const wchar_t* text) const;

  CDuiString& MakeUpper();
  CDuiString& MakeLower();

  CDuiString Left(int length) const;
  CDuiString Mid(int start, int length = -1) const;
  CDuiString Right(int length) const;

  // Index of the first match at or after start, or -1.
  int Find(wchar_t ch, int start = 0) const;
  int Find(const wchar_t* text, int start = 0) const;
  int ReverseFind(wchar_t ch) const;
  // Replaces every occurrence; returns how many were replaced.
  int Replace(const wchar_t* from, const wchar_t* to);

  // printf-style formatting with a wide format.
  int Format(const wchar_t* format, ...);
  int SmallFormat(const wchar_t* format, ...);

  CDuiString& operator=(const wchar_t* text) { Assign(text); return *this; }
  CDuiString& operator=(wchar_t ch) { m_text.assign(1, ch); return *this; }
  CDuiString& operator+=(const CDuiString& other) { m_text += other.m_text; return *this; }
  CDuiString& operator+=(const wchar_t* text) { Append(text); return *this; }
  CDuiString& operator+=(wchar_t ch) { m_text.push_back(ch); return *this; }

  friend CDuiString operator+(const CDuiString& a, const CDuiString& b) { return CDuiString(a.m_text + b.m_text); }
  friend CDuiString operator+(const CDuiString& a, const wchar_t* b) { return CDuiString(a.m_text + (b ? b : L"")); }
  friend CDuiString operator+(const wchar_t* a, const CDuiString& b) { return CDuiString((a ? std::wstring(a) : std::wstring()) + b.m_text); }
  friend CDuiString operator+(const CDuiString& a, wchar_t b) { return CDuiString(a.m_text + b); }

  friend bool operator==(const CDuiString& a, const CDuiString& b) { return a.m_text == b.m_text; }
  friend bool operator==(const CDuiString& a, const wchar_t* b) { return a.Compare(b) == 0; }
  friend std::strong_ordering operator<=>(const CDuiString& a, const CDuiString& b) { return a.m_text <=> b.m_text; }

 private:
  std::wstring m_text;
};

using LPCTSTR = const wchar_t*;
using LPTSTR = wchar_t*;
using TCHAR = wchar_t;

// a and b compared as wcscasecmp compares them (0 when equal, else the difference of the first
// two lowered characters that differ). Skins name attributes, tags and interfaces in ASCII, and
// controls test a name against a long row of them: ASCII letters are lowered here without the
// locale's tables; from the first other character on the rest is left to wcscasecmp.
inline int CompareTextNoCase(const wchar_t* a, const wchar_t* b) {
  for (;; ++a, ++b) {
    const wchar_t x = *a;
    const wchar_t y = *b;
    if (((x | y) & ~static_cast<wchar_t>(0x7F)) != 0) return wcscasecmp(a, b);
    const wchar_t lx = x >= L'A' && x <= L'Z' ? static_cast<wchar_t>(x + (L'a' - L'A')) : x;
    const wchar_t ly = y >= L'A' && y <= L'Z' ? static_cast<wchar_t>(y + (L'a' - L'A')) : y;
    if (lx != ly || x == L'\0') return static_cast<int>(lx) - static_cast<int>(ly);
  }
}

// True when a and b are the same text but for case, as wcscasecmp finds. A null text equals
// only another null.
inline bool EqualsNoCase(const wchar_t* a, const wchar_t* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return CompareTextNoCase(a, b) == 0;
}
