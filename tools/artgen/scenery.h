// Shared ground of the scenery pictures: extra colours, outlines, smooth paths, value noise
// and the shaded rock pieces the cliffs are built from.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <vector>

#include "art.h"

// colours the scenery adds to the game palette
constexpr Rgb CLOUD       = rgb8(255, 255, 255);
constexpr Rgb CLOUD_SHADE = rgb8(200, 222, 236); // cloud undersides
constexpr Rgb HILL_FAR    = rgb8(150, 184, 206); // far range, half lost in the haze
constexpr Rgb HILL_NEAR   = rgb8(92, 146, 118);  // wooded headlands across the bay
constexpr Rgb GRASS_DARK  = rgb8(58, 122, 52);
constexpr Rgb GRASS_LIGHT = rgb8(150, 204, 96);
constexpr Rgb SAND_DARK   = rgb8(196, 164, 110);
constexpr Rgb STONE_LIGHT = rgb8(226, 192, 140); // sunlit sandstone
constexpr Rgb STONE_RED   = rgb8(186, 116, 78);  // rust-coloured strata
constexpr Rgb STEEL       = rgb8(196, 204, 212); // galvanised rail
constexpr Rgb VELVET      = rgb8(150, 16, 28);
constexpr Rgb GOLD        = rgb8(236, 186, 64);
constexpr Rgb GOLD_DARK   = rgb8(150, 98, 24);

struct Pt {
    double x, y;
};

// strokes the current path (kept) with the dark outline colour
void outline(cairo_t* cr, double width);
// a closed curve through every point (Catmull-Rom), or straight edges between them
void smooth_path(cairo_t* cr, const std::vector<Pt>& pts);
void poly_path(cairo_t* cr, const std::vector<Pt>& pts);
// breaks each edge of a closed outline into rugged pieces, `depth` halvings deep
std::vector<Pt> rugged(const std::vector<Pt>& pts, int depth, double jag, Rng& rng);

// smooth value noise in about -1..1, and a few octaves of it
double noise(double x, double y, uint32_t seed);
double fbm(double x, double y, uint32_t seed, int octaves = 4);

// a rock piece: fills the current path of `cr` with shaded, layered sandstone lit from the
// upper left, then outlines it; `layer` is the height of one stratum in pixels
void shaded_rock(cairo_t* cr, uint32_t seed, double layer, Rgb base);
// a clump of grass blades standing at (x, y), `size` pixels tall
void grass_tuft(cairo_t* cr, double x, double y, double size, Rng& rng);
