// Every thread the program starts carries a name of its own ("lomar-..."), so that top -H, a
// debugger and the footprint benchmark can tell the program's threads from the libraries'.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace platform {

// The kernel keeps at most this many bytes of a thread's name; longer names are cut.
inline constexpr std::size_t kThreadNameMax = 15;

// Names the calling thread.
void SetCurrentThreadName(std::string_view name);
// The calling thread's name as the kernel keeps it; empty when it cannot be read.
std::string CurrentThreadName();
// A new thread, named before body runs.
std::thread StartThread(std::string name, std::function<void()> body);

}  // namespace platform
