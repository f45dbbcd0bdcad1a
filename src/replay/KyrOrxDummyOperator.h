#pragma once

#include "KyrBodyFreezeMode.h"
#include "KyrTopOperator.h"

class KyrExtOrxReplay;
class KyrGeoFactory;
class KyrOrxVirtualMetaClass;
class KyrTopData;
class KyrUnicodeString;

/// A topological operator that stands for the recorded operator of a record file: it works on
/// the record's factory and topological data, and its run replays the recorded operator and
/// takes that operator's result body as its own. Made by KyrCreateDummyOperator.
class KyrOrxDummyOperator : public KyrTopOperator {
 public:
  /// Closes and releases the replay, then destroys the base.
  ~KyrOrxDummyOperator() override;

  /// The class's meta-class, over the meta-class of KyrTopOperator; made on first use.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// StaticMetaClass().
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// The replay of the record (not counted; null when none).
  KyrExtOrxReplay* GetReplay() const { return replay_; }

  /// Replays the record: runs the recorded operator (KyrExtOrxReplay::Run) and, when it is a
  /// topological operator with a result, makes that body the dummy's result. Answers 0 after a
  /// replay (whatever its status), 1 without replay. Errors of the replayed run go on to the
  /// caller.
  virtual int RunOperator();

 protected:
  friend KyrTopOperator* KyrCreateDummyOperator(const KyrUnicodeString& fileName);
  /// A dummy on `factory`, `data` and `mode`, holding `replay` (the dummy takes over the
  /// caller's reference).
  KyrOrxDummyOperator(KyrGeoFactory* factory, const KyrTopData& data, KyrBodyFreezeMode mode,
                      KyrExtOrxReplay* replay);

 private:
  KyrExtOrxReplay* replay_;
};

/// The dummy operator of the record file `fileName`: the file is read whole and its record
/// loaded (KyrExtOrxReplay::KyrLoadOrxReplay); answers the dummy (one reference for the
/// caller), or null for an empty name, a missing or unreadable file, a damaged record, a record
/// whose operator or factory is missing or whose operator is not topological. A refusal writes
/// its reason, with the file name, to KyrOrxOutput::GetErr(). The file is outside input: no
/// content of it makes this function fail otherwise.
KyrTopOperator* KyrCreateDummyOperator(const KyrUnicodeString& fileName);
