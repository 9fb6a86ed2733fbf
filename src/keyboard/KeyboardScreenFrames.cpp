// The keyboard page's screen frames: the thumbnails of the current slot, loading and saving them
// through the frame store, adding, deleting and switching slots, and the frame budget.
#include <thread>

#include "keyboard/MorvantaKeyboardDevice.h"
#include "keyboard/ScreenFrameStore.h"
#include "keyboard/ScreenViewControlUI.h"
#include "keyboard/ScreenWnd.h"
#include "platform/ThreadName.h"
#include "uikit/UICombo.h"
#include "uikit/UIContainer.h"
#include "uikit/UIManager.h"
#include "uikit/UIResourceManager.h"

using namespace DuiLib;

namespace {

// Holds the current slot's frames as thumbnail controls in the frame tab, with m_frameCount and
// m_currentFrame describing them, and moves them to and from the frame store. ReloadScreenFrames
// starts a worker that reads a slot and leaves the result under m_loadLock; a timer then brings
// control to DoEvent, where ApplyLoadedFrames builds the thumbnails. A generation number, raised
// at each reload, keeps an outdated result from being shown. Adding and deleting change the tab
// directly and keep the names and the count label in step.
constexpr UINT kFramesLoadedTimer = 0x5C01;

}  // namespace

// The loader thread uses this object and its store, so it is joined first; then the store finishes
// its saves, and the window goes last.
void CMorvantaKeyboardDevice::ReleaseScreen() {
  WaitForFrameLoad();
  if (m_frameStore) m_frameStore->WaitForSaves();
  if (m_screenWnd && m_screenWnd->GetHWND() != nullptr) m_screenWnd->DestroyWindow();
}

CScreenFrameStore& CMorvantaKeyboardDevice::FrameStore() {
  // The folders follow the page's kind name, which its owner may set after the page was made.
  const CDuiString userDir = GetDeviceDataDir();
  if (!m_frameStore || m_frameStore->UserDir() != userDir) {
    // The old store's pending saves must finish before the assignment below destroys it. A
    // reference from an earlier call is dead after that, so callers fetch the store anew each
    // time.
    if (m_frameStore) m_frameStore->WaitForSaves();
    m_frameStore = std::make_unique<CScreenFrameStore>(userDir, GetDefaultDataDir());
  }
  return *m_frameStore;
}

// The cache is the caller's member, passed by reference. A failed search leaves it null, so the
// next call searches again; a found control is kept and not looked up again.
CControlUI* CMorvantaKeyboardDevice::ScreenControl(CControlUI*& cache, const wchar_t* name) {
  if (cache == nullptr) cache = FindPageControl(name);
  return cache;
}

CContainerUI* CMorvantaKeyboardDevice::FrameContainer() {
  CControlUI* c = ScreenControl(m_frameTab, L"screen_view_tab");
  return c != nullptr ? static_cast<CContainerUI*>(c->GetInterface(L"Container")) : nullptr;
}

// Null stands for an index out of range, a missing tab or an item of another class, so callers
// must test the result.
CScreenViewControlUI* CMorvantaKeyboardDevice::FrameThumbnail(int index) {
  CContainerUI* tab = FrameContainer();
  if (tab == nullptr || index < 0 || index >= tab->GetCount()) return nullptr;
  return dynamic_cast<CScreenViewControlUI*>(tab->GetItemAt(index));
}

CScreenViewControlUI* CMorvantaKeyboardDevice::MakeThumbnail(int index, const ScreenFrame& frame) {
  auto* thumb = new CScreenViewControlUI;
  thumb->SetManager(GetManager(), nullptr, false);
  thumb->SetFixedWidth(160);
  thumb->SetFixedHeight(96);
  // The name carries the frame's position, so DeleteFrame has to rename the thumbnails behind the
  // one it removes.
  thumb->SetName((L"frame_option_" + std::to_wstring(index)).c_str());
  thumb->SetPadding(RECT{0, 0, 3, 0});
  thumb->Frame() = frame;
  return thumb;
}

void CMorvantaKeyboardDevice::RemoveThumbnails() {
  if (CContainerUI* tab = FrameContainer()) tab->RemoveAll();
}

void CMorvantaKeyboardDevice::SetFrameCountLabel(int count) {
  if (CControlUI* label = ScreenControl(m_frameCountLabel, L"frame_count_label")) {
    label->SetText(std::to_wstring(count).c_str());
  }
}

void CMorvantaKeyboardDevice::ShowTip(bool show, const wchar_t* textId) {
  CControlUI* tip = ScreenControl(m_uploadingTip, L"uploading_tip");
  if (tip == nullptr) return;
  tip->SetText(CResourceManager::GetInstance()->GetText(textId));
  tip->SetVisible(show);
  if (GetManager() != nullptr) GetManager()->Invalidate();
}

void CMorvantaKeyboardDevice::ShowLoadingTip(bool show) { ShowTip(show, L"loading_tip_text"); }

void CMorvantaKeyboardDevice::ShowUploadingTip(bool show) { ShowTip(show, L"uploading_tip_text"); }

void CMorvantaKeyboardDevice::OnScreenConnect(int maxFrames) {
  m_maxFrames = maxFrames;
  UpdateFrameBudget();
  if (m_screenWnd && m_screenWnd->GetHWND() != nullptr) m_screenWnd->ShowWindow(true, false);
}

void CMorvantaKeyboardDevice::ReloadScreenFrames() {
  RemoveThumbnails();
  // Raised before waiting for the old loader, so that a load still running finds itself outdated
  // and drops its frames.
  const unsigned generation = ++m_loadGeneration;
  // Called for its effect: the store is made on this thread, before the worker asks for it.
  FrameStore();
  // The old thread must be joined before m_frameLoader is assigned, because assigning over a
  // joinable std::thread ends the program. The caller blocks until that load is done.
  WaitForFrameLoad();
  m_frameLoader = platform::StartThread("lomar-frames",
                                        [this, generation, slot = m_screenSlot] { LoadScreenFrames(generation, slot); });
}

void CMorvantaKeyboardDevice::WaitForFrameLoad() {
  if (m_frameLoader.joinable()) m_frameLoader.join();
}

void CMorvantaKeyboardDevice::LoadScreenFrames(unsigned generation, int slot) {
  std::vector<ScreenFrame> frames = FrameStore().LoadSlot(slot);
  {
    std::lock_guard<std::mutex> lock(m_loadLock);
    // Tested under the same lock that guards the result: if load 4 finishes after a reload has
    // raised the number to 5, it returns here and leaves m_loadedFrames untouched.
    if (generation != m_loadGeneration.load()) return;  // a newer load replaced this one
    m_loadedFrames = std::move(frames);
    m_loadedGeneration = generation;
    m_loadReady = true;
  }
  if (GetManager() != nullptr) GetManager()->SetTimer(this, kFramesLoadedTimer, 1);
}

void CMorvantaKeyboardDevice::DoEvent(TEventUI& event) {
  if (event.Type == UIEVENT_TIMER && event.wParam == kFramesLoadedTimer) {
    // The timer repeats until it is killed, and one event is enough for one result.
    if (GetManager() != nullptr) GetManager()->KillTimer(this, kFramesLoadedTimer);
    ApplyLoadedFrames();
    return;
  }
  CMorvantaUSBDevice::DoEvent(event);
}

bool CMorvantaKeyboardDevice::ApplyLoadedFrames() {
  std::vector<ScreenFrame> frames;
  {
    std::lock_guard<std::mutex> lock(m_loadLock);
    // The generation is checked a second time, because a reload may have begun after the worker
    // stored its frames but before the timer event arrived.
    if (!m_loadReady || m_loadedGeneration != m_loadGeneration.load()) return false;
    // Taking the frames by swap keeps the lock short; the controls are built after it is released.
    frames.swap(m_loadedFrames);
    m_loadReady = false;
  }
  CContainerUI* tab = FrameContainer();
  if (tab == nullptr) return false;
  tab->RemoveAll();
  for (int i = 0; i < static_cast<int>(frames.size()); ++i) tab->Add(MakeThumbnail(i, frames[static_cast<std::size_t>(i)]));
  m_frameCount = static_cast<int>(frames.size());
  SetFrameCountLabel(m_frameCount);
  m_currentFrame = 0;
  ShowFrameInEditor(0);
  ShowLoadingTip(false);
  UpdateFrameBudget();
  return true;
}

void CMorvantaKeyboardDevice::AddFrame() {
  CContainerUI* tab = FrameContainer();
  // At the budget the call does nothing and reports nothing, so a caller that loops until a count
  // is reached must check the budget first.
  if (tab == nullptr || m_frameCount >= m_frameBudget) return;
  ++m_frameCount;
  tab->Add(MakeThumbnail(m_frameCount - 1, ScreenFrame::Blank()));
  SetFrameCountLabel(m_frameCount);
}

// Returns -1 when only one frame is left or the current index is out of range, so a slot keeps at
// least one frame.
int CMorvantaKeyboardDevice::DeleteFrame() {
  if (m_frameCount <= 1 || m_currentFrame < 0 || m_currentFrame >= m_frameCount) return -1;
  CContainerUI* tab = FrameContainer();
  if (tab == nullptr) return 0;
  FrameStore().DeleteFrame(m_screenSlot, m_currentFrame);
  tab->RemoveAt(m_currentFrame);
  // Deleting frame 1 of four moves frames 2 and 3 down to 1 and 2, and they take the names that
  // match.
  for (int i = m_currentFrame; i < tab->GetCount(); ++i) {
    tab->GetItemAt(i)->SetName((L"frame_option_" + std::to_wstring(i)).c_str());
  }
  m_frameCount = tab->GetCount();
  SelectFrame(0);
  SetFrameCountLabel(m_frameCount);
  return 0;
}

void CMorvantaKeyboardDevice::DeleteAllFrames() {
  CContainerUI* tab = FrameContainer();
  if (tab == nullptr) return;
  tab->RemoveAll();
  FrameStore().DeleteAllFrames(m_screenSlot);
  m_frameCount = 1;
  tab->Add(MakeThumbnail(0, ScreenFrame::Blank()));
  SetFrameCountLabel(m_frameCount);
  // Puts the blank frame into the editor and resets undo, so nothing of the deleted drawings stays
  // there.
  SelectFrame(0);
}

// Reads the editor, not the thumbnail, whereas SaveAllFrames reads the thumbnails and so needs
// CopyEditorToFrame to have run after an edit.
void CMorvantaKeyboardDevice::SaveCurrentFrame() {
  if (!m_screenWnd) return;
  ScreenFrame frame;
  frame.pixels = m_screenWnd->Grid();
  frame.pen = m_screenWnd->PenColour();
  frame.background = m_screenWnd->BackgroundColour();
  FrameStore().SaveFrame(m_screenSlot, m_currentFrame, frame);
}

void CMorvantaKeyboardDevice::SaveAllFrames() {
  std::vector<ScreenFrame> frames;
  for (int i = 0; i < m_frameCount; ++i) {
    if (CScreenViewControlUI* thumb = FrameThumbnail(i)) frames.push_back(thumb->Frame());
  }
  if (frames.empty()) return;
  FrameStore().SaveAllFrames(m_screenSlot, std::move(frames));
}

void CMorvantaKeyboardDevice::OnScreenSlotSelected() {
  CControlUI* c = ScreenControl(m_slotCombo, L"screen_mode_combo_Select");
  auto* combo = c != nullptr ? static_cast<CComboUI*>(c->GetInterface(L"Combo")) : nullptr;
  if (combo == nullptr) return;
  const int slot = combo->GetCurSel() == 1 ? 1 : 0;
  // Choosing the slot already shown must not reload it, since that would replace the thumbnails
  // with the stored frames.
  if (slot == m_screenSlot) return;
  m_screenSlot = slot;
  // m_frameCount still belongs to the slot being left: with 100 frames at most and 30 shown, the
  // new slot may hold 70.
  m_frameBudget = m_maxFrames - m_frameCount;
  ShowLoadingTip(true);
  ReloadScreenFrames();
}
