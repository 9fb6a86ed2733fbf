#include "platform/PowerNotify.h"

#include <systemd/sd-bus.h>

#include "platform/BusConnection.h"

namespace platform {

struct CPowerNotify::Impl {
  std::unique_ptr<CBusConnection> bus;
  Handler handler;
  sd_bus_slot* match = nullptr;

  static int OnPrepareForSleep(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto* self = static_cast<Impl*>(userdata);
    int suspending = 0;
    if (sd_bus_message_read(m, "b", &suspending) < 0) return 0;
    Handler fn = self->handler;
    if (fn) self->bus->Defer([fn, suspending] { fn(suspending != 0); });
    return 0;
  }
};

CPowerNotify::CPowerNotify() : m_impl(std::make_unique<Impl>()) {}

CPowerNotify::~CPowerNotify() { Stop(); }

bool CPowerNotify::Start(Handler handler, const std::string& busAddress) {
  if (IsWatching()) return true;
  auto bus = std::make_unique<CBusConnection>();
  if (!bus->Open(BusKind::System, busAddress)) return false;
  m_impl->handler = std::move(handler);
  m_impl->bus = std::move(bus);
  const int r = m_impl->bus->WithBus([this](sd_bus* b) {
    return sd_bus_match_signal(b, &m_impl->match, "org.freedesktop.login1", "/org/freedesktop/login1",
                               "org.freedesktop.login1.Manager", "PrepareForSleep", Impl::OnPrepareForSleep,
                               m_impl.get());
  });
  if (r < 0) {
    m_impl->bus.reset();
    return false;
  }
  m_impl->bus->StartDispatch();
  return true;
}

void CPowerNotify::Stop() {
  if (!m_impl->bus) return;
  m_impl->bus->StopDispatch();
  m_impl->bus->WithBus([this](sd_bus*) {
    m_impl->match = sd_bus_slot_unref(m_impl->match);
    return 0;
  });
  m_impl->bus.reset();
}

bool CPowerNotify::IsWatching() const { return m_impl->bus != nullptr; }

}  // namespace platform
