#pragma once

#include "KyrExtTopOperator.h"
#include "KyrTopClashOperator.h"

class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;
class KyrTopCheckJournal;

/// The extension of the clash operator: the two operands, the options, the answer, and the
/// intersection body with its journal when one was asked for.
///
/// A run clears the taken flag, removes the previous result from the factory (also when the
/// caller took it) and deletes the previous journal. It works on a fresh journal and a boolean
/// toolbox of its own inside a subdivision session; with the test-only option it asks the
/// toolbox's clash test, otherwise it intersects the bodies. Without a result the journal is
/// deleted; with one, the journal's outputs are corrected against the two operands. On an error
/// the result and the journal are dropped and the error goes on.
class KyrTopClashOperatorExt : public KyrExtTopOperator {
 public:
  /// Before a run, 1 clash, -1 no clash.
  static constexpr int kAnswerUnset = 2;

  /// An extension for the clash of `first` and `second` (not owned).
  KyrTopClashOperatorExt(KyrBody* first, KyrBody* second);
  /// Removes a result not taken from its factory, forgets the bodies and deletes the journal.
  ~KyrTopClashOperatorExt() override;
  KyrTopClashOperatorExt(const KyrTopClashOperatorExt&) = delete;
  KyrTopClashOperatorExt& operator=(const KyrTopClashOperatorExt&) = delete;

  /// The run (see the class comment); answers 0. Without factory, either body or a
  /// configuration: a null report, 0, and the answer stays unset.
  int RunOperator() override;

  void SetTestOnly(bool testOnly) { _TestOnly = testOnly ? 1 : 0; }
  bool GetTestOnly() const { return _TestOnly != 0; }
  void SetClashMode(unsigned char mode) { _ClashMode = mode; }
  unsigned char GetClashMode() const { return _ClashMode; }
  /// The stored answer: 2 before a run, then 1 or -1.
  int GetClashAnswerValue() const { return _ClashAnswer; }
  /// Marks the result taken and, when a journal exists and `callerJournal` is given, inserts a
  /// copy of the journal in it; answers the result.
  KyrBody* TakeResult(KyrOrxJournalList* callerJournal);
  KyrBody* GetIntersection() const { return _Result; }
  KyrOrxJournalList* GetClashJournal() const { return _Journal; }
  KyrBody* GetFirstBody() const { return _Body1; }
  KyrBody* GetSecondBody() const { return _Body2; }

  /// The inputs of the record: one list holding the first body and one holding the second,
  /// when either exists.
  void ReadInputBodies(KyrListPtrKyrBody& copyBodies, KyrListPtrKyrBody& noCopyBodies) override;

 private:
  void DropResult();
  void DropJournal();

  KyrBody* _Body1 = nullptr;
  KyrBody* _Body2 = nullptr;
  KyrBody* _Result = nullptr;
  KyrOrxJournalList* _Journal = nullptr;
  unsigned char resultTaken_ = 0;
  unsigned char _TestOnly = 1;
  unsigned char _ClashMode = 1;
  int _ClashAnswer = kAnswerUnset;
};

/// The clash operator made by KyrCreateTopClashOperator: forwards its options and answer to
/// the extension, and hands the extension's result over in GetResult.
class KyrTopClashOperatorImpl : public KyrTopClashOperator {
 public:
  KyrTopClashOperatorImpl(KyrGeoFactory* factory, const KyrTopData& data, KyrBody* first,
                          KyrBody* second);
  ~KyrTopClashOperatorImpl() override;

  void SetTestOnly(bool testOnly) override { Extension().SetTestOnly(testOnly); }
  void SetClashMode(unsigned char mode) override { Extension().SetClashMode(mode); }
  bool GetClashAnswer() override;
  /// Marks the result taken, copies the run's journal into the caller's journal when both
  /// exist, and answers the intersection body (null after a test-only run).
  KyrBody* GetResult() override;

  KyrTopClashOperatorExt& Extension() const;

  // KyrTopClashOperator_Record.cpp
  /// "KyrTopClash".
  static const char* GetDefaultOperatorId();
  const char* GetOperatorId() const override;
  bool IsRecordable() const override { return true; }
  /// Both bodies as inputs used as they are (kind 32), only when both exist; then the common
  /// definition.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The common input record, then a header block: "iVersion" 3, the test-only flag and the
  /// volume-inclusion flag (the clash mode is not 0).
  void WriteInput(KyrOrxStream& stream) override;
  /// The common output record, then a header block with the answer (true for a clash).
  void WriteTopOutput(KyrOrxStream& stream) override;
  /// The common reading, then the recorded answer, kept as the reference answer.
  KyrTopCheckJournal* ReadTopOutput(KyrOrxStream& stream) override;
  /// False, writing nothing, when the answer differs from the reference answer; then true for a
  /// test-only operator, else the common validation.
  bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;
  /// 0 for a test-only operator, else the common check.
  int CheckOutput(KyrOrxOutput& out) override;
  void Dump(KyrOrxOutput& out) override;
  void DumpOutput(KyrOrxOutput& out) override;
  /// The answer read from an output record (false before).
  bool GetReferenceAnswer() const { return referenceAnswer_ != 0; }

 private:
  /// The answer of the last run; before a run, as GetClashAnswer, a null report and false.
  bool Answer() const;
  unsigned char referenceAnswer_ = 0;
};
