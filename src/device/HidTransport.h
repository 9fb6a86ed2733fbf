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

class CHidTransport {
 public:
  // bus: where the two channels open their paths; nullptr means the program's bus.
  explicit CHidTransport(hid::CHidBus* bus = nullptr);
  ~CHidTransport();
  CHidTransport(const CHidTransport&) = delete;
  CHidTransport& operator=(const CHidTransport&) = delete;

  int IsOpen() const { return opened ? 1 : 0; }
  void SetLinkMode(int type);
  int SetBlockSize(int n);
  void SetExtraReadTimeout(int units);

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

  // Key-table block size in bytes (commands 0x07, 0x09, 0x1B, 0x27), never above 512.
  std::uint16_t blockSize = 512;
  // Number of exchanges running on this transport; non-zero means busy.
  std::atomic<std::uint32_t> busy{0};
  // A channel of this transport is open; set and cleared by whoever opens the channel.
  std::atomic<std::uint32_t> opened{0};
  // The device follows the synchronised lighting; the transport never reads it.
  std::atomic<std::uint32_t> m_lightSynced{0};
  HidChannel wiredChannel;
  HidChannel receiverChannel;
  platform::CCriticalSection ioLock;
  platform::CCriticalSection receiverLock;
  platform::CCriticalSection commandLock;
  platform::CCriticalSection lightLock;
  std::atomic<std::uint32_t> receiverMode{0};
  std::atomic<std::uint32_t> extraReadTimeoutUnits{0};
  std::atomic<std::uint8_t> chunkSize{24};

 private:
  enum class ReadWait { Normal, Long };
  int RunExchange(const std::uint8_t* request, DWORD requestLength, std::uint8_t* reply, DWORD replyLength,
                  DWORD* bytesRead, ReadWait wait, bool trace);
  // One packet of a command operation under the given outer lock: the exchange, then the
  // status check; a read's data is copied to destination when given.
  int SendPacket(platform::CCriticalSection* outer, std::uint8_t command, std::uint8_t chunkLength,
                 std::uint32_t offset, const std::uint8_t* data, std::uint8_t* destination, bool offset24,
                 ReadWait wait, bool trace, std::uint8_t* replyOut = nullptr);
  int ReadChunked(platform::CCriticalSection* outer, std::uint8_t command, std::uint8_t* destination, int n,
                  std::uint32_t base, int chunk);
  int WriteChunked(platform::CCriticalSection* outer, std::uint8_t command, const std::uint8_t* source, int n,
                   std::uint32_t base, int chunk, bool offset24);
  void Pause(DWORD ms);

  std::function<void(DWORD)> m_sleep;
};
