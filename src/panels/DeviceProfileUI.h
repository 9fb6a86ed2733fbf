// CDeviceProfileUI: the profile area of a device page. It lists the device's profiles in its
// combo, keeps the device's list file "ProfileList.ini" (JSON despite its name) and the profile
// files named by their ids, and highlights the page's operation tab. It is a passive view: the
// main window's profile commands call it and then tell the device which profile is current.
#pragma once

#include <array>

#include <json/value.h>

#include "panels/ProfileFileStore.h"
#include "panels/ProfileImportCheck.h"
#include "panels/ProfilePanel.h"
#include "uikit/UIVerticalLayout.h"

namespace DuiLib {
class CComboUI;
class CEditUI;
class COptionUI;
}  // namespace DuiLib

// How an export ended.
enum class ProfileExportResult {
  Done = 0,
  NothingSelected,
  MissingProfile,  // the profile's own file is missing or unreadable: nothing was written
  WriteFailed,
};

class CDeviceProfileUI : public DuiLib::CVerticalLayoutUI, public IProfilePanel {
 public:
  static constexpr int kTabCount = 9;
  static constexpr int kMaxAddedProfiles = 50;

  CDeviceProfileUI();
  ~CDeviceProfileUI() override;

  static DuiLib::CControlUI* CreateDeviceProfileUI();
  // The store every panel uses unless it is given its own; set by the device layer.
  static void SetDefaultFileStore(IProfileFileStore* store);
  void SetFileStore(IProfileFileStore* store) { m_store = store; }

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  // Set-up and queries.
  void SetDeviceType(int kind) override { m_deviceKind = kind; }
  int GetDeviceType() const { return m_deviceKind; }
  void SetProfilePaths(const CDuiString& folder, const CDuiString& templatePath) override;
  void LoadProfileList() override;
  void SelectProfile(int index, bool notify);
  int GetSelectedIndex();
  CDuiString GetCurrentProfileId() override { return m_currentProfileId; }
  CDuiString GetNameEditText();
  void SetNameEditText(const CDuiString& text);
  void ShowProfileMenu(bool visible);
  bool IsProfileMenuVisible();
  int GetProfileCount();
  CDuiString GetProfileFilePath(int i);
  void SelectOperationTab(int n) override;
  CDuiString GetListFilePath() const;

  // Profile operations; each reads the list file afresh before it changes it.
  void AddProfile();
  // Removes the selected profile and its file and selects its neighbour; false when nothing was
  // deleted (no selection, or the last profile).
  bool DeleteProfile();
  void CopyProfile();
  // Adds the document at path as a new profile when it is a profile of this page's kind.
  ProfileImportResult ImportProfile(const CDuiString& path);
  ProfileExportResult ExportProfile(const CDuiString& path);
  void ResetProfile() override;
  // 1 done; 0 the name is used by another profile (or no combo, or nothing selected); 2 blank.
  int RenameProfile(const CDuiString& name);

 private:
  IProfileFileStore* Store() const;
  DuiLib::CComboUI* Combo();
  DuiLib::CEditUI* NameEdit();
  DuiLib::CControlUI* Menu();
  bool FindTabs();
  DuiLib::CControlUI* FindChild(const wchar_t* name);
  Json::Value ReadList();
  void WriteList(const Json::Value& list);
  // The profile file of an id, or empty when the id is not in the program's form.
  CDuiString ProfileFile(const Json::Value& id) const;
  bool IsItemName(const CDuiString& name, int except = -1);
  void AddItem(const CDuiString& name);
  // Appends a list element with a fresh id; the id, or empty when the list could not be written.
  std::string AppendListElement(const CDuiString& name, bool select);
  void ShowTabsOfKind();

  IProfileFileStore* m_store = nullptr;
  int m_deviceKind = 0;
  CDuiString m_folder;
  CDuiString m_templatePath;
  CDuiString m_currentProfileId;
  Json::Value m_list;
  Json::Value m_countedList;
  DuiLib::CComboUI* m_combo = nullptr;
  DuiLib::CEditUI* m_nameEdit = nullptr;
  DuiLib::CControlUI* m_menu = nullptr;
  std::array<DuiLib::COptionUI*, kTabCount> m_tabs{};
};
