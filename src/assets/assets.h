// The loaded pictures and fonts, held for the whole run, and their loading (the crash sound and
// the music are the sound layer's, audio.h).
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <string>
#include <vector>

#include "assets/check.h" // PICTURE_MAX_BYTES
#include "assets/files.h"

extern SDL_Surface* img_title;
extern SDL_Surface* img_bg;
extern SDL_Surface* img_sea;
constexpr int SEA_INSET = 780; // the sea hangs from a point this far into its width, left to right
extern SDL_Surface* img_maku;
extern SDL_Surface* img_obj[OBJ_CODES];  // by roadside object code; [0] empty
extern SDL_Surface* img_car[CAR_IMAGES]; // kind * 7 + steering frame

extern TTF_Font* fnt_s; // the text face at nominal size 40
extern TTF_Font* fnt_m; // 50
extern TTF_Font* fnt_l; // 120

// The face's pixel size is 72% of the nominal size, truncated: 28, 36 and 86. At these sizes
// every text sits inside the window where the game puts it: "100'00.00" (126 pixels) centred
// at x 80, "time 100'00.00" (192) at x 100, "Thank you for your playing!" (475) at x 400.
constexpr int font_px(int nominal) { return nominal * 72 / 100; }
constexpr int FONT_PX_S = font_px(40);
constexpr int FONT_PX_M = font_px(50);
constexpr int FONT_PX_L = font_px(120);

// Loads a picture converted to the screen's 32-bit ARGB format; opaque pictures copy without
// blending, the others blend their per-pixel transparency. Null when it cannot be loaded, with
// the reason in `error`.
// (`max_bytes`, decoded: see check_png)
SDL_Surface* load_picture(const char* path, bool opaque, std::string& error,
                          uint64_t max_bytes = PICTURE_MAX_BYTES);

// A picture's file and how the game draws it.
struct PictureFile {
    SDL_Surface** img;
    std::string path;
    bool opaque; // copied without blending; every other picture is prepared (see scaler.h) as
                 // it is loaded, so no frame pays for its halvings and rows
    bool at_screen_scale = false; // drawn only at the screen's scale (copy_picture)
    bool later           = false; // shown only at the end: its detail made when asked for
};
// every picture, in the game's order: a broken one is named before any that follows it
std::vector<PictureFile> picture_files();

// Opens the fonts and loads every picture. On a file that cannot be loaded it says which and
// why in `error` and returns false: the first such file in the game's order (the face, then the
// title, background, sea, curtain, roadside objects and cars), whatever the order of loading.
// For tests, benchmarks and the scene tool: the game loads in two halves, below.
bool load_assets(std::string& error);

// load_assets in two halves, so the caller can do other work while worker threads load (nothing
// else may touch the fonts or pictures meanwhile): the start returns at once; the finish helps
// load what is left, waits for the workers and says what load_assets would. `every_halving`
// prepares the opaque pictures too, for a screen drawn at a scale: its first frame draws the
// background from its halvings, which would otherwise cost that frame 8 ms at 3840x2160.
void load_assets_start(bool every_halving = false);
bool load_assets_finish(std::string& error);
// Gives back the detail of every picture but the curtain (load_detail gives it again).
void drop_detail_but_curtain();

// Stops a loading under way after the files being loaded and waits for it (leaving the game's
// fonts and pictures partly loaded): for an early end.
void load_assets_stop();
