// The contact sheet: every picture of the game on one page over a checkerboard, each with its
// file name, the large ones shown smaller; the README links it.

#include <algorithm>
#include <string>

#include "art.h"
#include "assets/files.h"

namespace {

constexpr int SHEET_W = 1480;
constexpr int GAP     = 10; // between pictures
constexpr int LABEL_H = 18; // room for the name under a picture
constexpr int CHECK   = 8;  // size of a checkerboard square

struct Sheet {
    cairo_t* cr;
    double x = GAP, y = GAP, row_h = 0;

    // places a picture at the given size factor, starting a new row when it does not fit
    void put(cairo_surface_t* s, const std::string& name, double f) {
        double w = cairo_image_surface_get_width(s) * f, h = cairo_image_surface_get_height(s) * f;
        if (x + w > SHEET_W - GAP) newline();
        for (int cy = 0; cy * CHECK < h; cy++)
            for (int cx = 0; cx * CHECK < w; cx++) {
                double g = (cx + cy) % 2 ? 0.78 : 0.62;
                cairo_set_source_rgb(cr, g, g, g);
                cairo_rectangle(cr, x + cx * CHECK, y + cy * CHECK,
                                std::min<double>(CHECK, w - cx * CHECK),
                                std::min<double>(CHECK, h - cy * CHECK));
                cairo_fill(cr);
            }
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, f, f);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        std::string label = name.substr(name.find('/') + 1);
        set_rgb(cr, {0.9, 0.92, 0.95});
        cairo_move_to(cr, x, y + h + 13);
        cairo_show_text(cr, label.c_str());
        x += std::max(w, 8.0 * label.size()) + GAP;
        row_h = std::max(row_h, h + LABEL_H);
        cairo_surface_destroy(s);
    }
    void newline() {
        x = GAP;
        y += row_h + GAP;
        row_h = 0;
    }
};

} // namespace

void write_contact_sheet(const char* path) {
    constexpr int ROOM    = 3000; // drawn tall, then cut to the height used
    cairo_surface_t* page = new_opaque_canvas(SHEET_W, ROOM);
    cairo_t* cr           = cairo_create(page);
    set_rgb(cr, rgb8(36, 40, 52));
    cairo_paint(cr);
    cairo_set_font_face(cr, text_face());
    cairo_set_font_size(cr, 12);
    Sheet sh{cr};
    sh.put(make_title(), TITLE_FILE, 0.75);
    sh.put(make_bg(), BG_FILE, 0.36);
    sh.put(make_sea(), SEA_FILE, 0.36);
    sh.newline();
    sh.put(make_maku(), MAKU_FILE, 0.3);
    sh.put(make_guard(0), OBJ_FILES[2], 2);
    sh.put(make_guard(1), OBJ_FILES[3], 2);
    sh.put(make_boat(), OBJ_FILES[4], 1);
    sh.newline();
    for (int n = 1; n <= 5; n++)
        sh.put(make_cliff(n), OBJ_FILES[4 + n], 0.5);
    for (int e = 0; e < CAR_IMAGES; e++) {
        if (e % CAR_FRAMES == 0) sh.newline();
        sh.put(make_car(e / CAR_FRAMES, e % CAR_FRAMES), car_file(e), 1);
    }
    cairo_destroy(cr);
    cairo_surface_t* cut = new_opaque_canvas(SHEET_W, int(sh.y + sh.row_h + GAP));
    cr                   = cairo_create(cut);
    cairo_set_source_surface(cr, page, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    save_png(cut, path);
    cairo_surface_destroy(cut);
    cairo_surface_destroy(page);
}
