/*
 * Reads and writes one device's settings in JSON profile files. A load copies the entry at
 * m_deviceIndex of the file's "Device" array into m_entry or m_secondEntry, taking it from the
 * default profile when the file has none. The getters and setters work on that copy in memory, and
 * a save puts it back into a freshly read document. So set the paths and the device index first,
 * then load, and save after the setters. GetLedEffectList also relies on the mode in m_lightInfo,
 * which GetLightInfo and SetLightInfo fill.
 */
#include "device/BasicProfiledata.h"

#include <cstdio>
#include <cstring>

#include "device/JsonAccess.h"
#include "device/TextUtils.h"
#include "platform/Trace.h"

using namespace jsonaccess;

void ClearBytes(std::uint8_t* buffer, unsigned count) {
  if (buffer == nullptr) return;
  for (unsigned i = 0; i < count; ++i) buffer[i] = 0;
}

namespace {

// The profile list of the profile folder, which holds each profile's display name by id.
const wchar_t kProfileListName[] = L"ProfileList.ini";

bool LacksMember(const Json::Value& root, const char* key) { return Get(root, key).isNull(); }

// Cuts after the last slash of either kind and keeps it, so a file name can be appended directly:
// "data/p1.json" gives "data/". A path without a slash gives an empty text, which callers take as
// no folder.
CDuiString FolderOf(const CDuiString& path) {
  const std::wstring_view text = path.view();
  const size_t slash = text.find_last_of(L"\\/");
  if (slash == std::wstring_view::npos) return CDuiString();
  return CDuiString(text.substr(0, slash + 1));
}

// The name the profile list gives the profile id, or empty.
std::string ListedProfileName(CJsonFileHelper& json, const CDuiString& folder, const std::string& id) {
  if (folder.IsEmpty() || id.empty()) return std::string();
  const Json::Value list = json.ReadJson(folder + kProfileListName);
  const Json::Value& items = Get(list, "profilelist");
  if (!items.isArray()) return std::string();
  for (Json::ArrayIndex i = 0; i < items.size() && i < kMaxListLength; ++i) {
    if (ToText(Get(items[i], "profileUUID")) == id) return ToText(Get(items[i], "profilename"));
  }
  return std::string();
}

// Byte keys of "LightInfo" and their bytes in the LightInfoRecord; "MultiColor" reads as a flag.
struct ByteKey {
  // The key is the JSON member, the byte its index in the record. The index is not checked against
  // the record's size when used, so a new row must stay inside the array it is read into.
  const char* key;
  int byte;
  bool flag;
};
// Bytes 8 to 10 have no key: they are not stored in the document, and after a read they keep the
// value of a new record.
constexpr ByteKey kLightInfoKeys[] = {
    {"SelectItem", 0, false}, {"Light", 1, false}, {"Speed", 2, false},        {"Fx", 3, false},
    {"MultiColor", 4, true},  {"Red", 5, false},   {"Green", 6, false},        {"Blue", 7, false},
    {"ZZCCLedMode", 11, false}, {"CustomGroup", 12, false}, {"OldLedmode", 13, false},
};
constexpr ByteKey kAudioLightKeys[] = {
    {"AudioMode", 0, false}, {"BkColorR", 1, false}, {"BkColorG", 2, false},    {"BkColorB", 3, false},
    {"FgColorR", 4, false},  {"FgColorG", 5, false}, {"FgColorB", 6, false},    {"7ColorFlags", 7, true},
    {"ColorTypeFlags", 8, true},
};
constexpr ByteKey kLightListKeys[] = {
    {"LEDREGMode", 0, false}, {"LEDBrightness", 1, false}, {"LEDSpeed", 2, false}, {"LEDDirection", 3, true},
    {"LEDMultiColor", 4, true}, {"red", 5, false},        {"green", 6, false},    {"blue", 7, false},
};
// Same keys and bytes as kLightListKeys, but direction and multicolour are read here as full
// bytes, not as flags.
constexpr ByteKey kLedEffectKeys[] = {
    {"LEDREGMode", 0, false}, {"LEDBrightness", 1, false}, {"LEDSpeed", 2, false}, {"LEDDirection", 3, false},
    {"LEDMultiColor", 4, false}, {"red", 5, false},       {"green", 6, false},    {"blue", 7, false},
};

template <size_t N, size_t K>
void ReadBytes(const Json::Value& obj, const ByteKey (&keys)[K], std::array<std::uint8_t, N>& bytes) {
  for (const ByteKey& k : keys) {
    const Json::Value& v = Get(obj, k.key);
    bytes[static_cast<size_t>(k.byte)] = k.flag ? ToFlag(v) : ToByte(v);
  }
}

// Builds a new object, so a caller that assigns it drops members the table does not name. The flag
// column counts only for reading; here each byte is written as it is.
template <size_t N, size_t K>
Json::Value WriteBytes(const ByteKey (&keys)[K], const std::array<std::uint8_t, N>& bytes) {
  Json::Value obj(Json::objectValue);
  for (const ByteKey& k : keys) obj[k.key] = static_cast<int>(bytes[static_cast<size_t>(k.byte)]);
  return obj;
}

// An effect name from a document is used only as a plain file name inside the effects folder.
bool IsPlainFileName(const std::string& name) {
  // Stricter than a test for separators alone: two dots anywhere refuse the name, so "a..b" fails
  // too.
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

}  // namespace

CBasicProfiledata::CBasicProfiledata() = default;
CBasicProfiledata::~CBasicProfiledata() = default;

void CBasicProfiledata::SetProfilePath(const CDuiString& path) {
  if (!path.IsEmpty()) m_profilePath = path;
}

void CBasicProfiledata::SetDefaultProfilePath(const CDuiString& path) {
  if (!path.IsEmpty()) m_defaultProfilePath = path;
}

// Clamps to 0..kMaxDeviceIndex, so -3 becomes 0. The casts to unsigned in loading and saving
// depend on the index never being negative.
void CBasicProfiledata::SetDeviceIndex(int index) {
  m_deviceIndex = index < 0 ? 0 : (index > kMaxDeviceIndex ? kMaxDeviceIndex : index);
}

// Gives the parsed document, or null when there is nothing to build on. Usable means an object
// whose "Device" is absent, null or an array. Any other content is kept aside before the caller
// may overwrite the file; writable turns false when that fails, and the caller must then leave the
// file alone.
Json::Value CBasicProfiledata::ReadProfileDocument(const CDuiString& path, bool* writable) {
  if (writable != nullptr) *writable = true;
  const std::string text = m_json.readjsonFile(path);
  Json::Value root = text.empty() ? Json::Value() : CJsonFileHelper::ParseText(text);
  const bool usable = root.isObject() && (!root.isMember("Device") || root["Device"].isArray() || root["Device"].isNull());
  if (usable) return root;
  if (path == m_defaultProfilePath) {
    Trace(L"profile: the default profile %ls is not usable\n", path.GetData());
    return Json::Value();
  }
  // Empty text alone does not prove an empty file, as reading may have failed. Only when the file
  // holds nothing is it free to be written without keeping a copy aside.
  if (text.empty() && !CJsonFileHelper::HoldsSomething(path)) return Json::Value();  // missing or empty
  if (m_json.KeepAside(path).IsEmpty() && writable != nullptr) *writable = false;
  if (!root.isObject()) return Json::Value();
  root.removeMember("Device");  // keep the name and the id of a profile whose entries were broken
  return root;
}

// Fills the entry from the file, or else from the default profile. A borrowed default is also
// written into the file, so the next load finds it there; the rest of a usable document is kept.
Json::Value CBasicProfiledata::LoadEntryInto(const CDuiString& path, Json::Value& entry) {
  bool writable = true;
  Json::Value doc = ReadProfileDocument(path, &writable);
  entry = At(Get(doc, "Device"), m_deviceIndex);
  if (!entry.isNull()) return entry;

  const Json::Value defaults = m_json.ReadJson(m_defaultProfilePath);
  entry = At(Get(defaults, "Device"), m_deviceIndex);
  if (entry.isNull()) Trace(L"profile: the default profile %ls has no entry %d\n", m_defaultProfilePath.GetData(), m_deviceIndex);
  if (path == m_defaultProfilePath) return entry;  // never rewrite the shipped defaults
  if (!writable) return entry;  // a file that could be neither read nor kept aside stays as it is

  AsObject(doc);
  Element(ArrayMember(doc, "Device"), static_cast<unsigned>(m_deviceIndex)) = entry;
  RestoreIdentity(doc, path);
  WriteJsonFile(doc, path);
  return entry;
}

void CBasicProfiledata::RestoreIdentity(Json::Value& doc, const CDuiString& path) {
  // The file's base name is the profile's id; a rebuilt profile keeps it, and its listed name,
  // so that the profile list and the export check still know it.
  if (LacksMember(doc, "profileUUID")) {
    const std::string id = WideToUtf8(m_json.GetFileTitle(path));
    if (!id.empty()) doc["profileUUID"] = id;
  }
  // Comes after the id, because the name is looked up in the profile list by the id now in the
  // document.
  if (LacksMember(doc, "profilename")) {
    const std::string name = ListedProfileName(m_json, FolderOf(path), ToText(Get(doc, "profileUUID")));
    if (!name.empty()) doc["profilename"] = name;
  }
}

Json::Value CBasicProfiledata::LoadProfile(const CDuiString& path) { return LoadEntryInto(path, m_entry); }

Json::Value CBasicProfiledata::LoadSecondProfile(const CDuiString& path) { return LoadEntryInto(path, m_secondEntry); }

Json::Value CBasicProfiledata::LoadLightEffects(const CDuiString& path) {
  m_lightEffects = m_json.ReadJson(path);
  return m_lightEffects;
}

int CBasicProfiledata::SaveProfile() { return SaveDeviceEntry(m_entry, m_profilePath); }

int CBasicProfiledata::SaveSecondProfile(const CDuiString& path) { return SaveDeviceEntry(m_secondEntry, path); }

// Reads the file again and replaces just this device's element, so other devices' entries and
// other members survive. The entry is taken by value: moving it into the document leaves the
// member the caller passed intact for further edits.
int CBasicProfiledata::SaveDeviceEntry(Json::Value entry, const CDuiString& path) {
  if (path.IsEmpty()) {
    Trace(L"profile: no profile file to save into\n");
    return -1;
  }
  bool writable = true;
  Json::Value doc = ReadProfileDocument(path, &writable);
  if (!writable) return -1;
  // Null means a missing, empty or unusable file, so the id and name have to be restored. A
  // document that lost only its "Device" is not null and still has its own.
  const bool rebuilt = doc.isNull();
  AsObject(doc);
  Element(ArrayMember(doc, "Device"), static_cast<unsigned>(m_deviceIndex)) = std::move(entry);
  if (rebuilt) RestoreIdentity(doc, path);
  return WriteJsonFile(doc, path);
}

int CBasicProfiledata::WriteJsonFile(const Json::Value& value, const CDuiString& path) {
  const int result = m_json.WriteJson(path, value);
  if (result != 0) Trace(L"profile: %ls could not be written\n", path.GetData());
  return result;
}

// Starts from a new record, so nothing of an earlier profile remains when "LightInfo" is missing
// or is not an object.
LightInfoRecord CBasicProfiledata::GetLightInfo() {
  m_lightInfo = LightInfoRecord();
  const Json::Value& info = Touch(m_entry, "LightInfo");
  if (info.isObject()) ReadBytes(info, kLightInfoKeys, m_lightInfo.bytes);
  return m_lightInfo;
}

void CBasicProfiledata::SetLightInfo(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2, std::uint16_t w3) {
  m_lightInfo = LightInfoRecord::FromWords(w0, w1, w2, w3);
  AsObject(m_entry)["LightInfo"] = WriteBytes(kLightInfoKeys, m_lightInfo.bytes);
  // "MultiColor" is stored as 0 or 1.
  m_entry["LightInfo"]["MultiColor"] = m_lightInfo.MultiColour() != 0 ? 1 : 0;
}

AudioLightRecord CBasicProfiledata::GetAudioLightInfo() {
  m_audioLight = AudioLightRecord();
  const Json::Value& info = Touch(m_entry, "AudioLightInfo");
  if (info.isObject()) ReadBytes(info, kAudioLightKeys, m_audioLight.bytes);
  return m_audioLight;
}

void CBasicProfiledata::SetAudioLightInfo(std::uint32_t a, std::uint32_t b, std::uint8_t c) {
  m_audioLight = AudioLightRecord::FromWords(a, b, c);
  AsObject(m_entry)["AudioLightInfo"] = WriteBytes(kAudioLightKeys, m_audioLight.bytes);
}

std::vector<LightListEntry> CBasicProfiledata::GetLightList() {
  m_lightList.clear();
  const Json::Value& list = Touch(m_entry, "LightList");
  if (!list.isArray()) return m_lightList;
  for (Json::ArrayIndex i = 0; i < list.size() && i < kMaxListLength; ++i) {
    LightListEntry e;
    if (!list[i].isNull()) {
      // Marks an element that is present. A null element still adds a record, without the mark, so
      // that positions in the result match those in the document.
      e.bytes[10] = 1;
      ReadBytes(list[i], kLightListKeys, e.bytes);
    }
    m_lightList.push_back(e);
  }
  return m_lightList;
}

// Follows a chain: the device's modes in the effects document, the element for the current mode,
// its "Guid", and then the file of that name with ".light" in the folder of m_lightEffectsPath. A
// break anywhere gives an empty list.
std::vector<LedEffectRecord> CBasicProfiledata::GetLedEffectList() {
  m_ledEffects.clear();
  if (m_lightEffects.isNull()) return m_ledEffects;
  const Json::Value& modes = At(Get(m_lightEffects, "LightInfo"), m_deviceIndex);
  const std::string guid = ToText(Get(At(modes, m_lightInfo.Mode()), "Guid"));
  const CDuiString folder = FolderOf(m_lightEffectsPath);
  if (!IsPlainFileName(guid) || folder.IsEmpty()) {
    if (!guid.empty()) Trace(L"light effects: refused the effect name %ls\n", Utf8ToDuiString(guid).GetData());
    return m_ledEffects;
  }
  const Json::Value effect = m_json.ReadJson(folder + Utf8ToDuiString(guid) + L".light");
  const Json::Value& steps = Get(effect, "LEDEffectList");
  if (!steps.isArray()) return m_ledEffects;
  for (Json::ArrayIndex i = 0; i < steps.size() && i < kMaxListLength; ++i) {
    LedEffectRecord r;
    ReadBytes(steps[i], kLedEffectKeys, r.head);
    r.time = ToInt32(Get(steps[i], "Time"));
    r.cycles = ToInt32(Get(steps[i], "Cyle"));
    m_ledEffects.push_back(r);
  }
  return m_ledEffects;
}

// The position in "KeyList" is the key's number, so no element may be skipped: element 4 always
// becomes the record of key 4.
std::vector<KeyAssignRecord> CBasicProfiledata::ReadKeyList(const Json::Value& entry) {
  std::vector<KeyAssignRecord> out;
  const Json::Value& list = Get(entry, "KeyList");
  if (!list.isArray()) return out;
  for (Json::ArrayIndex i = 0; i < list.size() && i < kMaxListLength; ++i) {
    const auto key = static_cast<std::uint16_t>(i);
    KeyAssignRecord r;
    r.current = KeyAction::FromPacked(key, static_cast<std::uint32_t>(ToInteger(Get(list[i], "Assignment"))));
    r.defaults = KeyAction::FromPacked(key, static_cast<std::uint32_t>(ToInteger(Get(list[i], "DefaultAssignment"))));
    out.push_back(r);
  }
  return out;
}

// Changes only "Assignment", so the stored "DefaultAssignment" stays. Elements past the end of the
// list are left as they are: a list of 3 written over 5 elements changes the first 3.
void CBasicProfiledata::WriteKeyList(Json::Value& entry, const std::vector<KeyAssignRecord>& list) {
  Json::Value& keys = ArrayMember(entry, "KeyList");
  for (size_t i = 0; i < list.size() && i < kMaxListLength; ++i) {
    AsObject(Element(keys, static_cast<unsigned>(i)))["Assignment"] = static_cast<Json::UInt>(list[i].current.Packed());
  }
}

std::vector<KeyAssignRecord> CBasicProfiledata::GetKeyList() {
  Touch(m_entry, "KeyList");
  m_keyList = ReadKeyList(m_entry);
  return m_keyList;
}

// Changes memory only; SaveProfile brings it into the file.
void CBasicProfiledata::SetKeyList(const std::vector<KeyAssignRecord>& list) {
  m_keyList = list;
  WriteKeyList(m_entry, list);
}

std::vector<KeyAssignRecord> CBasicProfiledata::GetSecondKeyList() {
  Touch(m_secondEntry, "KeyList");
  m_secondKeyList = ReadKeyList(m_secondEntry);
  return m_secondKeyList;
}

// The counterpart for the second profile, which SaveSecondProfile writes.
void CBasicProfiledata::SetSecondKeyList(const std::vector<KeyAssignRecord>& list) {
  m_secondKeyList = list;
  WriteKeyList(m_secondEntry, list);
}
