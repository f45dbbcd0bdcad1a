#pragma once

class KyrOrxAttrId;
struct KyrOrxAttributeDef;

/// The table of the library's attribute classes: one row per class, with its name (which is
/// also its identifier's name), its domain, its parent class and its consuming subsystem. Each
/// class secures its own identifier when the library is loaded (its KyrOrxAttrIdSecureInit,
/// which secures the parent first); the table reaches those members by class name.
class KyrVqAttributeIds {
 public:
  /// One attribute class.
  struct Row {
    const char* name;                ///< class name and identifier name
    const char* domain;              ///< domain of the identifier
    const char* parent;              ///< parent class: a row of this table or a platform root class
    int subsystem;                   ///< number of the consuming subsystem
    short (*secureInit)();           ///< the class's KyrOrxAttrIdSecureInit
    const KyrOrxAttrId& (*getId)();  ///< the class's GetId
    const KyrOrxAttributeDef* (*getAttributeDef)();  ///< the class's GetAttributeDef
  };

  /// Number of rows (132).
  static int Count();
  /// The row at `index` (0-based, 0 <= index < Count(); out of range is a fatal assertion).
  static const Row& At(int index);
  /// The row of the class `name`; null when it is not an attribute class of the library.
  static const Row* Find(const char* name);

  /// The KyrOrxAttrIdSecureInit of the class `name`: its secured marker (securing it when it was
  /// not); 0 for an unknown name.
  static short KyrOrxAttrIdSecureInit(const char* name);
  /// The identifier of the class `name`; null for an unknown name.
  static const KyrOrxAttrId* GetId(const char* name);
  /// The definition of the class `name` as the platform filled it; null for an unknown name.
  static const KyrOrxAttributeDef* GetAttributeDef(const char* name);
};
