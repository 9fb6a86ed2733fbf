// CConfLib: the binding of the audio chip configuration library. It loads the library from the
// program folder's "SDK/" folder (never unloading it), binds its entry points, finds the headset's
// playback and capture endpoints with their feature words, and makes the property calls with
// sized buffers whose answers are terminated before they are read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "osConfLib.h"  // the library's own interface (companions/audio-chip/include)

// The bound entry points; null until bound.
struct ConfLibApi {
  int (*ConfLibInit)() = nullptr;
  int (*ConfLibUnInit)() = nullptr;
  int (*CreateDeviceList)() = nullptr;
  int (*GetDeviceCount)(std::uint32_t, std::uint32_t*) = nullptr;
  int (*GetDeviceById)(std::uint32_t, std::uint32_t, ConfLibDeviceRecord*) = nullptr;
  int (*PropertyControl)(ConfLibDeviceRecord, const wchar_t*, void**, std::uint32_t, void**, std::uint32_t, int) = nullptr;
  int (*RegisterCallbackFunction)(void (*)(void*, std::uint32_t), void*) = nullptr;
  int (*ShowAsioPanel)() = nullptr;
  int (*PlayTestSound)(ConfLibDeviceRecord) = nullptr;
  int (*StopTestSound)(ConfLibDeviceRecord) = nullptr;
  int (*CloseTestSound)(ConfLibDeviceRecord) = nullptr;
  // Every entry point the program calls is bound.
  bool Complete() const {
    return ConfLibInit != nullptr && CreateDeviceList != nullptr && GetDeviceCount != nullptr &&
           GetDeviceById != nullptr && PropertyControl != nullptr;
  }
};

// One endpoint: the library's record and the feature words f0, f4, f6 of its feature answer.
struct ConfLibDevice {
  ConfLibDeviceRecord record{};
  std::int32_t f0 = 0;
  std::int32_t f4 = 0;
  std::int32_t f6 = 0;
};

class CConfLib {
 public:
  // The library file inside the program folder.
  static constexpr const wchar_t* kLibraryPath = L"SDK/libosConfLib.so";
  // Capture feature bit: the voice changer can be read back.
  static constexpr std::int32_t kFeatureMagicVoice = 0x20000;

  // The program's one binding.
  static CConfLib& Instance();

  // 1 when the library was loaded from programFolder (ending in '/') and its entry points bound,
  // else 0 with nothing bound. A loaded library stays loaded.
  int LoadConfLib(const std::wstring& programFolder);
  // Binds the given table instead of a library (tests), or unbinds with an empty one. The
  // endpoints are zeroed.
  void Bind(const ConfLibApi& api);
  bool IsBound() const { return m_api.Complete(); }
  const ConfLibApi& Api() const { return m_api; }

  // Fills both endpoints and their features.
  void FindAudioDevices();
  void QuerySupportFeature(ConfLibDevice& endpoint);
  ConfLibDevice& Playback() { return m_playback; }
  ConfLibDevice& Capture() { return m_capture; }

  // A get: the answer, terminated inside the value buffer, in *answer. The argument buffer may be
  // null. Returns the library's result, -1 when nothing is bound or a buffer is unusable.
  int GetProperty(const ConfLibDevice& endpoint, const wchar_t* name, std::uint8_t* value, std::size_t valueBytes,
                  std::uint8_t* arguments, std::size_t argumentBytes, std::wstring* answer);
  // A set of the raw 32-bit value already in the value buffer.
  int SetProperty(const ConfLibDevice& endpoint, const wchar_t* name, std::uint8_t* value, std::size_t valueBytes,
                  std::uint8_t* arguments, std::size_t argumentBytes);

  // Where the library's two notices go ("ConfLibInit called failed!", "UpdateAPOAvailable failed!").
  void SetNoticeFunction(std::function<void(const wchar_t*)> notice) { m_notice = std::move(notice); }
  void Notice(const wchar_t* text);

 private:
  int Call(const ConfLibDevice& endpoint, const wchar_t* name, std::uint8_t* value, std::size_t valueBytes,
           std::uint8_t* arguments, std::size_t argumentBytes, int set);

  ConfLibApi m_api;
  void* m_module = nullptr;
  ConfLibDevice m_playback;
  ConfLibDevice m_capture;
  std::function<void(const wchar_t*)> m_notice;
};
