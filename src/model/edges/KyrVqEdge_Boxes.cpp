#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrMathAdvancedBox.h"
#include "KyrMathBox.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSurLimits.h"
#include "KyrVqEdge.h"

void KyrVqEdge::GetArcLimits(KyrCrvLimits& limits) const {
  KyrCrvParam start;
  KyrCrvParam end;
  GetVerticesParamsOnEdgeCurve(&start, &end);
  short orientation = 1;
  GetCurve(&orientation);
  if (orientation == 1)
    limits = KyrCrvLimits(start, end, KyrCrvLimits::kVerifyOrder);
  else if (orientation == -1)
    limits = KyrCrvLimits(end, start, KyrCrvLimits::kVerifyOrder);
  else
    limits = KyrCrvLimits(start, end);
}

// The parameter-space limits of the box on support of the edge's occurrence on the face.
KyrSurLimits* KyrVqEdge::Get2DBoundingBox(KyrFace* face) {
  if (!face) {
    KyrOrxnull();
    return nullptr;
  }
  KyrSubdBoundingEdge* occurrence = GetSubdEdge(face, 2);
  if (!KyrSubdOccurence::IsLive(occurrence)) {
    KyrOrxnull();
    return nullptr;
  }
  KyrSubdBoundingBox* box = occurrence->CalculateBoxOnSupport();
  KyrSubdBoundingBoxUV* boxUV = box ? box->GetBoxUV() : nullptr;
  return boxUV ? const_cast<KyrSurLimits*>(&boxUV->GetLimits()) : nullptr;
}

// The platform's curves give one kind of advanced box, the plain box of their arc.
int KyrVqEdge::GetAdvancedBoundingBox(KyrMathAdvancedBox& box) {
  if (!startPoint_ || !endPoint_ || !curve_) {
    KyrOrxnull();
    return -1;
  }
  if (!KyrMathAdvancedBox::IsTypeAvailable(box.GetType())) return -1;
  KyrCrvLimits limits;
  GetArcLimits(limits);
  KyrMathBox plain;
  if (!curve_->GetBoundingBox(limits, plain)) return -1;
  box.SetBox(plain);
  return 0;
}

bool KyrVqEdge::IsAdvancedBoundingBoxTypeAvailable(int type) const {
  if (curve_ && KyrMathAdvancedBox::IsTypeAvailable(type)) return true;
  return KyrVqCell::IsAdvancedBoundingBoxTypeAvailable(type);
}

// The platform computes the box of a curve directly: no evaluator is set up, and an error of
// the curve leaves `box` as it was and passes on.
void KyrVqEdge::_GetBoundingBox(KyrMathBox& box) {
  if (!startPoint_ || !endPoint_ || !curve_) {
    KyrOrxnull();
    return;
  }
  KyrCrvLimits limits;
  GetArcLimits(limits);
  curve_->GetBoundingBox(limits, box);
}
