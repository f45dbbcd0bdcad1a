#pragma once

#include "KyrIOrxGeometry.h"
#include "KyrListTypes.h"

class KyrDeclarativeManifoldCarrierBase;
class KyrDistanceHVertex;
class KyrHEdge;
class KyrHVertex;
class KyrIntersectionHVertex;
class KyrLiveBody;
class KyrMetaClass;
class KyrOrxOutput;
class KyrRatioHVertex;

/// The live-body interface of H-geometry (H-edges and H-vertices): the auxiliary edges and
/// vertices that carry local values of features (a local fillet radius) through live edits. An
/// H-geometry is defined by an ordered sequence of contexts, each a list of cell manifolds of
/// its live body.
class KyrHGeometry : public KyrIOrxGeometry {
 public:
  /// The interface's meta object (a root interface of the platform).
  static const KyrMetaClass* MetaObject();

  /// Whether the contexts are explained by two sets of lists (`contexts`, `count` lists, then
  /// `otherContexts`, `otherCount` lists): every context is empty or shares a cell manifold
  /// with a list of one set; an H-vertex of three contexts is also accepted when its contexts
  /// met by the first set are as many as the lists of that set.
  virtual bool CheckContexts(KyrListPtrKyrCellManifold* contexts, int count,
                             KyrListPtrKyrCellManifold* otherContexts, int otherCount) = 0;
  /// The number of contexts.
  virtual int GetNbContexts() = 0;
  /// The context of `index` (from 1) into `context`; 0 when the index is out of range.
  virtual int GetContext(int index, KyrListPtrKyrCellManifold& context) = 0;
  /// Whether `other` stands for the same H-geometry within `tolerance` (model length units).
  virtual bool IsSame(KyrHGeometry* other, double tolerance) = 0;
  /// The image of the H-geometry in `liveBody`, the result live body of the operation that
  /// `carrier` runs, for `creationOrder`; null when it has none.
  virtual KyrHGeometry* CreateImage(KyrLiveBody* liveBody,
                                    KyrDeclarativeManifoldCarrierBase* carrier,
                                    int creationOrder) = 0;
  /// The casts: the object's interface of that kind, or null.
  virtual KyrHEdge* GetAsHEdge() = 0;
  virtual KyrHVertex* GetAsHVertex() = 0;
  virtual KyrIntersectionHVertex* GetAsIntersectionHVertex() = 0;
  virtual KyrRatioHVertex* GetAsRatioHVertex() = 0;
  virtual KyrDistanceHVertex* GetAsDistanceHVertex() = 0;
  /// The object's dump into `out`.
  virtual void Dump(KyrOrxOutput& out) = 0;
};
