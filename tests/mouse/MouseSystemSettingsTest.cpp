// The mouse's Windows-side settings: the six 16-bit halves of its settings words both ways, the
// page's controls read into them and shown from them, the profile keys they are stored under,
// the settings tab, and a dragged DPI slider that only moves its display.
#include <gtest/gtest.h>

#include <string>

#include "MouseTestSupport.h"
#include "mouse/MouseSystemHalves.h"
#include "uikit/UITabLayout.h"

namespace {

using Control = CMorvantaUSBDevice::SystemControl;
using Apply = CMorvantaUSBDevice::SystemApply;
using mousesystem::Half;
using mousesystem::WithHalf;

// One row of the table that drives the tests of the packed words. word and high say where a half
// must sit, and the tests work out the expected words from these two alone, so Half and WithHalf
// are checked against something other than each other.
struct HalfCase {
  MouseSystemHalf half;
  const char* name;
  int word;  // 0 a, 1 b, 2 c
  bool high;
};

// Where each half sits: word a = DoubleClickTime | MouseSpeed << 16, word b = PointerPrecision |
// ScorllPage << 16, word c = WheelScorlllinse | report rate << 16.
const HalfCase kHalves[] = {
    {MouseSystemHalf::DoubleClickTime, "DoubleClickTime", 0, false},
    {MouseSystemHalf::MouseSpeed, "MouseSpeed", 0, true},
    {MouseSystemHalf::PointerPrecision, "PointerPrecision", 1, false},
    {MouseSystemHalf::PageScroll, "ScorllPage", 1, true},
    {MouseSystemHalf::ScrollLines, "WheelScorlllinse", 2, false},
    {MouseSystemHalf::ReportRate, "report rate", 2, true},
};

// Uses the numbering of HalfCase::word; a number other than 0 or 1 gives c.
std::uint32_t WordAt(const MouseSystemSettings& s, int word) { return word == 0 ? s.a : word == 1 ? s.b : s.c; }

TEST(MouseSystemHalvesTest, EachHalfIsWrittenIntoItsPlaceAndReadBackLeavingTheOthers) {
  // The six halves all differ, so reading or writing the wrong one cannot give the right value by
  // chance.
  const MouseSystemSettings start{0x11112222u, 0x33334444u, 0x55556666u};
  for (const HalfCase& c : kHalves) {
    const MouseSystemSettings s = WithHalf(start, c.half, 0xABCD);
    EXPECT_EQ(Half(s, c.half), 0xABCD) << c.name;
    for (int w = 0; w < 3; ++w) {
      // For MouseSpeed, the high half of a, 0x11112222 must become 0xABCD2222. For
      // DoubleClickTime, the low half, it must become 0x1111ABCD. The two other words must stay as
      // they were.
      const std::uint32_t expected = w != c.word ? WordAt(start, w)
                                     : c.high   ? (WordAt(start, w) & 0xFFFFu) | 0xABCD0000u
                                                : (WordAt(start, w) & 0xFFFF0000u) | 0xABCDu;
      EXPECT_EQ(WordAt(s, w), expected) << c.name << " word " << w;
    }
    // Read back from a packed record: the half it names, not its neighbour.
    EXPECT_EQ(Half(start, c.half), c.high ? WordAt(start, c.word) >> 16 : WordAt(start, c.word) & 0xFFFFu) << c.name;
  }
}

// Values are clamped, not cut to 16 bits: -5 gives 0 and not 0xFFFB, and 0x12345 gives 0xFFFF and
// not 0x2345.
TEST(MouseSystemHalvesTest, ValuesOutsideSixteenBitsAreHeldToTheirRange) {
  for (const HalfCase& c : kHalves) {
    EXPECT_EQ(Half(WithHalf({}, c.half, -5), c.half), 0) << c.name;
    EXPECT_EQ(Half(WithHalf({}, c.half, 0x12345), c.half), 0xFFFF) << c.name;
    // Compares whole records. Written unmasked into a low half, 0x12345 would set bit 16 and so
    // put a 1 into the high half next to it.
    EXPECT_EQ(WithHalf({}, c.half, 0x12345), WithHalf({}, c.half, 0xFFFF)) << c.name << ": the neighbour stays 0";
  }
}

// Runs on the bare page of the base fixture and gives it controls under the names the page looks
// up. A test that leaves out AddSettingsControls sees how the page copes without them. The
// controls belong to the page's tree, so the pointers handed out here are good for as long as the
// page lives.
class MouseSystemSettingsTest : public mousetest::MouseFixture {
 protected:
  void AddSettingsControls() {
    auto* tabs = new DuiLib::CTabLayoutUI;
    tabs->SetName(L"mouse_device_seting_layout");
    // An empty first page, which puts the system settings at tab index 1 and makes 2 the first
    // index out of range.
    tabs->Add(new DuiLib::CHorizontalLayoutUI);
    auto* system = new DuiLib::CVerticalLayoutUI;
    tabs->Add(system);
    m_page->Add(tabs);
    // Five options, 0 to 4, so 5 is the first polling index out of range.
    for (int i = 0; i < 5; ++i) Add<DuiLib::COptionUI>(system, L"polling_rate_option_" + std::to_wstring(i));
    Add<DuiLib::CSliderUI>(system, L"pointer_speed_slider")->SetMaxValue(20);
    Add<DuiLib::CCheckBoxUI>(system, L"pointer_precision_check");
    Add<DuiLib::CSliderUI>(system, L"scroll_speed_slider")->SetMaxValue(20);
    Add<DuiLib::CCheckBoxUI>(system, L"scrolls_page_check");
    auto* doubleClick = Add<DuiLib::CSliderUI>(system, L"double_click_slider");
    doubleClick->SetMinValue(200);
    // The page reports this upper end through GetDoubleClickSpeedMax, so the 900 expected further
    // down comes from here and not from the profile.
    doubleClick->SetMaxValue(900);
    auto* options = new DuiLib::CHorizontalLayoutUI;
    options->SetName(L"mouse_option_layout");
    m_page->Add(options);
    Add<DuiLib::COptionUI>(options, L"mouse_device_seting_option_0");
    Add<DuiLib::COptionUI>(options, L"MOUSE_device_seting_option_1");  // names compare ignoring case
    Add<DuiLib::CLabelUI>(options, L"mouse_device_seting_option_2");   // not an option: left alone
  }
  // The new control is owned by its parent; the pointer is returned so that a caller can go on to
  // set its range.
  template <class T>
  T* Add(DuiLib::CContainerUI* parent, const std::wstring& name) {
    auto* c = new T;
    c->SetName(name.c_str());
    parent->Add(c);
    return c;
  }
  DuiLib::CSliderUI* Slider(const wchar_t* name) { return Find<DuiLib::CSliderUI>(name); }
  DuiLib::COptionUI* Option(const std::wstring& name) { return Find<DuiLib::COptionUI>(name); }
  // Reads the profile from disk, so it shows what SaveDeviceProfile has written and not what the
  // page holds in memory.
  Json::Value Entry() {
    CJsonFileHelper json;
    return json.ReadJson(m_page->GetDeviceProfilePath())["Device"][0];
  }
};

TEST_F(MouseSystemSettingsTest, MissingControlsReadAsZeroAndChangeNothing) {
  // Only the page-scroll box: the scroll settings need their slider too.
  auto* check = Add<DuiLib::CCheckBoxUI>(m_page.get(), L"scrolls_page_check");
  EXPECT_EQ(m_page->GetPointerSpeed(), 0);
  EXPECT_EQ(m_page->GetPointerPrecision(), 0);
  EXPECT_EQ(m_page->IsPageScroll(), 0);
  EXPECT_EQ(m_page->GetScrollLines(), 0);
  EXPECT_EQ(m_page->GetDoubleClickSpeed(), 0);
  EXPECT_EQ(m_page->GetDoubleClickSpeedMax(), 0);
  m_page->SelectSettingsTab(1);
  m_page->SelectPollingRate(2);
  // With the scroll slider missing the call is dropped as a whole, so the box that does exist
  // stays clear too.
  m_page->SetScrollSettings(1, 7);
  EXPECT_FALSE(check->IsSelected());
  m_page->SetSystemSettings(500 | 10u << 16, 0, 0);
  // The handler still runs and stores the 0 it reads, which clears the speed of 10 in the high
  // half and leaves the double-click time of 500 in the low one.
  EXPECT_EQ(m_page->OnSystemControl(Control::PointerSpeed, 0), Apply::Save);
  EXPECT_EQ(m_page->GetSystemSettings().a, 500u) << "a missing slider reads as 0";
}

// Each step puts a control into a new state and then calls the handler that the user's action
// would reach. The steps build on one another, so an expected word also holds the halves left by
// earlier steps.
TEST_F(MouseSystemSettingsTest, EachControlStoresItsHalvesInThePageAndTheProfile) {
  AddSettingsControls();
  ASSERT_EQ(m_page->LoadDeviceProfile(), 1);
  // The start is a double-click time of 500 and speed 10 in a, precision on and page scroll off in
  // b, and 3 lines and rate 3 in c.
  m_page->SetSystemSettings(500 | 10u << 16, 1 | 0u << 16, 3 | 3u << 16);

  Slider(L"pointer_speed_slider")->SetValue(17);
  EXPECT_EQ(m_page->OnSystemControl(Control::PointerSpeed, 0), Apply::Save);
  Slider(L"double_click_slider")->SetValue(650);
  EXPECT_EQ(m_page->OnSystemControl(Control::DoubleClick, 0), Apply::Save);
  // Both halves of a have changed, one per call, so neither call overwrote the other's half.
  EXPECT_EQ(m_page->GetSystemSettings().a, 650 | 17u << 16);

  Find<DuiLib::CCheckBoxUI>(L"pointer_precision_check")->Selected(false, false);
  EXPECT_EQ(m_page->OnSystemControl(Control::PointerPrecision, 0), Apply::Save);
  Slider(L"scroll_speed_slider")->SetValue(9);
  Find<DuiLib::CCheckBoxUI>(L"scrolls_page_check")->Selected(true, false);
  // This one event stores two halves in different words: the box in the high half of b and the
  // slider's 9 in the low half of c. The rate of 3 in c must survive.
  EXPECT_EQ(m_page->OnSystemControl(Control::PageScroll, 0), Apply::Save);
  EXPECT_EQ(m_page->GetSystemSettings().b, 0 | 1u << 16);
  EXPECT_EQ(m_page->GetSystemSettings().c, 9 | 3u << 16);

  // The lines slider leaves the one-screen mode, in the box too.
  Slider(L"scroll_speed_slider")->SetValue(4);
  EXPECT_EQ(m_page->OnSystemControl(Control::ScrollSpeed, 0), Apply::Save);
  EXPECT_FALSE(Find<DuiLib::CCheckBoxUI>(L"scrolls_page_check")->IsSelected());
  EXPECT_EQ(m_page->GetSystemSettings().b, 0u);
  EXPECT_EQ(m_page->GetSystemSettings().c, 4 | 3u << 16);

  // The polling rate is the one the mouse holds: it is also written.
  EXPECT_EQ(m_page->OnSystemControl(Control::PollingRate, 2), Apply::SaveAndWrite);
  EXPECT_TRUE(Option(L"polling_rate_option_2")->IsSelected());
  EXPECT_EQ(m_page->GetSystemSettings().c, 4 | 2u << 16);
  EXPECT_EQ(m_page->OnSystemControl(Control::PollingRate, 5), Apply::Nothing);
  EXPECT_EQ(m_page->OnSystemControl(Control::PollingRate, -1), Apply::Nothing);
  // The keyboard's controls are not the mouse's.
  for (const Control c : {Control::RepeatDelay, Control::RepeatRate, Control::WinLock, Control::WFlag, Control::SixKey}) {
    EXPECT_EQ(m_page->OnSystemControl(c, 1), Apply::Nothing);
  }
  // The whole record is compared after the refused calls, to show that none of them changed a
  // half.
  EXPECT_EQ(m_page->GetSystemSettings(), (MouseSystemSettings{650 | 17u << 16, 0, 4 | 2u << 16}));

  m_page->SaveDeviceProfile();
  // The report rate shares word c with the scroll lines but is stored apart from them, under
  // ReportStages. The odd spellings are the keys in the file, so they have to match letter for
  // letter.
  const Json::Value entry = Entry();
  EXPECT_EQ(entry["SystemStages"]["DoubleClickTime"].asInt(), 650);
  EXPECT_EQ(entry["SystemStages"]["MouseSpeed"].asInt(), 17);
  EXPECT_EQ(entry["SystemStages"]["PointerPrecision"].asInt(), 0);
  EXPECT_EQ(entry["SystemStages"]["ScorllPage"].asInt(), 0);
  EXPECT_EQ(entry["SystemStages"]["WheelScorlllinse"].asInt(), 4);
  EXPECT_EQ(entry["ReportStages"]["StageActive"].asInt(), 2);
}

TEST_F(MouseSystemSettingsTest, TheStoredSettingsAreShownAndAPollingIndexOutOfRangeShowsTheFirst) {
  AddSettingsControls();
  // Written before LoadDeviceProfile, which reads it; RefreshPanel then brings the values into the
  // controls that the getters read.
  WriteProfile([](Json::Value& e) {
    e["SystemStages"]["DoubleClickTime"] = 800;
    e["SystemStages"]["MouseSpeed"] = 6;
    e["SystemStages"]["PointerPrecision"] = 1;
    e["SystemStages"]["ScorllPage"] = 1;
    e["SystemStages"]["WheelScorlllinse"] = 12;
    e["ReportStages"]["StageActive"] = 4;
  });
  ASSERT_EQ(m_page->LoadDeviceProfile(), 1);
  m_page->RefreshPanel();
  EXPECT_EQ(m_page->GetDoubleClickSpeed(), 800);
  EXPECT_EQ(m_page->GetDoubleClickSpeedMax(), 900);
  EXPECT_EQ(m_page->GetPointerSpeed(), 6);
  EXPECT_EQ(m_page->GetPointerPrecision(), 1);
  EXPECT_EQ(m_page->IsPageScroll(), 1);
  EXPECT_EQ(m_page->GetScrollLines(), 12);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Option(L"polling_rate_option_" + std::to_wstring(i))->IsSelected(), i == 4) << i;

  // Unlike OnSystemControl, which ignores a bad index, showing one selects option 0. Option 4 is
  // selected when the loop starts, so the first pass sees the selection move.
  for (const int index : {7, -1, 5}) {
    m_page->SelectPollingRate(index);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Option(L"polling_rate_option_" + std::to_wstring(i))->IsSelected(), i == 0) << index;
  }
}

TEST_F(MouseSystemSettingsTest, TheSettingsTabSelectsItsPageAndOptionAndFallsBackToTheFirst) {
  AddSettingsControls();
  auto* tabs = Find<DuiLib::CTabLayoutUI>(L"mouse_device_seting_layout");
  struct TabCase {
    int asked;
    int shown;
  };
  // The second {1, 1} moves away from the first page again, so that asking for 2 has to bring
  // about a visible change back to 0.
  for (const TabCase c : {TabCase{1, 1}, TabCase{0, 0}, TabCase{1, 1}, TabCase{2, 0}, TabCase{-3, 0}}) {
    m_page->SelectSettingsTab(c.asked);
    EXPECT_EQ(tabs->GetCurSel(), c.shown) << c.asked;
    EXPECT_EQ(Option(L"mouse_device_seting_option_0")->IsSelected(), c.shown == 0) << c.asked;
    EXPECT_EQ(Option(L"MOUSE_device_seting_option_1")->IsSelected(), c.shown == 1) << c.asked;
  }
}

// The page and its profile data each keep their own stages. Dragging must leave both alone while
// the edit follows, and letting go must update both.
TEST_F(MouseSystemSettingsTest, ADraggedDpiSliderMovesItsEditButNotTheStages) {
  using Dpi = CMorvantaUSBDevice::DpiStageControl;
  AddDpiControls();
  Plug(false);
  ASSERT_TRUE(m_page->ReadDeviceInfo());
  ASSERT_EQ(m_page->LoadDeviceProfile(), 1);
  m_page->RefreshPanel();
  // A copy, not a reference, so it can be compared with the page's stages after the drag.
  const std::vector<DpiStageRecord> before = m_page->GetDpiStages();
  const std::uint16_t storedBefore = m_page->ProfileData().GetDpiStages()[2].dpiX;
  // Step 49 is shown as 2650 in the edit, while the stage itself stores the step.
  Find<DuiLib::CSliderUI>(L"DPI_slider_2")->SetValue(49);
  EXPECT_FALSE(m_page->OnDpiStageControl(Dpi::SliderMoved, 2)) << "nothing to save or write";
  EXPECT_EQ(std::wstring(Find<DuiLib::CEditUI>(L"DPI_edit_2")->GetText().GetData()), L"2650");
  EXPECT_EQ(m_page->GetDpiStages(), before);
  EXPECT_EQ(m_page->ProfileData().GetDpiStages()[2].dpiX, storedBefore);
  EXPECT_FALSE(m_page->OnDpiStageControl(Dpi::SliderMoved, 5)) << "a stage past the five";
  // Let go: now the stage takes it.
  EXPECT_TRUE(m_page->OnDpiStageControl(Dpi::Slider, 2));
  // The same slider value as during the drag; what differs is the event, Slider in place of
  // SliderMoved.
  EXPECT_EQ(m_page->GetDpiStages()[2].dpiX, 49);
  EXPECT_EQ(m_page->ProfileData().GetDpiStages()[2].dpiX, 49);
}

}  // namespace
