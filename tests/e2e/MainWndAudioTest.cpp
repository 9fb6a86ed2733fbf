// The main window's audio-light group dialog and sub-window handling in the whole program: a
// confirmed dialog rewrites only the "Device" member of the user's "AudioFile.json", a cancelled
// one changes nothing, and the tray click closes an open dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <json/reader.h>

#include "ProgramTestSupport.h"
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
  void TearDown() override { EXPECT_EQ(m_f.CloseAndRun(), 0); }
  static fs::path AudioFile() { return fs::path(getenv("XDG_DATA_HOME")) / "LOMAR TZ40 PRO" / "AudioFile.json"; }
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
  before["Extra"] = "kept";
  {
    std::ofstream out(AudioFile(), std::ios::binary | std::ios::trunc);
    out << before.toStyledString();
  }
  testsupport::CLater later;
  later.Post([&] {
    DuiLib::CPaintManagerUI* pm = OpenDialog();
    ASSERT_NE(pm, nullptr);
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
  for (const char* way : {"closebtn", "tray"}) {
    testsupport::CLater later;
    later.Post([&] {
      DuiLib::CPaintManagerUI* pm = OpenDialog();
      ASSERT_NE(pm, nullptr);
      auto* red = static_cast<DuiLib::CSliderUI*>(pm->FindControl(L"audio_r_slider")->GetInterface(L"Slider"));
      red->SetValue(5);
      pm->SendNotify(red, DuiLib::DUI_MSGTYPE_VALUECHANGED);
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
