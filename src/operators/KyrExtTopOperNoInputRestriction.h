#pragma once

#include "KyrExtTopOperator.h"

class KyrTopOperator;

/// The extension of operators that do their work in their own members rather than in an
/// extension's run: its runs do nothing and succeed, and it places no restriction on the inputs
/// (polyhedral inputs are allowed). It adds no field to the extension.
class KyrExtTopOperNoInputRestriction : public KyrExtTopOperator {
 public:
  /// An extension of `op` (may be null).
  explicit KyrExtTopOperNoInputRestriction(KyrTopOperator* op = nullptr);

  /// Does nothing; answers 1.
  int RunOperator() override;
  /// Does nothing; answers 1.
  int RunExactOperator() override;
  /// Does nothing; answers 1.
  int RunPolyOperator() override;
  /// True: polyhedral inputs are allowed.
  bool Is_PolyInputs_Allowed() override;
};
