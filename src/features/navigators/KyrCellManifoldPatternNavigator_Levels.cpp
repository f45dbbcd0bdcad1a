// The levels of a pattern of patterns: the chain of the pattern specifications that the
// references of nested patterns form, and the navigators of the sub-patterns that the instance
// groups of the outer pattern hold.

#include "KyrCellManifoldPatternAdvancedNavigator.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrGroupContentReads.h"
#include "KyrOrxnull.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

namespace {
using kyr_features::SonsOf;

// This status is nonzero, so callers that test a result against 0 see it as a failure.
constexpr long kFailure = 0x80004005L;
}  // namespace

// Starts at the navigator's own specification, which is not put into the chain itself, and at each
// step follows the one group that the current level refers to. A missing specification or a broken
// chain gives an empty vector and a count of 0.
std::vector<KyrPatternManifoldSpecificationAttribute*>
KyrCellManifoldPatternNavigator::GetPatternSpecReferences(int& count) {
  count = 0;
  std::vector<KyrPatternManifoldSpecificationAttribute*> chain;
  if (!specification_) {
    KyrOrxnull(__FILE__, __LINE__);
    return chain;
  }
  KyrPatternManifoldSpecificationAttribute* level = specification_;
  while (level) {
    KyrListPtrKyrCellManifold manifolds;
    KyrListPtrKyrCellManifoldGroup groups;
    level->GetPatternOfPatternReferences(manifolds, groups);
    if (groups.Size() == 0) break;
    // Lists count from 1, so groups[1] is the first entry. A level may refer to one nested pattern
    // at most.
    if (groups.Size() > 1 || !groups[1]) {
      KyrOrxnull(__FILE__, __LINE__);
      return {};
    }
    KyrManifoldAttribute* attribute = groups[1]->GetManifoldAttribute();
    // When the group's attribute is no pattern specification, level becomes null, is still pushed
    // and ends the loop. The last entry can therefore be null, and callers must test for it.
    level = attribute ? attribute->GetAsPatternManifoldSpecificationAttribute() : nullptr;
    // A chain that comes back onto one of its own levels would never end.
    for (KyrPatternManifoldSpecificationAttribute* met : chain)
      if (level && met == level) {
        KyrOrxnull(__FILE__, __LINE__);
        return {};
      }
    chain.push_back(level);
  }
  count = static_cast<int>(chain.size());
  return chain;
}

int KyrCellManifoldPatternNavigator::GetLevel() {
  int count = 0;
  GetPatternSpecReferences(count);
  return count;
}

// Multiplies the instance counts of the nested levels only: nested patterns of 3 and 4 instances
// give 12, whatever the outer count is. An empty chain gives 1, a null level 0.
int KyrCellManifoldPatternNavigator::GetSubLevelTotalNumberOfInstances() {
  int count = 0;
  int total = 1;
  for (KyrPatternManifoldSpecificationAttribute* level : GetPatternSpecReferences(count)) {
    if (!level) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    total *= level->GetNumberOfInstances();
  }
  return total;
}

long KyrCellManifoldPatternNavigator::GetSubLevelNavigators(
    KyrListPtrOf<KyrCellManifoldPatternAdvancedNavigator>& navigators) {
  if (!group_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrListPtrKyrCellManifoldGroup instances;
  GetInstanceGroups(group_, instances);
  for (KyrCellManifoldGroup* instance : instances) {
    const KyrListPtrKyrCellManifoldGroup sons = SonsOf(instance);
    if (sons.Size() == 0) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    // An instance whose first son is no pattern group holds no sub-pattern and is passed over.
    // Such an instance may have several sons, which is why the test for exactly one son comes
    // after this line.
    if (!IsType(sons[1], kPatternGroup)) continue;
    if (sons.Size() != 1) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    navigators.Append(new KyrCellManifoldPatternAdvancedNavigator(topData_, liveBody_, sons[1],
                                                                  GetPatternNumber(instance)));
  }
  return 0;
}

long KyrCellManifoldPatternNavigator::GetSubLevelNavigator(
    int instance, KyrCellManifoldPatternAdvancedNavigator*& navigator) {
  // The old navigator is deleted before anything is looked up, so the caller must pass null or a
  // pointer that came from new. After a failure the pointer is null.
  delete navigator;
  navigator = nullptr;
  if (!group_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrListPtrKyrCellManifoldGroup instances;
  GetInstanceGroups(group_, instances);
  for (KyrCellManifoldGroup* each : instances) {
    const KyrListPtrKyrCellManifoldGroup sons = SonsOf(each);
    if (sons.Size() == 0) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    // The test for missing sons above runs before the number is compared, so an empty instance met
    // earlier in the list fails the search for a later one.
    if (!IsType(sons[1], kPatternGroup) || GetPatternNumber(each) != instance) continue;
    if (sons.Size() != 1) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    navigator = new KyrCellManifoldPatternAdvancedNavigator(topData_, liveBody_, sons[1], instance);
    return 0;
  }
  return kFailure;
}
