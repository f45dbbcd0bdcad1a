// The loop's side of the edge-domain record: the record itself is the edge domain's; the loop
// adds its cached box on the surface (written from level 1008 and rebuilt when read) and the
// recovery of p-curves that older records lack.

#include <algorithm>
#include <vector>

#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeometricTypes.h"
#include "KyrMathBox.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"

namespace {

/// The p-curves among the curves that `point` was placed on.
std::vector<KyrPCurve*> PCurvesCarrying(const KyrPointOnEdgeCurve* point) {
  std::vector<KyrPCurve*> curves;
  for (int position = 1; position <= point->GetNumberOfPairs(); ++position) {
    KyrCurve* curve = nullptr;
    KyrCrvParam param;
    if (!point->GetPair(position, curve, param) || !curve) continue;
    if (!curve->IsATypeOf(KyrGeometricTypes::kPCurve)) continue;
    // The recovery below depends on how many p-curves the two ends share, so a p-curve that holds
    // the point through two pairs is listed once; a second entry would make one match look like
    // two.
    if (auto* pcurve = dynamic_cast<KyrPCurve*>(curve))
      if (std::find(curves.begin(), curves.end(), pcurve) == curves.end()) curves.push_back(pcurve);
  }
  return curves;
}

}  // namespace

void KyrVqLoop::Stream(KyrOrxStream& stream) const { KyrVqEdgeDomain::Stream(stream); }

void KyrVqLoop::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  KyrVqEdgeDomain::UnStream(stream, linked);
}

// Takes the same four values that HasStreamableBox hands out. The UV box receives its XYZ box and
// mode before it becomes the loop's cached box.
void KyrVqLoop::DefineBoxFromStream(const KyrSurLimits& limits, KyrSurface* surface, int mode,
                                    const KyrMathBox& box) {
  auto* boxUV = new KyrSubdBoundingBoxUV(limits, surface);
  boxUV->SetBoxXYZ(new KyrSubdBoundingBoxXYZ(box));
  boxUV->SetMode(mode);
  SetCachedBox(boxUV);
}

// The current surface is read without expanding a compact definition: the face's support, else
// the surface of the first use's p-curve.
bool KyrVqLoop::HasStreamableBox(KyrSurLimits& limits, KyrSurface*& surface, int& mode,
                                 KyrMathBox& box) {
  // The four outputs are assigned only after the last check, so a false return leaves the caller's
  // variables as they were.
  KyrSubdBoundingBox* cached = GetCachedBox();
  KyrSubdBoundingBoxUV* boxUV = cached ? cached->CastToBoxUV() : nullptr;
  if (!boxUV) return false;
  // A compact loop leaves first null and gets its surface from GetFirstPCurve below. An expanded
  // loop without a first edge returns false before the face is asked, so first can be dereferenced
  // later.
  KyrSubdBoundingEdge* first = IsCompactFirstEdge() ? nullptr : GetFirstEdgeNoExpand();
  if (!IsCompactFirstEdge() && !first) return false;
  KyrSurface* current = nullptr;
  if (KyrSubdBoundingFace* face = RetrieveFace()) current = face->GetSupportSurface();
  if (!current) {
    if (IsCompactFirstEdge()) {
      if (KyrPCurve* pcurve = GetFirstPCurve()) current = pcurve->GetSurface();
    } else {
      current = first->ReturnSurface();
    }
  }
  // The cached limits are in the parameters of the surface the box was made for, so they are not
  // offered once the loop's current surface is another one.
  if (!boxUV->IsMadeFor(current)) return false;
  KyrSubdBoundingBoxXYZ* boxXYZ = boxUV->GetBoxXYZ();
  if (!boxXYZ) return false;
  limits = boxUV->GetLimits();
  surface = boxUV->GetSurface();
  mode = boxUV->GetMode();
  box = boxXYZ->GetBox();
  return true;
}

// Recovers a missing p-curve as the one that carries both end points of the edge. With A and B at
// the start and B and C at the end, curve becomes B; with A and B at both ends the choice is open
// and curve stays null.
void KyrVqLoop::UnStream_OldRattrap(KyrOrxStream& stream, KyrVqEdge* edge, KyrPCurve*& curve) {
  // This flag only decides whether a failure is reported; the search itself runs either way.
  const bool allowed = stream.GetImpl()->IsAllowedToStream();
  if (curve) return;
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  if (edge) edge->GetVerticesPointsOnEdgeCurve(&start, &end);
  if (!edge || !edge->GetCurve() || !start || !end) {
    if (allowed) KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const std::vector<KyrPCurve*> atStart = PCurvesCarrying(start);
  const std::vector<KyrPCurve*> atEnd = PCurvesCarrying(end);
  std::vector<KyrPCurve*> common;
  for (KyrPCurve* pcurve : atStart)
    if (std::find(atEnd.begin(), atEnd.end(), pcurve) != atEnd.end()) common.push_back(pcurve);

  KyrOrxOutput& err = KyrOrxOutput::GetErr();
  if (common.size() == 1) {
    curve = common.front();
    err << "<<< KyrVqEdgeDomain::UnStream() RATRAP with PCurve = " << curve->GetTag() << "\n";
  } else {
    err << "<** KyrVqEdgeDomain::UnStream() NO RATRAP with NULL PCurve, NbPCurves = "
        << static_cast<int>(common.size()) << "\n";
  }
  // No candidate and several candidates end alike, with curve null; the count in the message above
  // tells them apart.
  if (!curve && allowed) KyrOrxnull(__FILE__, __LINE__);
}
