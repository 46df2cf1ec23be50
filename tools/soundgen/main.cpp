// soundgen: renders every sound the game plays and writes it as Ogg Vorbis to its path.
// Run from the repository root; an optional argument names another folder to write under.

#include <cstdio>
#include <string>

#include "assets/engine_voices.h"
#include "assets/files.h"
#include "encode.h"
#include "platform/sound/menu_music.h"
#include "sounds.h"

static std::string root = ".";
static int serial       = 0x70104a00; // a fixed stream number, one more for each file

static bool write(const Stereo& s, const char* path) {
    bool ok = write_ogg(s, root + "/" + path, serial++);
    if (!ok) std::fprintf(stderr, "soundgen: cannot write %s\n", path);
    return ok;
}

int main(int argc, char** argv) {
    if (argc > 1) root = argv[1];
    bool ok = write(make_crash(), CRASH_FILE);
    ok      = write(make_race_music(), BGM_FILE) && ok;
    int j   = 0;
    for (const char* path : GOAL_TUNE_FILE)
        if (path) ok = write(make_jingle(j++), path) && ok;
    for (int kind = 0; kind < CAR_KINDS; kind++)
        ok = write(make_engine(kind), ENGINE_VOICES[kind].file) && ok;
    ok = write(make_edge(), EDGE_FILE) && ok;
    ok = write(make_rush(), RUSH_FILE) && ok;
    ok = write(make_title_tune(), TITLE_TUNE_FILE) && ok;
    return ok ? 0 : 1;
}
