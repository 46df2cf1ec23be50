// The events the loop answers between frames: the pause, the settings and records screens, the
// pads, the window's size and the keys the loop keeps for itself.
#pragma once

// handles the pending events oldest first; false on a close request, a request to end by a
// signal or Ctrl+Q
bool take_events();

// the settings as they stand now, heard and used at once
void use_settings();

// leaves the settings screen, keeping the settings as they stand
void leave_settings();
