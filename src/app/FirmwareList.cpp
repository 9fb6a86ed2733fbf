#include "app/FirmwareList.h"

#include <algorithm>
#include <cctype>

namespace {

void PutLe32(std::array<std::uint8_t, kModelListReportSize>& out, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

bool Mentions(const std::string& desktop, const char* name) {
  std::string lower = desktop;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find(name) != std::string::npos;
}

}  // namespace

void BuildFirmwareList(std::vector<UpdateTargetRow>& rows, const std::vector<FirmwareEntry>& entries,
                       int installedVersion) {
  if (rows.size() < UpdateTargetTable.size()) rows.resize(UpdateTargetTable.size(), UpdateTargetRow{});
  for (std::size_t j = 0; j < UpdateTargetTable.size(); ++j) {
    const UpdateTargetRow& t = UpdateTargetTable[j];
    UpdateTargetRow& r = rows[j];
    r.vendor = t.vendor;
    r.kind = t.kind;
    r.projectCode = t.projectCode;
    r.productName = t.productName;
    r.flag = t.flag;
    r.displayName = t.displayName;
    r.versionText = t.versionText;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const FirmwareEntry& e = entries[i];
    if (!e.hasPage) {
      if (i < rows.size()) rows[i].version = 0;
      continue;
    }
    const int r = FindOptionRow(e.vid, e.pid, e.deviceType, e.role);
    if (r < 0 || static_cast<std::size_t>(r) >= rows.size()) continue;
    UpdateTargetRow& row = rows[static_cast<std::size_t>(r)];
    if (!e.open) {
      row.version = 0;
    } else if (!e.receiver) {
      row.version = e.wiredVersion;
    } else if (e.shown) {
      row.version = e.receiverVersion;
      row.flag = -1;
    }
  }
  rows.back().version = installedVersion;
}

std::vector<UpdateTargetRow> ConnectedRows(const std::vector<UpdateTargetRow>& rows) {
  std::vector<UpdateTargetRow> out;
  std::copy_if(rows.begin(), rows.end(), std::back_inserter(out), [](const UpdateTargetRow& r) { return r.version != 0; });
  return out;
}

std::array<std::uint8_t, kModelListReportSize> BuildModelListReport() {
  std::array<std::uint8_t, kModelListReportSize> out{};
  PutLe32(out, 0, 2);
  PutLe32(out, 4, 3);
  PutLe32(out, 8, 0);
  PutLe32(out, 12, 2);
  const std::size_t n = DeviceOptionTable.size();
  PutLe32(out, 16, static_cast<std::uint32_t>(n));
  for (std::size_t i = 0; i < n && 32 + 12 * i <= kModelListReportSize; ++i) {
    const DeviceOptionRow& row = DeviceOptionTable[i];
    PutLe32(out, 20 + 12 * i, static_cast<std::uint32_t>(row.vid));
    PutLe32(out, 24 + 12 * i, static_cast<std::uint32_t>(row.pid));
    PutLe32(out, 28 + 12 * i, static_cast<std::uint32_t>(row.deviceType));
  }
  return out;
}

SettingsCommand DesktopSettingsCommand(int link, const std::string& desktop) {
  if (link != 0 && link != 1) return {};
  const bool keyboard = link == 0;
  if (Mentions(desktop, "gnome") || Mentions(desktop, "unity") || Mentions(desktop, "budgie")) {
    return {"/usr/bin/gnome-control-center", {keyboard ? "keyboard" : "mouse"}};
  }
  if (Mentions(desktop, "kde")) {
    return {"/usr/bin/kcmshell6", {keyboard ? "kcm_keyboard" : "kcm_mouse"}};
  }
  if (Mentions(desktop, "xfce")) {
    return {keyboard ? "/usr/bin/xfce4-keyboard-settings" : "/usr/bin/xfce4-mouse-settings", {}};
  }
  if (Mentions(desktop, "mate")) {
    return {keyboard ? "/usr/bin/mate-keyboard-properties" : "/usr/bin/mate-mouse-properties", {}};
  }
  if (Mentions(desktop, "cinnamon")) {
    return {"/usr/bin/cinnamon-settings", {keyboard ? "keyboard" : "mouse"}};
  }
  return {};
}
