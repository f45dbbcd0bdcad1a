/*
 * Finds stamps by running a recognition bridge from one cell manifold after another and turning
 * each result into a group. A derived class supplies the starting manifolds, either from the
 * user's selection or from all faces of the live body. Manifolds taken into a stamp are remembered
 * for the rest of the pass, so a stamp is not searched again from each of its faces. The bridge is
 * created with the first manifold and is given the next ones through its setter.
 */
#include "KyrDRepAdvancedStampRecognitionBase.h"

#include "KyrCell.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDRepAdvancedStampGlobalRecognition.h"
#include "KyrDRepAdvancedStampLocalRecognition.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLocalAdvancedStampRecognizerBridge.h"
#include "KyrGMTessformUtilities.h"
#include "KyrTopObjInternalError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrDRepAdvancedStampRecognitionBase, kyrorxPoolTEMP, 3)
KYR_DEFINE_POOL(KyrDRepAdvancedStampLocalRecognition, kyrorxPoolTEMP, 3)
KYR_DEFINE_POOL(KyrDRepAdvancedStampGlobalRecognition, kyrorxPoolTEMP, 3)
KYR_DEFINE_AGENT_IDENTITY(KyrDRepAdvancedStampLocalRecognition, KyrDeclarativeManifoldAgent,
                          new KyrDRepAdvancedStampLocalRecognition)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrDRepAdvancedStampLocalRecognition)
KYR_DEFINE_AGENT_IDENTITY(KyrDRepAdvancedStampGlobalRecognition, KyrDeclarativeManifoldAgent,
                          new KyrDRepAdvancedStampGlobalRecognition)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrDRepAdvancedStampGlobalRecognition)

namespace {
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}
}  // namespace

KyrDRepAdvancedStampRecognitionBase::KyrDRepAdvancedStampRecognitionBase(const char* name)
    : KyrDRepAdvancedStampCreatorBase(name) {}

KyrDRepAdvancedStampRecognitionBase::~KyrDRepAdvancedStampRecognitionBase() {
  delete bridge_;
  bridge_ = nullptr;
}

long KyrDRepAdvancedStampRecognitionBase::CreateImageManifolds() {
  KyrListPtrKyrCellManifold inputs;
  GetInputCellManifoldList(inputs);
  return ComputeAdvancedStampRecognition(inputs);
}

long KyrDRepAdvancedStampRecognitionBase::ComputeAdvancedStampRecognition(
    KyrListPtrKyrCellManifold& manifolds) {
  // Holds the manifolds already covered by a stamp in this call; it starts empty each time, so a
  // later call searches them all again.
  KyrListPtrKyrCellManifold done;
  for (int i = 1; i <= manifolds.Size(); ++i) {
    KyrCellManifold* manifold = manifolds[i];
    if (manifold == nullptr) Invalid(__LINE__);
    if (done.Locate(manifold) != 0) continue;
    KyrListPtrKyrCellManifold taken;
    // A result other than 0 means no stamp from this start. The manifold is not marked as done, so
    // if it occurs again in the input it is tried again.
    if (CallAdvancedStampRecognizer(manifold, taken) != 0) continue;
    // If the run from A takes A, B and C out of the inputs A, B, C, D, then B and C are skipped
    // and the next run starts from D. When the bridge names no manifolds, the start itself is
    // marked, so that a repeat of it does not make a second group.
    if (taken.Size() == 0)
      done.Append(manifold);
    else
      done.Append(taken);
  }
  return 0;
}

long KyrDRepAdvancedStampRecognitionBase::CallAdvancedStampRecognizer(
    KyrCellManifold* manifold, KyrListPtrKyrCellManifold& taken) {
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = GetConfig();
  KyrBody* output = GetOutputBody();
  // The factory and the output body are dereferenced when the bridge is created, so they are
  // checked first.
  if (factory == nullptr || configuration == nullptr || output == nullptr) Invalid(__LINE__);
  // Creation already takes the first manifold as input, so the setter is needed only for later
  // ones.
  if (bridge_ == nullptr)
    bridge_ = KyrCreateGMLocalAdvancedStampRecognizerBridge(*factory, *output, configuration, manifold);
  else
    bridge_->SetInputCellManifold(manifold);
  if (bridge_ == nullptr) Invalid(__LINE__);
  try {
    bridge_->Run();
  } catch (KyrError& error) {
    // A not-yet-built error concerns the operator itself and would recur for each start, so it
    // goes to the caller. Others are flushed so that the remaining starts still get their turn.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
  bridge_->GetRecognizedCellManifolds(taken);
  // Null live data comes back from here as 0x80004005, which the loop above reads as no stamp.
  return CreateDRepAdvancedStamp(bridge_->GetAdvancedStampLiveData());
}

KyrDRepAdvancedStampLocalRecognition::KyrDRepAdvancedStampLocalRecognition()
    : KyrDRepAdvancedStampRecognitionBase("KyrDRepAdvancedStampLocalRecognition") {}

KyrDRepAdvancedStampLocalRecognition::~KyrDRepAdvancedStampLocalRecognition() = default;

void KyrDRepAdvancedStampLocalRecognition::GetInputCellManifoldList(
    KyrListPtrKyrCellManifold& manifolds) {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  KyrLiveBody* live = manager != nullptr ? GetCurrentLiveBody() : nullptr;
  if (live == nullptr) return;
  KyrListPtrKyrFace selection;
  // A null face becomes a null entry, which ComputeAdvancedStampRecognition reports as invalid
  // internal data. Two selected faces on the same cell manifold give it twice, and the list of
  // done manifolds skips the second once a stamp was made from the first.
  manager->GetUserDefinedSelection(selection);
  // One entry per face, in the order of the selection.
  for (int i = 1; i <= selection.Size(); ++i)
    manifolds.Append(selection[i] != nullptr ? live->GetCellManifoldFromCell(dynamic_cast<KyrCell*>(selection[i])) : nullptr);
}

KyrDRepAdvancedStampGlobalRecognition::KyrDRepAdvancedStampGlobalRecognition()
    : KyrDRepAdvancedStampRecognitionBase("KyrDRepAdvancedStampGlobalRecognition") {}

KyrDRepAdvancedStampGlobalRecognition::~KyrDRepAdvancedStampGlobalRecognition() = default;

void KyrDRepAdvancedStampGlobalRecognition::GetInputCellManifoldList(
    KyrListPtrKyrCellManifold& manifolds) {
  KyrLiveBody* live = GetCurrentLiveBody();
  // Dimension 2 limits the starts to face cell manifolds; edges and vertices are left out.
  if (live != nullptr) live->GetCellManifolds(manifolds, 2);
}
