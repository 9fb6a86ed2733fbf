// The simulated HID bus: devices are plugged and unplugged here, each HID interface of a
// plugged device is a node, and a port is one open file on a node. As on hidraw, every port of
// a node receives every input report of that interface.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sim/SimDevice.h"

namespace sim {

struct SimNodeInfo {
  int id = 0;
  std::string deviceName;
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::uint16_t version = 0;
  int interfaceNumber = 0;
  int interfaceCount = 0;
  bool usesReportIds = true;
  std::vector<std::uint8_t> descriptor;
};

class CSimBusState;

// Tells a listener that devices were plugged or unplugged. Its descriptor (Fd) turns readable at
// each change of the bus's nodes and stays so until Drain; every watch of a bus has its own.
class CSimBusWatch {
 public:
  CSimBusWatch();
  ~CSimBusWatch();
  CSimBusWatch(const CSimBusWatch&) = delete;
  CSimBusWatch& operator=(const CSimBusWatch&) = delete;

  int Fd() const { return m_eventFd; }
  // Takes the pending notice; true when there was one.
  bool Drain();

 private:
  friend class CSimBusState;
  void Notify();

  int m_eventFd;
};

// One open file on a node. Its descriptor (Fd) is readable while a report is queued or once
// the device is gone, so a reader can poll it together with other descriptors.
class CSimPort {
 public:
  ~CSimPort();
  CSimPort(const CSimPort&) = delete;
  CSimPort& operator=(const CSimPort&) = delete;

  int Fd() const { return m_eventFd; }
  // Output report, report id in byte 0. Bytes taken, or -1 when the device is gone.
  int Write(const std::uint8_t* data, std::size_t size);
  int SetFeature(const std::uint8_t* data, std::size_t size);
  int GetFeature(std::uint8_t* data, std::size_t size);
  // 1 and one report; 0 when none is queued; -1 when the device is gone and nothing is queued.
  int Read(std::vector<std::uint8_t>& report);
  bool Gone() const;

 private:
  friend class CSimBusState;

// Tells a listener that devices were plugged or unplugged. Its descriptor (Fd) turns readable at
// each change of the bus's nodes and stays so until Drain; every watch of a bus has its own.
class CSimBusWatch {
 public:
  CSimBusWatch();
  ~CSimBusWatch();
  CSimBusWatch(const CSimBusWatch&) = delete;
  CSimBusWatch& operator=(const CSimBusWatch&) = delete;

  int Fd() const { return m_eventFd; }
  // Takes the pending notice; true when there was one.
  bool Drain();

 private:
  friend class CSimBusState;
  void Notify();

  int m_eventFd;
};
  CSimPort(std::shared_ptr<CSimBusState> bus, int nodeId);
  void Push(const std::vector<std::uint8_t>& report);
  void MarkGone();

  std::shared_ptr<CSimBusState> m_bus;
  int m_nodeId;
  int m_eventFd;
  mutable std::mutex m_mutex;
  std::deque<std::vector<std::uint8_t>> m_queue;
  bool m_gone = false;
};

class CSimBus {
 public:
  CSimBus();
  ~CSimBus();
  CSimBus(const CSimBus&) = delete;
  CSimBus& operator=(const CSimBus&) = delete;

  // The bus that the program's HID layer shows when simulated devices are asked for.
  static CSimBus& Global();

  void Plug(const std::shared_ptr<CSimDevice>& device);
  void Unplug(const std::shared_ptr<CSimDevice>& device);
  std::vector<SimNodeInfo> Nodes() const;
  bool HasNode(int nodeId) const;
  // Opens a node; null when there is no such node.
  std::shared_ptr<CSimPort> Open(int nodeId);
  // A new watch on the bus's nodes: notified whenever a device is plugged or unplugged (a device
  // moving between its cable and its receiver is an unplug and a plug). It lives as long as the
  // caller keeps it.
  std::shared_ptr<CSimBusWatch> Watch();

 private:
  std::shared_ptr<CSimBusState> m_state;
};

}  // namespace sim
