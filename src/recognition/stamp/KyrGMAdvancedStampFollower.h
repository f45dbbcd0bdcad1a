#pragma once

#include "KyrGMLiveGroupFollower.h"

class KyrAdvancedStampNavigator;
class KyrPersistentBody;
class KyrtfoAdvancedStampInputData;

/// The follower of an advanced stamp group through a live edit: it holds its own copy of the
/// stamp's navigator and the input shape (a persistent body, null until set or asked for), which
/// it asks the persistent-cell infrastructure to remove at its destruction, and makes the stamp's
/// input data for the face-editing operators.
class KyrGMAdvancedStampFollower : public KyrGMLiveGroupFollower {
 public:
  KYR_DECLARE_POOL();

  KyrGMAdvancedStampFollower(KyrCellManifoldGroup* group, KyrPersistentBody* body,
                             KyrPersistentCellInfra& infra);
  explicit KyrGMAdvancedStampFollower(KyrPersistentCellInfra& infra);
  /// A copy without input shape of its own.
  KyrGMAdvancedStampFollower(const KyrGMAdvancedStampFollower& other);
  /// Assigns the group-follower part; the input shape stays this follower's.
  KyrGMAdvancedStampFollower& operator=(const KyrGMAdvancedStampFollower& other);
  ~KyrGMAdvancedStampFollower() override;

  /// Holds a new copy of `navigator` as the group navigator, owned by the follower.
  void SetAdvancedStampNavigator(KyrAdvancedStampNavigator* navigator);
  /// The group navigator as an advanced stamp navigator; null when there is none.
  KyrAdvancedStampNavigator* GetAdvancedStampNavigator() const;
  void SetNewInputShapePBody(KyrPersistentBody* body) { inputShape_ = body; }
  KyrPersistentBody* GetInputShape() const { return inputShape_; }
  /// The stamp's input data read from the navigator's target values (owned by the caller); a
  /// follower without navigator raises the invalid-internal-data error.
  KyrtfoAdvancedStampInputData* GenerateTargetAdvancedStampInputData(KyrPersistentCellInfra& infra,
                                                                     int key);

  /// The leaves of the followed group; nothing without group.
  void GetCellManifoldsInInputBody(KyrListPtrKyrCellManifold& out) const override;
  void GetDeclarativeManifoldsInInputBody(KyrListPtrKyrDeclarativeManifold&) const override {}
  /// Writes no navigator.
  void StreamKyrCellManifoldNavigator(KyrCellManifoldGroupNavigator*, KyrOrxStream&,
                                      KyrGeoFactory*) const override {}
  /// Reads no navigator: null.
  KyrCellManifoldGroupNavigator* UnStreamKyrCellManifoldNavigator(KyrOrxStream&,
                                                                  KyrGeoFactory*) override {
    return nullptr;
  }
  /// The advanced-stamp layer.
  KyrCellManifoldGroupLayer* GetLayer() const override;

 private:
  /// The input shape when set; otherwise the body the navigator makes for `infra`, not kept.
  KyrPersistentBody* GetInputShapePBody(KyrPersistentCellInfra& infra);

  KyrPersistentBody* inputShape_ = nullptr;
};
