#include "headset/ConfLib.h"

#include <dlfcn.h>

#include <cstring>
#include <cwchar>
#include <vector>

#include "platform/Text.h"
#include "platform/Trace.h"

namespace {

template <typename F>
bool BindOne(void* module, const char* name, F*& slot) {
  slot = reinterpret_cast<F*>(dlsym(module, name));
  return slot != nullptr;
}

// Whole-number text, as the library answers it; false for anything else.
bool ParseInt(const std::wstring& text, std::int32_t* out) {
  if (text.empty()) return false;
  wchar_t* end = nullptr;
  const long long v = std::wcstoll(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != L'\0' || v < INT32_MIN || v > INT32_MAX) return false;
  *out = static_cast<std::int32_t>(v);
  return true;
}

std::vector<std::wstring> SplitNonEmpty(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> pieces;
  std::wstring piece;
  for (wchar_t c : text) {
    if (c != separator) {
      piece += c;
      continue;
    }
    if (!piece.empty()) pieces.push_back(piece);
    piece.clear();
  }
  if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

}  // namespace

CConfLib& CConfLib::Instance() {
  static CConfLib binding;
  return binding;
}

int CConfLib::LoadConfLib(const std::wstring& programFolder) {
  const std::string path = platform::WideToUtf8(programFolder + kLibraryPath);
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* why = dlerror();
    Trace(L"audio library %ls not loaded: %ls\n", platform::Utf8ToWide(path).c_str(),
                    platform::Utf8ToWide(why != nullptr ? why : "").c_str());
    Bind({});
    return 0;
  }
  ConfLibApi api;
  bool all = BindOne(module, "ConfLibInit", api.ConfLibInit);
  all &= BindOne(module, "ConfLibUnInit", api.ConfLibUnInit);
  all &= BindOne(module, "CreateDeviceList", api.CreateDeviceList);
  all &= BindOne(module, "GetDeviceCount", api.GetDeviceCount);
  all &= BindOne(module, "GetDeviceById", api.GetDeviceById);
  all &= BindOne(module, "PropertyControl", api.PropertyControl);
  all &= BindOne(module, "RegisterCallbackFunction", api.RegisterCallbackFunction);
  all &= BindOne(module, "ShowAsioPanel", api.ShowAsioPanel);
  all &= BindOne(module, "PlayTestSound", api.PlayTestSound);
  all &= BindOne(module, "StopTestSound", api.StopTestSound);
  all &= BindOne(module, "CloseTestSound", api.CloseTestSound);
  m_module = module;  // kept for the life of the process
  if (!all) {
    Trace(L"audio library %ls lacks entry points\n", platform::Utf8ToWide(path).c_str());
    Bind({});
    return 0;
  }
  Bind(api);
  return 1;
}

void CConfLib::Bind(const ConfLibApi& api) {
  m_api = api;
  m_playback = {};
  m_capture = {};
}

void CConfLib::Notice(const wchar_t* text) {
  Trace(L"%ls\n", text);
  if (m_notice) m_notice(text);
}

void CConfLib::FindAudioDevices() {
  m_playback = {};
  m_capture = {};
  if (!IsBound()) return;
  std::uint32_t count = 0;
  if (m_api.GetDeviceCount(CONFLIB_FLOW_PLAYBACK, &count) != 0) count = 0;
  std::vector<ConfLibDeviceRecord> records;
  for (std::uint32_t i = 0; i < count && i < 256; ++i) {
    ConfLibDeviceRecord r{};
    m_api.GetDeviceById(CONFLIB_FLOW_PLAYBACK, i, &r);
    records.push_back(r);
  }
  // The preferred playback kinds, in order; only flagged devices count.
  for (std::uint32_t kind : {1u, 12u, 7u, 4u}) {
    bool found = false;
    for (const ConfLibDeviceRecord& r : records) {
      if (r.kind == kind && r.flag == 1) {
        m_playback.record = r;
        found = true;
        break;
      }
    }
    if (found) break;
  }
  count = 0;
  if (m_api.GetDeviceCount(CONFLIB_FLOW_CAPTURE, &count) != 0) count = 0;
  for (std::uint32_t i = 0; i < count && i < 256; ++i) {
    ConfLibDeviceRecord r{};
    m_api.GetDeviceById(CONFLIB_FLOW_CAPTURE, i, &r);
    if (r.kind == 2) {
      m_capture.record = r;
      break;
    }
  }
  QuerySupportFeature(m_capture);
  QuerySupportFeature(m_playback);
}

void CConfLib::QuerySupportFeature(ConfLibDevice& endpoint) {
  if (endpoint.record.kind < 1 || !IsBound()) return;
  std::vector<std::uint8_t> buffer(1024 * sizeof(wchar_t), 0);
  std::wstring answer;
  if (GetProperty(endpoint, L"GetSupportFeature", buffer.data(), buffer.size(), nullptr, 0, &answer) != 0) return;
  const std::vector<std::wstring> pieces = SplitNonEmpty(answer, L',');
  if (pieces.size() < 7) {
    Notice(L"UpdateAPOAvailable failed!");
    return;
  }
  std::int32_t f0 = 0, f4 = 0, f6 = 0;
  if (!ParseInt(pieces[0], &f0) || !ParseInt(pieces[4], &f4) || !ParseInt(pieces[6], &f6)) return;
  endpoint.f0 = f0;
  endpoint.f4 = f4;
  endpoint.f6 = f6;
}

int CConfLib::Call(const ConfLibDevice& endpoint, const wchar_t* name, std::uint8_t* value, std::size_t valueBytes,
                   std::uint8_t* arguments, std::size_t argumentBytes, int set) {
  if (!IsBound() || value == nullptr || valueBytes < sizeof(wchar_t) || valueBytes > UINT32_MAX) return -1;
  if (arguments != nullptr && (argumentBytes < sizeof(std::int32_t) || argumentBytes > UINT32_MAX)) return -1;
  void* valuePointer = value;
  void* argumentPointer = arguments;
  return m_api.PropertyControl(endpoint.record, name, &valuePointer, static_cast<std::uint32_t>(valueBytes),
                               arguments != nullptr ? &argumentPointer : nullptr,
                               static_cast<std::uint32_t>(arguments != nullptr ? argumentBytes : 0), set);
}

int CConfLib::GetProperty(const ConfLibDevice& endpoint, const wchar_t* name, std::uint8_t* value,
                          std::size_t valueBytes, std::uint8_t* arguments, std::size_t argumentBytes,
                          std::wstring* answer) {
  if (answer != nullptr) answer->clear();
  if (value != nullptr && valueBytes >= sizeof(wchar_t)) std::memset(value, 0, valueBytes);
  const int result = Call(endpoint, name, value, valueBytes, arguments, argumentBytes, 0);
  if (result != 0 || answer == nullptr) return result;
  // The answer is read only up to the buffer's last character, which is made a terminator.
  const std::size_t chars = valueBytes / sizeof(wchar_t);
  std::vector<wchar_t> text(chars);
  std::memcpy(text.data(), value, chars * sizeof(wchar_t));
  text[chars - 1] = L'\0';
  *answer = text.data();
  return result;
}

int CConfLib::SetProperty(const ConfLibDevice& endpoint, const wchar_t* name, std::uint8_t* value,
                          std::size_t valueBytes, std::uint8_t* arguments, std::size_t argumentBytes) {
  return Call(endpoint, name, value, valueBytes, arguments, argumentBytes, 1);
}
