// The main window's notification routing: a notification is dispatched by its type, then by the
// sending control's name, through tables of rows. A row names a control exactly (without regard
// to case unless the row says so) or by a prefix followed by a decimal index, and the operation
// of CMainWndOperations it reaches. New operations are new rows.
#pragma once

#include <functional>
#include <span>

#include "app/MainWndOperations.h"
#include "uikit/UIDefine.h"

namespace DuiLib {
class CControlUI;
}

namespace mainwnd {

enum class NameCase : unsigned char { Ignore, Exact };

using NamedAction = void (*)(CMainWndOperations&, DuiLib::TNotifyUI&);
using IndexedAction = void (*)(CMainWndOperations&, int);

// A control named exactly. A row without action matches and does nothing.
struct NamedRoute {
  const wchar_t* name;
  NameCase nameCase;
  const char* operation;
  NamedAction action;
};

// A control named by prefix + decimal index; the index must lie in first..last.
struct IndexedRoute {
  const wchar_t* prefix;
  int first;
  int last;
  const char* operation;
  IndexedAction action;
};

// True when name equals row.name under the row's case rule.
bool MatchName(const NamedRoute& row, const DuiLib::CDuiString& name);
// True when name is the whole prefix (case ignored) followed by one or more decimal digits whose
// value fits an int; index gets the value. "key_12" matches "key_"; "key_", "key_1a", "key_-1",
// "xkey_1" and "key_butt_keysave" do not.
bool MatchIndexed(const wchar_t* prefix, const DuiLib::CDuiString& name, int& index);

// The window's title controls, compared by identity (another control of the same name elsewhere
// in the tree is not the window's button).
struct TitleButtons {
  DuiLib::CControlUI* minBtn = nullptr;
  DuiLib::CControlUI* maxBtn = nullptr;
  DuiLib::CControlUI* restoreBtn = nullptr;
  DuiLib::CControlUI* skinBtn = nullptr;
  DuiLib::CControlUI* setBtn = nullptr;
};

}  // namespace mainwnd

class CMainWndRouting {
 public:
  // Told of every operation a row reaches: its name and the index (-1 for exact names).
  using Observer = std::function<void(const char* operation, int index)>;

  explicit CMainWndRouting(CMainWndOperations& operations) : m_ops(operations) {}

  void SetTitleButtons(const mainwnd::TitleButtons& buttons) { m_title = buttons; }
  void SetObserver(Observer observer) { m_observer = std::move(observer); }

  // Routes one notification. False when it must not go on to the kit's pump ("click_wpremove",
  // "click_wpedit"); true otherwise.
  bool Route(DuiLib::TNotifyUI& msg);
  // Reached through the window's notify map ("itemactivate", "setfocus").
  void OnItemActivate(DuiLib::TNotifyUI& msg);
  void OnSetFocusNotify(DuiLib::TNotifyUI& msg);

  void OnControlClick(DuiLib::TNotifyUI& msg);
  void OnSelectChanged(DuiLib::TNotifyUI& msg);
  void OnItemSelect(DuiLib::TNotifyUI& msg);
  void OnValueChanged(DuiLib::TNotifyUI& msg);
  void OnMoveValueChanged(DuiLib::TNotifyUI& msg);
  void OnColorChanged(DuiLib::TNotifyUI& msg);
  void OnKillFocusNotify(DuiLib::TNotifyUI& msg);
  void OnWindowSize(DuiLib::TNotifyUI& msg);
  void OnSelectEnd(DuiLib::TNotifyUI& msg);

 private:
  // First matching row of the table runs; true when one matched.
  bool RunFirst(std::span<const mainwnd::NamedRoute> table, DuiLib::TNotifyUI& msg);
  bool RunFirst(std::span<const mainwnd::IndexedRoute> table, DuiLib::TNotifyUI& msg);
  // Every matching row runs.
  void RunAll(std::span<const mainwnd::NamedRoute> table, DuiLib::TNotifyUI& msg);
  bool RunTitleStage(DuiLib::TNotifyUI& msg, bool& handlerEnds);
  void Reached(const char* operation, int index) const;

  CMainWndOperations& m_ops;
  mainwnd::TitleButtons m_title;
  Observer m_observer;
};
