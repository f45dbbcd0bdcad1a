// The borders of the faces of a bone sorted into longitudinal borders (along the fillet) and
// transversal ones (across it) by the surface recognizer.

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrBoneManifold.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathVector.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrSurfaceRecognizer.h"
#include "KyrTolerance.h"
#include "KyrVqEdge.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

// The angle between `a` and `b` folded into [0, pi/2]; pi/2 for a null vector.
double FoldedAngle(const KyrMathVector& a, const KyrMathVector& b) {
  const double norms = a.Norm() * b.Norm();
  // Returning the largest angle makes a degenerate tangent or derivative fail the closeness test
  // of the caller.
  if (norms == 0.0) return kPi / 2;
  double cosine = a.Dot(b) / norms;
  // Clamping keeps a rounded value such as 1.0000001 within the domain of acos, and dropping the
  // sign makes opposite vectors count as parallel: a cosine of -0.5 becomes 0.5, giving pi/3
  // instead of 2pi/3.
  cosine = std::fabs(std::max(-1.0, std::min(1.0, cosine)));
  return std::acos(cosine);
}
}  // namespace

// Longitudinal borders go to `borders[0]` and transversal ones to `borders[1]`. The lists are
// added to, not cleared first, so a caller wanting this bone alone must pass empty ones.
void KyrGMLiveFilletUtilities::GetLongitAndTransvBorders(KyrBoneManifold* bone,
                                                         KyrListPtrKyrEdge borders[2]) {
  if (!bone) return;
  KyrListPtrKyrCellManifold cells;
  bone->GetCellManifolds(cells);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(cells, faces);
  // The first face supplies the factory, and with it the tolerances, for the whole bone.
  if (faces.Size() == 0 || !faces[1]) return;
  KyrOrxObject* implementation = faces[1]->GetImpl();
  KyrGeoFactory* factory = implementation ? implementation->GetFactory() : nullptr;
  if (!factory) return;
  const KyrTolerance& tolerance = factory->GetTolerance();
  const double lengthTolerance = 10.0 * tolerance.GetResolution();
  const double angleTolerance = 10.0 * tolerance.GetAngleTolerance();
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level =
      configuration ? configuration->GetOrxLevel("RemoveFillet_ZoningRobustness_Lozh") : 0;
  for (KyrFace* face : faces) {
    KyrSurface* surface = face ? face->GetSurface() : nullptr;
    const KyrSurLimits* surfaceLimits = face ? face->Get2DBoundingBox() : nullptr;
    if (!surface || !surfaceLimits) continue;
    KyrListPtrKyrEdge edges;
    KyrGMTessformUtilities::GetBorders(face, edges);
    std::vector<KyrPCurve*> pcurves;
    std::vector<KyrCrvLimits> limits;
    // An edge without a curve on the face still pushes a null curve and default limits, so that
    // entry i - 1 of both vectors keeps matching `edges[i]`.
    for (KyrEdge* edge : edges) {
      KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
      KyrCrvParam low, high;
      KyrPCurve* pcurve =
          vq ? vq->GetGeometryOnFace(face, vq->GetSideOnFace(face), nullptr, &low, &high) : nullptr;
      pcurves.push_back(pcurve);
      limits.push_back(pcurve ? KyrCrvLimits(low, high) : KyrCrvLimits());
    }
    KyrSurfaceRecognizer* recognizer = CreateSurfaceRecognizer(
        factory, configuration, surface, static_cast<int>(pcurves.size()), pcurves.data(),
        limits.data(), *surfaceLimits, lengthTolerance, angleTolerance);
    if (!recognizer) continue;
    // The fillet options must be set before Run. From here on, each way out of the loop body must
    // call Remove on the recognizer.
    recognizer->SetFilletDetection();
    recognizer->SetAcceptG2FilletDetection();
    recognizer->Run();
    if (recognizer->GetSurfaceType() != KyrSurfaceRecognizer::kFillet) {
      recognizer->Remove();
      continue;
    }
    int direction = recognizer->GetFilletIsoparDir();
    // For direction 3 both directions are queried, and the one of type 1 wins if the other is of
    // type 2 or 5. Types 1 and 5 give direction 1, types 2 and 1 give direction 2, and types 1 and
    // 1 give 0, which skips the face.
    if (direction == 3) {
      int type1 = 0, type2 = 0;
      double radius = 0.0, further = 0.0;
      recognizer->GetFilletData(1, type1, radius, further);
      recognizer->GetFilletData(2, type2, radius, further);
      auto variable = [](int type) { return type == 2 || type == 5; };
      direction = type1 == 1 && variable(type2) ? 1 : type2 == 1 && variable(type1) ? 2 : 0;
    }
    if (direction != 1 && direction != 2) {
      recognizer->Remove();
      continue;
    }
    int surfaceType = 0, type = 0;
    double radius = 0.0, first = 0.0, second = 0.0;
    std::vector<int> types;
    recognizer->GetFilletData(direction, surfaceType, type, radius, first, second, types);
    // The border types are already in local storage, so the recognizer can go before they are
    // used.
    recognizer->Remove();
    for (int i = 1; i <= edges.Size(); ++i) {
      // A border beyond the end of the returned types gets 0 and is sorted by the tests below.
      const int borderType =
          i <= static_cast<int>(types.size()) ? types[static_cast<size_t>(i - 1)] : 0;
      if (borderType == 1 || borderType == 2) {
        borders[1].Append(edges[i]);
        continue;
      }
      // Older levels take each border not typed 1 or 2 as longitudinal, without looking at its
      // tangent.
      if (level < KyrOrxVersionLevel_GMTessform_Lozh_05) {
        borders[0].Append(edges[i]);
        continue;
      }
      // A border whose tangent follows the parameter that runs along the sections at both its
      // ends is transversal.
      KyrPCurve* pcurve = pcurves[static_cast<size_t>(i - 1)];
      if (!edges[i] || !edges[i]->GetCurve() || !pcurve) return;
      const KyrCrvLimits& range = limits[static_cast<size_t>(i - 1)];
      bool across = true;
      for (const KyrCrvParam& at : {range.GetLow(), range.GetHigh()}) {
        double du = 0.0, dv = 0.0;
        pcurve->EvalParamFirstDerivative(at, du, dv);
        KyrMathVector su, sv;
        surface->EvalFirstDerivatives(pcurve->EvalParam(at), su, sv);
        // By the chain rule, the derivative of the curve in parameter space is carried into 3D by
        // the surface derivatives.
        const KyrMathVector tangent = su * du + sv * dv;
        // The limit pi/10 is 18 degrees, and both ends must pass. For direction 1 the tangent is
        // compared with `sv`: with su and sv orthonormal, du = 0.1 and dv = 1 give about 5.7
        // degrees, which passes, while du = dv = 1 gives 45 and makes the border longitudinal.
        if (!(FoldedAngle(tangent, direction == 1 ? sv : su) < kPi / 10)) across = false;
      }
      borders[across ? 1 : 0].Append(edges[i]);
    }
  }
  // An edge between two faces of the bone is met once from each. The lists are cleaned separately,
  // so an edge sorted differently by its two faces stays in both.
  borders[0].RemoveDuplicates();
  borders[1].RemoveDuplicates();
}
