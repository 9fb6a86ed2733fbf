#include "app/SetWnd.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "app/PrivateMessages.h"
#include "app/RegisteredMessages.h"
#include "panels/UpdateInfoListItemUI.h"
#include "platform/Text.h"
#include "uikit/UICombo.h"
#include "uikit/UIControl.h"
#include "uikit/UIList.h"
#include "uikit/UIListLabelElement.h"
#include "uikit/UITabLayout.h"

using namespace DuiLib;

DUI_BEGIN_MESSAGE_MAP(CSetWnd, CNotifyPump)
DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, OnClick)
DUI_ON_MSGTYPE(DUI_MSGTYPE_SELECTCHANGED, OnSelectChanged)
DUI_ON_MSGTYPE(DUI_MSGTYPE_ITEMSELECT, OnItemSelect)
DUI_ON_MSGTYPE(DUI_MSGTYPE_WINDOWINIT, OnWindowInit)
DUI_END_MESSAGE_MAP()

namespace {

bool IsNamed(CControlUI* control, const wchar_t* name) {
  return control != nullptr && control->GetName().CompareNoCase(name) == 0;
}

bool IsOnItsWay(int state) { return state >= 3 && state <= 6; }

CDuiString VersionText(const UpdateTargetRow& row) {
  return CDuiString((L"V" + std::to_wstring(row.version)).c_str());
}

}  // namespace

void CSetWnd::SetOwner(HWND owner, int languageIndex) {
  m_owner = owner;
  m_languageIndex = languageIndex;
}

void CSetWnd::SetUpdateRows(const std::vector<UpdateTargetRow>& rows) {
  m_targets = rows;
  if (m_list != nullptr) FillUpdateList();
}

void CSetWnd::SetFolders(const CDuiString& defaultData, const CDuiString& userData) {
  m_defaultData = defaultData;
  m_userData = userData;
}

void CSetWnd::SetDpi(int dpi) {
  if (dpi == m_dpi) return;
  const int chosen = SupportedDpiOr96(dpi);
  if (chosen == m_dpi) return;
  m_dpi = chosen;
  m_pm.SetDPI(m_dpi);
}

void CSetWnd::GetWindowSize(int& width, int& height) const {
  const RECT r = GetWindowRect();
  width = r.right - r.left;
  height = r.bottom - r.top;
}

void CSetWnd::SetSize() { SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER); }

void CSetWnd::InitWindow() {
  FindCaptionButtons();
  m_list = m_pm.FindControl(L"device_update_list_info");
  m_languageCombo = m_pm.FindControl(L"Language_combox_info");
  SetSize();
  FillUpdateList();
}

void CSetWnd::OnFinalMessage(HWND hWnd) {
  // The opener owns the object.
  WindowImplBase::OnFinalMessage(hWnd);
}

void CSetWnd::OnWindowInit(TNotifyUI&) {
  LoadLanguageList();
  LoadLastUpdateDate();
}

// One row per version the opener handed over, showing the installed version; nothing is on
// offer until the updater says so.
void CSetWnd::FillUpdateList() {
  auto* list = static_cast<CListUI*>(m_list);
  if (list == nullptr) return;
  list->RemoveAll();
  m_rowCount = 0;
  for (const UpdateTargetRow& target : m_targets) {
    auto* row = static_cast<CUpdateInfoListItemUI*>(CUpdateInfoListItemUI::CreateUpdateInfoListItem());
    if (!CDialogBuilder().Create(L"update_list_item.xml", nullptr, nullptr, &m_pm, row)) {
      delete row;
      continue;
    }
    row->SetFixedHeight(40);
    list->Add(row);
    if (CControlUI* check = m_pm.FindSubControlByName(row, L"check_name_select")) {
      check->SetText(CDuiString(target.displayName));
    }
    row->SetOldRevision(VersionText(target));
    row->SetState(1);  // applies the look of the first state change
    row->SetState(0);
    ++m_rowCount;
  }
}

CUpdateInfoListItemUI* CSetWnd::Row(int index) {
  auto* list = static_cast<CListUI*>(m_list);
  if (list == nullptr || index < 0 || index >= list->GetCount()) return nullptr;
  return static_cast<CUpdateInfoListItemUI*>(list->GetItemAt(index)->GetInterface(L"UpdateInfoListItem"));
}

void CSetWnd::LoadLanguageList() {
  auto* combo = static_cast<CComboUI*>(m_languageCombo);
  if (combo == nullptr) return;
  const Json::Value doc = m_json.ReadJson(m_defaultData + L"Language.config");
  const Json::Value& languages = doc.isObject() ? doc["Language"] : Json::Value::nullSingleton();
  if (languages.isArray()) {
    for (const Json::Value& language : languages) {
      const Json::Value& text = language.isObject() ? language["Language_text"] : Json::Value::nullSingleton();
      auto* item = new CListLabelElementUI;
      item->SetResourceText(true);
      item->SetText(CDuiString(platform::Utf8ToWide(text.isString() ? text.asString() : "").c_str()));
      combo->Add(item);
    }
  }
  combo->SelectItem1(m_languageIndex, true, false);
}

void CSetWnd::LoadLastUpdateDate() {
  const CDuiString path = m_userData + L"updatetime.config";
  const Json::Value doc = m_json.ReadJson(path);
  if (doc.isObject() && doc["updatelasttime"].isObject() && doc["updatelasttime"]["value"].isString()) {
    m_lastUpdate = CDuiString(platform::Utf8ToWide(doc["updatelasttime"]["value"].asString()).c_str());
    return;
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string date = std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
                           std::to_string(local.tm_mday);
  Json::Value out(Json::objectValue);
  out["updatelasttime"]["value"] = date;
  if (!m_userData.IsEmpty()) m_json.WriteJson(path, out);
  m_lastUpdate = CDuiString(platform::Utf8ToWide(date).c_str());
}

void CSetWnd::OnItemSelect(TNotifyUI& msg) {
  if (!IsNamed(msg.pSender, L"Language_combox_info")) return;
  const int index = static_cast<CComboUI*>(msg.pSender)->GetCurSel();
  if (m_owner == nullptr) return;
  m_languageIndex = index;
  ::SendMessage(m_owner, UWM_LANGUAGE_CHANGED, static_cast<WPARAM>(index), 0);
}

void CSetWnd::ShowUpdateButton() {
  bool anyTicked = false;
  for (int i = 0; i < m_rowCount && !anyTicked; ++i) {
    if (CUpdateInfoListItemUI* row = Row(i)) anyTicked = row->IsChecked();
  }
  if (CControlUI* start = m_pm.FindControl(L"update_fw_and_ap")) {
    start->SetEnabled(anyTicked);
    start->SetVisible(anyTicked);
  }
}

void CSetWnd::OnSelectChanged(TNotifyUI& msg) {
  if (IsNamed(msg.pSender, L"check_name_select")) ShowUpdateButton();
}

void CSetWnd::OnClick(TNotifyUI& msg) {
  CControlUI* sender = msg.pSender;
  if (sender == nullptr) return;
  if (sender == m_closeBtn || sender == m_laterBtn) {
    Close(0);
  } else if (IsNamed(sender, L"minbtn")) {
    SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
  } else if (IsNamed(sender, L"maxbtn")) {
    SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  } else if (IsNamed(sender, L"restorebtn")) {
    SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
  } else if (IsNamed(sender, L"set_in_update_wnd_btn")) {
    if (CControlUI* notice = m_pm.FindControl(L"update_tishi_layout")) notice->SetVisible(false);
    SetSize();
  } else if (IsNamed(sender, L"update_fw_and_ap")) {
    if (auto* tab = static_cast<CTabLayoutUI*>(m_pm.FindControl(L"get_update_tab_layout"))) tab->SelectItem(1);
  } else if (IsNamed(sender, L"update_OK_btn")) {
    StartSelectedUpdates();
    if (CControlUI* start = m_pm.FindControl(L"update_fw_and_ap")) start->SetEnabled(false);
    if (auto* tab = static_cast<CTabLayoutUI*>(m_pm.FindControl(L"get_update_tab_layout"))) tab->SelectItem(0);
  }
}

void CSetWnd::StartSelectedUpdates() {
  auto* list = static_cast<CListUI*>(m_list);
  if (list == nullptr) return;
  for (int i = 0; i < list->GetCount(); ++i) {
    CUpdateInfoListItemUI* row = Row(i);
    if (row == nullptr || (row->GetState() != 1 && row->GetState() != 2)) continue;
    if (row->IsChecked()) {
      row->SetState(3);
    } else {
      row->SetCheckEnabled(false);
    }
  }
}

void CSetWnd::ShowUpdateStatus(int state) {
  static const wchar_t* const kKeys[] = {L"GetUpdateInfoText", L"HaveUpdateInfoText", L"NoUpdateInfoText",
                                         L"ISUpdateINGText", L"UpdateIsLastText"};
  if (state < 0 || state > kAllCurrent) return;
  m_updateStatus = state;
  if (CControlUI* ring = m_pm.FindControl(L"update_status_ring")) ring->SetVisible(state == kGettingInfo);
  if (CControlUI* image = m_pm.FindControl(L"update_status_image")) image->SetVisible(state != kGettingInfo);
  CControlUI* text = m_pm.FindControl(L"Update_Status_text");
  if (text != nullptr) {
    text->SetResourceText(true);
    text->SetText(kKeys[state]);
    if (state == kAllCurrent) {
      CDuiString joined = text->GetText();
      joined += m_lastUpdate;
      text->SetResourceText(false);
      text->SetText(joined);
    }
  }
  if (state == kAllCurrent && m_owner != nullptr) ::SendMessage(m_owner, UWM_UPDATE_ALL_CURRENT, 0, 0);
}

CUpdateInfoListItemUI* CSetWnd::CurrentRow() {
  for (int i = 0; i < m_rowCount; ++i) {
    CUpdateInfoListItemUI* row = Row(i);
    if (row != nullptr && IsOnItsWay(row->GetState())) return row;
  }
  return nullptr;
}

bool CSetWnd::IsUpdateRunning() { return CurrentRow() != nullptr; }

void CSetWnd::OnUpdateProgress(WPARAM wParam, LPARAM lParam) {
  CUpdateInfoListItemUI* row = CurrentRow();
  if (row == nullptr) return;
  switch (wParam) {
    case kUpdateFinished: {
      row->SetOldRevision(row->GetNewRevision());
      row->SetNewRevision(CDuiString());
      row->SetState(7);
      row->SetChecked(false);
      m_progressMarker = 0;
      bool pending = false;
      bool anyLeft = false;
      for (int i = 0; i < m_rowCount; ++i) {
        CUpdateInfoListItemUI* other = Row(i);
        if (other == nullptr || other->GetState() == 7) continue;
        if (other->IsChecked()) pending = true;
      }
      if (pending) return;
      // Rows still on offer get their check box back; an up-to-date row (state 0) has
      // nothing to offer and does not count as an update left.
      for (int i = 0; i < m_rowCount; ++i) {
        CUpdateInfoListItemUI* other = Row(i);
        if (other == nullptr || other->GetState() == 7) continue;
        other->SetCheckEnabled(true);
        if (other->GetState() != 0) anyLeft = true;
      }
      ShowUpdateStatus(anyLeft ? kHaveUpdate : kAllCurrent);
      return;
    }
    case kUpdateStopped:
      if (m_progressMarker != 0 && m_progressMarker != 1) row->SetState(8);
      return;
    case kUpdateFailed:
      m_progressMarker = -1;
      row->SetState(8);
      return;
    case kUpdatePercent:
      // The percent comes from another program: keep it within 0 to 100.
      row->SetProgress(static_cast<int>(std::clamp<LPARAM>(lParam, 0, 100)));
      return;
    default:
      return;
  }
}

LRESULT CSetWnd::OnWindowMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  bHandled = FALSE;
  if (uMsg == WM_UPDATE_PROGRESS_MSG && uMsg != 0) {
    OnUpdateProgress(wParam, lParam);
    // The window goes by itself only once everything is up to date.
    if (m_updateStatus == kAllCurrent) PostMessage(WM_CLOSE, 0, 0);
    return 0;
  }
  if (uMsg == WM_CLOSE) {
    // The window stays open while an update is on its way.
    if (IsUpdateRunning()) bHandled = TRUE;
    return 0;
  }
  if (uMsg == WM_DPICHANGED) {
    m_dpi = LOWORD(wParam);
    FollowDpiChange(wParam, lParam);
    return 0;
  }
  if (uMsg == UWM_LANGUAGE_CHANGED) {
    if (m_updateStatus == kAllCurrent) ShowUpdateStatus(kAllCurrent);
    m_pm.Invalidate();
    if (m_pm.GetRoot() != nullptr) m_pm.GetRoot()->NeedUpdate();
    m_pm.NeedUpdate();
  }
  return 0;
}
