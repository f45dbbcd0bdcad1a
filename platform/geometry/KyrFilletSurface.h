#pragma once

#include "KyrSurface.h"

/// A fillet surface (type 0x6060004): the rounding surface between two support surfaces. This
/// platform makes none: the class holds the queries that users of fillets rely on, for the
/// geometry kernels that make them.
class KyrFilletSurface : public KyrSurface {
 public:
  /// The kind of the fillet, an integer of the kernel that made it.
  virtual int GetFilletType() const = 0;

 protected:
  explicit KyrFilletSurface(KyrOrxContainer* container) : KyrSurface(container) {}
};
