// The loaded pictures and fonts, held for the whole run, and their loading (the crash sound and
// the music are the sound layer's, audio.h).
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include "assets/check.h" // PICTURE_MAX_BYTES
#include "assets/files.h"

extern SDL_Surface* img_title;
extern SDL_Surface* img_bg;
extern SDL_Surface* img_sea;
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

// Opens the fonts and loads every picture. On a file that cannot be loaded it says which and
// why in `error` and returns false: the first such file in the game's order (the face, then the
// title, background, sea, curtain, roadside objects and cars), whatever the order of loading.
// For tests, benchmarks and the scene tool: the game loads in two halves, below.
bool load_assets(std::string& error);

// load_assets in two halves, so the caller can do other work while worker threads load (nothing
// else may touch the fonts or pictures meanwhile): the start returns at once; the finish helps
// load what is left, waits for the workers and says what load_assets would.
void load_assets_start();
bool load_assets_finish(std::string& error);
// Loads the detailed set of every picture drawn `detail` times as finely (2 or 4, see files.h)
// and gives each picture that detail (render/scaler.h's attach_detail), each file checked as the
// others are. A missing or damaged file (or one not `detail` times its picture's size) leaves
// that set out, and the set below is tried, down to none: `said` is then one line naming the
// sets left out and the file of each. The detail loaded: 4, 2, or 1 for none; beside the finest the
// kept pool is bounded smaller (render/kept_pictures.h's BESIDE_FINEST_PAGES). Call after
// load_assets. (Roadside code 1, never drawn, is given none: its file is code 5's, and checked
// there.) `between_files`, when given, is called after each file (a set of large files takes
// seconds: the caller's window is kept answered meanwhile). `scale`, when given, is the screen's
// scale the pictures drawn only at the screen's scale (the title, the backgrounds, the sea, the
// curtain) are made ready for: their other halvings are made when first drawn from (see
// render/scaler.h's attach_detail).
int load_detail(int detail, std::string& said, void (*between_files)() = nullptr, double scale = 0);
// Gives back the detail of every picture but the curtain (load_detail gives it again).
void drop_detail_but_curtain();

// Stops a loading under way after the files being loaded and waits for it (leaving the game's
// fonts and pictures partly loaded): for an early end.
void load_assets_stop();
