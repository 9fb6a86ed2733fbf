/*
 * Edits recoil data kept as one JSON file per gun, where each bullet owns a block of entries in a
 * flat "Events" array. BindControls must run first, as it fills the child pointers that selecting,
 * loading and saving use, and gives guns without a readable file their defaults. The current gun
 * and bullet are the shared state: SelectBullet loads the fields from the file, and
 * SaveCurrentBullet writes them back. Import and reset both go through ReplaceUserFile and then
 * reload the shown bullet.
 */
#include "panels/ShootControlUI.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>

#include "panels/ControlSearch.h"
#include "uikit/UIContainer.h"
#include "uikit/UIOption.h"
#include "uikit/UITabLayout.h"

using DuiLib::CContainerUI;
using DuiLib::CControlUI;
using DuiLib::COptionUI;

namespace {

// The order must match the Child indices: BindControls stores the control named at place i in
// m_children[i], and the other methods read it by its index.
constexpr const wchar_t* kChildNames[] = {
    L"shoot_gun_op_0",       L"shootdate_import_btn", L"shootdate_export_btn", L"shootdate_save_btn",
    L"shootdate_reset_btn",  L"shoot_image_display_switch", L"bullet_edit_layout", L"bullet_select_index",
    L"bullet_selected_prev", L"bullet_selected_next", L"bullet_op_0",          L"bullet_x_check",
    L"bullet_y_check",       L"bullet_x_eidt",        L"bullet_y_eidt",        L"bullet_delay_eidt",
};

// The decimal integer at the start of the text (after blanks, with its sign); 0 without one.
long long LeadingNumber(const CDuiString& text) {
  const wchar_t* p = text.GetData();
  while (*p != L'\0' && std::iswspace(*p)) ++p;
  bool negative = false;
  if (*p == L'-' || *p == L'+') negative = *p++ == L'-';
  long long value = 0;
  // The cap at each digit keeps a long row of digits from overflowing, and still lies above any
  // int limit used by ClampTo. " 12ab" gives 12.
  for (; *p >= L'0' && *p <= L'9'; ++p) value = std::min<long long>(value * 10 + (*p - L'0'), 1LL << 40);
  return negative ? -value : value;
}

int ClampTo(long long value, int limit) { return static_cast<int>(std::clamp<long long>(value, 0, limit)); }

// The case of the letters is ignored, so "DOWN" counts too. The object test comes first because
// the JSON library does not allow a member lookup on other types such as arrays.
bool IsDown(const Json::Value& event) {
  if (!event.isObject() || !event["Action"].isString()) return false;
  std::string action = event["Action"].asString();
  std::transform(action.begin(), action.end(), action.begin(), [](unsigned char c) { return std::tolower(c); });
  return action == "down";
}

// Numbers outside the int range are clamped to its ends; a text or a fraction such as 2.5 gives 0.
int IntOf(const Json::Value& event, const char* key) {
  if (!event.isObject()) return 0;
  const Json::Value& v = event[key];
  if (v.isInt64()) return static_cast<int>(std::clamp<Json::Int64>(v.asInt64(), INT32_MIN, INT32_MAX));
  if (v.isUInt64()) return static_cast<int>(std::min<Json::UInt64>(v.asUInt64(), INT32_MAX));
  return 0;
}

// The result refers into doc, which must outlive it. The shared null is static so that a reference
// to it stays valid after the return.
const Json::Value& EventAt(const Json::Value& doc, Json::ArrayIndex index) {
  static const Json::Value kNull;
  if (!doc.isObject()) return kNull;
  const Json::Value& events = doc["Events"];
  if (!events.isArray() || index >= events.size()) return kNull;
  return events[index];
}

// Replaces anything that is not an object, but keeps further members of an existing one.
void SetEvent(Json::Value& event, int type, int button, const char* action, int delay) {
  if (!event.isObject()) event = Json::Value(Json::objectValue);
  event["Type"] = type;
  event["Button"] = button;
  event["Action"] = action;
  event["Delay"] = delay;
}

bool IsRecoilDocument(const Json::Value& doc) { return doc.isObject() && doc["Events"].isArray(); }

}  // namespace

CShootControlUI::CShootControlUI() = default;
CShootControlUI::~CShootControlUI() { m_children.fill(nullptr); }

CControlUI* CShootControlUI::CreateShootControlUI() { return new CShootControlUI; }

LPCTSTR CShootControlUI::GetClass() const { return L"ShootControl"; }

void* CShootControlUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"ShootControl") == 0) return this;
  return DuiLib::CHorizontalLayoutUI::GetInterface(pstrName);
}

CControlUI* CShootControlUI::FindChild(const wchar_t* name) { return FindDescendantByName(this, CDuiString(name)); }

COptionUI* CShootControlUI::Option(const wchar_t* name) { return dynamic_cast<COptionUI*>(FindChild(name)); }

COptionUI* CShootControlUI::IndexedOption(const wchar_t* prefix, int index) {
  return Option((std::wstring(prefix) + std::to_wstring(index)).c_str());
}

// Without a folder there is no file: a bare name would land wherever the program was started.
CDuiString CShootControlUI::UserFile(int gun) const {
  if (m_userFolder.IsEmpty()) return CDuiString();
  return m_userFolder + (L"ShootData_" + std::to_wstring(gun) + L".Shoot").c_str();
}

CDuiString CShootControlUI::DefaultFile(int gun) const {
  if (m_defaultFolder.IsEmpty()) return CDuiString();
  return m_defaultFolder + (L"ShootData_" + std::to_wstring(gun) + L".Shoot").c_str();
}

// No store and no path look the same to callers as a missing file: null.
Json::Value CShootControlUI::ReadFile(const CDuiString& path) {
  return m_store != nullptr && !path.IsEmpty() ? m_store->ReadJson(path) : Json::Value();
}

void CShootControlUI::BindControls() {
  // The children are bound before the loop below, because a reset may reload the current bullet
  // into them.
  for (int i = 0; i < kChildCount; ++i) m_children[static_cast<size_t>(i)] = FindChild(kChildNames[i]);
  for (int gun = 0; gun < m_gunCount; ++gun) {
    if (ReadFile(UserFile(gun)).isNull()) ResetShootData(gun);
  }
}

void CShootControlUI::SelectGun(int gun) {
  for (int i = 0; i < m_gunCount; ++i) {
    if (COptionUI* option = IndexedOption(L"shoot_gun_op_", i)) option->Selected(false, false);
  }
  // Needs at least one gun, as the upper limit must not be below 0. With three guns, index 9
  // selects 2. The bullet fields are not reloaded here; they keep their values until a bullet is
  // selected or loaded.
  m_currentGun = std::clamp(gun, 0, m_gunCount - 1);
  if (COptionUI* option = IndexedOption(L"shoot_gun_op_", m_currentGun)) option->Selected(true, false);
  if (auto* pages = dynamic_cast<DuiLib::CTabLayoutUI*>(m_children[kImageSwitch])) pages->SelectItem(m_currentGun);
}

void CShootControlUI::SelectBullet(int bullet) {
  for (int i = 0; i < m_bulletCount; ++i) {
    if (COptionUI* option = IndexedOption(L"bullet_op_", i)) option->Selected(false, false);
  }
  // Clamping makes the previous and next steps stop at the ends: from the first bullet, -1 becomes
  // 0. The bullet is then loaded again from the file, which replaces unsaved field values.
  m_currentBullet = std::clamp(bullet, 0, m_bulletCount - 1);
  if (COptionUI* option = IndexedOption(L"bullet_op_", m_currentBullet)) option->Selected(true, false);
  if (CControlUI* label = m_children[kBulletIndex]) label->SetText(std::to_wstring(m_currentBullet + 1).c_str());
  LoadBullet(m_currentGun, m_currentBullet);
}

void CShootControlUI::SelectPreviousBullet() { SelectBullet(m_currentBullet - 1); }
void CShootControlUI::SelectNextBullet() { SelectBullet(m_currentBullet + 1); }

void CShootControlUI::LoadCurrentBullet() { LoadBullet(m_currentGun, m_currentBullet); }

void CShootControlUI::LoadBullet(int gun, int bullet) {
  if (gun < 0 || gun >= m_gunCount || bullet < 0 || bullet >= m_bulletCount) return;
  const Json::Value doc = ReadFile(UserFile(gun));
  // SaveBullet puts the horizontal move at first + 2 and the vertical one at first + 3. A missing
  // event reads as null, which gives a cleared option and 0.
  const auto first = static_cast<Json::ArrayIndex>(kEventsPerBullet * bullet);
  const Json::Value& horizontal = EventAt(doc, first + 2);
  const Json::Value& vertical = EventAt(doc, first + 3);
  if (auto* x = dynamic_cast<COptionUI*>(m_children[kXCheck])) x->Selected(IsDown(horizontal), false);
  if (auto* y = dynamic_cast<COptionUI*>(m_children[kYCheck])) y->Selected(IsDown(vertical), false);
  // Must follow the two Selected calls, since the texts are derived from the options' state.
  UpdateXDirectionText();
  UpdateYDirectionText();
  if (CControlUI* e = m_children[kXEdit]) e->SetText(std::to_wstring(IntOf(horizontal, "Button")).c_str());
  if (CControlUI* e = m_children[kYEdit]) e->SetText(std::to_wstring(IntOf(vertical, "Button")).c_str());
  // The delay field belongs to the vertical move; the horizontal one is saved with a fixed delay.
  if (CControlUI* e = m_children[kDelayEdit]) e->SetText(std::to_wstring(IntOf(vertical, "Delay")).c_str());
}

void CShootControlUI::SaveCurrentBullet() { SaveBullet(m_currentGun, m_currentBullet); }

// Reads the whole document, changes this bullet's events and writes everything back, so the other
// bullets and members are kept. A document that is not an object is started anew.
void CShootControlUI::SaveBullet(int gun, int bullet) {
  if (m_store == nullptr || gun < 0 || gun >= m_gunCount || bullet < 0 || bullet >= m_bulletCount) return;
  Json::Value doc = ReadFile(UserFile(gun));
  if (!doc.isObject()) doc = Json::Value(Json::objectValue);
  if (!doc["Events"].isArray()) doc["Events"] = Json::Value(Json::arrayValue);
  Json::Value& events = doc["Events"];
  auto textOf = [this](Child c) { return m_children[c] != nullptr ? m_children[c]->GetText() : CDuiString(); };
  // Field texts are brought into range, not refused: "-5" is saved as 0 and "12abc" as 12. A
  // missing field counts as empty and gives 0.
  const int x = ClampTo(LeadingNumber(textOf(kXEdit)), kMaxAmount);
  const int y = ClampTo(LeadingNumber(textOf(kYEdit)), kMaxAmount);
  const int delay = ClampTo(LeadingNumber(textOf(kDelayEdit)), kMaxDelay);
  auto* xCheck = dynamic_cast<COptionUI*>(m_children[kXCheck]);
  auto* yCheck = dynamic_cast<COptionUI*>(m_children[kYCheck]);
  const char* xAction = xCheck != nullptr && xCheck->IsSelected() ? "down" : "up";
  const char* yAction = yCheck != nullptr && yCheck->IsSelected() ? "down" : "up";
  const auto first = static_cast<Json::ArrayIndex>(kEventsPerBullet * bullet);
  // Six events in fixed order: button 1 down and up, the horizontal move by x, the vertical move
  // by y with the entered delay, then a zero move on each axis with the same action. Indexing past
  // the end grows the array; places skipped that way are null, which LoadBullet shows as cleared
  // and 0.
  SetEvent(events[first], 1, 1, "down", 10);
  SetEvent(events[first + 1], 1, 1, "up", 0);
  SetEvent(events[first + 2], 4, x, xAction, 5);
  SetEvent(events[first + 3], 5, y, yAction, delay);
  SetEvent(events[first + 4], 4, 0, xAction, 0);
  SetEvent(events[first + 5], 5, 0, yAction, 0);
  if (!UserFile(gun).IsEmpty()) m_store->WriteJson(UserFile(gun), doc);
}

bool CShootControlUI::ReplaceUserFile(int gun, const CDuiString& source) {
  if (m_store == nullptr || source.IsEmpty()) return false;
  const Json::Value doc = m_store->ReadJson(source);
  if (!IsRecoilDocument(doc) || UserFile(gun).IsEmpty()) return false;  // the user's file stays as it is
  return m_store->WriteJson(UserFile(gun), doc) == 0;
}

bool CShootControlUI::ImportShootData(const CDuiString& path) {
  if (path.IsEmpty()) return false;
  const bool replaced = ReplaceUserFile(m_currentGun, path);
  // Shows the imported values; otherwise the fields would keep the old ones and the next save
  // would write them over the import.
  if (replaced) SelectBullet(m_currentBullet);
  return replaced;
}

bool CShootControlUI::ExportShootData(const CDuiString& path) {
  if (path.IsEmpty() || m_store == nullptr) return false;
  const Json::Value doc = ReadFile(UserFile(m_currentGun));
  if (doc.isNull()) return false;
  return m_store->WriteJson(path, doc) == 0;
}

void CShootControlUI::ResetCurrentGun() { ResetShootData(m_currentGun); }

bool CShootControlUI::ResetShootData(int gun) {
  if (gun < 0 || gun >= m_gunCount) return false;
  const bool replaced = ReplaceUserFile(gun, DefaultFile(gun));
  // A negative index means that no bullet has been selected yet, so there is nothing to reload.
  // The reload shows the current gun, even when another one was reset.
  if (replaced && m_currentBullet >= 0) SelectBullet(m_currentBullet);
  return replaced;
}

// Selected stands for left, the state that SaveBullet stores as "down"; cleared stands for right,
// stored as "up".
void CShootControlUI::UpdateXDirectionText() {
  auto* x = dynamic_cast<COptionUI*>(m_children[kXCheck]);
  if (x != nullptr) x->SetText(x->IsSelected() ? L"mouse_move_to_left_text" : L"mouse_move_to_right_text");
}

void CShootControlUI::UpdateYDirectionText() {
  auto* y = dynamic_cast<COptionUI*>(m_children[kYCheck]);
  if (y != nullptr) y->SetText(y->IsSelected() ? L"mouse_move_to_up_text" : L"mouse_move_to_down_text");
}
