#pragma once
// Loads the screen-media module (pictures and videos through OpenCV) on first use, from the
// executable's own folder only. Until the screen editor imports or exports, neither the module
// nor OpenCV and FFmpeg are in the process.
#include <mutex>
#include <string>

#include "keyboard/ScreenMediaApi.h"

class CScreenMediaModule {
 public:
  static constexpr const char* kFileName = "liblomar-screen-media.so";

  // The module the program uses: kFileName in the executable's folder.
  static CScreenMediaModule& Program();

  // A module file in folder (a folder of the build or of a test; never taken from input).
  explicit CScreenMediaModule(std::string folder);
  ~CScreenMediaModule();
  CScreenMediaModule(const CScreenMediaModule&) = delete;
  CScreenMediaModule& operator=(const CScreenMediaModule&) = delete;

  // Loads the module once; false (and Error() says why) when it is missing, broken or of
  // another version. A failed load is tried again on the next call.
  bool Load();
  const std::string& Error() const { return m_error; }
  const std::string& Path() const { return m_path; }

  LomarMediaReadPictureFn readPicture = nullptr;
  LomarMediaReadAnimationFn readAnimation = nullptr;
  LomarMediaWritePictureFn writePicture = nullptr;
  LomarMediaWriteVideoFn writeVideo = nullptr;

 private:
  bool Resolve();

  std::mutex m_lock;
  std::string m_path;
  std::string m_error;
  void* m_handle = nullptr;
};
