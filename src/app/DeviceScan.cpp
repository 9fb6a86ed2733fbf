#include "app/DeviceScan.h"

#include <algorithm>

#include "device/TextUtils.h"

CDeviceScan::CDeviceScan(CHidRowList& rows, IHidInterfaceSource& source)
    : m_rows(rows), m_source(source) {}

HidInterfaceRow CDeviceScan::CandidateFromPath(const std::wstring& path) {
  HidInterfaceRow candidate;
  candidate.devicePath = CDuiString(path);
  candidate.vid = ParseVid(candidate.devicePath);
  candidate.pid = ParsePid(candidate.devicePath);
  candidate.mi = ParseInterfaceNumber(candidate.devicePath);
  candidate.col = ParseCollection(candidate.devicePath);
  return candidate;
}

namespace {

// The parts of an interface a pass looks at.
bool SameListing(const std::vector<hid::HidInterfaceInfo>& a, const std::vector<hid::HidInterfaceInfo>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const hid::HidInterfaceInfo& x, const hid::HidInterfaceInfo& y) {
    return x.vendorId == y.vendorId && x.productId == y.productId && x.usagePage == y.usagePage &&
           x.usage == y.usage && x.path == y.path;
  });
}

}  // namespace

ScanPassResult CDeviceScan::RunPass(const ScanArrivalSink& onArrived) {
  m_present.clear();
  if (!m_source.Enumerate(m_present)) {
    return ScanPassResult{};
  }
  const std::uint64_t generation = m_rows.Generation();
  if (m_settled && generation == m_settledGeneration && SameListing(m_present, m_settledListing)) {
    ScanPassResult unchanged;
    unchanged.enumerated = true;
    return unchanged;
  }
  ScanPassResult result = RunPass(m_present, onArrived);
  m_settled = !result.stopped && m_rows.Generation() == generation;
  if (m_settled) {
    m_settledListing = m_present;
    m_settledGeneration = generation;
  }
  return result;
}

ScanPassResult CDeviceScan::RunPass(const std::vector<hid::HidInterfaceInfo>& present,
                                    const ScanArrivalSink& onArrived) {
  ScanPassResult result;
  result.enumerated = true;

  // Arrivals: the path's own numbers decide whether the interface is wanted at all; its
  // attributes and top-level usage then decide which row it takes.
  for (const hid::HidInterfaceInfo& info : present) {
    HidInterfaceRow candidate = CandidateFromPath(info.path);
    if (!m_rows.IsWantedDevicePath(candidate)) {
      continue;
    }
    candidate.vid = info.vendorId;
    candidate.pid = info.productId;
    candidate.usagePage = info.usagePage;
    candidate.usage = info.usage;
    const int index = m_rows.ClaimDeviceEntry(candidate);
    if (index < 0) {
      continue;
    }
    result.arrived.push_back(index);
    if (onArrived && !onArrived(index)) {
      result.stopped = true;
      break;
    }
  }
  std::sort(result.arrived.begin(), result.arrived.end());
  if (result.stopped) {
    return result;
  }

  // Removals: a bound row whose path is no longer listed. Presence is decided by the listing,
  // never by opening the node: node numbers are reused by the next device plugged in.
  const std::vector<HidInterfaceRow> rows = m_rows.Snapshot();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].attached == 0) {
      continue;
    }
    const std::wstring& bound = rows[i].devicePath.str();
    const bool listed = std::any_of(present.begin(), present.end(),
                                    [&](const hid::HidInterfaceInfo& info) { return hid::SamePath(info.path, bound); });
    if (listed) {
      continue;
    }
    if (m_rows.ReleaseRow(i)) {
      result.removed.push_back(static_cast<int>(i));
    }
  }
  return result;
}
