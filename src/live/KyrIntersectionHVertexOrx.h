#pragma once

#include "KyrHVertexOrx.h"
#include "KyrLiveClassMacros.h"

class KyrCloneManager;
class KyrIntersectionHVertex;

/// The implementation of the live-body interface KyrIntersectionHVertex: the point where several
/// ribbons of a live body meet, defined by one list of cell manifolds per meeting feature (its
/// contexts, from 1) and an optional position. Made by the live body
/// (KyrLiveBodyOrx::CreateIntersectionHVertex).
///
/// Errors: SetContexts answers 0x80004005 for a caught platform error; a null cell manifold met
/// while cloning raises the invalid-internal-data error.
class KyrIntersectionHVertexOrx : public KyrHVertexOrx {
  KYR_VQ_DECLARE_META();
  KYR_LIVE_DECLARE_CONCRETE();

 public:
  /// An empty intersection H-vertex (no context list) in `container`, presented by its tie.
  explicit KyrIntersectionHVertexOrx(KyrOrxContainer* container);
  ~KyrIntersectionHVertexOrx() override;

  /// The image in `liveBody`: this vertex when every list is its own image.
  KyrHGeometry* CreateImage(KyrLiveBody* liveBody, KyrDeclarativeManifoldCarrierBase* carrier,
                            int creationOrder) override;
  /// The number of context lists.
  int GetNbContexts() override { return count_; }
  /// Copies the list of `index` into `context` (replaced) and answers the index; 0 and
  /// `context` untouched outside 1..count.
  int GetContext(int index, KyrListPtrKyrCellManifold& context) override;
  /// The object's own interface.
  KyrIntersectionHVertex* GetAsIntersectionHVertex() override;

  /// Clear, then copies of the `count` lists without repeats and nulls, subscribed to: 0, or
  /// 0x80004005 when a platform error was caught and flushed.
  long SetContexts(int count, KyrListPtrKyrCellManifold* contexts);
  /// Whether `other` is an intersection H-vertex with as many lists, each of its lists, in
  /// order, sharing a cell manifold with one of this vertex's lists not taken by an earlier one.
  bool HasSameDefinition(KyrHGeometry* other);
  /// Whether `other` is an intersection H-vertex matching this one list for list
  /// (HasSameDefinition).
  bool IsEquivalent(KyrHVertex* other);

  /// A copy in the manager's target factory over the images of the lists (cell manifolds
  /// without image left out), with the position; null (with a null report) when it cannot be
  /// made.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// " KyrIntersectionHVertex <tag> : {<list>, <list>} " then the position.
  void Dump(KyrOrxOutput& out) const override;
  /// Lets go of the lists, then the platform clear.
  void Clear() override;

  // The record (linked cell manifolds, list sizes, own fields, then the H-geometry data).
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

 private:
  void ClearLists();

  int count_ = 0;
  KyrListPtrKyrCellManifold* contexts_ = nullptr;
};
