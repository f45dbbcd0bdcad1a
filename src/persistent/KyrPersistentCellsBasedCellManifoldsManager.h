#pragma once

#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrCellManifoldsManagerOpe.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrAutoBaseThreadContext;
class KyrBoneFollowerPersistentFaceStructure;
class KyrCellFollower;
class KyrCellManifoldGroupCarrier;
class KyrOrxOutput;
class KyrOrxStream;
class KyrPersistentBody;
class KyrPersistentCellFactory;
class KyrPersistentCellInfra;
class KyrPersistentCellsJournal;
class KyrRawCollint;
class KyrTopData;
class KyrTopOperator;

/// The extension of the cells-based cell-manifolds manager's operator: the manager of the
/// declarative representation that follows cells through their persistent cells and the
/// journal of persistent cells rather than through a modeler journal. It holds the output
/// persistent body's factory, the infrastructure's thread context, the journal of persistent
/// cells and the feature-follower structures it hands to the group carriers it makes (none of
/// them owned).
class KyrPersistentCellsBasedCellManifoldsManagerImpl : public KyrCellManifoldsManagerImpl {
 public:
  KYR_DECLARE_POOL();
  KyrPersistentCellsBasedCellManifoldsManagerImpl(KyrPersistentCellInfra& infra,
                                                  const KyrTopData& data,
                                                  const KyrListPtrKyrPersistentBody& inputs,
                                                  KyrPersistentBody& output,
                                                  KyrPersistentCellsJournal* journal,
                                                  KyrCellManifoldsManager* manager,
                                                  const KyrRawCollint* copyModes);
  ~KyrPersistentCellsBasedCellManifoldsManagerImpl() override;

  /// The extended operator's input section, then version 1 and the manager's own section.
  void WriteInput(KyrOrxStream& stream) override;
  /// The extended operator's dump, then the operator's name between rules.
  void Dump(KyrOrxOutput& out) override;
  /// A persistent-cell follower from the input persistent bodies to the output one.
  KyrCellFollower* CreateCellFollower(bool onlyThroughModifyOrders) override;
  /// A carrier that receives the pattern and offset structures that are set.
  KyrCellManifoldGroupCarrier* CreateCellManifoldGroupCarrier() override;

  const KyrAutoBaseThreadContext* GetThreadContext() const { return threadContext_; }
  void SetPatternStructure(KyrBoneFollowerPersistentFaceStructure* s) { patternStructure_ = s; }
  void SetOffsetStructure(KyrBoneFollowerPersistentFaceStructure* s) { offsetStructure_ = s; }
  KyrBoneFollowerPersistentFaceStructure* GetPatternStructure() const { return patternStructure_; }
  KyrBoneFollowerPersistentFaceStructure* GetOffsetStructure() const { return offsetStructure_; }

 private:
  KyrPersistentCellFactory* factory_ = nullptr;
  const KyrAutoBaseThreadContext* threadContext_ = nullptr;
  KyrPersistentCellsJournal* journal_ = nullptr;
  KyrBoneFollowerPersistentFaceStructure* patternStructure_ = nullptr;
  KyrBoneFollowerPersistentFaceStructure* offsetStructure_ = nullptr;
};

/// The operator of the cells-based manager; its runs are never recorded.
class KyrPersistentCellsBasedCellManifoldsManagerOpe : public KyrCellManifoldsManagerOpe {
 public:
  KyrPersistentCellsBasedCellManifoldsManagerOpe(KyrGeoFactory* factory, const KyrTopData* data,
                                                 KyrPersistentCellsBasedCellManifoldsManagerImpl* impl);
  ~KyrPersistentCellsBasedCellManifoldsManagerOpe() override;
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;
  /// "KyrPersistentCellsBasedCellManifoldsManagerOperator" (one text for every operator).
  const char* GetOperatorId() const override;
  bool IsRecordable() const override;
  /// The extension as the cells-based one; null (after a null report) otherwise.
  KyrPersistentCellsBasedCellManifoldsManagerImpl* GetPersistentImpl() const;
};

/// The public cells-based manager: it owns its operator, its topological data and the modeler
/// journal it makes on the infrastructure's configuration. Without operator (its creation
/// failed) the members that need it raise the invalid-internal-data error.
class KyrPersistentCellsBasedCellManifoldsManager : public KyrCellManifoldsManager {
 public:
  KYR_DECLARE_POOL();
  KyrPersistentCellsBasedCellManifoldsManager(KyrPersistentCellInfra& infra,
                                              KyrListPtrKyrPersistentBody& inputs,
                                              KyrPersistentBody& output,
                                              KyrPersistentCellsJournal* journal,
                                              const KyrRawCollint* copyModes);
  ~KyrPersistentCellsBasedCellManifoldsManager() override;

  /// The infrastructure's thread context (83 without operator, 85 for an operator of another
  /// kind).
  const KyrAutoBaseThreadContext& GetThreadContext() const;
  /// The structures handed to the group carriers (67, 75 without operator); null clears.
  void SetPatternStructure(KyrBoneFollowerPersistentFaceStructure* structure);
  void SetOffsetStructure(KyrBoneFollowerPersistentFaceStructure* structure);
};

/// A new operator of the cells-based manager (null after a null report without data or
/// factory).
KyrPersistentCellsBasedCellManifoldsManagerOpe* KyrCreatePersistentCellsBasedCellManifoldsManagerOpe(
    KyrPersistentCellInfra& infra, KyrTopData* data, KyrListPtrKyrPersistentBody& inputs,
    KyrPersistentBody& output, KyrPersistentCellsJournal* journal, KyrCellManifoldsManager* manager,
    const KyrRawCollint* copyModes);

/// The replay loader: it reads the record and answers null (no operator is rebuilt).
KyrTopOperator* KyrLoadPersistentCellsBasedCellManifoldsManagerOperator(KyrOrxStream& stream);
