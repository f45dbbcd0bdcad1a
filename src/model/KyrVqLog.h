#pragma once

#include "KyrListTypes.h"

class KyrGeoFactory;

/// The check-up of a factory's model around some of its objects: it looks for the faults the
/// model can tell cheaply, writes one line per severe fault to the platform's error output and
/// answers their number.
///
/// The rules are those of KyrVqCheckRules, which the model objects' own CheckUp share.
class KyrVqLog {
 public:
  /// Checks the model of `factory` around `objects` (null entries skipped); `text` names the
  /// caller in each line written. Answers the number of severe faults, 0 when sound. The "not yet built"
  /// error of a model member is passed on; other errors are counted.
  static int check(KyrGeoFactory* factory, const KyrListPtrKyrIOrxObject& objects,
                   const char* text);
};
