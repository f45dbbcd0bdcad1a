#pragma once

#include "KyrVqTopObject.h"

/// A cell of the model: a vertex (0), an edge (1), a face (2) or a volume (3).
class KyrVqCell : public KyrVqTopObject {
  KYR_VQ_DECLARE_META();

 public:
  ~KyrVqCell() override;

 protected:
  /// A cell of `dimension` in `container`, in `body`'s context when given.
  KyrVqCell(KyrOrxContainer* container, short dimension, KyrVqBody* body);
};
