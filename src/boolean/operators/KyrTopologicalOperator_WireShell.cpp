// The intersections of wires with shells by the boolean toolbox: the engine intersects the
// operands, reports and homogenises the cuttings, and the intersection occurrences become wires
// of a result body; the cuttings stay on the operands.

#include <exception>
#include <vector>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdCutting.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopologicalOperator.h"
#include "KyrTopologicalOperator_IntersectRun.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"
#include "KyrVq_NOrx.h"
#include "KyrWire.h"

using namespace KyrTopologicalOperatorIntersectRun;

namespace {

// Hands the operator's journal and its edge and face reporting to the engine.
void SetReporting(KyrSubdParameters* parameters, const KyrTopologicalOperator& op) {
  // The edge mode is written either way, but the face mode is only switched off: with face
  // reporting on, the parameters keep their own value.
  parameters->_Journal = op.GetJournal();
  parameters->_EdgeReportingMode = op.GetEdgeReporting() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  if (!op.GetFaceReporting()) parameters->_FaceReportingMode = KyrSubdBooleanFalse;
}

// A new body of `factory` for the result (required, else the engine's internal error); null
// when the factory cannot make one, told to the null report.
KyrBody* NewResultBody(KyrGeoFactory* factory) {
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrBody* body = factory->CreateBody(1, "", __FILE__, __LINE__);
  if (!body) KyrOrxnull(__FILE__, __LINE__);
  return body;
}

// The result body of an entry and its model body `vqResult`: the operator's creation body,
// else a new body that the entry `made` (null when the factory cannot make one). A missing
// factory or model body is the engine's internal error.
KyrBody* ResultBody(KyrTopologicalOperator& op, bool& made, KyrVqBody*& vqResult) {
  if (!op.GetFactory()) KyrSubdBlockThrowInternalError();
  // An existing creation body is used as it is and leaves `made` false. The entries rely on that
  // flag to remove only a body made here, never the operator's own.
  KyrBody* result = op.GetCreationBody();
  made = result == nullptr;
  if (made) result = NewResultBody(op.GetFactory());
  if (!result) return nullptr;
  vqResult = KyrOrxTopologyImpl::GetImplementVqBody(result);
  if (!vqResult) KyrSubdBlockThrowInternalError();
  return result;
}

// Opens the engine session of an entry into `session` (OpenSession); without parameters the
// result body that the entry `made` is taken out of its factory again.
KyrSubdParameters* OpenEntrySession(KyrSubdSession*& session, bool made, KyrBody* result) {
  KyrSubdParameters* parameters = OpenSession(session);
  // The caller just returns null in this case, so the new body has to be taken back here.
  if (!parameters && made) RemoveFromItsFactory(result);
  return parameters;
}

// Dissolves the composite shell of `shell` on side -1 and deletes it.
void DissolveComposite(KyrVqShell* shell) {
  // Destroy asks for an array; nothing reads what it puts there.
  KyrSubdArrayOccurenceP unused(1);
  shell->Destroy(unused);
}

// Runs a clean-up step whose platform errors are flushed; a not-yet-built error goes on.
template <class Step>
void Flushed(Step&& step) {
  // Meant for clean-up inside a handler, where a second error would otherwise replace the one
  // being handled. Exceptions outside the platform family pass through.
  try {
    step();
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
}

}  // namespace

// Intersects one shell with one wire, reports and homogenises the cuttings, checks their
// positions, journals them if they were held back, and builds the wires while passing the caller's
// output arrays through. Null operands raise an internal error, whereas a null factory or model
// object gives the null report and a null result. A platform error is held until the session is
// closed and the operands are cleaned.
KyrBody* KyrTopologicalOperator::IntersectShellWire(KyrShell* shell, KyrWire* wire, KyrBody* body1,
                                                    KyrBody* body2, int buildSwitch, int mode,
                                                    int* count, KyrEdge*** edges, int** edgeCounts,
                                                    int** chainValues, KyrVertex*** starts,
                                                    KyrVertex*** ends, KyrListPtrKyrFace* faces,
                                                    KyrBody* result) {
  if (!shell || !wire || !body1 || !body2) KyrSubdBlockThrowInternalError();
  StartTimings();
  // Stops the timings on every way out, the raise of a held error included.
  struct TimingsStop {
    ~TimingsStop() { StopTimings(); }
  } timingsStop;
  SaveOperands("IntersectShellWire", body1, body2);
  KyrGeoFactory* factory = GetFactory();
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The caller's body takes precedence and is never removed on failure; a body made here is.
  const bool made = result == nullptr;
  if (made) result = factory->CreateBody(1, "Unknown", __FILE__, __LINE__);
  KyrVqBody* vqResult = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  KyrVqBody* vq1 = KyrOrxTopologyImpl::GetImplementVqBody(body1);
  KyrVqBody* vq2 = KyrOrxTopologyImpl::GetImplementVqBody(body2);
  KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell);
  KyrVqWire* vqWire = VqWireOf(wire);
  // All model objects are checked together before the session opens, so the only thing to undo is
  // a body made above.
  if (!vqResult || !vq1 || !vq2 || !vqShell || !vqWire) {
    KyrOrxnull(__FILE__, __LINE__);
    if (made) RemoveFromItsFactory(result);
    return nullptr;
  }
  KyrSubdSession* session = nullptr;
  KyrSubdParameters* parameters = OpenEntrySession(session, made, result);
  if (!parameters) return nullptr;
  KyrSubdGarbageCollector* ownCollector = nullptr;
  KyrSubdArrayOccurenceP intersections(16);
  // Tells the handler whether the operands were activated. Before that point there is no composite
  // to dissolve and no operand data to clean.
  bool started = false;
  std::exception_ptr held;
  try {
    ownCollector = InstallOwnCollector(parameters);
    SetContainerAndCoupling(parameters, vqResult);
    SetReporting(parameters, *this);
    parameters->_NonManifoldReportDelayed =
        GetNonManifoldReportDelayed() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    ActivateResultAmongOperands(vqResult, vq1, vq2);
    started = true;
    const int level =
        configuration ? configuration->GetOrxLevel("Orx_Versionning_Boolean_CheckReportSelection")
                      : KyrOrxVersionLevel_Boolean_CheckReportSelection;
    // Journal by cuttings: the engine runs without journal and the cuttings are journalled at
    // the end (the boolean-operation and local-operation flags are not set by this entry).
    KyrOrxJournalList* journal = parameters->_Journal;
    // The journal pointer was read just above because this call may take it out of the parameters;
    // JournalHeldCuttings gets it back together with this flag.
    const bool byCuttings = HoldJournalForCuttings(parameters, level);
    vqShell->IntersectTopology(vqWire, &intersections, nullptr);
    parameters->_FindWireCallback = &KyrSubdIntersectionVertex::FindWire;
    // The second test reads the state that ReportAndMissing leaves, so homogenising is skipped if
    // the shell is no longer touched.
    if (vqShell->IsTouched()) {
      vqShell->ReportAndMissing(&intersections, faces);
      if (vqShell->IsTouched()) vqShell->HomogenizeCuttings(&intersections);
    }
    // The parameters refer to this shell during the position check and the wire build. The
    // reference is reset after the build and on a platform error, before the session goes.
    parameters->SetSingleInterTopoShell(vqShell);
    try {
      // The entry's one level gates each switch at its own level, as the shell intersections'.
      auto on = [level](int constant) {
        // The comparison includes the constant itself: a level equal to it turns the switch on,
        // one below leaves it off.
        return level >= constant ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
      };
      KyrSubdCheckConfusionIEPosition(&intersections,
                                      on(KyrOrxVersionLevel_Boolean_CheckReportSelection),
                                      on(KyrOrxVersionLevel_Boolean_SecureSigns),
                                      on(KyrOrxVersionLevel_Boolean_DeadEndInConfusedLoop));
    } catch (KyrError&) {
      parameters->ResetInterTopoShells();
      throw;
    }
    // Done after the position check and before the wires are built from the same list.
    JournalHeldCuttings(byCuttings, parameters, journal, &intersections);
    // Reduces the switch to 0 or 1 for two further arguments, while the switch itself is passed on
    // unreduced: a buildSwitch of 3 goes through as 3, with derived 1 twice.
    const int derived = buildSwitch ? 1 : 0;
    KyrSubdNewBuildWires(vqResult, buildSwitch, mode, derived, derived, &intersections, 1, count,
                         edges, edgeCounts, chainValues, starts, ends);
    parameters->ResetInterTopoShells();
    // On the normal path the composite is dissolved while the session is still open.
    DissolveComposite(vqShell);
    CloseSession(session, parameters, ownCollector, nullptr);
  } catch (KyrError& error) {
    // Unhooked first, so that the session is cleaned without the collector, which is released
    // after the handler.
    if (ownCollector) parameters->_GarbageCollector = nullptr;
    parameters->ResetInterTopoShells();
    session->SubdCleaner(&error);
    delete session;
    session = nullptr;
    if (made) {
      RemoveFromItsFactory(result);
      result = nullptr;
    }
    if (started) {
      // Both clean-up steps are flushed separately, so a failure in the first still lets the
      // second run, unless the error is a not-yet-built one.
      Flushed([&] { DissolveComposite(vqShell); });
      KyrTopData data;
      GetTopData(data);
      Flushed([&] { KyrSubdBooleanCleaner(vq1, vq2, 1, this, &data, 1); });
    }
    // The handlers inside Flushed have ended by now, so the current exception is again the one
    // caught here.
    held = std::current_exception();
  }
  ReleaseOwnCollector(ownCollector);
  if (held) RaiseAgain(held, 1333);
  // Freezing comes after the session is closed. A body without domains is returned too; it is not
  // turned into null here.
  if (GetFreezeResultBody() && vqResult) vqResult->CompletedFreeze(this);
  return result;
}

// Intersects one wire with one shell and builds the wires into the operator's creation body or a
// new one. The wire is hermetised just for the intersection itself; reporting and homogenising
// follow on the dishermetised wire. A new body that stays without domains is removed and null is
// returned.
KyrBody* KyrTopologicalOperator::IntersectWireShell(KyrWire* wire, KyrShell* shell,
                                                    KyrBody* wireBody, KyrBody* shellBody,
                                                    unsigned char keepActivation) {
  if (!wire || !shell || !wireBody || !shellBody) KyrSubdBlockThrowInternalError();
  SaveOperands("IntersectWireShell", wireBody, shellBody);
  bool made = false;
  KyrVqBody* vqResult = nullptr;
  KyrBody* result = ResultBody(*this, made, vqResult);
  if (!result) return nullptr;
  KyrSubdSession* session = nullptr;
  KyrSubdParameters* parameters = OpenEntrySession(session, made, result);
  if (!parameters) return nullptr;
  KyrSubdGarbageCollector* ownCollector = nullptr;
  KyrSubdArrayOccurenceP intersections(16);
  KyrVqBody* vqWireBody = nullptr;
  KyrVqBody* vqShellBody = nullptr;
  std::exception_ptr held;
  try {
    ownCollector = InstallOwnCollector(parameters);
    SetContainerAndCoupling(parameters, vqResult);
    SetReporting(parameters, *this);
    parameters->_OperationType = KyrSubdOperationIntersectWireShell;
    parameters->_FollowingRunSwitch = KyrSubdBooleanFalse;
    KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    // The model objects are resolved inside the try, so a null one takes the error path that
    // closes the session and removes a body made here.
    KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell);
    KyrVqWire* vqWire = VqWireOf(wire);
    vqWireBody = KyrOrxTopologyImpl::GetImplementVqBody(wireBody);
    vqShellBody = KyrOrxTopologyImpl::GetImplementVqBody(shellBody);
    if (!vqShell || !vqWire || !vqWireBody || !vqShellBody) KyrSubdBlockThrowInternalError();
    // A non-zero keepActivation leaves the bodies' activation as the caller set it.
    if (keepActivation == 0) vqResult->IsActiveBodyForDisjointBodies(vqShellBody, vqWireBody);
    // Operands taken from one body must not share topology, since the engine is to intersect two
    // distinct pieces.
    if (wireBody == shellBody && vqShell->IsSharingTopology(wire) == 1)
      KyrSubdBlockThrowInternalError();
    vqWire->Done();
    vqWire->Hermetise(configuration);
    // Restores the wire before any exception leaves, whichever family it belongs to.
    try {
      vqShell->IntersectTopology(vqWire, &intersections, nullptr);
    } catch (...) {
      vqWire->Dishermetise();
      throw;
    }
    vqWire->Dishermetise();
    // The order matters because the steps work on one list: the shell reports into it first, then
    // the confusion on the wire is homogenised, then the shell's cuttings. Each step is skipped
    // for an operand that is not touched.
    if (vqShell->IsTouched()) vqShell->SimpleReport(&intersections, KyrSubdBooleanTrue);
    if (vqWire->IsTouched()) vqWire->HomogenizeConfusionOnOneSide(&intersections);
    if (vqShell->IsTouched()) vqShell->HomogenizeCuttings(&intersections);
    // Without a configuration stabilisation is on; with one, the level must reach the constant,
    // equality included.
    const int stabilisation =
        !configuration ||
                configuration->GetOrxLevel("Orx_Versionning_IntersectWireShell_Stabilization") >=
                    KyrOrxVersionLevel_IntersectWireShell_Stabilization
            ? 1
            : 0;
    KyrSubdNewBuildWires(vqResult, 1, 1, stabilisation, 0, &intersections, 1);
    DissolveComposite(vqShell);
    if (GetFreezeResultBody()) vqResult->CompletedFreeze(this);
    // Only a body made here is dropped when empty; the operator's creation body is returned even
    // without domains.
    if (made && vqResult->GetNbDomains() == 0) {
      RemoveFromItsFactory(result);
      result = nullptr;
    }
    CloseSession(session, parameters, ownCollector, nullptr);
  } catch (KyrError& error) {
    CloseSession(session, parameters, ownCollector, &error);
    if (made) {
      RemoveFromItsFactory(result);
      result = nullptr;
    }
    // Captured before the operand clean-up, so the error is already kept if that step runs into
    // one of its own.
    held = std::current_exception();
    KyrTopData data;
    GetTopData(data);
    Flushed([&] { KyrSubdBooleanCleaner(vqShellBody, vqWireBody, 1, this, &data, 1); });
  }
  // Runs after success and after a held error alike, and has to come before the raise.
  ReleaseOwnCollector(ownCollector);
  if (held) RaiseAgain(held, 2039);
  return result;
}

// Intersects every chosen wire with every chosen shell and builds all results in one go. A null
// `wire` or `shell` selects all of that kind in its body. The occurrences of all pairs collect in
// one list, which the reports, the homogenising and the build then share. A given operand without
// a model object yields the null report and a null result.
KyrBody* KyrTopologicalOperator::IntersectWiresShells(KyrBody* wiresBody, KyrBody* shellsBody,
                                                      KyrWire* wire, KyrShell* shell) {
  if (!wiresBody || !shellsBody) KyrSubdBlockThrowInternalError();
  SaveOperands("IntersectWiresShells", wiresBody, shellsBody);
  bool made = false;
  KyrVqBody* vqResult = nullptr;
  KyrBody* result = ResultBody(*this, made, vqResult);
  if (!result) return nullptr;
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_IntersectWireShell_Stabilization")
                    : KyrOrxVersionLevel_IntersectWireShell_Stabilization;
  KyrSubdSession* session = nullptr;
  KyrSubdParameters* parameters = OpenEntrySession(session, made, result);
  if (!parameters) return nullptr;
  KyrSubdGarbageCollector* ownCollector = nullptr;
  std::vector<KyrVqShell*> shells;
  std::vector<KyrVqWire*> wires;
  KyrSubdArrayOccurenceP intersections(16);
  KyrOrxJournalList* ending = nullptr;
  KyrVqBody* vqWires = nullptr;
  KyrVqBody* vqShells = nullptr;
  std::exception_ptr held;
  bool nullReport = false;
  try {
    ownCollector = InstallOwnCollector(parameters);
    SetContainerAndCoupling(parameters, vqResult);
    // From this level on the engine runs without a journal and without the reporting modes being
    // set; a separate journal is built from the finished wires and receives those modes as
    // arguments.
    const bool endingJournal = level >= KyrOrxVersionLevel_IntersectWS_EndingJournal;
    if (!endingJournal) {
      SetReporting(parameters, *this);
    } else {
      parameters->_Journal = nullptr;
    }
    parameters->_OperationType = KyrSubdOperationIntersectWireShell;
    parameters->_FollowingRunSwitch = KyrSubdBooleanFalse;
    parameters->SetConfiguration(configuration);
    vqWires = KyrOrxTopologyImpl::GetImplementVqBody(wiresBody);
    vqShells = KyrOrxTopologyImpl::GetImplementVqBody(shellsBody);
    if (!vqWires || !vqShells) KyrSubdBlockThrowInternalError();
    vqResult->IsActiveBodyForDisjointBodies(vqShells, vqWires);
    if (shell) {
      // A null is still stored, but nullReport keeps the loops below from running over it.
      KyrVqShell* given = KyrOrxTopologyImpl::GetImplementVqShell(shell);
      if (!given) nullReport = true;
      shells.push_back(given);
    } else {
      // Every shell: those of the volumes of the lumps as well as those placed in the body.
      KyrVqBodyIterator it(vqShells);
      while (KyrVqShell* each = it.NextShell()) shells.push_back(each);
    }
    if (wire) {
      KyrVqWire* given = VqWireOf(wire);
      if (!given) nullReport = true;
      wires.push_back(given);
    } else {
      // Domains are numbered from 1, and those that are not wires are passed over.
      for (int i = 1; i <= vqWires->GetNbDomains(); ++i)
        if (auto* each = dynamic_cast<KyrVqWire*>(vqWires->GetDomainImpl(i))) wires.push_back(each);
    }
    // A refused operand skips the whole run but still goes through the common closing steps below.
    if (nullReport) {
      KyrOrxnull(__FILE__, __LINE__);
    } else {
      // Each wire is hermetised once for all shells and undone before the next wire starts: 2
      // wires and 3 shells make 6 intersections but 2 such pairs of calls.
      for (KyrVqWire* each : wires) {
        if (!each) Abort(11760);
        each->Done();
        each->Hermetise(configuration);
        try {
          for (KyrVqShell* target : shells) {
            if (!target) Abort(11765);
            // Tested for each pair inside the inner try, so that a refusal also dishermetises the
            // wire.
            if (wiresBody == shellsBody &&
                target->IsSharingTopology(dynamic_cast<KyrTopology*>(each->GetInterface())) == 1)
              KyrSubdBlockThrowInternalError();
            target->IntersectTopology(each, &intersections, nullptr);
          }
        } catch (...) {
          each->Dishermetise();
          throw;
        }
        each->Dishermetise();
      }
      // Reporting starts after the last pair has been intersected, so it sees the occurrences of
      // all wires at once.
      for (KyrVqShell* target : shells) {
        if (!target) Abort(11794);
        if (target->IsTouched()) target->SimpleReport(&intersections, KyrSubdBooleanTrue);
      }
      for (KyrVqWire* each : wires) {
        if (!each) Abort(11803);
        if (each->IsTouched()) each->HomogenizeConfusionOnOneSide(&intersections);
      }
      // The parameters now hold the address of a local array, which has to be withdrawn before
      // this method ends.
      parameters->_CurrentOccurences = &intersections;
      for (KyrVqShell* target : shells) {
        if (!target) Abort(11812);
        if (target->IsTouched()) target->CompatibleCuttings(nullptr);
      }
      const int stabilisation =
          level >= KyrOrxVersionLevel_IntersectWireShell_Stabilization ? 1 : 0;
      KyrSubdNewBuildWires(vqResult, 1, 1, stabilisation, 0, &intersections, 1);
      // Both conditions are needed: below the level the engine was given the journal directly, and
      // without a journal there is nobody to build for.
      if (GetJournal() && endingJournal) {
        ending = new KyrOrxJournalList(configuration);
        for (KyrVqWire* each : wires) {
          if (!each) Abort(11838);
          // The shared list serves as scratch space from here on. That is possible because the
          // wires have already been built from it; emptying it keeps one wire's results out of the
          // next wire's journal.
          intersections.RemoveAllFrom(0);
          each->RetrieveIntersectionResults(&intersections);
          each->BuildIntersectionJournal(
              &intersections, vqShells, ending,
              GetEdgeReporting() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse,
              GetFaceReporting() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
        }
      }
      // Comes after the journal has been built from the wires' results against these shells.
      for (KyrVqShell* target : shells) {
        if (!target) Abort(11855);
        DissolveComposite(target);
      }
      if (GetFreezeResultBody()) vqResult->CompletedFreeze(this);
    }
    // Compared first, so that a list set by someone else is not cleared.
    if (parameters->_CurrentOccurences == &intersections) parameters->_CurrentOccurences = nullptr;
    // Decided before the session closes; a creation body that stays empty is kept and returned.
    if (made && (nullReport || vqResult->GetNbDomains() == 0)) {
      RemoveFromItsFactory(result);
      result = nullptr;
    }
    // A refused operand gives no body, not even the operator's creation body.
    if (nullReport) result = nullptr;
    CloseSession(session, parameters, ownCollector, nullptr);
  } catch (KyrError& error) {
    // Withdrawn before the session is closed, while the parameters can still be written.
    if (parameters->_CurrentOccurences == &intersections) parameters->_CurrentOccurences = nullptr;
    CloseSession(session, parameters, ownCollector, &error);
    if (made) {
      RemoveFromItsFactory(result);
      result = nullptr;
    }
    // A journal left half built by the error is discarded, and the null makes the insertion below
    // pass over it.
    delete ending;
    ending = nullptr;
    held = std::current_exception();
    KyrTopData data;
    GetTopData(data);
    Flushed([&] { KyrSubdBooleanCleaner(vqShells, vqWires, 1, this, &data, 1); });
  }
  ReleaseOwnCollector(ownCollector);
  // The finished journal is handed over only after the session is closed; with no journal to
  // receive it, it is deleted here.
  if (ending) {
    if (KyrOrxJournalList* journal = GetJournal())
      journal->InsertJournal(ending);
    else
      delete ending;
  }
  // Last, because the collector has to be released before the error leaves.
  if (held) RaiseAgain(held, 11949);
  return result;
}
