// One D-Bus connection with its own dispatch thread.
//
// sd-bus is not thread-safe, so every use of the bus goes through WithBus, which holds the
// connection's lock while the callable runs and then wakes the dispatch thread so that what was
// queued is sent at once. Handlers registered on the bus (method calls, signal matches) run on the
// dispatch thread with the lock held; they must not block.
#pragma once

#include <functional>
#include <memory>
#include <string>

struct sd_bus;

namespace platform {

enum class BusKind { Session, System };

class CBusConnection {
 public:
  CBusConnection();
  ~CBusConnection();  // stops the thread, then closes the bus
  CBusConnection(const CBusConnection&) = delete;
  CBusConnection& operator=(const CBusConnection&) = delete;

  // Connects to the given address ("unix:path=..."), or, when it is empty, to the user's session
  // bus or the system bus as the environment names them. Returns false when no bus answers.
  bool Open(BusKind kind, const std::string& address = {});
  bool IsOpen() const;
  // Starts the dispatch thread; calls made before it only queue.
  void StartDispatch();
  // Stops the dispatch thread; nothing is dispatched afterwards. Safe to call twice.
  void StopDispatch();

  // Runs fn(bus) under the connection's lock and flushes what it queued. Returns fn's result, or
  // -ENOTCONN when the connection is not open.
  int WithBus(const std::function<int(sd_bus*)>& fn);
  // Queues fn to run on the dispatch thread after the lock is released: handlers use it to call
  // out to the program, so that a callee may use the bus or wait for another thread freely.
  void Defer(std::function<void()> fn);
  // Our unique name on the bus (":1.42"), empty when not connected.
  std::string UniqueName();

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace platform
