// CMacroControlUI: the macro editor panel of the keyboard and mouse pages. It keeps one device's
// macro library ("macro.config": the names and ids of its macros, one ".mac" file per macro in
// the device data folder), shows the selected macro's actions as rows of "macro_action_list",
// moves, deletes, saves, imports and exports them, and holds the recording state: while a
// recording runs the rest of the editor is locked.
//
// The panel never talks to a device; the pages read its files when they download macros.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <json/value.h>

#include "uikit/UIHorizontalLayout.h"

class IMacroFileStore;
namespace DuiLib {
class CListUI;
class CEditUI;
}  // namespace DuiLib

// Delay modes of a recording.
enum MacroRecordMode { RecordTime = 1, ConstantTime = 2, IgnoreTime = 3 };

class CMacroControlUI : public DuiLib::CHorizontalLayoutUI {
 public:
  static constexpr int kMaxMacros = 50;
  static constexpr int kMaxRecordedRows = 4000;
  static constexpr UINT TIMER_MACRO_SCROLL = 4101;

  CMacroControlUI();
  static DuiLib::CControlUI* CreateMacroControlUI();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
  void DoEvent(DuiLib::TEventUI& event) override;

  // --- Library ---------------------------------------------------------------------------------
  // The device data folder (ending in a separator) and how its files are read and written.
  void SetMacroFolder(const CDuiString& folder);
  const CDuiString& GetMacroFolder() const { return m_MacroFolder; }
  void SetFileStore(IMacroFileStore* store) { m_store = store; }
  // Appends one name-list row per macro of "macro.config"; nothing without a folder and store.
  void LoadMacroList();
  // The macro names in library order, as the name list shows them now (after every add, rename
  // and delete).
  std::vector<CDuiString> GetMacroNames() const;
  int GetSelectedMacroIndex();
  void OnMacroSelected();
  // The new macro's name, or an empty text when the library is full.
  CDuiString AddMacro();
  CDuiString AddImportedMacro();
  // See the results in the source: index -1 and "", -1 and "IsEmpty", sel and "", sel and name.
  CDuiString RenameSelectedMacro(int* index);
  // The former index of the deleted macro, or -1.
  int DeleteSelectedMacro();
  // The macro file of library entry i, or an empty text when the entry has no valid id.
  CDuiString MacroFilePath(int index);

  // --- Action rows -----------------------------------------------------------------------------
  bool LoadMacroFile(const CDuiString& path);
  // 0 written, -1 nothing written (no selection, no id, or the file could not be written).
  int SaveSelectedMacro();
  int WriteMacroFile(const CDuiString& path);
  void ReloadSelectedMacro();
  // The new macro's name; empty when nothing was imported (then why, if given, tells why; an
  // empty why with an empty name means a cancelled or full import).
  CDuiString ImportMacroFile(const CDuiString& path, std::string* why = nullptr);
  // 0 copied, -1 nothing copied.
  int ExportMacroFile(CDuiString path);
  void MoveActionToTop();
  void MoveActionToBottom();
  void MoveActionUp();
  void MoveActionDown();
  void DeleteSelectedAction();
  void DeleteAllActions();

  // --- Recording -------------------------------------------------------------------------------
  bool IsConstantDelayChecked();
  void StartRecording(int mode);
  void StopRecording();
  bool IsRecording() const { return m_recording; }
  int GetRecordMode() const { return m_MacroRedioTime; }
  int GetConstantDelay() const { return m_MacroFixedTime; }
  // Recorded events from the hooks: the keyboard message and the hook's key record, or the mouse
  // message and the hook's mouse record, valid during the call. Each handler records at its own
  // position (the end, before or after the selected row, or into the selected row) and drops
  // auto-repeats, keys and buttons it does not know, and rows past the limit.
  void OnRecordKey(WPARAM message, LPARAM record);
  void OnRecordKeyBefore(WPARAM message, LPARAM record);
  void OnRecordKeyAfter(WPARAM message, LPARAM record);
  void OnRecordKeyReplace(WPARAM message, LPARAM record);
  void OnRecordMouse(WPARAM message, LPARAM record);
  void OnRecordMouseBefore(WPARAM message, LPARAM record);
  void OnRecordMouseAfter(WPARAM message, LPARAM record);
  void OnRecordMouseReplace(WPARAM message, LPARAM record);
  // Hand-made rows inserted behind the selected row (or at the end without a selection).
  void InsertLeftButtonDown();
  void InsertLeftButtonUp();
  void InsertRightButtonDown();
  void InsertRightButtonUp();
  void InsertMiddleButtonDown();
  void InsertMiddleButtonUp();
  void InsertForwardButtonDown();
  void InsertForwardButtonUp();
  void InsertBackButtonDown();
  void InsertBackButtonUp();
  void InsertMouseMoveHorizontal(bool left);
  void InsertMouseMoveVertical(bool up);

  DuiLib::CListUI* NameList();
  DuiLib::CListUI* ActionList();

  // One recorded key or button: its event (no delay yet) and how its row names it.
  struct RecordedInput {
    Json::Value event;
    const wchar_t* nameStyle = nullptr;
    const wchar_t* textId = nullptr;
    bool down = false;
  };

 private:
  DuiLib::CControlUI* Find(const wchar_t* name);
  DuiLib::CEditUI* NameEdit();
  void EnableMacroControls(bool enable);
  Json::Value ReadLibrary();
  int WriteLibrary(const Json::Value& library);
  bool NameTaken(const CDuiString& name);
  CDuiString AppendLibraryEntry(const CDuiString& name);
  void MoveSelectedAction(int target, bool clearFirst);
  void ScrollActionsAfterMove(int visibleRow);
  void ScrollToSelectedAction();
  void SetRecordingUi(bool enabled);
  void ReadConstantDelay();
  void InsertMouseAction(int message, int variant);
  enum class RecordAt { End, Before, After };
  bool TakeMouse(int handler, WPARAM message, LPARAM record, RecordedInput& input);
  bool OverStopButton(POINT pt);
  std::uint32_t NextRecordedDelay();
  void AddRecordedRow(RecordAt at, RecordedInput& input);
  void ReplaceRecordedRow(const RecordedInput& input);

  int m_MacroRedioTime = RecordTime;
  bool m_recordedRow = false;
  int m_MacroFixedTime = 50;
  std::uint32_t m_MacroLastTick = 0;
  CDuiString m_MacroFolder;
  IMacroFileStore* m_store = nullptr;
  CDuiString m_MacroImportPath;
  bool m_recording = false;
};
