#pragma once

#include "KyrListTypes.h"
#include "KyrTopUntrivialBridge.h"

class KyrBody;
class KyrBoundedCellsIterator;
class KyrCell;
class KyrOrxArrayOfOrientedObjects;
class KyrechAttribute;

/// The library's bridge of non-trivial connectivity records (KyrGMTopUntrivialConnectivity).
/// Made by KyrTopUntrivialTower_CREATOR with the plain allocator; it holds no data.
///
/// Cells and bodies of this library are tested by the cells' own tests; any other cell is
/// tested through the public interfaces alone (the three static tests below, on the
/// bounded-cells iterators of the cells' implementations).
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

  // KyrGMTopUntrivialBridge_Interface.cpp
  // Interface-level tests: the answers of the cells' own tests, from the public interfaces
  // alone (bounded-cells walks and type codes), for cells and bodies of any implementation.
  // Outside detection-only mode a true answer gives the non-manifold record in `attribute`
  // (owned by the caller; the face test gives one in both modes). A null cell or body answers
  // false.
  /// An edge whose bounded cells (one entry per cell, walked from the last) hold a non-trivial
  /// entry: the second one when it is the first's cell again (or, both cells null, another
  /// domain), and any entry after the second. The record has the groups (domain, cell) of the
  /// first two entries only, the role InternalFace when one of their cells bounds two cells,
  /// MultipleWires for two or more entries whose domain is not a loop, MoreThanTwoLoops for
  /// three or more loops.
  static bool EdgeHasNonTrivialConnectivity(KyrCell* edge, KyrBody* body,
                                            unsigned char detectionOnly,
                                            KyrechAttribute*& attribute);
  /// A face bounded through 2 shells or more; the record has one group per shell (none in
  /// detection-only mode) and the role InternalFace.
  static bool FaceHasNonTrivialConnectivity(KyrCell* face, KyrBody* body,
                                            unsigned char detectionOnly,
                                            KyrechAttribute*& attribute);
  /// A vertex whose edges give 3 groups or more among: more than 2 wire uses (edge, domain;
  /// MultipleWires), the face uses (edge, loop, face) when one face bounds two cells
  /// (InternalFace) or when the faces around the vertex make more than one fan
  /// (VertexNonConnexFaces). A malformed face group is a null report and answers false.
  static bool VertexHasNonTrivialConnectivity(KyrCell* vertex, KyrBody* body,
                                              unsigned char detectionOnly,
                                              KyrechAttribute*& attribute);
  /// The fan test's order of groups: object by object over the shorter length, by persistent
  /// tag (the smaller first), then the shorter group first (-1, 1, or 0 for equal groups). A
  /// null group, a null object or an object of tag 0 is a null report and answers 0.
  static int CompareGroupsByTags(KyrOrxArrayOfOrientedObjects* a, KyrOrxArrayOfOrientedObjects* b);
  /// A new iterator (owned by the caller) over the cells that `cell` bounds in `body`: the one
  /// of the cell's controlled implementation (code 0x8000002); null for a null cell, one
  /// without usable implementation, or an implementation that offers no iterator.
  static KyrBoundedCellsIterator* CreateBoundedCellsIterator(KyrCell* cell, KyrBody* body);
};

/// A new bridge of this library, null when memory is short. Registered in the in-process
/// function registry under ("KyrTopologicalObjects", "KyrTopUntrivialTower_CREATOR").
extern "C" KyrTopUntrivialBridge* KyrTopUntrivialTower_CREATOR();
