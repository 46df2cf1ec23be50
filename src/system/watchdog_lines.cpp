// The watchdog's last lines, the deadline written as %g writes it.

#include "system/watchdog_lines.h"

#include <cstdio>

#include "system/say.h"

EndLines end_lines(double deadline) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", deadline);
    return {
        said_line(std::string("the game did not answer the request to end in ") + seconds +
                  " s: ended"),
        said_line("a second request to end: ended"),
        said_line(std::string("the game did not answer the window in ") + seconds + " s: ended")};
}
