#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrManifolderFullDomData;

/// Engine typed array of full-domain records (`KyrManifolderFullDomData*`): 10 inline slots, growth
/// limit 100. Copy and assignment raise the array error (0x20009). It does not own what it points
/// to.
class KyrSubdArrayFullDomDataP
    : public KyrSubdInlineArray<KyrManifolderFullDomData*, 10, 100, KyrSubdArrayFullDomDataP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayFullDomDataP);
};
