/*
 * Holds encodeRecord and decodeRecord to a record layout that is restated here by hand, so a
 * mistake made the same way in both directions still shows. The usual path is to decode a filled
 * buffer, change a field, encode onto the buffer and look at single positions. Encoding patches
 * existing bytes, so what the buffer held beforehand is part of each expectation. The fixed tables
 * cover chosen edge values; the fixture at the end repeats the round trip and the edit over seeded
 * random records.
 */
#include "roster/record_codec.h"

#include <functional>
#include <random>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "console/failure.h"
#include "support/failure_of.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using test::patternBytes;

// Positions count from 1, as in the record layout.
std::uint8_t at(const RecordBytes& bytes, int pos) { return bytes.at(static_cast<std::size_t>(pos - 1)); }
// Only the low eight bits of value are kept. Position 0 wraps to a huge index, so at() throws for
// it just as for one past the end.
void set(RecordBytes& bytes, int pos, int value) { bytes.at(static_cast<std::size_t>(pos - 1)) = static_cast<std::uint8_t>(value); }

// The 56 positions a save writes.
const std::set<int>& writtenPositions() {
    // Built on the first call and kept, so the returned reference stays valid and the loops below
    // can ask for each position cheaply.
    static const std::set<int> positions = [] {
        std::set<int> p;
        // The ranges add up to 35 + 6 + 9 + 3 + 3 = 56; position 37, right after the name, is not
        // among them.
        for (int pos = 2; pos <= 36; ++pos) p.insert(pos);
        for (int pos : {38, 39, 79, 89, 90, 91}) p.insert(pos);
        for (int pos = 43; pos <= 51; ++pos) p.insert(pos);
        for (int pos = 61; pos <= 63; ++pos) p.insert(pos);
        for (int pos = 71; pos <= 73; ++pos) p.insert(pos);
        return p;
    }();
    return positions;
}

using test::failureOf;

// The one definition that the fuzz targets and the sample tool use, against
// the layout's list.
TEST(RecordLayout, WrittenPositionsAreTheFiftySixOfTheLayout) {
    // Starts at 0 and ends one past the record, so both neighbours of the valid range must be
    // answered with false.
    for (int pos = 0; pos <= recordSize + 1; ++pos)
        EXPECT_EQ(isWrittenPosition(pos), writtenPositions().contains(pos)) << "position " << pos;
    EXPECT_EQ(writtenPositions().size(), 56u);
}

// Every field at its own position: a record of distinct values written into
// zeros. A round trip alone would not see two fields swapped consistently.
TEST(RecordLayout, EachFieldHasItsPosition) {
    PilotRecord r;
    r.pilotName = "AB";
    r.rank = 6;
    r.status = 4;
    // One distinct value per byte: position 71 must get 1, 72 gets 2 and 73 gets 3, which exposes
    // a wrong byte order.
    r.score = 0x030201;
    r.died = 1;
    r.ejections = 99;
    for (int i = 0; i < 9; ++i) r.medalCounts[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(10 + i);
    for (int i = 1; i <= 3; ++i) r.campaignCounts[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(20 + i);

    RecordBytes bytes(recordSize, 0);
    encodeRecord(r, bytes);

    struct Expected {
        int pos;
        int value;
    };
    const Expected table[] = {
        {2, 'A'}, {3, 'B'}, {4, 0}, {36, 0}, {38, 6}, {39, 4},
        {43, 10}, {47, 14}, {51, 18},  // medal index i at 43 + i
        {61, 21}, {62, 22}, {63, 23},  // campaign index i at 60 + i
        {71, 1}, {72, 2}, {73, 3},     // score low, middle, high
        {79, 99}, {89, 255}, {90, 255}, {91, 1},
    };
    for (const auto& e : table) EXPECT_EQ(at(bytes, e.pos), e.value) << "position " << e.pos;
    // The buffer began as zeros, so a stray write of any other value outside the layout shows up
    // here.
    for (int pos = 1; pos <= recordSize; ++pos) {
        if (!writtenPositions().contains(pos)) {
            EXPECT_EQ(at(bytes, pos), 0) << "untouched position " << pos;
        }
    }
    EXPECT_EQ(decodeRecord(bytes).medalCounts, r.medalCounts);
    // Index 0 has no position in the layout, so this also needs decoding to leave it as a new
    // PilotRecord has it.
    EXPECT_EQ(decodeRecord(bytes).campaignCounts, r.campaignCounts);
}

TEST(RecordCodec, ScoreIsTwentyFourBitLittleEndian) {
    struct Case {
        std::int32_t score;
        int low, middle, high;
    };
    // The values sit on both sides of each byte's carry. For 9999999: 152 * 65536 + 150 * 256 +
    // 127.
    const Case table[] = {
        {0, 0, 0, 0},           {255, 255, 0, 0},          {256, 0, 1, 0},
        {65535, 255, 255, 0},   {65536, 0, 0, 1},          {9999999, 127, 150, 152},
        {16777215, 255, 255, 255},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.score);
        RecordBytes bytes = patternBytes(recordSize);
        PilotRecord r = decodeRecord(bytes);
        r.score = c.score;
        encodeRecord(r, bytes);
        EXPECT_EQ(at(bytes, 71), c.low);
        EXPECT_EQ(at(bytes, 72), c.middle);
        EXPECT_EQ(at(bytes, 73), c.high);
        EXPECT_EQ(decodeRecord(bytes).score, c.score);
    }
}

TEST(RecordCodec, NameFieldKeepsAllThirtyFiveBytesAndAnEditClearsTheRest) {
    // A short name, a zero byte, then leftovers up to position 36.
    RecordBytes bytes = patternBytes(recordSize);
    // 3 + 1 + 31 = 35 bytes, the whole field: decoding must not stop at the zero byte, or an
    // unedited save would lose the leftovers.
    const std::string stored = std::string("Kit") + '\0' + std::string(31, 'x');
    for (int i = 0; i < 35; ++i) set(bytes, 2 + i, static_cast<std::uint8_t>(stored[static_cast<std::size_t>(i)]));
    for (int pos : {89, 90, 91}) set(bytes, pos, 0);  // a died group as saves write it

    PilotRecord r = decodeRecord(bytes);
    EXPECT_EQ(r.pilotName, stored);
    RecordBytes unedited = bytes;
    encodeRecord(r, unedited);
    EXPECT_EQ(unedited, bytes);

    struct Case {
        std::string typed;
    };
    for (const Case& c : {Case{"Dana Whitc"}, Case{std::string(35, 'N')}}) {
        SCOPED_TRACE(c.typed.size());
        RecordBytes edited = bytes;
        PilotRecord e = r;
        e.pilotName = c.typed;
        encodeRecord(e, edited);
        const std::size_t length = c.typed.size();
        // "Dana Whitc" has 10 bytes, so positions 2 to 11 hold it and 12 to 36 must be zero, with
        // no 'x' left. The 35-byte name fills the field and leaves nothing to clear.
        for (std::size_t i = 0; i < 35; ++i) {
            EXPECT_EQ(at(edited, static_cast<int>(2 + i)), i < length ? static_cast<std::uint8_t>(c.typed[i]) : 0)
                << "position " << 2 + i;
        }
        EXPECT_EQ(at(edited, 37), at(bytes, 37));
        EXPECT_EQ(decodeRecord(edited).pilotName, c.typed + std::string(35 - length, '\0'));
    }
}

TEST(RecordCodec, DiedReadsOneByteAndWritesTheWholeGroup) {
    struct Case {
        int stored89, stored90, stored91;
        int died;
    };
    // Position 89 alone decides, and only 255 counts: {255, 7, 200} reads as died, {1, 255, 1}
    // does not.
    const Case table[] = {
        {255, 255, 1, 1}, {255, 0, 0, 1}, {255, 7, 200, 1},
        {1, 255, 1, 0},   {0, 0, 0, 0},   {254, 255, 1, 0},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(testing::Message() << c.stored89 << "," << c.stored90 << "," << c.stored91);
        RecordBytes bytes = patternBytes(recordSize);
        set(bytes, 89, c.stored89);
        set(bytes, 90, c.stored90);
        set(bytes, 91, c.stored91);
        const PilotRecord r = decodeRecord(bytes);
        EXPECT_EQ(r.died, c.died);
        encodeRecord(r, bytes);
        // Encoding normalises the group, so 255, 7, 200 comes back as 255, 255, 1, and 254, 255, 1
        // as three zeros.
        const int expected[3] = {c.died ? 255 : 0, c.died ? 255 : 0, c.died ? 1 : 0};
        EXPECT_EQ(at(bytes, 89), expected[0]);
        EXPECT_EQ(at(bytes, 90), expected[1]);
        EXPECT_EQ(at(bytes, 91), expected[2]);
    }
}

TEST(RecordCodec, AnyNonZeroDiedIsWrittenAsDied) {
    RecordBytes bytes(recordSize, 0);
    PilotRecord r;
    r.died = 2;
    encodeRecord(r, bytes);
    EXPECT_EQ(at(bytes, 89), 255);
    EXPECT_EQ(at(bytes, 90), 255);
    EXPECT_EQ(at(bytes, 91), 1);
}

TEST(RecordCodec, CodesOutsideTheNamedOnesAreKept) {
    RecordBytes bytes = patternBytes(recordSize);
    set(bytes, 39, 9);    // status
    set(bytes, 38, 200);  // rank
    // 200 is above 127, so a decoder that took the byte as signed would give a negative rank.
    PilotRecord r = decodeRecord(bytes);
    EXPECT_EQ(r.status, 9);
    EXPECT_EQ(r.rank, 200);
    r.ejections = 5;  // some other edit
    encodeRecord(r, bytes);
    EXPECT_EQ(at(bytes, 39), 9);
    EXPECT_EQ(at(bytes, 38), 200);
}

TEST(RecordCodec, ShortRecords) {
    struct Case {
        std::size_t size;
        int failure;  // 0: it decodes
    };
    // Position 79, the ejections, is the last one a record must have. The died group from 89 on
    // may be missing, and then died reads as 0.
    const Case table[] = {{0, failure::badValue},  {37, failure::badValue}, {78, failure::badValue},
                          {79, 0}, {88, 0}, {89, 0}, {93, 0}};
    for (const auto& c : table) {
        SCOPED_TRACE(c.size);
        RecordBytes bytes = patternBytes(c.size);
        // Index 88 is position 89. At size 89 only that byte of the group exists, and it is enough
        // to read as died.
        for (std::size_t i = 88; i < c.size && i < 91; ++i) bytes[i] = 255;  // died group present: died
        PilotRecord r;
        EXPECT_EQ(failureOf([&] { r = decodeRecord(bytes); }), c.failure);
        if (c.failure != 0) continue;
        EXPECT_EQ(r.died, c.size >= 89 ? 1 : 0);
        EXPECT_EQ(r.pilotName.size(), 35u);

        // Encoding drops the patches past the end and never grows the bytes.
        const RecordBytes before = bytes;
        r.died = 1;
        // Flipping the lowest bit gives a value that differs from the stored one whatever it was,
        // and still fits a byte.
        r.ejections = static_cast<std::int16_t>(at(before, 79) ^ 1);
        encodeRecord(r, bytes);
        ASSERT_EQ(bytes.size(), c.size);
        EXPECT_NE(at(bytes, 79), at(before, 79));
    }
}

// Random records, fixed seed.
class RecordCodecProperty : public ::testing::Test {
protected:
    RecordBytes randomBytes() {
        RecordBytes bytes(recordSize);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(byte_(rng_));
        return bytes;
    }
    int upTo(int max) { return std::uniform_int_distribution<int>(0, max)(rng_); }

    // Each test gets a fresh fixture and so starts from the same seed; a reported record number
    // can be reached again by rerunning with the same standard library.
    std::mt19937 rng_{20240611u};
    std::uniform_int_distribution<int> byte_{0, 255};
};

TEST_F(RecordCodecProperty, DecodeThenEncodeWithoutEditKeepsEveryByte) {
    for (int n = 0; n < 2000; ++n) {
        RecordBytes bytes = randomBytes();
        // The died group as the game writes it; other values are rewritten by design.
        const bool died = upTo(1) == 1;
        set(bytes, 89, died ? 255 : 0);
        set(bytes, 90, died ? 255 : 0);
        set(bytes, 91, died ? 1 : 0);
        // The copy starts out equal, so a difference can only come from a byte that encoding
        // rewrote.
        RecordBytes copy = bytes;
        encodeRecord(decodeRecord(bytes), copy);
        ASSERT_EQ(copy, bytes) << "record " << n;
    }
}

TEST_F(RecordCodecProperty, AnEditChangesOnlyTheWrittenPositions) {
    for (int n = 0; n < 2000; ++n) {
        const RecordBytes before = randomBytes();
        PilotRecord r;
        r.pilotName = std::string(static_cast<std::size_t>(1 + upTo(34)), ' ');
        // Values 1 to 255, never zero, so the zeros after the name can only be padding.
        for (auto& ch : r.pilotName) ch = static_cast<char>(1 + upTo(254));
        r.rank = static_cast<std::int16_t>(upTo(255));
        r.status = static_cast<std::int16_t>(upTo(255));
        r.score = upTo(16777215);
        // Only 0 or 1, since decoding gives no other value and the comparison below is exact.
        r.died = static_cast<std::int16_t>(upTo(1));
        r.ejections = static_cast<std::int16_t>(upTo(255));
        for (auto& m : r.medalCounts) m = static_cast<std::int16_t>(upTo(255));
        for (int i = 1; i <= 3; ++i) r.campaignCounts[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(upTo(255));

        RecordBytes after = before;
        encodeRecord(r, after);
        ASSERT_EQ(after.size(), before.size());
        for (int pos = 1; pos <= recordSize; ++pos) {
            if (!writtenPositions().contains(pos)) {
                ASSERT_EQ(at(after, pos), at(before, pos)) << "record " << n << " position " << pos;
            }
        }
        PilotRecord expected = r;
        // Decoding returns the whole field, so a shorter name comes back padded with zero bytes to
        // 35.
        expected.pilotName.resize(35, '\0');
        ASSERT_EQ(decodeRecord(after), expected) << "record " << n;
    }
}

}  // namespace
}  // namespace corvane
