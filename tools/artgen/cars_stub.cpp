// Placeholder car sprites until the real ones are drawn.
#include "art.h"
cairo_surface_t* make_car(int, int) {
    cairo_surface_t* s = new_canvas(200, 100);
    cairo_t* cr = cairo_create(s);
    cairo_rectangle(cr, 40, 40, 120, 60);
    set_rgb(cr, SAND);
    cairo_fill(cr);
    cairo_destroy(cr);
    return s;
}
