#pragma once

#include "KyrGeometry.h"
#include "KyrListTypes.h"
#include "KyrVqClassMacros.h"

class KyrCellManifold;
class KyrDeclarativeManifoldCarrierBase;
class KyrDistanceHVertex;
class KyrHEdge;
class KyrHGeometry;
class KyrHVertex;
class KyrIntersectionHVertex;
class KyrLiveBody;
class KyrMathBox;
class KyrOrxContainer;
class KyrOrxOutput;
class KyrOrxStream;
class KyrRatioHVertex;
class KyrRawCollint;
class KyrTransfoManager;

/// The abstract implementation base of H-geometry (H-edges and H-vertices). Every kind is
/// defined by an ordered sequence of contexts, lists of cell manifolds of its live body, that it
/// answers through GetNbContexts and GetContext (from 1); the base works only through these two
/// queries: the context check, the context links. An H-geometry keeps a reference on every
/// object it names (cell manifolds, an H-edge, a reference H-vertex), so that what defines it
/// outlives it; Clear and the destructor let them go.
///
/// Type codes: 0x1400003 (H-geometry) holds for every kind.
class KyrHGeometryOrx : public KyrGeometry {
  KYR_VQ_DECLARE_META();

 public:
  ~KyrHGeometryOrx() override;

  /// The object's H-geometry interface, null when it has none.
  KyrHGeometry* GetHGeometryInterface() const;

  /// The number of contexts of the kind.
  virtual int GetNbContexts() = 0;
  /// The context of `index` (from 1) into `context`: the kind's answer, 0 out of range.
  virtual int GetContext(int index, KyrListPtrKyrCellManifold& context) = 0;
  /// The kind's image in the result live body of the operation `carrier` runs.
  virtual KyrHGeometry* CreateImage(KyrLiveBody* liveBody,
                                    KyrDeclarativeManifoldCarrierBase* carrier,
                                    int creationOrder) = 0;

  /// Whether every context is empty or shares a cell manifold with a list of `contexts`
  /// (counted first) or of `otherContexts`; failing that, true only for an H-vertex of three
  /// contexts whose contexts met by the first set are as many as its lists. False without
  /// interface.
  virtual bool CheckContexts(KyrListPtrKyrCellManifold* contexts, int count,
                             KyrListPtrKyrCellManifold* otherContexts, int otherCount);
  /// True: the kinds compare their own data.
  virtual bool IsSame(KyrHGeometry* other, double tolerance);
  /// Null here; each kind answers its own interface.
  virtual KyrHEdge* GetAsHEdge();
  virtual KyrHVertex* GetAsHVertex();
  virtual KyrIntersectionHVertex* GetAsIntersectionHVertex();
  virtual KyrRatioHVertex* GetAsRatioHVertex();
  virtual KyrDistanceHVertex* GetAsDistanceHVertex();
  /// Writes the short 0, unlabelled.
  virtual void StreamHGeometryData(KyrOrxStream& stream) const;
  /// Reads the short written by StreamHGeometryData and ignores it.
  virtual void UnStreamHGeometryData(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked);

  /// The cell manifolds of every context, context after context; each named "Context.<answer
  /// of GetContext> #<context index>" when `names` is given; one 0 per context in `integers`.
  virtual void GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrRawCollint* integers,
                           KyrListValKyrString* names);
  /// The box of an object without geometry of its own: `box` made empty, with a null report.
  virtual void GetBoundingBox(KyrMathBox& box);
  /// The interface's check: 0.
  long Check() { return 0; }

  /// Writes nothing: the kinds write their own line.
  void Dump(KyrOrxOutput& out) const override;
  /// Nothing to move: the contexts follow their cell manifolds.
  void Move3D(KyrTransfoManager& manager) override;

  // Stream records (KyrManifoldRecords.cpp).
  /// Every H-geometry kind is written from level 1680 on (flag 1), not below (flag 0).
  bool _IsStreamable(int level, unsigned char& flag) const override;
 protected:
  explicit KyrHGeometryOrx(KyrOrxContainer* container);

  /// Takes a reference on `object` (may be null): the H-geometry names it from now on.
  static void SubscribeTo(KyrIOrxObject* object);
  /// Lets go of the reference taken by SubscribeTo (null: nothing).
  static void UnsubscribeFrom(KyrIOrxObject* object);
  /// Replaces `target` by a copy of `source` without repeats and nulls, subscribed to each
  /// entry, after letting go of the former entries of `target`.
  static void SetSubscribedList(KyrListPtrKyrCellManifold& target,
                                const KyrListPtrKyrCellManifold& source);
  /// Lets go of every entry of `list` and empties it.
  static void ClearSubscribedList(KyrListPtrKyrCellManifold& list);
  /// Writes `list` as "(<class>#<tag> ...)" (NULL for a null entry).
  static void DumpList(KyrOrxOutput& out, const KyrListPtrKyrCellManifold& list);
};
