// The files the game reads at run time: the text face, every picture and every sound,
// by the variable they fill, with paths relative to the game's data folder (its working folder).
#pragma once

#include <string>

constexpr int OBJ_CODES  = 10; // roadside object codes 0 to 9
constexpr int CAR_KINDS  = 6;  // car kinds 0 to 5
constexpr int CAR_FRAMES = 7;  // steering frames per kind, 3 facing straight ahead
constexpr int CAR_IMAGES = CAR_KINDS * CAR_FRAMES;

constexpr const char* FONT_FILE  = "font/freesansbold.ttf";
constexpr const char* TITLE_FILE = "image_pr/title.png"; // the logo, top-left at (120, 120)
constexpr const char* BG_FILE    = "image_pr/bg_2.png";  // opaque, 800 wide, wraps left to right
constexpr const char* SEA_FILE   = "image_pr/sea.png";   // water hanging down from its top edge
constexpr const char* MAKU_FILE  = "image_pr/maku.png";  // opaque 800 by 600 closing curtain

// img_obj by roadside object code; code 0 draws nothing and code 1 is loaded but never drawn
constexpr const char* OBJ_FILES[OBJ_CODES] = {
    nullptr,                // 0: nothing
    "image_pr/gake1_0.png", // 1: drawn by no code
    "image_pr/guard_0.png", // 2: guard rail with marker post, every 60 boards
    "image_pr/guard_1.png", // 3: guard rail, the common piece
    "image_pr/boat.png",    // 4: boat on the sea
    "image_pr/gake1_0.png", // 5: cliff
    "image_pr/gake2_0.png", // 6: cliff
    "image_pr/gake3_0.png", // 7: cliff
    "image_pr/gake4_0.png", // 8: cliff
    "image_pr/gake5_0.png", // 9: cliff (on the left, code 9 is a strip of sea instead)
};

// img_car[kind * CAR_FRAMES + frame]: the frame's digit follows the prefix
constexpr const char* CAR_PREFIX[CAR_KINDS] = {
    "image_pr/fiat_png/fiat_00", // 0: small hatchback
    "image_pr/CMP/CMP",          // 1: camper van
    "image_pr/pat/pat",          // 2: patrol car
    "image_pr/sito/sito",        // 3: sports coupe
    "image_pr/harl/harl",        // 4: motorbike with rider
    "image_pr/oja/oja",          // 5: hovering jet craft
};

// the path of img_car[entry], entry = kind * CAR_FRAMES + frame
std::string car_file(int entry);

// The detailed sets: every picture drawn again 2 and 4 times as wide and high, from the same
// drawing, into folders of their own beside the pictures (image_pr/2x/, image_pr/4x/).
constexpr int PICTURES_ROOT_LENGTH = 9; // "image_pr/"
constexpr int DETAILS[]            = {2, 4};
// the path of picture `path` (under image_pr/) in the set drawn `detail` times as finely,
// image_pr/2x/title.png; `path` itself at detail 1
std::string detail_file(const std::string& path, int detail);

constexpr const char* CRASH_FILE = "sound_pr/bogy.ogg";  // the crash sound effect
constexpr const char* BGM_FILE   = "sound_pr/bgm_0.ogg"; // the race music, repeated

// goal tune by car kind; kinds 1 and 5 play the race music once more instead
constexpr const char* GOAL_TUNE_FILE[CAR_KINDS] = {
    "sound_pr/abayo.ogg",       // 0
    nullptr,                    // 1
    "sound_pr/tonndemonai.ogg", // 2
    "sound_pr/oyaku.ogg",       // 3
    "sound_pr/jyaane.ogg",      // 4
    nullptr,                    // 5
};
