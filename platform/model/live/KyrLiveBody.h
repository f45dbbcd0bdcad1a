#pragma once

#include <string>

#include "KyrListTypes.h"
#include "KyrOrxStreamAttribute.h"

class KyrBody;
class KyrBoneChamfer;
class KyrBoneFillet;
class KyrButtonManifold;
class KyrCell;
class KyrCellManifold;
class KyrCellManifoldGroup;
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
class KyrManifoldGroup;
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
