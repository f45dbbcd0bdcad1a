// The record of the cell-manifolds manager operator, its replay loader and its dump.
//
// The manager's section follows the common operator input section, inside one stream header of
// version 1: Short "iVersion" 2, the inputs and the output by tag, the agents, the options, the
// lists of cells, vertices, faces, manifolds and groups by tag, the live infrastructure's
// journal, the local journal and (from version 2) the operator journal.

#include <cstdint>
#include <memory>

#include "KyrBody.h"
#include "KyrCellFollower.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrCellManifoldsManagerOpe.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathTransformation.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrPersistentCellInfra.h"
#include "KyrRawColl.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrVariationalPatternParameters.h"
#include "KyrVqReplayLoaders.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoFaceUtil.h"
#include "KyrtfoTagStreams.h"
#include "KyrtfoVertexUtil.h"
#include "live/KyrLiveBody.h"

namespace {
// Writes the manager's state to a stream and rebuilds a working manager from it. WriteInput puts
// the common operator section first and then the manager's own, which WriteCellManifoldsManager
// and ReadCellManifoldsManager walk in the same fixed order. On replay,
// KyrLoadCellManifoldsManagerOperator checks the version, and the reader creates the facade from
// the bodies, inserts the agents, applies the options and attaches the cell followers last. The
// live infrastructure is recorded as a journal and computed again when read. A change in one
// direction needs the same change in the other.
constexpr short kRecordVersion = 2;

// The initialiser runs for its side effect: it registers the loader under the operator's
// identifier during static initialisation, before a replay can ask for it. The value itself
// carries no information.
const bool kLoaderRegistered = [] {
  KyrOrxReplayLoaders::Register("KyrTopologicalObjects",
                                KyrCellManifoldsManagerImpl::GetDefaultOperatorId(),
                                &KyrLoadCellManifoldsManagerOperator);
  return true;
}();

// A null body is written as a false flag without a tag, so places are kept. A list of one body and
// one null gives the count 2, true, the tag, then false.
void WriteBodies(const KyrListPtrKyrBody& bodies, const char* count, const char* tag,
                 KyrOrxStream& stream) {
  stream.WriteLong(bodies.Size(), count);
  for (int i = 1; i <= bodies.Size(); ++i) {
    stream.WriteBoolean(bodies[i] != nullptr, "");
    if (bodies[i]) stream.WriteULong(KyrtfoTagStreams::TagOf(bodies[i]), tag);
  }
}

// The body of a tag field, or null.
KyrBody* ReadBody(KyrOrxStream& stream, KyrGeoFactory* factory, const char* tag) {
  uint32_t value = 0;
  stream.ReadULong(value, tag);
  return KyrtfoTagStreams::Resolve<KyrBody>(value, factory, 0x8000004u);
}

// Mirrors WriteBodies. Null entries are appended too, so a body has the same index as in the
// recorded list, and a count of zero leaves the list empty.
void ReadBodies(KyrListPtrKyrBody& bodies, const char* count, const char* tag, KyrOrxStream& stream,
                KyrGeoFactory* factory) {
  int32_t n = 0;
  stream.ReadLong(n, count);
  for (int32_t i = 0; i < n; ++i) {
    bool present = false;
    stream.ReadBoolean(present, "");
    bodies.Append(present ? ReadBody(stream, factory, tag) : nullptr);
  }
}
}  // namespace

// The base class section must come first, because the loader reads its common section before it
// opens this header. The version written is also the one passed down, so the number and the
// content agree.
void KyrCellManifoldsManagerImpl::WriteInput(KyrOrxStream& stream) {
  KyrExtTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kRecordVersion, "iVersion");
  WriteCellManifoldsManager(stream, kRecordVersion);
  stream.CloseWriteStreamHeader();
}

// The order of these calls is the format. An optional part is preceded by a flag that the reader
// must consume even when the part is absent. A new field needs a higher version and a test like
// the one for the operator journal, or older records would be read out of step.
void KyrCellManifoldsManagerImpl::WriteCellManifoldsManager(KyrOrxStream& stream, short version) {
  WriteBodies(copyInputs_, "nbCopyInputBodies", "tagCopyInputBody", stream);
  WriteBodies(noCopyInputs_, "nbNoCopyInputBodies", "tagNoCopyInputBody", stream);
  stream.WriteBoolean(outputBody_ != nullptr, "");
  if (outputBody_) stream.WriteULong(KyrtfoTagStreams::TagOf(outputBody_), "tagOutputBody");
  stream.WriteLong(agents_.Size(), "nbAgents");
  for (int i = 1; i <= agents_.Size(); ++i) {
    stream.WriteBoolean(agents_[i] != nullptr, "");
    // The agent is written by a static helper and not by a member call, so that the reader can
    // first create an agent from the stream and then let it read its own content.
    if (agents_[i]) KyrDeclarativeManifoldAgent::StreamAgent(1, agents_[i], stream);
  }
  KyrtfoBodyUtil::StreamDeclarativeManifoldList(typeChangeAllowed_, stream);
  KyrtfoBodyUtil::StreamDeclarativeManifoldList(notToBeShared_, stream);
  stream.WriteBoolean(subdivisionAllowed_, "SubdivisionAllowed");
  stream.WriteBoolean(facePropagation_, "FacePropagation");
  stream.WriteBoolean(canonicRecognizerMode_, "CanonicRecognizerMode");
  stream.WriteBoolean(dmCreationFromDatumCarrier_, "DMCreationFromDatumManifoldCarrier");
  stream.WriteBoolean(forceCreationOrders_, "ForceCreationOrders");
  KyrtfoBodyUtil::StreamKyrMathTransformation(GetGlobalTransformation(), stream);
  KyrtfoBodyUtil::StreamCellList(expectedCells_, stream);
  KyrtfoVertexUtil::StreamVertexList(cuttingVertices_, stream);
  stream.WriteBoolean(storeNotUpToDate_, "StoreNotUpToDateDeclarativeManifold");
  stream.WriteBoolean(redeclaredGroups_ != nullptr, "");
  if (redeclaredGroups_) KyrtfoBodyUtil::StreamCellManifoldGroupList(*redeclaredGroups_, stream);
  // Only the presence of these groups is recorded, not their content. The flag keeps its place in
  // the sequence and the reader discards it.
  stream.WriteBoolean(groupsCarriedBefore_ != nullptr, "");
  KyrtfoBodyUtil::StreamCellManifoldList(collisionCMs_, stream);
  stream.WriteLong(patternInstances_, "PatternNumberOfInstances");
  // Only the groups of the first instance are recorded.
  stream.WriteBoolean(patternGroups_ != nullptr, "");
  if (patternGroups_) KyrtfoBodyUtil::StreamCellManifoldGroupList(patternGroups_[0], stream);
  stream.WriteBoolean(livificationBodies_ != nullptr, "");
  if (livificationBodies_) KyrtfoBodyUtil::StreamListOfKyrLiveBody(*livificationBodies_, stream);
  stream.WriteBoolean(originalBodyForKeep_ != nullptr, "");
  if (originalBodyForKeep_) KyrtfoBodyUtil::StreamLiveBody(originalBodyForKeep_, stream);
  stream.WriteBoolean(splitterMode_, "SplitterMode");
  stream.WriteLong(contextualSplitterMode_, "ContextualSplitterMode");
  stream.WriteBoolean(liveInfra_ != nullptr, "");
  if (liveInfra_) StreamPersistentCellInfra(stream);
  stream.WriteBoolean(variationalParameters_ != nullptr, "");
  if (variationalParameters_) variationalParameters_->Stream(stream);
  stream.WriteBoolean(fullDomainMove_, "IsFullDomainMove");
  stream.WriteBoolean(isLastRun_, "IsLastRun");
  stream.WriteBoolean(isCalledByRedoFillet_, "IsCalledByRedoFillet");
  stream.WriteBoolean(brepToDRepMode_, "BRepToDRepMode");
  stream.WriteBoolean(cuttingMode_, "CellManifoldsCuttingMode");
  KyrtfoFaceUtil::StreamFaceList(selection_, stream);
  stream.WriteBoolean(localJournal_ != nullptr, "");
  if (localJournal_) KyrtfoBodyUtil::StreamJournal(localJournal_, stream, GetFactory());
  stream.WriteBoolean(localNoLiveBodyChecker_, "LocalNoLiveBodyChecker");
  stream.WriteBoolean(localGroupMode_, "LocalGroupMode");
  // A version 1 record ends before this field, and the reader applies the same test.
  if (version >= 2) {
    stream.WriteBoolean(operatorJournal_ != nullptr, "");
    if (operatorJournal_) KyrtfoBodyUtil::StreamJournal(operatorJournal_, stream, GetFactory());
  }
}

void KyrCellManifoldsManagerImpl::ReadCellManifoldsManager(KyrOrxStream& stream,
                                                           KyrGeoFactory* factory,
                                                           const KyrTopData& data, short version,
                                                           KyrCellManifoldsManagerOpe*& facade) {
  // The bodies and the output come first in the record because the facade cannot be created
  // without them.
  KyrListPtrKyrBody copies, noCopies;
  ReadBodies(copies, "nbCopyInputBodies", "tagCopyInputBody", stream, factory);
  ReadBodies(noCopies, "nbNoCopyInputBodies", "tagNoCopyInputBody", stream, factory);
  bool present = false;
  stream.ReadBoolean(present, "");
  KyrBody* output = present ? ReadBody(stream, factory, "tagOutputBody") : nullptr;
  // The facade is a reference parameter so that the loader can release it if a later read throws.
  // A facade supplied by the caller is filled instead of a new one being made.
  if (!facade) facade = KyrCreateCellManifoldsManagerOpe(factory, &data, copies, noCopies, output);
  if (!facade) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrCellManifoldsManagerImpl* impl = facade->GetImpl();
  if (!impl) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrSoftwareConfiguration* configuration = data.GetSoftwareConfiguration();

  int32_t nbAgents = 0;
  stream.ReadLong(nbAgents, "nbAgents");
  KyrListPtrKyrDeclarativeManifoldAgent read;
  for (int32_t i = 0; i < nbAgents; ++i) {
    stream.ReadBoolean(present, "");
    // An absent agent takes up only its flag in the stream, so the loop goes straight to the next
    // one.
    if (!present) continue;
    KyrDeclarativeManifoldAgent* agent =
        KyrDeclarativeManifoldAgent::CreateAgentFromStream(1, stream);
    if (!agent) continue;
    agent->UnStream(stream, factory, configuration);
    // AddAgent clears the pointer it is given, so a copy is passed and `agent` stays usable for
    // the list of agents read. That list receives only accepted agents; a refused one is released
    // here and gets no follower later.
    KyrDeclarativeManifoldAgent* held = agent;
    if (impl->AddAgent(held) == 0) {
      read.Append(agent);
    } else if (held) {
      held->Release();
    }
  }
  KyrListPtrKyrDeclarativeManifold manifolds;
  KyrtfoBodyUtil::UnStreamDeclarativeManifoldList(manifolds, stream, factory);
  impl->SetTypeChangeAllowedDeclarativeManifolds(manifolds);
  // The list is used for both sets of declarative manifolds, so it is emptied before the second is
  // read; otherwise those allowed to change type could remain among those not to be shared.
  manifolds.RemoveAll();
  KyrtfoBodyUtil::UnStreamDeclarativeManifoldList(manifolds, stream, factory);
  impl->SetDeclarativeManifoldsNotToBeShared(manifolds);
  bool flag = false;
  stream.ReadBoolean(flag, "SubdivisionAllowed");
  // Setters without an argument are one-way switches. They are called for one recorded value only,
  // and for the other the manager keeps the setting it was created with.
  if (flag) impl->AllowSubdivision();
  stream.ReadBoolean(flag, "FacePropagation");
  if (!flag) impl->SetNoFacePropagation();
  stream.ReadBoolean(flag, "CanonicRecognizerMode");
  impl->SetCanonicRecognizerMode(flag);
  stream.ReadBoolean(flag, "DMCreationFromDatumManifoldCarrier");
  if (!flag) impl->ForbidDMCreationFromDatumManifoldCarrier();
  stream.ReadBoolean(flag, "ForceCreationOrders");
  impl->SetForceCreationOrders(flag);
  std::unique_ptr<KyrMathTransformation> transformation(
      KyrtfoBodyUtil::UnStreamKyrMathTransformation(stream));
  if (transformation) impl->SetGlobalTransformation(*transformation);
  KyrListPtrKyrCell cells;
  KyrtfoBodyUtil::UnStreamCellList(cells, stream, factory);
  impl->SetExpectedCellsForReporting(cells);
  KyrListPtrKyrVertex vertices;
  KyrtfoVertexUtil::UnStreamVertexList(vertices, stream, factory);
  impl->SetUserDefinedCuttingVertices(vertices);
  stream.ReadBoolean(flag, "StoreNotUpToDateDeclarativeManifold");
  impl->StoreNotUpToDateDeclarativeManifolds(flag);
  stream.ReadBoolean(present, "");
  if (present) {
    // Held until the manager takes it, so that a read cut short does not leak it.
    std::unique_ptr<KyrListPtrKyrCellManifoldGroup> groups(new KyrListPtrKyrCellManifoldGroup);
    KyrtfoBodyUtil::UnStreamCellManifoldGroupList(*groups, stream, factory);
    // The list passes to the manager first, then the flag marks it as the manager's own. The
    // livification bodies below follow the same two steps.
    impl->SetRedeclaredCMG(groups.release());
    impl->ownsRedeclaredGroups_ = true;
  }
  stream.ReadBoolean(present, "");  // the groups carried before: not read back
  KyrListPtrKyrCellManifold collision;
  KyrtfoBodyUtil::UnStreamCellManifoldList(collision, stream, factory);
  impl->SetPatternOfPatternCollisionCM(collision);
  int32_t instances = 0;
  stream.ReadLong(instances, "PatternNumberOfInstances");
  impl->SetPatternNumberOfInstances(instances);
  stream.ReadBoolean(present, "");
  if (present) {
    // The array has a single element because a single instance was recorded. With 4 instances in
    // the field above, index 0 is still the only valid one after a replay.
    std::unique_ptr<KyrListPtrKyrCellManifoldGroup[]> groups(
        new KyrListPtrKyrCellManifoldGroup[1]);
    KyrtfoBodyUtil::UnStreamCellManifoldGroupList(groups[0], stream, factory);
    impl->SetPatternGroupsInInstances(groups.release());
  }
  stream.ReadBoolean(present, "");
  if (present) {
    std::unique_ptr<KyrListPtrKyrLiveBody> bodies(new KyrListPtrKyrLiveBody);
    KyrtfoBodyUtil::UnStreamListOfKyrLiveBody(*bodies, stream, factory);
    impl->SetLivificationInputLiveBodyList(bodies.release());
    impl->ownsLivificationBodies_ = true;
  }
  stream.ReadBoolean(present, "");
  if (present)
    if (KyrLiveBody* original = KyrtfoBodyUtil::UnStreamLiveBody(stream, factory))
      impl->SetOriginalBodyForKeepManifolds(original);
  bool splitter = false;
  int32_t contextualMode = 0;
  stream.ReadBoolean(splitter, "SplitterMode");
  stream.ReadLong(contextualMode, "ContextualSplitterMode");
  // The contextual mode is read whether or not the splitter is on, since it is always in the
  // stream, but it is applied only with the splitter.
  if (splitter) impl->SetSplitterMode(contextualMode);
  stream.ReadBoolean(present, "");
  if (present) {
    // Copy inputs then no-copy inputs, the order in which the bodies are gathered for recording. A
    // null among them makes the call below throw.
    KyrListPtrKyrBody inputs(copies);
    inputs.Append(noCopies);
    // This has to come before the variational parameters, whose constructor takes the
    // infrastructure from the manager.
    impl->SetOwnedLiveInfra(
        UnStreamPersistentCellInfra(inputs, output, factory, configuration, stream));
  }
  stream.ReadBoolean(present, "");
  if (present) {
    // The parameters are read against the live body of the first input, a copy input if there is
    // one, else the first no-copy input. Without such a live body they cannot be rebuilt, and the
    // read ends with an exception.
    KyrBody* first = copies.Size() > 0 ? copies[1] : (noCopies.Size() > 0 ? noCopies[1] : nullptr);
    if (!first || !KyrLiveBody::GetLiveBody(first))
      KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    std::unique_ptr<KyrVariationalPatternParameters> parameters(
        new KyrVariationalPatternParameters(impl->GetLiveInfra()));
    parameters->UnStream(stream, factory, KyrLiveBody::GetLiveBody(first));
    impl->SetOwnedVariationalPatternParameters(parameters.release());
  }
  stream.ReadBoolean(flag, "IsFullDomainMove");
  if (flag) impl->SetFullDomainMove();
  stream.ReadBoolean(flag, "IsLastRun");
  impl->SetIsLastRun(flag);
  stream.ReadBoolean(flag, "IsCalledByRedoFillet");
  impl->SetIsCalledByRedoFillet(flag);
  stream.ReadBoolean(flag, "BRepToDRepMode");
  impl->SetBRepToDRepMode(flag);
  stream.ReadBoolean(flag, "CellManifoldsCuttingMode");
  impl->SetCellManifoldsCuttingMode(flag);
  KyrListPtrKyrFace faces;
  KyrtfoFaceUtil::UnStreamFaceList(faces, stream, factory, false);
  impl->SetUserDefinedSelection(faces);
  stream.ReadBoolean(present, "");
  if (present) {
    std::unique_ptr<KyrOrxJournalList> local(
        KyrtfoBodyUtil::UnStreamJournal(stream, factory, configuration));
    if (local) impl->SetLocalJournalList(local.get());
  }
  stream.ReadBoolean(flag, "LocalNoLiveBodyChecker");
  impl->SetLocalNoLiveBodyChecker(flag);
  stream.ReadBoolean(flag, "LocalGroupMode");
  impl->SetLocalGroupMode(flag);
  // For version 1 nothing more is read, and the followers made below work with whatever operator
  // journal the manager already has.
  if (version >= 2) {
    stream.ReadBoolean(present, "");
    if (present)
      if (KyrOrxJournalList* journal = KyrtfoBodyUtil::UnStreamJournal(stream, factory, nullptr)) {
        // The journal was read with a null configuration, so the configuration is set before the
        // manager receives it.
        journal->SetConfiguration(configuration);
        impl->SetTopOpJournal(journal, true);
      }
  }
  // The followers are made last because CreateCellFollower reads the operator journal, the
  // subdivision option and the bodies from the manager. Made in the agent loop, they would have
  // missed the journal, which is read only just above.
  for (int i = 1; i <= read.Size(); ++i) {
    if (!read[i]) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    KyrCellFollower* follower = impl->CreateCellFollower(true);
    read[i]->SetCellFollower(follower);
  }
}

// The infrastructure is recorded as the modeler journal of the output persistent body from the
// persistent bodies of the inputs; replay makes them again from the input bodies and that
// journal.
void KyrCellManifoldsManagerImpl::StreamPersistentCellInfra(KyrOrxStream& stream) {
  // Guards a direct call; the writer comes here only when an infrastructure exists.
  if (!liveInfra_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrPersistentBody* output = GetOutputPersistentBody();
  KyrListPtrKyrBody bodies;
  GetCopyInputBodies(bodies);
  bodies.Append(GetNoCopyInputBodies());
  KyrListPtrKyrPersistentBody inputs;
  for (KyrBody* body : bodies) {
    if (!body) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    // A body unknown to the infrastructure is left out of the inputs, whereas a null body is an
    // error.
    if (KyrPersistentBody* persistent = liveInfra_->GetPersistentBodyFromBody_ForUnstream(body))
      inputs.Append(persistent);
  }
  // The journal is only a vehicle: it is filled from the infrastructure, written and destroyed on
  // return. With a null output body the call is still made and the reader handles that case.
  KyrOrxJournalList journal(GetConfig());
  liveInfra_->FillOrxJournal(output, journal, &inputs, nullptr, 0);
  KyrtfoBodyUtil::StreamJournal(&journal, stream, GetFactory());
}

// The infrastructure made here belongs to the manager that reads it (SetOwnedLiveInfra): a
// replayed manager has no caller holding an infrastructure for it.
KyrPersistentCellInfra* KyrCellManifoldsManagerImpl::UnStreamPersistentCellInfra(
    const KyrListPtrKyrBody& bodies, KyrBody* output, KyrGeoFactory* factory,
    KyrSoftwareConfiguration* configuration, KyrOrxStream& stream) {
  // Both are needed: the factory is dereferenced just below and the configuration goes to the
  // infrastructure and the journal.
  if (!factory || !configuration)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  // Held by a unique_ptr until the returns that release it, so an exception or a failed rebuild
  // destroys the half-made infrastructure.
  std::unique_ptr<KyrPersistentCellInfra> infra(
      new KyrPersistentCellInfra(*factory, configuration, nullptr));
  // The journal is taken from the stream before the early return for a null output, so the stream
  // stands at the next field on that path too.
  std::unique_ptr<KyrOrxJournalList> journal(
      KyrtfoBodyUtil::UnStreamJournal(stream, factory, configuration));
  if (!journal) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrListPtrKyrPersistentBody inputs;
  for (KyrBody* body : bodies) {
    if (!body) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    KyrGMLivePersistentCellInformer informer;
    if (KyrPersistentBody* input = infra->AppendInputBody(body, informer, true))
      inputs.Append(input);
  }
  // Without an output body there is nothing to derive, and the infrastructure is returned with its
  // inputs only.
  if (!output) return infra.release();
  KyrPersistentBody* made = nullptr;
  // The journal can link the output to its origins only if there is at least one persistent input.
  // With none, the output is entered without information and the journal read above goes unused.
  if (inputs.Size() > 0) {
    KyrRawCollint modes;
    modes.Append(1);
    made = infra->CreatePersistentBodyFromJournal(output, inputs, modes, journal.get(), true, false,
                                                  true);
  } else {
    made = infra->CreatePersistentBodyWithNoInfo(output, 1);
  }
  // The failure is reported and null returned, so the caller then hands a null infrastructure to
  // the manager.
  if (!made) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return infra.release();
}

// Reads in the order WriteInput writes: the common section, the header, the version, then the
// manager's section. The returned facade is new and passes to the caller.
KyrOrxOperator* KyrLoadCellManifoldsManagerOperator(KyrOrxStream& stream) {
  // The live-editing debug tools matter only where debugging is available.
  if (KyrOrxDebugAvailable()) KyrGMTessformUtilities::InitDebugTools();
  KyrVqReplayLoaders::CommonSection common(stream);
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = -1;  // an absent value reads as 65535
  stream.ReadShort(version, "iVersion");
  // For an unknown version the header is closed before leaving, so it does not stay open on the
  // stream. No facade exists yet, so there is nothing to release.
  if (version != 1 && version != 2) {
    stream.CloseReadStreamHeader(mark);
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrCellManifoldsManagerOpe* facade = nullptr;
  try {
    KyrCellManifoldsManagerImpl::ReadCellManifoldsManager(stream, common.factory, common.data,
                                                          version, facade);
  } catch (...) {
    // The reader sets the facade early, so a failure halfway through can leave one that nobody
    // else would release.
    if (facade) facade->Release();
    try {
      stream.CloseReadStreamHeader(mark);
    } catch (const KyrError&) {
      // An error while closing is dropped, unless this call rethrows it, so that the final `throw`
      // passes on the failure that stopped the read and not its consequence.
      KyrTopObjInternalError::RethrowIfNotYetBuilt();
    }
    throw;
  }
  stream.CloseReadStreamHeader(mark);
  // Reached only after a complete read; on the failure paths the common section still holds its
  // journal.
  common.journal.HandOver();
  return facade;
}

// Overwrites both parameters, whatever the caller put in them, and makes a new replay object at
// each call.
KyrExtOrxReplay* KyrCellManifoldsManagerImpl::IsRecordable(short& version, short& second) {
  version = 1;
  second = 2;
  return new KyrExtOrxReplay();
}

// The base dump comes first. The journal part appears only when a local journal is set, so its
// heading is not printed above nothing.
void KyrCellManifoldsManagerImpl::Dump(KyrOrxOutput& out) {
  KyrDRepExtTopOperator::Dump(out);
  out << "# --------------------------------"
      << "\n"
      << "# KyrCellManifoldsManagerOperator "
      << "\n"
      << "# --------------------------------"
      << "\n"
      << "\n";
  if (localJournal_) {
    out << "# --------------------------------"
        << "\n"
        << "# TopOP Journal "
        << "\n"
        << "# --------------------------------"
        << "\n";
    localJournal_->Dump(out);
  }
}
