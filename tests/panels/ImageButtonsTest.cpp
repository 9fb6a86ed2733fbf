// The picture buttons: the hand-image button in each of its states (saved as a picture), its
// press, release and pointer notices; the panning picture button's fitting, drag steps and
// cursor names; the record-mode button's stored image.
#include <gtest/gtest.h>

#include <string>

#include "ControlsTestSupport.h"
#include "uikit/UIWindowHeadless.h"
#include "uikit/WindowImplBase.h"

using namespace DuiLib;
using controlstest::Rgb;

namespace {

// The state colours repeat the hex values in the markup strings below and must change together
// with them. kAccent is the colour painted into the test pictures.
constexpr DWORD kGround = 0xFF15171C;
constexpr DWORD kRaised = 0xFF2A2E37;
constexpr DWORD kHover = 0xFF343945;
constexpr DWORD kPressed = 0xFF0090AD;
constexpr DWORD kDisabled = 0xFF1D2027;
constexpr DWORD kAccent = 0xFF00B4D8;

// Builds the markup of one button, 64 by 32, with its hand picture in the 16 pixel square from 4,4
// to 20,20. The enabled attribute is written for a disabled button alone, so the others show the
// default. DeleteHotImage has capitals on purpose: a test below relies on the name being matched
// without case.
std::wstring HandButton(const wchar_t* name, bool enabled = true) {
  return std::wstring(L"<HandImgButton name='") + name +
         L"' width='64' height='32' bkcolor='#FF2A2E37' hotbkcolor='#FF343945' pushedbkcolor='#FF0090AD' "
         L"disabledbkcolor='#FF1D2027' handimage=\"file='hand.png' dest='4,4,20,20'\" "
         L"deletenormalimage='del.png' DeleteHotImage='delhot.png'" +
         (enabled ? L"" : L" enabled='false'") + L"/>";
}

// Puts four equal buttons side by side, so a test can give them different states and compare them
// in one picture. The point 2,2 lies in the layout's inset and serves the tests as a place outside
// all the buttons.
class HandImgButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_skin.WritePng("hand.png", 16, 16, [](int, int) { return kAccent; });
    const std::wstring xml = L"<Window><HorizontalLayout bkcolor='#FF15171C' inset='8,16,8,16' childpadding='8'>" +
                             HandButton(L"b_normal") + HandButton(L"b_hot") + HandButton(L"b_pushed") +
                             HandButton(L"b_disabled", false) + L"</HorizontalLayout></Window>";
    ASSERT_NE(m_host.Load(xml.c_str(), &m_tags, 304, 64), nullptr);
    m_host.Manager().AddNotifier(&m_heard);
    // The first paint comes before the tests ask for positions, pixels or pointer moves, which all
    // need a window that is laid out.
    m_host.Driver().Paint();
  }
  CHandImgButtonUI* Button(const wchar_t* name) {
    // The cast is unchecked: the name must be that of a HandImgButton in the markup.
    return static_cast<CHandImgButtonUI*>(m_host.Manager().FindControl(name));
  }
  POINT Centre(const wchar_t* name) {
    const RECT& rc = Button(name)->GetPos();
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }
  // The hand picture's pixel and one of the state's background.
  DWORD HandPixel(const wchar_t* name) { return m_host.Driver().GetPixel(Button(name)->GetPos().left + 10, Button(name)->GetPos().top + 10); }
  // 44,16 lies to the right of the picture, so it shows the background of the current state alone.
  DWORD GroundPixel(const wchar_t* name) { return m_host.Driver().GetPixel(Button(name)->GetPos().left + 44, Button(name)->GetPos().top + 16); }

  // The host is declared last and therefore destroyed first, so the notifier is still there while
  // the host goes away. That is why this fixture has no step to remove it.
  controlstest::ScratchSkin m_skin{"handimg"};
  controlstest::ControlTags m_tags;
  controlstest::RecordingNotifier m_heard;
  CHeadlessHost m_host;
};

TEST_F(HandImgButtonTest, PaintsTheHandPictureOverEveryStateAndSavesThem) {
  // The states are set directly because a single pointer could not make one button hot and another
  // pressed at the same time.
  Button(L"b_hot")->SetButtonState(UISTATE_HOT);
  // A button that is really held down carries all three bits, as the press test below shows for
  // pushed and captured.
  Button(L"b_pushed")->SetButtonState(UISTATE_HOT | UISTATE_PUSHED | UISTATE_CAPTURED);
  ASSERT_TRUE(m_host.Driver().SavePng(controlstest::Artifact("panels-handimgbutton-states.png").c_str()));
  struct Case {
    const wchar_t* name;
    DWORD ground;
  };
  const Case cases[] = {{L"b_normal", kRaised}, {L"b_hot", kHover}, {L"b_pushed", kPressed}, {L"b_disabled", kDisabled}};
  for (const Case& c : cases) {
    EXPECT_EQ(Rgb(HandPixel(c.name)), Rgb(kAccent)) << platform::WideToUtf8(c.name);
    EXPECT_EQ(Rgb(GroundPixel(c.name)), Rgb(c.ground)) << platform::WideToUtf8(c.name);
  }
  // The picture keeps to its dest: outside it the ground shows, and the window around the buttons.
  const RECT& rc = Button(L"b_normal")->GetPos();
  // Column 22 is two pixels past the picture's right edge at 20, while row 10 is still within its
  // height, so this checks the right edge by itself.
  EXPECT_EQ(Rgb(m_host.Driver().GetPixel(rc.left + 22, rc.top + 10)), Rgb(kRaised));
  EXPECT_EQ(Rgb(m_host.Driver().GetPixel(2, 2)), Rgb(kGround));
}

TEST_F(HandImgButtonTest, KeepsItsImagesAndClassName) {
  CHandImgButtonUI* b = Button(L"b_normal");
  EXPECT_STREQ(b->GetClass(), L"HandImgButton");
  EXPECT_EQ(b->GetInterface(L"HandImgButton"), b);
  EXPECT_NE(b->GetInterface(L"Button"), nullptr);
  // The text comes back whole, with its dest part, just as the markup gave it.
  EXPECT_STREQ(b->GetHandImage(), L"file='hand.png' dest='4,4,20,20'");
  EXPECT_STREQ(b->GetDeleteNormalImage(), L"del.png");
  EXPECT_STREQ(b->GetDeleteHotImage(), L"delhot.png") << "attribute names ignore case";
}

// The pointer goes from the normal button to the disabled one and then out. The second move makes
// the normal button leave, and the third leaves the disabled one, which must stay silent both
// times.
TEST_F(HandImgButtonTest, EnterAndLeaveAreToldAndShownOnEnabledButtonsOnly) {
  m_host.Driver().MoveTo(Centre(L"b_normal"));
  EXPECT_NE(Button(L"b_normal")->GetButtonState() & UISTATE_HOT, 0u);
  EXPECT_EQ(Rgb(GroundPixel(L"b_normal")), Rgb(kHover));
  m_host.Driver().MoveTo(Centre(L"b_disabled"));
  EXPECT_EQ(Button(L"b_normal")->GetButtonState() & UISTATE_HOT, 0u);
  EXPECT_EQ(Button(L"b_disabled")->GetButtonState() & UISTATE_HOT, 0u);
  m_host.Driver().MoveTo(POINT{2, 2});
  EXPECT_EQ(m_heard.Count(L"msenter", L"b_normal"), 1);
  EXPECT_EQ(m_heard.Count(L"msleave", L"b_normal"), 1);
  EXPECT_EQ(m_heard.Count(L"msenter", L"b_disabled"), 0);
  EXPECT_EQ(m_heard.Count(L"msleave", L"b_disabled"), 0);
}

TEST_F(HandImgButtonTest, ClicksOnlyWhenReleasedOverTheButton) {
  CUITestDriver& d = m_host.Driver();
  const POINT in = Centre(L"b_normal");
  // This click stays in the count. The 1 expected after the release outside therefore means that
  // no second click was added.
  d.ClickAt(in);
  EXPECT_EQ(m_heard.Count(L"click", L"b_normal"), 1);

  d.MoveTo(in);
  d.ButtonDown(in);
  // A press sets two bits. Pushed is the look and comes and goes with the pointer, while the press
  // itself lasts until the release.
  EXPECT_EQ(Button(L"b_normal")->GetButtonState() & (UISTATE_PUSHED | UISTATE_CAPTURED), UISTATE_PUSHED | UISTATE_CAPTURED);
  EXPECT_EQ(Rgb(GroundPixel(L"b_normal")), Rgb(kPressed));
  const POINT out{2, 2};
  d.MoveTo(out);
  EXPECT_EQ(Button(L"b_normal")->GetButtonState() & UISTATE_PUSHED, 0u) << "the pressed look follows the pointer";
  // Coming back without a new press shows the button pushed again, so the press outlived the way
  // out.
  d.MoveTo(in);
  EXPECT_NE(Button(L"b_normal")->GetButtonState() & UISTATE_PUSHED, 0u);
  d.MoveTo(out);
  // The button is released while it is not pushed, which ends the press without a click and clears
  // both bits.
  d.ButtonUp(out);
  EXPECT_EQ(Button(L"b_normal")->GetButtonState() & (UISTATE_PUSHED | UISTATE_CAPTURED), 0u);
  EXPECT_EQ(m_heard.Count(L"click", L"b_normal"), 1) << "a release outside clicks nothing";

  d.ClickAt(Centre(L"b_disabled"));
  EXPECT_EQ(m_heard.Count(L"click", L"b_disabled"), 0);
  EXPECT_EQ(Button(L"b_disabled")->GetButtonState() & UISTATE_PUSHED, 0u);
}

// The panning picture: 200 x 100 pixels whose red is x and green is y, so a pixel tells which
// part of the picture shows.
class HandImgSelectButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A byte holds each coordinate, since x stays below 200 and y below 100. A picture wider or
    // higher than 256 would wrap and make the answer ambiguous.
    m_skin.WritePng("wide.png", 200, 100, [](int x, int y) { return 0xFF000000u | (x << 16) | (y << 8); });
    m_skin.WritePng("small.png", 32, 16, [](int, int) { return kAccent; });
    ASSERT_NE(m_host.Load(L"<Window><HorizontalLayout bkcolor='#FF15171C' inset='16,16,16,16' childpadding='16'>"
                          L"<HandImgSelectButton name='pan' width='64' height='32' handimage='wide.png' cursor='hand'/>"
                          L"<HandImgSelectButton name='small' width='64' height='32' handimage='small.png'/>"
                          L"<HandImgSelectButton name='off' width='64' height='32' handimage='wide.png' enabled='false'/>"
                          L"<HandImgSelectButton name='missing' width='64' height='32' handimage='none.png'/>"
                          L"</HorizontalLayout></Window>",
                          &m_tags, 320, 64),
              nullptr);
    m_host.Manager().AddNotifier(&m_heard);
    m_host.Driver().Paint();
  }
  // The default name is for the many checks that concern the button with the large picture.
  CHandImgSelectButtonUI* Pan(const wchar_t* name = L"pan") {
    return static_cast<CHandImgSelectButtonUI*>(m_host.Manager().FindControl(name));
  }
  POINT Centre(const wchar_t* name = L"pan") {
    const RECT& rc = Pan(name)->GetPos();
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }
  // The picture pixel shown at (x, y) inside the control, as (picture x, picture y).
  POINT ShownAt(int x, int y) {
    const DWORD p = m_host.Driver().GetPixel(Pan()->GetPos().left + x, Pan()->GetPos().top + y);
    return POINT{static_cast<LONG>((p >> 16) & 0xFF), static_cast<LONG>((p >> 8) & 0xFF)};
  }

  controlstest::ScratchSkin m_skin{"handimgselect"};
  controlstest::ControlTags m_tags;
  controlstest::RecordingNotifier m_heard;
  CHeadlessHost m_host;
};

TEST_F(HandImgSelectButtonTest, FitsThePictureToTheControl) {
  CHandImgSelectButtonUI* pan = Pan();
  EXPECT_STREQ(pan->GetClass(), L"HandImgSelectButton");
  EXPECT_NE(pan->GetInterface(L"Button"), nullptr);
  EXPECT_EQ(pan->GetInterface(L"Option"), nullptr) << "a button, not an option";
  EXPECT_EQ(pan->GetPictureWidth(), 200);
  EXPECT_EQ(pan->GetPictureHeight(), 100);
  // The shown part starts at the picture's top left corner and has the control's size, 64 by 32,
  // so the picture is not scaled.
  EXPECT_STREQ(pan->GetDrawString(), L"file='wide.png' source='0,0,64,32'");
  const RECT src = pan->GetSourceRect();
  EXPECT_EQ(src.right, 64);
  EXPECT_EQ(src.bottom, 32);
  EXPECT_EQ(ShownAt(10, 5).x, 10);
  EXPECT_EQ(ShownAt(10, 5).y, 5);

  // A picture no larger than the control is drawn by its name over the whole control.
  EXPECT_STREQ(Pan(L"small")->GetDrawString(), L"small.png");
  // The source rectangle keeps the control's width of 64 although this picture is 32 wide.
  EXPECT_EQ(Pan(L"small")->GetSourceRect().right, 64);
  // A picture that cannot be loaded leaves everything as it was.
  EXPECT_STREQ(Pan(L"missing")->GetDrawString(), L"");
  EXPECT_EQ(Pan(L"missing")->GetPictureWidth(), 0);
  ASSERT_TRUE(m_host.Driver().SavePng(controlstest::Artifact("panels-handimgselectbutton-fitted.png").c_str()));
}

TEST_F(HandImgSelectButtonTest, DraggingMovesTheShownPartWithinThePicture) {
  CUITestDriver& d = m_host.Driver();
  struct Step {
    int dx, dy;             // pointer move of this step
    RECT source;            // shown part after it
  };
  // Dragging left and up shows more of the right and bottom; right and down bring the start back,
  // never beyond it; a step that reaches the far edge may pass it, the next does not move.
  const Step steps[] = {
      {-20, 0, {20, 0, 84, 32}},      {0, -30, {20, 30, 84, 62}},     {5, 0, {15, 30, 79, 62}},
      {50, 0, {0, 30, 64, 62}},       {10, 0, {0, 30, 64, 62}},       {0, -50, {0, 80, 64, 112}},
      {0, -10, {0, 80, 64, 112}},     {0, 100, {0, 0, 64, 32}},       {-130, 0, {130, 0, 194, 32}},
      {-10, 0, {140, 0, 204, 32}},    {-10, 0, {140, 0, 204, 32}},
  };
  POINT pt = Centre();
  d.MoveTo(pt);
  // The press starts the drag and fixes the point from which the first step is measured.
  d.ButtonDown(pt);
  EXPECT_TRUE(Pan()->IsDragging());
  int i = 0;
  for (const Step& s : steps) {
    // The pointer position adds up over the steps, and each move counts from the one before. It
    // soon lies outside the control, even at negative coordinates, so the drag must go on there.
    pt.x += s.dx;
    pt.y += s.dy;
    d.MoveTo(pt);
    const RECT got = Pan()->GetSourceRect();
    EXPECT_EQ(got.left, s.source.left) << "step " << i;
    EXPECT_EQ(got.top, s.source.top) << "step " << i;
    EXPECT_EQ(got.right, s.source.right) << "step " << i;
    EXPECT_EQ(got.bottom, s.source.bottom) << "step " << i;
    ++i;
  }
  // The string to draw follows the source rectangle, including the right edge of 204 on a picture
  // 200 wide.
  EXPECT_STREQ(Pan()->GetDrawString(), L"file='wide.png' source='140,0,204,32'");
  d.ButtonUp(pt);
  EXPECT_FALSE(Pan()->IsDragging());
  EXPECT_EQ(Pan()->GetButtonState() & (UISTATE_PUSHED | UISTATE_CAPTURED), 0u);
  EXPECT_EQ(m_heard.Count(L"click", L"pan"), 0) << "letting go ends the drag without a click";
  // Another 30 pixels to the left with the button up must leave the source at 140.
  d.MoveTo(POINT{pt.x - 30, pt.y});
  EXPECT_EQ(Pan()->GetSourceRect().left, 140) << "no drag after the release";
  // The part past the picture's edge is cut: the picture's last column fills the rest.
  ASSERT_TRUE(d.SavePng(controlstest::Artifact("panels-handimgselectbutton-dragged.png").c_str()));
  EXPECT_EQ(ShownAt(2, 5).x, 141);
  EXPECT_EQ(ShownAt(2, 5).y, 5);
}

// This button has the same large picture, so an enabled one would have moved to 20,10 with these
// steps.
TEST_F(HandImgSelectButtonTest, ADisabledButtonKeepsItsPictureStill) {
  CUITestDriver& d = m_host.Driver();
  const POINT at = Centre(L"off");
  d.MoveTo(at);
  d.ButtonDown(at);
  d.MoveTo(POINT{at.x - 20, at.y - 10});
  d.ButtonUp(POINT{at.x - 20, at.y - 10});
  EXPECT_FALSE(Pan(L"off")->IsDragging());
  EXPECT_EQ(Pan(L"off")->GetSourceRect().left, 0);
  EXPECT_EQ(Pan(L"off")->GetButtonState() & UISTATE_PUSHED, 0u);
}

TEST_F(HandImgSelectButtonTest, EnterAndLeaveAreTold) {
  m_host.Driver().MoveTo(Centre());
  EXPECT_NE(Pan()->GetButtonState() & UISTATE_HOT, 0u);
  m_host.Driver().MoveTo(POINT{2, 2});
  EXPECT_EQ(Pan()->GetButtonState() & UISTATE_HOT, 0u);
  // Counting exactly one of each also shows that a single crossing does not raise a notice twice.
  EXPECT_EQ(m_heard.Count(L"msenter", L"pan"), 1);
  EXPECT_EQ(m_heard.Count(L"msleave", L"pan"), 1);
}

TEST(HandImgSelectButtonCursorTest, NamesTheSystemCursors) {
  struct Case {
    const wchar_t* value;
    int id;
  };
  // The numbers are the ids of the Windows system cursors, such as IDC_ARROW 32512 and IDC_HAND
  // 32649. They are not without gaps: 32647 has no name here.
  const Case cases[] = {{L"arrow", 32512}, {L"ibeam", 32513},    {L"wait", 32514},     {L"cross", 32515},
                        {L"uparrow", 32516}, {L"size", 32640},   {L"icon", 32641},     {L"sizenwse", 32642},
                        {L"sizenesw", 32643}, {L"sizewe", 32644}, {L"sizens", 32645},  {L"sizeall", 32646},
                        {L"no", 32648},     {L"hand", 32649}};
  for (const Case& c : cases) {
    // A new button for each row keeps an id from an earlier row from passing as the answer.
    CHandImgSelectButtonUI b;
    b.SetAttribute(L"Cursor", c.value);
    EXPECT_EQ(b.GetCursor(), c.id) << platform::WideToUtf8(c.value);
    // The name is known, "pointer" is not, so the id set just before must survive. The attribute
    // is spelled with a small letter this time, and both spellings reach the same setting.
    b.SetAttribute(L"cursor", L"pointer");
    EXPECT_EQ(b.GetCursor(), c.id) << "a name outside the table changes nothing";
  }
  CHandImgSelectButtonUI fresh;
  // 0 stands for no cursor of its own.
  EXPECT_EQ(fresh.GetCursor(), 0);
}

// The panning button and the record-mode button in each state, side by side: the panning
// button's picture is clear but for a stripe at its left, so its state colour shows beside it.
TEST(PictureButtonStatesTest, PaintsEveryStateAndSavesThem) {
  controlstest::ScratchSkin skin("buttonstates");
  // Outside the stripe the pixels are 0, fully transparent, so the state colour shows through. The
  // picture is twice the control's size, which makes the panning button show its top left 64 by 32
  // unscaled, with the stripe in columns 0 to 15.
  skin.WritePng("stripe.png", 128, 64, [](int x, int) { return x < 16 ? kAccent : 0u; });
  controlstest::ControlTags tags;
  CHeadlessHost host;
  const std::wstring look = L"width='64' height='32' bkcolor='#FF2A2E37' hotbkcolor='#FF343945' "
                            L"pushedbkcolor='#FF0090AD' disabledbkcolor='#FF1D2027'";
  std::wstring xml = L"<Window><VerticalLayout bkcolor='#FF15171C' inset='8,8,8,8' childpadding='8'>";
  for (const wchar_t* kind : {L"HandImgSelectButton", L"RedioMacroButton"}) {
    xml += L"<HorizontalLayout height='32' childpadding='8'>";
    for (const wchar_t* state : {L"normal", L"hot", L"pushed", L"disabled"}) {
      // Both kinds get the same attributes, so one markup line serves them. The name is the kind
      // and the state joined, which the lookups below rebuild.
      xml += std::wstring(L"<") + kind + L" name='" + kind + L"_" + state + L"' " + look +
             L" handimage='stripe.png' redioimage='stripe.png'" +
             (std::wstring(state) == L"disabled" ? L" enabled='false'" : L"") + L"/>";
    }
    xml += L"</HorizontalLayout>";
  }
  xml += L"</VerticalLayout></Window>";
  ASSERT_NE(host.Load(xml.c_str(), &tags, 304, 88), nullptr);
  host.Driver().Paint();
  struct Case {
    const wchar_t* state;
    UINT bits;
    DWORD ground;
  };
  const Case cases[] = {{L"normal", 0, kRaised},
                        {L"hot", UISTATE_HOT, kHover},
                        {L"pushed", UISTATE_HOT | UISTATE_PUSHED | UISTATE_CAPTURED, kPressed},
                        {L"disabled", 0, kDisabled}};
  for (const wchar_t* kind : {L"HandImgSelectButton", L"RedioMacroButton"}) {
    for (const Case& c : cases) {
      // Both kinds are buttons underneath, so the common base class is enough to set the state.
      auto* b = static_cast<CButtonUI*>(host.Manager().FindControl((std::wstring(kind) + L"_" + c.state).c_str()));
      ASSERT_NE(b, nullptr);
      // Normal and disabled have no bits to set and stay as the markup made them; the disabled
      // look comes from enabled='false'.
      if (c.bits != 0) b->SetButtonState(c.bits);
    }
  }
  ASSERT_TRUE(host.Driver().SavePng(controlstest::Artifact("panels-picture-buttons-states.png").c_str()));
  for (const wchar_t* kind : {L"HandImgSelectButton", L"RedioMacroButton"}) {
    const bool pan = std::wstring(kind) == L"HandImgSelectButton";
    for (const Case& c : cases) {
      const std::wstring name = std::wstring(kind) + L"_" + c.state;
      const RECT& rc = host.Manager().FindControl(name.c_str())->GetPos();
      // Column 40 is clear of the stripe and column 6 below is inside it, so one pixel tells the
      // state and the other whether the picture was drawn.
      EXPECT_EQ(Rgb(host.Driver().GetPixel(rc.left + 40, rc.top + 16)), Rgb(c.ground)) << platform::WideToUtf8(name);
      // Only the panning button draws its picture; the record image is kept, not drawn.
      EXPECT_EQ(Rgb(host.Driver().GetPixel(rc.left + 6, rc.top + 16)), Rgb(pan ? kAccent : c.ground))
          << platform::WideToUtf8(name);
    }
  }
}

// A window of the kit, so that the button can change the window's cursor.
class CCursorWnd : public WindowImplBase {
 public:
  // The window asks here for the tags it builds, and the test's tag factory supplies the picture
  // button.
  CControlUI* CreateControl(LPCTSTR pstrClass) override { return m_tags.CreateControl(pstrClass); }

 protected:
  // The markup itself is returned in place of a file name. Three buttons of 100 pixels fill the
  // width of 300, so x at 50, 150 and 250 falls on hand, plain and off in turn.
  CDuiString GetSkinFile() override {
    return CDuiString(L"<Window size='300,100'><HorizontalLayout>"
                      L"<HandImgSelectButton name='hand' width='100' cursor='hand'/>"
                      L"<HandImgSelectButton name='plain' width='100'/>"
                      L"<HandImgSelectButton name='off' width='100' cursor='sizeall' enabled='false'/>"
                      L"</HorizontalLayout></Window>");
  }
  LPCTSTR GetWindowClassName() const override { return L"CursorTestWnd"; }

 private:
  controlstest::ControlTags m_tags;
};

TEST(HandImgSelectButtonCursorTest, TheWindowShowsTheCursorWhileThePointerIsOverTheButton) {
  CCursorWnd wnd;
  ASSERT_NE(wnd.Create(nullptr, L"cursor", UI_WNDSTYLE_DIALOG, 0, 0, 0, 300, 100), nullptr);
  // The window is painted once so that the buttons have their places before the pointer moves over
  // them.
  wnd.GetPaintManager().Paint();
  CHeadlessScreen& screen = GetHeadlessScreen();
  // The state is read again at every call, since each pointer move may change it.
  auto cursor = [&] { return screen.State(wnd.GetHWND())->systemCursor; };
  screen.MouseMove(wnd.GetHWND(), 50, 50, false);
  EXPECT_EQ(cursor(), 32649) << "the hand over the button";
  screen.MouseMove(wnd.GetHWND(), 150, 50, false);
  EXPECT_EQ(cursor(), 0) << "the arrow again after it, over a button without a cursor of its own";
  // The cursor was 0 before this move too, so what is shown is that the sizeall of a disabled
  // button is not applied.
  screen.MouseMove(wnd.GetHWND(), 250, 50, false);
  EXPECT_EQ(cursor(), 0) << "a disabled button shows none";
  // Going back to the hand first gives the leave below something to undo; from the disabled button
  // the cursor would be 0 already.
  screen.MouseMove(wnd.GetHWND(), 40, 40, false);
  EXPECT_EQ(cursor(), 32649);
  screen.MouseLeave(wnd.GetHWND());
  EXPECT_EQ(cursor(), 0);
  // The window is closed while its object still exists, since both end with this scope.
  wnd.DestroyWindow();
}

TEST(RedioMacroButtonTest, IsAButtonThatKeepsItsRecordImage) {
  CRedioMacroButtonUI b;
  EXPECT_STREQ(b.GetClass(), L"RedioMacroButton");
  EXPECT_EQ(b.GetInterface(L"RedioMacroButton"), &b);
  EXPECT_NE(b.GetInterface(L"Button"), nullptr);
  EXPECT_EQ(b.GetInterface(L"Option"), nullptr);
  // The image text is stored as written and found under a name with capitals. No file is needed,
  // because the picture is not drawn.
  b.SetAttribute(L"RedioImage", L"file='macro/redio.png'");
  EXPECT_STREQ(b.GetRedioImage(), L"file='macro/redio.png'");
  // An attribute that is not the record image goes on to the plain button, which must still take
  // its own images.
  b.SetAttribute(L"normalimage", L"n.png");
  EXPECT_STREQ(b.GetNormalImage(), L"n.png") << "other attributes are the button's";
}

}  // namespace
