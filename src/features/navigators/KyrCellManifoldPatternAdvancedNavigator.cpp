/*
 * Builds pattern navigators for the levels of nested patterns by forwarding to the base
 * constructors, adding no state.
 */
#include "KyrCellManifoldPatternAdvancedNavigator.h"

KyrCellManifoldPatternAdvancedNavigator::KyrCellManifoldPatternAdvancedNavigator(
    const KyrCellManifoldPatternAdvancedNavigator& other)
    : KyrCellManifoldPatternNavigator(const_cast<KyrCellManifoldPatternAdvancedNavigator*>(&other)) {
  // The base constructor runs Init, which resets the instance number to 0, so the number is copied
  // afterwards.
  SetInstanceNumber(other.GetInstanceNumber());
}

KyrCellManifoldPatternAdvancedNavigator::KyrCellManifoldPatternAdvancedNavigator(
    const KyrTopData& data, KyrLiveBody* liveBody, KyrCellManifoldGroup* group,
    int instanceNumber)
    : KyrCellManifoldPatternNavigator(data, liveBody, group, instanceNumber) {}

KyrCellManifoldPatternAdvancedNavigator::KyrCellManifoldPatternAdvancedNavigator(
    KyrDRepNavigator* navigator, KyrCellManifoldGroup* group)
    : KyrCellManifoldPatternNavigator(navigator, group) {}
