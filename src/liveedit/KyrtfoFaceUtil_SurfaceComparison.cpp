// The comparison of two limited surfaces, the second carried onto the first by a
// transformation: the exact-image test confirmed at the middle points, the comparisons of the
// kinds that have one, and the identical-surface test of the image otherwise.

#include <cmath>

#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrElementarySurface.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIdenticalSurSur.h"
#include "KyrMathConstants.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrMathVectorAngles.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrSphere.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrSurfaceImage.h"
#include "KyrTolerance.h"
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
  const double resolution = factory->GetTolerance().GetResolution();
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
      if (basic1->IsATypeOf(0x60d0004u))
        KYR_NOT_YET_BUILT(
            "KyrtfoFaceUtil::Compare2Surfaces (the comparison of tabulated cylinders)");
      same = KindComparison(basic1, basic2, transformation, resolution,
                            factory->GetTolerance().GetAngleTolerance());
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
