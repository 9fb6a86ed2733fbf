/*
 * Shows a file chooser and reports Chosen, Cancelled or Unavailable; only Unavailable makes
 * CDesktopFileChooser::Choose try the next way of asking. The portal answers later by a D-Bus
 * signal, which the dispatch thread stores in a PortalWait on the caller's stack, while a chooser
 * program answers by its exit code and one line of output. Either way a caller with an owner
 * window sits in RunModalLoop until a WM_NULL message wakes it, and one without an owner blocks.
 */
#include "platform/FileDialog.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/BusConnection.h"
#include "platform/Text.h"
#include "platform/ThreadName.h"
#include "platform/Trace.h"
#include "platform/Window.h"

extern char** environ;

namespace platform {

namespace {

IFileChooser*& ChooserOverride() {
  static IFileChooser* chooser = nullptr;
  return chooser;
}

std::string Narrow(const std::wstring& text) { return WideToUtf8(text); }

// Runs work on a thread of its own while the caller's loop keeps running; the thread wakes the
// loop through the owner window when it is done. Without an owner the caller simply waits.
void RunBeside(HWND owner, const std::function<void()>& work) {
  std::atomic<bool> done{false};
  std::thread worker = StartThread("lomar-dialog", [&] {
    work();
    // The flag is set before the message is posted: the loop wakes and tests it, so in the other
    // order it could see false and go back to waiting with nothing left to wake it.
    done = true;
    if (owner != nullptr) PostMessage(owner, WM_NULL, 0, 0);
  });
  if (owner != nullptr) RunModalLoop([&] { return done.load(); });
  // The worker uses references to locals of this function and of its caller, so the thread must
  // have ended before either returns.
  worker.join();
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "file:///home/a%20b/x.json" gives "/home/a b/x.json"; anything but a local file gives "".
std::string PathOfFileUri(const std::string& uri) {
  constexpr const char* kPrefix = "file://";
  if (uri.compare(0, std::strlen(kPrefix), kPrefix) != 0) return {};
  std::string out;
  for (size_t i = std::strlen(kPrefix); i < uri.size(); ++i) {
    // A '%' without two hex digits after it is copied as it stands. For "%20" the byte is 2 * 16 +
    // 0 = 32, a space, and i += 2 with the loop's ++i passes all three characters.
    if (uri[i] == '%' && i + 2 < uri.size() && HexDigit(uri[i + 1]) >= 0 && HexDigit(uri[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(uri[i + 1]) * 16 + HexDigit(uri[i + 2]));
      i += 2;
      continue;
    }
    out += uri[i];
  }
  return !out.empty() && out[0] == '/' ? out : std::string();
}

// ---- the portal ----

struct PortalWait {
  std::mutex mutex;
  bool answered = false;
  std::uint32_t response = 2;
  std::string path;
  HWND owner = nullptr;
};

// Runs on the dispatch thread with the bus lock held. It keeps the first entry of "uris" and
// publishes the whole answer under the mutex. A message it cannot read still sets answered, with
// response at 2 or an empty path, so the waiting thread ends with Cancelled.
int ReadPortalResponse(sd_bus_message* m, void* userdata, sd_bus_error*) {
  auto* wait = static_cast<PortalWait*>(userdata);
  std::uint32_t response = 2;
  std::string path;
  if (sd_bus_message_read(m, "u", &response) >= 0 && sd_bus_message_enter_container(m, 'a', "{sv}") > 0) {
    while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
      const char* key = nullptr;
      if (sd_bus_message_read(m, "s", &key) < 0) break;
      if (key != nullptr && std::strcmp(key, "uris") == 0 && sd_bus_message_enter_container(m, 'v', "as") > 0) {
        char** uris = nullptr;
        if (sd_bus_message_read_strv(m, &uris) >= 0 && uris != nullptr) {
          if (uris[0] != nullptr) path = PathOfFileUri(uris[0]);
          for (char** u = uris; *u != nullptr; ++u) free(*u);
          free(uris);
        }
        sd_bus_message_exit_container(m);
      } else {
        // An unwanted value must still be consumed, or leaving the dict entry would fail and the
        // keys after it would be lost.
        sd_bus_message_skip(m, "v");
      }
      sd_bus_message_exit_container(m);
    }
  }
  std::lock_guard<std::mutex> lock(wait->mutex);
  wait->answered = true;
  wait->response = response;
  wait->path = path;
  if (wait->owner != nullptr) PostMessage(wait->owner, WM_NULL, 0, 0);  // wakes the nested loop
  return 0;
}

// Adds one entry to the options array the caller has open: display "Images" with pattern
// "*.jpg;*.bmp;" becomes ("Images", [(0, "*.jpg"), (0, "*.bmp")]). Once r is negative no further
// sd-bus call is made, so the first error is returned.
int AppendPortalFilters(sd_bus_message* m, const std::vector<FileFilter>& filters) {
  int r = sd_bus_message_open_container(m, 'e', "sv");
  if (r >= 0) r = sd_bus_message_append(m, "s", "filters");
  if (r >= 0) r = sd_bus_message_open_container(m, 'v', "a(sa(us))");
  if (r >= 0) r = sd_bus_message_open_container(m, 'a', "(sa(us))");
  for (const FileFilter& filter : filters) {
    if (r >= 0) r = sd_bus_message_open_container(m, 'r', "sa(us)");
    if (r >= 0) r = sd_bus_message_append(m, "s", Narrow(filter.display).c_str());
    if (r >= 0) r = sd_bus_message_open_container(m, 'a', "(us)");
    for (const std::wstring& glob : SplitPatterns(filter.pattern)) {
      if (r >= 0) r = sd_bus_message_append(m, "(us)", 0u, Narrow(glob).c_str());
    }
    if (r >= 0) r = sd_bus_message_close_container(m);
    if (r >= 0) r = sd_bus_message_close_container(m);
  }
  if (r >= 0) r = sd_bus_message_close_container(m);
  if (r >= 0) r = sd_bus_message_close_container(m);
  if (r >= 0) r = sd_bus_message_close_container(m);
  return r;
}

// The object path on which the portal answers a request of ours with the given token.
std::string RequestPath(const std::string& uniqueName, const std::string& token) {
  // The portal forms the path from the unique name without its ':' and with '_' for each '.', so
  // ":1.42" and token "lomar_77_1" give a path ending in "/1_42/lomar_77_1".
  std::string sender = uniqueName.empty() || uniqueName[0] != ':' ? uniqueName : uniqueName.substr(1);
  for (char& c : sender) {
    if (c == '.') c = '_';
  }
  return "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
}

// Sends the request and waits up to ten seconds for the method reply, which only tells that the
// portal took it; the user's choice comes later through ReadPortalResponse. Must run inside
// WithBus.
int CallPortal(sd_bus* bus, const FileDialogRequest& request, const std::string& token, sd_bus_error* error) {
  sd_bus_message* m = nullptr;
  int r = sd_bus_message_new_method_call(bus, &m, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                                         "org.freedesktop.portal.FileChooser",
                                         request.mode == FileDialogMode::Save ? "SaveFile" : "OpenFile");
  if (r >= 0) r = sd_bus_message_append(m, "ss", "", "");
  if (r >= 0) r = sd_bus_message_open_container(m, 'a', "{sv}");
  if (r >= 0) r = sd_bus_message_append(m, "{sv}", "handle_token", "s", token.c_str());
  if (r >= 0) r = sd_bus_message_append(m, "{sv}", "modal", "b", 1);
  if (r >= 0 && !request.filters.empty()) r = AppendPortalFilters(m, request.filters);
  if (r >= 0) r = sd_bus_message_close_container(m);
  sd_bus_message* reply = nullptr;
  if (r >= 0) r = sd_bus_call(bus, m, 10 * 1000 * 1000, error, &reply);
  sd_bus_message_unref(reply);
  sd_bus_message_unref(m);
  return r;
}

// ---- zenity and kdialog ----

bool IsZenity(const std::string& program) {
  const size_t slash = program.find_last_of('/');
  return program.compare(slash == std::string::npos ? 0 : slash + 1, std::string::npos, "zenity") == 0;
}

// Runs the program with its standard output on a pipe; its exit code and what it printed.
bool RunCapturing(const std::string& program, const std::vector<std::string>& args, int& exitCode,
                  std::string& output) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end has to go, or read would never report the end of the output
  // after the child exits.
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    return false;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n > 0) {
      // Past 64 KiB the output is dropped but still read, so a program that prints a lot cannot
      // block on a full pipe and never exit.
      if (output.size() < 64 * 1024) output.append(buffer, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  close(pipeFds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return true;
}

}  // namespace

// Empty pieces are dropped, so a closing ';' adds nothing: in "*.jpg;*.bmp;" the separators are at
// 5 and 11, start becomes 12, the text's size, and substr gives an empty string there.
std::vector<std::wstring> SplitPatterns(const std::wstring& pattern) {
  std::vector<std::wstring> out;
  size_t start = 0;
  while (start <= pattern.size()) {
    const size_t end = pattern.find(L';', start);
    std::wstring piece = pattern.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (!piece.empty()) out.push_back(piece);
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  return out;
}

// Uses a connection of its own for each dialog. A failure before the portal has taken the request
// gives Unavailable, so Choose can try a program; after that the result is Chosen or Cancelled.
FileDialogResult CDesktopFileChooser::ChooseWithPortal(const FileDialogRequest& request, std::wstring& path) {
  CBusConnection bus;
  if (!bus.Open(BusKind::Session)) return FileDialogResult::Unavailable;
  static std::atomic<unsigned> counter{0};
  const std::string token = "lomar_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
  PortalWait wait;
  wait.owner = request.owner;
  sd_bus_slot* slot = nullptr;
  const std::string requestPath = RequestPath(bus.UniqueName(), token);
  // The match is made before the request goes out, so that the answer cannot arrive with nobody
  // listening. The path is known beforehand because it follows from our unique name and the token.
  int r = bus.WithBus([&](sd_bus* b) {
    return sd_bus_match_signal(b, &slot, "org.freedesktop.portal.Desktop", requestPath.c_str(),
                               "org.freedesktop.portal.Request", "Response", &ReadPortalResponse, &wait);
  });
  if (r < 0) return FileDialogResult::Unavailable;
  bus.StartDispatch();
  sd_bus_error error = SD_BUS_ERROR_NULL;
  r = bus.WithBus([&](sd_bus* b) { return CallPortal(b, request, token, &error); });
  sd_bus_error_free(&error);
  if (r < 0) {
    bus.WithBus([&](sd_bus*) { sd_bus_slot_unref(slot); return 0; });
    return FileDialogResult::Unavailable;
  }
  auto answered = [&] {
    std::lock_guard<std::mutex> lock(wait.mutex);
    return wait.answered;
  };
  if (request.owner != nullptr) {
    RunModalLoop(answered);
  } else {
    while (!answered()) usleep(20 * 1000);
  }
  // Handlers run with the bus lock held, so once this returns none is running and none will start
  // that could write to wait, a local of this call.
  bus.WithBus([&](sd_bus*) { sd_bus_slot_unref(slot); return 0; });
  bus.StopDispatch();
  std::lock_guard<std::mutex> lock(wait.mutex);
  if (wait.response != 0 || wait.path.empty()) return FileDialogResult::Cancelled;
  path = Utf8ToWide(wait.path);
  return FileDialogResult::Chosen;
}

std::vector<std::string> CDesktopFileChooser::ProgramArguments(const std::string& program,
                                                               const FileDialogRequest& request) {
  const bool save = request.mode == FileDialogMode::Save;
  std::vector<std::string> args;
  if (IsZenity(program)) {
    args.push_back("--file-selection");
    if (save) {
      args.push_back("--save");
      args.push_back("--confirm-overwrite");
    }
    for (const FileFilter& filter : request.filters) {
      std::string entry = Narrow(filter.display) + " |";
      for (const std::wstring& glob : SplitPatterns(filter.pattern)) entry += " " + Narrow(glob);
      // One option for each filter, such as "--file-filter=Images | *.jpg *.bmp".
      args.push_back("--file-filter=" + entry);
    }
    return args;
  }
  args.push_back(save ? "--getsavefilename" : "--getopenfilename");
  const char* home = std::getenv("HOME");
  // kdialog takes the start folder ahead of the filter, so one is given even when HOME is unset or
  // not absolute.
  args.push_back(home != nullptr && home[0] == '/' ? home : "/");
  std::string filters;
  for (const FileFilter& filter : request.filters) {
    if (!filters.empty()) filters += "\n";
    filters += Narrow(filter.display) + " (";
    bool first = true;
    for (const std::wstring& glob : SplitPatterns(filter.pattern)) {
      // Builds "Images (*.jpg *.bmp)"; all filters share one argument, with a line break between
      // them.
      filters += (first ? "" : " ") + Narrow(glob);
      first = false;
    }
    filters += ")";
  }
  if (!filters.empty()) args.push_back(filters);
  return args;
}

FileDialogResult CDesktopFileChooser::ChooseWithProgram(const std::string& program, const FileDialogRequest& request,
                                                        std::wstring& path) {
  const std::vector<std::string> args = ProgramArguments(program, request);
  bool started = false;
  int exitCode = -1;
  std::string output;
  // The worker thread fills started, exitCode and output; they are read only after RunBeside has
  // joined it, so they need no lock.
  RunBeside(request.owner, [&] { started = RunCapturing(program, args, exitCode, output); });
  if (!started) return FileDialogResult::Unavailable;
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  // One chosen path on one line; anything else is not an answer we can use.
  if (exitCode != 0 || output.empty() || output[0] != '/' || output.find('\n') != std::string::npos) {
    // Cancelled rather than Unavailable, so that closing zenity does not make Choose open kdialog.
    return FileDialogResult::Cancelled;
  }
  path = Utf8ToWide(output);
  return FileDialogResult::Chosen;
}

// Tries absolute PATH entries only; empty and relative ones, which depend on the current folder,
// are passed over. With "bin::/usr/bin" the one candidate is in "/usr/bin".
std::string CDesktopFileChooser::FindOnPath(const std::string& name) {
  const char* env = std::getenv("PATH");
  const std::string dirs = env != nullptr ? env : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t end = dirs.find(':', start);
    const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty() && dir[0] == '/') {
      const std::string candidate = dir + "/" + name;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {};
}

FileDialogResult CDesktopFileChooser::Choose(const FileDialogRequest& request, std::wstring& path) {
  path.clear();
  // One dialog at a time: the nested loop must not open a second one.
  static bool open = false;
  if (open) return FileDialogResult::Unavailable;
  open = true;
  FileDialogResult result = ChooseWithPortal(request, path);
  // Goes on only while the result is Unavailable, so a program that is found but cannot be started
  // also leads to the next one.
  for (const char* program : {"zenity", "kdialog"}) {
    if (result != FileDialogResult::Unavailable) break;
    const std::string found = FindOnPath(program);
    if (!found.empty()) result = ChooseWithProgram(found, request, path);
  }
  open = false;
  if (result == FileDialogResult::Unavailable) TraceText(std::wstring_view(L"no file chooser: no desktop portal, zenity or kdialog"));
  return result;
}

FileDialogResult CScriptedFileChooser::Choose(const FileDialogRequest& request, std::wstring& path) {
  // Recorded before the script is consulted, so a request that meets an empty script is kept too.
  m_requests.push_back(request);
  path.clear();
  if (m_answers.empty()) return FileDialogResult::Unavailable;
  const Answer answer = m_answers.front();
  m_answers.pop_front();
  if (answer.result == FileDialogResult::Chosen) path = answer.path;
  return answer.result;
}

void SetFileChooser(IFileChooser* chooser) { ChooserOverride() = chooser; }

IFileChooser& GetFileChooser() {
  static CDesktopFileChooser desktop;
  IFileChooser* chooser = ChooserOverride();
  return chooser != nullptr ? *chooser : desktop;
}

}  // namespace platform
