#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrOrxJournalList;

/// The bridge through which agents reach declarative operators that a higher library
/// implements. It holds no data; the implementation comes from the persistent-cell
/// infrastructure or from the caller of the cell-manifolds manager, which stores it in the
/// agent context.
class KyrDeclarativeOperatorsBridge {
 public:
  virtual ~KyrDeclarativeOperatorsBridge() = default;

  /// Removes `faces` (reference faces of a pattern) from `body`: the result body in `result`,
  /// the history in `journal`; 0, or 0x80004005 when the operator cannot do it.
  virtual long RemoveReferenceFaces(KyrBody* body, const KyrListPtrKyrFace& faces, KyrBody*& result,
                                    KyrOrxJournalList* journal) = 0;
  /// The same by another operator, tried when the first answers 0x80004005.
  virtual long RemoveReferenceFacesAlternate(KyrBody* body, const KyrListPtrKyrFace& faces,
                                             KyrBody*& result, KyrOrxJournalList* journal) = 0;
  /// Adds `manifolds` (the cell manifolds of a declarative manifold that an edit made inside one
  /// instance of a pattern) to the instance group `instance` in the live body of `body`, the
  /// history in `journal` (may be null); 0, or 0x80004005 when it cannot.
  virtual long AddToPatternInstance(KyrBody* body, KyrCellManifoldGroup* instance,
                                    const KyrListPtrKyrCellManifold& manifolds,
                                    KyrOrxJournalList* journal) = 0;
  /// Takes the instance groups `newInstances` that an edit made in the live body of `body` into
  /// their pattern, with the pattern groups `groups` (may be empty); the groups it makes or
  /// changes are appended to `output`. 0, or 0x80004005 when it cannot.
  virtual long AppendNewInstanceGroups(KyrBody* body, const KyrListPtrKyrCellManifoldGroup& groups,
                                       const KyrListPtrKyrCellManifoldGroup& newInstances,
                                       KyrListPtrKyrCellManifoldGroup& output) = 0;
};
