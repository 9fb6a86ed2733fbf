// The colour picker: its file seeded from the default copy, the decimal edits, presets and saved
// colours (which persist from one run of the picker to the next), and its results.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <json/reader.h>

#include "DialogTestSupport.h"
#include "uikit/UIHeadlessBackend.h"
#include "uikit/UITestDriver.h"
#include "app/ColorSelectWnd.h"
#include "uikit/UIOption.h"

using namespace DuiLib;
using namespace apptest;
namespace fs = std::filesystem;

namespace {

// A picker whose skin has just the OK button and the preview, with no edits, presets or saved
// slots. It provides the case in which OK finds no palette and returns 2.
class CNoPaletteWnd : public CColorSelectWnd {
 protected:
  CDuiString GetSkinFile() override {
    return CDuiString(L"<Window size='800,572'><VerticalLayout><Button name='okbtn' width='80' height='30'/>"
                      L"<Button name='color_show_btn' width='80' height='30'/></VerticalLayout></Window>");
  }
};

class ColorSelectWndTest : public ::testing::Test {
 protected:
  // Points the picker's data directory at a fresh temporary one, so that each test starts without
  // a user file and the real user's colours are never touched. The owner window has to exist
  // before Open, which passes its handle to Create.
  void SetUp() override {
    m_data = fs::temp_directory_path() / ("lomar-picker-" + std::to_string(getpid()));
    fs::remove_all(m_data);
    fs::create_directories(m_data);
    setenv("XDG_DATA_HOME", m_data.c_str(), 1);
    setenv("LOMAR_PROGRAM_DIR", LOMAR_PROGRAM_DIR_BUILD, 1);
    ASSERT_TRUE(UseProgramSkin());
    ASSERT_NE(m_owner.Create(nullptr, L"owner", UI_WNDSTYLE_DIALOG, 0, 0, 0, 800, 572), nullptr);
  }
  // The window goes first and its remaining messages are pumped before the resource manager is
  // released; the directory goes last.
  void TearDown() override {
    m_owner.DestroyWindow();
    Pump();
    CResourceManager::GetInstance()->Release();
    fs::remove_all(m_data);
  }
  fs::path UserFile() const { return m_data / "LOMAR TZ40 PRO" / "color_option_info.config"; }
  // Parse errors are dropped on purpose of simplicity in the callers: a missing or broken file
  // leaves no usable members, and their checks on the contents then fail.
  Json::Value ReadUserFile() const {
    std::ifstream in(UserFile());
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string errors;
    Json::parseFromStream(b, in, &v, &errors);
    return v;
  }
  // Colours are 0xAARRGGBB. The window is created before SetColor, as the colour is shown in its
  // controls. An ASSERT that fails in here leaves only this helper, so the calling test carries
  // on.
  void Open(CColorSelectWnd& picker, DWORD start) {
    ASSERT_NE(picker.Create(m_owner.GetHWND(), L"PalletDialog", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, 0, 0, 800, 572),
              nullptr);
    picker.SetColor(start);
    picker.ShowSevenColour(false);
    Pump();
  }
  static CControlUI* Find(CColorSelectWnd& p, const wchar_t* name) { return p.GetPaintManager().FindControl(name); }
  // Sets the option from code instead of by a click, then pumps so that whatever the selection
  // posted has been handled before the caller looks. The name must belong to an option, as neither
  // pointer is checked.
  static void Select(CColorSelectWnd& p, const wchar_t* name) {
    static_cast<COptionUI*>(Find(p, name)->GetInterface(L"Option"))->Selected(true);
    Pump();
  }
  // Plays a user who types a text and leaves the field: the text is set and the kill-focus notice
  // is handed straight to the picker, without moving the real focus. The picker takes the value
  // over on that notice.
  static void LeaveEdit(CColorSelectWnd& p, const wchar_t* name, const wchar_t* text) {
    Find(p, name)->SetText(text);
    TNotifyUI msg;
    msg.sType = DUI_MSGTYPE_KILLFOCUS;
    msg.pSender = Find(p, name);
    p.Notify(msg);
  }
  fs::path m_data;
  COwnerWnd m_owner;
};

}  // namespace

TEST_F(ColorSelectWndTest, AMissingUserFileIsSeededFromTheDefaultCopy) {
  ASSERT_FALSE(fs::exists(UserFile()));
  CColorSelectWnd picker;
  Open(picker, 0xFF102030);
  EXPECT_TRUE(fs::exists(UserFile()));
  const Json::Value doc = ReadUserFile();
  EXPECT_EQ(doc["coloroptioninfo"]["palletDialogcollectcoloroption"].size(), 20u);
  // The edits show decimal numbers: 0x10 is 16 and 0x30 is 48.
  EXPECT_EQ(Find(picker, L"color_edit_r")->GetText(), CDuiString(L"16"));
  EXPECT_EQ(Find(picker, L"color_edit_b")->GetText(), CDuiString(L"48"));
  picker.DestroyWindow();
}

TEST_F(ColorSelectWndTest, TheEditsAreClampedAndBuildTheColour) {
  CColorSelectWnd picker;
  Open(picker, 0xFF102030);
  struct Case {
    const wchar_t* edit;
    const wchar_t* typed;
    const wchar_t* shown;
    DWORD colour;
  };
  // The rows build on each other in one picker, so their order matters: green becomes FF, then
  // blue 00, then red 00, then red 4D. In the last row the leading 77 counts (0x4D) and the typed
  // text stays as it is.
  const Case cases[] = {
      {L"color_edit_g", L"300", L"255", 0xFF10FF30},
      {L"color_edit_b", L"", L"0", 0xFF10FF00},
      {L"color_edit_r", L"-5", L"0", 0xFF00FF00},
      {L"color_edit_r", L"77abc", L"77abc", 0xFF4DFF00},
  };
  for (const Case& c : cases) {
    LeaveEdit(picker, c.edit, c.typed);
    EXPECT_EQ(Find(picker, c.edit)->GetText(), CDuiString(c.shown));
    EXPECT_EQ(picker.GetColor(), c.colour) << platform::WideToUtf8(c.typed);
    EXPECT_EQ(Find(picker, L"color_show_btn")->GetBkColor(), c.colour);
  }
  picker.DestroyWindow();
}

TEST_F(ColorSelectWndTest, AColourChosenIntoAnEmptySlotIsSavedAndShownAfterAReopen) {
  DWORD preset = 0;
  {
    // The inner block ends this picker before the file is read, so what is checked next can only
    // have come through the file.
    CColorSelectWnd picker;
    Open(picker, 0xFF000000);
    Select(picker, L"collect_color_option_3");
    EXPECT_EQ(picker.SelectedSavedSlot(), 3);
    EXPECT_EQ(picker.GetColor(), 0xFF000000u) << "an empty slot only gets chosen";
    Select(picker, L"collect_color_option_3");
    // Read from the control instead of written out here, so the test holds whatever colour the
    // skin gives this preset.
    preset = Find(picker, L"color_option_7")->GetBkColor();
    Select(picker, L"color_option_7");
    EXPECT_EQ(picker.GetColor(), preset);
    picker.DestroyWindow();
  }
  const Json::Value doc = ReadUserFile();
  const Json::Value& slot = doc["coloroptioninfo"]["palletDialogcollectcoloroption"][3];
  EXPECT_EQ(slot["UserData"].asString(), "1");
  // The file keeps the colour as hexadecimal text, hence base 16.
  EXPECT_EQ(std::stoul(slot["color"].asString(), nullptr, 16), preset);
  EXPECT_EQ(doc["coloroptioninfo"]["palletDialogcoloroption_selectitem"].asInt(), 7);

  CColorSelectWnd again;
  Open(again, 0xFFFFFFFF);
  EXPECT_EQ(Find(again, L"collect_color_option_3")->GetBkColor(), preset);
  EXPECT_EQ(Find(again, L"collect_color_option_3")->GetUserData(), CDuiString(L"1"));
  // The neighbouring slot is still white, which shows that the colour went into the chosen slot
  // alone.
  EXPECT_EQ(Find(again, L"collect_color_option_2")->GetBkColor(), 0xFFFFFFFFu);
  EXPECT_EQ(again.SelectedSavedSlot(), -1) << "it opens with no slot chosen";
  // Choosing the saved slot shows its colour; OK returns it.
  Select(again, L"collect_color_option_3");
  EXPECT_EQ(Find(again, L"color_show_btn")->GetBkColor(), preset);
  EXPECT_EQ(Find(again, L"color_edit_r")->GetText(), CDuiString(std::to_wstring((preset >> 16) & 0xFF).c_str()));
  again.CenterWindow();
  CLater later;
  // ShowModal does not return until the window closes, so the click has to be queued beforehand
  // and runs inside the modal loop.
  later.Post([&] { EXPECT_TRUE(ClickControl(again, L"okbtn")); });
  EXPECT_EQ(again.ShowModal(), 1u);
  EXPECT_EQ(again.GetColor(), preset);
}

TEST_F(ColorSelectWndTest, CloseLaterAndAltF4ReturnZeroAndOkWithoutAPaletteReturnsTwo) {
  for (const char* way : {"closebtn", "laterbtn", "SC_CLOSE"}) {
    CColorSelectWnd picker;
    Open(picker, 0xFF112233);
    picker.CenterWindow();
    CLater later;
    later.Post([&] {
      // Alt+F4 reaches a window as this system command, so it is sent directly; the other two ways
      // are names of buttons to click.
      if (std::string(way) == "SC_CLOSE") {
        picker.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
      } else {
        EXPECT_TRUE(ClickControl(picker, platform::Utf8ToWide(way).c_str())) << way;
      }
    });
    EXPECT_EQ(picker.ShowModal(), 0u) << way;
  }
  CNoPaletteWnd bare;
  Open(bare, 0xFF112233);
  bare.CenterWindow();
  CLater later;
  later.Post([&] { EXPECT_TRUE(ClickControl(bare, L"okbtn")); });
  EXPECT_EQ(bare.ShowModal(), 2u);
  // The colour given at the start survives even though the skin has no controls to show it in.
  EXPECT_EQ(bare.GetColor(), 0xFF112233u);
}

TEST_F(ColorSelectWndTest, TheSevenColourChoiceAndAnUnsupportedDpi) {
  CColorSelectWnd picker;
  Open(picker, 0xFF112233);
  // Hidden at first because Open switches it off.
  EXPECT_FALSE(Find(picker, L"7color_layout")->IsVisible());
  picker.ShowSevenColour(true);
  EXPECT_TRUE(Find(picker, L"7color_layout")->IsVisible());
  picker.SetSevenColour(true);
  EXPECT_TRUE(picker.IsSevenColour());
  LeaveEdit(picker, L"color_edit_r", L"1");  // a colour choice ends the seven-colour choice
  EXPECT_FALSE(picker.IsSevenColour());
  // 100 is not among the supported values and falls back to 96, while 192 is taken as given.
  picker.SetDpi(100);
  EXPECT_EQ(picker.GetDpi(), 96);
  picker.SetDpi(192);
  EXPECT_EQ(picker.GetDpi(), 192);
  picker.DestroyWindow();
}

TEST_F(ColorSelectWndTest, IsDrawnInTheStylesColoursAndSavedForAPersonToLookAt) {
  CColorSelectWnd picker;
  Open(picker, 0xFF00B4D8);
  CHeadlessBackend* backend = Screen().Backend(picker.GetHWND());
  ASSERT_NE(backend, nullptr);
  CUITestDriver driver(picker.GetPaintManager(), *backend);
  const fs::path dir = fs::path(LOMAR_BINARY_DIR) / "artifacts";
  ASSERT_TRUE(driver.SavePng(platform::Utf8ToWide((dir / "app-colour-picker-en.png").string()).c_str()));
  // The mask drops the alpha byte, so only red, green and blue are compared.
  EXPECT_EQ(driver.GetPixel(400, 20) & 0x00FFFFFF, 0x1D2027u) << "the title line";
  const RECT preview = Find(picker, L"color_show_btn")->GetPos();
  // Samples the middle of the preview, away from its edges, where a border could give another
  // colour.
  EXPECT_EQ(driver.GetPixel((preview.left + preview.right) / 2, (preview.top + preview.bottom) / 2) & 0x00FFFFFF,
            0x00B4D8u) << "the preview shows the colour";
  picker.DestroyWindow();
}
