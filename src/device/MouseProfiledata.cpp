/*
 * Keeps typed copies of the mouse settings beside the profile entry m_entry, which holds the same
 * values as JSON. The getters read the entry again and refresh the member copy, while the setters
 * change both, so the two agree without a reload. Nothing here writes a file.
 */
#include "device/MouseProfiledata.h"

#include <algorithm>

#include "device/JsonAccess.h"
#include "platform/Types.h"
#include "device/TextUtils.h"

using namespace jsonaccess;

std::vector<DpiStageRecord> CMouseProfiledata::GetDpiStages() {
  const Json::Value& dpi = Touch(m_entry, "DPIStages");
  if (!dpi.isObject()) return m_dpiStages;
  // Taken before the list is checked, so an entry whose stage list is not an array still updates
  // the active stage while the old stages stay.
  m_activeStage = ToInt32(Get(dpi, "StageActive"));
  const Json::Value& list = Get(dpi, "StageDPIs");
  if (!list.isArray()) return m_dpiStages;
  m_dpiStages.clear();
  for (Json::ArrayIndex i = 0; i < list.size() && i < kMaxDpiStages; ++i) {
    const Json::Value& s = list[i];
    DpiStageRecord r;
    r.active = ToByte(Get(s, "StageActive"));
    r.separateXY = ToByte(Get(s, "StageXY"));
    r.dpiX = ToWord(Get(s, "StageDPIX"));
    r.dpiY = ToWord(Get(s, "StageDPIY"));
    r.red = ToByte(Get(s, "StageColorR"));
    r.green = ToByte(Get(s, "StageColorG"));
    r.blue = ToByte(Get(s, "StageColorB"));
    m_dpiStages.push_back(r);
  }
  return m_dpiStages;
}

void CMouseProfiledata::SetDpiStages(const std::vector<DpiStageRecord>& stages) {
  // The count is cut before the end iterator is formed: 40 stages keep the first 32, and 3 stages
  // keep all 3.
  m_dpiStages.assign(stages.begin(), stages.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(stages.size(), kMaxDpiStages)));
  Json::Value& list = ArrayMember(ObjectMember(m_entry, "DPIStages"), "StageDPIs");
  for (size_t i = 0; i < m_dpiStages.size(); ++i) {
    Json::Value& s = AsObject(Element(list, static_cast<unsigned>(i)));
    const DpiStageRecord& r = m_dpiStages[i];
    s["StageActive"] = r.active;
    s["StageXY"] = r.separateXY;
    s["StageDPIX"] = r.dpiX;
    s["StageDPIY"] = r.dpiY;
    s["StageColorR"] = r.red;
    s["StageColorG"] = r.green;
    s["StageColorB"] = r.blue;
  }
}

void CMouseProfiledata::SetActiveDpiStage(int stage) {
  m_activeStage = stage;
  ObjectMember(m_entry, "DPIStages")["StageActive"] = stage;
}

// Each argument carries two 16-bit settings, low half first: a = 0x000A01F4 stores 500 as
// DoubleClickTime and 10 as MouseSpeed. The high half of c goes to a different object,
// "ReportStages".
void CMouseProfiledata::SetSystemStages(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  m_systemSettings = {a, b, c};
  Json::Value& stages = ObjectMember(m_entry, "SystemStages");
  stages["DoubleClickTime"] = LOWORD(a);
  stages["MouseSpeed"] = HIWORD(a);
  stages["PointerPrecision"] = LOWORD(b);
  // GetSystemStages looks up this key and the next by exactly this spelling, so a change on one
  // side only would lose the stored value.
  stages["ScorllPage"] = HIWORD(b);
  stages["WheelScorlllinse"] = LOWORD(c);
  ObjectMember(m_entry, "ReportStages")["StageActive"] = HIWORD(c);
}

MouseSystemSettings CMouseProfiledata::GetSystemStages() {
  // Cleared first, so an entry without "SystemStages" answers all zeros, even when it has a report
  // selection.
  m_systemSettings = {};
  const Json::Value& stages = Touch(m_entry, "SystemStages");
  if (!stages.isObject()) return m_systemSettings;
  auto word = [&](const char* key) { return ToWord(Get(stages, key)); };
  const std::uint16_t report = ToWord(Get(Touch(m_entry, "ReportStages"), "StageActive"));
  m_systemSettings.a = MAKELONG(word("DoubleClickTime"), word("MouseSpeed"));
  m_systemSettings.b = MAKELONG(word("PointerPrecision"), word("ScorllPage"));
  m_systemSettings.c = MAKELONG(word("WheelScorlllinse"), report);
  return m_systemSettings;
}

std::vector<CorrectInfoRecord> CMouseProfiledata::GetCorrectInfo() {
  // Unlike the DPI stages, the old list is dropped before the entry is checked, so a profile
  // without corrections gives an empty list.
  m_correctInfo.clear();
  const Json::Value& list = Touch(m_entry, "CorrectInfo");
  if (!list.isArray()) return m_correctInfo;
  for (Json::ArrayIndex i = 0; i < list.size() && i < kMaxListLength; ++i) {
    CorrectInfoRecord r;
    r.pixThresh = ToByte(Get(list[i], "CorrectPixThresh"));
    r.minSq = ToByte(Get(list[i], "CorrectMinSq"));
    r.select = ToByte(Get(list[i], "CorrectSelect"));
    r.name = Utf8ToDuiString(ToText(Get(list[i], "CorrectName")));
    m_correctInfo.push_back(r);
  }
  return m_correctInfo;
}
