// This copy's settings and the copy on disk: read at start-up, what was read remembered, and kept
// merged, under a lock, with what another copy of the game kept there since.
#pragma once

#include <string>

#include "kept/settings.h"

// Reads the settings from settings_path() at start-up: true when they were kept there. No file
// gives the game's own settings and no message. A damaged or unreadable file gives them too; it
// is moved aside as settings.bad, or settings.bad.2 and on while the older ones are there, and
// `message` is one line for stderr saying so. The temporary files of writers killed mid-save are
// swept away first.
bool load_settings(Settings& settings, std::string& message);

// How long a save at the close waits for another copy's lock on the settings (ms), well within
// the time the game has to answer a request to end.
constexpr int SETTINGS_CLOSING_WAIT_MS = 300;

// Keeps `settings` in settings_path(), making its folder first, through a symbolic link to where
// it leads. Two copies of the game may keep one file: what this copy changed since it last read
// or kept the file (the keys as one) is written over what the file holds now, and every other
// setting is left as another copy kept it; one copy at a time, under settings.lock beside it.
// While another copy holds that lock the save is put off (false, `message` empty, and
// settings_put_off() true) to be tried again at the next chance; `closing`, it waits for the lock
// a short while and then saves without it. False when it cannot; `message` is then one line for
// stderr the first time saving fails in this run, and empty after.
bool save_settings(const Settings& settings, std::string& message, bool closing = false);
// the last save was put off for another copy's lock
bool settings_put_off();
// This run's memory of the settings file (what was read or kept, a failure told, a save put off)
// forgotten, as at start-up: for tests only
void forget_told_settings_failure();
