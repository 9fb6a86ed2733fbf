/*
 * Fills the skin popup with swatches and turns a click on one into a broadcast notice for the
 * attached receivers. The constructor creates the window, InitWindow adds the swatches and places
 * it, and Notify then hands clicks to OnSkinClick, which tells the buttons apart by name. Losing
 * the focus closes the popup and the final message deletes the object, so it has to come from new.
 * g_openSkinFrame, shared by the constructor, the destructor and Current, names the newest popup.
 */
#include "app/SkinFrame.h"

#include <utility>

#include "app/IniFile.h"
#include "app/SkinObserver.h"
#include "platform/FileDialog.h"
#include "platform/Text.h"
#include "uikit/UIButton.h"
#include "uikit/UIContainer.h"
#include "uikit/UIControl.h"
#include "uikit/UITabLayout.h"

using namespace DuiLib;

namespace {

CSkinFrame* g_openSkinFrame = nullptr;

// The swatches the popup offers: every picture button and every colour button shares its name,
// which is what a click is told apart by; the picture's name is the button's user data.
const wchar_t* const kPictures[] = {L"common/skin/bg_slate.png", L"common/skin/bg_teal.png", L"common/skin/bg_ember.png"};
// A colour goes in as attribute text and comes back through GetBkColor on a click, so these
// buttons need no user data.
const wchar_t* const kColours[] = {L"0xFF15171C", L"0xFF1B2230", L"0xFF10262B", L"0xFF261A1F", L"0xFF202420", L"0xFF23202B"};

// A skin without the list gets no swatches; the test comes before new, so no button is left
// without a parent.
void AddSwatch(CContainerUI* list, const std::wstring& attributes) {
  if (list == nullptr) return;
  auto* button = new CButtonUI;
  button->ApplyAttributeList(attributes.c_str());
  list->Add(button);
}

}  // namespace

CSkinFrame::CSkinFrame(HWND owner, CControlUI* anchor, std::string iniPath)
    : m_owner(owner), m_anchor(anchor), m_iniPath(std::move(iniPath)) {
  // One popup at a time: a new one replaces the one still open.
  if (g_openSkinFrame != nullptr) g_openSkinFrame->Close(0);
  g_openSkinFrame = this;
  // The popup takes the focus when it opens, so that a click anywhere else takes it away and
  // closes the popup (a popup that never had the focus would never hear that it lost it).
  if (Create(nullptr, L"skinframe", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW | WS_EX_TOPMOST) != nullptr) {
    ShowWindow(true, true);
  }
}

CSkinFrame::~CSkinFrame() {
  // A replaced popup may be destroyed after its successor has registered itself; clearing without
  // this test would then lose the open one.
  if (g_openSkinFrame == this) g_openSkinFrame = nullptr;
}

CSkinFrame* CSkinFrame::Current() { return g_openSkinFrame; }

void CSkinFrame::InitWindow() {
  auto* pictures = static_cast<CContainerUI*>(m_pm.FindControl(L"skin_image_list"));
  for (const wchar_t* picture : kPictures) {
    AddSwatch(pictures, std::wstring(L"name=\"skin_image_btn\" width=\"88\" height=\"64\" bordercolor=\"0xFF3A3F4B\" "
                                     L"bordersize=\"1\" hotbordercolor=\"0xFF00B4D8\" userdata=\"") +
                            picture + L"\" bkimage=\"" + picture + L"\"");
  }
  auto* colours = static_cast<CContainerUI*>(m_pm.FindControl(L"skin_color_list"));
  for (const wchar_t* colour : kColours) {
    AddSwatch(colours, std::wstring(L"name=\"skin_color_btn\" width=\"40\" height=\"40\" bordercolor=\"0xFF3A3F4B\" "
                                    L"bordersize=\"1\" hotbordercolor=\"0xFF00B4D8\" borderround=\"4,4\" bkcolor=\"") +
                           colour + L"\"");
  }
  PositionBelowButton();
}

// Lines up the right edges and puts the popup's top at the anchor's bottom: an anchor with right
// 600 and bottom 40 and a popup 250 wide give the corner (350, 40), which the owner turns into
// screen coordinates.
void CSkinFrame::PositionBelowButton() {
  if (m_anchor == nullptr) return;
  CWindowWnd* owner = CWindowWnd::FromHandle(m_owner);
  const RECT& anchor = m_anchor->GetPos();
  const SIZE size = m_pm.GetInitSize();
  POINT corner{anchor.right - size.cx, anchor.bottom};
  if (owner != nullptr) corner = owner->ClientToScreen(corner);
  SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CSkinFrame::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_KILLFOCUS || (uMsg == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE)) {
    // Gone as soon as the user is elsewhere.
    if (!m_closing) {
      // Set before Close, because one loss of focus can bring both messages, even during the
      // closing; the second must not close again.
      m_closing = true;
      Close(0);
    }
    return 0;
  }
  return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

void CSkinFrame::OnFinalMessage(HWND hWnd) {
  WindowImplBase::OnFinalMessage(hWnd);
  // Has to stay last: no member may be touched after it.
  delete this;
}

void CSkinFrame::Notify(TNotifyUI& msg) {
  if (msg.sType == DUI_MSGTYPE_CLICK) OnSkinClick(msg.pSender);
}

void CSkinFrame::SelectTab(int page) {
  if (auto* tab = static_cast<CTabLayoutUI*>(m_pm.FindControl(L"skin_tab"))) tab->SelectItem(page);
}

// FLAGS is "1" for a picked swatch picture and "0" for the reset; an empty path turns the noting
// off.
void CSkinFrame::NoteInIni(const char* flags, const CDuiString& image) {
  if (m_iniPath.empty()) return;
  inifile::WriteString(m_iniPath, "SKINIMAGE", "FLAGS", flags);
  inifile::WriteString(m_iniPath, "SKINIMAGE", "IMAGE", platform::WideToUtf8(image.str()));
}

void CSkinFrame::ChooseCustomImage() {
  platform::FileDialogRequest request;
  request.mode = platform::FileDialogMode::Open;
  request.filters = {{L"(*.png)", L"*.png"}, {L"(*.*)", L"*.*"}};
  std::wstring chosen;
  // A cancelled choice changes nothing. The chooser may take the focus and so close the popup,
  // which is why the lines below use only locals and a free function.
  if (platform::GetFileChooser().Choose(request, chosen) != platform::FileDialogResult::Chosen || chosen.empty()) return;
  SkinChangedParam notice;
  notice.bColor = false;
  notice.bgimage = CDuiString(chosen.c_str());
  BroadcastSkinChanged(notice);
}

void CSkinFrame::OnSkinClick(CControlUI* sender) {
  if (sender == nullptr) return;
  const CDuiString name = sender->GetName();
  SkinChangedParam notice;
  if (name.CompareNoCase(L"skin_image_btn") == 0) {
    notice.bgimage = sender->GetUserData();
    // The receivers run inside this call and NoteInIni reads m_iniPath afterwards, so no receiver
    // may destroy the popup.
    BroadcastSkinChanged(notice);
    NoteInIni("1", notice.bgimage);
  } else if (name.CompareNoCase(L"skin_color_btn") == 0) {
    notice.bColor = true;
    notice.bkcolor = sender->GetBkColor();
    BroadcastSkinChanged(notice);
  } else if (name.CompareNoCase(L"skin_color") == 0) {
    SelectTab(1);
  } else if (name.CompareNoCase(L"skin_image") == 0) {
    SelectTab(0);
  } else if (name.CompareNoCase(L"skin_reset") == 0) {
    notice.bgimage = CDuiString(kDefaultImage);
    BroadcastSkinChanged(notice);
    NoteInIni("0", notice.bgimage);
  } else if (name.CompareNoCase(L"skin_Custom") == 0) {
    ChooseCustomImage();
  }
}
