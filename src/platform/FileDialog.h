// File dialogs: the desktop's own file chooser, reached through xdg-desktop-portal on the session
// bus, or through zenity or kdialog when one of them is installed (started with an argument
// vector, never through a shell). Tests put a scripted chooser in their place.
//
// A dialog runs a nested message loop while the chooser is open, so the window keeps painting.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace platform {

// One entry of a dialog's filter list: the text shown and the patterns, ";"-separated ("*.json;").
struct FileFilter {
  std::wstring display;
  std::wstring pattern;
};

enum class FileDialogMode { Open, Save };

enum class FileDialogResult {
  Chosen,
  Cancelled,
  Unavailable,  // no chooser could be shown
};

struct FileDialogRequest {
  FileDialogMode mode = FileDialogMode::Open;
  std::vector<FileFilter> filters;
  HWND owner = nullptr;
};

class IFileChooser {
 public:
  virtual ~IFileChooser() = default;
  virtual FileDialogResult Choose(const FileDialogRequest& request, std::wstring& path) = 0;
  // Whether the chooser itself asks before a save replaces an existing file.
  virtual bool ConfirmsOverwrite() const = 0;
};

// The patterns of a filter entry one by one: "*.jpg;*.bmp;" gives "*.jpg", "*.bmp".
std::vector<std::wstring> SplitPatterns(const std::wstring& pattern);

// The portal first, then zenity, then kdialog (looked up on PATH).
class CDesktopFileChooser : public IFileChooser {
 public:
  FileDialogResult Choose(const FileDialogRequest& request, std::wstring& path) override;
  bool ConfirmsOverwrite() const override { return true; }

  // Each way on its own, for tests and for the order above.
  static FileDialogResult ChooseWithPortal(const FileDialogRequest& request, std::wstring& path);
  static FileDialogResult ChooseWithProgram(const std::string& program, const FileDialogRequest& request,
                                            std::wstring& path);
  // The argument vector given to zenity or kdialog (the program's base name decides the form).
  static std::vector<std::string> ProgramArguments(const std::string& program, const FileDialogRequest& request);
  // The full path of an executable on PATH, empty when there is none.
  static std::string FindOnPath(const std::string& name);
};

// Answers from a script, in order; records every request. An empty script answers Unavailable.
class CScriptedFileChooser : public IFileChooser {
 public:
  struct Answer {
    FileDialogResult result;
    std::wstring path;
  };
  void Push(FileDialogResult result, std::wstring path = {}) { m_answers.push_back({result, std::move(path)}); }
  FileDialogResult Choose(const FileDialogRequest& request, std::wstring& path) override;
  bool ConfirmsOverwrite() const override { return false; }
  const std::vector<FileDialogRequest>& Requests() const { return m_requests; }
  size_t Pending() const { return m_answers.size(); }

 private:
  std::deque<Answer> m_answers;
  std::vector<FileDialogRequest> m_requests;
};

// The chooser the program's dialogs use; null restores the desktop chooser. Not owned.
void SetFileChooser(IFileChooser* chooser);
IFileChooser& GetFileChooser();

}  // namespace platform
