// The mouse pad's page: its real skin as the kit builds it (light buttons, profile list and
// lighting panel bound, pictures in artifacts/mousepad-page-*.png), its name lists, its connect
// sequence against the simulated pad, its profile operations and its marking of lit LEDs.
#include <gtest/gtest.h>

#include "../support/LightThreadChecks.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "MouseTestSupport.h"
#include "device/DeviceFolders.h"
#include "device/JsonFileHelper.h"
#include "device/TempDir.h"
#include "hid/HidBackendSim.h"
#include "hid/HidBus.h"
#include "mouse/MorvantaMousePadDevice.h"
#include "panels/DeviceProfileUI.h"
#include "panels/LightControlUI.h"
#include "sim/SimBus.h"
#include "sim/SimKinds.h"
#include "support/PageSkin.h"
#include "uikit/UIHeadlessHost.h"
#include "uikit/UIResourceManager.h"
#include "uikit/UIWindowControls.h"

namespace {

namespace fs = std::filesystem;
using DuiLib::CControlUI;

// Runs the pad page through its life: name lists, connect, light thread, profile file and the
// drawn skin. The base fixture gives it a temporary program folder with shipped defaults, a
// temporary app data folder and a simulated pad. Most tests take a page from OwnPage, which the
// fixture keeps, and call Plug when they need an open channel. The skin test instead builds the
// page from XML, hands it to the host's control tree and sets it up there. A light thread that a
// connect starts is stopped before its test ends.
constexpr const wchar_t* kProfileId = L"2026_01_02_03_04_05_006";
constexpr int kPadLeds = 15;

// The page on the simulated pad, with the shipped pad profile and light names as its defaults.
class PadPageTest : public ::testing::Test {
 protected:
  PadPageTest() {
    m_hid.AddBackend(std::make_shared<hid::CHidBackendSim>(m_simBus));
    m_pad = std::make_shared<sim::CSimMousePad>();
    fs::create_directories(m_temp.Native("program/DefaultData"));
    // MousePad.Json supplies the profile that a page loads while app data has none, and
    // default_light.json supplies the light mode names and codes.
    for (const char* file : {"MousePad.Json", "default_light.json"}) {
      fs::copy_file(std::string(LOMAR_SOURCE_DIR) + "/resources/DefaultData/" + file,
                    m_temp.Native(std::string("program/DefaultData/") + file));
    }
    CDeviceFolders::SetProgramFolder(m_temp.Path("program") + L"/");
    CDeviceFolders::SetLocalAppDataRoot(m_temp.Path("appdata") + L"/");
  }
  ~PadPageTest() override {
    // The page goes first, while the folder settings it was working with are still in place.
    m_owned.reset();
    CDeviceFolders::SetProgramFolder(L"");
    CDeviceFolders::SetLocalAppDataRoot(L"");
  }
  // The page as the main window sets it up before building it.
  static void SetUpPage(CMorvantaMousePadDevice& page) {
    page.SetKindName(L"MousePad");
    page.SetLightDocumentName(L"tavix_light");
    page.SetLightCount(kPadLeds);
    page.SetLightFileIndex(2);
  }
  // The fixture owns the page, and a second call destroys the one before it, so a reference from
  // an earlier call must not be kept.
  CMorvantaMousePadDevice& OwnPage() {
    m_owned = std::make_unique<CMorvantaMousePadDevice>(&m_hid);
    SetUpPage(*m_owned);
    m_owned->SetProfileId(kProfileId);
    return *m_owned;
  }
  // Takes the page as an argument because the skin test's page is not the fixture's own. Plugging
  // has to come before Enumerate, which otherwise would not list the pad.
  void Plug(CMorvantaMousePadDevice& page) {
    m_simBus.Plug(m_pad);
    std::vector<hid::HidInterfaceInfo> list;
    m_hid.Enumerate(list);
    std::wstring path;
    for (const auto& i : list) {
      if (i.vendorId == m_pad->VendorId() && i.usagePage == 0xFF1C && i.usage == 0x92) path = i.path;
    }
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(page.OpenCommandChannel(path.c_str(), CommandLink::Cable));
  }
  // Reads the file from disk on each call, so a test sees what was really saved and not the page's
  // state in memory.
  Json::Value ProfileFile() {
    CJsonFileHelper json;
    return json.ReadJson(m_temp.Path("appdata/LOMAR TZ40 PRO/MousePad/") + kProfileId + L".Json");
  }

  // Declared first and so destroyed last, after the page, the pad and the buses.
  TempDir m_temp;
  sim::CSimBus m_simBus;
  hid::CHidBus m_hid;
  std::shared_ptr<sim::CSimMousePad> m_pad;
  std::unique_ptr<CMorvantaMousePadDevice> m_owned;
};

TEST(PadMarkLitKeysTest, MarksEveryLedOfThePadWhoseRingEntryIsSet) {
  struct Case {
    const char* what;
    int leds;
    std::vector<int> ring;  // the ring entries set
    std::set<int> lit;      // the LEDs at level 255 afterwards
  };
  // A position is lit only if its ring entry is set and it lies below the LED count. With 15 LEDs,
  // entries 14, 15 and 22 light just 14; with 40 LEDs, entry 22 counts.
  const Case cases[] = {
      {"the base's first nine and beyond", 15, {0, 8, 9, 14}, {0, 8, 9, 14}},
      {"ring entries past the pad's LEDs", 15, {14, 15, 22}, {14}},
      {"no ring entry set", 15, {}, {}},
      {"a page without LEDs", 0, {0, 3}, {}},
      {"more LEDs than the ring", 40, {22}, {22}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CMorvantaMousePadDevice pad;
    pad.ResizeLedColours(c.leds);
    // Level 7 is neither dark nor full, so a position that was wrongly cleared differs from one
    // that was left alone.
    for (int p = 0; p < CLightSteps::kKeyPositions; ++p) pad.SetKeyBrightness(p, 7);
    for (int r : c.ring) pad.SetRingEntry(r, 1);
    pad.MarkLitKeys();
    for (int p = 0; p < CLightSteps::kKeyPositions; ++p) {
      EXPECT_EQ(pad.KeyBrightness(p), c.lit.count(p) != 0 ? 255 : 7) << "position " << p;
    }
  }
}

TEST_F(PadPageTest, WithoutItsSkinThePageBindsNothing) {
  CMorvantaMousePadDevice& page = OwnPage();
  page.BuildPanel();
  // OwnPage has set a light count of 15, yet 0 is expected here because no button was found to
  // bind.
  EXPECT_EQ(page.GetLightCount(), 0);
  EXPECT_EQ(page.GetKeyCount(), 0);
  EXPECT_EQ(page.GetLightButton(0), nullptr);
  EXPECT_EQ(page.GetSelectPanel(), nullptr);
  EXPECT_EQ(page.GetLightPanel(), nullptr);
}

TEST_F(PadPageTest, NameListsComeFromThePadsEntriesAndAreEmptiedWhenTheirFilesGo) {
  CMorvantaMousePadDevice& page = OwnPage();
  CJsonFileHelper json;
  const CDuiString folder = m_temp.Path("appdata/LOMAR TZ40 PRO/MousePad/");
  fs::create_directories(m_temp.Native("appdata/LOMAR TZ40 PRO/MousePad"));
  Json::Value macros;
  macros["MacroInfo"][0]["MacroName"] = "first";
  macros["MacroInfo"][1]["MacroName"] = "second";
  ASSERT_EQ(json.WriteJson(folder + L"tavix_macro.config", macros), 0);
  Json::Value custom;
  // The outer index is the light file index and the inner one the light within it. Each outer
  // entry holds a single light, so a correct load yields exactly one name and its number tells
  // which entry was read.
  for (int k = 0; k < 3; ++k) custom["LightInfo"][k][0]["LightName"] = "custom_of_" + std::to_string(k);
  ASSERT_EQ(json.WriteJson(folder + L"tavix_light.config", custom), 0);

  page.LoadNameLists();
  ASSERT_EQ(page.MacroNames().size(), 2u);
  EXPECT_EQ(page.MacroNames()[1], CDuiString(L"second"));
  ASSERT_EQ(page.CustomLightNames().size(), 1u);
  EXPECT_EQ(page.CustomLightNames()[0], CDuiString(L"custom_of_2")) << "the pad's entry is the third";
  EXPECT_EQ(page.LightModeCount(), 9);
  EXPECT_EQ(page.DeviceModeCodes(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(page.AreaLightNames().empty());

  fs::remove(m_temp.Native("appdata/LOMAR TZ40 PRO/MousePad/tavix_macro.config"));
  fs::remove(m_temp.Native("appdata/LOMAR TZ40 PRO/MousePad/tavix_light.config"));
  fs::remove(m_temp.Native("program/DefaultData/default_light.json"));
  // The second load must empty lists that the first one filled; keeping the old names when a file
  // cannot be read would fail here.
  page.LoadNameLists();
  EXPECT_TRUE(page.MacroNames().empty());
  EXPECT_TRUE(page.CustomLightNames().empty());
  EXPECT_EQ(page.LightModeCount(), 0);
  EXPECT_TRUE(page.DeviceModeCodes().empty());
}

TEST_F(PadPageTest, ConnectReadsTheInformationLoadsTheProfileAndStartsTheLightThread) {
  CMorvantaMousePadDevice& page = OwnPage();
  page.LoadNameLists();
  Plug(page);
  page.OnDeviceOpened();
  // The whole sequence is compared, so an extra command or a changed order fails as well.
  EXPECT_EQ(mousetest::Commands(*m_pad), (std::vector<int>{0x01, 0x03, 0x02})) << "the block is not read at connect";
  EXPECT_EQ(page.DeviceInfo().KeySlotCount(), 15);
  const LightInfoRecord info = page.LightInfoSnapshot();
  EXPECT_EQ(info.Mode(), 1) << "the shipped pad profile's mode";
  EXPECT_EQ(info.Red(), 255);
  // No block was read from the pad, so this mode can only have come from the loaded profile.
  EXPECT_EQ(page.ConfigCopy().bytes[MousePadConfigBlock::kMode], 1);
  EXPECT_TRUE(page.IsLightThreadRunning());
  page.StopLightThread();
}

// The pad's colour cycle on its open channel.
lighttest::LightThreadSubject PadSubject(CMorvantaMousePadDevice& page) {
  // The thread needs LEDs, a stored light and a pad state before it starts. The record and the
  // state get the same pair, 1 and 4, so that they agree.
  page.ResizeLedColours(kPadLeds);
  page.StoreLightInfo(mousetest::Light(1, 4));
  page.SetPadLightState(1, 4);
  lighttest::LightThreadSubject s;
  s.page = &page;
  // The lambdas hold the page by reference, so the page must outlive the subject; the tests use it
  // within a single call.
  s.start = [&page] { page.StartLightThread(); };
  s.stop = [&page] { page.StopLightThread(); };
  return s;
}

TEST_F(PadPageTest, TheLightThreadEndsWhileTheLightControlIsOffAndAWakeStartsItAgain) {
  CMorvantaMousePadDevice& page = OwnPage();
  Plug(page);
  lighttest::ExpectParksAndWakes(PadSubject(page));
}

TEST_F(PadPageTest, AStopOfTheLightThreadLeavesNoThreadWhetherItRanOrHadEnded) {
  CMorvantaMousePadDevice& page = OwnPage();
  Plug(page);
  lighttest::ExpectStopsLeaveNoThread(PadSubject(page));
}

TEST_F(PadPageTest, WakesFromManyThreadsStartOneLightThread) {
  CMorvantaMousePadDevice& page = OwnPage();
  Plug(page);
  lighttest::ExpectConcurrentWakesStartOneThread(PadSubject(page));
}

TEST_F(PadPageTest, ConnectOnAClosedChannelStillLoadsTheProfile) {
  CMorvantaMousePadDevice& page = OwnPage();
  // Without Plug the channel is closed and the information read fails. The connect must go on all
  // the same and load the profile from disk.
  EXPECT_FALSE(page.ReadDeviceInfo());
  page.OnDeviceOpened();
  EXPECT_EQ(page.LightInfoSnapshot().Mode(), 1);
  page.StopLightThread();
}

TEST_F(PadPageTest, LightSettingsAreStoredInTheProfileAndTheDefaultsRestoreThem) {
  CMorvantaMousePadDevice& page = OwnPage();
  // Loading first fills the record from the shipped profile, so the bytes not changed below keep
  // valid values.
  ASSERT_EQ(page.LoadDeviceProfile(), 1);
  LightInfoRecord rec = page.LightInfoSnapshot();
  rec.bytes[0] = 4;  // blink
  rec.bytes[2] = 1;  // speed
  rec.bytes[5] = 0x12;
  // The record is handed over in four parts. Byte 0 ends up in the file as SelectItem, byte 2 as
  // Speed and byte 5 as Red, where 0x12 reads back as 18.
  page.SetLightSettings(rec.Word(0), rec.Word(1), rec.Word(2), rec.Word3());
  page.SaveDeviceProfile();
  EXPECT_EQ(ProfileFile()["Device"][0]["LightInfo"]["SelectItem"].asInt(), 4);
  EXPECT_EQ(ProfileFile()["Device"][0]["LightInfo"]["Speed"].asInt(), 1);
  EXPECT_EQ(ProfileFile()["Device"][0]["LightInfo"]["Red"].asInt(), 0x12);

  // No save follows this call, so the file checks below also prove that restoring writes the
  // profile itself.
  page.RestoreDefaultProfile();
  EXPECT_EQ(page.LightInfoSnapshot().Mode(), 1);
  EXPECT_EQ(ProfileFile()["Device"][0]["LightInfo"]["SelectItem"].asInt(), 1);
  EXPECT_EQ(ProfileFile()["Device"][0]["LightInfo"]["Red"].asInt(), 255);
}

TEST_F(PadPageTest, AProfileIdThatIsNoTimeStampNamesNoFileToSaveInto) {
  CMorvantaMousePadDevice& page = OwnPage();
  page.SetProfileId(L"../../escaped");
  page.BuildProfilePath();
  EXPECT_TRUE(page.GetDeviceProfilePath().IsEmpty());
  page.SaveDeviceProfile();
  EXPECT_FALSE(fs::exists(m_temp.Native("escaped.Json")));
  // The profile folder lies two levels below appdata, so "../../escaped" would land exactly here.
  // The check before it covers one level higher.
  EXPECT_FALSE(fs::exists(m_temp.Native("appdata/escaped.Json")));
}

class PadPageSkinTest : public PadPageTest {
 protected:
  void SetUp() override {
    pageskin::LoadShippedSkin({{L"CDeviceProfileUI", &CDeviceProfileUI::CreateDeviceProfileUI},
                               {L"CLightControlUI", &CLightControlUI::CreateLightControlUI}});
  }
  // Runs after the test body has ended and its local host has gone, so no control is still using
  // the skin when it is released.
  void TearDown() override { pageskin::ReleaseShippedSkin(); }
};

TEST_F(PadPageSkinTest, BuildsWithItsLightButtonsAndPanelsShowsTheProfileAndDrawsThePage) {
  DuiLib::CHeadlessHost host;
  ASSERT_NE(pageskin::LoadPageWindow(host), nullptr);
  auto* holder = pageskin::Holder(host);
  ASSERT_NE(holder, nullptr);
  // The builder asks this object for the tags of the page, its buttons and its panels, and it
  // remembers the page it creates in tags.page.
  pageskin::CPageTags<CMorvantaMousePadDevice> tags(
      &host.Manager(), &m_hid, L"MorvantaMousePadDevice",
      {{L"DeviceProfileUI", L"XML\\CustomControlXML\\DeviceProfile.xml"},
       {L"LightSetControlUI", L"XML\\CustomControlXML\\LightControl.xml"}});
  DuiLib::CDialogBuilder builder;
  CControlUI* built = builder.Create(L"XML\\DeviceXml\\mousepaddevice.xml", nullptr, &tags, &host.Manager());
  ASSERT_NE(built, nullptr);
  ASSERT_EQ(built, tags.page);
  holder->Add(built);  // the host's tree owns the page from here
  CMorvantaMousePadDevice& page = *tags.page;
  SetUpPage(page);
  page.SetPageXml(L"XML\\DeviceXml\\mousepaddevice.xml");
  // Needs the built tree, the light count and the XML path from the lines above; the buttons and
  // panels checked next are bound by now.
  page.InitDevice();

  ASSERT_NE(page.GetSelectPanel(), nullptr);
  EXPECT_EQ(page.GetSelectPanel()->GetName(), CDuiString(L"mousepad_device_key_light"));
  for (int i = 0; i < kPadLeds; ++i) {
    CControlUI* button = page.GetLightButton(i);
    ASSERT_NE(button, nullptr) << i;
    EXPECT_EQ(button->GetName(), CDuiString((L"light_" + std::to_wstring(i)).c_str()));
    auto* key = static_cast<CDeviceKeyButtonUI*>(button->GetInterface(L"DeviceKeyButton"));
    EXPECT_EQ(key->GetKeyColour(), 0xFFFFFFu) << "a bound button starts white";
    EXPECT_EQ(key->GetKeyLevel(), 255);
    EXPECT_TRUE(key->IsKeyPainted());
  }
  ASSERT_NE(page.GetProfilePanel(), nullptr);
  // This page never went through OwnPage, so no test code has given it an id.
  EXPECT_FALSE(page.GetProfileId().IsEmpty()) << "the profile list gives the page its profile";
  // The shared profile template shows the keyboard's screen tab; the pad has lighting only.
  for (const wchar_t* tab : {L"deng_Op_tab", L"key_Op_tab", L"macro_Op_tab", L"system_Op_tab", L"cursor_Op_tab",
                             L"6533_voice_Op_tab", L"magic_Op_tab", L"Virtual7.1_Op_tab", L"screen_Op_tab"}) {
    CControlUI* option = host.Manager().FindSubControlByName(page.GetProfilePanel(), tab);
    // The hidden tabs must still exist in the template; a missing one fails here instead of
    // passing as invisible.
    ASSERT_NE(option, nullptr) << tab;
    EXPECT_EQ(option->IsVisible(), std::wstring(tab) == L"deng_Op_tab") << tab;
  }
  ASSERT_NE(page.GetLightPanel(), nullptr);
  EXPECT_EQ(page.GetLightPanel()->GetLightModeCount(), 9);

  // Connecting comes after the panels are bound, so the light panel is there to show the loaded
  // profile.
  Plug(page);
  page.OnDeviceOpened();
  // A running light thread could put its own frames over the colours set below, so it is stopped
  // first.
  page.StopLightThread();
  EXPECT_EQ(page.GetLightPanel()->GetLightMode(), 1) << "the panel shows the profile's mode";
  EXPECT_EQ(page.GetLightPanel()->GetBrightness(), 4);
  for (int i = 0; i < kPadLeds; ++i) {
    // The ramp stays within a byte: for LED 14, red is 255 - 224 = 31 and blue is 224, with green
    // fixed at 60.
    page.SetLedColour(static_cast<std::uint32_t>(i),
                      MakeLedWord(static_cast<std::uint8_t>(255 - 16 * i), 60, static_cast<std::uint8_t>(16 * i), 255));
  }
  page.SendLiveColours();
  auto* last = static_cast<CDeviceKeyButtonUI*>(page.GetLightButton(14)->GetInterface(L"DeviceKeyButton"));
  // LED 14 has red 0x1F, blue 0xE0 and green 0x3C, which gives 0x3CE01F. The three different
  // values would reveal swapped channels.
  EXPECT_EQ(last->GetKeyColour(), (255u - 16 * 14) | (16u * 14) << 8 | 60u << 16) << "red | blue << 8 | green << 16";
  host.Driver().Paint();
  ASSERT_TRUE(host.Driver().SavePng(pageskin::Artifact("mousepad-page-96.png").c_str()));
  // 144 DPI is one and a half times the usual 96. The page has to be painted again before saving,
  // or the picture would still show the old scale.
  host.Manager().SetDPI(144);
  host.Driver().Paint();
  ASSERT_TRUE(host.Driver().SavePng(pageskin::Artifact("mousepad-page-144.png").c_str()));
}

}  // namespace
