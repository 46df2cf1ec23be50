// The pictures drawn more finely (the sets of files.h's DETAILS), loaded on a thread of their own
// while the game draws from the pictures at their own size, and given to the pictures at once,
// between two frames, on the thread that draws them.
#pragma once

#include <string>

// Starts loading the set of every picture drawn `detail` times as finely (2 or 4) on a thread of
// its own, each file checked as the others are; a loading under way is stopped first. A missing or
// damaged file (or one not `detail` times its picture's size) leaves that set out with one line
// naming the file, and the set below is tried, down to none. Nothing the frames draw from is
// touched until take_loaded_detail. Beside the finest set the kept pool is bounded smaller
// (render/kept_pictures.h's BESIDE_FINEST_PAGES) from now on. Call after load_assets. (Roadside
// code 1, never drawn, is given none: its file is code 5's, and checked there.) `between_files`,
// when given, is called on the loading thread after each file. `scale`, when given, is the
// screen's scale the pictures drawn only at the screen's scale (the title, the backgrounds, the
// sea, the curtain) are made ready for: their other halvings are made when first drawn from (see
// render/scaler.h's attach_detail).
void start_loading_detail(int detail, double scale = 0, void (*between_files)() = nullptr);
// Whether a loading was started and not yet taken or stopped.
bool loading_detail();
// Whether the loading has ended, what it made waiting to be taken.
bool detail_ready();
// Whether the loading under way was asked to stop (for a `between_files` that waits).
bool detail_loading_stopped();
// Never waits: once the loading has ended, gives every picture the detail loaded (as
// render/scaler.h's give_made_detail does: no copy), the detail before it given back, and true,
// with the set taken in `detail` (4, 2, or 1 for none) and the lines said in `said`; false while
// the loading goes on, or when none was started.
bool take_loaded_detail(int& detail, std::string& said);
// Stops a loading under way after the file it is loading, waits for its thread and keeps nothing
// of it.
void stop_loading_detail();

// The loading from start to end, on this thread's behalf: the set taken (4, 2, or 1 for none),
// with the lines said appended to `said`.
int load_detail(int detail, std::string& said, void (*between_files)() = nullptr, double scale = 0);

// Every thread the finer pictures have, ended: a loading under way stopped, the curtain's finer
// picture no longer to be made (render/scaler.h's attach_detail_later) and its thread joined.
// Before the end of the program, on every way out.
void end_detail_threads();
