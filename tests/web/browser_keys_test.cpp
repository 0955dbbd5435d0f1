#include "web/browser_keys.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Kind = KeyDecision::Kind;

// What an event is: its key and code, then Ctrl, Alt, Shift, Meta and
// whether text is selected; what the page does with it.
struct Case {
    BrowserKey event;
    Kind kind;
    KeyText key;
};

const Case cases[] = {
    // Characters, as typed with Shift, AltGr (Ctrl+Alt) or a Mac's Option.
    {{"a", "KeyA"}, Kind::Key, "a"},
    {{"A", "KeyA", false, false, true}, Kind::Key, "A"},
    {{" ", "Space"}, Kind::Key, " "},
    {{"é", "KeyE"}, Kind::Key, "\x82"},
    {{"@", "KeyQ", true, true}, Kind::Key, "@"},
    {{"å", "KeyA", false, true}, Kind::Key, "\x86"},
    {{"€", "KeyE", true, true}, Kind::Browser, ""},  // no glyph: no key
    // Keys without a character, as the PC's scan codes; with Shift no key.
    {{"Enter", "Enter"}, Kind::Key, "\r"},
    {{"Enter", "NumpadEnter", false, false, true}, Kind::Key, "\r"},
    {{"Backspace", "Backspace"}, Kind::Key, "\b"},
    {{"Escape", "Escape"}, Kind::Key, "\x1b"},
    {{"Tab", "Tab"}, Kind::Key, "\t"},
    {{"Tab", "Tab", false, false, true}, Kind::Key, extendedKey(15)},
    {{"ArrowLeft", "ArrowLeft"}, Kind::Key, extendedKey(scan::left)},
    {{"Delete", "Delete"}, Kind::Key, extendedKey(scan::del)},
    {{"F1", "F1"}, Kind::Key, extendedKey(59)},
    {{"F10", "F10"}, Kind::Key, extendedKey(68)},
    {{"F12", "F12"}, Kind::Key, extendedKey(134)},
    {{"ArrowLeft", "ArrowLeft", false, false, true}, Kind::Browser, ""},
    {{"F5", "F5", true}, Kind::Browser, ""},
    {{"F13", "F13"}, Kind::Browser, ""},
    {{"F0", "F0"}, Kind::Browser, ""},
    // Ctrl: H is Backspace, C the break unless text is selected, the rest
    // the browser's; Meta (Cmd) always the browser's.
    {{"h", "KeyH", true}, Kind::Key, "\b"},
    {{"H", "KeyH", true, false, true}, Kind::Key, "\b"},
    {{"c", "KeyC", true}, Kind::Break, ""},
    {{"C", "KeyC", true, false, true}, Kind::Break, ""},
    {{"c", "KeyC", true, false, false, false, true}, Kind::Browser, ""},
    {{"c", "KeyC", false, false, false, true}, Kind::Browser, ""},
    {{"a", "KeyA", true}, Kind::Browser, ""},
    // The letter typed decides, not the key's place (Dvorak has J on KeyC
    // and C on KeyI); the place only where no Latin letter is typed.
    {{"j", "KeyC", true}, Kind::Browser, ""},
    {{"c", "KeyI", true}, Kind::Break, ""},
    {{"d", "KeyH", true}, Kind::Browser, ""},
    {{"\u0441", "KeyC", true}, Kind::Break, ""},
    {{"\u0440", "KeyH", true}, Kind::Key, "\b"},
    {{"Enter", "Enter", true}, Kind::Browser, ""},
    // Ctrl+Break, as Windows and Linux browsers name it; Pause alone is none.
    {{"Cancel", "Pause", true}, Kind::Break, ""},
    {{"Pause", "Pause", true}, Kind::Break, ""},
    {{"Pause", "Pause"}, Kind::Browser, ""},
    // Alt with a letter or the number row; other Alt combinations are none.
    {{"x", "KeyX", false, true}, Kind::Key, extendedKey(scan::altLetter('x'))},
    {{"X", "KeyX", false, true, true}, Kind::Key, extendedKey(scan::altLetter('x'))},
    {{"1", "Digit1", false, true}, Kind::Key, extendedKey(120)},
    {{"0", "Digit0", false, true}, Kind::Key, extendedKey(129)},
    {{"=", "Equal", false, true}, Kind::Key, extendedKey(131)},
    {{",", "Comma", false, true}, Kind::Browser, ""},
    {{"ArrowLeft", "ArrowLeft", false, true}, Kind::Browser, ""},
    // Events that are no key at all.
    {{"Shift", "ShiftLeft", false, false, true}, Kind::Browser, ""},
    {{"Dead", "Quote"}, Kind::Browser, ""},
    {{"Unidentified", ""}, Kind::Browser, ""},
};

TEST(BrowserKeys, EachEventAsTheOtherHostsGiveTheKey) {
    for (const Case& c : cases) {
        const KeyDecision decision = decideBrowserKey(c.event);
        const std::string what = std::string(c.event.key) + " " + std::string(c.event.code) +
                                 (c.event.ctrl ? " ctrl" : "") + (c.event.alt ? " alt" : "") +
                                 (c.event.shift ? " shift" : "") + (c.event.meta ? " meta" : "") +
                                 (c.event.textSelected ? " selected" : "");
        EXPECT_EQ(decision.kind, c.kind) << what;
        EXPECT_EQ(keyName(decision.key), keyName(c.key)) << what;
    }
}

}  // namespace
}  // namespace corvane
