// The pause around the game: which events start it, end it, give the race up or quit, in
// which states; a race paused and resumed on the way ends exactly as one never paused; giving
// up returns to the title with the music stopped; the pause screen is the last frame darkened
// under "PAUSED" and the controls, over the whole screen though the window was resized since the
// frame was kept, which takes the kept pool's place while it is held; through the real mixer, the
// race music falls silent with the pause and plays again when it ends.

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "assets/audio.h"
#include "audio_device.h"
#include "autopilot.h"
#include "game/boundary.h"
#include "game_fixture.h"
#include "platform/screens/backdrop.h"
#include "platform/screens/pause.h"
#include "render/kept_pictures.h"
#include "scene/draw.h"
#include "sdl_events.h"
#include "state/clock.h"
#include "state/random.h"

namespace {

SDL_Event window_event(Uint8 what) {
    SDL_Event e{};
    e.type         = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event pad_button(Uint8 button) {
    SDL_Event e{};
    e.type           = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = button;
    return e;
}

} // namespace

// The window resized while paused (a sharp or wide frame takes the window's size): the kept
// frame is stretched over the whole new screen, larger or smaller, nothing of it left unpainted.
TEST(Pause, TheKeptFrameCoversAScreenOfAnotherSize) {
    constexpr Uint32 KEPT = 0xffc08040, SHOWN = (KEPT >> 1) & 0x7f7f7f, BEFORE = 0xffff00ff;
    SDL_Surface* kept = SDL_CreateRGBSurfaceWithFormat(0, 80, 60, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(kept, nullptr);
    SDL_FillRect(kept, nullptr, KEPT);
    for (SDL_Point size : {SDL_Point{120, 90}, SDL_Point{40, 30}, SDL_Point{107, 60}}) {
        SDL_Surface* screen =
            SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(screen, nullptr);
        SDL_FillRect(screen, nullptr, BEFORE); // what the window held
        draw_backdrop(screen, kept);
        for (int y = 0; y < size.y; y++)
            for (int x = 0; x < size.x; x++)
                ASSERT_EQ(static_cast<Uint32*>(screen->pixels)[y * screen->pitch / 4 + x] &
                              0xffffff,
                          SHOWN)
                    << size.x << "x" << size.y << " at " << x << "," << y;
        SDL_FreeSurface(screen);
    }
    SDL_FreeSurface(kept);
}

// While a pause holds its copy of the last frame, the kept pool's pages are given back (at 3840 by
// 2160 the copy takes 33 MB, the pool's share of the memory), the pool bounded at its least; once
// the pause ends, at its bound again: a smaller one, or the largest.
TEST(Pause, ItsKeptFrameTakesTheKeptPoolsPlace) {
    prepare_game();
    for (int bound : {KEPT_PAGES, MAX_KEPT_PAGES}) {
        limit_kept_pool(bound);
        Screen last;
        Pause p;
        start_pause(p, last.s);
        EXPECT_EQ(kept_pool_limit(), LEAST_KEPT_PAGES) << bound;
        end_pause(p);
        EXPECT_EQ(kept_pool_limit(), bound);
    }
}

TEST(Pause, EachEventInEachState) {
    const struct {
        const char* what;
        SDL_Event e;
        bool paused;
        int state;
        PauseAction want;
    } cases[] = {
        {"P in the race", key_down(SDLK_p), false, RACE, PAUSE_START},
        {"P in the countdown", key_down(SDLK_p), false, COUNTDOWN, PAUSE_START},
        {"P on the title", key_down(SDLK_p), false, TITLE, PAUSE_NOTHING},
        {"P on car select", key_down(SDLK_p), false, CAR_SELECT, PAUSE_NOTHING},
        {"P at the goal", key_down(SDLK_p), false, GOAL, PAUSE_NOTHING},
        {"P held down (a repeat)", key_down(SDLK_p, KMOD_NONE, 1), false, RACE, PAUSE_NOTHING},
        {"P while paused", key_down(SDLK_p), true, RACE, PAUSE_END},
        {"Start on a pad", pad_button(SDL_CONTROLLER_BUTTON_START), false, RACE, PAUSE_START},
        {"Start while paused", pad_button(SDL_CONTROLLER_BUTTON_START), true, COUNTDOWN, PAUSE_END},
        {"another pad button", pad_button(SDL_CONTROLLER_BUTTON_A), true, RACE, PAUSE_NOTHING},
        {"focus lost in the race", window_event(SDL_WINDOWEVENT_FOCUS_LOST), false, RACE,
         PAUSE_START},
        {"minimised in the countdown", window_event(SDL_WINDOWEVENT_MINIMIZED), false, COUNTDOWN,
         PAUSE_START},
        {"focus lost on the title", window_event(SDL_WINDOWEVENT_FOCUS_LOST), false, TITLE,
         PAUSE_NOTHING},
        {"focus lost while paused", window_event(SDL_WINDOWEVENT_FOCUS_LOST), true, RACE,
         PAUSE_NOTHING},
        {"focus back while paused", window_event(SDL_WINDOWEVENT_FOCUS_GAINED), true, RACE,
         PAUSE_NOTHING},
        {"Q while paused", key_down(SDLK_q), true, RACE, PAUSE_ABANDON},
        {"Q in the race", key_down(SDLK_q), false, RACE, PAUSE_NOTHING},
        {"Ctrl+Q on the title", key_down(SDLK_q, KMOD_LCTRL), false, TITLE, PAUSE_QUIT},
        {"Ctrl+Q while paused", key_down(SDLK_q, KMOD_RCTRL), true, RACE, PAUSE_QUIT},
        {"Ctrl+P does not pause", key_down(SDLK_p, KMOD_LCTRL), false, RACE, PAUSE_NOTHING},
        {"Escape while paused", key_down(SDLK_ESCAPE), true, RACE, PAUSE_NOTHING},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pause_action(c.e, c.paused, c.state, GAME_SETTINGS), c.want) << c.what;
}

class PausedRace : public ::testing::Test {
  protected:
    void SetUp() override {
        seed_random(3);
        prepare_game();
        reset_clock();
        mycar     = 5; // the jet craft: the quickest race
        sound_spy = [](SoundCall call, const char*) { calls.push_back(call); };
        calls.clear();
    }
    void TearDown() override {
        sound_spy = nullptr;
        if (pause.on) end_pause(pause);
    }

    // one turn of the platform's loop: the events, then a frame unless paused
    void turn(std::initializer_list<SDL_Event> events = {}) {
        take(events);
        frame();
    }
    void take(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) {
            switch (pause_action(e, pause.on, idx, GAME_SETTINGS)) {
            case PAUSE_START:
                start_pause(pause, screen.s);
                break;
            case PAUSE_END:
                end_pause(pause);
                break;
            case PAUSE_ABANDON:
                abandon_race(pause);
                break;
            default:
                break;
            }
        }
    }
    void frame() {
        if (pause.on) {
            draw_pause(screen.s, pause, GAME_SETTINGS);
            return;
        }
        Uint8 keys[SDL_NUM_SCANCODES];
        if (idx == TITLE) { // A starts the race
            std::memset(keys, 0, sizeof keys);
            keys[scancode_of(KEY_A)] = 1;
        } else {
            autopilot(keys);
        }
        ASSERT_EQ(run_frame(screen.s, keys), FRAME_SHOW);
        frames_run++;
    }

    // the race's end: the clock and every car
    struct End {
        double rec;
        std::vector<double> x, y, spd;
        bool operator==(const End&) const = default;
    };
    End end_of_race() {
        End e{rec, {}, {}, {}};
        for (int c = 0; c < CAR; c++) {
            e.x.push_back(car_x[c]);
            e.y.push_back(car_y[c]);
            e.spd.push_back(car_spd[c]);
        }
        return e;
    }

    static inline std::vector<SoundCall> calls;
    Screen screen;
    Pause pause;
    long frames_run = 0;
};

TEST_F(PausedRace, EndsAsOneNeverPaused) {
    // in the countdown and through the race
    static constexpr int PAUSES_AT[] = {60, 400, 1200, 2000};
    auto race                        = [this](bool with_pauses) {
        SetUp();
        frames_run = 0;
        for (long t = 0; idx != GOAL && t < 20000; t++) {
            bool pause_now = false;
            for (int at : PAUSES_AT)
                pause_now = pause_now || (with_pauses && frames_run == at);
            if (!pause_now) {
                turn();
                continue;
            }
            turn({key_down(SDLK_p)}); // paused: no frame runs
            for (int i = 0; i < 90; i++)
                turn();
            turn({window_event(SDL_WINDOWEVENT_FOCUS_LOST)}); // already paused: nothing
            turn({key_down(SDLK_p)}); // on again, with this turn's frame
        }
        EXPECT_EQ(idx, GOAL);
        return std::make_pair(end_of_race(), frames_run);
    };
    auto plain = race(false), paused = race(true);
    EXPECT_EQ(plain.second, paused.second) << "frames run";
    EXPECT_TRUE(plain.first == paused.first)
        << "clock " << plain.first.rec << " against " << paused.first.rec;
    EXPECT_GT(paused.first.rec, 2000 / 60.0); // every pause came before the goal
}

TEST_F(PausedRace, GivingUpReturnsToTheTitleWithTheMusicStopped) {
    while (!(idx == RACE && tmr == 100))
        turn();
    turn({key_down(SDLK_p)});
    EXPECT_TRUE(pause.on);
    calls.clear();
    take({key_down(SDLK_q)});
    EXPECT_FALSE(pause.on);
    EXPECT_EQ(idx, TITLE);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), MUSIC_STOP);
    for (int i = 0; i < 10; i++)
        turn(); // the title runs; a pressed A starts the next race
    EXPECT_EQ(idx, COUNTDOWN);
}

TEST_F(PausedRace, ThePauseScreenIsTheLastFrameDarkenedWithItsTexts) {
    while (!(idx == RACE && tmr == 30))
        turn();
    Screen last;
    SDL_BlitSurface(screen.s, nullptr, last.s, nullptr);
    static std::vector<std::string> texts;
    texts.clear();
    text_spy = [](const char* t, double, double) { texts.push_back(t); };
    turn({key_down(SDLK_p)});
    text_spy = nullptr;
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "PAUSED");
    EXPECT_EQ(texts.size(), 5u);
    // the top-left corner holds no text: every colour there is the last frame's, halved
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 40; x++)
            ASSERT_EQ(screen.at(x, y) & 0xffffff, (last.at(x, y) >> 1) & 0x7f7f7f) << x << "," << y;
    if (const char* dir = std::getenv("TOLVO_FRAME_SHOTS"))
        SDL_SaveBMP(screen.s, (std::string(dir) + "/paused.bmp").c_str());
}

// Through the real mixer, SDL's disk driver recording what it plays for a while at each step: the
// race music, the pause's silence, then the music again once the pause has ended.
TEST_F(PausedRace, TheMusicPlaysAgainWhenThePauseEnds) {
    static constexpr double HEARD = 0.5;        // seconds played at each step
    constexpr long SILENCE        = 44100 / 10; // frames of silence that can only be the pause
    namespace fs                  = std::filesystem;
    fs::path file = fs::temp_directory_path() / ("tolvo-pause-" + std::to_string(getpid()));
    auto wait     = [] { std::this_thread::sleep_for(std::chrono::duration<double>(HEARD)); };
    AudioDevice device("disk", file.string());
    ASSERT_TRUE(device.open) << device.said;
    while (idx != RACE) // the race music starts with the race
        turn();
    EXPECT_TRUE(Mix_PlayingMusic());
    wait();
    turn({key_down(SDLK_p)});
    EXPECT_TRUE(Mix_PausedMusic()) << "the music goes on through the pause";
    wait();
    turn({key_down(SDLK_p)});
    ASSERT_FALSE(pause.on);
    EXPECT_TRUE(Mix_PlayingMusic() && !Mix_PausedMusic()) << "the music is still paused";
    wait();
    device.close();

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    fs::remove(file);
    std::vector<int16_t> s(bytes.size() / 2); // interleaved left and right
    std::memcpy(s.data(), bytes.data(), s.size() * 2);
    auto sound = [&](size_t from) {
        return size_t(std::find_if(s.begin() + long(std::min(from, s.size())), s.end(),
                                   [](int16_t v) { return v != 0; }) -
                      s.begin());
    };
    size_t music = sound(0), quiet = music; // the first sound; the last before a long silence
    while (quiet < s.size() && sound(quiet + 1) - quiet < 2 * SILENCE)
        quiet = sound(quiet + 1);
    ASSERT_LT(music, s.size()) << "no music was heard";
    ASSERT_LT(quiet, s.size()) << "the pause was not heard as silence";
    EXPECT_LT(sound(quiet + 1), s.size()) << "no music after the pause";
}
