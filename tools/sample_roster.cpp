#include "sample_roster.h"

#include <array>
#include <cstddef>

#include "roster/pilot_record.h"
#include "roster/record_codec.h"

namespace corvane::sample {

namespace {

using corvane::PilotRecord;
using corvane::RecordBytes;

struct Sample {
    const char* name;
    int rank;
    int status;
    int score;
    int died;
    int ejections;
    std::array<int, 9> medals;
    std::array<int, 3> campaigns;  // campaign index 1-3
};

// Every rank 0-6 and status 0-4 occurs; record 5 is dead with a score at
// the top of the 24-bit range, record 7 has the longest name there is.
const std::array<Sample, 8> samples{{
    {"Dana Whitcombe", 3, 1, 1250400, 0, 2, {1, 0, 2, 0, 1, 0, 0, 0, 0}, {1, 0, 2}},
    {"Ilse Marrowby", 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0}},
    {"Tobiah Quennel", 1, 1, 48210, 0, 1, {2, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 0}},
    {"Ruth Okafor-Lindqvist", 5, 2, 9999999, 0, 12, {3, 2, 4, 1, 1, 2, 0, 1, 0}, {4, 3, 1}},
    {"Marek Stavely", 2, 3, 255, 0, 7, {0, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 1}},
    {"Ngaio Pellham", 6, 4, 16777215, 1, 99, {9, 8, 7, 6, 5, 4, 3, 2, 1}, {9, 9, 9}},
    {"Corin Ashdale", 4, 1, 65536, 1, 3, {0, 0, 1, 0, 0, 1, 0, 0, 0}, {2, 0, 0}},
    {"Philippa Vantongeren-Archambeaux Jr", 3, 2, 731005, 0, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1}},
}};

RecordBytes layOut(const Sample& s, int index) {
    RecordBytes bytes(corvane::recordSize, 0);
    // Every other record carries non-zero bytes in its untouched positions,
    // the rest zeros, as records fresh from the game would.
    if (index % 2 == 0) {
        for (int pos = 1; pos <= corvane::recordSize; ++pos) {
            if (!corvane::isWrittenPosition(pos)) bytes[static_cast<std::size_t>(pos - 1)] = static_cast<std::uint8_t>(17 * pos + index);
        }
    }
    PilotRecord r;
    r.pilotName = s.name;
    r.rank = static_cast<std::int16_t>(s.rank);
    r.status = static_cast<std::int16_t>(s.status);
    r.score = s.score;
    r.died = static_cast<std::int16_t>(s.died);
    r.ejections = static_cast<std::int16_t>(s.ejections);
    for (std::size_t i = 0; i < 9; ++i) r.medalCounts[i] = static_cast<std::int16_t>(s.medals[i]);
    for (std::size_t i = 0; i < 3; ++i) r.campaignCounts[i + 1] = static_cast<std::int16_t>(s.campaigns[i]);
    corvane::encodeRecord(r, bytes);
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> sampleRosterBytes() {
    std::vector<std::uint8_t> file;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const RecordBytes bytes = layOut(samples[i], static_cast<int>(i));
        file.insert(file.end(), bytes.begin(), bytes.end());
    }
    return file;
}

}  // namespace corvane::sample
