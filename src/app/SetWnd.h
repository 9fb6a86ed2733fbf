// CSetWnd: the modal settings and updates window. It picks the user-interface language (handed to
// the owner as UWM_LANGUAGE_CHANGED) and lists the firmware and application versions as update
// rows, whose states follow the progress the outside updater reports. The opener owns the object.
#pragma once

#include <vector>

#include <json/value.h>

#include "app/DeviceTables.h"
#include "device/JsonFileHelper.h"
#include "app/SubWindowBase.h"

class CUpdateInfoListItemUI;

class CSetWnd : public CSubWindowBase {
 public:
  static constexpr int kWidth = 630;
  static constexpr int kHeight = 500;
  // Overall update status shown under the list (ShowUpdateStatus).
  enum Status { kGettingInfo = 0, kHaveUpdate = 1, kNoUpdate = 2, kUpdating = 3, kAllCurrent = 4 };
  // Progress codes of the outside updater (wParam of its progress message).
  enum Progress { kUpdateFinished = 1, kUpdateStopped = 2, kUpdateFailed = 3, kUpdatePercent = 4 };

  CSetWnd() = default;
  ~CSetWnd() override = default;

  void SetOwner(HWND owner, int languageIndex);
  void SetUpdateRows(const std::vector<UpdateTargetRow>& rows);
  void SetDpi(int dpi);
  void GetWindowSize(int& width, int& height) const;
  // The folders the window reads "Language.config" from and keeps "updatetime.config" in
  // (each ending in a separator). Set before the window is created.
  void SetFolders(const DuiLib::CDuiString& defaultData, const DuiLib::CDuiString& userData);

  void InitWindow() override;
  void OnFinalMessage(HWND hWnd) override;
  void OnClick(DuiLib::TNotifyUI& msg) override;
  void OnSelectChanged(DuiLib::TNotifyUI& msg);
  void OnItemSelect(DuiLib::TNotifyUI& msg);
  void OnWindowInit(DuiLib::TNotifyUI& msg);
  LRESULT OnWindowMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

  void LoadLanguageList();
  void StartSelectedUpdates();
  void ShowUpdateStatus(int state);
  void OnUpdateProgress(WPARAM wParam, LPARAM lParam);
  // True while some row is being updated (waiting to download up to updating): the window then
  // refuses to close.
  bool IsUpdateRunning();

  int GetLanguageIndex() const { return m_languageIndex; }
  int GetUpdateStatus() const { return m_updateStatus; }
  const DuiLib::CDuiString& GetLastUpdateDate() const { return m_lastUpdate; }
  int GetRowCount() const { return m_rowCount; }
  CUpdateInfoListItemUI* Row(int index);
  int GetDpi() const { return m_dpi; }

  DUI_DECLARE_MESSAGE_MAP()

 protected:
  DuiLib::CDuiString GetSkinFile() override { return DuiLib::CDuiString(L"setwnd.xml"); }
  LPCTSTR GetWindowClassName() const override { return L"SetWnd"; }

 private:
  void LoadLastUpdateDate();
  void FillUpdateList();
  void ShowUpdateButton();
  // The row the updater's progress is about: the first one on its way (states 3 to 6).
  CUpdateInfoListItemUI* CurrentRow();
  void SetSize();

  DuiLib::CControlUI* m_list = nullptr;
  DuiLib::CControlUI* m_languageCombo = nullptr;
  HWND m_owner = nullptr;
  int m_languageIndex = -1;
  int m_rowCount = 0;
  CJsonFileHelper m_json;
  int m_dpi = 96;
  DuiLib::CDuiString m_lastUpdate;
  int m_updateStatus = 0;
  std::vector<UpdateTargetRow> m_targets;
  DuiLib::CDuiString m_defaultData;
  DuiLib::CDuiString m_userData;
  int m_progressMarker = -1;
};
