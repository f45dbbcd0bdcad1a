#pragma once

#include "KyrExtTopOperator.h"
#include "KyrString.h"

class KyrOrxStream;

/// The extension of the maximal isotopological move calculator (KyrTopMaxIsoMoveCalculator): it
/// receives the run of the platform's run driver and hands it to the calculator, and carries the
/// calculator's operator identifier, registered when the library is loaded.
class KyrExtTopMaxIsoMoveCalculator : public KyrExtTopOperator {
 public:
  /// The operator identifier, "TopMaxIsoMoveCalculator".
  static const KyrString _OperatorId;

  /// An extension of no operator yet (the calculator's base constructor attaches it).
  KyrExtTopMaxIsoMoveCalculator() = default;
  ~KyrExtTopMaxIsoMoveCalculator() override = default;

  /// The operator identifier.
  const char* GetOperatorId() const override;
  /// The calculator's run; 1 when the extension belongs to no calculator.
  int RunOperator() override;
  /// The calculator's own input section of a record. Not built yet (KYR_NOT_YET_BUILT).
  void WriteInputExt(KyrOrxStream& stream);
};
