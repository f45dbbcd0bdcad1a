#include "KyrSubdBoundingBoxS.h"

#include "KyrSubdBoundingBoxUV.h"

KYR_DEFINE_POOL(KyrSubdBoundingBoxS, kyrorxPoolTOPO, 300)

KyrSubdBoundingBoxS::KyrSubdBoundingBoxS(KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end)
    : _Start(start), _End(end) {}

KyrSubdBoundingBoxS::~KyrSubdBoundingBoxS() { delete _BoxUV; }

// The UV box's 3D box is computed once and kept by the UV box.
KyrSubdBoundingBoxXYZ* KyrSubdBoundingBoxS::GetBoxXYZ() {
  return _BoxUV ? _BoxUV->ComputeBoxXYZ() : nullptr;
}

void KyrSubdBoundingBoxS::SetBoxUV(KyrSubdBoundingBoxUV* box) {
  if (box == _BoxUV) return;
  delete _BoxUV;
  _BoxUV = box;
}
