// The folders' dependencies point one way, read from the files' #include lines: main -> platform
// -> kept -> the rule folders -> system, and among the rules game -> scene -> cars -> assets ->
// render -> course -> state; system, where the game meets the operating system, includes only
// itself. The outside (platform, kept, main) includes from the rules only the headers
// game/boundary.h lists, and every header it lists is one the outside includes. Only system
// includes an operating system's headers.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// the folders under src/, lowest first: a file includes from its own folder and those before it
const std::vector<std::string> LAYERS = {"system", "state", "course", "render", "assets",
                                         "cars",   "scene", "game",   "kept",   "platform"};
constexpr size_t FIRST_RULE_FOLDER    = 1; // the rules: "state" to "game"
constexpr size_t RULE_FOLDERS         = 7;

// where `folder` lies in LAYERS; LAYERS.size() for a folder not in it
size_t rank(const std::string& folder) {
    return std::find(LAYERS.begin(), LAYERS.end(), folder) - LAYERS.begin();
}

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

// the folder of src/ an included name lies in ("" for a name with none, <SDL.h>)
std::string folder_of(const std::string& header) {
    size_t slash = header.find('/');
    return slash == std::string::npos ? "" : header.substr(0, slash);
}

// every header of `text` and the line that includes it, "name:n: line"
struct Include {
    std::string header, where;
};
std::vector<Include> includes(const std::string& name, const std::string& text) {
    std::vector<Include> found;
    std::istringstream lines(text);
    std::string line;
    for (int n = 1; std::getline(lines, line); n++) {
        std::string header = included(line);
        if (!header.empty())
            found.push_back({header, name + ":" + std::to_string(n) + ": " + line});
    }
    return found;
}

// the lines of `text` (named `name`) in src/`folder` that include from a folder above it
std::vector<std::string> wrong_includes(const std::string& folder, const std::string& name,
                                        const std::string& text) {
    std::vector<std::string> wrong;
    for (const Include& inc : includes(name, text)) {
        size_t from = rank(folder_of(inc.header));
        if (from < LAYERS.size() && from > rank(folder)) wrong.push_back(inc.where);
    }
    return wrong;
}

// the rule headers a list's lines name, each on a line "// * folder/file.h:"
std::set<std::string> listed_headers(const std::string& text) {
    std::set<std::string> listed;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, 5, "// * ") != 0) continue;
        size_t colon = line.find(':', 5);
        if (colon != std::string::npos) listed.insert(line.substr(5, colon - 5));
    }
    return listed;
}

bool is_rule_header(const std::string& header) {
    size_t at = rank(folder_of(header));
    return at >= FIRST_RULE_FOLDER && at < FIRST_RULE_FOLDER + RULE_FOLDERS;
}

// the lines of an outside file's `text` that include a rule header `listed` does not name
std::vector<std::string> unlisted_includes(const std::set<std::string>& listed,
                                           const std::string& name, const std::string& text) {
    std::vector<std::string> wrong;
    for (const Include& inc : includes(name, text))
        if (is_rule_header(inc.header) && !listed.count(inc.header)) wrong.push_back(inc.where);
    return wrong;
}

// The headers of an operating system or of its window system, and of a C library's own beyond
// the standard: only src/system includes them, and there a POSIX system's only its posix/ side,
// Windows' only its windows/ side. A name ending in '/' stands for its folder. The C++ headers
// <csignal> and <ctime> are the standard's (std::signal, std::time, std::strftime), and
// <getopt.h> is the C library's getopt_long, which MinGW has too: neither is listed.
const std::vector<std::string> POSIX_HEADERS = {
    "unistd.h", "fcntl.h", "poll.h",  "dirent.h",  "dlfcn.h",     "pthread.h",
    "signal.h", "time.h",  "sched.h", "termios.h", "spawn.h",     "pwd.h",
    "malloc.h", "sys/",    "linux/",  "X11/",      "SDL_syswm.h",
};
const std::vector<std::string> WINDOWS_HEADERS = {
    "windows.h", "winsock2.h", "io.h",       "direct.h",       "process.h",
    "shlobj.h",  "shellapi.h", "mmsystem.h", "knownfolders.h",
};

std::string lower(std::string name) {
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// the names compared as a Windows file system does, <Windows.h> the same as <windows.h>
bool one_of(const std::vector<std::string>& headers, const std::string& header) {
    std::string name = lower(header);
    for (const std::string& os : headers)
        if (os.back() == '/' ? name.compare(0, os.size(), lower(os)) == 0 : name == lower(os))
            return true;
    return false;
}

bool os_header(const std::string& header) {
    return one_of(POSIX_HEADERS, header) || one_of(WINDOWS_HEADERS, header);
}

// the lines of `text` that include an operating system's header
std::vector<std::string> os_includes(const std::string& name, const std::string& text) {
    std::vector<std::string> found;
    for (const Include& inc : includes(name, text))
        if (os_header(inc.header)) found.push_back(inc.where);
    return found;
}

// The lines of `text`, a file of src/system/`side` ("posix", "windows", or "" for the files both
// sides share), that include a header of a system other than its side's.
std::vector<std::string> other_sides_includes(const std::string& side, const std::string& name,
                                              const std::string& text) {
    std::vector<std::string> found;
    for (const Include& inc : includes(name, text))
        if ((one_of(POSIX_HEADERS, inc.header) && side != "posix") ||
            (one_of(WINDOWS_HEADERS, inc.header) && side != "windows"))
            found.push_back(inc.where);
    return found;
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// every file of src/`folder`, or src/main.cpp for "main"
std::vector<fs::path> files_of(const std::string& folder) {
    std::vector<fs::path> files;
    if (folder == "main") return {fs::path("src/main.cpp")};
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(fs::path("src") / folder))
        if (e.is_regular_file()) files.push_back(e.path());
    return files;
}

} // namespace

TEST(Layout, TheCheckFindsAWrongInclude) {
    struct {
        const char* folder;
        const char* text;
        size_t wrong;
    } cases[] = {
        {"game", "#include \"state/globals.h\"\n#include <SDL.h>\n", 0},
        {"game", "#include \"kept/replay.h\"\n", 1},
        {"game", "  #  include \"platform/run/run.h\" // a spaced one\n", 1},
        {"game", "// #include \"platform/run/run.h\" in a comment\n", 0},
        {"game", "#\n#include\n#pragma once\n", 0},
        {"game", "#include <kept/records.h>\n#include \"../platform/run/run.h\"\n", 2},
        {"game", "#include \"./../kept/ghost.h\"\n#include <SDL.h>\n", 1},
        {"game",
         "#include \"scene/draw.h\"\n#include \"kept/records.h\"\n#include "
         "\"platform/input/pads.h\"\n",
         2},
        {"kept", "#include \"kept/bytes.h\"\n", 0},
        // among the rules: down is right, up is wrong, the own folder is right
        {"state", "#include \"game/boundary.h\"\n", 1},
        {"state", "#include \"state/clock.h\"\n", 0},
        {"render", "#include \"assets/assets.h\"\n#include \"course/course.h\"\n", 1},
        {"assets", "#include \"render/scaler.h\"\n#include \"cars/cars.h\"\n", 1},
        {"scene", "#include \"cars/cars.h\"\n#include \"game/boundary.h\"\n", 1},
        {"course", "#include \"state/globals.h\"\n#include \"scene/road.h\"\n", 1},
        {"kept", "#include \"game/boundary.h\"\n#include \"platform/window/present.h\"\n", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrong_includes(c.folder, "f.cpp", c.text).size(), c.wrong)
            << c.folder << ": " << c.text;
}

TEST(Layout, EveryFolderIncludesOnlyFromTheFoldersBelowIt) {
    size_t files = 0;
    for (const std::string& folder : LAYERS) {
        ASSERT_TRUE(fs::is_directory(fs::path("src") / folder))
            << folder << " (the tests run from the repository root)";
        for (const fs::path& p : files_of(folder)) {
            files++;
            for (const std::string& line : wrong_includes(folder, p.string(), slurp(p)))
                ADD_FAILURE() << line;
        }
    }
    EXPECT_GT(files, LAYERS.size());
}

TEST(Layout, TheBoundaryListReadsAndTheCheckFindsAnUnlistedHeader) {
    std::set<std::string> listed =
        listed_headers("// The headers:\n"
                       "// * state/globals.h: the game's state\n"
                       "//     (platform/run/run.cpp: a caller, no entry)\n"
                       "// * render/view.h: the view\n"
                       "//   * assets/audio.h: indented, no entry\n");
    EXPECT_EQ(listed, (std::set<std::string>{"state/globals.h", "render/view.h"}));
    struct {
        const char* text;
        size_t unlisted;
    } cases[] = {
        {"#include \"state/globals.h\"\n#include <SDL.h>\n#include \"kept/bytes.h\"\n", 0},
        {"#include \"render/raster.h\"\n#include \"render/view.h\"\n", 1},
        {"#include \"system/say.h\"\n#include \"../assets/audio.h\"\n", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unlisted_includes(listed, "f.cpp", c.text).size(), c.unlisted) << c.text;
}

TEST(Layout, TheOutsideIncludesOnlyTheRuleHeadersTheBoundaryLists) {
    std::set<std::string> listed = listed_headers(slurp("src/game/boundary.h"));
    ASSERT_FALSE(listed.empty()) << "src/game/boundary.h lists no header";
    std::set<std::string> used;
    for (const char* folder : {"platform", "kept", "main"})
        for (const fs::path& p : files_of(folder)) {
            std::string text = slurp(p);
            for (const std::string& line : unlisted_includes(listed, p.string(), text))
                ADD_FAILURE() << line << " (a rule header game/boundary.h does not list)";
            for (const Include& inc : includes(p.string(), text))
                if (is_rule_header(inc.header)) used.insert(inc.header);
        }
    // and the list stays true: each header it names is one and is included from outside
    for (const std::string& header : listed) {
        EXPECT_TRUE(is_rule_header(header) && fs::is_regular_file(fs::path("src") / header))
            << header << " is listed in game/boundary.h but is no rule header";
        EXPECT_TRUE(used.count(header))
            << header << " is listed in game/boundary.h but the outside "
            << "includes it nowhere";
    }
}

TEST(Layout, TheCheckFindsAnOperatingSystemsHeader) {
    struct {
        const char* text;
        size_t found;
    } cases[] = {
        {"#include <SDL.h>\n#include <cstdio>\n#include <ctime>\n#include <csignal>\n", 0},
        {"#include <getopt.h>\n#include <emmintrin.h>\n#include \"system/files.h\"\n", 0},
        {"#include <unistd.h>\n", 1},
        {"#include <sys/mman.h>\n#include <sys/stat.h>\n", 2},
        {"  #  include <dirent.h> // a spaced one\n", 1},
        {"// #include <fcntl.h> in a comment\n", 0},
        {"#include <time.h>\n#include <signal.h>\n#include <pthread.h>\n", 3},
        {"#include <X11/Xlib.h>\n#include <SDL_syswm.h>\n", 2},
        {"#include <Windows.h>\n#include <io.h>\n", 2},
        {"#include <malloc.h>\n#include <linux/input.h>\n", 2},
        {"#include <sysinfo.h>\n#include <system/say.h>\n", 0}, // not sys/, nor the folder
    };
    for (const auto& c : cases)
        EXPECT_EQ(os_includes("f.cpp", c.text).size(), c.found) << c.text;
}

TEST(Layout, OnlySystemIncludesAnOperatingSystemsHeader) {
    ASSERT_TRUE(fs::is_directory("src/system")) << "the tests run from the repository root";
    std::vector<std::string> folders(LAYERS.begin() + 1, LAYERS.end()); // all but "system"
    folders.push_back("main");
    for (const std::string& folder : folders)
        for (const fs::path& p : files_of(folder))
            for (const std::string& line : os_includes(p.string(), slurp(p)))
                ADD_FAILURE() << line
                              << " (an operating system's header: its call goes in src/system)";
}

TEST(Layout, TheCheckFindsAHeaderOfTheOtherSide) {
    struct {
        const char* side;
        const char* text;
        size_t found;
    } cases[] = {
        {"posix", "#include <unistd.h>\n#include <sys/stat.h>\n#include <SDL_syswm.h>\n", 0},
        {"posix", "#include <windows.h>\n#include <cstdio>\n", 1},
        {"windows", "#include <Windows.h>\n#include <io.h>\n#include <shlobj.h>\n", 0},
        {"windows", "#include <unistd.h>\n#include <X11/Xlib.h>\n", 2},
        {"", "#include <SDL.h>\n#include <ctime>\n#include \"system/files.h\"\n", 0},
        {"", "#include <fcntl.h>\n#include <windows.h>\n", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(other_sides_includes(c.side, "f.cpp", c.text).size(), c.found)
            << c.side << ": " << c.text;
}

TEST(Layout, EachSideOfSystemIncludesOnlyItsOwnSystemsHeaders) {
    size_t sides = 0;
    for (const fs::path& p : files_of("system")) {
        std::string side = p.parent_path().filename().string();
        if (side == "posix" || side == "windows")
            sides++;
        else
            side = ""; // shared by both
        for (const std::string& line : other_sides_includes(side, p.string(), slurp(p)))
            ADD_FAILURE() << line << " (a header of another system than this side's)";
    }
    EXPECT_GT(sides, 0u) << "src/system has no posix/ or windows/ side";
}
