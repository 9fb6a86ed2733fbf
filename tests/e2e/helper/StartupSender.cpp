// The second process of the start-up test that checks which messages another process may send:
// it posts a hook message, a private message and the activation message to the probe window.
// Exit 0 when all three were posted, 1 when the probe window was not found.
#include "app/RegisteredMessages.h"
#include "platform/Ipc.h"
#include "platform/RemoteWindow.h"
#include "platform/Window.h"

int main() {
  RegisterHookAndGameMessages();
  RegisterSharedMessages();
  HWND proxy = ::FindWindow(L"FilterProbe", L"filter probe");
  if (proxy == nullptr) return 1;
  ::PostMessage(proxy, WM_HOOK_KEY_SINGLEKEY_MSG, 1, 2);
  ::PostMessage(proxy, WM_USER + 7, 0, 0);
  ::PostMessage(proxy, g_activateMsg, 0, 1);
  return 0;
}
