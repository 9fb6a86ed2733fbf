/*
 * Checks the tray icon from the desktop's side, with both of the desktop's roles played over a
 * private session bus. A fake watcher records the names that register, and a client uses such a
 * name to read the item's properties or to call it as a click would. Registrations and clicks come
 * in through bus callbacks, so the tests gather them in wait lists and wait for a count before
 * comparing. Where a test has a bus, it is made first and so destroyed last, after everything that
 * talks over it.
 */
#include <gtest/gtest.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <tuple>

#include "../support/PrivateBus.h"
#include "BusTestUtil.h"
#include "platform/BusConnection.h"
#include "platform/StatusNotifierTray.h"

using namespace platform;
using testsupport::CPrivateBus;

namespace {

// Stands in for the desktop's StatusNotifierWatcher: takes the watcher's name and records every
// item that registers.
class CFakeWatcher {
 public:
  // Any failing step leaves Ok() false. If the bus cannot be opened, nothing is exported and
  // dispatching is not started.
  CFakeWatcher(const std::string& address, bool hostRegistered) : m_hostRegistered(hostRegistered) {
    m_ok = m_bus.Open(BusKind::Session, address);
    if (!m_ok) return;
    // Static because sd-bus keeps a pointer to the table instead of copying it, so it must outlive
    // the slot.
    static const sd_bus_vtable vtable[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("RegisterStatusNotifierItem", "s", "", OnRegister, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_PROPERTY("IsStatusNotifierHostRegistered", "b", GetHost, 0, 0),
        SD_BUS_VTABLE_END,
    };
    const int r = m_bus.WithBus([&](sd_bus* b) {
      // The object is exported before the name is taken, so a caller that sees the name finds the
      // object there. With flags 0 the request fails if another connection owns the name.
      int rr = sd_bus_add_object_vtable(b, &m_slot, "/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher",
                                        vtable, this);
      if (rr >= 0) rr = sd_bus_request_name(b, "org.kde.StatusNotifierWatcher", 0);
      return rr;
    });
    m_ok = r >= 0;
    m_bus.StartDispatch();
  }
  ~CFakeWatcher() {
    // Dispatching stops first, so no callback runs on this object while it is being taken apart.
    m_bus.StopDispatch();
    m_bus.WithBus([&](sd_bus* b) {
      // Giving up the name lets a later watcher claim it on the same bus.
      sd_bus_release_name(b, "org.kde.StatusNotifierWatcher");
      // The unref returns null, which clears the member as the slot is dropped.
      m_slot = sd_bus_slot_unref(m_slot);
      return 0;
    });
  }
  bool Ok() const { return m_ok; }
  // Declared before m_bus and so destroyed after it: the list is still there for as long as the
  // connection that fills it.
  CWaitList<std::string> registered;

 private:
  static int OnRegister(sd_bus_message* m, void* userdata, sd_bus_error*) {
    const char* service = nullptr;
    // The text belongs to the message, so the list has to hold it as a string of its own. userdata
    // is the this pointer given with the vtable.
    if (sd_bus_message_read(m, "s", &service) >= 0) static_cast<CFakeWatcher*>(userdata)->registered.Push(service);
    // An empty reply is still needed: the registering side may be waiting for it.
    return sd_bus_reply_method_return(m, "");
  }
  static int GetHost(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
                     sd_bus_error*) {
    // sd-bus takes a "b" value as an int, hence 1 or 0.
    return sd_bus_message_append(reply, "b", static_cast<CFakeWatcher*>(userdata)->m_hostRegistered ? 1 : 0);
  }

  CBusConnection m_bus;
  sd_bus_slot* m_slot = nullptr;
  bool m_hostRegistered;
  bool m_ok = false;
};

// A tray host's side of the conversation: reads the item's properties and clicks it.
class CHostClient {
 public:
  explicit CHostClient(const std::string& address) { m_bus.Open(BusKind::Session, address); }

  // The property is a structure of icon name, pixmaps, title and description; the title is the
  // third field, so the two before it must be read or skipped in order. Any failure gives an empty
  // string.
  std::string ToolTipTitle(const std::string& service) {
    std::string title;
    m_bus.WithBus([&](sd_bus* b) {
      sd_bus_error error = SD_BUS_ERROR_NULL;
      sd_bus_message* reply = nullptr;
      int r = sd_bus_get_property(b, service.c_str(), "/StatusNotifierItem", "org.kde.StatusNotifierItem", "ToolTip",
                                  &error, &reply, "(sa(iiay)ss)");
      // Each step runs only if the one before succeeded, so r ends up as the first error and the
      // cleanup below is reached either way.
      if (r >= 0) r = sd_bus_message_enter_container(reply, 'r', "sa(iiay)ss");
      const char* icon = nullptr;
      if (r >= 0) r = sd_bus_message_read(reply, "s", &icon);
      if (r >= 0) r = sd_bus_message_skip(reply, "a(iiay)");
      const char* text = nullptr;
      const char* description = nullptr;
      if (r >= 0) r = sd_bus_message_read(reply, "ss", &text, &description);
      // text points into the reply, so it is copied before the reply is released.
      if (r >= 0) title = text;
      sd_bus_message_unref(reply);
      sd_bus_error_free(&error);
      return r;
    });
    return title;
  }

  // First pixmap of IconPixmap: width, height, bytes.
  std::tuple<int, int, std::vector<std::uint8_t>> Pixmap(const std::string& service) {
    // The sizes start at -1, so a failed read cannot pass for a real pixmap.
    int w = -1;
    int h = -1;
    std::vector<std::uint8_t> bytes;
    m_bus.WithBus([&](sd_bus* b) {
      sd_bus_error error = SD_BUS_ERROR_NULL;
      sd_bus_message* reply = nullptr;
      int r = sd_bus_get_property(b, service.c_str(), "/StatusNotifierItem", "org.kde.StatusNotifierItem",
                                  "IconPixmap", &error, &reply, "a(iiay)");
      // Enters the array and then its first structure; further pixmaps are left unread, as the
      // reply is dropped right after.
      if (r >= 0) r = sd_bus_message_enter_container(reply, 'a', "(iiay)");
      if (r >= 0) r = sd_bus_message_enter_container(reply, 'r', "iiay");
      if (r >= 0) r = sd_bus_message_read(reply, "ii", &w, &h);
      const void* data = nullptr;
      size_t size = 0;
      if (r >= 0) r = sd_bus_message_read_array(reply, 'y', &data, &size);
      // size counts bytes, four to a pixel: a 2 by 1 icon gives 8. They are copied because data
      // points into the reply.
      if (r >= 0) bytes.assign(static_cast<const std::uint8_t*>(data), static_cast<const std::uint8_t*>(data) + size);
      sd_bus_message_unref(reply);
      sd_bus_error_free(&error);
      return r;
    });
    return {w, h, bytes};
  }

  // Waits for the method's answer but keeps only the outcome: negative when the call fails. Once
  // it returns, the item has answered.
  int Call(const std::string& service, const char* method, int x, int y) {
    return m_bus.WithBus([&](sd_bus* b) {
      sd_bus_error error = SD_BUS_ERROR_NULL;
      const int r = sd_bus_call_method(b, service.c_str(), "/StatusNotifierItem", "org.kde.StatusNotifierItem",
                                       method, &error, nullptr, "ii", x, y);
      sd_bus_error_free(&error);
      return r;
    });
  }

  bool HasOwner(const std::string& name) {
    // An int, not a bool, because sd-bus writes a "b" value into an int. It stays 0 if the call
    // fails, so failure reads as no owner.
    int has = 0;
    m_bus.WithBus([&](sd_bus* b) {
      sd_bus_message* reply = nullptr;
      int r = sd_bus_call_method(b, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                 "NameHasOwner", nullptr, &reply, "s", name.c_str());
      if (r >= 0) r = sd_bus_message_read(reply, "b", &has);
      sd_bus_message_unref(reply);
      return r;
    });
    return has != 0;
  }

 private:
  CBusConnection m_bus;
};

struct Click {
  TrayButton button;
  int x;
  int y;
};

TrayIconImage TwoPixelIcon() {
  TrayIconImage icon;
  icon.width = 2;
  icon.height = 1;
  // All eight bytes differ, so a swapped byte or pixel order would show in the exported data.
  icon.argb = {0xFF102030u, 0x80A0B0C0u};
  return icon;
}

}  // namespace

TEST(StatusNotifierTray, WithoutASessionBusReportsNoBus) {
  CStatusNotifierTray tray("unix:path=/nonexistent/lomar-no-bus");
  EXPECT_EQ(tray.Show(TwoPixelIcon(), L"tip"), TRAY_NO_BUS);
  EXPECT_FALSE(tray.IsShown());
}

TEST(StatusNotifierTray, WithoutATrayHostReportsNoHost) {
  CPrivateBus bus;
  ASSERT_TRUE(bus.Ok());
  {
    // The inner scope ends this tray before a watcher appears, so what the watcher records below
    // cannot come from it.
    CStatusNotifierTray tray(bus.Address());
    EXPECT_EQ(tray.Show(TwoPixelIcon(), L"tip"), TRAY_NO_HOST) << "no watcher on the bus";
    EXPECT_FALSE(tray.IsShown());
  }
  CFakeWatcher watcher(bus.Address(), /*hostRegistered=*/false);
  ASSERT_TRUE(watcher.Ok());
  CStatusNotifierTray tray(bus.Address());
  EXPECT_EQ(tray.Show(TwoPixelIcon(), L"tip"), TRAY_NO_HOST) << "a watcher without a host";
  // Having a watcher is not enough: with no host to draw the icon, the tray must not even
  // register.
  EXPECT_TRUE(watcher.registered.Items().empty());
}

TEST(StatusNotifierTray, RegistersWithTheWatcherAndExportsIconAndTip) {
  CPrivateBus bus;
  ASSERT_TRUE(bus.Ok());
  CFakeWatcher watcher(bus.Address(), true);
  ASSERT_TRUE(watcher.Ok());
  CStatusNotifierTray tray(bus.Address());
  ASSERT_EQ(tray.Show(TwoPixelIcon(), L"LOMAR TZ40 PRO \u952E\u76D8"), TRAY_OK);
  EXPECT_TRUE(tray.IsShown());

  const auto registered = watcher.registered.WaitFor(1);
  ASSERT_EQ(registered.size(), 1u);
  const std::string prefix = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-";
  // rfind from position 0 can match only at the start, so this tests for the prefix: the process
  // id and a dash, with the rest left open.
  EXPECT_EQ(registered[0].rfind(prefix, 0), 0u) << registered[0];
  EXPECT_EQ(registered[0], tray.ServiceName());

  CHostClient host(bus.Address());
  // The wide text must cross the bus as UTF-8: U+952E is E9 94 AE and U+76D8 is E7 9B 98.
  EXPECT_EQ(host.ToolTipTitle(registered[0]), "LOMAR TZ40 PRO \xE9\x94\xAE\xE7\x9B\x98");
  const auto [w, h, bytes] = host.Pixmap(registered[0]);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 1);
  // ARGB32 in network byte order.
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0xFF, 0x10, 0x20, 0x30, 0x80, 0xA0, 0xB0, 0xC0}));

  // The tip changes without another Show, and the host reads it under the name it already has.
  tray.SetTip(L"new tip");
  EXPECT_EQ(host.ToolTipTitle(registered[0]), "new tip");
}

TEST(StatusNotifierTray, HostCallsBecomeButtonClicks) {
  CPrivateBus bus;
  ASSERT_TRUE(bus.Ok());
  CFakeWatcher watcher(bus.Address(), true);
  // Made before the tray and so destroyed after it: the tray's bus thread pushes into it.
  CWaitList<Click> clicks;
  CStatusNotifierTray tray(bus.Address());
  tray.SetClickHandler([&](TrayButton b, int x, int y) { clicks.Push({b, x, y}); });
  ASSERT_EQ(tray.Show(TwoPixelIcon(), L"tip"), TRAY_OK);
  const std::string service = tray.ServiceName();

  struct Case {
    const char* method;
    TrayButton button;
    int x;
    int y;
  };
  const Case cases[] = {
      {"Activate", TrayButton::Left, 10, 20},
      {"ContextMenu", TrayButton::Right, 30, 40},
      {"SecondaryActivate", TrayButton::Middle, 5, 6},
  };
  CHostClient host(bus.Address());
  // Each call waits for its answer before the next is made, so the clicks can be compared with the
  // cases by index.
  for (const auto& c : cases) ASSERT_GE(host.Call(service, c.method, c.x, c.y), 0) << c.method;
  const auto got = clicks.WaitFor(3);
  ASSERT_EQ(got.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(got[i].button, cases[i].button) << cases[i].method;
    EXPECT_EQ(got[i].x, cases[i].x);
    EXPECT_EQ(got[i].y, cases[i].y);
  }
}

TEST(StatusNotifierTray, RemoveGivesUpTheNameAndShowRegistersAgain) {
  CPrivateBus bus;
  ASSERT_TRUE(bus.Ok());
  CFakeWatcher watcher(bus.Address(), true);
  CStatusNotifierTray tray(bus.Address());
  ASSERT_EQ(tray.Show(TwoPixelIcon(), L"tip"), TRAY_OK);
  const std::string first = tray.ServiceName();
  CHostClient host(bus.Address());
  EXPECT_TRUE(host.HasOwner(first));
  tray.Remove();
  EXPECT_FALSE(tray.IsShown());
  // Asked of the bus itself, so this shows the name is really free and not just that the tray
  // considers itself hidden.
  EXPECT_FALSE(host.HasOwner(first));
  ASSERT_EQ(tray.Show(TwoPixelIcon(), L"tip"), TRAY_OK);
  const auto registered = watcher.registered.WaitFor(2);
  ASSERT_EQ(registered.size(), 2u);
  // Showing again registers under a new name; the first registration stays in the list at index 0.
  EXPECT_NE(registered[1], first);
  EXPECT_TRUE(host.HasOwner(registered[1]));
}

TEST(StatusNotifierTray, RegistersAgainWhenTheWatcherRestarts) {
  CPrivateBus bus;
  ASSERT_TRUE(bus.Ok());
  auto watcher = std::make_unique<CFakeWatcher>(bus.Address(), true);
  CStatusNotifierTray tray(bus.Address());
  ASSERT_EQ(tray.Show(TwoPixelIcon(), L"tip"), TRAY_OK);
  ASSERT_EQ(watcher->registered.WaitFor(1).size(), 1u);
  // The old watcher must be gone before the new one is built, or its request for the name would
  // fail.
  watcher.reset();
  auto restarted = std::make_unique<CFakeWatcher>(bus.Address(), true);
  ASSERT_TRUE(restarted->Ok());
  // No second Show is made: the tray has to notice the new watcher by itself and register under
  // the name it kept.
  const auto again = restarted->registered.WaitFor(1);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0], tray.ServiceName());
}

TEST(StatusNotifierTray, AWatcherThatNeverAnswersCostsAtMostTheCallTimeout) {
  CPrivateBus bus;
  ASSERT_TRUE(bus.Ok());
  // Takes the watcher's name but never dispatches: every call to it goes unanswered.
  CBusConnection silent;
  ASSERT_TRUE(silent.Open(BusKind::Session, bus.Address()));
  ASSERT_GE(silent.WithBus([](sd_bus* b) { return sd_bus_request_name(b, "org.kde.StatusNotifierWatcher", 0); }), 0);
  CStatusNotifierTray tray(bus.Address());
  const auto start = std::chrono::steady_clock::now();
  // The name has an owner, so the bus does not refuse the call at once and only a timeout can end
  // it. The result is the same as with no watcher at all.
  EXPECT_EQ(tray.Show(TwoPixelIcon(), L"tip"), TRAY_NO_HOST);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "not sd-bus's 25 s default";
}
