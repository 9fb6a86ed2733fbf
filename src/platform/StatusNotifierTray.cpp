/*
 * Shows a tray icon by acting as a D-Bus service: it exports an item object on the session bus,
 * claims a bus name for it and registers that name with the watcher. Hosts pull the icon and tip
 * through property getters, so an update stores the new state and then emits signals. Clicks
 * arrive as method calls and go to the stored handler through the connection's Defer. stateLock
 * guards what callers and bus callbacks share; it is released before every WithBus call, because
 * Export and Unexport take it again inside.
 */
#include "platform/StatusNotifierTray.h"

#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

#include "platform/BusConnection.h"
#include "platform/Text.h"
#include "platform/Trace.h"

namespace platform {
namespace {

constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
constexpr const char* kItemInterface = "org.kde.StatusNotifierItem";
constexpr const char* kItemPath = "/StatusNotifierItem";

// Shared by every tray object in the process, so two of them do not ask for the same bus name.
std::atomic<int> g_itemCounter{0};

}  // namespace

struct CStatusNotifierTray::Impl {
  std::string address;
  CBusConnection bus;
  bool opened = false;

  // Guards icon, tip, handler, serviceName and shown, which bus callbacks read while other threads
  // may set them. It is not recursive: a method holding it must not call IsShown or ServiceName.
  mutable std::mutex stateLock;
  TrayIconImage icon;
  std::string tip;  // UTF-8
  ClickHandler handler;
  std::string serviceName;
  bool shown = false;

  // Both are null while nothing is exported. They keep the object's vtable and the watcher match
  // in place until unreferenced.
  sd_bus_slot* objectSlot = nullptr;
  sd_bus_slot* watcherSlot = nullptr;

  // Property getters and method handlers, called on the bus thread.
  static int GetString(sd_bus*, const char*, const char*, const char* property, sd_bus_message* reply,
                       void* userdata, sd_bus_error*);
  static int GetPixmap(sd_bus*, const char*, const char*, const char* property, sd_bus_message* reply,
                       void* userdata, sd_bus_error*);
  static int GetToolTip(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
                        sd_bus_error*);
  static int GetWindowId(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                         sd_bus_error*) {
    return sd_bus_message_append(reply, "i", 0);
  }
  static int GetItemIsMenu(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                           sd_bus_error*) {
    return sd_bus_message_append(reply, "b", 0);
  }
  static int GetMenu(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                     sd_bus_error*) {
    // We offer no exported menu: hosts then call ContextMenu and the program opens its own.
    return sd_bus_message_append(reply, "o", "/NO_DBUSMENU");
  }
  static int OnActivate(sd_bus_message* m, void* userdata, sd_bus_error*) {
    return static_cast<Impl*>(userdata)->OnClick(m, TrayButton::Left);
  }
  static int OnContextMenu(sd_bus_message* m, void* userdata, sd_bus_error*) {
    return static_cast<Impl*>(userdata)->OnClick(m, TrayButton::Right);
  }
  static int OnSecondaryActivate(sd_bus_message* m, void* userdata, sd_bus_error*) {
    return static_cast<Impl*>(userdata)->OnClick(m, TrayButton::Middle);
  }
  static int OnScroll(sd_bus_message* m, void*, sd_bus_error*) { return sd_bus_reply_method_return(m, ""); }
  static int OnWatcherOwnerChanged(sd_bus_message* m, void* userdata, sd_bus_error*);

  int OnClick(sd_bus_message* m, TrayButton button) {
    int x = 0;
    int y = 0;
    const int r = sd_bus_message_read(m, "ii", &x, &y);
    if (r < 0) return r;
    // The handler is copied and the lock released before it is passed on, so a handler that calls
    // SetTip or SetClickHandler does not meet a lock its own thread holds. With no handler set,
    // the click is dropped but still answered.
    ClickHandler fn;
    {
      std::lock_guard<std::mutex> guard(stateLock);
      fn = handler;
    }
    if (fn) bus.Defer([fn, button, x, y] { fn(button, x, y); });
    return sd_bus_reply_method_return(m, "");
  }

  int Register(sd_bus* b) {
    // A result of zero or more means only that the request was queued; no reply callback is given,
    // so the watcher's answer does not come back here.
    std::string name;
    {
      std::lock_guard<std::mutex> guard(stateLock);
      name = serviceName;
    }
    // Asynchronous: a watcher may look at our properties before it answers.
    return sd_bus_call_method_async(b, nullptr, kWatcherName, kWatcherPath, kWatcherName,
                                    "RegisterStatusNotifierItem", nullptr, nullptr, "s", name.c_str());
  }

  int CheckHost(sd_bus* b);
  int Export(sd_bus* b);
  void Unexport(sd_bus* b);
};

extern const sd_bus_vtable kStatusNotifierItemVtable[];
// An offset of 0 hands each getter the userdata given to sd_bus_add_object_vtable, the Impl
// itself. Properties marked CONST promise a value that does not change while the object exists;
// title, icon and tooltip go without the mark because they do change. UNPRIVILEGED lets ordinary
// clients call the click methods without the privilege check sd-bus makes otherwise.
const sd_bus_vtable kStatusNotifierItemVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("Category", "s", CStatusNotifierTray::Impl::GetString, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Id", "s", CStatusNotifierTray::Impl::GetString, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Title", "s", CStatusNotifierTray::Impl::GetString, 0, 0),
    SD_BUS_PROPERTY("Status", "s", CStatusNotifierTray::Impl::GetString, 0, 0),
    SD_BUS_PROPERTY("WindowId", "i", CStatusNotifierTray::Impl::GetWindowId, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("IconName", "s", CStatusNotifierTray::Impl::GetString, 0, 0),
    SD_BUS_PROPERTY("IconPixmap", "a(iiay)", CStatusNotifierTray::Impl::GetPixmap, 0, 0),
    SD_BUS_PROPERTY("OverlayIconName", "s", CStatusNotifierTray::Impl::GetString, 0, 0),
    SD_BUS_PROPERTY("OverlayIconPixmap", "a(iiay)", CStatusNotifierTray::Impl::GetPixmap, 0, 0),
    SD_BUS_PROPERTY("AttentionIconName", "s", CStatusNotifierTray::Impl::GetString, 0, 0),
    SD_BUS_PROPERTY("AttentionIconPixmap", "a(iiay)", CStatusNotifierTray::Impl::GetPixmap, 0, 0),
    SD_BUS_PROPERTY("AttentionMovieName", "s", CStatusNotifierTray::Impl::GetString, 0, 0),
    SD_BUS_PROPERTY("ToolTip", "(sa(iiay)ss)", CStatusNotifierTray::Impl::GetToolTip, 0, 0),
    SD_BUS_PROPERTY("ItemIsMenu", "b", CStatusNotifierTray::Impl::GetItemIsMenu, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Menu", "o", CStatusNotifierTray::Impl::GetMenu, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_METHOD("ContextMenu", "ii", "", CStatusNotifierTray::Impl::OnContextMenu, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Activate", "ii", "", CStatusNotifierTray::Impl::OnActivate, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("SecondaryActivate", "ii", "", CStatusNotifierTray::Impl::OnSecondaryActivate,
                  SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Scroll", "is", "", CStatusNotifierTray::Impl::OnScroll, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_SIGNAL("NewTitle", "", 0),
    SD_BUS_SIGNAL("NewIcon", "", 0),
    SD_BUS_SIGNAL("NewAttentionIcon", "", 0),
    SD_BUS_SIGNAL("NewOverlayIcon", "", 0),
    SD_BUS_SIGNAL("NewToolTip", "", 0),
    SD_BUS_SIGNAL("NewStatus", "s", 0),
    SD_BUS_VTABLE_END,
};

int CStatusNotifierTray::Impl::GetString(sd_bus*, const char*, const char*, const char* property,
                                         sd_bus_message* reply, void* userdata, sd_bus_error*) {
  auto* self = static_cast<Impl*>(userdata);
  const std::string p = property;
  // Names without a case below, such as IconName and the overlay and attention ones, answer an
  // empty string, which leaves hosts with the pixmap.
  std::string value;
  if (p == "Category") value = "ApplicationStatus";
  if (p == "Id") value = LOMAR_PRODUCT_NAME;
  if (p == "Status") value = "Active";
  if (p == "Title") {
    std::lock_guard<std::mutex> guard(self->stateLock);
    value = self->tip;
  }
  return sd_bus_message_append(reply, "s", value.c_str());
}

// Appends the icon as a(iiay): ARGB32 pixels in network byte order.
static int AppendPixmap(sd_bus_message* reply, const TrayIconImage& icon) {
  int r = sd_bus_message_open_container(reply, 'a', "(iiay)");
  if (r < 0 || icon.Empty()) return r < 0 ? r : sd_bus_message_close_container(reply);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(icon.argb.size() * 4);
  for (const std::uint32_t px : icon.argb) {
    // Shifting gives the same byte order on any machine: 0x80FF4020 goes out as 80 FF 40 20, alpha
    // first.
    bytes.push_back(static_cast<std::uint8_t>(px >> 24));
    bytes.push_back(static_cast<std::uint8_t>(px >> 16));
    bytes.push_back(static_cast<std::uint8_t>(px >> 8));
    bytes.push_back(static_cast<std::uint8_t>(px));
  }
  r = sd_bus_message_open_container(reply, 'r', "iiay");
  if (r >= 0) r = sd_bus_message_append(reply, "ii", icon.width, icon.height);
  if (r >= 0) r = sd_bus_message_append_array(reply, 'y', bytes.data(), bytes.size());
  if (r >= 0) r = sd_bus_message_close_container(reply);
  if (r >= 0) r = sd_bus_message_close_container(reply);
  return r;
}

int CStatusNotifierTray::Impl::GetPixmap(sd_bus*, const char*, const char*, const char* property,
                                         sd_bus_message* reply, void* userdata, sd_bus_error*) {
  auto* self = static_cast<Impl*>(userdata);
  if (std::string(property) != "IconPixmap") return AppendPixmap(reply, TrayIconImage{});
  std::lock_guard<std::mutex> guard(self->stateLock);
  return AppendPixmap(reply, self->icon);
}

int CStatusNotifierTray::Impl::GetToolTip(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply,
                                          void* userdata, sd_bus_error*) {
  auto* self = static_cast<Impl*>(userdata);
  std::string tip;
  {
    std::lock_guard<std::mutex> guard(self->stateLock);
    tip = self->tip;
  }
  // The fields are icon name, icon pixmaps, title and text. The tip goes in as the title, with no
  // icon and an empty text. The contents string leaves out the struct's own parentheses.
  int r = sd_bus_message_open_container(reply, 'r', "sa(iiay)ss");
  if (r >= 0) r = sd_bus_message_append(reply, "s", "");
  if (r >= 0) r = AppendPixmap(reply, TrayIconImage{});
  if (r >= 0) r = sd_bus_message_append(reply, "ss", tip.c_str(), "");
  if (r >= 0) r = sd_bus_message_close_container(reply);
  return r;
}

int CStatusNotifierTray::Impl::OnWatcherOwnerChanged(sd_bus_message* m, void* userdata, sd_bus_error*) {
  auto* self = static_cast<Impl*>(userdata);
  const char* name = nullptr;
  const char* oldOwner = nullptr;
  const char* newOwner = nullptr;
  if (sd_bus_message_read(m, "sss", &name, &oldOwner, &newOwner) < 0) return 0;
  // The signal also comes when the watcher leaves, with an empty new owner; there is nobody to
  // register with then.
  if (newOwner == nullptr || newOwner[0] == '\0') return 0;
  {
    std::lock_guard<std::mutex> guard(self->stateLock);
    if (!self->shown) return 0;
  }
  // A watcher that has just started knows none of the items, so this one announces itself again
  // under its present name.
  self->Register(sd_bus_message_get_bus(m));
  return 0;
}

// Asks the bus daemon first whether the watcher's name has an owner, then asks the watcher whether
// a host is there to draw items. A failure of either call counts as no host.
int CStatusNotifierTray::Impl::CheckHost(sd_bus* b) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  int r = sd_bus_call_method(b, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                             "NameHasOwner", &error, &reply, "s", kWatcherName);
  int hasOwner = 0;
  if (r >= 0) r = sd_bus_message_read(reply, "b", &hasOwner);
  // Unreferencing a null reply is allowed, so a failed call takes the same path. Freeing the error
  // also resets it, which lets the next call reuse it.
  sd_bus_message_unref(reply);
  sd_bus_error_free(&error);
  if (r < 0 || !hasOwner) return TRAY_NO_HOST;
  int hostRegistered = 0;
  r = sd_bus_get_property_trivial(b, kWatcherName, kWatcherPath, kWatcherName, "IsStatusNotifierHostRegistered",
                                  &error, 'b', &hostRegistered);
  sd_bus_error_free(&error);
  if (r < 0 || !hostRegistered) return TRAY_NO_HOST;
  return TRAY_OK;
}

int CStatusNotifierTray::Impl::Export(sd_bus* b) {
  // With process id 4242 the first name ends in -4242-1. The counter goes up on each attempt, so
  // an item shown again after Remove has a new name.
  const std::string name = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-" +
                           std::to_string(g_itemCounter.fetch_add(1) + 1);
  // The object goes on the bus before the name is requested and registered, so a watcher that
  // looks at once finds the properties.
  int r = sd_bus_add_object_vtable(b, &objectSlot, kItemPath, kItemInterface, kStatusNotifierItemVtable, this);
  if (r < 0) return TRAY_FAILED;
  r = sd_bus_request_name(b, name.c_str(), 0);
  if (r < 0) {
    objectSlot = sd_bus_slot_unref(objectSlot);
    return TRAY_FAILED;
  }
  // arg0 narrows the match to owner changes of the watcher's name, so other names coming and going
  // do not wake the handler.
  const std::string match = std::string("type='signal',sender='org.freedesktop.DBus',member='NameOwnerChanged',"
                                        "arg0='") + kWatcherName + "'";
  sd_bus_add_match(b, &watcherSlot, match.c_str(), OnWatcherOwnerChanged, this);
  {
    std::lock_guard<std::mutex> guard(stateLock);
    serviceName = name;
    shown = true;
  }
  if (Register(b) < 0) {
    Unexport(b);
    return TRAY_FAILED;
  }
  return TRAY_OK;
}

// Copes with an item already taken down: unreferencing a null slot does nothing, and an empty name
// is not released.
void CStatusNotifierTray::Impl::Unexport(sd_bus* b) {
  std::string name;
  {
    std::lock_guard<std::mutex> guard(stateLock);
    name = serviceName;
    serviceName.clear();
    shown = false;
  }
  watcherSlot = sd_bus_slot_unref(watcherSlot);
  objectSlot = sd_bus_slot_unref(objectSlot);
  if (!name.empty()) sd_bus_release_name(b, name.c_str());
}

CStatusNotifierTray::CStatusNotifierTray(std::string busAddress) : m_impl(std::make_unique<Impl>()) {
  m_impl->address = std::move(busAddress);
}

CStatusNotifierTray::~CStatusNotifierTray() {
  // Remove needs the connection, so it comes before dispatching stops. The bus callbacks hold a
  // raw pointer to the Impl, which is freed after this body.
  Remove();
  m_impl->bus.StopDispatch();
}

int CStatusNotifierTray::Show(const TrayIconImage& icon, const std::wstring& tip) {
  {
    std::lock_guard<std::mutex> guard(m_impl->stateLock);
    m_impl->icon = icon;
    m_impl->tip = WideToUtf8(tip);
  }
  if (IsShown()) {
    // The signals carry no data; hosts read the properties again when they get them.
    m_impl->bus.WithBus([](sd_bus* b) {
      sd_bus_emit_signal(b, kItemPath, kItemInterface, "NewIcon", "");
      sd_bus_emit_signal(b, kItemPath, kItemInterface, "NewToolTip", "");
      return sd_bus_emit_signal(b, kItemPath, kItemInterface, "NewTitle", "");
    });
    return TRAY_OK;
  }
  // The connection is opened once and kept: after TRAY_NO_HOST or Remove, a later Show uses it
  // again, while a failed Open is tried anew.
  if (!m_impl->opened) {
    if (!m_impl->bus.Open(BusKind::Session, m_impl->address)) {
      Trace(L"tray: no session bus\n");
      return TRAY_NO_BUS;
    }
    m_impl->opened = true;
    m_impl->bus.StartDispatch();
  }
  const int result = m_impl->bus.WithBus([this](sd_bus* b) {
    const int host = m_impl->CheckHost(b);
    if (host != TRAY_OK) return host;
    return m_impl->Export(b);
  });
  if (result != TRAY_OK) Trace(L"tray: not shown (%d)\n", result);
  return result;
}

void CStatusNotifierTray::SetTip(const std::wstring& tip) {
  {
    std::lock_guard<std::mutex> guard(m_impl->stateLock);
    m_impl->tip = WideToUtf8(tip);
    // While the item is hidden the tip is only stored; there is no exported object to signal from.
    if (!m_impl->shown) return;
  }
  m_impl->bus.WithBus([](sd_bus* b) {
    sd_bus_emit_signal(b, kItemPath, kItemInterface, "NewToolTip", "");
    return sd_bus_emit_signal(b, kItemPath, kItemInterface, "NewTitle", "");
  });
}

void CStatusNotifierTray::Remove() {
  if (!IsShown()) return;
  m_impl->bus.WithBus([this](sd_bus* b) {
    m_impl->Unexport(b);
    return 0;
  });
}

bool CStatusNotifierTray::IsShown() const {
  std::lock_guard<std::mutex> guard(m_impl->stateLock);
  return m_impl->shown;
}

void CStatusNotifierTray::SetClickHandler(ClickHandler handler) {
  std::lock_guard<std::mutex> guard(m_impl->stateLock);
  m_impl->handler = std::move(handler);
}

std::string CStatusNotifierTray::ServiceName() const {
  std::lock_guard<std::mutex> guard(m_impl->stateLock);
  // Empty while no item is shown, since Unexport clears it together with shown.
  return m_impl->serviceName;
}

}  // namespace platform
