#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrDisco3DConnector;

/// Engine typed array of disconnection connectors (`KyrDisco3DConnector*`): 10 inline slots, growth
/// limit 100. Copy and assignment raise the array error (0x20009). It does not own what it points
/// to.
class KyrSubdArrayDisco3DConnectorP
    : public KyrSubdInlineArray<KyrDisco3DConnector*, 10, 100, KyrSubdArrayDisco3DConnectorP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayDisco3DConnectorP);
};
