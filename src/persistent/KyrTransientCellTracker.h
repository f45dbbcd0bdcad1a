#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrCell;
class KyrCellManifold;
class KyrCellManifoldGroup;
class KyrEdge;
class KyrFace;
class KyrGMConstraint;
class KyrGeoFactory;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrPersistentBody;
class KyrPersistentCellInfra;
class KyrRawCollint;
class KyrSoftwareConfiguration;

/// Finds again, in the body an earlier body has become after a chain of live operations, the
/// counterparts of cells (and of cell manifolds) of the earlier body. It pairs each initial
/// persistent body with its current persistent body, both in one infrastructure (the caller's,
/// or its own for a tracker read from a stream), and translates through the persistent cells;
/// a vertex or an edge without persistent counterpart is found again from its translated
/// neighbours. Unchanged bodies, and current bodies, translate to themselves.
///
/// Orientations of translated edges: 1 as the input edge, -1 opposite, 2 undetermined, 0 not
/// an oriented edge. Status results: 0 success, 0x80004005 failure.
///
/// Errors: the invalid-internal-data error of source "KyrTransientCellTracker" at 92, 142,
/// 183, 247, 460, 746, 953 and 956 (see each member).
class KyrTransientCellTracker {
 public:
  KYR_DECLARE_POOL();
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  virtual const KyrOrxVirtualMetaClass* GetMetaClass() const;

  /// Stores the four (not owned); no unchanged bodies.
  KyrTransientCellTracker(KyrPersistentCellInfra& infra,
                          const KyrListPtrKyrPersistentBody& initial,
                          const KyrListPtrKyrPersistentBody& current,
                          KyrSoftwareConfiguration* configuration);
  /// Copies every field; the copy refers to the same unchanged-bodies list and infrastructure,
  /// and only the source releases them.
  KyrTransientCellTracker(const KyrTransientCellTracker& other);
  KyrTransientCellTracker& operator=(const KyrTransientCellTracker& other);
  /// Deletes the unchanged-bodies list and, for a tracker read from a stream, its
  /// infrastructure (the originals only).
  virtual ~KyrTransientCellTracker();

  /// Appends, pair by pair, the body of the initial persistent body and that of the current
  /// one (953 without infrastructure, 956 for lists of different lengths).
  void GetBodies(KyrListPtrKyrBody& bodies) const;
  /// The body `body` has become: itself when unchanged; null when it is no initial body (the
  /// body itself on a tracker read from a stream).
  KyrBody* GetCurrentBody(const KyrBody* body) const;

  long GetTranslatedCellList(const KyrListPtrKyrCell& cells, const KyrBody* from,
                             KyrListPtrKyrCell& out, KyrBody*& current);
  long GetTranslatedCellList(const KyrListPtrKyrCell& cells, const KyrBody* from,
                             KyrListPtrKyrCell& out, KyrRawCollint& orientations,
                             KyrBody*& current);
  /// The cells of the cell manifolds of every non-null group, translated.
  long GetTranslatedCellList(KyrListPtrKyrCellManifoldGroup& groups, const KyrBody* from,
                             KyrListPtrKyrCell& out, KyrBody*& current);
  long GetTranslatedCellList(KyrCellManifoldGroup* group, const KyrBody* from,
                             KyrListPtrKyrCell& out, KyrBody*& current);
  /// The one cell manifold of the current body's live body that holds the translated cells.
  long GetTranslatedCellManifold(const KyrListPtrKyrCell& cells, const KyrBody* from,
                                 KyrCellManifold*& manifold, KyrBody*& current);
  long GetTranslatedCellManifoldList(KyrListPtrKyrCellManifold& manifolds, const KyrBody* from,
                                     KyrListPtrKyrCellManifold& out, KyrBody*& current);
  long GetTranslatedCellManifoldList(KyrListPtrKyrCellManifoldGroup& groups, const KyrBody* from,
                                     KyrListPtrKyrCellManifold& out, KyrBody*& current);
  long GetTranslatedCellManifoldList(KyrCellManifoldGroup* group, const KyrBody* from,
                                     KyrListPtrKyrCellManifold& out, KyrBody*& current);
  long GetCellManifoldsSupport(KyrGMConstraint* constraint, int index,
                               KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrBody& bodies);
  long GetCellManifoldsSupport(KyrGMConstraint* constraint, int index, KyrCellManifold*& manifold,
                               KyrBody*& body);
  /// Takes a copy of `bodies` when the tracker has none yet.
  void SetUnmodifiedBodies(KyrListPtrKyrBody& bodies);

  void Stream(KyrGeoFactory* factory, KyrOrxStream& stream);
  static KyrTransientCellTracker* UnStream(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration,
                                           KyrOrxStream& stream);

 private:
  long GetTranslatedCellList(const KyrListPtrKyrCell& cells, const KyrBody* from,
                             KyrListPtrKyrCell& out, KyrRawCollint* orientations,
                             KyrBody*& current);
  KyrBody* GetCurrentBody(const KyrBody* body, KyrPersistentBody*& currentPersistent) const;
  void GetCurrentBodies(KyrListPtrKyrBody& bodies) const;
  /// The orientation of `edge` in the loop of `face` that holds it, times the face's
  /// orientation; 2 when undetermined (460 for a null argument).
  int ComputeStableEdgeOrientation(KyrEdge* edge, KyrFace* face, KyrBody* body);
  void AppendEdgeOrientation(KyrCell* input, const KyrListPtrKyrCell& results, KyrBody* from,
                             KyrRawCollint& orientations);

  KyrPersistentCellInfra* infra_ = nullptr;
  KyrListPtrKyrPersistentBody initial_;
  KyrListPtrKyrPersistentBody current_;
  KyrListPtrKyrBody* unmodified_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  bool madeByUnStream_ = false;
  // Whether this object releases the unchanged bodies and the infrastructure (copies do not).
  bool original_ = true;
};

/// A new tracker; the invalid-internal-data error (142) without software configuration.
KyrTransientCellTracker* KyrCreateTransientCellTracker(KyrPersistentCellInfra& infra,
                                                       const KyrListPtrKyrPersistentBody& initial,
                                                       const KyrListPtrKyrPersistentBody& current,
                                                       KyrSoftwareConfiguration* configuration);
