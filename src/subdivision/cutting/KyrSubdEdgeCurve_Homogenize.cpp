// The homogenisation of an edge curve's cuttings before its model edge is cut.

#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrVqCell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

// Does nothing for an edge without a wire. With `mode` true it also spreads the touched state: a
// touched edge marks its wire and cell, an untouched one does so only if an end vertex is touched.
void KyrSubdEdgeCurve::HomogenizeCuttings(KyrSubdBoolean mode) {
  KyrVqWire* wire = ReturnWire();
  if (!wire) return;
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
    KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqVertex* first = start->GetVqVertex();
  KyrVqVertex* last = end->GetVqVertex();
  KyrVqCell* cell = GetClass();
  if (!first || !last || !cell) KyrSubdBlockThrowInternalError(0x2000d);
  // Read before the homogenisation, so the branch depends on the state at entry.
  const KyrSubdBoolean touched = IsTouched();
  if (touched == KyrSubdBooleanTrue) {
    _HomogenizeCuttings();
    if (mode != KyrSubdBooleanTrue) return;
    wire->SetTouched(true);
    cell->SetTouched(true);
    first->CalculateTouched();
    last->CalculateTouched();
  } else if (touched == KyrSubdBooleanFalse) {
    if (mode != KyrSubdBooleanTrue) return;
    // Both ends are calculated before either is read, as the test below may stop at the first.
    first->CalculateTouched();
    last->CalculateTouched();
    if (first->IsTouched() || last->IsTouched()) {
      wire->SetTouched(true);
      cell->SetTouched(true);
    }
  } else {
    // Any state other than true or false is refused.
    KyrSubdBlockThrowInternalError(0x2000d);
  }
}
