// The program's private window messages, its main-window timers and the kinds of the data
// records exchanged by WM_COPYDATA. The numbers are fixed: device pages, child windows and the
// UI kit's tray and menu send them by number.
#pragma once

#include "platform/Types.h"

enum : UINT {
  UWM_SCREEN_SET_PIXEL = 1011,       // keyboard screen editor: wParam colour selector, lParam position
  UWM_SCREEN_EDIT_BEGIN = 1012,      // screen editor, mouse down
  UWM_SCREEN_EDIT_END = 1013,        // screen editor, mouse up or leave
  UWM_TRAY_ICON = 1025,              // the tray icon; lParam the mouse message
  UWM_SET_KEY_HOOK = 1054,           // wParam 1 installs the key hook, 0 removes it
  UWM_MENU_CLICK = 1145,             // a popup menu item; wParam the menu click record
  UWM_UI_DPI_CHANGED = 1224,
  UWM_SHOW_SETTING_PROGRESS = 3072,
  UWM_LANGUAGE_CHANGED = 3089,       // wParam the language index
  UWM_DEVICE_ARRIVED = 3090,         // device scan: wParam the interface row just bound
  UWM_DEVICE_REMOVED = 3091,         // device scan: wParam the interface row just freed
  UWM_OPEN_SETTINGS = 3093,
  UWM_UPDATE_ALL_CURRENT = 3094,
  UWM_DEVICE_PROFILE_INDEX = 3328,
  UWM_DEVICE_BATTERY_LEVEL = 3329,
  UWM_DEVICE_ONLINE = 3331,          // wParam the device's page row, lParam 1 online, 0 offline
  UWM_OPEN_SCREEN_EDITOR = 3332,
  UWM_LIGHT_USE_CHANGED = 3333,      // a page's light use may have changed (posted once per burst)
  UWM_LIGHT_SYNC_CHANGED = 3334,     // a device page joined or left the synchronised lighting
};

// The main window's own timers; each handler kills its timer first, so all are one-shot, except
// the recorder watchdog's check, which runs once a second from start-up to shut-down.
enum : UINT_PTR {
  TIMER_STARTUP_LAYOUT = 1011,       // 100 ms after start-up
  TIMER_TRAY_MENU = 1032,            // 10 ms after a right click on the tray icon
  TIMER_PROFILE_COMBO = 1055,        // 400 ms after a profile is picked in the combo
  TIMER_GAME_LIGHT_RESTORE = 1066,   // 5000 ms after a game message
  TIMER_RECORDER_MISSING = 1077,     // armed by the recorder watchdog when the recorder cannot start
  TIMER_RECORDER_WATCHDOG = 1078,    // every second: the recorder's mutex is checked
  TIMER_RECORDER_CONNECT = 1079,     // 500 ms after the watchdog started the recorder
};

// dwData of the WM_COPYDATA records exchanged with the audio recorder.
enum : UINT_PTR {
  COPYDATA_AUDIO_FRAME = 1,          // from the recorder: 500 samples of 32 bits
  COPYDATA_AUDIO_COLOURS = 2,        // from the recorder: six 32-bit values
  COPYDATA_AUDIO_STYLE = 10,         // to the recorder: the current style colour
};
