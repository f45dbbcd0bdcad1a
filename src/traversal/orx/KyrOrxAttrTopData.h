#pragma once

#include "KyrOrxAttribute.h"

class KyrOrxAttrId;
struct KyrOrxAttributeDef;

/// The topological-data attribute (class "KyrOrxAttrTopData" of the domain
/// "KyrOrxDUMMYDefTopData", under the platform's base attribute): it carries no data of its own;
/// its identifier is secured once when the library is loaded.
class KyrOrxAttrTopData : public KyrOrxAttribute {
 public:
  ~KyrOrxAttrTopData() override;

  /// Secures the class's identifier once; a later call answers the stored marker at once.
  static short KyrOrxAttrIdSecureInit();
  /// The class's identifier.
  static const KyrOrxAttrId& GetId();
  /// The class's definition as the platform filled it when securing; null before.
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// The creation function of the identifier: a new, empty attribute (the caller holds it).
  static KyrOrxAttribute* CreateAttribute();
  /// The identifier of the class.
  const KyrOrxAttrId& GetOrxAttrId() const { return GetId(); }

 private:
  KyrOrxAttrTopData();
};
