#pragma once

#include "KyrExtTopOperator.h"
#include "KyrListTypes.h"
#include "KyrString.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxOutput;
class KyrOrxStream;
class KyrTopData;
class KyrTopOperator;

/// The extension of the maximal isotopological move calculator (KyrTopMaxIsoMoveCalculator): it
/// receives the run of the platform's run driver and hands it to the calculator, keeps the
/// reference moves of a recorded output, and carries the calculator's operator identifier,
/// registered when the library is loaded.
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

  /// The common input section, then the calculator's axis in a section of its own (version 1:
  /// "iSpecVersion", "Axis_Xcoord", "Axis_Ycoord", "Axis_Zcoord"). Without calculator: a null
  /// report and nothing written.
  void WriteInputExt(KyrOrxStream& stream);
  /// Reads the output section (version 1: "iSpecVersion", "ResultMaxDistancePos",
  /// "ResultMaxDistanceNeg") into the reference moves; a version other than 1 is a null report
  /// and the reading goes on. True.
  bool ReadReferenceOutput(KyrOrxStream& stream);
  /// Whether the calculator's moves match the reference moves within the factory's resolution;
  /// both are written to the status stream. Without a reference read (along below 0 or
  /// against above 0): a null report and false.
  bool ValidateOutputExt(KyrOrxStream& stream, KyrOrxOutput& out, int flag);

  // Record sections that follow the common output record.
  /// The common output section of the calculator, then its two moves (version 1:
  /// "iSpecVersion", "ResultMaxDistancePos", "ResultMaxDistanceNeg"). Without calculator: a
  /// null report and nothing written.
  void WriteTopOutputExt(KyrOrxStream& stream);
  /// The common output section, then ReadReferenceOutput. The reference operator that the
  /// common section gives is released here: a caller that keeps it reads the output through
  /// the calculator's ReadTopOutput. Without calculator: a null report and nothing read.
  void ReadTopOutputExt(KyrOrxStream& stream);
  /// The common reading of a record (KyrTopOperator::LoadInOutput, filling `factory`, `data`,
  /// `mode`, the object lists and `output`), then the input section into the three axis
  /// coordinates; a section version other than 1 is a null report and the reading goes on.
  static void LoadInOutput(KyrOrxStream& stream, KyrGeoFactory*& factory, KyrTopData& data,
                           KyrBodyFreezeMode& mode, KyrListPtrKyrIOrxObject& copied,
                           KyrListPtrKyrIOrxObject& notCopied, KyrBody*& output,
                           KyrListPtrKyrIOrxObject& neutral, double& x, double& y, double& z);

 private:
  double referenceAlong_ = -1.0;
  double referenceAgainst_ = 1.0;
};

/// The replay loader: the calculator rebuilt from the record `stream` through the operators'
/// run-time bridge, or null (after a null report) without factory, without its one input body
/// or its mobile faces, or when the bridge makes none.
KyrTopOperator* KyrLoadTopMaxIsoMoveCalculator(KyrOrxStream& stream);
