/*
 * Measures how much of a unit's text a label has room for and turns the shortfalls into one line
 * of advice. shownOnLabel does the measuring, both for the header's units and, through wholeName,
 * for the short names tried, so a suggestion passes the same test that its unit failed. unitsHint
 * goes over the units twice: first to measure and count, then to write the lists, whose commas and
 * "and" depend on the counts.
 */
#include "import/unit_hint.h"

#include "app_resources/label_widths.h"
#include "logbook/unit_labels.h"
#include "platform/text/codepage.h"
#include "platform/text/utf8.h"

namespace odovo::import {
namespace {

struct ShortName {
    std::u16string_view name;
    std::u16string_view shown;
};

// Short names of the same unit, offered only where they show whole. Currency codes take
// the symbols that the logbook's code page holds.
constexpr ShortName kShortNames[] = {
    {u"USD", u"$"},       {u"CAD", u"$"},        {u"AUD", u"$"},      {u"NZD", u"$"},
    {u"EUR", u"\u20AC"},  {u"GBP", u"\u00A3"},   {u"JPY", u"\u00A5"}, {u"miles", u"mi"},
    {u"gallons", u"gal"}, {u"kilometers", u"km"}, {u"kilometres", u"km"}, {u"Km", u"km"},
    {u"KM", u"km"},       {u"liter", u"l"},      {u"liters", u"l"},   {u"litre", u"l"},
    {u"litres", u"l"},    {u"Liter", u"l"},      {u"L", u"l"}};

label_widths::LabelWidth widthOf(UnitLabel label) {
    switch (label) {
        case UnitLabel::distance: return label_widths::kDistanceLabel;
        case UnitLabel::currency: return label_widths::kCurrencyLabel;
        case UnitLabel::volume: break;
    }
    return label_widths::kVolumeLabel;
}

std::u16string labelText(UnitLabel label, std::u16string_view unit) {
    switch (label) {
        case UnitLabel::distance: return std::u16string(distanceLabel(unit).view());
        case UnitLabel::currency: return std::u16string(unit);
        case UnitLabel::volume: break;
    }
    return std::u16string(volumeLabel(unit).view());
}

// As the label draws it: with a prefix, '&' marks the next character and shows not itself,
// and a lone '&' at the end shows nothing.
std::u16string drawn(std::u16string_view text, bool prefix) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The ++i steps over the mark: "a&b" gives "ab", "&&" gives "&" and "a&" gives "a".
        if (prefix && text[i] == u'&' && ++i >= text.size()) break;
        out += text[i];
    }
    return out;
}

int advance(char16_t c) {
    const std::string byte = ce::toCodePage(std::u16string_view(&c, 1));
    // The cast keeps bytes from 0x80 up from becoming negative indices where char is signed.
    return label_widths::kAdvances[static_cast<unsigned char>(byte[0])];
}

std::string quoted(std::u16string_view text) { return "\"" + ce::toUtf8(text) + "\""; }

// The short name of a unit that shows whole on its label, or the unit itself.
std::u16string_view wholeName(UnitLabel label, std::u16string_view unit) {
    for (const ShortName& n : kShortNames) {
        if (n.name == unit && shownOnLabel(label, n.shown) == n.shown) return n.shown;
    }
    return unit;
}

std::string joined(const std::string& list, std::size_t at, std::size_t count, const std::string& item) {
    if (at == 0) return item;
    // Of three items, the second (at 1) follows a comma and the third (at 2) follows "and": "a, b
    // and c".
    return list + (at + 1 == count ? " and " : ", ") + item;
}

}  // namespace

std::u16string shownOnLabel(UnitLabel label, std::u16string_view unit) {
    const label_widths::LabelWidth width = widthOf(label);
    const std::u16string text = drawn(labelText(label, unit), width.prefix);
    int pen = 0;
    // A character that ends exactly at the width still fits; the first to pass it ends the text,
    // even if a narrower one follows. Advances of 6, 6 and 6 in 15 pixels reach 12, then 18, so
    // two show.
    std::size_t fits = 0;
    while (fits < text.size() && (pen += advance(text[fits])) <= width.pixels) ++fits;
    return text.substr(0, fits);
}

std::string unitsHint(const LogbookHeader& header) {
    struct Unit {
        UnitLabel label;
        std::u16string_view unit;
        std::u16string shown;
        std::u16string_view name;  // what to import instead, where that shows whole
    };
    Unit units[] = {{UnitLabel::distance, header.distanceUnit.view(), {}, {}},
                    {UnitLabel::currency, header.currency.view(), {}, {}},
                    {UnitLabel::volume, header.volumeUnit.view(), {}, {}}};
    std::size_t cut = 0, renamed = 0;
    for (Unit& u : units) {
        u.shown = shownOnLabel(u.label, u.unit);
        u.name = u.unit;
        // A unit also differs when a '&' in it is taken as a mark, not only when it is too wide.
        if (u.shown == u.unit) continue;
        ++cut;
        u.name = wholeName(u.label, u.unit);
        // Adds 1 where a short name was found; a cut unit without one keeps its own name, so
        // renamed can be 0 while cut is not.
        renamed += u.name != u.unit;
    }
    if (cut == 0) return "";

    std::string shown, whole;
    std::size_t shownAt = 0, wholeAt = 0;
    std::u16string suggested;
    for (const Unit& u : units) {
        if (u.shown != u.unit) shown = joined(shown, shownAt++, cut, quoted(u.unit) + " as " + quoted(u.shown));
        if (u.name != u.unit) whole = joined(whole, wholeAt++, renamed, quoted(u.name));
        // Each unit goes in, renamed or not, in the array's order, and the tracked category is
        // added last: "mi,$,l," and then the category.
        suggested += u.name;
        suggested += u",";
    }
    const std::string line = "Labels: the device shows " + shown;
    if (renamed == 0) return line + "\n";
    suggested += header.trackedCategory.view();
    return line + "; import with --units '" + ce::toUtf8(suggested) + "' to show " + whole + " whole\n";
}

}  // namespace odovo::import
