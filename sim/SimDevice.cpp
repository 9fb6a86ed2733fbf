/*
 * Answers command packets out of a set of byte regions and lets tests bend those answers with
 * queued faults. A report on the command interface goes through Process, which picks a fault, logs
 * the packet, runs Execute on the regions and seals the reply; the replies then leave through Emit
 * to whichever sink is set. Other reports are just recorded. One mutex guards regions, logs and
 * faults, a second one the sinks, and replies are emitted after the first is released, so a sink
 * may call back into the device.
 */
#include "sim/SimDevice.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sim {

namespace {

// With LOMAR_SIM_LOG naming a file, every request a simulated device takes is appended to it as
// one line: the device's name and the packet in hex. Tests that drive the real program from
// outside read what the simulator received there.
void AppendToLogFile(const std::string& device, const std::uint8_t* packet, std::size_t size) {
  // The variable is read once, at the first packet of the process, so setting it later has no
  // effect.
  static const char* path = std::getenv("LOMAR_SIM_LOG");
  if (path == nullptr || *path == '\0') return;
  static std::mutex fileMutex;
  // Devices share this one lock, so lines of two devices cannot mix. The file is closed after each
  // line, which lets an outside reader see the packet without waiting for the program to end.
  std::lock_guard<std::mutex> lock(fileMutex);
  std::FILE* f = std::fopen(path, "a");
  if (f == nullptr) return;
  std::fprintf(f, "%s", device.c_str());
  for (std::size_t i = 0; i < size; ++i) std::fprintf(f, " %02x", packet[i]);
  std::fprintf(f, "\n");
  std::fclose(f);
}

constexpr std::size_t kScreenFrameBytes = 160 * 96 * 2;

std::vector<std::uint8_t> Bytes(const std::uint8_t* data, std::size_t size) {
  return std::vector<std::uint8_t>(data, data + size);
}

}  // namespace

// The sizes given here are the bounds that host reads and writes are checked against. A device
// kind that needs more room enlarges a region through SetRegion, as the keyboard does for Macro
// and Screen.
CSimDevice::CSimDevice(std::string name, std::uint16_t vid, std::uint16_t pid, int interfaceCount,
                       std::vector<SimInterface> interfaces)
    : m_name(std::move(name)), m_vid(vid), m_pid(pid), m_interfaceCount(interfaceCount),
      m_interfaces(std::move(interfaces)) {
  m_regions[SimRegion::Info].assign(37, 0);
  m_regions[SimRegion::Config].assign(0x10000, 0);
  m_regions[SimRegion::KeyCodes].assign(512, 0);
  m_regions[SimRegion::SecondKeys].assign(512, 0);
  m_regions[SimRegion::KeyLeds].assign(512, 0);
  m_regions[SimRegion::CustomColours].assign(0x10000, 0);
  m_regions[SimRegion::LiveColours].assign(0x10000, 0);
  m_regions[SimRegion::Macro].assign(128, 0);
  m_regions[SimRegion::Shoot].assign(0x10000, 0);
  m_regions[SimRegion::Power].assign(64, 0);
  m_regions[SimRegion::Screen].assign(kScreenFrameBytes, 0);
}

CSimDevice::~CSimDevice() = default;

void CSimDevice::SetInputSink(InputSink sink) {
  std::lock_guard<std::mutex> lock(m_sinkMutex);
  m_sink = std::move(sink);
}

void CSimDevice::SetRadioSink(InputSink sink) {
  std::lock_guard<std::mutex> lock(m_sinkMutex);
  m_radioSink = std::move(sink);
}

void CSimDevice::Emit(int interfaceNumber, const std::vector<std::uint8_t>& report) {
  InputSink sink;
  {
    // The sink is copied under the lock and called after it is released, so a sink that replaces
    // itself does not deadlock. With neither sink set the report is dropped.
    std::lock_guard<std::mutex> lock(m_sinkMutex);
    sink = m_sink ? m_sink : m_radioSink;
  }
  if (sink) sink(interfaceNumber, report);
}

int CSimDevice::OnOutputReport(int interfaceNumber, const std::uint8_t* data, std::size_t size) {
  // An empty report counts as taken but is neither logged nor able to use up a fault.
  if (size == 0 || data == nullptr) return kAccepted;
  if (interfaceNumber != CommandInterface() || data[0] != kCommandReportId) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_otherReports.push_back(SimLoggedPacket{interfaceNumber, Bytes(data, size)});
    return kAccepted;
  }
  bool gone = false;
  const auto replies = Process(data, size, gone);
  if (gone) return kGone;
  for (const auto& r : replies) Emit(interfaceNumber, r);
  return kAccepted;
}

int CSimDevice::OnSetFeature(int interfaceNumber, const std::uint8_t* data, std::size_t size) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_otherReports.push_back(SimLoggedPacket{interfaceNumber, Bytes(data, size)});
  return kAccepted;
}

// Byte 0 keeps the id the caller put there, and the full size is returned as the count read.
int CSimDevice::OnGetFeature(int, std::uint8_t* data, std::size_t size) {
  // Feature reports are not part of these devices' protocol: answer the id with zeros.
  if (size > 1) std::memset(data + 1, 0, size - 1);
  return static_cast<int>(size);
}

// Called with m_mutex held. Only the front fault counts down; those behind it wait until it is
// used up. With skip 2 and count 1, two packets pass, the third is struck and the fault is
// removed. A count of 0 or less still strikes once.
bool CSimDevice::TakeFault(SimFaultKind& kind) {
  if (m_faults.empty()) return false;
  SimFault& f = m_faults.front();
  if (f.skip > 0) {
    --f.skip;
    return false;
  }
  kind = f.kind;
  if (--f.count <= 0) m_faults.pop_front();
  return true;
}

std::vector<std::vector<std::uint8_t>> CSimDevice::Process(const std::uint8_t* packet, std::size_t size,
                                                            bool& gone) {
  gone = false;
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<std::vector<std::uint8_t>> out;

  SimFaultKind fault{};
  const bool faulted = TakeFault(fault);
  m_lastFaulted = faulted;
  // This comes before the logging, so a packet lost to an unplug appears in neither the packet log
  // nor the log file.
  if (faulted && fault == SimFaultKind::Unplug) {
    gone = true;
    return {};
  }

  // Short packets are padded with zeros and long ones cut for parsing, while the log keeps the
  // bytes at their received length.
  Packet request{};
  std::memcpy(request.data(), packet, std::min(size, kPacketSize));
  m_log.push_back(SimLoggedPacket{CommandInterface(), Bytes(packet, size)});
  AppendToLogFile(m_name, packet, size);

  Packet reply{};
  reply[0] = kCommandReportId;
  // The command, length and offset bytes are echoed, so the host can match a reply to its request.
  reply[3] = request[3];
  reply[4] = request[4];
  reply[5] = request[5];
  reply[6] = request[6];
  if (faulted && (fault == SimFaultKind::NoReply)) return out;
  if (faulted && (fault == SimFaultKind::StatusFF || fault == SimFaultKind::StatusFE)) {
    reply[7] = fault == SimFaultKind::StatusFF ? kStatusError : kStatusBusy;
  } else if (faulted && fault == SimFaultKind::WrongEcho) {
    // The echoed command must differ from the request's: 0x12 becomes 0x03, and every other
    // command becomes 0x12.
    reply[3] = request[3] == 0x12 ? 0x03 : 0x12;
  } else if (size < kPacketSize || request[0] != kCommandReportId || !PacketChecksumOk(request.data())) {
    reply[7] = kStatusError;  // a damaged request is refused
  } else {
    // Faults that spoil or delay just the answer also get here, so the command still changes the
    // memory although the host may see a failure.
    Execute(request, reply);
  }

  if (faulted && fault == SimFaultKind::WrongEchoThenReply) {
    // The stray is sealed on its own after its command byte changes, so it carries a valid
    // checksum and is wrong by its echo alone.
    Packet stray = reply;
    stray[3] = request[3] == 0x12 ? 0x03 : 0x12;
    SealPacket(stray);
    out.emplace_back(stray.begin(), stray.end());
  }
  SealPacket(reply);
  // Damage is done after sealing, because sealing again would repair it.
  if (faulted && fault == SimFaultKind::BadChecksum) reply[1] ^= 0x5A;
  std::vector<std::uint8_t> bytes(reply.begin(), reply.end());
  if (faulted && fault == SimFaultKind::ShortReply) bytes.resize(16);
  if (faulted && fault == SimFaultKind::LateReply) {
    m_late.push_back(std::move(bytes));
    return out;
  }
  out.push_back(std::move(bytes));
  return out;
}

// Called with m_mutex held. A range is copied whole or refused whole: in the 64-byte Power region,
// 4 bytes at offset 60 end exactly at the limit and fit, while 5 bytes set the error status.
void CSimDevice::ReadRegion(SimRegion region, std::size_t offset, const Packet& request, Packet& reply) {
  const std::size_t n = request[4];
  const auto& mem = m_regions[region];
  if (n > kMaxChunk || offset + n > mem.size()) {
    reply[7] = kStatusError;
    return;
  }
  std::memcpy(reply.data() + kPacketData, mem.data() + offset, n);
}

// Has the same bounds as ReadRegion; a host write cannot enlarge a region.
void CSimDevice::WriteRegion(SimRegion region, std::size_t offset, const Packet& request, Packet& reply) {
  const std::size_t n = request[4];
  auto& mem = m_regions[region];
  if (n > kMaxChunk || offset + n > mem.size()) {
    reply[7] = kStatusError;
    return;
  }
  std::memcpy(mem.data() + offset, request.data() + kPacketData, n);
}

// Runs under the lock taken by Process, so an override must reach memory through RegionLocked;
// Region and SetRegion would lock the same mutex again.
void CSimDevice::Execute(const Packet& request, Packet& reply) {
  // The offset is stored low byte first: bytes 0x34, 0x12 give 0x1234.
  const std::size_t offset16 = static_cast<std::size_t>(request[5] | (request[6] << 8));
  switch (request[3]) {
    // These are acknowledged without touching memory; the status stays at the zero the reply
    // started with.
    case 0x01: case 0x02: case 0x1C: case 0x23: break;
    case 0x03: ReadRegion(SimRegion::Info, offset16, request, reply); break;
    case 0x05: ReadRegion(SimRegion::Config, offset16, request, reply); break;
    case 0x06: WriteRegion(SimRegion::Config, offset16, request, reply); break;
    case 0x07: ReadRegion(SimRegion::KeyCodes, offset16, request, reply); break;
    case 0x09: WriteRegion(SimRegion::KeyCodes, offset16, request, reply); break;
    case 0x0A: ReadRegion(SimRegion::CustomColours, offset16, request, reply); break;
    case 0x0B: WriteRegion(SimRegion::CustomColours, offset16, request, reply); break;
    case 0x12: WriteRegion(SimRegion::LiveColours, offset16, request, reply); break;
    case 0x15: WriteRegion(SimRegion::Macro, offset16, request, reply); break;
    case 0x17: WriteRegion(SimRegion::Shoot, offset16, request, reply); break;
    case 0x1A: ReadRegion(SimRegion::Power, offset16, request, reply); break;
    case 0x1B: ReadRegion(SimRegion::KeyLeds, offset16, request, reply); break;
    case 0x21:
      // Byte 7 adds bits 16 to 23, since screen memory can exceed what 16 bits address. A 1 there
      // with offset 0x8000 gives 0x18000, the start of the keyboard's fourth frame slot.
      WriteRegion(SimRegion::Screen, offset16 | (static_cast<std::size_t>(request[7]) << 16), request, reply);
      break;
    case 0x27: WriteRegion(SimRegion::SecondKeys, offset16, request, reply); break;
    case 0xAA: reply[kPacketData] = 0xFF; break;  // reached by cable: always linked
    default: reply[7] = kStatusError; break;
  }
}

void CSimDevice::InjectFault(SimFault fault) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_faults.push_back(fault);
}

bool CSimDevice::LastPacketFaulted() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_lastFaulted;
}

void CSimDevice::DeliverLateReplies() {
  std::vector<std::vector<std::uint8_t>> late;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Swapping empties the held list under the lock, so each late reply is sent once, and the
    // sending happens unlocked.
    late.swap(m_late);
  }
  for (const auto& r : late) Emit(CommandInterface(), r);
}

void CSimDevice::ClearFaults() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_faults.clear();
  // Held replies go too, so a later DeliverLateReplies sends nothing from before the clearing.
  m_late.clear();
}

std::vector<SimLoggedPacket> CSimDevice::Packets() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_log;
}

std::size_t CSimDevice::PacketCount() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_log.size();
}

void CSimDevice::ClearLog() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_log.clear();
  m_otherReports.clear();
}

std::vector<SimLoggedPacket> CSimDevice::OtherReports() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_otherReports;
}

void CSimDevice::SendSyncEvent(std::uint16_t code) {
  // The code goes out low byte first: 0x0401 is sent as 0x01, 0x04 after the report id.
  Emit(SyncInterface(), {SyncReportId(), static_cast<std::uint8_t>(code & 0xFF), static_cast<std::uint8_t>(code >> 8)});
}

void CSimDevice::SendInputReport(int interfaceNumber, const std::vector<std::uint8_t>& report) {
  Emit(interfaceNumber, report);
}

std::vector<std::uint8_t> CSimDevice::Region(SimRegion region) const {
  // Returns a copy, which later commands do not change.
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_regions.find(region);
  return it == m_regions.end() ? std::vector<std::uint8_t>() : it->second;
}

void CSimDevice::SetRegion(SimRegion region, std::size_t offset, const std::vector<std::uint8_t>& bytes) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto& mem = m_regions[region];
  // Unlike a host write, this may grow the region, filling any gap with zeros. It does not shrink
  // one, so bytes outside the written range keep their values.
  if (mem.size() < offset + bytes.size()) mem.resize(offset + bytes.size(), 0);
  std::copy(bytes.begin(), bytes.end(), mem.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace sim
