// CDeviceKeyButtonUI: one key or LED button of a device picture. Besides the button's own images
// it paints the LED's light in the colour the device page gives it, and two marks the key pages
// switch on and off: a key whose assignment differs from its default, and the key under edit.
// The selection panel around it marks it selected after a rubber-band drag.
#pragma once

#include <cstdint>

#include "uikit/UIButton.h"

class CDeviceKeyButtonUI : public DuiLib::CButtonUI {
 public:
  ~CDeviceKeyButtonUI() override = default;

  static DuiLib::CControlUI* CreateDeviceKeyButton();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
  void DoInit() override {}
  void DoEvent(DuiLib::TEventUI& event) override;
  // "lightimage", "keysetimage", "keyunsetimage" (images, each repaints); "gmnametextcolor" is
  // taken and ignored; everything else goes to the button.
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void PaintBkColor(HDC hDC) override;
  // The button's state image, then the light (when lit), the unset mark, the changed mark.
  void PaintStatusImage(HDC hDC) override;

  // colour: red | blue << 8 | green << 16; level 0-255. No repaint: the caller repaints, or asks
  // for it with RepaintIfLightChanged.
  void SetKeyColour(std::uint32_t colour, int level, bool painted);
  // Invalidates the button when its light shows other than when it was last painted.
  void RepaintIfLightChanged();
  bool IsLightStale() const { return m_lightStale; }
  std::uint32_t GetKeyColour() const { return m_keyColour; }
  int GetKeyLevel() const { return m_keyLevel; }
  bool IsKeyPainted() const { return m_keyPainted; }

  // The marks repaint only when their value changes.
  void SetChangedMarkHidden(bool hidden);
  bool IsChangedMarkHidden() const { return m_changedMarkHidden; }
  void SetUnsetMarkHidden(bool hidden);
  bool IsUnsetMarkHidden() const { return m_unsetMarkHidden; }
  void SetEditingFlag(bool editing);
  bool GetEditingFlag() const { return m_editing; }

  // The title line of the button's tooltip: the key's own name.
  void SetToolTipTitle(const CDuiString& title) { m_toolTipTitle = title; }
  const CDuiString& GetToolTipTitle() const { return m_toolTipTitle; }

  // Inside the last rubber-band selection of its select panel. No repaint.
  void SetSelected(bool selected) { m_selected = selected; }
  bool IsSelected() const { return m_selected; }

  const CDuiString& GetLightImage() const { return m_lightImage; }
  const CDuiString& GetChangedMarkImage() const { return m_changedMarkImage; }
  const CDuiString& GetUnsetMarkImage() const { return m_unsetMarkImage; }

  // The key colour word as the kit's 0xRRGGBB.
  static DWORD KeyColourToRgb(std::uint32_t colour);

 private:
  CDuiString m_lightImage;
  CDuiString m_changedMarkImage;
  CDuiString m_unsetMarkImage;
  CDuiString m_toolTipTitle;
  bool m_changedMarkHidden = true;
  bool m_unsetMarkHidden = true;
  bool m_editing = false;
  bool m_keyPainted = false;
  std::uint32_t m_keyColour = 255;
  int m_keyLevel = 200;
  bool m_selected = false;
  bool m_lightStale = false;  // the light's colour changed since the button was painted
};
