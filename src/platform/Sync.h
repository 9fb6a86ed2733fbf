// Events, waits, critical sections and worker threads.
//
// Events are waitable together with file descriptors. A thread is never killed: a worker is
// stopped by setting its stop event, which also ends its pending cross-thread sends and its
// blocking waits (they return WAIT_CANCELLED), and is then joined.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/Types.h"

namespace platform {

// A Windows-style event: manual reset stays set until Reset; auto reset releases one waiter
// and clears itself. Backed by an eventfd so that it can be polled with other descriptors.
class CEvent {
 public:
  explicit CEvent(bool manualReset, bool initialState = false);
  ~CEvent();
  CEvent(const CEvent&) = delete;
  CEvent& operator=(const CEvent&) = delete;

  void Set();
  void Reset();
  bool IsSet() const;
  bool IsManualReset() const;
  // For poll(): readable while the event is set.
  int Fd() const;
  // Takes the signal of an auto-reset event once it was seen readable; true if it was ours.
  bool TryConsume();

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

using EventPtr = std::shared_ptr<CEvent>;

// One thing to wait on: an event, or a file descriptor with poll() events.
struct Waitable {
  CEvent* event = nullptr;
  int fd = -1;
  short pollEvents = 0;  // POLLIN etc., for fd
  static Waitable Of(CEvent& e) { return Waitable{&e, -1, 0}; }
  static Waitable OfFd(int fd, short events) { return Waitable{nullptr, fd, events}; }
};

// Waits until any of the items is ready (or all of them with waitAll), or the time-out passes.
// Returns WAIT_OBJECT_0 + index of the first ready item, WAIT_TIMEOUT, WAIT_FAILED, or
// WAIT_CANCELLED when the calling thread is a worker whose stop was requested.
// Time-outs are measured on the platform clock (a manual clock in tests).
DWORD WaitForMultiple(std::span<const Waitable> items, bool waitAll, DWORD timeoutMs);
DWORD WaitForSingleObject(CEvent& event, DWORD timeoutMs);

// A recursive lock, as Windows critical sections are.
class CCriticalSection {
 public:
  void Lock() { m_mutex.lock(); }
  void Unlock() { m_mutex.unlock(); }
  bool TryLock() { return m_mutex.try_lock(); }
  // For std::lock_guard / std::unique_lock.
  void lock() { m_mutex.lock(); }
  void unlock() { m_mutex.unlock(); }
  bool try_lock() { return m_mutex.try_lock(); }

 private:
  std::recursive_mutex m_mutex;
};

class CSingleLock {
 public:
  explicit CSingleLock(CCriticalSection& cs) : m_cs(cs) { m_cs.Lock(); }
  ~CSingleLock() { m_cs.Unlock(); }
  CSingleLock(const CSingleLock&) = delete;
  CSingleLock& operator=(const CSingleLock&) = delete;

 private:
  CCriticalSection& m_cs;
};

// The parameter block a worker gets: its owner window and its stop event.
struct ThreadParam {
  HWND owner = nullptr;
  CEvent* stopEvent = nullptr;
  void* user = nullptr;
};

// One worker thread slot {stop event, thread, parameter}.
class WorkerSlot {
 public:
  WorkerSlot();
  ~WorkerSlot();  // stops and joins
  WorkerSlot(const WorkerSlot&) = delete;
  WorkerSlot& operator=(const WorkerSlot&) = delete;

  // Starts the thread, named name ("lomar-..."), with the slot's parameter block; the stop event
  // is reset first. Returns false if a thread is already running in this slot.
  bool Start(std::string name, std::function<unsigned(ThreadParam*)> proc, HWND owner = nullptr,
             void* user = nullptr);
  // Sets the stop event, cancels the worker's pending sends and waits, and waits up to
  // timeoutMs for it to end. Returns true if it ended in time; a late thread is still joined
  // later (by Join or the destructor), never killed.
  bool Stop(DWORD timeoutMs);
  void Join();
  bool Running() const;
  CEvent& StopEvent();
  ThreadParam& Param();
  unsigned ExitCode() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// True when the calling thread is a worker whose stop was requested.
bool CurrentWorkerStopping();

}  // namespace platform
