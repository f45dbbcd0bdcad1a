#pragma once

#include "KyrListTypes.h"

class KyrCellManifoldGroup;
class KyrOffsetManifoldAttribute;
class KyrOffsetReferenceManifoldAttribute;

/// Static services of the live offsets: the skins of an offset group and the offset attributes
/// of a group. Never instantiated.
class KyrGMLiveOffsetUtilities {
 public:
  KyrGMLiveOffsetUtilities() = delete;

  /// Appends each son of `offset` that carries an offset attribute to `skins` and its skin
  /// number to `numbers`, in parallel; a null group throws the invalid-internal-data error.
  static void GetAllSkins(KyrCellManifoldGroup* offset, KyrListPtrKyrCellManifoldGroup& skins,
                          KyrListValShort& numbers);
  /// The group's attribute as an offset (skin) attribute; null for a null group or none.
  static KyrOffsetManifoldAttribute* GetSkinAttribute(KyrCellManifoldGroup* group);
  /// The group's attribute as an offset reference attribute; null for a null group or none.
  static KyrOffsetReferenceManifoldAttribute* GetRefAttribute(KyrCellManifoldGroup* group);
};
