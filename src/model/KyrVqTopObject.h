#pragma once

#include "KyrVqClassMacros.h"
#include "KyrVqTopology.h"

/// A top object: a body or a cell (anything that is not a domain). Top objects hold located
/// domains and answer incidence queries; those members come with the located domains.
class KyrVqTopObject : public KyrVqTopology {
  KYR_VQ_DECLARE_META();

 public:
  ~KyrVqTopObject() override;

 protected:
  /// A top object of `dimension` (high dimension 0) in `container`, in `body`'s context when given.
  KyrVqTopObject(KyrOrxContainer* container, short dimension, KyrVqBody* body);
};
