/*
 * Reads and sets thread names through pthread_self(), so a started thread names itself before its
 * body.
 */
#include "platform/ThreadName.h"

#include <pthread.h>

#include <utility>

namespace platform {

void SetCurrentThreadName(std::string_view name) {
  if (name.empty()) return;
  // pthread_setname_np rejects longer names instead of cutting them, and needs the terminator a
  // string_view may lack.
  const std::string cut(name.substr(0, kThreadNameMax));
  pthread_setname_np(pthread_self(), cut.c_str());
}

std::string CurrentThreadName() {
  char name[kThreadNameMax + 1] = {};
  if (pthread_getname_np(pthread_self(), name, sizeof name) != 0) return {};
  return name;
}

std::thread StartThread(std::string name, std::function<void()> body) {
  return std::thread([name = std::move(name), body = std::move(body)] {
    SetCurrentThreadName(name);
    body();
  });
}

}  // namespace platform
