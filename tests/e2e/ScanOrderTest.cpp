// A keyboard on its cable whose receiver is plugged in too, both present when the program starts:
// the scan sees both in its first pass, in either order of the system's listing, and the keyboard
// must end up working on its cable with its entry shown, as when the two arrive one after another.
#include <gtest/gtest.h>

#include <memory>

#include "ProgramTestSupport.h"
#include "app/MainWnd.h"
#include "app/ProgramEntry.h"
#include "device/DeviceInterfaceRow.h"
#include "device/MorvantaUSBDevice.h"
#include "platform/Window.h"
#include "panels/DeviceOptionUI.h"
#include "sim/SimKinds.h"
#include "sim/SimReceiver.h"
#include "uikit/UIContainer.h"

using namespace e2e;

namespace {

constexpr int kKeyboardEntry = 1;
constexpr int kKeyboardReceiverRow = 2;

class ScanOrderTest : public ::testing::TestWithParam<bool> {
 protected:
  static void SetUpTestSuite() { UsePrivateFolders(); }
  void TearDown() override {
    if (m_f.Program().MainWnd() != nullptr && platform::IsWindow(m_f.Wnd().GetHWND())) m_f.CloseAndRun();
  }

  bool RowAttached(int index) {
    HidInterfaceRow row;
    return m_f.Wnd().HidRows().GetRow(static_cast<size_t>(index), row) && row.attached != 0;
  }
  CDeviceOptionUI* KeyboardEntry() {
    auto* list = static_cast<DuiLib::CContainerUI*>(m_f.Wnd().GetPaintManager().FindControl(L"device_select_layout"));
    if (list == nullptr || list->GetCount() <= kKeyboardEntry) return nullptr;
    return static_cast<CDeviceOptionUI*>(list->GetItemAt(kKeyboardEntry)->GetInterface(L"DeviceOption"));
  }

  CProgramFixture m_f;
};

TEST_P(ScanOrderTest, CableAndReceiverInOnePassLeaveTheKeyboardOnItsCable) {
  const bool cableListedFirst = GetParam();
  auto keyboard = std::make_shared<sim::CSimKeyboard>();
  auto receiver = sim::CSimReceiver::ForKeyboard(keyboard);
  // The simulated bus lists its interfaces in the order the devices were plugged in.
  if (cableListedFirst) {
    m_f.sim.Plug(keyboard);
    m_f.sim.Plug(receiver);
  } else {
    m_f.sim.Plug(receiver);
    m_f.sim.Plug(keyboard);
  }
  ASSERT_EQ(m_f.Start(), kExitOk);
  ASSERT_TRUE(m_f.PumpUntil([&] { return m_f.Wnd().FirstPassSeen(); }));
  ASSERT_TRUE(RowAttached(0));
  ASSERT_TRUE(RowAttached(kKeyboardReceiverRow)) << "the first pass saw the receiver too";
  ASSERT_EQ(m_f.Wnd().PagesOf(kDeviceKindKeyboard).size(), 1u);
  CMorvantaUSBDevice* page = m_f.Wnd().PagesOf(kDeviceKindKeyboard)[0];
  ASSERT_TRUE(m_f.PumpUntil([&] { return page->IsCommandOpen() && KeyboardEntry()->IsShown(); }))
      << "the keyboard's entry is shown";
  EXPECT_FALSE(page->IsCommandReceiverMode()) << "works on its cable";
  EXPECT_EQ(page->CommandTransport().GetChunkSize(), 56) << "wired link mode";
  EXPECT_TRUE(page->CommandTransport().IsChannelOpen(TransportLink::Cable));
}

INSTANTIATE_TEST_SUITE_P(BothListingOrders, ScanOrderTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "CableListedFirst" : "ReceiverListedFirst";
                         });

}  // namespace
