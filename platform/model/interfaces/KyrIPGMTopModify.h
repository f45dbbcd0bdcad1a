#pragma once

#include "KyrIPGMTopOperator.h"

class KyrCell;
class KyrTopology;

/// The interface of the modification of a body (identifier "IID_KyrIPGMTopModify").
class KyrIPGMTopModify : public KyrIPGMTopOperator {
 public:
  /// Adds an external topology.
  virtual void AddExternalTopology(KyrTopology* topology) = 0;
  /// Adds an external body.
  virtual void AddExternalBody(KyrBody* body) = 0;
  /// The inside cell of `cell`.
  virtual KyrCell* GetInsideCell(KyrCell* cell) = 0;
};
