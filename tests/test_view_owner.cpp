// The view transform owns the scale: the drawing files place through a View's positions, boxes
// and lengths and never read its scale or origin themselves, read from the files' code.

#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// the files that draw in the game's coordinates: the primitives, the road, the scenery, the map
const char* const DRAWING_FILES[] = {"src/scene/draw.cpp", "src/render/raster.cpp",
                                     "src/scene/road.cpp", "src/scene/scenery.cpp",
                                     "src/render/cover.cpp"};

// what reads the scale or the origin of a View (or of the cover map's) rather than asking it
const char* const OWN_ARITHMETIC[] = {".scale", "->scale", ".origin", "->origin", "screen_origin("};

// "name:line: text" for each line read from `in` whose code (before any // comment, so a comment
// may speak of the scale) reads a scale or an origin itself
std::vector<std::string> own_arithmetic(const std::string& name, std::istream& in) {
    std::vector<std::string> found;
    std::string line;
    for (int n = 1; std::getline(in, line); n++) {
        std::string code = line.substr(0, line.find("//"));
        bool reads       = false;
        for (std::string word : OWN_ARITHMETIC)
            for (size_t at = code.find(word); at != std::string::npos && !reads;
                 at        = code.find(word, at + 1)) {
                size_t end = at + word.size(); // a whole name: "origins" is another
                reads      = word.back() == '(' || end == code.size() ||
                        !(std::isalnum(static_cast<unsigned char>(code[end])) || code[end] == '_');
            }
        if (reads) found.push_back(name + ":" + std::to_string(n) + ": " + line);
    }
    return found;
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
    };
    for (const auto& c : cases) {
        std::istringstream text(c.text);
        EXPECT_EQ(own_arithmetic("f.cpp", text).size(), c.found) << c.text;
    }
}

TEST(ViewOwner, NoDrawingFileReadsTheScaleOrTheOriginItself) {
    for (const char* name : DRAWING_FILES) {
        ASSERT_TRUE(fs::is_regular_file(name))
            << name << " (the tests run from the repository root)";
        std::ifstream file(name);
        for (const std::string& line : own_arithmetic(name, file))
            ADD_FAILURE() << line << "  (ask the View: x, y, length, box, rect, columns)";
    }
}
