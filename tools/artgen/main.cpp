// artgen: draws every picture the game reads and writes it to its path, in the game's set and in
// each detailed set, then the game's icon at each size and the contact sheet.
// Run from the repository root; the same source always gives the same files. An optional
// argument names another folder to write under (the tests compare such a fresh set).

#include <cairo.h>
#include <string>

#include "art.h"
#include "assets/files.h"

static std::string root = ".";

static void write(cairo_surface_t* s, const std::string& path) {
    save_png(s, (root + "/" + path).c_str());
    cairo_surface_destroy(s);
}

// every picture the game reads, drawn at `detail` into its set
static void write_pictures() {
    auto at = [](const char* path) { return detail_file(path, detail); };
    write(make_title(), at(TITLE_FILE));
    write(make_bg(), at(BG_FILE));
    write(make_sea(), at(SEA_FILE));
    write(make_maku(), at(MAKU_FILE));
    write(make_guard(0), at(OBJ_FILES[2]));
    write(make_guard(1), at(OBJ_FILES[3]));
    write(make_boat(), at(OBJ_FILES[4]));
    for (int n = 1; n <= 5; n++)
        write(make_cliff(n), at(OBJ_FILES[4 + n]));
    for (int e = 0; e < CAR_IMAGES; e++)
        write(make_car(e / CAR_FRAMES, e % CAR_FRAMES), detail_file(car_file(e), detail));
}

int main(int argc, char** argv) {
    if (argc > 1) root = argv[1];
    for (int d : DETAILS) { // the detailed sets first, so the rest is drawn at the game's size
        detail = d;
        write_pictures();
    }
    detail = 1;
    write_pictures();
    for (int size : ICON_SIZES)
        write(make_icon(size), ICON_PREFIX + std::to_string(size) + ".png");
    write_contact_sheet((root + "/docs/assets.png").c_str());
    return 0;
}
