// The main window's skin as the kit builds and paints it, in each language, saved as PNG files
// for a person to look at (artifacts/app-main-<language>.png and -144.png in the build tree).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Text.h"
#include "uikit/UIControl.h"
#include "uikit/UIHeadlessHost.h"
#include "uikit/UIResourceManager.h"

using namespace DuiLib;

namespace {

namespace fs = std::filesystem;

const fs::path kSkin = fs::path(LOMAR_PROGRAM_DIR_BUILD) / "skin";

fs::path Artifact(const std::string& name) {
  const fs::path dir = fs::path(LOMAR_BINARY_DIR) / "artifacts";
  fs::create_directories(dir);
  return dir / name;
}

class SkinRenderTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    CPaintManagerUI::SetResourcePath(platform::Utf8ToWide(kSkin.string() + "/").c_str());
    ASSERT_TRUE(CResourceManager::GetInstance()->LoadResource(L"res.xml", nullptr));
  }
  void TearDown() override { CResourceManager::GetInstance()->Release(); }
};

TEST_P(SkinRenderTest, MainWindowShowsItsNoDeviceStateInTheStylesColours) {
  const std::string language = GetParam();
  ASSERT_TRUE(CResourceManager::GetInstance()->LoadLanguage(
      platform::Utf8ToWide("lan_" + language + ".xml").c_str()));
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"XML_MAIN"), nullptr);
  EXPECT_EQ(host.Backend().GetWidth(), 800);
  EXPECT_EQ(host.Backend().GetHeight(), 572);
  host.Driver().Paint();

  CPaintManagerUI& pm = host.Manager();
  CControlUI* noDevice = pm.FindControl(L"No_device_Link");
  ASSERT_NE(noDevice, nullptr);
  EXPECT_TRUE(noDevice->IsVisible());
  // The notice covers the page area under the device strip.
  const RECT& area = noDevice->GetPos();
  EXPECT_EQ(area.top, 1 + 48 + 1 + 56 + 1);
  EXPECT_EQ(area.bottom, 572 - 1);
  EXPECT_EQ(area.right - area.left, 798);
  // Its text comes from the language file, not the key.
  CControlUI* text = pm.FindControl(L"no_device_text");
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->GetText(), CDuiString(L"no_device_text"));

  CUITestDriver& d = host.Driver();
  EXPECT_EQ(d.GetPixel(400, 300), 0xFF15171Cu);        // window background
  EXPECT_EQ(d.GetPixel(0, 300), 0xFF3A3F4Bu);          // the window's border
  EXPECT_EQ(d.GetPixel(790, 76), 0xFF1D2027u);         // the device strip, right of the power area
  EXPECT_EQ(d.GetPixel(400, 49), 0xFF3A3F4Bu);         // the separator above it
  const RECT& ok = pm.FindControl(L"nodevice_ok_btn")->GetPos();
  EXPECT_EQ(d.GetPixel(ok.left + 6, (ok.top + ok.bottom) / 2), 0xFF00B4D8u);  // the accent button
  // The title is drawn: some pixel of its box is not the background.
  const RECT& title = pm.FindControl(L"title_text")->GetPos();
  bool drawn = false;
  for (int x = title.left; x < title.right && !drawn; ++x) {
    drawn = d.GetPixel(x, (title.top + title.bottom) / 2) != 0xFF15171Cu;
  }
  EXPECT_TRUE(drawn);

  ASSERT_TRUE(d.SavePng(platform::Utf8ToWide(Artifact("app-main-" + language + ".png").string()).c_str()));
  pm.SetDPI(144);
  d.Paint();
  ASSERT_TRUE(d.SavePng(platform::Utf8ToWide(Artifact("app-main-" + language + "-144.png").string()).c_str()));
  EXPECT_EQ(host.Backend().GetWidth(), 1200);
}

TEST_P(SkinRenderTest, MessageBoxHasItsButtonsAtTheBottomRight) {
  const std::string language = GetParam();
  ASSERT_TRUE(CResourceManager::GetInstance()->LoadLanguage(
      platform::Utf8ToWide("lan_" + language + ".xml").c_str()));
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"XML_MSG"), nullptr);
  CPaintManagerUI& pm = host.Manager();
  pm.FindControl(L"MessageText")->SetText(L"message_text_22");
  pm.FindControl(L"MessageText")->SetResourceText(true);
  host.Driver().Paint();
  CUITestDriver& d = host.Driver();
  const RECT& confirm = pm.FindControl(L"confirm_btn")->GetPos();
  const RECT& cancel = pm.FindControl(L"cancel_btn")->GetPos();
  EXPECT_LT(cancel.right, confirm.left);                     // confirm is the rightmost
  EXPECT_EQ(confirm.right, host.Backend().GetWidth() - 1 - 16);
  EXPECT_EQ(d.GetPixel(confirm.left + 4, (confirm.top + confirm.bottom) / 2), 0xFF00B4D8u);
  EXPECT_EQ(d.GetPixel(cancel.left + 4, (cancel.top + cancel.bottom) / 2), 0xFF2A2E37u);
  ASSERT_TRUE(d.SavePng(platform::Utf8ToWide(Artifact("app-msgbox-" + language + ".png").string()).c_str()));
}

INSTANTIATE_TEST_SUITE_P(Languages, SkinRenderTest, ::testing::Values("cn", "en"));

}  // namespace
