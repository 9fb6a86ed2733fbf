// The keyboard page's screen pictures and animations: a picture into the current frame, a GIF or
// AVI into the current slot, the frame as a picture and the slot as an XVID video.
#include <cstdint>
#include <vector>

#include "device/TextUtils.h"
#include "keyboard/MorvantaKeyboardDevice.h"
#include "keyboard/ScreenMediaModule.h"
#include "keyboard/ScreenViewControlUI.h"
#include "keyboard/ScreenWnd.h"
#include "platform/Text.h"
#include "uikit/UIContainer.h"

using namespace DuiLib;

namespace {

// Passes pictures between files and frames as packed RGB buffers of kRgbBytes, three bytes per
// pixel. The media module does the reading, scaling to the frame size and writing; each import or
// export first gets it from ScreenMedia and returns kScreenMediaMissing when it cannot be loaded.
// Imports go through CopyPictureToEditor, which fills the editor and then the current thumbnail,
// and are saved afterwards. A picture is exported from the editor's grid, a video from the
// thumbnails.
constexpr std::size_t kRgbBytes = static_cast<std::size_t>(ScreenFrame::kWidth) * ScreenFrame::kHeight * 3;

std::string Utf8Path(const CDuiString& path) { return platform::WideToUtf8(path.GetData()); }

// The buffer starts at zero, so pixels missing from a short vector come out black. The lit flag is
// not used: an unlit pixel is exported in its stored colour.
std::vector<std::uint8_t> RgbOf(const std::vector<ScreenPixel>& pixels) {
  std::vector<std::uint8_t> rgb(kRgbBytes);
  for (std::size_t i = 0; i < kRgbBytes / 3 && i < pixels.size(); ++i) {
    rgb[i * 3] = pixels[i].r;
    rgb[i * 3 + 1] = pixels[i].g;
    rgb[i * 3 + 2] = pixels[i].b;
  }
  return rgb;
}

// Callback for readAnimation: context is the vector of frames that ImportVideo passes in. The
// bytes are copied, so the frames do not depend on the reader's buffer after the call.
void CollectFrame(void* context, const std::uint8_t* rgb) {
  static_cast<std::vector<std::vector<std::uint8_t>>*>(context)->emplace_back(rgb, rgb + kRgbBytes);
}

bool HasExtension(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  // The dot must lie in the last path part and not open it. In "/v1.2/clip" the dot is at 3 and
  // the slash at 5, so there is no extension; "/a/.png" has none either.
  return dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
}

}  // namespace

CScreenMediaModule* CMorvantaKeyboardDevice::ScreenMedia() {
  CScreenMediaModule& module = m_screenMedia != nullptr ? *m_screenMedia : CScreenMediaModule::Program();
  if (module.Load()) return &module;
  DebugTrace(platform::Utf8ToWide("screen media: " + module.Error()).c_str());
  return nullptr;
}

void CMorvantaKeyboardDevice::CopyPictureToEditor(const void* picture) {
  if (!m_screenWnd) return;
  const std::uint8_t* rgb = static_cast<const std::uint8_t*>(picture);
  std::vector<ScreenPixel>& grid = m_screenWnd->Grid();
  for (std::size_t i = 0; i < kRgbBytes / 3 && i < grid.size(); ++i) {
    // Every imported pixel counts as lit, even a black one, so a later change of the background
    // colour leaves the picture alone.
    grid[i] = ScreenPixel{rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2], 1};
  }
  RepaintEditor();
  CopyEditorToFrame();
}

int CMorvantaKeyboardDevice::ImportImage(const CDuiString& path) {
  CScreenMediaModule* media = ScreenMedia();
  if (media == nullptr) return kScreenMediaMissing;
  std::vector<std::uint8_t> rgb(kRgbBytes);
  // The file is read into a separate buffer, so a failed read leaves the editor and the frame as
  // they were.
  if (media->readPicture(Utf8Path(path).c_str(), ScreenFrame::kWidth, ScreenFrame::kHeight, rgb.data()) != 0) {
    return -1;
  }
  CopyPictureToEditor(rgb.data());
  SaveCurrentFrame();
  return 0;
}

int CMorvantaKeyboardDevice::ImportVideo(const CDuiString& path) {
  CScreenMediaModule* media = ScreenMedia();
  if (media == nullptr) return kScreenMediaMissing;
  // One frame past the budget is enough to know the animation does not fit.
  const int limit = m_frameBudget < 0 ? 1 : m_frameBudget + 1;
  std::vector<std::vector<std::uint8_t>> frames;
  const int read = media->readAnimation(Utf8Path(path).c_str(), ScreenFrame::kWidth, ScreenFrame::kHeight, limit,
                                        &CollectFrame, &frames);
  if (read <= 0 || frames.empty()) return -2;
  const int n = static_cast<int>(frames.size());
  // Also needed for the loop below to end: AddFrame stops adding at m_frameBudget, so a larger n
  // would never be reached. The old frames are still in place at this point.
  if (n > m_frameBudget) return -1;
  CContainerUI* tab = FrameContainer();
  if (tab == nullptr) return 0;
  tab->RemoveAll();
  m_frameCount = 0;
  while (m_frameCount < n) AddFrame();
  for (int i = 0; i < n; ++i) {
    // CopyPictureToEditor writes to the thumbnail of m_currentFrame, so the index has to move
    // along. Afterwards the last frame is the current one and the editor shows it.
    m_currentFrame = i;
    CopyPictureToEditor(frames[static_cast<std::size_t>(i)].data());
  }
  DebugTrace(L"导入成功");
  SaveAllFrames();
  return 0;
}

int CMorvantaKeyboardDevice::ExportImage(const CDuiString& path) {
  if (!m_screenWnd) return -1;
  CScreenMediaModule* media = ScreenMedia();
  if (media == nullptr) return kScreenMediaMissing;
  std::string file = Utf8Path(path);
  if (!HasExtension(file)) file += ".png";
  const std::vector<std::uint8_t> rgb = RgbOf(m_screenWnd->Grid());
  return media->writePicture(file.c_str(), ScreenFrame::kWidth, ScreenFrame::kHeight, rgb.data()) == 0 ? 0 : -1;
}

int CMorvantaKeyboardDevice::ExportVideo(const CDuiString& path) {
  CScreenMediaModule* media = ScreenMedia();
  if (media == nullptr) return kScreenMediaMissing;
  std::string file = Utf8Path(path);
  if (!HasExtension(file)) file += ".avi";
  // An interval of 100 ms gives 10 frames a second. The division is in floating point, so 300 ms
  // gives about 3.33 and not 3.
  const double fps = 1000.0 / ReadFrameIntervalEdit();
  std::vector<std::vector<std::uint8_t>> frames;
  for (int i = 0; i < m_frameCount; ++i) {
    if (CScreenViewControlUI* thumb = FrameThumbnail(i)) frames.push_back(RgbOf(thumb->Frame().pixels));
  }
  std::vector<const std::uint8_t*> pointers;
  // The pointers borrow the buffers in frames, which must stay alive and unchanged until
  // writeVideo returns.
  for (const auto& frame : frames) pointers.push_back(frame.data());
  return media->writeVideo(file.c_str(), fps, ScreenFrame::kWidth, ScreenFrame::kHeight,
                           static_cast<int>(pointers.size()), pointers.data()) == 0
             ? 0
             : -1;
}
