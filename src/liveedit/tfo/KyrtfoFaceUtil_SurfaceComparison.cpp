// The comparison of two limited surfaces, the second carried onto the first by a
// transformation: the exact-image test confirmed at the middle points, the comparisons of the
// kinds that have one, and the identical-surface test of the image otherwise.

#include <cmath>

#include "KyrCircle.h"
#include "KyrCone.h"
#include "KyrCrvLimits.h"
#include "KyrCurve.h"
#include "KyrCurveToCanonic.h"
#include "KyrCylinder.h"
#include "KyrElementarySurface.h"
#include "KyrError.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrIdenticalSurSur.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrMathVectorAngles.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSphere.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrSurfaceImage.h"
#include "KyrTabulatedCylinder.h"
#include "KyrTabulatedCylinderCurve.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopObjInternalError.h"
#include "KyrTorus.h"
#include "KyrTransfoManager.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoFaceUtil.h"

namespace {

[[noreturn]] void Fail(int line) {
  KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrtfoFaceUtil", line), "KyrtfoFaceUtil", line);
}

// The kinds that have a comparison of their own: sphere, cylinder, cone, torus, tabulated
// cylinder.
constexpr unsigned kOwnComparisonKinds[] = {0x6052005u, 0x6051005u, 0x6053005u, 0x6054005u,
                                            0x60d0004u};

bool BothOfAKindWithItsOwnComparison(const KyrSurface* first, const KyrSurface* second) {
  if (!first || !second) return false;
  for (unsigned kind : kOwnComparisonKinds)
    if (first->IsATypeOf(kind) && second->IsATypeOf(kind)) return true;
  return false;
}

// Whether `u` and `v` are parallel or opposite within `angle` (both bounds strict).
bool ParallelWithin(const KyrMathVector& u, const KyrMathVector& v, double angle) {
  const double alpha = KyrMathGetAngle(u, v);
  return std::fabs(alpha) < angle || std::fabs(KyrPI - alpha) < angle;
}

// The comparison of two surfaces of one kind with its own comparison (sphere, cylinder, cone,
// torus), the second carried by `transformation`: whether they are the same within the length
// `r` and the angle `a`. The component of the origins' difference along the axis is signed.
bool KindComparison(KyrSurface* first, KyrSurface* second,
                    const KyrMathTransformation& transformation, double r, double a) {
  auto* one = dynamic_cast<KyrElementarySurface*>(first);
  auto* two = dynamic_cast<KyrElementarySurface*>(second);
  if (!one || !two) return false;
  const KyrMathVector axis1 = one->GetThirdDirection();
  const KyrMathVector axis2 = transformation * two->GetThirdDirection();
  const KyrMathPoint origin2 = transformation * two->GetOrigin();
  const double along = (origin2 - one->GetOrigin()).Dot(axis1);
  if (first->IsATypeOf(0x6052005u)) {
    auto* a1 = dynamic_cast<KyrSphere*>(first);
    auto* a2 = dynamic_cast<KyrSphere*>(second);
    return a1 && a2 && std::fabs(a1->GetRadius() - a2->GetRadius()) <= r &&
           one->GetOrigin().DistanceTo(origin2) <= r;
  }
  if (first->IsATypeOf(0x6051005u)) {
    auto* a1 = dynamic_cast<KyrCylinder*>(first);
    auto* a2 = dynamic_cast<KyrCylinder*>(second);
    return a1 && a2 && std::fabs(a1->GetRadius() - a2->GetRadius()) <= r &&
           ParallelWithin(axis1, axis2, a) && along <= r;
  }
  if (first->IsATypeOf(0x6053005u)) {
    auto* a1 = dynamic_cast<KyrCone*>(first);
    auto* a2 = dynamic_cast<KyrCone*>(second);
    return a1 && a2 && std::fabs(a1->GetHalfAngle() - a2->GetHalfAngle()) <= a &&
           ParallelWithin(axis1, axis2, a) && one->GetOrigin().DistanceTo(origin2) <= r;
  }
  auto* a1 = dynamic_cast<KyrTorus*>(first);
  auto* a2 = dynamic_cast<KyrTorus*>(second);
  return a1 && a2 && std::fabs(a1->GetMajorRadius() - a2->GetMajorRadius()) <= r &&
         std::fabs(a1->GetMinorRadius() - a2->GetMinorRadius()) <= r &&
         ParallelWithin(axis1, axis2, a) && along <= r;
}

// The comparison of two tabulated cylinders, the second carried by `transformation`: their
// swept curves are recognised as canonical curves; two circles of radii within `r` make the
// same cylinder when (from the level of the direction comparison) the sweep directions are
// parallel within `a` and the centres' difference along the first direction is at most `r`
// (signed), or (below it) when the first circle's plane carried by the map is the second's.
bool TabulatedCylinderComparison(KyrSurface* first, KyrSurface* second,
                                 const KyrMathTransformation& transformation, double r, double a,
                                 KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration) {
  KyrCurve* curves[2] = {KyrGetTabulatedCylinderCurve(first), KyrGetTabulatedCylinderCurve(second)};
  if (!curves[0] || !curves[1]) Fail(__LINE__);
  const int level = configuration->GetOrxLevel("");
  KyrCurve* results[2] = {nullptr, nullptr};
  auto dropResults = [&] {
    for (KyrCurve*& result : results)
      if (result) factory->Remove(result);
  };
  try {
    for (int i = 0; i < 2; ++i) {
      KyrCrvLimits limits;
      curves[i]->GetLimits(limits);
      // Older levels make the converter without the configuration.
      KyrCurveToCanonic* converter = KyrCreateCurveToCanonic(
          factory,
          level >= KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV2 ? configuration
                                                                           : nullptr,
          curves[i], limits, nullptr, 1);
      if (!converter) Fail(__LINE__);
      try {
        converter->Run();
      } catch (KyrError& error) {
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
          converter->Remove();
          throw;
        }
        error.Flush();
      }
      KyrCrvLimits resultLimits;
      try {
        results[i] = converter->GetResult(resultLimits);
      } catch (KyrError& error) {
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
          converter->Remove();
          throw;
        }
        error.Flush();  // a run that failed has no result
      }
      converter->Remove();
    }
  } catch (...) {
    dropResults();
    throw;
  }
  auto* circle1 = dynamic_cast<KyrCircle*>(results[0]);
  auto* circle2 = dynamic_cast<KyrCircle*>(results[1]);
  bool same = false;
  if (circle1 && circle2) {
    const double r1 = circle1->GetRadius(), r2 = circle2->GetRadius();
    if (level < KyrOrxVersionLevel_KyrtfoFaceUtil_Compare2TabCyl) {
      KyrMathPlane plane1, plane2;
      circle1->GetMathPlane(plane1);
      circle2->GetMathPlane(plane2);
      const KyrMathPlane moved(transformation * plane1.GetOrigin(),
                               KyrMathDirection(transformation * plane1.GetNormal().GetVector()));
      same = KyrGMTessformMathUtilities::AreSamePlane(moved, plane2, factory) &&
             std::fabs(r1 - r2) < r;
    } else {
      KyrMathVector d1, d2;
      auto* tabulated1 = dynamic_cast<KyrTabulatedCylinder*>(first);
      auto* tabulated2 = dynamic_cast<KyrTabulatedCylinder*>(second);
      if (tabulated1) tabulated1->GetDirection(d1);
      if (tabulated2) tabulated2->GetDirection(d2);
      const auto unit = [](const KyrMathVector& v) {
        const double norm = v.Norm();
        return norm > 0.0 ? v * (1.0 / norm) : KyrMathVector(1, 0, 0);
      };
      d1 = unit(d1);
      d2 = unit(transformation * d2);
      const double along = (transformation * circle2->GetCentre() - circle1->GetCentre()).Dot(d1);
      same = std::fabs(r1 - r2) <= r && ParallelWithin(d1, d2, a) && along <= r;
    }
  }
  dropResults();
  return same;
}

// The identical-surface test of `first` within `firstLimits` and the image of `second` by
// `transformation` within `secondLimits`.
bool GeneralComparison(KyrSurface* first, const KyrSurLimits& firstLimits,
                       const KyrMathTransformation& transformation, KyrSurface* second,
                       const KyrSurLimits& secondLimits, KyrGeoFactory* factory,
                       KyrSoftwareConfiguration* configuration) {
  KyrSurface* image = nullptr;
  {
    KyrTransfoManager manager(transformation, factory, KyrTransfoManager::kCopyType, configuration);
    manager.Add(second);
    manager.Run();
    image = dynamic_cast<KyrSurface*>(manager.ReadImage(static_cast<const KyrOrxObject*>(second)));
  }
  // A copy made for the comparison leaves the factory afterwards.
  auto dropImage = [&] {
    if (image && image != second) factory->Remove(image);
  };
  KyrIdenticalSurSur* identical = nullptr;
  bool same = false;
  try {
    identical = KyrCreateIdentical(factory, configuration, first, image, 1);
    if (!identical) Fail(__LINE__);
    identical->SetLimits(first, firstLimits);
    if (image != first) identical->SetLimits(image, secondLimits);
    identical->Run();
    same = identical->IsIdentical();
  } catch (...) {
    if (identical) identical->Remove();
    dropImage();
    throw;
  }
  identical->Remove();
  dropImage();
  return same;
}

}  // namespace

bool KyrtfoFaceUtil::Compare2Surfaces(KyrSurface* first, const KyrSurLimits& firstLimits,
                                      const KyrMathTransformation& transformation,
                                      KyrSurface* second, const KyrSurLimits& secondLimits,
                                      KyrGeoFactory* factory,
                                      KyrSoftwareConfiguration* configuration) {
  if (!factory || !configuration) Fail(__LINE__);
  // Each value of the tolerance set is read after its pending errors are reported.
  const KyrTolerance& tolerances = factory->GetTolerance();
  KyrToleranceError(tolerances);
  const double resolution = tolerances.GetResolution();
  KyrToleranceError(tolerances);
  const double angle = tolerances.GetAngleTolerance();
  // The pre-filter settles pairs as they stand: it holds only when the second surface is not
  // moved (two parallel planes a translation apart are the same under it).
  if (transformation.IsIdentity() && KyrIdenticalSurSur::FilterSurfacesToTestTested(first, second))
    return true;
  KyrSurface* basic1 = first ? first->GetUnderlyingSurface() : nullptr;
  KyrSurface* basic2 = second ? second->GetUnderlyingSurface() : nullptr;
  // Whether the two are the same is confirmed at their middle points unless the general
  // comparison decided it.
  bool confirm = true;
  bool same = first && second && KyrIsAnExactImage(*second, *first, transformation);
  if (!same) {
    if (BothOfAKindWithItsOwnComparison(basic1, basic2)) {
      same = basic1->IsATypeOf(0x60d0004u)
                 ? TabulatedCylinderComparison(basic1, basic2, transformation, resolution, angle,
                                               factory, configuration)
                 : KindComparison(basic1, basic2, transformation, resolution, angle);
    } else {
      confirm = false;
      same = GeneralComparison(basic1, firstLimits, transformation, basic2, secondLimits, factory,
                               configuration);
    }
  }
  if (!confirm) return !same;
  if (!same) return true;
  const KyrMathPoint middle2 =
      transformation * basic2->EvalPoint(secondLimits.GetParamAt(0.5, 0.5));
  if (IsPointOnSurface(factory, configuration, middle2, basic1, firstLimits, resolution))
    return false;
  KyrMathTransformation inverse;
  if (!transformation.Inverse(inverse)) Fail(__LINE__);
  const KyrMathPoint middle1 = inverse * basic1->EvalPoint(firstLimits.GetParamAt(0.5, 0.5));
  return !IsPointOnSurface(factory, configuration, middle1, basic2, secondLimits, resolution);
}

bool KyrtfoFaceUtil::IsConfused2Surfaces(KyrSurface* first, const KyrSurLimits& firstLimits,
                                         KyrSurface* second, const KyrSurLimits& secondLimits,
                                         KyrGeoFactory* factory,
                                         KyrSoftwareConfiguration* configuration) {
  return !Compare2Surfaces(first, firstLimits, KyrMathTransformation(), second, secondLimits,
                           factory, configuration);
}
