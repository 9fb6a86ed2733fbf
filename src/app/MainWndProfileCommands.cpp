#include "app/MainWndProfileCommands.h"

#include <unistd.h>

#include "app/MainWnd.h"
#include "app/MsgWnd.h"
#include "app/PrivateMessages.h"
#include "device/MorvantaUSBDevice.h"
#include "panels/DeviceProfileUI.h"
#include "panels/DeviceKind.h"
#include "platform/Text.h"

using namespace DuiLib;

namespace {

constexpr UINT kProfileComboDelayMs = 400;
// A key's assignment word when it is the left mouse button (type 0x10, button 1).
constexpr unsigned kLeftButtonAssignment = 0x10U << 16 | 1U << 8;

bool FileExists(const CDuiString& path) {
  return ::access(platform::WideToUtf8(path.view()).c_str(), F_OK) == 0;
}

// The language key that says why an import was refused.
const wchar_t* ImportRefusalKey(ProfileImportResult result) {
  switch (result) {
    case ProfileImportResult::NotAProfile: return L"profile_import_not_profile_text";
    case ProfileImportResult::BadShape: return L"profile_import_bad_shape_text";
    case ProfileImportResult::OtherKind: return L"profile_import_other_kind_text";
    case ProfileImportResult::WriteFailed: return L"profile_write_failed_text";
    default: return nullptr;
  }
}

}  // namespace

const platform::FileFilter CMainWndProfileCommands::kProfileFilter{L"Profile Files(*.json)", L"*.json;"};

CMainWndProfileCommands::CMainWndProfileCommands(CMainWnd& wnd) : m_wnd(wnd) {
  m_messageBox = [this](HWND parent, const CDuiString& text, bool isKey, int buttons) {
    return ShowMessageBox(parent, nullptr, text, m_wnd.GetDpi(), isKey, buttons);
  };
}

int CMainWndProfileCommands::Ask(const wchar_t* key) { return m_messageBox(m_wnd.GetHWND(), key, true, 1); }

void CMainWndProfileCommands::Notice(const wchar_t* key, HWND parent) { m_messageBox(parent, key, true, 0); }

CDuiString CMainWndProfileCommands::ResolveText(const wchar_t* key) {
  CControlUI* label = m_wnd.GetPaintManager().FindControl(L"str_test");
  if (label == nullptr) return CDuiString(key);
  label->SetText(key);
  return label->GetText();
}

CDuiString CMainWndProfileCommands::SubstituteNumber(const CDuiString& text, int value) {
  const std::wstring& s = text.str();
  for (const wchar_t* placeholder : {L"%d", L"%i", L"%u"}) {
    const size_t at = s.find(placeholder);
    if (at == std::wstring::npos) continue;
    return CDuiString(s.substr(0, at) + std::to_wstring(value) + s.substr(at + 2));
  }
  return text;
}

int CMainWndProfileCommands::WriteConfigBlock(CMorvantaUSBDevice& device) {
  return device.WriteConfigBlock(0, 0, 1, g_screenWidth, g_screenHeight);
}

bool CMainWndProfileCommands::BrowseOpenFile(const platform::FileFilter& filter, HWND owner, CDuiString& path) {
  path.Empty();
  platform::FileDialogRequest request{platform::FileDialogMode::Open, {filter}, owner};
  std::wstring chosen;
  const platform::FileDialogResult result = platform::GetFileChooser().Choose(request, chosen);
  if (result == platform::FileDialogResult::Unavailable) Notice(L"file_dialog_missing_text", owner);
  if (result != platform::FileDialogResult::Chosen || chosen.empty()) return false;
  path = CDuiString(chosen);
  return true;
}

bool CMainWndProfileCommands::BrowseSaveFile(const platform::FileFilter& filter, HWND owner, CDuiString& path) {
  path.Empty();
  platform::IFileChooser& chooser = platform::GetFileChooser();
  platform::FileDialogRequest request{platform::FileDialogMode::Save, {filter}, owner};
  std::wstring chosen;
  const platform::FileDialogResult result = chooser.Choose(request, chosen);
  if (result == platform::FileDialogResult::Unavailable) Notice(L"file_dialog_missing_text", owner);
  if (result != platform::FileDialogResult::Chosen || chosen.empty()) return false;
  if (!chooser.ConfirmsOverwrite() && FileExists(CDuiString(chosen)) &&
      m_messageBox(owner, L"file_replace_text", true, 1) != 1) {
    return false;
  }
  path = CDuiString(chosen);
  return true;
}

CMainWndProfileCommands::MacroStep CMainWndProfileCommands::DownloadMacros(CMorvantaUSBDevice& device) {
  const int r = device.UploadMacros(device.GetMacroList());
  if (r == 0) return MacroStep::Sent;
  if (r < 0) {
    Notice(L"message_text_7", m_wnd.GetHWND());
    return MacroStep::Failed;
  }
  m_messageBox(m_wnd.GetHWND(), SubstituteNumber(ResolveText(L"message_text_16"), r), false, 0);
  return MacroStep::TooLarge;
}

void CMainWndProfileCommands::RestoreDeviceDefaults() {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  if (device == nullptr || Ask(L"message_text_22") != 1) return;
  device->RestoreDefaultProfile();
  device->UploadStoredKeyAssignments(0);
  WriteConfigBlock(*device);
}

void CMainWndProfileCommands::SwitchOperationTab(int tab) {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  if (device == nullptr) return;
  device->SwitchFunctionTab(tab);
  if (CDeviceProfileUI* panel = device->GetProfilePanel()) panel->SelectOperationTab(tab);
}

void CMainWndProfileCommands::ConfirmAndAddProfile() {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  if (device == nullptr || device->GetProfilePanel() == nullptr || Ask(L"message_text_27") != 1) return;
  device->GetProfilePanel()->AddProfile();
}

void CMainWndProfileCommands::ConfirmAndDeleteProfile() {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  if (device == nullptr || device->GetProfilePanel() == nullptr || Ask(L"message_text_29") != 1) return;
  CDeviceProfileUI& panel = *device->GetProfilePanel();
  // The panel selects the deleted profile's neighbour; the device follows it at once, so that
  // nothing saves into the deleted profile's file again.
  if (panel.DeleteProfile()) ApplyCurrentProfile(*device, panel);
}

void CMainWndProfileCommands::ConfirmAndCopyProfile() {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  if (device == nullptr || device->GetProfilePanel() == nullptr || Ask(L"message_text_26") != 1) return;
  device->GetProfilePanel()->CopyProfile();
}

void CMainWndProfileCommands::PickAndImportProfile() {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  if (device == nullptr || device->GetProfilePanel() == nullptr) return;
  CDeviceProfileUI& panel = *device->GetProfilePanel();
  if (panel.GetSelectedIndex() == -1) return;
  CDuiString path;
  if (!BrowseOpenFile(kProfileFilter, m_wnd.GetHWND(), path)) return;
  const ProfileImportResult result = panel.ImportProfile(path);
  if (const wchar_t* key = ImportRefusalKey(result)) Notice(key, m_wnd.GetHWND());
}

void CMainWndProfileCommands::PickAndExportProfile() {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  if (device == nullptr || device->GetProfilePanel() == nullptr) return;
  CDeviceProfileUI& panel = *device->GetProfilePanel();
  if (panel.GetSelectedIndex() == -1) return;
  CDuiString path;
  if (!BrowseSaveFile(kProfileFilter, m_wnd.GetHWND(), path)) return;
  switch (panel.ExportProfile(path)) {
    case ProfileExportResult::MissingProfile: Notice(L"profile_export_missing_text", m_wnd.GetHWND()); break;
    case ProfileExportResult::WriteFailed: Notice(L"profile_write_failed_text", m_wnd.GetHWND()); break;
    default: break;
  }
}

void CMainWndProfileCommands::RenameCurrentProfile() {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  if (device == nullptr || device->GetProfilePanel() == nullptr) return;
  CDeviceProfileUI& panel = *device->GetProfilePanel();
  const CDuiString name = panel.GetNameEditText();
  if (name.IsEmpty()) return;
  switch (panel.RenameProfile(name)) {
    case 0: Notice(L"message_text_5", nullptr); break;
    case 2: Notice(L"message_text_25", nullptr); break;
    default: break;
  }
}

void CMainWndProfileCommands::ArmProfileComboTimer() {
  m_wnd.Messages().ArmTimer(TIMER_PROFILE_COMBO, kProfileComboDelayMs);
}

void CMainWndProfileCommands::ApplyCurrentProfile(CMorvantaUSBDevice& device, CDeviceProfileUI& panel) {
  device.SetProfileId(panel.GetCurrentProfileId());
  device.LoadDeviceProfile();
  device.RepairMacroKeys();
  device.RefreshPanel();
  WriteConfigBlock(device);
  if (DownloadMacros(device) == MacroStep::TooLarge) return;
  device.UploadStoredKeyAssignments(0);
}

void CMainWndProfileCommands::OnProfileComboTimer() {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  if (device == nullptr || device->GetProfilePanel() == nullptr) return;
  CDeviceProfileUI& panel = *device->GetProfilePanel();
  const int index = panel.GetSelectedIndex();
  if (index < 0) return;
  panel.SelectProfile(index, false);
  ApplyCurrentProfile(*device, panel);
}

void CMainWndProfileCommands::DeleteColourOptions() {
  const CDuiString path = m_wnd.GetUserDataDir() + L"color_option_info" + L".config";
  ::unlink(platform::WideToUtf8(path.view()).c_str());
}

void CMainWndProfileCommands::ResetAudioFile() {
  const CDuiString defaultFile = m_wnd.GetDefaultDataDir() + L"AudioFile.json";
  const Json::Value doc = m_wnd.m_jsonHelper.ReadJson(defaultFile);
  if (!doc.isObject()) return;
  if (m_wnd.m_jsonHelper.WriteJson(m_wnd.m_audioFilePath, doc) != 0) return;
  m_wnd.m_audioDevice = doc["Device"];
}

void CMainWndProfileCommands::ResetDevice() {
  if (Ask(L"message_text_22") != 1) return;
  DeleteColourOptions();
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  if (device == nullptr) return;
  if (CDeviceProfileUI* panel = device->GetProfilePanel()) panel->ResetProfile();
  device->LoadDeviceProfile();
  device->RefreshPanel();
  WriteConfigBlock(*device);
  ResetAudioFile();
  const int kind = device->GetDeviceKind();
  if (kind == kDeviceKindKeyboard || kind == kDeviceKindMouse) {
    if (DownloadMacros(*device) == MacroStep::TooLarge) return;
    device->UploadStoredKeyAssignments(0);
  }
  m_wnd.Forwarders().SetEditIdle(false, true);
}

void CMainWndProfileCommands::OnKeyButtonClick(int key) {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  if (device == nullptr || key < 0 || key >= device->GetKeyCount()) return;
  if (device->GetFunctionTab() != 2) return;
  const Json::Value profile = m_wnd.m_jsonHelper.ReadJson(device->GetDeviceProfilePath());
  if (profile.isNull()) return;
  if (device->GetDeviceKind() == kDeviceKindMouse) {
    const Json::Value& keys = profile["Device"][0]["KeyList"];
    auto isLeft = [&](int i) {
      const Json::Value& a = keys[i]["Assignment"];
      return a.isNumeric() && a.asUInt() == kLeftButtonAssignment;
    };
    if (keys.isArray() && key < static_cast<int>(keys.size()) && isLeft(key)) {
      int lefts = 0;
      for (int i = 0; i < static_cast<int>(keys.size()); ++i) lefts += isLeft(i) ? 1 : 0;
      if (lefts == 1) {
        Notice(L"message_text_6", m_wnd.GetHWND());
        return;
      }
    }
  }
  device->SelectKey(key);
}

void CMainWndProfileCommands::ToggleProfileMenu() {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  if (device == nullptr || device->GetProfilePanel() == nullptr) return;
  CDeviceProfileUI& panel = *device->GetProfilePanel();
  panel.ShowProfileMenu(!panel.IsProfileMenuVisible());
}
