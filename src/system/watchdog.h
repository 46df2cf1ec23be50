// Keeping the game within reach: a frame that never ends cannot hold it. SIGINT, SIGTERM or SIGHUP
// asks the loop to end (SDL turns the first two into a close request too); one the loop has not
// answered within a deadline, or a second one, ends the process at once with one line and status
// 1. A signal the game was started to ignore stays ignored. So does input
// from the window system (closing the window among it) left unread while the loop's frame spends
// more than the deadline in CPU time: a stopped process, a sleep or a slow disk never counts.
// Only X11 shows its connection: under other video drivers the window is not watched. A port to
// another platform than a POSIX one replaces this file.
#pragma once

#include <string>

struct SDL_Window;

constexpr double ANSWER_WITHIN = 2.0; // s: how long the loop may take to answer a signal or input

// Starts watching: the signals' handlers (calling the ones already set, such as SDL's, so the
// loop still hears of them; none for a signal ignored) and a thread that ends the process when the
// loop does not answer within `deadline` seconds. False, with the reason, when it cannot.
bool start_watchdog(double deadline, std::string& error);

// Called on the loop's thread: watches the window system's connection of `window` (X11 only; under
// other video drivers nothing), as watch_input does.
void watch_window(SDL_Window* window);
// Called on the loop's thread: watches `fd` (readable: input waits unread) against the CPU time
// this thread spends in its current frame.
void watch_input(int fd);
// The loop starts a frame, in which it reads the window system's input (an atomic store). Before
// the first, start-up is not watched.
void watchdog_frame_started();

// A request to end has come: the loop is to end as on a close request, keeping what it keeps.
bool end_asked();

// The loop took the request to end: the rest of shutting down may take its time.
void watchdog_answered();

// Stops the thread; the handlers stay, so a second signal still ends the game at once.
void stop_watchdog();
