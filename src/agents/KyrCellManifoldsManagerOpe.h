#pragma once

#include "KyrDRepOperator.h"
#include "KyrListTypes.h"

class KyrBody;
class KyrCellManifoldsManager;
class KyrCellManifoldsManagerImpl;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrSoftwareConfiguration;
class KyrTopData;

/// The operator of the cell-manifolds manager: the platform operator that runs its extension
/// object, the KyrCellManifoldsManagerImpl, which holds the state and does the work. Made by the
/// KyrCreateCellManifoldsManagerOpe functions; reference counted.
class KyrCellManifoldsManagerOpe : public KyrDRepOperator {
 public:
  /// Over `impl`, whose reference the operator takes.
  KyrCellManifoldsManagerOpe(KyrGeoFactory* factory, const KyrTopData* data,
                             KyrCellManifoldsManagerImpl* impl);
  ~KyrCellManifoldsManagerOpe() override;

  /// Made once, on first request, over the meta-class of the operator base.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;
  /// "CellManifoldsManagerOperator".
  const char* GetOperatorId() const override;

  /// The implementation (required from the operator when missing); null (after a null report)
  /// when none can be had.
  KyrCellManifoldsManagerImpl* GetImpl() const;

  // Members the public manager and the replay reach through the operator.
  void SetLocalJournalList(KyrOrxJournalList* journal);
  KyrOrxJournalList* GetLocalJournalList() const;
  void CleanLocalJournalList();
  void SetLocalNoLiveBodyChecker(bool value);
  void SetLocalGroupMode(bool value);
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const override;

  // Record and replay.
  bool IsRecordable() const override { return true; }
  /// The implementation's record (KyrCellManifoldsManagerImpl::WriteInput).
  void WriteInput(KyrOrxStream& stream) override;
};

/// The operator with the implementation's own public manager; factory, data and output body are
/// required. Null (after a null report) when one is missing.
KyrCellManifoldsManagerOpe* KyrCreateCellManifoldsManagerOpe(KyrGeoFactory* factory,
                                                             const KyrTopData* data,
                                                             const KyrListPtrKyrBody& copyInputs,
                                                             const KyrListPtrKyrBody& noCopyInputs,
                                                             KyrBody* output);
/// The operator of `manager` on the operator journal `journal` (not owned); factory and data
/// are required, the output body may be null.
KyrCellManifoldsManagerOpe* KyrCreateCellManifoldsManagerOpe(
    KyrGeoFactory* factory, const KyrTopData* data, const KyrListPtrKyrBody& copyInputs,
    const KyrListPtrKyrBody& noCopyInputs, KyrBody* output, KyrOrxJournalList* journal,
    KyrCellManifoldsManager* manager);
/// The same without no-copy inputs.
KyrCellManifoldsManagerOpe* KyrCreateCellManifoldsManagerOpe(KyrGeoFactory* factory,
                                                             const KyrTopData* data,
                                                             const KyrListPtrKyrBody& copyInputs,
                                                             KyrBody* output,
                                                             KyrOrxJournalList* journal,
                                                             KyrCellManifoldsManager* manager);
/// The operator of `manager` without inputs; the implementation owns an operator journal of its
/// own. Factory, data and output body are required.
KyrCellManifoldsManagerOpe* KyrCreateCellManifoldsManagerOpe(KyrGeoFactory* factory,
                                                             const KyrTopData* data,
                                                             KyrBody* output,
                                                             KyrCellManifoldsManager* manager);
