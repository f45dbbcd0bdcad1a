#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrCellManifoldGroupExtTopOperator;
class KyrCellManifoldGroupLayer;
class KyrExtOrxReplay;
class KyrGeoFactory;
class KyrManifoldAttribute;
class KyrOrxJournalList;
class KyrOrxOperator;
class KyrOrxOutput;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrTopData;

/// The recordable operator that edits the cell-manifold groups of one live body in one layer:
/// it creates groups from cell manifolds (with types, context cell manifolds and a feature
/// attribute) or from child groups, adds or takes out cell manifolds and child groups, and
/// removes groups (alone or with all their descendants). Every member forwards to the extension
/// (KyrCellManifoldGroupExtTopOperator), which holds the requests and does the work; a missing
/// extension goes to the null report and the call has no effect.
///
/// Unless the input live body is declared modifiable, the result is a new body made live by a
/// cell-manifold manager run; with a modifiable input, the groups are edited in place and the
/// result is the input body. The run answers 0, or 1 when the requests are inconsistent (a group
/// outside the layer, a leaf already grouped, a son that already has a parent, nothing to group);
/// missing internal objects raise the invalid-internal-data error "TopOpInAllTopo_ERR_7505".
class KyrCellManifoldGroupOperator : public KyrTopOperator {
 public:
  /// An operator on `factory` with `data`, the freeze mode 1 and `extension` (owned).
  KyrCellManifoldGroupOperator(KyrGeoFactory* factory, const KyrTopData& data,
                               KyrCellManifoldGroupExtTopOperator* extension);
  ~KyrCellManifoldGroupOperator() override;

  /// The class's meta-class, made once over that of KyrTopOperator.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  static const KyrOrxVirtualMetaClass* KyrCellManifoldGroupOperator_MetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;
  /// "CellManifoldGroupOperator".
  const char* GetOperatorId() const override;

  // Requests (see the extension).
  void AddGroup(const KyrListPtrKyrCellManifold& leaves, const KyrListPtrKyrCellManifoldGroup& sons);
  void AddGroup(const KyrListPtrKyrCellManifold& leaves, const KyrListValShort* types,
                const KyrListPtrKyrCellManifold* contexts, const KyrListValShort* contextTypes,
                KyrManifoldAttribute* attribute);
  void AddGroup(const KyrListPtrKyrCellManifold& leaves, KyrManifoldAttribute* attribute);
  /// A group from sons only: an empty leaf list with the sons.
  void AddGroup(const KyrListPtrKyrCellManifoldGroup& sons);
  void AddElementToGroup(KyrCellManifoldGroup* group, KyrCellManifold* manifold);
  void AddElementToGroup(KyrCellManifoldGroup* group, const KyrListPtrKyrCellManifold& manifolds);
  void AddElementToGroup(KyrCellManifoldGroup* group, KyrCellManifoldGroup* son);
  void AddElementToGroup(KyrCellManifoldGroup* group, const KyrListPtrKyrCellManifoldGroup& sons);
  void RemoveElementFromGroup(KyrCellManifoldGroup* group, KyrCellManifold* manifold);
  void RemoveElementFromGroup(KyrCellManifoldGroup* group,
                              const KyrListPtrKyrCellManifold& manifolds);
  void RemoveElementFromGroup(KyrCellManifoldGroup* group, KyrCellManifoldGroup* son);
  void RemoveElementFromGroup(KyrCellManifoldGroup* group,
                              const KyrListPtrKyrCellManifoldGroup& sons);
  /// Removes `group`, reported deleted in the group journal.
  void RemoveGroup(KyrCellManifoldGroup* group);
  void RemoveGroup(const KyrListPtrKyrCellManifoldGroup& groups);
  void RemoveGroupWithAllChildren(KyrCellManifoldGroup* group);
  void InputLiveBodyIsModifiable();
  void SetAllowRecursivity(bool allow);
  void ClearInputs();
  /// Copies the run's group journal into `journal`.
  void FillCellManifoldGroupJournal(KyrOrxJournalList* journal);
  /// The single group the run made (the first item with objects of the sorted group journal
  /// names exactly one last object), or null.
  KyrCellManifoldGroup* GetAddedGroup();
  /// The extension, null when none.
  KyrCellManifoldGroupExtTopOperator* GetGroupExtension() const;

  // Record and replay.
  /// Sets 1 and 2 and answers a new generic replay extension (the caller owns it).
  KyrExtOrxReplay* IsRecordable(short& first, short& second);
  /// True.
  bool IsRecordable() const override { return true; }
  void WriteInput(KyrOrxStream& stream) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The extension's dump: the base's, the banner, the requests.
  void Dump(KyrOrxOutput& out) override;
};

/// A group operator on `factory` with `data` editing the groups of `layer` on the live body of
/// `body`; the caller owns it. Null (after a null report) when an argument is null.
KyrCellManifoldGroupOperator* KyrCreateCellManifoldGroupOperator(KyrGeoFactory* factory,
                                                                 const KyrTopData* data,
                                                                 KyrBody* body,
                                                                 KyrCellManifoldGroupLayer* layer);
/// The replay loader: reads the common record and the operator's header (versions 1 to 5) and
/// answers the operator with its requests rebuilt, or null (after a null report).
KyrOrxOperator* KyrLoadCellManifoldGroupOperator(KyrOrxStream& stream);
