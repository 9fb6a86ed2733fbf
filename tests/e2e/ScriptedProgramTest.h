// The whole program with a main window of the test's own type, whose file choosers are answered
// by script and whose message boxes by the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "JsonFiles.h"
#include "ProgramTestSupport.h"
#include "app/MainWndProfileCommands.h"
#include "platform/FileDialog.h"
#include "sim/SimCatalog.h"

namespace e2e {

template <typename Window>
class CScriptedProgramTest : public ::testing::Test {
 protected:
  // Starts the program in private folders with a main window of type Window, the file choosers
  // answered from m_chooser and the message boxes by box, and waits for the first scan pass.
  void StartProgram(CMainWndProfileCommands::MessageBoxFn box) {
    UsePrivateFolders();
    platform::SetFileChooser(&m_chooser);
    m_f.windowOptions.scanIntervalMs = 10;
    ProgramOptions options = m_f.Options();
    options.makeWindow = [](const MainWndOptions& o) -> std::unique_ptr<CMainWnd> {
      return std::make_unique<Window>(o);
    };
    ASSERT_EQ(m_f.Program().Start(options), kExitOk);
    ASSERT_TRUE(m_f.PumpUntil([&] { return Wnd().FirstPassSeen(); }));
    Wnd().Forwarders().ProfileCommands().SetMessageBox(std::move(box));
  }
  void TearDown() override {
    if (m_f.Program().MainWnd() != nullptr && platform::IsWindow(Wnd().GetHWND())) m_f.CloseAndRun();
    platform::SetFileChooser(nullptr);
  }

  Window& Wnd() { return *static_cast<Window*>(m_f.Program().MainWnd()); }
  // A file in a folder outside the program's data, as a user's own file elsewhere.
  std::filesystem::path Outside(const std::string& name) {
    const std::filesystem::path dir = m_folder.parent_path().parent_path() / "outside";
    std::filesystem::create_directories(dir);
    return dir / name;
  }

  CProgramFixture m_f;
  platform::CScriptedFileChooser m_chooser;
  std::vector<std::shared_ptr<sim::CSimDevice>> m_devices;
  std::filesystem::path m_folder;  // the device's data folder
  std::vector<std::string> boxes;  // the texts of the message boxes shown
};

}  // namespace e2e
