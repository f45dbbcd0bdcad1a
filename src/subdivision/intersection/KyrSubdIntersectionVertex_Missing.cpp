// Insertion of a missing intersection vertex into the confused edges of a homogenisation table
// that pass through its point without being cut there.

#include "KyrNotYetBuilt.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"

// Every step works on the intervals that the table's query answers for the vertex, a query of
// the table that later stages provide.
int KyrSubdIntersectionVertex::InsertMissing(KyrSubdIntersectionVertex*,
                                             KyrSubdHomogenizationTable* table, int, int, int) {
  if (!table) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::InsertMissing");
}
