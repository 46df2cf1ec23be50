// Placeholder pictures until the real scenery is drawn.
#include "art.h"
// The context is released but the surface lives on; the caller owns it and must destroy it.
static cairo_surface_t* box(int w, int h, bool opaque = false) {
    cairo_surface_t* s = opaque ? new_opaque_canvas(w, h) : new_canvas(w, h);
    cairo_t* cr = cairo_create(s);
    set_rgb(cr, ROCK);
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
}
// Shares its name with the function in title.cpp, so a program can link just one of them.
cairo_surface_t* make_title() { return box(560, 170); }
cairo_surface_t* make_bg() { return box(800, 760, true); }
cairo_surface_t* make_sea() { return box(800, 400); }
cairo_surface_t* make_maku() { return box(800, 600, true); }
cairo_surface_t* make_guard(int) { return box(24, 36); }
cairo_surface_t* make_boat() { return box(160, 110); }
cairo_surface_t* make_cliff(int) { return box(300, 360); }
