// The keyboard page's screen pictures and animations: a picture into the current frame, a GIF or
// AVI into the current slot, the frame as a picture and the slot as an XVID video.
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "device/TextUtils.h"
#include "keyboard/MorvantaKeyboardDevice.h"
#include "keyboard/ScreenViewControlUI.h"
#include "keyboard/ScreenWnd.h"
#include "platform/Text.h"
#include "uikit/UIContainer.h"

using namespace DuiLib;

namespace {

std::string Utf8Path(const CDuiString& path) { return platform::WideToUtf8(path.GetData()); }

cv::Mat FitToScreen(const cv::Mat& picture) {
  if (picture.rows == ScreenFrame::kHeight && picture.cols == ScreenFrame::kWidth) return picture;
  cv::Mat fitted;
  cv::resize(picture, fitted, cv::Size(ScreenFrame::kWidth, ScreenFrame::kHeight), 0, 0, cv::INTER_NEAREST);
  return fitted;
}

cv::Mat PictureOf(const std::vector<ScreenPixel>& pixels) {
  cv::Mat picture(ScreenFrame::kHeight, ScreenFrame::kWidth, CV_8UC3);
  for (int y = 0; y < ScreenFrame::kHeight; ++y) {
    for (int x = 0; x < ScreenFrame::kWidth; ++x) {
      const ScreenPixel& p = pixels[static_cast<std::size_t>(y * ScreenFrame::kWidth + x)];
      picture.at<cv::Vec3b>(y, x) = cv::Vec3b(p.b, p.g, p.r);
    }
  }
  return picture;
}

bool HasExtension(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
}

}  // namespace

void CMorvantaKeyboardDevice::CopyPictureToEditor(const void* picture) {
  if (!m_screenWnd) return;
  const cv::Mat& bgr = *static_cast<const cv::Mat*>(picture);
  std::vector<ScreenPixel>& grid = m_screenWnd->Grid();
  for (int y = 0; y < ScreenFrame::kHeight; ++y) {
    for (int x = 0; x < ScreenFrame::kWidth; ++x) {
      const cv::Vec3b c = bgr.at<cv::Vec3b>(y, x);
      grid[static_cast<std::size_t>(y * ScreenFrame::kWidth + x)] = ScreenPixel{c[2], c[1], c[0], 1};
    }
  }
  RepaintEditor();
  CopyEditorToFrame();
}

int CMorvantaKeyboardDevice::ImportImage(const CDuiString& path) {
  const cv::Mat picture = cv::imread(Utf8Path(path), cv::IMREAD_COLOR);
  if (picture.empty()) return -1;
  const cv::Mat fitted = FitToScreen(picture);
  CopyPictureToEditor(&fitted);
  SaveCurrentFrame();
  return 0;
}

int CMorvantaKeyboardDevice::ImportVideo(const CDuiString& path) {
  // FFmpeg reads GIF and AVI alike; other back-ends are not tried.
  cv::VideoCapture capture(Utf8Path(path), cv::CAP_FFMPEG);
  if (!capture.isOpened()) return -2;
  // One frame past the budget is enough to know the animation does not fit.
  const int limit = m_frameBudget < 0 ? 1 : m_frameBudget + 1;
  std::vector<cv::Mat> frames;
  cv::Mat frame;
  while (static_cast<int>(frames.size()) < limit && capture.read(frame)) frames.push_back(FitToScreen(frame).clone());
  capture.release();
  if (frames.empty()) return -2;
  const int n = static_cast<int>(frames.size());
  if (n > m_frameBudget) return -1;
  CContainerUI* tab = FrameContainer();
  if (tab == nullptr) return 0;
  tab->RemoveAll();
  m_frameCount = 0;
  while (m_frameCount < n) AddFrame();
  for (int i = 0; i < n; ++i) {
    m_currentFrame = i;
    CopyPictureToEditor(&frames[static_cast<std::size_t>(i)]);
  }
  DebugTrace(L"导入成功");
  SaveAllFrames();
  return 0;
}

int CMorvantaKeyboardDevice::ExportImage(const CDuiString& path) {
  if (!m_screenWnd) return -1;
  std::string file = Utf8Path(path);
  if (!HasExtension(file)) file += ".png";
  try {
    return cv::imwrite(file, PictureOf(m_screenWnd->Grid())) ? 0 : -1;
  } catch (const cv::Exception&) {
    return -1;
  }
}

int CMorvantaKeyboardDevice::ExportVideo(const CDuiString& path) {
  std::string file = Utf8Path(path);
  if (!HasExtension(file)) file += ".avi";
  const double fps = 1000.0 / ReadFrameIntervalEdit();
  cv::VideoWriter writer;
  try {
    if (!writer.open(file, cv::CAP_FFMPEG, cv::VideoWriter::fourcc('X', 'V', 'I', 'D'), fps,
                     cv::Size(ScreenFrame::kWidth, ScreenFrame::kHeight), true)) {
      return -1;
    }
    for (int i = 0; i < m_frameCount; ++i) {
      if (CScreenViewControlUI* thumb = FrameThumbnail(i)) writer.write(PictureOf(thumb->Frame().pixels));
    }
    writer.release();
  } catch (const cv::Exception&) {
    return -1;
  }
  return 0;
}
