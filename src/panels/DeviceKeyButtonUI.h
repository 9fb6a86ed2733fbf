// CDeviceKeyButtonUI: one key or LED button of a device picture. The device page sets the colour
// the key shows; the button keeps it for its next paint.
#pragma once

#include <cstdint>

#include "uikit/UIButton.h"

class CDeviceKeyButtonUI : public DuiLib::CButtonUI {
 public:
  static DuiLib::CControlUI* CreateDeviceKeyButton();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  // colour: red | blue << 8 | green << 16; level 0-255.
  void SetKeyColour(std::uint32_t colour, int level, bool painted);
  std::uint32_t GetKeyColour() const { return m_keyColour; }
  int GetKeyLevel() const { return m_keyLevel; }
  bool IsKeyPainted() const { return m_keyPainted; }
  // Inside the last rubber-band selection of its select panel; no selection is made yet.
  bool IsSelected() const { return m_selected; }

 private:
  std::uint32_t m_keyColour = 0;
  int m_keyLevel = 0;
  bool m_keyPainted = false;
  bool m_selected = false;
};
