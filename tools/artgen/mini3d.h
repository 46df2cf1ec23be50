// A tiny flat-shaded 3D model kit for the car sprites: convex parts built from boxes, prisms,
// cylinders and spheres, turned, projected from behind and above, and painted back to front.
#pragma once

#include <cairo.h>
#include <vector>

#include "art.h"

struct V3 {
    double x, y, z; // x right, y up, z forward (the way the vehicle drives)
};

enum class Mat {
    PAINT,  // lit body colour with a soft gloss
    GLASS,  // sky reflection, darker downwards, with a highlight streak
    LAMP,   // glowing: not darkened by the light
    CHROME, // bright metal
    RUBBER, // tyres and trim
};

struct Face {
    std::vector<V3> p;
    Rgb col;
    Mat mat;
    double inset  = 0; // > 0: a window of glass at this fraction of the face, about its centre
    Mat inset_mat = Mat::GLASS;
    Rgb inset_col = {0, 0, 0};
    bool outline  = true;
};

struct Part {
    std::vector<Face> faces; // a convex solid: faces turned away from the camera are skipped
    int layer   = 1;         // parts paint layer by layer, and far to near within a layer
    bool sphere = false;     // a sphere is drawn as a shaded disc around `centre`
    V3 centre{};
    double radius = 0;
    Rgb col{};
};

// A prism across the vehicle: `profile` is a convex outline in the (z, y) side view, swept
// from half-width `hw_low` at the profile's lowest y to `hw_high` at its highest, about x = cx.
Part prism(const std::vector<std::pair<double, double>>& profile, double hw_low, double hw_high,
           Rgb col, Mat mat = Mat::PAINT, double cx = 0);
Part box(double x0, double x1, double y0, double y1, double z0, double z1, Rgb col,
         Mat mat = Mat::PAINT);
// a cylinder along the x axis (wheels) or the z axis (pipes, thrusters)
Part cylinder(V3 c, double r, double half_len, bool along_x, Rgb col, Mat mat = Mat::RUBBER,
              int segments = 20);
Part sphere(V3 c, double r, Rgb col);

// the faces that look sideways or backwards/forwards get a window of glass
void glaze(Part& p, double inset);
// faces looking along the given axis direction (within the cosine `min_dot`) take this material
void restyle(Part& p, V3 dir, double min_dot, Mat mat, Rgb col);

struct View {
    double yaw_deg; // positive turns the nose to the right
    double scale;   // pixels per unit
    double ox, oy;  // where the vehicle's ground centre lands on the canvas
};

struct Extent {
    double left, right, top, bottom; // in units of the projection, before scaling
};

// the projected extent of a model turned by `yaw_deg`, for fitting it to its canvas
Extent measure(const std::vector<Part>& model, double yaw_deg);
void render(cairo_t* cr, const std::vector<Part>& model, const View& v);
