#pragma once

#include <cstdint>

#include "KyrGMLiveContextualFeatureFollower.h"

class KyrCellManifoldGroup;
class KyrCellManifoldGroupLayer;
class KyrCellManifoldGroupNavigator;

/// The follower of a network cell-manifold group: the group followed, a navigator over it (owned
/// unless it was shared by a copy) and a debug tag unique in the process. Its own layer of the
/// follower record is empty: a plain group follower writes and reads nothing.
class KyrGMLiveGroupFollower : public KyrGMLiveContextualFeatureFollower {
 public:
  /// A follower on `infra` with no group and no body, made to be read.
  explicit KyrGMLiveGroupFollower(KyrPersistentCellInfra& infra);
  /// Deletes the navigator when it owns it.
  ~KyrGMLiveGroupFollower() override;
  /// Copies the group, the navigator and the debug tag; the navigator of the source is shared
  /// without being owned (the one held before is deleted when owned).
  KyrGMLiveGroupFollower& operator=(const KyrGMLiveGroupFollower& other);

  KyrGMLiveGroupFollower* GetAsGroupFollower() override { return this; }
  /// Nothing: the group layer has no record of its own.
  void Stream(KyrOrxStream& stream, KyrGeoFactory* factory) const override;
  void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) override;
  /// Appends the cell manifolds of the feature in the input body.
  virtual void GetCellManifoldsInInputBody(KyrListPtrKyrCellManifold& out) const = 0;
  /// Writes `navigator`'s record.
  virtual void StreamKyrCellManifoldNavigator(KyrCellManifoldGroupNavigator* navigator,
                                              KyrOrxStream& stream,
                                              KyrGeoFactory* factory) const = 0;
  /// A new navigator read from its record (owned by the caller), or null.
  virtual KyrCellManifoldGroupNavigator* UnStreamKyrCellManifoldNavigator(
      KyrOrxStream& stream, KyrGeoFactory* factory) = 0;
  /// The layer of the groups of the feature.
  virtual KyrCellManifoldGroupLayer* GetLayer() const = 0;

  KyrCellManifoldGroup* GetNetworkCMGroup() const { return networkGroup_; }
  /// Sets the group only while none is set.
  void SetNetworkCMGroup(KyrCellManifoldGroup* group) {
    if (!networkGroup_) networkGroup_ = group;
  }
  KyrCellManifoldGroupNavigator* GetNavigator() const { return navigator_; }
  /// The follower owns `navigator` from now on (the navigator held before is deleted when owned).
  void SetNavigator(KyrCellManifoldGroupNavigator* navigator);
  /// Whether the follower deletes its navigator.
  bool OwnsNavigator() const { return ownsNavigator_; }
  int32_t GetDebugTag() const { return debugTag_; }

  KYR_DECLARE_POOL();

 protected:
  KyrGMLiveGroupFollower(KyrCellManifoldGroup* group, KyrPersistentBody* bodyWithFeature,
                         KyrPersistentCellInfra& infra);
  /// Shares the source's navigator without owning it; takes a new debug tag.
  KyrGMLiveGroupFollower(const KyrGMLiveGroupFollower& other);

 private:
  KyrCellManifoldGroup* networkGroup_ = nullptr;
  KyrCellManifoldGroupNavigator* navigator_ = nullptr;
  bool ownsNavigator_ = true;
  int32_t debugTag_ = 0;
};
