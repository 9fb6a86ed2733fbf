// CMorvantaKeyboardDevice: the keyboard's page. It runs the base device page's operations until its
// own protocol steps are added here.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "device/MorvantaUSBDevice.h"
#include "device/ScreenPage.h"
#include "keyboard/ScreenFrame.h"

class CScreenFrameStore;
class ScreenWnd;
namespace DuiLib {
class CScreenViewControlUI;
class CContainerUI;
}

class CMorvantaKeyboardDevice : public CMorvantaUSBDevice, public IScreenPage {
 public:
  explicit CMorvantaKeyboardDevice(hid::CHidBus* bus = nullptr);

  static DuiLib::CControlUI* CreateMorvantaKeyboardDevice();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
  // A sync interface that arrives again replaces the open channel of its link.
  bool ReplacesOpenSyncChannel() const override { return true; }

  // ---- screen: begin (KeyboardScreen*.cpp) ----
  ~CMorvantaKeyboardDevice() override;
  IScreenPage* ScreenPage() override { return this; }
  void DoEvent(DuiLib::TEventUI& event) override;

  void CreateScreenWindow(HWND parent, int dpi) override;
  void DestroyScreenWindow() override;
  HWND GetScreenWindow() const override;
  void PlaceScreenWindow() override;
  void ShowLoadingTip(bool show) override;
  void ShowUploadingTip(bool show) override;
  void ReloadScreenFrames() override;
  void ResetUndo() override;
  void ShowScreenFramePage() override;
  void SelectScreenFunctionPage(int page) override;
  void SelectFrame(int index) override;
  void AddFrame() override;
  int DeleteFrame() override;
  void DeleteAllFrames() override;
  void SaveCurrentFrame() override;
  void SaveAllFrames() override;
  void OnScreenSlotSelected() override;
  void SelectScreenTool() override;
  void SelectPixelSize() override;
  void UndoFrameEdit() override;
  void ClearFrame() override;
  void ClearAllFrames() override;
  void InvertFrame() override;
  void InvertAllFrames() override;
  void SetScreenPixel(int on, LPARAM position) override;
  void CopyEditorToFrame() override;
  void EnableScreenUndo() override;
  std::uint32_t GetPenColour() override;
  void SetPenColour(std::uint32_t argb) override;
  std::uint32_t GetBackgroundColour() override;
  void SetBackgroundColour(std::uint32_t argb);
  void ApplyBackgroundColour(std::uint32_t argb) override;
  int GetFrameInterval() override;
  void SetFrameInterval(int ms) override;
  int UploadCurrentFrame() override;
  int UploadAllFrames() override;
  int GetFrameLimit() const override { return m_maxFrames; }
  void DumpFramesHex() override;
  int ImportImage(const CDuiString& path) override;
  int ImportVideo(const CDuiString& path) override;
  int ExportImage(const CDuiString& path) override;
  int ExportVideo(const CDuiString& path) override;

  // The connect sequence hands the device's frame limit (information block byte 35) here; the
  // budget of the current slot is worked out from it and the editor shown again if it exists.
  void OnScreenConnect(int maxFrames);
  // Loads a slot on the calling thread and hands the frames to the UI thread; a load that a
  // newer one replaced is dropped.
  void LoadScreenFrames(unsigned generation, int slot);
  // Takes the frames of the newest load (UI thread); false when none is waiting.
  bool ApplyLoadedFrames();
  // Waits for the loading worker.
  void WaitForFrameLoad();
  void SetFrameCountLabel(int count);
  // Copies frame index into the editor, without selection or undo changes.
  void ShowFrameInEditor(int index);

  int GetScreenSlot() const { return m_screenSlot; }
  int GetFrameCount() const { return m_frameCount; }
  int GetCurrentFrame() const { return m_currentFrame; }
  void SetCurrentFrame(int index) { m_currentFrame = index; }
  int GetFrameBudget() const { return m_frameBudget; }
  ScreenWnd* GetScreenEditor() const { return m_screenWnd.get(); }
  DuiLib::CScreenViewControlUI* FrameThumbnail(int index);
  CScreenFrameStore& FrameStore();
  // The configuration block bytes an upload sets (33 slot to play, 34 and 46 the frame counts),
  // which the configuration block written next carries.
  const std::uint8_t* ScreenConfigBytes() const { return m_screenConfig; }

 private:
  DuiLib::CContainerUI* FrameContainer();
  DuiLib::CControlUI* ScreenControl(DuiLib::CControlUI*& cache, const wchar_t* name);
  DuiLib::CScreenViewControlUI* MakeThumbnail(int index, const ScreenFrame& frame);
  void RemoveThumbnails();
  void RepaintEditor();
  void CopyFrameToEditor(const ScreenFrame& frame);
  void ShowTip(bool show, const wchar_t* textId);
  void CopyPictureToEditor(const void* picture);
  int SendScreenImage(const std::vector<std::uint8_t>& image, bool longWait);

  std::unique_ptr<CScreenFrameStore> m_frameStore;
  std::unique_ptr<ScreenWnd> m_screenWnd;
  std::thread m_frameLoader;
  int m_screenSlot = 0;
  int m_frameCount = 1;
  int m_currentFrame = 0;
  int m_maxFrames = 0;
  int m_frameBudget = 0;
  int m_frameInterval = 100;
  std::uint8_t m_screenConfig[48] = {};
  std::atomic<unsigned> m_loadGeneration{0};
  std::mutex m_loadLock;
  std::vector<ScreenFrame> m_loadedFrames;
  unsigned m_loadedGeneration = 0;
  bool m_loadReady = false;
  DuiLib::CControlUI* m_frameTab = nullptr;
  DuiLib::CControlUI* m_frameCountLabel = nullptr;
  DuiLib::CControlUI* m_uploadingTip = nullptr;
  DuiLib::CControlUI* m_slotCombo = nullptr;
  DuiLib::CControlUI* m_screenSwitch = nullptr;
  DuiLib::CControlUI* m_frameOption = nullptr;
  DuiLib::CControlUI* m_uploadingOption = nullptr;
  DuiLib::CControlUI* m_toolCombo = nullptr;
  DuiLib::CControlUI* m_pixelSizeCombo = nullptr;
  DuiLib::CControlUI* m_undoBtn = nullptr;
  DuiLib::CControlUI* m_intervalEdit = nullptr;
  // ---- screen: end ----
};
