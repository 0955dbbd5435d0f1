#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace corvane {

// Where each field of the record screen stands: the frame writes the labels
// from column 1 of their rows, the record view writes the values at their
// value columns. A field added here is drawn by both.
struct FieldPlace {
    std::string_view label;
    int row;
    int valueColumn;  // 0: the label heads a legend and has no value of its own
};

namespace place {
// "1.  Record " fills columns 1-11: the number's sign blank is column 12.
inline constexpr FieldPlace record{"1.  Record ", 6, 12};
inline constexpr FieldPlace name{"2.  Name ", 7, 12};
inline constexpr FieldPlace status{"3.  Status ", 8, 13};
inline constexpr FieldPlace rank{"4.  Rank ", 9, 13};
inline constexpr FieldPlace score{"5.  Score ", 10, 13};
// The died value falls inside the label's run of blanks (columns 10-21);
// the ejection count's sign blank is column 31, just after "Ejected: ".
inline constexpr FieldPlace died{"6.  Died?            Ejected: ", 11, 13};
inline constexpr FieldPlace ejections{"", 11, 31};
inline constexpr FieldPlace medals{"7.  Medals:", 12, 0};
inline constexpr FieldPlace campaigns{"8. Campaign Medals:", 18, 0};
}  // namespace place

// In the order the frame draws them; the ejection count has no label of its own.
inline constexpr std::array<FieldPlace, 8> labelledPlaces = {
    place::record, place::name,  place::status, place::rank,
    place::score,  place::died,  place::medals, place::campaigns,
};

// A count in a legend: the count's column and the name's, on the count's row.
struct LegendPlace {
    int row;
    int countColumn;
    int nameColumn;
};

// Medals, rows 13-17 under "7.  Medals:": two a row, even indexes on the
// left. The count's two digits come first, the name after them.
constexpr LegendPlace medalPlace(std::size_t index) {
    const int row = place::medals.row + 1 + static_cast<int>(index / 2);
    return index % 2 == 0 ? LegendPlace{row, 1, 4} : LegendPlace{row, 40, 44};
}

// Campaigns 1-3, on the row under "8. Campaign Medals:", in entries of 25
// columns: the one-digit count, a blank, the name.
constexpr LegendPlace campaignPlace(std::size_t index) {
    const int entryStart = 25 * (static_cast<int>(index) - 1) + 1;
    return {place::campaigns.row + 1, entryStart, entryStart + 2};
}

// The command line under the fields: the commands the command loop takes.
// This header needs only the standard library, so code that watches the
// real program in a terminal (the benchmark, the end-to-end tests) can take
// the text and its place from here.
inline constexpr std::string_view commandLine = "[S]ave   [A]bort to DOS   [1-8] Edit";
inline constexpr int commandRow = 21;
inline constexpr int commandColumn = 25;

}  // namespace corvane
