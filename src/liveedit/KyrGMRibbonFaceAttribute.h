#pragma once

class KyrOrxAttrId;
class KyrOrxAttribute;
struct KyrOrxAttributeDef;

/// The attribute class KyrGMRibbonFaceSpec of the domain "NoAppDef", over KyrOrxAttribute. The
/// class holds here its identifier, secured with the platform when the library is loaded; its
/// attributes are written with its subsystem.
class KyrGMRibbonFaceSpec {
 public:
  /// Secures the class's identifier once: its parent's first, then its own with its name, its
  /// domain and its creation function. Answers the secured marker, the same on every call; a
  /// later call registers nothing.
  static short KyrOrxAttrIdSecureInit();
  /// The class's identifier.
  static const KyrOrxAttrId& GetId();
  /// The class's definition as the platform filled it when securing; null before.
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// A new, empty attribute of the class; reports the class as not built yet.
  static KyrOrxAttribute* CreateAttribute();
};
