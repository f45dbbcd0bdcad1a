/*
 * Tests whether a planar face is bounded by concentric circles and, if it is, gives the axis of
 * revolution. The loops are gathered first, and the loop count, surface type and edge counts are
 * checked before a curve is compared. Each edge is judged by its curve in the plane's (u, v)
 * space, and the first circle met sets the centre that later circles must share. The axis is
 * written only when the answer is true.
 */
#include <vector>

#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCircle.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTopData.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqTools.h"

namespace {
// The member of the edge's curve that lies on `plane`, null when there is none.
KyrCurve* CurveOnPlane(KyrVqEdge* edge, const KyrPlane* plane) {
  KyrEdgeCurve* edgeCurve = edge->GetCurve();
  for (int i = 1; edgeCurve && i <= edgeCurve->GetNumberOfCurves(); ++i) {
    auto* pcurve = dynamic_cast<KyrPCurve*>(edgeCurve->GetCurve(i));
    // The surface is compared by address, so a curve on another plane object does not match even
    // if both planes coincide.
    if (pcurve && pcurve->GetSurface() == plane) return pcurve;
  }
  return nullptr;
}

// The centre of a circle of the (u, v) plane.
KyrSurParam CircleCentre(const KyrCurve* curve) {
  return static_cast<const KyrPCircle*>(curve)->GetCentre();
}
}  // namespace

bool KyrVqTools::IsFaceAPlanarRevolCrown(const KyrTopData* data, KyrFace* face, KyrMathLine& axis) {
  const KyrSoftwareConfiguration* configuration = data ? data->GetSoftwareConfiguration() : nullptr;
  // Without data or configuration the older, stricter form applies: two edges per loop, circles
  // only.
  const bool levelOK = configuration && configuration->GetOrxLevel("") >=
                                            KyrOrxVersionLevel_Topo_Journal_Integrity_For_Infra;
  KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  if (!vqFace) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  std::vector<KyrVqLoop*> loops;
  const KyrVqLocatedDomains* domains = vqFace->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    // Null domains and domains that are not loops are skipped and do not count towards the limit
    // of two.
    if (KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr) loops.push_back(loop);
  }
  if (loops.empty() || loops.size() > 2) return false;
  KyrSurface* surface = vqFace->GetSurface();
  if (!surface || !surface->IsATypeOf(KyrGeometricTypes::kPlane)) return false;
  const auto* plane = static_cast<const KyrPlane*>(surface);
  KyrGeoFactory* factory = vqFace->GetFactory();
  // Without a factory the tolerance is 0, so the centres must then match exactly.
  const double resolution = factory ? factory->GetResolution() : 0.0;

  bool hasCircle = false;
  KyrSurParam reference;
  for (KyrVqLoop* loop : loops) {
    const int count = loop->GetNbCellUses();
    // At the newer level a single loop of two arcs and two lines (4 edges) passes, while two loops
    // must still have 2 edges each.
    const bool countOK = count == 2 || (loops.size() == 1 && levelOK && (count == 3 || count == 4));
    if (!countOK) return false;
    for (int i = 1; i <= count; ++i) {
      KyrVqCell* cell = loop->GetCellImpl(i);
      KyrVqEdge* edge = cell ? cell->CastToEdge() : nullptr;
      KyrCurve* curve = edge ? CurveOnPlane(edge, plane) : nullptr;
      if (!curve) {
        KyrOrxnull(__FILE__, __LINE__);
        return false;
      }
      if (curve->IsATypeOf(KyrGeometricTypes::kPCircle)) {
        const KyrSurParam centre = CircleCentre(curve);
        // Comparing with the first circle rather than the previous one stops small offsets from
        // adding up: with resolution 0.001, centres at u = 0, 0.0008 and 0.0016 fail at the third.
        if (!hasCircle) {
          reference = centre;
          hasCircle = true;
        } else if (centre.GetPoint2D().DistanceTo(reference.GetPoint2D()) > resolution) {
          return false;
        }
      } else if (!curve->IsATypeOf(KyrGeometricTypes::kPLine) || !levelOK) {
        return false;
      }
    }
  }
  // A boundary of lines alone, such as a rectangle at the newer level, gets here without a centre
  // and so has no axis.
  if (!hasCircle) return false;
  axis.Set(plane->EvalPoint(reference), KyrMathDirection(plane->GetNormal()));
  return true;
}
