#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;
class KyrCrvParam;
class KyrMathPoint;
class KyrTopology;

// Comparisons of two parameters on one curve, with confusion: the parameters are one place when
// their 3D points lie within `tolerance` and, unless `maxGap` is -1, the parameters differ by at
// most `maxGap`. Both points must be given (engine internal error 0x2000d otherwise).

/// Whether the two parameters are one place (see above).
bool KyrSubdCrvParamsAreConfused(double tolerance, const KyrCrvParam& first,
                                 const KyrCrvParam& second, const KyrMathPoint* firstPoint,
                                 const KyrMathPoint* secondPoint, double maxGap);
/// Whether `first` is below `second` and the two are not one place.
bool KyrSubdCrvParamStrictlyLess(double tolerance, const KyrCrvParam& first,
                                 const KyrCrvParam& second, const KyrMathPoint* firstPoint,
                                 const KyrMathPoint* secondPoint, double maxGap);
/// Whether `first` is below `second`, or the two are one place.
bool KyrSubdCrvParamLessOrEqual(double tolerance, const KyrCrvParam& first,
                                const KyrCrvParam& second, const KyrMathPoint* firstPoint,
                                const KyrMathPoint* secondPoint, double maxGap);

/// The support procedures of the boolean driver.
namespace KyrSubdBooleanOperators {

/// Writes a plain dump of `body` on the standard output; a null body writes "body=NULL" and a
/// line feed. Internal error 0x2000d for a body without implementation.
void HomeMadeDump(KyrBody* body);
/// Writes a plain dump of `cell` on the standard output; a null cell writes "cell=NULL" and a
/// line feed. Internal error 0x2000d for a cell without implementation.
void HomeMadeDump(KyrCell* cell);
/// Appends to `supports` the public cells that support `cell` (the classes of the containers of
/// a vertex or an edge, `mode` passed on for an edge; for a face, the class of the container of
/// the occurrence its engine face links; nothing for a volume), then drops duplicates. Internal
/// error 0x2000d for a null cell.
void GetAllCellSupports(KyrCell* cell, KyrListPtrKyrCell& supports, int mode);
/// Whether `topology` has an implementation whose inverse-link cache is set.
bool IsInverseCacheSet(KyrTopology* topology);

}  // namespace KyrSubdBooleanOperators
