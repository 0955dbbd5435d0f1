#include "roster/record_codec.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "console/failure.h"

namespace corvane {

namespace {

constexpr int nameLength = position::nameLast - position::nameFirst + 1;  // 35
constexpr std::uint8_t diedYes = 255;

std::uint8_t byteAt(const RecordBytes& bytes, int pos) {
    if (pos > static_cast<int>(bytes.size())) throw Failure(failure::badValue);
    return bytes[static_cast<std::size_t>(pos - 1)];
}

// Every value goes out as one unsigned byte; the fields' ranges keep them
// within 0-255, so the narrowing never loses anything that was read.
void patch(RecordBytes& bytes, int pos, long value) {
    if (pos > static_cast<int>(bytes.size())) return;
    bytes[static_cast<std::size_t>(pos - 1)] = static_cast<std::uint8_t>(value);
}

}  // namespace

PilotRecord decodeRecord(const RecordBytes& bytes) {
    PilotRecord r;
    const int size = static_cast<int>(bytes.size());
    const int nameEnd = std::min(size, position::nameLast);
    for (int pos = position::nameFirst; pos <= nameEnd; ++pos) {
        r.pilotName.push_back(static_cast<char>(bytes[static_cast<std::size_t>(pos - 1)]));
    }
    r.rank = byteAt(bytes, position::rank);
    r.status = byteAt(bytes, position::status);
    r.score = byteAt(bytes, position::scoreLow) + 256 * byteAt(bytes, position::scoreLow + 1) +
              65536 * byteAt(bytes, position::scoreLow + 2);
    r.died = (size >= position::diedMarker && bytes[position::diedMarker - 1] == diedYes) ? 1 : 0;
    r.ejections = byteAt(bytes, position::ejections);
    for (int i = 0; i < 9; ++i) r.medalCounts[static_cast<std::size_t>(i)] = byteAt(bytes, position::firstMedal + i);
    for (int i = 1; i <= 3; ++i) {
        r.campaignCounts[static_cast<std::size_t>(i)] = byteAt(bytes, position::campaignBase + i);
    }
    return r;
}

void encodeRecord(const PilotRecord& r, RecordBytes& bytes) {
    // The name editor never hands over more than 35 characters; the cap keeps
    // position 37 safe even so.
    const int length = std::min(static_cast<int>(r.pilotName.size()), nameLength);
    for (int i = 0; i < nameLength; ++i) {
        const long ch = i < length ? static_cast<std::uint8_t>(r.pilotName[static_cast<std::size_t>(i)]) : 0;
        patch(bytes, position::nameFirst + i, ch);
    }

    patch(bytes, position::rank, r.rank);
    patch(bytes, position::status, r.status);

    // The score split in whole-number steps; for 0-16,777,215 it is simply
    // low = score mod 256, middle = (score div 256) mod 256, high = score div 65536.
    long high = 0;
    long rest = r.score;
    if (r.score > 65535) {
        high = r.score / 65536;
        rest = r.score - 65536 * high;
    }
    long middle = 0;
    long low = rest;
    if (rest > 255) {
        middle = rest / 256;
        low = rest - 256 * middle;
    }
    patch(bytes, position::scoreLow, low);
    patch(bytes, position::scoreLow + 1, middle);
    patch(bytes, position::scoreLow + 2, high);

    // The game marks a dead pilot with 255, 255, 1; every save rewrites the
    // whole group, so stray bytes after a 255 marker are set right.
    const bool died = r.died != 0;
    patch(bytes, position::diedMarker, died ? diedYes : 0);
    patch(bytes, position::diedMarker + 1, died ? diedYes : 0);
    patch(bytes, position::diedMarker + 2, died ? 1 : 0);

    patch(bytes, position::ejections, r.ejections);
    for (int i = 0; i < 9; ++i) patch(bytes, position::firstMedal + i, r.medalCounts[static_cast<std::size_t>(i)]);
    for (int i = 1; i <= 3; ++i) {
        patch(bytes, position::campaignBase + i, r.campaignCounts[static_cast<std::size_t>(i)]);
    }
}

}  // namespace corvane
