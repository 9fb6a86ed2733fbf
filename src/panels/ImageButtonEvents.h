// The pointer handling that the picture buttons share: press, release and capture as a button
// has them, and "msenter" / "msleave" when the pointer crosses an enabled button.
#pragma once

#include "uikit/UIButton.h"

namespace ImageButtonEvents {

// Left button down or double click inside an enabled button: pressed and captured.
// True when the button took the press.
bool Press(DuiLib::CButtonUI& button, const DuiLib::TEventUI& event);
// Left button up while captured: the press ends, and the button acts when the pointer is still
// over it. True when it was captured.
bool Release(DuiLib::CButtonUI& button, const DuiLib::TEventUI& event);
// Mouse move while captured: the pressed look follows whether the pointer is over the button.
bool Track(DuiLib::CButtonUI& button, const DuiLib::TEventUI& event);
// Mouse enter or leave on an enabled button: the hot bit follows and the window hears of it.
void EnterOrLeave(DuiLib::CButtonUI& button, const DuiLib::TEventUI& event);

}  // namespace ImageButtonEvents
