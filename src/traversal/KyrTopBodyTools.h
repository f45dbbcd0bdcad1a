#pragma once

#include "KyrListTypes.h"

class KyrBody;

/// Services of the topology tools on bodies, as far as the model asks them. Status codes: 0 for
/// success, 0x80004005 for failure.
class KyrTopBodyTools {
 public:
  /// Whether the body has infinite geometry; false for a null body or one that is not a body
  /// of this library.
  static bool GetInfinite(KyrBody* body);
  /// Reorders (or, with `undo` 1, undoes the reordering of) every shell of the body. A null
  /// body answers 0x80004005; a body that is not of this library writes "Warning in :
  /// KyrTopBodyTools::ReorderAllShellsOfBody Method Failed : Non Exact Topology." and a line
  /// end on the platform's output and answers 0x80004005; a shell that cannot be reordered
  /// makes the answer 0x80004005 after the others were done; otherwise 0.
  static long ReorderAllShellsOfBody(KyrBody* body, unsigned char undo);
  /// Records each body of `origins`, in order, as an origin of `body` (the model body's origins
  /// of smart legacy). Nothing when `body` is not a model body; a null entry is reported to the
  /// null report; the first entry that is not a model body ends the walk.
  static void ChainingSmart(const KyrListPtrKyrBody& origins, KyrBody* body);
  /// Records `origin` as an origin of `body` when both are model bodies.
  static void ChainingSmart(KyrBody* origin, KyrBody* body);
};
