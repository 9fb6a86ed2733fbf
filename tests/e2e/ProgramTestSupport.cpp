/*
 * Runs the whole program inside a test process against simulated HID devices, with a window and
 * keyboard page that count what reaches them. UsePrivateFolders sets the environment first; the
 * fixture then puts the counting backend on its bus, and Start hands that bus and a window factory
 * to the program. Start copies windowOptions, so a test changes them before calling it. Listings
 * and opens pass through the backend to the simulation, while PumpUntil drives the message loop
 * until a test's condition holds.
 */
#include "ProgramTestSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "hid/HidBus.h"
#include "platform/RecordingTray.h"
#include "platform/Window.h"
#include "uikit/UITrayIcon.h"

namespace e2e {

bool CCountingBackend::Enumerate(std::vector<hid::HidInterfaceInfo>& out) {
  {
    // The lock ends with this block and is given up during the wait, so opens can still be counted
    // while a listing is held or running.
    std::unique_lock<std::mutex> lock(m_mutex);
    m_released.wait(lock, [this] { return !m_hold; });
  }
  return m_inner.Enumerate(out);
}

int CCountingBackend::Open(const std::wstring& path, unsigned access, std::unique_ptr<hid::CHidHandle>& out) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Counted before the inner call, so an open that fails counts too.
    ++m_opens[path];
  }
  return m_inner.Open(path, access, out);
}

void CCountingBackend::HoldListings(bool hold) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hold = hold;
  }
  m_released.notify_all();
}

int CCountingBackend::OpensOf(const std::wstring& path) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto it = m_opens.find(path);
  // A path that was never opened gives 0 and adds no entry to the map.
  return it == m_opens.end() ? 0 : it->second;
}

int CCountingBackend::OpensOfCollection(int col) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  int n = 0;
  for (const auto& [path, count] : m_opens) {
    // Paths that share a collection are summed: two of them opened 2 and 3 times give 5.
    if (hid::PathCollection(path) == col) n += count;
  }
  return n;
}

DuiLib::CControlUI* CRecordingMainWnd::CreateControl(LPCTSTR pstrClass) {
  if (pstrClass != nullptr && wcscasecmp(pstrClass, L"MorvantaKeyboardDevice") == 0) {
    // A second creation replaces the pointer, so it refers to the latest page.
    keyboard = new CRecordingKeyboard(Bus());
    return keyboard;
  }
  return CMainWnd::CreateControl(pstrClass);
}

LRESULT CRecordingMainWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  if (uMsg == WM_COPYDATA) {
    const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (record != nullptr && record->dwData == 1) ++audioFrames;
  }
  return CMainWnd::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
}

void UsePrivateFolders() {
  const std::filesystem::path root =
      std::filesystem::path(LOMAR_BINARY_DIR) / "e2e-scratch" / std::to_string(getpid());
  // Window sockets live in the runtime folder, and a socket's path must fit in sun_path (108
  // bytes): the runtime folder sits under the short temporary folder, not the build tree.
  const std::filesystem::path run =
      std::filesystem::temp_directory_path() / ("lomar-e2e-" + std::to_string(getpid()));
  // Process ids are reused, so an earlier run may have left folders under this one.
  std::filesystem::remove_all(root);
  std::filesystem::remove_all(run);
  for (const char* sub : {"data", "config"}) std::filesystem::create_directories(root / sub);
  std::filesystem::create_directories(run);
  std::filesystem::permissions(run, std::filesystem::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  setenv("LOMAR_PROGRAM_DIR", LOMAR_PROGRAM_DIR_BUILD, 1);
  unsetenv("LOMAR_SIMULATED_DEVICES");
  DuiLib::CTrayIcon::SetTrayFactory([] { return std::make_unique<platform::CRecordingTray>(true); });
}

CProgramFixture::CProgramFixture() : backend(std::make_shared<CCountingBackend>(sim)) {
  bus.AddBackend(backend);
  windowOptions.scanIntervalMs = 10;
}

// Members are destroyed after this body, so the bus and the simulation still exist during the
// shutdown.
CProgramFixture::~CProgramFixture() { m_program.Shutdown(); }

ProgramOptions CProgramFixture::Options() {
  ProgramOptions options;
  options.window = windowOptions;
  options.window.bus = &bus;
  options.makeWindow = [](const MainWndOptions& o) -> std::unique_ptr<CMainWnd> {
    return std::make_unique<CRecordingMainWnd>(o);
  };
  return options;
}

int CProgramFixture::Start() { return m_program.Start(Options()); }

bool CProgramFixture::PumpUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  HWND wake = platform::CreatePlatformWindow(
      [](HWND h, UINT m, WPARAM w, LPARAM l) { return platform::DefWindowProc(h, m, w, l); }, L"E2EWake", L"wake");
  ::SetTimer(wake, 1, 10);  // the loop looks at the condition at least this often
  platform::RunModalLoop([&] { return condition() || std::chrono::steady_clock::now() > deadline; });
  ::KillTimer(wake, 1);
  platform::DestroyPlatformWindow(wake);
  // Asked afresh after the loop, so the condition must bear repeated calls and still hold here;
  // turning true right at the deadline counts as success.
  return condition();
}

int CProgramFixture::CloseAndRun() {
  ::PostMessage(Wnd().GetHWND(), WM_CLOSE, 0, 0);
  // The close was only queued, so it is handled inside this loop.
  return m_program.Run();
}

}  // namespace e2e
