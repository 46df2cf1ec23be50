// The folders' dependencies point one way: main -> platform -> kept -> the rule folders (game,
// cars, course, render, assets). A rule file that includes anything from platform/ or kept/,
// or a kept file that includes platform/, fails here, read from the files' #include lines.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// each folder under src/ and the folders its files may not include from
struct Layer {
    const char* folder;
    std::vector<std::string> not_below;
};

const Layer LAYERS[] = {
    {"game", {"platform/", "kept/"}},   {"cars", {"platform/", "kept/"}},
    {"course", {"platform/", "kept/"}}, {"render", {"platform/", "kept/"}},
    {"assets", {"platform/", "kept/"}}, {"kept", {"platform/"}},
};

// The name an #include line names, "..." or <...>, from src/: a name that climbs out of its
// folder ("../kept/x.h") counts from src/ too. Empty for any other line.
std::string included(const std::string& line) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return "";
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return "";
    size_t open = line.find_first_of("\"<", at + 7);
    if (open == std::string::npos) return "";
    size_t close = line.find(line[open] == '<' ? '>' : '"', open + 1);
    if (close == std::string::npos) return "";
    std::string name = line.substr(open + 1, close - open - 1);
    while (name.compare(0, 3, "../") == 0 || name.compare(0, 2, "./") == 0)
        name.erase(0, name[0] == '.' && name[1] == '.' ? 3 : 2);
    return name;
}

// the lines of `text` (named `name`) that include from a folder `layer` may not reach
std::vector<std::string> wrong_includes(const Layer& layer, const std::string& name,
                                        const std::string& text) {
    std::vector<std::string> wrong;
    std::istringstream lines(text);
    std::string line;
    for (int n = 1; std::getline(lines, line); n++) {
        std::string header = included(line);
        for (const std::string& folder : layer.not_below)
            if (header.compare(0, folder.size(), folder) == 0)
                wrong.push_back(name + ":" + std::to_string(n) + ": " + line);
    }
    return wrong;
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(Layout, TheCheckFindsAWrongInclude) {
    const Layer& rules = LAYERS[0];
    struct {
        const char* text;
        size_t wrong;
    } cases[] = {
        {"#include \"state/globals.h\"\n#include <SDL.h>\n", 0},
        {"#include \"kept/replay.h\"\n", 1},
        {"  #  include \"platform/run.h\" // a spaced one\n", 1},
        {"// #include \"platform/run.h\" in a comment\n", 0},
        {"#\n#include\n#pragma once\n", 0},
        {"#include <kept/records.h>\n#include \"../platform/say.h\"\n", 2},
        {"#include \"./../kept/ghost.h\"\n#include <SDL.h>\n", 1},
        {"#include \"scene/draw.h\"\n#include \"kept/records.h\"\n#include \"platform/pads.h\"\n",
         2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrong_includes(rules, "f.cpp", c.text).size(), c.wrong) << c.text;
    EXPECT_TRUE(wrong_includes(LAYERS[5], "k.cpp", "#include \"kept/bytes.h\"\n").empty());
}

TEST(Layout, EveryFolderIncludesOnlyFromTheFoldersBelowIt) {
    size_t files = 0;
    for (const Layer& layer : LAYERS) {
        fs::path dir = fs::path("src") / layer.folder;
        ASSERT_TRUE(fs::is_directory(dir)) << dir << " (the tests run from the repository root)";
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir)) {
            if (!e.is_regular_file()) continue;
            files++;
            for (const std::string& line :
                 wrong_includes(layer, e.path().string(), slurp(e.path())))
                ADD_FAILURE() << line;
        }
    }
    EXPECT_GT(files, 0u);
}
