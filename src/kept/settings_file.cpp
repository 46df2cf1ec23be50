// The settings file: its place, its text and the reading of it.
//
//   tolvo-racer settings 1
//   music 10                      (0 to 10)
//   effects 10
//   fullscreen off                (on or off)
//   view wide                     (wide, as wide as the screen's shape, or 4:3, as designed)
//   picture sharp                 (sharp, at the screen's own pixels, or classic, scaled up)
//   ghost on
//   rumble on
//   key left Left                 (a race control and the name of its key)
//   ...                           (a line for each race control)
//   car 1                         (1 to 6 as the player counts)
//   window auto                   (auto, the game's own size for the screen, or the player's:
//                                  WIDTHxHEIGHT, each side from 400 by 300 to 16384)
//
// Blank lines, and spaces, tabs or a carriage return ending a line, are read as nothing.
// A key that SDL does not name was written as "key left " by older copies of the game: that
// control has the game's own key.

#include "kept/settings_file.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "cars/cars.h"
#include "kept/key_policy.h"
#include "kept/own_keys.h"
#include "system/file_lock.h"
#include "system/safe_file.h"
#include "system/user_folders.h"

namespace {

constexpr char FILE_NAME[]    = "settings";
constexpr char VERSION_LINE[] = "tolvo-racer settings 1";
constexpr char VERSION_HEAD[] = "tolvo-racer settings "; // any version of this file
constexpr char LINE_END[]     = " \t\r";                 // read as nothing at a line's end

// the window's value in the file when the player chose no size
constexpr char WINDOW_UNCHOSEN[] = "auto";

// the view's two values in the file
constexpr char VIEW_AS_DESIGNED[] = "4:3", VIEW_WIDE[] = "wide";
// the picture's two values in the file
constexpr char PICTURE_SHARP[] = "sharp", PICTURE_CLASSIC[] = "classic";

const char* on_off(bool on) { return on ? "on" : "off"; }

// the whole word a number from `low` to `high`
bool parse_number(std::string_view word, int low, int high, int& number) {
    int n           = 0;
    const char* end = word.data() + word.size();
    auto [stop, ec] = std::from_chars(word.data(), end, n);
    if (ec != std::errc() || stop != end || n < low || n > high) return false;
    number = n;
    return true;
}

bool parse_on_off(std::string_view word, bool& on) {
    on = word == "on";
    return on || word == "off";
}

// the first word of `line` and the rest after its space (empty when none)
std::string_view first_word(std::string_view line, std::string_view& rest) {
    size_t space = line.find(' ');
    rest         = space == line.npos ? std::string_view() : line.substr(space + 1);
    return line.substr(0, space);
}

// "view 4:3" or "view wide"
bool parse_view(std::string_view value, bool& wide) {
    if (value != VIEW_WIDE && value != VIEW_AS_DESIGNED) return false;
    wide = value == VIEW_WIDE;
    return true;
}

// "picture sharp" or "picture classic"
bool parse_picture(std::string_view value, bool& sharp) {
    if (value != PICTURE_SHARP && value != PICTURE_CLASSIC) return false;
    sharp = value == PICTURE_SHARP;
    return true;
}

// "window auto" or "window 1200x900": a size out of bounds, or any other value, cannot be had
bool parse_window(std::string_view value, int& w, int& h) {
    if (value == WINDOW_UNCHOSEN) {
        w = h = 0;
        return true;
    }
    size_t x = value.find('x');
    if (x == value.npos) return false;
    int width = 0, height = 0;
    if (!parse_number(value.substr(0, x), WINDOW_MIN_W, WINDOW_MAX_SIDE, width) ||
        !parse_number(value.substr(x + 1), WINDOW_MIN_H, WINDOW_MAX_SIDE, height))
        return false;
    w = width, h = height;
    return true;
}

// whether `bytes` are UTF-8: no byte out of place, no form longer than its character needs, no
// surrogate and nothing past U+10FFFF
bool valid_utf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        unsigned char lead = bytes[i];
        int more           = lead < 0x80   ? 0 // the bytes after the lead: 0xxxxxxx, 110xxxxx, ...
                             : lead < 0xc0 ? -1
                             : lead < 0xe0 ? 1
                             : lead < 0xf0 ? 2
                             : lead < 0xf8 ? 3
                                           : -1;
        if (more < 0 || bytes.size() - i <= size_t(more)) return false;
        char32_t code = lead & (0x7f >> more);
        for (int k = 1; k <= more; k++) {
            unsigned char next = bytes[i + k];
            if ((next & 0xc0) != 0x80) return false;
            code = code << 6 | (next & 0x3f);
        }
        constexpr char32_t LEAST[] = {0, 0x80, 0x800, 0x10000}; // the first needing that many bytes
        if (code < LEAST[more] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += size_t(more) + 1;
    }
    return true;
}

// The key a key line names for control `c`, which had `had`: the game's own for no name (a key
// SDL does not name), a name that is not UTF-8 or a key whose name does not read back as it;
// `had` still for a name no key has or a key no control may take.
SDL_Keycode key_named(std::string_view name, int c, SDL_Keycode had) {
    if (name.empty() || !valid_utf8(name)) return CONTROL_KEYS[c].key;
    SDL_Keycode key = SDL_GetKeyFromName(std::string(name).c_str());
    if (key == SDLK_UNKNOWN || !may_take(key)) return had;
    return nameable(key) ? key : CONTROL_KEYS[c].key;
}

// "key CONTROL NAME": a known control given its key; a control the game does not have passes
bool parse_key(std::string_view words, Settings& s) {
    std::string_view name;
    std::string_view control = first_word(words, name);
    for (int c = 0; c < RACE_CONTROLS; c++)
        if (control == CONTROL_KEYS[c].name) s.keys[c] = key_named(name, c, s.keys[c]);
    return true;
}

// one line after the version: false when it is a known setting with a value it cannot have
bool parse_line(std::string_view line, Settings& s) {
    std::string_view value;
    std::string_view name = first_word(line, value);
    int car               = 0;
    if (name == "music") return parse_number(value, 0, VOLUME_STEPS, s.music);
    if (name == "effects") return parse_number(value, 0, VOLUME_STEPS, s.effects);
    if (name == "fullscreen") return parse_on_off(value, s.fullscreen);
    if (name == "view") return parse_view(value, s.wide);
    if (name == "picture") return parse_picture(value, s.sharp);
    if (name == "ghost") return parse_on_off(value, s.ghost);
    if (name == "rumble") return parse_on_off(value, s.rumble);
    if (name == "key") return parse_key(value, s);
    if (name == "window") return parse_window(value, s.window_w, s.window_h);
    if (name == "car") {
        if (!parse_number(value, 1, CAR_KINDS, car)) return false;
        s.car = car - 1;
    }
    return true; // "car", or a setting of another version: passed over
}

// what a first line that is not a version of this file says of it; empty for a version
std::string version_why(std::string_view line) {
    if (line.substr(0, std::strlen(VERSION_HEAD)) != VERSION_HEAD) return "not a settings file";
    std::string_view version = line.substr(std::strlen(VERSION_HEAD));
    int number               = 0;
    return parse_number(version, 1, 1 << 30, number) ? "" : "an unknown version";
}

bool refuse(std::string& why, int line, const std::string& what) {
    why = "line " + std::to_string(line) + ": " + what;
    return false;
}

// race controls sharing a key: all back to the game's own
void keep_keys_apart(Settings& s) {
    for (int a = 0; a < RACE_CONTROLS; a++)
        for (int b = a + 1; b < RACE_CONTROLS; b++)
            if (s.keys[a] == s.keys[b]) {
                for (int c = 0; c < RACE_CONTROLS; c++)
                    s.keys[c] = CONTROL_KEYS[c].key;
                return;
            }
}

} // namespace

std::string settings_dir() { return user_folder("XDG_CONFIG_HOME", ".config"); }

std::string settings_path() {
    std::string dir = settings_dir();
    return dir.empty() ? dir : dir + "/" + FILE_NAME;
}

std::string settings_text(const Settings& s) {
    std::string text = std::string(VERSION_LINE) + "\n";
    text += "music " + std::to_string(s.music) + "\neffects " + std::to_string(s.effects) + "\n";
    text += std::string("fullscreen ") + on_off(s.fullscreen) + "\nview " +
            (s.wide ? VIEW_WIDE : VIEW_AS_DESIGNED) + "\npicture " +
            (s.sharp ? PICTURE_SHARP : PICTURE_CLASSIC) + "\nghost " + on_off(s.ghost) +
            "\nrumble " + on_off(s.rumble) + "\n";
    for (int c = 0; c < RACE_CONTROLS; c++) {
        SDL_Keycode key = nameable(s.keys[c]) ? s.keys[c] : CONTROL_KEYS[c].key;
        text += std::string("key ") + CONTROL_KEYS[c].name + " " + SDL_GetKeyName(key) + "\n";
    }
    text += "car " + std::to_string(kind_number(s.car)) + "\n";
    if (s.window_w <= 0 || s.window_h <= 0) return text + "window " + WINDOW_UNCHOSEN + "\n";
    // a size out of bounds written as the nearest one that reads back
    int w = std::clamp(s.window_w, WINDOW_MIN_W, WINDOW_MAX_SIDE);
    int h = std::clamp(s.window_h, WINDOW_MIN_H, WINDOW_MAX_SIDE);
    return text + "window " + std::to_string(w) + "x" + std::to_string(h) + "\n";
}

bool parse_settings(const std::string& text, Settings& settings, std::string& why) {
    Settings read;
    std::string_view rest = text;
    int line = 0, taken = 0; // the lines read, as an editor counts them, and those not blank
    while (!rest.empty()) {
        line++;
        size_t end            = rest.find('\n');
        std::string_view here = rest.substr(0, end);
        rest.remove_prefix(end == rest.npos ? rest.size() : end + 1);
        size_t last = here.find_last_not_of(LINE_END);
        if (last == here.npos) continue; // a blank line
        here = here.substr(0, last + 1);
        if (end == std::string_view::npos) return refuse(why, line, "cut short");
        if (++taken == 1) {
            if (std::string w = version_why(here); !w.empty()) return refuse(why, line, w);
        } else if (here.find('\0') != here.npos || !parse_line(here, read)) {
            return refuse(why, line, "not a setting the game can take");
        }
    }
    if (taken == 0) return refuse(why, line + 1, "missing");
    keep_keys_apart(read);
    settings = read;
    return true;
}

bool peek_settings(Settings& settings) {
    settings         = Settings{};
    std::string path = settings_path(), bytes, error, why;
    Settings read;
    if (path.empty() || !read_small_file(path, SETTINGS_MAX_BYTES, bytes, error) ||
        !parse_settings(bytes, read, why))
        return false;
    settings = read;
    return true;
}
