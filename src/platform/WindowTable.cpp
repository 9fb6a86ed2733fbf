#include "platform/WindowTable.h"

#include <algorithm>

namespace platform {
namespace {

bool Matches(const std::wstring& wanted, const std::wstring& actual) {
  return wanted.empty() || wanted == actual;
}

}  // namespace

CWindowTable& CWindowTable::Instance() {
  static CWindowTable* table = new CWindowTable;  // lives until the process ends
  return *table;
}

HWND CWindowTable::Add(std::shared_ptr<WindowRecord> record) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_nextId += 4;  // handles look like Windows ones: never 0, multiples of 4
  record->id = m_nextId;
  m_windows[record->id] = std::move(record);
  return HandleOf(m_nextId);
}

void CWindowTable::Remove(HWND hwnd) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_windows.erase(IdOf(hwnd));
}

std::shared_ptr<WindowRecord> CWindowTable::Find(HWND hwnd) const { return FindById(IdOf(hwnd)); }

std::shared_ptr<WindowRecord> CWindowTable::FindById(std::uintptr_t id) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_windows.find(id);
  return it == m_windows.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<WindowRecord>> CWindowTable::FindLocal(const std::wstring& className,
                                                                   const std::wstring& title) const {
  std::vector<std::shared_ptr<WindowRecord>> found;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& [id, record] : m_windows) {
      if (record->remote) continue;
      if (Matches(className, record->className) && Matches(title, record->title)) found.push_back(record);
    }
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
  return found;
}

HWND CWindowTable::ProxyFor(const std::string& socketPath, const std::wstring& className,
                            const std::wstring& title) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& [id, record] : m_windows) {
      if (record->remote && record->socketPath == socketPath) return HandleOf(id);
    }
  }
  auto record = std::make_shared<WindowRecord>();
  record->remote = true;
  record->socketPath = socketPath;
  record->className = className;
  record->title = title;
  return Add(std::move(record));
}

void CWindowTable::SetTitle(HWND hwnd, const std::wstring& title) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_windows.find(IdOf(hwnd));
  if (it != m_windows.end()) it->second->title = title;
}

std::wstring CWindowTable::Title(HWND hwnd) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_windows.find(IdOf(hwnd));
  return it == m_windows.end() ? std::wstring() : it->second->title;
}

}  // namespace platform
