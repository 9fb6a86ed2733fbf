// A folder of its own for each test, removed afterwards, and small file helpers.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "uikit/UIString.h"
#include "platform/Text.h"

class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    m_path = std::filesystem::temp_directory_path() / ("lomar-device-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(m_path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string Native(const std::string& name) const { return (m_path / name).string(); }
  CDuiString Path(const std::string& name) const { return CDuiString(platform::Utf8ToWide(Native(name))); }
  // The folder with a trailing separator, as the device pages build paths.
  CDuiString Folder() const { return CDuiString(platform::Utf8ToWide(m_path.string() + "/")); }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(Native(name), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(Native(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(m_path / name); }
  int CountFiles() const {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(m_path)) {
      (void)e;
      ++n;
    }
    return n;
  }
  const std::filesystem::path& Root() const { return m_path; }

 private:
  std::filesystem::path m_path;
};
