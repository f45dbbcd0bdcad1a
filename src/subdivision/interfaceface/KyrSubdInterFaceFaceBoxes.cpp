#include "KyrSubdInterFaceFaceBoxes.h"

#include <algorithm>

#include "KyrMathPoint.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSurLimits.h"

// The 3D box of the parameter box is computed from its limits the first time it is asked.
KyrSubdInterFaceFaceBoxes KyrSubdInterFaceFaceBoxes::Of(KyrSubdFace* face) {
  if (!face) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingBox* box = face->CalculateBoxOnSupport();
  KyrSubdBoundingBoxUV* boxUV = box ? box->GetBoxUV() : nullptr;
  if (!boxUV) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingBoxXYZ* boxXYZ = boxUV->HasBoxXYZ() ? boxUV->GetBoxXYZ() : boxUV->ComputeBoxXYZ();
  if (!boxXYZ) KyrSubdBlockThrowInternalError();
  KyrSubdInterFaceFaceBoxes boxes;
  boxes.limits = const_cast<KyrSurLimits*>(&boxUV->GetLimits());
  boxes.box = &boxXYZ->GetBox();
  return boxes;
}

KyrMathBox KyrSubdIntersectionOfBoxes(const KyrMathBox& a, const KyrMathBox& b) {
  KyrMathBox common;
  if (a.IsEmpty() || b.IsEmpty()) return common;
  const KyrMathPoint low(std::max(a.GetLow().GetX(), b.GetLow().GetX()),
                         std::max(a.GetLow().GetY(), b.GetLow().GetY()),
                         std::max(a.GetLow().GetZ(), b.GetLow().GetZ()));
  const KyrMathPoint high(std::min(a.GetHigh().GetX(), b.GetHigh().GetX()),
                          std::min(a.GetHigh().GetY(), b.GetHigh().GetY()),
                          std::min(a.GetHigh().GetZ(), b.GetHigh().GetZ()));
  if (low.GetX() > high.GetX() || low.GetY() > high.GetY() || low.GetZ() > high.GetZ())
    return common;
  return KyrMathBox(low, high);
}
