// The real mouse page skin as the kit builds it: the light buttons, the logo, the DPI rows and the
// recoil editor bound, the key-settings list filled, and pictures of the page with its lighting,
// keys and recoil tabs for a person to look at (artifacts/mouse-page-*.png in the build tree).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "MouseTestSupport.h"
#include "panels/DeviceProfileUI.h"
#include "panels/KeySetControlUI.h"
#include "panels/LightControlUI.h"
#include "panels/MacroControlUI.h"
#include "panels/ShootControlUI.h"
#include "platform/Text.h"
#include "support/PageSkin.h"
#include "uikit/UIHeadlessHost.h"
#include "uikit/UILabel.h"
#include "uikit/UIList.h"
#include "uikit/UIRender.h"
#include "uikit/UIResourceManager.h"

namespace {

namespace fs = std::filesystem;
using DuiLib::CControlUI;
using pageskin::Artifact;

// Builds the page out of the shipped skin files instead of by hand. SetUp loads the skin and
// writes the recoil defaults, BuildPage parses the page into a headless host and swaps it into the
// inherited m_page, and TearDown gives it up again. A test calls BuildPage first, because until
// then m_page is the bare page from the base constructor, which has none of the skin's controls.
class MousePageSkinTest : public mousetest::MouseFixture {
 protected:
  void SetUp() override {
    // A fatal assertion inside a helper returns from that helper alone. The wrapper makes SetUp
    // stop as well, so nothing goes on with a half-loaded skin.
    ASSERT_NO_FATAL_FAILURE(pageskin::LoadShippedSkin({{L"CDeviceProfileUI", &CDeviceProfileUI::CreateDeviceProfileUI},
                                                       {L"CLightControlUI", &CLightControlUI::CreateLightControlUI},
                                                       {L"CKeySetControlUI", &CKeySetControlUI::CreateKeySetControlUI},
                                                       {L"CMacroControlUI", &CMacroControlUI::CreateMacroControlUI},
                                                       {L"CShootControlUI", &CShootControlUI::CreateShootControlUI}}));
    // The shipped recoil files the editor seeds the user's from.
    Json::Value shoot;
    // The events lie flat, six to each b, so event e of group b is at 6 * b + e. For b = 2 the
    // group is 12 to 17: event 14 gets Button 5 and "down", event 15 gets Button 12 and Delay 90.
    for (int b = 0; b < 30; ++b) {
      // Each slot is first made an empty object, so the four events of a group that get no fields
      // are objects too and not JSON nulls.
      for (int e = 0; e < 6; ++e) shoot["Events"][6 * b + e] = Json::Value(Json::objectValue);
      shoot["Events"][6 * b + 2]["Button"] = 3 + b;
      shoot["Events"][6 * b + 2]["Action"] = "down";
      shoot["Events"][6 * b + 3]["Button"] = 12;
      shoot["Events"][6 * b + 3]["Delay"] = 90;
    }
    CJsonFileHelper json;
    // The same content goes into ShootData_0 to ShootData_3. The first test later looks for the
    // user's copy of number 3, the last of them.
    for (int g = 0; g < 4; ++g) {
      ASSERT_EQ(json.WriteJson(m_temp.Path("program/DefaultData/ShootData_" + std::to_string(g) + ".Shoot"), shoot), 0);
    }
  }
  // Builds the mouse page from the shipped skin into the host's main-window holder; the page is
  // then m_page (owned by the host's tree).
  void BuildPage(DuiLib::CHeadlessHost& host) {
    // The window has to be loaded before Holder can find the place for the page in it.
    ASSERT_NE(pageskin::LoadPageWindow(host), nullptr);
    auto* holder = pageskin::Holder(host);
    ASSERT_NE(holder, nullptr);
    // The lambda builds the page on the fixture's m_hid, so the built page sees the same simulated
    // bus that Plug uses. The list pairs each nested tag with the layout file that fills it.
    pageskin::CPageTags<CMorvantaMouseDevice> tags(
        &host.Manager(), L"MorvantaMouseDevice", [this] { return new CMorvantaMouseDevice(&m_hid); },
        {{L"DeviceProfileUI", L"XML\\CustomControlXML\\DeviceProfile.xml"},
         {L"LightSetControlUI", L"XML\\CustomControlXML\\LightControl.xml"},
         {L"KeySetControlUI", L"XML\\CustomControlXML\\KeySetControl.xml"},
         {L"MacroSetControlUI", L"XML\\CustomControlXML\\MacroControl.xml"},
         {L"ShootKeySetControlUI", L"XML\\CustomControlXML\\ShootControl.xml"}});
    DuiLib::CDialogBuilder builder;
    CControlUI* built = builder.Create(L"XML\\DeviceXml\\mousedevice.xml", nullptr, &tags, &host.Manager());
    ASSERT_NE(built, nullptr);
    // The root element of the layout has to be the mouse page itself. If it were some other
    // container, m_page would point below what the holder was given.
    ASSERT_EQ(built, tags.page);
    holder->Add(built);
    // This deletes the bare page and lets inherited helpers such as Plug and Find work on the
    // built one. From here the host's tree and m_page both hold the page, so m_page must be
    // released, not reset, before the fixture goes.
    m_page.reset(tags.page);
  }
  // The host is a local of the test body, so it is gone by now and has taken the page along. The
  // base destructor resets m_page, which would delete the page a second time if the pointer were
  // still held here.
  void TearDown() override {
    m_page.release();  // the built page belongs to the host's tree
    pageskin::ReleaseShippedSkin();
  }
};

TEST_F(MousePageSkinTest, BuildsWithItsButtonsStagesAndRecoilEditorAndDrawsThePage) {
  DuiLib::CHeadlessHost host;
  ASSERT_NO_FATAL_FAILURE(BuildPage(host));
  CMorvantaMouseDevice& page = *m_page;
  page.SetKindName(L"mouse");
  page.SetProfileId(mousetest::kProfileId);
  page.SetPageXml(L"XML\\DeviceXml\\mousedevice.xml");
  page.SetLightCount(15);
  page.SetKeyCount(CMorvantaMouseDevice::kStandardKeyCount);
  page.SetLogoLedIndex(14);
  // The identity, the counts and the logo index are set before this call. The checks below rely on
  // them: 15 light buttons, with number 14, the last, also being the logo.
  page.InitDevice();

  ASSERT_NE(page.GetSelectPanel(), nullptr);
  EXPECT_EQ(page.GetSelectPanel()->GetName(), CDuiString(L"mouse_device_key_light"));
  ASSERT_EQ(page.MouseLightButtonCount(), 15u);
  for (int i = 0; i < 15; ++i) EXPECT_NE(page.GetMouseLightButton(i), nullptr) << i;
  EXPECT_EQ(page.GetLogoButton(), page.GetMouseLightButton(14));
  ASSERT_NE(page.GetShootPanel(), nullptr);
  EXPECT_EQ(page.GetShootPanel()->GetCurrentBullet(), 0);
  EXPECT_TRUE(fs::exists(m_temp.Native("appdata/LOMAR TZ40 PRO/mouse/ShootData_3.Shoot")));
  for (int n = 0; n < 5; ++n) {
    // Six control names for each of five stages, 30 lookups in all. The page finds these controls
    // by name, so a renamed one in the skin shows up here.
    for (const wchar_t* prefix : {L"DPI_layout_", L"DPI_enable_check_", L"DPI_select_check_", L"DPI_slider_", L"DPI_edit_",
                                  L"DPI_color_option_"}) {
      EXPECT_NE(host.Manager().FindControl((std::wstring(prefix) + std::to_wstring(n)).c_str()), nullptr) << n;
    }
  }

  // On the simulated mouse: its stages shown, and a wave of colours on its light zones.
  Plug(false);
  // Needs the command channel that Plug has just opened.
  ASSERT_TRUE(page.ReadDeviceInfo());
  std::vector<DpiStageRecord> stages;
  for (int s = 0; s < 5; ++s) {
    // The first four stages are on and the fifth is off. The dpiX values are 7, 21, 35, 49 and 63;
    // they are slider steps, not DPI, and stage 3 with 49 is the one whose edit must read 2650
    // below.
    stages.push_back({static_cast<std::uint8_t>(s < 4 ? 1 : 0), 0, static_cast<std::uint16_t>(7 + 14 * s), 0, 0, 0, 0});
  }
  // The profile is loaded before the stages are set by hand, so the hand-made ones are the last
  // set when RefreshPanel fills the controls.
  ASSERT_EQ(page.LoadDeviceProfile(), 1);
  page.SetDpiStages(stages);
  page.SelectDpiStage(1);
  page.RefreshPanel();
  EXPECT_EQ(std::wstring(static_cast<DuiLib::CEditUI*>(host.Manager().FindControl(L"DPI_edit_3"))->GetText().GetData()),
            L"2650");
  for (int i = 0; i < 15; ++i) {
    // Red falls and blue rises by 16 per light, from 255 and 0 at light 0 to 31 and 224 at light
    // 14. With 17 lights the last would wrap round in the byte casts.
    page.SetLedColour(static_cast<std::uint32_t>(i), MakeLedWord(static_cast<std::uint8_t>(255 - 16 * i), 40, static_cast<std::uint8_t>(16 * i), 255));
  }
  page.SendLiveColours();
  host.Driver().Paint();
  // The test checks that the picture was written, not what it shows; judging it is left to a
  // person.
  ASSERT_TRUE(host.Driver().SavePng(Artifact("mouse-page-96.png").c_str()));
  page.SwitchFunctionTab(4);
  // The keys tab: the key-settings list beside the key-assignment panel, in the language loaded.
  {
    auto* t = static_cast<DuiLib::CTabLayoutUI*>(host.Manager().FindControl(L"mouse_device_page_function_switch"));
    ASSERT_NE(t, nullptr);
    t->SelectItem(1);
    std::vector<KeyAssignRecord> keys;
    for (const StandardMouseKey& k : CMorvantaMouseDevice::StandardMouseKeyTable()) {
      // keys.size() is read before the push, so the actions are numbered 0, 1, 2 and so on in
      // table order. Both members of the record start out as the same action.
      const KeyAction a{static_cast<std::uint16_t>(keys.size()), k.type, k.param, k.code, 0};
      keys.push_back({a, a});
    }
    // Just the current action of key 2 is replaced. Its row must therefore still be called "Middle
    // button" while its second label turns to "Play/Pause".
    keys[2].current = {2, 0x30, 0xCD, 0, 0};
    page.SetKeyAssignments(keys);
    page.RefreshKeySettingsList();
    auto* list = static_cast<DuiLib::CListUI*>(host.Manager().FindControl(L"device_setkeyinfo_list")->GetInterface(L"List"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 7) << "a row for each key button of the skin";
    // Reads one label of a list row: label 0 is the button's name, label 1 the action it has now.
    // The expected texts are English, so these checks depend on the language that is loaded.
    auto text = [&](int row, int label) {
      auto* r = static_cast<DuiLib::CContainerUI*>(list->GetItemAt(row)->GetInterface(L"Container"));
      return std::wstring(r->GetItemAt(label)->GetText().GetData());
    };
    EXPECT_EQ(text(2, 0), L"Middle button");
    EXPECT_EQ(text(2, 1), L"Play/Pause");
    EXPECT_EQ(text(6, 1), L"DPI down");
    // rfind with position 0 tests for a prefix, so the lighting name after the colon is left open.
    EXPECT_EQ(std::wstring(page.GetLogoButton()->GetToolTip().GetData()).rfind(L"Light settings\nOverall lighting: ", 0), 0u);
    host.Driver().Paint();
    ASSERT_TRUE(host.Driver().SavePng(Artifact("mouse-page-keys-96.png").c_str()));
  }
  auto* tabs = static_cast<DuiLib::CTabLayoutUI*>(host.Manager().FindControl(L"mouse_device_page_function_switch"));
  ASSERT_NE(tabs, nullptr);
  tabs->SelectItem(3);
  host.Driver().Paint();
  ASSERT_TRUE(host.Driver().SavePng(Artifact("mouse-page-recoil-96.png").c_str()));
  // 144 is one and a half times 96. The recoil tab stays selected, so the two recoil pictures
  // differ in scale alone.
  host.Manager().SetDPI(144);
  host.Driver().Paint();
  ASSERT_TRUE(host.Driver().SavePng(Artifact("mouse-page-recoil-144.png").c_str()));
}

// The lighting panel's row labels hold their texts whole in both languages at 96 and 144 DPI
// (the panel is the keyboard's too): pictures artifacts/mouse-page-light-<language>-<dpi>.png.
TEST_F(MousePageSkinTest, TheLightingPanelsLabelsFitTheirTextsInBothLanguagesAndAtBothDpis) {
  DuiLib::CHeadlessHost host;
  ASSERT_NO_FATAL_FAILURE(BuildPage(host));
  m_page->SetKindName(L"mouse");
  m_page->SetProfileId(mousetest::kProfileId);
  m_page->SetPageXml(L"XML\\DeviceXml\\mousedevice.xml");
  m_page->SetLightCount(15);
  m_page->SetKeyCount(CMorvantaMouseDevice::kStandardKeyCount);
  // No mouse is plugged in this test; the labels and the layout need just the built page.
  m_page->InitDevice();
  CControlUI* panel = host.Manager().FindControl(L"LightControlItem");
  ASSERT_NE(panel, nullptr);
  // Every label of the panel with a language key and a fixed width.
  std::vector<DuiLib::CLabelUI*> labels;
  // The lambda calls itself for the children, which is why it is a std::function captured by
  // reference.
  std::function<void(CControlUI*)> collect = [&](CControlUI* c) {
    auto* label = static_cast<DuiLib::CLabelUI*>(c->GetInterface(L"Label"));
    // In DuiLib buttons and edits are labels too, so they have to be left out by asking for their
    // own interfaces. A label without a fixed width has no limit to measure against.
    if (label != nullptr && c->GetInterface(L"Button") == nullptr && c->GetInterface(L"Edit") == nullptr &&
        label->GetFixedWidth() > 0 &&
        !label->GetText().IsEmpty()) {
      labels.push_back(label);
    }
    auto* box = static_cast<DuiLib::CContainerUI*>(c->GetInterface(L"Container"));
    for (int i = 0; box != nullptr && i < box->GetCount(); ++i) collect(box->GetItemAt(i));
  };
  collect(panel);
  // Without this floor a filter that matched nothing would let the loops below pass with no label
  // measured.
  ASSERT_GE(labels.size(), 5u);
  for (const char* language : {"cn", "en"}) {
    ASSERT_TRUE(DuiLib::CResourceManager::GetInstance()->LoadLanguage(platform::Utf8ToWide(std::string("lan_") + language + ".xml").c_str()));
    for (const int dpi : {96, 144}) {
      SCOPED_TRACE(std::string(language) + " " + std::to_string(dpi));
      // Set before measuring, so the text, the padding and the width all belong to the same DPI.
      host.Manager().SetDPI(dpi);
      for (DuiLib::CLabelUI* label : labels) {
        const RECT pad = label->GetTextPadding();
        const SIZE text = DuiLib::CRenderEngine::GetTextSize(&host.Manager(), label->GetText().GetData(), label->GetFont(),
                                                             DT_SINGLELINE);
        // A text of 70 with paddings of 5 and 5 passes at a width of 80 and fails at 79.
        EXPECT_LE(text.cx + pad.left + pad.right, label->GetFixedWidth())
            << platform::WideToUtf8(label->GetText().str());
      }
      // The positions compared below come from the layout, so the page is painted first at the new
      // DPI and language.
      host.Driver().Paint();
      // No shown control of the panel reaches past the right edge of the row that holds it.
      std::function<void(CControlUI*)> inside = [&](CControlUI* c) {
        auto* box = static_cast<DuiLib::CContainerUI*>(c->GetInterface(L"Container"));
        for (int i = 0; box != nullptr && i < box->GetCount(); ++i) {
          CControlUI* child = box->GetItemAt(i);
          // A hidden child is skipped together with everything inside it.
          if (!child->IsVisible()) continue;
          EXPECT_LE(child->GetPos().right, c->GetPos().right) << platform::WideToUtf8(child->GetName().str());
          inside(child);
        }
      };
      inside(panel);
      ASSERT_TRUE(host.Driver().SavePng(Artifact(std::string("mouse-page-light-") + language + "-" + std::to_string(dpi) + ".png").c_str()));
    }
  }
  // The resource manager is shared by the whole process, and other tests here expect English
  // texts.
  ASSERT_TRUE(DuiLib::CResourceManager::GetInstance()->LoadLanguage(L"lan_en.xml"));
}

}  // namespace
