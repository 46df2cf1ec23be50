// The kept texts: a small table searched in full, the text asked for least recently making way.

#include "render/text_cache.h"

#include <array>
#include <string>
#include <utility>

namespace {

struct Kept {
    std::string text;
    TTF_Font* fnt     = nullptr;
    Uint32 rgb        = 0;
    SDL_Surface* img  = nullptr;
    unsigned long use = 0; // when it was last asked for; 0 for an empty place
};

std::array<Kept, TEXT_CACHE> kept;
unsigned long asked = 0; // texts asked for so far

Uint32 rgb_of(Colour c) { return Uint32(c.r) << 16 | c.g << 8 | c.b; }

} // namespace

SDL_Surface* rendered_text(const char* txt, Colour col, TTF_Font* fnt) {
    Uint32 rgb  = rgb_of(col);
    Kept* spare = &kept[0];
    asked++;
    for (Kept& k : kept) {
        if (k.use && k.fnt == fnt && k.rgb == rgb && k.text == txt) {
            k.use = asked;
            return k.img;
        }
        if (k.use < spare->use) spare = &k;
    }
    SDL_Surface* img = TTF_RenderUTF8_Blended(fnt, txt, {col.r, col.g, col.b, 255});
    if (!img) return nullptr; // an empty text draws nothing and is not kept
    if (spare->img) SDL_FreeSurface(spare->img);
    *spare = {txt, fnt, rgb, img, asked};
    return img;
}

void forget_texts() {
    for (Kept& k : kept) {
        if (k.img) SDL_FreeSurface(k.img);
        Kept none;
        std::swap(k, none); // the text's own memory goes too, not only its characters
    }
}
