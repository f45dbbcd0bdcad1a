#pragma once

#include "KyrCellManifoldPatternNavigator.h"

/// The pattern navigator offered to callers that walk patterns of patterns: the same navigator,
/// with public entries for the levels and the instances of the nested patterns. It holds nothing
/// of its own; a sub-pattern's navigator carries the instance number of its instance group.
class KyrCellManifoldPatternAdvancedNavigator : public KyrCellManifoldPatternNavigator {
 public:
  /// A new navigator on what `other` navigates, with its collision state and instance number.
  KyrCellManifoldPatternAdvancedNavigator(const KyrCellManifoldPatternAdvancedNavigator& other);
  /// A navigator of `group` on `liveBody` with a copy of `data`, for the instance
  /// `instanceNumber` of the parent pattern (-1 when its instance group has none).
  KyrCellManifoldPatternAdvancedNavigator(const KyrTopData& data, KyrLiveBody* liveBody,
                                          KyrCellManifoldGroup* group, int instanceNumber);
  /// A navigator of `group` with the data and the live body of `navigator`, which it keeps.
  KyrCellManifoldPatternAdvancedNavigator(KyrDRepNavigator* navigator, KyrCellManifoldGroup* group);
  KyrCellManifoldPatternAdvancedNavigator& operator=(
      const KyrCellManifoldPatternAdvancedNavigator&) = delete;
  ~KyrCellManifoldPatternAdvancedNavigator() override = default;

  /// Every instance number below the total that has no group of the pattern: 0, or failure.
  long ComputeInactivatedInstances(KyrListValShort& instances) {
    return KyrCellManifoldPatternNavigator::ComputeInactivatedInstances(instances);
  }
  /// The groups of the pattern and their instance numbers, parallel: 0 or failure.
  long GetAllInstances(KyrListPtrKyrCellManifoldGroup& groups, KyrListValShort& numbers) {
    return KyrCellManifoldPatternNavigator::GetAllInstances(groups, numbers);
  }
  /// The instance number of this pattern in its parent pattern (0 for a top pattern).
  int GetInstanceNumber() const { return KyrCellManifoldPatternNavigator::GetInstanceNumber(); }
  /// The number of nested pattern levels below this one (0 for a simple pattern).
  int GetLevel() { return KyrCellManifoldPatternNavigator::GetLevel(); }
  /// The instance number of an instance group; -1 for any other group.
  int GetPatternNumber(KyrCellManifoldGroup* group) {
    return KyrCellManifoldPatternNavigator::GetPatternNumber(group);
  }
  /// New navigators (owned by the caller) of the sub-patterns, in instance-group order: 0 or
  /// failure.
  long GetSubLevelNavigators(KyrListPtrOf<KyrCellManifoldPatternAdvancedNavigator>& navigators) {
    return KyrCellManifoldPatternNavigator::GetSubLevelNavigators(navigators);
  }
  /// The number of instances with those of the sub-patterns multiplied in: 0 or failure.
  long GetTotalNumberOfInstances(short& count) {
    return KyrCellManifoldPatternNavigator::GetTotalNumberOfInstances(count);
  }
  /// The instance group after `current` (the first child for null); null at the end.
  KyrCellManifoldGroup* NextInstance(KyrCellManifoldGroup* current) {
    return KyrCellManifoldPatternNavigator::NextInstance(current);
  }
};
