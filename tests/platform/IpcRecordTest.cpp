// Records that reach a published window straight from its socket, as any local program of the
// same user could write them.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "platform/Ipc.h"
#include "platform/IpcServer.h"
#include "platform/IpcWire.h"
#include "platform/Window.h"

using platform_test::TestWindow;

namespace {

constexpr UINT WM_MARKER = WM_USER + 61;
constexpr UINT WM_WAKE = WM_USER + 62;

// The socket of this process's published window of the given class and title.
std::string SocketOf(const std::wstring& className, const std::wstring& title) {
  const std::string folder = platform::CIpcServer::SocketFolder();
  const std::string prefix = platform::NameHash(className) + "-" + platform::NameHash(title) + "-" +
                             std::to_string(getpid()) + "-";
  std::string found;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* item = readdir(dir)) {
      if (std::string(item->d_name).rfind(prefix, 0) == 0) found = folder + "/" + item->d_name;
    }
    closedir(dir);
  }
  return found;
}

// Writes one record on a new connection; for a send, waits for the answer or the close.
bool WriteRecord(const std::string& path, const platform::IpcHeader& header) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            send(fd, &header, sizeof header, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof header);
  if (ok && header.kind == static_cast<std::uint32_t>(platform::IpcKind::Send)) {
    std::int64_t result = 0;
    [[maybe_unused]] const ssize_t n = recv(fd, &result, sizeof result, MSG_WAITALL);
  }
  close(fd);
  return ok;
}

platform::IpcHeader Record(platform::IpcKind kind, UINT msg, LPARAM lParam) {
  platform::IpcHeader header;
  header.magic = platform::kIpcMagic;
  header.kind = static_cast<std::uint32_t>(kind);
  header.msg = msg;
  header.lParam = lParam;
  return header;
}

// A WM_COPYDATA carries a pointer to its record; only a copy-data record, whose bytes travel
// with it, can give the receiver one. A plain post or send of WM_COPYDATA would hand the window
// the peer's number as that pointer, so it never reaches the window.
TEST(IpcRecordTest, PlainPostOrSendOfCopyDataNeverReachesTheWindow) {
  const std::vector<platform::IpcKind> kinds{platform::IpcKind::Post, platform::IpcKind::Send};
  for (const platform::IpcKind kind : kinds) {
    std::vector<LPARAM> copyData;
    bool marked = false;
    TestWindow window(
        [&](HWND, UINT msg, WPARAM, LPARAM l) -> LRESULT {
          if (msg == WM_COPYDATA) copyData.push_back(l);  // recorded only, never followed
          if (msg == WM_MARKER) marked = true;
          return 1;
        },
        L"RecordClass", L"Record");
    ASSERT_TRUE(platform::PublishWindow(window.Handle()));
    const std::string path = SocketOf(L"RecordClass", L"Record");
    ASSERT_FALSE(path.empty());

    std::atomic<bool> done{false};
    std::atomic<bool> written{false};
    std::thread client([&] {
      // The listener serves records in order: once the marker is answered, the first one was
      // handled (a post of it is then already queued for this thread).
      written = WriteRecord(path, Record(kind, WM_COPYDATA, 0x1234)) &&
                WriteRecord(path, Record(platform::IpcKind::Send, WM_MARKER, 0));
      done = true;
      PostMessage(window.Handle(), WM_WAKE, 0, 0);
    });
    platform::RunModalLoop([&] { return done.load(); });
    client.join();
    platform::PumpPendingMessages();
    EXPECT_TRUE(written.load());
    EXPECT_TRUE(marked) << "the marker is delivered";
    EXPECT_TRUE(copyData.empty()) << "kind " << static_cast<int>(kind);
  }
}

}  // namespace
