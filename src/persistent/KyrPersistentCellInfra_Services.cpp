// Services of the persistent-cell infrastructure once persistent bodies exist: cell manifolds
// after a run, removal and duplication of persistent bodies, agent input-data carriers, the
// parameter store, journal reports and dumps.

#include <exception>
#include <string>

#include "KyrAPTracker.h"
#include "KyrAutoBaseThreadContext.h"
#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrGMParameterStore.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellFactory.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentCellsBasedCellManifoldsManager.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"
#include "KyrVqStartUpStatics.h"
#include "KyrtfoAgentInputDataCarrier.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoDataCache.h"
#include "KyrtfoFile.h"
#include "KyrtfoProjectPilot.h"
#include "KyrtfoUtilTrace.h"

// This has to be a macro: __FILE__ and __LINE__ must expand where the check fails, and a helper
// function would report its own place instead.
#define KYR_INVALID_DATA() KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__))

namespace {
// Test for failure by equality and not by sign: the value is negative where long has 32 bits and
// positive where it has 64. RunManagerOnInputs counts an answer other than this one as a success.
constexpr long kFail = static_cast<long>(0x80004005);

// A null configuration answers with the current level, so the level tests of this file need no
// null check of their own.
int LevelOf(KyrSoftwareConfiguration* configuration, const char* name) {
  return configuration ? configuration->GetOrxLevel(name) : kKyrOrxCurrentVersionLevel;
}

unsigned TagOf(KyrBody* body) { return KyrPersistentCellTools::TagOf(body); }

// A step of the application performance tracker around a removal or a duplication: it closes
// at every exit, as failed when an error leaves the step, so that the tracker's levels stay
// those of the caller.
class TimingProbe {
 public:
  // Keeps the number of errors already in flight, so that a step opened while another error
  // unwinds is not marked as failed. With 1 in flight at the start, a normal exit compares 1 > 1
  // and passes 1, while a new error compares 2 > 1 and passes 0. A plain return, even one that
  // refused the work, passes 1.
  explicit TimingProbe(const char* name) : errors_(std::uncaught_exceptions()) {
    KyrPGMAPTStart(name);
  }
  ~TimingProbe() { KyrPGMAPTEnd(std::uncaught_exceptions() > errors_ ? 0 : 1); }
  TimingProbe(const TimingProbe&) = delete;
  TimingProbe& operator=(const TimingProbe&) = delete;

 private:
  int errors_;
};
}  // namespace

// Cell manifolds after a run.

// The cell manifolds are made by the cells-based cell-manifolds manager, a cell-manifolds
// manager operator over this infrastructure, on the input persistent bodies (basic form), the
// given inputs, or (full form) the given inputs when there are some.

namespace {
// The options of the full form of CreateManifolds.
struct ManifoldsOptions {
  // When not null, it makes the manager store its not-up-to-date declarative manifolds during the
  // run, and it receives them afterwards.
  KyrListPtrKyrDeclarativeManifold* notUpToDate = nullptr;
  // Read only along with notUpToDate; given alone, it has no effect.
  KyrListPtrKyrDeclarativeManifold* notUpToDateOut = nullptr;
  bool smart = false;
  // Used only when smart is set; otherwise it is ignored.
  KyrOrxHashTableWithAssoc* smartFaces = nullptr;
  bool assemble = false;
};
}  // namespace

// The manager runs on the inputs into a local journal, which the caller's journal receives on
// success.
namespace {
// The run-level filter of the face-editing traces, lowered to 0 for the whole making of the cell
// manifolds when face-editing project 13 is at level 2 or more (the run lines of the making and
// of the operators it runs are then left out), and given back at every exit.
class OpenedTraceFilter {
 public:
  // The old filter is saved before anything changes it, since the destructor has to give back that
  // value.
  OpenedTraceFilter() : kept_(GetTFOTraceRunLevelFilter()) {
    opened_ = GetTFOProjectLevel(static_cast<KyrtfoProjectPilot::ProjectName>(13)) >= 2;
    if (opened_) SetTFOTraceRunLevelFilter(0);
  }
  ~OpenedTraceFilter() {
    // Nothing is written back when the filter was not lowered, so a filter set meanwhile by the
    // run itself then stays.
    if (opened_) SetTFOTraceRunLevelFilter(kept_);
  }
  OpenedTraceFilter(const OpenedTraceFilter&) = delete;
  OpenedTraceFilter& operator=(const OpenedTraceFilter&) = delete;

 private:
  int kept_;
  bool opened_ = false;
};
}  // namespace

static long RunManagerOnInputs(KyrPersistentCellInfra& infra, KyrPersistentBody& body,
                               KyrOrxJournalList* journal, KyrListPtrKyrPersistentBody& inputs,
                               const ManifoldsOptions* options);

// The making of the cell manifolds is traced from its start to its result, under the trace
// filter that face-editing project 13 asks for.
static long RunCellsBasedManager(KyrPersistentCellInfra& infra, KyrPersistentBody& body,
                                 KyrOrxJournalList* journal, KyrListPtrKyrPersistentBody& inputs,
                                 const ManifoldsOptions* options) {
  // Declared before the first trace so that both messages and the run between them see the lowered
  // filter; it is given back only after the result message.
  OpenedTraceFilter filter;
  const unsigned int start = TFOTraceMessage1Run("CreateManifolds");
  const long answer = RunManagerOnInputs(infra, body, journal, inputs, options);
  // The value returned by the start message is handed to the result message, and success is read
  // as 0, the only non-failure value RunManagerOnInputs returns.
  TFOTraceMessage2Result("CreateManifolds", answer == 0, infra.GetBodyFromPersistentBody(&body),
                         start);
  return answer;
}

static long RunManagerOnInputs(KyrPersistentCellInfra& infra, KyrPersistentBody& body,
                               KyrOrxJournalList* journal, KyrListPtrKyrPersistentBody& inputs,
                               const ManifoldsOptions* options) {
  KyrSoftwareConfiguration* configuration = infra.GetSoftwareConfiguration();
  // Below the level tested here the local journal is built with no configuration, although the
  // infrastructure may have one.
  KyrOrxJournalList local(LevelOf(configuration, "CreatePersistentBodyWithNoInfo") >=
                                  KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV2
                              ? configuration
                              : nullptr);
  KyrPersistentCellsBasedCellManifoldsManager manager(infra, inputs, body,
                                                      infra.GetPersistentCellsJournal(), nullptr);
  // The basic forms pass no options and leave the manager with its own settings. These settings
  // have to be made before CreateImageManifolds, which is the run they apply to.
  if (options) {
    if (options->smart) {
      manager.SetSmartContext(true);
      // The smart faces go to the implementation behind the manager's operator. When either is
      // absent they are dropped without an error, and the smart context stays set.
      KyrCellManifoldsManagerImpl* impl =
          manager.GetOperator() ? manager.GetOperator()->GetImpl() : nullptr;
      if (options->smartFaces && impl) impl->SetSmartFacesOnInputBodies(options->smartFaces);
    }
    if (options->assemble) manager.SetAssembleContext(true);
    // Storing is asked for before the run; the lists are collected after it, further down.
    if (options->notUpToDate) manager.StoreNotUpToDateDeclarativeManifolds(true);
  }
  const long answer = manager.CreateImageManifolds(&local);
  const bool succeeded = answer != kFail;
  if (succeeded && journal) {
    // The caller's journal gets a duplicate because the local one ends with this function. A
    // failed run leaves the caller's journal as it was.
    journal->InsertJournal(local.Duplicate());
    journal->Tass();
  }
  // Done after a failed run too, so the caller can learn about the manifolds that were not up to
  // date in both cases.
  if (options && options->notUpToDate)
    manager.GetNotUpToDateDeclarativeManifolds(*options->notUpToDate, options->notUpToDateOut);
  // Answers other than kFail are brought down to 0, which is what RunCellsBasedManager tests for.
  return succeeded ? 0 : kFail;
}

// Takes the infrastructure's own input bodies. The body is passed by reference but is not replaced
// here, and the context argument is unused.
long KyrPersistentCellInfra::CreateManifolds(KyrPersistentBody*& body, KyrOrxJournalList* journal,
                                             KyrtfoPersistentContext*) {
  if (!body) return kFail;
  KyrListPtrKyrPersistentBody inputs = GetInputPersistentBodies();
  return RunCellsBasedManager(*this, *body, journal, inputs, nullptr);
}

long KyrPersistentCellInfra::CreateManifolds(KyrPersistentBody*& body, KyrOrxJournalList* journal,
                                             KyrtfoPersistentContext*,
                                             KyrListPtrKyrPersistentBody& inputs) {
  if (!body) return kFail;
  return RunCellsBasedManager(*this, *body, journal, inputs, nullptr);
}

// The unnamed parameters have no effect on the run. The named ones after the inputs travel in
// ManifoldsOptions, whose address also tells RunManagerOnInputs that this is the full form.
long KyrPersistentCellInfra::CreateManifolds(
    KyrPersistentBody*& body, KyrOrxJournalList* journal, KyrtfoPersistentContext*,
    KyrListPtrKyrDeclarativeManifold* notUpToDate, KyrListPtrKyrDeclarativeManifold* notUpToDateOut,
    KyrListPtrKyrPersistentBody* inputs, KyrListPtrKyrLiveBody*, KyrMathTransformation*, bool,
    bool, KyrLiveBody*, KyrOrxJournalList*, KyrListPtrKyrDeclarativeManifoldAgent*, bool smart,
    KyrOrxHashTableWithAssoc* smartFaces, bool assemble) {
  if (!body) return kFail;
  // Only a null pointer selects the infrastructure's input bodies; an empty list is used as it is,
  // and the manager then gets no inputs.
  KyrListPtrKyrPersistentBody used = inputs ? *inputs : GetInputPersistentBodies();
  ManifoldsOptions options;
  options.notUpToDate = notUpToDate;
  options.notUpToDateOut = notUpToDateOut;
  options.smart = smart;
  options.smartFaces = smartFaces;
  options.assemble = assemble;
  return RunCellsBasedManager(*this, *body, journal, used, &options);
}

// Translates modeler bodies into persistent ones and builds a manager on them. Nothing here keeps
// the new manager, so the caller has it in charge, and must expect null when the output body has
// no persistent body.
KyrPersistentCellsBasedCellManifoldsManager*
KyrPersistentCellInfra::CreateKyrPersistentCellsBasedCellManifoldsManager(KyrListPtrKyrBody& inputs,
                                                                          KyrBody* output) {
  KyrListPtrKyrPersistentBody outputs;
  GetPersistentBodiesFromBody(output, outputs);
  KyrListPtrKyrPersistentBody persistentInputs;
  for (KyrBody* input : inputs) {
    KyrListPtrKyrPersistentBody of;
    GetPersistentBodiesFromBody(input, of);
    // An input body with several persistent bodies contributes all of them, in the order of the
    // inputs; one with none adds nothing and gives no warning.
    persistentInputs.Append(of);
  }
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  if (outputs.Size() > 1) out << "WARNING :several PersistentBodies for one OuputBody" << "\n";
  if (outputs.Size() == 0) {
    out << "WARNING :No PersistentBodies for OuputBody" << "\n";
    return nullptr;
  }
  // Lists count from 1, so this is the first persistent body; with several, the warning above is
  // written and the others are left out.
  return new KyrPersistentCellsBasedCellManifoldsManager(*this, persistentInputs, *outputs[1],
                                                         GetPersistentCellsJournal(), nullptr);
}

void KyrPersistentCellInfra::CreateJournalOfCellsFromJournalOfCellManifolds(
    KyrOrxJournalList& in, KyrOrxJournalList& out) {
  KyrGMTessformUtilities::CreateJournalOfCellsFromJournalOfCellManifolds(GetSoftwareConfiguration(),
                                                                         &in, &out);
}

// Parameters, forwarded to the parameter store.

void KyrPersistentCellInfra::GetParameterList(int key, KyrListPtrKyrManifoldBaseParameter& out) {
  // The parameter methods need the store to exist. Without it they throw, so a missing store is
  // not mistaken for an empty parameter list.
  if (!specInfra_) KYR_INVALID_DATA();
  specInfra_->GetParameterList(key, out);
}

void KyrPersistentCellInfra::GetParameterList(KyrCellManifoldGroup* group, int key,
                                              KyrListPtrKyrManifoldBaseParameter& out) {
  if (!specInfra_) KYR_INVALID_DATA();
  specInfra_->GetParameterList(group, key, out);
}

void KyrPersistentCellInfra::GetParameterList(KyrDeclarativeManifold* manifold, int key,
                                              KyrListPtrKyrManifoldBaseParameter& out) {
  if (!specInfra_) KYR_INVALID_DATA();
  specInfra_->GetParameterList(manifold, key, out);
}

void KyrPersistentCellInfra::SetParameterList(KyrListPtrKyrManifoldBaseParameter& parameters,
                                              int key) {
  if (!specInfra_) KYR_INVALID_DATA();
  specInfra_->SetParameterList(parameters, key);
}

void KyrPersistentCellInfra::StreamParameters(KyrOrxStream& stream, int operatorNumber) {
  if (!specInfra_) KYR_INVALID_DATA();
  specInfra_->StreamParameters(stream, operatorNumber);
}

void KyrPersistentCellInfra::UnStreamParameters(KyrOrxStream& stream, int operatorNumber,
                                                KyrLiveBody* liveBody) {
  if (!specInfra_) KYR_INVALID_DATA();
  // Reading back takes two more things than writing did: the geometry factory of this
  // infrastructure and the live body, both handed on to the store.
  specInfra_->UnStreamParameters(stream, operatorNumber, GetFactory(), liveBody);
}

KyrDeclarativeManifold* KyrPersistentCellInfra::GetParameterSecondaryDM(
    KyrDeclarativeManifold* manifold) {
  if (!specInfra_) KYR_INVALID_DATA();
  return specInfra_->GetParameterSecondaryDM(manifold);
}

void KyrPersistentCellInfra::CleanParameterSecondaryDM(KyrDeclarativeManifold* manifold) {
  if (!specInfra_) KYR_INVALID_DATA();
  specInfra_->CleanParameterSecondaryDM(manifold);
}

void KyrPersistentCellInfra::UpdateParameterWithSecondaryDM(KyrDeclarativeManifold* manifold,
                                                            KyrDeclarativeManifold* secondary) {
  if (!specInfra_) KYR_INVALID_DATA();
  specInfra_->UpdateParameterWithSecondaryDM(manifold, secondary);
}

// Agent input-data carriers.

void KyrPersistentCellInfra::AppendAgentInputDataCarrierList(KyrtfoAgentInputDataCarrier* carrier) {
  // Keeps each carrier in the list once. CleanInputDataCarrier deletes what it finds there, so a
  // repeated entry would be used again after its deletion.
  if (carrier && !agentInputDataCarriers_.Locate(carrier)) agentInputDataCarriers_.Append(carrier);
}

// Returns the first carrier that accepts the operator. With create, one that is out of date is
// updated first and a missing one is made; without it, the call changes nothing and may return a
// carrier that is not updated, or null.
KyrtfoAgentInputDataCarrier* KyrPersistentCellInfra::GetAgentInputDataCarrier(
    KyrPersistentExtTopOperator* op, bool create) {
  if (!op) KYR_INVALID_DATA();
  for (KyrtfoAgentInputDataCarrier* carrier : agentInputDataCarriers_) {
    if (!carrier) KYR_INVALID_DATA();
    if (!carrier->RightOperator(op)) continue;
    if (!carrier->IsUpdated() && create) op->UpdateAgentInputDataCarrier(carrier);
    return carrier;
  }
  if (!create) return nullptr;
  KyrtfoAgentInputDataCarrier* made = op->CreateAgentInputDataCarrier();
  // The list now has the carrier in charge until CleanInputDataCarrier deletes it. If the operator
  // made none, the null is not listed and is returned to the caller.
  AppendAgentInputDataCarrierList(made);
  return made;
}

void KyrPersistentCellInfra::ResetAgentInputDataCarrier(KyrPersistentExtTopOperator* op) {
  if (!op) KYR_INVALID_DATA();
  for (KyrtfoAgentInputDataCarrier* carrier : agentInputDataCarriers_) {
    if (!carrier) KYR_INVALID_DATA();
    if (carrier->RightOperator(op)) {
      // Only the first matching carrier is reset; it stays in the list and can be found again by
      // GetAgentInputDataCarrier.
      carrier->ResetAgentInputDataCarrier();
      return;
    }
  }
}

// Deletes every carrier that accepts the operator, in two passes: the first empties the entries
// while positions stay fixed, the second closes the gaps.
void KyrPersistentCellInfra::CleanInputDataCarrier(const KyrPersistentExtTopOperator* op) {
  if (!op) return;
  for (int i = 1; i <= agentInputDataCarriers_.Size(); ++i) {
    KyrtfoAgentInputDataCarrier* carrier = agentInputDataCarriers_[i];
    if (!carrier) KYR_INVALID_DATA();
    if (carrier->RightOperator(op)) {
      agentInputDataCarriers_[i] = nullptr;
      delete carrier;
    }
  }
  // The emptied entries must go, since the other carrier methods throw on a null one. Going from
  // the end keeps the positions still to visit unchanged: with entries 2 and 3 of three emptied, 3
  // is removed first and 2 is still in place.
  for (int i = agentInputDataCarriers_.Size(); i >= 1; --i)
    if (!agentInputDataCarriers_[i]) agentInputDataCarriers_.RemovePosition(i);
}

// Removal.

KyrtfoDataCache* KyrPersistentCellInfra::GetDataCache(const KyrListPtrKyrBody& bodies) {
  // One cache serves the infrastructure: the first call builds it and later calls give the same
  // object a new body list, so a pointer obtained earlier sees that list too.
  if (!dataCache_)
    dataCache_ = new KyrtfoDataCache(bodies);
  else
    dataCache_->UpdateBodyList(bodies);
  return dataCache_;
}

void KyrPersistentCellInfra::RemoveBodyInDataCache(KyrPersistentBody* body) {
  if (!dataCache_) return;
  // Needs the modeler body behind the persistent one, which is why RemoveBody calls this before it
  // takes the body out of the table and the factory.
  if (KyrBody* modelBody = BodyOf(body)) dataCache_->RemoveBody(modelBody);
}

// Removes a body of kind BodyKind_2 or BodyKind_Created and then sets the caller's pointer to
// null. In the refused cases the function returns with the pointer unchanged, so a non-null
// pointer after the call means that the body was not removed.
void KyrPersistentCellInfra::RemoveBody(KyrPersistentBody*& body, bool removeFromFactory) {
  if (!body) return;
  TimingProbe probe("RemovePersistentBody");
  // With this project active no removal takes place at all, and no message is written.
  if (GetTFOProjectStatus(static_cast<KyrtfoProjectPilot::ProjectName>(3))) return;
  const int kind = GetBodyKind(body);
  // A body missing from the table is ignored in silence, before its kind is looked at.
  if (!persistentBodyKinds_.Locate(body)) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  if (kind == BodyKind_Input) {
    out << "KyrPersistentCellInfra trying to remove a Input Body." << "\n";
    return;
  }
  if (kind == BodyKind_InputNeutral) {
    out << "KyrPersistentCellInfra trying to remove a InputNeutral Body." << "\n";
    return;
  }
  // Input kinds have returned above, so another kind here means inconsistent data.
  if (kind != BodyKind_2 && kind != BodyKind_Created) KYR_INVALID_DATA();
  RemoveBodyInDataCache(body);
  persistentBodyKinds_.Remove(body);
  KyrListPtrKyrPersistentCell cells;
  // The cells are collected while the body still exists, because the search for emptied cells
  // comes after its removal.
  body->GetAllCells(cells, -1, nullptr);
  GetPersistentCellFactory().RemoveBody(body, removeFromFactory);
  body = nullptr;
  // Below this level the work ends here, and cells that the removal emptied keep their journal
  // entries and internal data.
  if (LevelOf(GetSoftwareConfiguration(), "") < KyrOrxVersionLevel_GMTessform_Aster_01) return;
  KyrListPtrKyrPersistentCell empty;
  // Whether a cell is empty is asked only after the factory has removed the body, so that the
  // answer takes the removal into account. Cells that are not empty are kept.
  for (KyrPersistentCell* cell : cells)
    if (cell && cell->IsEmpty()) empty.Append(cell);
  // The journal lets go of the empty cells before their internal data is removed one by one.
  if (persistentCellsJournal_) persistentCellsJournal_->CleanUpPersistentCells(empty);
  for (KyrPersistentCell* cell : empty) RemovePCellOfInternalDatas(cell);
}

void KyrPersistentCellInfra::RemoveBodies(KyrListPtrKyrPersistentBody& bodies,
                                          bool removeFromFactory) {
  for (int i = 1; i <= bodies.Size(); ++i) {
    // RemoveBody sets only this local copy to null, so the caller's list keeps its size and
    // entries during the loop and after it.
    KyrPersistentBody* body = bodies[i];
    if (body) RemoveBody(body, removeFromFactory);
  }
}

void KyrPersistentCellInfra::RemoveAllPersistentBodiesExceptList(KyrListPtrKyrPersistentBody& keep) {
  // The table counts from 0, unlike the lists. RemoveBody takes entries out of it, so the walk
  // goes downwards: after index 2 of three is removed, indexes 1 and 0 are still in range.
  for (int i = persistentBodyKinds_.Size() - 1; i >= 0; --i) {
    auto* body = static_cast<KyrPersistentBody*>(persistentBodyKinds_.GetKey(i));
    if (keep.Locate(body)) continue;
    KyrListPtrKyrPersistentBody sharing;
    GetPersistentBodiesFromBody(BodyOf(body), sharing);
    // The count is taken afresh for each body. With two persistent bodies on one modeler body it
    // is 2 and false is passed; with a single one it is 1 and true is passed. Input bodies not in
    // the keep list are refused by RemoveBody and stay.
    RemoveBody(body, sharing.Size() < 2);
  }
}

// Goes from the persistent cells of the body to the modeler cells representing them, then back
// from each modeler cell to its persistent cells in this body, where the link is cut. A null cell
// met on the way ends the work with kFail, and links already cut stay cut.
long KyrPersistentCellInfra::RemoveAllCellViews(KyrPersistentBody* body) {
  if (!body) return 0;
  const KyrAutoBaseThreadContext& context = GetThreadContext();
  KyrPersistentCellFactory& factory = GetPersistentCellFactory();
  KyrListPtrKyrPersistentCell all;
  body->GetAllCells(all, -1, nullptr);
  KyrListPtrKyrCell cells;
  GetListOfPersistentCellsRepresentation(body, all, cells, nullptr, nullptr);
  for (KyrCell* cell : cells) {
    if (!cell) return kFail;
    KyrListPtrKyrCell one;
    // The lookup takes a list, but it is asked about one cell at a time; a joint answer would not
    // tell which persistent cell goes with which modeler cell.
    one.Append(cell);
    KyrListPtrKyrPersistentCell of;
    KyrPersistentCell::GetPersistentCellListFromKyrCellsInPersistentBody(context, &factory, one,
                                                                        body, of);
    // Without this, a persistent cell found twice would be asked twice to remove the same
    // representation.
    of.RemoveDuplicates();
    for (KyrPersistentCell* persistent : of) {
      if (!persistent) return kFail;
      persistent->RemoveRepInCellAttributeInContainer(cell, body);
    }
  }
  return 0;
}

// Journal reports.

void KyrPersistentCellInfra::ReportCreation(KyrListPtrKyrPersistentCell& parents,
                                            KyrPersistentCell* cell, int* info) {
  // Without a journal the report is dropped and the caller is not told.
  if (persistentCellsJournal_) persistentCellsJournal_->ReportCreation(parents, cell, info);
}

void KyrPersistentCellInfra::ReportModification(KyrListPtrKyrPersistentCell& parents,
                                                KyrPersistentCell* cell, int* info) {
  if (persistentCellsJournal_) persistentCellsJournal_->ReportModification(parents, cell, info);
}

// Duplication.

KyrPersistentBody* KyrPersistentCellInfra::DuplicatePersistentBody(KyrPersistentBody* body) {
  // Makes a second modeler body on the same domains, then a persistent body for it with the
  // original as its only input. Null comes back for a null body, for one whose modeler body is
  // missing or belongs to another factory, and when the copy cannot be made.
  TimingProbe probe("DuplicatePersistentBody");
  if (!body) return nullptr;
  KyrBody* source = BodyOf(body);
  KyrGeoFactory* factory = GetFactory();
  if (!source || source->GetFactory() != factory) return nullptr;
  KyrBody* copy = KyrTopTools::CreateBodyWithTheSameTypeOf(source, factory, 1);
  if (!copy) return nullptr;
  KyrVqForceInactive(copy);
  for (int i = 1; i <= source->GetNbDomains(); ++i) {
    short location = 0;
    // The source's own domain is added to the copy with its location; no new domain is created, so
    // both bodies rest on the same ones.
    KyrDomain* domain = source->GetDomain(i, &location);
    copy->AddDomainWithLocation(domain, location);
  }
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(body);
  KyrRawCollint modes;
  // One entry, to go with the single input body.
  modes.Append(1);
  // The journal stays empty: the copy holds the same domains, so there is no change of cells to
  // report.
  KyrOrxJournalList journal(GetSoftwareConfiguration());
  KyrPersistentBody* duplicate =
      CreatePersistentBodyFromJournal(copy, inputs, modes, &journal, true, false, false);
  // A failed creation is not listed, and its null goes back to the caller.
  if (duplicate) AddToCreatedPersistentBodiesList(duplicate);
  return duplicate;
}

void KyrPersistentCellInfra::CreateTFOFileWithAdditionalName(KyrExtTopOperator* op) {
  // Without an operator the file is still asked for, with a null identifier.
  const char* identifier = op ? op->GetOperatorId() : nullptr;
  TFOFileCreate(this, KyrVqStartUpStatics::PersistentInfraFileKey(), identifier);
}

// Dumps.

void KyrPersistentCellInfra::DumpPersistentCellFactory() {
  if (persistentCellFactory_) persistentCellFactory_->Dump();
}

void KyrPersistentCellInfra::SynthesisDumpPersistentCellFactory() {
  if (persistentCellFactory_ && threadContext_) persistentCellFactory_->SynthesisDump(*threadContext_);
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  int written = 0;
  for (int i = 0; i < persistentBodyKinds_.Size(); ++i) {
    auto* body = static_cast<KyrPersistentBody*>(persistentBodyKinds_.GetKey(i));
    // The table stores a kind as the address of an entry of kindTags_, so kinds are compared by
    // address.
    if (persistentBodyKinds_.GetAssoc(i) != &kindTags_[BodyKind_Created]) continue;
    KyrBody* modelBody = BodyOf(body);
    if (!modelBody) continue;
    // The number printed is the table index, so numbers can skip. With created bodies at 0 and 2
    // and an input body at 1, the lines show 0 and 2 and the total is 2.
    out << " PersistentBody[" << i << "] => body tag " << TagOf(modelBody) << "\n";
    ++written;
  }
  out << " Nb Real PersistentBody = " << written << "\n";
}

void KyrPersistentCellInfra::DumpAllPersistentBodyHashTable() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  // This size counts all entries, including those the loop leaves out because they have no modeler
  // body; fewer lines than announced can follow.
  out << "DumpAllPersistentBodyHashTable - nbPBodies = " << persistentBodyKinds_.Size()
      << " &infra = " << static_cast<const void*>(this) << "\n";
  for (int i = 0; i < persistentBodyKinds_.Size(); ++i) {
    auto* body = static_cast<KyrPersistentBody*>(persistentBodyKinds_.GetKey(i));
    KyrBody* modelBody = BodyOf(body);
    if (!modelBody) continue;
    // The type is printed as the address of the kind tag and not as a kind number; equal addresses
    // mean the same kind.
    out << "AllPersistentBodyHashTable[" << i
        << "]  type=" << static_cast<const void*>(persistentBodyKinds_.GetAssoc(i)) << ", tag "
        << TagOf(modelBody) << " ." << "\n";
  }
}
