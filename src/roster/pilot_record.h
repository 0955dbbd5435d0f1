#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

// The decoded fields of one 94-byte pilot record.
struct PilotRecord {
    // After a load: the 35 bytes of the name field as they are, zero bytes and
    // what follows them included. After the name editor: 1-35 typed characters.
    std::string pilotName;
    std::int16_t rank = 0;    // 0-6 name a rank; other codes are kept as read
    std::int16_t status = 0;  // 0-4 name a status; other codes are kept as read
    std::int32_t score = 0;   // 24-bit in the file: 0-16,777,215
    std::int16_t died = 0;    // 1 yes, 0 no
    std::int16_t ejections = 0;
    std::array<std::int16_t, 9> medalCounts{};     // by medal index 0-8
    std::array<std::int16_t, 4> campaignCounts{};  // by campaign index 1-3; [0] unused

    friend bool operator==(const PilotRecord&, const PilotRecord&) = default;
};

// The bytes of a record exactly as the last load read them: normally 94,
// fewer when the file ends inside the record. The only copy of the bytes the
// program does not interpret.
using RecordBytes = std::vector<std::uint8_t>;

inline constexpr int recordSize = 94;
inline constexpr int recordCount = 8;  // records 0-7; nothing at offset 752 or beyond is touched

}  // namespace corvane
