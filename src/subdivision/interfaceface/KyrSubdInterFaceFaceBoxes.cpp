#include "KyrSubdInterFaceFaceBoxes.h"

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
