// The pads' mapping onto the game's keys, and their coming and going.

#include "platform/input/pads.h"

#include <algorithm>
#include <cstring>

#include "assets/files.h"
#include "state/globals.h"
#include "state/keys.h"

namespace {

// where a mapping holds, as bits
enum Holds : unsigned {
    // One bit each, so a table row can be tested against holding_in's answer with a single &.
    ON_TITLE  = 1u << 0,
    ON_SELECT = 1u << 1,
    DRIVING   = 1u << 2, // in a race: racing(state)
};

// the mappings that hold in the game's `state`
unsigned holding_in(int state) {
    if (racing(state)) return DRIVING;
    if (state == TITLE) return ON_TITLE;
    if (state == CAR_SELECT) return ON_SELECT;
    return 0;
}

// The same button may stand in several rows, since only those whose bits match the state count: A
// presses KEY_A on the title but KEY_RETURN on car select.
constexpr struct {
    unsigned holds;
    SDL_GameControllerButton button;
    GameKey key;
} BUTTONS[] = {
    {ON_TITLE, SDL_CONTROLLER_BUTTON_START, KEY_A},       // a race
    {ON_TITLE, SDL_CONTROLLER_BUTTON_A, KEY_A},           // (the south face button)
    {ON_TITLE, SDL_CONTROLLER_BUTTON_Y, KEY_S},           // car select (north)
    {ON_SELECT, SDL_CONTROLLER_BUTTON_A, KEY_RETURN},     // confirm
    {ON_SELECT, SDL_CONTROLLER_BUTTON_START, KEY_RETURN}, //
    {DRIVING, SDL_CONTROLLER_BUTTON_A, KEY_A},            // accelerate
    {DRIVING, SDL_CONTROLLER_BUTTON_B, KEY_Z},            // brake (east)
    {DRIVING, SDL_CONTROLLER_BUTTON_DPAD_LEFT, KEY_LEFT},
    {DRIVING, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KEY_RIGHT},
};

// A row holds when sign times the reading is above past: a stick at -12000 with sign -1 gives
// 12000, over 10922, and steers left.
constexpr struct {
    unsigned holds;
    SDL_GameControllerAxis axis;
    int sign; // the way it is pushed
    Sint16 past;
    GameKey key;
} AXES[] = {
    {DRIVING, SDL_CONTROLLER_AXIS_LEFTX, -1, STICK_DEAD_ZONE, KEY_LEFT},
    {DRIVING, SDL_CONTROLLER_AXIS_LEFTX, +1, STICK_DEAD_ZONE, KEY_RIGHT},
    {DRIVING, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, +1, TRIGGER_THRESHOLD, KEY_A},
    {DRIVING, SDL_CONTROLLER_AXIS_TRIGGERLEFT, +1, TRIGGER_THRESHOLD, KEY_Z},
};

// the buttons that move the choice on car select, and which way
constexpr struct {
    SDL_GameControllerButton button;
    int step;
} CHOICE_MOVES[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, -1},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, +1},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, +1},
};

bool held_on_any(const Pads& p, SDL_GameControllerButton b) {
    for (SDL_GameController* c : p.open)
        if (c && SDL_GameControllerGetButton(c, b)) return true;
    return false;
}

// The product is an int, so a stick fully at -32768 turns into 32768 without overflowing Sint16.
bool pushed_on_any(const Pads& p, SDL_GameControllerAxis axis, int sign, Sint16 past) {
    for (SDL_GameController* c : p.open)
        if (c && sign * SDL_GameControllerGetAxis(c, axis) > past) return true;
    return false;
}

// device is an index that can shift as pads come and go, so the lasting instance id tells whether
// the pad is already open. With every slot taken, a further pad is ignored.
void plugged_in(Pads& p, int device) {
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
    for (SDL_GameController* c : p.open)
        if (c && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return; // known
    for (SDL_GameController*& c : p.open)
        if (!c) {
            // A failed open leaves the slot null, free for the next pad.
            c = SDL_GameControllerOpen(device);
            return;
        }
}

// Takes an instance id, which is what SDL's removal event carries, where the added event carries a
// device index.
void pulled_out(Pads& p, SDL_JoystickID id) {
    for (SDL_GameController*& c : p.open)
        if (c && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) {
            SDL_GameControllerClose(c);
            c = nullptr;
        }
}

} // namespace

bool open_pads(Pads&) { return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }

// Emptied slots make a second call harmless.
void close_pads(Pads& p) {
    for (SDL_GameController*& c : p.open)
        if (c) SDL_GameControllerClose(c), c = nullptr;
}

void pad_event(Pads& p, const SDL_Event& e, int state, int chosen) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) plugged_in(p, e.cdevice.which);
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) pulled_out(p, e.cdevice.which);
    if (e.type != SDL_CONTROLLERBUTTONDOWN || state != CAR_SELECT) return;
    for (const auto& m : CHOICE_MOVES)
        if (e.cbutton.button == m.button) choose_next_car(p, chosen, m.step);
}

// Counts from chosen, not from a choice still waiting, so a second press before the merge replaces
// the first. The ends do not wrap: a step of -1 from 0 stays at 0.
void choose_next_car(Pads& p, int chosen, int step) {
    p.choose = std::clamp(chosen + step, 0, CAR_KINDS - 1);
}

// A rumble begun at 1000 ends at 1150: a hit at 1050 finds 100 ms left and changes nothing, one at
// 1075 finds 75 and starts another, to 1225. Testing now first keeps the unsigned subtraction from
// wrapping.
void rumble_pads(Pads& p, Uint32 now) {
    // a rumble still running for more than half its length goes on as it is
    if (!p.rumble || (now < p.rumbling_until && p.rumbling_until - now > RUMBLE_MS / 2)) return;
    for (SDL_GameController* c : p.open)
        if (c) SDL_GameControllerRumble(c, RUMBLE_LOW, RUMBLE_HIGH, RUMBLE_MS);
    p.rumbling_until = now + RUMBLE_MS;
}

// Starts from the keyboard's snapshot and only ever adds presses, so a pad never releases a key
// held on the keyboard. Buttons are marked spent before the tables are read, or the confirming A
// would press KEY_A in the title's first frame.
void merge_pads(Pads& p, const Uint8* keyboard, Uint8* keys, int state) {
    std::memcpy(keys, keyboard, SDL_NUM_SCANCODES);
    if (p.last_state == CAR_SELECT && state == TITLE)
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; b++)
            p.spent[b] = held_on_any(p, SDL_GameControllerButton(b));
    // Set only after the comparison above, which needs the previous merge's state.
    p.last_state = state;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; b++)
        p.spent[b] = p.spent[b] && held_on_any(p, SDL_GameControllerButton(b));

    unsigned now = holding_in(state);
    for (const auto& m : BUTTONS)
        if ((m.holds & now) && !p.spent[m.button] && held_on_any(p, m.button))
            keys[scancode_of(m.key)] = 1;
    for (const auto& m : AXES)
        if ((m.holds & now) && pushed_on_any(p, m.axis, m.sign, m.past))
            keys[scancode_of(m.key)] = 1;
    if (p.choose >= 0 && state == CAR_SELECT) keys[scancode_of(kind_key(p.choose))] = 1;
    // Cleared in every state, so a choice made as car select closes is not pressed on a later
    // visit.
    p.choose = -1;
}
