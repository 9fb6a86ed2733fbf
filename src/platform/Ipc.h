// Windows that other processes of ours can reach. A published window listens on a Unix-domain
// socket in the runtime folder; FindWindow in another process finds it by class and title, and
// PostMessage, SendMessage (WM_COPYDATA included) and BroadcastMessage reach it through that
// socket. Messages arrive on the window's own thread. Only senders running as the same user are
// heard; anything else is dropped. wParam and lParam travel as plain numbers: a handle or a
// pointer in them means nothing to the other process, except WM_COPYDATA's record, whose bytes
// are copied and handed to the receiver in a COPYDATASTRUCT valid during its handler.
#pragma once

#include <sys/types.h>

#include <functional>

#include "platform/Types.h"

namespace platform {

// Makes the window reachable from other processes; false when no socket could be made.
// The socket goes away when the window is destroyed.
bool PublishWindow(HWND hwnd);
bool IsWindowPublished(HWND hwnd);
// The user whose senders are accepted (the current user unless a test says otherwise).
void SetIpcExpectedUid(uid_t uid);
// Which messages other processes may deliver (WM_COPYDATA for copy-data records); the rest are
// dropped before they reach a window. Without a filter every message is delivered.
void SetRemoteMessageFilter(std::function<bool(UINT msg)> accept);
bool IsRemoteMessageAccepted(UINT msg);
// How long a SendMessage to another process may wait at most, in milliseconds, when it was
// given no time-out of its own: a hung peer must not freeze us.
inline constexpr DWORD kRemoteSendLimitMs = 10000;

}  // namespace platform
