/*
 * Turns the command line into a ReportOptions, or throws a Refusal whose text says what is wrong.
 * parseReportOptions walks the arguments once, checking each value as it meets it, and the helpers
 * move its index past a value that stands in the next argument. Rules that join several options
 * wait until the walk is over, so the options may come in any order. An empty optional, an empty
 * output name or a default enum value stands for an option not given, and the checks for repeated
 * or clashing options rest on that.
 */
#include "report/report_options.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "host_logbook/refusal.h"
#include "host_logbook/shown_text.h"
#include "logbook/day_number.h"

namespace odovo::report {

namespace {

std::optional<std::int32_t> lineNumber(std::string_view text) {
    std::int32_t value = 0;
    // from_chars stops at the first character it cannot use, so the end is compared too: "12a" is
    // refused, as are "+3", "0" and a number past the 32-bit range.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1) {
        return std::nullopt;
    }
    return value;
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "-1" or "+3" after --explain is a line number gone wrong, not an option.
bool signedNumber(std::string_view text) {
    return text.size() >= 2 && (text[0] == '-' || text[0] == '+') && text[1] >= '0' && text[1] <= '9';
}

// Never returns, so the code after a call can rely on the condition it tested.
[[noreturn]] void refuse(const std::string& reason) { throw host_logbook::Refusal(reason + " (try --help)"); }

// The value of an option given as "--name VALUE" or "--name=VALUE"; i moves past it.
std::string_view optionValue(std::string_view name, int argc, const char* const* argv, int& i) {
    const std::string_view arg = argv[i];
    // For "--by=year" this skips four characters and the equals sign. "--by=" yields an empty
    // value and does not reach for the next argument.
    if (arg.size() > name.size()) return arg.substr(name.size() + 1);
    if (i + 1 == argc) refuse(std::string(name) + " needs a value");
    return argv[++i];
}

bool isOption(std::string_view arg, std::string_view name) {
    // The equals sign must follow directly, or "--today" would pass for "--to". The size is tested
    // before that character is read.
    return arg == name || (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=');
}

void setDate(std::optional<ce::SYSTEMTIME>& date, std::string_view name, std::string_view value) {
    if (date) refuse(std::string(name) + " given twice");
    date = parseDate(value);
    if (!date) refuse(std::string(name) + " takes a date such as 2025/03/02: " + host_logbook::shownText(value));
}

}  // namespace

std::optional<ce::SYSTEMTIME> parseDate(std::string_view text) {
    // The length is tested first, which keeps the indexes and substrings below in range. Both
    // separators must be the same: 2025-03/02 is refused.
    if (text.size() != 10 || text[4] != text[7] || (text[4] != '/' && text[4] != '-') ||
        !allDigits(text.substr(0, 4)) || !allDigits(text.substr(5, 2)) || !allDigits(text.substr(8, 2))) {
        return std::nullopt;
    }
    // Needs no error check: the fields are known to be digits, and four of them reach 9999 at
    // most, which fits a WORD.
    const auto number = [&](std::size_t at, std::size_t size) {
        int value = 0;
        std::from_chars(text.data() + at, text.data() + at + size, value);
        return static_cast<ce::WORD>(value);
    };
    ce::SYSTEMTIME date;
    date.wYear = number(0, 4);
    date.wMonth = number(5, 2);
    date.wDay = number(8, 2);
    // Digits alone would let a day such as 2025/02/30 through; the day number exists only for a
    // real one.
    if (!dayNumber(date)) return std::nullopt;
    return date;
}

ReportOptions parseReportOptions(int argc, const char* const* argv) {
    ReportOptions options;
    bool haveFile = false;
    // The argument after a bare --explain that was not digits: the logbook, unless another
    // one follows, when it was meant as the line.
    int afterExplain = 0;
    // Both are indexes into argv. 0 means not met, since the walk starts at 1.
    int fileAt = 0;
    const auto setMode = [&options](ReportOptions::Mode mode) {
        // Repeating the same mode is no clash; only a second, different one is.
        const bool clash = options.mode != ReportOptions::Mode::Report && options.mode != mode;
        options.mode = mode;
        return !clash;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Returns before the closing checks, so --help needs no logbook. A bad argument in
            // front of it is still refused.
            options.help = true;
            return options;
        }
        if (arg == "--json" || arg == "--csv") {
            const auto chosen = arg == "--json" ? ReportOptions::Form::Json : ReportOptions::Form::Csv;
            if (options.form != ReportOptions::Form::Text && options.form != chosen) {
                refuse("--json and --csv exclude each other");
            }
            options.form = chosen;
        } else if (arg == "--explain" || arg.starts_with("--explain=")) {
            if (!setMode(ReportOptions::Mode::Explain)) refuse("--explain and --check exclude each other");
            // A logbook whose name is digits alone is given as ./NAME.
            std::string_view line = arg.size() > 10 ? arg.substr(10) : std::string_view();
            // "--explain 12 log" takes 12 as the line. "-3" is taken as well, so that the refusal
            // speaks of a line number and not of an unknown option. In "--explain log" the name is
            // left for the file branch.
            if (line.empty() && i + 1 < argc && (allDigits(argv[i + 1]) || signedNumber(argv[i + 1]))) {
                line = argv[++i];
            } else if (line.empty() && arg.size() == 9) {
                afterExplain = i + 1;
            }
            // A bare --explain with no number leaves options.line empty. An empty value after the
            // equals sign is refused here, as the argument is then longer than nine characters.
            if (!line.empty() || arg.size() > 9) {
                options.line = lineNumber(line);
                if (!options.line) refuse("--explain takes a line number from 1: " + host_logbook::shownText(line));
            }
        } else if (arg == "--diff") {
            refuse("--diff goes first and alone: odovo-report --diff OLD NEW");
        } else if (arg == "--all") {
            options.all = true;
        } else if (arg == "--html") {
            options.html = true;
        } else if (isOption(arg, "--output")) {
            if (!options.output.empty()) refuse("--output given twice");
            options.output = optionValue("--output", argc, argv, i);
            // An empty name would look like an option not given, both to the test for a second
            // --output and to the checks after the loop.
            if (options.output.empty()) refuse("--output needs a file name");
        } else if (arg == "--check") {
            if (!setMode(ReportOptions::Mode::Check)) refuse("--explain and --check exclude each other");
        } else if (arg == "--today" || arg.starts_with("--today=")) {
            if (options.today) refuse("--today given twice");
            std::string_view value = arg.size() > 7 ? arg.substr(8) : std::string_view();
            // Only the bare form takes the next argument; "--today=" keeps an empty value, which
            // parseDate refuses.
            if (arg.size() == 7) {
                if (i + 1 == argc) refuse("--today needs a date");
                value = argv[++i];
            }
            options.today = parseDate(value);
            if (!options.today) refuse("--today takes a date such as 2025/03/02: " + host_logbook::shownText(value));
        } else if (isOption(arg, "--by")) {
            if (options.by != ReportOptions::By::None) refuse("--by given twice");
            const std::string_view value = optionValue("--by", argc, argv, i);
            if (value == "year") {
                options.by = ReportOptions::By::Year;
            } else if (value == "month") {
                options.by = ReportOptions::By::Month;
            } else {
                refuse("--by takes year or month: " + host_logbook::shownText(value));
            }
        } else if (isOption(arg, "--from")) {
            setDate(options.from, "--from", optionValue("--from", argc, argv, i));
        } else if (isOption(arg, "--to")) {
            setDate(options.to, "--to", optionValue("--to", argc, argv, i));
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is too short for this branch and counts as a logbook name.
            refuse("unknown option " + host_logbook::shownText(arg));
        } else if (haveFile) {
            // In "--explain abc log", abc is first taken as the logbook at index 2. When log
            // follows, abc must have been meant as the line, so the message names it.
            if (fileAt == afterExplain) refuse("--explain takes a line number from 1: " + host_logbook::shownText(options.file));
            refuse("more than one logbook given");
        } else {
            options.file = arg;
            haveFile = true;
            fileAt = i;
        }
    }
    // From here on the options are judged together.
    if (!haveFile) refuse("no logbook given");
    if (options.mode == ReportOptions::Mode::Explain && options.form != ReportOptions::Form::Text) {
        refuse("--explain prints text only");
    }
    if (options.mode == ReportOptions::Mode::Check && options.form == ReportOptions::Form::Csv) {
        refuse("--check prints text or --json");
    }
    if (options.all && options.mode != ReportOptions::Mode::Check) refuse("--all belongs to --check");
    if (options.by != ReportOptions::By::None && options.mode != ReportOptions::Mode::Report) {
        refuse("--by prints the periods; --explain and --check print the entries");
    }
    if (options.html) {
        if (options.form != ReportOptions::Form::Text) refuse("--html writes a page; --json and --csv print text");
        if (options.mode != ReportOptions::Mode::Report) {
            refuse("--html writes the statement; --explain and --check print text");
        }
        if (options.output.empty()) refuse("--html needs --output FILE.html");
        // The comparison minds case: "page.HTML" is refused.
        if (!options.output.ends_with(".html") && !options.output.ends_with(".htm")) {
            refuse("the page's name must end in .html or .htm: " + host_logbook::shownText(options.output));
        }
    } else if (!options.output.empty()) {
        refuse("--output belongs to --html or --plot");
    }
    // The same day for both is allowed and selects that single day. Both dates come from
    // parseDate, so both have day numbers.
    if (options.from && options.to && dayNumber(*options.to) < dayNumber(*options.from)) {
        refuse("--to lies before --from");
    }
    return options;
}

}  // namespace odovo::report
