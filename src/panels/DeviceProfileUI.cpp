#include "panels/DeviceProfileUI.h"

#include <algorithm>
#include <cwchar>

#include "platform/Text.h"
#include "uikit/UICombo.h"
#include "uikit/UIEdit.h"
#include "uikit/UIListLabelElement.h"
#include "uikit/UIManager.h"
#include "uikit/UIOption.h"

using namespace DuiLib;

namespace {

IProfileFileStore*& DefaultStore() {
  static IProfileFileStore* store = nullptr;
  return store;
}

constexpr const wchar_t* kTabNames[CDeviceProfileUI::kTabCount] = {
    L"deng_Op_tab",       L"key_Op_tab",   L"macro_Op_tab",      L"system_Op_tab", L"cursor_Op_tab",
    L"6533_voice_Op_tab", L"magic_Op_tab", L"Virtual7.1_Op_tab", L"screen_Op_tab",
};

constexpr int kItemHeight = 30;
constexpr const char* kSeedName = "Profile1";

std::string ToUtf8(const CDuiString& text) { return platform::WideToUtf8(text.view()); }
CDuiString FromUtf8(const std::string& text) { return CDuiString(platform::Utf8ToWide(text)); }

// "profileselect" as the list holds it; 0 when absent or not a number.
int SelectedOfList(const Json::Value& list) {
  const Json::Value& sel = list["profileselect"];
  if (!sel.isNumeric()) return 0;
  const double value = sel.asDouble();
  if (value < 0 || value > 1e6) return 0;
  return static_cast<int>(value);
}

Json::Value ListElement(const CDuiString& name, const std::string& id) {
  Json::Value element(Json::objectValue);
  element["profilename"] = ToUtf8(name);
  element["profileUUID"] = id;
  element["profileislink"] = 0;
  element["profilelinkmame"] = "";
  return element;
}

// The "profilelist" array of a list document, made an array when it is anything else.
Json::Value& ProfileArray(Json::Value& list) {
  if (!list.isObject()) list = Json::Value(Json::objectValue);
  if (!list["profilelist"].isArray()) list["profilelist"] = Json::Value(Json::arrayValue);
  return list["profilelist"];
}

const Json::Value& ElementAt(const Json::Value& list, int index) {
  static const Json::Value null;
  if (!list.isObject() || index < 0) return null;
  const Json::Value& array = list["profilelist"];
  if (!array.isArray() || index >= static_cast<int>(array.size())) return null;
  return array[index];
}

}  // namespace

CDeviceProfileUI::CDeviceProfileUI() = default;
CDeviceProfileUI::~CDeviceProfileUI() = default;

CControlUI* CDeviceProfileUI::CreateDeviceProfileUI() { return new CDeviceProfileUI; }

void CDeviceProfileUI::SetDefaultFileStore(IProfileFileStore* store) { DefaultStore() = store; }

LPCTSTR CDeviceProfileUI::GetClass() const { return L"DeviceProfile"; }

void* CDeviceProfileUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && (wcscmp(pstrName, L"DeviceProfile") == 0 || wcscmp(pstrName, L"CDeviceProfileUI") == 0)) {
    return this;
  }
  if (pstrName != nullptr && wcscmp(pstrName, kProfilePanelInterface) == 0) return static_cast<IProfilePanel*>(this);
  return CVerticalLayoutUI::GetInterface(pstrName);
}

IProfileFileStore* CDeviceProfileUI::Store() const { return m_store != nullptr ? m_store : DefaultStore(); }

void CDeviceProfileUI::SetProfilePaths(const CDuiString& folder, const CDuiString& templatePath) {
  m_folder = folder;
  m_templatePath = templatePath;
}

CDuiString CDeviceProfileUI::GetListFilePath() const {
  CDuiString path = m_folder;
  path += L"ProfileList.ini";
  return path;
}

// Searches the panel's own children, so that the same names on other pages never answer.
CControlUI* CDeviceProfileUI::FindChild(const wchar_t* name) {
  struct Query {
    const wchar_t* name;
  } query{name};
  auto match = [](CControlUI* control, void* data) -> CControlUI* {
    const auto* q = static_cast<Query*>(data);
    return control->GetName() == q->name ? control : nullptr;
  };
  return FindControl(match, &query, UIFIND_ALL | UIFIND_ME_FIRST);
}

CComboUI* CDeviceProfileUI::Combo() {
  if (m_combo == nullptr) m_combo = dynamic_cast<CComboUI*>(FindChild(L"device_profile_combo"));
  return m_combo;
}

CEditUI* CDeviceProfileUI::NameEdit() {
  if (m_nameEdit == nullptr) m_nameEdit = dynamic_cast<CEditUI*>(FindChild(L"device_profile_name_edit"));
  return m_nameEdit;
}

CControlUI* CDeviceProfileUI::Menu() {
  if (m_menu == nullptr) m_menu = FindChild(L"profile_menu_layout");
  return m_menu;
}

bool CDeviceProfileUI::FindTabs() {
  bool all = true;
  for (int i = 0; i < kTabCount; ++i) {
    if (m_tabs[i] == nullptr) m_tabs[i] = dynamic_cast<COptionUI*>(FindChild(kTabNames[i]));
    if (m_tabs[i] == nullptr) all = false;
  }
  return all;
}

Json::Value CDeviceProfileUI::ReadList() {
  IProfileFileStore* store = Store();
  m_list = store != nullptr ? store->ReadJson(GetListFilePath()) : Json::Value();
  if (!m_list.isObject()) m_list = Json::Value();
  return m_list;
}

void CDeviceProfileUI::WriteList(const Json::Value& list) {
  m_list = list;
  if (IProfileFileStore* store = Store()) store->WriteJson(GetListFilePath(), list);
}

CDuiString CDeviceProfileUI::ProfileFile(const Json::Value& id) const {
  if (!id.isString() || !IsProfileIdForm(id.asString())) return CDuiString();
  CDuiString path = m_folder;
  path += FromUtf8(id.asString());
  path += L".Json";
  return path;
}

bool CDeviceProfileUI::IsItemName(const CDuiString& name, int except) {
  CComboUI* combo = Combo();
  if (combo == nullptr) return false;
  for (int i = 0; i < combo->GetCount(); ++i) {
    if (i == except) continue;
    CControlUI* item = combo->GetItemAt(i);
    if (item != nullptr && name.CompareNoCase(item->GetText()) == 0) return true;
  }
  return false;
}

void CDeviceProfileUI::AddItem(const CDuiString& name) {
  CComboUI* combo = Combo();
  if (combo == nullptr) return;
  auto* item = new CListLabelElementUI;
  item->SetFixedHeight(kItemHeight);
  item->SetText(name);
  item->SetUserData(name);
  combo->Add(item);
}

std::string CDeviceProfileUI::AppendListElement(const CDuiString& name, bool select) {
  IProfileFileStore* store = Store();
  if (store == nullptr) return std::string();
  const std::string id = store->MakeTimeStamp();
  Json::Value list = ReadList();
  Json::Value& array = ProfileArray(list);
  array.append(ListElement(name, id));
  if (select) list["profileselect"] = static_cast<int>(array.size()) - 1;
  WriteList(list);
  return id;
}

void CDeviceProfileUI::LoadProfileList() {
  IProfileFileStore* store = Store();
  Json::Value list = ReadList();
  const Json::Value& array = list["profilelist"];
  if (store != nullptr && (!array.isArray() || array.empty())) {
    const std::string id = store->MakeTimeStamp();
    list = Json::Value(Json::objectValue);
    ProfileArray(list).append(ListElement(FromUtf8(kSeedName), id));
    list["profileselect"] = 0;
    WriteList(list);
    Json::Value profile = store->ReadJson(m_templatePath);
    if (!profile.isObject()) profile = Json::Value(Json::objectValue);
    profile["profilename"] = kSeedName;
    profile["profileUUID"] = id;
    store->WriteJson(ProfileFile(Json::Value(id)), profile);
  }
  if (Combo() == nullptr) return;
  for (const Json::Value& element : list["profilelist"]) {
    const Json::Value& name = element["profilename"];
    AddItem(name.isString() ? FromUtf8(name.asString()) : CDuiString());
  }
  SelectProfile(SelectedOfList(list), false);
  ShowTabsOfKind();
}

void CDeviceProfileUI::ShowTabsOfKind() {
  struct KindTabs {
    int kind;
    std::initializer_list<int> shown;
  };
  // The tabs each kind has, numbered from 1 as SelectOperationTab counts them; the others are
  // hidden. Every page builds its panel from the same template, so a tab the template shows
  // (the keyboard's screen) would otherwise appear on every kind.
  static const KindTabs kTable[] = {
      {1, {1, 2, 3, 4, 9}},
      {2, {1, 2, 3, 4, 5}},
      {3, {1}},
      {7, {1, 6, 7, 8}},
  };
  for (const KindTabs& row : kTable) {
    if (row.kind != m_deviceKind) continue;
    FindTabs();
    for (int tab = 1; tab <= static_cast<int>(m_tabs.size()); ++tab) {
      DuiLib::COptionUI* option = m_tabs[static_cast<std::size_t>(tab - 1)];
      if (option == nullptr) continue;
      const bool shown = std::find(row.shown.begin(), row.shown.end(), tab) != row.shown.end();
      option->SetVisible(shown);
    }
  }
}

void CDeviceProfileUI::SelectProfile(int index, bool notify) {
  CComboUI* combo = Combo();
  if (combo == nullptr) return;
  // A hand-edited selection beyond the list falls back to the first profile.
  if (index < 0 || index >= combo->GetCount()) index = 0;
  if (combo->GetCount() == 0) return;
  combo->SelectItem1(index, true, notify);
  if (CControlUI* item = combo->GetItemAt(index)) SetNameEditText(item->GetText());
  Json::Value list = ReadList();
  const Json::Value& id = ElementAt(list, index)["profileUUID"];
  if (ProfileFile(id).IsEmpty()) return;  // an id that cannot name a file is never made current
  m_currentProfileId = FromUtf8(id.asString());
  if (list["profileselect"].isInt() && list["profileselect"].asInt() == index) return;  // nothing to store
  list["profileselect"] = index;
  WriteList(list);
}

int CDeviceProfileUI::GetSelectedIndex() {
  CComboUI* combo = Combo();
  return combo != nullptr ? combo->GetCurSel() : -1;
}

CDuiString CDeviceProfileUI::GetNameEditText() {
  CEditUI* edit = NameEdit();
  return edit != nullptr ? CDuiString(edit->GetText()) : CDuiString();
}

void CDeviceProfileUI::SetNameEditText(const CDuiString& text) {
  if (CEditUI* edit = NameEdit()) edit->SetText(text);
}

void CDeviceProfileUI::ShowProfileMenu(bool visible) {
  if (CControlUI* menu = Menu()) menu->SetVisible(visible);
}

bool CDeviceProfileUI::IsProfileMenuVisible() {
  CControlUI* menu = Menu();
  return menu != nullptr && menu->IsVisible();
}

int CDeviceProfileUI::GetProfileCount() {
  IProfileFileStore* store = Store();
  m_countedList = store != nullptr ? store->ReadJson(GetListFilePath()) : Json::Value();
  const Json::Value& array = m_countedList.isObject() ? m_countedList["profilelist"] : Json::Value::nullSingleton();
  return array.isArray() ? static_cast<int>(array.size()) : 0;
}

CDuiString CDeviceProfileUI::GetProfileFilePath(int i) {
  return ProfileFile(ElementAt(m_countedList, i)["profileUUID"]);
}

void CDeviceProfileUI::SelectOperationTab(int n) {
  if (!FindTabs()) return;
  for (int i = 0; i < kTabCount; ++i) m_tabs[i]->Selected(i + 1 == n, false);
}

void CDeviceProfileUI::AddProfile() {
  CComboUI* combo = Combo();
  IProfileFileStore* store = Store();
  if (combo == nullptr || store == nullptr || combo->GetCount() >= kMaxAddedProfiles) return;
  CDuiString name;
  for (int n = 1;; ++n) {
    name.Format(L"profile%d", n);
    if (!IsItemName(name)) break;
  }
  const std::string id = AppendListElement(name, true);
  AddItem(name);
  Json::Value profile = store->ReadJson(m_templatePath);
  if (!profile.isObject()) profile = Json::Value(Json::objectValue);
  profile["profilename"] = ToUtf8(name);
  profile["profileUUID"] = id;
  store->WriteJson(ProfileFile(Json::Value(id)), profile);
}

bool CDeviceProfileUI::DeleteProfile() {
  CComboUI* combo = Combo();
  IProfileFileStore* store = Store();
  const int sel = GetSelectedIndex();
  if (combo == nullptr || store == nullptr || sel < 0 || combo->GetCount() < 2) return false;
  const int next = sel == 0 ? 0 : sel - 1;
  Json::Value list = ReadList();
  Json::Value& array = ProfileArray(list);
  if (sel >= static_cast<int>(array.size())) return false;
  Json::Value removed;
  array.removeIndex(static_cast<Json::ArrayIndex>(sel), &removed);
  const CDuiString file = ProfileFile(removed["profileUUID"]);
  if (!file.IsEmpty()) store->RemoveFile(file);
  list["profileselect"] = next;
  WriteList(list);
  combo->RemoveAt(sel);
  // The deleted profile must not stay current: a later save would write its file again.
  m_currentProfileId.Empty();
  SelectProfile(next, false);
  return true;
}

void CDeviceProfileUI::CopyProfile() {
  CComboUI* combo = Combo();
  IProfileFileStore* store = Store();
  const int sel = GetSelectedIndex();
  if (combo == nullptr || store == nullptr || sel < 0) return;
  const CDuiString source = ProfileFile(ElementAt(ReadList(), sel)["profileUUID"]);
  if (source.IsEmpty()) return;
  CDuiString name = combo->GetItemAt(sel)->GetText();
  do {
    CDuiString longer;
    longer.Format(L"%ls copy", name.GetData());
    name = longer;
  } while (IsItemName(name));
  Json::Value profile = store->ReadJson(source);
  if (!profile.isObject()) profile = store->ReadJson(m_templatePath);
  if (!profile.isObject()) profile = Json::Value(Json::objectValue);
  const std::string id = AppendListElement(name, false);
  AddItem(name);
  profile["profilename"] = ToUtf8(name);
  profile["profileUUID"] = id;
  store->WriteJson(ProfileFile(Json::Value(id)), profile);
}

ProfileImportResult CDeviceProfileUI::ImportProfile(const CDuiString& path) {
  IProfileFileStore* store = Store();
  if (Combo() == nullptr || store == nullptr) return ProfileImportResult::NoPanel;
  Json::Value doc = store->ReadJson(path);
  const ProfileImportResult check = CheckImportedProfile(doc, store->ReadJson(m_templatePath), m_deviceKind);
  if (check != ProfileImportResult::Accepted) return check;
  // The file's title: its name without folder and extension.
  std::wstring_view title = path.view();
  const size_t slash = title.find_last_of(L"\\/");
  if (slash != std::wstring_view::npos) title = title.substr(slash + 1);
  const size_t dot = title.find_last_of(L'.');
  if (dot != std::wstring_view::npos) title = title.substr(0, dot);
  CDuiString name(title);
  for (int n = 1; IsItemName(name); ++n) {
    CDuiString longer;
    longer.Format(L"%ls(%d)", name.GetData(), n);
    name = longer;
  }
  const std::string id = store->MakeTimeStamp();
  doc["profilename"] = ToUtf8(name);
  doc["profileUUID"] = id;
  // The profile's file first, then the list: a failed write leaves the list as it was.
  if (store->WriteJson(ProfileFile(Json::Value(id)), doc) != 0) return ProfileImportResult::WriteFailed;
  Json::Value list = ReadList();
  ProfileArray(list).append(ListElement(name, id));
  WriteList(list);
  AddItem(name);
  return ProfileImportResult::Accepted;
}

ProfileExportResult CDeviceProfileUI::ExportProfile(const CDuiString& path) {
  IProfileFileStore* store = Store();
  const int sel = GetSelectedIndex();
  if (Combo() == nullptr || store == nullptr || sel < 0) return ProfileExportResult::NothingSelected;
  const CDuiString file = ProfileFile(ElementAt(ReadList(), sel)["profileUUID"]);
  if (file.IsEmpty()) return ProfileExportResult::MissingProfile;
  const Json::Value profile = store->ReadJson(file);
  if (!profile.isObject()) return ProfileExportResult::MissingProfile;
  return store->WriteJson(path, profile) == 0 ? ProfileExportResult::Done : ProfileExportResult::WriteFailed;
}

void CDeviceProfileUI::ResetProfile() {
  IProfileFileStore* store = Store();
  const int sel = GetSelectedIndex();
  if (Combo() == nullptr || store == nullptr || sel < 0) return;
  const Json::Value element = ElementAt(ReadList(), sel);
  const CDuiString file = ProfileFile(element["profileUUID"]);
  if (file.IsEmpty()) return;
  Json::Value profile = store->ReadJson(m_templatePath);
  if (!profile.isObject()) return;  // without the template there is nothing to reset to
  profile["profilename"] = element["profilename"];
  profile["profileUUID"] = element["profileUUID"];
  if (m_deviceKind == 7) {
    // The user's own equaliser presets survive a reset of a headset profile.
    const Json::Value current = store->ReadJson(file);
    if (current.isObject() && current["Device"].isArray() && current["Device"][0].isObject() &&
        profile["Device"].isArray() && profile["Device"][0].isObject()) {
      for (const char* member : {"CustomEQNameInfo", "CustomEQHzValueInfo"}) {
        if (current["Device"][0].isMember(member)) profile["Device"][0][member] = current["Device"][0][member];
      }
    }
  }
  store->WriteJson(file, profile);
}

int CDeviceProfileUI::RenameProfile(const CDuiString& name) {
  CComboUI* combo = Combo();
  if (combo == nullptr) return 0;
  bool blank = true;
  for (wchar_t c : name.view()) {
    if (!std::iswspace(static_cast<wint_t>(c))) blank = false;
  }
  if (blank) return 2;
  const int sel = GetSelectedIndex();
  if (sel < 0 || sel >= combo->GetCount()) return 0;
  if (IsItemName(name, sel)) return 0;
  CControlUI* item = combo->GetItemAt(sel);
  item->SetText(name);
  item->SetUserData(name);
  SetNameEditText(name);
  combo->NeedUpdate();
  Json::Value list = ReadList();
  Json::Value& array = ProfileArray(list);
  if (sel >= static_cast<int>(array.size())) return 1;
  array[sel]["profilename"] = ToUtf8(name);
  WriteList(list);
  const CDuiString file = ProfileFile(array[sel]["profileUUID"]);
  IProfileFileStore* store = Store();
  if (file.IsEmpty() || store == nullptr) return 1;
  Json::Value profile = store->ReadJson(file);
  if (!profile.isObject()) return 1;
  profile["profilename"] = ToUtf8(name);
  store->WriteJson(file, profile);
  return 1;
}
