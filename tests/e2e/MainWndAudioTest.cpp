// The main window's audio-light group dialog and sub-window handling in the whole program: a
// confirmed dialog rewrites only the "Device" member of the user's "AudioFile.json", a cancelled
// one changes nothing, and the tray click closes an open dialog.
#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include <json/reader.h>

#include "ProgramTestSupport.h"
#include "device/MorvantaUSBDevice.h"
#include "device/ScreenPage.h"
#include "panels/AudioLightPanel.h"
#include "sim/SimCatalog.h"
#include "platform/Window.h"
#include "support/Later.h"
#include "uikit/UIOption.h"
#include "uikit/UISlider.h"
#include "uikit/UIWindowHeadless.h"

using namespace e2e;
namespace fs = std::filesystem;

namespace {

class MainWndAudioTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UsePrivateFolders(); }
  void SetUp() override {
    ASSERT_EQ(m_f.Start(), kExitOk);
    ASSERT_TRUE(m_f.PumpUntil([&] { return m_f.Wnd().FirstPassSeen(); }));
  }
  // Runs after a failed test body too, and also requires the program to end with exit code 0.
  void TearDown() override { EXPECT_EQ(m_f.CloseAndRun(), 0); }
  static fs::path AudioFile() { return fs::path(getenv("XDG_DATA_HOME")) / "LOMAR TZ40 PRO" / "AudioFile.json"; }
  // Binary mode keeps line endings as they are, so two results can be compared byte for byte. A
  // file that can't be opened gives an empty string.
  static std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static Json::Value Parse(const std::string& text) {
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string errors;
    std::istringstream in(text);
    Json::parseFromStream(b, in, &v, &errors);
    return v;
  }
  // The open group dialog's paint manager, found through the main window's handle of it.
  DuiLib::CPaintManagerUI* OpenDialog() {
    // Goes through every live paint manager and takes the first that holds the dialog's first tab.
    // A null result therefore also serves as the check that the dialog has closed.
    for (DuiLib::CPaintManagerUI* pm : DuiLib::CPaintManagerUI::GetAllManagers()) {
      if (pm != nullptr && pm->FindControl(L"audio_select_tab1") != nullptr) return pm;
    }
    return nullptr;
  }
  CProgramFixture m_f;
};

}  // namespace

TEST_F(MainWndAudioTest, AConfirmedGroupDialogRewritesOnlyTheDeviceMember) {
  Json::Value before = Parse(Bytes(AudioFile()));
  ASSERT_TRUE(before.isObject());
  // A member the dialog knows nothing about, planted so that a save which rebuilt the whole file
  // would lose it and fail the test.
  before["Extra"] = "kept";
  {
    std::ofstream out(AudioFile(), std::ios::binary | std::ios::trunc);
    out << before.toStyledString();
  }
  testsupport::CLater later;
  // Posted before the dialog opens because ShowMusicWindow returns only once the dialog is closed;
  // the posted work runs while it is up and has to close it.
  later.Post([&] {
    DuiLib::CPaintManagerUI* pm = OpenDialog();
    ASSERT_NE(pm, nullptr);
    // Tabs are named from 1 but styles count from 0, so the third tab gives nAudioStyle 2 and the
    // red slider's value lands in nStyleR2.
    static_cast<DuiLib::COptionUI*>(pm->FindControl(L"audio_select_tab3")->GetInterface(L"Option"))->Selected(true);
    auto* red = static_cast<DuiLib::CSliderUI*>(pm->FindControl(L"audio_r_slider")->GetInterface(L"Slider"));
    red->SetValue(8);
    pm->SendNotify(red, DuiLib::DUI_MSGTYPE_VALUECHANGED);
    pm->SendNotify(pm->FindControl(L"okbtn"), DuiLib::DUI_MSGTYPE_CLICK);
  });
  m_f.Wnd().Forwarders().ShowMusicWindow();
  const Json::Value after = Parse(Bytes(AudioFile()));
  EXPECT_EQ(after["Extra"].asString(), "kept");
  EXPECT_EQ(after["Device"]["AudioLightInfo"]["nAudioStyle"].asInt(), 2);
  EXPECT_EQ(after["Device"]["AudioLightInfo"]["nStyleR2"].asInt(), 8);
  EXPECT_EQ(m_f.Wnd().Forwarders().AudioStyle().styleIndex, 2);
}

TEST_F(MainWndAudioTest, ACancelledDialogAndATrayClickLeaveTheFileAsItWas) {
  const std::string before = Bytes(AudioFile());
  // Each way gets its own dialog and its own unsaved edit, and both are compared with the bytes
  // read before the first one opened.
  for (const char* way : {"closebtn", "tray"}) {
    testsupport::CLater later;
    later.Post([&] {
      DuiLib::CPaintManagerUI* pm = OpenDialog();
      ASSERT_NE(pm, nullptr);
      auto* red = static_cast<DuiLib::CSliderUI*>(pm->FindControl(L"audio_r_slider")->GetInterface(L"Slider"));
      red->SetValue(5);
      pm->SendNotify(red, DuiLib::DUI_MSGTYPE_VALUECHANGED);
      // The tray click has already closed the dialog, so this branch must return before the
      // closebtn click below.
      if (std::string(way) == "tray") {
        m_f.Wnd().Forwarders().OnTrayLeftClick();  // closes the sub-windows
        return;
      }
      pm->SendNotify(pm->FindControl(L"closebtn"), DuiLib::DUI_MSGTYPE_CLICK);
    });
    m_f.Wnd().Forwarders().ShowMusicWindow();
    EXPECT_EQ(Bytes(AudioFile()), before) << way;
    EXPECT_EQ(OpenDialog(), nullptr) << way;
  }
}

namespace {

// A lighting panel's audio controls as the handlers read them.
class CFakeAudioPanel : public DuiLib::CControlUI, public IAudioLightPanel {
 public:
  // The cast to IAudioLightPanel matters: with two base classes that part may sit at another
  // address than the object, and a void pointer carries no type to correct it later.
  void* GetInterface(LPCTSTR name) override {
    if (name != nullptr && wcscmp(name, kAudioLightPanelInterface) == 0) return static_cast<IAudioLightPanel*>(this);
    return DuiLib::CControlUI::GetInterface(name);
  }
  // The nine record bytes travel as two 32-bit words and one byte, 4 + 4 + 1.
  void SetAudioLightInfo(std::uint32_t a, std::uint32_t b, std::uint8_t c) override { record = AudioLightRecord::FromWords(a, b, c); }
  void GetAudioLightInfo(std::uint32_t& a, std::uint32_t& b, std::uint8_t& c) override {
    a = record.A();
    b = record.B();
    c = record.C();
  }
  bool ReadAudioLightInfo(bool takeButtonColour, std::uint32_t& a, std::uint32_t& b, std::uint8_t& c) override {
    // Counts the calls that ask for the button's colour; the record handed back is the same either
    // way.
    buttonReads += takeButtonColour ? 1 : 0;
    GetAudioLightInfo(a, b, c);
    return true;
  }
  DWORD GetAudioPaletteColor() override { return palette; }
  DuiLib::CDuiString GetAudioRgbText(int channel) override { return channel >= 0 && channel < 3 ? texts[channel] : DuiLib::CDuiString(); }
  // Only preset 3 has a colour, so a handler passing the wrong number would get 0 and miss the
  // expected 12 34 56.
  DWORD GetAudioColorOptionColor(int n) override { return n == 3 ? 0xFF123456u : 0; }

  AudioLightRecord record;
  DWORD palette = 0xFF000000u;
  DuiLib::CDuiString texts[3];
  int buttonReads = 0;
};

AudioLightRecord Record(std::array<std::uint8_t, 9> bytes) {
  AudioLightRecord r;
  r.bytes = bytes;
  return r;
}

}  // namespace

TEST_F(MainWndAudioTest, TheAudioControlsChangeOnePartOfTheSelectedDevicesRecord) {
  const auto devices = sim::PlugNamedDevices(m_f.sim, "keyboard");
  ASSERT_TRUE(m_f.PumpUntil([&] { return m_f.Wnd().GetSelectedDevice() != nullptr; }));
  CMorvantaUSBDevice* page = m_f.Wnd().GetSelectedDevice();
  auto* panel = new CFakeAudioPanel;
  // Index 0 puts the fake ahead of the page's other children.
  ASSERT_TRUE(page->AddAt(panel, 0));
  CMainWndForwarders& ops = m_f.Wnd().Forwarders();
  // bytes: mode, background r g b, foreground r g b, seven-colour flag, colour type (1 foreground)
  struct Case {
    const char* what;
    std::array<std::uint8_t, 9> start;
    std::function<void()> act;
    std::array<std::uint8_t, 9> want;
  };
  // The last byte picks the colour that changes: 1 means bytes 4 to 6, 0 means bytes 1 to 3. In
  // the first case G is byte 5, 300 is limited to 255, and the seven-colour flag in byte 7 drops
  // from 1 to 0. Picking 04 05 06 over an equal foreground leaves that flag at 1. Clearing the
  // background zeroes bytes 1 to 3 even though the colour type is 1, and keeps the flag.
  const Case cases[] = {
      {"G 300 on the foreground", {2, 1, 2, 3, 4, 5, 6, 1, 1},
       [&] { panel->texts[1] = L"300"; ops.ApplyAudioRgbEdit(1); }, {2, 1, 2, 3, 4, 255, 6, 0, 1}},
      {"empty R on the background", {2, 1, 2, 3, 4, 5, 6, 0, 0},
       [&] { panel->texts[0] = L""; ops.ApplyAudioRgbEdit(0); }, {2, 0, 2, 3, 4, 5, 6, 0, 0}},
      {"a negative B is 0", {2, 1, 2, 3, 4, 5, 6, 0, 0},
       [&] { panel->texts[2] = L"-7"; ops.ApplyAudioRgbEdit(2); }, {2, 1, 2, 0, 4, 5, 6, 0, 0}},
      {"preset 3 on the foreground", {2, 1, 2, 3, 4, 5, 6, 1, 1},
       [&] { ops.ApplyAudioPresetColour(3); }, {2, 1, 2, 3, 0x12, 0x34, 0x56, 0, 1}},
      {"palette on the background", {2, 1, 2, 3, 4, 5, 6, 0, 0},
       [&] { panel->palette = 0xFFA0B0C0u; ops.ApplyAudioPaletteColour(); }, {2, 0xA0, 0xB0, 0xC0, 4, 5, 6, 0, 0}},
      {"an unchanged foreground keeps the seven colours", {2, 1, 2, 3, 4, 5, 6, 1, 1},
       [&] { panel->palette = 0xFF040506u; ops.ApplyAudioPaletteColour(); }, {2, 1, 2, 3, 4, 5, 6, 1, 1}},
      {"clear background", {2, 1, 2, 3, 4, 5, 6, 1, 1}, [&] { ops.ClearAudioBackground(); }, {2, 0, 0, 0, 4, 5, 6, 1, 1}},
  };
  for (const Case& c : cases) {
    const AudioLightRecord start = Record(c.start);
    // The page and the fake panel both start from the same record, so nothing is carried over from
    // the case before.
    page->SetAudioLightSettings(start.A(), start.B(), start.C());
    panel->record = start;
    c.act();
    // All nine bytes are compared, which also catches a handler that touches a part it should
    // leave alone.
    EXPECT_EQ(page->GetAudioLightSettings().bytes, c.want) << c.what;
  }
  EXPECT_GT(panel->buttonReads, 0) << "the preset, palette and clear handlers take the colour button";
  page->Remove(panel);
}

TEST_F(MainWndAudioTest, ThePenColourIsPickedAndASecondPickerCannotOpenMeanwhile) {
  const auto devices = sim::PlugNamedDevices(m_f.sim, "keyboard");
  ASSERT_TRUE(m_f.PumpUntil([&] { return m_f.Wnd().GetSelectedDevice() != nullptr; }));
  IScreenPage* screen = m_f.Wnd().GetSelectedDevice()->ScreenPage();
  ASSERT_NE(screen, nullptr);
  // Kept to show later that the refused background picker changed nothing.
  const std::uint32_t background = screen->GetBackgroundColour();
  int pickers = 0;
  testsupport::CLater later;
  // Runs while PickPenColour below is still waiting on its dialog, the only time a second picker
  // could be tried.
  later.Post([&] {
    for (DuiLib::CPaintManagerUI* pm : DuiLib::CPaintManagerUI::GetAllManagers()) {
      if (pm != nullptr && pm->FindControl(L"Pallet") != nullptr) ++pickers;
    }
    m_f.Wnd().Forwarders().PickBackgroundColour();  // returns at once: one picker at a time
    DuiLib::CPaintManagerUI* picker = nullptr;
    for (DuiLib::CPaintManagerUI* pm : DuiLib::CPaintManagerUI::GetAllManagers()) {
      if (pm != nullptr && pm->FindControl(L"Pallet") != nullptr) picker = pm;
    }
    ASSERT_NE(picker, nullptr);
    DuiLib::CControlUI* red = picker->FindControl(L"color_edit_r");
    // Green and blue are filled in before red because only red raises killfocus; all three texts
    // are in place when the picker reacts.
    picker->FindControl(L"color_edit_g")->SetText(L"0");
    picker->FindControl(L"color_edit_b")->SetText(L"0");
    red->SetText(L"200");
    picker->SendNotify(red, DuiLib::DUI_MSGTYPE_KILLFOCUS);
    picker->SendNotify(picker->FindControl(L"okbtn"), DuiLib::DUI_MSGTYPE_CLICK);
  });
  m_f.Wnd().Forwarders().PickPenColour();
  EXPECT_EQ(pickers, 1);
  // The mask drops alpha; red 200 is 0xC8, and with green and blue 0 the colour is 0xC80000.
  EXPECT_EQ(screen->GetPenColour() & 0x00FFFFFFu, 0xC80000u);
  EXPECT_EQ(screen->GetBackgroundColour(), background) << "the second picker never opened";
}
