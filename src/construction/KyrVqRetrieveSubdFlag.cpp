// The orientation checks made when a face is linked into a shell.

#include "KyrVqRetrieveSubdFlag.h"

#include "KyrError.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqCell.h"
#include "KyrVqShell.h"
#include "KyrVqThrowModelError.h"

namespace {
// Does not return, so code after a failed check can rely on the orientation being valid.
[[noreturn]] void ThrowBadOrientation(const char* text) {
  KyrTopObjInternalError error(KyrVqModelErrorOrientation);
  error.AddParameter(text);
  ::KyrThrow(error, kKyrVqOrientationCheckSource, 0);
}
}  // namespace

void KyrVqIsOrientationKnown(short orientation) {
  if (orientation != 1 && orientation != -1) ThrowBadOrientation("IsOrientationKnown");
}

KyrSubdBoolean KyrVqRetrieveSubdFlag(KyrSubdBoolean base, short side, KyrVqShell* shell,
                                     KyrVqCell* cell, KyrVqCell* container) {
  if (!shell || !cell) {
    KyrOrxnull();
    return KyrSubdBooleanUnset;
  }
  const short cellOrientation = cell->GetGeometryOrientation();
  KyrVqIsOrientationKnown(cellOrientation);
  // With no container, 1 is the neutral factor and leaves the cell's orientation unchanged.
  short containerOrientation = 1;
  if (container) {
    containerOrientation = container->GetGeometryOrientation();
    KyrVqIsOrientationKnown(containerOrientation);
  }
  // Each reversal flips the sign once. A cell at -1 in a container at 1 gives -1, a side of -1
  // turns it to 1, and a shell reversed against its federator turns it back to -1; a base of 1
  // then answers -1.
  int s = cellOrientation * containerOrientation;
  if (side == -1) s = -s;
  if (shell->GetOriVsFederator() == -1) s = -s;
  if (s != 1 && s != -1) ThrowBadOrientation("RetrieveSubdFlag");
  // Unset is 2 and must not be multiplied, since a reversed side would give -2, which is no flag
  // value.
  if (base == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return static_cast<KyrSubdBoolean>(base * s);
}
