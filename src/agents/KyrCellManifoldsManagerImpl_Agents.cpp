// The agent list of the cell-manifolds manager: insertion by priority, the mandatory agents of a
// make-live run, the ready-made sets of recognizers, the lookups, the factories of the standard
// agents and the cell followers they receive.

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDMAgentContext.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrError.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalCellFollower.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopJournalSpy.h"
#include "KyrtfoAgentInputDataCarrier.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

namespace {
constexpr long kFail = static_cast<long>(0x80004005);

// Whether `agent` may stand beside another agent of its priority: both must allow it.
bool SamePriorityConflict(bool allowsSame, KyrDeclarativeManifoldAgent* other) {
  return !(allowsSame && other->AllowSamePriorityAgent());
}
}  // namespace

long KyrCellManifoldsManagerImpl::AddAgent(KyrDeclarativeManifoldAgent*& agent) {
  if (!agent) return kFail;
  const int priority = agent->GetPriorityWithConfig(GetConfig());
  const bool allowsSame = agent->AllowSamePriorityAgent();
  if (priority < 0) return kFail;
  const int n = agents_.Size();
  int position = 0;
  if (n == 0) {
    position = 1;
  } else {
    for (int i = 1; i <= n; ++i)
      if (!agents_[i]) return kFail;
    bool conflict = false;
    KyrDeclarativeManifoldAgent* first = agents_[1];
    const int firstPriority = first->GetPriority();
    if (priority <= firstPriority) {
      position = 1;
      if (priority == firstPriority && SamePriorityConflict(allowsSame, first)) conflict = true;
    }
    for (int k = 1; k < n; ++k) {
      if (conflict) return kFail;
      const int before = agents_[k]->GetPriority();
      const int after = agents_[k + 1]->GetPriority();
      if (before <= priority && priority <= after) {
        position = k + 1;
        if ((priority == before && SamePriorityConflict(allowsSame, agents_[k])) ||
            (priority == after && SamePriorityConflict(allowsSame, agents_[k + 1])))
          conflict = true;
      }
    }
    // The last agent is looked at after the pairs, so that a new agent goes after every agent
    // of smaller or equal priority, also after a run of several agents of its priority.
    KyrDeclarativeManifoldAgent* last = agents_[n];
    const int lastPriority = last->GetPriority();
    if (priority >= lastPriority) {
      position = n + 1;
      if (priority == lastPriority && SamePriorityConflict(allowsSame, last)) conflict = true;
    }
    if (conflict || position == 0) return kFail;
  }
  agent->SetCellManifoldJournal(&cellManifoldJournal_);
  agents_.InsertAt(position, agent);
  agent->SetCellManifoldsManager(manager_);
  agent = nullptr;
  return 0;
}

long KyrCellManifoldsManagerImpl::AddOrDestroy(KyrDeclarativeManifoldAgent* agent) {
  KyrDeclarativeManifoldAgent* held = agent;
  const long code = AddAgent(held);
  if (code != 0 && held) held->Release();
  return code;
}

KyrDeclarativeManifoldAgent* KyrCellManifoldsManagerImpl::FindAgent(
    bool (*is)(KyrDeclarativeManifoldAgent*)) const {
  for (int i = 1; i <= agents_.Size(); ++i)
    if (agents_[i] && is(agents_[i])) return agents_[i];
  return nullptr;
}

#define KYR_CMM_LOOKUP(Member, Type, Cast)                            \
  Type* KyrCellManifoldsManagerImpl::Member() const {                 \
    for (int i = 1; i <= agents_.Size(); ++i)                         \
      if (agents_[i])                                                 \
        if (Type* found = agents_[i]->Cast()) return found;           \
    return nullptr;                                                   \
  }
KYR_CMM_LOOKUP(GetCanonicRecognizer, KyrCanonicRecognizer, GetAsCanonicRecognizer)
KYR_CMM_LOOKUP(GetCellManifoldCreator, KyrCellManifoldCreator, GetAsCellManifoldCreator)
KYR_CMM_LOOKUP(GetCellManifoldMerger, KyrCellManifoldMerger, GetAsCellManifoldMerger)
KYR_CMM_LOOKUP(GetDatumManifoldCarrier, KyrDatumManifoldCarrier, GetAsDatumManifoldCarrier)
KYR_CMM_LOOKUP(GetDatumManifoldCreator, KyrDatumManifoldCreator, GetAsDatumManifoldCreator)
KYR_CMM_LOOKUP(GetDeclarativeManifoldCarrierTransfoContext,
               KyrDeclarativeManifoldCarrierTransfoContext,
               GetAsDeclarativeManifoldCarrierTransfoContext)
KYR_CMM_LOOKUP(GetCellManifoldGroupCarrier, KyrCellManifoldGroupCarrier,
               GetAsCellManifoldGroupCarrier)
KYR_CMM_LOOKUP(GetFilletRecognizer, KyrFilletRecognizer, GetAsFilletRecognizer)
KYR_CMM_LOOKUP(GetDuplicationCarrier, KyrDeclarativeManifoldDuplicationCarrier,
               GetAsDuplicationManifoldCarrier)
#undef KYR_CMM_LOOKUP

// The mandatory agents of a make-live run, in the order of their steps: the shared agent, the
// creator, the carriers, the canonic recognizer and the datum creator, then the group agents
// that every path reaches.
long KyrCellManifoldsManagerImpl::CreateMandatoryAgents(KyrOrxJournalList* journal,
                                                        KyrDMAgentContext* context) {
  const bool hasInput = HasInputBody();
  const bool allOutInInput = allOutputInInputs_;
  const bool merger = GetCellManifoldMerger() != nullptr;
  const bool canonic = GetCanonicRecognizer() != nullptr;
  if (!outputBody_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));

  bool lowDomain = false;
  for (short low = 0; low < 3 && !lowDomain; ++low) {
    KyrListPtrKyrDomain domains;
    outputBody_->GetAllDomains(low, 3, domains);
    lowDomain = domains.Size() > 0;
  }
  const bool copyOnly = !lowDomain && hasInput && allOutInInput && !merger && !canonic &&
                        notToBeShared_.Size() == 0 && typeChangeAllowed_.Size() == 0 && !journal;
  const bool transformation = GetGlobalTransformation() != nullptr;

  // The shared agent, told which declarative manifolds it must not share.
  if (hasInput && !merger) {
    KyrDeclarativeManifoldAgent* shared = CreateSharedManifoldAgent();
    if (!shared) return 1;
    KYR_NOT_YET_BUILT("KyrSharedManifoldAgent::SetDeclarativeManifoldsNotToBeShared");
  }
  // The creator, the carriers, the canonic recognizer and the datum creator, unless every
  // input domain is in the output.
  const bool allInputsKept = context != nullptr && context->AllInputDomainsInOutput();
  if (!allInputsKept) {
    bool toCanonic = false;
    // The creator.
    if (!copyOnly && !merger) {
      if (transformation)
        KYR_NOT_YET_BUILT(
            "KyrCellManifoldCreatorTransfoContext::KyrCellManifoldCreatorTransfoContext");
      if (AddOrDestroy(CreateCellManifoldCreator()) != 0) return kFail;
    }
    if (transformation) {
      // The transformation carrier, then the canonic recognizer unless copy-only.
      toCanonic = !copyOnly;
      KYR_NOT_YET_BUILT(
          "KyrDeclarativeManifoldCarrierTransfoContext::KyrDeclarativeManifoldCarrierTransfoContext");
    } else if (!hasInput) {
      toCanonic = true;
    } else if (!copyOnly) {
      // The datum carrier and the carriers, each given the type-change list by the type-change
      // rule, the merger-present flag, a cell follower and the cutting edges (the edges of the
      // wire domains of the inputs); the canonic recognizer follows.
      toCanonic = true;
      if (typeChangeAllowed_.Size() > 0) CreateDatumManifoldCarrier();
      if (!manager_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
      if (!manager_->GetAsPersistentCellsBasedCellManifoldsManager() && canonic)
        CreateAdvancedManifoldCarrier();
      else
        CreateDeclarativeManifoldCarrier();
      KYR_NOT_YET_BUILT("KyrDeclarativeManifoldCarrierBase::SetTypeChangeAllowedDeclarativeManifolds");
    }
    if (toCanonic) {
      // The canonic recognizer, then the datum creator with its cell follower.
      if (!GetCanonicRecognizer() && canonicRecognizerMode_)
        KYR_NOT_YET_BUILT("KyrCanonicAdvancedRecognizer::KyrCanonicAdvancedRecognizer");
      if (!merger) {
        KyrDeclarativeManifoldAgent* datumCreator = CreateDatumManifoldCreator();
        if (!datumCreator) return kFail;
        KyrCellFollower* follower = CreateCellFollower(false);
        datumCreator->SetCellFollower(follower);
        if (AddOrDestroy(datumCreator) != 0) return kFail;
      }
    }
  }
  // The group agents, which every road reaches.
  if (AddManifoldGroupCarrier() != 0) return kFail;
  if (!GetCellManifoldGroupCarrier() && AddCellManifoldGroupCarrier() != 0) return kFail;
  AddAdvancedRecognizerWithVerdantCheck();
  AddDRepLabelCarrier();
  return 0;
}

long KyrCellManifoldsManagerImpl::AddManifoldGroupCarrier() {
  const int n = GetNbOfInputBodies();
  if (n == 0) return 0;
  for (int i = 1; i <= n; ++i) {
    KyrBody* body = GetInputBody(i);
    KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
    if (!live) continue;
    KyrListPtrKyrManifoldGroup groups;
    live->GetManifoldGroups(groups);
    if (groups.Size() > 0)
      KYR_NOT_YET_BUILT("KyrCellManifoldsManagerImpl::AddManifoldGroupCarrier (the carrier)");
  }
  return 0;
}

long KyrCellManifoldsManagerImpl::AddCellManifoldGroupCarrier() {
  CreateCellManifoldGroupCarrier();
  KYR_NOT_YET_BUILT("KyrCellManifoldsManagerImpl::AddCellManifoldGroupCarrier (adding the carrier)");
}

long KyrCellManifoldsManagerImpl::AddDRepLabelCarrier() {
  KYR_NOT_YET_BUILT("KyrCellManifoldsManagerImpl::AddDRepLabelCarrier (the name carrier agent)");
}

long KyrCellManifoldsManagerImpl::AddAdvancedRecognizer(bool) {
  KYR_NOT_YET_BUILT("KyrCellManifoldsManagerImpl::AddAdvancedRecognizer (the fillet recognizer)");
}

long KyrCellManifoldsManagerImpl::AddAdvancedRecognizerWithFenwickCheck(
    KyrExtTopOperator* extension) {
  return AddAdvancedRecognizer(KyrCellManifoldsManager::GetDeclarativeApplication(extension) != 1);
}

long KyrCellManifoldsManagerImpl::AddAdvancedRecognizerWithVerdantCheck() {
  if (application_ != 0 || liveInfra_) return 0;
  KYR_NOT_YET_BUILT(
      "KyrCellManifoldsManagerImpl::AddAdvancedRecognizerWithVerdantCheck (the fillet recognizer)");
}

void KyrCellManifoldsManagerImpl::InitAllAgentsWithContexts() {
  if (!declarativeContext_) return;
  for (int i = 1; i <= agents_.Size(); ++i)
    if (agents_[i]) agents_[i]->InitAgentWithContexts(declarativeContext_, originModeler_, nullptr);
}

KyrCellFollower* KyrCellManifoldsManagerImpl::CreateCellFollower(bool onlyThroughModifyOrders) {
  KyrTopJournalSpy spy(GetConfig());
  if (onlyThroughModifyOrders) spy.SetFollowOnlyUsingModifyOrders(true);
  KyrListPtrKyrBody inputs(copyInputs_);
  inputs.Append(noCopyInputs_);
  auto* follower = new KyrOrxJournalCellFollower(GetConfig(), GetFactory(), inputs, outputBody_,
                                                 operatorJournal_, spy);
  follower->SetOutputBodyCellHashTable(GetOutputBodyCellHashTable());
  if (subdivisionAllowed_) follower->AllowSubdivision();
  return follower;
}

KyrDeclarativeManifoldAgent* KyrCellManifoldsManagerImpl::CreateCellManifoldCreator() {
  KYR_NOT_YET_BUILT("KyrCellManifoldsManagerImpl::CreateCellManifoldCreator");
}
KyrDeclarativeManifoldAgent* KyrCellManifoldsManagerImpl::CreateDatumManifoldCarrier() {
  KYR_NOT_YET_BUILT("KyrCellManifoldsManagerImpl::CreateDatumManifoldCarrier");
}
KyrDeclarativeManifoldAgent* KyrCellManifoldsManagerImpl::CreateDatumManifoldCreator() {
  KYR_NOT_YET_BUILT("KyrCellManifoldsManagerImpl::CreateDatumManifoldCreator");
}
KyrDeclarativeManifoldAgent* KyrCellManifoldsManagerImpl::CreateDeclarativeManifoldCarrier() {
  KYR_NOT_YET_BUILT("KyrCellManifoldsManagerImpl::CreateDeclarativeManifoldCarrier");
}
KyrDeclarativeManifoldAgent*
KyrCellManifoldsManagerImpl::CreateDeclarativeManifoldDuplicationCarrier() {
  KYR_NOT_YET_BUILT("KyrCellManifoldsManagerImpl::CreateDeclarativeManifoldDuplicationCarrier");
}
KyrDeclarativeManifoldAgent* KyrCellManifoldsManagerImpl::CreateAdvancedManifoldCarrier() {
  KYR_NOT_YET_BUILT("KyrCellManifoldsManagerImpl::CreateAdvancedManifoldCarrier");
}
KyrDeclarativeManifoldAgent* KyrCellManifoldsManagerImpl::CreateSharedManifoldAgent() {
  KYR_NOT_YET_BUILT("KyrCellManifoldsManagerImpl::CreateSharedManifoldAgent");
}
KyrDeclarativeManifoldAgent* KyrCellManifoldsManagerImpl::CreateFilletRecognizer() {
  KYR_NOT_YET_BUILT("KyrCellManifoldsManagerImpl::CreateFilletRecognizer");
}
KyrCellManifoldGroupCarrier* KyrCellManifoldsManagerImpl::CreateCellManifoldGroupCarrier() {
  KYR_NOT_YET_BUILT("KyrCellManifoldsManagerImpl::CreateCellManifoldGroupCarrier");
}

void KyrCellManifoldsManagerImpl::AttachCommonExtPrimContainerIfNeeded(
    KyrDeclarativeManifoldAgent* agent) {
  if (!agent) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  if (agent->GetAsExtrusionManifoldCreatorBase())
    KYR_NOT_YET_BUILT("KyrGMLiveExtrusionPrimitivesContainer::KyrGMLiveExtrusionPrimitivesContainer");
}

void KyrCellManifoldsManagerImpl::AttachRibbonSeedsSharedSorterIfNeeded(
    KyrDeclarativeManifoldAgent* agent) {
  if (!agent) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  if (agent->GetAsRibbonManifoldCreatorBase())
    KYR_NOT_YET_BUILT("KyrRibbonSeedsSharedSorter::KyrCreateRibbonSeedsSharedSorter");
}
