// The agent list of the cell-manifolds manager: insertion by priority, the mandatory agents of a
// make-live run, the ready-made sets of recognizers, the lookups, the factories of the standard
// agents and the cell followers they receive.

#include <climits>

#include "KyrAdvancedManifoldCarrier.h"
#include "KyrBody.h"
#include "KyrCanonicAdvancedRecognizer.h"
#include "KyrCell.h"
#include "KyrCellManifoldCreator.h"
#include "KyrCellManifoldCreatorTransfoContext.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDMAgentContext.h"
#include "KyrDRepNameCarrierAgent.h"
#include "KyrDatumManifoldCarrier.h"
#include "KyrDatumManifoldCreator.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrDeclarativeManifoldCarrier.h"
#include "KyrDeclarativeManifoldCarrierTransfoContext.h"
#include "KyrDeclarativeManifoldDuplicationCarrier.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrExtrusionManifoldCreatorBase.h"
#include "KyrFeatureAgentFactories.h"
#include "KyrFilletRecognizer.h"
#include "KyrManifoldGroupCarrier.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalCellFollower.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRibbonSeedsSharedSorter.h"
#include "KyrSharedManifoldAgent.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopJournalSpy.h"
#include "KyrVqDomain.h"
#include "KyrtfoAgentInputDataCarrier.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrGMLiveExtrusionPrimitivesContainer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

namespace {
// Keeps the manager's agents in a 1-based list sorted by priority and fills that list for a run.
// Insertion goes through AddAgent, and AddOrDestroy wraps it for agents that nobody else will
// free. CreateMandatoryAgents first reads the state of the manager, including agents already in
// the list, then builds, configures and inserts the agents that this state calls for. Followers,
// cutting edges and type-change lists are given to an agent before its insertion. The lookups walk
// the same list, so their answers change as agents are added.
constexpr long kFail = static_cast<long>(0x80004005);

// Whether `agent` may stand beside another agent of its priority: both must allow it.
bool SamePriorityConflict(bool allowsSame, KyrDeclarativeManifoldAgent* other) {
  // True means refusal. One side that does not allow a neighbour of equal priority is enough, and
  // `other` is not asked when the new agent has already said no.
  return !(allowsSame && other->AllowSamePriorityAgent());
}
}  // namespace

// Ownership follows the pointer: on success the list holds the agent and the caller's pointer
// becomes null, on failure the pointer is left as it was and the caller still has to release the
// agent. The list is changed only after all the checks, so a refusal leaves it as it was.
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
    // One null entry refuses the insertion, because the comparisons below dereference the entries
    // without testing them.
    for (int i = 1; i <= n; ++i)
      if (!agents_[i]) return kFail;
    bool conflict = false;
    KyrDeclarativeManifoldAgent* first = agents_[1];
    const int firstPriority = first->GetPriority();
    // Position 1 is provisional when the priorities are equal. With priorities 20, 30 and a new
    // 20, the pair loop moves it from 1 to 2, behind the agent it ties with.
    if (priority <= firstPriority) {
      position = 1;
      if (priority == firstPriority && SamePriorityConflict(allowsSame, first)) conflict = true;
    }
    for (int k = 1; k < n; ++k) {
      // Stops on a conflict found with the first agent or with the previous pair. A conflict in
      // the final pair leaves the loop unseen here and is caught by the test after it.
      if (conflict) return kFail;
      const int before = agents_[k]->GetPriority();
      const int after = agents_[k + 1]->GetPriority();
      // Both bounds are inclusive, so a later matching pair overrides an earlier one. With
      // priorities 10, 20, 20, 30 and a new 20, the pairs give positions 2, 3 and then 4, which
      // places it after both equal agents. Each equal neighbour met on the way must also accept
      // the tie.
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
    // With a single agent the pair loop does not run and the two end checks decide alone: for a
    // list holding 10 and a new 10, position 1 becomes 2.
    if (priority >= lastPriority) {
      position = n + 1;
      if (priority == lastPriority && SamePriorityConflict(allowsSame, last)) conflict = true;
    }
    // Catches a conflict from the final pair or the last agent. The test for position 0 is only a
    // guard: a priority above the first and below the last falls between some pair of neighbours,
    // and the end checks cover the rest.
    if (conflict || position == 0) return kFail;
  }
  // The journal and the manager are handed over only past the refusals, so an agent that is turned
  // away receives neither from here.
  agent->SetCellManifoldJournal(&cellManifoldJournal_);
  agents_.InsertAt(position, agent);
  agent->SetCellManifoldsManager(manager_);
  // The null tells the caller that the list now holds the agent. AddOrDestroy relies on it to
  // decide whether there is something to release.
  agent = nullptr;
  return 0;
}

// Works on a copy of the pointer, since AddAgent clears the one it is given. After a non-zero code
// the caller must not touch the agent again. A null agent gives a failure code with nothing to
// release, so the result of a factory can be passed in directly.
long KyrCellManifoldsManagerImpl::AddOrDestroy(KyrDeclarativeManifoldAgent* agent) {
  KyrDeclarativeManifoldAgent* held = agent;
  const long code = AddAgent(held);
  if (code != 0 && held) held->Release();
  return code;
}

// The predicate is a plain function pointer, so a lambda passed here cannot capture anything. As
// the list is sorted, the match of lowest priority is returned when several agents qualify.
KyrDeclarativeManifoldAgent* KyrCellManifoldsManagerImpl::FindAgent(
    bool (*is)(KyrDeclarativeManifoldAgent*)) const {
  for (int i = 1; i <= agents_.Size(); ++i)
    if (agents_[i] && is(agents_[i])) return agents_[i];
  return nullptr;
}

// Generates one typed lookup per use. The agent's own cast method tells whether it is of the
// wanted kind: null moves on to the next agent, and the first non-null answer wins. A null result
// from the lookup means that no agent in the list is of that kind.
#define KYR_CMM_LOOKUP(Member, Type, Cast)                  \
  Type* KyrCellManifoldsManagerImpl::Member() const {       \
    for (int i = 1; i <= agents_.Size(); ++i)               \
      if (agents_[i])                                       \
        if (Type* found = agents_[i]->Cast()) return found; \
    return nullptr;                                         \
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
  // These conditions are taken before the first insertion. A merger or a canonic recognizer that
  // the caller has already added therefore changes which agents are made, while the agents
  // inserted below do not alter the flags.
  const bool hasInput = HasInputBody();
  const bool allOutInInput = allOutputInInputs_;
  const bool merger = GetCellManifoldMerger() != nullptr;
  const bool canonic = GetCanonicRecognizer() != nullptr;
  KyrSoftwareConfiguration* configuration = GetConfig();
  // Without a configuration the level is INT_MAX, so the comparison with the lifecycle level below
  // fails and carrierTypeChangeAllowed_ alone decides about the type-change list.
  const int lifecycleLevel =
      configuration ? configuration->GetOrxLevel("CarrierVariablesLifecycle") : INT_MAX;
  if (!outputBody_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));

  // Stops at the first low dimension, 0, 1 or 2, for which the output has a domain. One such
  // domain is enough to rule out copy-only.
  bool lowDomain = false;
  for (short low = 0; low < 3 && !lowDomain; ++low) {
    KyrListPtrKyrDomain domains;
    outputBody_->GetAllDomains(low, 3, domains);
    lowDomain = domains.Size() > 0;
  }
  // Copy-only needs all these conditions together; a non-null journal alone is enough to end it,
  // and that null test is the only use of `journal` in this method. A copy-only run without a
  // transformation gets the shared agent and the group agents, but no creator, carriers or datum
  // creator.
  const bool copyOnly = !lowDomain && hasInput && allOutInInput && !merger && !canonic &&
                        notToBeShared_.Size() == 0 && typeChangeAllowed_.Size() == 0 && !journal;
  const bool transformation = GetGlobalTransformation() != nullptr;

  // Every carrier receives the type-change list under the same rule, and searches the parents of
  // its images when a merger made the output cell manifolds.
  const bool giveTypeChange =
      lifecycleLevel < KyrOrxVersionLevel_DeclarativeOpe_CarrierVariablesLifecycle ||
      carrierTypeChangeAllowed_;
  // The type-change decision is a parameter because the datum carrier adds a condition of its own.
  // ForceParentSearch depends on the `merger` flag read at the start, the same for the three
  // carriers prepared here.
  auto prepareCarrier = [&](KyrDeclarativeManifoldCarrierBase* carrier, bool typeChange) {
    if (typeChange) carrier->SetTypeChangeAllowedDeclarativeManifolds(typeChangeAllowed_);
    if (merger) carrier->ForceParentSearch();
  };
  // The cutting edges: the edges of the wire domains of the inputs, in input order.
  KyrListPtrKyrEdge cuttingEdges;
  // Copy inputs come first, then no-copy inputs, the same order as CreateCellFollower uses. Null
  // bodies stay in this list and are skipped in the loop.
  KyrListPtrKyrBody inputs(copyInputs_);
  inputs.Append(noCopyInputs_);
  for (int i = 1; i <= inputs.Size(); ++i) {
    if (!inputs[i]) continue;
    KyrListPtrKyrDomain wires;
    inputs[i]->GetAllDomains(1, 3, wires);
    for (int w = 1; w <= wires.Size(); ++w) {
      KyrVqDomain* wire = KyrOrxTopologyImpl::GetImplementVqDomain(wires[w]);
      if (!wire) continue;
      KyrListPtrKyrCell edges;
      // Only cells of dimension 1 are asked for, which is what makes the static cast to KyrEdge
      // valid. An edge met in two wires is appended twice, as no duplicate test is made here.
      wire->GetAllCells(edges, 1);
      for (int e = 1; e <= edges.Size(); ++e)
        if (edges[e]) cuttingEdges.Append(static_cast<KyrEdge*>(edges[e]));
    }
  }

  // The shared agent, told which declarative manifolds it must not share.
  if (hasInput && !merger) {
    // The static cast is not checked at run time, so the factory must keep returning a
    // KyrSharedManifoldAgent. The same holds for the carrier factories used below.
    auto* shared = static_cast<KyrSharedManifoldAgent*>(CreateSharedManifoldAgent());
    if (!shared) return 1;
    // A declarative manifold that may change type is added to those explicitly excluded from
    // sharing. The union is built in a local list, so notToBeShared_ itself does not grow.
    KyrListPtrKyrDeclarativeManifold notShared(notToBeShared_);
    notShared.Append(typeChangeAllowed_);
    shared->SetDeclarativeManifoldsNotToBeShared(notShared);
    // The level is set only when the output's low domains all come from the inputs: 1 for a single
    // input body, 2 for three of them. Otherwise the agent keeps its own level.
    if (allOutInInput) shared->SetCheckLevel(GetNbOfInputBodies() == 1 ? 1 : 2);
    if (AddOrDestroy(shared) != 0) return kFail;
  }
  // The creator, the carriers, the canonic recognizer and the datum creator, unless every
  // input domain is in the output.
  const bool allInputsKept = context != nullptr && context->AllInputDomainsInOutput();
  // When the context says that all input domains are in the output, this whole block is skipped,
  // transformation or not, and only the group agents follow. A null context counts as a no.
  if (!allInputsKept) {
    bool toCanonic = false;
    // The creator.
    if (!copyOnly && !merger) {
      // The transformation variant gets its follower here, while the plain creator is configured
      // by its factory and gets none. With a merger in the list no creator is added.
      KyrDeclarativeManifoldAgent* creator = nullptr;
      if (transformation) {
        creator = new KyrCellManifoldCreatorTransfoContext;
        KyrCellFollower* follower = CreateCellFollower(true);
        creator->SetCellFollower(follower);
      } else {
        creator = CreateCellManifoldCreator();
      }
      if (AddOrDestroy(creator) != 0) return kFail;
    }
    // The transformation is tested first, so it also decides for a run without inputs. Without a
    // transformation, a run with no input has nothing to carry and goes straight on to the
    // recognizer.
    if (transformation) {
      // The transformation carrier, then the canonic recognizer unless copy-only.
      toCanonic = !copyOnly;
      if (AddOrDestroy(new KyrDeclarativeManifoldCarrierTransfoContext) != 0) return kFail;
    } else if (!hasInput) {
      toCanonic = true;
    } else if (!copyOnly) {
      toCanonic = true;
      // The datum carrier, when some declarative manifolds may change type.
      if (typeChangeAllowed_.Size() > 0) {
        auto* datum = static_cast<KyrDeclarativeManifoldCarrierBase*>(CreateDatumManifoldCarrier());
        if (!datum) return kFail;
        // The datum carrier gets the type-change list only when creating declarative manifolds
        // from it has been forbidden and the common rule agrees.
        prepareCarrier(datum, !dmCreationFromDatumCarrier_ && giveTypeChange);
        KyrCellFollower* follower = CreateCellFollower(true);
        datum->SetCellFollower(follower);
        // The carrier is not in the list yet, so a refusal of the edges has to release it here.
        // Once AddOrDestroy is called, that duty is no longer this method's.
        if (datum->SetCuttingEdges(cuttingEdges) != 0) {
          datum->Release();
          return kFail;
        }
        if (AddOrDestroy(datum) != 0) return kFail;
      }
      // The declarative manifold carrier.
      if (!manager_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
      // The advanced carrier is taken only if a canonic recognizer was in the list at the start
      // and the manager is not the persistent-cells-based kind; otherwise the standard carrier is
      // made.
      KyrDeclarativeManifoldAgent* made =
          !manager_->GetAsPersistentCellsBasedCellManifoldsManager() && canonic
              ? CreateAdvancedManifoldCarrier()
              : CreateDeclarativeManifoldCarrier();
      if (!made) return kFail;
      auto* carrier = static_cast<KyrDeclarativeManifoldCarrierBase*>(made);
      prepareCarrier(carrier, giveTypeChange);
      KyrCellFollower* follower = CreateCellFollower(true);
      carrier->SetCellFollower(follower);
      if (carrier->SetCuttingEdges(cuttingEdges) != 0) {
        carrier->Release();
        return kFail;
      }
      if (AddOrDestroy(carrier) != 0) return kFail;
      // The duplication carrier; a refusal is ignored.
      auto* duplication = static_cast<KyrDeclarativeManifoldCarrierBase*>(
          CreateDeclarativeManifoldDuplicationCarrier());
      if (!duplication) return kFail;
      prepareCarrier(duplication, giveTypeChange);
      // Unlike the two carriers above, this one gets a follower that is not restricted to modify
      // orders, and it is given no cutting edges.
      KyrCellFollower* duplicationFollower = CreateCellFollower(false);
      duplication->SetCellFollower(duplicationFollower);
      AddOrDestroy(duplication);
    }
    // A recognizer is added only if none is present and the mode asks for one. The datum creator
    // does not depend on that mode, only on the absence of a merger.
    if (toCanonic) {
      // The canonic recognizer, then the datum creator with its cell follower.
      if (!GetCanonicRecognizer() && canonicRecognizerMode_ &&
          AddOrDestroy(new KyrCanonicAdvancedRecognizer) != 0)
        return kFail;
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
  // A group carrier that the caller added beforehand is kept and no second one is made.
  if (!GetCellManifoldGroupCarrier() && AddCellManifoldGroupCarrier() != 0) return kFail;
  // The codes of these last two calls are dropped, so a refused recognizer or name carrier does
  // not fail the run. An exception thrown by them still passes through.
  AddAdvancedRecognizerWithVerdantCheck();
  AddDRepLabelCarrier();
  return 0;
}

// One carrier serves all inputs, so the search ends at the first live body that has groups.
// Finding no groups is a success without an agent.
long KyrCellManifoldsManagerImpl::AddManifoldGroupCarrier() {
  const int n = GetNbOfInputBodies();
  if (n == 0) return 0;
  for (int i = 1; i <= n; ++i) {
    KyrBody* body = GetInputBody(i);
    KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
    if (!live) continue;
    KyrListPtrKyrManifoldGroup groups;
    live->GetManifoldGroups(groups);
    if (groups.Size() > 0) return AddOrDestroy(new KyrManifoldGroupCarrier);
  }
  return 0;
}

long KyrCellManifoldsManagerImpl::AddCellManifoldGroupCarrier() {
  KyrCellManifoldGroupCarrier* carrier = CreateCellManifoldGroupCarrier();
  if (!carrier) return kFail;
  // The redeclared groups are declared again by the run: the carrier leaves them alone.
  if (redeclaredGroups_ && redeclaredGroups_->Size() > 0)
    carrier->SetCMGsToIgnore(*redeclaredGroups_);
  return AddOrDestroy(carrier);
}

long KyrCellManifoldsManagerImpl::AddDRepLabelCarrier() {
  // The name carrier in its lenient form; a refused agent is destroyed.
  return AddOrDestroy(KyrCreateDRepNameCarrierAgent(false));
}

// Stops at the first refusal, but the recognizers inserted before it stay in the list.
long KyrCellManifoldsManagerImpl::AddAdvancedRecognizer(bool withChamfer) {
  // Each maker must answer an agent; a refused agent is destroyed and the call fails.
  auto add = [this](KyrDeclarativeManifoldAgent* agent) {
    if (!agent) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    return AddOrDestroy(agent);
  };
  if (add(KyrCreateFilletAdvancedRecognizer()) != 0) return kFail;
  if (add(KyrCreateCanonicAdvancedRecognizer()) != 0) return kFail;
  if (withChamfer && add(KyrCreateChamferAdvancedRecognizer()) != 0) return kFail;
  return 0;
}

long KyrCellManifoldsManagerImpl::AddAdvancedRecognizerWithFenwickCheck(
    KyrExtTopOperator* extension) {
  // Application 1 gets the fillet and canonic recognizers; another value, such as 0, also gets the
  // chamfer one.
  return AddAdvancedRecognizer(KyrCellManifoldsManager::GetDeclarativeApplication(extension) != 1);
}

long KyrCellManifoldsManagerImpl::AddAdvancedRecognizerWithVerdantCheck() {
  // Outside application 0, or with a live infrastructure, nothing is added and the answer is still
  // success.
  if (application_ != 0 || liveInfra_) return 0;
  auto add = [this](KyrDeclarativeManifoldAgent* agent) {
    if (!agent) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    return AddOrDestroy(agent);
  };
  if (add(KyrCreateFilletAdvancedRecognizer()) != 0) return kFail;
  if (add(KyrCreateChamferAdvancedRecognizer()) != 0) return kFail;
  return 0;
}

// Reaches only the agents in the list at the time of the call, so it has to come after the
// insertions. Without a declarative context it does nothing.
void KyrCellManifoldsManagerImpl::InitAllAgentsWithContexts() {
  if (!declarativeContext_) return;
  for (int i = 1; i <= agents_.Size(); ++i)
    if (agents_[i]) agents_[i]->InitAgentWithContexts(declarativeContext_, originModeler_, nullptr);
}

// Builds a new follower at each call from the present state of the manager. The operator journal,
// the output body and the subdivision option must be set before, since a later change of these
// members is not passed on from here.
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
  auto* creator = new KyrCellManifoldCreator;
  if (!facePropagation_) creator->SetNoFacePropagation();
  creator->SetUserDefinedCuttingVertices(cuttingVertices_);
  creator->SetCellManifoldsCuttingMode(cuttingMode_);
  return creator;
}
KyrDeclarativeManifoldAgent* KyrCellManifoldsManagerImpl::CreateDatumManifoldCarrier() {
  return new KyrDatumManifoldCarrier;
}
KyrDeclarativeManifoldAgent* KyrCellManifoldsManagerImpl::CreateDatumManifoldCreator() {
  return new KyrDatumManifoldCreator;
}
KyrDeclarativeManifoldAgent* KyrCellManifoldsManagerImpl::CreateDeclarativeManifoldCarrier() {
  return new KyrDeclarativeManifoldCarrier;
}
KyrDeclarativeManifoldAgent*
KyrCellManifoldsManagerImpl::CreateDeclarativeManifoldDuplicationCarrier() {
  return new KyrDeclarativeManifoldDuplicationCarrier;
}
KyrDeclarativeManifoldAgent* KyrCellManifoldsManagerImpl::CreateAdvancedManifoldCarrier() {
  return new KyrAdvancedManifoldCarrier;
}
KyrDeclarativeManifoldAgent* KyrCellManifoldsManagerImpl::CreateSharedManifoldAgent() {
  return new KyrSharedManifoldAgent;
}
KyrDeclarativeManifoldAgent* KyrCellManifoldsManagerImpl::CreateFilletRecognizer() {
  return new KyrFilletRecognizer;
}
KyrCellManifoldGroupCarrier* KyrCellManifoldsManagerImpl::CreateCellManifoldGroupCarrier() {
  return new KyrCellManifoldGroupCarrier;
}

// The container is made when the first extrusion creator appears, and the later ones receive the
// same object. Agents of other kinds are left alone and do not cause it to be made.
void KyrCellManifoldsManagerImpl::AttachCommonExtPrimContainerIfNeeded(
    KyrDeclarativeManifoldAgent* agent) {
  if (!agent) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  if (KyrExtrusionManifoldCreatorBase* creator = agent->GetAsExtrusionManifoldCreatorBase()) {
    if (!extrusionContainer_) extrusionContainer_ = new KyrGMLiveExtrusionPrimitivesContainer;
    creator->SetExtPrimContainer(extrusionContainer_);
  }
}

void KyrCellManifoldsManagerImpl::AttachRibbonSeedsSharedSorterIfNeeded(
    KyrDeclarativeManifoldAgent* agent) {
  if (!agent) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  if (!agent->GetAsRibbonManifoldCreatorBase()) return;
  // Made once, on the first ribbon creator, and then shared. The maker's result is tested again
  // before use, so a null sorter leaves the agent without one and the next ribbon creator tries
  // again.
  if (!ribbonSorter_)
    ribbonSorter_ = KyrRibbonSeedsSharedSorter::KyrCreateRibbonSeedsSharedSorter(GetConfig());
  if (ribbonSorter_) ribbonSorter_->AttachToAgent(agent);
}
