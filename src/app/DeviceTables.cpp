#include "app/DeviceTables.h"

namespace {

constexpr const wchar_t* kOptionXml = L"XML\\CustomControlXML\\DeviceOption.xml";
constexpr const wchar_t* kOptionGroup = L"tab_header_device";
constexpr const wchar_t* kPowerSwitch = L"device_power_switch";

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
    {.vid = 0x320F, .pid = 0x5055, .mi = 1, .col = 4, .deviceType = kDeviceKindKeyboard, .role = kRoleMain,
     .usagePage = 0xFF1C, .usage = 0x92, .hasPartner = 1, .partnerRow = 2},
    {.vid = 0x320F, .pid = 0x5055, .mi = 1, .col = 3, .deviceType = kDeviceKindKeyboard, .role = kRoleSecondary,
     .usagePage = 0x0C, .usage = 1, .hasPartner = 1, .partnerRow = 3},
    // Keyboard through its 2.4 GHz receiver.
    {.vid = 0x320F, .pid = 0x5088, .mi = 1, .col = 4, .deviceType = kDeviceKindKeyboardReceiver, .role = kRoleMain,
     .usagePage = 0xFF1C, .usage = 0x92, .hasPartner = 1, .partnerRow = 0},
    {.vid = 0x320F, .pid = 0x5088, .mi = 1, .col = 3, .deviceType = kDeviceKindKeyboardReceiver, .role = kRoleSecondary,
     .usagePage = 0x0C, .usage = 1, .hasPartner = 1, .partnerRow = 1},
    // Mouse on its cable (an identity no real interface has: the mouse page's own).
    {.vid = 0, .pid = 0, .mi = 1, .col = 4, .deviceType = kDeviceKindMouse, .role = kRoleMain,
     .usagePage = 0xFF1C, .usage = 0x92, .hasPartner = 1, .partnerRow = 6},
    {.vid = 0, .pid = 0, .mi = 1, .col = 3, .deviceType = kDeviceKindMouse, .role = kRoleSecondary,
     .usagePage = 0x0C, .usage = 1, .hasPartner = 1, .partnerRow = 7},
    // Mouse through its receiver.
    {.vid = 0x320F, .pid = 0x221D, .mi = 1, .col = 4, .deviceType = kDeviceKindMouseReceiver, .role = kRoleMain,
     .usagePage = 0xFF1C, .usage = 0x92, .hasPartner = 1, .partnerRow = 4},
    {.vid = 0x320F, .pid = 0x221D, .mi = 1, .col = 3, .deviceType = kDeviceKindMouseReceiver, .role = kRoleSecondary,
     .usagePage = 0x0C, .usage = 1, .hasPartner = 1, .partnerRow = 5},
    // Mouse pad.
    {.vid = 0x320F, .pid = 0x1004, .mi = 1, .col = 4, .deviceType = kDeviceKindMousePad, .role = kRoleMain,
     .usagePage = 0xFF1C, .usage = 0x92, .hasPartner = 0, .partnerRow = 0},
    {.vid = 0x320F, .pid = 0x1004, .mi = 1, .col = 3, .deviceType = kDeviceKindMousePad, .role = kRoleSecondary,
     .usagePage = 0x0C, .usage = 1, .hasPartner = 0, .partnerRow = 0},
    // Headset: one interface without collections.
    {.vid = 0x0C76, .pid = 0x1630, .mi = 3, .col = 0, .deviceType = kDeviceKindHeadset, .role = kRoleMain,
     .usagePage = 0x0C, .usage = 1, .hasPartner = 0, .partnerRow = 0},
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
