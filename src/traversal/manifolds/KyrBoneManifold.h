#pragma once

#include "KyrContextualManifold.h"

/// The interface level of the bone kinds (bone chamfer, bone fillet): a contextual manifold
/// whose contexts are the supports of its two sides, with one more operation. Its kinds are
/// presented through their own interfaces, whose meta objects lie over KyrContextualManifold.
class KyrBoneManifold : public KyrContextualManifold {
 public:
  /// `contexts[0]` becomes the contexts of side 0 (left), `contexts[1]` those of side 1
  /// (right), in their order.
  virtual void GetContexts(KyrListPtrKyrCellManifold contexts[2]) = 0;
};
