// Reading input scripts for the headless backend.
#include <charconv>
#include <sstream>

#include "platform/backend/headless/headless.h"
#include "platform/keys.h"
#include "platform/text/text_lines.h"
#include "platform/text/utf8.h"

namespace ce::backend {

namespace {

// Carriage returns count as blanks, so a line ending in CR LF leaves none in a command or file
// name. A line of blanks alone gives an empty string.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The whole text must be a number: "-3" passes, while "12x" stops short of the end, "+5" is not
// accepted by from_chars, and a value too large for long long sets an error.
bool parseInt(const std::string& text, long long* out) {
    if (text.empty()) return false;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), *out);
    return r.ec == std::errc{} && r.ptr == text.data() + text.size();
}

// The error text in ParseScript spells this value out as 86400000, so the two must change
// together.
constexpr long long kLongestWaitMs = 24LL * 60 * 60 * 1000;

Event make(EventKind kind) {
    Event e;
    e.kind = kind;
    return e;
}

}  // namespace

// Names are matched in lower case only. A letter gives the same virtual key in either case, but
// keeps its own character: "a" and "A" both give key 'A', with 'a' or 'A' as the text. The named
// keys carry character 0, which makes KeyEvents send no text for them.
std::optional<KeyName> KeyByName(const std::string& name) {
    static const struct {
        const char* name;
        UINT vk;
    } kNames[] = {{"action", VK_ACTION}, {"return", VK_ACTION}, {"escape", VK_ESCAPE_BUTTON}, {"left", VK_LEFT},
                  {"right", VK_RIGHT},   {"up", VK_UP},         {"down", VK_DOWN},            {"back", VK_BACK},
                  {"tab", VK_TAB},       {"sip", VK_F2}};
    for (const auto& k : kNames)
        if (name == k.name) return KeyName{k.vk, 0};
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'a' && c <= 'z') return KeyName{static_cast<UINT>(c - 'a' + 'A'), static_cast<char16_t>(c)};
        if (c >= 'A' && c <= 'Z') return KeyName{static_cast<UINT>(c), static_cast<char16_t>(c)};
        if (c >= '0' && c <= '9') return KeyName{static_cast<UINT>(c), static_cast<char16_t>(c)};
    }
    return std::nullopt;
}

// Pressing and releasing "a" gives three events in this order: KeyDown, Text "a", KeyUp. A release
// alone never types.
std::vector<Event> KeyEvents(const KeyName& key, bool down, bool up) {
    std::vector<Event> events;
    if (down) {
        Event e = make(EventKind::KeyDown);
        e.virtualKey = key.virtualKey;
        events.push_back(e);
        // A host keyboard reports a letter's character as typed text, beside the key.
        if (key.character) {
            Event t = make(EventKind::Text);
            t.text = std::u16string(1, key.character);
            events.push_back(t);
        }
    }
    if (up) {
        Event e = make(EventKind::KeyUp);
        e.virtualKey = key.virtualKey;
        events.push_back(e);
    }
    return events;
}

// Only a wait moves the time t, so commands between two waits share one time and rely on their
// order in the list. "down 5 5", "wait 50", "up 5 5" gives a press at 0, a mark at 50 and a
// release at 50. The first bad line ends the parse, and no steps are returned.
Result<std::vector<ScriptStep>> ParseScript(const std::string& text) {
    std::vector<ScriptStep> steps;
    std::uint64_t t = 0;
    int number = 0;
    auto fail = [&](const std::string& why) { return Failure{"line " + std::to_string(number) + ": " + why}; };
    auto add = [&](const Event& e) {
        ScriptStep s;
        s.atMs = t;
        s.event = e;
        steps.push_back(std::move(s));
    };
    for (const std::string_view line : splitTextLines(text)) {
        // Counted before blank and comment lines are skipped, so the number in an error is that of
        // the line in the script. fail reads it by reference.
        ++number;
        const std::string body = trim(std::string(line));
        // A '#' is a comment only at the start of a line; "type #1" types it.
        if (body.empty() || body[0] == '#') continue;
        const auto space = body.find_first_of(" \t");
        const std::string command = body.substr(0, space);
        // Kept whole beside the split args, because typed text and file names may contain spaces.
        const std::string rest = space == std::string::npos ? std::string{} : trim(body.substr(space + 1));
        std::istringstream words(rest);
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);

        if (command == "tap" || command == "down" || command == "move" || command == "up") {
            long long x = 0, y = 0;
            // The range is checked on the long long values, before they are narrowed to int.
            // Negative positions are accepted.
            if (args.size() != 2 || !parseInt(args[0], &x) || !parseInt(args[1], &y) || x < -32768 || x > 32767 ||
                y < -32768 || y > 32767)
                return fail(command + " needs two whole numbers X Y");
            Event e = make(command == "move" ? EventKind::StylusMove : command == "up" ? EventKind::StylusUp : EventKind::StylusDown);
            e.x = static_cast<int>(x);
            e.y = static_cast<int>(y);
            add(e);
            if (command == "tap") {
                // add has already stored a copy, so the same event can be turned into the release
                // at the same place and time.
                e.kind = EventKind::StylusUp;
                add(e);
            }
        } else if (command == "key" || command == "keydown" || command == "keyup") {
            const auto key = args.size() == 1 ? KeyByName(args[0]) : std::nullopt;
            if (!key) return fail("unknown key '" + rest + "'");
            // "key" passes both tests and gives press and release; "keydown" fails the second and
            // "keyup" the first, leaving one half each.
            for (const Event& e : KeyEvents(*key, command != "keyup", command != "keydown")) add(e);
        } else if (command == "type") {
            if (rest.empty()) return fail("type needs text");
            // A script is obeyed, not shown: a malformed line is the author's slip to hear of.
            std::optional<std::u16string> text = fromUtf8Strict(rest);
            if (!text) return fail("type needs UTF-8 text");
            Event e = make(EventKind::Text);
            e.text = std::move(*text);
            add(e);
        } else if (command == "wait") {
            long long ms = 0;
            if (args.size() != 1 || !parseInt(args[0], &ms) || ms < 0) return fail("wait needs a number of milliseconds");
            // A day per line keeps the virtual clock far from wrapping, whatever the script.
            if (ms > kLongestWaitMs) return fail("wait may last at most 86400000 milliseconds");
            t += static_cast<std::uint64_t>(ms);
            ScriptStep s;  // marks the time, so that a script may end by waiting
            s.atMs = t;
            steps.push_back(std::move(s));
        } else if (command == "screenshot") {
            if (rest.empty()) return fail("screenshot needs a file name");
            ScriptStep s;
            s.atMs = t;
            s.screenshot = rest;
            steps.push_back(std::move(s));
        } else {
            return fail("unknown command '" + command + "'");
        }
    }
    return steps;
}

}  // namespace ce::backend
