// Progress bars and scroll bars on their own, in a headless host.
#include <gtest/gtest.h>

#include "uikit/UIHeadlessHost.h"
#include "uikit/UIList.h"
#include "uikit/UIListLabelElement.h"
#include "uikit/UIProgress.h"
#include "uikit/UIScrollBar.h"
#include "uikit/UIWindowControls.h"

using namespace DuiLib;

TEST(ProgressBar, FillsItsValueShareHorizontallyFromTheLeftOrVerticallyFromTheBottom) {
  RegisterWindowControls();
  struct Case {
    const wchar_t* hor;
    int value;
    POINT filled;
    POINT empty;
  };
  // A 100 x 100 bar from 0 to 200.
  const Case cases[] = {
      {L"true", 100, {40, 50}, {60, 50}},
      {L"true", 150, {70, 50}, {80, 50}},
      {L"false", 50, {50, 80}, {50, 70}},
      {L"false", 200, {50, 1}, {-1, -1}},
  };
  for (const auto& c : cases) {
    CHeadlessHost host;
    const std::wstring xml = std::wstring(L"<Window><Progress name='p' min='0' max='200' hor='") + c.hor +
                             L"' bkcolor='#FF000000' forecolor='#FF00FF00' value='" + std::to_wstring(c.value) +
                             L"'/></Window>";
    ASSERT_NE(host.Load(xml.c_str(), nullptr, 100, 100), nullptr);
    host.Driver().Paint();
    EXPECT_EQ(host.Backend().GetPixel(c.filled.x, c.filled.y), 0xFF00FF00u) << c.hor << " " << c.value;
    if (c.empty.x >= 0) {
      EXPECT_EQ(host.Backend().GetPixel(c.empty.x, c.empty.y), 0xFF000000u) << c.hor << " " << c.value;
    }
  }
}

TEST(ProgressBar, ValueStaysInsideTheRange) {
  CProgressUI bar;
  bar.SetMaxValue(50);
  bar.SetValue(80);
  EXPECT_EQ(bar.GetValue(), 50);
  bar.SetMinValue(10);
  bar.SetValue(-5);
  EXPECT_EQ(bar.GetValue(), 10);
  bar.SetMaxValue(5);  // a max below the min moves the min with it
  EXPECT_EQ(bar.GetMinValue(), 5);
  EXPECT_EQ(bar.GetValue(), 5);
}

TEST(ScrollBar, DraggingTheThumbAndPressingTheTrackScrollTheList) {
  RegisterWindowControls();
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"<Window><List name='list' itemheight='20' vscrollbarstyle='width=\"10\"'/></Window>", nullptr,
                      100, 100),
            nullptr);
  auto* list = static_cast<CListUI*>(host.Manager().FindControl(L"list"));
  for (int i = 0; i < 20; ++i) {
    auto* row = new CListLabelElementUI;
    row->SetText(std::to_wstring(i).c_str());
    list->Add(row);
  }
  host.Driver().Paint();
  CScrollBarUI* bar = list->GetVerticalScrollBar();
  ASSERT_TRUE(bar->IsVisible());
  EXPECT_EQ(bar->GetScrollRange(), 300) << "400 of rows in a 100 high list";
  const RECT thumb = bar->GetThumbRect();
  EXPECT_EQ(thumb.bottom - thumb.top, 25) << "the thumb shows the visible share";
  // Drag the thumb by 15 pixels: 15 of the 75 free pixels is a fifth of the range.
  const POINT start{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
  host.Driver().ButtonDown(start);
  host.Driver().MoveTo(POINT{start.x, start.y + 15});
  host.Driver().ButtonUp(POINT{start.x, start.y + 15});
  EXPECT_EQ(bar->GetScrollPos(), 60);
  EXPECT_EQ(list->GetScrollPos().cy, 60);
  EXPECT_EQ(list->GetItemAt(3)->GetPos().top, 0) << "the rows moved up with it";
  // A press below the thumb pages down by the visible height.
  host.Driver().ClickAt(POINT{start.x, 95});
  EXPECT_EQ(bar->GetScrollPos(), 160);
  bar->SetScrollPos(1000);
  EXPECT_EQ(bar->GetScrollPos(), 300) << "held at the range";
  bar->SetScrollPos(-10);
  EXPECT_EQ(bar->GetScrollPos(), 0);
}
