// The finer pictures' loading thread: each file decoded and its detail made apart from the picture
// (render/scaler.h's make_detail), a stop asked for looked at between files; what it made is given
// to the pictures only when taken.

#include "assets/detail_loading.h"

#include <SDL.h>
#include <atomic>
#include <iterator>
#include <thread>
#include <vector>

#include "assets/assets.h"
#include "assets/png_pixels.h"
#include "render/kept_pictures.h"
#include "render/scaler.h"
#include "system/whole_file.h"

namespace {

constexpr int FINEST = DETAILS[std::size(DETAILS) - 1];

// one picture's detail, made on the loading thread
struct Made {
    SDL_Surface** img;
    MadeDetail* detail = nullptr;    // or, for the curtain (see PictureFile::later):
    std::vector<unsigned char> file; // its detailed file as read, its detail made when asked for
    double only_at = 0;              // see attach_detail
};

struct Loading {
    std::thread worker;
    std::atomic<bool> stop{false}, ended{false};
    int asked               = 0;
    double scale            = 0;
    void (*between_files)() = nullptr;
    // the loading thread's until `ended`
    int taken = 1;
    std::string said;
    std::vector<Made> made;
};
Loading loading;

// the curtain's detailed file, kept as read for its detail made later
std::vector<unsigned char> later_bytes;

// the curtain's finer picture decoded from later_bytes, on the thread that makes its detail,
// straight into the pixels that become the detail (31 MB at 4x, held once)
bool decode_later(const void* from, LoadedPixels& out) {
    auto* bytes = static_cast<const std::vector<unsigned char>*>(from);
    return png_pixels(bytes->data(), bytes->size(), DETAILED_MAX_BYTES, out);
}

// The detail of picture `f` from its file at `path`, `d` times its size, into `m`; an empty error
// when it could be made.
std::string make_one(const PictureFile& f, const std::string& path, int d, Made& m) {
    std::string error;
    SDL_Surface* fine = load_picture(path.c_str(), f.opaque, error, DETAILED_MAX_BYTES);
    if (!fine) return error;
    SDL_Surface* img      = *f.img; // its size alone is read: it is the drawing thread's
    std::string not_times = path + ": not " + std::to_string(d) + " times the size of " + f.path;
    m.only_at             = f.at_screen_scale ? loading.scale : 0;
    if (fine->w != d * img->w || fine->h != d * img->h)
        error = not_times;
    else if (f.later) {
        if (read_whole_file(path.c_str(), DETAILED_MAX_BYTES, m.file).problem != ReadProblem::NONE)
            error = path + ": cannot be read again";
    } else if (!(m.detail = make_detail(img->w, img->h, fine, m.only_at)))
        error = not_times;
    SDL_FreeSurface(fine);
    return error;
}

void forget_made() {
    for (Made& m : loading.made)
        free_made_detail(m.detail);
    loading.made.clear();
}

// the loading thread: the set asked for, or the one below it, down to none
void load_sets() {
    std::vector<PictureFile> files = picture_files();
    std::string left_out, why; // the sets left out so far ("4x and at 2x") and why, for one line
    for (int d = loading.asked; d >= 2 && !loading.stop; d /= 2) {
        std::string error;
        for (const PictureFile& f : files) {
            if (f.img == &img_obj[1]) continue; // never drawn (its file is code 5's, checked there)
            if (loading.stop) break;
            loading.made.push_back({f.img, nullptr, {}, 0});
            error = make_one(f, detail_file(f.path, d), d, loading.made.back());
            if (loading.between_files) loading.between_files();
            if (!error.empty()) break;
        }
        if (error.empty() && !loading.stop) {
            loading.taken = d;
            break;
        }
        forget_made();
        if (loading.stop) break;
        left_out += (left_out.empty() ? "" : " and at ") + std::to_string(d) + "x";
        why += (why.empty() ? "" : "; ") + error;
        loading.said = "the pictures at " + left_out + " are left out (" + why + "); " +
                       (d > 2 ? "taking those at 2x" : "taking the pictures at their own size");
    }
    loading.ended = true;
}

} // namespace

void start_loading_detail(int detail, double scale, void (*between_files)()) {
    stop_loading_detail();
    loading.asked = detail, loading.scale = scale, loading.between_files = between_files;
    loading.taken = 1;
    loading.said.clear();
    // before any frame keeps pictures at the scale that needs the set
    if (detail == FINEST) limit_kept_pool(BESIDE_FINEST_PAGES);
    loading.worker = std::thread(load_sets);
}

bool loading_detail() { return loading.worker.joinable(); }

bool detail_ready() { return loading.worker.joinable() && loading.ended; }

bool detail_loading_stopped() { return loading.stop; }

namespace {

// what the loading thread, ended and joined, made: given to the pictures
int give_loaded(std::string& said) {
    for (Made& m : loading.made) {
        if (m.detail) {
            give_made_detail(*m.img, m.detail);
            continue;
        }
        drop_detail(*m.img); // the detail to come given up: nothing reads later_bytes now
        later_bytes.swap(m.file);
        attach_detail_later(*m.img, decode_later, &later_bytes, m.only_at);
    }
    loading.made.clear(); // every detail has changed hands
    if (loading.taken == 1 && loading.asked >= 2)
        for (const PictureFile& f : picture_files())
            drop_detail(*f.img);
    limit_kept_pool(loading.taken == FINEST ? BESIDE_FINEST_PAGES : MAX_KEPT_PAGES);
    said          = loading.said;
    loading.ended = false;
    return loading.taken;
}

} // namespace

bool take_loaded_detail(int& detail, std::string& said) {
    if (!detail_ready()) return false;
    loading.worker.join(); // it has ended
    detail = give_loaded(said);
    return true;
}

void stop_loading_detail() {
    loading.stop = true;
    if (loading.worker.joinable()) loading.worker.join();
    forget_made();
    loading.stop = false, loading.ended = false;
}

int load_detail(int detail, std::string& said, void (*between_files)(), double scale) {
    start_loading_detail(detail, scale, between_files);
    loading.worker.join();
    std::string lines;
    int taken = give_loaded(lines);
    if (!lines.empty()) said += (said.empty() ? "" : "\n") + lines;
    return taken;
}

void end_detail_threads() {
    stop_loading_detail();
    if (img_maku) drop_detail(img_maku);
}
