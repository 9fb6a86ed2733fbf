// The change notices of the HID layer: the hidraw watch on a device folder, the simulated bus's
// plug and unplug notices, and how a bus gathers its backends' descriptors.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeHidraw.h"
#include "hid/HidBackendHidraw.h"
#include "hid/HidBackendSim.h"
#include "hid/HidBus.h"
#include "hid/HidrawWatch.h"
#include "sim/SimBus.h"
#include "sim/SimCatalog.h"
#include "sim/SimDescriptors.h"

namespace {

namespace fs = std::filesystem;

// With a time-out of 0 poll returns at once, so this asks whether a notice is waiting now. A
// failed poll gives -1 and counts as not readable, as does an error or hang-up flag that comes
// without POLLIN.
bool Readable(int fd, int timeoutMs = 0) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLIN) != 0;
}

// The temporary stream creates or empties the file, writes one byte and closes it before the call
// returns.
void Touch(const fs::path& path) { std::ofstream(path).put('\n'); }

// A temporary folder standing for /dev.
class CTempFolder {
 public:
  CTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "lomar-watch-XXXXXX").string();
    m_path = mkdtemp(pattern.data());
  }
  // The error_code form keeps remove_all from throwing out of a destructor when the folder cannot
  // be cleared.
  ~CTempFolder() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
  }
  const fs::path& Path() const { return m_path; }

 private:
  fs::path m_path;
};

TEST(HidrawWatchTest, NodeNames) {
  struct Case {
    const char* name;
    bool node;
  };
  // A node name is the prefix followed by digits up to the end: no digits, a letter after them or
  // anything before the prefix makes it something else.
  const Case cases[] = {{"hidraw0", true}, {"hidraw17", true}, {"hidraw", false},
                        {"hidraw1a", false}, {"xhidraw1", false}, {"tty5", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hid::CHidrawWatch::IsNodeName(c.name), c.node);
  }
}

TEST(HidrawWatchTest, EachChangeOfAHidrawNodeIsNoticedOnceAndOthersAreDropped) {
  CTempFolder dev;
  const fs::path node = dev.Path() / "hidraw3";
  struct Case {
    const char* what;
    std::function<void()> change;
    bool concernsANode;
  };
  // The order matters, since the steps share files: hidraw3 is created, changed, renamed to
  // hidraw-old, renamed to hidraw4 and removed. hidraw-old is no node name, so each rename has a
  // node on one side only and must be noticed from either side.
  const Case cases[] = {
      {"created", [&] { Touch(node); }, true},
      // udev gives the node its owner and mode after the kernel made it
      {"permissions changed", [&] { fs::permissions(node, fs::perms::owner_read | fs::perms::group_read); }, true},
      {"moved away", [&] { fs::rename(node, dev.Path() / "hidraw-old"); }, true},
      {"moved in", [&] { fs::rename(dev.Path() / "hidraw-old", dev.Path() / "hidraw4"); }, true},
      {"removed", [&] { fs::remove(dev.Path() / "hidraw4"); }, true},
      {"another node created", [&] { Touch(dev.Path() / "tty5"); }, false},
      {"another node removed", [&] { fs::remove(dev.Path() / "tty5"); }, false},
  };
  hid::CHidrawWatch watch(dev.Path().string());
  ASSERT_GE(watch.Fd(), 0);
  EXPECT_FALSE(Readable(watch.Fd()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    // Changes to tty5 wake the wait too. Only the result of Drain tells whether a hidraw node was
    // concerned and a new listing is worthwhile.
    ASSERT_TRUE(Readable(watch.Fd(), 1000));
    EXPECT_EQ(watch.Drain(), c.concernsANode);
    EXPECT_FALSE(Readable(watch.Fd()));  // drained: the next wait blocks until the next change
    EXPECT_FALSE(watch.Drain());
  }
}

TEST(HidrawWatchTest, SeveralChangesBeforeADrainAreOneNotice) {
  CTempFolder dev;
  hid::CHidrawWatch watch(dev.Path().string());
  // All twenty files exist before the first poll, and one Drain must take everything queued, or
  // the last check would still find the descriptor readable.
  for (int i = 0; i < 20; ++i) Touch(dev.Path() / ("hidraw" + std::to_string(i)));
  ASSERT_TRUE(Readable(watch.Fd(), 1000));
  EXPECT_TRUE(watch.Drain());
  EXPECT_FALSE(Readable(watch.Fd()));
}

TEST(HidrawWatchTest, AFolderThatCannotBeWatchedGivesNoDescriptor) {
  CTempFolder dev;
  hid::CHidrawWatch missing((dev.Path() / "absent").string());
  EXPECT_EQ(missing.Fd(), -1);
  EXPECT_FALSE(missing.Drain());

  Touch(dev.Path() / "plain-file");
  hid::CHidrawWatch notAFolder((dev.Path() / "plain-file").string());
  EXPECT_EQ(notAFolder.Fd(), -1);
}

TEST(HidrawWatchTest, AWatchedFolderThatGoesAwayAsksForAListingAndStopsSignalling) {
  CTempFolder root;
  const fs::path dev = root.Path() / "dev";
  fs::create_directory(dev);
  hid::CHidrawWatch watch(dev.string());
  ASSERT_GE(watch.Fd(), 0);
  fs::remove(dev);
  // The folder was empty, so no node changed, yet Drain must answer true: the removal alone calls
  // for a new listing.
  ASSERT_TRUE(Readable(watch.Fd(), 1000));
  EXPECT_TRUE(watch.Drain());
  // From now on the folder's changes cannot be told: the caller falls back to its timer.
  EXPECT_EQ(watch.Fd(), -1);
}

TEST(HidrawChangeTest, TheBackendWatchesItsDeviceFolder) {
  hidtest::CFakeHidrawTree tree;
  hid::CHidBackendHidraw backend(tree.SysRoot(), tree.DevRoot(), tree.Opener());
  ASSERT_GE(backend.ChangeFd(), 0);
  EXPECT_FALSE(Readable(backend.ChangeFd()));

  // AddNode writes the sysfs entries first and the /dev file last, so the listing below finds a
  // complete device once the notice has come.
  tree.AddNode(2, 0x320F, 0x5055, 1, 2, sim::VendorInterfaceDescriptor());
  ASSERT_TRUE(Readable(backend.ChangeFd(), 1000));
  EXPECT_TRUE(backend.DrainChanges());
  std::vector<hid::HidInterfaceInfo> list;
  ASSERT_TRUE(backend.Enumerate(list));
  EXPECT_FALSE(list.empty());

  tree.RemoveNode(2);
  ASSERT_TRUE(Readable(backend.ChangeFd(), 1000));
  EXPECT_TRUE(backend.DrainChanges());
  EXPECT_FALSE(Readable(backend.ChangeFd()));
}

TEST(SimChangeTest, PlugAndUnplugNotifyEveryWatchOnce) {
  sim::CSimBus bus;
  hid::CHidBackendSim first(bus);
  hid::CHidBackendSim second(bus);
  ASSERT_GE(first.ChangeFd(), 0);
  ASSERT_NE(first.ChangeFd(), second.ChangeFd());  // one backend's drain takes nothing from another's
  EXPECT_FALSE(Readable(first.ChangeFd()));

  const auto devices = sim::PlugNamedDevices(bus, "keyboard");
  ASSERT_EQ(devices.size(), 1u);
  for (hid::CHidBackendSim* backend : {&first, &second}) {
    EXPECT_TRUE(Readable(backend->ChangeFd()));
    EXPECT_TRUE(backend->DrainChanges());
    EXPECT_FALSE(Readable(backend->ChangeFd()));
    EXPECT_FALSE(backend->DrainChanges());
  }

  bus.Plug(devices[0]);  // already plugged: nothing changes, nothing is told
  EXPECT_FALSE(Readable(first.ChangeFd()));

  bus.Unplug(devices[0]);
  // This drain also prepares the next check: with the unplug notice left pending, the descriptor
  // would be readable whatever the second Unplug did.
  EXPECT_TRUE(first.DrainChanges());
  bus.Unplug(devices[0]);  // no longer plugged
  EXPECT_FALSE(Readable(first.ChangeFd()));
}

TEST(SimChangeTest, ADeviceMovingFromItsCableToItsReceiverIsTold) {
  sim::CSimBus bus;
  hid::CHidBackendSim backend(bus);
  const auto wired = sim::PlugNamedDevices(bus, "mouse");
  ASSERT_EQ(wired.size(), 1u);
  // Takes the notice of the first plug, so that the one drained further down can only come from
  // the move.
  ASSERT_TRUE(backend.DrainChanges());
  bus.Unplug(wired[0]);
  sim::PlugNamedDevices(bus, "mouse-receiver");
  EXPECT_TRUE(backend.DrainChanges());
  std::vector<hid::HidInterfaceInfo> list;
  ASSERT_TRUE(backend.Enumerate(list));
  EXPECT_FALSE(list.empty());
}

// A backend that cannot tell of its changes.
class CSilentBackend : public hid::CHidBackend {
 public:
  // Nothing here overrides the change descriptor, so the base class's answer stands, and the bus
  // test below relies on it to make ChangeFds return false.
  bool Enumerate(std::vector<hid::HidInterfaceInfo>&) override { return true; }
  bool OwnsPath(const std::wstring&) const override { return false; }
  int Open(const std::wstring&, unsigned, std::unique_ptr<hid::CHidHandle>&) override { return hid::kHidOpenNotFound; }
};

TEST(BusChangeTest, TheBusGathersItsBackendsDescriptorsAndDrainsThemAll) {
  sim::CSimBus simBus;
  hidtest::CFakeHidrawTree tree;
  auto simulated = std::make_shared<hid::CHidBackendSim>(simBus);
  auto hidraw = std::make_shared<hid::CHidBackendHidraw>(tree.SysRoot(), tree.DevRoot(), tree.Opener());
  hid::CHidBus bus;
  std::vector<int> fds;
  EXPECT_TRUE(bus.ChangeFds(fds));  // nothing to follow: nothing changes unseen
  EXPECT_TRUE(fds.empty());

  bus.AddBackend(simulated);
  bus.AddBackend(hidraw);
  ASSERT_TRUE(bus.ChangeFds(fds));
  EXPECT_EQ(fds, (std::vector<int>{simulated->ChangeFd(), hidraw->ChangeFd()}));
  EXPECT_FALSE(bus.DrainChanges());

  sim::PlugNamedDevices(simBus, "headset");
  tree.AddNode(0, 0x320F, 0x5055, 1, 2, sim::VendorInterfaceDescriptor());
  ASSERT_TRUE(Readable(hidraw->ChangeFd(), 1000));
  // Both backends have a notice waiting. The bus must drain the second even after the first has
  // answered true; stopping there would leave the hidraw descriptor readable and wake the next
  // wait for nothing.
  EXPECT_TRUE(bus.DrainChanges());
  EXPECT_FALSE(Readable(simulated->ChangeFd()));
  EXPECT_FALSE(Readable(hidraw->ChangeFd()));

  bus.AddBackend(std::make_shared<CSilentBackend>());
  fds.clear();
  EXPECT_FALSE(bus.ChangeFds(fds));  // the silent one must be listed on a timer
  // False does not mean an empty list: the two descriptors that exist are still handed out.
  EXPECT_EQ(fds.size(), 2u);
}

}  // namespace
