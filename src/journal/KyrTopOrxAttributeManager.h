#pragma once

#include "KyrListPtrOf.h"
#include "KyrListTypes.h"
#include "KyrRawColl.h"

/// The attribute manager of journals. The class holds here its lists, filled at run time by the
/// manager and by other libraries; they are empty at load and destroyed at unload.
class KyrTopOrxAttributeManager {
 public:
  /// Every body handled, the input bodies and the output bodies.
  static KyrListPtrKyrBody _ListOfAllBodies;
  static KyrListPtrKyrBody _ListOfInputBody;
  static KyrListPtrKyrBody _ListOfOutputBody;
  /// The journals handled.
  static KyrListPtrKyrOrxJournal _ListOfOrxJournal;
  /// The dimension of each body of _ListOfAllBodies.
  static KyrRawCollint _ListOfDimOfAllBodies;
};
