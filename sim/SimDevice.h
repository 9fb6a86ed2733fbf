// The firmware model every simulated device shares: its USB identity and HID interfaces, the
// memory the commands read and write, a log of every packet received, sync input reports, and
// injected faults.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "sim/SimPacket.h"

namespace sim {

struct SimInterface {
  int number = 0;
  std::vector<std::uint8_t> descriptor;
  bool usesReportIds = true;
};

enum class SimRegion {
  Info,           // 0x03
  Config,         // 0x05 / 0x06
  KeyCodes,       // 0x07 / 0x09
  SecondKeys,     // 0x27
  KeyLeds,        // 0x1B
  CustomColours,  // 0x0A / 0x0B
  LiveColours,    // 0x12
  Macro,          // 0x15
  Shoot,          // 0x17
  Power,          // 0x1A
  Screen,         // 0x21
};

enum class SimFaultKind {
  NoReply,             // the packet is taken and never answered
  LateReply,           // the answer is held back until DeliverLateReplies, after the host gave up
  StatusFF,            // answered with status 0xFF, nothing done
  StatusFE,            // answered with status 0xFE, nothing done
  BadChecksum,         // answered with a wrong checksum
  WrongEcho,           // answered as if to another command, nothing done
  WrongEchoThenReply,  // a stray answer to another command, then the real answer
  ShortReply,          // the answer is cut to 16 bytes
  Unplug,              // the device goes away instead of taking the packet
};

struct SimFault {
  SimFaultKind kind = SimFaultKind::NoReply;
  int skip = 0;   // packets to let through before the fault strikes
  int count = 1;  // packets the fault strikes
};

struct SimLoggedPacket {
  int interfaceNumber = 0;
  std::vector<std::uint8_t> bytes;
};

class CSimDevice {
 public:
  using InputSink = std::function<void(int interfaceNumber, const std::vector<std::uint8_t>& report)>;
  enum WriteResult : int { kAccepted = 1, kGone = -1 };

  CSimDevice(std::string name, std::uint16_t vid, std::uint16_t pid, int interfaceCount,
             std::vector<SimInterface> interfaces);
  virtual ~CSimDevice();
  CSimDevice(const CSimDevice&) = delete;
  CSimDevice& operator=(const CSimDevice&) = delete;

  const std::string& Name() const { return m_name; }
  std::uint16_t VendorId() const { return m_vid; }
  std::uint16_t ProductId() const { return m_pid; }
  std::uint16_t Version() const { return 0x0100; }
  int InterfaceCount() const { return m_interfaceCount; }
  const std::vector<SimInterface>& Interfaces() const { return m_interfaces; }

  // The host writes an output report (report id in byte 0) to an interface.
  virtual int OnOutputReport(int interfaceNumber, const std::uint8_t* data, std::size_t size);
  virtual int OnSetFeature(int interfaceNumber, const std::uint8_t* data, std::size_t size);
  virtual int OnGetFeature(int interfaceNumber, std::uint8_t* data, std::size_t size);
  // Where the device's input reports go (the bus or a receiver).
  void SetInputSink(InputSink sink);
  // Where the input reports go while no cable is plugged: the receiver the device is paired
  // with. A device may be on its cable and paired at once; the cable wins while it is plugged.
  void SetRadioSink(InputSink sink);

  // Takes one command packet and gives the answers to send (none, one or two), faults applied.
  // Sets gone when an unplug fault strikes.
  std::vector<std::vector<std::uint8_t>> Process(const std::uint8_t* packet, std::size_t size, bool& gone);

  // True when a fault struck the last packet Process took.
  bool LastPacketFaulted() const;
  void InjectFault(SimFault fault);
  // Sends the answers held back by LateReply faults now.
  void DeliverLateReplies();
  void ClearFaults();
  // Every command packet received, in order.
  std::vector<SimLoggedPacket> Packets() const;
  std::size_t PacketCount() const;
  void ClearLog();
  // Other output reports received (the headset's light reports).
  std::vector<SimLoggedPacket> OtherReports() const;

  // A sync input report with a 16-bit event code.
  void SendSyncEvent(std::uint16_t code);
  // The sync events a device sends on its own: a request to be read again, a key slot pressed
  // and released, a switch to on-board profile n (with the mouse's stage for the second form).
  void RequestResync() { SendSyncEvent(0x0401); }
  void PressKeySlot(std::uint8_t slot) { SendSyncEvent(static_cast<std::uint16_t>(0x0500 | slot)); }
  void ReleaseKeySlot(std::uint8_t slot) { SendSyncEvent(static_cast<std::uint16_t>(0x0600 | slot)); }
  void SwitchProfile(std::uint8_t profile) { SendSyncEvent(static_cast<std::uint16_t>(0x1000 | (profile & 0x0F))); }
  void SwitchProfileAndStage(std::uint8_t profile, std::uint8_t stage) {
    SendSyncEvent(static_cast<std::uint16_t>(0x1100 | (stage & 0x0F) << 4 | (profile & 0x0F)));
  }
  void SendInputReport(int interfaceNumber, const std::vector<std::uint8_t>& report);

  std::vector<std::uint8_t> Region(SimRegion region) const;
  void SetRegion(SimRegion region, std::size_t offset, const std::vector<std::uint8_t>& bytes);

  // The interface that carries the command packets and the one that carries the sync reports.
  virtual int CommandInterface() const { return 1; }
  virtual int SyncInterface() const { return 1; }
  virtual std::uint8_t SyncReportId() const { return 3; }

 protected:
  void Emit(int interfaceNumber, const std::vector<std::uint8_t>& report);
  // Runs a command on the memory; fills the reply's status and data.
  virtual void Execute(const Packet& request, Packet& reply);
  std::vector<std::uint8_t>& RegionLocked(SimRegion region) { return m_regions[region]; }
  mutable std::mutex m_mutex;

 private:
  bool TakeFault(SimFaultKind& kind);
  void ReadRegion(SimRegion region, std::size_t offset, const Packet& request, Packet& reply);
  void WriteRegion(SimRegion region, std::size_t offset, const Packet& request, Packet& reply);

  std::string m_name;
  std::uint16_t m_vid;
  std::uint16_t m_pid;
  int m_interfaceCount;
  std::vector<SimInterface> m_interfaces;
  std::map<SimRegion, std::vector<std::uint8_t>> m_regions;
  std::deque<SimFault> m_faults;
  std::vector<SimLoggedPacket> m_log;
  std::vector<SimLoggedPacket> m_otherReports;
  std::vector<std::vector<std::uint8_t>> m_late;
  bool m_lastFaulted = false;
  std::mutex m_sinkMutex;
  InputSink m_sink;
  InputSink m_radioSink;
};

}  // namespace sim
