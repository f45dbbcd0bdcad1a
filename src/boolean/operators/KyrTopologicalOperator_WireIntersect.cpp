// The intersection of two wires by the boolean toolbox: crossing points become intersection
// vertices, stretches where the wires lie on each other confused edges, and each builds its cell
// into a new result body. The thin entries open an outer session with their switches.

#include <exception>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopologicalOperator.h"
#include "KyrTopologicalOperator_IntersectRun.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"
#include "KyrVq_NOrx.h"
#include "KyrWire.h"

using namespace KyrTopologicalOperatorIntersectRun;

namespace {

// The partner of a cutting on the other operand: the twin of a vertex, the confused edge of an
// edge.
KyrSubdOccurence* PartnerOf(KyrSubdOccurence* cutting) {
  // Either kind may come back without a partner, so Detach and Attach test the result before they
  // use it.
  if (KyrSubdIntersectionVertex* vertex = cutting->CastToIntersectionVertex())
    return vertex->GetTwin();
  if (KyrSubdEdge* edge = cutting->CastToEdge()) return edge->GetConfusedEdge();
  // Any other kind of occurrence counts as having no partner, and then just the cutting itself is
  // moved.
  return nullptr;
}

// Takes the cuttings of `wire` off their containers (`detach`) or puts them back.
void Detach(KyrSubdArrayOccurenceP& cuttings, int line) {
  // The array is left as it is, so the same list later tells Attach what to put back. An empty
  // list does nothing; a null entry ends in Abort with the number that the caller passed.
  for (int i = 0; i < cuttings.GetCount(); ++i) {
    KyrSubdOccurence* cutting = cuttings[i];
    if (!cutting) Abort(line);
    cutting->RemoveFromContainerContents();
    if (KyrSubdOccurence* partner = PartnerOf(cutting)) partner->RemoveFromContainerContents();
  }
}

// Mirrors Detach over the same list. The partner is looked up again rather than remembered, so the
// two calls balance as long as the twin or confused edge of a cutting is the same at both times.
void Attach(KyrSubdArrayOccurenceP& cuttings, int line) {
  for (int i = 0; i < cuttings.GetCount(); ++i) {
    KyrSubdOccurence* cutting = cuttings[i];
    if (!cutting) Abort(line);
    cutting->AddInContainerContents();
    if (KyrSubdOccurence* partner = PartnerOf(cutting)) partner->AddInContainerContents();
  }
}

}  // namespace

// Runs in fixed stages: create the result body, open a session, set old cuttings aside, intersect,
// pick the sign mode, build each occurrence into the body, close the session, put the old cuttings
// back. A platform error is held until the session is gone and the operands are cleaned, and is
// raised then. Null comes back when the factory gives no body or when the result has no domains.
KyrBody* KyrTopologicalOperator::IntersectWiresWithSignedMode(KyrWire* wire1, KyrWire* wire2,
                                                              KyrBody* body1, KyrBody* body2,
                                                              unsigned char unsignedRun,
                                                              unsigned char stabilize) {
  if (!wire1 || !wire2 || !body1 || !body2) KyrSubdBlockThrowInternalError();
  SaveOperands("IntersectWires", body1, body2);
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrBody* result = factory->CreateBody(1, "", __FILE__, __LINE__);
  if (!result) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrVqBody* vqResult = KyrOrxTopologyImpl::GetImplementVqBody(result);
  if (!vqResult) KyrSubdBlockThrowInternalError();

  // These stand outside the try because the handlers and the steps after the session still need
  // them. In particular the saved cuttings are put back once the session has been deleted.
  KyrSubdArrayOccurenceP saved1(4), saved2(4);
  bool reportInit = false;
  KyrVqWire* first = nullptr;
  KyrVqWire* second = nullptr;
  KyrVqBody* vq1 = nullptr;
  KyrVqBody* vq2 = nullptr;
  KyrSubdGarbageCollector* ownCollector = nullptr;
  std::exception_ptr held;
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = nullptr;
  KyrSubdArrayOccurenceP* intersections = nullptr;
  try {
    parameters = KyrSubdSession::GetParameters();
    if (!parameters) {
      KyrOrxnull(__FILE__, __LINE__);
      KyrSubdBlockThrowInternalError();
    }
    ownCollector = InstallOwnCollector(parameters);
    parameters->_ContainerBody = vqResult;
    parameters->_Journal = GetJournal();
    // The mode is only ever switched on here; without edge reporting the parameters keep the value
    // they had.
    if (GetEdgeReporting()) parameters->_EdgeReportingMode = KyrSubdBooleanTrue;
    KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    // Without a configuration the level is the report-init constant itself, so reportInit below
    // becomes true.
    const int level =
        configuration ? configuration->GetOrxLevel("Orx_Versionning_GeodesicParallel_ReportInit")
                      : KyrOrxVersionLevel_GeodesicParallel_ReportInit;
    // The switch must be exactly 1; another non-zero value does not turn stabilisation on.
    if (level >= KyrOrxVersionLevel_StabilizeWireWireIntersection && stabilize == 1)
      parameters->_StabilizeWireWire = KyrSubdBooleanTrue;

    first = VqWireOf(wire1);
    second = VqWireOf(wire2);
    if (!first || !second) KyrSubdBlockThrowInternalError();
    vq1 = KyrOrxTopologyImpl::GetImplementVqBody(body1);
    vq2 = KyrOrxTopologyImpl::GetImplementVqBody(body2);
    if (!vq1 || !vq2) KyrSubdBlockThrowInternalError();
    vqResult->IsActiveBodyForDisjointBodies(vq1, vq2);
    // Two wires of one body must not share topology. Wires of different bodies are not tested.
    if (body1 == body2 && first->IsSharingTopology(wire2) == 1) KyrSubdBlockThrowInternalError();
    reportInit = level >= KyrOrxVersionLevel_GeodesicParallel_ReportInit;

    first->Done();
    second->Done();
    // Cuttings that the wires carry from before are detached ahead of the run and stay off their
    // containers through intersection, homogenising and build.
    if (reportInit) {
      first->GetCuttings(saved1);
      Detach(saved1, 1592);
      second->GetCuttings(saved2);
      Detach(saved2, 1612);
    }

    intersections = new KyrSubdArrayOccurenceP(4);
    first->Hermetise(configuration);
    second->Hermetise(configuration);
    // Both wires must be dishermetised before an error reaches the outer handlers, which clean and
    // delete the session.
    try {
      first->IntersectTopology(second, intersections, nullptr);
    } catch (...) {
      first->Dishermetise();
      second->Dishermetise();
      throw;
    }
    first->Dishermetise();
    second->Dishermetise();

    if (reportInit) {
      first->HomogenizeCuttings(KyrSubdBooleanFalse);
      second->HomogenizeCuttings(KyrSubdBooleanFalse);
      first->HomogenizeConfusionOnOneSide(nullptr);
      second->HomogenizeConfusionOnOneSide(nullptr);
      // From this level on, the list that IntersectTopology filled is dropped and replaced by the
      // homogenised cuttings of the first wire. Below it, the engine's own list is used as it
      // came.
      intersections->RemoveAllFrom(0);
      first->GetCuttings(*intersections);
    }
    const int count = intersections->GetCount();

    KyrSubdBoolean sign = KyrSubdBooleanFalse;
    // The sign is turned on only for a result that mixes points and stretches, which takes at
    // least two occurrences. For vertex, vertex, confused edge, points is set at index 0 and
    // stretches at index 2, so sign becomes true. Two vertices alone leave it false, and a
    // non-zero unsignedRun skips the scan altogether.
    if (unsignedRun == 0 && count >= 2) {
      bool points = false, stretches = false;
      for (int i = 0; i < count && sign != KyrSubdBooleanTrue; ++i) {
        KyrSubdOccurence* occurrence = (*intersections)[i];
        if (!occurrence) Abort(1669);
        if (occurrence->CastToIntersectionVertex())
          points = true;
        else if (occurrence->CastToConfusedEdge())
          stretches = true;
        else
          KyrSubdBlockThrowInternalError();
        if (points && stretches) sign = KyrSubdBooleanTrue;
      }
    }

    // The count is read again on each pass because dead entries are removed on the way. After a
    // removal the index stays, since the entry now standing there has not been examined yet.
    for (int i = 0; i < intersections->GetCount();) {
      KyrSubdOccurence* occurrence = (*intersections)[i];
      if (!KyrSubdOccurence::IsLive(occurrence)) {
        intersections->RemoveByIndex(i);
        continue;
      }
      occurrence->BuildWireWireResult(vqResult, sign);
      ++i;
    }

    // The own collector is unhooked before the session is cleaned and deleted; it outlives the
    // session and is released further down.
    if (ownCollector) parameters->_GarbageCollector = nullptr;
    delete intersections;
    // Nulled so that an error from the session cleaning below does not make a handler delete the
    // array twice.
    intersections = nullptr;
    session->SubdCleaner(nullptr);
    delete session;
    session = nullptr;
  } catch (KyrError& error) {
    // The parameters can still be null here, when the session gave none.
    if (ownCollector && parameters) parameters->_GarbageCollector = nullptr;
    delete intersections;
    session->SubdCleaner(&error);
    delete session;
    session = nullptr;
    RemoveFromItsFactory(result);
    result = nullptr;
    // Holding the error lets the cuttings be attached and the collector released before it is
    // raised.
    held = std::current_exception();
  } catch (...) {
    // Exceptions outside the platform family are unwound on the spot and go on unchanged, without
    // the operand clean-up that a held error gets.
    if (ownCollector && parameters) parameters->_GarbageCollector = nullptr;
    delete intersections;
    session->SubdCleaner(nullptr);
    delete session;
    RemoveFromItsFactory(result);
    if (reportInit) {
      Attach(saved1, 1730);
      Attach(saved2, 1745);
    }
    ReleaseOwnCollector(ownCollector);
    throw;
  }

  if (reportInit) {
    Attach(saved1, 1730);
    Attach(saved2, 1745);
  }
  ReleaseOwnCollector(ownCollector);
  // The operands are cleaned first, because RaiseAgain ends the method.
  if (held) {
    KyrTopData data;
    GetTopData(data);
    KyrSubdBooleanCleaner(vq1, vq2, 1, this, &data, 1);
    RaiseAgain(held, 1783);
  }
  // Wires that do not meet give null, not an empty body.
  if (vqResult->GetNbDomains() == 0) {
    RemoveFromItsFactory(result);
    return nullptr;
  }
  if (GetFreezeResultBody()) vqResult->CompletedFreeze(this);
  return result;
}

// Wraps the signed-mode run in an outer session whose parameters carry the two switches; the inner
// call opens a session of its own. Once opened, the outer session is cleaned and deleted on the
// normal way out, on the early return and on a platform error.
KyrBody* KyrTopologicalOperator::IntersectWires(KyrWire* wire1, KyrWire* wire2, KyrBody* body1,
                                                KyrBody* body2, unsigned char switch1,
                                                unsigned char switch2, unsigned char unsignedRun,
                                                unsigned char stabilize) {
  auto* session = new KyrSubdSession(KyrSubdBooleanFalse, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* ownCollector = nullptr;
  KyrBody* result = nullptr;
  try {
    if (!parameters) {
      KyrOrxnull(__FILE__, __LINE__);
      session->SubdCleaner(nullptr);
      delete session;
      return nullptr;
    }
    ownCollector = InstallOwnCollector(parameters);
    parameters->_WireOnShell = KyrSubdBooleanFalse;
    // Just the value 1 counts as on: a 2 gives false here.
    parameters->_WireCallSwitch1 = switch1 == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    parameters->_WireCallSwitch2 = switch2 == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    result = IntersectWiresWithSignedMode(wire1, wire2, body1, body2, unsignedRun, stabilize);
    if (ownCollector) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(nullptr);
    delete session;
  } catch (KyrError& error) {
    if (ownCollector && parameters) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(&error);
    delete session;
    ReleaseOwnCollector(ownCollector);
    // A not-yet-built error keeps the source it came with; others are marked with this entry's
    // source.
    if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource("KyrSubdIntersect", 1423);
    throw;
  }
  ReleaseOwnCollector(ownCollector);
  return result;
}

// Differs from IntersectWires in that the support shell travels in the outer session's parameters,
// stabilisation is requested, and no collector is installed at this level.
KyrBody* KyrTopologicalOperator::IntersectWiresOnShell(KyrShell* shell, KyrWire* wire1,
                                                       KyrWire* wire2, KyrBody* body1,
                                                       KyrBody* body2, unsigned char unsignedRun) {
  if (!shell) KyrSubdBlockThrowInternalError();
  KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell);
  auto* session = new KyrSubdSession(KyrSubdBooleanFalse, 1);
  KyrBody* result = nullptr;
  try {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    if (!parameters) {
      KyrOrxnull(__FILE__, __LINE__);
      session->SubdCleaner(nullptr);
      delete session;
      return nullptr;
    }
    parameters->_WireOnShell = KyrSubdBooleanTrue;
    parameters->_SupportShell = vqShell;
    // The final 1 asks for stabilisation, which the inner run still grants by version level.
    result = IntersectWiresWithSignedMode(wire1, wire2, body1, body2, unsignedRun, 1);
  } catch (KyrError& error) {
    session->SubdCleaner(&error);
    delete session;
    throw;
  }
  session->SubdCleaner(nullptr);
  delete session;
  return result;
}
