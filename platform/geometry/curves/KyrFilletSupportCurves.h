#pragma once

class KyrPCurve;

/// The curves along which a fillet surface touches its supports, drawn in the fillet's own
/// parameter plane: a mixin of the fillet surface classes of the geometry kernels that know them
/// (this platform makes no fillet surface). Index 0 is the contact with the first support,
/// index 1 with the second.
class KyrFilletSupportCurves {
 public:
  virtual ~KyrFilletSupportCurves() = default;
  /// The contact p-curve of index `index` (0 or 1) on the fillet surface; null when unknown.
  virtual KyrPCurve* GetSupportCurve(int index) const = 0;
};
