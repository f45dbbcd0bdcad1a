#pragma once

#include "KyrListTypes.h"

class KyrCellManifoldGroupLayer;

/// The platform's bridge to the group splitter's algorithm for a group carrier that is not a
/// splitter: other libraries hold one, made by this library's creation function, and call its two
/// operations. The lists of lists of the organisation are owned by the caller.
class KyrCellManifoldGroupSplitterSCrtUtilitiesBridge {
 public:
  virtual ~KyrCellManifoldGroupSplitterSCrtUtilitiesBridge() = default;
  /// Splits `images` (with `types`, may be null) of the carried `groups` into output groups: 0
  /// with empty outputs when no split applies, 0x80004005 on failure.
  virtual long OrganizeImageByGroup(const KyrListPtrKyrCellManifoldGroup& groups,
                                    const KyrListPtrKyrCellManifold& images,
                                    const KyrListValShort* types,
                                    KyrListPtrListPOfKyrCellManifold& organisedImages,
                                    KyrListPtrOf<KyrListValShort>& organisedTypes,
                                    KyrCellManifoldGroupLayer* layer) = 0;
  /// Gathers the context images of `groups` and settles the clashing types: 0.
  virtual long ManageContextImages(KyrListPtrKyrCellManifoldGroup groups,
                                   KyrListPtrKyrCellManifold& images, KyrListValShort& types,
                                   bool& typesUsable, bool& contextsUnchanged) = 0;
};
