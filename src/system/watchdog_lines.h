// What both sides' watchdog says at the end, made before any request comes (a handler cannot
// make a line).
#pragma once

#include <string>

struct EndLines {
    std::string unanswered; // a request to end left unanswered past the deadline
    std::string second;     // a second request to end
    std::string window;     // the window's input left unread past the deadline
};

// the lines, each as said_line makes it, for a deadline of `deadline` seconds
EndLines end_lines(double deadline);
