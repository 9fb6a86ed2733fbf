#include "keyboard/ScreenFrameStore.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "device/JsonFileHelper.h"
#include "device/TextUtils.h"
#include "platform/Text.h"
#include "platform/ThreadName.h"

namespace {

const char* kSlotPrefixes[CScreenFrameStore::kSlotCount] = {"e_ScreenCustom1_", "e_ScreenCustom2_"};
const wchar_t* kListFiles[CScreenFrameStore::kSlotCount] = {L"ScreenFrame1.json", L"ScreenFrame2.json"};

int ClampSlot(int slot) { return slot == 1 ? 1 : 0; }

Json::Value ListDocument(const std::vector<std::string>& names) {
  Json::Value doc(Json::objectValue);
  Json::Value& list = doc["Frame"] = Json::Value(Json::arrayValue);
  for (const std::string& name : names) {
    Json::Value entry(Json::objectValue);
    entry["FrameName"] = name;
    list.append(entry);
  }
  return doc;
}

void TraceSaved(int index) {
  const std::wstring text = L"线程" + std::to_wstring(index) + L"完成";
  DebugTrace(text.c_str());
}

}  // namespace

CScreenFrameStore::CScreenFrameStore(CDuiString userDir, CDuiString defaultDir)
    : m_userDir(std::move(userDir)), m_defaultDir(std::move(defaultDir)) {}

CScreenFrameStore::~CScreenFrameStore() { WaitForSaves(); }

CDuiString CScreenFrameStore::ListFileName(int slot) { return kListFiles[ClampSlot(slot)]; }

std::string CScreenFrameStore::FramePrefix(int slot) { return kSlotPrefixes[ClampSlot(slot)]; }

std::string CScreenFrameStore::FrameName(int slot, int index) { return FramePrefix(slot) + std::to_string(index); }

bool CScreenFrameStore::IsFrameName(int slot, const std::string& name) {
  const std::string prefix = FramePrefix(slot);
  if (name.size() <= prefix.size() || name.size() > prefix.size() + 3) return false;
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  return std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::pair<int, int>> CScreenFrameStore::SaveRanges(int count) {
  std::vector<std::pair<int, int>> ranges;
  if (count <= kMaxSaveWorkers) {
    for (int i = 0; i < count; ++i) ranges.emplace_back(i, i);
    return ranges;
  }
  const int d = count / kMaxSaveWorkers;
  for (int w = 0; w < kMaxSaveWorkers - 1; ++w) ranges.emplace_back(w * d, (w + 1) * d - 1);
  ranges.emplace_back((kMaxSaveWorkers - 1) * d, count - 1);
  return ranges;
}

CDuiString CScreenFrameStore::UserPath(const std::string& name) const {
  return m_userDir + CDuiString(platform::Utf8ToWide(name).c_str());
}

CDuiString CScreenFrameStore::DefaultPath(const std::string& name) const {
  return m_defaultDir + CDuiString(platform::Utf8ToWide(name).c_str());
}

Json::Value CScreenFrameStore::ReadListDocument(int slot) {
  if (m_userDir.IsEmpty()) return Json::Value();
  CJsonFileHelper json;
  return json.ReadJson(m_userDir + ListFileName(slot));
}

CScreenFrameStore::ListedNames CScreenFrameStore::ReadList(int slot) {
  ListedNames result;
  const Json::Value doc = ReadListDocument(slot);
  if (!doc.isObject() || !doc.isMember("Frame")) return result;
  result.hasFrameMember = true;
  const Json::Value& list = doc["Frame"];
  if (!list.isArray()) return result;
  for (const Json::Value& entry : list) {
    if (!entry.isObject() || !entry["FrameName"].isString()) continue;
    const std::string name = entry["FrameName"].asString();
    if (IsFrameName(slot, name)) result.names.push_back(name);
  }
  return result;
}

int CScreenFrameStore::BudgetCount(int slot) {
  // Every entry counts here, whatever its name: the keyboard's memory is what is shared.
  const Json::Value doc = ReadListDocument(slot);
  if (!doc.isObject() || !doc.isMember("Frame")) return 1;
  const Json::Value& list = doc["Frame"];
  return list.isArray() ? static_cast<int>(list.size()) : 0;
}

bool CScreenFrameStore::WriteList(int slot, const std::vector<std::string>& names) {
  if (m_userDir.IsEmpty()) return false;
  CJsonFileHelper json;
  return json.WriteJson(m_userDir + ListFileName(slot), ListDocument(names)) == 0;
}

void CScreenFrameStore::RemoveFile(const std::string& name) {
  std::remove(platform::WideToUtf8(UserPath(name + ".json").GetData()).c_str());
}

std::vector<ScreenFrame> CScreenFrameStore::LoadSlot(int slot) {
  WaitForSaves();
  if (m_userDir.IsEmpty()) return {ScreenFrame::Blank()};
  CJsonFileHelper json;
  const CDuiString listPath = m_userDir + ListFileName(slot);
  if (json.ReadJson(listPath).isNull()) json.WriteJson(listPath, json.ReadJson(m_defaultDir + ListFileName(slot)));
  std::vector<ScreenFrame> frames;
  for (const std::string& name : ReadList(slot).names) {
    Json::Value doc = json.ReadJson(UserPath(name + ".json"));
    if (doc.isNull()) {
      doc = json.ReadJson(DefaultPath(name + ".json"));
      if (!doc.isNull()) json.WriteJson(UserPath(name + ".json"), doc);
    }
    ScreenFrame frame;
    if (frame.FromJson(doc)) frames.push_back(std::move(frame));
  }
  if (frames.empty()) frames.push_back(ScreenFrame::Blank());
  return frames;
}

std::string CScreenFrameStore::SaveFrame(int slot, int index, const ScreenFrame& frame) {
  if (index < 0 || m_userDir.IsEmpty()) return std::string();
  WaitForSaves();
  std::vector<std::string> names = ReadList(slot).names;
  std::string name;
  if (index < static_cast<int>(names.size())) {
    name = names[static_cast<std::size_t>(index)];
  } else {
    // A new entry under the first program name that the list does not use yet.
    for (int n = static_cast<int>(names.size());; ++n) {
      name = FrameName(slot, n);
      if (std::find(names.begin(), names.end(), name) == names.end()) break;
    }
    names.push_back(name);
    if (!WriteList(slot, names)) return std::string();
  }
  CJsonFileHelper json;
  return json.WriteJson(UserPath(name + ".json"), frame.ToJson()) == 0 ? name : std::string();
}

void CScreenFrameStore::SaveAllFrames(int slot, std::vector<ScreenFrame> frames) {
  WaitForSaves();
  if (m_userDir.IsEmpty()) return;
  for (const std::string& name : ReadList(slot).names) RemoveFile(name);
  std::vector<std::string> names;
  for (int i = 0; i < static_cast<int>(frames.size()); ++i) names.push_back(FrameName(slot, i));
  WriteList(slot, names);
  DebugTrace(L"开始保存数据");
  auto shared = std::make_shared<const std::vector<ScreenFrame>>(std::move(frames));
  std::lock_guard<std::mutex> lock(m_saversLock);
  for (const auto& range : SaveRanges(static_cast<int>(shared->size()))) {
    m_savers.push_back(platform::StartThread("lomar-save", [this, shared, slot, range] {
      CJsonFileHelper json;
      for (int i = range.first; i <= range.second; ++i) {
        json.WriteJson(UserPath(FrameName(slot, i) + ".json"), (*shared)[static_cast<std::size_t>(i)].ToJson());
        TraceSaved(i);
      }
    }));
  }
}

void CScreenFrameStore::WaitForSaves() {
  std::vector<std::thread> savers;
  {
    std::lock_guard<std::mutex> lock(m_saversLock);
    savers.swap(m_savers);
  }
  for (std::thread& t : savers) {
    if (t.joinable()) t.join();
  }
}

bool CScreenFrameStore::DeleteFrame(int slot, int index) {
  WaitForSaves();
  std::vector<std::string> names = ReadList(slot).names;
  if (index < 0 || index >= static_cast<int>(names.size())) return false;
  RemoveFile(names[static_cast<std::size_t>(index)]);
  names.erase(names.begin() + index);
  return WriteList(slot, names);
}

void CScreenFrameStore::DeleteAllFrames(int slot) {
  WaitForSaves();
  if (m_userDir.IsEmpty()) return;
  for (const std::string& name : ReadList(slot).names) RemoveFile(name);
  const std::string name = FrameName(slot, 0);
  CJsonFileHelper json;
  json.WriteJson(UserPath(name + ".json"), ScreenFrame::Blank().ToJson());
  WriteList(slot, {name});
}

std::vector<Json::Value> CScreenFrameStore::SavedFrameDocuments(int slot) {
  WaitForSaves();
  CJsonFileHelper json;
  std::vector<Json::Value> docs;
  for (const std::string& name : ReadList(slot).names) docs.push_back(json.ReadJson(UserPath(name + ".json")));
  return docs;
}
