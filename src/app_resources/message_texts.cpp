/*
 * Holds the program's texts in one constant table that pairs each number with its wording, and
 * hands that table to the platform for lookup by number. Many texts are printf formats, so the
 * order and type of their placeholders are a contract with the code that fills them in: rewording
 * is free, but moving a %d past a %s is not. The entry format also fixes the shape of a stored
 * line: 1990/01/01, 10400, 59, 35 and gas become "1990/01/01,010400,59.00,35.00,gas" and a line
 * end. Line breaks and tabs inside the texts lay out the messages.
 */
#include "app_resources/message_texts.h"

#include <array>

#include "platform/text/string_table.h"

namespace odovo {

namespace {

// Lives for the whole program: LoadStringW reads straight from it.
constexpr std::array<ce::StringResource, 27> kMessageTexts = {{
    {IDS_APP_NAME, u"Odovo"},
    {IDS_DATABASE_ACCESS_ERROR, u"Error with database access!"},
    {IDS_STORED, u"Stored!"},
    // The header line of a new logbook could not be written.
    {IDS_DATABASE_WRITE_ERROR, u"Error writing database!"},
    {IDS_INFORMATION_CAPTION, u"Odovo - Information"},
    {IDS_DELETED, u"Deleted!"},
    {IDS_HELP,
     u"Action\t\tnext field\nRocker\t\tchanges\nAction (long)\tsaves\nEscape (long)\tdeletes\n"
     u"Doubletap\tStatistics\nEscape, \n then Action\tExit\n"},
    {IDS_ENTRY_FORMAT, u"%04d/%02d/%02d,%06d,%.2f,%.2f,%s\r\n"},
    {IDS_STATISTICS_FORMAT,
     u"STATISTIC for %s\r\n %d entries/%d days\r\n %s %06d to %06d\r\n %s %.0f for %d fills\r\n"
     u" %s %.0f in total"},
    {IDS_COSTS_FORMAT,
     u"COSTS\t%s\tREST\tTOTAL\n%s/day\t%.2f\t%.2f\t%.2f\n%s/m\t%.2f\t%.2f\t%.2f\n%s/%s\t%.2f\t%.2f\t%.2f"},
    {IDS_ECONOMY_FORMAT,
     u"ECO\tRATIO\tTOTAL\tPRICE\n%s   %.1f/100%s\t%.0f\t%.2f %s\n%s      %.1f/%s\t%d\t%.2f %s"},
    {IDS_NOT_ENOUGH_ENTRIES, u"\tNot enough entries\r\n\tto calculate statistics!"},
    {IDS_DATABASE_ERROR_FORMAT,
     u"Error with database:\r\nfilling on %04d/%02d/%02d at Odometer %d and\r\n"
     u"the last filling %d days ago at Odometer %d"},
    {IDS_KEPT_LINES_FORMAT,
     u"%d line(s) would not read back as written,\r\nthe first is line %d.\r\n"
     u"They are saved unchanged."},
    {IDS_STORED_NOT_SYNCED,
     u"Stored, but not yet safe:\r\nthe change may be lost\r\nif the power fails now."},
    {IDS_NEGATIVE_PRICE, u"The amount paid cannot be negative."},
    {IDS_NEGATIVE_VOLUME, u"The volume cannot be negative."},
    {IDS_EMPTY_CATEGORY, u"Please enter a category: the fuel for a fill-up, or a word such as wash."},
    {IDS_DOUBT_READING_NOT_ABOVE_FORMAT,
     u"The reading %06d is not above\r\n%06d, that of the fill-up on\r\n%04d/%02d/%02d, though its date\r\n"
     u"is not earlier.\r\nStore it all the same?"},
    {IDS_DOUBT_READING_FAR_FORMAT,
     u"The reading %06d lies %d %s\r\nbeyond the last fill-up: more\r\nthan ten times the usual %d %s.\r\n"
     u"Store it all the same?"},
    {IDS_DOUBT_EMPTY_FILL_UP_FORMAT,
     u"This fill-up of %s has an\r\namount of %.2f and a\r\nvolume of %.2f.\r\nStore it all the same?"},
    {IDS_LOGBOOK_IN_USE_FORMAT,
     u"The logbook is in use by\r\n%s.\r\nNothing was stored;\r\nplease try again."},
    {IDS_CHANGED_OUTSIDE,
     u"The logbook had changed\r\noutside Odovo. Your change\r\nwas made to the logbook\r\nas it is now."},
    {IDS_ORIGINAL_KEPT_FORMAT,
     u"The logbook was Unicode\r\ntext. It is stored as plain\r\ntext from now on; the\r\noriginal is kept as %s."},
    {IDS_READING_BEYOND_FIELD_FORMAT,
     u"This entry's reading is\r\n%d: longer than the\r\nfield shows."},
    {IDS_DATE_FALLS_BACK_FORMAT,
     u"Error with database:\r\nfilling on %04d/%02d/%02d at Odometer %d\r\nis dated before the last filling\r\n"
     u"on %04d/%02d/%02d at Odometer %d"},
    {IDS_DOUBT_DATE_BEFORE_NEWEST,
     u"the reading is the newest, but the date is older than the last fill-up's: store it?"},
}};

}  // namespace

// Must run before the first lookup of one of these numbers. A new text needs a constant in the
// header, a row in the table and a higher array size: a row too many does not compile, while a
// size too large leaves an empty entry with number 0 at the end.
void registerStringTable() { ce::RegisterStringTable(kMessageTexts); }

}  // namespace odovo
