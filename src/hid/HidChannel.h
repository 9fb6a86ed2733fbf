// One HID interface of a device: the list of interface paths present, the open handle, the
// interface's capabilities, one report buffer and one decoded data table per report type, and
// reads and writes with a time-out.
//
// CloseChannel may run while another thread waits in ReadReport or WriteReport: it cancels that
// wait and returns only when the call has ended, so a reader never touches released buffers.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "hid/HidBus.h"
#include "hid/HidTypes.h"
#include "platform/Types.h"

// One decoded element of a report: a button capability (its usages found down) or one value
// usage (its raw and scaled value).
struct HidDataItem {
  std::uint8_t isButtonData = 0;
  std::uint8_t reserved = 0;
  std::uint16_t usagePage = 0;
  NTSTATUS status = HIDP_STATUS_SUCCESS;
  std::uint32_t reportId = 0;
  std::uint8_t isDataSet = 0;
  // button item
  std::uint32_t usageMin = 0;
  std::uint32_t usageMax = 0;
  std::uint32_t maxUsageLength = 0;
  std::vector<std::uint16_t> usages;
  // value item
  std::uint16_t usage = 0;
  std::uint32_t value = 0;
  std::int32_t scaledValue = 0;
};

class HidChannel {
 public:
  // bus: where paths are listed and opened; nullptr means the program's bus.
  explicit HidChannel(hid::CHidBus* bus = nullptr);
  ~HidChannel();
  HidChannel(const HidChannel&) = delete;
  HidChannel& operator=(const HidChannel&) = delete;

  bool EnumeratePaths();
  const wchar_t* NextPath();
  void FreePaths();

  int OpenPath(const wchar_t* path, BOOL read, BOOL write, BOOL overlapped, BOOL exclusive);
  int Reopen();
  int ReadCaps();
  void FreeCaps();
  void CloseChannel();
  bool IsOpen() const;
  // The open handle (null when closed). A holder keeps the handle, and its descriptors, alive
  // after the channel lets it go; it must not read from it (reads go through the channel).
  std::shared_ptr<hid::CHidHandle> CurrentHandle() const;

  BOOL ReadReport(void* buffer, DWORD count, DWORD* bytesRead, DWORD timeoutMs);
  // As ReadReport, with the handle's result (hid::HidIoResult); kHidIoFailed when closed.
  int ReadInputReport(void* buffer, DWORD count, DWORD* bytesRead, DWORD timeoutMs);
  BOOL WriteReport(const void* buffer, DWORD count, DWORD* bytesWritten, DWORD timeoutMs);
  bool UnpackReport(const std::uint8_t* report, std::uint16_t reportLength, HIDP_REPORT_TYPE reportType,
                    HidDataItem* data, std::uint32_t itemCount, PHIDP_PREPARSED_DATA preparsed);

  // Why the last open failed (hid::HidOpenResult): kHidOpenDenied means the interface exists
  // but this user may not open it.
  int LastOpenError() const { return m_lastOpenError; }

  // Paths of the last enumeration.
  std::vector<std::wstring> pathList;
  std::uint32_t pathCount = 0;
  std::uint32_t pathCursor = 0;
  // Open flags.
  std::uint32_t openForRead = 0;
  std::uint32_t openForWrite = 0;
  std::uint32_t overlapped = 0;
  std::uint32_t exclusive = 0;
  // The open interface; null when closed.
  std::shared_ptr<hid::CHidHandle> handle;
  std::wstring devicePath;
  PHIDP_PREPARSED_DATA preparsedData = nullptr;
  HIDP_CAPS caps;
  HIDD_ATTRIBUTES attributes;
  std::vector<std::uint8_t> inputReport;
  std::vector<HidDataItem> inputData;
  std::uint32_t inputDataCount = 0;
  std::vector<HIDP_BUTTON_CAPS> inputButtonCaps;
  std::vector<HIDP_VALUE_CAPS> inputValueCaps;
  std::vector<std::uint8_t> outputReport;
  std::vector<HidDataItem> outputData;
  std::uint32_t outputDataCount = 0;
  std::vector<HIDP_BUTTON_CAPS> outputButtonCaps;
  std::vector<HIDP_VALUE_CAPS> outputValueCaps;
  std::vector<std::uint8_t> featureReport;
  std::vector<HidDataItem> featureData;
  std::uint32_t featureDataCount = 0;
  std::vector<HIDP_BUTTON_CAPS> featureButtonCaps;
  std::vector<HIDP_VALUE_CAPS> featureValueCaps;
  std::int32_t interfaceNumber = 0;
  std::int32_t collectionNumber = 0;
  std::atomic<std::uint32_t> readPending{0};
  std::atomic<std::uint32_t> writePending{0};

 private:
  struct ReportTables;
  void BuildTables(HIDP_REPORT_TYPE type);
  void ReleaseHandle();
  std::shared_ptr<hid::CHidHandle> BeginIo(std::atomic<std::uint32_t>& pending);
  void EndIo(std::atomic<std::uint32_t>& pending);

  hid::CHidBus* m_bus;
  std::shared_ptr<const HIDP_PREPARSED_DATA> m_preparsedOwner;
  int m_lastOpenError = hid::kHidOpenOk;
  mutable std::mutex m_ioMutex;
  std::condition_variable m_ioDone;
  int m_activeIo = 0;
};
