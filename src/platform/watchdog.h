// Keeping the game within reach: a frame that never ends cannot hold it. SIGINT or SIGTERM asks
// the loop to end (SDL turns them into a close request); one the loop has not answered within a
// deadline, or a second one, ends the process at once with one line and status 1. A port to
// another platform than a POSIX one replaces this file.
#pragma once

#include <string>

constexpr double ANSWER_WITHIN = 2.0; // s: how long the loop may take to answer a signal

// Starts watching: the signals' handlers (calling the ones already set, such as SDL's, so the
// loop still hears of them) and a thread that ends the process when the loop does not answer
// within `deadline` seconds. False, with the reason, when it cannot.
bool start_watchdog(double deadline, std::string& error);

// The loop took the request to end: the rest of shutting down may take its time.
void watchdog_answered();

// Stops the thread; the handlers stay, so a second signal still ends the game at once.
void stop_watchdog();
