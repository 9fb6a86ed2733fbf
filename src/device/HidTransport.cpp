#include "device/HidTransport.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "device/CommandPacket.h"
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
    : wiredChannel(bus), receiverChannel(bus), m_sleep([](DWORD ms) { Sleep(ms); }) {}

CHidTransport::~CHidTransport() {
  opened = 0;
  receiverChannel.CloseChannel();
  wiredChannel.CloseChannel();
}

void CHidTransport::SetLinkMode(int type) {
  if (type == 2) {
    receiverMode = 1;
    chunkSize = 24;
  } else {
    receiverMode = 0;
    chunkSize = 56;
  }
}

int CHidTransport::SetBlockSize(int n) {
  if (n < 0 || n > kMaxBlockSize) return 0;
  blockSize = static_cast<std::uint16_t>(n);
  return 1;
}

void CHidTransport::SetExtraReadTimeout(int units) { extraReadTimeoutUnits = static_cast<std::uint32_t>(units); }

void CHidTransport::SetSleepFunction(std::function<void(DWORD)> sleep) {
  m_sleep = sleep ? std::move(sleep) : [](DWORD ms) { Sleep(ms); };
}

void CHidTransport::Pause(DWORD ms) { m_sleep(ms); }

int CHidTransport::Exchange(const std::uint8_t* request, DWORD requestLength, std::uint8_t* reply, DWORD replyLength,
                            DWORD* bytesRead) {
  return RunExchange(request, requestLength, reply, replyLength, bytesRead, ReadWait::Normal, true);
}

int CHidTransport::ExchangeLongWait(const std::uint8_t* request, DWORD requestLength, std::uint8_t* reply,
                                    DWORD replyLength, DWORD* bytesRead) {
  return RunExchange(request, requestLength, reply, replyLength, bytesRead, ReadWait::Long, true);
}

int CHidTransport::ExchangeQuiet(const std::uint8_t* request, DWORD requestLength, std::uint8_t* reply,
                                 DWORD replyLength, DWORD* bytesRead) {
  return RunExchange(request, requestLength, reply, replyLength, bytesRead, ReadWait::Normal, false);
}

// One request and its reply. The I/O lock covers the write and the reads together, so no
// other thread's packet can come between a request and its answer. A reply counts only when
// it is whole and echoes the command; anything else is read past (at most two reads), and a
// failed write ends the exchange at once with -1.
int CHidTransport::RunExchange(const std::uint8_t* request, DWORD requestLength, std::uint8_t* reply,
                               DWORD replyLength, DWORD* bytesRead, ReadWait wait, bool trace) {
  CBusyMark mark(busy);
  if (bytesRead != nullptr) *bytesRead = 0;
  if (!opened || request == nullptr || reply == nullptr) return CMD_CLOSED;

  std::uint8_t packet[CommandPacket::kSize] = {};
  std::memcpy(packet, request, std::min<DWORD>(requestLength, CommandPacket::kSize));
  if (trace) TraceBytes(L"命令", packet);

  const bool viaReceiver = receiverMode != 0;
  const DWORD ioTimeout = viaReceiver ? kReceiverTimeoutMs : kWiredTimeoutMs;
  const DWORD readTimeout =
      (!viaReceiver && wait == ReadWait::Long) ? extraReadTimeoutUnits * kLongWaitUnitMs + kWiredTimeoutMs : ioTimeout;
  const DWORD replySize = std::min<DWORD>(replyLength, CommandPacket::kSize);
  int result = CMD_CLOSED;
  DWORD got = 0;
  {
    std::lock_guard<platform::CCriticalSection> lock(ioLock);
    HidChannel& channel = viaReceiver ? receiverChannel : wiredChannel;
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

int CHidTransport::SendPacket(platform::CCriticalSection* outer, std::uint8_t command, std::uint8_t chunkLength,
                              std::uint32_t offset, const std::uint8_t* data, std::uint8_t* destination,
                              bool offset24, ReadWait wait, bool trace, std::uint8_t* replyOut) {
  const std::size_t dataLength = destination == nullptr ? chunkLength : 0;
  const CommandPacket request = CommandPacket::Build(command, chunkLength, offset, data, dataLength, offset24);
  CommandPacket reply;
  DWORD got = 0;
  int result = CMD_CLOSED;
  {
    std::unique_lock<platform::CCriticalSection> lock;
    if (outer != nullptr) lock = std::unique_lock<platform::CCriticalSection>(*outer);
    result = RunExchange(request.bytes.data(), CommandPacket::kSize, reply.bytes.data(), CommandPacket::kSize, &got,
                         wait, trace);
  }
  if (result != CMD_OK) return result;
  if (reply.Status() == CommandPacket::kStatusError) return CMD_STATUS_FF;
  if (reply.Status() == CommandPacket::kStatusBusy) return CMD_STATUS_FE;
  if (destination != nullptr) std::memcpy(destination, reply.Data(), chunkLength);
  if (replyOut != nullptr) std::memcpy(replyOut, reply.bytes.data(), CommandPacket::kSize);
  return CMD_OK;
}

int CHidTransport::ReadChunked(platform::CCriticalSection* outer, std::uint8_t command, std::uint8_t* destination,
                               int n, std::uint32_t base, int chunk) {
  if (!opened) return CMD_CLOSED;
  if (destination == nullptr || n < 0 || chunk <= 0) return CMD_CLOSED;
  for (int pos = 0; pos < n; pos += chunk) {
    const int len = std::min(chunk, n - pos);
    const int r = SendPacket(outer, command, static_cast<std::uint8_t>(len), base + static_cast<std::uint32_t>(pos),
                             nullptr, destination + pos, false, ReadWait::Normal, true);
    if (r != CMD_OK) return r;
  }
  return CMD_OK;
}

int CHidTransport::WriteChunked(platform::CCriticalSection* outer, std::uint8_t command, const std::uint8_t* source,
                                int n, std::uint32_t base, int chunk, bool offset24) {
  if (!opened) return CMD_CLOSED;
  if ((source == nullptr && n > 0) || n < 0 || chunk <= 0) return CMD_CLOSED;
  for (int pos = 0; pos < n; pos += chunk) {
    const int len = std::min(chunk, n - pos);
    const int r = SendPacket(outer, command, static_cast<std::uint8_t>(len), base + static_cast<std::uint32_t>(pos),
                             source + pos, nullptr, offset24, ReadWait::Normal, true);
    if (r != CMD_OK) return r;
  }
  return CMD_OK;
}

int CHidTransport::BeginTransfer() {
  if (!opened) return CMD_CLOSED;
  return SendPacket(&commandLock, 0x01, 0, 0, nullptr, nullptr, false, ReadWait::Normal, true);
}

int CHidTransport::EndTransfer() {
  if (!opened) return CMD_CLOSED;
  Pause(kEndTransferPauseMs);
  return SendPacket(&commandLock, 0x02, 0, 0, nullptr, nullptr, false, ReadWait::Normal, true);
}

int CHidTransport::ReadInfoBlock(std::uint8_t* destination) {
  if (!opened) return CMD_CLOSED;
  if (destination == nullptr) return CMD_CLOSED;
  std::uint8_t block[37] = {};
  const int r = ReadChunked(&commandLock, 0x03, block, sizeof block, 0, chunkSize);
  if (r == CMD_OK) std::memcpy(destination, block, sizeof block);
  return r;
}

int CHidTransport::ReadConfigData(std::uint8_t* destination, int n, int base) {
  return ReadChunked(&commandLock, 0x05, destination, n, static_cast<std::uint32_t>(base), chunkSize);
}

int CHidTransport::WriteConfigData(const std::uint8_t* source, int n, int base) {
  return WriteChunked(&commandLock, 0x06, source, n, static_cast<std::uint32_t>(base), chunkSize, false);
}

int CHidTransport::ReadKeyCodeTable(std::uint8_t* destination) {
  return ReadChunked(&commandLock, 0x07, destination, blockSize, 0, chunkSize);
}

int CHidTransport::WriteKeyAssignmentBlock(const std::uint8_t* source, int page) {
  if (page != 0) return CMD_BAD_PAGE;
  return WriteChunked(&commandLock, 0x09, source, blockSize, 0, chunkSize, false);
}

int CHidTransport::ReadCustomColourBlock(std::uint8_t* destination, int n, int index, int stride) {
  return ReadChunked(&commandLock, 0x0A, destination, n, static_cast<std::uint32_t>(index * stride), chunkSize);
}

int CHidTransport::WriteCustomColourBlock(const std::uint8_t* source, int n, int index, int stride) {
  return WriteChunked(&lightLock, 0x0B, source, n, static_cast<std::uint32_t>(index * stride), chunkSize, false);
}

// Live colour frames are never queued: a chunk that meets another exchange on this transport
// is dropped and the light thread sends a whole new frame on its next step.
int CHidTransport::StreamLiveColours(const std::uint8_t* source, int n) {
  if (!opened) return CMD_CLOSED;
  if ((source == nullptr && n > 0) || n < 0) return CMD_CLOSED;
  const int chunk = chunkSize;
  for (int pos = 0; pos < n; pos += chunk) {
    if (busy != 0) {
      Trace(L"放弃灯光数据\n");
      continue;
    }
    const int len = std::min(chunk, n - pos);
    const int r = SendPacket(&lightLock, 0x12, static_cast<std::uint8_t>(len), static_cast<std::uint32_t>(pos),
                             source + pos, nullptr, false, ReadWait::Normal, false);
    if (r != CMD_OK) return r;
  }
  return CMD_OK;
}

int CHidTransport::WriteMacroData(const std::uint8_t* source, int n) {
  return WriteChunked(&commandLock, 0x15, source, n, 0, chunkSize, false);
}

int CHidTransport::WriteShootData(const std::uint8_t* source, int n) {
  return WriteChunked(nullptr, 0x17, source, n, 0, kShootChunk, false);
}

int CHidTransport::ReadPowerData(std::uint8_t* destination, int n, int offset) {
  if (!opened) return CMD_CLOSED;
  if (destination == nullptr || n < 0 || n > static_cast<int>(CommandPacket::kMaxData)) return CMD_CLOSED;
  return SendPacket(&commandLock, 0x1A, static_cast<std::uint8_t>(n), static_cast<std::uint32_t>(offset), nullptr,
                    destination, false, ReadWait::Normal, true);
}

int CHidTransport::ReadKeyLedTable(std::uint8_t* destination) {
  return ReadChunked(&commandLock, 0x1B, destination, blockSize / 3, 0, chunkSize);
}

int CHidTransport::SendCommand1C() {
  if (!opened) return CMD_CLOSED;
  return SendPacket(&commandLock, 0x1C, 0, 0, nullptr, nullptr, false, ReadWait::Normal, true);
}

int CHidTransport::WriteScreenData(const std::uint8_t* source, int n) {
  if (!opened) return CMD_CLOSED;
  if ((source == nullptr && n > 0) || n < 0) return CMD_CLOSED;
  const int chunk = chunkSize;
  for (int pos = 0; pos < n; pos += chunk) {
    const int len = std::min(chunk, n - pos);
    const int r = SendPacket(&commandLock, 0x21, static_cast<std::uint8_t>(len), static_cast<std::uint32_t>(pos),
                             source + pos, nullptr, true, ReadWait::Normal, true);
    if (r != CMD_OK) return r;
    if (pos == 0) Pause(kScreenFirstChunkPauseMs);  // the device prepares its frame memory
  }
  return CMD_OK;
}

int CHidTransport::PrepareScreenUpload() {
  if (!opened) return CMD_CLOSED;
  return SendPacket(&commandLock, 0x23, 0, 0, nullptr, nullptr, false, ReadWait::Long, true);
}

int CHidTransport::WriteSecondKeyBlock(const std::uint8_t* source, int page) {
  if (page != 0) return CMD_BAD_PAGE;
  return WriteChunked(&commandLock, 0x27, source, blockSize, 0, chunkSize, false);
}

bool CHidTransport::CheckReceiverLink() {
  if (!receiverMode) return true;
  if (!opened) return false;
  std::uint8_t reply[CommandPacket::kSize] = {};
  const int r = SendPacket(&commandLock, 0xAA, 0, 0, nullptr, nullptr, false, ReadWait::Normal, true, reply);
  return r == CMD_OK && reply[CommandPacket::kDataOffset] == 0xFF;
}
