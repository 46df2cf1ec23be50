// The model kit's solids, the camera behind and above the vehicle, and the painter that fills
// each visible face with its lit colour, soft gradient, windows and outline.

#include "mini3d.h"

#include <algorithm>
#include <cmath>

namespace {

// Builds convex solids as lists of flat faces and paints them with cairo without a depth buffer.
// The builders pass their faces through orient(), so normals point outwards; face() relies on that
// to skip those turned away, and glaze() and restyle() to choose faces by direction. render()
// sorts the parts, then hands each to a Painter, which turns, projects, lights and fills it.
// measure() runs the same turn and projection without drawing, so its extents match what render()
// paints once multiplied by the view's scale.
constexpr double PI        = 3.14159265358979323846;
constexpr double PITCH_DEG = 7;   // the camera looks down a little
constexpr double DIST      = 9;   // units from the camera to the vehicle's middle
constexpr double TARGET_Y  = 0.7; // the height the camera aims at

V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator*(V3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 normalize(V3 a) { return a * (1 / std::sqrt(dot(a, a))); }

const double SIN_P = std::sin(PITCH_DEG * PI / 180), COS_P = std::cos(PITCH_DEG * PI / 180);
// Placed DIST back along the pitched view axis from the aim point, at about (0, 1.80, -8.93).
// SIN_P and COS_P must stay defined above it, because these constants are initialised from top to
// bottom.
const V3 CAMERA = {0, TARGET_Y + DIST* SIN_P, -DIST* COS_P};
// Unit length, so its dot product with a face normal is the cosine of the angle between them.
const V3 LIGHT  = normalize({LIGHT_X, LIGHT_Y, LIGHT_Z});

// The plain average of the points; the list must not be empty, since the sum is divided by its
// size.
V3 centroid(const std::vector<V3>& pts) {
    V3 c{0, 0, 0};
    for (V3 p : pts)
        c = c + p;
    return c * (1.0 / pts.size());
}

// Newell's normal of a planar polygon, in the direction its vertex order winds
V3 normal_of(const std::vector<V3>& p) {
    // Summing over the edges uses every corner, so three corners in a line do no harm, but the
    // polygon needs some area: a zero sum cannot be normalised.
    V3 n{0, 0, 0};
    for (size_t i = 0; i < p.size(); i++) {
        V3 a = p[i], b = p[(i + 1) % p.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return normalize(n);
}

// make every face of a convex part wind outwards
void orient(Part& part) {
    std::vector<V3> all;
    for (const Face& f : part.faces)
        all.insert(all.end(), f.p.begin(), f.p.end());
    // Corners shared by several faces count several times, which is harmless: any average of a
    // convex solid's corners lies within it, so the offset from here to a face's centre points
    // outwards.
    V3 mid = centroid(all);
    for (Face& f : part.faces)
        if (dot(normal_of(f.p), centroid(f.p) - mid) < 0) std::reverse(f.p.begin(), f.p.end());
}

// Rotates about the vertical axis through the origin, leaving heights alone. At 90 degrees the
// forward point (0, 0, 1) goes to (1, 0, 0), so a positive yaw swings the nose right.
V3 turn(V3 p, double yaw) {
    double c = std::cos(yaw), s = std::sin(yaw);
    return {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
}

// x and y are in projected units with y down; depth is measured along the view axis, not as a
// straight line to the camera.
struct Screen {
    double x, y, depth;
};

Screen project(V3 p) {
    V3 d     = p - CAMERA;
    // These two lines resolve the offset along the camera's own up and forward axes, undoing the
    // pitch.
    double y = d.y * COS_P + d.z * SIN_P;
    double z = -d.y * SIN_P + d.z * COS_P;
    // Scaling by DIST / z makes one unit at the aim point, whose depth is 9, project to exactly
    // one unit; at depth 10 it shrinks to 0.9. Points must lie in front of the camera, with z
    // above 0.
    return {DIST * d.x / z, -DIST * y / z, z};
}

struct Painter {
    cairo_t* cr;
    const View& v;
    Screen ground;
    double yaw;

    // Subtracting the projected origin pins the model's ground centre to (ox, oy), whatever the
    // scale or pitch.
    void to_canvas(Screen s, double& x, double& y) const {
        x = v.ox + v.scale * (s.x - ground.x);
        y = v.oy + v.scale * (s.y - ground.y);
    }

    // traces the polygon and returns its canvas bounds (top and bottom)
    void trace(const std::vector<V3>& pts, double& top, double& bottom, double& left,
               double& right) const {
        top = left = 1e9;
        bottom = right = -1e9;
        // With the old path dropped there is no current point, so the first cairo_line_to acts as
        // a move.
        cairo_new_path(cr);
        for (V3 p : pts) {
            double x, y;
            to_canvas(project(p), x, y);
            cairo_line_to(cr, x, y);
            top = std::min(top, y), bottom = std::max(bottom, y);
            left = std::min(left, x), right = std::max(right, x);
        }
        cairo_close_path(cr);
    }

    // fills the current path with the material lit from direction n
    void fill(Mat mat, Rgb col, V3 n, double top, double bottom, double left, double right) {
        // Clamped at 0, so faces turned from the light share the same darkest tone instead of
        // going negative.
        double diffuse = std::max(0.0, dot(n, LIGHT));
        // One eye direction serves the whole model, so the gloss depends on the normal alone and
        // stays even across a flat face.
        V3 to_eye      = normalize(CAMERA - V3{0, TARGET_Y, 0});
        double gloss   = std::pow(std::max(0.0, dot(n, normalize(LIGHT + to_eye))), 24);
        Rgb hi = col, lo = col;
        switch (mat) {
        case Mat::PAINT: {
            // The factor runs from 0.5 for a face turned from the light to 1.12 for one facing it
            // squarely.
            Rgb c = shade(col, 0.5 + 0.62 * diffuse);
            c     = mix(c, {1, 1, 1}, 0.35 * gloss);
            hi = shade(c, 1.1), lo = shade(c, 0.86);
            break;
        }
        case Mat::GLASS:
            // Glass ignores the colour passed in; the light changes just its upper tone.
            hi = mix(rgb8(150, 200, 225), rgb8(255, 255, 255), 0.25 * diffuse);
            lo = rgb8(22, 34, 58);
            break;
        case Mat::LAMP:
            hi = mix(col, {1, 1, 1}, 0.55), lo = col;
            break;
        case Mat::CHROME:
            hi = rgb8(245, 248, 252), lo = shade(col, 0.55 + 0.3 * diffuse);
            break;
        case Mat::RUBBER:
            hi = shade(col, 0.8 + 0.6 * diffuse), lo = shade(col, 0.6);
            break;
        }
        // The gradient spans at least one pixel, so a face seen almost edge-on still gets a proper
        // top and bottom colour.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, std::max(bottom, top + 1));
        cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
        cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
        cairo_set_source(cr, g);
        // The path is kept because the glass branch clips to it.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        if (mat == Mat::GLASS) { // a streak of reflected sky across the glass
            cairo_save(cr);
            cairo_clip_preserve(cr);
            double w = right - left, h = bottom - top;
            cairo_new_path(cr);
            // The streak overshoots the pane by a pixel above and below, and the clip trims its
            // slanted ends flush with the edges.
            cairo_move_to(cr, left + 0.15 * w, bottom + 1);
            cairo_line_to(cr, left + 0.45 * w, top - 1);
            cairo_line_to(cr, left + 0.62 * w, top - 1);
            cairo_line_to(cr, left + 0.32 * w, bottom + 1);
            cairo_set_source_rgba(cr, 1, 1, 1, h > 3 ? 0.28 : 0.12);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }

    void stroke(double alpha, double width) {
        set_rgb(cr, OUTLINE, alpha);
        cairo_set_line_width(cr, width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }

    void face(const Face& f) {
        std::vector<V3> pts;
        for (V3 p : f.p)
            pts.push_back(turn(p, yaw));
        // Taken after the turn, so the light stays fixed relative to the camera while the vehicle
        // rotates.
        V3 n = normal_of(pts);
        // Tests against the direction from this face to the camera, as perspective needs; edge-on
        // faces are dropped too. Within a convex part the faces that remain cannot hide one
        // another, so their order is free.
        if (dot(n, CAMERA - centroid(pts)) <= 0) return;
        double top, bottom, left, right;
        trace(pts, top, bottom, left, right);
        fill(f.mat, f.col, n, top, bottom, left, right);
        if (f.outline)
            stroke(0.6, 1.0);
        else
            cairo_new_path(cr);
        if (f.inset > 0) {
            V3 c = centroid(pts);
            std::vector<V3> in;
            for (V3 p : pts)
                in.push_back(c + (p - c) * f.inset);
            trace(in, top, bottom, left, right);
            fill(f.inset_mat, f.inset_col, n, top, bottom, left, right);
            stroke(0.45, 0.8);
        }
    }

    void ball(const Part& p) {
        Screen s = project(turn(p.centre, yaw));
        double x, y;
        to_canvas(s, x, y);
        // The radius shrinks with depth like any other length: radius 0.5 at scale 40 gives 20
        // pixels at depth 9 and 18 at depth 10.
        double r  = v.scale * DIST * p.radius / s.depth;
        Rgb light = mix(p.col, {1, 1, 1}, 0.6), dark = shade(p.col, 0.5);
        cairo_pattern_t* g =
            cairo_pattern_create_radial(x - 0.35 * r, y - 0.4 * r, 0.1 * r, x, y, r);
        cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
        cairo_pattern_add_color_stop_rgb(g, 0.45, p.col.r, p.col.g, p.col.b);
        cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * PI);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        stroke(0.6, 1.0);
    }
};

V3 part_centre(const Part& p) {
    // A sphere built by sphere() has no faces, so there would be no corners to average.
    if (p.sphere) return p.centre;
    std::vector<V3> all;
    for (const Face& f : p.faces)
        all.insert(all.end(), f.p.begin(), f.p.end());
    return centroid(all);
}

} // namespace

Part prism(const std::vector<std::pair<double, double>>& profile, double hw_low, double hw_high,
           Rgb col, Mat mat, double cx) {
    double lo = 1e9, hi = -1e9;
    for (auto [z, y] : profile)
        lo = std::min(lo, y), hi = std::max(hi, y);
    // Interpolates linearly by height, which keeps the tapered sides flat. Half-widths 1 and 0.6
    // over y from 0.5 to 1.5 give 0.8 at y = 1. The profile needs two different heights, or this
    // divides by zero.
    auto half = [&](double y) { return hw_low + (hw_high - hw_low) * (y - lo) / (hi - lo); };
    Part part;
    Face left{{}, col, mat}, right{{}, col, mat};
    for (auto [z, y] : profile) {
        left.p.push_back({cx - half(y), y, z});
        right.p.push_back({cx + half(y), y, z});
    }
    part.faces.push_back(left);
    part.faces.push_back(right);
    for (size_t i = 0; i < profile.size(); i++) {
        size_t j = (i + 1) % profile.size();
        // Both sides list their corners in profile order, so index i is the same corner left and
        // right, and the wrapped j closes the loop.
        part.faces.push_back({{left.p[i], left.p[j], right.p[j], right.p[i]}, col, mat});
    }
    orient(part);
    return part;
}

Part box(double x0, double x1, double y0, double y1, double z0, double z1, Rgb col, Mat mat) {
    double hw = (x1 - x0) / 2;
    // Equal half-widths cancel the taper; x from 0.2 to 0.6 becomes half-width 0.2 about 0.4.
    return prism({{z0, y0}, {z1, y0}, {z1, y1}, {z0, y1}}, hw, hw, col, mat, (x0 + x1) / 2);
}

Part cylinder(V3 c, double r, double half_len, bool along_x, Rgb col, Mat mat, int segments) {
    auto at = [&](double a, double end) -> V3 {
        double u = r * std::cos(a), w = r * std::sin(a);
        return along_x ? V3{c.x + end, c.y + u, c.z + w} : V3{c.x + w, c.y + u, c.z + end};
    };
    Part part;
    Face cap0{{}, col, mat}, cap1{{}, col, mat};
    for (int i = 0; i < segments; i++) {
        double a0 = 2 * PI * i / segments, a1 = 2 * PI * (i + 1) / segments;
        // Each step adds just its starting angle to the caps, so the last corner does not repeat
        // the first. The side strips switch their outline off to look round, while the caps keep
        // the default one.
        cap0.p.push_back(at(a0, -half_len));
        cap1.p.push_back(at(a0, half_len));
        part.faces.push_back(
            {{at(a0, -half_len), at(a1, -half_len), at(a1, half_len), at(a0, half_len)},
             col,
             mat,
             0,
             Mat::GLASS,
             {0, 0, 0},
             false});
    }
    part.faces.push_back(cap0);
    part.faces.push_back(cap1);
    orient(part);
    return part;
}

Part sphere(V3 c, double r, Rgb col) {
    Part p;
    p.sphere = true;
    p.centre = c;
    p.radius = r;
    p.col    = col;
    return p;
}

void glaze(Part& p, double inset) {
    for (Face& f : p.faces)
        if (std::fabs(normal_of(f.p).y) < 0.75) {
            f.inset     = inset;
            f.inset_mat = Mat::GLASS;
        }
}

// min_dot is a cosine, so 0.9 accepts normals within about 26 degrees of dir, which may have any
// length but zero. Directions are in the unturned model, and windows keep their own material.
void restyle(Part& p, V3 dir, double min_dot, Mat mat, Rgb col) {
    for (Face& f : p.faces)
        if (dot(normal_of(f.p), normalize(dir)) >= min_dot) f.mat = mat, f.col = col;
}

Extent measure(const std::vector<Part>& model, double yaw_deg) {
    double yaw = yaw_deg * PI / 180;
    Screen g   = project({0, 0, 0});
    // Starts inside out so the first point sets all four sides; an empty model returns these
    // values unchanged. Outline widths are not counted.
    Extent e{1e9, -1e9, 1e9, -1e9};
    auto take = [&](double x, double y) {
        e.left = std::min(e.left, x - g.x), e.right = std::max(e.right, x - g.x);
        e.top = std::min(e.top, y - g.y), e.bottom = std::max(e.bottom, y - g.y);
    };
    for (const Part& p : model) {
        if (p.sphere) {
            Screen s = project(turn(p.centre, yaw));
            double r = DIST * p.radius / s.depth;
            take(s.x - r, s.y - r), take(s.x + r, s.y + r);
            continue;
        }
        for (const Face& f : p.faces)
            for (V3 v : f.p) {
                Screen s = project(turn(v, yaw));
                take(s.x, s.y);
            }
    }
    return e;
}

void render(cairo_t* cr, const std::vector<Part>& model, const View& v) {
    double yaw = v.yaw_deg * PI / 180;
    std::vector<const Part*> order;
    for (const Part& p : model)
        order.push_back(&p);
    auto depth = [&](const Part* p) { return project(turn(part_centre(*p), yaw)).depth; };
    // Layer outranks depth, so a part on layer 2 covers layer 1 even when it is farther away. Ties
    // keep the model's order, which makes the picture repeatable.
    std::stable_sort(order.begin(), order.end(), [&](const Part* a, const Part* b) {
        if (a->layer != b->layer) return a->layer < b->layer;
        return depth(a) > depth(b);
    });
    Painter painter{cr, v, project({0, 0, 0}), yaw};
    for (const Part* p : order) {
        if (p->sphere)
            painter.ball(*p);
        else
            for (const Face& f : p->faces)
                painter.face(f);
    }
}
