// Before the agents of a make-live run: the comparison of the lower-dimension domains of the
// output body with those of the inputs, the agent context of the run and the live body of the
// output body with its declarative-representation options.

#include "KyrBody.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDMAgentContext.h"
#include "KyrDRepOptions.h"
#include "live/KyrDeclarativeContext.h"
#include "KyrError.h"
#include "live/KyrLiveBody.h"
#include "KyrLiveBodyOrx.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

namespace {
constexpr long kFail = static_cast<long>(0x80004005);

// The vertex, wire and shell domains of `body` (low dimension 0, then 1, then 2, within 3).
void AppendLowDomains(KyrBody* body, KyrListPtrKyrDomain& domains) {
  for (short low = 0; low < 3; ++low) {
    KyrListPtrKyrDomain some;
    body->GetAllDomains(low, 3, some);
    domains.Append(some);
  }
}

// Whether every domain of `part` is one of `whole` (by identity).
bool AllFound(const KyrListPtrKyrDomain& part, const KyrListPtrKyrDomain& whole) {
  for (int i = 1; i <= part.Size(); ++i)
    if (whole.Locate(part[i]) == 0) return false;
  return true;
}

// The declarative-representation options of a live body, null when it has none: the answer of
// the representation's navigator, which reads them from the live body's implementation.
KyrDRepOptions* OptionsOf(KyrLiveBody* live) {
  auto* impl = dynamic_cast<KyrLiveBodyOrx*>(live);
  return impl ? impl->GetDRepOptions() : nullptr;
}
}  // namespace

long KyrCellManifoldsManagerImpl::AnalyseDomains() {
  if (!outputBody_) return kFail;
  KyrListPtrKyrDomain output;
  AppendLowDomains(outputBody_, output);
  KyrListPtrKyrDomain inputs;
  for (int i = 1; i <= copyInputs_.Size(); ++i)
    if (copyInputs_[i]) AppendLowDomains(copyInputs_[i], inputs);
  for (int i = 1; i <= noCopyInputs_.Size(); ++i)
    if (noCopyInputs_[i]) AppendLowDomains(noCopyInputs_[i], inputs);
  if (AllFound(output, inputs)) allOutputInInputs_ = true;
  if (AllFound(inputs, output)) allInputsInOutput_ = true;
  return 0;
}

KyrDMAgentContext* KyrCellManifoldsManagerImpl::CreateAgentContext() {
  auto* context = new KyrDMAgentContext(livificationBodies_, outputBody_);
  if (duplicationMode_) context->SetDuplicationMode();
  context->SetLiveInfra(liveInfra_);
  context->SetOriginalBodyForKeepManifolds(originalBodyForKeep_);
  context->SetVariationalPatternParameters(variationalParameters_);
  context->SetIsFullDomainMove(fullDomainMove_);
  context->SetIsLastRun(isLastRun_);
  context->SetIsCalledByRedoFillet(isCalledByRedoFillet_);
  context->SetIsCalledByLiveOperator(false);
  context->SetDeclarativeOperatorsBridge(bridge_);
  return context;
}

KyrLiveBody* KyrCellManifoldsManagerImpl::CreateLiveBodyWithDRepOptions() {
  if (!declarativeContext_ && copyInputs_.Size() > 0) {
    // The inherit path: the first copy input with options is the reference, when every later
    // input with options agrees with its industry.
    KyrLiveBody* reference = nullptr;
    int industry = 0;
    bool agree = true;
    for (int i = 1; i <= copyInputs_.Size() && agree; ++i) {
      KyrLiveBody* live = copyInputs_[i] ? KyrLiveBody::GetLiveBody(copyInputs_[i]) : nullptr;
      KyrDRepOptions* options = OptionsOf(live);
      if (i == 1) {
        if (options) {
          reference = live;
          industry = options->GetDeclarativeContextIndustry();
        }
      } else if (options && options->GetDeclarativeContextIndustry() != industry) {
        agree = false;
      }
    }
    if (agree) return KyrLiveBodyOrx::CreateLiveBody(outputBody_, reference);
  }
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(outputBody_, nullptr);
  if (!live) return nullptr;
  SetDRepOptions(live);
  return live;
}

void KyrCellManifoldsManagerImpl::SetDRepOptions(KyrLiveBody* liveBody) {
  auto* impl = dynamic_cast<KyrLiveBodyOrx*>(liveBody);
  if (!impl) return;
  int industry = -1;
  if (declarativeContext_) declarativeContext_->GetIndustry(industry);
  KyrSoftwareConfiguration* configuration = GetConfig();
  const short level =
      static_cast<short>(configuration ? configuration->GetOrxLevel("DRepOption") : 0);
  impl->SetDRepOptions(
      new KyrDRepOptions(level, originModelerForOptions_, application_, industry));
}
