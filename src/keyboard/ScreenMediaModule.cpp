#include "keyboard/ScreenMediaModule.h"

#include <dlfcn.h>

#include "platform/Folders.h"
#include "platform/Text.h"

namespace {

std::string Joined(std::string folder, const char* name) {
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  return folder + name;
}

template <typename Fn>
bool Symbol(void* handle, const char* name, Fn& out) {
  out = reinterpret_cast<Fn>(dlsym(handle, name));
  return out != nullptr;
}

}  // namespace

CScreenMediaModule& CScreenMediaModule::Program() {
  static CScreenMediaModule module(platform::WideToUtf8(platform::ExecutableFolder()));
  return module;
}

CScreenMediaModule::CScreenMediaModule(std::string folder) : m_path(Joined(std::move(folder), kFileName)) {}

// The module stays loaded for the life of the process: OpenCV and FFmpeg keep threads and
// global state that do not survive being unloaded.
CScreenMediaModule::~CScreenMediaModule() = default;

bool CScreenMediaModule::Load() {
  std::lock_guard<std::mutex> hold(m_lock);
  if (m_handle != nullptr) return true;
  // An absolute path: dlopen searches no other folder for it.
  void* handle = dlopen(m_path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    m_error = why != nullptr ? why : ("cannot load " + m_path);
    return false;
  }
  m_handle = handle;
  if (!Resolve()) {
    readPicture = nullptr;
    readAnimation = nullptr;
    writePicture = nullptr;
    writeVideo = nullptr;
    dlclose(m_handle);
    m_handle = nullptr;
    return false;
  }
  m_error.clear();
  return true;
}

bool CScreenMediaModule::Resolve() {
  LomarMediaAbiFn abi = nullptr;
  if (!Symbol(m_handle, "lomar_media_abi", abi) || abi() != LOMAR_SCREEN_MEDIA_ABI) {
    m_error = m_path + " is not a screen-media module of this version";
    return false;
  }
  if (!Symbol(m_handle, "lomar_media_read_picture", readPicture) ||
      !Symbol(m_handle, "lomar_media_read_animation", readAnimation) ||
      !Symbol(m_handle, "lomar_media_write_picture", writePicture) ||
      !Symbol(m_handle, "lomar_media_write_video", writeVideo)) {
    m_error = m_path + " lacks a screen-media function";
    return false;
  }
  return true;
}
