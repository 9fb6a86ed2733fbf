/*
 * Keeps parsed draw strings in order of last use, so a repeated image and modify pair is not
 * parsed again.
 */
#include "uikit/UIDrawInfoCache.h"

#include <algorithm>

namespace DuiLib {

// The returned reference holds only until the next Get, which may move or drop entries.
const TDrawInfo& CDrawInfoCache::Get(LPCTSTR pStrImage, LPCTSTR pStrModify) {
  const wchar_t* image = pStrImage != nullptr ? pStrImage : L"";
  const wchar_t* modify = pStrModify != nullptr ? pStrModify : L"";
  auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
    return entry.info.sDrawString == image && entry.sModify == modify;
  });
  if (it == m_entries.end()) {
    // The last entry is the one unused the longest.
    if (m_entries.size() >= kMaxEntries) m_entries.pop_back();
    Entry entry;
    entry.sModify = modify;
    entry.info.Parse(image, pStrModify);
    m_entries.insert(m_entries.begin(), std::move(entry));
    return m_entries.front().info;
  }
  if (it != m_entries.begin()) std::rotate(m_entries.begin(), it, it + 1);
  return m_entries.front().info;
}

}  // namespace DuiLib
