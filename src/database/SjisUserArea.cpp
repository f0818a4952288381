/*
 * Splits an index into lead and trail byte, 188 trails to a lead: 63 gives F080, skipping 7F, and
 * 188 gives F140.
 */
#include "SjisUserArea.h"

namespace {
constexpr int FirstLeadByte = 0xF0;
constexpr int LowTrailBytes = 0x7F - 0x40;
constexpr int TrailBytesPerLead = LowTrailBytes + (0xFD - 0x80);
} // namespace

QString UserDefinedSjisCode(int index)
{
    const int lead = FirstLeadByte + index / TrailBytesPerLead;
    const int offset = index % TrailBytesPerLead;
    const int trail = offset < LowTrailBytes ? 0x40 + offset : 0x80 + offset - LowTrailBytes;
    return QString::number(lead << 8 | trail, 16).toUpper();
}
