// The link between the window table and the sockets of windows in other processes of ours.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Types.h"
#include "platform/WindowTable.h"

namespace platform {

bool RemotePost(const WindowRecord& proxy, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT RemoteSend(const WindowRecord& proxy, UINT msg, WPARAM wParam, LPARAM lParam, DWORD timeoutMs,
                   bool* notRun);
void RemoteBroadcast(UINT msg, WPARAM wParam, LPARAM lParam);
HWND RemoteFind(const std::wstring& className, const std::wstring& title);
void UnpublishWindow(HWND hwnd);
void RepublishWindow(HWND hwnd);
bool RemoteWindowAlive(const WindowRecord& proxy);
// Connections made to other processes' windows since the start (each thread keeps one per
// window for the messages that follow).
std::uint64_t RemoteConnectionsMade();

}  // namespace platform
