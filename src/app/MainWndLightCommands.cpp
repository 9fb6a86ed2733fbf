/*
 * Carries lighting edits into the selected device's light record, which stays in the device;
 * nothing here keeps a copy between calls. A typical handler gets device and panel from Take,
 * reads the control, clears the synced flag, changes one byte in a fresh snapshot and hands it to
 * Store and then WriteBlock. The colour handlers share StoreColour and afterwards refresh the
 * panel from the stored record. The two game commands skip Take, because they also work on a
 * device that has no lighting panel.
 */
#include "app/MainWndLightCommands.h"

#include <algorithm>
#include <cwctype>
#include <optional>
#include <vector>

#include "app/MainWnd.h"
#include "app/MainWndMessages.h"
#include "device/MorvantaUSBDevice.h"
#include "panels/DeviceKind.h"
#include "panels/LightControlUI.h"

namespace {

// Offsets into LightInfoRecord::bytes. Bytes 8 to 10 are not named because no command here changes
// them; they travel along in the snapshot. GameLightRecord writes bytes 0 and 13 by plain number,
// so a change of layout has to reach it too.
enum LightByte : std::size_t {
  kMode = 0,
  kBrightness = 1,
  kSpeed = 2,
  kDirection = 3,
  kMultiColour = 4,
  kRed = 5,
  kGreen = 6,
  kBlue = 7,
  kPresetMode = 11,
  kCustomGroup = 12,
  kPreviousMode = 13,
};

// Clamps before narrowing: 300 becomes 255, where a bare cast would wrap it to 44, and -5 becomes
// 0.
std::uint8_t ToByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

CDuiString Decimal(int value) {
  CDuiString text;
  text.Format(L"%d", value);
  return text;
}

// Alpha is forced to opaque, as the record holds none: red 0x12, green 0x34, blue 0x56 give
// 0xFF123456.
DWORD ArgbOf(const LightInfoRecord& rec) {
  return 0xFF000000u | static_cast<DWORD>(rec.Red()) << 16 | static_cast<DWORD>(rec.Green()) << 8 | rec.Blue();
}

// Every entry of the device's mode list, as the game messages may choose them; empty while the
// device has no list.
std::vector<int> ListedModes(const CMorvantaUSBDevice& device) {
  // A negative count must become 0 before the cast, or it would turn into an enormous vector size.
  std::vector<int> modes(static_cast<std::size_t>(std::max(0, device.LightModeCount())));
  for (std::size_t i = 0; i < modes.size(); ++i) modes[i] = static_cast<int>(i);
  return modes;
}

}  // namespace

// Examples: " 12ab" gives 12, "-5" gives 0, "999" gives 255 and an empty text gives 0.
int CMainWndLightCommands::ParseColourText(const CDuiString& text) {
  const std::wstring& s = text.str();
  std::size_t i = 0;
  while (i < s.size() && std::iswspace(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == L'-' || s[i] == L'+')) {
    negative = s[i] == L'-';
    ++i;
  }
  long value = 0;
  for (; i < s.size() && s[i] >= L'0' && s[i] <= L'9'; ++i) {
    // The cap at each step keeps a long run of digits from overflowing: "99999" goes 9, 99, 999,
    // 1000, 1000. Anything above 255 ends as 255 anyway, so the cap loses nothing.
    value = std::min<long>(value * 10 + (s[i] - L'0'), 1000);
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long>(value, 0, 255));
}

// On false the target may be half filled, with a device but no panel, so callers must return at
// once. An empty m_selected counts as no device, since calling it would throw.
bool CMainWndLightCommands::Take(Target& target, bool keyboardOnly) const {
  target.device = m_selected ? m_selected() : nullptr;
  if (target.device == nullptr) return false;
  if (keyboardOnly && target.device->GetDeviceKind() != kDeviceKindKeyboard) return false;
  target.panel = target.device->GetLightPanel();
  return target.panel != nullptr;
}

// The settings go in first: the save and the apply take no record, so they can only work from what
// the device already holds.
void CMainWndLightCommands::Store(CMorvantaUSBDevice& device, const LightInfoRecord& rec, bool apply) {
  device.SetLightSettings(rec.Word(0), rec.Word(1), rec.Word(2), rec.Word3());
  device.SaveDeviceProfile();
  if (apply) device.ApplyProfileLighting();
}

// Kept apart from Store so that the colour handlers can refresh the panel between the two.
void CMainWndLightCommands::WriteBlock(CMorvantaUSBDevice& device) {
  device.WriteConfigBlock(0, 0, 1, g_screenWidth, g_screenHeight);
}

// The 0xFF limit matters for a long list: the record has one byte for the mode, and ToByte would
// turn mode 256 into 255, a different entry.
bool CMainWndLightCommands::IsListedMode(CLightControlUI& panel, int mode) {
  return mode >= 0 && mode < panel.GetLightModeCount() && mode <= 0xFF;
}

void CMainWndLightCommands::OnLightModeSelected() {
  Target t;
  if (!Take(t)) return;
  const int mode = t.panel->GetLightMode();
  if (!IsListedMode(*t.panel, mode)) return;
  // CopyLightModeToAll sets this flag on the devices it copies to; an edit made on one device
  // clears it for that device alone.
  t.device->SetLightSynced(false);
  t.panel->SelectLightMode(mode);
  LightInfoRecord rec = t.device->LightInfoSnapshot();
  rec.bytes[kMode] = ToByte(mode);
  Store(*t.device, rec, true);
  WriteBlock(*t.device);
}

// Differs from the mode command: the record is stored without being applied, the synced flag stays
// as it is, and the custom colours are reloaded last, after the new group is in both the record
// and the block.
void CMainWndLightCommands::OnCustomGroupSelected() {
  Target t;
  if (!Take(t, true)) return;
  const int group = t.panel->GetCustomMode();
  if (group < 0 || group > 0xFF) return;
  t.device->SelectCustomGroup(group);
  LightInfoRecord rec = t.device->LightInfoSnapshot();
  rec.bytes[kCustomGroup] = ToByte(group);
  Store(*t.device, rec, false);
  WriteBlock(*t.device);
  t.device->ReloadCustomColours();
}

void CMainWndLightCommands::OnBrightnessChanged() {
  Target t;
  if (!Take(t)) return;
  const int value = t.panel->GetBrightness();
  t.device->SetLightSynced(false);
  t.panel->SetBrightness(value);
  LightInfoRecord rec = t.device->LightInfoSnapshot();
  // Only the record gets the clamped value; the panel was given the number as it was read.
  rec.bytes[kBrightness] = ToByte(value);
  Store(*t.device, rec, true);
  WriteBlock(*t.device);
}

void CMainWndLightCommands::OnSpeedChanged() {
  Target t;
  if (!Take(t)) return;
  const int value = t.panel->GetSpeed();
  t.device->SetLightSynced(false);
  t.panel->SetSpeed(value);
  LightInfoRecord rec = t.device->LightInfoSnapshot();
  rec.bytes[kSpeed] = ToByte(value);
  Store(*t.device, rec, true);
  WriteBlock(*t.device);
}

// Changes the preset byte and leaves the mode byte and the synced flag alone.
void CMainWndLightCommands::OnZZCCModeSelected() {
  Target t;
  if (!Take(t, true)) return;
  const int preset = t.panel->GetZZCCMode();
  if (preset < 0 || preset > 0xFF) return;
  t.panel->SelectZZCCMode(preset);
  LightInfoRecord rec = t.device->LightInfoSnapshot();
  rec.bytes[kPresetMode] = ToByte(preset);
  Store(*t.device, rec, true);
  WriteBlock(*t.device);
}

// With leaveSync true the synced flag is not touched, which is how a swatch click stores its
// colour. The block is not written here, so each caller has to call WriteBlock itself.
void CMainWndLightCommands::StoreColour(Target& t, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                        bool leaveSync) {
  if (!leaveSync) t.device->SetLightSynced(false);
  LightInfoRecord rec = t.device->LightInfoSnapshot();
  rec.bytes[kRed] = red;
  rec.bytes[kGreen] = green;
  rec.bytes[kBlue] = blue;
  rec.bytes[kMultiColour] = 0;
  Store(*t.device, rec, true);
}

void CMainWndLightCommands::ShowColourEdits(CLightControlUI& panel, const LightInfoRecord& rec) {
  panel.SetRedText(Decimal(rec.Red()));
  panel.SetGreenText(Decimal(rec.Green()));
  panel.SetBlueText(Decimal(rec.Blue()));
  panel.SetMultiColor(false);
}

void CMainWndLightCommands::OnPaletteColourChanged() {
  Target t;
  if (!Take(t)) return;
  const DWORD colour = t.panel->GetPaletteColor();
  // The palette colour is split by position: 0xFF336699 gives red 51, green 102 and blue 153, and
  // the alpha byte is dropped.
  StoreColour(t, ToByte((colour >> 16) & 0xFF), ToByte((colour >> 8) & 0xFF), ToByte(colour & 0xFF), false);
  // Read back after the store, so that the edits and the button show what the device holds.
  const LightInfoRecord rec = t.device->LightInfoSnapshot();
  ShowColourEdits(*t.panel, rec);
  t.panel->SetColorButtonColor(ArgbOf(rec));
  WriteBlock(*t.device);
}

void CMainWndLightCommands::OnPresetColourClick(int swatch) {
  Target t;
  if (!Take(t)) return;
  // An unknown swatch stops here, before its colour is asked for and before anything is stored.
  if (!t.panel->HasColorOption(swatch)) return;
  const DWORD colour = t.panel->GetColorOptionColor(swatch);
  StoreColour(t, ToByte((colour >> 16) & 0xFF), ToByte((colour >> 8) & 0xFF), ToByte(colour & 0xFF), true);
  const LightInfoRecord rec = t.device->LightInfoSnapshot();
  ShowColourEdits(*t.panel, rec);
  t.panel->SetPaletteColor(ArgbOf(rec));
  WriteBlock(*t.device);
}

// channel is 0 red, 1 green, 2 blue. With 10, 20, 30 stored and "300" typed for green, the record
// becomes 10, 255, 30 and the green edit shows 255.
void CMainWndLightCommands::OnColourEdited(int channel) {
  Target t;
  if (!Take(t)) return;
  const CDuiString text = channel == 0 ? t.panel->GetRedText() : channel == 1 ? t.panel->GetGreenText() : t.panel->GetBlueText();
  const std::uint8_t value = ToByte(ParseColourText(text));
  // The other two channels come from the record, not from their edits, so unfinished text there is
  // not stored along with this one.
  LightInfoRecord rec = t.device->LightInfoSnapshot();
  std::uint8_t red = rec.Red();
  std::uint8_t green = rec.Green();
  std::uint8_t blue = rec.Blue();
  (channel == 0 ? red : channel == 1 ? green : blue) = value;
  // The edit shows what was stored: a value out of range or no number at all is corrected.
  if (channel == 0) t.panel->SetRedText(Decimal(value));
  if (channel == 1) t.panel->SetGreenText(Decimal(value));
  if (channel == 2) t.panel->SetBlueText(Decimal(value));
  StoreColour(t, red, green, blue, false);
  rec = t.device->LightInfoSnapshot();
  t.panel->SetMultiColor(false);
  t.panel->SetPaletteColor(ArgbOf(rec));
  WriteBlock(*t.device);
}

void CMainWndLightCommands::OnRedEdited() { OnColourEdited(0); }
void CMainWndLightCommands::OnGreenEdited() { OnColourEdited(1); }
void CMainWndLightCommands::OnBlueEdited() { OnColourEdited(2); }

void CMainWndLightCommands::OnMultiColourChanged() {
  Target t;
  if (!Take(t)) return;
  const bool multi = t.panel->IsMultiColor();
  t.device->SetLightSynced(false);
  t.panel->SetMultiColor(multi);
  LightInfoRecord rec = t.device->LightInfoSnapshot();
  // The three colour bytes stay in the record, so the single colour is still there when
  // multicolour is switched off.
  rec.bytes[kMultiColour] = multi ? 1 : 0;
  Store(*t.device, rec, true);
  WriteBlock(*t.device);
}

void CMainWndLightCommands::OnDirectionChanged(bool left) {
  Target t;
  if (!Take(t)) return;
  t.panel->SetDirection(left);
  t.device->SetLightSynced(false);
  LightInfoRecord rec = t.device->LightInfoSnapshot();
  rec.bytes[kDirection] = left ? 1 : 0;
  Store(*t.device, rec, true);
  WriteBlock(*t.device);
}

void CMainWndLightCommands::FillCustomKeys(bool lit) {
  Target t;
  if (!Take(t, true)) return;
  t.device->FillCustomColours(lit);
}

// The rubber band over the key pictures leaves its selection on the key buttons, where the
// commands that use a selection read it; ending it changes nothing else.
void CMainWndLightCommands::CollectKeyLightSelection(DuiLib::CControlUI*) {}
void CMainWndLightCommands::CollectMouseLightSelection(DuiLib::CControlUI*) {}

// A game tells what happens to the player: the selected device shows the mode it asks for. The
// mode comes from another program, so a record is made only for a known event and a mode of the
// device's own list (any byte while the device has no list yet).
void CMainWndLightCommands::ApplyGameLightMode(WPARAM event, LPARAM mode) {
  CMorvantaUSBDevice* device = m_selected ? m_selected() : nullptr;
  if (device == nullptr) return;
  const std::vector<int> modes = ListedModes(*device);
  // No record means the request was refused; that is tested before the synced flag is cleared, so
  // a refused request changes nothing.
  const std::optional<LightInfoRecord> rec = mainwnd::GameLightRecord(device->LightInfoSnapshot(), event, mode, modes);
  if (!rec) return;
  device->SetLightSynced(false);
  if (CLightControlUI* panel = device->GetLightPanel()) panel->SelectLightMode(rec->Mode());
  Store(*device, *rec, true);
  WriteBlock(*device);
}

// Five seconds after the last game message: back to the mode the device had before, when it is
// one of the device's modes.
void CMainWndLightCommands::RestoreGameLight() {
  CMorvantaUSBDevice* device = m_selected ? m_selected() : nullptr;
  if (device == nullptr) return;
  LightInfoRecord rec = device->LightInfoSnapshot();
  const int count = device->LightModeCount();
  // With 12 modes the last valid one is 11, so a previous mode of 12 is left alone. A count of 0
  // means there is no list to check against, and the byte is used as it is.
  if (count > 0 && rec.PreviousMode() >= count) return;
  device->SetLightSynced(false);
  rec.bytes[kMode] = rec.PreviousMode();
  if (CLightControlUI* panel = device->GetLightPanel()) panel->SelectLightMode(rec.Mode());
  Store(*device, rec, true);
  WriteBlock(*device);
}
