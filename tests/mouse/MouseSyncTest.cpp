// The mouse's sync readers on the cable and through the receiver, against the simulators.
#include <chrono>
#include <thread>

#include "MouseTestSupport.h"

namespace mousetest {
namespace {

template <class F>
bool WaitUntil(F done) {
  for (int i = 0; i < 400; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

class MouseSyncTest : public MouseFixture {
 protected:
  // Plugs the mouse (or its receiver), opens the command channel and the sync interface of
  // kind 2 (cable) or 6 (receiver).
  void Open(bool receiver) {
    Plug(receiver);
    m_plugged = true;
    const sim::CSimDevice& d = receiver ? static_cast<const sim::CSimDevice&>(*m_receiver) : *m_mouse;
    std::vector<hid::HidInterfaceInfo> list;
    m_hid.Enumerate(list);
    std::wstring path;
    for (const auto& i : list) {
      if (i.vendorId == d.VendorId() && i.productId == d.ProductId() && i.usagePage == 0x0C && i.usage == 0x01) path = i.path;
    }
    ASSERT_FALSE(path.empty());
    m_kind = receiver ? 6 : 2;
    m_page->OpenSyncInterface(path.c_str(), m_kind);
    ASSERT_TRUE(m_page->IsSyncThreadRunning(m_kind));
  }
  void Send(std::uint16_t code) {
    sim::CSimDevice& d = m_receiver ? static_cast<sim::CSimDevice&>(*m_receiver) : *m_mouse;
    const std::uint32_t before = m_page->SyncEventCount(m_kind);
    d.SendSyncEvent(code);
    ASSERT_TRUE(WaitUntil([&] { return m_page->SyncEventCount(m_kind) > before; })) << std::hex << code;
  }
  // A fresh mouse and page for the next case.
  void TearDownPage() {
    m_page.reset();
    if (m_plugged) {
      if (m_receiver) {
        m_simBus.Unplug(m_receiver);
      } else {
        m_simBus.Unplug(m_mouse);
      }
    }
    m_receiver.reset();
    m_mouse = std::make_shared<sim::CSimMouse>();
    m_page = std::make_unique<CMorvantaMouseDevice>(&m_hid);
    m_page->SetKindName(L"mouse");
    m_page->SetProfileId(kProfileId);
    m_page->SetLightFileIndex(1);
    m_plugged = false;
  }
  int ActiveStage() const { return m_page->ConfigBlock().bytes[12]; }
  int m_kind = 2;
  bool m_plugged = false;
};

TEST_F(MouseSyncTest, EventCodesAsATable) {
  struct Case {
    bool receiver;
    std::uint16_t code;
    std::uint32_t syncRequests;
    std::uint32_t refreshRequests;
    int profile;  // after the refresh
    int stage;    // active DPI stage byte after the refresh
  };
  const Case cases[] = {
      {false, 0x0401, 1, 0, 0, 0}, {false, 0x0402, 1, 0, 0, 0}, {true, 0x0401, 1, 0, 0, 0},
      {true, 0x0403, 0, 0, 0, 0},  // the receiver's 0x0403 is no profile event
      {false, 0x1123, 0, 1, 3, 2}, {true, 0x1123, 0, 1, 3, 2},
      {false, 0x1005, 0, 1, 5, 0},  // the stage stays as it was
      {true, 0x1234, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.code << (c.receiver ? " receiver" : " cable"));
    TearDownPage();
    Open(c.receiver);
    Send(c.code);
    EXPECT_EQ(m_page->DeviceSyncRequests(), c.syncRequests);
    EXPECT_EQ(m_page->PanelRefreshRequests(), c.refreshRequests);
    m_page->OnEntryRefresh();
    EXPECT_EQ(m_page->CurrentOnBoardProfile(), c.profile);
    EXPECT_EQ(ActiveStage(), c.stage);
  }
}

TEST_F(MouseSyncTest, ProfileEventsNeedTheCommandChannel) {
  Open(false);
  m_page->CloseCommandChannels();
  Send(0x1123);
  EXPECT_EQ(m_page->PanelRefreshRequests(), 0u);
  m_page->OnEntryRefresh();
  EXPECT_EQ(m_page->CurrentOnBoardProfile(), 0);
}

TEST_F(MouseSyncTest, ClosingTheInterfaceStopsItsReaderOnly) {
  Open(false);
  m_page->CloseSyncInterface(6);
  EXPECT_TRUE(m_page->IsSyncThreadRunning(2));
  m_page->CloseSyncInterface(2);
  EXPECT_FALSE(m_page->IsSyncThreadRunning(2));
}

}  // namespace
}  // namespace mousetest
