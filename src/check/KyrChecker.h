#pragma once

#include <ostream>

#include "KyrListTypes.h"
#include "KyrSubdTypes.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrCheckDiagnosis;
class KyrCheckDiagnosisList;
class KyrGeoFactory;
class KyrOrxOutput;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrTopData;
class KyrVqChecker;

/// The public operator of every checker: callers make one with a creation function, set its
/// modes and inputs, run it and read its logical result and diagnoses. Everything forwards to
/// the extension (KyrVqChecker or a class derived from it), which the creation function attaches;
/// the operator is never without it.
///
/// The single-byte booleans of the modes and results are 1 (TRUE) and 0 (FALSE): reading a mode
/// or result that is neither (unset, unknown) and setting any other value are the engine's
/// internal error 0x2000d.
class KyrChecker : public KyrTopOperator {
 public:
  /// An operator on `factory` with `data`, freeze mode 1, owning `extension`.
  KyrChecker(KyrGeoFactory* factory, KyrTopData* data, KyrVqChecker* extension);
  ~KyrChecker() override;

  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The same meta-class.
  static const KyrOrxVirtualMetaClass* KyrChecker_MetaClass() { return StaticMetaClass(); }
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;
  /// The extension's identifier.
  const char* GetOperatorId() const override;

  /// The extension (the internal error 0x2000d when it is missing or not a checker's).
  KyrVqChecker* GetCheckerExtensible() const;

  /// The body to check, as its public interface.
  KyrBody* GetBodyToCheck() const;
  /// The diagnosis list, null while diagnoses are not collected.
  KyrCheckDiagnosisList* GetCheckDiagnosisList() const;
  /// Number of diagnoses; without list the internal error.
  int GetNbDiagnoses() const;
  /// The diagnosis at 0-based `index`; out of range or without list the internal error.
  const KyrCheckDiagnosis* GetDiagnosis(int index) const;
  unsigned char GetDiagnosisMode() const;
  unsigned char GetFullCheckMode() const;
  /// 1 when the check answered TRUE, 0 for FALSE; unset is the internal error.
  unsigned char GetLogicalResult() const;
  /// The tolerance of the check.
  double GetTolerance() const;
  void SetDiagnosisMode(unsigned char mode);
  void SetFullCheckMode(unsigned char mode);
  void SetStabilizeConfusion(unsigned char flag);

  /// The topological result of the extension, as its public interface; null when none.
  KyrBody* GetResult() override;
  using KyrTopOperator::GetResult;

  // Records and dumps, forwarded to the extension.
  bool IsRecordable() const override;
  void WriteInput(KyrOrxStream& stream) override;
  /// The common output, then the extension's output record.
  void WriteTopOutput(KyrOrxStream& stream) override;
  /// The extension's comparison of the run with the reference read from `stream`.
  unsigned char ValidateOutput(KyrOrxStream& stream, KyrOrxOutput& out, int n);
  /// The extension's dump of the reference output in `stream`.
  void DumpOutput(KyrOrxStream& stream, KyrOrxOutput& out, int n);
  void DumpOutput(KyrOrxOutput& out) override;
  void Dump(KyrOrxOutput& out) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The extension's dump on a standard stream.
  void Dump(std::ostream& stream) const;

 protected:
  /// The single-byte form of a mode or result; neither TRUE nor FALSE is the internal error.
  static unsigned char ToByte(int value);
  /// The three-valued form of a single-byte boolean; neither 1 nor 0 is the internal error.
  static KyrSubdBoolean FromByte(unsigned char value);
};
