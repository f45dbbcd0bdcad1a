#pragma once

#include "KyrExtTopOperator.h"
#include "KyrOrxPool.h"

/// The extension of the geometrical mapping operator (KyrTopGeometricalMapping): a plain
/// operator extension, made without operator, whose one rule of its own is which inputs it
/// accepts. Allocated from its pool (TEMP family).
class KyrExtTopGeometricalMapping : public KyrExtTopOperator {
 public:
  KYR_DECLARE_POOL();

  KyrExtTopGeometricalMapping() = default;

  /// Polyhedral inputs are allowed exactly for a mapping of vertices: true when the extension
  /// has an operator, that operator is a geometrical mapping and its filter is the vertex type
  /// (0x8010005); false without operator.
  bool Is_PolyInputs_Allowed() override;
};
