// The record that carries one window message between our processes over a Unix-domain socket:
// a fixed header, then cbData bytes for WM_COPYDATA; sends are answered with the 64-bit result.
#pragma once

#include <sys/un.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class IpcKind : std::uint32_t { Post = 1, Send = 2, CopyData = 3 };

struct IpcHeader {
  std::uint32_t magic = 0;
  std::uint32_t kind = 0;
  std::uint32_t msg = 0;
  std::uint32_t reserved = 0;
  std::uint64_t wParam = 0;
  std::int64_t lParam = 0;
  std::uint64_t dwData = 0;
  std::uint32_t cbData = 0;
  std::uint32_t reserved2 = 0;
};

inline constexpr std::uint32_t kIpcMagic = 0x574D524C;  // "LRMW"
// A larger record is refused, so that a peer cannot make us allocate without bound.
inline constexpr std::uint32_t kIpcMaxData = 16u << 20;

// Blocking I/O on a non-blocking socket, bounded by a deadline on the steady clock and ended
// early by the cancel descriptor (-1: none). False on error, end of stream, time-out or cancel.
bool WriteFully(int fd, const void* data, std::size_t size, std::uint64_t deadlineMs, int cancelFd = -1);
bool ReadFully(int fd, void* data, std::size_t size, std::uint64_t deadlineMs, int cancelFd = -1);
// Milliseconds on the steady clock: socket time-outs are real time even under a test clock.
std::uint64_t SteadyNowMs();

// The address of the socket at path. A socket address holds at most 107 bytes of path; a longer
// one is reached through /proc/self/fd/<its folder>/<name>, the folder then held open in
// *folderFd (else -1), which the caller closes once it has bound or connected.
bool MakeSocketAddress(const std::string& path, sockaddr_un* address, int* folderFd);

// 64-bit FNV-1a of the UTF-8 text, as 16 hexadecimal digits: how a window's class and title
// appear in its socket's file name without any of their characters reaching the path.
std::string NameHash(const std::wstring& text);

}  // namespace platform
