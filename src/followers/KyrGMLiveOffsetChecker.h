#pragma once

#include <cstdint>

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrCellManifoldOffsetNavigator;
class KyrLiveBody;
class KyrPersistentCellInfra;

/// The check a live operator asks before it trusts the offsets of a live body: every offset
/// group passes the model check of its navigator and three rules (two skins at least, distinct
/// skin values, plain constant fillets inside). `Run` answers the sum of the failure codes of all
/// offsets, 0 when every offset passed: minus the model diagnosis, 10 (fewer than two skins), 2
/// (two skins with one value), 3 (a fillet that is not a plain constant one).
///
/// Errors: the invalid-internal-data error "TopOpInAllTopo_ERR_7505" without live body or
/// infrastructure, for a null offset navigator or a null cell manifold of an offset.
class KyrGMLiveOffsetChecker {
 public:
  KYR_DECLARE_POOL();

  KyrGMLiveOffsetChecker(KyrLiveBody* liveBody, KyrPersistentCellInfra* infra);
  KyrGMLiveOffsetChecker(const KyrGMLiveOffsetChecker& other) = default;
  KyrGMLiveOffsetChecker& operator=(const KyrGMLiveOffsetChecker& other) = default;
  ~KyrGMLiveOffsetChecker();

  /// The sum of the codes of every offset of the live body (each is visited).
  int32_t Run();
  void SetIsLastRun(bool on) { lastRun_ = on; }
  void SetIsCalledByLiveOperator(bool on) { calledByLiveOperator_ = on; }

 private:
  // The tests reach the rules of one offset through it.
  friend struct KyrGMLiveOffsetCheckerProbe;

  bool IsLastRun() const { return lastRun_; }
  bool IsCalledByLiveOperator() const { return calledByLiveOperator_; }
  int32_t CheckOffset(KyrCellManifoldOffsetNavigator* navigator);
  // The three rules in order, the first that fails giving the code.
  int32_t CheckRules(KyrCellManifoldOffsetNavigator* navigator);
  int32_t CheckRule_1(KyrCellManifoldOffsetNavigator* navigator);
  int32_t CheckRule_2(KyrCellManifoldOffsetNavigator* navigator);
  int32_t CheckRule_3(KyrCellManifoldOffsetNavigator* navigator);

  KyrLiveBody* liveBody_ = nullptr;
  bool lastRun_ = false;
  bool calledByLiveOperator_ = false;
  KyrPersistentCellInfra* infra_ = nullptr;
  KyrListPtrKyrCellManifoldGroup offsetsToDelete_;
};
