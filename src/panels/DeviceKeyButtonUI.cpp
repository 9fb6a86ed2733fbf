#include "panels/DeviceKeyButtonUI.h"

#include <cwchar>

DuiLib::CControlUI* CDeviceKeyButtonUI::CreateDeviceKeyButton() { return new CDeviceKeyButtonUI; }

LPCTSTR CDeviceKeyButtonUI::GetClass() const { return L"DeviceKeyButton"; }

void* CDeviceKeyButtonUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"DeviceKeyButton") == 0) return this;
  return CButtonUI::GetInterface(pstrName);
}

void CDeviceKeyButtonUI::SetKeyColour(std::uint32_t colour, int level, bool painted) {
  const bool changed = colour != m_keyColour || level != m_keyLevel || painted != m_keyPainted;
  m_keyColour = colour;
  m_keyLevel = level;
  m_keyPainted = painted;
  if (changed) Invalidate();
}
