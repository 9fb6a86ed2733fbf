// MacroActionRow: one row of the macro editor's action list, built from one macro event. The row
// is a list row named "macro_action" holding a name label (what the event acts on), an action
// label (its direction, or the distance of a move) and the delay edit "macro_delay". The row's
// user data is the event as styled JSON text; the delay edit is where the user types its pause.
#pragma once

#include <string>

#include <json/value.h>

#include "uikit/UIListContainerElement.h"

namespace DuiLib {
class CPaintManagerUI;
class CEditUI;
class CLabelUI;
}  // namespace DuiLib

namespace macro {

// The text id of a keyboard key (Type 10, by HID usage: the first key row from row 8 on) or a
// modifier (Type 9, by modifier bit: one of the first 8 rows); null when the key tables have none.
const wchar_t* KeyNameOf(int type, int button);

// The styled JSON text of an event (as the rows keep it) and its parse (null when it is not an
// object).
std::wstring EventText(const Json::Value& event);
Json::Value ParseEventText(const wchar_t* text);

// A new row for the event, attached to the manager (which may be null in tests of the data).
DuiLib::CListContainerElementUI* BuildActionRow(DuiLib::CPaintManagerUI* manager, const Json::Value& event);
// Shows the event on a row that BuildActionRow made: labels, styles and the row's user data
// (the delay edit is left as it is).
void ShowEventOnRow(DuiLib::CControlUI* row, const Json::Value& event);

// Shows a recorded key or button on a row without touching its direction text, its distance or
// its delay: the name label gets the style and the text id, the action label the style of the
// direction.
void ShowRecordedName(DuiLib::CControlUI* row, const wchar_t* nameStyle, const wchar_t* textId, bool down);

DuiLib::CLabelUI* RowNameLabel(DuiLib::CControlUI* row);
DuiLib::CLabelUI* RowActionLabel(DuiLib::CControlUI* row);
DuiLib::CEditUI* RowDelayEdit(DuiLib::CControlUI* row);

}  // namespace macro
