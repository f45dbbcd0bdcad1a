#pragma once

#include <ostream>
#include <vector>

#include "KyrExtTopOperator.h"
#include "KyrListTypes.h"
#include "KyrString.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdTypes.h"

class KyrBody;
class KyrCheckDiagnosis;
class KyrCheckDiagnosisList;
class KyrGeoFactory;
class KyrOrxNoxScaleManager;
class KyrOrxOutput;
class KyrTopData;
class KyrOrxStream;
class KyrRawCollint;
class KyrSubdArrayVqShellP;
class KyrVqBody;
class KyrVqShell;

/// The extension of every checker: the state of one check of a body. It holds the engine's check
/// parameters (full-check mode, tolerance, diagnosis mode and list, the result body), the body
/// to check, the logical result and the result read from a reference record, and does the common
/// start of a run. The concrete checkers derive from it and add their own inputs and run.
///
/// Modes and results are the engine's three-valued flags (TRUE 1, FALSE -1, unset 2).
///
/// Errors (the engine's internal error 0x2000d): a null factory or body at construction, a
/// missing operator, factory or session parameters at run, a second run, a missing diagnosis
/// list when counting or indexing diagnoses, an index out of range. The base topological result
/// is the internal error 0x20002.
class KyrVqChecker : public KyrExtTopOperator {
 public:
  /// The extension checking `body` (required) on `factory` (required): diagnosis mode FALSE,
  /// full-check mode TRUE, the factory's resolution as tolerance, logical and reference results
  /// unset, and a new body of the factory as result body.
  KyrVqChecker(KyrGeoFactory* factory, KyrBody* body);
  /// Takes the result body out of the factory unless it was given out, then frees the check
  /// parameters (with the diagnosis list). The operator's factory must exist (0x2000d).
  ~KyrVqChecker() override;

  /// "KyrCheckerCore".
  static const KyrString _OperatorId;
  const char* GetOperatorId() const override;

  /// Runs the check inside a subdivision session of its own (kind FALSE, option 1): the
  /// session is closed with the error of a failed check, which goes on to the caller. Answers
  /// what Run answers.
  int RunOperator() override;
  /// The check itself. The base form is the common start of every run (see the class
  /// comment of the concrete checkers): it makes the session parameters ready and marks the
  /// run done; a second run is the internal error. Answers 0.
  virtual int Run();

  /// The body to check, as its public interface (null when none).
  KyrBody* GetBodyToCheck() const;
  KyrBody* GetBodyToCheckItf() const { return GetBodyToCheck(); }
  /// Its implementation.
  KyrVqBody* GetVqBodyToCheck() const { return bodyToCheck_; }
  /// The check parameters.
  KyrSubdCheckParameters* GetCheckParameters() { return &parameters_; }
  /// The diagnosis list of the check parameters, null while diagnoses are not collected.
  KyrCheckDiagnosisList* GetCheckDiagnosisList() const;
  /// The diagnoses of that list, null without list.
  KyrListPtrKyrCheckDiagnosis* GetDiagnosisList() const;
  /// Number of diagnoses; no list is the internal error.
  int GetNbDiagnoses() const;
  /// The diagnosis at 0-based `index`; no list or an index out of range is the internal error.
  const KyrCheckDiagnosis* GetDiagnosis(int index) const;

  KyrSubdBoolean GetDiagnosisMode() const { return diagnosisMode_; }
  /// Stores `mode` and gives it to the check parameters (TRUE makes the list once).
  void SetDiagnosisMode(KyrSubdBoolean mode);
  KyrSubdBoolean GetFullCheckMode() const { return parameters_.GetFullCheckMode(); }
  KyrSubdBoolean IsFullCheckMode() const { return GetFullCheckMode(); }
  void SetFullCheckMode(KyrSubdBoolean mode) { parameters_.SetFullCheckMode(mode); }
  double GetTolerance() const { return parameters_.GetTolerance(); }
  void SetTolerance(double tolerance) { parameters_.SetTolerance(tolerance); }
  KyrSubdBoolean GetLogicalResult() const { return logicalResult_; }
  void SetLogicalResult(KyrSubdBoolean result) { logicalResult_ = result; }
  KyrSubdBoolean GetReferenceResult() const { return referenceResult_; }
  void SetReferenceResult(KyrSubdBoolean result) { referenceResult_ = result; }
  KyrSubdBoolean GetStabilizeConfusion() const { return stabilizeConfusion_; }
  void SetStabilizeConfusion(KyrSubdBoolean flag) { stabilizeConfusion_ = flag; }
  KyrSubdBoolean IsRunDone() const { return runDone_; }
  /// The result body of the check parameters.
  KyrVqBody* GetResultBody() const { return parameters_.GetResultBody(); }

  /// The body a checker builds as its topological result. The base form is the internal error
  /// 0x20002.
  virtual KyrVqBody* GetTopologicalResult();
  /// The cells a checker of a chosen set checks. The base form is the internal error 0x2000d.
  virtual unsigned char GetEffectiveCheckCells(KyrListPtrKyrCell& cells, unsigned short dimension);
  /// Links the extension to its operator.
  void SetTopOperator(KyrTopOperator* op);

  // Records (KyrVqChecker_Record.cpp).
  /// The operator's common input, then "iVersion" 1, "DiagnosisMode", "StabilizeConfusion" and
  /// "FullCheckMode" (shorts) in one record.
  void WriteInput(KyrOrxStream& stream) override;
  /// Nothing of its own here; the concrete checkers declare their inputs and then complete the
  /// declaration through their operator.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// Whether the checker may be recorded: true.
  virtual bool IsRecordable() const { return true; }
  /// The output record of a checker: logical result, topological result, diagnoses.
  virtual void WriteOutput(KyrOrxStream& stream);
  /// Reads a reference output record; answers whether it could.
  virtual unsigned char ReadReferenceOutput(KyrOrxStream& stream);
  /// Compares the run with the reference read from `stream`; answers whether they match.
  virtual unsigned char ValidateOutput(KyrOrxStream& stream, KyrOrxOutput& out, int n);
  /// Dumps the reference output of `stream`: nothing here.
  virtual void DumpOutput(KyrOrxStream& stream, KyrOrxOutput& out, int n);
  using KyrExtTopOperator::DumpOutput;
  /// Nothing: a checker's output is its record, dumped by the form above.
  void DumpOutput(KyrOrxOutput&) override {}
  /// 0: a checker makes no body and keeps no journal, so the extension's output checks of a
  /// replay have nothing to find missing.
  int CheckOutput(KyrOrxOutput&) override { return 0; }
  /// The checker's dump: the common one, its diagnoses and its modes.
  void Dump(KyrOrxOutput& out) override;
  /// The same dump on a standard stream.
  void Dump(std::ostream& stream);
  /// Reads the common section of a checker's record, then its input record into the three
  /// modes (a version other than 1 is a null report and the reading goes on).
  static void LoadInOutput(KyrOrxStream& stream, KyrGeoFactory*& factory, KyrTopData& data,
                           KyrBodyFreezeMode& mode, KyrSubdBoolean& diagnosisMode,
                           KyrSubdBoolean& stabilizeConfusion, KyrSubdBoolean& fullCheckMode,
                           KyrListPtrKyrIOrxObject& first, KyrListPtrKyrIOrxObject& second,
                           KyrBody*& body, KyrOrxNoxScaleManager* scale);

 protected:
  /// The result body given out to a caller: -1 until then.
  int resultGivenOut_ = -1;

  // Self-intersection services for derived checkers (KyrVqChecker_SelfIntersection.cpp): each
  // runs an intersection checker on the body to check as a sub-checker and takes its findings
  // over as diagnoses of this checker. 1 when the check ran and found nothing; 0 when it found
  // something, could not run or had nothing to check.
  /// Crossings of the faces of the body's shells (message 31); asks GetEffectiveCheckCells.
  unsigned char CheckSelfIntersectionShell();
  /// Self-crossings of the body's wires and of the p-curves of their edges (message 33).
  unsigned char CheckSelfIntersectionWire();

  /// The shells of a check limited to `shell`: `shell` alone, added to `shells` (one that does
  /// not lie in the body to check is the internal error 0x2000d), or, with a null `shell`,
  /// every shell of the body to check.
  void GetShellsToCheck(KyrVqShell* shell, KyrSubdArrayVqShellP& shells) const;

 private:
  KyrSubdCheckParameters parameters_;
  KyrSubdBoolean diagnosisMode_ = KyrSubdBooleanFalse;
  KyrVqBody* referenceTopologicalResult_ = nullptr;
  KyrVqBody* bodyToCheck_ = nullptr;
  KyrSubdBoolean logicalResult_ = KyrSubdBooleanUnset;
  KyrSubdBoolean referenceResult_ = KyrSubdBooleanUnset;
  KyrSubdBoolean runDone_ = KyrSubdBooleanFalse;
  KyrSubdBoolean stabilizeConfusion_ = KyrSubdBooleanFalse;
  // The diagnoses read from a reference record, and the versions read with each; the
  // diagnoses live until the validation that read them ends, the versions with the checker.
  std::vector<KyrCheckDiagnosis*> referenceDiagnoses_;
  std::vector<KyrRawCollint*> referenceVersions_;
  void ClearReferenceDiagnoses();
};
