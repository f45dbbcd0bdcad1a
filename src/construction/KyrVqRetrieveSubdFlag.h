#pragma once

#include "KyrSubdTypes.h"

class KyrVqCell;
class KyrVqShell;

/// The source position with which the orientation checks below throw.
inline constexpr const char* kKyrVqOrientationCheckSource = "Topology/KyrVqForceNotRemovable";

/// Returns when `orientation` is 1 or -1; any other value throws KyrTopObjInternalError 0x2000b
/// with the single parameter "IsOrientationKnown", from "Topology/KyrVqForceNotRemovable".
void KyrVqIsOrientationKnown(short orientation);

/// The subdivision side flag with which the face `cell` is linked into `shell`. The side s is the
/// face's geometry orientation times the geometry orientation of `container` (1 without
/// container), each checked by KyrVqIsOrientationKnown, negated when `side` is -1 and again when
/// the shell is reversed against its federator (GetOriVsFederator -1). Answers 2 when `base` is
/// 2, else `base` times s; the orientations are checked in both cases.
/// A null shell or cell is a null report and answers 2. An unknown geometry orientation throws
/// 0x2000b ("IsOrientationKnown"); a side other than 1 or -1 throws 0x2000b
/// ("RetrieveSubdFlag"); both from "Topology/KyrVqForceNotRemovable".
KyrSubdBoolean KyrVqRetrieveSubdFlag(KyrSubdBoolean base, short side, KyrVqShell* shell,
                                     KyrVqCell* cell, KyrVqCell* container);
