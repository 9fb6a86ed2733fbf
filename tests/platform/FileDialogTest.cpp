// File dialogs: the arguments zenity and kdialog are given, how their answers are read, the order
// in which the choosers are tried, and the scripted chooser of the tests.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/FileDialog.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Two shapes of pattern list: several patterns, and a single one followed by a semicolon, which
// must not yield an empty second pattern.
const FileFilter kPictures{L"(*.jpg;*.bmp;*.png)", L"*.jpg;*.bmp;*.png"};
const FileFilter kProfiles{L"Profile Files(*.json)", L"*.json;"};

// An environment variable set for one test and put back afterwards.
class ScopedEnv {
 public:
  // Only the pointer to the name is kept, so pass a literal. m_had tells a variable that was unset
  // from one that was empty, because the destructor has to remove the first and restore the
  // second.
  ScopedEnv(const char* name, const std::string& value) : m_name(name) {
    const char* old = std::getenv(name);
    m_had = old != nullptr;
    if (m_had) m_old = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (m_had) {
      setenv(m_name, m_old.c_str(), 1);
    } else {
      unsetenv(m_name);
    }
  }

 private:
  const char* m_name;
  bool m_had = false;
  std::string m_old;
};

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep runs at the same time apart. The folder is removed
    // first in case an earlier process with the same id left one behind.
    m_dir = fs::temp_directory_path() / ("lomar-dialog-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir / "bin");
  }
  void TearDown() override { fs::remove_all(m_dir); }

  // A stand-in for zenity or kdialog: writes its arguments, one a line, prints out, exits with code.
  std::string FakeProgram(const std::string& name, const std::string& out, int code) {
    // The program goes into bin, which a test can use as its PATH, and its arguments go to a file
    // beside bin. out stands between single quotes in the script, so it must not contain one. No
    // newline is added to it, so a case that wants one includes it.
    const fs::path program = m_dir / "bin" / name;
    std::ofstream script(program);
    script << "#!/bin/sh\n"
           << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << (m_dir / (name + ".args")).string() << "'\n"
           << "printf '%s' '" << out << "'\n"
           << "exit " << code << "\n";
    // Closed before anyone runs it: the text must have reached the file, and Linux refuses to
    // execute a file that is still open for writing.
    script.close();
    fs::permissions(program, fs::perms::owner_all);
    return program.string();
  }
  // Gives the arguments of the latest run, since each run writes the file anew, or an empty string
  // if the program never ran.
  std::string ArgsOf(const std::string& name) {
    std::ifstream in(m_dir / (name + ".args"));
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path m_dir;
};

TEST_F(FileDialogTest, PatternsAreSplitAtSemicolons) {
  EXPECT_EQ(SplitPatterns(L"*.json;"), std::vector<std::wstring>{L"*.json"});
  EXPECT_EQ(SplitPatterns(L"*.jpg;*.bmp;*.png"), (std::vector<std::wstring>{L"*.jpg", L"*.bmp", L"*.png"}));
  EXPECT_TRUE(SplitPatterns(L";;").empty());
}

TEST_F(FileDialogTest, ProgramArgumentsCarryTheModeAndTheFilters) {
  // kdialog is given a starting folder, which comes from HOME, so HOME is fixed to make the
  // expected arguments the same on every machine.
  ScopedEnv home("HOME", "/home/user");
  struct Case {
    const char* program;
    FileDialogMode mode;
    std::vector<std::string> args;
  };
  // The program's file name decides the form. zenity gets one argument for each filter, with the
  // patterns after a bar, and needs extra options to save and to ask before overwriting. kdialog
  // gets all filters in a single argument, one a line, and a different option for each mode. In
  // both, the semicolons between patterns become spaces.
  const Case cases[] = {
      {"/usr/bin/zenity", FileDialogMode::Open,
       {"--file-selection", "--file-filter=Profile Files(*.json) | *.json",
        "--file-filter=(*.jpg;*.bmp;*.png) | *.jpg *.bmp *.png"}},
      {"/usr/bin/zenity", FileDialogMode::Save,
       {"--file-selection", "--save", "--confirm-overwrite", "--file-filter=Profile Files(*.json) | *.json",
        "--file-filter=(*.jpg;*.bmp;*.png) | *.jpg *.bmp *.png"}},
      {"/usr/bin/kdialog", FileDialogMode::Open,
       {"--getopenfilename", "/home/user", "Profile Files(*.json) (*.json)\n(*.jpg;*.bmp;*.png) (*.jpg *.bmp *.png)"}},
      {"/usr/bin/kdialog", FileDialogMode::Save,
       {"--getsavefilename", "/home/user", "Profile Files(*.json) (*.json)\n(*.jpg;*.bmp;*.png) (*.jpg *.bmp *.png)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    FileDialogRequest request;
    request.mode = c.mode;
    request.filters = {kProfiles, kPictures};
    EXPECT_EQ(CDesktopFileChooser::ProgramArguments(c.program, request), c.args);
  }
}

TEST_F(FileDialogTest, AProgramsAnswerIsOnePathOrACancel) {
  struct Case {
    const char* out;
    int code;
    FileDialogResult result;
    const wchar_t* path;
  };
  // An answer counts only with exit code 0 and an absolute path. A path printed with code 1 is a
  // cancel, and so is a relative path with code 0. The newline at the end is dropped, while a
  // space within the path stays.
  const Case cases[] = {
      {"/tmp/a b/Game.json\n", 0, FileDialogResult::Chosen, L"/tmp/a b/Game.json"},
      {"", 1, FileDialogResult::Cancelled, L""},
      {"/tmp/x.json", 1, FileDialogResult::Cancelled, L""},
      {"relative.json", 0, FileDialogResult::Cancelled, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    const std::string program = FakeProgram("zenity", c.out, c.code);
    FileDialogRequest request;
    request.filters = {kProfiles};
    std::wstring path = L"old";
    EXPECT_EQ(CDesktopFileChooser::ChooseWithProgram(program, request, path), c.result);
    if (c.result == FileDialogResult::Chosen) EXPECT_EQ(path, c.path);
  }
  // Arguments reach the program as they are: nothing is read by a shell.
  FileDialogRequest request;
  // A filter name that a shell would act on. Had one read it, a file named pwned would appear in
  // the working directory and the recorded argument would differ.
  request.filters = {{L"$(touch pwned) `x`", L"*.json;"}};
  std::wstring path;
  CDesktopFileChooser::ChooseWithProgram(FakeProgram("zenity", "", 1), request, path);
  // One line for each argument: the filter arrived as a single argument, spaces and quotes
  // included.
  EXPECT_EQ(ArgsOf("zenity"), "--file-selection\n--file-filter=$(touch pwned) `x` | *.json\n");
  EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(FileDialogTest, TheDesktopChooserFallsBackFromThePortalToThePrograms) {
  // No session bus, so no portal.
  ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (m_dir / "nobus").string());
  // PATH holds only the test's bin folder, so a zenity or kdialog installed on the machine is not
  // found. The fake scripts still run, because they name /bin/sh by its full path and use only
  // what the shell has built in.
  ScopedEnv path("PATH", (m_dir / "bin").string());
  CDesktopFileChooser chooser;
  FileDialogRequest request;
  request.mode = FileDialogMode::Save;
  request.filters = {kProfiles};
  std::wstring chosen;
  // The bin folder is still empty, so neither the portal nor a program can answer.
  EXPECT_EQ(chooser.Choose(request, chosen), FileDialogResult::Unavailable);

  FakeProgram("kdialog", "/tmp/from-kdialog.json", 0);
  EXPECT_EQ(chooser.Choose(request, chosen), FileDialogResult::Chosen);
  EXPECT_EQ(chosen, L"/tmp/from-kdialog.json");

  // kdialog is still there, so this answer shows that zenity is tried before it. The same chooser
  // object finds programs added between calls, so the search is made anew for each request.
  FakeProgram("zenity", "/tmp/from-zenity.json", 0);
  EXPECT_EQ(chooser.Choose(request, chosen), FileDialogResult::Chosen);
  EXPECT_EQ(chosen, L"/tmp/from-zenity.json");
  EXPECT_NE(ArgsOf("zenity").find("--save"), std::string::npos);
}

TEST_F(FileDialogTest, TheScriptedChooserAnswersInOrderAndStandsInForTheDesktop) {
  CScriptedFileChooser script;
  script.Push(FileDialogResult::Chosen, L"/x/a.json");
  script.Push(FileDialogResult::Cancelled);
  // The chooser is set for the whole process and only its address is passed, so script has to stay
  // alive until another one is set.
  SetFileChooser(&script);
  FileDialogRequest request;
  request.mode = FileDialogMode::Save;
  request.filters = {kProfiles};
  std::wstring path;
  EXPECT_EQ(GetFileChooser().Choose(request, path), FileDialogResult::Chosen);
  EXPECT_EQ(path, L"/x/a.json");
  EXPECT_EQ(GetFileChooser().Choose(request, path), FileDialogResult::Cancelled);
  EXPECT_TRUE(path.empty());
  // The two scripted answers are used up, so the third call gives Unavailable. It is still
  // recorded, which is why three requests are counted below.
  EXPECT_EQ(GetFileChooser().Choose(request, path), FileDialogResult::Unavailable);
  ASSERT_EQ(script.Requests().size(), 3u);
  EXPECT_EQ(script.Requests()[0].mode, FileDialogMode::Save);
  EXPECT_EQ(script.Requests()[0].filters[0].pattern, L"*.json;");
  EXPECT_FALSE(GetFileChooser().ConfirmsOverwrite());
  // nullptr brings back the desktop chooser before script goes out of scope. Unlike the scripted
  // one, it reports that it confirms overwriting.
  SetFileChooser(nullptr);
  EXPECT_TRUE(GetFileChooser().ConfirmsOverwrite());
}

}  // namespace
