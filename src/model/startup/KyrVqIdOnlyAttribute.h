#pragma once

class KyrOrxAttrId;
class KyrOrxAttribute;
struct KyrOrxAttributeDef;
struct KyrVqIdOnlyAttributeRow;
struct KyrVqIdOnlyAttributeState;

/// The shared shape of an attribute class that holds only its identifier, secured with the
/// platform when the library is loaded. Such a class is declared in its subsystem's list as
/// `class KyrX : public KyrVqIdOnlyAttribute<KyrX> {};` and defined there by one
/// KYR_VQ_ID_ONLY_ATTRIBUTE row (KyrVqIdOnlyAttributeRow.h) that gives its domain, its parent
/// and the body of its creation function; a class whose attributes carry data of their own has
/// files of its own.
template <class Self>
class KyrVqIdOnlyAttribute {
 public:
  /// Secures the class's identifier once: its parent's first, then its own with its name, its
  /// domain and its creation function. Answers the secured marker, the same on every call; a
  /// later call registers nothing.
  static short KyrOrxAttrIdSecureInit();
  /// The class's identifier.
  static const KyrOrxAttrId& GetId();
  /// The class's definition as the platform filled it when securing; null before.
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// A new, empty attribute of the class, as the body of the class's row makes it.
  static KyrOrxAttribute* CreateAttribute();

 private:
  static const KyrVqIdOnlyAttributeRow kRow;
  static KyrVqIdOnlyAttributeState state_;
};
