// The main window's working copy of the supported-interface table. The device scan binds and
// frees its rows from its own thread while the UI thread reads them, so every access goes through
// the list's lock and rows leave it only as copies.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstddef>
#include <vector>

#include "device/DeviceInterfaceRow.h"
#include "platform/Sync.h"

class CHidRowList {
 public:
  // Replaces the rows with the supported-interface table, all free.
  void AssignTable();
  void Assign(std::vector<HidInterfaceRow> rows);

  std::size_t Size() const;
  // A copy of row index; false when there is no such row.
  bool GetRow(std::size_t index, HidInterfaceRow& out) const;
  std::vector<HidInterfaceRow> Snapshot() const;

  // True when no row is free.
  bool AllDevicesPresent() const;
  // True when some supported-interface table row has these path numbers and a row of this list
  // with them is free.
  bool IsWantedDevicePath(const HidInterfaceRow& candidate) const;
  // Binds the candidate to the first free row with its vendor, product, collection, interface,
  // usage page and usage; the candidate takes that table row's kind and role. Returns the row's
  // index, or -1 when no free row matches.
  int ClaimDeviceEntry(HidInterfaceRow& candidate);
  // Frees row index (attached 0, empty path). False when the row was not attached.
  bool ReleaseRow(std::size_t index);
  // Counts the changes to the rows (assignments, bindings, releases): equal counts mean the
  // rows are as they were.
  std::uint64_t Generation() const { return m_generation.load(); }

 private:
  mutable platform::CCriticalSection m_lock;
  std::vector<HidInterfaceRow> m_rows;
  std::atomic<std::uint64_t> m_generation{0};
};
