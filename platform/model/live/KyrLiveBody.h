#pragma once

#include <string>

#include "KyrListTypes.h"
#include "KyrOrxStreamAttribute.h"
#include "live/KyrManifoldGroups.h"

class KyrBody;
class KyrBoneChamfer;
class KyrBoneFillet;
class KyrButtonManifold;
class KyrCell;
class KyrCellManifold;
class KyrCellManifoldGroup;
class KyrCellManifoldGroupLayer;
class KyrContextualManifoldGroup;
class KyrConeManifold;
class KyrCylinderManifold;
class KyrDatumManifold;
class KyrDeclarativeManifold;
class KyrDistanceHVertex;
class KyrDraftManifold;
class KyrHEdge;
class KyrHGeometry;
class KyrIntersectionHVertex;
class KyrJointChamfer;
class KyrJointFillet;
class KyrHierarchicalManifoldGroup;
class KyrManifoldGroup;
class KyrSoftwareConfiguration;
class KyrOrxJournalList;
class KyrPlaneManifold;
class KyrRatioHVertex;
class KyrSphereManifold;
class KyrSubdivisionManifold;
class KyrTorusManifold;

/// The live-body interface: the attribute of a body that holds its declarative
/// representation (cell manifolds, declarative manifolds, groups, H-geometry) as links, makes
/// every such object and answers the queries on them. The library implements it
/// (KyrLiveBodyOrx); results follow the component conventions (0 success, 1 negative answer,
/// 0x80004005 failure).
class KyrLiveBody : public KyrOrxStreamAttribute {
 public:
  /// An attribute named `name` (its class name).
  explicit KyrLiveBody(std::string name);
  ~KyrLiveBody() override;

  /// The live body attached to `body` (the first attribute of the body's implementation that is
  /// a live body); null for a null body or when it has none.
  static KyrLiveBody* GetLiveBody(KyrBody* body);

  /// The body the attribute is attached to, null until attached.
  virtual KyrBody* GetBody() = 0;

  // Queries.
  /// The linked declarative manifolds, in link order, appended to `manifolds`.
  virtual void GetDeclarativeManifolds(KyrListPtrKyrDeclarativeManifold& manifolds) = 0;
  /// The linked hierarchical geometries, the last linked first; `geometries` is emptied first.
  virtual void GetHGeometries(KyrListPtrOf<KyrHGeometry>& geometries) = 0;
  /// The number of declarative manifolds.
  virtual int GetNbDeclarativeManifolds() = 0;
  /// The declarative manifold at `index` (from 1) among the linked ones, or null.
  virtual KyrDeclarativeManifold* GetDeclarativeManifold(int index) = 0;
  /// 0 when the object is linked, 1 when it is not.
  virtual long Contains(KyrHGeometry* geometry) = 0;
  virtual long Contains(KyrCellManifold* manifold) = 0;
  virtual long Contains(KyrDeclarativeManifold* manifold) = 0;
  /// The linked cell manifolds of `dimension` (-1: all), in link order, appended to `manifolds`.
  virtual void GetCellManifolds(KyrListPtrKyrCellManifold& manifolds, short dimension) = 0;
  /// The number of linked cell manifolds.
  virtual int GetNbCellManifolds() = 0;
  /// The cell manifold at `index` (from 1) among the linked ones, or null.
  virtual KyrCellManifold* GetCellManifold(int index) = 0;
  /// The cell manifold that holds `cell`, or null.
  virtual KyrCellManifold* GetCellManifoldFromCell(KyrCell* cell) = 0;
  /// The declarative manifold whose representation holds the cell manifold of `cell`, or null.
  virtual KyrDeclarativeManifold* GetDeclarativeManifoldFromCell(KyrCell* cell) = 0;
  /// Synchronises the external view of the representation: always 0x80004005.
  virtual long SynchronizeXVM(KyrLiveBody* liveBody, KyrOrxJournalList* journal) = 0;

  // Groups and neighbourhoods.
  /// The linked manifold groups, newest first.
  virtual void GetManifoldGroups(KyrListPtrKyrManifoldGroup& groups) = 0;
  /// For each layer in order, the linked cell-manifold groups that lie in it, newest first.
  virtual void GetCellManifoldGroups(const KyrListPtrOf<KyrCellManifoldGroupLayer>& layers,
                                     KyrListPtrKyrCellManifoldGroup& groups) = 0;
  /// The linked cell-manifold groups that lie in `layer`, newest first.
  virtual void GetCellManifoldGroups(KyrCellManifoldGroupLayer* layer,
                                     KyrListPtrKyrCellManifoldGroup& groups) = 0;
  /// Every linked cell-manifold group, newest first: 0.
  virtual long GetAllCellManifoldGroups(KyrListPtrKyrCellManifoldGroup& groups) = 0;
  /// Appends the manifolds that constrain `cell` (its draft, its pattern): 0, or 0x80004005
  /// for a cell without cell manifold.
  virtual long GetManifoldToConstraint(KyrCell* cell, KyrListPtrKyrManifold& manifolds) = 0;
  /// The cell manifolds adjacent to `manifolds`: 0, or 0x80004005.
  virtual long GetConnectedCellManifolds(const KyrListPtrKyrCellManifold& manifolds,
                                         KyrListPtrKyrCellManifold& connected,
                                         bool useCellNeighbours,
                                         KyrSoftwareConfiguration* configuration) = 0;
  /// The declarative manifolds adjacent to `manifolds`: 0, or 0x80004005.
  virtual long GetConnectedDeclarativeManifolds(const KyrListPtrKyrDeclarativeManifold& manifolds,
                                                KyrListPtrKyrDeclarativeManifold& connected,
                                                bool useCellNeighbours,
                                                KyrSoftwareConfiguration* configuration) = 0;
  /// The contextual manifolds that depend on `manifolds`: 0, 1 when none, or 0x80004005.
  virtual long GetDependentDeclarativeManifolds(const KyrListPtrKyrDeclarativeManifold& manifolds,
                                                KyrListPtrKyrDeclarativeManifold& dependent,
                                                KyrSoftwareConfiguration* configuration) = 0;
  virtual long GetDependentDeclarativeManifolds(KyrDeclarativeManifold* manifold,
                                                KyrListPtrKyrDeclarativeManifold& dependent,
                                                KyrSoftwareConfiguration* configuration) = 0;
  /// The first manifold group whose members hold `manifold`, or null.
  virtual KyrManifoldGroup* GetManifoldGroupFromDeclarativeManifold(
      KyrDeclarativeManifold* manifold) = 0;
  /// The group of `layer` that holds `manifold`, or null.
  virtual KyrCellManifoldGroup* GetCellManifoldGroupFromCellManifold(
      KyrCellManifold* manifold, KyrCellManifoldGroupLayer* layer) = 0;
  /// The groups of `layer` that hold `manifold`, the last recorded first.
  virtual void GetCellManifoldGroupsFromCellManifold(KyrCellManifold* manifold,
                                                     KyrCellManifoldGroupLayer* layer,
                                                     KyrListPtrKyrCellManifoldGroup& groups) = 0;
  /// The parent of `group` in `layer`, or null.
  virtual KyrCellManifoldGroup* GetCellManifoldGroupParent(KyrCellManifoldGroup* group,
                                                           KyrCellManifoldGroupLayer* layer) = 0;
  /// The group factories: each makes the group in the body's factory, links and counts it;
  /// null when its inputs are refused.
  virtual KyrContextualManifoldGroup* CreateContextualManifoldGroup(
      KyrListPtrKyrDeclarativeManifold& members, KyrListValShort* memberSides,
      KyrListPtrKyrDeclarativeManifold& contexts, KyrListValShort* contextSides) = 0;
  virtual KyrCellManifoldGroup* CreateCellManifoldGroup(KyrListPtrKyrCellManifold& first,
                                                        KyrListValShort* firstSides,
                                                        KyrListPtrKyrCellManifold& second,
                                                        KyrListValShort* secondSides,
                                                        KyrCellManifoldGroupLayer* layer) = 0;
  virtual KyrCellManifoldGroup* CreateCellManifoldGroup(KyrListPtrKyrCellManifold& manifolds,
                                                        KyrListValShort& sides,
                                                        KyrCellManifoldGroupLayer* layer) = 0;
  virtual KyrCellManifoldGroup* CreateCellManifoldGroup(KyrListPtrKyrCellManifold& manifolds,
                                                        KyrListPtrKyrCellManifoldGroup& sons,
                                                        KyrCellManifoldGroupLayer* layer) = 0;
  virtual KyrCellManifoldGroup* CreateCellManifoldGroup(KyrListPtrKyrCellManifold& manifolds,
                                                        KyrCellManifoldGroupLayer* layer) = 0;
  /// Always null: hierarchical groups come from the body, the reader and the copies.
  virtual KyrHierarchicalManifoldGroup* CreateHierarchicalManifoldGroup() = 0;

  // Factories: each makes the object in the body's factory and links it; null on failure.
  virtual KyrCellManifold* CreateCellManifold(KyrListPtrKyrCell& cells) = 0;
  virtual KyrDatumManifold* CreateDatumManifold() = 0;
  virtual KyrBoneFillet* CreateBoneFillet() = 0;
  virtual KyrJointFillet* CreateJointFillet() = 0;
  virtual KyrJointChamfer* CreateJointChamfer() = 0;
  virtual KyrSubdivisionManifold* CreateSubdivisionManifold() = 0;
  virtual KyrPlaneManifold* CreatePlaneManifold() = 0;
  virtual KyrCylinderManifold* CreateCylinderManifold() = 0;
  virtual KyrSphereManifold* CreateSphereManifold() = 0;
  virtual KyrConeManifold* CreateConeManifold() = 0;
  virtual KyrTorusManifold* CreateTorusManifold() = 0;
  virtual KyrBoneChamfer* CreateBoneChamfer() = 0;
  virtual KyrHEdge* CreateHEdge() = 0;
  virtual KyrIntersectionHVertex* CreateIntersectionHVertex() = 0;
  virtual KyrRatioHVertex* CreateRatioHVertex() = 0;
  virtual KyrDistanceHVertex* CreateDistanceHVertex() = 0;
  virtual KyrDraftManifold* CreateDraftManifold() = 0;
  virtual KyrButtonManifold* CreateButtonManifold() = 0;

  // Content.
  virtual void AddCellManifold(KyrCellManifold* manifold) = 0;
  virtual void AddDeclarativeManifold(KyrDeclarativeManifold* manifold) = 0;
  virtual void AddHGeometry(KyrHGeometry* geometry) = 0;
  virtual void AddCellManifoldGroup(KyrCellManifoldGroup* group) = 0;
  /// Removes the object from the body's factory and unlinks it: 0, or 0x80004005.
  virtual long Remove(KyrCellManifold* manifold) = 0;
  virtual long Remove(KyrCellManifoldGroup* group) = 0;
  virtual long Remove(KyrHGeometry* geometry) = 0;
  virtual long Remove(KyrDeclarativeManifold* manifold) = 0;
  /// Records that the live body was checked and found valid.
  virtual void SetValidationOK() = 0;
  /// Whether SetValidationOK was called.
  virtual bool IsCheckedAndValid() = 0;
};
