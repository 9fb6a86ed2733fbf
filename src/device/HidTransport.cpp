#include "device/HidTransport.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "device/SyncHub.h"
#include "platform/Tick.h"
#include "platform/Trace.h"

namespace {

constexpr DWORD kWiredTimeoutMs = 1000;
constexpr DWORD kReceiverTimeoutMs = 5000;
constexpr DWORD kLongWaitUnitMs = 500;
constexpr DWORD kEndTransferPauseMs = 10;
constexpr DWORD kScreenFirstChunkPauseMs = 500;
constexpr int kMaxBlockSize = 512;
constexpr int kShootChunk = 56;
// Stale replies (a late answer to an earlier exchange) dropped before a request is written.
constexpr int kMaxStaleReplies = 16;

void TraceBytes(const wchar_t* title, const std::uint8_t* bytes) {
  if (!platform::TraceEnabled()) return;
  Trace(L"%ls\n", title);
  for (int line = 0; line < 2; ++line) {
    const std::uint8_t* b = bytes + line * 32;
    Trace(L"%02x %02x %02x %02x   %02x %02x %02x %02x   %02x %02x %02x %02x   %02x %02x %02x %02x  "
          L"%02x %02x %02x %02x  %02x %02x %02x %02x  %02x %02x %02x %02x  %02x %02x %02x %02x\n",
          b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15],
          b[16], b[17], b[18], b[19], b[20], b[21], b[22], b[23], b[24], b[25], b[26], b[27], b[28], b[29], b[30],
          b[31]);
  }
}

// Counts a running exchange for as long as it lives.
class CBusyMark {
 public:
  explicit CBusyMark(std::atomic<std::uint32_t>& busy) : m_busy(busy) { ++m_busy; }
  ~CBusyMark() { --m_busy; }
  CBusyMark(const CBusyMark&) = delete;
  CBusyMark& operator=(const CBusyMark&) = delete;

 private:
  std::atomic<std::uint32_t>& m_busy;
};

}  // namespace

CHidTransport::CHidTransport(hid::CHidBus* bus)
    : m_wiredChannel(bus), m_receiverChannel(bus), m_sleep([](DWORD ms) { Sleep(ms); }) {}

CHidTransport::~CHidTransport() {
  m_opened = 0;
  m_receiverChannel.CloseChannel();
  m_wiredChannel.CloseChannel();
}

void CHidTransport::SetLinkMode(int type) {
  if (type == 2) {
    m_receiverMode = 1;
    m_chunkSize = 24;
  } else {
    m_receiverMode = 0;
    m_chunkSize = 56;
  }
}

int CHidTransport::SetBlockSize(int n) {
  if (n < 0 || n > kMaxBlockSize) return 0;
  m_blockSize = static_cast<std::uint16_t>(n);
  return 1;
}

bool CHidTransport::IsChannelOpen(TransportLink link) const {
  return link == TransportLink::Receiver ? m_receiverChannel.IsOpen() : m_wiredChannel.IsOpen();
}

bool CHidTransport::Open(const wchar_t* path, CommandLink link) {
  if (m_opened != 0) return false;
  platform::CSingleLock lock(m_ioLock);
  const TransportLink channel = link == CommandLink::Receiver ? TransportLink::Receiver : TransportLink::Cable;
  if (ChannelOf(channel).OpenPath(path, TRUE, TRUE, TRUE, FALSE) != 1) return false;
  m_opened = 1;
  if (link != CommandLink::Only) SetLinkMode(link == CommandLink::Receiver ? 2 : 1);
  return true;
}

bool CHidTransport::MoveTo(const wchar_t* path, TransportLink link) {
  bool opened = false;
  {
    platform::CSingleLock lock(m_ioLock);
    m_opened = 0;
    HidChannel& channel = ChannelOf(link);
    channel.CloseChannel();
    if (link == TransportLink::Receiver) m_wiredChannel.CloseChannel();
    opened = channel.OpenPath(path, TRUE, TRUE, TRUE, FALSE) == 1;
  }
  if (!opened) return false;
  m_opened = 1;
  SetLinkMode(link == TransportLink::Receiver ? 2 : 1);
  return true;
}

void CHidTransport::Close() {
  platform::CSingleLock lock(m_ioLock);
  m_opened = 0;
  m_wiredChannel.CloseChannel();
  m_receiverChannel.CloseChannel();
}

void CHidTransport::CloseUnusedReceiver() {
  platform::CSingleLock lock(m_ioLock);
  if (m_receiverMode != 0) return;
  m_receiverChannel.CloseChannel();
}

bool CHidTransport::ReadPendingReport(TransportLink link, std::uint8_t* buffer, DWORD length) {
  return ChannelOf(link).ReadReport(buffer, length, nullptr, 0);
}

bool CHidTransport::SendOutputReport(const std::uint8_t* report, DWORD length) {
  if (!m_opened || report == nullptr || length == 0) return false;
  std::lock_guard<platform::CCriticalSection> lock(m_ioLock);
  HidChannel& channel = m_receiverMode != 0 ? m_receiverChannel : m_wiredChannel;
  return channel.WriteReport(report, length, nullptr, kWiredTimeoutMs) != FALSE;
}

void CHidTransport::OpenSyncLink(const wchar_t* path, TransportLink link, SyncOpen how) {
  {
    platform::CSingleLock lock(ChannelLock(link));
    std::atomic<std::uint32_t>& flag = link == TransportLink::Receiver ? m_receiverMode : m_opened;
    if (flag != 0 && how == SyncOpen::IfClosed) return;
    flag = 0;
    ChannelOf(link).CloseChannel();
    if (ChannelOf(link).OpenPath(path, TRUE, TRUE, TRUE, FALSE) == 1) flag = 1;
  }
  // The shared sync reader watches the handles of open links: it looks again.
  CSyncHub::Shared().Wake();
}

void CHidTransport::CloseSyncLink(TransportLink link) {
  {
    platform::CSingleLock lock(ChannelLock(link));
    std::atomic<std::uint32_t>& flag = link == TransportLink::Receiver ? m_receiverMode : m_opened;
    flag = 0;
    ChannelOf(link).CloseChannel();
  }
  CSyncHub::Shared().Wake();
}

bool CHidTransport::IsSyncLinkOpen(TransportLink link) const {
  return (link == TransportLink::Receiver ? m_receiverMode : m_opened) != 0;
}

std::shared_ptr<hid::CHidHandle> CHidTransport::SyncInputHandle(TransportLink link) const {
  if (!IsSyncLinkOpen(link)) return nullptr;
  return Channel(link).CurrentHandle();
}

bool CHidTransport::ReadSyncEvent(TransportLink link, std::uint16_t& code, DWORD timeoutMs) {
  return ReadSyncReport(link, code, timeoutMs) == SyncRead::Event;
}

CHidTransport::SyncRead CHidTransport::ReadSyncReport(TransportLink link, std::uint16_t& code, DWORD timeoutMs) {
  HidChannel& channel = ChannelOf(link);
  std::vector<std::uint8_t> report;
  {
    platform::CSingleLock lock(ChannelLock(link));
    if (!IsSyncLinkOpen(link) || !channel.IsOpen()) return SyncRead::Nothing;
    if (channel.caps.InputReportByteLength == 0) return SyncRead::Dead;
    report.assign(channel.caps.InputReportByteLength, 0);
  }
  // The wait runs outside the lock: closing the channel ends it at once. The report lands in a
  // buffer of this call, so a channel reopened meanwhile loses nothing of its own.
  DWORD got = 0;
  switch (channel.ReadInputReport(report.data(), static_cast<DWORD>(report.size()), &got, timeoutMs)) {
    case hid::kHidIoOk: break;
    case hid::kHidIoTimeout: return SyncRead::Nothing;
    case hid::kHidIoGone:
    case hid::kHidIoCancelled: return SyncRead::Dead;
    default: return SyncRead::Failed;
  }
  if (got == 0) return SyncRead::Nothing;
  platform::CSingleLock lock(ChannelLock(link));
  if (!IsSyncLinkOpen(link) || !channel.IsOpen() || channel.inputDataCount == 0) return SyncRead::Nothing;
  const std::uint16_t length = static_cast<std::uint16_t>(std::min<std::size_t>(got, 0xFFFF));
  HidDataItem& item = channel.inputData[0];
  // A report of another id leaves the item as it was: start it empty.
  std::fill(item.usages.begin(), item.usages.end(), std::uint16_t{0});
  if (!channel.UnpackReport(report.data(), length, HidP_Input, channel.inputData.data(), channel.inputDataCount,
                            channel.preparsedData)) {
    return SyncRead::Nothing;
  }
  if (item.usages.empty() || item.usages[0] == 0) return SyncRead::Nothing;
  code = item.usages[0];
  return SyncRead::Event;
}

void CHidTransport::SetExtraReadTimeout(int units) { m_extraReadTimeoutUnits = static_cast<std::uint32_t>(units); }

void CHidTransport::SetSleepFunction(std::function<void(DWORD)> sleep) {
  m_sleep = sleep ? std::move(sleep) : [](DWORD ms) { Sleep(ms); };
}

void CHidTransport::Pause(DWORD ms) { m_sleep(ms); }

int CHidTransport::Exchange(const std::uint8_t* request, DWORD requestLength, std::uint8_t* reply, DWORD replyLength,
                            DWORD* bytesRead) {
  return RunExchange(request, requestLength, reply, replyLength, bytesRead, ReadWait::Normal, Tracing::On);
}

int CHidTransport::ExchangeLongWait(const std::uint8_t* request, DWORD requestLength, std::uint8_t* reply,
                                    DWORD replyLength, DWORD* bytesRead) {
  return RunExchange(request, requestLength, reply, replyLength, bytesRead, ReadWait::Long, Tracing::On);
}

int CHidTransport::ExchangeQuiet(const std::uint8_t* request, DWORD requestLength, std::uint8_t* reply,
                                 DWORD replyLength, DWORD* bytesRead) {
  return RunExchange(request, requestLength, reply, replyLength, bytesRead, ReadWait::Normal, Tracing::Off);
}

// One request and its reply. The I/O lock covers the write and the reads together, so no
// other thread's packet can come between a request and its answer. A reply counts only when
// it is whole and echoes the command; anything else is read past (at most two reads), and a
// failed write ends the exchange at once with -1.
int CHidTransport::RunExchange(const std::uint8_t* request, DWORD requestLength, std::uint8_t* reply,
                               DWORD replyLength, DWORD* bytesRead, ReadWait wait, Tracing tracing) {
  const bool trace = tracing == Tracing::On;
  CBusyMark mark(m_busy);
  if (bytesRead != nullptr) *bytesRead = 0;
  if (!m_opened || request == nullptr || reply == nullptr) return CMD_CLOSED;

  std::uint8_t packet[CommandPacket::kSize] = {};
  std::memcpy(packet, request, std::min<DWORD>(requestLength, CommandPacket::kSize));
  if (trace) TraceBytes(L"命令", packet);

  const bool viaReceiver = m_receiverMode != 0;
  const DWORD ioTimeout = viaReceiver ? kReceiverTimeoutMs : kWiredTimeoutMs;
  const DWORD readTimeout =
      (!viaReceiver && wait == ReadWait::Long) ? m_extraReadTimeoutUnits * kLongWaitUnitMs + kWiredTimeoutMs : ioTimeout;
  const DWORD replySize = std::min<DWORD>(replyLength, CommandPacket::kSize);
  int result = CMD_CLOSED;
  DWORD got = 0;
  {
    std::lock_guard<platform::CCriticalSection> lock(m_ioLock);
    HidChannel& channel = viaReceiver ? m_receiverChannel : m_wiredChannel;
    std::uint8_t stale[CommandPacket::kSize];
    for (int i = 0; i < kMaxStaleReplies && channel.ReadReport(stale, sizeof stale, nullptr, 0); ++i) {
    }
    if (!channel.WriteReport(packet, CommandPacket::kSize, nullptr, ioTimeout)) {
      result = CMD_WRITE_FAILED;
    } else {
      for (int attempt = 0; attempt < 2; ++attempt) {
        std::memset(reply, 0, replyLength);
        if (!channel.ReadReport(reply, replySize, &got, readTimeout)) {
          result = CMD_CLOSED;  // no reply in time, or the device is gone
          got = 0;
          break;
        }
        if (got < replySize || got < CommandPacket::kDataOffset) {
          result = CMD_CLOSED;  // a cut-off reply is no reply
          continue;
        }
        if (reply[3] == packet[3]) {
          result = CMD_OK;
          break;
        }
        if (viaReceiver && reply[3] == CommandPacket::kUnreachable) {
          result = CMD_UNREACHABLE;
          break;
        }
        result = CMD_CLOSED;  // an answer to another command
      }
      if (result != CMD_OK && result != CMD_UNREACHABLE) {
        std::memset(reply, 0, replyLength);
        got = 0;
      }
    }
  }
  if (bytesRead != nullptr) *bytesRead = got;
  if (trace) {
    std::uint8_t shown[CommandPacket::kSize] = {};
    std::memcpy(shown, reply, replySize);
    TraceBytes(L"返回", shown);
  }
  return result;
}

int CHidTransport::SendPacket(platform::CCriticalSection* outer, const Packet& packet, std::uint8_t* replyOut) {
  const std::size_t dataLength = packet.destination == nullptr ? packet.chunkLength : 0;
  const CommandPacket request =
      CommandPacket::Build(packet.command, packet.chunkLength, packet.offset, packet.data, dataLength, packet.width);
  CommandPacket reply;
  DWORD got = 0;
  int result = CMD_CLOSED;
  {
    std::unique_lock<platform::CCriticalSection> lock;
    if (outer != nullptr) lock = std::unique_lock<platform::CCriticalSection>(*outer);
    result = RunExchange(request.bytes.data(), CommandPacket::kSize, reply.bytes.data(), CommandPacket::kSize, &got,
                         packet.wait, packet.tracing);
  }
  if (result != CMD_OK) return result;
  if (reply.Status() == CommandPacket::kStatusError) return CMD_STATUS_FF;
  if (reply.Status() == CommandPacket::kStatusBusy) return CMD_STATUS_FE;
  if (packet.destination != nullptr) std::memcpy(packet.destination, reply.Data(), packet.chunkLength);
  if (replyOut != nullptr) std::memcpy(replyOut, reply.bytes.data(), CommandPacket::kSize);
  return CMD_OK;
}

int CHidTransport::ReadChunked(platform::CCriticalSection* outer, CommandId command, std::uint8_t* destination,
                               int n, std::uint32_t base, int chunk) {
  if (!m_opened) return CMD_CLOSED;
  if (destination == nullptr || n < 0 || chunk <= 0) return CMD_CLOSED;
  for (int pos = 0; pos < n; pos += chunk) {
    const int len = std::min(chunk, n - pos);
    const int r = SendPacket(outer, {.command = command,
                                     .chunkLength = static_cast<std::uint8_t>(len),
                                     .offset = base + static_cast<std::uint32_t>(pos),
                                     .destination = destination + pos});
    if (r != CMD_OK) return r;
  }
  return CMD_OK;
}

int CHidTransport::WriteChunked(platform::CCriticalSection* outer, CommandId command, const std::uint8_t* source,
                                int n, std::uint32_t base, int chunk, OffsetWidth width) {
  if (!m_opened) return CMD_CLOSED;
  if ((source == nullptr && n > 0) || n < 0 || chunk <= 0) return CMD_CLOSED;
  for (int pos = 0; pos < n; pos += chunk) {
    const int len = std::min(chunk, n - pos);
    const int r = SendPacket(outer, {.command = command,
                                     .chunkLength = static_cast<std::uint8_t>(len),
                                     .offset = base + static_cast<std::uint32_t>(pos),
                                     .data = source + pos,
                                     .width = width});
    if (r != CMD_OK) return r;
  }
  return CMD_OK;
}

int CHidTransport::BeginTransfer() {
  if (!m_opened) return CMD_CLOSED;
  return SendPacket(&m_commandLock, {.command = CommandId::BeginTransfer});
}

int CHidTransport::EndTransfer() {
  if (!m_opened) return CMD_CLOSED;
  Pause(kEndTransferPauseMs);
  return SendPacket(&m_commandLock, {.command = CommandId::EndTransfer});
}

int CHidTransport::ReadInfoBlock(std::uint8_t* destination) {
  if (!m_opened) return CMD_CLOSED;
  if (destination == nullptr) return CMD_CLOSED;
  std::uint8_t block[37] = {};
  const int r = ReadChunked(&m_commandLock, CommandId::ReadInfoBlock, block, sizeof block, 0, m_chunkSize);
  if (r == CMD_OK) std::memcpy(destination, block, sizeof block);
  return r;
}

int CHidTransport::ReadConfigData(std::uint8_t* destination, int n, int base) {
  return ReadChunked(&m_commandLock, CommandId::ReadConfigData, destination, n, static_cast<std::uint32_t>(base), m_chunkSize);
}

int CHidTransport::WriteConfigData(const std::uint8_t* source, int n, int base) {
  return WriteChunked(&m_commandLock, CommandId::WriteConfigData, source, n, static_cast<std::uint32_t>(base), m_chunkSize);
}

int CHidTransport::ReadKeyCodeTable(std::uint8_t* destination) {
  return ReadChunked(&m_commandLock, CommandId::ReadKeyCodeTable, destination, m_blockSize, 0, m_chunkSize);
}

int CHidTransport::WriteKeyAssignmentBlock(const std::uint8_t* source, int page) {
  if (page != 0) return CMD_BAD_PAGE;
  return WriteChunked(&m_commandLock, CommandId::WriteKeyAssignmentBlock, source, m_blockSize, 0, m_chunkSize);
}

int CHidTransport::ReadCustomColourBlock(std::uint8_t* destination, int n, int index, int stride) {
  return ReadChunked(&m_commandLock, CommandId::ReadCustomColourBlock, destination, n, static_cast<std::uint32_t>(index * stride), m_chunkSize);
}

int CHidTransport::WriteCustomColourBlock(const std::uint8_t* source, int n, int index, int stride) {
  return WriteChunked(&m_lightLock, CommandId::WriteCustomColourBlock, source, n, static_cast<std::uint32_t>(index * stride), m_chunkSize);
}

// Live colour frames are never queued: a chunk that meets another exchange on this transport
// is dropped and the light thread sends a whole new frame on its next step.
int CHidTransport::StreamLiveColours(const std::uint8_t* source, int n) {
  if (!m_opened) return CMD_CLOSED;
  if ((source == nullptr && n > 0) || n < 0) return CMD_CLOSED;
  const int chunk = m_chunkSize;
  for (int pos = 0; pos < n; pos += chunk) {
    if (m_busy != 0) {
      Trace(L"放弃灯光数据\n");
      continue;
    }
    const int len = std::min(chunk, n - pos);
    const int r = SendPacket(&m_lightLock, {.command = CommandId::StreamLiveColours,
                                            .chunkLength = static_cast<std::uint8_t>(len),
                                            .offset = static_cast<std::uint32_t>(pos),
                                            .data = source + pos,
                                            .tracing = Tracing::Off});
    if (r != CMD_OK) return r;
  }
  return CMD_OK;
}

int CHidTransport::WriteMacroData(const std::uint8_t* source, int n) {
  return WriteChunked(&m_commandLock, CommandId::WriteMacroData, source, n, 0, m_chunkSize);
}

int CHidTransport::WriteShootData(const std::uint8_t* source, int n) {
  return WriteChunked(nullptr, CommandId::WriteShootData, source, n, 0, kShootChunk);
}

int CHidTransport::ReadPowerData(std::uint8_t* destination, int n, int offset) {
  if (!m_opened) return CMD_CLOSED;
  if (destination == nullptr || n < 0 || n > static_cast<int>(CommandPacket::kMaxData)) return CMD_CLOSED;
  return SendPacket(&m_commandLock, {.command = CommandId::ReadPowerData,
                                     .chunkLength = static_cast<std::uint8_t>(n),
                                     .offset = static_cast<std::uint32_t>(offset),
                                     .destination = destination});
}

int CHidTransport::ReadKeyLedTable(std::uint8_t* destination) {
  return ReadChunked(&m_commandLock, CommandId::ReadKeyLedTable, destination, m_blockSize / 3, 0, m_chunkSize);
}

int CHidTransport::SendCommand1C() {
  if (!m_opened) return CMD_CLOSED;
  return SendPacket(&m_commandLock, {.command = CommandId::LightControl});
}

int CHidTransport::WriteScreenData(const std::uint8_t* source, int n) {
  if (!m_opened) return CMD_CLOSED;
  if ((source == nullptr && n > 0) || n < 0) return CMD_CLOSED;
  const int chunk = m_chunkSize;
  for (int pos = 0; pos < n; pos += chunk) {
    const int len = std::min(chunk, n - pos);
    const int r = SendPacket(&m_commandLock, {.command = CommandId::WriteScreenData,
                                              .chunkLength = static_cast<std::uint8_t>(len),
                                              .offset = static_cast<std::uint32_t>(pos),
                                              .data = source + pos,
                                              .width = OffsetWidth::Bits24});
    if (r != CMD_OK) return r;
    if (pos == 0) Pause(kScreenFirstChunkPauseMs);  // the device prepares its frame memory
  }
  return CMD_OK;
}

int CHidTransport::PrepareScreenUpload() {
  if (!m_opened) return CMD_CLOSED;
  return SendPacket(&m_commandLock, {.command = CommandId::PrepareScreenUpload, .wait = ReadWait::Long});
}

int CHidTransport::WriteSecondKeyBlock(const std::uint8_t* source, int page) {
  if (page != 0) return CMD_BAD_PAGE;
  return WriteChunked(&m_commandLock, CommandId::WriteSecondKeyBlock, source, m_blockSize, 0, m_chunkSize);
}

bool CHidTransport::CheckReceiverLink() {
  if (!m_receiverMode) return true;
  if (!m_opened) return false;
  std::uint8_t reply[CommandPacket::kSize] = {};
  const int r = SendPacket(&m_commandLock, {.command = CommandId::CheckReceiverLink}, reply);
  return r == CMD_OK && reply[CommandPacket::kDataOffset] == 0xFF;
}
