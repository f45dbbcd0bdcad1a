#pragma once

#include "KyrListTypes.h"

class KyrCellManifold;
class KyrCellManifoldPatternNavigator;
class KyrHVertex;
class KyrOrxJournalList;

/// Maps the reference cell manifolds of a pattern to their images through a journal, and tells
/// whether an H-vertex is the image of another one on another instance of the pattern.
///
/// Errors: the invalid-internal-data error "TopOpInAllTopo_ERR_7505" for a null navigator,
/// journal or cell manifold, and for a null cell manifold among the supports of an H-vertex.
class KyrGMLivePatternRefUtilities {
 public:
  /// Appends to `out` (keeping what it holds, without repeats) the last images in `journal` of
  /// the reference cell manifold of each of `manifolds` (a reference whose images are itself
  /// and others gives the others); a cell manifold without reference adds nothing.
  static void GetTargetCellManifoldList(KyrCellManifoldPatternNavigator* navigator,
                                        const KyrListPtrKyrCellManifold& manifolds,
                                        KyrOrxJournalList* journal,
                                        KyrListPtrKyrCellManifold& out);
  /// The same for one cell manifold.
  static void GetTargetCellManifoldList(KyrCellManifoldPatternNavigator* navigator,
                                        KyrCellManifold* manifold, KyrOrxJournalList* journal,
                                        KyrListPtrKyrCellManifold& out);
  /// Whether `second` is, through `journal`, the image of `first` on another instance: both of
  /// one kind, the images of the supports of `first` all among the supports of `second`, and for
  /// ratio and distance H-vertices the same specific parameter. False for a null H-vertex.
  static bool AreImagesHVertices(KyrHVertex* first, KyrHVertex* second,
                                 KyrCellManifoldPatternNavigator* navigator,
                                 KyrOrxJournalList* journal);
};
