// DPI stages: the register and DPI number conversions in both directions, the stage rows of the
// page on the simulated mouse (sensor 0x3325, lowest DPI 50, step 50, register maximum 120).
#include <gtest/gtest.h>

#include "MouseTestSupport.h"
#include "mouse/MouseDpiRule.h"

namespace {

// Checks the conversion between a DPI number and its register, first on the bare rule object and
// then through the controls of a mouse page. The rule tests build a CMouseDpiRule from sensor,
// step, minimum and register maximum and need no fixture. The page tests plug in the simulated
// mouse and read its device information before they touch a stage. A typed number becomes a
// register, the register goes into the profile's stage list, and WriteConfigBlock carries that
// list to the mouse, where the control tests read it back byte by byte.
struct DpiCase {
  std::uint16_t sensor;
  int step;
  int minimum;
  int maxRegister;
  int reg;
  int dpi;
};

// Each row holds both ways: the register shows the number, and the number gives the register.
const DpiCase kBothWays[] = {
    {0x3325, 100, 100, 0xFFFF, 0, 100},    {0x3325, 100, 100, 0xFFFF, 1, 200},
    {0x3325, 100, 100, 0xFFFF, 48, 4900},  {0x3325, 100, 100, 0xFFFF, 49, 5100},
    {0x3325, 100, 100, 0xFFFF, 60, 7300},  {0x3325, 50, 50, 120, 48, 2450},
    {0x3325, 50, 50, 120, 49, 2650},       {0x3325, 50, 50, 120, 120, 16850},
    {0x1234, 50, 50, 120, 49, 2500},       {0x1234, 50, 50, 120, 120, 6050},
    // 48 steps of 104 make 4992: here the knee and the old 5000 DPI boundary nearly meet.
    {0x3325, 104, 8, 0xFFFF, 49, 5200},    {0x3325, 104, 8, 0xFFFF, 48, 5000},
};

// On sensor 0x3325 a register adds one step up to 48 and a fixed 200 DPI beyond it, whatever the
// step. With step and minimum 50, register 48 is 50 + 48 × 50 = 2450, 49 is 2650 and 120 is 2450 +
// 72 × 200 = 16850. Sensor 0x1234 has no such knee, so its register 120 is 50 + 120 × 50 = 6050.
// Both directions must use the same knee, or a confirmed number would come back changed.
TEST(MouseDpiRuleTest, ARegisterShowsItsNumberAndTheConfirmedNumberGivesTheRegisterBack) {
  for (const DpiCase& c : kBothWays) {
    const CMouseDpiRule rule(c.sensor, c.step, c.minimum, c.maxRegister);
    EXPECT_EQ(rule.RegisterToDpi(c.reg), c.dpi) << "register " << c.reg << " step " << c.step;
    EXPECT_EQ(rule.DpiToRegister(c.dpi), c.reg) << "dpi " << c.dpi << " step " << c.step;
    EXPECT_EQ(rule.RegisterToDpi(rule.DpiToRegister(c.dpi)), c.dpi);
  }
}

struct TextCase {
  const wchar_t* text;
  int reg;
};

TEST(MouseDpiRuleTest, TypedTextGoesToTheRegisterAtOrBelowItWithinTheSliderRange) {
  // With these values the knee lies at 100 + 48 × 100 = 4900 DPI and register 49 starts at 5100. A
  // plain division by the step would turn 5000 into 49; the rule must give 48. Digits before other
  // characters still count, so "300x" is read as 300 and gives (300 - 100) / 100 = 2.
  const CMouseDpiRule rule(0x3325, 100, 100, 120);
  const TextCase cases[] = {
      {L"", 0},            // an empty edit commits the lowest DPI
      {L"50", 0},          // below the minimum
      {L"100", 0},         {L"199", 0}, {L"250", 1},
      {L"5000", 48},       // between two registers: the lower one
      {L"5100", 49},       // the Part's own example, which once stored 48 and showed 4900
      {L"5299", 49},
      {L"99999999", 120},  // clamped to the slider's maximum
      {L"abc", 0},         {L"300x", 2},
  };
  for (const TextCase& c : cases) EXPECT_EQ(rule.TextToRegister(c.text), c.reg) << "text \"" << c.text << "\"";
}

TEST(MouseDpiRuleTest, AStepOfZeroNeverDividesAndRegistersStayWithinSixteenBits) {
  // Without a step the linear part has nothing to divide by: a DPI number gives register 0, and a
  // register gives the minimum.
  const CMouseDpiRule noStep(0x1234, 0, 100, 0xFFFF);
  EXPECT_EQ(noStep.DpiToRegister(5000), 0);
  EXPECT_EQ(noStep.RegisterToDpi(7), 100);
  // The 200 DPI part above the knee still works with a step of zero. The knee then lies at the
  // minimum itself, so 500 DPI is 400 above it and gives 400 / 200 + 48 = 50.
  const CMouseDpiRule kneeNoStep(0x3325, 0, 100, 0xFFFF);
  EXPECT_EQ(kneeNoStep.DpiToRegister(100 + 400), (400 / 200) + 48);
  // A maximum above 0xFFFF is cut to 0xFFFF. 2^40 / 200 is about 5.5 billion, more than 32 bits
  // hold, so the quotient has to be limited before it is narrowed; otherwise the result would wrap
  // to some unrelated register.
  const CMouseDpiRule wide(0x3325, 255, 0, 1 << 20);
  EXPECT_EQ(wide.MaxRegister(), 0xFFFF);
  EXPECT_EQ(wide.DpiToRegister(1LL << 40), 0xFFFF);
}

class MouseDpiStagesTest : public mousetest::MouseFixture {
 protected:
  void SetUp() override {
    AddDpiControls();
    Plug(false);
    ASSERT_TRUE(m_page->ReadDeviceInfo());
  }
};

TEST_F(MouseDpiStagesTest, TheDeviceInformationSetsTheSliderAndEditRanges) {
  for (int n = 0; n < 5; ++n) {
    auto* slider = Find<DuiLib::CSliderUI>(L"DPI_slider_" + std::to_wstring(n));
    auto* edit = Find<DuiLib::CEditUI>(L"DPI_edit_" + std::to_wstring(n));
    EXPECT_EQ(slider->GetMinValue(), 0);
    EXPECT_EQ(slider->GetMaxValue(), 120);
    // The edit's limit is the register maximum times the step, 6000; neither the minimum nor the
    // knee enters into it.
    EXPECT_EQ(edit->GetMaxValue(), 120 * 50);
  }
}

// The page's DpiToRegister reads the text of the stage's edit, and SetDpiStageValue writes the
// register to the slider and its DPI number back to the edit. 2650 is the first number above the
// knee for step 50, so a conversion without the knee would show something else here.
TEST_F(MouseDpiStagesTest, ATypedValueIsStoredAndShownAgainUnchanged) {
  m_page->SelectDpiStage(0);
  auto* edit = Find<DuiLib::CEditUI>(L"DPI_edit_2");
  edit->SetText(L"2650");
  const int reg = m_page->DpiToRegister(2);
  EXPECT_EQ(reg, 49);
  m_page->SetDpiStageValue(2, reg);
  EXPECT_EQ(Find<DuiLib::CSliderUI>(L"DPI_slider_2")->GetValue(), 49);
  EXPECT_EQ(std::wstring(edit->GetText().GetData()), L"2650");
  edit->SetText(L"");
  EXPECT_EQ(m_page->DpiToRegister(2), 0);
  // The edit is still empty until the register is set; setting it replaces the empty text with the
  // lowest DPI.
  m_page->SetDpiStageValue(2, m_page->DpiToRegister(2));
  EXPECT_EQ(std::wstring(edit->GetText().GetData()), L"50");
}

TEST_F(MouseDpiStagesTest, TheCurrentStageGetsItsThumbAndCannotBeSwitchedOff) {
  // The stage is selected before the values are set, because the thumb image and the two boxes
  // checked below depend on which stage is current. Stage 3 serves as the counterexample.
  m_page->SelectDpiStage(1);
  m_page->SetDpiStageValue(1, 10);
  m_page->SetDpiStageValue(3, 20);
  EXPECT_FALSE(Find<DuiLib::COptionUI>(L"DPI_enable_check_1")->IsEnabled());
  EXPECT_TRUE(Find<DuiLib::COptionUI>(L"DPI_select_check_1")->IsSelected());
  EXPECT_TRUE(Find<DuiLib::COptionUI>(L"DPI_enable_check_3")->IsEnabled());
  EXPECT_FALSE(Find<DuiLib::COptionUI>(L"DPI_select_check_3")->IsSelected());
  EXPECT_EQ(std::wstring(Find<DuiLib::CSliderUI>(L"DPI_slider_1")->GetThumbImage()), L"Control/SliderBar1_Thumb.png");
  EXPECT_EQ(std::wstring(Find<DuiLib::CSliderUI>(L"DPI_slider_3")->GetThumbImage()), L"Control/SliderBar2_Thumb.png");
}

// Stages 0 to 2 are cleared one by one while stage 3 is still active, so box 4 must stay usable.
// Clearing stage 3 leaves stage 4 alone, and its box is locked so that at least one stage remains
// active. Enabling stage 0 again does not unlock it.
TEST_F(MouseDpiStagesTest, TheLastActiveStageBoxIsDisabledAndStaysSoWhenAnotherIsEnabled) {
  for (int n = 0; n < 5; ++n) m_page->SetDpiStageEnabled(n, 1);
  for (int n = 0; n < 3; ++n) {
    m_page->SetDpiStageEnabled(n, 0);
    EXPECT_TRUE(Find<DuiLib::COptionUI>(L"DPI_enable_check_4")->IsEnabled()) << "after clearing " << n;
  }
  m_page->SetDpiStageEnabled(3, 0);
  EXPECT_EQ(m_page->IsDpiStageEnabled(4), 1);
  EXPECT_FALSE(Find<DuiLib::COptionUI>(L"DPI_enable_check_4")->IsEnabled());
  EXPECT_FALSE(Find<DuiLib::CControlUI>(L"DPI_layout_3")->IsEnabled());
  m_page->SetDpiStageEnabled(0, 1);
  EXPECT_FALSE(Find<DuiLib::COptionUI>(L"DPI_enable_check_4")->IsEnabled());
}

TEST_F(MouseDpiStagesTest, StageColoursAndTheStageListReachTheProfile) {
  m_page->SetDpiStageColour(2, 0xFF102030);
  EXPECT_EQ(m_page->GetDpiStageColour(2), 0xFF102030u);
  std::vector<DpiStageRecord> stages(5);
  stages[4].dpiX = 77;
  stages[4].active = 1;
  m_page->SetDpiStages(stages);
  // The page and its profile must give the same list; a separate copy in the page could be shown
  // but not saved.
  EXPECT_EQ(m_page->GetDpiStages(), stages);
  EXPECT_EQ(m_page->ProfileData().GetDpiStages(), stages);
}

}  // namespace

namespace {

class MouseDpiControlTest : public mousetest::MouseFixture {
 protected:
  // Beyond the device information these tests need a loaded profile, because the control handler
  // changes its stages. RefreshPanel comes last so that the controls start from the loaded values.
  void SetUp() override {
    AddDpiControls();
    Plug(false);
    ASSERT_TRUE(m_page->ReadDeviceInfo());
    ASSERT_EQ(m_page->LoadDeviceProfile(), 1);
    m_page->RefreshPanel();
  }
};

// Edit, slider and enable box are changed first and the handler is called afterwards, since it
// takes the new value from the control. For Selected the stage index alone is enough.
TEST_F(MouseDpiControlTest, TheStageControlsChangeTheStagesOfTheProfile) {
  using Control = CMorvantaUSBDevice::DpiStageControl;
  Find<DuiLib::CEditUI>(L"DPI_edit_1")->SetText(L"2650");
  EXPECT_TRUE(m_page->OnDpiStageControl(Control::Edit, 1));
  EXPECT_EQ(m_page->ProfileData().GetDpiStages()[1].dpiX, 49);
  EXPECT_EQ(std::wstring(Find<DuiLib::CEditUI>(L"DPI_edit_1")->GetText().GetData()), L"2650");

  Find<DuiLib::CSliderUI>(L"DPI_slider_2")->SetValue(30);
  EXPECT_TRUE(m_page->OnDpiStageControl(Control::Slider, 2));
  EXPECT_EQ(m_page->GetDpiStages()[2].dpiX, 30);

  Find<DuiLib::COptionUI>(L"DPI_enable_check_3")->Selected(false, false);
  EXPECT_TRUE(m_page->OnDpiStageControl(Control::Enabled, 3));
  EXPECT_EQ(m_page->GetDpiStages()[3].active, 0);

  EXPECT_TRUE(m_page->OnDpiStageControl(Control::Selected, 2));
  EXPECT_EQ(m_page->ProfileData().GetActiveDpiStage(), 2);
  EXPECT_FALSE(Find<DuiLib::COptionUI>(L"DPI_enable_check_2")->IsEnabled());
  // Stages run from 0 to 4, so index 5 is refused.
  EXPECT_FALSE(m_page->OnDpiStageControl(Control::Slider, 5));
  // The stages are in the profile the main window then saves and writes to the device.
  ASSERT_EQ(m_page->WriteConfigBlock(0, 0, 1, 0, 0), 1);
  const auto mem = m_mouse->Region(sim::SimRegion::Config);
  // Byte 12 holds the active stage, and the stage records start at byte 14 with 9 bytes per stage.
  // Within a record, offset 0 is the active flag and offset 2 the X register: stage 1's register
  // is at 14 + 9 + 2 = 25, stage 3's flag at 14 + 27 = 41.
  EXPECT_EQ(mem[12], 2);
  EXPECT_EQ(mem[14 + 9 * 1 + 2], 49);
  EXPECT_EQ(mem[14 + 9 * 2 + 2], 30);
  EXPECT_EQ(mem[14 + 9 * 3], 0);
}

TEST_F(MouseDpiControlTest, AChosenStageColourGoesIntoItsOptionTheProfileAndTheDevice) {
  // Starts at 0 so that the colour found below can only have come from the option control.
  std::uint32_t start = 0;
  Find<DuiLib::COptionUI>(L"DPI_color_option_2")->SetBkColor(0xFF112233);
  ASSERT_TRUE(m_page->GetDpiStageOptionColour(2, start));
  EXPECT_EQ(start, 0xFF112233u);
  ASSERT_TRUE(m_page->ApplyDpiStageColour(2, 0xFFA1B2C3));
  EXPECT_EQ(Find<DuiLib::COptionUI>(L"DPI_color_option_2")->GetBkColor(), 0xFFA1B2C3u);
  const DpiStageRecord stage = m_page->ProfileData().GetDpiStages().at(2);
  EXPECT_EQ(stage.red, 0xA1);
  EXPECT_EQ(stage.green, 0xB2);
  EXPECT_EQ(stage.blue, 0xC3);
  EXPECT_FALSE(m_page->ApplyDpiStageColour(5, 0xFF000000)) << "no sixth stage";
  EXPECT_FALSE(m_page->GetDpiStageOptionColour(-1, start));
  ASSERT_EQ(m_page->WriteConfigBlock(0, 0, 1, 0, 0), 1);
  const auto mem = m_mouse->Region(sim::SimRegion::Config);
  // Red, green and blue sit at offsets 6 to 8 of the stage record, bytes 38 to 40 for stage 2. The
  // alpha byte of the chosen colour is not among them.
  EXPECT_EQ(mem[14 + 9 * 2 + 6], 0xA1);
  EXPECT_EQ(mem[14 + 9 * 2 + 7], 0xB2);
  EXPECT_EQ(mem[14 + 9 * 2 + 8], 0xC3);
}

}  // namespace
