#pragma once

#include "KyrVqDomain.h"

/// An edge domain: a chain of edges, base of the loop and the wire.
class KyrVqEdgeDomain : public KyrVqDomain {
  KYR_VQ_DECLARE_META();

 public:
  ~KyrVqEdgeDomain() override;

 protected:
  /// An edge domain (dimension 1) of `highDimension` (2 loop, 3 wire) in `container`.
  KyrVqEdgeDomain(KyrOrxContainer* container, short highDimension, KyrVqBody* body);
};
