#pragma once

#include "KyrGeoOperator.h"

/// The trim-by-thickness operator of the operator library. This platform holds only its identity:
/// the group splitter data of the declarative representation records the operator it splits
/// groups for, and reaches it behind its interface (KyrIPGMTrimByThick); none of its own
/// operations is asked for, so none is declared.
class KyrTrimByThick : public KyrGeoOperator {
 public:
  using KyrGeoOperator::KyrGeoOperator;
};
