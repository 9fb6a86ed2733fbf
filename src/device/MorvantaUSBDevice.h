// CMorvantaUSBDevice: the page that shows one device in the main window and the driver of that
// physical device. As a UI-kit container it holds the device picture with its key and light
// buttons and the setting panels; as a driver it owns the command and sync transports, the device
// information block, the lighting state and the per-LED colours. The device kinds derive from it
// and override its virtual operations; the bodies here are what every kind shares.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device/DeviceInfoBlock.h"
#include "device/DeviceRecords.h"
#include "device/HidTransport.h"
#include "device/JsonFileHelper.h"
#include "device/LightSequencePlayer.h"
#include "device/LightSteps.h"
#include "device/PerLedEffects.h"
#include "device/SyncHub.h"
#include "panels/DeviceEntryTarget.h"
#include "platform/Sync.h"
#include "uikit/UIHorizontalLayout.h"
#include "uikit/UINotifyPump.h"

class CBasicProfiledata;
struct KeyAction;
class CLightControlUI;
class CDeviceProfileUI;
class CDeviceOptionUI;
class CMpDevicePowerUI;
class CMacroControlUI;
class IScreenPage;

// The notify pump is the first base: the kit's notify maps call a page kind's handlers through
// member pointers of the pump, which must sit at the start of the object.
class CMorvantaUSBDevice : public DuiLib::CNotifyPump,
                           public DuiLib::CHorizontalLayoutUI,
                           public DuiLib::INotifyUI,
                           public CLightSteps,
                           public IDeviceEntryTarget {
 public:
  // bus: where the transports open their channels; null means the program's bus.
  explicit CMorvantaUSBDevice(hid::CHidBus* bus = nullptr);
  ~CMorvantaUSBDevice() override;

  // The control factory's create function of the class name "CMorvantaUSBDevice".
  static DuiLib::CControlUI* CreateMorvantaUSBDevice();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
  void Notify(DuiLib::TNotifyUI& msg) override;

  // Virtual operations of every device kind.
  virtual int InitDevice();
  virtual int ApplyProfileLighting();
  virtual void SendLiveColours();
  virtual void SetLedColour(std::uint32_t led, std::uint32_t colour);
  virtual std::uint32_t GetLedColour(std::uint32_t led);
  virtual void OnDeviceOpened();
  virtual void OnDeviceSync();
  virtual void OnEntryTimer1003();
  virtual void OnEntryTimer1004();
  virtual void ReadPowerStatus();
  virtual bool IsReceiverLinkUp();
  virtual int LoadDeviceProfile();
  virtual int ReservedIntHook();
  virtual void RefreshPanel();
  virtual void ReservedHookA();
  virtual void ReservedHookB();
  virtual void RepairMacroKeys();
  virtual void RestoreDefaultProfile();
  virtual std::vector<int> GetMacroList();
  virtual int UploadKeyAssignments(int page, const std::vector<KeyAssignRecord>& keys);
  virtual int UploadStoredKeyAssignments(int page);
  virtual int UploadStoredSecondKeyTable(int page);
  virtual int UploadSecondKeyTable(int page, const std::vector<KeyAssignRecord>& keys);
  virtual int UploadMacros(const std::vector<int>& macros);
  virtual int WriteConfigBlock(int profile, int currentProfile, int flag, int screenWidth, int screenHeight);
  virtual void LoadNameLists();
  virtual void SetAuxKeyMap(const std::map<int, int>& map);
  virtual void SwitchFunctionTab(int tab);
  virtual int GetFunctionTab();
  virtual void BuildProfilePath();
  virtual CDuiString GetDeviceProfilePath();
  // Saving, the light file index and the light settings reach the page's profile data too
  // (PageProfile) where the kind has one: the profile is saved, takes device index 0 with a new
  // light file index, and takes the light record the settings give.
  virtual void SaveDeviceProfile();
  virtual void SetLightFileIndex(int index);
  virtual int GetLightFileIndex();
  virtual void SetLightSettings(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2, std::uint16_t w3);
  virtual void SetAudioLightSettings(std::uint32_t a, std::uint32_t b, std::uint8_t c);
  virtual AudioLightRecord GetAudioLightSettings();
  virtual void SelectKey(int key);
  virtual void SelectSecondKey(int key);
  // Key assignment edits of the selected key, reached by the main window for a keyboard or mouse.
  // SetSelectedKeyAssignment stages an edit in the key list and the profile file;
  // RevertSelectedKeyAssignment drops the selected key's unsent edits, restoring the assignment
  // it had before them, and gives the record the key now holds (false without a selected key).
  virtual void SetSelectedKeyAssignment(const KeyAssignRecord& record);
  virtual bool RevertSelectedKeyAssignment(KeyAssignRecord& now);
  virtual void MarkChangedKeys();
  virtual void ClearChangedKeyMarks();
  // The key buttons' labels (keyboard) or the key settings list (mouse) from the key list.
  virtual void RefreshKeyLabels();
  virtual void RefreshKeySettingsList();
  virtual void OnAudioLevels(const std::int32_t* levels, int count);
  virtual void OnAudioColours(const std::int32_t* values, int count);
  // A DPI stage control of the page changed (its enable box, select box, slider or edit): a page
  // with DPI stages takes the control's value into its stages and answers true, so that the
  // caller saves the profile and writes the device's configuration; other pages answer false.
  // SliderMoved (a slider being dragged) only shows the value and answers false: nothing is
  // stored until the slider is let go (Slider).
  enum class DpiStageControl { Enabled, Selected, Slider, Edit, SliderMoved };
  virtual bool OnDpiStageControl(DpiStageControl control, int stage) {
    (void)control;
    (void)stage;
    return false;
  }
  // A DPI stage's colour: a page with DPI stages gives the colour its stage option shows, and
  // takes a chosen colour into the option and the stage, answering true so that the caller saves
  // the profile and writes the configuration; other pages answer false.
  virtual bool GetDpiStageOptionColour(int stage, std::uint32_t& argb) {
    (void)stage;
    (void)argb;
    return false;
  }
  virtual bool ApplyDpiStageColour(int stage, std::uint32_t argb) {
    (void)stage;
    (void)argb;
    return false;
  }

  // A control of the page's system settings changed (polling rate, repeat delay or rate, the
  // Windows-key lock, the W and six-key flags; the mouse's pointer speed and precision, scrolling
  // and double-click speed): a page with those settings takes the control's state into its
  // settings and stores them, answering whether the caller saves the profile only or saves and
  // writes the device's configuration too; other pages answer Nothing.
  enum class SystemControl {
    PollingRate,
    RepeatDelay,
    RepeatRate,
    WinLock,
    WFlag,
    SixKey,
    PointerSpeed,
    PointerPrecision,
    PageScroll,
    ScrollSpeed,
    DoubleClick,
  };
  enum class SystemApply { Nothing, Save, SaveAndWrite };
  virtual SystemApply OnSystemControl(SystemControl control, int index) {
    (void)control;
    (void)index;
    return SystemApply::Nothing;
  }
  // Empties the page's box for trying the key repeat; a page without one does nothing.
  virtual void ClearRepeatInput() {}
  // Shows page tab of the page's settings area (the mouse's); a page without one does nothing.
  virtual void SelectSettingsTab(int tab) { (void)tab; }

  // A language key's text through the skin's hidden label "text_test"; the key itself without
  // one, empty for none.
  CDuiString TranslateText(const wchar_t* id);

  // The page's macro editor (null for a kind without macros) and the current key list the
  // macro commands repair when a macro is deleted.
  virtual CMacroControlUI* GetMacroPanel();
  virtual std::vector<KeyAssignRecord> GetKeyAssignments();
  virtual void SetKeyAssignments(const std::vector<KeyAssignRecord>& keys);

  // The keyboard's custom colour groups (light mode 19); the other kinds have none and these do
  // nothing. PaintCustomKey: in mode 19 the key takes the current colour and the group is stored
  // and written. SelectCustomGroup: the group becomes the current one, shown and saved.
  // FillCustomColours: every key of the group takes the current colour (lit) or black. Reload:
  // the group's colours from the profile to the LEDs and the keyboard, the panel untouched;
  // Restore: the same through the profile data's stored colours.
  virtual void PaintCustomKey(int key);
  virtual void SelectCustomGroup(int group);
  virtual void FillCustomColours(bool lit);
  virtual void ReloadCustomColours();
  virtual void RestoreCustomColours();
  // The page's screen editor and frames; null for a device without a screen.
  virtual IScreenPage* ScreenPage() { return nullptr; }

  // What the page's device-list entry reads of it.
  DuiLib::CControlUI* GetEntrySelectPanel() const override { return m_selectPanel; }
  bool IsEntryWindowActive() const override { return m_windowActive.load() != 0; }
  bool EntryHasStatusQuery() const override { return m_hasStatusQuery != 0; }
  bool EntryHasLiveColours() const override { return m_lightControl.load() != 0; }
  bool IsCommandOpen() const override { return m_commandTransport.IsOpen() != 0; }
  bool IsCommandReceiverMode() const override { return m_commandTransport.IsReceiverMode(); }
  HWND GetEntryOwnerWindow() const override { return m_ownerWindow; }
  int GetEntryPageRow() const override { return m_pageRow; }
  void SetEntry(CDeviceOptionUI* option) override { SetDeviceOption(option); }

  // Set-up and state.
  void SetPageXml(const wchar_t* xml) { m_pageXml = xml; }
  const CDuiString& GetPageXml() const { return m_pageXml; }
  void SetOwnerWindow(HWND owner) { m_ownerWindow = owner; }
  HWND GetOwnerWindow() const { return m_ownerWindow; }
  void SetProfileId(const CDuiString& id) { m_profileId = id; }
  const CDuiString& GetProfileId() const { return m_profileId; }
  void SetLightDocumentName(const CDuiString& name) { m_lightDocumentName = name; }
  void SetKindName(const CDuiString& name) { m_kindName = name; }
  const CDuiString& GetKindName() const { return m_kindName; }
  void SetKeyCount(int count);
  int GetKeyCount() const { return m_keyCount; }
  void SetLightCount(int count);
  int GetLightCount() const { return m_lightCount; }
  void SetPageRow(int row) { m_pageRow = row; }
  int GetPageRow() const { return m_pageRow; }
  void SetDeviceKind(int kind, int subKind);
  int GetDeviceKind() const { return m_deviceKind; }
  void SetSubKind(int subKind) { m_subKind = subKind; }
  int GetSubKind() const { return m_subKind; }
  DuiLib::CControlUI* GetSelectPanel() const { return m_selectPanel; }
  // The page's profile list, null until the page binds it.
  CDeviceProfileUI* GetProfilePanel() const { return m_profilePanel; }
  // The page's lighting panel, null until the page has bound it.
  CLightControlUI* GetLightPanel() const { return m_lightPanel; }
  // The number of entries of the device's light mode list (its built-in light names), 0 before
  // the lists are loaded.
  int LightModeCount() const { return static_cast<int>(m_defaultLightNames.size()); }
  // The LED shown on the page's "logo" button, -1 for none.
  void SetLogoLedIndex(int led) { m_logoLed = led; }
  int GetLogoLedIndex() const { return m_logoLed; }
  // Switching host light control on for a keyboard tells the keyboard (command 0x1C).
  void SetLightControl(bool on);
  int IsLightControl() const { return static_cast<int>(m_lightControl.load()); }
  void SetWindowActive(bool active);
  int IsWindowActive() const { return static_cast<int>(m_windowActive.load()); }
  void SetDeviceOption(CDeviceOptionUI* option) {
    m_deviceOption = option;
    m_threadEntry = option;
  }
  // Tells the device-list entry that what its poll shows may have changed (and wakes the light
  // thread, whose colours the poll shows).
  void WakeEntryPoll();
  // The light passes' colours reach the device and the page only while LightOutputUsed(). A
  // kind's passes run on the program's device thread (CSyncHub) as one pacer; while their output
  // is unused and no wake is lingering the pacer parks instead of running, and WakeLightThread,
  // which the events that can change that call (the light control, a light mode, the window, the
  // synchronised lighting), makes it run again, from any thread, while the kind's passes are
  // started (StartLightWorker) and not stopped (StopLightWorker). After a wake it renders for
  // kLightWakeLingerMs more, so that the poll's tick after the same event paints what the new
  // settings give. The passes' state lives in the page, so a woken pacer renders what one that
  // had kept running would.
  static constexpr std::uint64_t kLightWakeLingerMs = 250;
  virtual bool LightOutputUsed() const { return m_lightControl.load() != 0; }
  void WakeLightThread();
  // Whether the page uses the audio recorder's frames now (the keyboard's audio light modes);
  // the main window keeps the recorder capturing only while some page does. A wake of the light
  // thread may change the answer: it posts kLightUseMessage to the owner window, once until the
  // window acknowledges it (AcknowledgeLightUse), so that a burst of changes posts one message.
  static constexpr UINT kLightUseMessage = 0xD05;
  virtual bool NeedsAudioFrames() const { return false; }
  void AcknowledgeLightUse() { m_lightUseNoticePosted = false; }
  // True while the kind's light passes are started and parked (sleeping until the next wake).
  bool IsLightThreadIdle() const;
  // True while the kind's light passes are started and not parked.
  bool IsLightThreadRunning() const;
  // Passes the kind's current light pacer has run (0 while none is started).
  std::uint64_t LightPassCount() const;
  CDeviceOptionUI* GetDeviceOption() const { return m_deviceOption; }
  void SetPowerWidget(CMpDevicePowerUI* widget);
  CMpDevicePowerUI* GetPowerWidget() const { return m_powerWidget; }
  void SetHasStatusQuery(int has);
  int HasStatusQuery() const { return m_hasStatusQuery; }
  // Stored only while the device answers status queries.
  void SetWindowHidden(bool hidden);
  int IsWindowHidden() const { return m_windowHidden; }
  void SetHidRow(HidInterfaceRow row);
  HidInterfaceRow GetHidRow() const { return m_hidRow; }
  int GetSelectedKey() const { return m_selectedKey; }
  int GetSelectedSecondKey() const { return m_selectedSecondKey; }
  // The bound buttons (controls of class "DeviceKeyButton"), null where the page has none.
  DuiLib::CControlUI* GetKeyButton(int index) const;
  DuiLib::CControlUI* GetLightButton(int index) const;

  CDuiString GetDefaultDataDir() const;
  CDuiString GetDefaultDataFile() const;
  CDuiString GetDeviceDataDir() const;

  using CLightSteps::WrapStep;

  // The command channel. Opening a page that is open already does nothing and answers false.
  bool OpenCommandChannel(const CDuiString& path, CommandLink link) { return m_commandTransport.Open(path, link); }
  // Moves the device to its cable or its receiver; false when the new link's channel did not open.
  bool MoveCommandChannel(const CDuiString& path, TransportLink link) { return m_commandTransport.MoveTo(path, link); }
  void CloseCommandChannels() { m_commandTransport.Close(); }
  // The receiver is gone while the device works on its cable: its unused channel is closed.
  void CloseUnusedReceiverChannel() { m_commandTransport.CloseUnusedReceiver(); }
  // Through the receiver: whether it reaches the device (command 0xAA). On the cable: true.
  bool CheckReceiverLink() { return m_commandTransport.CheckReceiverLink(); }
  int BeginTransfer() { return m_commandTransport.BeginTransfer(); }
  // Whether the device follows the synchronised lighting; wakes the light thread.
  void SetLightSynced(bool synced) {
    StoreLightSynced(synced);
    WakeLightThread();
  }
  // Told, on the thread that changed it, whenever the flag above changes (set once, by the
  // window that owns the page, before the page is used).
  void SetLightSyncListener(std::function<void()> listener) { m_lightSyncListener = std::move(listener); }

  // The sync interfaces, opened and closed as their rows come and go: a row of a receiver kind
  // is the receiver's sync channel, any other the cable's. Opening an open channel does nothing.
  void OpenSyncInterface(const CDuiString& path, int kind);
  void CloseSyncInterface(int kind);
  void ReopenSyncInterface(const CDuiString& path, int kind);
  bool IsSyncOpen(TransportLink link) const { return m_syncTransport.IsSyncLinkOpen(link); }
  // The reader threads of the sync interfaces: opening an interface starts its reader (a running
  // one is stopped first), closing stops it before the channel closes. Kinds without a reader
  // do nothing.
  virtual void StartSyncThread(int kind);
  virtual void StopSyncThread(int kind);
  // The link a sync interface row of this kind listens on.
  static TransportLink SyncLinkOfKind(int kind);

  // What a sync reader asks of the UI thread, from any thread: the on-board sync after ms (the
  // entry's sync timer runs OnDeviceSync), or the panels shown again (OnEntryRefresh). Without an
  // entry only the counts below change.
  void RequestDeviceSync(UINT ms);
  void RequestPanelRefresh();
  std::uint32_t DeviceSyncRequests() const { return m_deviceSyncRequests.load(); }
  std::uint32_t PanelRefreshRequests() const { return m_panelRefreshRequests.load(); }
  void OnEntryRefresh() override;

  // Custom lighting over a kind's light modes (MorvantaUSBDeviceLight.cpp), for the kinds whose
  // light thread renders on the PC. PlayLightSequence: one pass of the light sequence of the
  // profile's light-effect file (SetLightSequence replaces it and starts at its first entry;
  // SequenceIndex is the current entry). RenderPerLedEffects draws the per-LED effects of the
  // profile's per-LED list over whatever the pass drew, under the per-LED lock; SetLedRecords
  // replaces that list under the same lock and restarts its breathing, blink and colour-cycle
  // passes; it takes the list as records or as the profile's light list entries.
  void PlayLightSequence();
  void SetLightSequence(const std::vector<LedEffectRecord>& entries);
  std::uint32_t SequenceIndex();
  void RenderPerLedEffects();
  void SetLedRecords(const std::vector<LightInfoRecord>& records);
  void SetLedRecords(const std::vector<LightListEntry>& list);
  // The per-LED passes' state, for reading while no pass runs.
  const CPerLedEffects& PerLedEffects() const { return m_perLed; }

  // The transports themselves, for their commands and state.
  CHidTransport& CommandTransport() { return m_commandTransport; }
  const CHidTransport& CommandTransport() const { return m_commandTransport; }
  CHidTransport& SyncTransport() { return m_syncTransport; }
  const CHidTransport& SyncTransport() const { return m_syncTransport; }

 protected:
  // The synchronised-lighting flag alone, without a wake of the light thread; the listener hears
  // of a change.
  void StoreLightSynced(bool synced);

  // Whether opening a sync interface that is open already closes its channel and opens it anew
  // on the path (the keyboard and the mouse), or leaves it as it is (every other kind).
  virtual bool ReplacesOpenSyncChannel() const { return false; }

  // The macro upload of the kinds with macros (MorvantaUSBDeviceMacros.cpp): the macros' events
  // from the macro library packed into one image for the device's macro memory (the information
  // block read again first) and written in one transfer. linkUp is asked before the information
  // block is read (false: 0) and around the transfer (false: kMacroUploadNoMemory); a kind on a
  // cable answers true. 0 when written or when there is nothing to write, a positive packing
  // result, or a kMacroUpload failure.
  int UploadMacroImage(const std::vector<int>& macros, const std::function<bool()>& linkUp);

  // The text of an assignment of the action types every page with keys names alike (mouse
  // buttons, swings, the wheel, DPI, fire, office commands, the window, media, system, macros;
  // empty for the types shown without a text, "关闭" for any other), in the language shown
  // (MorvantaUSBDeviceKeyText.cpp). NamedText: the text of names[row], empty for a row outside
  // the count names.
  CDuiString CommonAssignmentText(const KeyAction& action);
  // An assignment of modifiers and a key: the modifiers by their bits, then the key by its code
  // (a code of 0 names no key), as "LCtrl+LShift+A"; empty when it names neither.
  CDuiString ModifiedKeyText(const KeyAction& action);
  CDuiString NamedText(const wchar_t* const* names, std::size_t count, int row);

  // The power read of the kinds with a battery: the power data from the command channel (byte
  // 3 set to whether the commands go through the receiver) into status, shown on the power
  // widget where showOnWidget, and the battery byte (4) sent to the owner window as
  // batteryMessage. A closed channel or a failed read changes nothing and gives false.
  bool ReadAndReportPower(std::array<std::uint8_t, 6>& status, UINT batteryMessage, bool showOnWidget);

  // One light pass of a kind: it runs the pass and answers the milliseconds to wait before the
  // next one.
  using LightPassStep = std::function<DWORD()>;
  // Starts a kind's light passes on the device thread, the first one after firstDelayMs (parked
  // at once while their output is unused). The caller has stopped the previous ones.
  void StartLightWorker(LightPassStep step, DWORD firstDelayMs);
  // Stops a kind's light passes: once it returns no pass runs (unless called from a pass itself)
  // and no wake starts them again. A running pass has waitMs to end; inTime (null for none) or
  // late is traced. Passes that are parked or were never started are only forgotten.
  void StopLightWorker(DWORD waitMs, const wchar_t* inTime, const wchar_t* late);

  // The kind's profile data; null for a page without one.
  virtual CBasicProfiledata* PageProfile() { return nullptr; }

  // A kind's GetInterface: the page itself for its kind's class name, else the base page's answer.
  void* KindInterface(LPCTSTR pstrName, const wchar_t* kindClass);

  CHidTransport m_commandTransport;
  CHidTransport m_syncTransport;

  // The first page control of the given name inside this page, or null; cached by the callers.
  DuiLib::CControlUI* FindPageControl(const wchar_t* name);
  // True when sender is a named control inside this page (not the page itself).
  bool IsPageControl(const DuiLib::CControlUI* sender) const;
  // The panel steps every kind's BuildPanel takes on the controls it found
  // (MorvantaUSBDevicePanels.cpp). BindProfilePanel: the profile list of profileControl, for
  // device kind: its folders, its list loaded, the lighting tab shown and the page's profile id
  // taken from it. BindLightPanel: the lighting panel of lightControl, for device kind, its mode
  // list filled from the kind's name lists (loaded here) up to the highest brightness and speed
  // steps. A control that is null or lacks the panel leaves its panel pointer null and does
  // nothing else.
  void BindProfilePanel(DuiLib::CControlUI* profileControl, int kind);
  void BindLightPanel(DuiLib::CControlUI* lightControl, int kind, int highestBrightness, int highestSpeed);
  // The key buttons (controls answering "DeviceKeyButton") directly inside buttons: "key_<n>"
  // becomes key button n; a button named "light_<n>", or naming "light_<n>" in its user data,
  // becomes light button n and starts white at full level. Indexes past the page's counts are
  // passed over; a null or childless control binds nothing.
  void BindKeyLightButtons(DuiLib::CControlUI* buttons);
  // The texts of member key of the entries of list (at most the readers' list bound), as the
  // name lists keep them; empty when list is no array.
  static std::vector<CDuiString> NamesOf(const Json::Value& list, const char* key);
  void BindButtons();
  DuiLib::CControlUI* FindSelectPanel();

  DeviceInfoBlock m_deviceInfo;
  CLightControlUI* m_lightPanel = nullptr;
  CDeviceProfileUI* m_profilePanel = nullptr;
  DuiLib::CControlUI* m_selectPanel = nullptr;
  CDeviceOptionUI* m_deviceOption = nullptr;
  // The entry as the reader threads see it.
  std::atomic<CDeviceOptionUI*> m_threadEntry{nullptr};
  std::atomic<std::uint32_t> m_deviceSyncRequests{0};
  std::atomic<std::uint32_t> m_panelRefreshRequests{0};
  CMpDevicePowerUI* m_powerWidget = nullptr;
  DuiLib::CControlUI* m_functionSwitch = nullptr;
  DuiLib::CControlUI* m_keyFunctionSwitch = nullptr;
  CDuiString m_pageXml;
  HWND m_ownerWindow = nullptr;
  std::atomic<bool> m_lightUseNoticePosted{false};
  std::function<void()> m_lightSyncListener;
  CDuiString m_profileId;
  CDuiString m_lightDocumentName;
  CDuiString m_kindName;
  int m_deviceKind = 0;
  int m_subKind = 0;
  int m_keyCount = 0;
  int m_lightCount = 0;
  int m_pageRow = -1;
  int m_logoLed = -1;
  int m_selectedKey = -1;
  int m_selectedSecondKey = -1;
  int m_functionTab = 1;
  std::vector<DuiLib::CControlUI*> m_keyButtons;
  std::vector<DuiLib::CControlUI*> m_lightButtons;
  std::map<int, int> m_keySlotMap;
  std::map<int, int> m_keyLedMap;
  CJsonFileHelper m_json;
  platform::CCriticalSection m_effectListLock;
  platform::CCriticalSection m_ledRecordLock;
  std::vector<LedEffectRecord> m_lightEffects;
  std::vector<LightInfoRecord> m_ledRecords;
  std::uint32_t m_effectCursor = 0;
  std::uint32_t m_effectCount = 0;
  CLightSequencePlayer m_sequencePlayer;
  CPerLedEffects m_perLed;
  std::atomic<std::uint32_t> m_lightControl{1};
  std::atomic<std::uint32_t> m_windowActive{1};
  std::atomic<std::uint64_t> m_lightAwakeUntil{0};
  // The kind's light passes on the device thread, from StartLightWorker to StopLightWorker.
  // The pointer is under m_lightPacerLock (never held while the hub's lock is wanted by a pass).
  mutable std::mutex m_lightPacerLock;
  std::shared_ptr<CSyncHub::Pacer> m_lightPacer;
  std::vector<CDuiString> m_areaLightNames;
  std::vector<CDuiString> m_defaultLightNames;
  std::vector<int> m_defaultLightVisible;
  std::vector<CDuiString> m_customLightNames;
  std::vector<CDuiString> m_macroNames;
  std::vector<int> m_deviceModeCodes;
  int m_hasStatusQuery = 0;
  int m_windowHidden = 0;
  HidInterfaceRow m_hidRow;
  int m_lightFileIndex = 0;
  AudioLightRecord m_audioLight;
  std::map<int, int> m_auxKeyMap;
};
