// The whole program in the test's own process: a private runtime, data and settings folder, the
// build tree's program folder, the headless screen, a recording tray and a simulated HID bus
// whose opens are counted by path.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "app/ProgramEntry.h"
#include "hid/HidBackendSim.h"
#include "hid/HidBus.h"
#include "keyboard/MorvantaKeyboardDevice.h"
#include "sim/SimBus.h"

namespace e2e {

// Counts the opens that reach the simulated devices, by path.
class CCountingBackend : public hid::CHidBackend {
 public:
  explicit CCountingBackend(sim::CSimBus& bus) : m_inner(bus) {}
  bool Enumerate(std::vector<hid::HidInterfaceInfo>& out) override;
  bool OwnsPath(const std::wstring& path) const override { return m_inner.OwnsPath(path); }
  int Open(const std::wstring& path, unsigned access, std::unique_ptr<hid::CHidHandle>& out) override;
  int OpensOf(const std::wstring& path) const;
  // While set, a listing waits until it is cleared (a listing that hangs).
  void HoldListings(bool hold);
  // Opens of paths whose collection number is col.
  int OpensOfCollection(int col) const;

 private:
  hid::CHidBackendSim m_inner;
  mutable std::mutex m_mutex;
  std::condition_variable m_released;
  bool m_hold = false;
  std::map<std::wstring, int> m_opens;
};

// Whether the recording keyboard pages run the keyboard's own connect sequence too; set before
// the program starts.
inline bool g_keyboardPagesConnect = false;

// A keyboard page that counts how often the entry's connect step reaches it.
class CRecordingKeyboard : public CMorvantaKeyboardDevice {
 public:
  using CMorvantaKeyboardDevice::CMorvantaKeyboardDevice;
  ~CRecordingKeyboard() override { StopThreads(); }
  void OnDeviceOpened() override {
    ++opened;
    if (g_keyboardPagesConnect) CMorvantaKeyboardDevice::OnDeviceOpened();
  }
  void ReadPowerStatus() override { ++powerReads; }
  void OnAudioLevels(const std::int32_t* levels, int count) override {
    ++audioLevelCalls;
    for (int i = 0; i < count && i < 25; ++i) loudestLevel = std::max(loudestLevel, levels[i]);
    CMorvantaKeyboardDevice::OnAudioLevels(levels, count);
  }
  int opened = 0;
  int powerReads = 0;
  int audioLevelCalls = 0;
  std::int32_t loudestLevel = 0;
};

class CRecordingMainWnd : public CMainWnd {
 public:
  using CMainWnd::CMainWnd;
  DuiLib::CControlUI* CreateControl(LPCTSTR pstrClass) override;
  // Counts the recorder's audio frames (WM_COPYDATA 1) that reach the window.
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  CRecordingKeyboard* keyboard = nullptr;
  int audioFrames = 0;
};

// Points the program at private folders for this test process; call before anything else.
void UsePrivateFolders();

class CProgramFixture {
 public:
  CProgramFixture();
  ~CProgramFixture();

  int Start();
  MainWndOptions windowOptions;
  CRecordingMainWnd& Wnd() { return *static_cast<CRecordingMainWnd*>(m_program.MainWnd()); }
  CProgram& Program() { return m_program; }
  ProgramOptions Options();
  // Runs the loop until the condition holds or ten seconds have passed.
  bool PumpUntil(const std::function<bool()>& condition);
  // Closes the window as the tray's exit does and runs the loop to its end; the loop's code.
  int CloseAndRun();

  sim::CSimBus sim;
  std::shared_ptr<CCountingBackend> backend;
  hid::CHidBus bus;

 private:
  CProgram m_program;
};

}  // namespace e2e
