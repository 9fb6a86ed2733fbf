// CColorSelectWnd: the modal colour picker: a palette, decimal red, green and blue edits, a
// preview, 20 preset swatches and 20 slots of saved colours, and optionally a seven-colour
// choice. The saved colours and the two selections live in the user's "color_option_info.config",
// seeded from the program's default copy. The opener owns the object; OK closes with 1 (the
// colour is then GetColor), close, later and the system close with 0, OK without a palette with 2.
#pragma once

#include "device/JsonFileHelper.h"
#include "app/SubWindowBase.h"

namespace DuiLib {
class CColorPaletteUI;
}

class CColorSelectWnd : public CSubWindowBase {
 public:
  static constexpr int kSwatches = 20;
  static constexpr const wchar_t* kFileName = L"color_option_info.config";

  CColorSelectWnd() = default;
  ~CColorSelectWnd() override = default;

  void SetDpi(int dpi);
  int GetDpi() const { return m_dpi; }
  void SetColor(DWORD argb);
  DWORD GetColor() const { return m_colour; }
  void ShowSevenColour(bool show);
  void SetSevenColour(bool on);
  bool IsSevenColour() const { return m_sevenColour; }
  int SelectedPreset() const { return m_selectedPreset; }
  int SelectedSavedSlot() const { return m_selectedSlot; }

  static DuiLib::CDuiString GetUserDataDir();
  static DuiLib::CDuiString GetDefaultDataDir();

  void InitWindow() override;
  void OnFinalMessage(HWND hWnd) override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  void OnClick(DuiLib::TNotifyUI& msg) override;
  void OnWindowInit(DuiLib::TNotifyUI& msg);
  void OnSelectChanged(DuiLib::TNotifyUI& msg);
  void OnCheckClick(DuiLib::TNotifyUI& msg);
  void OnItemSelect(DuiLib::TNotifyUI& msg);
  void OnEditKillFocus(DuiLib::TNotifyUI& msg);
  LRESULT OnWindowMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

  DUI_DECLARE_MESSAGE_MAP()

 protected:
  DuiLib::CDuiString GetSkinFile() override { return DuiLib::CDuiString(L"PalletDialog.xml"); }
  LPCTSTR GetWindowClassName() const override { return L"ColorSelectWnd"; }

 private:
  DuiLib::CDuiString UserFile() const;
  DWORD GetPreviewColour();
  void LoadPresetColours();
  void SavePresetColours();
  void LoadSavedColours();
  void SaveSavedColours();
  void ApplyColour();
  void ShowChannels(DWORD argb);
  void PaletteSelect(DWORD argb);
  int ReadChannelEdit(const wchar_t* name);
  DuiLib::CControlUI* Preset(int n);
  DuiLib::CControlUI* SavedSlot(int n);

  DuiLib::CColorPaletteUI* m_palette = nullptr;
  DWORD m_colour = 0xFF000000;
  bool m_sevenColour = false;
  int m_selectedPreset = 4;
  int m_selectedSlot = 0;
  int m_dpi = 96;
  CJsonFileHelper m_json;
};
