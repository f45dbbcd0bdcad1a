#pragma once

#include "KyrOrxStreamClonableAttribute.h"

class KyrOrxAttrId;

/// The platform's base of the attributes that mark imprinted cells: its identifier is the root
/// "KyrOrxImprintAttribute", under which the imprint attribute classes are secured, so that a
/// look-up by this identifier finds every kind of imprint attribute.
class KyrOrxImprintAttribute : public KyrOrxStreamClonableAttribute {
 public:
  using KyrOrxStreamClonableAttribute::KyrOrxStreamClonableAttribute;

  /// Secures the identifier (once) and answers the root marker (KyrOrxAttrId::kRootMarker).
  static short KyrOrxAttrIdSecureInit();
  /// The identifier "KyrOrxImprintAttribute".
  static const KyrOrxAttrId& GetId();
  const KyrOrxAttrId& GetOrxAttrId() const override { return GetId(); }
};
