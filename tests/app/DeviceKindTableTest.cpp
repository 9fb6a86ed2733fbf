#include "app/DeviceKindTable.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/DeviceTables.h"
#include "device/MorvantaUSBDevice.h"

namespace {

TEST(DeviceKindTableTest, EveryInterfaceAndOptionRowBelongsToOneKind) {
  for (const HidInterfaceRow& r : HidInterfaceTable) {
    const int slot = KindSlotOfRow(r.deviceType);
    ASSERT_GE(slot, 0) << r.deviceType;
    EXPECT_TRUE(DeviceKindTable[static_cast<size_t>(slot)].OwnsRowKind(r.deviceType));
  }
  for (const DeviceOptionRow& o : DeviceOptionTable) {
    const int slot = KindSlotOfRow(o.deviceType);
    ASSERT_GE(slot, 0) << o.deviceType;
    EXPECT_EQ(DeviceKindTable[static_cast<size_t>(slot)].kind, o.deviceType) << "an entry shows its page's own kind";
  }
  EXPECT_EQ(KindSlotOfRow(kDeviceKindNone), -1);
  EXPECT_EQ(KindSlotOfRow(kDeviceKindHub), -1);
}

TEST(DeviceKindTableTest, ReceiverRowsAreTheirKindsReceiverAndNoOtherKinds) {
  for (const DeviceKindRow& k : DeviceKindTable) {
    SCOPED_TRACE(k.pageTag);
    EXPECT_FALSE(IsReceiverKind(k.kind));
    EXPECT_EQ(k.HasReceiver(), IsReceiverKind(k.receiverKind));
    if (k.HasReceiver()) EXPECT_EQ(KindSlotOfRow(k.receiverKind), KindSlotOfRow(k.kind));
    // Two-connection kinds name the loss of one connection.
    EXPECT_EQ(k.HasReceiver(), k.lostTrace != nullptr);
  }
}

TEST(DeviceKindTableTest, EachKindCreatesThePageOfItsSkinTag) {
  for (const DeviceKindRow& k : DeviceKindTable) {
    std::unique_ptr<CMorvantaUSBDevice> page(k.createPage(nullptr));
    ASSERT_NE(page, nullptr) << k.pageTag;
    EXPECT_EQ(CDuiString(page->GetClass()), CDuiString(k.pageTag));
    EXPECT_EQ(page->GetInterface(k.pageTag), static_cast<void*>(page.get()));
    EXPECT_EQ(page->GetInterface(L"MorvantaUSBDevice"), static_cast<void*>(page.get()));
  }
}

}  // namespace
