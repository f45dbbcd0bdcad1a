#pragma once

#include <memory>

#include "KyrListTypes.h"
#include "KyrOrxStreamFormatLevels.h"

class KyrOrxStream;

// The pieces that the records of the offset attributes share.

/// The stream level from which the offset attributes write their current record version; below
/// it they write the older one.
constexpr int kOffsetCurrentRecordLevel = kKyrOrxStreamLevelOffsetRecords;

/// Writes an optional list of shorts: Short 1, ULong count and the values; or Short 0 without
/// list.
void KyrWriteOffsetShortList(KyrOrxStream& stream, const KyrListValShort* list);
/// Reads what KyrWriteOffsetShortList writes: for a flag above 0 the list is made when absent,
/// emptied and filled (each value starts at -1); for another flag it is left as it is.
void KyrReadOffsetShortList(KyrOrxStream& stream, std::unique_ptr<KyrListValShort>& list);
