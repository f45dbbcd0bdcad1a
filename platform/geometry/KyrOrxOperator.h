#pragma once

#include <string>

#include "KyrBaseUnknown.h"

class KyrSoftwareConfiguration;
class KyrTopOperator;

/// The platform's operator base: an operation run on the objects of a factory, with an
/// identifier (its name in journals, traces and completions) and the software configuration
/// that fixes the level of its algorithms. Reference counted.
class KyrOrxOperator : public KyrBaseUnknown {
 public:
  /// An operator with `identifier` (null: none) and `configuration` (may be null; a reference
  /// is held).
  explicit KyrOrxOperator(const char* identifier = nullptr,
                          KyrSoftwareConfiguration* configuration = nullptr);
  ~KyrOrxOperator() override;

  /// The identifier, null when the operator has none.
  virtual const char* GetOperatorId() const;
  /// The software configuration, null when none.
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const { return configuration_; }
  /// The topological view of the operator, null for an operator that is not topological.
  virtual KyrTopOperator* IsTopological();

 private:
  bool hasIdentifier_;
  std::string identifier_;
  KyrSoftwareConfiguration* configuration_;
};
