// The face navigators over the old run: one over the old result body with the reusable and the
// false-persistent old results as its chosen faces, one over the old operand cells the old
// journal names. The membership queries of the propagation read them.

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdFaceNavigator.h"
#include "KyrSubdInternalError.h"

namespace {

[[noreturn]] void InternalError() { KyrSubdBlockThrowInternalError(0x2000d); }

bool Traces() { return KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces(); }

// A cell is in a navigator when it is one of its chosen cells (still kept) or when the upward
// links reach it: a chosen face scanned without its shell has no link of its own.
bool IsInNavigator(const KyrSubdFaceNavigator& navigator, KyrCell* cell) {
  if (!cell) return false;
  if (navigator.IsInside(cell)) return true;
  KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  return impl && navigator.IsKept(impl);
}

}  // namespace

void KyrSubdContextForFastRunExt::CreateNavigatorInOldResult() {
  if (Traces())
    KyrOrxOutput::GetOut() << " >>>> KyrSubdContextForFastRunExt::CreateNavigatorInOldResult"
                           << "\n";
  if (!resultOldRun_ || !falsePersistentOldResult_) InternalError();
  // A navigator made before would be lost: the driver makes it once per run.
  if (navigatorInOldResult_) InternalError();
  const int size = resultOldRun_->Size() + falsePersistentOldResult_->Size();
  KyrBody* oldResult = GetOldResult(1);
  auto* navigator = oldResult ? new KyrSubdFaceNavigator(oldResult, size)
                              : new KyrSubdFaceNavigator(size);
  if (oldResult) {
    navigator->AddCells(*resultOldRun_);
    navigator->AddCells(*falsePersistentOldResult_);
    navigator->Build();
    if (Traces()) navigator->DumpUpwardLinks(KyrOrxOutput::GetOut());
  }
  navigatorInOldResult_ = navigator;
}

void KyrSubdContextForFastRunExt::CreateNavigatorInOldOperands() {
  if (navigatorInOldOperands_ || !operandOldRun_) InternalError();
  auto* navigator = new KyrSubdFaceNavigator(operandOldRun_->Size());
  navigator->AddCells(*operandOldRun_);
  navigator->Build();
  navigatorInOldOperands_ = navigator;
}

bool KyrSubdContextForFastRunExt::IsOldInputCell(KyrCell* cell) {
  if (!navigatorInOldOperands_) InternalError();
  return IsInNavigator(*navigatorInOldOperands_, cell);
}

bool KyrSubdContextForFastRunExt::IsOldResultCell(KyrCell* cell) {
  if (!navigatorInOldResult_) InternalError();
  return IsInNavigator(*navigatorInOldResult_, cell);
}

bool KyrSubdContextForFastRunExt::IsGeneratedByOldRun(KyrCell* cell) {
  return IsOldResultCell(cell) && !IsOldInputCell(cell);
}

// Below the performance level the edge's own geometry on the face answers, whatever the side;
// from it, the navigator of the side: the old operands (1), where a face outside the navigator
// asks the edge whether it bounds the face, or the old result (2).
KyrPCurve* KyrSubdContextForFastRunExt::GetPCurveOnFace(KyrVqEdge* edge, KyrFace* face,
                                                        short side) {
  if (!edge || !face) InternalError();
  if (GetLevelToExecute() < KyrOrxVersionLevel_BooleanFastRun_Perfos)
    return edge->GetGeometryOnFace(face, 2);
  KyrVqFace* impl = KyrOrxTopologyImpl::GetImplementVqFace(face);
  if (side == 1) {
    if (!navigatorInOldOperands_) InternalError();
    if (IsInNavigator(*navigatorInOldOperands_, face))
      return navigatorInOldOperands_->GetPCurveOnFace(edge, impl);
    KyrPCurve* geometry = nullptr;
    if (!impl || !edge->FastIsBoundaryOfTopObject(impl, nullptr, &geometry)) return nullptr;
    return geometry;
  }
  if (side == 2) {
    if (!navigatorInOldResult_) InternalError();
    return navigatorInOldResult_->GetPCurveOnFace(edge, impl);
  }
  return nullptr;
}
