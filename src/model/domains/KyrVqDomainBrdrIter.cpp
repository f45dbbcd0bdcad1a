/*
 * Advances an iterator to its next cell and, when that iterator supplies geometry, unpacks the
 * curve, orientation and end parameters of the same use into whichever outputs the caller asked
 * for.
 */
#include "KyrVqDomainBrdrIter.h"

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrPCurve.h"

KyrVqDomainBrdrIter::~KyrVqDomainBrdrIter() = default;

void KyrVqDomainBrdrIter::CurrentGeometry(KyrCurve**, short*, KyrCrvParam*, KyrCrvParam*) const {}

KyrCell* KyrVqDomainBrdrIter::NextWithGeometry(short* orientation, KyrPCurve** curve,
                                               short* curveOrientation, double* startParameter,
                                               double* endParameter) {
  KyrCell* cell = Next(orientation);
  if (!GivesGeometry() || !curve) return cell;
  *curve = nullptr;
  if (!cell) return cell;
  KyrCurve* geometry = nullptr;
  short own = 0;
  // Each parameter starts from the caller's value, so that an end without point leaves it.
  KyrCrvParam start(startParameter ? *startParameter : 0.0);
  KyrCrvParam end(endParameter ? *endParameter : 0.0);
  CurrentGeometry(&geometry, &own, &start, &end);
  // A curve that is not a p-curve becomes null here, so the caller still gets the cell, with its
  // other geometry outputs unchanged.
  KyrPCurve* pcurve = dynamic_cast<KyrPCurve*>(geometry);
  *curve = pcurve;
  if (!pcurve) return cell;
  // An orientation still at 0 was not supplied, so the caller's value stays.
  if (curveOrientation && own != 0) *curveOrientation = own;
  if (startParameter) *startParameter = start.GetParam();
  if (endParameter) *endParameter = end.GetParam();
  return cell;
}
