/*
 * Drives one list row from a single state number: SetState looks up the state's StateLook and
 * pushes its text, visibility and colours into the named children, while SetProgress touches only
 * the percent. Child pointers are kept once found, so those children must live as long as the row
 * uses them. A change to a known state puts an existing percent label back to 0, so SetProgress
 * belongs after SetState. Mouse events maintain the hot flag, which PaintBkColor combines with the
 * check box to decide whether to frame the row.
 */
#include "panels/UpdateInfoListItemUI.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "uikit/UILabel.h"
#include "uikit/UIManager.h"
#include "uikit/UIOption.h"
#include "uikit/UIRender.h"

namespace {

// Holds what a state decides about the row's appearance, so SetState needs no case per state.
struct StateLook {
  const wchar_t* statusKey;
  bool busy;       // busy indicator and progress text shown
  bool done;       // done mark shown
  bool checkable;  // check box enabled
  DWORD textColour;
  DWORD selectedTextColour;
  DWORD disabledTextColour;
};

// Colours are ARGB with full alpha; 0xFF0099FF, for example, is an opaque blue.
constexpr DWORD kPlain = 0xFFFFFFFF;
constexpr DWORD kPlainDisabled = 0xFF666666;
constexpr DWORD kActive = 0xFF0099FF;
constexpr DWORD kActiveDisabled = 0xFF0078C8;

// Indexed by the state number, so the order of the rows must not change. State 4 picks the fifth
// row: busy indicator on, done mark off, check box disabled. Only states 1, 2 and 8 leave the
// check box enabled.
constexpr StateLook kLooks[CUpdateInfoListItemUI::kStateCount] = {
    {L"LessUpdateText", false, false, false, kPlain, kPlain, kPlainDisabled},
    {L"NeedUpdateText", false, false, true, kActive, kActive, kActiveDisabled},
    {L"NeedUpdateText", false, false, true, kActive, kActive, kActiveDisabled},
    {L"DownloadWaitText", false, false, false, kActive, kActive, kActiveDisabled},
    {L"DownloadIngText", true, false, false, kActive, kActive, kActiveDisabled},
    {L"DownloadOkText", false, true, false, kActive, kActive, kActiveDisabled},
    {L"UpdateIngText", true, false, false, kActive, kActive, kActiveDisabled},
    {L"UpdateOkText", false, false, false, kPlain, kPlain, kPlainDisabled},
    {L"UpdateFailText", false, false, true, kActive, kActive, kActiveDisabled},
};

// Search callback: a non-null result ends the search with that control, null lets it go on. The
// data pointer must be a CDuiString.
DuiLib::CControlUI* MatchName(DuiLib::CControlUI* control, void* data) {
  return control->GetName() == *static_cast<const CDuiString*>(data) ? control : nullptr;
}

}  // namespace

DuiLib::CControlUI* CUpdateInfoListItemUI::CreateUpdateInfoListItem() { return new CUpdateInfoListItemUI; }

LPCTSTR CUpdateInfoListItemUI::GetClass() const { return L"UpdateInfoListItemUI"; }

void* CUpdateInfoListItemUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"UpdateInfoListItem") == 0) return this;
  return CListContainerElementUI::GetInterface(pstrName);
}

// Only a hit is remembered. A name that was not found is searched again on the next call, so a row
// used before its children exist still finds them later.
DuiLib::CControlUI* CUpdateInfoListItemUI::Child(DuiLib::CControlUI*& cache, LPCTSTR name) {
  if (cache != nullptr) return cache;
  // The search receives a pointer to this local string, which is enough because the string is used
  // only during the call.
  CDuiString wanted(name);
  cache = FindControl(MatchName, &wanted, DuiLib::UIFIND_ALL);
  return cache;
}

DuiLib::COptionUI* CUpdateInfoListItemUI::CheckBox() {
  DuiLib::CControlUI* c = Child(m_pCheck, L"check_name_select");
  return c != nullptr ? static_cast<DuiLib::COptionUI*>(c->GetInterface(L"Option")) : nullptr;
}

// Asks the control for its label interface instead of casting it directly, so a child of another
// kind with this name gives null rather than a wrong pointer.
DuiLib::CLabelUI* CUpdateInfoListItemUI::Label(DuiLib::CControlUI*& cache, LPCTSTR name) {
  DuiLib::CControlUI* c = Child(cache, name);
  return c != nullptr ? static_cast<DuiLib::CLabelUI*>(c->GetInterface(L"Label")) : nullptr;
}

void CUpdateInfoListItemUI::SetNewRevision(const CDuiString& revision) {
  DuiLib::CLabelUI* label = Label(m_pNewRev, L"updateRev");
  if (label == nullptr) return;
  label->SetText(revision);
  label->SetVisible(!revision.IsEmpty());
}

CDuiString CUpdateInfoListItemUI::GetNewRevision() {
  DuiLib::CLabelUI* label = Label(m_pNewRev, L"updateRev");
  return label != nullptr ? label->GetText() : CDuiString();
}

void CUpdateInfoListItemUI::SetOldRevision(const CDuiString& revision) {
  if (DuiLib::CLabelUI* label = Label(m_pOldRev, L"OldRev")) label->SetText(revision);
}

void CUpdateInfoListItemUI::ShowProgressText(int percent) {
  if (DuiLib::CLabelUI* label = Label(m_pProgressText, L"update_progress_value")) {
    label->SetText((std::to_wstring(percent) + L"%").c_str());
  }
}

// The state is stored before the range check: going from 4 to 12 keeps the look of 4, and a later
// return to 4 counts as a change and applies that look again.
void CUpdateInfoListItemUI::SetState(UpdateRowState state) {
  if (state == m_state) return;
  m_state = state;
  // Only the known states have a look; the table is never read outside them.
  if (state < 0 || state >= kStateCount) return;
  const StateLook& look = kLooks[state];
  if (DuiLib::CLabelUI* status = Label(m_pStatusText, L"update_status_text")) {
    // The status is a language key, not literal text, so the label is switched to resource text
    // before it gets the key.
    status->SetResourceText(true);
    status->SetText(look.statusKey);
  }
  if (DuiLib::CControlUI* busy = Child(m_pBusy, L"update_status_ing")) busy->SetVisible(look.busy);
  // The percent shares its visibility with the busy indicator. It restarts at 0 so that the figure
  // left by a download, say 100, does not show when state 6 begins.
  if (DuiLib::CControlUI* progress = Child(m_pProgressText, L"update_progress_value")) {
    progress->SetVisible(look.busy);
    m_progress = 0;
    ShowProgressText(0);
  }
  if (DuiLib::CControlUI* done = Child(m_pDoneMark, L"update_status_ok")) done->SetVisible(look.done);
  if (DuiLib::COptionUI* check = CheckBox()) {
    // This overrides whatever SetCheckEnabled set before; that setting lasts until the next change
    // to a known state.
    check->SetEnabled(look.checkable);
    check->SetTextColor(look.textColour);
    check->SetSelectedTextColor(look.selectedTextColour);
    check->SetDisabledTextColor(look.disabledTextColour);
  }
}

void CUpdateInfoListItemUI::SetProgress(int percent) {
  // The updater's figures come from outside the program: a percent is a percent.
  m_progress = std::clamp(percent, 0, 100);
  ShowProgressText(m_progress);
}

bool CUpdateInfoListItemUI::IsChecked() {
  const DuiLib::COptionUI* check = CheckBox();
  return check != nullptr && check->IsSelected();
}

void CUpdateInfoListItemUI::SetChecked(bool checked) {
  DuiLib::COptionUI* check = CheckBox();
  if (check == nullptr) return;
  check->Selected(checked, true);
  // The hot frame depends on the check box: the whole row shows the change.
  Invalidate();
}

void CUpdateInfoListItemUI::SetCheckEnabled(bool enabled) {
  if (DuiLib::COptionUI* check = CheckBox()) check->SetEnabled(enabled);
}

// Enter, leave and context menu events end here and do not reach the base class; other events are
// passed on.
void CUpdateInfoListItemUI::DoEvent(DuiLib::TEventUI& event) {
  switch (event.Type) {
    case DuiLib::UIEVENT_MOUSEENTER:
      if (IsEnabled()) {
        m_uButtonState |= DuiLib::UISTATE_HOT;
        m_bHot = true;
        Invalidate();
      }
      return;
    case DuiLib::UIEVENT_MOUSELEAVE:
      // Leaving tests the hot flag, not IsEnabled, so a row disabled while the mouse is over it
      // still loses its highlight.
      if ((m_uButtonState & DuiLib::UISTATE_HOT) != 0) {
        m_uButtonState &= ~DuiLib::UISTATE_HOT;
        m_bHot = false;
        Invalidate();
      }
      return;
    case DuiLib::UIEVENT_CONTEXTMENU:
      if (IsContextMenuUsed() && m_pManager != nullptr) {
        m_pManager->SendNotify(this, DuiLib::DUI_MSGTYPE_MENU, event.wParam, event.lParam);
      }
      return;
    default:
      break;
  }
  CListContainerElementUI::DoEvent(event);
}

// The frame is drawn after the base background so that it stays on top of it. An empty hot image
// in the list's settings turns the frame off.
void CUpdateInfoListItemUI::PaintBkColor(HDC hDC) {
  CListContainerElementUI::PaintBkColor(hDC);
  if (!IsHot() || m_pOwner == nullptr || IsChecked()) return;
  const DuiLib::TListInfoUI* info = m_pOwner->GetListInfo();
  if (info == nullptr || info->sHotImage.IsEmpty()) return;
  // A hot row whose component is not chosen is framed in the list's selected-row colour.
  DuiLib::CRenderEngine::DrawRect(hDC, m_rcItem, 1, info->dwSelectedBkColor);
}
