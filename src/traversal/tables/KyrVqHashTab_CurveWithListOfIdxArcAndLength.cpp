/*
 * Frees the records held as associated values, slot by slot, before emptying the table that holds
 * the only pointers shown here.
 */
#include "KyrVqHashTab_CurveWithListOfIdxArcAndLength.h"

KyrVqHashTab_CurveWithListOfIdxArcAndLength::KyrVqHashTab_CurveWithListOfIdxArcAndLength(
    int initialSize)
    : table(initialSize) {}

KyrVqHashTab_CurveWithListOfIdxArcAndLength::~KyrVqHashTab_CurveWithListOfIdxArcAndLength() {
  for (int i = 0; i < table.Size(); ++i)
    delete static_cast<KyrVqListOfIdxArcAndLength*>(table.GetAssoc(i));
  table.RemoveAll();
}
