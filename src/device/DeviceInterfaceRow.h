// One row of the supported-interface table: which model an interface belongs
// to, which interface and top-level collection it is, and whether an interface path is bound.
// The device pages keep a copy of their row; the main window keeps the table.
#pragma once

#include <cstdint>

#include "panels/DeviceKind.h"
#include "uikit/UIString.h"

// Interface roles.
inline constexpr std::uint16_t kRoleMain = 0;          // the command channel
inline constexpr std::uint16_t kRoleSecondary = 0xFF;  // the sync channel

struct HidInterfaceRow {
  std::uint16_t vid = 0;
  std::uint16_t pid = 0;
  std::uint16_t mi = 0;          // interface number ("&mi_" in the path)
  std::uint16_t col = 0;         // top-level collection number ("&col" in the path), 0 for none
  std::uint16_t deviceType = 0;  // DeviceKind
  std::uint16_t role = 0;        // kRoleMain or kRoleSecondary
  std::uint16_t attached = 0;    // 1 while a path is bound
  std::uint16_t usagePage = 0;
  std::uint16_t usage = 0;
  std::uint16_t hasPartner = 0;  // 1: the same interface on the other connection is partnerRow
  std::uint16_t partnerRow = 0;
  CDuiString devicePath;

  bool IsFree() const { return attached == 0 && devicePath.IsEmpty(); }
};
