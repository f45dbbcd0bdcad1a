#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdConnector;

/// Engine typed array of connectors (`KyrSubdConnector*`): 10 inline slots, growth limit 500.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayConnectorP
    : public KyrSubdInlineArray<KyrSubdConnector*, 10, 500, KyrSubdArrayConnectorP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayConnectorP);
};
