// The run's end: what the close keeps, and everything the start opened closed again.
#pragma once

#include <string>

// What the close keeps: a race cut short as far as it went, the settings changed on a screen
// left open, a changed ghost setting or car.
void keep_at_the_close();

// everything the start opened closed, in the order it is safe to, after a start that failed too
void shut_down();

// says `what` and shuts down: the exit status of a failed run
int fail(const std::string& what);
