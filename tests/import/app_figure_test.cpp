// The app's own economy figure: read with its unit and either decimal mark, and never the
// reason a row is lost.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "import/app_figure.h"
#include "import/formats.h"

namespace odovo::import {
namespace {

struct FigureCase {
    const char* cell;
    std::optional<double> value;  // none: no figure
    // Digits after the decimal mark as the cell writes them: 3 for 25.158, 0 for 12.
    int decimals = 0;
    // True for fuel per distance (L/100km), false for distance per fuel (km/L, mpg), none when the
    // cell names no unit.
    std::optional<bool> perHundred;
};

TEST(EconomyFigure, ReadsTheNumberWithEitherMarkAndTheDirectionOfItsUnit) {
    // Where both marks appear, the last one is the decimal mark: "1.234,5 km/L" is 1234.5 with one
    // decimal. A lone comma is a decimal mark too, so "31,8" is 31.8, while two points, as in
    // "6.0.1", make no number.
    const FigureCase cases[] = {
        {"25.158 km/L", 25.158, 3, false},
        {"8,16 L/100km", 8.16, 2, true},
        {" 6.5 ", 6.5, 1, std::nullopt},
        {"31,8", 31.8, 1, std::nullopt},
        {"4.5kg/100km", 4.5, 1, true},
        {"12 km/kg", 12.0, 0, false},
        {"34.2 MPG (UK)", 34.2, 1, false},
        {"28.1 mpg", 28.1, 1, false},
        {"30 mi/gal", 30.0, 0, false},
        {"15.2 kWh/100 km", 15.2, 1, true},
        {"1.234,5 km/L", 1234.5, 1, false},
        {"---", std::nullopt, 0, std::nullopt},
        {"n/a", std::nullopt, 0, std::nullopt},
        {"7.5 km", std::nullopt, 0, std::nullopt},        // a distance, no economy
        {"7.5 litres", std::nullopt, 0, std::nullopt},
        {"-6.0 L/100km", std::nullopt, 0, std::nullopt},  // no app writes a negative economy
        {"6.0.1", std::nullopt, 0, std::nullopt},
        {"km/L", std::nullopt, 0, std::nullopt},
    };
    for (const FigureCase& c : cases) {
        const auto figure = readEconomyFigure(c.cell);
        // Has to be an ASSERT: the lines below read both optionals, so a mismatch must end the
        // test here. Past it, an empty figure means the case expected none, and its other fields
        // are not compared.
        ASSERT_EQ(figure.has_value(), c.value.has_value()) << c.cell;
        if (!figure) continue;
        EXPECT_DOUBLE_EQ(figure->value, *c.value) << c.cell;
        EXPECT_EQ(figure->decimals, c.decimals) << c.cell;
        EXPECT_EQ(figure->perHundred, c.perHundred) << c.cell;
    }
}

// Each reader that takes an app's economy keeps the row whose figure is no number, and
// says so once, whatever the rows around it hold.
struct ReaderCase {
    // The key given to formatReader, which picks the reader under test.
    const char* format;
    std::string text;
    // Counts the rows with an unreadable figure too, since they must be kept.
    std::size_t rows;
    // The whole text of the one note expected, with the column's name, the count of rows and their
    // lines in the file.
    const char* note;
};

TEST(AppEconomy, ThatIsNoFigureCostsNoRowAndIsNotedOnce) {
    const ReaderCase cases[] = {
        {"drivvo",
         "\"##Refuelling\"\n\"Odometer\",\"Date\",\"Price per unit\",\"Total cost\",\"Volume\",\"Filled tank completely\","
         "\"Fuel efficiency\"\n"
         "\"1000\",\"2020-01-01 10:00:00\",\"1.5\",\"15.00\",\"10\",\"Yes\",\"\"\n"
         "\"1100\",\"2020-01-05 10:00:00\",\"1.5\",\"15.00\",\"10\",\"Yes\",\"10 km/L\"\n"
         "\"1200\",\"2020-01-09 10:00:00\",\"1.5\",\"15.00\",\"10\",\"Yes\",\"oops\"\n"
         "\"1300\",\"2020-01-12 10:00:00\",\"1.5\",\"15.00\",\"10\",\"Yes\",\"10 litres\"\n",
         4, "The app's own economy (\"Fuel efficiency\") is no figure on 2 rows, left aside (export.csv lines 5, 6)"},
        {"fuelio",
         "Data,Odo (km),Fuel (litres),Full,Price (optional),l/100km (optional),latitude (optional),longitude (optional),"
         "City (optional),Notes (optional),Missed,TankNumber,FuelType,VolumePrice\n"
         "2023-01-07 10:12,21000,40.00,1,62.00,0,0,0,,,0,1,110,1.550\n"
         "2023-01-21 17:45,21650,39.00,1,59.67,n.d.,0,0,,,0,1,110,1.530\n",
         2, "The app's own economy (\"l/100km (optional)\") is no figure on 1 row, left aside (export.csv line 3)"},
        {"fuelly",
         "fuelup_date, odometer, gallons, price, mpg\n2020-01-01, 1000, 10, 3.00, \n2020-01-15, 1300, 10, 3.00, ??\n",
         2, "The app's own economy (\"mpg\") is no figure on 1 row, left aside (export.csv line 3)"},
        {"spritmonitor",
         "Datum;Km-Stand;Spritmenge;Kosten;Tankart;Verbrauch\n02.01.2021;15.000;40,00;56,00;1;\n"
         "20.01.2021;15.600;36,00;50,40;1;k. A.\n",
         2, "The app's own economy (\"Verbrauch\") is no figure on 1 row, left aside (export.csv line 3)"},
        {"acar",
         "\"Fill-Up Records\"\n\"Date\",\"Odometer Reading\",\"Volume\",\"Total Cost\",\"Fuel Economy\"\n"
         "\"2020-09-26\",\"1000\",\"10\",\"30.00\",\"\"\n\"2020-10-05\",\"1300\",\"10\",\"30.00\",\"N/A\"\n",
         2, "The app's own economy (\"Fuel Economy\") is no figure on 1 row, left aside (export.csv line 4)"},
        {"fillup",
         "01/02/2020 10:00,1000,10,true,false,30.00,,\n01/20/2020 10:00,1300,10,true,false,30.00,,Infinity\n",
         2, "The app's own economy (\"economy\") is no figure on 1 row, left aside (export.csv line 2)"},
    };
    for (const ReaderCase& c : cases) {
        const ImportData data = formatReader(c.format)({{"export.csv", c.text}}, ReadOptions{});
        EXPECT_EQ(data.rows.size(), c.rows) << c.format;
        // Compares the full list, so a second note, one note per row or a missing note fails as
        // surely as a wrong text.
        EXPECT_EQ(data.notes, std::vector<std::string>{c.note}) << c.format;
    }
}

}  // namespace
}  // namespace odovo::import
