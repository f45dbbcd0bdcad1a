#pragma once

#include <ostream>

#include "KyrString.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrOrxVirtualMetaClass;
class KyrOrxOutput;
class KyrTopData;
class KyrTopQelCompliantJournalChecker;
class KyrUnicodeString;

/// The journal checker: a topological operator that judges the journal of cells of another
/// operator (or of a caller) against its declared input bodies and its result body, with the
/// Qel-compliant engine (the default) or the operator's own basic check, and throws
/// KyrTopOpInError "TopObInCheckJournal_ERR_4000" on a bad journal in throw mode or under the
/// test-scenario framework. Throw mode is process-wide: SetThrowOnError switches it on whatever its
/// argument, UnsetThrowOnError switches it off.
///
/// It is also the reference of a replay, holding the output that a recorded
/// run wrote (ReadTopOutput makes it): the reference result body, the journal of its
/// topological data and, through its extension, the expected error of a failed run
/// (KyrExtTopOperator::GetRefErrorInfo). It is never run. Its meta-class and operator
/// identifier are registered when the library is loaded.
/// Members are defined in src/replay/KyrTopCheckJournal_Reference.cpp.
class KyrTopCheckJournal : public KyrTopOperator {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The operator identifier, "TopCheckJournal".
  static const KyrString _OperatorId;

  /// The reference of `op` (the replayed operator, not owned; may be null) on `factory` with
  /// the topological data `data` read from the record and the recorded output body `output`
  /// (may be null, declared as its output: GetOutputBody), freeze mode Off. The journal of
  /// `data` becomes the reference's (GetJournal); the reference deletes it.
  KyrTopCheckJournal(KyrTopOperator* op, KyrGeoFactory* factory, const KyrTopData& data,
                     KyrBody* output);
  /// Deletes the journal read with the reference, the Qel checker and the report wrappers.
  ~KyrTopCheckJournal() override;

  /// The rules of SetJournalCheckOption: 0 name-dimension rule, 1 valid cell types, 2 only
  /// existing border cells (each makes the rule's anomalies errors), 3 full check.
  enum JournalCheckRule { kRuleNameDimension = 0, kRuleValidCellTypes = 1,
                          kRuleOnlyExistingBorderCells = 2, kRuleFullCheck = 3 };

  // KyrTopCheckJournal_Check.cpp
  /// A checker of `journal` (not owned) with `result` as its output body (may be null).
  KyrTopCheckJournal(KyrOrxJournalList* journal, KyrBody* result);
  /// A checker of `op`'s journal (not owned; may be null) on `factory` (null: the operator's)
  /// with the result `result` (null: the operator's output body) and a report: `featureName`
  /// (may be null), the report flag, the verdict and detail streams (may be null; with the
  /// verdict stream only, both reports go to it), the detailed-report and second-report flags,
  /// an ignored flag and the HTML flag.
  KyrTopCheckJournal(KyrTopOperator* op, KyrGeoFactory* factory, const KyrTopData& data,
                     KyrBody* result, const KyrUnicodeString* featureName, unsigned char report,
                     std::ostream* verdict, std::ostream* detail, unsigned char detailed,
                     unsigned char secondReport, unsigned char ignored, unsigned char html);
  /// Stores `value` in the option of `rule` in the check data (other rules are ignored).
  void SetJournalCheckOption(JournalCheckRule rule, unsigned char value);
  /// Throwing on a bad journal: on, whatever `on` holds (0 too); UnsetThrowOnError is the only
  /// way off.
  static void SetThrowOnError(int on);
  /// Throwing off.
  static void UnsetThrowOnError();
  /// Whether a checker is worth building: throw mode on, or the debug level "KyrTopCheckJournal"
  /// above 0.
  static unsigned char CheckOn();
  /// Judges the journal (the verdict is kept: JournalIsNotGood) and, on a bad journal, throws in
  /// throw mode or under the test-scenario framework. An error of either engine propagates.
  void Check();
  /// The last verdict: 0 good, non-zero bad.
  int JournalIsNotGood() const { return result_; }
  /// "TopCheckJournal".
  static const KyrString* GetDefaultOperatorId() { return &_OperatorId; }
  const char* GetOperatorId() const override { return _OperatorId.CastToCharPtr(); }

  /// Incremented by every checker built for a check (trace texts only).
  static int _ID;
  /// The throw mode.
  static unsigned char _ThrowOnError;

 protected:
  /// The verdict of the applicable engines, kept in the result. Not the platform's run: the
  /// checker is run through Check.
  virtual int Run();

 public:
  /// Makes the reference the owner of `factory`, the factory its objects were read into when
  /// no replay owns it: deleted with the reference, after the journal.
  void AdoptFactory(KyrGeoFactory* factory) { ownFactory_ = factory; }
  /// The operator whose output this is (null when none was given).
  KyrTopOperator* GetCheckedOperator() const { return checked_; }
  /// The class's meta-class.
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

 private:
  KyrTopOperator* checked_;
  KyrOrxJournalList* ownJournal_;
  KyrGeoFactory* ownFactory_ = nullptr;

  // KyrTopCheckJournal_Check.cpp
  void CreateQelCompliantJournalChecker();
  void UpdateQelCompliantJournalChecker();
  int RunQel();
  int RunNonQel();
  /// Wraps the report streams and fills the report fields of the check data.
  void InitReport(const KyrUnicodeString* featureName, unsigned char report, std::ostream* verdict,
                  std::ostream* detail, unsigned char detailed, unsigned char secondReport);
  /// Takes the factory and the output body of the checked operator when none was given.
  void InitOperatorAndResult(KyrGeoFactory* factory, KyrBody* result);
  /// Writes to the standard output a trace line naming this checker by _ID: "\n", then
  /// "KyrTopCheckJournal number " and _ID, then " : " and `text` when one is given, then "\n\n".
  void DumpTracesDebug(const char* text);
  friend class KyrTopCheckJournalTestPeer;

  /// What the checker owns for its checks: the Qel checker and the report wrappers. Deleting it
  /// first forgets, in the check data, the outputs that are these wrappers.
  struct Owned {
    KyrTopCheckJournal* owner = nullptr;
    KyrTopQelCompliantJournalChecker* qel = nullptr;
    KyrOrxOutput* verdictOutput = nullptr;
    KyrOrxOutput* detailOutput = nullptr;
    ~Owned();
  };

  int result_ = 0;
  unsigned char qelCompliant_ = 1;
  unsigned char html_ = 0;
  Owned owned_{this};
};
