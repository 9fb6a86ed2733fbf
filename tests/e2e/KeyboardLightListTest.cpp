// The whole program in-process with a simulated keyboard: a profile whose "LightList" gives a key
// its own static colour, loaded in the PC-streamed audio-colour mode, makes the keyboard's light
// thread draw that colour over the mode and the device entry's poll stream it to the keyboard.
#include <gtest/gtest.h>
#include <json/json.h>

#include <fstream>
#include <string>

#include "ProgramTestSupport.h"
#include "device/LightTables.h"
#include "device/MorvantaUSBDevice.h"
#include "keyboard/MorvantaKeyboardDevice.h"
#include "panels/DeviceKind.h"
#include "platform/Text.h"
#include "sim/SimCatalog.h"
#include "sim/SimDevice.h"

using namespace e2e;

namespace {

class KeyboardLightListTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UsePrivateFolders(); }

  void SetUp() override {
    ProgramOptions options;
    options.window = m_f.windowOptions;
    options.window.bus = &m_f.bus;
    ASSERT_EQ(m_program.Start(options), kExitOk);
    m_devices = sim::PlugNamedDevices(m_f.sim, "keyboard");
    ASSERT_EQ(m_devices.size(), 1u);
    ASSERT_TRUE(m_f.PumpUntil([&] {
      CMorvantaUSBDevice* page = Page();
      return page != nullptr && page->GetDeviceKind() == kDeviceKindKeyboard && page->IsCommandOpen();
    }));
    // The connect sequence maps the picture's keys to the keyboard's LEDs and loads the profile.
    ASSERT_TRUE(m_f.PumpUntil([&] {
      for (int p = 0; p < 170 && m_position < 0; ++p) {
        if (Keyboard()->KeyLedOf(p) != CMorvantaKeyboardDevice::kNoSlot) m_position = p;
      }
      return m_position >= 0;
    }));
    if (Page()->GetDeviceProfilePath().IsEmpty()) {
      Page()->SetProfileId(L"2026_12_31_12_00_00_000");
      Page()->BuildProfilePath();
    }
    ASSERT_FALSE(Page()->GetDeviceProfilePath().IsEmpty());
    Page()->SaveDeviceProfile();
  }
  void TearDown() override { m_program.Shutdown(); }

  CMorvantaUSBDevice* Page() {
    CMainWnd* wnd = m_program.MainWnd();
    return wnd != nullptr ? wnd->GetSelectedDevice() : nullptr;
  }
  // The kind's page: the test knows it is the keyboard's.
  CMorvantaKeyboardDevice* Keyboard() { return static_cast<CMorvantaKeyboardDevice*>(Page()); }

  // The profile file with light mode `mode` and position `position` static in `r, g, b`.
  void WriteProfile(int mode, int position, int r, int g, int b) {
    const std::string path = platform::WideToUtf8(Page()->GetDeviceProfilePath().str());
    Json::Value doc;
    {
      std::ifstream in(path);
      Json::CharReaderBuilder builder;
      std::string errors;
      ASSERT_TRUE(Json::parseFromStream(builder, in, &doc, &errors)) << errors;
    }
    Json::Value& entry = doc["Device"][0];
    entry["LightInfo"]["SelectItem"] = mode;
    Json::Value list(Json::arrayValue);
    for (int n = 0; n < position; ++n) list.append(Json::Value());
    Json::Value e(Json::objectValue);
    e["LEDREGMode"] = 1;
    e["LEDBrightness"] = 4;
    e["red"] = r;
    e["green"] = g;
    e["blue"] = b;
    list.append(e);
    entry["LightList"] = list;
    std::ofstream(path) << doc;
  }
  std::vector<std::uint8_t> Streamed() { return m_devices[0]->Region(sim::SimRegion::LiveColours); }

  CProgramFixture m_f;
  CProgram m_program;
  std::vector<std::shared_ptr<sim::CSimDevice>> m_devices;
  int m_position = -1;  // the first key position with an LED
};

TEST_F(KeyboardLightListTest, AMarkedKeysColourReachesTheKeyboardsStreamedColours) {
  const int position = m_position;
  const std::size_t led = Keyboard()->KeyLedOf(position);
  WriteProfile(30, position, 200, 100, 50);
  Page()->LoadDeviceProfile();
  ASSERT_EQ(Page()->LightInfoSnapshot().Mode(), 30);
  // Full brightness scales each channel by 255 / 256.
  const std::vector<std::uint8_t> expected = {200 * 255 >> 8, 100 * 255 >> 8, 50 * 255 >> 8};
  const bool streamed = m_f.PumpUntil([&] {
    const std::vector<std::uint8_t> live = Streamed();
    return live.size() > 3 * led + 2 && std::vector<std::uint8_t>(live.begin() + 3 * led, live.begin() + 3 * led + 3) == expected;
  });
  EXPECT_TRUE(streamed);
  EXPECT_EQ(Page()->GetLedColour(static_cast<std::uint32_t>(position)), MakeLedWord(200, 100, 50, 255));

  // Loading the profile again takes the list anew.
  WriteProfile(30, position, 0, 255, 0);
  Page()->LoadDeviceProfile();
  EXPECT_TRUE(m_f.PumpUntil([&] {
    const std::vector<std::uint8_t> live = Streamed();
    return live.size() > 3 * led + 2 && live[3 * led] == 0 && live[3 * led + 1] == 254 && live[3 * led + 2] == 0;
  }));
}

}  // namespace
