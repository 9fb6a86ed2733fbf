// The firmware and version list the settings window shows, the supported-models record sent to
// an outside tool, and the desktop settings the device page's links open.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/DeviceTables.h"

// What the list needs of one device-list entry, in list order.
struct FirmwareEntry {
  bool hasPage = false;
  bool shown = false;
  int vid = 0;
  int pid = 0;
  int deviceType = 0;
  int role = 0;
  bool open = false;      // the page's command transport
  bool receiver = false;  // open in receiver mode
  int wiredVersion = 0;   // version number of the channels' HID attributes
  int receiverVersion = 0;
};

inline constexpr std::size_t kModelListReportSize = 1024;
inline constexpr unsigned long kCopyDataModelList = 5;

// Refreshes rows (grown to one per UpdateTargetTable row, never shrunk) from the table, the
// entries and the installed application version (the last row).
void BuildFirmwareList(std::vector<UpdateTargetRow>& rows, const std::vector<FirmwareEntry>& entries,
                       int installedVersion);
// The rows a settings window lists: those whose version is not 0, in table order.
std::vector<UpdateTargetRow> ConnectedRows(const std::vector<UpdateTargetRow>& rows);

// The 1024-byte record of the supported models: 2, 3, 0, 2, the row count, then vid, pid and
// device type of each DeviceOptionTable row, little-endian 32-bit; zero to the end.
std::array<std::uint8_t, kModelListReportSize> BuildModelListReport();

// The program and arguments that open the desktop's keyboard (link 0) or mouse (link 1)
// settings for a desktop name as XDG_CURRENT_DESKTOP gives it; empty program when none is known.
struct SettingsCommand {
  std::string program;
  std::vector<std::string> args;
};
SettingsCommand DesktopSettingsCommand(int link, const std::string& desktop);
