// The record codec on any record of 0-94 bytes: decoding succeeds exactly
// when 79 bytes or more are there (failure 5 otherwise); encoding the
// decoded record changes nothing but a non-standard died group; an edit
// derived from the input changes only the 56 written positions, to the
// values the record layout gives, and decodes back to itself.
//
// Input: the record is the first min(size, 94) bytes. The edit is taken
// from the bytes after the 94th, or from the record read backwards when
// there are none.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "console/failure.h"
#include "fuzz_check.h"
#include "roster/pilot_record.h"
#include "roster/record_codec.h"

namespace {

using corvane::PilotRecord;
using corvane::RecordBytes;

// What the layout says a save puts at a written position.
std::uint8_t expectedByte(const PilotRecord& r, int pos) {
    if (pos >= 2 && pos <= 36) {
        const std::size_t i = static_cast<std::size_t>(pos - 2);
        return i < std::min<std::size_t>(r.pilotName.size(), 35) ? static_cast<std::uint8_t>(r.pilotName[i]) : 0;
    }
    if (pos == 38) return static_cast<std::uint8_t>(r.rank);
    if (pos == 39) return static_cast<std::uint8_t>(r.status);
    if (pos >= 43 && pos <= 51) return static_cast<std::uint8_t>(r.medalCounts[static_cast<std::size_t>(pos - 43)]);
    if (pos >= 61 && pos <= 63) return static_cast<std::uint8_t>(r.campaignCounts[static_cast<std::size_t>(pos - 60)]);
    if (pos >= 71 && pos <= 73) return static_cast<std::uint8_t>((r.score >> (8 * (pos - 71))) & 0xFF);
    if (pos == 79) return static_cast<std::uint8_t>(r.ejections);
    if (pos == 89 || pos == 90) return r.died != 0 ? 255 : 0;
    return r.died != 0 ? 1 : 0;  // 91
}

// Field values within the ranges a record can hold, cycling over the source.
PilotRecord deriveEdit(const std::vector<std::uint8_t>& source) {
    std::size_t at = 0;
    auto next = [&]() -> std::uint8_t { return source.empty() ? 0 : source[at++ % source.size()]; };
    PilotRecord r;
    // Up to 40 characters: the name editor stops at 35, the codec must cap a longer one all the same.
    const int length = next() % 41;
    for (int i = 0; i < length; ++i) r.pilotName.push_back(static_cast<char>(next()));
    r.rank = next();
    r.status = next();
    const int low = next();
    const int middle = next();
    r.score = low + 256 * middle + 65536 * next();
    r.died = static_cast<std::int16_t>(next() % 3);
    r.ejections = next();
    for (auto& m : r.medalCounts) m = next();
    for (std::size_t i = 1; i <= 3; ++i) r.campaignCounts[i] = next();
    return r;
}

// The decoded fields straight from the layout table.
void checkDecoded(const RecordBytes& b, const PilotRecord& r) {
    auto at = [&](int pos) { return b[static_cast<std::size_t>(pos - 1)]; };
    FUZZ_CHECK(r.pilotName.size() == 35);
    for (int pos = 2; pos <= 36; ++pos) FUZZ_CHECK(static_cast<std::uint8_t>(r.pilotName[pos - 2]) == at(pos));
    FUZZ_CHECK(r.rank == at(38));
    FUZZ_CHECK(r.status == at(39));
    FUZZ_CHECK(r.score == at(71) + 256 * at(72) + 65536 * at(73));
    FUZZ_CHECK(r.died == (b.size() >= 89 && at(89) == 255 ? 1 : 0));
    FUZZ_CHECK(r.ejections == at(79));
    for (int i = 0; i < 9; ++i) FUZZ_CHECK(r.medalCounts[static_cast<std::size_t>(i)] == at(43 + i));
    for (int i = 1; i <= 3; ++i) FUZZ_CHECK(r.campaignCounts[static_cast<std::size_t>(i)] == at(60 + i));
}

PilotRecord decodeOrDie(const RecordBytes& bytes) {
    try {
        return corvane::decodeRecord(bytes);
    } catch (const corvane::Failure&) {
        FUZZ_CHECK(!"a record of 79 bytes or more must decode");
    }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t n = std::min<std::size_t>(size, corvane::recordSize);
    const RecordBytes original(data, data + n);

    PilotRecord decoded;
    try {
        decoded = corvane::decodeRecord(original);
    } catch (const corvane::Failure& failure) {
        FUZZ_CHECK(failure.number() == corvane::failure::badValue);
        FUZZ_CHECK(n < 79);
        return 0;
    }
    FUZZ_CHECK(n >= 79);
    checkDecoded(original, decoded);

    // No edit: every byte stays, except that the died group is written as
    // the whole group that its marker stands for (255 255 1, or 0 0 0).
    RecordBytes resaved = original;
    corvane::encodeRecord(decoded, resaved);
    FUZZ_CHECK(resaved.size() == n);
    for (int pos = 1; pos <= static_cast<int>(n); ++pos) {
        const std::uint8_t before = original[static_cast<std::size_t>(pos - 1)];
        const std::uint8_t after = resaved[static_cast<std::size_t>(pos - 1)];
        if (pos >= 89 && pos <= 91)
            FUZZ_CHECK(after == expectedByte(decoded, pos));
        else
            FUZZ_CHECK(after == before);
    }
    // A second save with no edit writes exactly what the first left.
    RecordBytes again = resaved;
    corvane::encodeRecord(decodeOrDie(resaved), again);
    FUZZ_CHECK(again == resaved);

    std::vector<std::uint8_t> editSource;
    if (size > n)
        editSource.assign(data + n, data + size);
    else
        editSource.assign(original.rbegin(), original.rend());
    const PilotRecord edit = deriveEdit(editSource);

    RecordBytes edited = original;
    corvane::encodeRecord(edit, edited);
    FUZZ_CHECK(edited.size() == n);
    for (int pos = 1; pos <= static_cast<int>(n); ++pos) {
        const std::uint8_t after = edited[static_cast<std::size_t>(pos - 1)];
        if (corvane::isWrittenPosition(pos))
            FUZZ_CHECK(after == expectedByte(edit, pos));
        else
            FUZZ_CHECK(after == original[static_cast<std::size_t>(pos - 1)]);
    }

    // And the edit reads back as it was made, the name padded with zero bytes.
    const PilotRecord back = decodeOrDie(edited);
    PilotRecord expected = edit;
    expected.pilotName.resize(35, '\0');
    expected.died = n >= 89 && edit.died != 0 ? 1 : 0;
    FUZZ_CHECK(back == expected);
    return 0;
}
