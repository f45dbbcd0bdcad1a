// The simplified curve of an edge: once a boolean has merged faces or edges, an edge may lie on a
// merged edge curve gathering more curves than its uses still need. The edge collects the
// p-curves its uses rest on and asks the edge-curve simplifier for a curve holding only those.

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrCell.h"
#include "KyrCurvePreference.h"
#include "KyrEdgeCrvSimplify.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrFace.h"
#include "KyrFatEdgeFixed.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayCurveP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSurface.h"
#include "KyrTopGeometryUtilities.h"
#include "KyrVqEdge.h"

namespace {

// The configuration of the running session; the internal error outside one or without.
KyrSoftwareConfiguration* SessionConfiguration() {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (!configuration) KyrSubdBlockThrowInternalError(0x2000d);
  return configuration;
}

// Completes the useful curves of an edge on `edgeCurve` with the preferred p-curves of the
// surfaces they rest on: a surface that no useful curve holds a preferred p-curve on gives the
// first preferred p-curve the edge curve has there. When no preferred p-curve was met at all,
// the answer is the edge curve's first preferred circle (to be kept as a curve with no
// surface), else null.
KyrCurve* CompleteWithPreferredCurves(KyrEdgeCurve* edgeCurve, KyrSubdArrayCurveP& useful) {
  std::vector<KyrSurface*> preferredSurfaces, otherSurfaces;
  bool metPreferred = false;
  for (int i = 0; i < useful.GetCount(); ++i) {
    auto* pcurve = dynamic_cast<KyrPCurve*>(useful[i]);
    if (!pcurve) continue;
    if (KyrGetCurvePreference(pcurve) == 1) {
      metPreferred = true;
      preferredSurfaces.push_back(pcurve->GetSurface());
    } else {
      otherSurfaces.push_back(pcurve->GetSurface());
    }
  }
  std::vector<KyrSurface*> toComplete;
  for (KyrSurface* surface : otherSurfaces) {
    if (std::find(toComplete.begin(), toComplete.end(), surface) != toComplete.end()) continue;
    if (std::find(preferredSurfaces.begin(), preferredSurfaces.end(), surface) !=
        preferredSurfaces.end())
      continue;
    toComplete.push_back(surface);
  }
  for (KyrSurface* surface : toComplete) {
    KyrEdgeCurveIterator walk(edgeCurve);
    walk.SetRequiredSurface(surface);
    walk.SetTargetType(KyrGeometricTypes::kPCurve);
    while (KyrCurve* curve = walk.Next()) {
      auto* pcurve = dynamic_cast<KyrPCurve*>(curve);
      if (!pcurve || pcurve->GetSurface() != surface || KyrGetCurvePreference(pcurve) != 1)
        continue;
      useful.Add(pcurve);
      metPreferred = true;
      break;
    }
  }
  if (metPreferred) return nullptr;
  KyrEdgeCurveIterator circles(edgeCurve);
  circles.SetTargetType(KyrGeometricTypes::kCircle);
  while (KyrCurve* curve = circles.Next())
    if (KyrGetCurvePreference(curve) == 1) return curve;
  return nullptr;
}

// Whether `a` comes before `b` in the order of positions (x, then y, then z), coordinates closer
// than a rounding of them counting as one.
bool IsBeforeBeyondRounding(const KyrMathPoint& a, const KyrMathPoint& b) {
  constexpr double kRounding = 1.0e-12;
  const double pa[3] = {a.GetX(), a.GetY(), a.GetZ()};
  const double pb[3] = {b.GetX(), b.GetY(), b.GetZ()};
  for (int k = 0; k < 3; ++k)
    if (std::fabs(pa[k] - pb[k]) > kRounding * (1.0 + std::fabs(pa[k]))) return pa[k] < pb[k];
  return false;
}

// Brings to the front of `useful` the curve whose point at the middle of the edge's stretch
// comes first in the order of positions, when it stands apart from the first curve's by more
// than a rounding. The first curve leads the simplified curve, and the edge's points are read
// on it: curves that lie within the resolution of each other (the p-curves of an edge on two
// faces a resolution apart) would otherwise place the edge by the order in which its uses were
// made, which follows the order of the operands. Only p-curves on planes are reordered; a curve
// the edge curve cannot place the middle on is left where it stands.
void LeadByPosition(KyrEdgeCurve* edgeCurve, KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end,
                    KyrSubdArrayCurveP& useful) {
  if (!edgeCurve || !start || !end || useful.GetCount() < 2) return;
  for (int i = 0; i < useful.GetCount(); ++i) {
    auto* pcurve = dynamic_cast<KyrPCurve*>(useful[i]);
    KyrSurface* surface = pcurve ? pcurve->GetSurface() : nullptr;
    if (!surface || !surface->IsATypeOf(KyrGeometricTypes::kPlane)) return;
  }
  const KyrCrvParam middle(0.5 * (start->GetParam().GetParam() + end->GetParam().GetParam()));
  int best = -1;
  KyrMathPoint bestAt;
  for (int i = 0; i < useful.GetCount(); ++i) {
    KyrCrvParam param;
    if (!useful[i] || !edgeCurve->ConvertParam(edgeCurve, middle, useful[i], param)) {
      if (i == 0) return;
      continue;
    }
    const KyrMathPoint at = useful[i]->EvalPoint(param);
    if (best < 0 || IsBeforeBeyondRounding(at, bestAt)) {
      best = i;
      bestAt = at;
    }
  }
  if (best <= 0) return;
  KyrCurve* leading = useful[best];
  for (int i = best; i > 0; --i) useful[i] = useful[i - 1];
  useful[0] = leading;
}

}  // namespace

void KyrVqEdge::CalculateSimplifiedCurve(KyrEdgeCurve*& curve, short& orientation,
                                         KyrPointOnEdgeCurve*& start, KyrPointOnEdgeCurve*& end,
                                         KyrSubdArrayCurveP* firstConfused,
                                         KyrSubdArrayCurveP* secondConfused, int mode) {
  KyrSubdArrayCurveP useful(4);
  if (FindUsefulPCurves(useful, firstConfused, secondConfused) != 1) return;
  LeadByPosition(GetCurve(), GetStartPointOnEdgeCurve(), GetEndPointOnEdgeCurve(), useful);
  CreateSimplifiedCurve(&useful, curve, orientation, start, end, mode);
}

int KyrVqEdge::FindUsefulPCurves(KyrSubdArrayCurveP& useful, KyrSubdArrayCurveP* firstConfused,
                                 KyrSubdArrayCurveP* secondConfused) {
  if ((firstConfused == nullptr) != (secondConfused == nullptr))
    KyrSubdBlockThrowInternalError(0x2000d);
  if (firstConfused) {
    firstConfused->Reset();
    secondConfused->Reset();
  }
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError(0x2000d);
  KyrEdgeCurve* own = GetCurve();
  if (!own) KyrOrxnull();
  KyrSoftwareConfiguration* configuration = SessionConfiguration();
  const bool fatEdge = KyrFatEdgeFixed(configuration, 1);

  KyrSubdArrayCurveP listed(4);
  KyrSubdArrayMemEdgeP& occurrences = GetOccurences();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence) KYR_THROW(KyrSubdInternalError(0x2000d));
    if (!occurrence->CastToEdgeCurve()) {
      useful.Reset();
      if (firstConfused) {
        firstConfused->Reset();
        secondConfused->Reset();
      }
      return -1;
    }
    KyrPCurve* pcurve = occurrence->RetrievePCurve();
    if (!pcurve) KyrSubdBlockThrowInternalError(0x2000d);
    if (!fatEdge || !firstConfused) {
      listed.FindOrAdd(pcurve);
      continue;
    }
    KyrPCurve* match = nullptr;
    for (int k = 0; k < listed.GetCount(); ++k) {
      auto* other = dynamic_cast<KyrPCurve*>(listed[k]);
      if (!other || other == pcurve || other->GetSurface() != pcurve->GetSurface()) continue;
      if (!PCConfusionInUV(own, pcurve, other, factory, configuration)) continue;
      if (match) KyrSubdBlockThrowInternalError(0x2000d);  // confused with two listed curves
      match = other;
    }
    if (match) {
      firstConfused->Add(pcurve);
      secondConfused->Add(match);
    } else {
      listed.FindOrAdd(pcurve);
    }
  }
  for (int i = 0; i < listed.GetCount(); ++i) {
    if (!listed[i]) KYR_THROW(KyrSubdInternalError(0x2000d));
    useful.Add(listed[i]);
  }
  return 1;
}

void KyrVqEdge::CreateSimplifiedCurve(KyrSubdArrayCurveP* useful, KyrEdgeCurve*& curve,
                                      short& orientation, KyrPointOnEdgeCurve*& start,
                                      KyrPointOnEdgeCurve*& end, int mode) {
  curve = nullptr;
  start = end = nullptr;
  KyrGeoFactory* factory = GetFactory();
  if (!factory || !useful) KyrSubdBlockThrowInternalError(0x2000d);
  KyrEdgeCurve* own = GetCurve();
  KyrSoftwareConfiguration* configuration = SessionConfiguration();
  const bool fatEdge = KyrFatEdgeFixed(configuration, 1);
  const int n = useful->GetCount();
  if (fatEdge ? n == 0 : n <= 1) return;
  KyrCurve* extra = mode == 1 ? CompleteWithPreferredCurves(own, *useful) : nullptr;

  KyrEdgeCurve* result = own;  // the curve the sharpness data follow
  bool build = true;
  if (n <= 2 && !extra) {
    KyrCurve* a = (*useful)[0];
    KyrCurve* b = n > 1 ? (*useful)[1] : nullptr;
    if (!a || (n > 1 && !b)) KYR_THROW(KyrSubdInternalError(0x2000d));
    auto* pa = dynamic_cast<KyrPCurve*>(a);
    auto* pb = dynamic_cast<KyrPCurve*>(b);
    if (pa && (n == 1 || pb) && KyrEdgeCrvSimplify::IsEdgeCurveAlreadySimplified(own, n, pa, pb))
      build = false;
  }
  if (build) {
    KyrPointOnEdgeCurve* oldStart = GetStartPointOnEdgeCurve();
    KyrPointOnEdgeCurve* oldEnd = GetEndPointOnEdgeCurve();
    if (!oldStart || !oldEnd) {
      KyrOrxnull();
      return;
    }
    const bool withConfiguration =
        configuration->GetOrxLevel("") >= KyrOrxVersionLevel_Sweep_DeploySoftwareConfigurationV13;
    KyrEdgeCrvSimplify simplifier(factory, withConfiguration ? configuration : nullptr);
    simplifier.AddMergedCurve(own, oldStart, oldEnd);
    for (int i = 0; i < n; ++i) {
      KyrCurve* entry = (*useful)[i];
      if (!entry) KYR_THROW(KyrSubdInternalError(0x2000d));
      auto* pcurve = dynamic_cast<KyrPCurve*>(entry);
      simplifier.AddEntry(entry, pcurve ? pcurve->GetSurface() : nullptr);
    }
    for (int i = n; i < useful->GetCount(); ++i) {  // the preferred curves mode 1 added
      auto* pcurve = dynamic_cast<KyrPCurve*>((*useful)[i]);
      simplifier.AddEntry((*useful)[i], pcurve ? pcurve->GetSurface() : nullptr);
    }
    if (extra) simplifier.AddEntry(extra, nullptr);
    const bool ran = simplifier.Run() == 0;
    short resultOrientation = 0;
    int status = -1;
    KyrEdgeCurve* made = ran ? simplifier.GetResult(resultOrientation, status) : nullptr;
    if (!made) {
      if (!fatEdge) KyrSubdBlockThrowInternalError(0x2000d);
    } else if (made == own) {
      if (status != 0) KyrSubdBlockThrowInternalError(0x2000d);
    } else {
      KyrPointOnEdgeCurve *newStart = nullptr, *newEnd = nullptr;
      simplifier.GetPoecs(newStart, newEnd);
      if (!newStart || !newEnd) {
        KyrOrxnull();
        return;
      }
      curve = made;
      // The simplifier gives the new curve's sense against the old one: the edge keeps its own
      // sense against the old curve on top of it, or its points, kept in the old order, would
      // run against the orientation it is given.
      const short own = GetGeometryOrientation();
      orientation = (own == 1 || own == -1) && (resultOrientation == 1 || resultOrientation == -1)
                        ? static_cast<short>(own * resultOrientation)
                        : resultOrientation;
      start = newStart;
      end = newEnd;
      result = made;
    }
  }

  // The sharpness data are keyed on the p-curves of the curve the edge ends up on.
  if (!HasSharpnessData()) return;
  KyrListPtrKyrFace faces;
  KyrListPtrKyrCurve curves;
  KyrSubdArrayMemEdgeP& occurrences = GetOccurences();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence || !occurrence->CastToEdgeCurve()) continue;
    KyrCurve* support = occurrence->GetSupportCurve();
    if (!support) KyrSubdBlockThrowInternalError(0x2000d);
    if (!dynamic_cast<KyrPCurve*>(support)) continue;
    KyrSubdBoundingEdge* use = occurrence->CastToBoundingEdge();
    KyrSubdBoundingFace* face = use ? use->RetrieveFace() : nullptr;
    KyrCell* faceItf = face ? face->GetClassItf() : nullptr;
    faces.Append(dynamic_cast<KyrFace*>(faceItf));
    curves.Append(support);
  }
  ReplaceSharpnessDataForNewEdgeCurve(configuration, result, faces, &curves);
}
