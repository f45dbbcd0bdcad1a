#pragma once

#include "KyrHGeometryOrx.h"
#include "KyrLiveClassMacros.h"

class KyrCloneManager;
class KyrHEdge;

/// The implementation of the live-body interface KyrHEdge: the line along which a ribbon runs
/// between two supports, defined by two lists of support cell manifolds, the list of cell
/// manifolds that limit it and an orientation (0 after construction, 1 or -1 from its
/// creators). Its three contexts are the two supports and the limits. Made by the live body
/// (KyrLiveBodyOrx::CreateHEdge); replaced by a new H-edge, not changed, when an operation
/// changes its cell manifolds.
///
/// Errors: SetContexts and SetOrientation answer 0x80004005 for a caught platform error.
class KyrHEdgeOrx : public KyrHGeometryOrx {
  KYR_VQ_DECLARE_META();
  KYR_LIVE_DECLARE_CONCRETE();

 public:
  /// An empty H-edge in `container`, presented by its tie.
  explicit KyrHEdgeOrx(KyrOrxContainer* container);
  ~KyrHEdgeOrx() override;

  /// The object's interface, null when it has none.
  KyrHEdge* GetHEdgeInterface() const;

  /// 3.
  int GetNbContexts() override { return 3; }
  /// Index 1 or 2: that support, 3: the limits, copied into `context` (replaced), answering 1;
  /// any other index answers 0 and leaves `context` untouched.
  int GetContext(int index, KyrListPtrKyrCellManifold& context) override;
  /// This H-edge when no cell manifold changed; else an H-edge of `liveBody` over the images.
  KyrHGeometry* CreateImage(KyrLiveBody* liveBody, KyrDeclarativeManifoldCarrierBase* carrier,
                            int creationOrder) override;
  /// The object's own interface.
  KyrHEdge* GetAsHEdge() override;

  /// Copies both supports into `supports` (each replaced).
  void GetSupports(KyrListPtrKyrCellManifold supports[2]) const;
  /// Copies the limits into `limits` (replaced).
  void GetLimits(KyrListPtrKyrCellManifold& limits) const;
  /// Clear, then copies of both supports and of the limits, without repeats and nulls,
  /// subscribed to: 0, or 0x80004005 when a platform error was caught and flushed.
  long SetContexts(KyrListPtrKyrCellManifold supports[2], KyrListPtrKyrCellManifold& limits);
  /// Copies the pseudo supports, the limits, into `pseudoSupports` (replaced).
  void GetPseudoSupports(KyrListPtrKyrCellManifold& pseudoSupports) const {
    GetLimits(pseudoSupports);
  }
  /// SetContexts with the pseudo supports as limits.
  long Set(KyrListPtrKyrCellManifold supports[2], KyrListPtrKyrCellManifold& pseudoSupports) {
    return SetContexts(supports, pseudoSupports);
  }
  /// Stores the orientation: 0, or 0x80004005 when a platform error was caught and flushed.
  long SetOrientation(short orientation);
  /// The stored orientation.
  virtual short GetOrientation() const { return orientation_; }

  /// A copy in the manager's target factory over the images of the lists, with the same
  /// orientation; null (with a null report) when it cannot be made.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// " KyrHEdge <tag> : {<support 1>, <support 2>, <limits>}" and a new line.
  void Dump(KyrOrxOutput& out) const override;
  /// Lets go of the three lists, then the platform clear.
  void Clear() override;

  // The record (linked cell manifolds, list sizes, own fields, then the H-geometry data).
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

 private:
  void ClearLists();

  KyrListPtrKyrCellManifold supports_[2];
  KyrListPtrKyrCellManifold limits_;
  short orientation_ = 0;
};
