#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrTopData;

/// The operator that numbers the items of a journal (KyrOrxJournalInfo) so that the edges and
/// faces created or modified together and lying in one G1 propagation share one number, while
/// separate propagations get separate numbers. The journal worked on is the one the builder
/// made from the body (BuildJournalFromBody) or, when it made none, the operator's journal. The
/// work is the implementation's (KyrTopSharpnessJournalInfoBuilderOrx).
class KyrTopSharpnessJournalInfoBuilder : public KyrTopOperator {
 public:
  /// 0: the numbering continues after the numbers the journal already carries.
  using KyrJournalInfoInitMode = int;

  ~KyrTopSharpnessJournalInfoBuilder() override;

  /// Makes the builder's own journal from the body: the creation of every reportable cell of
  /// the body's two highest dimensions.
  virtual void BuildJournalFromBody() = 0;
  /// The journal made by BuildJournalFromBody (null when none); the builder keeps it.
  virtual KyrOrxJournalList* GetBuiltJournal() = 0;

 protected:
  /// An operator on `factory` with `data`, freeze mode 1 and no extension object; the other
  /// arguments are the implementation's.
  KyrTopSharpnessJournalInfoBuilder(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body,
                                    KyrJournalInfoInitMode mode, int start, int increment,
                                    double value);
};

/// The sharpness journal information builder of `body` on `data` (the factory is the body's),
/// numbering from `start` by `increment` under `mode`. A missing data or body is reported to the
/// null report and gives null.
KyrTopSharpnessJournalInfoBuilder* KyrCreateSharpnessJournalInfoBuilder(
    KyrTopData* data, KyrBody* body, KyrTopSharpnessJournalInfoBuilder::KyrJournalInfoInitMode mode,
    int start, int increment, double value);
