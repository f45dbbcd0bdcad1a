#pragma once

#include "KyrContextualManifold.h"

class KyrRawCollint;

/// The interface level of the joint kinds (joint chamfer, joint fillet): a contextual manifold
/// whose faces join ribbon bones, with one more operation. Its kinds are presented through their
/// own interfaces, whose meta objects lie over KyrContextualManifold.
class KyrJointManifold : public KyrContextualManifold {
 public:
  /// Sets the representation to `cells` and the contexts to `contexts` with `sides` (equal
  /// lengths), then colours the cells. Throws the model error 0x20009 for an empty `cells`.
  virtual void Init(KyrListPtrKyrCellManifold& cells, KyrListPtrKyrCellManifold& contexts,
                    KyrRawCollint& sides) = 0;
};
