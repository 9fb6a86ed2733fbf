/*
 * Keeps the whole press in the button's own state bits: a press inside an enabled button sets the
 * captured bit, tracking and release do nothing without it, and release clears it. Of those bits,
 * enter and leave change only the hot one.
 */
#include "panels/ImageButtonEvents.h"

#include "uikit/UIManager.h"

namespace ImageButtonEvents {

using namespace DuiLib;

bool Press(CButtonUI& button, const TEventUI& event) {
  if (!PtInRect(button.GetPos(), event.ptMouse) || !button.IsEnabled()) return false;
  button.SetButtonState(button.GetButtonState() | UISTATE_PUSHED | UISTATE_CAPTURED);
  return true;
}

bool Release(CButtonUI& button, const TEventUI& event) {
  const UINT state = button.GetButtonState();
  if ((state & UISTATE_CAPTURED) == 0) return false;
  button.SetButtonState(state & ~(UISTATE_PUSHED | UISTATE_CAPTURED));
  // Activation comes after the bits are cleared and nothing touches the button afterwards, so the
  // action it starts finds the press already ended.
  if (PtInRect(button.GetPos(), event.ptMouse)) button.Activate();
  return true;
}

bool Track(CButtonUI& button, const TEventUI& event) {
  const UINT state = button.GetButtonState();
  if ((state & UISTATE_CAPTURED) == 0) return false;
  const bool inside = PtInRect(button.GetPos(), event.ptMouse);
  button.SetButtonState(inside ? (state | UISTATE_PUSHED) : (state & ~UISTATE_PUSHED));
  return true;
}

void EnterOrLeave(CButtonUI& button, const TEventUI& event) {
  if (!button.IsEnabled()) return;
  const bool enter = event.Type == UIEVENT_MOUSEENTER;
  const UINT state = button.GetButtonState();
  button.SetButtonState(enter ? (state | UISTATE_HOT) : (state & ~UISTATE_HOT));
  if (CPaintManagerUI* manager = button.GetManager(); manager != nullptr) {
    manager->SendNotify(&button, enter ? DUI_MSGTYPE_MOUSEENTER : DUI_MSGTYPE_MOUSELEAVE);
  }
}

}  // namespace ImageButtonEvents
