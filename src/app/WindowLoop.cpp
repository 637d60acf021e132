/*
 * Drives the game in an SDL window. Each turn of the loop hands the waiting events to the engine's
 * pointer and focused field, runs the game steps that have fallen due, draws one frame and sleeps.
 * Time is tracked as the moment up to which the game has been stepped, which keeps the steps apart
 * from the rate of drawing. SDL's text input is switched along with the focus. A separate function
 * shows a fatal message in a message box, without needing the game or its window.
 */
#include "app/WindowLoop.h"

#include <SDL.h>

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/render/Window.h"
#include "engine/ui/Widgets.h"

namespace app {
namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kWindowWidth = 540;
// After a longer stall (a suspended machine) the game goes on from where it stood.
constexpr auto kLongestCatchUp = std::chrono::seconds(1);

// Return and the keypad's Enter are one key to a field. Keys that are not listed do nothing here;
// typed characters arrive as SDL_TEXTINPUT events instead.
constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete}, {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},         {SDLK_HOME, Key::Home},     {SDLK_END, Key::End},
    {SDLK_RETURN, Key::Enter},        {SDLK_KP_ENTER, Key::Enter}};

// The lines that fit on a screen. The rest are only counted; standard error has them all.
constexpr int kFaultLines = 30;

// Cuts off what is finer than the clock's tick: with a nanosecond clock, 1.0 / 60 becomes
// 16,666,666 ns.
Clock::duration ToDuration(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

void PressKey(InputField& field, const SDL_Keysym& pressed) {
    if (pressed.sym == SDLK_v && (pressed.mod & KMOD_CTRL)) {
        // SDL hands over a copy that the caller must release with SDL_free, which the pointer does
        // after the insertion.
        const std::unique_ptr<char, void (*)(void*)> pasted(SDL_GetClipboardText(), SDL_free);
        return field.Insert(pasted.get());
    }
    for (const auto& [code, key] : kKeys) {
        if (pressed.sym == code) field.PressKey(key);
    }
}

// SDL_TEXTINPUT carries finished text, while SDL_TEXTEDITING carries what the input method is
// still composing, such as a half-built Korean syllable.
void HandleKeyboard(InputField& field, const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT) field.Insert(event.text.text);
    if (event.type == SDL_TEXTEDITING) field.SetComposition(event.edit.text);
    if (event.type == SDL_KEYDOWN) PressKey(field, event.key.keysym);
}

void HandleMouse(Pointer& pointer, const Window& window, const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        pointer.Move(window.ToWorld(event.motion.x, event.motion.y));
    } else if (event.type == SDL_MOUSEWHEEL) {
        // The wheel acts where the pointer was last known to be.
        pointer.Wheel(pointer.Position(), event.wheel.preciseY);
    } else if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
        pointer.Press(window.ToWorld(event.button.x, event.button.y));
    } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) {
        pointer.Release(window.ToWorld(event.button.x, event.button.y));
    }
}

void HandleEvents(GameInstance& game, const Window& window) {
    Engine& engine = game.GetEngine();
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) game.GetHost().wantsToQuit = true;
        HandleMouse(engine.pointer, window, event);
        // Asked anew for each event and after the mouse was handled, so that keys typed right
        // after a click go to the field that the click chose.
        if (InputField* field = engine.pointer.Focused())
            engine.RunEvent([&] { HandleKeyboard(*field, event); });
    }
}

// The input method runs only while a field has the keyboard, and shows its candidates beside that field.
void FollowFocus(const Window& window, const InputField* field) {
    if (!field) return SDL_StopTextInput();
    // Given in window coordinates, as SDL expects, and only when the focus changes.
    SDL_Rect area = window.FromWorld(field->node().WorldRect());
    SDL_StopTextInput();
    SDL_SetTextInputRect(&area);
    SDL_StartTextInput();
}

}  // namespace

void RunWindow(GameInstance& game, Window& window, const std::function<bool()>& goesOn) {
    Engine& engine = game.GetEngine();
    const Host& host = game.GetHost();
    const InputField* focused = nullptr;
    // SDL may start with text input switched on; this turns it off until a field has the focus.
    FollowFocus(window, focused);

    // Game time always moves in whole frames, as in the tests; a slow machine draws fewer of them.
    Clock::time_point simulated = Clock::now();
    while (!host.wantsToQuit && goesOn()) {
        const Clock::time_point now = Clock::now();
        HandleEvents(game, window);
        // Drops what lies further back than the limit: after a stall of 10 seconds the game
        // catches up on 1 and skips the other 9. Without this the loop below would run all the
        // missed steps before drawing again.
        simulated = std::max(simulated, now - kLongestCatchUp);
        const Clock::time_point frameStart = simulated;
        // Ends with `simulated` just past `now`, at the moment the next step is due. A step may
        // ask to quit, which also cuts a catch-up short.
        for (; simulated <= now && !host.wantsToQuit; simulated += ToDuration(kFrameSeconds)) game.Step();
        // Checked after the steps, since they can move the focus as well as events can. The
        // exchange stores the new field and compares the old one.
        if (std::exchange(focused, engine.pointer.Focused()) != engine.pointer.Focused())
            FollowFocus(window, focused);
        if (!window.IsMinimised()) window.Show(engine.Root());
        // Waits for the later of two moments: when the next step is due, and when the target rate
        // allows another frame. If both have passed, the sleep returns at once.
        std::this_thread::sleep_until(
            std::max(simulated, frameStart + ToDuration(1.0 / host.targetFrameRate)));
    }
}

void PlayInWindow(GameInstance& game) {
    Engine& engine = game.GetEngine();
    Window window("드라빅", kWindowWidth, game.Fonts());
    game.GetHost().keepsScreenAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    engine.preloadSprite = [&](Sprite sprite) { window.GetPainter().Preload(sprite); };
    engine.preloadNode = [&](Node& node) { window.GetPainter().Preload(node); };
    RunWindow(game, window, [] { return true; });
    // The hooks refer to the local window, while the engine belongs to the game and outlives it,
    // so they are removed before this function returns.
    engine.preloadSprite = {};
    engine.preloadNode = {};
    game.Close();
}

void ShowFault(const std::string& message) {
    const auto isSet = [](const char* variable) {
        // A variable that is set but empty counts as missing.
        const char* value = std::getenv(variable);
        return value && *value;
    };
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) return;
    // A long list of the design data's faults is already cut, and ends by counting what it leaves out.
    constexpr std::string_view kMore = "\n... and ";
    std::string_view text = message;
    long more = 0;
    // Takes the closing count off the text, so that it can be added to the lines cut here: "\n...
    // and 12 more" leaves 12 in `more`. Text that only resembles this form, without a number,
    // stays whole.
    if (const size_t at = text.rfind(kMore); at != text.npos && text.ends_with(" more")) {
        const std::string_view count = text.substr(at + kMore.size());
        if (std::from_chars(count.data(), count.data() + count.size(), more).ec == std::errc{}) {
            text = text.substr(0, at);
        }
    }
    std::string shown;
    int lines = 0;
    for (size_t start = 0; start < text.size();) {
        // The last line may lack a newline; `end` is then the size of the text, and substr stops
        // there.
        const size_t end = std::min(text.find('\n', start), text.size());
        if (++lines <= kFaultLines) shown.append(text.substr(start, end + 1 - start));
        start = end + 1;
    }
    // With 45 lines and a closing count of 12, 30 are shown and the box ends with "... and 27
    // more".
    more += std::max(lines - kFaultLines, 0);
    if (more > 0) shown += fmt::format("\n... and {} more", more);
    // One button answers both Return and Escape.
    const SDL_MessageBoxButtonData button{
        SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "확인"};
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_ERROR, nullptr, "Dravik", shown.c_str(), 1, &button, nullptr};
    int pressed = 0;
    SDL_ShowMessageBox(&box, &pressed);
}

}  // namespace app
