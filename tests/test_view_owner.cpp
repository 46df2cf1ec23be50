// The view transform owns the scale: the drawing files place through a View's positions, boxes
// and lengths and never read its scale or origin, derive them from a size or multiply by a scale
// themselves, read from the files' code.

#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// the files that draw in the game's coordinates: every file of the rules' drawing (the states and
// the frame, the road scene, the primitives), the raster and the cover map
const char* const DRAWING_FOLDERS[] = {"src/game", "src/scene"};
const char* const DRAWING_FILES[]   = {"src/render/raster.cpp", "src/render/cover.cpp"};

// what reads the scale or the origin of a View (or of the cover map's) rather than asking it, or
// derives them from a size itself
const char* const OWN_ARITHMETIC[] = {".scale",        "->scale",        ".origin",
                                      "->origin",      "screen_origin(", "view_for(",
                                      "height_scale(", "picture_width("};

bool name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// whether `word` stands at `at` in `code` as a whole: a name's neighbours are no part of a longer
// one
bool whole(const std::string& code, size_t at, const std::string& word) {
    size_t end  = at + word.size();
    bool starts = !name_char(word.front()) || at == 0 || !name_char(code[at - 1]);
    bool ends   = word.back() == '(' || end == code.size() || !name_char(code[end]);
    return starts && ends;
}

// whether `code` multiplies or divides by a name `scale` (x * scale, scale * w, y /= scale): the
// view's arithmetic done by hand, whatever the scale was taken from
bool by_a_scale(const std::string& code) {
    const std::string word = "scale";
    for (size_t at = code.find(word); at != std::string::npos; at = code.find(word, at + 1)) {
        if (!whole(code, at, word)) continue;
        size_t before = at == 0 ? std::string::npos : code.find_last_not_of(' ', at - 1);
        size_t after  = code.find_first_not_of(' ', at + word.size());
        char b        = before == std::string::npos ? ' ' : code[before];
        if (b == '=' && before > 0) b = code[before - 1]; // *= and /=
        char a = after == std::string::npos ? ' ' : code[after];
        if (b == '*' || b == '/' || a == '*' || a == '/') return true;
    }
    return false;
}

// "name:line: text" for each line read from `in` whose code (before any // comment, so a comment
// may speak of the scale) reads, derives or multiplies by a scale or an origin itself
std::vector<std::string> own_arithmetic(const std::string& name, std::istream& in) {
    std::vector<std::string> found;
    std::string line;
    for (int n = 1; std::getline(in, line); n++) {
        std::string code = line.substr(0, line.find("//"));
        bool reads       = by_a_scale(code);
        for (std::string word : OWN_ARITHMETIC)
            for (size_t at = code.find(word); at != std::string::npos && !reads;
                 at        = code.find(word, at + 1))
                reads = whole(code, at, word);
        if (reads) found.push_back(name + ":" + std::to_string(n) + ": " + line);
    }
    return found;
}

// the drawing files, each named from the repository root
std::vector<std::string> drawing_files() {
    std::vector<std::string> names(std::begin(DRAWING_FILES), std::end(DRAWING_FILES));
    for (const char* folder : DRAWING_FOLDERS)
        if (fs::is_directory(folder))
            for (const auto& e : fs::directory_iterator(folder))
                if (e.path().extension() == ".cpp") names.push_back(e.path().string());
    return names;
}

} // namespace

TEST(ViewOwner, TheCheckFindsAScaleReadOutsideTheView) {
    struct Case {
        const char* text;
        size_t found; // lines that read a scale or an origin
    };
    const Case cases[] = {
        {"    double s = view_of(bg).scale;\n", 1},
        {"    SDL_Rect at = {b.left + v.origin, b.top, b.w, b.h};\n", 1},
        {"    trapezoid_rows(cover.cols, cover.h, fx0 * cover.scale, fy);\n", 1},
        {"    SDL_Rect at = {left + screen_origin(dst), top};\n", 1},
        {"    double s = p->scale * 2;\n", 1},
        {"    Box b = v.box(x, y, w, h); // not v.scale itself\n", 0},
        {"    double scale = 1.5 * near;\n    obj(s, img, x, y, scale);\n", 0},
        {"    int n = car.scaled_size + v.origins;\n", 0},
        {"    x = x * scale;\n", 1},
        {"    int w = to_pixel(scale * img->w);\n", 1},
        {"    y /= scale;\n", 1},
        {"    double scale = height_scale(dst->h);\n", 1},
        {"    View v = view_for(dst->w, dst->h, true);\n", 1},
        {"    int w = picture_width(v.length(1));\n", 1},
        {"    obj(screen, img, x, y, 0.05 + scale);\n", 0},
        {"    double s = car_scale(i) * 2, w = to_pixel(upscale(x));\n", 0},
    };
    for (const auto& c : cases) {
        std::istringstream text(c.text);
        EXPECT_EQ(own_arithmetic("f.cpp", text).size(), c.found) << c.text;
    }
}

TEST(ViewOwner, NoDrawingFileReadsTheScaleOrTheOriginItself) {
    std::vector<std::string> names = drawing_files();
    ASSERT_GT(names.size(), std::size(DRAWING_FILES)) << "the tests run from the repository root";
    for (const std::string& name : names) {
        ASSERT_TRUE(fs::is_regular_file(name)) << name;
        std::ifstream file(name);
        for (const std::string& line : own_arithmetic(name, file))
            ADD_FAILURE() << line << "  (ask the View: x, y, length, box, rect, columns)";
    }
}
