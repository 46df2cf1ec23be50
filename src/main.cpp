// Tolvo Racer: the program's entry reads the command line and hands it to the run
// (platform/run/run.h); anything thrown through them ends the game with one line.

#include <exception>

#include "kept/settings.h"
#include "kept/settings_file.h"
#include "platform/run/options.h"
#include "platform/run/run.h"
#include "system/console.h"
#include "system/say.h"

int main(int argc, char** argv) {
    reach_parent_console(); // a Windows game started from a command prompt prints there
    // The game throws nothing itself; should a library ever throw (memory running out, say),
    // the game still ends with one line and a failure status instead of an abort.
    try {
        Settings settings; // --help names the player's keys
        peek_settings(settings);
        Options options;
        int status = parse_options(argc, argv, options, stdout, stderr, settings);
        return status == KEEP_RUNNING ? run_game(options) : status;
    } catch (const std::exception& e) {
        say(e.what());
    } catch (...) {
        say("an unexpected error");
    }
    return 1;
}
