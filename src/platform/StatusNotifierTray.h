// The tray icon as a StatusNotifierItem on the session bus.
//
// Show connects, checks that a StatusNotifierWatcher with a registered host is on the bus (else
// TRAY_NO_HOST: the desktop has no tray and the caller behaves as without one), takes the name
// org.kde.StatusNotifierItem-<pid>-<n>, exports /StatusNotifierItem and registers it with the
// watcher. The host's Activate, ContextMenu and SecondaryActivate calls become left, right and
// middle clicks, delivered on the bus thread. When the watcher is restarted (a panel restart)
// the item registers again.
#pragma once

#include <memory>
#include <string>

#include "platform/Tray.h"

namespace platform {

class CStatusNotifierTray : public ITray {
 public:
  // busAddress empty: the user's session bus.
  explicit CStatusNotifierTray(std::string busAddress = {});
  ~CStatusNotifierTray() override;

  int Show(const TrayIconImage& icon, const std::wstring& tip) override;
  void SetTip(const std::wstring& tip) override;
  void Remove() override;
  bool IsShown() const override;
  void SetClickHandler(ClickHandler handler) override;

  // The bus name we registered under, empty while not shown.
  std::string ServiceName() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> m_impl;
};

}  // namespace platform
