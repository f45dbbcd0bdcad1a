#pragma once

#include "KyrIPGMTopOperator.h"

/// The interface of the creation of domains (identifier "IID_KyrIPGMTopToolsCreateDomains").
class KyrIPGMTopToolsCreateDomains : public KyrIPGMTopOperator {
 public:
  /// Runs the creation.
  virtual int RunOperator() = 0;
  /// Asks the inverse cache.
  virtual void RequireInverseCache() = 0;
  /// Forces the inactivation of the result.
  virtual void ForceInactivate() = 0;
};
