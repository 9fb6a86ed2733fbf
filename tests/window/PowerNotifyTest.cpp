/*
 * Checks that the sleep signal on the system bus turns into suspend and resume notices. The tests
 * that need a bus start a private one, let a fake service emit the signal on it and give the
 * watcher the same address. The watcher's callback pushes each notice into a wait list, where the
 * test blocks until enough have arrived. The watcher must be started before the first emit,
 * because a bus keeps no signals for later listeners.
 */
#include <gtest/gtest.h>
#include <systemd/sd-bus.h>

#include "../support/PrivateBus.h"
#include "BusTestUtil.h"
#include "platform/BusConnection.h"
#include "platform/PowerNotify.h"

using namespace platform;

namespace {

// Plays logind: owns its name and emits PrepareForSleep.
class CFakeLogind {
 public:
  explicit CFakeLogind(const std::string& address, const char* name = "org.freedesktop.login1") {
    m_bus.Open(BusKind::System, address);
    // A negative result means the name was not granted, which Ok() then reports.
    m_ok = m_bus.WithBus([&](sd_bus* b) { return sd_bus_request_name(b, name, 0); }) >= 0;
  }
  bool Ok() const { return m_ok; }
  // A round trip to the daemon: everything this connection sent before has been routed.
  int Sync() {
    return m_bus.WithBus([&](sd_bus* b) {
      return sd_bus_call_method(b, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId",
                                nullptr, nullptr, "");
    });
  }
  int Emit(bool suspending) {
    return m_bus.WithBus([&](sd_bus* b) {
      return sd_bus_emit_signal(b, "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep",
                                "b", suspending ? 1 : 0);
    });
  }

 private:
  CBusConnection m_bus;
  bool m_ok = false;
};

}  // namespace

TEST(PowerNotify, PrepareForSleepBecomesSuspendThenResume) {
  testsupport::CPrivateBus bus;
  ASSERT_TRUE(bus.Ok());
  CFakeLogind logind(bus.Address());
  ASSERT_TRUE(logind.Ok());
  // Declared before power, so it is destroyed after it and the callback never refers to a dead
  // list.
  CWaitList<bool> notices;
  CPowerNotify power;
  ASSERT_TRUE(power.Start([&](bool suspending) { notices.Push(suspending); }, bus.Address()));
  ASSERT_GE(logind.Emit(true), 0);
  ASSERT_GE(logind.Emit(false), 0);
  EXPECT_EQ(notices.WaitFor(2), (std::vector<bool>{true, false}));
}

TEST(PowerNotify, SignalsFromAnotherSenderAreIgnored) {
  testsupport::CPrivateBus bus;
  ASSERT_TRUE(bus.Ok());
  CFakeLogind impostor(bus.Address(), "org.example.NotLogind");
  CFakeLogind logind(bus.Address());
  CWaitList<bool> notices;
  CPowerNotify power;
  ASSERT_TRUE(power.Start([&](bool suspending) { notices.Push(suspending); }, bus.Address()));
  ASSERT_GE(impostor.Emit(true), 0);
  ASSERT_GE(impostor.Sync(), 0);  // the daemon has routed the impostor's signal before logind's
  ASSERT_GE(logind.Emit(false), 0);
  // Had the impostor's signal been accepted, its true would stand first in the list.
  EXPECT_EQ(notices.WaitFor(1), (std::vector<bool>{false}));
}

TEST(PowerNotify, NoSystemBusMeansNoNoticesAndNoError) {
  CPowerNotify power;
  EXPECT_FALSE(power.Start([](bool) {}, "unix:path=/nonexistent/lomar-no-system-bus"));
  EXPECT_FALSE(power.IsWatching());
  power.Stop();  // harmless
}
