#pragma once

#include "KyrSubdTypes.h"

class KyrVqCell;
class KyrVqShell;

/// Returns when `orientation` is 1 or -1; any other value raises KyrTopObjInternalError
/// 0x2000b with the parameter "IsOrientationKnown".
void KyrVqIsOrientationKnown(short orientation);

/// The side with which the face `cell` enters `shell`: the face's geometry orientation times the
/// geometry orientation of `container` (1 without container), negated when `side` is -1 and again
/// when the shell is reversed against its federator (GetOriVsFederator -1). Answers 2 when `base`
/// is 2, else `base` times that side. A null shell or cell is a null report and answers 2; an
/// unknown geometry orientation, or a product other than 1 or -1, raises KyrTopObjInternalError
/// 0x2000b ("IsOrientationKnown", "RetrieveSubdFlag").
KyrSubdBoolean KyrVqRetrieveSubdFlag(KyrSubdBoolean base, short side, KyrVqShell* shell,
                                     KyrVqCell* cell, KyrVqCell* container);
