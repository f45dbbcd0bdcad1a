/*
 * Writes and reads an optional list of shorts as a presence flag, a count and the values, so both
 * functions must keep the same field order.
 */
#include "KyrOffsetRecords.h"

#include <cstdint>

#include "KyrOrxStream.h"

void KyrWriteOffsetShortList(KyrOrxStream& stream, const KyrListValShort* list) {
  stream.WriteShort(list ? 1 : 0, "");
  if (!list) return;
  stream.WriteULong(static_cast<uint32_t>(list->Size()), "");
  for (int i = 1; i <= list->Size(); ++i) stream.WriteShort((*list)[i], "");
}

void KyrReadOffsetShortList(KyrOrxStream& stream, std::unique_ptr<KyrListValShort>& list) {
  short present = 0;
  stream.ReadShort(present, "");
  if (present <= 0) return;
  uint32_t count = 0;
  stream.ReadULong(count, "");
  if (!list) list = std::make_unique<KyrListValShort>();
  // A list the caller already holds is refilled in place, so its former values must go first.
  list->RemoveAll();
  for (uint32_t i = 0; i < count; ++i) {
    short value = -1;
    stream.ReadShort(value, "");
    list->Append(value);
  }
}
