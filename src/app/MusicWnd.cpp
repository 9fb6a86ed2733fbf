/*
 * Edits a private copy of the audio colour groups, m_styles, which the opener sets beforehand and
 * reads back after result 1. OnWindowInit copies the set into the tabs, sliders and name fields;
 * from then on each notice writes its change straight into m_styles. A tab change moves styleIndex
 * and reloads the sliders, a slider change stores one level, and names are stored when a field
 * loses focus or OK is pressed. Closing with 0 does not undo these edits, so the opener has to
 * ignore the set in that case.
 */
#include "app/MusicWnd.h"

#include <cwchar>

#include "app/PrivateMessages.h"
#include "uikit/UIOption.h"
#include "uikit/UISlider.h"

using namespace DuiLib;

namespace {

// The position in this table and in kNames is the group number, and the texts must equal the
// control names in the skin.
const wchar_t* const kTabs[AudioStyleSet::kGroups] = {L"audio_select_tab1", L"audio_select_tab2",
                                                      L"audio_select_tab3", L"audio_select_tab4"};
const wchar_t* const kNames[AudioStyleSet::kGroups] = {L"audio_edit_name1", L"audio_edit_name2",
                                                       L"audio_edit_name3", L"audio_edit_name4"};
// The order red, green, blue must match the arrays in ShowGroupValues and OnValueChanged, which
// use the same index.
const wchar_t* const kSliders[3] = {L"audio_r_slider", L"audio_g_slider", L"audio_b_slider"};

// Limits a level to 0 to 9 before narrowing it: -3 gives 0 and 12 gives 9. Cast first, 260 would
// wrap to 4 and pass as a valid level.
std::uint8_t Level(int value) {
  if (value < 0) return 0;
  return static_cast<std::uint8_t>(value > MusicWnd::kMaxLevel ? MusicWnd::kMaxLevel : value);
}

}  // namespace

DUI_BEGIN_MESSAGE_MAP(MusicWnd, CNotifyPump)
DUI_ON_MSGTYPE(DUI_MSGTYPE_WINDOWINIT, OnWindowInit)
DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, OnClick)
DUI_ON_MSGTYPE(DUI_MSGTYPE_SELECTCHANGED, OnSelectChanged)
DUI_ON_MSGTYPE(DUI_MSGTYPE_ITEMSELECT, OnItemSelect)
DUI_ON_MSGTYPE(DUI_MSGTYPE_VALUECHANGED, OnValueChanged)
DUI_END_MESSAGE_MAP()

CDuiString MusicWnd::DefaultGroupName(int group) {
  static const wchar_t* const kDefaults[AudioStyleSet::kGroups] = {L"第一组", L"第二组", L"第三组", L"第四组"};
  // A group outside the table gets an empty string instead of a read past its end.
  if (group < 0 || group >= AudioStyleSet::kGroups) return CDuiString();
  return CDuiString(kDefaults[group]);
}

void MusicWnd::InitWindow() { FindCaptionButtons(); }

// There is no delete here, unlike in CMsgWnd: the opener owns the object and still reads the
// groups after the window is gone.
void MusicWnd::OnFinalMessage(HWND hWnd) { WindowImplBase::OnFinalMessage(hWnd); }

void MusicWnd::SetDpi(int dpi) {
  if (dpi == m_dpi) return;
  m_dpi = SupportedDpiOr96(dpi);
  m_pm.SetDPI(m_dpi);
}

CControlUI* MusicWnd::Tab(int group) {
  if (group < 0 || group >= AudioStyleSet::kGroups) return nullptr;
  return m_pm.FindControl(kTabs[group]);
}

CControlUI* MusicWnd::Slider(int channel) {
  if (channel < 0 || channel > 2) return nullptr;
  CControlUI* c = m_pm.FindControl(kSliders[channel]);
  // Only a control that answers to the Slider interface is returned, which is what makes the
  // static_cast to CSliderUI in the callers valid.
  return c != nullptr && c->GetInterface(L"Slider") != nullptr ? c : nullptr;
}

int MusicWnd::GetCurrentGroup() {
  for (int g = 0; g < AudioStyleSet::kGroups; ++g) {
    auto* tab = Tab(g) != nullptr ? static_cast<COptionUI*>(Tab(g)->GetInterface(L"Option")) : nullptr;
    if (tab != nullptr && tab->IsSelected()) return g;
  }
  // Falling back to 0 keeps the result a valid index into styleColours, so callers use it
  // unchecked.
  return 0;
}

void MusicWnd::ShowGroupValues(int red, int green, int blue) {
  const int values[3] = {red, green, blue};
  for (int c = 0; c < 3; ++c) {
    if (CControlUI* s = Slider(c)) static_cast<CSliderUI*>(s)->SetValue(values[c]);
  }
}

void MusicWnd::OnWindowInit(TNotifyUI&) {
  for (int c = 0; c < 3; ++c) {
    CControlUI* s = Slider(c);
    if (s == nullptr) continue;
    // The range is set before any value, so that the levels shown below are placed on a 0 to 9
    // scale.
    static_cast<CSliderUI*>(s)->SetMinValue(0);
    static_cast<CSliderUI*>(s)->SetMaxValue(kMaxLevel);
  }
  const int index = m_styles.styleIndex;
  // The index comes from the opener's set and may be too large. With four groups, 4 or more
  // selects no tab and leaves the sliders as they are, rather than reading past styleColours.
  if (index < AudioStyleSet::kGroups) {
    if (CControlUI* tab = Tab(index)) {
      if (auto* option = static_cast<COptionUI*>(tab->GetInterface(L"Option"))) option->Selected(true, true);
    }
    const AudioStyleColour& colour = m_styles.styleColours[static_cast<size_t>(index)];
    // The sliders are filled directly, so they are right even if selecting the tab sends no notice
    // or the skin lacks that tab.
    ShowGroupValues(colour.r, colour.g, colour.b);
  }
  for (int g = 0; g < AudioStyleSet::kGroups; ++g) {
    if (CControlUI* edit = m_pm.FindControl(kNames[g])) edit->SetText(m_styles.styleNames[static_cast<size_t>(g)]);
  }
}

void MusicWnd::OnSelectChanged(TNotifyUI& msg) {
  if (msg.pSender == nullptr) return;
  const CDuiString name = msg.pSender->GetName();
  for (int g = 0; g < AudioStyleSet::kGroups; ++g) {
    // Notices from options other than the four tabs match no name and change nothing.
    if (name.CompareNoCase(kTabs[g]) != 0) continue;
    m_styles.styleIndex = static_cast<std::uint8_t>(g);
    const AudioStyleColour& colour = m_styles.styleColours[static_cast<size_t>(g)];
    ShowGroupValues(colour.r, colour.g, colour.b);
    return;
  }
}

void MusicWnd::OnItemSelect(TNotifyUI&) {}

void MusicWnd::OnValueChanged(TNotifyUI& msg) {
  if (msg.pSender == nullptr) return;
  const CDuiString name = msg.pSender->GetName();
  for (int c = 0; c < 3; ++c) {
    if (name.CompareNoCase(kSliders[c]) != 0) continue;
    auto* slider = static_cast<CSliderUI*>(msg.pSender->GetInterface(L"Slider"));
    if (slider == nullptr) return;
    // The level goes to the group whose tab is selected, not to styleIndex. With the third tab
    // selected, a green slider value of 7 ends up in styleColours[2].g.
    AudioStyleColour& colour = m_styles.styleColours[static_cast<size_t>(GetCurrentGroup())];
    // This maps the slider's index to the colour member, in the order of kSliders.
    std::uint8_t* channels[3] = {&colour.r, &colour.g, &colour.b};
    *channels[c] = Level(slider->GetValue());
    return;
  }
}

void MusicWnd::CommitGroupName(int group, CControlUI* edit) {
  // An emptied field gets the default name before it is read back, so the field and the stored
  // name agree. Callers must pass a group from 0 to 3 and a control that is not null.
  if (edit->GetText().IsEmpty()) edit->SetText(DefaultGroupName(group));
  m_styles.styleNames[static_cast<size_t>(group)] = edit->GetText();
}

void MusicWnd::Notify(TNotifyUI& msg) {
  // Loss of focus has no entry in the message map, so it is caught here. The base call below must
  // run for every notice, since it passes the mapped ones on to their handlers.
  if (msg.sType == DUI_MSGTYPE_KILLFOCUS && msg.pSender != nullptr) {
    const CDuiString name = msg.pSender->GetName();
    for (int g = 0; g < AudioStyleSet::kGroups; ++g) {
      if (name.CompareNoCase(kNames[g]) == 0) CommitGroupName(g, msg.pSender);
    }
  }
  WindowImplBase::Notify(msg);
}

void MusicWnd::OnClick(TNotifyUI& msg) {
  if (msg.pSender == nullptr) return;
  const CDuiString name = msg.pSender->GetName();
  if (name.CompareNoCase(L"closebtn") == 0) {
    Close(0);
  } else if (name.CompareNoCase(L"okbtn") == 0) {
    // A name still being typed counts as left.
    for (int g = 0; g < AudioStyleSet::kGroups; ++g) {
      // All four fields are stored, not only the one with the focus; a field missing from the skin
      // keeps its group's earlier name.
      if (CControlUI* edit = m_pm.FindControl(kNames[g])) CommitGroupName(g, edit);
    }
    // Closing comes last, because result 1 tells the opener that the groups are ready to be read.
    Close(1);
  }
}

LRESULT MusicWnd::OnWindowMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  bHandled = FALSE;
  if (uMsg == WM_DPICHANGED) {
    FollowDpiChange(wParam, lParam);
  } else if (uMsg == UWM_LANGUAGE_CHANGED) {
    // After a language change the window is repainted and its root laid out again, as translated
    // texts can differ in length.
    m_pm.Invalidate();
    if (m_pm.GetRoot() != nullptr) m_pm.GetRoot()->NeedUpdate();
  }
  return 0;
}
