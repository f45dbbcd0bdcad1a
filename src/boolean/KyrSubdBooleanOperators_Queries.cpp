/*
 * Compares curve parameters with a 3D tolerance and answers small queries on bodies, cells and
 * topologies. The two ordering tests both rest on the confusion test, so parameters whose points
 * coincide count as equal whatever their numeric order. Both points are required in all three
 * tests, and a missing one raises 0x2000d.
 */
#include <cmath>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdInternalError.h"
#include "KyrVqTopology.h"

// Confused means points at most `tolerance` apart and, unless `maxGap` is exactly -1, parameters
// at most `maxGap` apart. The gap separates the two ends of a closed curve: parameters 0 and 10 on
// one point are not confused with a `maxGap` of 5, but are with -1.
bool KyrSubdCrvParamsAreConfused(double tolerance, const KyrCrvParam& first,
                                 const KyrCrvParam& second, const KyrMathPoint* firstPoint,
                                 const KyrMathPoint* secondPoint, double maxGap) {
  if (!firstPoint || !secondPoint) KyrSubdBlockThrowInternalError(0x2000d);
  if (firstPoint->DistanceTo(*secondPoint) > tolerance) return false;
  if (maxGap != -1.0 && std::fabs(first.GetParam() - second.GetParam()) > maxGap) return false;
  return true;
}

// A smaller parameter is not enough: 2.999 is not strictly less than 3 when the two are confused.
bool KyrSubdCrvParamStrictlyLess(double tolerance, const KyrCrvParam& first,
                                 const KyrCrvParam& second, const KyrMathPoint* firstPoint,
                                 const KyrMathPoint* secondPoint, double maxGap) {
  if (!firstPoint || !secondPoint) KyrSubdBlockThrowInternalError(0x2000d);
  if (!(first.GetParam() < second.GetParam())) return false;
  return !KyrSubdCrvParamsAreConfused(tolerance, first, second, firstPoint, secondPoint, maxGap);
}

// Confusion also accepts a slightly larger first parameter, so 3.001 passes against 3 when their
// points lie within `tolerance` and the gap allows it.
bool KyrSubdCrvParamLessOrEqual(double tolerance, const KyrCrvParam& first,
                                const KyrCrvParam& second, const KyrMathPoint* firstPoint,
                                const KyrMathPoint* secondPoint, double maxGap) {
  if (!firstPoint || !secondPoint) KyrSubdBlockThrowInternalError(0x2000d);
  if (first.GetParam() < second.GetParam()) return true;
  return KyrSubdCrvParamsAreConfused(tolerance, first, second, firstPoint, secondPoint, maxGap);
}

void KyrSubdBooleanOperators::HomeMadeDump(KyrBody* body) {
  // Null is a reported case here, not an error; only a non-null body without a model body raises
  // 0x2000d.
  if (!body) {
    KyrOrxOutput::GetOut() << "body=NULL"
                           << "\n";
    return;
  }
  if (!KyrOrxTopologyImpl::GetImplementVqBody(body)) KyrSubdBlockThrowInternalError(0x2000d);
  KYR_NOT_YET_BUILT("KyrVqBody::Inventory");
}

void KyrSubdBooleanOperators::HomeMadeDump(KyrCell* cell) {
  if (!cell) {
    KyrOrxOutput::GetOut() << "cell=NULL"
                           << "\n";
    return;
  }
  if (!KyrOrxTopologyImpl::GetImplementVqCell(cell)) KyrSubdBlockThrowInternalError(0x2000d);
  KYR_NOT_YET_BUILT("KyrVqCell::Inventory");
}

void KyrSubdBooleanOperators::GetAllCellSupports(KyrCell* cell, KyrListPtrKyrCell&, int) {
  if (!cell) KyrSubdBlockThrowInternalError(0x2000d);
  KYR_NOT_YET_BUILT("KyrVqEdge::RetrieveContainers");
}

// True when upward links are set for any body, not necessarily this topology, whereas ActivateBody
// requires the body itself. A null topology, or one without an implementation, gives false instead
// of an error.
bool KyrSubdBooleanOperators::IsInverseCacheSet(KyrTopology* topology) {
  KyrVqTopology* vq = topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
  return vq && vq->GetUpwardLinksBody() != nullptr;
}
