#include "app/DeviceTables.h"

namespace {

constexpr const wchar_t* kOptionXml = L"XML\\CustomControlXML\\DeviceOption.xml";
constexpr const wchar_t* kOptionGroup = L"tab_header_device";
constexpr const wchar_t* kPowerSwitch = L"device_power_switch";

HidInterfaceRow MakeRow(std::uint16_t vid, std::uint16_t pid, std::uint16_t mi, std::uint16_t col,
                        std::uint16_t deviceType, std::uint16_t role, std::uint16_t usagePage,
                        std::uint16_t usage, std::uint16_t hasPartner, std::uint16_t partnerRow) {
  HidInterfaceRow row;
  row.vid = vid;
  row.pid = pid;
  row.mi = mi;
  row.col = col;
  row.deviceType = deviceType;
  row.role = role;
  row.usagePage = usagePage;
  row.usage = usage;
  row.hasPartner = hasPartner;
  row.partnerRow = partnerRow;
  return row;
}

}  // namespace

// The mouse row carries the zero identity of the wired mouse interface rows: a mouse is reached
// through its receiver rows, whose partners carry that identity.
const std::array<DeviceOptionRow, kDeviceOptionTableCount> DeviceOptionTable = {{
    {kOptionXml, kOptionGroup, kPowerSwitch, L"mouse", 1, 0, 0, kDeviceKindMouse, 0},
    {kOptionXml, kOptionGroup, kPowerSwitch, L"keyboard", 0, 0x320F, 0x5055, kDeviceKindKeyboard, 0},
    {kOptionXml, kOptionGroup, kPowerSwitch, L"MousePad", 2, 0x320F, 0x1004, kDeviceKindMousePad, 0},
    {kOptionXml, kOptionGroup, kPowerSwitch, L"HD", 3, 0x0C76, 0x1630, kDeviceKindHeadset, 0},
}};

const std::array<DevicePageRow, kDevicePageTableCount> DevicePageTable = {{
    {15, 11, 1, -1, L"XML\\DeviceXml\\mousedevice.xml", L"tavix_light"},
    {170, 170, 0, -1, L"XML\\DeviceXml\\keyboarddevice.xml", L"tavix_light"},
    {15, 0, 0, -1, L"XML\\DeviceXml\\mousepaddevice.xml", L"tavix_light"},
    {13, 0, 0, -1, L"XML\\DeviceXml\\hs6533device.xml", L"tavix_light"},
}};

// The project codes and the pad's model code are the maker's firmware names; nothing in the
// program reads meaning into them, the settings window only shows them and hands them on.
const std::array<UpdateTargetRow, kUpdateTargetTableCount> UpdateTargetTable = {{
    {1, 1, 0, L"TAVIX", L"LMR-MS-A1", L"MS", L"MS", L""},
    {1, 1, 0, L"TAVIX", L"LMR-TZ40-K1", L"LOMAR TZ40", L"LOMAR TZ40", L""},
    {2, 1, 0, L"TAVIX", L"LMR-MP-P1", L"MP1004", L"MP1004", L""},
    {0, 1, 0, L"TAVIX", L"ALL", L"LOMAR TZ40", L"AP", L"V" LOMAR_APP_VERSION},
}};

const std::array<HidInterfaceRow, kHidInterfaceTableCount> HidInterfaceTable = {{
    // Keyboard on its cable: command channel and sync channel.
    MakeRow(0x320F, 0x5055, 1, 4, kDeviceKindKeyboard, kRoleMain, 0xFF1C, 0x92, 1, 2),
    MakeRow(0x320F, 0x5055, 1, 3, kDeviceKindKeyboard, kRoleSecondary, 0x0C, 1, 1, 3),
    // Keyboard through its 2.4 GHz receiver.
    MakeRow(0x320F, 0x5088, 1, 4, kDeviceKindKeyboardReceiver, kRoleMain, 0xFF1C, 0x92, 1, 0),
    MakeRow(0x320F, 0x5088, 1, 3, kDeviceKindKeyboardReceiver, kRoleSecondary, 0x0C, 1, 1, 1),
    // Mouse on its cable (an identity no real interface has: the mouse page's own).
    MakeRow(0, 0, 1, 4, kDeviceKindMouse, kRoleMain, 0xFF1C, 0x92, 1, 6),
    MakeRow(0, 0, 1, 3, kDeviceKindMouse, kRoleSecondary, 0x0C, 1, 1, 7),
    // Mouse through its receiver.
    MakeRow(0x320F, 0x221D, 1, 4, kDeviceKindMouseReceiver, kRoleMain, 0xFF1C, 0x92, 1, 4),
    MakeRow(0x320F, 0x221D, 1, 3, kDeviceKindMouseReceiver, kRoleSecondary, 0x0C, 1, 1, 5),
    // Mouse pad.
    MakeRow(0x320F, 0x1004, 1, 4, kDeviceKindMousePad, kRoleMain, 0xFF1C, 0x92, 0, 0),
    MakeRow(0x320F, 0x1004, 1, 3, kDeviceKindMousePad, kRoleSecondary, 0x0C, 1, 0, 0),
    // Headset: one interface without collections.
    MakeRow(0x0C76, 0x1630, 3, 0, kDeviceKindHeadset, kRoleMain, 0x0C, 1, 0, 0),
}};

int FindOptionRow(int vid, int pid, int deviceType, int sub) {
  for (int i = 0; i < kDeviceOptionTableCount; ++i) {
    const DeviceOptionRow& row = DeviceOptionTable[i];
    if (row.vid == vid && row.pid == pid && row.deviceType == deviceType && row.sub == sub) {
      return i;
    }
  }
  return -1;
}

int FindHidRow(int vid, int pid, int deviceType, int role) {
  for (int i = 0; i < kHidInterfaceTableCount; ++i) {
    const HidInterfaceRow& row = HidInterfaceTable[i];
    if (row.vid == vid && row.pid == pid && row.deviceType == deviceType && row.role == role) {
      return i;
    }
  }
  return -1;
}
