#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "KyrCellHashTable.h"
#include "KyrListTypes.h"
#include "KyrTopHashTableOfCellWithOrxAttributesState.h"
#include "KyrTopOrxAttributePropagatorEngine.h"

/// The working objects of one output body during a run of the engine. Private to the engine.
struct KyrTopOrxAttributePropagatorEngine::OutputWork {
  int index = 0;
  KyrBody* body = nullptr;
  /// The body's cells, grown by the scan; owned until handed to the tracker.
  KyrCellHashTable* cells = nullptr;
  KyrCellHashTable examined{32};
  KyrCellHashTable modifiedInputs{32};
  KyrTopHashTableOfCellWithOrxAttributesState pertinent{32};
  /// Output cell to its cells one dimension lower, in order of computation.
  std::vector<std::pair<KyrCell*, std::unique_ptr<KyrListPtrKyrCell>>> bounding;
  /// Output cell to the ancestors that gave it the imprint, in order of insertion.
  std::vector<std::pair<KyrCell*, KyrListPtrKyrCell>> imprintMap;
  /// The failure met during the journal scan (0 when none).
  long failed = 0;
};
