// The whole program on the simulated bus with one simulated keyboard plugged in, started anew
// for each case: the page shown for it, its profile file and the keyboard's configuration block.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "JsonFiles.h"
#include "ProgramTestSupport.h"
#include "device/MorvantaUSBDevice.h"
#include "platform/Text.h"
#include "sim/SimCatalog.h"
#include "sim/SimDevice.h"
#include "uikit/UIManager.h"

namespace e2e {

class CKeyboardProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UsePrivateFolders(); }

  // Starts the program and plugs the keyboard in.
  void StartWithKeyboard() {
    ProgramOptions options;
    options.window = m_f.windowOptions;
    options.window.bus = &m_f.bus;
    ASSERT_EQ(m_program.Start(options), kExitOk);
    m_devices = sim::PlugNamedDevices(m_f.sim, "keyboard");
    ASSERT_EQ(m_devices.size(), 1u);
  }
  // Without a profile list the page has no profile of its own yet: gives it one.
  void GiveThePageAProfile() {
    if (Page()->GetDeviceProfilePath().IsEmpty()) {
      Page()->SetProfileId(L"2026_12_31_12_00_00_000");
      Page()->BuildProfilePath();
    }
    ASSERT_FALSE(Page()->GetDeviceProfilePath().IsEmpty());
  }
  void TearDown() override { m_program.Shutdown(); }

 public:
  CMorvantaUSBDevice* Page() {
    CMainWnd* wnd = m_program.MainWnd();
    return wnd != nullptr ? wnd->GetSelectedDevice() : nullptr;
  }
  DuiLib::CPaintManagerUI& Pm() { return m_program.MainWnd()->GetPaintManager(); }
  // The page's device record in its profile file; null when the file cannot be read.
  Json::Value ProfileDevice() {
    return ReadJsonFile(platform::WideToUtf8(Page()->GetDeviceProfilePath().str()))["Device"][0];
  }
  std::vector<std::uint8_t> ConfigBlock() { return m_devices[0]->Region(sim::SimRegion::Config); }

  CProgramFixture m_f;
  CProgram m_program;
  std::vector<std::shared_ptr<sim::CSimDevice>> m_devices;
};

}  // namespace e2e
