// Surface recognition from the geometry of a face: the platform's recognizer run on the face's
// surface and border p-curves, in canonical mode (plane, sphere, cylinder, cone, torus) or in
// fillet mode.

#include <memory>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathAxis.h"
#include "KyrMathPlane.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrSurfaceRecognizer.h"
#include "KyrTolerance.h"
#include "KyrVqEdge.h"
#include "TopologicalBasic.h"

void KyrFaceAnalyzerImpl::SetDataFromGeometry(KyrFace* face, unsigned char mode) {
  if (!face) return;
  KyrGeoFactory* factory = GetFactory();
  if (!factory) return;
  const KyrTolerance& tolerance = factory->GetTolerance();
  const double length =
      linearTolerance_ != 0.0 ? linearTolerance_ : 10.0 * tolerance.GetResolution();
  const double angle = angularTolerance_ != 0.0 ? angularTolerance_ : tolerance.GetAngleTolerance();
  KyrSurface* surface = face->GetSurface();
  const KyrSurLimits* faceLimits = face->Get2DBoundingBox();
  if (!surface) return;
  KyrSurLimits surfaceLimits;
  if (faceLimits)
    surfaceLimits = *faceLimits;
  else
    surface->GetLimits(surfaceLimits);

  KyrListPtrKyrEdge borders;
  KyrGMTessformUtilities::GetBorders(face, borders);
  const int count = borders.Size();
  std::vector<KyrPCurve*> pcurves(static_cast<size_t>(count), nullptr);
  std::vector<KyrCrvLimits> limits(static_cast<size_t>(count));
  const bool throughEdgeCurve =
      Level("KyrFaceAnalyzerImpl::SetDataFromGeometry") >= KyrOrxVersionLevel_FaceAnalyzer_Perfo;
  for (int i = 1; i <= count; ++i) {
    KyrEdge* edge = borders[i];
    KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    if (!vq) continue;
    KyrCrvParam start, end;
    KyrPCurve* pcurve = nullptr;
    if (!throughEdgeCurve) {
      pcurve = vq->GetGeometryOnFace(face, 2, nullptr, &start, &end);
    } else {
      short orientation = 1;
      pcurve = vq->GetGeometryOnSurface(surface, &orientation);
      KyrPointOnEdgeCurve* first = nullptr;
      KyrPointOnEdgeCurve* last = nullptr;
      edge->GetVerticesPointsOnEdgeCurve(&first, &last);
      if (pcurve && first && last && first->GetParam(pcurve, start) &&
          last->GetParam(pcurve, end)) {
        if (orientation == -1) std::swap(start, end);
      } else {
        pcurve = nullptr;
      }
    }
    if (!pcurve) continue;
    pcurves[static_cast<size_t>(i - 1)] = pcurve;
    limits[static_cast<size_t>(i - 1)] = KyrCrvLimits(start, end);
  }

  KyrSurfaceRecognizer* recognizer =
      CreateSurfaceRecognizer(factory, configuration_, surface, count, pcurves.data(),
                              limits.data(), surfaceLimits, length, angle);
  SetSurfaceRecognizer(recognizer);
  if (!recognizer) return;

  if (mode == 0) {
    recognizer->SetCanonicDetection();
    recognizer->Run();
    const int type = recognizer->GetSurfaceType();
    const auto setOthers = [this](std::initializer_list<Kind> kinds) {
      for (Kind kind : kinds) results_[kind] = 0;
    };
    if (type == 1) {
      KyrMathPlane plane;
      recognizer->GetPlane(plane);
      const KyrMathVector first = plane.GetFirstDirection().GetVector();
      const KyrMathVector second = plane.GetSecondDirection().GetVector();
      SetPlanarDatum(plane.GetOrigin(), plane.GetNormal().GetVector(), &first, &second);
      setOthers({kCylindrical, kSpherical, kConical, kToric});
    } else if (type >= 2 && type <= 5) {
      KyrMathAxis axis;
      recognizer->GetAxis(axis);
      const KyrMathVector first = axis.GetFirstDirection().GetVector();
      const KyrMathVector second = axis.GetSecondDirection().GetVector();
      const KyrMathVector third = axis.GetThirdDirection().GetVector();
      if (type == 3) {
        SetCylindricalDatum(axis.GetOrigin(), third, recognizer->GetRadius(), &first, &second);
        setOthers({kPlanar, kSpherical, kConical, kToric});
      } else if (type == 4) {
        SetConicalDatum(axis.GetOrigin(), third, recognizer->GetHalfAngle(), &first, &second);
        setOthers({kPlanar, kCylindrical, kSpherical, kToric});
      } else if (type == 2) {
        SetSphericalDatum(axis.GetOrigin(), recognizer->GetRadius(), &first, &second, &third);
        setOthers({kPlanar, kCylindrical, kConical, kToric});
      } else {
        double r1 = 0.0, r2 = 0.0;
        recognizer->GetRadii(r1, r2);
        // The recognizer's first radius is the torus's second one.
        SetTorusDatum(axis.GetOrigin(), third, r2, r1, &first, &second);
        setOthers({kPlanar, kCylindrical, kSpherical, kConical});
      }
    } else {
      setOthers({kPlanar, kCylindrical, kSpherical, kConical, kToric});
    }
    return;
  }

  recognizer->SetFilletDetection();
  if (acceptG2_) recognizer->SetAcceptG2FilletDetection();
  recognizer->Run();
  if (recognizer->GetSurfaceType() != 6) {
    results_[kFillet] = 0;
    return;
  }
  KYR_NOT_YET_BUILT(
      "KyrFaceAnalyzerImpl::SetDataFromGeometry (fillet data and supports of a recognised fillet)");
}

void KyrFaceAnalyzerImpl::SortSupportFaces(KyrGeoFactory*, int, KyrPCurve**, const KyrCrvLimits*,
                                           const std::vector<int>&, const KyrListPtrKyrFace&,
                                           KyrSurface*, int, KyrListPtrKyrFace&,
                                           KyrListPtrKyrFace&) {
  KYR_NOT_YET_BUILT("KyrFaceAnalyzerImpl::SortSupportFaces");
}
