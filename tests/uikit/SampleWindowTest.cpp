// A small window of every kind of control the kit paints, saved as a PNG for a person to look
// at (artifacts/uikit-sample.png and, at 144 DPI, uikit-sample-144.png in the build tree).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "UiTestSupport.h"
#include "platform/Text.h"

using namespace DuiLib;

namespace {

// A skin held in a string is laid out in a headless window, painted, and saved as a picture at two
// resolutions. Besides writing the pictures, the test compares a few pixels with colours named in
// the skin and checks the size of the scaled surface. The checks repeat the skin's colours,
// control names and window size, so a change to one of these in the string needs the same change
// in the test.
constexpr const wchar_t* kSampleSkin =
    L"<Window size='480,300'>"
    L"<Font id='0' name='DejaVu Sans' size='14' default='true'/>"
    L"<Font id='1' name='DejaVu Sans' size='18' bold='true'/>"
    L"<Default name='Button' value='height=&quot;32&quot; width=&quot;96&quot; bkcolor=&quot;#FF2A2E37&quot; "
    L"hotbkcolor=&quot;#FF343945&quot; pushedbkcolor=&quot;#FF0090AD&quot; textcolor=&quot;#FFE6E8EC&quot; "
    L"borderround=&quot;8,8&quot; disabledtextcolor=&quot;#FF5C6370&quot;'/>"
    L"<Default name='Option' value='height=&quot;32&quot; width=&quot;96&quot; bkcolor=&quot;#FF2A2E37&quot; "
    L"selectedbkcolor=&quot;#FF00B4D8&quot; textcolor=&quot;#FF9AA1AD&quot; selectedtextcolor=&quot;#FF15171C&quot;'/>"
    L"<VerticalLayout name='root' bkcolor='#FF15171C' inset='16,16,16,16' childpadding='16'>"
    L"<HorizontalLayout height='48' bkcolor='#FF1D2027' inset='16,0,16,0'>"
    L"<Label name='title' text='LOMAR TZ40 PRO' font='1' textcolor='#FFE6E8EC'/>"
    L"<Control name='icon' width='32' height='32' padding='0,8,0,8' bkimage=\"file='icon.png' corner='4,4,4,4'\"/>"
    L"</HorizontalLayout>"
    L"<HorizontalLayout height='32' childpadding='8'>"
    L"<Button name='ok' text='Confirm' bkcolor='#FF00B4D8' textcolor='#FF15171C'/>"
    L"<Button name='cancel' text='Cancel'/><Button name='off' text='Disabled' enabled='false'/>"
    L"</HorizontalLayout>"
    L"<HorizontalLayout height='32'>"
    L"<Option name='tab_light' group='tabs' text='Lighting' selected='true'/>"
    L"<Option name='tab_keys' group='tabs' text='Keys'/><Option name='tab_macro' group='tabs' text='Macros'/>"
    L"</HorizontalLayout>"
    L"<Label name='hint' text='Labels are sentence case and read well at 96 DPI; long ones end in an ellipsis when cut.' "
    L"textcolor='#FF9AA1AD' endellipsis='true' height='20'/>"
    L"<Text name='body' text='A text control breaks its lines at words, so a long sentence wraps onto the next line "
    L"inside its box.' textcolor='#FFE6E8EC' bordersize='1' bordercolor='#FF3A3F4B' textpadding='8,4,8,4'/>"
    L"</VerticalLayout></Window>";

// A round line icon in the accent colour on a clear ground.
void WriteIcon(const uitest::ScratchSkin& skin) {
  // The centre of a 32 pixel square is 15.5 on each axis. Pixel (27, 15) is about 11.5 away and
  // falls in the ring; pixel (15, 15) is about 0.7 away and stays transparent.
  skin.WritePng("icon.png", 32, 32, [](int x, int y) {
    const double d = std::hypot(x - 15.5, y - 15.5);
    return (d > 10 && d < 14) ? 0xFF00B4D8u : 0u;
  });
}

// Only puts the path together under the build tree; it creates nothing on disk.
std::filesystem::path Artifact(const char* name) { return std::filesystem::path(LOMAR_BINARY_DIR) / "artifacts" / name; }

TEST(SampleWindowTest, SavesAPictureOfTheSampleSkin) {
  uitest::ScratchSkin skin("sample");
  WriteIcon(skin);
  CHeadlessHost host;
  ASSERT_NE(host.Load(kSampleSkin), nullptr);
  // The hover comes before the save, so that both the picture and the pixel check below show the
  // button's hot colour.
  host.Driver().Hover(L"cancel");
  const std::filesystem::path out = Artifact("uikit-sample.png");
  // The driver takes a wide path, so the narrow one is converted from UTF-8 first.
  ASSERT_TRUE(host.Driver().SavePng(platform::Utf8ToWide(out.string()).c_str()));
  ASSERT_TRUE(std::filesystem::exists(out));
  // The window's background, the selected tab in the accent colour, the hovered button.
  CUITestDriver& d = host.Driver();
  // This point lies within the root layout's 16 pixel inset, where no child covers the background.
  EXPECT_EQ(d.GetPixel(2, 2), 0xFF15171Cu);
  const RECT& tab = host.Manager().FindControl(L"tab_light")->GetPos();
  // The Option default sets no rounded border, so a point close to the corner already has the fill
  // colour.
  EXPECT_EQ(d.GetPixel(tab.left + 2, tab.top + 2), 0xFF00B4D8u);
  const RECT& cancel = host.Manager().FindControl(L"cancel")->GetPos();
  // Buttons have rounded corners, so the sample is taken half way along the top edge, not near a
  // corner.
  EXPECT_EQ(d.GetPixel((cancel.left + cancel.right) / 2, cancel.top + 2), 0xFF343945u);

  host.Manager().SetDPI(144);
  const std::filesystem::path out144 = Artifact("uikit-sample-144.png");
  ASSERT_TRUE(host.Driver().SavePng(platform::Utf8ToWide(out144.string()).c_str()));
  // 144 DPI is 1.5 times 96, so 480 by 300 becomes 720 by 450.
  EXPECT_EQ(host.Backend().GetWidth(), 720);
  EXPECT_EQ(host.Backend().GetHeight(), 450);
}

}  // namespace
