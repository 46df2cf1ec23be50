// This copy's settings and the copy on disk: loading them (a damaged file set aside), saving
// what this copy changed over what another copy kept, one copy at a time under a lock, and what
// loading and saving tell the player.

#include "kept/settings_merge.h"

#include <algorithm>
#include <iterator>

#include "kept/settings_file.h"
#include "system/file_lock.h"
#include "system/files.h"
#include "system/safe_file.h"
#include "system/user_folders.h"

namespace {

constexpr char LOCK_NAME[] = "/settings.lock";

bool told_failure = false; // saving has failed and said so once this run
bool put_off      = false; // the last save waits for another copy's lock
Settings as_kept;          // the settings as this copy last read the file or kept them

// What another copy kept, `theirs`, with what this copy changed since it last read or kept the
// file written over it: `mine` where it differs from as_kept. The keys go as one, so that a swap
// made here never meets another copy's keys half way.
Settings merged(const Settings& mine, const Settings& theirs) {
    Settings m = theirs;
    auto take  = [](auto& into, const auto& my, const auto& before) {
        if (my != before) into = my;
    };
    take(m.music, mine.music, as_kept.music);
    take(m.effects, mine.effects, as_kept.effects);
    take(m.fullscreen, mine.fullscreen, as_kept.fullscreen);
    take(m.wide, mine.wide, as_kept.wide);
    take(m.sharp, mine.sharp, as_kept.sharp);
    take(m.ghost, mine.ghost, as_kept.ghost);
    take(m.rumble, mine.rumble, as_kept.rumble);
    take(m.car, mine.car, as_kept.car);
    if (mine.window_w != as_kept.window_w || mine.window_h != as_kept.window_h)
        m.window_w = mine.window_w, m.window_h = mine.window_h; // a size goes as one
    if (!std::equal(std::begin(mine.keys), std::end(mine.keys), std::begin(as_kept.keys)))
        std::copy(std::begin(mine.keys), std::end(mine.keys), m.keys);
    return m;
}

} // namespace

bool operator==(const Settings& a, const Settings& b) {
    return a.music == b.music && a.effects == b.effects && a.fullscreen == b.fullscreen &&
           a.wide == b.wide && a.sharp == b.sharp && a.ghost == b.ghost && a.rumble == b.rumble &&
           a.car == b.car && a.window_w == b.window_w && a.window_h == b.window_h &&
           std::equal(std::begin(a.keys), std::end(a.keys), std::begin(b.keys));
}

bool load_settings(Settings& settings, std::string& message) {
    settings = as_kept = Settings{};
    message.clear();
    std::string path = settings_path();
    if (path.empty()) return false;
    remove_dead_temporaries(path);
    if (std::string target = through_links(path); target != path) remove_dead_temporaries(target);
    if (nothing_at(path)) return false; // nothing kept yet
    std::string bytes, error, why;
    if (!read_small_file(path, SETTINGS_MAX_BYTES, bytes, error))
        message = "cannot read the settings: " + error;
    else if (!parse_settings(bytes, settings, why))
        message = "the settings are damaged: " + path + ": " + why;
    else {
        as_kept = settings;
        return true;
    }
    message += "; " + set_aside(path, true) + ", and the game's own settings are used";
    return false;
}

bool save_settings(const Settings& settings, std::string& message, bool closing) {
    message.clear();
    std::string dir = settings_dir(), error = "neither XDG_CONFIG_HOME nor HOME is set";
    if (!dir.empty() && make_folders(dir, error)) {
        FileLock lock = lock_file(dir + LOCK_NAME, closing ? SETTINGS_CLOSING_WAIT_MS : 0);
        put_off       = lock.busy && !closing;
        if (put_off) return false;
        Settings theirs;
        bool kept = peek_settings(theirs);
        bool saved =
            write_file_safely(through_links(settings_path()),
                              settings_text(kept ? merged(settings, theirs) : settings), error);
        unlock_file(lock);
        if (saved) {
            as_kept = settings;
            return true;
        }
    }
    if (!told_failure)
        message = "cannot keep the settings" + (dir.empty() ? "" : " in " + dir) + ": " + error +
                  "; playing on without saving them";
    told_failure = true;
    return false;
}

bool settings_put_off() { return put_off; }

void forget_told_settings_failure() {
    told_failure = put_off = false;
    as_kept                = Settings{};
}
