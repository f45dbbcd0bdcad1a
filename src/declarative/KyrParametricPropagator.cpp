// The parametric propagator: straight walks in the parameter planes of a set of faces, carried
// from face to face across their shared edges.

#include "KyrParametricPropagator.h"

#include <cmath>
#include <utility>

#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGMLiveNOrx.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrInclusionPtPCrv.h"
#include "KyrIntersectionPCrvPCrv.h"
#include "KyrMassProperties1D.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopGuardedWork.h"
#include "KyrVqEdge.h"

namespace {
const KyrTolerance& ToleranceOf(KyrGeoFactory* factory) {
  return factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
}

// The p-curve of `vqEdge` on `face` on the edge's side there, with its end parameters as limits.
KyrPCurve* CurveOnFace(KyrVqEdge* vqEdge, KyrFace* face, KyrCrvLimits& limits) {
  // When there is no curve, `limits` is left untouched, so callers test the result before using
  // it.
  KyrCrvParam start, end;
  KyrPCurve* curve =
      vqEdge ? vqEdge->GetGeometryOnFace(face, vqEdge->GetSideOnFace(face), nullptr, &start, &end)
             : nullptr;
  if (curve) limits = KyrCrvLimits(start, end, KyrCrvLimits::kVerifyOrder);
  return curve;
}
}  // namespace

KyrParametricPropagator::KyrParametricPropagator(KyrGeoFactory* factory,
                                                 KyrSoftwareConfiguration* configuration,
                                                 const KyrListPtrKyrFace& faces)
    : factory_(factory), configuration_(configuration) {
  faces_.Append(faces);
}

// The ran flag is copied, so a copy of a propagator that has run needs Reset before its own Run.
KyrParametricPropagator::KyrParametricPropagator(const KyrParametricPropagator& other)
    : factory_(other.factory_), configuration_(other.configuration_), ran_(other.ran_) {
  faces_.Append(other.faces_);
}

KyrParametricPropagator::~KyrParametricPropagator() {
  faces_.RemoveAll();
  Reset();
}

// Repeats Propagate until the path ends or fails. With `bothWays` it walks a second time in the
// opposite direction and joins the two halves into one chain, keeping the pieces, orientations,
// face indices and limits parallel.
long KyrParametricPropagator::Run(int faceIndex, const KyrSurParam& start, double du, double dv,
                                  bool bothWays) {
  // Works on its own copies of the index, point and direction, so both halves leave from the same
  // start. The edge begins as null because no border has been crossed yet.
  const auto walk = [this, faceIndex, &start](const double direction[2]) {
    int index = faceIndex;
    KyrEdge* edge = nullptr;
    KyrSurParam point = start;
    double along[2] = {direction[0], direction[1]};
    long r = 0;
    do {
      r = Propagate(index, edge, point, along);
    } while (r == 0);
    return r;
  };
  return KyrTopGuardedWork(KYR_E_FAIL, [&]() -> long {
    if (ran_) return KYR_E_FAIL;
    // Set before the direction is checked, so a run refused for its direction also needs Reset
    // before the next one.
    ran_ = true;
    const double norm = std::hypot(du, dv);
    // The negated test also catches NaN, and the second one refuses a norm so small that its
    // inverse overflows, such as 1e-310.
    if (!(norm > 0.0) || !std::isfinite(1.0 / norm)) return KYR_E_FAIL;
    const double direction[2] = {du / norm, dv / norm};
    long r = walk(direction);
    if (bothWays && r != KYR_E_FAIL) {
      // The forward half is set aside; the backward half, reversed, comes before it.
      KyrListPtrKyrPCurve forward;
      forward.Append(pieces_);
      // Emptying the list here keeps the Reset below from removing the forward p-lines from the
      // factory. It also lets the backward walk start with an empty chain, as PropagateAccrossEdge
      // takes the first entry for the starting face.
      pieces_.RemoveAll();
      KyrRawCollint forwardOrientations = std::move(orientations_);
      KyrRawCollint forwardFaces = std::move(faceIndices_);
      std::vector<KyrCrvLimits> forwardLimits = std::move(limits_);
      orientations_ = KyrRawCollint();
      faceIndices_ = KyrRawCollint();
      limits_.clear();
      Reset();
      // Reset has just cleared the flag, but this is still the same run.
      ran_ = true;
      const double backward[2] = {-direction[0], -direction[1]};
      r = walk(backward);
      const int n = pieces_.Size();
      if (r != KYR_E_FAIL) {
        // Swaps entries from both ends towards the middle: with n = 3, entries 1 and 3 change
        // places and 2 stays. The limits sit in a vector that counts from 0, hence the shifted
        // indices.
        for (int i = 1; 2 * i <= n; ++i) {
          pieces_.Swap(i, n + 1 - i);
          std::swap(orientations_[i], orientations_[n + 1 - i]);
          std::swap(faceIndices_[i], faceIndices_[n + 1 - i]);
          std::swap(limits_[static_cast<size_t>(i - 1)], limits_[static_cast<size_t>(n - i)]);
        }
        for (int i = 1; i <= n; ++i) orientations_.Set(i, -orientations_[i]);
      }
      // The forward half is appended whatever the backward half gave: the propagator keeps
      // every p-line it made until Reset.
      pieces_.Append(forward);
      for (int i = 1; i <= forward.Size(); ++i) {
        orientations_.Append(forwardOrientations[i]);
        faceIndices_.Append(forwardFaces[i]);
      }
      limits_.insert(limits_.end(), forwardLimits.begin(), forwardLimits.end());
    }
    if (KyrGMLiveNOrx::IsActive()) {
      KyrGMLiveNOrx dump(factory_);
      for (KyrPCurve* piece : pieces_)
        if (piece) dump.Save(piece->GetInterface(), "Piece");
      dump.Flush("KyrParametricPropagator");
    }
    // A walk that ended normally gives 1, which callers see as 0.
    return r != KYR_E_FAIL ? 0 : KYR_E_FAIL;
  });
}

// Clears the internal list without touching the factory, which is what passes the p-lines to the
// caller. The ran flag stays set, so a new Run still needs Reset, and GetLength gives 0 from here
// on because it measures only the pieces still held.
void KyrParametricPropagator::GetResult(KyrListPtrKyrPCurve& pieces, KyrRawCollint& orientations,
                                        KyrRawCollint& faceIndices,
                                        std::vector<KyrCrvLimits>* limits) {
  pieces.RemoveAll();
  pieces.Append(pieces_);
  orientations = std::move(orientations_);
  faceIndices = std::move(faceIndices_);
  if (limits) *limits = limits_;
  pieces_.RemoveAll();
  orientations_ = KyrRawCollint();
  faceIndices_ = KyrRawCollint();
  limits_.clear();
}

double KyrParametricPropagator::GetLength() const {
  double length = 0.0;
  for (int i = 1; i <= pieces_.Size(); ++i) {
    if (!pieces_[i]) continue;
    // Pieces count from 1 and limits from 0.
    const KyrCrvLimits& limits = limits_[static_cast<size_t>(i - 1)];
    KyrMassProperties1D properties(configuration_, pieces_[i]);
    length += properties.GetLengthFromParams(limits.GetLow(), limits.GetHigh());
  }
  return length;
}

void KyrParametricPropagator::Reset() {
  // Without a factory the p-lines are only forgotten, not removed.
  if (factory_)
    for (KyrPCurve* piece : pieces_)
      if (piece) factory_->Remove(piece);
  pieces_.RemoveAll();
  orientations_ = KyrRawCollint();
  faceIndices_ = KyrRawCollint();
  limits_.clear();
  ran_ = false;
}

// Extends the path over one face. It draws a p-line to the edge of the face's parameter box, cuts
// it at a border edge, and crosses that edge into the next face. If the point cannot advance
// inside the box, it looks for a border edge passing through the point instead.
long KyrParametricPropagator::Propagate(int& faceIndex, KyrEdge*& edge, KyrSurParam& point,
                                        double direction[2]) {
  return KyrTopGuardedWork(KYR_E_FAIL, [&]() -> long {
    KyrFace* face = faceIndex >= 1 && faceIndex <= faces_.Size() ? faces_[faceIndex] : nullptr;
    KyrSurface* surface = face ? face->GetSurface() : nullptr;
    const KyrSurLimits* box = surface ? face->Get2DBoundingBox() : nullptr;
    if (!box || !factory_) return KYR_E_FAIL;
    const int level = configuration_
                          ? configuration_->GetOrxLevel("KyrParametricPropagator::Propagate")
                          : KyrSoftwareConfiguration::GetCurrentLevel();
    const double tolerance = ToleranceOf(factory_).GetResolution();
    KyrListPtrKyrEdge borders;
    KyrGMTessformUtilities::GetBorders(face, borders);
    // The path has just come in through this edge and stands on it, so it must not count as an
    // exit.
    if (edge) borders.RemoveValue(edge);
    // The step to the parameter box.
    double bounds[4];
    // The argument order puts the two U bounds in entries 0 and 1 and the two V bounds in 2 and 3,
    // so b / 2 below selects the coordinate.
    box->GetExtremities(bounds[0], bounds[2], bounds[1], bounds[3]);
    const double at[2] = {point.GetU(), point.GetV()};
    bool hasStep = false;
    double step = 0.0;
    for (int b = 0; b < 4; ++b) {
      const int k = b / 2;
      if (direction[k] == 0.0) continue;
      // Finds the nearest bound ahead. In a box of 0 to 10 by 0 to 5, from (2, 1) along (0.6,
      // 0.8), the U bounds give -3.33 and 13.33 and the V bounds -1.25 and 5. The step is 5 and
      // the end is (5, 5).
      const double t = (bounds[b] - at[k]) / direction[k];
      if (!std::isfinite(t) || !(t > tolerance)) continue;
      if (!hasStep || t < step) step = t;
      hasStep = true;
    }
    const KyrSurParam end(at[0] + step * direction[0], at[1] + step * direction[1]);
    KyrEdge* exitEdge = nullptr;
    KyrCrvParam exitParameter;
    KyrMathVector tangent(0.0, 0.0, 0.0);
    // The distance is measured in space, not in parameters, so a step that collapses to a point on
    // the surface makes no p-line.
    const bool segment =
        hasStep && surface->EvalPoint(point).DistanceTo(surface->EvalPoint(end)) > tolerance;
    if (segment) {
      KyrPLine* line = factory_->CreatePLine(surface, point, end);
      if (!line) return KYR_E_FAIL;
      pieces_.Append(line);
      orientations_.Append(1);
      faceIndices_.Append(faceIndex);
      // A p-line runs from 0 at its start to 1 at its end.
      const KyrCrvParam a(0.0), b(1.0);
      // The limits span the whole line for now and are cut once the exit is known. The entry is
      // added at once to keep the four lists the same length.
      limits_.push_back(KyrCrvLimits(a, b));
      if (KyrGMLiveNOrx::IsActive()) {
        KyrGMLiveNOrx dump(factory_);
        dump.Save(line->GetInterface(), "Initial PCurve");
        dump.Save(face, "Face");
        dump.Flush("Initial PCurve");
      }
      double last = a.GetParam();
      for (KyrEdge* border : borders) {
        KyrCrvLimits edgeLimits;
        KyrPCurve* curve =
            CurveOnFace(KyrOrxTopologyImpl::GetImplementVqEdge(border), face, edgeLimits);
        if (!curve) continue;
        KyrIntersectionPCrvPCrv* crossing = KyrCreateIntersection(
            factory_, configuration_, line, KyrCrvLimits(a, b), curve, edgeLimits, 1);
        if (!crossing) continue;
        crossing->Run();
        // Only a border met in exactly one isolated point can be the exit; one that overlaps the
        // line is passed over.
        if (crossing->GetNumberOfPoints() == 1 && crossing->GetNumberOfMixed() == 0 &&
            crossing->GetNumberOfConfusions() == 0) {
          crossing->BeginningPoint();
          crossing->NextPoint();
          const double w = crossing->GetCurveParam(line).GetParam();
          const bool accepted =
              w > 0.0 ||
              (level >= KyrOrxVersionLevel_LiveFilletNavigator_EstimateHaloCreation &&
               b.GetParam() < 0.0 && KyrCrvLimits(a, b).IsContaining(KyrCrvParam(w), tolerance) &&
               std::fabs(w - a.GetParam()) > tolerance && std::fabs(w - b.GetParam()) > tolerance);
          // The crossing furthest along the line wins: with 0.3 on one edge and 0.8 on another,
          // the exit is at 0.8. On a tie the earlier border stays.
          if (accepted && w > last) {
            last = w;
            exitEdge = border;
            exitParameter = crossing->GetCurveParam(curve);
          }
        }
        crossing->Remove();
      }
      limits_.back() = KyrCrvLimits(a, KyrCrvParam(last));
      // The tangent is not normalised. This does not move the next end point, since the box step
      // is divided by the direction and then multiplied by it again.
      tangent = line->EvalFirstDerivative(KyrCrvParam(last));
      if (!exitEdge) return 1;
    } else {
      const KyrMathPoint position = surface->EvalPoint(point);
      for (KyrEdge* border : borders) {
        KyrCrvLimits edgeLimits;
        KyrPCurve* curve =
            CurveOnFace(KyrOrxTopologyImpl::GetImplementVqEdge(border), face, edgeLimits);
        if (!curve) continue;
        KyrInclusionPtPCrv* inclusion =
            KyrCreateInclusion(factory_, configuration_, position, curve, tolerance, 1);
        if (!inclusion) continue;
        inclusion->SetLimits(edgeLimits);
        inclusion->Run();
        // The first border on which the point projects once within tolerance is taken, and the
        // search stops after its operator has been removed.
        if (inclusion->GetNumberOfPoints() == 1) {
          inclusion->Beginning();
          inclusion->Next();
          exitEdge = border;
          exitParameter = inclusion->GetParam();
        }
        inclusion->Remove();
        if (exitEdge) break;
      }
      KyrMathVector su(0.0, 0.0, 0.0), sv(0.0, 0.0, 0.0);
      surface->EvalFirstDerivatives(point, su, sv);
      // There is no p-line to differentiate here, so the tangent is built from the surface
      // derivatives and the parameter direction.
      tangent = su * direction[0] + sv * direction[1];
      if (!exitEdge) return 1;
    }
    const long crossed =
        PropagateAccrossEdge(exitEdge, face, exitParameter, tangent, faceIndex, point, direction);
    // Recorded only after a successful crossing, so that the next step can leave this edge out of
    // its borders.
    if (crossed == 0) edge = exitEdge;
    return crossed;
  });
}

// Finds another face of the set bordering the edge, converts the crossing point to that face's
// parameters and turns the spatial tangent into a direction there. The face, point and direction
// are written only after the last check, so they keep their old values when the result is not 0.
long KyrParametricPropagator::PropagateAccrossEdge(KyrEdge* edge, KyrFace* face,
                                                   const KyrCrvParam& edgeParameter,
                                                   const KyrMathVector& tangent, int& newFaceIndex,
                                                   KyrSurParam& newPoint, double newDirection[2]) {
  return KyrTopGuardedWork(KYR_E_FAIL, [&]() -> long {
    KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
    if (!vqEdge) return KYR_E_FAIL;
    // A path that has drawn nothing yet ends here, for instance when the start lies on a border
    // and heads outwards. The check also protects the read of the first face index.
    if (pieces_.Size() == 0) return 1;
    const int firstIndex = faceIndices_[1];
    KyrFace* first = firstIndex >= 1 && firstIndex <= faces_.Size() ? faces_[firstIndex] : nullptr;
    int nextIndex = 0;
    // If several faces qualify, the first in list order is taken.
    for (int i = 1; i <= faces_.Size() && nextIndex == 0; ++i) {
      KyrFace* candidate = faces_[i];
      if (candidate && candidate != face && candidate != first && vqEdge->IsOnBorder(candidate))
        nextIndex = i;
    }
    // The path never re-enters the face where it began.
    if (nextIndex == 0) return 1;
    KyrFace* next = faces_[nextIndex];
    KyrCrvLimits ignored;
    KyrPCurve* from = CurveOnFace(vqEdge, face, ignored);
    KyrPCurve* to = CurveOnFace(vqEdge, next, ignored);
    KyrEdgeCurve* curve = edge->GetCurve();
    KyrCrvParam onNext;
    if (!from || !to || !curve || !curve->ConvertParam(from, edgeParameter, to, onNext))
      return KYR_E_FAIL;
    const KyrSurParam point = to->EvalParam(onNext);
    KyrSurface* surface = next->GetSurface();
    if (!surface) return KYR_E_FAIL;
    KyrMathVector su(0.0, 0.0, 0.0), sv(0.0, 0.0, 0.0);
    surface->EvalFirstDerivatives(point, su, sv);
    // The direction (du', dv') whose du' Su + dv' Sv is nearest to the tangent.
    const double a = su.Dot(su), b = su.Dot(sv), c = sv.Dot(sv);
    const double determinant = a * c - b * b;
    const double inverse = 1.0 / determinant;
    // The determinant is 0 where the two derivatives are parallel or one of them vanishes, and no
    // unique direction exists there.
    if (determinant == 0.0 || !std::isfinite(inverse)) return KYR_E_FAIL;
    const double p = tangent.Dot(su), q = tangent.Dot(sv);
    newDirection[0] = (c * p - b * q) * inverse;
    newDirection[1] = (a * q - b * p) * inverse;
    newFaceIndex = nextIndex;
    newPoint = point;
    return 0;
  });
}
