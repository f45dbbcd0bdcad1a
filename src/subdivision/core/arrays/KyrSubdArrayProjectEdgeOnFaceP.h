#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdProjectEdgeOnFace;

/// Engine typed array of edge-on-face projections (`KyrSubdProjectEdgeOnFace*`): 10 inline slots,
/// growth limit 100. Copy and assignment raise the array error (0x20009). It does not own what it
/// points to.
class KyrSubdArrayProjectEdgeOnFaceP : public KyrSubdInlineArray<KyrSubdProjectEdgeOnFace*, 10, 100,
                                                                 KyrSubdArrayProjectEdgeOnFaceP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayProjectEdgeOnFaceP);
};
