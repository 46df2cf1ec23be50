// Loading the text face at its three sizes and every picture, each checked as it is loaded, on
// worker threads: the pictures are independent of one another, the face's sizes share a library.

#include "assets/assets.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <thread>
#include <vector>

#include "assets/check.h"
#include "assets/png_pixels.h"
#include "assets/scaled_faces.h"
#include "assets/whole_file.h"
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

struct PictureFile {
    SDL_Surface** img;
    std::string path;
    bool opaque; // copied without blending; every other picture is prepared (see scaler.h) as
                 // it is loaded, so no frame pays for its halvings and rows
    bool at_screen_scale = false; // drawn only at the screen's scale (copy_picture)
    bool later           = false; // shown only at the end: its detail made when asked for
};

// every picture, in the game's order: a broken one is named before any that follows it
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
    std::vector<std::thread> workers;
};
Loading loading;

// the curtain's detailed file, kept as read for its detail made later (see load_detail)
std::vector<unsigned char> later_bytes;

// the curtain's finer picture decoded from later_bytes, on the thread that makes its detail,
// straight into the pixels that become the detail (31 MB at 4x, held once)
bool decode_later(const void* from, LoadedPixels& out) {
    auto* bytes = static_cast<const std::vector<unsigned char>*>(from);
    return png_pixels(bytes->data(), bytes->size(), DETAILED_MAX_BYTES, out);
}

// whether `fine` is `d` times the size of `img`
bool times_the_size(SDL_Surface* fine, SDL_Surface* img, int d) {
    return fine->w == d * img->w && fine->h == d * img->h;
}

// Gives `img` the detail of `fine` (loaded from `path`, at `d` times its size) now, or when it is
// shown only at the end, once asked for; an empty error when it could.
std::string give_detail(const PictureFile& f, SDL_Surface* fine, const std::string& path, int d,
                        double scale) {
    std::string not_times = path + ": not " + std::to_string(d) + " times the size of " + f.path;
    double only_at        = f.at_screen_scale ? scale : 0;
    if (!times_the_size(fine, *f.img, d)) return not_times;
    if (!f.later) return attach_detail(*f.img, fine, only_at) ? "" : not_times;
    drop_detail(*f.img); // nothing reads later_bytes now
    FileRead r = read_whole_file(path.c_str(), DETAILED_MAX_BYTES, later_bytes);
    if (r.problem != ReadProblem::NONE) return path + ": cannot be read again";
    attach_detail_later(*f.img, decode_later, &later_bytes, only_at);
    return "";
}

bool run_job(size_t job) {
    std::string& error = loading.error[job];
    if (job == 0) return load_fonts(error);
    const PictureFile& f = loading.files[job - 1];
    *f.img               = load_picture(f.path.c_str(), f.opaque, error);
    if (*f.img && !f.opaque) prepare_picture(*f.img);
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

void load_assets_start() {
    load_assets_stop();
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

namespace {

// `d`, the set taken, with the kept pool bounded beside it (render/kept_pictures.h)
int with_pool_for(int d) {
    limit_kept_pool(d == DETAILS[std::size(DETAILS) - 1] ? BESIDE_FINEST_PAGES : MAX_KEPT_PAGES);
    return d;
}

} // namespace

int load_detail(int detail, std::string& said, void (*between_files)(), double scale) {
    std::vector<PictureFile> files = picture_files();
    std::string left_out, why; // the sets left out so far ("4x and at 2x") and why, for one line
    for (int d = detail; d >= 2; d /= 2) {
        std::string error;
        for (const PictureFile& f : files) {
            if (f.img == &img_obj[1]) continue; // never drawn (its file is code 5's, checked there)
            std::string path  = detail_file(f.path, d);
            SDL_Surface* fine = load_picture(path.c_str(), f.opaque, error, DETAILED_MAX_BYTES);
            if (fine) error = give_detail(f, fine, path, d, scale);
            bool attached = fine && error.empty();
            if (fine) SDL_FreeSurface(fine);
            if (between_files) between_files();
            if (!attached) break;
        }
        if (error.empty()) return with_pool_for(d);
        for (const PictureFile& f : files)
            drop_detail(*f.img);
        left_out += (left_out.empty() ? "" : " and at ") + std::to_string(d) + "x";
        why += (why.empty() ? "" : "; ") + error;
        said = "the pictures at " + left_out + " are left out (" + why + "); " +
               (d > 2 ? "taking those at 2x" : "taking the pictures at their own size");
    }
    return with_pool_for(1);
}

void drop_detail_but_curtain() {
    for (const PictureFile& f : picture_files())
        if (f.img != &img_maku && *f.img) drop_detail(*f.img);
}
