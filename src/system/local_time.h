// The player's clock: a moment of the calendar clock (std::time's) as the local time shows it.
#pragma once

#include <ctime>

// `when` as the local clock showed it then, in `local`; false when the system cannot say (a
// moment beyond its calendar). Safe on any thread, unlike std::localtime.
bool local_time(std::time_t when, std::tm& local);
