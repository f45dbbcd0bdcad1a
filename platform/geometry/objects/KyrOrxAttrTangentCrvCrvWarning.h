#pragma once

#include "KyrOrxAttribute.h"

class KyrOrxObject;

/// The tangency warning of a curve/curve intersection: hung by the intersection on an edge curve,
/// or on a point on an edge curve, where two curves met tangentially; the steps that split the
/// curve's wire collect the warned cells and take the warning off.
class KyrOrxAttrTangentCrvCrvWarning : public KyrOrxAttribute {
 public:
  KyrOrxAttrTangentCrvCrvWarning();

  /// The warning on `object`, null when it carries none (or for null).
  static KyrOrxAttrTangentCrvCrvWarning* Find(const KyrOrxObject* object);
  /// Hangs a warning on `object` unless it carries one already; answers the warning (null for a
  /// null object).
  static KyrOrxAttrTangentCrvCrvWarning* Put(KyrOrxObject* object);
  /// Takes the warning off `object`; answers whether it carried one.
  static bool Remove(KyrOrxObject* object);
};
