#include "panels/MacroControlUI.h"

#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <json/reader.h>

#include "panels/KeyCodeTables.h"
#include "panels/MacroActionRow.h"
#include "panels/MacroEvent.h"
#include "panels/MacroFileStore.h"
#include "panels/MouseEventTable.h"
#include "platform/HookRecords.h"
#include "platform/Text.h"
#include "platform/Tick.h"
#include "uikit/UIEdit.h"
#include "uikit/UIList.h"
#include "uikit/UIListLabelElement.h"
#include "uikit/UIManager.h"
#include "uikit/UIOption.h"
#include "uikit/UIWindow.h"

using namespace DuiLib;

namespace {

constexpr wchar_t kLibraryFile[] = L"macro.config";
constexpr wchar_t kMacroExtension[] = L".mac";
// Containers and buttons that only make sense with a selected macro.
const wchar_t* const kMacroControls[] = {L"macro_action_layout", L"mouse_move_layout", L"macro_btn_export",
                                         L"macro_btn_name_sub", L"macro_btn_name_edit"};

CControlUI* FindChild(CControlUI* parent, const wchar_t* name) {
  auto* container = static_cast<CContainerUI*>(parent->GetInterface(L"Container"));
  if (container == nullptr) return nullptr;
  for (int i = 0; i < container->GetCount(); ++i) {
    CControlUI* item = container->GetItemAt(i);
    if (item == nullptr) continue;
    if (item->GetName() == name) return item;
    if (CControlUI* inner = FindChild(item, name)) return inner;
  }
  return nullptr;
}

std::filesystem::path NativePath(const CDuiString& path) { return std::filesystem::path(platform::WideToUtf8(path.str())); }

bool IsBlank(const CDuiString& text) {
  for (wchar_t c : text.str()) {
    if (!std::iswspace(static_cast<wint_t>(c))) return false;
  }
  return true;
}

// The whole file as bytes; false when it cannot be opened or read.
bool ReadBytes(const CDuiString& path, std::string& bytes) {
  std::ifstream in(NativePath(path), std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Replaces the file with the bytes: a temporary file beside it, flushed, then renamed over it.
int WriteBytesAtomically(const CDuiString& path, const std::string& bytes) {
  const std::filesystem::path target = NativePath(path);
  std::filesystem::path temporary = target;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return -1;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::error_code ec;
      std::filesystem::remove(temporary, ec);
      return -1;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    return -1;
  }
  return 0;
}

CDuiString WideOf(const Json::Value& value) {
  return value.isString() ? CDuiString(platform::Utf8ToWide(value.asString())) : CDuiString();
}

}  // namespace

CMacroControlUI::CMacroControlUI() = default;

CControlUI* CMacroControlUI::CreateMacroControlUI() { return new CMacroControlUI; }

LPCTSTR CMacroControlUI::GetClass() const { return L"MacroControl"; }

void* CMacroControlUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"MacroControl") == 0) return this;
  return CHorizontalLayoutUI::GetInterface(pstrName);
}

void CMacroControlUI::DoEvent(TEventUI& event) {
  if (event.Type == UIEVENT_TIMER && event.wParam == TIMER_MACRO_SCROLL) ScrollToSelectedAction();
  CHorizontalLayoutUI::DoEvent(event);
}

CControlUI* CMacroControlUI::Find(const wchar_t* name) { return FindChild(this, name); }

CListUI* CMacroControlUI::NameList() {
  CControlUI* c = Find(L"macro_name_list");
  return c != nullptr ? static_cast<CListUI*>(c->GetInterface(L"List")) : nullptr;
}

CListUI* CMacroControlUI::ActionList() {
  CControlUI* c = Find(L"macro_action_list");
  return c != nullptr ? static_cast<CListUI*>(c->GetInterface(L"List")) : nullptr;
}

CEditUI* CMacroControlUI::NameEdit() {
  CControlUI* c = Find(L"macro_edit_macroname");
  return c != nullptr ? static_cast<CEditUI*>(c->GetInterface(L"Edit")) : nullptr;
}

void CMacroControlUI::EnableMacroControls(bool enable) {
  for (const wchar_t* name : kMacroControls) {
    if (CControlUI* c = Find(name)) c->SetEnabled(enable);
  }
}

// --- Library ---------------------------------------------------------------------------------

void CMacroControlUI::SetMacroFolder(const CDuiString& folder) { m_MacroFolder = folder; }

Json::Value CMacroControlUI::ReadLibrary() {
  if (m_store == nullptr || m_MacroFolder.IsEmpty()) return Json::Value();
  Json::Value library = m_store->ReadJson(m_MacroFolder + kLibraryFile);
  if (!library.isObject()) return Json::Value(Json::objectValue);
  if (!library["MacroInfo"].isArray()) library["MacroInfo"] = Json::Value(Json::arrayValue);
  return library;
}

int CMacroControlUI::WriteLibrary(const Json::Value& library) {
  if (m_store == nullptr || m_MacroFolder.IsEmpty()) return -1;
  return m_store->WriteJson(m_MacroFolder + kLibraryFile, library);
}

void CMacroControlUI::LoadMacroList() {
  CListUI* list = NameList();
  if (m_MacroFolder.IsEmpty() || m_store == nullptr || list == nullptr) return;
  const Json::Value library = ReadLibrary();
  const Json::Value& info = library["MacroInfo"];
  for (Json::ArrayIndex i = 0; i < info.size(); ++i) {
    const Json::Value& entry = info[i];
    auto* row = new CListLabelElementUI;
    row->SetFixedHeight(30);
    row->SetText(entry.isObject() ? WideOf(entry["MacroName"]) : CDuiString());
    // An id that is not a time stamp names no file: the row is listed but has no macro file.
    const Json::Value guid = entry.isObject() ? entry["Guid"] : Json::Value();
    if (guid.isString() && macro::IsTimeStampId(guid.asString())) row->SetUserData(WideOf(guid));
    list->Add(row);
  }
}

std::vector<CDuiString> CMacroControlUI::GetMacroNames() const {
  std::vector<CDuiString> names;
  auto* self = const_cast<CMacroControlUI*>(this);
  CListUI* list = self->NameList();
  if (list == nullptr) return names;
  for (int i = 0; i < list->GetCount(); ++i) names.push_back(list->GetItemAt(i)->GetText());
  return names;
}

int CMacroControlUI::GetSelectedMacroIndex() {
  CListUI* list = NameList();
  if (list == nullptr || list->GetCount() == 0) return -1;
  return list->GetCurSel();
}

CDuiString CMacroControlUI::MacroFilePath(int index) {
  CListUI* list = NameList();
  if (list == nullptr || index < 0 || index >= list->GetCount()) return CDuiString();
  const CDuiString guid = list->GetItemAt(index)->GetUserData();
  if (guid.IsEmpty() || !macro::IsTimeStampId(platform::WideToUtf8(guid.str()))) return CDuiString();
  return m_MacroFolder + guid + kMacroExtension;
}

void CMacroControlUI::OnMacroSelected() {
  if (m_recording) return;
  CListUI* list = NameList();
  CEditUI* edit = NameEdit();
  const int sel = GetSelectedMacroIndex();
  if (sel < 0) {
    if (edit != nullptr) edit->SetText(L" ");
    if (CListUI* actions = ActionList()) actions->RemoveAll();
    return;
  }
  const CDuiString path = MacroFilePath(sel);
  if (path.IsEmpty()) return;
  EnableMacroControls(true);
  LoadMacroFile(path);
  if (edit != nullptr) edit->SetText(list->GetItemAt(sel)->GetText());
}

bool CMacroControlUI::NameTaken(const CDuiString& name) {
  CListUI* list = NameList();
  for (int i = 0; list != nullptr && i < list->GetCount(); ++i) {
    if (list->GetItemAt(i)->GetText().CompareNoCase(name) == 0) return true;
  }
  return false;
}

CDuiString CMacroControlUI::AppendLibraryEntry(const CDuiString& name) {
  CListUI* list = NameList();
  const int count = list->GetCount();
  auto* row = new CListLabelElementUI;
  row->SetFixedHeight(30);
  row->SetText(name);
  list->Add(row);
  Json::Value library = ReadLibrary();
  Json::Value& info = library["MacroInfo"];
  // The library file and the rows describe the same macros row for row; a file that has fallen
  // behind the rows is padded rather than left with null holes.
  while (static_cast<int>(info.size()) < count) {
    Json::Value filler(Json::objectValue);
    filler["MacroName"] = platform::WideToUtf8(list->GetItemAt(static_cast<int>(info.size()))->GetText().str());
    filler["Guid"] = platform::WideToUtf8(list->GetItemAt(static_cast<int>(info.size()))->GetUserData().str());
    info.append(filler);
  }
  const std::string guid = m_store->MakeTimeStamp();
  Json::Value entry(Json::objectValue);
  entry["MacroName"] = platform::WideToUtf8(name.str());
  entry["Guid"] = guid;
  if (static_cast<int>(info.size()) > count) {
    info[count] = entry;
  } else {
    info.append(entry);
  }
  row->SetUserData(platform::Utf8ToWide(guid).c_str());
  WriteLibrary(library);
  list->SelectItem(count);
  return name;
}

CDuiString CMacroControlUI::AddMacro() {
  CListUI* list = NameList();
  if (m_recording || list == nullptr || m_store == nullptr || list->GetCount() > kMaxMacros - 1) return CDuiString();
  CDuiString name;
  for (int n = 1;; ++n) {
    name.Format(L"macro_%d", n);
    if (!NameTaken(name)) break;
  }
  return AppendLibraryEntry(name);
}

CDuiString CMacroControlUI::AddImportedMacro() {
  CListUI* list = NameList();
  if (m_recording || list == nullptr || m_store == nullptr || list->GetCount() > kMaxMacros - 1) return CDuiString();
  CDuiString name(platform::Utf8ToWide(NativePath(m_MacroImportPath).stem().string()));
  for (int k = 1; NameTaken(name); ++k) {
    CDuiString suffix;
    suffix.Format(L"_%d", k);
    name = name + suffix;
  }
  return AppendLibraryEntry(name);
}

CDuiString CMacroControlUI::RenameSelectedMacro(int* index) {
  int unused = -1;
  int& out = index != nullptr ? *index : unused;
  out = -1;
  const int sel = GetSelectedMacroIndex();
  CEditUI* edit = NameEdit();
  if (m_recording || sel < 0 || edit == nullptr) return CDuiString();
  const CDuiString text = edit->GetText();
  if (IsBlank(text)) return CDuiString(L"IsEmpty");
  out = sel;
  if (NameTaken(text)) return CDuiString();
  CListUI* list = NameList();
  list->GetItemAt(sel)->SetText(text);
  Json::Value library = ReadLibrary();
  Json::Value& info = library["MacroInfo"];
  if (sel < static_cast<int>(info.size()) && info[sel].isObject()) {
    info[sel]["MacroName"] = platform::WideToUtf8(text.str());
    WriteLibrary(library);
  }
  edit->SetText(text);
  return text;
}

int CMacroControlUI::DeleteSelectedMacro() {
  const int sel = GetSelectedMacroIndex();
  if (m_recording || sel < 0) return -1;
  CListUI* list = NameList();
  const CDuiString path = MacroFilePath(sel);
  if (!path.IsEmpty()) {
    std::error_code ec;
    std::filesystem::remove(NativePath(path), ec);
  }
  list->RemoveAt(sel);
  if (CListUI* actions = ActionList()) actions->RemoveAll();
  list->SelectItem(0);
  Json::Value library = ReadLibrary();
  Json::Value& info = library["MacroInfo"];
  if (sel < static_cast<int>(info.size())) {
    Json::Value removed;
    info.removeIndex(static_cast<Json::ArrayIndex>(sel), &removed);
    WriteLibrary(library);
  }
  CEditUI* edit = NameEdit();
  if (edit != nullptr) edit->SetText(list->GetCount() > 0 ? list->GetItemAt(0)->GetText() : CDuiString());
  if (list->GetCount() == 0) {
    EnableMacroControls(false);
    if (edit != nullptr) edit->SetText(L"");
  }
  return sel;
}

// --- Action rows ---------------------------------------------------------------------------------

bool CMacroControlUI::LoadMacroFile(const CDuiString& path) {
  CListUI* list = ActionList();
  if (list == nullptr) return true;
  list->RemoveAll();
  if (m_store == nullptr) return true;
  const Json::Value doc = m_store->ReadJson(path);
  if (!doc.isObject() || !doc["Events"].isArray()) return true;
  const Json::Value& events = doc["Events"];
  for (Json::ArrayIndex i = 0; i < events.size(); ++i) {
    const Json::Value event = events[i].isObject() ? events[i] : Json::Value(Json::objectValue);
    list->Add(macro::BuildActionRow(GetManager(), event));
  }
  return true;
}

int CMacroControlUI::WriteMacroFile(const CDuiString& path) {
  CListUI* names = NameList();
  CListUI* list = ActionList();
  const int sel = GetSelectedMacroIndex();
  if (m_store == nullptr || names == nullptr || sel < 0) return -1;
  Json::Value doc(Json::objectValue);
  doc["MacroName"] = platform::WideToUtf8(names->GetItemAt(sel)->GetText().str());
  doc["Guid"] = platform::WideToUtf8(names->GetItemAt(sel)->GetUserData().str());
  for (int i = 0; list != nullptr && i < list->GetCount(); ++i) {
    CControlUI* row = list->GetItemAt(i);
    CEditUI* delayEdit = macro::RowDelayEdit(row);
    int delay = 0;
    if (delayEdit != nullptr) {
      delay = macro::ParseDelayText(platform::WideToUtf8(delayEdit->GetText().str()));
      delayEdit->SetText(std::to_wstring(delay).c_str());
    }
    // A row without an event (or with one that does not parse) is skipped; the rows after it
    // are still saved.
    Json::Value event = macro::ParseEventText(row->GetUserData());
    if (!event.isObject()) continue;
    event["Delay"] = std::to_string(delay);
    doc["Events"].append(event);
    row->SetUserData(macro::EventText(event).c_str());
  }
  doc["Version"] = 64;
  return m_store->WriteJson(path, doc);
}

int CMacroControlUI::SaveSelectedMacro() {
  const CDuiString path = MacroFilePath(GetSelectedMacroIndex());
  if (path.IsEmpty()) return -1;
  return WriteMacroFile(path);
}

void CMacroControlUI::ReloadSelectedMacro() { OnMacroSelected(); }

CDuiString CMacroControlUI::ImportMacroFile(const CDuiString& path, std::string* why) {
  if (why != nullptr) why->clear();
  if (path.IsEmpty() || m_recording) return CDuiString();
  // The file is read and checked before anything is added: a file that cannot be read, or that
  // is not a macro file, changes nothing.
  std::string bytes;
  if (!ReadBytes(path, bytes)) {
    if (why != nullptr) *why = "the file cannot be read";
    return CDuiString();
  }
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value doc;
  std::string errors;
  if (!reader->parse(bytes.data(), bytes.data() + bytes.size(), &doc, &errors)) {
    if (why != nullptr) *why = "the file is not valid JSON";
    return CDuiString();
  }
  std::string fault;
  if (!macro::CheckMacroDocument(doc, &fault)) {
    if (why != nullptr) *why = fault;
    return CDuiString();
  }
  m_MacroImportPath = path;
  const CDuiString name = AddImportedMacro();
  if (name.IsEmpty()) return name;
  const CDuiString target = MacroFilePath(GetSelectedMacroIndex());
  if (!target.IsEmpty()) WriteBytesAtomically(target, bytes);
  OnMacroSelected();
  return name;
}

int CMacroControlUI::ExportMacroFile(CDuiString path) {
  if (path.IsEmpty()) return -1;
  const int sel = GetSelectedMacroIndex();
  if (sel < 0) return -1;
  const CDuiString source = MacroFilePath(sel);
  if (source.IsEmpty()) return -1;
  std::string bytes;
  ReadBytes(source, bytes);  // a macro never saved has no file: its export is an empty file
  return WriteBytesAtomically(path, bytes);
}

void CMacroControlUI::MoveSelectedAction(int target, bool clearFirst) {
  CListUI* list = ActionList();
  const int sel = list->GetCurSel();
  CControlUI* row = list->GetItemAt(sel);
  Json::Value event = macro::ParseEventText(row->GetUserData());
  if (!event.isObject()) event = Json::Value(Json::objectValue);
  // The delay the user typed travels with the row even when it was not saved yet.
  if (CEditUI* delayEdit = macro::RowDelayEdit(row)) {
    event["Delay"] = std::to_string(macro::ParseDelayText(platform::WideToUtf8(delayEdit->GetText().str())));
  }
  if (clearFirst) list->SelectItem(-1, false, false);
  list->RemoveAt(sel);
  list->AddAt(macro::BuildActionRow(GetManager(), event), target);
  list->SelectItem(target, false);
}

void CMacroControlUI::ScrollActionsAfterMove(int visibleRow) {
  CListUI* list = ActionList();
  if (visibleRow >= 0 && visibleRow < list->GetCount()) {
    list->EnsureVisible(visibleRow);
    return;
  }
  list->SetScrollPos(SIZE{0, list->GetScrollRange().cy});
}

void CMacroControlUI::MoveActionToTop() {
  CListUI* list = ActionList();
  if (m_recording || list == nullptr) return;
  const int sel = list->GetCurSel();
  if (sel <= 0) return;
  MoveSelectedAction(0, true);
  list->SetScrollPos(SIZE{0, 0});
}

void CMacroControlUI::MoveActionToBottom() {
  CListUI* list = ActionList();
  if (m_recording || list == nullptr) return;
  const int sel = list->GetCurSel();
  const int count = list->GetCount();
  if (sel < 0 || sel == count - 1) return;
  MoveSelectedAction(count - 1, false);
  list->SetScrollPos(SIZE{0, list->GetScrollRange().cy});
}

void CMacroControlUI::MoveActionUp() {
  CListUI* list = ActionList();
  if (m_recording || list == nullptr) return;
  const int sel = list->GetCurSel();
  if (sel <= 0) return;
  MoveSelectedAction(sel - 1, true);
  ScrollActionsAfterMove(sel + 5);
}

void CMacroControlUI::MoveActionDown() {
  CListUI* list = ActionList();
  if (m_recording || list == nullptr) return;
  const int sel = list->GetCurSel();
  if (sel < 0 || sel == list->GetCount() - 1) return;
  MoveSelectedAction(sel + 1, false);
  ScrollActionsAfterMove(sel + 7);
}

void CMacroControlUI::DeleteSelectedAction() {
  CListUI* list = ActionList();
  if (m_recording || list == nullptr) return;
  const int sel = list->GetCurSel();
  if (sel >= 0) list->RemoveAt(sel);
}

void CMacroControlUI::DeleteAllActions() {
  CListUI* list = ActionList();
  if (m_recording || list == nullptr) return;
  list->RemoveAll();
  list->SelectItem(-1);
}

void CMacroControlUI::ScrollToSelectedAction() {
  if (GetManager() != nullptr) GetManager()->KillTimer(this, TIMER_MACRO_SCROLL);
  CListUI* list = ActionList();
  if (list != nullptr && list->GetCurSel() >= 0) list->EnsureVisible(list->GetCurSel());
}

// --- Recording -------------------------------------------------------------------------------

bool CMacroControlUI::IsConstantDelayChecked() {
  CControlUI* c = Find(L"macro_check_time");
  auto* option = c != nullptr ? static_cast<COptionUI*>(c->GetInterface(L"Option")) : nullptr;
  return option != nullptr && option->IsSelected();
}

void CMacroControlUI::ReadConstantDelay() {
  CControlUI* c = Find(L"macro_fixed_time_edit");
  auto* edit = c != nullptr ? static_cast<CEditUI*>(c->GetInterface(L"Edit")) : nullptr;
  if (edit == nullptr) return;
  const std::wstring text = edit->GetText().str();
  std::size_t i = 0;
  while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i]))) ++i;
  long long value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    if (value <= macro::kDelayMax) value = value * 10 + (text[i] - L'0');
  }
  if (value > macro::kDelayMax) value = macro::kDelayMax;
  if (value == m_MacroFixedTime) return;
  m_MacroFixedTime = static_cast<int>(value);
  edit->SetText(std::to_wstring(m_MacroFixedTime).c_str());
  edit->SetSel(-1, -1);
}

void CMacroControlUI::SetRecordingUi(bool enabled) {
  if (CControlUI* tab = Find(L"macro_name_tab")) {
    tab->SetMouseEnabled(enabled);
    if (auto* box = static_cast<CContainerUI*>(tab->GetInterface(L"Container"))) box->SetMouseChildEnabled(enabled);
  }
  if (CListUI* list = ActionList()) {
    list->SetMouseEnabled(enabled);
    list->SetMouseChildEnabled(enabled);
  }
  if (CControlUI* c = Find(L"macro_tab_macroaction_edit")) c->SetEnabled(enabled);
  if (CControlUI* c = Find(L"macro_tab_macrodelay_edit")) c->SetEnabled(enabled);
  if (CControlUI* c = Find(L"macro_btn_starredio")) c->SetVisible(enabled);
  if (CControlUI* c = Find(L"macro_btn_stopredio")) c->SetVisible(!enabled);
}

void CMacroControlUI::StartRecording(int mode) {
  m_MacroRedioTime = mode;
  m_MacroLastTick = GetTickCount();
  if (mode == ConstantTime) ReadConstantDelay();
  SetRecordingUi(false);
  m_recording = true;
}

void CMacroControlUI::StopRecording() {
  SetRecordingUi(true);
  m_recording = false;
}

namespace {

// The handlers' repeat filters, one per recording position (end, before, after, replace), kept
// for the whole program and shared by the editors of all pages: the last key that went down
// through a handler, and the last mouse message that one took.
enum RecordSlot { kSlotEnd, kSlotBefore, kSlotAfter, kSlotReplace, kSlotCount };

struct KeyRepeat {
  DWORD scanCode = 0;
  bool extended = false;
};

KeyRepeat g_lastKey[kSlotCount];
UINT g_lastMouse[kSlotCount];

constexpr UINT kKeyDown = 0x100;
constexpr UINT kSysKeyDown = 0x104;
constexpr UINT kLeftDown = 513;
constexpr UINT kLeftUp = 514;
constexpr UINT kXDown = 523;
constexpr UINT kXUp = 524;

struct KeyInput {
  int type = 0;
  int button = 0;
  const wchar_t* textId = nullptr;
  bool down = false;
};

// A key event through one handler's repeat filter and the key table; false when it is an
// auto-repeat or a key the table does not have.
bool TakeKey(int handler, WPARAM message, LPARAM record, KeyInput& out) {
  const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(record);
  if (key == nullptr) return false;
  const bool down = message == kKeyDown || message == kSysKeyDown;
  const bool extended = (key->flags & LLKHF_EXTENDED) != 0;
  KeyRepeat& last = g_lastKey[handler];
  const bool same = last.scanCode == key->scanCode && last.extended == extended;
  if (down) {
    if (same) return false;
    last = KeyRepeat{key->scanCode, extended};
  } else if (same) {
    last = KeyRepeat{};
  }
  if (key->scanCode > 0xFF) return false;
  const int row = FindScanCodeRow(key->scanCode, extended);
  if (row < 0) return false;
  const KeyAction& action = VirtualKeyActionTable[static_cast<std::size_t>(row)];
  if (action.code != 0) {
    out.type = macro::kTypeKey;
    out.button = action.code;
  } else if (action.param != 0) {
    out.type = macro::kTypeModifier;
    out.button = action.param;
  } else {
    return false;
  }
  out.textId = KeyNameTable[static_cast<std::size_t>(row)];
  out.down = down;
  return true;
}

// The row of MouseEventTable for a recorded button message; -1 for any other message.
int MouseRowOf(WPARAM message, DWORD mouseData) {
  for (int i = 0; i < 6; ++i) {
    if (MouseEventTable[i].message == message) return i;
  }
  if (message != kXDown && message != kXUp) return -1;
  const unsigned xButton = (mouseData >> 16) & 0xFFFF;
  const int up = message == kXUp ? 1 : 0;
  if (xButton == XBUTTON2) return 6 + up;
  if (xButton == XBUTTON1) return 8 + up;
  return -1;
}

CMacroControlUI::RecordedInput KeyRecord(const KeyInput& key) {
  CMacroControlUI::RecordedInput input;
  input.event["Type"] = key.type;
  input.event["Button"] = key.button;
  input.event["Action"] = key.down ? "down" : "up";
  input.nameStyle = L"macro_label_keyboard_style";
  input.textId = key.textId;
  input.down = key.down;
  return input;
}

// A row's delay, in its event and in its edit.
void SetRowDelay(CControlUI* row, std::uint32_t delay) {
  if (row == nullptr) return;
  const std::string text = std::to_string(delay);
  if (CEditUI* edit = macro::RowDelayEdit(row)) edit->SetText(platform::Utf8ToWide(text).c_str());
  Json::Value event = macro::ParseEventText(row->GetUserData());
  if (!event.isObject()) return;
  event["Delay"] = text;
  row->SetUserData(macro::EventText(event).c_str());
}

}  // namespace

void CMacroControlUI::OnRecordKey(WPARAM message, LPARAM record) {
  KeyInput key;
  if (!TakeKey(kSlotEnd, message, record, key)) return;
  RecordedInput input = KeyRecord(key);
  AddRecordedRow(RecordAt::End, input);
}

void CMacroControlUI::OnRecordKeyBefore(WPARAM message, LPARAM record) {
  KeyInput key;
  if (!TakeKey(kSlotBefore, message, record, key)) return;
  RecordedInput input = KeyRecord(key);
  AddRecordedRow(RecordAt::Before, input);
}

void CMacroControlUI::OnRecordKeyAfter(WPARAM message, LPARAM record) {
  KeyInput key;
  if (!TakeKey(kSlotAfter, message, record, key)) return;
  RecordedInput input = KeyRecord(key);
  AddRecordedRow(RecordAt::After, input);
}

void CMacroControlUI::OnRecordKeyReplace(WPARAM message, LPARAM record) {
  CListUI* list = ActionList();
  if (list == nullptr || list->GetCurSel() < 0) return;
  KeyInput key;
  if (!TakeKey(kSlotReplace, message, record, key)) return;
  ReplaceRecordedRow(KeyRecord(key));
}

bool CMacroControlUI::TakeMouse(int handler, WPARAM message, LPARAM record, RecordedInput& input) {
  const auto* mouse = reinterpret_cast<const MSLLHOOKSTRUCT*>(record);
  if (mouse == nullptr) return false;
  const int row = MouseRowOf(message, mouse->mouseData);
  if (row < 0) return false;
  if (g_lastMouse[handler] == message) return false;
  g_lastMouse[handler] = static_cast<UINT>(message);
  // The click that stops the recording is not part of it.
  if ((message == kLeftDown || message == kLeftUp) && OverStopButton(mouse->pt)) return false;
  const MouseEventRow& e = MouseEventTable[row];
  input.down = (e.type & 0x80) != 0;
  input.event["Type"] = e.type & 0x7F;
  input.event["Button"] = e.button;
  input.event["Action"] = input.down ? "down" : "up";
  input.nameStyle = L"macro_label_mouse_style";
  input.textId = MouseEventTextIds[row];
  return true;
}

bool CMacroControlUI::OverStopButton(POINT pt) {
  CControlUI* stop = Find(L"macro_btn_stopredio");
  if (stop == nullptr || GetManager() == nullptr) return false;
  RECT window{};
  if (CWindowWnd* wnd = CWindowWnd::FromHandle(GetManager()->GetPaintWindow())) window = wnd->GetWindowRect();
  const RECT pos = stop->GetPos();
  const LONG left = window.left + pos.left;
  const LONG top = window.top + pos.top;
  return pt.x >= left && pt.x < left + (pos.right - pos.left) && pt.y >= top && pt.y < top + (pos.bottom - pos.top);
}

void CMacroControlUI::OnRecordMouse(WPARAM message, LPARAM record) {
  RecordedInput input;
  if (TakeMouse(kSlotEnd, message, record, input)) AddRecordedRow(RecordAt::End, input);
}

void CMacroControlUI::OnRecordMouseBefore(WPARAM message, LPARAM record) {
  RecordedInput input;
  if (TakeMouse(kSlotBefore, message, record, input)) AddRecordedRow(RecordAt::Before, input);
}

void CMacroControlUI::OnRecordMouseAfter(WPARAM message, LPARAM record) {
  RecordedInput input;
  if (TakeMouse(kSlotAfter, message, record, input)) AddRecordedRow(RecordAt::After, input);
}

void CMacroControlUI::OnRecordMouseReplace(WPARAM message, LPARAM record) {
  CListUI* list = ActionList();
  if (list == nullptr || list->GetCurSel() < 0) return;
  RecordedInput input;
  if (TakeMouse(kSlotReplace, message, record, input)) ReplaceRecordedRow(input);
}

// The pause before the event being recorded: measured from the last recorded event (and the
// start of the recording) in real time, the constant pause, or none.
std::uint32_t CMacroControlUI::NextRecordedDelay() {
  if (m_MacroRedioTime == ConstantTime) return static_cast<std::uint32_t>(m_MacroFixedTime);
  if (m_MacroRedioTime != RecordTime) return 0;
  const std::uint32_t now = GetTickCount();
  const std::uint32_t delay = now - m_MacroLastTick;  // unsigned: a wrapped tick count still subtracts right
  m_MacroLastTick = now;
  return delay >= static_cast<std::uint32_t>(macro::kDelayMax) ? static_cast<std::uint32_t>(macro::kDelayMax) : delay;
}

void CMacroControlUI::AddRecordedRow(RecordAt at, RecordedInput& input) {
  CListUI* list = ActionList();
  if (list == nullptr) return;
  const int count = list->GetCount();
  if (count >= kMaxRecordedRows) return;
  const int sel = list->GetCurSel();
  if (at != RecordAt::End && sel < 0) return;
  const int index = at == RecordAt::End ? count : at == RecordAt::Before ? sel : sel + 1;
  const std::uint32_t delay = NextRecordedDelay();
  // A row's delay is the pause after it: the pause measured now belongs to the row above.
  const int above = index - 1;
  const bool first = above < 0;
  const bool constant = m_MacroRedioTime == ConstantTime;
  input.event["Delay"] = !first && constant ? std::to_string(m_MacroFixedTime) : std::string("0");
  CListContainerElementUI* row = macro::BuildActionRow(GetManager(), input.event);
  macro::ShowRecordedName(row, input.nameStyle, input.textId, input.down);
  if (!list->AddAt(row, index)) {
    delete row;
    return;
  }
  if (!first) SetRowDelay(list->GetItemAt(above), delay);
  list->SelectItem(at == RecordAt::Before ? sel + 1 : index, true);
  if (GetManager() != nullptr) GetManager()->SetTimer(this, TIMER_MACRO_SCROLL, 50);
}

void CMacroControlUI::ReplaceRecordedRow(const RecordedInput& input) {
  CListUI* list = ActionList();
  CControlUI* row = list != nullptr ? list->GetItemAt(list->GetCurSel()) : nullptr;
  if (row == nullptr) return;
  Json::Value event = macro::ParseEventText(row->GetUserData());
  if (!event.isObject()) event = Json::Value(Json::objectValue);
  event["Type"] = input.event["Type"];
  event["Button"] = input.event["Button"];
  const bool down = event.isMember("Action") && event["Action"].isString() && event["Action"].asString() == "down";
  macro::ShowRecordedName(row, input.nameStyle, input.textId, down);
  row->SetUserData(macro::EventText(event).c_str());
}

void CMacroControlUI::InsertMouseAction(int message, int variant) {
  CListUI* list = ActionList();
  if (list == nullptr) return;
  Json::Value event(Json::objectValue);
  if (message == 512) {
    static const wchar_t* const kEdits[] = {L"mouse_x_left_edit", L"mouse_x_right_edit", L"mouse_y_up_edit",
                                            L"mouse_y_down_edit"};
    if (variant < 0 || variant > 3) return;
    CControlUI* edit = Find(kEdits[variant]);
    const long distance = edit != nullptr ? std::wcstol(edit->GetText().GetData(), nullptr, 10) : 0;
    event["Type"] = variant < 2 ? macro::kTypeMoveX : macro::kTypeMoveY;
    event["Action"] = variant % 2 == 0 ? "down" : "up";
    event["Button"] = static_cast<int>(distance & 0xFF);
  } else {
    int row = -1;
    if (message == 523 || message == 524) {
      row = (variant == 0 ? 6 : 8) + (message == 524 ? 1 : 0);
    } else {
      for (int i = 0; i < 6; ++i) {
        if (MouseEventTable[i].message == message) row = i;
      }
    }
    if (row < 0) return;
    event["Type"] = MouseEventTable[row].type & 0x7F;
    event["Action"] = (MouseEventTable[row].type & 0x80) != 0 ? "down" : "up";
    event["Button"] = MouseEventTable[row].button;
  }
  event["Delay"] = std::to_string(m_MacroFixedTime);
  const int sel = list->GetCurSel() < 0 ? 0 : list->GetCurSel();
  const int at = list->GetCount() == 0 ? 0 : sel + 1;
  list->SelectItem(-1, false, false);
  list->AddAt(macro::BuildActionRow(GetManager(), event), at);
  list->SelectItem(at, true);
  list->LineDown();
}

void CMacroControlUI::InsertLeftButtonDown() { InsertMouseAction(513, 0); }
void CMacroControlUI::InsertLeftButtonUp() { InsertMouseAction(514, 0); }
void CMacroControlUI::InsertRightButtonDown() { InsertMouseAction(516, 0); }
void CMacroControlUI::InsertRightButtonUp() { InsertMouseAction(517, 0); }
void CMacroControlUI::InsertMiddleButtonDown() { InsertMouseAction(519, 0); }
void CMacroControlUI::InsertMiddleButtonUp() { InsertMouseAction(520, 0); }
void CMacroControlUI::InsertForwardButtonDown() { InsertMouseAction(523, 0); }
void CMacroControlUI::InsertForwardButtonUp() { InsertMouseAction(524, 0); }
void CMacroControlUI::InsertBackButtonDown() { InsertMouseAction(523, 1); }
void CMacroControlUI::InsertBackButtonUp() { InsertMouseAction(524, 1); }
void CMacroControlUI::InsertMouseMoveHorizontal(bool left) { InsertMouseAction(512, left ? 0 : 1); }
void CMacroControlUI::InsertMouseMoveVertical(bool up) { InsertMouseAction(512, up ? 2 : 3); }
