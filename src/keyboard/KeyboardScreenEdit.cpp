// The keyboard page's screen editing: the editor window, selecting a frame, undo, clear, invert,
// colours, the tool and pen size, and the frame interval.
#include <algorithm>
#include <cwchar>

#include "keyboard/MorvantaKeyboardDevice.h"
#include "keyboard/ScreenViewControlUI.h"
#include "keyboard/ScreenWnd.h"
#include "uikit/UICombo.h"
#include "uikit/UIContainer.h"
#include "uikit/UIManager.h"
#include "uikit/UIOption.h"
#include "uikit/UITabLayout.h"
#include "uikit/UIWindowScreen.h"

using namespace DuiLib;

namespace {

// Keeps two copies of the picture being edited in step: the grid of m_screenWnd and the
// ScreenFrame in the thumbnail of m_currentFrame. SelectFrame brings a thumbnail's pixels and
// colours into the editor; the single-frame edits then change the grid, repaint it and write it
// back through CopyEditorToFrame, so that the thumbnail and SaveAllFrames see the result. The
// edits on all frames change the grid and each thumbnail separately. The page's controls may be
// missing and m_screenWnd is null until CreateScreenWindow has run, so both are tested before use.
std::uint32_t ToArgb(const ScreenRgb& c) {
  return 0xFF000000u | (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) | c.b;
}

// Drops the alpha byte, since ScreenRgb has no place for it: 0xFF123456 gives r 0x12, g 0x34, b
// 0x56, and ToArgb turns that back into the same value.
ScreenRgb FromArgb(std::uint32_t argb) {
  return {static_cast<std::uint8_t>((argb >> 16) & 0xFF), static_cast<std::uint8_t>((argb >> 8) & 0xFF),
          static_cast<std::uint8_t>(argb & 0xFF)};
}

// Gives -1 when the control is missing or is no combo, so callers treat a negative index as "no
// choice" and leave the editor's setting alone.
int ComboSelection(CControlUI* c) {
  auto* combo = c != nullptr ? static_cast<CComboUI*>(c->GetInterface(L"Combo")) : nullptr;
  return combo != nullptr ? combo->GetCurSel() : -1;
}

void SelectComboItem(CControlUI* c, int index) {
  auto* combo = c != nullptr ? static_cast<CComboUI*>(c->GetInterface(L"Combo")) : nullptr;
  if (combo != nullptr) combo->SelectItem1(index, false, false);
}

void SetOption(CControlUI* c, bool selected) {
  auto* option = c != nullptr ? static_cast<COptionUI*>(c->GetInterface(L"Option")) : nullptr;
  if (option != nullptr) option->Selected(selected, false);
}

// Inverting a frame turns every pixel's colour into its complement and lit pixels unlit and back.
void InvertPixels(std::vector<ScreenPixel>& pixels) {
  // A pixel of 200, 0, 255 that is lit becomes 55, 255, 0 unlit. Colours return after a second
  // pass, and the lit flag is always left as exactly 0 or 1.
  for (ScreenPixel& p : pixels) {
    p.r = static_cast<std::uint8_t>(255 - p.r);
    p.g = static_cast<std::uint8_t>(255 - p.g);
    p.b = static_cast<std::uint8_t>(255 - p.b);
    p.lit = p.lit != 0 ? 0 : 1;
  }
}

}  // namespace

void CMorvantaKeyboardDevice::CreateScreenWindow(HWND parent, int dpi) {
  // A second call while the window exists changes nothing, so the grid being edited survives it.
  if (m_screenWnd) return;
  m_screenWnd = std::make_unique<ScreenWnd>();
  m_screenWnd->SetNotifyWindow(parent);
  m_screenWnd->SetDpi(dpi);
  m_screenWnd->Create(parent, L"ScreenWnd", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, WS_EX_TOOLWINDOW);
  PlaceScreenWindow();
  // The combos show what the editor starts with: the pen, a pen of one cell, the current slot.
  SelectComboItem(ScreenControl(m_toolCombo, L"Screen_tool_combo_Select"), 0);
  SelectComboItem(ScreenControl(m_pixelSizeCombo, L"Pixel_size_combo_Select"), 0);
  SelectComboItem(ScreenControl(m_slotCombo, L"screen_mode_combo_Select"), m_screenSlot);
}

// Takes the thumbnails away with the window and puts the tool and size combos back to their first
// items, which is also how CreateScreenWindow starts. The frame count falls back to 1, the lowest
// count that DeleteFrame leaves.
void CMorvantaKeyboardDevice::DestroyScreenWindow() {
  if (!m_screenWnd) return;
  RemoveThumbnails();
  m_frameCount = 1;
  SelectComboItem(ScreenControl(m_toolCombo, L"Screen_tool_combo_Select"), 0);
  SelectComboItem(ScreenControl(m_pixelSizeCombo, L"Pixel_size_combo_Select"), 0);
  // The native window goes first, while the ScreenWnd object behind it still exists; the reset
  // then frees the object.
  if (m_screenWnd->GetHWND() != nullptr) m_screenWnd->DestroyWindow();
  m_screenWnd.reset();
}

HWND CMorvantaKeyboardDevice::GetScreenWindow() const { return m_screenWnd ? m_screenWnd->GetHWND() : nullptr; }

void CMorvantaKeyboardDevice::PlaceScreenWindow() {
  if (m_screenWnd) ScreenWnd::PlaceOverParent(*m_screenWnd);
}

void CMorvantaKeyboardDevice::ShowScreenFramePage() {
  CControlUI* c = ScreenControl(m_screenSwitch, L"screen_function_switch");
  auto* tab = c != nullptr ? static_cast<CTabLayoutUI*>(c->GetInterface(L"TabLayout")) : nullptr;
  if (tab != nullptr) tab->SelectItem(0);
}

void CMorvantaKeyboardDevice::SelectScreenFunctionPage(int page) {
  if (page != 0 && page != 1) return;
  CControlUI* c = ScreenControl(m_screenSwitch, L"screen_function_switch");
  auto* tab = c != nullptr ? static_cast<CTabLayoutUI*>(c->GetInterface(L"TabLayout")) : nullptr;
  if (tab == nullptr) return;
  tab->SelectItem(page);
  // The two options act as a pair: exactly one of them is marked, and it follows the page just
  // shown.
  SetOption(ScreenControl(m_frameOption, L"frame_option"), page == 0);
  SetOption(ScreenControl(m_uploadingOption, L"uploading_option"), page == 1);
}

void CMorvantaKeyboardDevice::RepaintEditor() {
  if (m_screenWnd) m_screenWnd->Repaint();
}

void CMorvantaKeyboardDevice::CopyFrameToEditor(const ScreenFrame& frame) {
  if (m_screenWnd) m_screenWnd->Grid() = frame.pixels;
}

// Fills only the editor from the thumbnail. The swatches, the option marks, m_currentFrame and the
// undo snapshots stay as they are; SelectFrame is the method that moves those as well.
void CMorvantaKeyboardDevice::ShowFrameInEditor(int index) {
  CScreenViewControlUI* thumb = FrameThumbnail(index);
  if (thumb == nullptr || !m_screenWnd) return;
  CopyFrameToEditor(thumb->Frame());
  m_screenWnd->PenColour() = thumb->Frame().pen;
  m_screenWnd->BackgroundColour() = thumb->Frame().background;
  RepaintEditor();
}

void CMorvantaKeyboardDevice::SelectFrame(int index) {
  CContainerUI* tab = FrameContainer();
  if (tab == nullptr || index < 0 || index >= tab->GetCount()) return;
  // Must be set before the colour setters below, because they write into the thumbnail of
  // m_currentFrame. With the old index, the new frame's colours would land in the frame being
  // left.
  m_currentFrame = index;
  for (int i = 0; i < tab->GetCount(); ++i) SetOption(tab->GetItemAt(i), i == index);
  CScreenViewControlUI* thumb = FrameThumbnail(index);
  if (thumb == nullptr) return;
  CopyFrameToEditor(thumb->Frame());
  // A copy, because SetPenColour and SetBackgroundColour write to the thumbnail's own frame while
  // these values are still being read.
  const ScreenFrame frame = thumb->Frame();
  SetPenColour(ToArgb(frame.pen));
  SetBackgroundColour(ToArgb(frame.background));
  RepaintEditor();
  // Comes after the grid has been filled: ResetUndo takes its snapshots from the grid, so undo
  // cannot bring the previous frame's pixels into this one.
  ResetUndo();
}

void CMorvantaKeyboardDevice::CopyEditorToFrame() {
  CScreenViewControlUI* thumb = FrameThumbnail(m_currentFrame);
  if (thumb == nullptr || !m_screenWnd) return;
  thumb->Frame().pixels = m_screenWnd->Grid();
  thumb->Invalidate();
}

void CMorvantaKeyboardDevice::SetScreenPixel(int on, LPARAM position) {
  if (CScreenViewControlUI* thumb = FrameThumbnail(m_currentFrame)) thumb->SetPixelState(on != 0, position);
}

void CMorvantaKeyboardDevice::EnableScreenUndo() {
  if (CControlUI* undo = ScreenControl(m_undoBtn, L"screen_undo_btn")) undo->SetEnabled(true);
}

// Undo works on exactly two snapshots: [0] is the state to go back to, and the valid flag of [1]
// says whether there is an edit to take back. Here both hold the present grid and the flag is 0,
// so undo has nothing to do until the flag is set again.
void CMorvantaKeyboardDevice::ResetUndo() {
  if (m_screenWnd) {
    m_screenWnd->Snapshots().assign(2, ScreenSnapshot{m_screenWnd->Grid(), 0});
  }
  if (CControlUI* undo = ScreenControl(m_undoBtn, L"screen_undo_btn")) undo->SetEnabled(false);
}

void CMorvantaKeyboardDevice::UndoFrameEdit() {
  if (!m_screenWnd || m_screenWnd->Snapshots().size() != 2) return;
  auto& snaps = m_screenWnd->Snapshots();
  if (snaps[1].valid != 0) {
    m_screenWnd->Grid() = snaps[0].grid;
    // Both snapshots now hold the restored grid and the flag is cleared, so there is a single undo
    // step and a second call leaves the grid alone.
    snaps[1].grid = snaps[0].grid;
    snaps[1].valid = 0;
    RepaintEditor();
    CopyEditorToFrame();
  }
  if (CControlUI* undo = ScreenControl(m_undoBtn, L"screen_undo_btn")) undo->SetEnabled(false);
}

void CMorvantaKeyboardDevice::ClearFrame() {
  if (!m_screenWnd) return;
  const ScreenRgb bg = m_screenWnd->BackgroundColour();
  // Cleared cells take the background colour and are marked unlit, so ApplyBackgroundColour can
  // recolour them later.
  std::fill(m_screenWnd->Grid().begin(), m_screenWnd->Grid().end(), ScreenPixel{bg.r, bg.g, bg.b, 0});
  RepaintEditor();
  CopyEditorToFrame();
  SaveAllFrames();
}

void CMorvantaKeyboardDevice::ClearAllFrames() {
  if (!m_screenWnd) return;
  const ScreenRgb bg = m_screenWnd->BackgroundColour();
  std::fill(m_screenWnd->Grid().begin(), m_screenWnd->Grid().end(), ScreenPixel{bg.r, bg.g, bg.b, 0});
  RepaintEditor();
  for (int i = 0; i < m_frameCount; ++i) {
    CScreenViewControlUI* thumb = FrameThumbnail(i);
    // With fewer thumbnails than m_frameCount says, the count is taken from the container again
    // and the method ends without saving.
    if (thumb == nullptr) {
      CContainerUI* tab = FrameContainer();
      m_frameCount = tab != nullptr ? tab->GetCount() : 0;
      SetFrameCountLabel(m_frameCount);
      return;
    }
    // Each frame is cleared to its own background, while the editor's grid was cleared to the
    // editor's colour.
    const ScreenRgb own = thumb->Frame().background;
    std::fill(thumb->Frame().pixels.begin(), thumb->Frame().pixels.end(), ScreenPixel{own.r, own.g, own.b, 0});
    thumb->Invalidate();
  }
  SaveAllFrames();
}

void CMorvantaKeyboardDevice::InvertFrame() {
  if (!m_screenWnd) return;
  InvertPixels(m_screenWnd->Grid());
  RepaintEditor();
  CopyEditorToFrame();
}

void CMorvantaKeyboardDevice::InvertAllFrames() {
  if (!m_screenWnd) return;
  InvertPixels(m_screenWnd->Grid());
  RepaintEditor();
  for (int i = 0; i < m_frameCount; ++i) {
    CScreenViewControlUI* thumb = FrameThumbnail(i);
    if (thumb == nullptr) continue;
    // The loop reaches the current frame's thumbnail too. Calling CopyEditorToFrame before it
    // would invert that frame twice and so leave it unchanged.
    InvertPixels(thumb->Frame().pixels);
    thumb->Invalidate();
  }
  if (GetManager() != nullptr) GetManager()->Invalidate();
}

void CMorvantaKeyboardDevice::SelectScreenTool() {
  if (!m_screenWnd) return;
  const int item = ComboSelection(ScreenControl(m_toolCombo, L"Screen_tool_combo_Select"));
  if (item < 0) return;
  m_screenWnd->SetTool(item == 0 ? ScreenWnd::kPen : ScreenWnd::kEraser);
}

void CMorvantaKeyboardDevice::SelectPixelSize() {
  if (!m_screenWnd) return;
  const int item = ComboSelection(ScreenControl(m_pixelSizeCombo, L"Pixel_size_combo_Select"));
  // Items count from 0 and pen sizes from 1: item 0 is a pen of one cell, item 2 a pen of three.
  if (item >= 0) m_screenWnd->SetPenSize(item + 1);
}

// The swatch on the page is the source of the colour. The alpha byte is forced to 0xFF, and opaque
// white stands in when the swatch is missing.
std::uint32_t CMorvantaKeyboardDevice::GetPenColour() {
  CControlUI* swatch = FindPageControl(L"Pen_Color_Opation");
  return swatch != nullptr ? (swatch->GetBkColor() | 0xFF000000u) : 0xFFFFFFFFu;
}

std::uint32_t CMorvantaKeyboardDevice::GetBackgroundColour() {
  CControlUI* swatch = FindPageControl(L"Bkground_Color_Opation");
  return swatch != nullptr ? (swatch->GetBkColor() | 0xFF000000u) : 0xFF000000u;
}

// Writes the colour to three places: the swatch, the editor and the current frame. The copy in the
// frame is what SelectFrame reads when the user comes back to it, and it is stored when the frames
// are saved.
void CMorvantaKeyboardDevice::SetPenColour(std::uint32_t argb) {
  if (CControlUI* swatch = FindPageControl(L"Pen_Color_Opation")) swatch->SetBkColor(argb | 0xFF000000u);
  if (m_screenWnd) m_screenWnd->PenColour() = FromArgb(argb);
  if (CScreenViewControlUI* thumb = FrameThumbnail(m_currentFrame)) thumb->Frame().pen = FromArgb(argb);
}

void CMorvantaKeyboardDevice::SetBackgroundColour(std::uint32_t argb) {
  if (CControlUI* swatch = FindPageControl(L"Bkground_Color_Opation")) swatch->SetBkColor(argb | 0xFF000000u);
  if (m_screenWnd) m_screenWnd->BackgroundColour() = FromArgb(argb);
  if (CScreenViewControlUI* thumb = FrameThumbnail(m_currentFrame)) thumb->Frame().background = FromArgb(argb);
}

// Besides setting the colour, repaints the cells whose lit flag is 0. Drawn cells keep their
// colour even if it equals the old background, because the flag decides and not the colour.
void CMorvantaKeyboardDevice::ApplyBackgroundColour(std::uint32_t argb) {
  SetBackgroundColour(argb);
  if (!m_screenWnd) return;
  const ScreenRgb c = FromArgb(argb);
  for (ScreenPixel& p : m_screenWnd->Grid()) {
    if (p.lit == 0) p = ScreenPixel{c.r, c.g, c.b, 0};
  }
  RepaintEditor();
  CopyEditorToFrame();
}

// A missing or empty field gives 100 before the limits apply. Text without a leading number reads
// as 0 and is raised to kMinFrameIntervalMs, and a huge number is cut to kMaxFrameIntervalMs.
// ExportVideo divides by the result, so the lower limit must stay above zero.
int CMorvantaKeyboardDevice::ReadFrameIntervalEdit() {
  CControlUI* edit = ScreenControl(m_frameIntervalEdit, L"frame_interval_time_edit");
  if (edit == nullptr) return 100;
  CDuiString text = edit->GetText();
  if (text.IsEmpty()) text = L"100";
  const long value = std::wcstol(text.GetData(), nullptr, 10);
  return static_cast<int>(std::clamp<long>(value, kMinFrameIntervalMs, kMaxFrameIntervalMs));
}
