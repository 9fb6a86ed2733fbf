// CMainWndSubWindows: what the main window opens and answers besides its pages: the settings
// window with the firmware and version list, the skin popup and the skin notices it receives,
// the supported-models record for an outside tool, and the desktop's keyboard and mouse
// settings. Bound to one CMainWnd, on its UI thread.
#pragma once

#include <string>
#include <vector>

#include "app/DeviceTables.h"
#include "app/FirmwareList.h"
#include "app/SkinObserver.h"
#include "uikit/UIDefine.h"

class CMainWnd;

class CMainWndSubWindows : public SkinReceiver {
 public:
  explicit CMainWndSubWindows(CMainWnd& wnd) : m_wnd(wnd) {}
  // Leaves the skin observer: no notice reaches a window that is gone.
  ~CMainWndSubWindows() override;
  CMainWndSubWindows(const CMainWndSubWindows&) = delete;
  CMainWndSubWindows& operator=(const CMainWndSubWindows&) = delete;

  // Joins the skin observer (once).
  void AttachToSkinNotices();
  void DetachFromSkinNotices();
  // A skin notice: the root's background colour, or its background picture.
  int OnBroadcast(SkinChangedParam param) override;

  void ShowSkinChooser();
  // centred 0: placed inside the main window's right edge, under its title line.
  void ShowSettingsWindow(int centred);
  void ForwardUpdateProgress(WPARAM wParam, LPARAM lParam);
  void ReportModelsToWorkTool();
  void StartControlPanelThread(int link);

  void BuildFirmwareList();
  const std::vector<UpdateTargetRow>& UpdateRows() const { return m_updateRows; }
  // What the list is built from, entry by entry.
  std::vector<FirmwareEntry> FirmwareEntries();
  std::string MainIniPath() const;

 private:
  CMainWnd& m_wnd;
  std::vector<UpdateTargetRow> m_updateRows;
  bool m_attached = false;
};
