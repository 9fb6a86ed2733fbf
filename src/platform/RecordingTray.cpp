#include "platform/RecordingTray.h"

namespace platform {

int CRecordingTray::Show(const TrayIconImage& icon, const std::wstring& tip) {
  if (!m_hostPresent) return TRAY_NO_HOST;
  m_icon = icon;
  m_tip = tip;
  m_shown = true;
  ++m_showCount;
  return TRAY_OK;
}

void CRecordingTray::SetTip(const std::wstring& tip) {
  if (m_shown) m_tip = tip;
}

void CRecordingTray::Remove() {
  if (!m_shown) return;
  m_shown = false;
  ++m_removeCount;
}

void CRecordingTray::Click(TrayButton button, int x, int y) {
  if (m_shown && m_handler) m_handler(button, x, y);
}

}  // namespace platform
