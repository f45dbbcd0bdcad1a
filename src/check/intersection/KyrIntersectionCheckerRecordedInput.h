// What the replay loaders of the shell and wire intersection checkers read first: the input
// record of the intersection checker base (the factory, the topological data, the modes and the
// two object lists), and the modes given back to the checker made from it.

#pragma once

#include <memory>

#include "KyrBodyFreezeMode.h"
#include "KyrListTypes.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrSubdTypes.h"
#include "KyrTopData.h"
#include "KyrVqReplayLoaders.h"

class KyrBody;
class KyrGeoFactory;
class KyrIntersectionChecker;
class KyrOrxStream;

struct KyrIntersectionCheckerRecordedInput {
  /// Reads the base's input record from `stream` (KyrVqIntersectionChecker::LoadInOutput) into a
  /// new scale manager, which the caller hands to the checker it makes (released from `scale`);
  /// a refused or damaged record deletes it with this input.
  explicit KyrIntersectionCheckerRecordedInput(KyrOrxStream& stream);

  /// The recorded body to check: the first object of the first list when it is a body.
  KyrBody* Body() const;

  /// Gives `checker` the recorded modes, in the loaders' order: the full-check, diagnosis and
  /// stabilize-confusion modes, the choice of what is checked, then the topological-result and
  /// tolerance-restricted modes. A stored 1 sets a mode, a stored -1 clears it, any other value
  /// leaves it as it is; a stored 1 for a choice makes it.
  void ApplyModes(KyrIntersectionChecker* checker) const;

  KyrTopData data;
  /// The guard of the journal the record gives `data`: the loader hands it over with the checker
  /// it makes, a refused record deletes it.
  KyrVqReplayLoaders::RecordJournal journal;
  KyrListPtrKyrIOrxObject first, second;
  std::unique_ptr<KyrOrxNoxScaleManager> scale;
  KyrGeoFactory* factory = nullptr;
  KyrBodyFreezeMode freeze = KyrBodyFreezeMode_On;
  KyrSubdBoolean diagnosis = KyrSubdBooleanUnset, stabilize = KyrSubdBooleanUnset,
                 fullCheck = KyrSubdBooleanUnset;
  int topological = 2, restricted = 2, onlySelf = 2, onlyDomains = 2;
  KyrBody* output = nullptr;
};
