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
  virtual long RemoveReferenceFaces(KyrBody* body, const KyrListPtrKyrFace& faces,
                                    KyrBody*& result, KyrOrxJournalList* journal) = 0;
  /// The same by another operator, tried when the first answers 0x80004005.
  virtual long RemoveReferenceFacesAlternate(KyrBody* body, const KyrListPtrKyrFace& faces,
                                             KyrBody*& result, KyrOrxJournalList* journal) = 0;
};
