// The game's icon: the yellow coupe from behind on the coast road, under the sky, in a rounded
// square. Drawn once large, then scaled down to each size a desktop asks for.

#include "art.h"
#include "scenery.h"
#include "vehicles.h"

namespace {

constexpr int MASTER      = 512;  // the drawing's own size in pixels
constexpr double CORNER   = 0.17; // corner radius of the rounded square, of its side
constexpr double BORDER   = 0.03; // the dark rim
constexpr double HORIZON  = 0.44; // of the side, from the top
constexpr double ROAD_TOP = 0.05; // half the road's width at the horizon, of the side
constexpr double ROAD_LOW = 0.62; // half the road's width at the bottom edge
constexpr double EDGE     = 0.10; // the white edge line, of the road's half width
constexpr int COUPE       = 3;    // the sports coupe of the car kinds
constexpr double CAR_W    = 0.60; // the car's width, of the side
constexpr double CAR_BASE = 0.86; // where its wheels touch the road, from the top

// the lane dashes down the middle: top and bottom, of the side
constexpr struct {
    double top, bottom;
} DASHES[] = {
    {0.47, 0.52}, //
    {0.57, 0.66}, // the nearer ones grow with the perspective
};

void rounded_square(cairo_t* cr, double x, double side, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + side - r, x + r, r, -1.5708, 0);
    cairo_arc(cr, x + side - r, x + side - r, r, 0, 1.5708);
    cairo_arc(cr, x + r, x + side - r, r, 1.5708, 3.1416);
    cairo_arc(cr, x + r, x + r, r, 3.1416, 4.7124);
    cairo_close_path(cr);
}

// the x of the road's edge at height y (both of the side), side -1 left, +1 right
double road_x(double y, double half_top, double half_low, int side) {
    double t = (y - HORIZON) / (1 - HORIZON);
    return 0.5 + side * (half_top + (half_low - half_top) * t);
}

void road_band(cairo_t* cr, double half_top, double half_low, Rgb c) {
    cairo_move_to(cr, road_x(HORIZON, half_top, half_low, -1) * MASTER, HORIZON * MASTER);
    cairo_line_to(cr, road_x(HORIZON, half_top, half_low, 1) * MASTER, HORIZON * MASTER);
    cairo_line_to(cr, road_x(1, half_top, half_low, 1) * MASTER, MASTER);
    cairo_line_to(cr, road_x(1, half_top, half_low, -1) * MASTER, MASTER);
    cairo_close_path(cr);
    set_rgb(cr, c);
    cairo_fill(cr);
}

void landscape(cairo_t* cr) {
    double h             = HORIZON * MASTER;
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, SKY_HIGH.r, SKY_HIGH.g, SKY_HIGH.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, SKY_LOW.r, SKY_LOW.g, SKY_LOW.b);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    cairo_rectangle(cr, 0, h, MASTER / 2.0, MASTER - h); // the sea on the left
    set_rgb(cr, SEA_LIGHT);
    cairo_fill(cr);
    cairo_rectangle(cr, MASTER / 2.0, h, MASTER / 2.0, MASTER - h); // grass on the right
    set_rgb(cr, GRASS);
    cairo_fill(cr);

    road_band(cr, ROAD_TOP, ROAD_LOW, FOAM);
    road_band(cr, ROAD_TOP * (1 - EDGE), ROAD_LOW * (1 - EDGE), ROAD);
    for (const auto& d : DASHES) {
        double w_top = (d.top - HORIZON) * 0.08, w_low = (d.bottom - HORIZON) * 0.08;
        cairo_move_to(cr, (0.5 - w_top) * MASTER, d.top * MASTER);
        cairo_line_to(cr, (0.5 + w_top) * MASTER, d.top * MASTER);
        cairo_line_to(cr, (0.5 + w_low) * MASTER, d.bottom * MASTER);
        cairo_line_to(cr, (0.5 - w_low) * MASTER, d.bottom * MASTER);
        cairo_close_path(cr);
        set_rgb(cr, FOAM);
        cairo_fill(cr);
    }
}

void coupe(cairo_t* cr) {
    std::vector<Part> model = vehicle(COUPE);
    Extent e                = measure(model, 0);
    double scale            = CAR_W * MASTER / (e.right - e.left);
    double base             = CAR_BASE * MASTER;
    cairo_save(cr); // its shadow on the road
    cairo_translate(cr, MASTER / 2.0, base);
    cairo_scale(cr, CAR_W * MASTER * 0.56, MASTER * 0.05);
    cairo_arc(cr, 0, 0, 1, 0, 6.2832);
    cairo_restore(cr);
    set_rgb(cr, OUTLINE, 0.45);
    cairo_fill(cr);
    render(cr, model, {0, scale, MASTER / 2.0, base - scale * e.bottom});
}

cairo_surface_t* master() {
    cairo_surface_t* s = new_canvas(MASTER, MASTER);
    cairo_t* cr        = cairo_create(s);
    double rim         = BORDER * MASTER;
    rounded_square(cr, 0, MASTER, CORNER * MASTER);
    set_rgb(cr, OUTLINE);
    cairo_fill(cr);
    rounded_square(cr, rim, MASTER - 2 * rim, CORNER * MASTER - rim);
    cairo_clip(cr);
    landscape(cr);
    coupe(cr);
    cairo_destroy(cr);
    return s;
}

} // namespace

cairo_surface_t* make_icon(int size) {
    cairo_surface_t* drawing = master();
    cairo_surface_t* s       = new_canvas(size, size);
    cairo_t* cr              = cairo_create(s);
    cairo_scale(cr, double(size) / MASTER, double(size) / MASTER);
    cairo_set_source_surface(cr, drawing, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(drawing);
    return s;
}
