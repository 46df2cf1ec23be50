// The settings file: where it lies, the settings written as its text and read back from it, and
// the file read as it is.
#pragma once

#include <cstddef>
#include <string>

#include "kept/settings.h"

constexpr size_t SETTINGS_MAX_BYTES = 4 << 10; // a larger settings file is damaged

// $XDG_CONFIG_HOME/tolvo-racer when XDG_CONFIG_HOME is an absolute path, else
// $HOME/.config/tolvo-racer; empty when neither is set
std::string settings_dir();
// the settings file in settings_dir(); empty when there is no such folder
std::string settings_path();

// The settings as the file keeps them, and back. settings_text writes a key that is not
// nameable() as the game's own for its control. parse_settings reads a file of this version or
// a newer one for what it knows: a line naming a setting or a control it does not know is passed
// over, as is a key whose name it does not know or that no control may take (that control keeps
// its key). A control given no key, or a name that is not UTF-8 or names a key that is not
// nameable(), has the game's own key. Anything else that is not a setting's line (a value out of
// range, a line cut short, another file) is damage: false, with the line and what is wrong with
// it. Race controls left sharing a key all go back to the game's own keys.
std::string settings_text(const Settings& settings);
bool parse_settings(const std::string& text, Settings& settings, std::string& why);

// The settings kept in settings_path(), read and nothing else (a damaged file is left where it
// is): false, and the game's own, when there are none to read.
bool peek_settings(Settings& settings);
