// The command transport: turns a command and its data into 64-byte CommandPacket reports,
// writes each to the device, reads the device's reply, checks its echo and status and returns
// a command result. Long data travels in chunks, each answered before the next is sent.
//
// Results: 1 success; 0 transport closed, refused or no reply in time; -1 request not written;
// -101 the receiver cannot reach the device; -102 status 0xFF; -103 status 0xFE; -201 key-table
// page other than 0.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "device/CommandPacket.h"
#include "hid/HidChannel.h"
#include "platform/Sync.h"
#include "platform/Types.h"

enum CommandResult : int {
  CMD_OK = 1,
  CMD_CLOSED = 0,
  CMD_WRITE_FAILED = -1,
  CMD_UNREACHABLE = -101,
  CMD_STATUS_FF = -102,
  CMD_STATUS_FE = -103,
  CMD_BAD_PAGE = -201,
};

// Which of a transport's two channels: the cable's or the receiver's.
enum class TransportLink { Cable, Receiver };

// How a command transport is reached: a device with one connection only, or a device that
// works on its cable or through its receiver (the link mode follows the link).
enum class CommandLink { Only, Cable, Receiver };

class CHidTransport {
 public:
  // bus: where the two channels open their paths; nullptr means the program's bus.
  explicit CHidTransport(hid::CHidBus* bus = nullptr);
  ~CHidTransport();
  CHidTransport(const CHidTransport&) = delete;
  CHidTransport& operator=(const CHidTransport&) = delete;

  int IsOpen() const { return m_opened ? 1 : 0; }
  bool IsReceiverMode() const { return m_receiverMode != 0; }
  void SetLinkMode(int type);
  int SetBlockSize(int n);
  std::uint16_t GetBlockSize() const { return m_blockSize; }
  int GetChunkSize() const { return m_chunkSize; }
  void SetExtraReadTimeout(int units);
  // Exchanges running on this transport; non-zero means busy.
  std::uint32_t BusyCount() const { return m_busy; }
  // The device follows the synchronised lighting; the transport never reads it.
  void SetLightSynced(bool synced) { m_lightSynced = synced ? 1 : 0; }
  bool IsLightSynced() const { return m_lightSynced != 0; }
  bool IsChannelOpen(TransportLink link) const;

  // The command channel. Open opens the link's channel and marks the transport open (a
  // transport that is open already stays as it is and answers false); on a cable-or-receiver
  // device it also sets the link mode.
  bool Open(const wchar_t* path, CommandLink link);
  // Moves an open device to the other link: the transport closes, the channel of the new link is
  // opened on path (leaving the cable closes the cable's channel too, so that no handle stays on
  // a pulled cable) and, when that worked, the transport is open again in the new link mode.
  bool MoveTo(const wchar_t* path, TransportLink link);
  // Closes both channels; the transport is closed.
  void Close();
  // Closes the receiver's channel while the device works on its cable.
  void CloseUnusedReceiver();
  // Reads one report that is waiting on the link's channel already, without waiting.
  bool ReadPendingReport(TransportLink link, std::uint8_t* buffer, DWORD length);
  // Writes one output report on the command channel under the I/O lock, so it never comes
  // between another thread's request and its reply. False when closed or the write failed.
  bool SendOutputReport(const std::uint8_t* report, DWORD length);

  // A sync transport listens on the cable's and the receiver's channel independently: each link
  // is open or closed on its own, under that channel's own lock (the cable's ioLock, the
  // receiver's receiverLock). Opening an open link does nothing, unless asked to replace it: then
  // its channel is closed and opened anew on the path.
  enum class SyncOpen { IfClosed, Replace };
  void OpenSyncLink(const wchar_t* path, TransportLink link, SyncOpen how = SyncOpen::IfClosed);
  void CloseSyncLink(TransportLink link);
  bool IsSyncLinkOpen(TransportLink link) const;
  // Waits up to timeoutMs for one input report on the link's sync channel and decodes its event
  // code: the first usage set in the report's first button item. False on a time-out, a closed
  // link, a report without a set usage, or a read cut short by the channel closing.
  bool ReadSyncEvent(TransportLink link, std::uint16_t& code, DWORD timeoutMs);
  // What one sync read came to: an event; nothing (no report in time, a report without a set
  // usage or of another collection, a closed link); a failure that may pass; or a handle that
  // can never give an event again (the device is gone, the handle is being closed, or its
  // interface has no input report) until the link is opened anew.
  enum class SyncRead { Event, Nothing, Failed, Dead };
  SyncRead ReadSyncReport(TransportLink link, std::uint16_t& code, DWORD timeoutMs);
  // The handle of the link's sync channel while the link is open (null otherwise), for a reader
  // that watches its input-ready descriptor; reads still go through ReadSyncReport.
  std::shared_ptr<hid::CHidHandle> SyncInputHandle(TransportLink link) const;
  // The link's channel as it stands (its path, whether it is open), and the lock that guards its
  // opening and closing: for tests and traces, never to change the channel from outside.
  const HidChannel& Channel(TransportLink link) const {
    return link == TransportLink::Receiver ? m_receiverChannel : m_wiredChannel;
  }
  platform::CCriticalSection& ChannelLock(TransportLink link) {
    return link == TransportLink::Receiver ? m_receiverLock : m_ioLock;
  }

  int Exchange(const std::uint8_t* request, DWORD requestLength, std::uint8_t* reply, DWORD replyLength,
               DWORD* bytesRead);
  int ExchangeLongWait(const std::uint8_t* request, DWORD requestLength, std::uint8_t* reply,
                       DWORD replyLength, DWORD* bytesRead);
  int ExchangeQuiet(const std::uint8_t* request, DWORD requestLength, std::uint8_t* reply,
                    DWORD replyLength, DWORD* bytesRead);

  int BeginTransfer();                                                            // 0x01
  int EndTransfer();                                                              // 0x02
  int ReadInfoBlock(std::uint8_t* destination);                                   // 0x03, 37 bytes
  int ReadConfigData(std::uint8_t* destination, int n, int base);                 // 0x05
  int WriteConfigData(const std::uint8_t* source, int n, int base);               // 0x06
  int ReadKeyCodeTable(std::uint8_t* destination);                                // 0x07
  int WriteKeyAssignmentBlock(const std::uint8_t* source, int page);              // 0x09
  int ReadCustomColourBlock(std::uint8_t* destination, int n, int index, int stride);   // 0x0A
  int WriteCustomColourBlock(const std::uint8_t* source, int n, int index, int stride); // 0x0B
  int StreamLiveColours(const std::uint8_t* source, int n);                       // 0x12
  int WriteMacroData(const std::uint8_t* source, int n);                          // 0x15
  int WriteShootData(const std::uint8_t* source, int n);                          // 0x17
  int ReadPowerData(std::uint8_t* destination, int n, int offset);                // 0x1A, n <= 56
  int ReadKeyLedTable(std::uint8_t* destination);                                 // 0x1B
  int SendCommand1C();                                                            // 0x1C
  int WriteScreenData(const std::uint8_t* source, int n);                         // 0x21
  int PrepareScreenUpload();                                                      // 0x23
  int WriteSecondKeyBlock(const std::uint8_t* source, int page);                  // 0x27
  bool CheckReceiverLink();                                                       // 0xAA

  // The pauses the protocol asks for (10 ms before 0x02, 500 ms after the first screen chunk)
  // go through this function; tests replace it to count them instead of waiting.
  void SetSleepFunction(std::function<void(DWORD)> sleep);

 private:
  enum class ReadWait { Normal, Long };
  enum class Tracing { On, Off };
  // One packet of a command operation: a read's data lands in destination when given, a
  // write's comes from data.
  struct Packet {
    CommandId command = CommandId::BeginTransfer;
    std::uint8_t chunkLength = 0;
    std::uint32_t offset = 0;
    const std::uint8_t* data = nullptr;
    std::uint8_t* destination = nullptr;
    OffsetWidth width = OffsetWidth::Bits16;
    ReadWait wait = ReadWait::Normal;
    Tracing tracing = Tracing::On;
  };

  int RunExchange(const std::uint8_t* request, DWORD requestLength, std::uint8_t* reply, DWORD replyLength,
                  DWORD* bytesRead, ReadWait wait, Tracing tracing);
  // One packet under the given outer lock: the exchange, then the status check; the whole
  // reply is copied to replyOut when given.
  int SendPacket(platform::CCriticalSection* outer, const Packet& packet, std::uint8_t* replyOut = nullptr);
  int ReadChunked(platform::CCriticalSection* outer, CommandId command, std::uint8_t* destination, int n,
                  std::uint32_t base, int chunk);
  int WriteChunked(platform::CCriticalSection* outer, CommandId command, const std::uint8_t* source, int n,
                   std::uint32_t base, int chunk, OffsetWidth width = OffsetWidth::Bits16);
  void Pause(DWORD ms);
  HidChannel& ChannelOf(TransportLink link) { return link == TransportLink::Receiver ? m_receiverChannel : m_wiredChannel; }

  // Key-table block size in bytes (commands 0x07, 0x09, 0x1B, 0x27), never above 512.
  std::uint16_t m_blockSize = 512;
  std::atomic<std::uint32_t> m_busy{0};
  // A command transport: a channel is open. A sync transport: the cable's channel is open.
  std::atomic<std::uint32_t> m_opened{0};
  std::atomic<std::uint32_t> m_lightSynced{0};
  HidChannel m_wiredChannel;
  HidChannel m_receiverChannel;
  platform::CCriticalSection m_ioLock;
  // Guards the receiver's channel of a sync transport while it is opened or closed.
  platform::CCriticalSection m_receiverLock;
  platform::CCriticalSection m_commandLock;
  platform::CCriticalSection m_lightLock;
  // A command transport: commands go through the receiver. A sync transport: the receiver's
  // channel is open.
  std::atomic<std::uint32_t> m_receiverMode{0};
  std::atomic<std::uint32_t> m_extraReadTimeoutUnits{0};
  std::atomic<std::uint8_t> m_chunkSize{24};
  std::function<void(DWORD)> m_sleep;
};
