// CDrawInfoCache: the parsed form of the image descriptions one control paints, so that a
// control painted again and again (a key button showing live colours) does not parse the same
// description on every paint. Entries are found by the description and its modifier as they
// stand: a changed attribute is a new text and is parsed once when first painted; the least
// recently painted entry goes first once the cache is full.
#pragma once

#include <cstddef>
#include <vector>

#include "uikit/UIRender.h"

namespace DuiLib {

class CDrawInfoCache {
 public:
  static constexpr std::size_t kMaxEntries = 8;

  // The parsed description; valid until the next call.
  const TDrawInfo& Get(LPCTSTR pStrImage, LPCTSTR pStrModify);
  std::size_t Size() const { return m_entries.size(); }

 private:
  struct Entry {
    CDuiString sModify;
    TDrawInfo info;  // its sDrawString is the description
  };
  std::vector<Entry> m_entries;  // most recently painted first
};

}  // namespace DuiLib
