// The six vehicles as models of the kit: hatchback, camper van, patrol car, sports coupe,
// motorbike with rider and hovering jet craft. Units are metres; z runs from rear to front.

#include "vehicles.h"

namespace {

constexpr Rgb TYRE    = rgb8(34, 34, 40);
constexpr Rgb HUB     = rgb8(200, 204, 212);
constexpr Rgb UNDER   = rgb8(26, 26, 32);
constexpr Rgb TRIM    = rgb8(58, 58, 66);
constexpr Rgb PLATE   = rgb8(242, 240, 226);
// Also colours the red half of the patrol car's roof light, so a change here shows there too.
constexpr Rgb TAIL    = rgb8(255, 36, 36);
constexpr Rgb AMBER   = rgb8(255, 170, 30);
constexpr Rgb CHROMED = rgb8(190, 194, 204);

// paint layers: what sits under the body, the body, the cabin and the small parts on top
constexpr int UNDERSIDE = 0, BODY = 1, CABIN = 2, DETAIL = 3, TOP = 4;

// Works on its own copy of the part, so the caller's part keeps its old layer and must be finished
// before it is passed in. Main bodies are pushed without this and keep the layer their builder
// gave them.
Part layered(Part p, int layer) {
    p.layer = layer;
    return p;
}

// a wheel with a bright hub on both sides
Part wheel(double x, double y, double z, double r, double half_width) {
    Part w = cylinder({x, y, z}, r, half_width, true, TYRE);
    // Faces with more than four corners are the round ends; the strips of the tread have four and
    // stay plain tyre.
    for (Face& f : w.faces)
        if (f.p.size() > 4) f.inset = 0.55, f.inset_mat = Mat::CHROME, f.inset_col = HUB;
    w.layer = UNDERSIDE;
    return w;
}

// The axle height equals the radius, so tyres of any size touch the ground at y = 0. `x` is the
// middle of the tyre: the hatchback's 0.72 plus 0.12 reaches 0.84, just inside its 0.85 body.
void add_wheels(std::vector<Part>& m, double x, double r, double half_width, double z_front,
                double z_rear) {
    for (double sx : {-x, x})
        for (double z : {z_front, z_rear})
            m.push_back(wheel(sx, r, z, r, half_width));
}

// a pair of boxes mirrored about the middle, from |x| = x0 to x1
void add_pair(std::vector<Part>& m, double x0, double x1, double y0, double y1, double z0,
              double z1, Rgb col, Mat mat, int layer) {
    // The bounds swap places along with their sign so the smaller stays first: 0.5 to 0.78 becomes
    // -0.78 to -0.5.
    m.push_back(layered(box(-x1, -x0, y0, y1, z0, z1, col, mat), layer));
    m.push_back(layered(box(x0, x1, y0, y1, z0, z1, col, mat), layer));
}

std::vector<Part> hatchback() {
    constexpr Rgb RED = rgb8(222, 36, 44);
    std::vector<Part> m;
    m.push_back(layered(box(-0.7, 0.7, 0.12, 0.3, -1.3, 1.3, UNDER), UNDERSIDE));
    add_wheels(m, 0.72, 0.3, 0.12, 1.0, -1.0);
    // Profile points are (z, y) pairs of the side view, so the first number runs from rear to
    // front and the second upward.
    m.push_back(
        prism({{-1.5, 0.28}, {1.5, 0.28}, {1.55, 0.55}, {1.35, 0.72}, {-1.45, 0.8}, {-1.55, 0.55}},
              0.85, 0.8, RED));
    Part cabin = prism({{-1.38, 0.8}, {0.55, 0.76}, {0.0, 1.28}, {-1.22, 1.3}}, 0.78, 0.62, RED);
    // Glazing changes the cabin in place and has to come before the push, which stores a copy.
    glaze(cabin, 0.78);
    m.push_back(layered(cabin, CABIN));
    m.push_back(layered(box(-0.86, 0.86, 0.26, 0.42, -1.6, -1.4, TRIM), DETAIL));
    // The lamps reach back to -1.58 while the body ends at -1.55, so they stand proud of the paint
    // instead of sinking into it.
    add_pair(m, 0.5, 0.78, 0.56, 0.7, -1.58, -1.5, TAIL, Mat::LAMP, DETAIL);
    m.push_back(layered(box(-0.24, 0.24, 0.44, 0.56, -1.57, -1.5, PLATE), DETAIL));
    // A single pipe on one side, centred at z = -1.55 with 0.1 either way; its end at -1.65 shows
    // 0.05 behind the bumper.
    m.push_back(layered(cylinder({-0.5, 0.3, -1.55}, 0.05, 0.1, false, CHROMED, Mat::CHROME), TOP));
    return m;
}

std::vector<Part> camper() {
    constexpr Rgb TEAL = rgb8(36, 150, 164), CREAM = rgb8(246, 238, 214);
    constexpr Rgb STRIPE = rgb8(250, 150, 40);
    std::vector<Part> m;
    m.push_back(layered(box(-0.8, 0.8, 0.14, 0.34, -1.6, 1.6, UNDER), UNDERSIDE));
    add_wheels(m, 0.82, 0.33, 0.13, 1.25, -1.25);
    m.push_back(prism({{-1.9, 0.32}, {1.9, 0.32}, {1.95, 0.92}, {-1.95, 0.92}}, 0.98, 0.98, TEAL));
    // Starts at y = 0.92, exactly where the lower body stops, so the two heights must be changed
    // together.
    Part upper =
        prism({{-1.92, 0.92}, {1.75, 0.92}, {1.3, 1.72}, {-1.86, 1.78}}, 0.97, 0.92, CREAM);
    glaze(upper, 0.6);
    m.push_back(layered(upper, CABIN));
    // Covers the seam between the two colours at 0.92 and is 0.01 wider per side than the lower
    // body, which keeps it visible.
    m.push_back(layered(box(-0.99, 0.99, 0.86, 0.98, -1.97, 1.97, STRIPE), CABIN));
    m.push_back(layered(box(-0.78, 0.78, 1.76, 1.96, -1.3, 0.9, shade(CREAM, 0.94)), DETAIL));
    m.push_back(layered(box(-1.0, 1.0, 0.28, 0.44, -2.04, -1.86, CHROMED, Mat::CHROME), DETAIL));
    add_pair(m, 0.76, 0.92, 0.5, 0.84, -1.99, -1.93, TAIL, Mat::LAMP, DETAIL);
    m.push_back(layered(box(-0.24, 0.24, 0.46, 0.58, -1.98, -1.93, PLATE), DETAIL));
    // Built directly rather than with `wheel`, which would put it on the underside layer and give
    // it a chrome hub. Its round ends are found by the same corner count.
    Part spare = cylinder({0, 1.22, -2.04}, 0.3, 0.08, false, TYRE);
    for (Face& f : spare.faces)
        if (f.p.size() > 4) f.inset = 0.5, f.inset_mat = Mat::PAINT, f.inset_col = TEAL;
    m.push_back(layered(spare, TOP));
    return m;
}

std::vector<Part> patrol() {
    constexpr Rgb WHITE = rgb8(246, 246, 248), BLACK = rgb8(30, 32, 40);
    constexpr Rgb BLUE = rgb8(40, 110, 255);
    std::vector<Part> m;
    m.push_back(layered(box(-0.72, 0.72, 0.12, 0.3, -1.45, 1.45, UNDER), UNDERSIDE));
    add_wheels(m, 0.76, 0.31, 0.12, 1.15, -1.15);
    m.push_back(
        prism({{-1.75, 0.28}, {1.75, 0.28}, {1.8, 0.55}, {1.6, 0.72}, {-1.7, 0.76}, {-1.8, 0.55}},
              0.9, 0.86, WHITE));
    // A dark skirt slightly larger than the body, 0.92 against 0.9 in half width, and one layer
    // higher so it is painted over the white.
    m.push_back(layered(box(-0.92, 0.92, 0.26, 0.46, -1.83, 1.82, BLACK), CABIN));
    Part cabin = prism({{-1.0, 0.76}, {0.7, 0.74}, {0.2, 1.25}, {-0.75, 1.25}}, 0.82, 0.66, WHITE);
    glaze(cabin, 0.76);
    // Comes after glazing and repaints the faces that point up, which is the roof. The
    // windscreen's normal has an upward share of about 0.70, under the 0.8 given here.
    restyle(cabin, {0, 1, 0}, 0.8, Mat::PAINT, BLACK);
    m.push_back(layered(cabin, CABIN));
    add_pair(m, 0.52, 0.82, 0.56, 0.68, -1.82, -1.74, TAIL, Mat::LAMP, DETAIL);
    // Fills the strip just inside the red lamps, sharing their edge at 0.52.
    add_pair(m, 0.42, 0.52, 0.56, 0.68, -1.81, -1.74, AMBER, Mat::LAMP, DETAIL);
    m.push_back(layered(box(-0.24, 0.24, 0.48, 0.6, -1.82, -1.75, PLATE), DETAIL));
    m.push_back(layered(box(-0.56, 0.56, 1.24, 1.31, -0.5, -0.14, BLACK), DETAIL));
    // The two halves differ in colour, so `add_pair` cannot make them. They start at 1.3, sunk
    // 0.01 into the bar below, and leave a gap of 0.08 in the middle.
    m.push_back(layered(box(-0.54, -0.04, 1.3, 1.42, -0.48, -0.16, TAIL, Mat::LAMP), TOP));
    m.push_back(layered(box(0.04, 0.54, 1.3, 1.42, -0.48, -0.16, BLUE, Mat::LAMP), TOP));
    return m;
}

std::vector<Part> coupe() {
    constexpr Rgb YELLOW = rgb8(255, 196, 18), BLACK = rgb8(32, 32, 38);
    std::vector<Part> m;
    m.push_back(layered(box(-0.8, 0.8, 0.1, 0.26, -1.4, 1.4, UNDER), UNDERSIDE));
    add_wheels(m, 0.84, 0.32, 0.16, 1.15, -1.15);
    m.push_back(
        prism({{-1.8, 0.24}, {1.8, 0.24}, {1.9, 0.45}, {1.5, 0.6}, {-1.75, 0.68}, {-1.85, 0.5}},
              1.0, 0.94, YELLOW));
    Part cabin =
        prism({{-1.1, 0.66}, {0.5, 0.62}, {-0.05, 1.02}, {-0.85, 1.04}}, 0.8, 0.58, YELLOW);
    glaze(cabin, 0.74);
    m.push_back(layered(cabin, CABIN));
    m.push_back(layered(box(-0.14, 0.14, 1.02, 1.05, -0.86, -0.06, BLACK), DETAIL));
    // The posts run from 0.66, just under the rear deck, to 0.88, inside the wing that begins at
    // 0.86. Moving the wing up means lengthening them.
    add_pair(m, 0.55, 0.62, 0.66, 0.88, -1.74, -1.64, BLACK, Mat::PAINT, DETAIL);
    m.push_back(layered(box(-0.98, 0.98, 0.86, 0.93, -1.88, -1.56, BLACK), TOP));
    m.push_back(layered(box(-0.86, 0.86, 0.5, 0.6, -1.87, -1.8, TAIL, Mat::LAMP), DETAIL));
    m.push_back(layered(box(-0.84, 0.84, 0.2, 0.36, -1.92, -1.72, BLACK), DETAIL));
    // With a radius of 0.055 and centres 0.14 apart, the pipes of each pair keep 0.03 between
    // them.
    for (double x : {-0.3, -0.16, 0.16, 0.3})
        m.push_back(
            layered(cylinder({x, 0.3, -1.9}, 0.055, 0.08, false, CHROMED, Mat::CHROME), TOP));
    return m;
}

std::vector<Part> motorbike() {
    constexpr Rgb BLUE = rgb8(36, 92, 214), SEAT = rgb8(28, 28, 32), ENGINE = rgb8(96, 98, 108);
    constexpr Rgb LEATHER = rgb8(96, 52, 30), JEANS = rgb8(44, 56, 100), BOOTS = rgb8(40, 30, 26);
    constexpr Rgb JACKET = rgb8(206, 38, 40), HELMET = rgb8(248, 248, 250);
    std::vector<Part> m;
    // The wheels stand in line at x = 0, so `add_wheels`, which mirrors each one, does not fit.
    // Each still has its radius as its axle height.
    m.push_back(wheel(0, 0.34, -0.72, 0.34, 0.11));
    m.push_back(wheel(0, 0.32, 0.72, 0.32, 0.08));
    m.push_back(box(-0.2, 0.2, 0.3, 0.62, -0.35, 0.45, ENGINE, Mat::CHROME));
    add_pair(m, 0.16, 0.34, 0.38, 0.66, -0.9, -0.45, LEATHER, Mat::PAINT, CABIN);
    m.push_back(
        layered(cylinder({0.27, 0.3, -0.55}, 0.06, 0.38, false, CHROMED, Mat::CHROME), CABIN));
    m.push_back(layered( // the tail cowl over the rear wheel
        prism({{-1.02, 0.6}, {-0.42, 0.6}, {-0.38, 0.84}, {-0.96, 0.78}}, 0.17, 0.12, BLUE),
        CABIN));
    m.push_back(layered(
        prism({{-0.1, 0.62}, {0.5, 0.62}, {0.45, 0.86}, {0.0, 0.9}}, 0.22, 0.16, BLUE), CABIN));
    m.push_back(layered(box(-0.2, 0.2, 0.62, 0.76, -0.62, -0.04, SEAT), CABIN));
    m.push_back(layered(box(-0.1, 0.1, 0.66, 0.75, -1.04, -0.98, TAIL, Mat::LAMP), DETAIL));
    m.push_back(layered(box(-0.13, 0.13, 0.48, 0.6, -1.0, -0.96, PLATE), DETAIL));
    // The arms below end at z = 0.52 between y = 0.98 and 1.06, around this bar; move them
    // together or the hands lose their grip.
    m.push_back(layered(box(-0.46, 0.46, 0.98, 1.03, 0.5, 0.56, CHROMED, Mat::CHROME), DETAIL));
    add_pair(m, 0.13, 0.28, 0.6, 0.86, -0.3, 0.28, JEANS, Mat::PAINT, DETAIL);
    // The boots stop at y = 0.6, where the jeans begin.
    add_pair(m, 0.2, 0.31, 0.3, 0.6, -0.1, 0.1, BOOTS, Mat::PAINT, DETAIL);
    // the rider crouches over the tank, arms forward to the bars
    m.push_back(layered(
        prism({{-0.4, 0.8}, {0.0, 0.8}, {0.28, 1.26}, {-0.1, 1.34}}, 0.18, 0.26, JACKET), TOP));
    // Arms use a layer above the torso and the head one above that, so layers reach TOP + 2 = 6,
    // beyond the named constants. Code that sorts or counts layers has to allow for it.
    for (double x : {-0.3, 0.3})
        m.push_back(layered(prism({{0.0, 1.16}, {0.52, 0.98}, {0.52, 1.06}, {0.0, 1.3}}, 0.06, 0.06,
                                  JACKET, Mat::PAINT, x),
                            TOP + 1));
    // The helmet's lowest point is 1.45 - 0.2 = 1.25, a little inside the jacket's top, so no gap
    // opens at the neck.
    Part head  = sphere({0, 1.45, 0.12}, 0.2, HELMET);
    head.layer = TOP + 2;
    m.push_back(head);
    return m;
}

// There are no wheels: the hull's lowest points lie at y = 0.12, which leaves the craft floating
// above the ground.
std::vector<Part> jet() {
    constexpr Rgb HULL = rgb8(236, 238, 246), PURPLE = rgb8(132, 60, 204);
    constexpr Rgb GLOW = rgb8(90, 232, 255);
    std::vector<Part> m;
    m.push_back(
        prism({{-1.6, 0.12}, {1.5, 0.12}, {1.8, 0.34}, {1.2, 0.6}, {-1.5, 0.64}, {-1.7, 0.4}}, 1.0,
              0.76, HULL));
    for (double x : {-1.08, 1.08}) {
        Part pod = cylinder({x, 0.32, -0.1}, 0.19, 1.4, false, PURPLE, Mat::PAINT);
        // Turns the faces pointing backward into glowing lamps, and must precede the push because
        // that stores a copy.
        restyle(pod, {0, 0, -1}, 0.9, Mat::LAMP, GLOW);
        m.push_back(layered(pod, CABIN));
    }
    // The wing passes through the hull and ends at 1.1, past the pod centres at 1.08, so it joins
    // both pods.
    m.push_back(layered(box(-1.1, 1.1, 0.28, 0.38, -0.7, 0.5, HULL), BODY));
    // The whole canopy is made of glass from the start, so it needs no glazing step.
    Part canopy = prism({{-0.6, 0.62}, {0.7, 0.58}, {0.3, 0.96}, {-0.3, 0.99}}, 0.5, 0.34,
                        rgb8(60, 90, 130), Mat::GLASS);
    m.push_back(layered(canopy, CABIN));
    for (double x : {-0.48, 0.48}) // swept tail fins
        m.push_back(layered(prism({{-1.62, 0.6}, {-0.8, 0.6}, {-1.3, 1.12}, {-1.68, 1.16}}, 0.035,
                                  0.035, PURPLE, Mat::PAINT, x),
                            DETAIL));
    m.push_back(layered(box(-0.12, 0.12, 0.64, 0.67, -1.5, 0.9, PURPLE), DETAIL));
    // Reaches from -1.76 to -1.56 and so sticks out 0.06 behind the hull's rear point at -1.7.
    Part thruster = cylinder({0, 0.38, -1.66}, 0.2, 0.1, false, CHROMED, Mat::CHROME);
    restyle(thruster, {0, 0, -1}, 0.9, Mat::LAMP, GLOW);
    m.push_back(layered(thruster, DETAIL));
    return m;
}

} // namespace

// Builds a fresh list on every call. Any number outside 0 to 4, negative ones included, yields the
// jet, so a new kind needs its own case before the default.
std::vector<Part> vehicle(int kind) {
    switch (kind) {
    case 0:
        return hatchback();
    case 1:
        return camper();
    case 2:
        return patrol();
    case 3:
        return coupe();
    case 4:
        return motorbike();
    default:
        return jet();
    }
}
