#pragma once

#include "roster/pilot_record.h"

namespace corvane {

// Positions within a record count from 1, as in the record layout: the name
// is positions 2-36, the rank 38, and so on. Only 56 of the 94 positions are
// ever written; the other 38 belong to the game and pass through unchanged.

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
