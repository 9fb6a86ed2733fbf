// The command transport's links: opening on the cable or through the receiver, moving between
// them and closing; and a sync transport's two links, each open or closed on its own.
#include <gtest/gtest.h>

#include "SimFixture.h"
#include "sim/SimKinds.h"
#include "sim/SimReceiver.h"

namespace {

using hidtest::CSimFixture;

// Drives CHidTransport against a simulated keyboard on the cable and a simulated receiver made for
// that keyboard, both plugged into one simulated bus. The constructor looks up the command path of
// each device, and the tests open, move and close links by those paths, then ask the transport
// which channels are open. The first two tests cover the command side, where one link at a time
// carries the commands; the last covers the sync side, where both links can be open together.
class TransportLinksTest : public CSimFixture {
 protected:
  TransportLinksTest() {
    m_keyboard = std::make_shared<sim::CSimKeyboard>();
    m_receiver = sim::CSimReceiver::ForKeyboard(m_keyboard);
    m_simBus.Plug(m_keyboard);
    m_simBus.Plug(m_receiver);
    m_cable = CommandPath(*m_keyboard);
    m_viaReceiver = CommandPath(*m_receiver);
  }

  std::shared_ptr<sim::CSimKeyboard> m_keyboard;
  std::shared_ptr<sim::CSimReceiver> m_receiver;
  std::wstring m_cable;
  std::wstring m_viaReceiver;
  CHidTransport m_transport{&m_hid};
};

TEST_F(TransportLinksTest, OpeningSetsTheLinkModeOfTheLinkAndAnOpenTransportStaysAsItIs) {
  struct Case {
    CommandLink link;
    bool receiverMode;
    int chunk;
  };
  // The link argument decides the chunk size, not the path: the same cable path gives 24 when
  // opened as Only and 56 when opened as Cable. Since Receiver also uses 24, the chunk size alone
  // does not tell the links apart.
  for (const Case c : {Case{CommandLink::Only, false, 24}, Case{CommandLink::Cable, false, 56},
                       Case{CommandLink::Receiver, true, 24}}) {
    CHidTransport t(&m_hid);
    const std::wstring& path = c.link == CommandLink::Receiver ? m_viaReceiver : m_cable;
    ASSERT_TRUE(t.Open(path.c_str(), c.link));
    EXPECT_EQ(t.IsOpen(), 1);
    EXPECT_EQ(t.IsReceiverMode(), c.receiverMode);
    EXPECT_EQ(t.GetChunkSize(), c.chunk);
    EXPECT_EQ(t.IsChannelOpen(TransportLink::Receiver), c.receiverMode);
    EXPECT_EQ(t.IsChannelOpen(TransportLink::Cable), !c.receiverMode);
    // The refused second Open must not disturb the link already open, which the info block read
    // after it proves.
    EXPECT_FALSE(t.Open(path.c_str(), c.link)) << "already open";
    std::uint8_t info[37];
    EXPECT_EQ(t.ReadInfoBlock(info), 1);
  }
  // A fresh transport is needed here, because one that is already open refuses even a good path.
  CHidTransport t(&m_hid);
  EXPECT_FALSE(t.Open(L"no such path", CommandLink::Cable));
  EXPECT_EQ(t.IsOpen(), 0);
}

TEST_F(TransportLinksTest, MovingToTheReceiverClosesTheCableAndBackKeepsTheReceiverUntilClosed) {
  ASSERT_TRUE(m_transport.Open(m_cable.c_str(), CommandLink::Cable));
  ASSERT_TRUE(m_transport.MoveTo(m_viaReceiver.c_str(), TransportLink::Receiver));
  EXPECT_TRUE(m_transport.IsReceiverMode());
  EXPECT_FALSE(m_transport.IsChannelOpen(TransportLink::Cable)) << "no handle stays on a pulled cable";
  std::uint8_t info[37];
  EXPECT_EQ(m_transport.ReadInfoBlock(info), 1);

  // The two directions differ: moving to the receiver drops the cable handle at once, while moving
  // back leaves the receiver open beside the cable until CloseUnusedReceiver is called.
  ASSERT_TRUE(m_transport.MoveTo(m_cable.c_str(), TransportLink::Cable));
  EXPECT_FALSE(m_transport.IsReceiverMode());
  EXPECT_EQ(m_transport.GetChunkSize(), 56);
  EXPECT_TRUE(m_transport.IsChannelOpen(TransportLink::Receiver));
  m_transport.CloseUnusedReceiver();
  EXPECT_FALSE(m_transport.IsChannelOpen(TransportLink::Receiver));
  EXPECT_TRUE(m_transport.IsChannelOpen(TransportLink::Cable));

  // Only the cable is open at this point. A failed move does not fall back to it, so the caller
  // has to Open again.
  EXPECT_FALSE(m_transport.MoveTo(L"no such path", TransportLink::Receiver));
  EXPECT_EQ(m_transport.IsOpen(), 0) << "a failed move leaves the transport closed";
  ASSERT_TRUE(m_transport.Open(m_cable.c_str(), CommandLink::Cable));
  m_transport.Close();
  EXPECT_EQ(m_transport.IsOpen(), 0);
  EXPECT_FALSE(m_transport.IsChannelOpen(TransportLink::Cable));
  EXPECT_EQ(m_transport.BeginTransfer(), 0);
}

TEST_F(TransportLinksTest, SyncLinksOpenAndCloseEachOnItsOwn) {
  const std::wstring cableSync = FindPath(m_keyboard->VendorId(), m_keyboard->ProductId(), 0x0C, 0x01);
  const std::wstring receiverSync = FindPath(m_receiver->VendorId(), m_receiver->ProductId(), 0x0C, 0x01);
  // An empty path would make the opens below fail for the wrong reason, so the lookups are checked
  // first.
  ASSERT_FALSE(cableSync.empty());
  ASSERT_FALSE(receiverSync.empty());
  CHidTransport sync(&m_hid);
  sync.OpenSyncLink(receiverSync.c_str(), TransportLink::Receiver);
  EXPECT_TRUE(sync.IsSyncLinkOpen(TransportLink::Receiver));
  EXPECT_FALSE(sync.IsSyncLinkOpen(TransportLink::Cable));
  sync.OpenSyncLink(cableSync.c_str(), TransportLink::Cable);
  EXPECT_TRUE(sync.IsSyncLinkOpen(TransportLink::Cable));
  sync.OpenSyncLink(L"no such path", TransportLink::Cable);  // open already: nothing happens
  EXPECT_TRUE(sync.IsChannelOpen(TransportLink::Cable));
  sync.CloseSyncLink(TransportLink::Receiver);
  EXPECT_FALSE(sync.IsSyncLinkOpen(TransportLink::Receiver));
  EXPECT_FALSE(sync.IsChannelOpen(TransportLink::Receiver));
  EXPECT_TRUE(sync.IsSyncLinkOpen(TransportLink::Cable));
  // The receiver link was closed above, so the bad path is really tried this time, unlike the one
  // given to the open cable link.
  sync.OpenSyncLink(L"no such path", TransportLink::Receiver);
  EXPECT_FALSE(sync.IsSyncLinkOpen(TransportLink::Receiver)) << "a path that does not open marks nothing";
}

}  // namespace
