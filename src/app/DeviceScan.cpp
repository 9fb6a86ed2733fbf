#include "app/DeviceScan.h"

#include <algorithm>
#include <cwctype>
#include <string_view>

namespace {

// The hexadecimal number that follows key in the path, searched without regard to case; 0 when
// the key is absent or no digit follows. Only the low 16 bits are kept.
std::uint16_t ParsePathNumber(std::wstring_view path, std::wstring_view key) {
  auto lower = [](wchar_t c) { return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))); };
  auto it = std::search(path.begin(), path.end(), key.begin(), key.end(),
                        [&](wchar_t a, wchar_t b) { return lower(a) == lower(b); });
  if (it == path.end()) {
    return 0;
  }
  std::uint32_t value = 0;
  for (it += static_cast<std::ptrdiff_t>(key.size()); it != path.end(); ++it) {
    const wchar_t c = lower(*it);
    std::uint32_t digit = 0;
    if (c >= L'0' && c <= L'9') {
      digit = static_cast<std::uint32_t>(c - L'0');
    } else if (c >= L'a' && c <= L'f') {
      digit = static_cast<std::uint32_t>(c - L'a' + 10);
    } else {
      break;
    }
    value = ((value << 4) | digit) & 0xFFFFu;
  }
  return static_cast<std::uint16_t>(value);
}

}  // namespace

CDeviceScan::CDeviceScan(CHidRowList& rows, IHidInterfaceSource& source)
    : m_rows(rows), m_source(source) {}

HidInterfaceRow CDeviceScan::CandidateFromPath(const HidInterfaceInfo& info) {
  HidInterfaceRow candidate;
  candidate.vid = ParsePathNumber(info.path, L"vid_");
  candidate.pid = ParsePathNumber(info.path, L"pid_");
  candidate.mi = ParsePathNumber(info.path, L"&mi_");
  candidate.col = ParsePathNumber(info.path, L"&col");
  candidate.devicePath = CDuiString(info.path);
  return candidate;
}

ScanPassResult CDeviceScan::RunPass() {
  m_present.clear();
  if (!m_source.Enumerate(m_present)) {
    return ScanPassResult{};
  }
  return RunPass(m_present);
}

ScanPassResult CDeviceScan::RunPass(const std::vector<HidInterfaceInfo>& present) {
  ScanPassResult result;
  result.enumerated = true;

  // Arrivals: the path's own numbers decide whether the interface is wanted at all; its
  // attributes and top-level usage then decide which row it takes.
  for (const HidInterfaceInfo& info : present) {
    HidInterfaceRow candidate = CandidateFromPath(info);
    if (!m_rows.IsWantedDevicePath(candidate)) {
      continue;
    }
    candidate.vid = info.vid;
    candidate.pid = info.pid;
    candidate.usagePage = info.usagePage;
    candidate.usage = info.usage;
    const int index = m_rows.ClaimDeviceEntry(candidate);
    if (index >= 0) {
      result.arrived.push_back(index);
    }
  }
  std::sort(result.arrived.begin(), result.arrived.end());

  // Removals: a bound row whose path is no longer listed. Presence is decided by the listing,
  // never by opening the node: node numbers are reused by the next device plugged in.
  const std::vector<HidInterfaceRow> rows = m_rows.Snapshot();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].attached == 0) {
      continue;
    }
    const std::wstring& bound = rows[i].devicePath.str();
    const bool listed = std::any_of(present.begin(), present.end(),
                                    [&](const HidInterfaceInfo& info) { return info.path == bound; });
    if (listed) {
      continue;
    }
    if (m_rows.ReleaseRow(i)) {
      result.removed.push_back(static_cast<int>(i));
    }
  }
  return result;
}
