// The main window's side of the keyboard screen: opening and closing the editor, the screen
// controls' notifications turned into calls of the keyboard page, and the messages for their
// failures.
#include <string>

#include "platform/FileDialog.h"

#include "app/MainWnd.h"
#include "app/MainWndForwarders.h"
#include "app/MsgWnd.h"
#include "device/MorvantaUSBDevice.h"
#include "device/ScreenPage.h"
#include "keyboard/ScreenWnd.h"
#include "panels/DeviceKind.h"
#include "uikit/UIResourceManager.h"

using namespace DuiLib;

namespace {

constexpr int kKeyboardKind = 1;
// Size of the pixel grid: x runs from 0 to 159 and y from 0 to 95. SetScreenPixel drops positions
// outside it.
constexpr int kScreenWidth = 160;
constexpr int kScreenHeight = 96;

// A translated text with the frame limit put where the text has its number ("%d"); the text is
// never used as a format string.
CDuiString WithNumber(const CDuiString& text, int number) {
  std::wstring s = text.GetData();
  const std::size_t at = s.find(L"%d");
  // Replaces the first placeholder and nothing else. A translation without "%d" is shown as it is,
  // so a missing placeholder loses the number but does no harm.
  if (at != std::wstring::npos) s.replace(at, 2, std::to_wstring(number));
  return CDuiString(s.c_str());
}

const platform::FileFilter kPictureFilter{L"(*.jpg;*.bmp;*.png)", L"*.jpg;*.bmp;*.png"};
const platform::FileFilter kAnimationFilter{L"Profile Files(*.gif;*.avi)", L"*.gif;*.avi"};
const platform::FileFilter kVideoFilter{L"(*.avi)", L"*.avi"};

// A chosen save path without an extension gets the first one of the filter ("*.jpg" gives ".jpg").
CDuiString WithFilterExtension(const CDuiString& path, const platform::FileFilter& filter) {
  const std::wstring s = path.GetData();
  const std::size_t slash = s.find_last_of(L'/');
  const std::size_t dot = s.find_last_of(L'.');
  // A dot counts as the start of an extension only after at least one character of the file name:
  // "/a/pic.png" is kept, while "/a/.png" has its dot right behind the slash and gets an extension
  // added. An extension outside the filter is kept too.
  if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash + 1)) return path;
  const std::vector<std::wstring> patterns = platform::SplitPatterns(filter.pattern);
  // A pattern needs the star and something after it, otherwise there is nothing to append.
  if (patterns.empty() || patterns.front().size() < 2) return path;
  // Dropping the star turns "*.jpg" into ".jpg", so "/a/pic" becomes "/a/pic.jpg".
  return CDuiString((s + patterns.front().substr(1)).c_str());
}

}  // namespace

// Asked again on each call, so a command acts on the device selected now. Null for no device or
// another kind, and ScreenPage's own result is passed on unchecked, which is why each caller tests
// it.
IScreenPage* CMainWndForwarders::SelectedScreen() {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  if (device == nullptr || device->GetDeviceKind() != kKeyboardKind) return nullptr;
  return device->ScreenPage();
}

// textId is a language key, as the fixed true says. Text that is already translated must go to
// ShowMessageBox directly with false, as UploadAllFrames does for its frame limit.
void CMainWndForwarders::ShowScreenMessage(const wchar_t* textId, bool withParent, int buttons) {
  ShowMessageBox(withParent ? m_wnd.GetHWND() : nullptr, L"", textId, m_wnd.m_dpi, true, buttons);
}

void CMainWndForwarders::OpenScreenEditor() {
  IScreenPage* screen = SelectedScreen();
  // An existing editor is left alone, so choosing the screen tab again neither creates a second
  // window nor reloads the frames over the user's drawing.
  if (screen == nullptr || screen->GetScreenWindow() != nullptr) return;
  screen->CreateScreenWindow(m_wnd.GetHWND(), m_wnd.m_dpi);
  // Listed so that PlaceChildWindows can move the editor with the main window. When no window came
  // into being, nothing is listed, but the steps below still run.
  if (HWND editor = screen->GetScreenWindow()) m_wnd.m_childWindows.push_back(editor);
  screen->ShowLoadingTip(true);
  screen->ReloadScreenFrames();
  // Last, so that undo starts from the frames just loaded.
  screen->ResetUndo();
}

// Runs on each switch to tabs 1 to 8, often with no editor open.
void CMainWndForwarders::CloseScreenEditor() {
  IScreenPage* screen = SelectedScreen();
  if (screen == nullptr) return;
  // Read before the window is destroyed, because the handle is needed to find its entry in the
  // list.
  const HWND editor = screen->GetScreenWindow();
  auto& children = m_wnd.m_childWindows;
  // erase returns the element after the removed one, so the loop must not step on in that case.
  // The entry goes before the window does, leaving no dead handle for PlaceChildWindows.
  for (auto it = children.begin(); it != children.end();) it = (*it == editor) ? children.erase(it) : it + 1;
  screen->DestroyScreenWindow();
}

void CMainWndForwarders::PlaceChildWindows() {
  for (HWND child : m_wnd.m_childWindows) {
    // A handle without a window object gives null and is skipped.
    if (CWindowWnd* window = CWindowWnd::FromHandle(child)) ScreenWnd::PlaceOverParent(*window);
  }
}

void CMainWndForwarders::ShowScreenFramePage() {
  if (IScreenPage* screen = SelectedScreen()) screen->ShowScreenFramePage();
}

void CMainWndForwarders::SelectScreenFunctionPage(int page) {
  if (IScreenPage* screen = SelectedScreen()) screen->SelectScreenFunctionPage(page);
}

void CMainWndForwarders::SelectFrame(int frame) {
  if (IScreenPage* screen = SelectedScreen()) screen->SelectFrame(frame);
}

void CMainWndForwarders::SelectScreenTool() {
  if (IScreenPage* screen = SelectedScreen()) screen->SelectScreenTool();
}

void CMainWndForwarders::SelectPixelSize() {
  if (IScreenPage* screen = SelectedScreen()) screen->SelectPixelSize();
}

void CMainWndForwarders::OnScreenSlotSelected() {
  if (IScreenPage* screen = SelectedScreen()) screen->OnScreenSlotSelected();
}

void CMainWndForwarders::UploadCurrentFrame() {
  IScreenPage* screen = SelectedScreen();
  if (screen == nullptr) return;
  screen->ShowUploadingTip(true);
  const int result = screen->UploadCurrentFrame();
  // The tip is taken down before the error box appears, so it does not claim an upload that has
  // already ended. Results other than -1 show no message.
  screen->ShowUploadingTip(false);
  if (result == -1) ShowScreenMessage(L"upload_erro_text", true, 1);
}

// Result -3 leads to one more attempt after the wait message, -2 means more frames than the limit,
// -1 is a plain failure. The uploading tip stays up across both attempts.
void CMainWndForwarders::UploadAllFrames() {
  IScreenPage* screen = SelectedScreen();
  if (screen == nullptr) return;
  screen->ShowUploadingTip(true);
  int result = screen->UploadAllFrames();
  if (result == -3) {
    ShowScreenMessage(L"message_wait_text", false, 0);
    result = screen->UploadAllFrames();  // once more, and its result is shown like the first
  }
  screen->ShowUploadingTip(false);
  // A -3 here comes from the second attempt, as the first one was replaced above; it is reported
  // as a failure instead of trying again without end.
  if (result == -1 || result == -3) {
    ShowScreenMessage(L"upload_erro_text", true, 1);
  } else if (result == -2) {
    const CDuiString text = WithNumber(CResourceManager::GetInstance()->GetText(L"upload_erro_over_text"),
                                       screen->GetFrameLimit());
    // The text is already translated and filled in, so isKey is false; with true it would be
    // looked up as a language key.
    ShowMessageBox(nullptr, L"", text, m_wnd.m_dpi, false, 0);
  }
}

void CMainWndForwarders::AddFrame() {
  if (IScreenPage* screen = SelectedScreen()) screen->AddFrame();
}

void CMainWndForwarders::InvertFrame() {
  if (IScreenPage* screen = SelectedScreen()) screen->InvertFrame();
}

void CMainWndForwarders::InvertAllFrames() {
  if (IScreenPage* screen = SelectedScreen()) screen->InvertAllFrames();
}

void CMainWndForwarders::DeleteFrame() {
  IScreenPage* screen = SelectedScreen();
  if (screen != nullptr && screen->DeleteFrame() == -1) ShowScreenMessage(L"delete_erro_text", true, 1);
}

void CMainWndForwarders::DeleteAllFrames() {
  if (IScreenPage* screen = SelectedScreen()) screen->DeleteAllFrames();
}

void CMainWndForwarders::ClearFrame() {
  if (IScreenPage* screen = SelectedScreen()) screen->ClearFrame();
}

void CMainWndForwarders::ClearAllFrames() {
  if (IScreenPage* screen = SelectedScreen()) screen->ClearAllFrames();
}

void CMainWndForwarders::SaveCurrentFrame() {
  if (IScreenPage* screen = SelectedScreen()) screen->SaveCurrentFrame();
}

void CMainWndForwarders::SaveAllFrames() {
  if (IScreenPage* screen = SelectedScreen()) screen->SaveAllFrames();
}

void CMainWndForwarders::UndoFrameEdit() {
  if (IScreenPage* screen = SelectedScreen()) screen->UndoFrameEdit();
}

void CMainWndForwarders::DumpFramesHex() {
  if (IScreenPage* screen = SelectedScreen()) screen->DumpFramesHex();
}

void CMainWndForwarders::SetScreenPixel(WPARAM wParam, LPARAM lParam) {
  const int x = static_cast<int>(lParam & 0xFF);
  // Made unsigned before the shift, so a set top bit is not carried down. lParam 0x005F009F gives
  // x 159 and y 95, the last pixel that passes.
  const int y = static_cast<int>((static_cast<std::uintptr_t>(lParam) >> 16) & 0xFFFF);
  // The masks rule out negative values, so the upper limits are enough. The page gets lParam still
  // packed, and any nonzero wParam as 1.
  if (x >= kScreenWidth || y >= kScreenHeight) return;
  if (IScreenPage* screen = SelectedScreen()) screen->SetScreenPixel(wParam != 0 ? 1 : 0, lParam);
}

void CMainWndForwarders::EnableScreenUndo() {
  if (IScreenPage* screen = SelectedScreen()) screen->EnableScreenUndo();
}

void CMainWndForwarders::CopyEditorToFrame() {
  if (IScreenPage* screen = SelectedScreen()) screen->CopyEditorToFrame();
}

void CMainWndForwarders::OnFrameIntervalEdited() {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  IScreenPage* screen = SelectedScreen();
  if (screen == nullptr) return;
  // The interval is handed to the page before the configuration block is written. device needs no
  // test of its own: SelectedScreen returns a page only when a device is selected.
  screen->SetFrameInterval(screen->ReadFrameIntervalEdit());
  device->WriteConfigBlock(0, 0, 1, 0, 0);
}

void CMainWndForwarders::PickAndImportScreenPicture() {
  IScreenPage* screen = SelectedScreen();
  CDuiString path;
  // The left side is tested first, so no dialog opens without a screen page.
  if (screen == nullptr || !m_profileCommands.BrowseOpenFile(kPictureFilter, m_wnd.GetHWND(), path)) return;
  const int result = screen->ImportImage(path);
  if (result == -1) ShowScreenMessage(L"import_erro_text", true, 1);
  if (result == IScreenPage::kScreenMediaMissing) ShowScreenMessage(L"screen_media_missing_text", true, 1);
}

void CMainWndForwarders::PickAndImportScreenAnimation() {
  IScreenPage* screen = SelectedScreen();
  CDuiString path;
  if (screen == nullptr || !m_profileCommands.BrowseOpenFile(kAnimationFilter, m_wnd.GetHWND(), path)) return;
  // The result picks the message: -1 a box without parent, -2 the import error,
  // kScreenMediaMissing the missing media text. Other results stay silent.
  const int result = screen->ImportVideo(path);
  // An animation that does not open is a file that cannot be imported, not one that is too long.
  if (result == -1) ShowScreenMessage(L"message_erro_over_text", false, 0);
  if (result == -2) ShowScreenMessage(L"import_erro_text", true, 1);
  if (result == IScreenPage::kScreenMediaMissing) ShowScreenMessage(L"screen_media_missing_text", true, 1);
}

void CMainWndForwarders::PickAndSaveScreenPicture() {
  IScreenPage* screen = SelectedScreen();
  CDuiString path;
  if (screen == nullptr || !m_profileCommands.BrowseSaveFile(kPictureFilter, m_wnd.GetHWND(), path)) return;
  // A name typed without an extension is saved as .jpg, the first pattern of the filter.
  const int result = screen->ExportImage(WithFilterExtension(path, kPictureFilter));
  if (result == -1) ShowScreenMessage(L"screen_export_erro_text", true, 0);
  if (result == IScreenPage::kScreenMediaMissing) ShowScreenMessage(L"screen_media_missing_text", true, 1);
}

void CMainWndForwarders::PickAndSaveScreenVideo() {
  IScreenPage* screen = SelectedScreen();
  CDuiString path;
  if (screen == nullptr || !m_profileCommands.BrowseSaveFile(kVideoFilter, m_wnd.GetHWND(), path)) return;
  // The filter has one pattern, so a name without an extension gets .avi.
  const int result = screen->ExportVideo(WithFilterExtension(path, kVideoFilter));
  if (result == -1) ShowScreenMessage(L"screen_export_erro_text", true, 0);
  if (result == IScreenPage::kScreenMediaMissing) ShowScreenMessage(L"screen_media_missing_text", true, 1);
}
