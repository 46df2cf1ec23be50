// Loading the text face at its three sizes and every picture, each checked as it is loaded, on
// worker threads: the pictures are independent of one another, the face's sizes share a library.

#include "assets/assets.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "assets/check.h"
#include "assets/png_pixels.h"
#include "assets/scaled_faces.h"
#include "render/kept_pictures.h"
#include "render/kept_texts.h"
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

bool load_fonts(std::string& error) {
    return check_ttf(FONT_FILE, error) && open_font(fnt_s, FONT_PX_S, error) &&
           open_font(fnt_m, FONT_PX_M, error) && open_font(fnt_l, FONT_PX_L, error);
}

constexpr unsigned MAX_LOADERS = 8; // worker threads, at most one a core

enum JobState : char { JOB_WAITING, JOB_LOADED, JOB_FAILED };

// The loading under way: job 0 is the face, job i the picture files[i - 1]. Each worker takes
// the next job not yet taken, so when one fails every job before it has been taken and will
// finish: no job is taken after a failure, and the first failed job is the one to name.
struct Loading {
    std::vector<PictureFile> files;
    std::vector<JobState> state; // each job's outcome has a place of its own
    std::vector<std::string> error;
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    bool every_halving = false; // the opaque pictures prepared too (load_assets_start)
    std::vector<std::thread> workers;
};
Loading loading;

bool run_job(size_t job) {
    std::string& error = loading.error[job];
    if (job == 0) return load_fonts(error);
    const PictureFile& f = loading.files[job - 1];
    *f.img               = load_picture(f.path.c_str(), f.opaque, error);
    // the curtain too: it is given its finer picture's thread between two frames, which then
    // need not make its halvings
    if (*f.img && (!f.opaque || f.later || loading.every_halving)) prepare_picture(*f.img);
    return *f.img != nullptr;
}

void take_jobs() {
    for (size_t job; !loading.stop && (job = loading.next++) < loading.state.size();) {
        bool ok            = run_job(job);
        loading.state[job] = ok ? JOB_LOADED : JOB_FAILED;
        if (!ok) loading.stop = true;
    }
}

} // namespace

std::vector<PictureFile> picture_files() {
    std::vector<PictureFile> files = {
        {&img_title, TITLE_FILE, false, true},
        {&img_bg, BG_FILE, true, true},
        {&img_sea, SEA_FILE, false, true},
        {&img_maku, MAKU_FILE, true, true, true},
    };
    for (int code = 1; code < OBJ_CODES; code++)
        files.push_back({&img_obj[code], OBJ_FILES[code], false});
    for (int e = 0; e < CAR_IMAGES; e++)
        files.push_back({&img_car[e], car_file(e), false});
    return files;
}

SDL_Surface* load_picture(const char* path, bool opaque, std::string& error, uint64_t max_bytes) {
    std::vector<unsigned char> bytes;
    if (!check_png(path, error, max_bytes, bytes)) return nullptr;
    std::string why;
    SDL_Surface* img = png_surface(bytes.data(), bytes.size(), why);
    if (!img) {
        error = std::string(path) + ": the picture is damaged (" + why + ")";
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(img, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return img;
}

void load_assets_start(bool every_halving) {
    load_assets_stop();
    loading.every_halving = every_halving;
    close_scaled_faces();
    forget_texts(); // the faces are opened anew
    loading.files = picture_files();
    loading.state.assign(loading.files.size() + 1, JOB_WAITING);
    loading.error.assign(loading.files.size() + 1, "");
    loading.next     = 0;
    loading.stop     = false;
    unsigned loaders = std::clamp(std::thread::hardware_concurrency(), 1u, MAX_LOADERS);
    for (unsigned i = 0; i < loaders; i++)
        loading.workers.emplace_back(take_jobs);
}

bool load_assets_finish(std::string& error) {
    take_jobs(); // this thread lends a hand with what is left
    load_assets_stop();
    for (size_t job = 0; job < loading.state.size(); job++)
        if (loading.state[job] != JOB_LOADED) {
            error = loading.state[job] == JOB_FAILED ? loading.error[job] : "loading was stopped";
            return false;
        }
    if (loading.state.empty()) return false;
    for (TTF_Font* f : {fnt_s, fnt_m, fnt_l})
        keep_texts_of(f);
    return true;
}

void load_assets_stop() {
    loading.stop = true;
    for (std::thread& t : loading.workers)
        t.join();
    loading.workers.clear();
}

bool load_assets(std::string& error) {
    load_assets_start();
    return load_assets_finish(error);
}

void drop_detail_but_curtain() {
    for (const PictureFile& f : picture_files())
        if (f.img != &img_maku && *f.img) drop_detail(*f.img);
}
