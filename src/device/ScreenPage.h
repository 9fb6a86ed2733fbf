// IScreenPage: what the main window asks of a device page that has a screen (the keyboard's
// 160 x 96 screen editor, its frames and their upload). A page without a screen has none
// (CMorvantaUSBDevice::ScreenPage answers null).
#pragma once

#include <cstdint>

#include "platform/Types.h"
#include "uikit/UIString.h"

class IScreenPage {
 public:
  virtual ~IScreenPage() = default;

  // The editor window.
  virtual void CreateScreenWindow(HWND parent, int dpi) = 0;
  virtual void DestroyScreenWindow() = 0;
  virtual HWND GetScreenWindow() const = 0;
  // Places the editor over its parent (after creation and after each DPI layout).
  virtual void PlaceScreenWindow() = 0;

  virtual void ShowLoadingTip(bool show) = 0;
  virtual void ShowUploadingTip(bool show) = 0;
  virtual void ReloadScreenFrames() = 0;
  virtual void ResetUndo() = 0;
  virtual void ShowScreenFramePage() = 0;
  virtual void SelectScreenFunctionPage(int page) = 0;

  // Frames.
  virtual void SelectFrame(int index) = 0;
  virtual void AddFrame() = 0;
  // -1 refused (the last frame, or none selected).
  virtual int DeleteFrame() = 0;
  virtual void DeleteAllFrames() = 0;
  virtual void SaveCurrentFrame() = 0;
  virtual void SaveAllFrames() = 0;
  virtual void OnScreenSlotSelected() = 0;

  // Editing.
  virtual void SelectScreenTool() = 0;
  virtual void SelectPixelSize() = 0;
  virtual void UndoFrameEdit() = 0;
  virtual void ClearFrame() = 0;
  virtual void ClearAllFrames() = 0;
  virtual void InvertFrame() = 0;
  virtual void InvertAllFrames() = 0;
  virtual void SetScreenPixel(int on, LPARAM position) = 0;
  virtual void CopyEditorToFrame() = 0;
  virtual void EnableScreenUndo() = 0;
  virtual std::uint32_t GetPenColour() = 0;
  virtual void SetPenColour(std::uint32_t argb) = 0;
  virtual std::uint32_t GetBackgroundColour() = 0;
  virtual void ApplyBackgroundColour(std::uint32_t argb) = 0;
  // The interval the edit shows, in ms (100 without the edit or with an empty one, 60 to 65535).
  virtual int ReadFrameIntervalEdit() = 0;
  virtual void SetFrameInterval(int ms) = 0;

  // Upload: 0 sent, -1 refused or failed, -2 more frames than the keyboard takes.
  virtual int UploadCurrentFrame() = 0;
  virtual int UploadAllFrames() = 0;
  // The keyboard's frame limit (for the notice of -2).
  virtual int GetFrameLimit() const = 0;
  virtual void DumpFramesHex() = 0;

  // Pictures and animations: 0 done; ImportImage -1 not a picture; ImportVideo -1 more frames
  // than the slot may take, -2 not an animation that opens; the exports -1 on failure; all four
  // kScreenMediaMissing when the program's picture and video support cannot be loaded.
  static constexpr int kScreenMediaMissing = -3;
  virtual int ImportImage(const CDuiString& path) = 0;
  virtual int ImportVideo(const CDuiString& path) = 0;
  virtual int ExportImage(const CDuiString& path) = 0;
  virtual int ExportVideo(const CDuiString& path) = 0;
};
