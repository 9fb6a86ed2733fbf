// The screen-media module: pictures and animations in and out through OpenCV (FFmpeg for GIF,
// AVI and XVID). Loaded by the program only when the screen editor imports or exports.
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <cstring>
#include <vector>

#include "keyboard/ScreenMediaApi.h"

namespace {

// Gives back a header that shares the source's pixels when the size already matches, otherwise a
// new picture. The stretch ignores the aspect ratio, and nearest-neighbour sampling copies source
// pixels without blending, so no in-between colours appear at the edges of pixel art.
cv::Mat FitTo(const cv::Mat& picture, int width, int height) {
  if (picture.rows == height && picture.cols == width) return picture;
  cv::Mat fitted;
  cv::resize(picture, fitted, cv::Size(width, height), 0, 0, cv::INTER_NEAREST);
  return fitted;
}

// Expects an 8-bit, three-channel picture of at least width x height, and width * height * 3
// writable bytes at rgb. OpenCV keeps pixels as blue, green, red, hence the swapped indices. Rows
// are packed without padding: at width 160, pixel x = 2, y = 1 starts at byte (160 + 2) * 3 = 486.
void ToRgb(const cv::Mat& bgr, int width, int height, std::uint8_t* rgb) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const cv::Vec3b c = bgr.at<cv::Vec3b>(y, x);
      std::uint8_t* out = rgb + (static_cast<std::size_t>(y) * width + x) * 3;
      out[0] = c[2];
      out[1] = c[1];
      out[2] = c[0];
    }
  }
}

cv::Mat FromRgb(const std::uint8_t* rgb, int width, int height) {
  cv::Mat picture(height, width, CV_8UC3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* in = rgb + (static_cast<std::size_t>(y) * width + x) * 3;
      picture.at<cv::Vec3b>(y, x) = cv::Vec3b(in[2], in[1], in[0]);
    }
  }
  return picture;
}

// Keeps zero and negative sizes out of the size_t arithmetic and bounds one RGB frame at 4096 *
// 4096 * 3 = 50,331,648 bytes.
bool ValidSize(int width, int height) { return width > 0 && height > 0 && width <= 4096 && height <= 4096; }

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int lomar_media_abi() { return LOMAR_SCREEN_MEDIA_ABI; }

__attribute__((visibility("default"))) int lomar_media_read_picture(const char* path, int width, int height,
                                                                    std::uint8_t* rgb) {
  if (path == nullptr || rgb == nullptr || !ValidSize(width, height)) return -1;
  // OpenCV reports many failures by throwing; they become -1 here because callers of the C
  // interface get result codes, not C++ exceptions.
  try {
    // IMREAD_COLOR converts grey and alpha pictures to three 8-bit channels, the layout ToRgb
    // reads.
    const cv::Mat picture = cv::imread(path, cv::IMREAD_COLOR);
    if (picture.empty()) return -1;
    ToRgb(FitTo(picture, width, height), width, height, rgb);
    return 0;
  } catch (...) {
    return -1;
  }
}

__attribute__((visibility("default"))) int lomar_media_read_animation(const char* path, int width, int height,
                                                                      int limit, LomarMediaFrameSink sink,
                                                                      void* context) {
  if (path == nullptr || sink == nullptr || !ValidSize(width, height)) return -1;
  try {
    // FFmpeg reads GIF and AVI alike; other back-ends are not tried.
    cv::VideoCapture capture(path, cv::CAP_FFMPEG);
    if (!capture.isOpened()) return -1;
    // One buffer serves all frames, so the sink has to copy the pixels before it returns.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    int count = 0;
    cv::Mat frame;
    // The limit is tested first, so no frame beyond it is decoded; a limit of 0 gives 0. An
    // exception midway gives -1 even though the sink has already received frames.
    while (count < limit && capture.read(frame)) {
      ToRgb(FitTo(frame, width, height), width, height, rgb.data());
      sink(context, rgb.data());
      ++count;
    }
    capture.release();
    return count;
  } catch (...) {
    return -1;
  }
}

__attribute__((visibility("default"))) int lomar_media_write_picture(const char* path, int width, int height,
                                                                     const std::uint8_t* rgb) {
  if (path == nullptr || rgb == nullptr || !ValidSize(width, height)) return -1;
  try {
    // imwrite picks the file format from the extension of the path.
    return cv::imwrite(path, FromRgb(rgb, width, height)) ? 0 : -1;
  } catch (...) {
    return -1;
  }
}

__attribute__((visibility("default"))) int lomar_media_write_video(const char* path, double fps, int width,
                                                                   int height, int count,
                                                                   const std::uint8_t* const* frames) {
  if (path == nullptr || count < 0 || (count > 0 && frames == nullptr) || !ValidSize(width, height)) return -1;
  try {
    cv::VideoWriter writer;
    if (!writer.open(path, cv::CAP_FFMPEG, cv::VideoWriter::fourcc('X', 'V', 'I', 'D'), fps, cv::Size(width, height),
                     true)) {
      return -1;
    }
    // Each of the count pointers must lead to width * height * 3 bytes of packed RGB.
    for (int i = 0; i < count; ++i) writer.write(FromRgb(frames[i], width, height));
    writer.release();
    return 0;
  } catch (...) {
    return -1;
  }
}

}  // extern "C"
