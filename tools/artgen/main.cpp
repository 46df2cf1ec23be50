// artgen: draws every picture the game reads and writes it to its path, then the game's icon at
// each size and the contact sheet.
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

int main(int argc, char** argv) {
    if (argc > 1) root = argv[1];
    write(make_title(), TITLE_FILE);
    write(make_bg(), BG_FILE);
    write(make_sea(), SEA_FILE);
    write(make_maku(), MAKU_FILE);
    write(make_guard(0), OBJ_FILES[2]);
    write(make_guard(1), OBJ_FILES[3]);
    write(make_boat(), OBJ_FILES[4]);
    for (int n = 1; n <= 5; n++)
        write(make_cliff(n), OBJ_FILES[4 + n]);
    for (int e = 0; e < CAR_IMAGES; e++)
        write(make_car(e / CAR_FRAMES, e % CAR_FRAMES), car_file(e));
    for (int size : ICON_SIZES)
        write(make_icon(size), ICON_PREFIX + std::to_string(size) + ".png");
    write_contact_sheet((root + "/docs/assets.png").c_str());
    return 0;
}
