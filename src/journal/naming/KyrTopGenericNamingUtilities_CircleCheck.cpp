// The check of a recorded reordering of faces around a non-manifold edge by intersections of a
// circle with the faces' surfaces.

#include "KyrCell.h"
#include "KyrCircle.h"
#include "KyrCrvParam.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionCrvSur.h"
#include "KyrMathDirection.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdTypes.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTopGenericNamingFrames.h"
#include "KyrTopGenericNamingUtilities.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {
using KyrTopGenericNamingFrames::AngleOf;
using KyrTopGenericNamingFrames::EdgeFrame;
using KyrTopGenericNamingFrames::FrameOf;
using KyrTopGenericNamingFrames::InFaceDirection;

KyrVqFace* FaceOf(KyrCell* cell) {
  KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return impl ? impl->CastToFace() : nullptr;
}

// The parameter on `circle` of the first point where it meets `face` inside the face or on its
// boundary; false (with the trace "CircleIntersectionInvalid ") when the intersection cannot be
// made or meets nothing of the face.
bool MeetFace(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrCircle* circle,
              KyrSubdFaceSurface* engineFace, KyrSurface* surface, const KyrSurLimits& domain,
              double& t) {
  const double resolution = factory->GetResolution();
  bool met = false;
  KyrIntersectionCrvSur* intersection = nullptr;
  try {
    intersection = KyrCreateIntersection(factory, configuration, circle, surface, 1);
    intersection->SetLimits(domain);
    intersection->Run();
    intersection->BeginningPoint();
    while (!met && intersection->NextPoint()) {
      const KyrSubdPosition position = engineFace->MathematicalCalculatePosition(
          intersection->GetSurParam(), KyrSubdBooleanUnset, 0.5 * resolution, nullptr, nullptr,
          nullptr, nullptr);
      if (position == KyrSubdPositionIn || position == KyrSubdPositionBoundary) {
        t = intersection->GetCrvParam().GetParam();
        met = true;
      }
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
      if (intersection) intersection->Remove();
      throw;
    }
    error.Flush();
  }
  if (intersection) intersection->Remove();
  if (!met)
    KyrOrxOutput::GetOut() << "CircleIntersectionInvalid "
                           << "\n";
  return met;
}
}  // namespace

// A circle of five resolutions around the middle of the edge, in the plane normal to it, meets
// the faces at parameters that must increase (around the circle, from the reference face's) in
// the order of the list; the first ordered face, normally the reference itself, starts the walk
// only when it leaves the edge elsewhere than the reference.
bool KyrTopGenericNamingUtilities::CheckOrderingWithCircleIntersection(
    KyrSoftwareConfiguration* configuration, const KyrListPtrKyrCell& cells) {
  if (cells.Size() <= 3) return false;
  KyrVqCell* edgeCell = cells[1] ? KyrOrxTopologyImpl::GetImplementVqCell(cells[1]) : nullptr;
  KyrVqEdge* edge = edgeCell ? edgeCell->CastToEdge() : nullptr;
  if (!edge || !FaceOf(cells[2])) return false;
  auto* factory = dynamic_cast<KyrGeoFactory*>(edge->GetContainer());
  EdgeFrame frame;
  KyrMathVector d0;
  if (!factory || !FrameOf(edge, frame) || !InFaceDirection(edge, cells[2], frame, d0))
    return false;
  KyrCircle* circle = factory->CreateCircle(frame.point, KyrMathDirection(frame.tangent),
                                            5.0 * factory->GetResolution());
  if (!circle) return false;

  bool answer = true;
  double first = -1.0;
  double previous = -1.0;
  try {
    for (int k = 2; k <= cells.Size() && answer; ++k) {
      KyrVqFace* face = FaceOf(cells[k]);
      KyrSubdFaceSurface* engineFace = face ? face->GetSubdFace() : nullptr;
      KyrSurface* surface = face ? face->GetSurface() : nullptr;
      const KyrSurLimits* domain = face ? face->Get2DBoundingBox() : nullptr;
      KyrMathVector di;
      double t = 0.0;
      if (!engineFace || !surface || !domain || !InFaceDirection(edge, cells[k], frame, di) ||
          !MeetFace(factory, configuration, circle, engineFace, surface, *domain, t)) {
        answer = false;
        break;
      }
      if (first >= 0.0 && previous >= 0.0 && previous != first) {
        const bool inOrder =
            previous > first ? (t >= previous || t <= first) : (t >= previous && t <= first);
        if (!inOrder) {
          answer = false;
          break;
        }
        previous = t;
      }
      if (k == 2)
        first = t;
      else if (k == 3)
        previous = AngleOf(d0, di) > frame.angleTolerance ? t : previous;
      else if (previous < 0.0)
        previous = t;
    }
  } catch (...) {
    factory->Remove(circle);
    throw;
  }
  factory->Remove(circle);
  return answer;
}
