#include "app/DeviceKindTable.h"

#include "headset/MorvantaHS6533Device.h"
#include "keyboard/MorvantaKeyboardDevice.h"
#include "mouse/MorvantaMouseDevice.h"
#include "mouse/MorvantaMousePadDevice.h"

namespace {

template <class Page>
CMorvantaUSBDevice* Create(hid::CHidBus* bus) {
  return new Page(bus);
}

}  // namespace

const std::array<DeviceKindRow, kDeviceKindCount> DeviceKindTable = {{
    {.kind = kDeviceKindMouse,
     .receiverKind = kDeviceKindMouseReceiver,
     .pageTag = L"MorvantaMouseDevice",
     .createPage = &Create<CMorvantaMouseDevice>,
     .keepsPageRow = true,
     .hasLogoLed = true,
     .followsWindowHidden = true,
     .followsWindowActive = true,
     .arrivedTrace = L"添加一个鼠标设备",
     .removedTrace = L"删除一个鼠标设备",
     .lostTrace = L"鼠标设备丢失"},
    {.kind = kDeviceKindKeyboard,
     .receiverKind = kDeviceKindKeyboardReceiver,
     .pageTag = L"MorvantaKeyboardDevice",
     .createPage = &Create<CMorvantaKeyboardDevice>,
     .keepsPageRow = true,
     .hasLogoLed = false,
     .followsWindowHidden = true,
     .followsWindowActive = true,
     .arrivedTrace = L"添加一个键盘设备",
     .removedTrace = L"删除一个键盘设备",
     .lostTrace = L"键盘设备丢失"},
    {.kind = kDeviceKindMousePad,
     .receiverKind = kDeviceKindNone,
     .pageTag = L"MorvantaMousePadDevice",
     .createPage = &Create<CMorvantaMousePadDevice>,
     .keepsPageRow = true,
     .hasLogoLed = false,
     .followsWindowHidden = false,
     .followsWindowActive = true,
     .arrivedTrace = L"添加一个鼠标垫设备",
     .removedTrace = L"删除一个鼠标垫设备",
     .lostTrace = nullptr},
    {.kind = kDeviceKindHeadset,
     .receiverKind = kDeviceKindNone,
     .pageTag = L"MorvantaHS6533Device",
     .createPage = &Create<CMorvantaHS6533Device>,
     .keepsPageRow = false,
     .hasLogoLed = false,
     .followsWindowHidden = false,
     .followsWindowActive = false,
     .arrivedTrace = nullptr,
     .removedTrace = nullptr,
     .lostTrace = nullptr},
}};

int KindSlotOfRow(int rowKind) {
  for (int i = 0; i < kDeviceKindCount; ++i) {
    if (DeviceKindTable[static_cast<size_t>(i)].OwnsRowKind(rowKind)) return i;
  }
  return -1;
}
