// Loading the text face at its three sizes and every picture, each checked as it is loaded.

#include "assets/assets.h"

#include <SDL_image.h>

#include "assets/check.h"
#include "render/scaler.h"

SDL_Surface* img_title = nullptr;
SDL_Surface* img_bg    = nullptr;
SDL_Surface* img_sea   = nullptr;
SDL_Surface* img_maku  = nullptr;
SDL_Surface* img_obj[OBJ_CODES];
SDL_Surface* img_car[CAR_IMAGES];

TTF_Font* fnt_s = nullptr;
TTF_Font* fnt_m = nullptr;
TTF_Font* fnt_l = nullptr;

namespace {

// The face's pixel size is 72% of the nominal size, truncated: 28, 36 and 86. At these sizes
// every text sits inside the window where the game puts it: "100'00.00" (126 pixels) centred
// at x 80, "time 100'00.00" (192) at x 100, "Thank you for your playing!" (475) at x 400.
constexpr int font_px(int nominal) { return nominal * 72 / 100; }
constexpr int FONT_PX_S = font_px(40);
constexpr int FONT_PX_M = font_px(50);
constexpr int FONT_PX_L = font_px(120);

// every letter the game writes, drawn once so a damaged face is found at start-up
constexpr const char* ALL_LETTERS = "0123456789'./:!?[] abcdefghijklmnopqrstuvwxyz"
                                    "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

bool open_font(TTF_Font*& f, int px, std::string& error) {
    f = TTF_OpenFont(FONT_FILE, px);
    if (!f) {
        error = std::string(FONT_FILE) + ": " + TTF_GetError();
        return false;
    }
    SDL_Surface* probe = TTF_RenderUTF8_Blended(f, ALL_LETTERS, {255, 255, 255, 255});
    if (!probe) {
        error = std::string(FONT_FILE) + ": the face cannot draw the game's letters";
        return false;
    }
    SDL_FreeSurface(probe);
    return true;
}

bool load(SDL_Surface*& img, const std::string& path, bool opaque, std::string& error) {
    img = load_picture(path.c_str(), opaque, error);
    return img != nullptr;
}

} // namespace

SDL_Surface* load_picture(const char* path, bool opaque, std::string& error) {
    if (!check_png(path, error)) return nullptr;
    SDL_Surface* raw = IMG_Load(path);
    if (!raw) {
        error = std::string(path) + ": " + IMG_GetError();
        return nullptr;
    }
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!img) {
        error = std::string(path) + ": " + SDL_GetError();
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(img, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return img;
}

bool load_assets(std::string& error) {
    if (!check_ttf(FONT_FILE, error)) return false;
    if (!open_font(fnt_s, FONT_PX_S, error) || !open_font(fnt_m, FONT_PX_M, error) ||
        !open_font(fnt_l, FONT_PX_L, error))
        return false;
    if (!load(img_title, TITLE_FILE, false, error) || !load(img_bg, BG_FILE, true, error) ||
        !load(img_sea, SEA_FILE, false, error) || !load(img_maku, MAKU_FILE, true, error))
        return false;
    for (int code = 1; code < OBJ_CODES; code++) {
        if (!load(img_obj[code], OBJ_FILES[code], false, error)) return false;
        prepare_picture(img_obj[code]);
    }
    for (int e = 0; e < CAR_IMAGES; e++) {
        if (!load(img_car[e], car_file(e), false, error)) return false;
        prepare_picture(img_car[e]);
    }
    return true;
}
