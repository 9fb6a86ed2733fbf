// CUpdateInfoListItemUI: one row of the settings window's update list: a check box named after
// the component, its installed and available revisions, a status text, a busy indicator with the
// progress percent, and a done mark. The settings window moves the row through its states as the
// updater reports; the row itself starts nothing. Children are found by name below the row on
// first use; every operation does nothing when the child it needs is missing.
#pragma once

#include "uikit/UIListContainerElement.h"

namespace DuiLib {
class CLabelUI;
class COptionUI;
}  // namespace DuiLib

// The row's states: 0 up to date, 1 and 2 update available, 3 waiting to download, 4 downloading,
// 5 downloaded, 6 updating, 7 updated, 8 update failed.
using UpdateRowState = int;

class CUpdateInfoListItemUI : public DuiLib::CListContainerElementUI {
 public:
  static constexpr UpdateRowState kStateCount = 9;

  static DuiLib::CControlUI* CreateUpdateInfoListItem();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  // "updateRev", hidden while empty.
  void SetNewRevision(const CDuiString& revision);
  CDuiString GetNewRevision();
  // "OldRev".
  void SetOldRevision(const CDuiString& revision);
  // Applies the state's status text, indicators and check box look; nothing when it is the
  // current state. A state outside 0 to 8 is kept and changes nothing else.
  void SetState(UpdateRowState state);
  UpdateRowState GetState() const { return m_state; }
  // The percent, kept within 0 to 100, shown as "50%".
  void SetProgress(int percent);
  int GetProgress() const { return m_progress; }
  bool IsChecked();
  // Selects or clears the check box; it notifies "selectchanged" as a click would.
  void SetChecked(bool checked);
  void SetCheckEnabled(bool enabled);

  bool IsHot() const { return (m_uButtonState & DuiLib::UISTATE_HOT) != 0; }

  void DoEvent(DuiLib::TEventUI& event) override;
  void PaintBkColor(HDC hDC) override;

 private:
  DuiLib::CControlUI* Child(DuiLib::CControlUI*& cache, LPCTSTR name);
  DuiLib::COptionUI* CheckBox();
  DuiLib::CLabelUI* Label(DuiLib::CControlUI*& cache, LPCTSTR name);
  void ShowProgressText(int percent);

  DuiLib::CControlUI* m_pCheck = nullptr;
  DuiLib::CControlUI* m_pOldRev = nullptr;
  DuiLib::CControlUI* m_pNewRev = nullptr;
  DuiLib::CControlUI* m_pStatusText = nullptr;
  DuiLib::CControlUI* m_pBusy = nullptr;
  DuiLib::CControlUI* m_pProgressText = nullptr;
  DuiLib::CControlUI* m_pDoneMark = nullptr;
  UpdateRowState m_state = 0;
  int m_progress = 0;
  UINT m_uButtonState = 0;
};
