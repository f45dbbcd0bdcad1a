// The signed area a loop encloses on its surface.

#include <cmath>

#include "KyrCrvParam.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrLocation.h"
#include "KyrLoopSeamShift.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPCurveIntegr.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqLoop.h"
#include "KyrVqThrowModelError.h"

namespace {
/// The parameter on `pcurve` of the support point of `vertex`; false after a null report when
/// the vertex is dead, has no point on edge curve or the point is not on the p-curve.
bool ParamOn(KyrSubdBoundingVertex* vertex, const KyrPCurve* pcurve, KyrCrvParam& param) {
  KyrPointOnEdgeCurve* point = KyrSubdOccurence::IsLive(vertex) ? vertex->GetPOEC() : nullptr;
  if (!point || !point->GetParam(pcurve, param)) {
    KyrOrxnull();
    return false;
  }
  return true;
}

// The signed area the straight segment from `from` to `to` of the (u, v) plane sweeps on
// `surface` from `reference`, measured as KyrPCurveIntegr measures a p-curve's (the fan of
// Gauss-Legendre points of order 5, its pieces doubled until two values agree within the square
// of `tolerance`). Such a segment closes the loop's chain in parameters where two uses meet at a
// pole or an apex: there the surface collapses to a point, the loop has no edge, and the
// parameters of the two uses' ends differ.
double GapArea(KyrSurface* surface, const KyrSurParam& reference, const KyrSurParam& from,
               const KyrSurParam& to, double tolerance) {
  constexpr double kNodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                0.9061798459386640};
  constexpr double kWeights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                  0.2369268850561891, 0.2369268850561891};
  const double ru = reference.GetU(), rv = reference.GetV();
  const double cu = to.GetU() - from.GetU(), cv = to.GetV() - from.GetV();
  auto quadrature = [&](int pieces) {
    const double step = 1.0 / pieces;
    double sum = 0.0;
    for (int piece = 0; piece < pieces; ++piece) {
      for (int i = 0; i < 5; ++i) {
        const double t = (piece + 0.5) * step + 0.5 * step * kNodes[i];
        const double du = from.GetU() + t * cu - ru, dv = from.GetV() + t * cv - rv;
        const double cross = dv * cu - du * cv;
        if (cross == 0.0) continue;
        double inner = 0.0;
        for (int j = 0; j < 5; ++j) {
          const double s = 0.5 * (1.0 + kNodes[j]);
          KyrMathVector su, sv;
          surface->EvalFirstDerivatives(KyrSurParam(ru + s * du, rv + s * dv), su, sv);
          inner += 0.5 * kWeights[j] * s * su.Cross(sv).Norm();
        }
        sum += 0.5 * step * kWeights[i] * cross * inner;
      }
    }
    return sum;
  };
  const double bound = tolerance * tolerance;
  double previous = quadrature(1);
  for (int pieces = 2; pieces <= KyrPCurveIntegr::kMaxPieces; pieces *= 2) {
    const double current = quadrature(pieces);
    if (std::fabs(current - previous) <= bound) return current;
    previous = current;
  }
  return previous;
}
}  // namespace

// Each use adds the area its p-curve sweeps from one reference point of the first p-curve,
// with the sign of its orientation in the loop; the sum over a closed chain is the enclosed
// area whatever the reference. Where a use does not start, in parameters, where the one before
// it ends (at a pole or an apex, which has no edge), the straight segment between the two
// closes the chain and adds its share. Where it starts there a whole period away (the loop
// crosses the seam of a closed surface without an edge along it), it and the uses after it are
// carried by that period, so that the chain stays closed: the area a p-curve carried by a period
// sweeps from the reference is the one it sweeps from the reference carried back, the surface
// being the same one period on.
double KyrVqLoop::CalcArea() {
  double tolerance = KyrTolerance::kDefaultResolution;
  try {
    if (KyrGeoFactory* factory = GetFactory()) tolerance = factory->GetTolerance().GetResolution();
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
  if (!IsClosed()) return 0.0;

  KyrSubdBoundingEdge* first = GetFirstEdge();
  KyrSurface* surface = nullptr;
  KyrSurParam reference;
  KyrSurParam chainStart, chainEnd;
  double sum = 0.0;
  // A loop that goes round the closed surface (its carried chain ends a period from its start)
  // is measured as it stands, without carrying.
  for (const bool carry : {true, false}) {
    // The whole periods the uses so far are carried by (see above).
    KyrSurParam shift(0, 0);
    sum = 0.0;
    KyrSubdBoundingEdge* current = first;
    do {
      KyrPCurve* pcurve = KyrSubdOccurence::IsLive(current) ? current->ReturnPCurve() : nullptr;
      if (!pcurve) {
        KyrOrxnull();
        return 0.0;
      }
      KyrCrvParam start;
      KyrCrvParam end;
      if (!ParamOn(current->GetStart(), pcurve, start) || !ParamOn(current->GetEnd(), pcurve, end))
        return 0.0;
      if (current == first) {
        surface = pcurve->GetSurface();
        reference = pcurve->EvalParam(start);
      } else if (pcurve->GetSurface() != surface) {
        KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kLinkChangeRefused);
      }
      const KyrSubdBoolean orientation = current->GetOriVsEdgeDomain();
      if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse)
        KYR_THROW(KyrTopObjInternalError(0x2000c, "CalcArea", "KyrVqLoop"));
      const bool forwards = orientation == KyrSubdBooleanTrue;
      const KyrSurParam rawStart = pcurve->EvalParam(forwards ? start : end);
      if (current != first && carry) {
        const KyrSurParam carried(rawStart.GetU() + shift.GetU(), rawStart.GetV() + shift.GetV());
        const KyrSurParam more = KyrLoopSeamShift(surface, chainEnd, carried);
        shift = KyrSurParam(shift.GetU() + more.GetU(), shift.GetV() + more.GetV());
      }
      const KyrSurParam from(reference.GetU() - shift.GetU(), reference.GetV() - shift.GetV());
      const double area = KyrPCurveIntegr(surface, from, pcurve, start, end, tolerance).Area();
      sum += forwards ? area : -area;
      const KyrSurParam useStart(rawStart.GetU() + shift.GetU(), rawStart.GetV() + shift.GetV());
      if (current == first)
        chainStart = useStart;
      else if (KyrIsGapAtOnePoint(surface, chainEnd, useStart, tolerance))
        sum += GapArea(surface, reference, chainEnd, useStart, tolerance);
      const KyrSurParam rawEnd = pcurve->EvalParam(forwards ? end : start);
      chainEnd = KyrSurParam(rawEnd.GetU() + shift.GetU(), rawEnd.GetV() + shift.GetV());
      current = GetNextEdgeInDomain(current);
    } while (current && current != first);
    const KyrSurParam round = KyrLoopSeamShift(surface, chainStart, chainEnd);
    if (carry && (round.GetU() != 0 || round.GetV() != 0)) continue;
    break;
  }
  if (surface && KyrIsGapAtOnePoint(surface, chainEnd, chainStart, tolerance))
    sum += GapArea(surface, reference, chainEnd, chainStart, tolerance);

  if (GetLocation() != KyrLocationFull && IsReversedInFace()) return sum;
  return -sum;
}
