// The committed sounds: the mixer loads each one, their lengths, peaks and loudness hold, the
// race music, the menus' tune and the cars' loops join without a jump (each engine's loop a whole
// number of its firings), the goal tunes end in silence and the generator remakes them.

#include <SDL.h>
#include <SDL_mixer.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>
#include <vorbis/vorbisfile.h>

#include "assets/audio.h"
#include "assets/engine_voices.h"
#include "assets/files.h"
#include "platform/sound/menu_music.h"

namespace fs = std::filesystem;

namespace {

enum class Kind {
    effect, // played whole on a channel
    loop,   // the music, repeating
    tune,   // the music, once
    voice,  // a short loop the game plays at its own pitches, whole in memory
    menus,  // the menus' tune, repeating, whole in memory
};

struct Sound {
    std::string path;
    Kind kind;
    double min_s, max_s; // length in seconds
};

std::vector<Sound> sounds() {
    std::vector<Sound> out = {
        {CRASH_FILE, Kind::effect, 0.05, 0.6}, // a short hard impact
        {BGM_FILE, Kind::loop, 45.0, 90.0},    // repeats through the race
    };
    for (const char* path : GOAL_TUNE_FILE)
        if (path) out.push_back({path, Kind::tune, 2.0, 8.0});
    for (const EngineVoice& v : ENGINE_VOICES)
        out.push_back({v.file, Kind::voice, 0.2, 0.8});
    out.push_back({EDGE_FILE, Kind::voice, 0.2, 0.8});
    out.push_back({RUSH_FILE, Kind::effect, 0.3, 1.0});
    out.push_back({TITLE_TUNE_FILE, Kind::menus, 10.0, 40.0});
    return out;
}

struct Pcm {
    int rate = 0;
    std::vector<std::vector<float>> ch; // one vector per channel
    long frames() const { return ch.empty() ? 0 : long(ch[0].size()); }
};

Pcm decode(const std::string& path) {
    Pcm pcm;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return pcm;
    vorbis_info* vi = ov_info(&vf, -1);
    pcm.rate        = int(vi->rate);
    pcm.ch.resize(vi->channels);
    int section = 0;
    float** buf = nullptr;
    long got;
    while ((got = ov_read_float(&vf, &buf, 4096, &section)) > 0)
        for (size_t c = 0; c < pcm.ch.size(); c++)
            pcm.ch[c].insert(pcm.ch[c].end(), buf[c], buf[c] + got);
    ov_clear(&vf);
    return pcm;
}

double db(double x) { return 20.0 * std::log10(std::max(x, 1e-12)); }

double peak(const Pcm& p, long from, long to) {
    double m = 0;
    for (const auto& c : p.ch)
        for (long i = from; i < to; i++)
            m = std::max(m, double(std::fabs(c[i])));
    return m;
}

double rms(const Pcm& p, long from, long to) {
    double sum = 0;
    for (const auto& c : p.ch)
        for (long i = from; i < to; i++)
            sum += double(c[i]) * c[i];
    return std::sqrt(sum / (double(p.ch.size()) * std::max(1L, to - from)));
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Sounds, TheMixerLoadsEachFile) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_OGG);
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    for (const Sound& s : sounds()) {
        SCOPED_TRACE(s.path);
        if (s.kind == Kind::effect || s.kind == Kind::voice || s.kind == Kind::menus) {
            Mix_Chunk* chunk = Mix_LoadWAV(s.path.c_str());
            EXPECT_NE(chunk, nullptr) << Mix_GetError();
            if (chunk) Mix_FreeChunk(chunk);
        } else {
            Mix_Music* music = Mix_LoadMUS(s.path.c_str());
            EXPECT_NE(music, nullptr) << Mix_GetError();
            if (music) Mix_FreeMusic(music);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
}

TEST(Sounds, LengthsPeaksAndLoudnessHold) {
    Pcm music        = decode(BGM_FILE);
    double music_rms = rms(music, 0, music.frames());
    for (const Sound& s : sounds()) {
        SCOPED_TRACE(s.path);
        Pcm p = decode(s.path);
        ASSERT_EQ(p.ch.size(), 2u);
        EXPECT_EQ(p.rate, 44100);
        double seconds = double(p.frames()) / p.rate;
        EXPECT_GE(seconds, s.min_s);
        EXPECT_LE(seconds, s.max_s);
        EXPECT_LT(peak(p, 0, p.frames()), SOUND_PEAK) << "too close to clipping";
        double level = rms(p, 0, p.frames());
        EXPECT_GT(db(level), -30.0) << "hardly audible";
        if (s.kind == Kind::tune || s.kind == Kind::menus) {
            EXPECT_NEAR(db(level), db(music_rms), 3.0) << "louder or softer than the race music";
        }
    }
}

// the step across the seam of a loop against its ordinary steps near it
void expect_seamless(const Pcm& p) {
    long n    = p.frames();
    long near = p.rate / 20; // the 50 ms either side of the seam
    // the sound plays on through the seam, so a jump there would be heard as a click
    EXPECT_GT(db(rms(p, n - near, n)), -40.0);
    EXPECT_GT(db(rms(p, 0, near)), -40.0);
    for (const auto& c : p.ch) {
        double sum = 0;
        for (long i = 1; i < near; i++)
            sum += std::pow(c[i] - c[i - 1], 2) + std::pow(c[n - i] - c[n - i - 1], 2);
        double ordinary = std::sqrt(sum / (2.0 * (near - 1)));
        double seam     = std::fabs(c[0] - c[n - 1]);
        EXPECT_LT(seam, 2.0 * ordinary)
            << "step across the seam " << seam << ", ordinary " << ordinary;
    }
}

TEST(Sounds, RaceMusicJoinsItsEndToItsStart) {
    Pcm p = decode(BGM_FILE);
    ASSERT_GT(p.frames(), p.rate);
    expect_seamless(p);
}

TEST(Sounds, TheMenusTuneJoinsItsEndToItsStart) {
    Pcm p = decode(TITLE_TUNE_FILE);
    ASSERT_GT(p.frames(), p.rate);
    expect_seamless(p);
}

// The cars' loops are smooth, and the encoder leaves a trace of its own at a file's ends, above
// their ordinary steps but far below what a loop cut short of a whole firing jumps (a good share
// of its whole swing): no step across the seam is as large as the largest within the loop.
TEST(Sounds, TheCarsLoopsJoinTheirEndsToTheirStarts) {
    for (const Sound& s : sounds()) {
        if (s.kind != Kind::voice) continue;
        SCOPED_TRACE(s.path);
        Pcm p = decode(s.path);
        ASSERT_GT(p.frames(), p.rate / 10);
        for (const auto& c : p.ch) {
            double largest = 0;
            for (size_t i = 1; i < c.size(); i++)
                largest = std::max(largest, double(std::fabs(c[i] - c[i - 1])));
            double seam = std::fabs(c.front() - c.back());
            EXPECT_LT(seam, largest)
                << "the loop jumps at its seam; largest step within " << largest;
        }
    }
    // an engine's loop is whole firings, so its pitch holds across the seam
    for (int kind = 0; kind < CAR_KINDS; kind++) {
        const EngineVoice& v = ENGINE_VOICES[kind];
        SCOPED_TRACE(v.file);
        EXPECT_EQ(decode(v.file).frames(), long(v.period) * v.periods);
    }
}

TEST(Sounds, GoalTunesEndInSilence) {
    for (const Sound& s : sounds()) {
        if (s.kind != Kind::tune) continue;
        SCOPED_TRACE(s.path);
        Pcm p = decode(s.path);
        ASSERT_GT(p.frames(), p.rate / 10);
        EXPECT_LT(db(peak(p, p.frames() - p.rate / 10, p.frames())), -60.0);
    }
}

TEST(Sounds, GeneratorMakesTheCommittedFiles) {
    fs::path out = fs::temp_directory_path() / ("tolvo-sound-" + std::to_string(::getpid()));
    fs::remove_all(out);
    std::string cmd = std::string(SOUNDGEN_BIN) + " " + out.string();
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (const Sound& s : sounds()) {
        SCOPED_TRACE(s.path);
        std::string committed = slurp(s.path);
        ASSERT_FALSE(committed.empty());
        EXPECT_TRUE(committed == slurp(out / s.path)) << "regenerate with `make assets`";
    }
    fs::remove_all(out);
}

} // namespace
