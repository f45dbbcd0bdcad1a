/*
 * Advances through the virtual Next and raises when an iterator that gives geometry is asked for a
 * curve.
 */
#include "KyrVqDomainBrdrIter.h"

#include "KyrNotYetBuilt.h"

KyrVqDomainBrdrIter::~KyrVqDomainBrdrIter() = default;

KyrCell* KyrVqDomainBrdrIter::NextWithGeometry(short* orientation, KyrPCurve** curve, short*,
                                               double*, double*) {
  KyrCell* cell = Next(orientation);
  // Next has already run, so the walk has moved on by one use when this raises.
  if (GivesGeometry() && curve) KYR_NOT_YET_BUILT("KyrVqDomainBrdrIter::NextWithGeometry");
  return cell;
}
