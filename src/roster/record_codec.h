#pragma once

#include "roster/pilot_record.h"

namespace corvane {

// Positions within a record count from 1, as in the record layout. Only 56
// of the 94 positions are ever written; the other 38 belong to the game and
// pass through unchanged.
namespace position {
inline constexpr int nameFirst = 2;
inline constexpr int nameLast = 36;
inline constexpr int rank = 38;
inline constexpr int status = 39;
inline constexpr int firstMedal = 43;    // medal index i (0-8) is at 43 + i
inline constexpr int campaignBase = 60;  // campaign index i (1-3) is at 60 + i
inline constexpr int scoreLow = 71;      // 71-73: 24-bit little-endian
inline constexpr int ejections = 79;
inline constexpr int diedMarker = 89;    // 89-91 written as a group, only 89 read
}  // namespace position

// Whether a save writes position `pos`: the name 2-36, the rank 38, the
// status 39, the medals 43-51, the campaigns 61-63, the score 71-73, the
// ejections 79 and the died group 89-91.
constexpr bool isWrittenPosition(int pos) {
    using namespace position;
    return (pos >= nameFirst && pos <= nameLast) || pos == rank || pos == status ||
           (pos >= firstMedal && pos < firstMedal + 9) || (pos > campaignBase && pos <= campaignBase + 3) ||
           (pos >= scoreLow && pos < scoreLow + 3) || pos == ejections || (pos >= diedMarker && pos < diedMarker + 3);
}

// The fields of a record. A byte that a field needs (anything up to position
// 79) beyond the end of `bytes` is failure 5, so fewer than 79 bytes never
// decode. The name takes what there is of positions 2-36, all of it, zero
// bytes included; a missing died marker (position 89) reads as "not died".
PilotRecord decodeRecord(const RecordBytes& bytes);

// Patches the record's fields into `bytes` in place and leaves every other
// byte as it is. A patch at a position beyond the end of `bytes` is dropped:
// `bytes` never grows, so a save never writes more than the load read.
void encodeRecord(const PilotRecord& record, RecordBytes& bytes);

}  // namespace corvane
