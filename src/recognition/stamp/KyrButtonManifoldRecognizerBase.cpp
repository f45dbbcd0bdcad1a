/*
 * Turns cell manifolds into button manifolds in two passes. The first runs one bridge over each
 * input and gathers the distinct buttons in `buttons_`; the second walks that list and replaces
 * declarative manifolds in the live body. The derived classes differ in the inputs they supply and
 * in their priority, so the whole sequence lives in the base. Broken preconditions raise an
 * invalid-internal-data error, while a recognition that fails on one input normally just yields no
 * button.
 */
#include "KyrButtonManifoldRecognizerBase.h"

#include "KyrButtonManifold.h"
#include "KyrButtonManifoldGlobalRecognizer.h"
#include "KyrButtonManifoldRecognizer.h"
#include "KyrError.h"
#include "KyrGMTessformButtonData.h"
#include "KyrGMTessformButtonRecognizerBridge.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrTopObjInternalError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrButtonManifoldRecognizerBase, kyrorxPoolTEMP, 3)
KYR_DEFINE_POOL(KyrButtonManifoldRecognizer, kyrorxPoolTEMP, 3)
KYR_DEFINE_POOL(KyrButtonManifoldGlobalRecognizer, kyrorxPoolTEMP, 3)
KYR_DEFINE_AGENT_IDENTITY(KyrButtonManifoldRecognizer, KyrDeclarativeManifoldAgent,
                          new KyrButtonManifoldRecognizer)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrButtonManifoldRecognizer)
KYR_DEFINE_AGENT_IDENTITY(KyrButtonManifoldGlobalRecognizer, KyrDeclarativeManifoldAgent,
                          new KyrButtonManifoldGlobalRecognizer)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrButtonManifoldGlobalRecognizer)

namespace {
// The line is a parameter so that the error points at the failed check and not at this helper.
// Since it does not return, callers can use the pointer they tested straight afterwards.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}
}  // namespace

KyrButtonManifoldRecognizerBase::KyrButtonManifoldRecognizerBase(const char* name)
    : KyrDeclarativeManifoldUpgradeAgent(name) {}

KyrButtonManifoldRecognizerBase::~KyrButtonManifoldRecognizerBase() {
  delete bridge_;
  bridge_ = nullptr;
  // The data must be deleted before RemoveAll, because the list holds the pointers this loop
  // needs.
  for (int i = buttons_.Size(); i >= 1; --i) delete buttons_[i];
  buttons_.RemoveAll();
}

long KyrButtonManifoldRecognizerBase::CreateImageManifolds() {
  KyrListPtrKyrCellManifold inputs;
  GetInputCellManifoldList(inputs);
  for (int i = 1; i <= inputs.Size(); ++i) {
    if (inputs[i] == nullptr) Invalid(__LINE__);
    RecognizeButton(inputs[i]);
  }
  // Creation waits until every input has been run, so no recognition sees a body in which this
  // agent has already killed declarative manifolds.
  CreateButtonManifolds();
  return 0;
}

void KyrButtonManifoldRecognizerBase::RecognizeButton(KyrCellManifold* manifold) {
  if (manifold == nullptr) Invalid(__LINE__);
  if (bridge_ == nullptr) CreateButtonRecognizer();
  // CreateButtonRecognizer returns quietly when there is no manager, so this second test is what
  // reports that case.
  if (bridge_ == nullptr) Invalid(__LINE__);
  bridge_->SetInputCellManifold(manifold);
  KyrGMTessformButtonData* data = nullptr;
  try {
    bridge_->Run();
    bridge_->GetButtonData(data);
  } catch (KyrError& error) {
    // A not-yet-built error must reach the caller, since flushing it would make an unavailable
    // operator look like a part without buttons.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    // That cell manifold simply gives no button.
    error.Flush();
  }
  if (data == nullptr) return;
  if (Locate(buttons_, data))
    delete data;
  else
    buttons_.Append(data);
}

void KyrButtonManifoldRecognizerBase::CreateButtonRecognizer() {
  if (bridge_ != nullptr) return;
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  if (manager == nullptr) return;
  bridge_ = KyrCreateGMTessformButtonRecognizerBridge(GetFactory(), GetOutputBody(), GetConfig());
}

bool KyrButtonManifoldRecognizerBase::Locate(const KyrListPtrOf<KyrGMTessformButtonData>& buttons,
                                             KyrGMTessformButtonData* data) {
  // The pointer test is the cheap one. Two inputs that lead to the same button can still give two
  // separate data objects, and only the equivalence test below recognises those as one button.
  if (buttons.Locate(data) != 0) return true;
  for (int i = 1; i <= buttons.Size(); ++i) {
    if (buttons[i] == nullptr) Invalid(__LINE__);
    if (buttons[i]->IsEquivalentTo(data, GetFactory())) return true;
  }
  return false;
}

void KyrButtonManifoldRecognizerBase::CreateButtonManifolds() {
  // The live body is checked before the loop, so nothing has been killed when this error is
  // raised.
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(GetOutputBody());
  if (live == nullptr) Invalid(__LINE__);
  for (int i = 1; i <= buttons_.Size(); ++i) {
    KyrGMTessformButtonData* data = buttons_[i];
    if (data == nullptr) Invalid(__LINE__);
    KyrListPtrKyrCellManifold tops, supports;
    data->GetTopCellManifoldList(tops);
    data->GetSupportCellManifoldList(supports);
    KyrMathPoint sphereCenter, edgeCenter;
    data->GetSphereCenter(sphereCenter);
    const double sphereRadius = data->GetSphereRadius();
    const int type = data->GetButtonType();
    const int side = data->GetButtonSide();
    data->GetCircularEdgeCenter(edgeCenter);
    const double edgeRadius = data->GetCircularEdgeRadius();
    KyrMathPlane edgePlane;
    data->GetCircularEdgePlane(edgePlane);
    // The top cell manifolds lose their present declarative manifold before Init gives them to the
    // button; the supports keep theirs. The owner is asked for again at each top, so if tops 1 and
    // 2 had the same owner, the second pass does not rely on the pointer killed in the first.
    for (int k = 1; k <= tops.Size(); ++k) {
      if (tops[k] == nullptr) Invalid(__LINE__);
      if (KyrDeclarativeManifold* owner = tops[k]->GetDeclarativeManifold())
        KillDeclarativeManifold(owner);
    }
    KyrButtonManifold* button = live->CreateButtonManifold();
    if (button == nullptr) Invalid(__LINE__);
    button->Init(tops, supports, sphereCenter, sphereRadius, type, side, edgeCenter, edgeRadius,
                 edgePlane);
  }
}

KyrButtonManifoldRecognizer::KyrButtonManifoldRecognizer()
    : KyrButtonManifoldRecognizerBase("KyrButtonManifoldRecognizer") {}

KyrButtonManifoldRecognizer::~KyrButtonManifoldRecognizer() = default;

void KyrButtonManifoldRecognizer::GetInputCellManifoldList(KyrListPtrKyrCellManifold& manifolds) {
  GetAdmissibleCellManifold(manifolds);
}

KyrButtonManifoldGlobalRecognizer::KyrButtonManifoldGlobalRecognizer()
    : KyrButtonManifoldRecognizerBase("KyrButtonManifoldGlobalRecognizer") {}

KyrButtonManifoldGlobalRecognizer::~KyrButtonManifoldGlobalRecognizer() = default;

void KyrButtonManifoldGlobalRecognizer::GetInputCellManifoldList(
    KyrListPtrKyrCellManifold& manifolds) {
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(GetOutputBody());
  // The value -1 puts no limit on the dimension. Without a live body the list stays as it was, and
  // CreateImageManifolds then raises its error in CreateButtonManifolds, not here.
  if (live != nullptr) live->GetCellManifolds(manifolds, -1);
}
