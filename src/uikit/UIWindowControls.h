// Makes the window-level controls (edits, lists, combos, sliders, progress and scroll bars,
// menus) known to the control factory under their skin tags. Windows do it when they are made;
// code that builds skins without a window calls it first. Safe to call more than once.
#pragma once

namespace DuiLib {

void RegisterWindowControls();

}  // namespace DuiLib
