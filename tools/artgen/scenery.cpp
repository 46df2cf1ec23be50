// Scenery helpers: outlines, curves through points, value noise, grass tufts and the shaded
// sandstone pieces the roadside cliffs are made of.

#include "scenery.h"

#include <algorithm>
#include <cmath>

// The path survives the stroke, so a caller can fill it next and hide the inner half of the line.
// The outline colour, width and round joins stay set on `cr`, so set a new source before that
// fill.
void outline(cairo_t* cr, double width) {
    set_rgb(cr, OUTLINE);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
}

// Needs at least one point, since `p[0]` is read unconditionally. It adds a sub-path and leaves
// what is already in the path alone.
void smooth_path(cairo_t* cr, const std::vector<Pt>& p) {
    size_t n = p.size();
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 0; i < n; i++) {
        // The neighbours wrap round the closed ring; adding `n` before subtracting 1 keeps the
        // unsigned index from underflowing at i = 0.
        Pt a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n], d = p[(i + 2) % n];
        // Each span from b to c becomes a Bezier whose handles are a sixth of the chord between
        // the outer neighbours. With a = (0, 0), b = (6, 0) and c = (12, 6), the first handle is
        // (8, 1).
        cairo_curve_to(cr, b.x + (c.x - a.x) / 6, b.y + (c.y - a.y) / 6, c.x - (d.x - b.x) / 6,
                       c.y - (d.y - b.y) / 6, c.x, c.y);
    }
    cairo_close_path(cr);
}

void poly_path(cairo_t* cr, const std::vector<Pt>& p) {
    cairo_new_sub_path(cr);
    // After `cairo_new_sub_path` there is no current point, so the first `cairo_line_to` acts as a
    // move.
    for (const Pt& q : p)
        cairo_line_to(cr, q.x, q.y);
    cairo_close_path(cr);
}

// Original corners are kept and one point is added per edge in each pass, so 4 points at depth 3
// become 32. The sideways reach shrinks with it: a `jag` of 10 goes to 5.5, then 3.025.
std::vector<Pt> rugged(const std::vector<Pt>& pts, int depth, double jag, Rng& rng) {
    std::vector<Pt> p = pts;
    for (int d = 0; d < depth; d++, jag *= 0.55) {
        std::vector<Pt> q;
        for (size_t i = 0; i < p.size(); i++) {
            Pt a = p[i], b = p[(i + 1) % p.size()];
            double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
            // Edges of 6 or shorter are split but not pushed sideways. They also skip this draw,
            // so edge lengths affect which random numbers later points get.
            double off = len > 6 ? rng.range(-jag, jag) : 0;
            double t   = rng.range(0.4, 0.6);
            q.push_back(a);
            // The split point moves along the edge's normal: from (0, 0) to (10, 0) with t = 0.5
            // and off = 2 it lands on (5, 2). The tiny addend prevents a division by zero when two
            // points coincide.
            q.push_back(
                {a.x + dx * t - dy / (len + 1e-9) * off, a.y + dy * t + dx / (len + 1e-9) * off});
        }
        p = q;
    }
    return p;
}

// Hashes a grid point to a repeatable value from -1 up to but not including 1: 24 bits divided by
// 2^23, minus 1. Unsigned arithmetic makes the overflow and negative coordinates wrap in a defined
// way.
static double lattice(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h          = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xffffff) / 8388608.0 - 1.0;
}

double noise(double x, double y, uint32_t seed) {
    // Floor, not a plain cast, keeps cells even across zero: -0.25 belongs to cell -1 with
    // fraction 0.75.
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    double fx = x - ix, fy = y - iy;
    // Eases the fraction so the slope is zero at grid points and no creases show there; 0.25
    // becomes about 0.156.
    fx       = fx * fx * (3 - 2 * fx);
    fy       = fy * fy * (3 - 2 * fy);
    double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

double fbm(double x, double y, uint32_t seed, int octaves) {
    double sum = 0, amp = 0.5;
    // The factor 2.03 rather than 2 keeps the grids of successive octaves from lining up, and each
    // octave gets its own seed. Four octaves weigh 0.9375 together, so the scaled result is
    // bounded by 1.5.
    for (int o = 0; o < octaves; o++, x *= 2.03, y *= 2.03, amp *= 0.5)
        sum += amp * noise(x, y, seed + o * 101);
    return sum * 1.6;
}

// three passes of a box blur make a soft dome over the piece: its slopes round the edges
static void blur(std::vector<double>& v, int w, int h, int r) {
    std::vector<double> t(v.size());
    for (int pass = 0; pass < 3; pass++) {
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                double s = 0;
                // Samples past the border repeat the edge pixel, so the divisor stays 2r + 1. The
                // work grows with `r`, as each window is summed afresh.
                for (int k = -r; k <= r; k++)
                    s += v[y * w + std::clamp(x + k, 0, w - 1)];
                t[y * w + x] = s / (2 * r + 1);
            }
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                double s = 0;
                for (int k = -r; k <= r; k++)
                    s += t[std::clamp(y + k, 0, h - 1) * w + x];
                v[y * w + x] = s / (2 * r + 1);
            }
    }
}

// the strata colours, picked per layer
constexpr Rgb STRATA[] = {
    STONE_LIGHT,         // pale sandstone
    rgb8(214, 160, 108), // ochre
    STONE_RED,           // rust band
    rgb8(230, 206, 160), // cream
    rgb8(200, 140, 96),  // warm brown
};

// `layer` must not be zero, as it divides the height. The current path is consumed: on return `cr`
// has an empty path and the outline's stroke settings.
void shaded_rock(cairo_t* cr, uint32_t seed, double layer, Rgb base) {
    cairo_path_t* path = cairo_copy_path(cr);
    double x1, y1, x2, y2;
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    int x0 = int(std::floor(x1)) - 2, y0 = int(std::floor(y1)) - 2;
    // the face's box in canvas pixels, `detail` to a picture pixel
    const int k = detail;
    int w = (int(std::ceil(x2)) + 2 - x0) * k, h = (int(std::ceil(y2)) + 2 - y0) * k;

    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* mc           = cairo_create(mask);
    // Maps picture coordinates to mask pixels as (p - x0) * k, so the saved path can be replayed
    // unchanged.
    cairo_scale(mc, k, k);
    cairo_translate(mc, -x0, -y0);
    cairo_append_path(mc, path);
    cairo_fill(mc);
    cairo_destroy(mc);
    cairo_surface_flush(mask);
    std::vector<double> cover(size_t(w) * h), dome;
    const unsigned char* mp = cairo_image_surface_get_data(mask);
    int mstride             = cairo_image_surface_get_stride(mask);
    // Rows are addressed by stride because cairo may pad them. The copy must be finished before
    // the mask is destroyed, which frees `mp`.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            cover[y * w + x] = mp[y * mstride + x] / 255.0;
    cairo_surface_destroy(mask);
    // a tight dome rounds the edges, a wide one turns the whole piece toward the light
    std::vector<double> body = cover;
    dome                     = cover;
    // Radii are chosen in picture pixels, then scaled by `k`. A piece 140 across gets 9 for the
    // dome (10, capped) and 28 for the body.
    blur(dome, w, h, std::clamp(std::min(w, h) / k / 14, 3, 9) * k);
    blur(body, w, h, std::clamp(std::min(w, h) / k / 5, 6, 50) * k);

    // the height of the face: the dome, ledges stepping back at each stratum, vertical joints
    // and a rough grain
    auto height = [&](int x, int y) {
        // Converts a canvas pixel's centre to picture coordinates, so the noise keeps its scale
        // whatever `detail` is.
        double gx = (x + 0.5) / k - 0.5 + x0, gy = (y + 0.5) / k - 0.5 + y0;
        double warp = 7 * fbm(gx * 0.012, gy * 0.03, seed);
        double s    = (gy + warp) / layer;
        double f    = s - std::floor(s);
        // A sawtooth that climbs over the first 88% of a stratum and drops back in the last 12%,
        // meeting the next one at 0 without a jump.
        double step = f < 0.88 ? f / 0.88 : (1 - f) / 0.12;
        // Peaks at 1 where the noise crosses zero; the sixth power narrows that to thin lines, as
        // 0.9 gives 0.53 but 0.5 only 0.016.
        double j    = 1 - std::fabs(noise(gx * 0.035, gy * 0.006, seed + 7));
        return 16 * dome[y * w + x] + 95 * body[y * w + x] + 2.6 * step + 5 * std::pow(j, 6) +
               1.2 * fbm(gx * 0.08, gy * 0.08, seed + 3, 3);
    };
    std::vector<double> hf(size_t(w) * h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            hf[y * w + x] = height(x, y);

    double ll             = std::sqrt(LIGHT_X * LIGHT_X + LIGHT_Y * LIGHT_Y + LIGHT_Z * LIGHT_Z);
    cairo_surface_t* face = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(face);
    unsigned char* fp = cairo_image_surface_get_data(face);
    int fstride       = cairo_image_surface_get_stride(face);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            double a = cover[y * w + x];
            if (a <= 0) continue;
            // the slopes per picture pixel: neighbours lie 1 / k of one apart
            double hx =
                (hf[y * w + std::min(x + 1, w - 1)] - hf[y * w + std::max(x - 1, 0)]) / 2 * k;
            double hy =
                (hf[std::min(y + 1, h - 1) * w + x] - hf[std::max(y - 1, 0) * w + x]) / 2 * k;
            // The surface normal with y up and z away from the viewer, hence the sign kept on
            // `hy`; flat ground gives (0, 0, -1).
            double nx = -hx, ny = hy, nz = -1, nl = std::sqrt(nx * nx + ny * ny + nz * nz);
            double lam = std::max(0.0, (nx * LIGHT_X + ny * LIGHT_Y + nz * LIGHT_Z) / (nl * ll));
            double gx = (x + 0.5) / k - 0.5 + x0, gy = (y + 0.5) / k - 0.5 + y0;
            // Must use the same warp as `height`, or the colours would drift off the ledges. The
            // added half puts the colour change mid-stratum.
            double s      = (gy + 7 * fbm(gx * 0.012, gy * 0.03, seed)) / layer + 0.5;
            int band      = int(std::floor(s));
            uint32_t pick = uint32_t(band * 2654435761u + seed) >> 7;
            Rgb c         = mix(base, STRATA[pick % 5], 0.55);
            c             = shade(c, 1 + 0.06 * noise(gx * 0.3, gy * 0.9, seed + 11));
            // Runs from 0.5 in full shade to 1.35 facing the light.
            double light  = 0.5 + 0.85 * lam;
            Rgb o         = {c.r * light * 1.02, c.g * light, c.b * light * 0.96};
            if (light < 0.9) o = mix(o, rgb8(96, 64, 92), (0.9 - light) * 0.5); // cool shade
            if (light > 1.05) o = mix(c, {1, 0.95, 0.85}, std::min(0.3, (light - 1.05) * 0.8));
            double grey = (o.r + o.g + o.b) / 3; // a little extra colour for the sunny coast
            // Pushes channels away from their mean: (0.8, 0.6, 0.4) becomes (0.86, 0.6, 0.34).
            // Results can leave 0..1, hence the clamps below.
            o = {grey + (o.r - grey) * 1.3, grey + (o.g - grey) * 1.3, grey + (o.b - grey) * 1.3};
            unsigned char* q = fp + y * fstride + x * 4;
            // Cairo's ARGB32 holds premultiplied colour, so every channel is scaled by `a`; the
            // bytes run blue, green, red, alpha on a little-endian machine.
            q[0]             = (unsigned char)(std::clamp(o.b, 0.0, 1.0) * 255 * a);
            q[1]             = (unsigned char)(std::clamp(o.g, 0.0, 1.0) * 255 * a);
            q[2]             = (unsigned char)(std::clamp(o.r, 0.0, 1.0) * 255 * a);
            q[3]             = (unsigned char)(255 * a);
        }
    cairo_surface_mark_dirty(face);
    cairo_surface_set_device_scale(face, k, k);
    // Drops the caller's path, which would otherwise be stroked twice once the saved copy is
    // appended.
    cairo_new_path(cr);
    cairo_set_source_surface(cr, face, x0, y0);
    cairo_paint(cr);
    cairo_surface_destroy(face);

    cairo_append_path(cr, path);
    outline(cr, 3.2);
    cairo_new_path(cr);
    cairo_path_destroy(path);
}

void grass_tuft(cairo_t* cr, double x, double y, double size, Rng& rng) {
    struct Blade {
        double u, lean, tall;
    };
    // Blades are rolled once and stored because both passes must draw identical shapes.
    std::vector<Blade> blades(5 + int(rng.next() * 4));
    for (size_t i = 0; i < blades.size(); i++) {
        // Spreads the blades evenly about the middle: five give -0.4, -0.2, 0, 0.2, 0.4. Outer
        // ones lean outward and are shorter, by a factor of 0.76 at 0.4.
        double u  = (i + 0.5) / blades.size() - 0.5;
        blades[i] = {u, u * 1.3 + rng.range(-0.2, 0.2),
                     size * rng.range(0.6, 1.0) * (1 - std::fabs(u) * 0.6)};
    }
    // All blades are stroked before any is filled, so the fills cover the lines inside the clump
    // and the dark rim stays round its outside.
    for (int pass = 0; pass < 2; pass++)
        for (const Blade& b : blades) {
            double bx = x + b.u * size * 0.7, tx = bx + b.lean * b.tall, ty = y - b.tall;
            cairo_move_to(cr, bx - size * 0.1, y);
            cairo_curve_to(cr, bx, y - b.tall * 0.5, tx - b.lean * 2, ty + b.tall * 0.3, tx, ty);
            cairo_curve_to(cr, tx - b.lean * 4, ty + b.tall * 0.4, bx + size * 0.1,
                           y - b.tall * 0.4, bx + size * 0.12, y);
            cairo_close_path(cr);
            if (pass == 0) {
                set_rgb(cr, OUTLINE);
                cairo_set_line_width(cr, 2.2);
                cairo_stroke(cr);
                continue;
            }
            cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, ty);
            Rgb high           = b.u < 0.1 ? GRASS_LIGHT : GRASS;
            cairo_pattern_add_color_stop_rgb(g, 0, GRASS_DARK.r, GRASS_DARK.g, GRASS_DARK.b);
            cairo_pattern_add_color_stop_rgb(g, 1, high.r, high.g, high.b);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
}
