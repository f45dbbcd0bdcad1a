#pragma once

#include "KyrGMLiveHierarchicalGroupFollower.h"
#include "KyrRawColl.h"

class KyrCellManifoldOffsetNavigator;

/// The follower of one skin of an offset through a live edit: a hierarchical follower whose
/// network group is the offset group and whose main group is the followed skin, with the skin's
/// number and the offset values of the new references (one per reference rank, not streamed).
/// Its navigator, an offset navigator, is not streamed either.
class KyrGMLiveOffsetFollower : public KyrGMLiveHierarchicalGroupFollower {
 public:
  /// The version of the offset layer the follower writes.
  static constexpr short kOffsetStreamVersion = 2;

  KyrGMLiveOffsetFollower(KyrCellManifoldGroup* offsetGroup, KyrCellManifoldGroup* skinGroup,
                          const short& skinNumber, KyrPersistentBody* const& bodyWithFeature,
                          KyrPersistentCellInfra& infra);
  /// A follower to be read: skin number 0.
  explicit KyrGMLiveOffsetFollower(KyrPersistentCellInfra& infra);
  KyrGMLiveOffsetFollower(const KyrGMLiveOffsetFollower& other);
  KyrGMLiveOffsetFollower& operator=(const KyrGMLiveOffsetFollower& other) = delete;
  ~KyrGMLiveOffsetFollower() override;

  KyrGMLiveOffsetFollower* GetAsOffsetFollower() override { return this; }
  /// Version 2, the hierarchical layer, then the skin number ("InstanceNumberToFollow").
  void Stream(KyrOrxStream& stream, KyrGeoFactory* factory) const override;
  /// Reads versions 0 to 2 (the older layout below 2).
  void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) override;
  /// The cell manifolds of the followed skin in the initial body with the feature.
  void GetCellManifoldsInInputBody(KyrListPtrKyrCellManifold& out) const override;
  void StreamKyrCellManifoldNavigator(KyrCellManifoldGroupNavigator*, KyrOrxStream&,
                                      KyrGeoFactory*) const override {}
  KyrCellManifoldGroupNavigator* UnStreamKyrCellManifoldNavigator(KyrOrxStream&,
                                                                  KyrGeoFactory*) override {
    return nullptr;
  }
  /// The offset layer.
  KyrCellManifoldGroupLayer* GetLayer() const override;
  /// An offset reference attribute gets the created offset value of rank `rank` (1 to their
  /// number); anything else changes nothing.
  void SetSpecificValue(KyrManifoldAttribute* attribute, int32_t rank) override;
  /// A new offset reference attribute on `reference`.
  KyrManifoldAttribute* CreateManifoldAttribute(KyrCellManifold* reference) const override;

  /// The follower's navigator as an offset navigator; null without one.
  KyrCellManifoldOffsetNavigator* GetOffsetNavigator() const;
  /// The follower's navigator becomes a new copy of `navigator` (owned by the follower).
  void SetOffsetNavigator(KyrCellManifoldOffsetNavigator* navigator);
  short GetSkinNumber() const { return skinNumber_; }
  void GetListOfCreatedOffsetValue(KyrRawColldouble& values) const { values = createdValues_; }
  /// Appends `value` (the value of the next reference rank).
  void SetListOfCreatedOffsetValue(double value) { createdValues_.Append(value); }

  KYR_DECLARE_POOL();

 private:
  short skinNumber_ = 0;
  KyrRawColldouble createdValues_;
};
