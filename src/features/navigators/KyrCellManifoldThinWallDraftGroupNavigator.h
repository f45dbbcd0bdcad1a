#pragma once

#include "KyrCellManifoldVolatileDraftGroupNavigator.h"

class KyrThinWallDraftGroupManifoldAttribute;

/// The navigator of a thin-wall draft group: the volatile navigator, with the group's attribute
/// seen as a thin-wall draft group attribute (null for a group of another kind).
///
/// Record: the volatile navigator's record, then Short "StreamVersion" 1 once more; another
/// value raises the invalid-internal-data error.
class KyrCellManifoldThinWallDraftGroupNavigator
    : public KyrCellManifoldVolatileDraftGroupNavigator {
 public:
  KYR_DECLARE_FEATURE_NAVIGATOR_KIND();

  /// An empty navigator (for reading).
  KyrCellManifoldThinWallDraftGroupNavigator();
  /// As the volatile navigator's constructors (with their errors).
  KyrCellManifoldThinWallDraftGroupNavigator(KyrLiveBody* liveBody, KyrCellManifoldGroup* group);
  KyrCellManifoldThinWallDraftGroupNavigator(KyrDRepNavigator* navigator,
                                             KyrCellManifoldGroup* group);
  explicit KyrCellManifoldThinWallDraftGroupNavigator(
      KyrCellManifoldThinWallDraftGroupNavigator* other);
  KyrCellManifoldThinWallDraftGroupNavigator(
      const KyrCellManifoldThinWallDraftGroupNavigator& other);
  KyrCellManifoldThinWallDraftGroupNavigator& operator=(
      const KyrCellManifoldThinWallDraftGroupNavigator& other);
  ~KyrCellManifoldThinWallDraftGroupNavigator() override;

  using KyrCellManifoldVolatileDraftGroupNavigator::Stream;
  using KyrCellManifoldVolatileDraftGroupNavigator::UnStream;
  void Stream(KyrOrxStream& stream, KyrGeoFactory* factory) const override;
  void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) override;
  /// The platform dump, then "\nKyrCellManifoldThinWallDraftGroupNavigator:\n".
  void Dump(KyrOrxOutput& out) const override;
  KyrCellManifoldThinWallDraftGroupNavigator* GetAsThinWallDraftGroupNavigator() override {
    return this;
  }
  /// The answer of BelongsToVolatileDraftGroup.
  virtual int BelongsToThinWallDraftGroup(KyrCellManifold* manifold);
  void GetThinWallDraftGroupManifoldAttribute(
      KyrThinWallDraftGroupManifoldAttribute*& attribute) const {
    attribute = thinWall_;
  }

 protected:
  void TakeAttribute() override;

 private:
  KyrThinWallDraftGroupManifoldAttribute* thinWall_ = nullptr;
};

/// A new navigator of `group` of `liveBody` (see the constructor); the caller owns it.
KyrCellManifoldThinWallDraftGroupNavigator* KyrCreateCellManifoldThinWallDraftGroupNavigator(
    KyrLiveBody* liveBody, KyrCellManifoldGroup* group);
