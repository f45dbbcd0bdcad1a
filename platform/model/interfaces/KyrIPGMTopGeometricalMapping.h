#pragma once

#include "KyrIPGMTopOperator.h"

/// The interface of the geometrical mapping of bodies (identifier
/// "IID_KyrIPGMTopGeometricalMapping").
class KyrIPGMTopGeometricalMapping : public KyrIPGMTopOperator {
 public:
  /// The mapping strategy.
  virtual unsigned int GetStrategy() = 0;
  /// The mapping option.
  virtual unsigned int GetOption() = 0;
  /// The mapping filter.
  virtual unsigned int GetFilter() = 0;
};
