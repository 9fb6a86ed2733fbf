// MusicWnd: the modal dialog in which the four named colour groups of the audio-reactive
// lighting are edited: a name and red, green and blue levels from 0 to 9 for each group, and
// which group is current. The opener owns the object and takes the groups back after OK (1).
// A control missing from the skin makes the dialog show less, never fail.
#pragma once

#include "app/AudioStyleSet.h"
#include "app/SubWindowBase.h"

class MusicWnd : public CSubWindowBase {
 public:
  static constexpr int kMaxLevel = 9;

  MusicWnd() = default;
  ~MusicWnd() override = default;

  void SetStyles(const AudioStyleSet& set) { m_styles = set; }
  AudioStyleSet GetStyles() const { return m_styles; }
  void SetDpi(int dpi);
  int GetDpi() const { return m_dpi; }
  // 0 to 3: the first selected group tab; 0 when none is (or the skin has none).
  int GetCurrentGroup();
  void ShowGroupValues(int red, int green, int blue);
  // The default name of a group (0 to 3).
  static DuiLib::CDuiString DefaultGroupName(int group);

  void InitWindow() override;
  void OnFinalMessage(HWND hWnd) override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  void OnClick(DuiLib::TNotifyUI& msg) override;
  void OnWindowInit(DuiLib::TNotifyUI& msg);
  void OnSelectChanged(DuiLib::TNotifyUI& msg);
  void OnItemSelect(DuiLib::TNotifyUI& msg);
  void OnValueChanged(DuiLib::TNotifyUI& msg);
  LRESULT OnWindowMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

  DUI_DECLARE_MESSAGE_MAP()

 protected:
  DuiLib::CDuiString GetSkinFile() override { return DuiLib::CDuiString(L"music.xml"); }
  LPCTSTR GetWindowClassName() const override { return L"MusicWnd"; }

 private:
  DuiLib::CControlUI* Tab(int group);
  DuiLib::CControlUI* Slider(int channel);
  void CommitGroupName(int group, DuiLib::CControlUI* edit);

  AudioStyleSet m_styles;
  int m_dpi = 96;
};
