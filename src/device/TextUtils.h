// Text helpers shared by every subsystem: UTF-8, GBK ("ANSI") and wide conversions, indexed
// control names, small string functions and the numbers in a HID device path.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "device/DeviceRecords.h"
#include "uikit/UIString.h"

// UTF-8 to wide text; text that is not UTF-8 is replaced, never refused.
std::wstring Utf8ToWide(const char* utf8);
// The form in which JSON text reaches the UI.
CDuiString Utf8ToDuiString(const std::string& utf8);
// The form in which UI text is stored in JSON.
std::string WideToUtf8(const wchar_t* wide);
std::string WideToUtf8(const CDuiString& wide);
// The GBK ("ANSI") bytes of the text, zero-terminated with two spare zero bytes; null for null input.
std::unique_ptr<char[]> WideToAnsiAlloc(const wchar_t* wide);

// Exactly 8 upper-case hexadecimal digits, most significant first.
std::string ToHex8(std::uint32_t value);
// Removes every occurrence of ch from the zero-terminated text, in place.
void RemoveChar(char* text, char ch);
// True when the text is empty after trimming white space at both ends.
bool IsBlankString(const CDuiString& text);

// A profile id becomes a file name in the device's folder: only the time-stamp form the profile
// panel gives ids (digits and underscores, not empty) is taken, so an id from a file can never
// name a path outside the folder.
bool IsProfileFileId(const CDuiString& id);

// Splits an indexed control name such as "key_12" or "light_0_4" at its last '_': prefix
// "key_" / "light_0_" and the decimal index after it. False (outputs untouched) without '_'.
bool SplitNameIndex(const CDuiString& name, CDuiString& prefix, int& index);

// The hexadecimal numbers after "vid_", "pid_", "&mi_" and "&col" in a device path, case
// ignored; 0 when the key is absent or no hexadecimal digit follows it.
std::uint16_t ParseVid(const CDuiString& path);
std::uint16_t ParsePid(const CDuiString& path);
std::uint16_t ParseInterfaceNumber(const CDuiString& path);
std::uint16_t ParseCollection(const CDuiString& path);

// Two rows denote the same interface when vid, pid, interface and collection numbers, device
// type, role, usage page and usage are equal.
bool DeviceIdEquals(const HidInterfaceRow& a, const HidInterfaceRow& b);

// The installed application version as a number with the dots removed: 1.0.5 gives 105.
int GetInstalledVersion();
// Reads a version text the same way; 0 when it holds no digit.
int VersionTextToNumber(std::string_view version);

// The program's one trace function.
void DebugTrace(const wchar_t* text);
