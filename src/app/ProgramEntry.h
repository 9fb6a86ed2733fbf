// The program's entry: private fonts, single instance, the UI resources, the control classes,
// the registered messages and the main window, then the message loop and the shut-down in
// reverse order. CProgram runs the steps one by one, so that a test can start the whole program
// in its own process with the headless screen and a simulated bus, drive it, and close it.
#pragma once

#include <array>
#include <memory>

#include "app/MainWnd.h"
#include "app/PrivateFont.h"
#include "platform/NamedMutex.h"

#include <functional>

struct ProgramOptions {
  MainWndOptions window;
  // Makes the main window object; the plain CMainWnd when empty (tests give a window that
  // records what its pages are asked).
  std::function<std::unique_ptr<CMainWnd>(const MainWndOptions&)> makeWindow;
};

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitNoResources = 2;   // the skin folder or its index is missing
inline constexpr int kExitNoWindow = 3;      // the main window's skin could not be built
inline constexpr int kExitNoMessages = 4;    // the activation message could not be registered

class CProgram {
 public:
  CProgram() = default;
  ~CProgram();
  CProgram(const CProgram&) = delete;
  CProgram& operator=(const CProgram&) = delete;

  // Start-up up to a created main window. Returns kExitOk with the window made; kExitOk with no
  // window when another instance runs (it has been asked to come to the front); an error code
  // with a message on standard error otherwise.
  int Start(const ProgramOptions& options);
  // Whether Start found another instance and handed over to it.
  bool HandedOver() const { return m_handedOver; }
  CMainWnd* MainWnd() const { return m_window.get(); }
  // Runs the message loop until the window posts the quit message.
  int Run();
  // Tears down what Start made, in reverse order. Idempotent.
  void Shutdown();

 private:
  void LoadFonts();
  void ReleaseFonts();

  std::array<CPrivateFont, 4> m_fonts;
  platform::CNamedMutex m_mutex;
  std::unique_ptr<CMainWnd> m_window;
  bool m_handedOver = false;
  bool m_resourcesLoaded = false;
};

// The whole program: Start, Run, Shutdown. Returns the exit code.
int LomarMain(const ProgramOptions& options);
