#include "platform/RemoteWindow.h"

namespace platform {

// Windows of other processes are not reachable yet: nothing is published.
bool RemotePost(const WindowRecord&, UINT, WPARAM, LPARAM) { return false; }
LRESULT RemoteSend(const WindowRecord&, UINT, WPARAM, LPARAM, DWORD, bool*) { return 0; }
void RemoteBroadcast(UINT, WPARAM, LPARAM) {}
HWND RemoteFind(const std::wstring&, const std::wstring&) { return nullptr; }
void UnpublishWindow(HWND) {}
void RepublishWindow(HWND) {}

}  // namespace platform
