#pragma once

#include "KyrManifoldParamId.h"

/// The interface of a manifold parameter named by its key and description alone, without value.
class KyrNullManifoldParam : public KyrManifoldParamId {
 public:
  KyrNullManifoldParam* GetAsNullManifoldParam() override { return this; }
};
