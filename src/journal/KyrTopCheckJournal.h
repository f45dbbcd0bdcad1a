#pragma once

#include "KyrString.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrOrxVirtualMetaClass;
class KyrTopData;

/// The journal check operator: the reference of a replay, holding the output that a recorded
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
  /// Deletes the journal read with the reference.
  ~KyrTopCheckJournal() override;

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
};
