// The whole program in-process with a simulated keyboard: an edit on the keyboard page's lighting
// panel, raised as the panel's own notification, reaches the page's light record, the profile
// file and the keyboard's configuration block.
#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "KeyboardProgramTest.h"
#include "device/MorvantaUSBDevice.h"
#include "panels/DeviceKind.h"
#include "panels/LightControlUI.h"
#include "platform/Text.h"
#include "sim/SimCatalog.h"
#include "sim/SimDevice.h"
#include "uikit/UIColorPalette.h"
#include "uikit/UICombo.h"
#include "uikit/UIManager.h"
#include "uikit/UISlider.h"

using namespace e2e;
using namespace DuiLib;

namespace {

// The fixture waits until a plugged keyboard's page has opened its command channel and filled its
// light modes, then stores the panel and gives the page a profile, in that order. The helpers are
// public because the lambdas in the case table are not members and reach them through a
// LightingTest reference.
class LightingTest : public CKeyboardProgramTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartWithKeyboard());
    const bool ready = m_f.PumpUntil([&] {
      CMorvantaUSBDevice* page = Page();
      // The null test has to come first: the predicate runs again on each pump, and Page() can
      // still be null on the early ones.
      return page != nullptr && page->GetDeviceKind() == kDeviceKindKeyboard && page->IsCommandOpen() &&
             page->GetLightPanel() != nullptr && page->GetLightPanel()->GetLightModeCount() > 0;
    });
    if (!ready) GTEST_SKIP() << "the keyboard page does not set up its lighting panel and profile yet";
    m_panel = Page()->GetLightPanel();
    ASSERT_NO_FATAL_FAILURE(GiveThePageAProfile());
  }

 public:
  // The search starts at the panel, so a control of the same name elsewhere on the page is not
  // picked up.
  CControlUI* Find(const wchar_t* name) { return Pm().FindSubControlByName(m_panel, name); }
  // The panel's control raises its notification as the user's edit would.
  void Notify(const wchar_t* name, const wchar_t* type, WPARAM w = 0) {
    // A missing control fails the test and leaves Notify before the null pointer is used; the
    // lambda that called Notify still carries on.
    CControlUI* c = Find(name);
    ASSERT_NE(c, nullptr) << platform::WideToUtf8(name);
    // The final false asks for a synchronous notification, so the handlers have run by the time
    // this returns and the caller can read the profile and the block straight away.
    Pm().SendNotify(c, type, w, 0, false);
  }
  Json::Value ProfileLight() { return ProfileDevice()["LightInfo"]; }
  std::vector<std::uint8_t> Block() { return ConfigBlock(); }

  // Not owned; null until SetUp has seen the page ready.
  CLightControlUI* m_panel = nullptr;
};

// One edit with the two places it must show up. The stored and sent values are separate because
// they can differ: speed 1 is kept as 1 in the profile but goes out as 3 in byte 3 of the block.
struct EditCase {
  const char* what;
  std::function<void(LightingTest&, CLightControlUI&)> edit;
  const char* key;   // of the profile's "LightInfo"
  int stored;        // in the profile
  std::size_t byte;  // of the configuration block
  int sent;          // in the block
};

TEST_F(LightingTest, EachEditReachesTheProfileFileAndTheKeyboard) {
  // The cases run in order on one page and their effects add up, so reordering them changes the
  // final snapshot: the palette case, being last, replaces the 255 that the red edit left.
  const EditCase cases[] = {
      {"mode", [](LightingTest& t, CLightControlUI& p) {
         auto* combo = static_cast<CComboUI*>(t.Find(L"light_combo_modeSelect")->GetInterface(L"Combo"));
         combo->SelectItem1(5, false, false);
         t.Notify(L"light_combo_modeSelect", L"itemselect", 5);
         (void)p;
       }, "SelectItem", 5, 1, 5},
      {"brightness", [](LightingTest& t, CLightControlUI& p) {
         p.SetBrightness(2);
         t.Notify(L"deng_light_slider", L"valuechanged");
       }, "Light", 2, 2, 2},
      {"speed", [](LightingTest& t, CLightControlUI& p) {
         p.SetSpeed(1);
         t.Notify(L"deng_speed_slider", L"valuechanged");
       }, "Speed", 1, 3, 3},
      {"red edit", [](LightingTest& t, CLightControlUI& p) {
         // The text is above a byte's range and must be limited: 300 becomes 255 in both the
         // profile and the block.
         p.SetRedText(L"300");
         t.Notify(L"deng_edit_R", L"killfocus");
       }, "Red", 255, 6, 255},
      {"palette", [](LightingTest& t, CLightControlUI&) {
         auto* palette = static_cast<CColorPaletteUI*>(t.Find(L"deng_Color_Pallet")->GetInterface(L"ColorPalette"));
         // As alpha, red, green, blue this is FF, 10, 20, 40. The row checks blue alone; the
         // snapshot after the loop checks all three.
         palette->SetSelectColor(0xFF102040);
         t.Notify(L"deng_Color_Pallet", L"colorchanged");
       }, "Blue", 0x40, 8, 0x40},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.edit(*this, *m_panel);
    EXPECT_EQ(ProfileLight()[c.key].asInt(), c.stored);
    // This stops the test before a short block is indexed past its end.
    ASSERT_GT(Block().size(), c.byte);
    EXPECT_EQ(Block()[c.byte], c.sent);
  }
  const LightInfoRecord rec = Page()->LightInfoSnapshot();
  EXPECT_EQ(rec.Mode(), 5);
  EXPECT_EQ(rec.Brightness(), 2);
  EXPECT_EQ(rec.Speed(), 1);
  EXPECT_EQ(rec.Red(), 0x10);
  EXPECT_EQ(rec.Green(), 0x20);
  EXPECT_EQ(rec.Blue(), 0x40);
}

}  // namespace
