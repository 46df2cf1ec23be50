// The frames, paced, from the first to the last: each screen around the game drawn in the game's
// place while it is open, else the game's frame with what is kept and heard around it.
#pragma once

// The frames, paced, until the window is closed or the game ends; then shut-down. The exit
// status.
int frame_loop();
