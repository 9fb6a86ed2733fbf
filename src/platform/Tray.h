// The notification-area icon.
//
// ITray is what the UI kit's tray icon talks to. The desktop's tray is a StatusNotifierItem on the
// session bus (CStatusNotifierTray); CRecordingTray keeps what it was asked to show so that tests
// can look at it and play the user's clicks. Button callbacks may arrive on any thread: a caller
// that touches windows posts from them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// An icon picture: width × height pixels, each 0xAARRGGBB, row-major.
struct TrayIconImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
  bool Empty() const { return width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * height; }
};

enum class TrayButton { Left, Right, Middle };

// Results of showing an icon.
enum TrayResult : int {
  TRAY_OK = 1,
  TRAY_NO_BUS = 0,    // no session bus
  TRAY_NO_HOST = -1,  // the bus has no tray (no watcher, or a watcher without a host)
  TRAY_FAILED = -2,   // the bus refused our name or object
};

class ITray {
 public:
  using ClickHandler = std::function<void(TrayButton button, int x, int y)>;
  virtual ~ITray() = default;
  // Shows the icon with its tip; a second call replaces both. Returns a TrayResult.
  virtual int Show(const TrayIconImage& icon, const std::wstring& tip) = 0;
  virtual void SetTip(const std::wstring& tip) = 0;
  virtual void Remove() = 0;
  virtual bool IsShown() const = 0;
  virtual void SetClickHandler(ClickHandler handler) = 0;
};

}  // namespace platform
