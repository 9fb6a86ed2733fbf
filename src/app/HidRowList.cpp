#include "app/HidRowList.h"

#include <utility>

#include "app/DeviceTables.h"

namespace {

bool SamePathNumbers(const HidInterfaceRow& a, const HidInterfaceRow& b) {
  return a.vid == b.vid && a.pid == b.pid && a.col == b.col && a.mi == b.mi;
}

bool SameInterface(const HidInterfaceRow& a, const HidInterfaceRow& b) {
  return SamePathNumbers(a, b) && a.usagePage == b.usagePage && a.usage == b.usage;
}

}  // namespace

void CHidRowList::AssignTable() {
  Assign(std::vector<HidInterfaceRow>(HidInterfaceTable.begin(), HidInterfaceTable.end()));
}

void CHidRowList::Assign(std::vector<HidInterfaceRow> rows) {
  platform::CSingleLock lock(m_lock);
  m_rows = std::move(rows);
  ++m_generation;
}

std::size_t CHidRowList::Size() const {
  platform::CSingleLock lock(m_lock);
  return m_rows.size();
}

bool CHidRowList::GetRow(std::size_t index, HidInterfaceRow& out) const {
  platform::CSingleLock lock(m_lock);
  if (index >= m_rows.size()) {
    return false;
  }
  out = m_rows[index];
  return true;
}

std::vector<HidInterfaceRow> CHidRowList::Snapshot() const {
  platform::CSingleLock lock(m_lock);
  return m_rows;
}

bool CHidRowList::AllDevicesPresent() const {
  platform::CSingleLock lock(m_lock);
  for (const HidInterfaceRow& row : m_rows) {
    if (row.IsFree()) {
      return false;
    }
  }
  return true;
}

bool CHidRowList::IsWantedDevicePath(const HidInterfaceRow& candidate) const {
  bool inTable = false;
  for (const HidInterfaceRow& row : HidInterfaceTable) {
    if (SamePathNumbers(row, candidate)) {
      inTable = true;
      break;
    }
  }
  if (!inTable) {
    return false;
  }
  platform::CSingleLock lock(m_lock);
  for (const HidInterfaceRow& row : m_rows) {
    if (SamePathNumbers(row, candidate) && row.IsFree()) {
      return true;
    }
  }
  return false;
}

int CHidRowList::ClaimDeviceEntry(HidInterfaceRow& candidate) {
  const HidInterfaceRow* tableRow = nullptr;
  for (const HidInterfaceRow& row : HidInterfaceTable) {
    if (SameInterface(row, candidate)) {
      tableRow = &row;
      break;
    }
  }
  if (tableRow == nullptr) {
    return -1;
  }
  platform::CSingleLock lock(m_lock);
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    HidInterfaceRow& row = m_rows[i];
    if (SameInterface(row, candidate) && row.IsFree()) {
      candidate.deviceType = tableRow->deviceType;
      candidate.role = tableRow->role;
      row.attached = 1;
      row.devicePath = candidate.devicePath;
      ++m_generation;
      return static_cast<int>(i);
    }
  }
  return -1;
}

bool CHidRowList::ReleaseRow(std::size_t index) {
  platform::CSingleLock lock(m_lock);
  if (index >= m_rows.size() || m_rows[index].attached == 0) {
    return false;
  }
  m_rows[index].attached = 0;
  m_rows[index].devicePath = CDuiString();
  ++m_generation;
  return true;
}
