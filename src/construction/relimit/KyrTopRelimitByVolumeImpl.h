#pragma once

#include "KyrString.h"
#include "KyrTopRelimitByVolume.h"

class KyrOrxJournalList;
class KyrOrxOutput;
class KyrTopCheckJournal;
class KyrOrxStream;
class KyrTopRelimitByVolumeOrx;

/// The implementation of the relimitation by a volume: every option and result call goes to its
/// extension, KyrTopRelimitByVolumeOrx (reached through the operator's extension pointer, or
/// the one the platform supplies when it is null).
class KyrTopRelimitByVolumeImpl : public KyrTopRelimitByVolume {
 public:
  /// The operator identifier, "KyrTopRelimitByVolume".
  static const KyrString _OperatorId;

  /// The implementation on `factory` with `data`, running `extension`.
  KyrTopRelimitByVolumeImpl(KyrGeoFactory* factory, const KyrTopData* data,
                            KyrTopRelimitByVolumeOrx* extension);

  /// "KyrTopRelimitByVolume".
  static const char* GetDefaultOperatorId();
  const char* GetOperatorId() const override;

  bool GetCheckJournal() override;
  int GetSelectionType() override;
  void SetCheckJournal(bool check) override;
  void SetSelectionType(int type) override;
  KyrTopRelimitByVolumeContextForFastRun* GetTopRelimitByVolumeContextForFastRun(
      bool current) override;
  /// Sets the computation of boundary (selection types 8 to 15 accepted).
  virtual void SetComputationOfBoundary(bool on);
  /// Sets the journal mode (1: the strict journal options).
  virtual void SetJournalMode(int mode);

  /// Sets whether the operator runs once only.
  void SetOneRunOnly(bool on);
  void SetBodyToRelimit(KyrBody* body);
  KyrBody* GetBodyToRelimit();
  void SetSolidBody(KyrBody* body);
  KyrBody* GetSolidBody();

  /// The result of the last run, its journal copied into `journal` (see the extension).
  KyrBody* GetResult(KyrOrxJournalList*& journal) override;
  /// The result of the last run.
  KyrBody* GetResult() override;

  /// The operator's step of the platform's run: the extension's RunOperator.
  int RunOperator();

  /// Declares the body to relimit (kind 33) and the solid (kind 32).
  void RequireDefinitionOfInputAndOutputObjects() override;
  bool IsRecordable() const override { return true; }
  /// The common operator record, then a header block with the relimit record version 3 and the
  /// option record.
  void WriteInput(KyrOrxStream& stream) override;

  // KyrTopRelimitByVolumeImpl_Record.cpp
  /// The common output record, written with the extension's run journal in place of the
  /// operator's journal (the operator's is put back after).
  void WriteTopOutput(KyrOrxStream& stream) override;
  /// Unless the extension runs once only, its result becomes the operator's and, in journal
  /// mode 0, its run journal goes into the operator's journal (a copy inserted when the operator
  /// has one, the journal itself otherwise); without result or in another journal mode,
  /// success (0) with no check; otherwise the common check. No extension: a null report and 2.
  int CheckOutput(KyrOrxOutput& out) override;
  /// The extension's result (when there is one) becomes the operator's and its run journal goes
  /// into the operator's journal as in CheckOutput; then the common validation.
  bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;

  /// The extension (made by the platform when the pointer is null).
  KyrTopRelimitByVolumeOrx* Ext();
};
