// A tray for tests: it has a host unless told otherwise, keeps what was shown and lets the test
// click the icon.
#pragma once

#include "platform/Tray.h"

namespace platform {

class CRecordingTray : public ITray {
 public:
  explicit CRecordingTray(bool hostPresent = true) : m_hostPresent(hostPresent) {}
  int Show(const TrayIconImage& icon, const std::wstring& tip) override;
  void SetTip(const std::wstring& tip) override;
  void Remove() override;
  bool IsShown() const override { return m_shown; }
  void SetClickHandler(ClickHandler handler) override { m_handler = std::move(handler); }

  // Plays a click of the user; nothing happens while the icon is not shown.
  void Click(TrayButton button, int x = 0, int y = 0);
  const TrayIconImage& Icon() const { return m_icon; }
  const std::wstring& Tip() const { return m_tip; }
  int ShowCount() const { return m_showCount; }
  int RemoveCount() const { return m_removeCount; }

 private:
  bool m_hostPresent;
  bool m_shown = false;
  TrayIconImage m_icon;
  std::wstring m_tip;
  int m_showCount = 0;
  int m_removeCount = 0;
  ClickHandler m_handler;
};

}  // namespace platform
