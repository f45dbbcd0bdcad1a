/*
 * Tests the offset groups of a live body and adds up their failure codes. Run gets one navigator
 * per offset, CheckOffset puts each through the model check, and the rules follow only when that
 * check gives diagnosis 0. A missing live body, infrastructure, navigator or manifold throws
 * instead of yielding a code.
 */
#include "KyrGMLiveOffsetChecker.h"

#include <algorithm>
#include <cmath>

#include "KyrBoneFillet.h"
#include "KyrCellManifoldOffsetNavigator.h"
#include "KyrDRepNavigator.h"
#include "KyrError.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrPersistentCellInfra.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrGMLiveOffsetChecker, kyrorxPoolTEMP, 4)

namespace {
[[noreturn]] void InvalidData(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError("PersistentCell/KyrGMLiveOffsetChecker", line));
}
}  // namespace

KyrGMLiveOffsetChecker::KyrGMLiveOffsetChecker(KyrLiveBody* liveBody, KyrPersistentCellInfra* infra)
    : liveBody_(liveBody), infra_(infra) {}

KyrGMLiveOffsetChecker::~KyrGMLiveOffsetChecker() {
  liveBody_ = nullptr;
  infra_ = nullptr;
  offsetsToDelete_.RemoveAll();
}

int32_t KyrGMLiveOffsetChecker::Run() {
  if (!liveBody_ || !infra_) InvalidData(__LINE__);
  KyrDRepNavigator navigator(KyrTopData(infra_->GetSoftwareConfiguration()), liveBody_);
  KyrListPtrKyrCellManifoldOffsetNavigator offsets;
  navigator.GetCellManifoldOffsetNavigators(offsets);
  int32_t total = 0;
  for (int i = 1; i <= offsets.Size(); ++i) {
    if (!offsets[i]) InvalidData(__LINE__);
    // A failing offset does not stop the loop: one with a single skin and another with a variable
    // fillet add up to 10 + 3 = 13.
    total += CheckOffset(offsets[i]);
  }
  return total;
}

int32_t KyrGMLiveOffsetChecker::CheckOffset(KyrCellManifoldOffsetNavigator* navigator) {
  if (!navigator) InvalidData(__LINE__);
  int diagnosis = 0;
  navigator->CheckModel(diagnosis);
  // A diagnosis of 4 comes back as -4, and the rules are skipped for that offset.
  if (diagnosis != 0) return -diagnosis;
  return CheckRules(navigator);
}

int32_t KyrGMLiveOffsetChecker::CheckRules(KyrCellManifoldOffsetNavigator* navigator) {
  // The order decides the code: an offset with one skin gives 10 and its fillets are not looked
  // at.
  if (const int32_t code = CheckRule_1(navigator)) return code;
  if (const int32_t code = CheckRule_2(navigator)) return code;
  return CheckRule_3(navigator);
}

int32_t KyrGMLiveOffsetChecker::CheckRule_1(KyrCellManifoldOffsetNavigator* navigator) {
  return static_cast<short>(navigator->GetNumberOfSkins()) < 2 ? 10 : 0;
}

int32_t KyrGMLiveOffsetChecker::CheckRule_2(KyrCellManifoldOffsetNavigator* navigator) {
  if (!infra_) InvalidData(__LINE__);
  KyrListPtrKyrCellManifoldGroup skins;
  KyrListValShort numbers;
  navigator->GetAllSkins(skins, numbers);
  KyrGeoFactory* factory = infra_->GetFactory(1);
  const double ef = factory ? factory->GetTolerance().GetEpsgForRelativeTest()
                            : KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  const double ed = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  // Each pair is compared once; with fewer than two numbers there is no pair and the rule passes.
  for (int i = 1; i <= numbers.Size(); ++i)
    for (int j = i + 1; j <= numbers.Size(); ++j) {
      const double a = navigator->GetOffsetValue(numbers[i]);
      const double b = navigator->GetOffsetValue(numbers[j]);
      // The tolerance grows with the larger magnitude. If both epsilons were 0.001, values 5 and
      // 5.004 would give t = 0.006004 and count as equal, while 5 and 5.01 would give 0.00601 and
      // pass. Signs matter: 5 and -5 differ by 10.
      const double t = std::max(std::fabs(a), std::fabs(b)) * ed + ef;
      if (-t <= a - b && a - b <= t) return 2;
    }
  return 0;
}

int32_t KyrGMLiveOffsetChecker::CheckRule_3(KyrCellManifoldOffsetNavigator* navigator) {
  KyrListPtrKyrCellManifold manifolds;
  navigator->GetAllCellManifolds(manifolds);
  for (int i = 1; i <= manifolds.Size(); ++i) {
    if (!manifolds[i]) InvalidData(__LINE__);
    KyrDeclarativeManifold* owner = manifolds[i]->GetDeclarativeManifold();
    KyrBoneFillet* fillet = owner ? owner->GetAsBoneFillet() : nullptr;
    // A manifold without an owner, or whose owner is not a bone fillet, is outside this rule.
    if (!fillet) continue;
    const bool variable = !KyrGMLiveFilletUtilities::IsFilletBoneConstant(*fillet);
    // A fillet passes only if it is constant and both its radius type and its section type are 0;
    // the first that does not ends the search.
    if (variable || fillet->GetRadiusType() != 0 || fillet->GetSectionType() != 0) return 3;
  }
  return 0;
}
