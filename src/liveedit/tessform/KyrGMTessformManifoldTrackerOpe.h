#pragma once

#include "KyrListTypes.h"
#include "KyrRawCollKyrULONG32.h"
#include "KyrTopOperator.h"

class KyrGMTessformManifoldTrackerImpl;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrOrxOperator;
class KyrOrxOutput;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrSoftwareConfiguration;
class KyrTopData;

/// The public manifold tracker: it holds its work (KyrGMTessformManifoldTrackerImpl) as its
/// extension. Its output is the journal of its topological data; it validates and checks
/// nothing of its own, and its record holds only the input.
class KyrGMTessformManifoldTrackerOpe : public KyrTopOperator {
 public:
  /// An operator on `factory` and `data` over `impl` (owned).
  KyrGMTessformManifoldTrackerOpe(KyrGeoFactory* factory, const KyrTopData& data,
                                  KyrGMTessformManifoldTrackerImpl* impl);
  ~KyrGMTessformManifoldTrackerOpe() override;

  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;
  /// "GMTessformManifoldTracker".
  static const char* GetDefaultOperatorId();
  const char* GetOperatorId() const override;
  /// The work, null after a null report when it cannot be had.
  KyrGMTessformManifoldTrackerImpl* GetImpl() const;

  bool IsRecordable() const override { return true; }
  void WriteInput(KyrOrxStream& stream) override;
  /// True without reading.
  bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;
  /// 0.
  int CheckOutput(KyrOrxOutput& out) override;
  /// Writes nothing.
  void WriteOutput(KyrOrxStream& stream);
  /// True without reading.
  bool ValidateOutput(KyrOrxStream& stream, KyrOrxOutput& out, int n);
  /// Nothing: the loader reads the input block itself.
  void ReadInput(KyrOrxStream& stream);
  /// True without reading.
  bool ReadReferenceOutput(KyrOrxStream& stream);
  void Dump(KyrOrxOutput& out) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
};

/// A tracker of `manifolds` through the journal of cell manifolds `journal`, from the bodies
/// `previous` to the bodies `current`. Null data, no body (the first current, else the first
/// previous) or a body without factory raise the invalid-internal-data error.
KyrGMTessformManifoldTrackerOpe* KyrCreateTessformManifoldTrackerOpe(
    KyrTopData* data, const KyrListPtrKyrBody& previous, const KyrListPtrKyrBody& current,
    const KyrOrxJournalList& journal, const KyrListPtrKyrManifold& manifolds);
/// The same, tracking the manifolds of `types` that own the journal's last cell manifolds.
KyrGMTessformManifoldTrackerOpe* KyrCreateTessformManifoldTrackerOpe(
    KyrTopData* data, const KyrListPtrKyrBody& previous, const KyrListPtrKyrBody& current,
    const KyrOrxJournalList& journal, const KyrRawCollKyrULONG32& types);

/// The whole cycle: the reports of the tracked manifolds land in `output`. 0, or 0x80004005
/// after flushing a KyrError raised inside.
long KyrGMTessformManifoldTracker(const KyrListPtrKyrBody& previous,
                                  const KyrListPtrKyrBody& current,
                                  const KyrOrxJournalList& journal,
                                  const KyrListPtrKyrManifold& manifolds,
                                  KyrSoftwareConfiguration* configuration,
                                  KyrOrxJournalList& output);
long KyrGMTessformManifoldTracker(const KyrListPtrKyrBody& previous,
                                  const KyrListPtrKyrBody& current,
                                  const KyrOrxJournalList& journal,
                                  const KyrRawCollKyrULONG32& types,
                                  KyrSoftwareConfiguration* configuration,
                                  KyrOrxJournalList& output);

/// The replay loader of the tracker.
KyrOrxOperator* KyrLoadGMTessformManifoldTracker(KyrOrxStream& stream);
