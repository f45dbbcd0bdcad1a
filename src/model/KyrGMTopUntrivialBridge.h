#pragma once

#include "KyrListTypes.h"
#include "KyrTopUntrivialBridge.h"

class KyrBody;
class KyrCell;
class KyrechAttribute;

/// The library's bridge of non-trivial connectivity records (KyrGMTopUntrivialConnectivity).
/// Made by KyrTopUntrivialTower_CREATOR with the plain allocator; it holds no data.
///
/// Cells and bodies of this library are tested by the cells' own tests; any other cell is
/// tested through the public interfaces alone (the three static tests below, on the
/// bounded-cells iterators).
class KyrGMTopUntrivialBridge : public KyrTopUntrivialBridge {
 public:
  KyrGMTopUntrivialBridge() = default;
  ~KyrGMTopUntrivialBridge() override;

  /// KyrGMTopUntrivialConnectivity::MetaInstance().
  const KyrTopUntrivialConnectivity* GetMetaInstance() override;
  /// False and no record for a null body or cell, a missing implementation, one being removed,
  /// or (for this library's cell and body) a cell not active in the body; the body's inverse
  /// cache is ensured ("HasNonTrivialConnectivity"). A foreign face, edge or vertex goes to the
  /// interface-level test; any other type makes no record.
  bool HasNonTrivialConnectivity(KyrBody* body, KyrCell* cell, KyrTopUntrivialConnectivity*& record,
                                 unsigned char detectionOnly) override;
  /// False for a null body or one that is not this library's with the detected flag; else the
  /// body's own record for `cell`.
  bool HasBeenDetectedWithUntrivialConnectivity(KyrBody* body, KyrCell* cell) override;
  /// False (list empty) for a null body, one that is not this library's or one being removed;
  /// otherwise a new record per cell of the body (all dimensions, in the body's cell order)
  /// whose test answers true, and true. The inverse cache is ensured
  /// ("GetUntrivialConnectivities").
  bool GetUntrivialConnectivities(KyrBody* body, KyrListPtrOrxVoid& records,
                                  unsigned char detectionOnly) override;

  // Interface-level tests: the answers of the cells' own tests, from the public interfaces
  // alone. Outside detection-only mode a true answer gives the non-manifold record in
  // `attribute` (owned by the caller). They need a bounded-cells iterator on the public cell,
  // which the platform does not offer yet: each raises 0x20001 (not built).
  /// An edge whose first two bounded cells (in the iterator's order, walked from the last) are
  /// one face twice, or two different wires, or that has a third bounded cell; the record has
  /// the groups of the first two entries only.
  static bool EdgeHasNonTrivialConnectivity(KyrCell* edge, KyrBody* body,
                                            unsigned char detectionOnly,
                                            KyrechAttribute*& attribute);
  /// A face bounded in 2 shells or more; the record (also in detection-only mode, then without
  /// groups) has the role InternalFace.
  static bool FaceHasNonTrivialConnectivity(KyrCell* face, KyrBody* body,
                                            unsigned char detectionOnly,
                                            KyrechAttribute*& attribute);
  /// A vertex with more than 2 wires, an internal face, or faces in more than one fan.
  static bool VertexHasNonTrivialConnectivity(KyrCell* vertex, KyrBody* body,
                                              unsigned char detectionOnly,
                                              KyrechAttribute*& attribute);
};

/// A new bridge of this library, null when memory is short. Registered in the in-process
/// function registry under ("KyrTopologicalObjects", "KyrTopUntrivialTower_CREATOR").
extern "C" KyrTopUntrivialBridge* KyrTopUntrivialTower_CREATOR();
