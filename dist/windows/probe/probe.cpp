// The Windows prefix's check: every library the game links (SDL2 with its image, mixer and ttf
// libraries, libpng, zlib) and GoogleTest, cross-built against it and run under Wine.
// Usage: probe.exe (from the repository root, which has the game's font, sounds and icons)

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <cstdio>
#include <gtest/gtest.h>
#include <png.h>
#include <vector>
#include <zlib.h>

namespace {

constexpr const char* ICON  = "dist/icons/tolvo-racer-32.png";
constexpr const char* FONT  = "font/freesansbold.ttf";
constexpr const char* MUSIC = "sound_pr/bgm_0.ogg";
constexpr int ICON_SIZE     = 32; // pixels a side

// a file's bytes, none when it cannot be read
std::vector<unsigned char> bytes_of(const char* path) {
    std::vector<unsigned char> data;
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (file == nullptr) return data;
    Sint64 size = SDL_RWsize(file);
    if (size > 0) {
        data.resize(size_t(size));
        if (SDL_RWread(file, data.data(), 1, data.size()) != data.size()) data.clear();
    }
    SDL_RWclose(file);
    return data;
}

void print_version(const char* name, const SDL_version& v) {
    std::printf("%-12s %d.%d.%d\n", name, v.major, v.minor, v.patch);
}

// each library as loaded, against the headers it was compiled with
TEST(Prefix, VersionsAsCompiled) {
    SDL_version sdl, headers;
    SDL_GetVersion(&sdl);
    SDL_VERSION(&headers);
    print_version("SDL2", sdl);
    print_version("SDL2_image", *IMG_Linked_Version());
    print_version("SDL2_mixer", *Mix_Linked_Version());
    print_version("SDL2_ttf", *TTF_Linked_Version());
    std::printf("%-12s %s\n", "libpng", png_get_libpng_ver(nullptr));
    std::printf("%-12s %s\n", "zlib", zlibVersion());
    EXPECT_EQ(SDL_VERSIONNUM(sdl.major, sdl.minor, sdl.patch),
              SDL_VERSIONNUM(headers.major, headers.minor, headers.patch));
    const SDL_version* image = IMG_Linked_Version();
    EXPECT_EQ(
        SDL_VERSIONNUM(image->major, image->minor, image->patch),
        SDL_VERSIONNUM(SDL_IMAGE_MAJOR_VERSION, SDL_IMAGE_MINOR_VERSION, SDL_IMAGE_PATCHLEVEL));
    EXPECT_EQ(png_access_version_number(), png_uint_32(PNG_LIBPNG_VER));
    EXPECT_STREQ(zlibVersion(), ZLIB_VERSION);
}

// the game's icon through libpng's simplified reader and through SDL_image, pixel for pixel
TEST(Prefix, PngReadBothWays) {
    std::vector<unsigned char> file = bytes_of(ICON);
    ASSERT_FALSE(file.empty()) << SDL_GetError();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, file.data(), file.size()))
        << image.message;
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
    ASSERT_EQ(image.width, png_uint_32(ICON_SIZE));

    SDL_Surface* loaded = IMG_Load(ICON);
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    ASSERT_NE(rgba, nullptr) << SDL_GetError();
    int differ = 0;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w * 4; ++x)
            differ += row[x] != pixels[size_t(y * ICON_SIZE * 4 + x)];
    }
    EXPECT_EQ(differ, 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
}

TEST(Prefix, ZlibRoundTrip) {
    const char text[] = "tolvo tolvo tolvo tolvo tolvo tolvo tolvo";
    std::vector<Bytef> packed(compressBound(sizeof text));
    uLongf packed_size = packed.size();
    ASSERT_EQ(
        compress(packed.data(), &packed_size, reinterpret_cast<const Bytef*>(text), sizeof text),
        Z_OK);
    char back[sizeof text] = {};
    uLongf back_size       = sizeof back;
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(back), &back_size, packed.data(), packed_size),
              Z_OK);
    EXPECT_STREQ(back, text);
}

// an 800 by 600 window with its surface, a line of the game's font drawn, the race music loaded
// and played a moment into whatever audio driver SDL_AUDIODRIVER names
TEST(Prefix, WindowFontAndMusic) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0) << SDL_GetError();
    std::printf("%-12s %s, %s\n", "drivers", SDL_GetCurrentVideoDriver(),
                SDL_GetCurrentAudioDriver());
    SDL_Window* window =
        SDL_CreateWindow("probe", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 800, 600, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    EXPECT_EQ(surface->w, 800);

    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    int major = 0, minor = 0, patch = 0;
    TTF_GetFreeTypeVersion(&major, &minor, &patch);
    std::printf("%-12s %d.%d.%d\n", "FreeType", major, minor, patch);
    TTF_Font* font = TTF_OpenFont(FONT, 24);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Tolvo Racer", SDL_Color{255, 255, 255, 255});
    ASSERT_NE(line, nullptr) << TTF_GetError();
    EXPECT_GT(line->w, line->h);
    EXPECT_EQ(SDL_BlitSurface(line, nullptr, surface, nullptr), 0);
    EXPECT_EQ(SDL_UpdateWindowSurface(window), 0);

    EXPECT_EQ(Mix_Init(MIX_INIT_OGG), MIX_INIT_OGG) << Mix_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    Mix_Music* music = Mix_LoadMUS(MUSIC);
    ASSERT_NE(music, nullptr) << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(music), MUS_OGG);
    EXPECT_EQ(Mix_PlayMusic(music, 0), 0) << Mix_GetError();
    SDL_Delay(200);
    EXPECT_EQ(Mix_PlayingMusic(), 1);

    Mix_HaltMusic();
    Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_FreeSurface(line);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_DestroyWindow(window);
    SDL_Quit();
}

} // namespace

// SDL2main's WinMain calls this, sdl2's flags renaming it SDL_main
int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
