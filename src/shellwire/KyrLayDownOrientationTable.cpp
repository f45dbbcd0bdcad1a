/*
 * Files orientation codes by edge and wire index in the inherited records, where 0 stands for no
 * code. An edge can therefore have a record and still add nothing to the count.
 */
#include "KyrLayDownOrientationTable.h"

#include "KyrSubdInternalError.h"

void KyrLayDownOrientationTable::Set(KyrVqEdge* edge, int wireIndex, short orientation) {
  if (!edge) KyrSubdBlockThrowInternalError();
  // A sense that cannot be told leaves the code as it is: 0 is no code.
  if (orientation == 0) {
    GetOrCreateRecord(edge);
    return;
  }
  SetCode(edge, wireIndex, orientation);
}

// Answers false for a null edge, a missing record, an index out of range or a code of 0, and then
// leaves orientation untouched.
bool KyrLayDownOrientationTable::Get(KyrVqEdge* edge, int wireIndex, short& orientation) const {
  EdgeOrientationRecord* record = edge ? FindRecord(edge) : nullptr;
  if (!record || wireIndex < 0 || wireIndex >= record->GetCount()) return false;
  const int code = record->GetCode(wireIndex);
  if (code == 0) return false;
  orientation = static_cast<short>(code);
  return true;
}

int KyrLayDownOrientationTable::GetNbEntries() const {
  int count = 0;
  ForEachRecord([&count](const EdgeOrientationRecord& record) {
    for (int k = 0; k < record.GetCount(); ++k) count += record.GetCode(k) != 0 ? 1 : 0;
  });
  return count;
}
