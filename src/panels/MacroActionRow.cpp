#include "panels/MacroActionRow.h"

#include <json/reader.h>
#include <json/writer.h>

#include "panels/KeyCodeTables.h"
#include "panels/MacroEvent.h"
#include "panels/MouseEventTable.h"
#include "platform/Text.h"
#include "uikit/UIEdit.h"
#include "uikit/UILabel.h"
#include "uikit/UIManager.h"

using namespace DuiLib;

namespace macro {

namespace {

void ApplyStyle(CControlUI* control, const wchar_t* style) {
  CPaintManagerUI* manager = control->GetManager();
  if (manager == nullptr || manager->GetStyle(style).IsEmpty()) return;
  control->SetAttribute(L"style", style);
}

void SetTextId(CLabelUI* label, const wchar_t* id) {
  if (id == nullptr) {
    label->SetText(L"");
    return;
  }
  label->SetResourceText(true);
  label->SetText(id);
}

}  // namespace

const wchar_t* KeyNameOf(int type, int button) {
  if (button < 0 || button > 0xFF) return nullptr;
  const auto b = static_cast<std::uint8_t>(button);
  int row = -1;
  if (type == kTypeKey) {
    row = FindKeyActionRow(KEY_ACTION_KEYBOARD, 0, b, kModifierRowCount);
  } else if (type == kTypeModifier) {
    row = FindKeyActionRow(KEY_ACTION_KEYBOARD, b, 0, 0);
    if (row >= kModifierRowCount) row = -1;
  }
  return row >= 0 ? KeyNameTable[static_cast<std::size_t>(row)] : nullptr;
}

std::wstring EventText(const Json::Value& event) {
  Json::StyledWriter writer;
  return platform::Utf8ToWide(writer.write(event));
}

Json::Value ParseEventText(const wchar_t* text) {
  if (text == nullptr || *text == 0) return Json::Value();
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  const std::string utf8 = platform::WideToUtf8(text);
  Json::Value value;
  std::string errors;
  if (!reader->parse(utf8.data(), utf8.data() + utf8.size(), &value, &errors)) return Json::Value();
  return value.isObject() ? value : Json::Value();
}

CLabelUI* RowNameLabel(CControlUI* row) {
  auto* c = row != nullptr ? static_cast<CContainerUI*>(row->GetInterface(L"Container")) : nullptr;
  return c != nullptr && c->GetCount() > 0 ? static_cast<CLabelUI*>(c->GetItemAt(0)->GetInterface(L"Label")) : nullptr;
}

CLabelUI* RowActionLabel(CControlUI* row) {
  auto* c = row != nullptr ? static_cast<CContainerUI*>(row->GetInterface(L"Container")) : nullptr;
  return c != nullptr && c->GetCount() > 1 ? static_cast<CLabelUI*>(c->GetItemAt(1)->GetInterface(L"Label")) : nullptr;
}

CEditUI* RowDelayEdit(CControlUI* row) {
  auto* c = row != nullptr ? static_cast<CContainerUI*>(row->GetInterface(L"Container")) : nullptr;
  return c != nullptr && c->GetCount() > 2 ? static_cast<CEditUI*>(c->GetItemAt(2)->GetInterface(L"Edit")) : nullptr;
}

void ShowEventOnRow(CControlUI* row, const Json::Value& event) {
  CLabelUI* name = RowNameLabel(row);
  CLabelUI* action = RowActionLabel(row);
  if (name == nullptr || action == nullptr) return;
  const int type = ReadInt(event, "Type");
  const int button = ReadInt(event, "Button");
  const bool down = IsDown(event);
  action->SetResourceText(false);
  action->SetText(L"");
  ApplyStyle(action, down ? L"macro_label_down_style" : L"macro_label_up_style");
  switch (type) {
    case kTypeKey:
    case kTypeModifier:
      ApplyStyle(name, L"macro_label_keyboard_style");
      SetTextId(name, KeyNameOf(type, button));
      break;
    case kTypeMouseButton:
      ApplyStyle(name, L"macro_label_mouse_style");
      SetTextId(name, MouseButtonTextId(button));
      break;
    case kTypeMoveX:
    case kTypeMoveY:
      ApplyStyle(name, L"macro_label_mouse_style");
      SetTextId(name, MouseMoveTextId(type | (down ? 0x80 : 0)));
      ApplyStyle(action, L"macro_label_text_style");
      action->SetResourceText(false);
      action->SetText(std::to_wstring(button).c_str());
      break;
    case 2:
    case 3:
      ApplyStyle(name, L"macro_label_mouse_style");
      SetTextId(name, nullptr);
      ApplyStyle(action, L"macro_label_text_style");
      action->SetResourceText(false);
      action->SetText(L"");
      break;
    default:
      SetTextId(name, nullptr);
      break;
  }
  row->SetUserData(EventText(event).c_str());
}

void ShowRecordedName(CControlUI* row, const wchar_t* nameStyle, const wchar_t* textId, bool down) {
  CLabelUI* name = RowNameLabel(row);
  CLabelUI* action = RowActionLabel(row);
  if (name == nullptr || action == nullptr) return;
  ApplyStyle(name, nameStyle);
  SetTextId(name, textId);
  // The direction styles carry a text of their own: the label keeps the one it shows.
  const bool resource = action->IsResourceText();
  action->SetResourceText(false);
  const CDuiString text = action->GetText();
  ApplyStyle(action, down ? L"macro_label_down_style" : L"macro_label_up_style");
  action->SetResourceText(resource);
  action->SetText(text.GetData());
}

CListContainerElementUI* BuildActionRow(CPaintManagerUI* manager, const Json::Value& event) {
  auto* row = new CListContainerElementUI;
  row->SetName(L"macro_action");
  row->SetFixedHeight(30);
  row->SetAttribute(L"childvalign", L"vcenter");
  if (manager != nullptr) row->SetManager(manager, nullptr, false);
  auto* name = new CLabelUI;
  auto* action = new CLabelUI;
  auto* delay = new CEditUI;
  row->Add(name);
  row->Add(action);
  row->Add(delay);
  delay->SetName(L"macro_delay");
  ApplyStyle(delay, L"macro_label_text_style");
  delay->SetBkColor(0xFF444444);
  delay->SetFixedHeight(25);
  delay->SetMaxChar(6);
  delay->SetNumberOnly(true);
  delay->SetMaxValue(kDelayMax);
  delay->SetMinValue(0);
  delay->SetText(std::to_wstring(ReadDelay(event)).c_str());
  ShowEventOnRow(row, event);
  return row;
}

}  // namespace macro
