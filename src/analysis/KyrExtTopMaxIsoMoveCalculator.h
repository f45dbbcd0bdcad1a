#pragma once

#include "KyrExtTopOperator.h"
#include "KyrString.h"

class KyrOrxOutput;
class KyrOrxStream;
class KyrTopOperator;

/// The extension of the maximal isotopological move calculator (KyrTopMaxIsoMoveCalculator): it
/// receives the run of the platform's run driver and hands it to the calculator, keeps the
/// reference moves of a recorded output, and carries the calculator's operator identifier,
/// registered when the library is loaded. The record sections are not built yet (their members
/// are marked KYR_NOT_YET_BUILT).
class KyrExtTopMaxIsoMoveCalculator : public KyrExtTopOperator {
 public:
  /// The operator identifier, "TopMaxIsoMoveCalculator".
  static const KyrString _OperatorId;

  /// An extension of no operator yet (the calculator's base constructor attaches it), with no
  /// reference read (along -1, against 1).
  KyrExtTopMaxIsoMoveCalculator() = default;
  ~KyrExtTopMaxIsoMoveCalculator() override = default;

  /// The operator identifier.
  const char* GetOperatorId() const override;
  /// The calculator's run; 1 when the extension belongs to no calculator.
  int RunOperator() override;

  /// Declares the calculator's input body (no-copy mode, 32) and each non-null mobile face, in
  /// order (other input, 34), then what the base declares. Without calculator: a null report.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The reference moves along (`along`) and against (`against`) the axis; a null pointer
  /// raises the engine's internal error.
  void GetMaxReferenceDisplacements(double* along, double* against) const;

  // Record sections. Not built yet (KYR_NOT_YET_BUILT).
  /// The common input section, then the calculator's axis.
  void WriteInputExt(KyrOrxStream& stream);
  /// The common output section, then the calculator's two moves.
  void WriteTopOutputExt(KyrOrxStream& stream);
  /// The common output section, then ReadReferenceOutput.
  void ReadTopOutputExt(KyrOrxStream& stream);
  /// Reads the output section into the reference moves; true.
  bool ReadReferenceOutput(KyrOrxStream& stream);
  /// Whether a replayed run matches the reference moves within the factory's resolution.
  bool ValidateOutputExt(KyrOrxStream& stream, KyrOrxOutput& out, int flag);
  /// The common reading of a record, then the input section into the three axis coordinates.
  static void LoadInOutput(KyrOrxStream& stream, double& x, double& y, double& z);

 private:
  double referenceAlong_ = -1.0;
  double referenceAgainst_ = 1.0;
};

/// The replay loader: the calculator rebuilt from the record `stream`, or null. Not built yet
/// (KYR_NOT_YET_BUILT).
KyrTopOperator* KyrLoadTopMaxIsoMoveCalculator(KyrOrxStream& stream);
