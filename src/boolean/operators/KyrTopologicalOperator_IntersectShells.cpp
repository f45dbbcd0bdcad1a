// The intersection of the shells of two bodies without a boolean result: the topology
// intersection half of the subdivision engine runs on every pair of shells, the cuttings of both
// operands are left homogenised, and the intersection edges are built into wires of a new body.

#include <exception>
#include <memory>

#include "KyrBody.h"
#include "KyrCleaningSession.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxContainer.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdCutting.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPerfo.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSmartManager.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrTopologicalOperator_IntersectRun.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVq_NOrx.h"
#include "SubdTracesInNOrx.h"

// Intersects the shells of two operands inside one engine session and builds the intersection
// edges into wires. One overload takes two bodies and runs each shell pair, another takes one pair
// with optional face lists and raw outputs, and the shortest wraps that one. One array of
// occurrences travels through the steps: topology intersection, clean-up, reports, homogenised
// cuttings, position check, journal, wires. The order matters, as each step works on what the
// earlier ones left in the array, the shells and the session parameters. The version level
// switches several steps on. A KyrError is held while the engine data is cleaned, then raised
// again.
int Get_BOO_Versionning_OrxLevel(const char* name);

using namespace KyrTopologicalOperatorIntersectRun;

namespace {

// The wire traces of the debug switch "SubdTraces": the wires of the intersections traced after
// each step of a run, streamed at its end.
class WireTraces {
 public:
  // The array is borrowed, so it has to stay alive as long as Trace is called. The list of bodies
  // exists only when the debug switch gave an object; otherwise both pointers stay null and are
  // passed on as null.
  explicit WireTraces(KyrSubdArrayOccurenceP* intersections) : intersections_(intersections) {
    if (traces_) bodies_ = std::make_unique<KyrListPtrKyrIOrxObject>();
  }
  void Trace(const char* step) {
    SubdTracesBuildWireTrace(traces_, bodies_.get(), intersections_, step, 0, 1);
  }
  // Needs the gathered bodies alone, not the intersections.
  void Stream() { SubdTracesStreamWireTraces(traces_, bodies_.get()); }

 private:
  KyrVq_NOrx* traces_ = KyrVq_NOrx::GetDebug("SubdTraces");
  std::unique_ptr<KyrListPtrKyrIOrxObject> bodies_;
  KyrSubdArrayOccurenceP* intersections_;
};

// The shells of `body` that take part: `shell` alone when given, else all of them in order.
void FillShells(KyrVqBody* body, KyrVqShell* shell, KyrSubdArrayVqShellP& shells) {
  // A given shell ends the choice at once, so the other shells of its body stay out of the run.
  if (shell) {
    shells.Add(shell);
    return;
  }
  KyrVqBodyIterator it(body);
  while (KyrVqShell* each = it.NextShell()) shells.Add(each);
}

// Makes the parameters' two inter-topology shell arrays hold every shell of each side, in order.
// The parameters own their arrays (the reset deletes them), so they get copies of the local
// arrays: a side of one shell is the single-shell restriction, a side of more shells its array
// grown with the others, and an empty side stays unset.
void PointInterTopoShellsAt(KyrSubdParameters* parameters, KyrSubdArrayVqShellP& shells1,
                            KyrSubdArrayVqShellP& shells2) {
  // Index 0 is read only when the side has a shell. With three shells on one side and none on the
  // other, the first array starts with shell 0 and the loop adds shells 1 and 2, while the second
  // getter is tested for null and its loop is skipped.
  parameters->SetSingleInterTopoShells(shells1.GetCount() ? shells1[0] : nullptr,
                                       shells2.GetCount() ? shells2[0] : nullptr);
  if (KyrSubdArrayVqShellP* first = parameters->GetFirstInterTopoShells())
    for (int i = 1; i < shells1.GetCount(); ++i) first->Add(shells1[i]);
  if (KyrSubdArrayVqShellP* second = parameters->GetSecondInterTopoShells())
    for (int i = 1; i < shells2.GetCount(); ++i) second->Add(shells2[i]);
}

// The threshold of the shrinking of confused faces: the level forced for it, else its constant.
int ShrinkConfusedFacesLevel() {
  // Static, so that every call from either overload goes through the same reader object.
  static KyrReadOnce<int> forcedOnce;
  const int forced = forcedOnce.Get(
      [] { return Get_BOO_Versionning_OrxLevel("InterTopo_EventuallyShrinkConfusedFaces"); });
  // Only -2 stands for "nothing forced". Any other value becomes the threshold itself: a forced 0
  // lets every level from 0 upwards shrink the faces, and a forced value above the current level
  // turns the step off.
  return forced == -2 ? KyrOrxVersionLevel_InterTopo_EventuallyShrinkConfusedFaces : forced;
}

// One list per live confused face of `intersections`, of the public edges bounding it.
void CollectConfusionBorders(KyrSubdArrayOccurenceP& intersections,
                             KyrListPtrListPOfKyrEdge* edgeLists) {
  // Lists are appended in the order of the occurrences and nothing already in the output is
  // cleared. The public edges are read through the model edges, so this can run only after the
  // wire building has given those edges their interface.
  for (int i = 0; i < intersections.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = intersections[i];
    if (!occurrence) Abort(10486);
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    KyrSubdConfusedFace* confused = occurrence->CastToConfusedFace();
    if (!confused) continue;
    // The list is appended before the domains are looked at, so a live confused face without edge
    // domains still yields an empty list, and the lists keep matching the live confused faces one
    // to one. They are allocated here and left to whoever holds the output.
    auto* edges = new KyrListPtrKyrEdge();
    edgeLists->Append(edges);
    KyrVqLocatedDomains* domains = confused->GetDomains();
    for (int d = 0; domains && d < domains->Size(); ++d) {
      auto* domain = dynamic_cast<KyrVqEdgeDomain*>((*domains)[d]);
      if (!domain) continue;
      // The walk below follows edge objects one after the other, so a compact domain is expanded
      // before its first edge is asked for.
      if (domain->IsCompactFirstEdge()) domain->ExpandDefinition();
      KyrSubdBoundingEdge* first = domain->GetFirstEdge();
      // Works for closed and open chains. In a ring of A, B, C the edge after C is A, which equals
      // the first and breaks the loop after three edges; an open chain stops on the null
      // successor. A domain without a first edge adds nothing.
      for (KyrSubdBoundingEdge* edge = first; edge;) {
        // A dead occurrence in the main array is skipped, but a dead edge inside a live border
        // would leave a gap in the list, so it raises an internal error.
        if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
        // A confusion limit edge stands for the intersection edge it limits, whose model edge is
        // the result edge.
        KyrSubdEdge* occurrence = edge;
        if (edge->IsCLE() == KyrSubdBooleanTrue) occurrence = edge->RetrieveIE();
        KyrVqEdge* model = occurrence ? occurrence->GetVqEdge() : nullptr;
        // Also catches a limit edge whose intersection edge could not be retrieved, since the
        // model is then null.
        if (!model || !model->GetInterface()) KyrSubdBlockThrowInternalError(0x2000d);
        edges->Append(static_cast<KyrEdge*>(model->GetInterface()));
        edge = edge->GetNextInEdgeDomainBis();
        if (edge == first) break;
      }
    }
  }
}

// The diagnosis and the error below share this key, so the warning and the failure carry the same
// message.
constexpr const char* kInfiniteCoincident = "TopOpInHybOpInfiniteCoincidentGeometries_ERR_6629";
constexpr const char* kOperatorsCatalogue = "KyrTopologicalOperators";

}  // namespace

// The faces confused on unbounded geometry, made into a body "Unknown" that locates the
// diagnosis: a warning of the operator when the intersection has a result, else the error.
void KyrTopologicalOperator::ReportInfiniteCoincidentGeometries(const KyrListPtrKyrCell& faces,
                                                                bool hasResult) {
  // Without a factory, or when no body could be made, the diagnosis is still reported, only
  // without a location.
  KyrGeoFactory* factory = GetFactory();
  KyrBody* location =
      factory ? factory->CreateBody(1, "Unknown", "KyrSubdIntersect", 10670) : nullptr;
  if (location) {
    try {
      // Runs before the diagnosis exists, so a failure here has only the location body to take
      // back. The error is caught by reference, so the source set on it is kept by the bare throw.
      KyrSubdBooleanOperators::CreateDomainsFromCells(GetSoftwareConfiguration(), location, faces);
    } catch (KyrError& error) {
      RemoveFromItsFactory(location);
      if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource("KyrSubdIntersect", 10682);
      throw;
    }
  }
  // Created with one reference held here. The warning route must release it after appending, and
  // the error route must not, because the error keeps that reference.
  auto* diagnosis = new KyrOrxDiagnosis(kInfiniteCoincident, kOperatorsCatalogue);
  if (location) diagnosis->AddLocation(location, nullptr);
  if (hasResult) {
    // The warning list takes its own reference.
    AppendWarning(diagnosis);
    diagnosis->Release();
    return;
  }
  KyrTopOpInError error(kInfiniteCoincident, kOperatorsCatalogue);
  error.AddDiagnosis(diagnosis);  // the error takes the maker's reference
  error.SetSource("KyrSubdIntersect", 10702);
  // Raised inside the try block of the two-body overload, so its handler closes the session and
  // cleans the operands before the caller sees the error.
  throw error;
}

// Null shells mean that all shells of that body take part. Returns a new body holding the wires,
// or null when the factory, an implementation or the session is not available, or when no wire
// came out. Null bodies and failures of the run raise an error. The lists of confusion borders are
// filled only when asked for.
KyrBody* KyrTopologicalOperator::IntersectShells(KyrBody* first, KyrBody* second,
                                                 KyrShell* firstShell, KyrShell* secondShell,
                                                 int mode, KyrListPtrListPOfKyrEdge* edgeLists) {
  // Comes before the timings start, so the throw leaves no timing open.
  if (!first || !second) KyrSubdBlockThrowInternalError();
  StartTimings();
  SaveOperands("IntersectShells", first, second);
  KyrGeoFactory* factory = GetFactory();
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    StopTimings();
    return nullptr;
  }
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // Read once and compared with each step's threshold below. Without a configuration the current
  // level applies.
  const int level = configuration ? configuration->GetOrxLevel("") : kKyrOrxCurrentVersionLevel;
  ::SetFactory(factory);
  // Made ahead of the remaining checks, so each early exit from here on has to take it out of the
  // factory again.
  KyrBody* result = factory->CreateBody(1, "", "KyrSubdIntersect", 10200);
  KyrVqBody* vqResult = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  KyrVqBody* vq1 = KyrOrxTopologyImpl::GetImplementVqBody(first);
  KyrVqBody* vq2 = KyrOrxTopologyImpl::GetImplementVqBody(second);
  KyrVqShell* vqShell1 = firstShell ? KyrOrxTopologyImpl::GetImplementVqShell(firstShell) : nullptr;
  KyrVqShell* vqShell2 =
      secondShell ? KyrOrxTopologyImpl::GetImplementVqShell(secondShell) : nullptr;
  KyrExtTopOperator* extension = GetTopExtensible(true);
  // A shell that was not given is fine, but a given shell without an implementation is refused;
  // otherwise its null would be taken as "all shells" when the arrays are filled.
  if (!vqResult || !vq1 || !vq2 || (firstShell && !vqShell1) || (secondShell && !vqShell2) ||
      !extension) {
    KyrOrxnull(__FILE__, __LINE__);
    RemoveFromItsFactory(result);
    StopTimings();
    return nullptr;
  }
  // On the heap so that it can be deleted before the session closes, on the normal route and in
  // the handler alike.
  auto* intersections = new KyrSubdArrayOccurenceP(16);
  KyrSubdArrayVqShellP shells1(4);
  KyrSubdArrayVqShellP shells2(4);
  KyrSubdSession* session = nullptr;
  KyrSubdParameters* parameters = OpenSession(session);
  if (!parameters) {
    delete intersections;
    RemoveFromItsFactory(result);
    StopTimings();
    return nullptr;
  }
  std::unique_ptr<KyrSubdSmartManager> smart;
  KyrSubdContextForFastRunExt* smartContext = nullptr;
  KyrSubdGarbageCollector* ownCollector = nullptr;
  KyrSubdArrayOccurenceP* pair = nullptr;
  // Holds the error across the common end, so that the shared clean-up runs before it is raised.
  std::exception_ptr held;
  KyrListPtrKyrCell infiniteFaces;
  try {
    if (level >= KyrOrxVersionLevel_SmartGeometry_Intersect) {
      smart = std::make_unique<KyrSubdSmartManager>(factory, configuration);
      smart->AddCell(vq1, 0, 0);
      smart->AddCell(vq2, 1, 0);
      smartContext = parameters->_ContextForFastRun;
      // The context gets a plain pointer; ownership stays with the unique_ptr.
      if (smartContext) smartContext->SetSmartManager(smart.get());
    }
    SetContainerAndCoupling(parameters, vqResult);
    parameters->_Journal = GetJournal();
    // Only departures from the session's values are written: edge reporting is switched on but
    // never off here, and face reporting off but never on. The parameters have to be filled before
    // the first engine call below.
    if (GetEdgeReporting()) parameters->_EdgeReportingMode = KyrSubdBooleanTrue;
    if (!GetFaceReporting()) parameters->_FaceReportingMode = KyrSubdBooleanFalse;
    if (GetWarningMode() == 701) parameters->_WarningCollection = 1;
    parameters->_CallingOperator = GetOperatorCaller() ? GetOperatorCaller() : this;
    parameters->SetConfiguration(configuration);
    vqResult->IsActiveBodyForDisjointBodies(vq1, vq2);
    // Two shells of one body that share topology cannot be intersected with each other. The test
    // needs both shells, so it does not apply when either side stands for a whole body.
    if (vq1 == vq2 && vqShell1 && vqShell2 && vqShell1->IsSharingTopology(secondShell) == 1)
      KyrSubdBlockThrowInternalError();
    FillShells(vq1, vqShell1, shells1);
    FillShells(vq2, vqShell2, shells2);
    // The collector outlives the session: the handler's cleaning session still uses it, and it is
    // released only at the common end.
    ownCollector = InstallOwnCollector(parameters);

    // The journal by cuttings: the engine runs without journal, the cuttings fill it at the end.
    KyrOrxJournalList* journal = parameters->_Journal;
    const bool byCuttings = HoldJournalForCuttings(parameters, level);

    WireTraces traces(intersections);

    // Every shell of the first side meets every shell of the second: two shells against three make
    // six calls. The occurrences of all pairs end up in one array, so the later steps run once for
    // the whole.
    for (int i = 0; i < shells1.GetCount(); ++i) {
      KyrVqShell* one = shells1[i];
      if (!one) Abort(10317);
      for (int j = 0; j < shells2.GetCount(); ++j) {
        KyrVqShell* other = shells2[j];
        if (!other) Abort(10319);
        if (!pair) pair = new KyrSubdArrayOccurenceP(16);
        // The array is reused from pair to pair and emptied first, so the copy below sees the
        // occurrences of the current pair alone and none enters the common array twice.
        pair->RemoveAllFrom(0);
        // The two null arguments after the other shell are the face lists, which this overload
        // leaves out; the single-pair overload passes its own there.
        one->IntersectTopology(other, nullptr, nullptr, pair, smart.get(), nullptr, nullptr,
                               nullptr, KyrDiagNotDiagnosed, KyrDiagNotDiagnosed);
        for (int k = 0; k < pair->GetCount(); ++k) intersections->Add((*pair)[k]);
      }
    }
    traces.Trace("IntersectTopology");
    if (level >= KyrOrxVersionLevel_ProgressBarInBooleanOperator)
      KyrExtGeoOperator::S_MustInterruptExecution(90.0, 100.0);
    KyrSubdContextForFastRunExt* context = parameters->_ContextForFastRun;
    if (context) {
      context->PostInterTopoProcessingForFastRun(intersections);
      traces.Trace("PostInterTopoProcessingForFastRun");
    }
    if (smart) smart->UpdateVertexParameters(intersections);
    if (level >= KyrOrxVersionLevel_InterTopo_StretchingForCuttings)
      KyrSubdBooleanOperators::CleanAfterIntersection(intersections, factory, configuration);
    if (level >= KyrOrxVersionLevel_HybIntersect_FixInvalidCurve)
      KyrSubdBooleanOperators::FixInvalidCurves(intersections);
    // The end of the fast-run post-processing: the faces that a regenerated intersection cuts
    // in a result kept as persistent are touched again.
    if (context) context->SetTouchedForFalsePersistentCutByRegenerated();
    parameters->_FindWireCallback = &KyrSubdIntersectionVertex::FindWire;

    // All shells of both sides are reported before any is homogenised. This loop cannot be merged
    // with the later one, because the garbage cleaning and the confused face step between them
    // work on the array of all pairs. Shells the intersection did not touch are skipped.
    for (KyrSubdArrayVqShellP* side : {&shells1, &shells2}) {
      for (int i = 0; i < side->GetCount(); ++i) {
        KyrVqShell* shell = (*side)[i];
        if (!shell) Abort(side == &shells1 ? 10371 : 10390);
        if (shell->IsTouched()) shell->ReportAndMissing(intersections, nullptr);
      }
    }
    traces.Trace("ReportAndMissing");
    intersections->CleanGarbage();
    if (level >= ShrinkConfusedFacesLevel()) {
      KyrSubdConfusedFace::ComputeConfusedFaces(configuration, intersections, factory);
      traces.Trace("EventuallyShrinkConfusedFaces");
    }
    for (KyrSubdArrayVqShellP* side : {&shells1, &shells2}) {
      for (int i = 0; i < side->GetCount(); ++i) {
        KyrVqShell* shell = (*side)[i];
        if (!shell) Abort(side == &shells1 ? 10420 : 10426);
        if (shell->IsTouched()) shell->HomogenizeCuttings(intersections);
      }
    }
    traces.Trace("HomogenizeCuttings");
    // The inter-topology step of the later stages sees the shells of both sides.
    PointInterTopoShellsAt(parameters, shells1, shells2);
    // Turns a level threshold into the engine's boolean; a level equal to the constant already
    // counts as reached.
    auto on = [&](int constant) {
      return level >= constant ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    };
    KyrSubdCheckConfusionIEPosition(intersections,
                                    on(KyrOrxVersionLevel_Boolean_CheckReportSelection),
                                    on(KyrOrxVersionLevel_Boolean_SecureSigns),
                                    on(KyrOrxVersionLevel_Boolean_DeadEndInConfusedLoop));
    traces.Trace("CheckConfusionIEPosition");
    if (level >= KyrOrxVersionLevel_Boolean_LinkIEVtxToBEInExistingVqVtx) {
      KyrSubdBooleanOperators::TreatGapVertices(configuration, intersections);
      traces.Trace("ConnectIEExtremityToBorderInExistingClass");
    }
    // Called in both cases; the flag tells it whether the journal was held back.
    JournalHeldCuttings(byCuttings, parameters, journal, intersections);
    if (byCuttings) traces.Trace("FillJournalWithCuttingInformations");
    // Faces confused on unbounded geometry (whole planes) have no border to meet along: they
    // are gathered to tell the caller, once the wires are built.
    if (level >= KyrOrxVersionLevel_Intersect_TwoConfusedInfinitePlane) {
      for (int i = 0; i < intersections->GetCount(); ++i) {
        KyrSubdOccurence* occurrence = (*intersections)[i];
        if (!occurrence) Abort(10537);
        KyrSubdConfusedFace* confused = occurrence->CastToConfusedFace();
        if (!confused || confused->AreBothOnInfiniteGeometry() != 1) continue;
        KyrVqFace* model = confused->GetVqFace();
        // A confused face may have no model face of its own; the face containing it then stands
        // in. The cast is valid only because the container has just been checked to be a face.
        if (!model) {
          KyrSubdOccurence* container = confused->ReturnContainer();
          if (container && container->IsFace() == KyrSubdBooleanTrue)
            model = static_cast<KyrSubdFace*>(container)->GetVqFace();
        }
        if (!model || !model->GetInterface()) Abort(10537);
        infiniteFaces.Append(static_cast<KyrCell*>(model->GetInterface()));
      }
    }
    // The wires go into the result body, whose domain count is tested below to see whether
    // anything was built.
    KyrSubdNewBuildWires(vqResult, 1, mode, 1, 1, intersections, 1);
    // The borders of the confusions run along result edges, which the wire building makes: the
    // lists are read once it is done (the engine objects stay).
    if (edgeLists) CollectConfusionBorders(*intersections, edgeLists);
    // Only the parameters' copies go; the local shell arrays are still needed at the common end.
    parameters->ResetInterTopoShells();
    traces.Trace("NewBuildWires");
    traces.Stream();
    delete intersections;
    // The report and the closing of the session can still throw, and the handler deletes this
    // pointer again; null makes that second delete do nothing.
    intersections = nullptr;
    // An empty body is not handed out: the caller gets null, and the null result also tells the
    // report below that there is no intersection and keeps the freezing step off.
    if (vqResult->GetNbDomains() == 0) {
      RemoveFromItsFactory(result);
      result = nullptr;
      vqResult = nullptr;
      // Done only for an empty result under a fast-run context, and only for an operand whose
      // upward links belong to another body.
      if (context) {
        for (KyrVqBody* operand : {vq1, vq2})
          if (operand->GetUpwardLinksBody() != operand)
            operand->EnsureInverseCache(operand, "IntersectShells", 0);
      }
    }
    // Without a result the infinite faces are an error in every warning mode. With a result they
    // become a warning in mode 701 and are passed over in the others.
    if (infiniteFaces.Size() > 0 && (!result || GetWarningMode() == 701))
      ReportInfiniteCoincidentGeometries(infiniteFaces, result != nullptr);
    CloseSession(session, parameters, ownCollector, nullptr);
  } catch (KyrError& error) {
    // The handler closes the run's session with the error first; the operands are then cleaned in
    // a session of their own.
    parameters->ResetInterTopoShells();
    CloseSession(session, parameters, ownCollector, &error);
    delete intersections;
    intersections = nullptr;
    RemoveFromItsFactory(result);
    result = nullptr;
    vqResult = nullptr;
    held = std::current_exception();
    try {
      KyrRunInCleaningSession(ownCollector, [&] {
        KyrTopData data;
        GetTopData(data);
        KyrSubdBooleanCleaner(vq1, vq2, 1, this, &data, 1);
      });
    } catch (KyrError& cleaningError) {
      if (KyrTopObjInternalError::IsNotYetBuilt(cleaningError)) throw;
      // An ordinary cleaning failure is dropped, so the caller hears of the error that stopped the
      // run.
      cleaningError.Flush();
    }
  }
  // Common end: the smart manager, the composite shells the intersection made, the collector.
  if (smart) {
    if (smartContext) smartContext->SetSmartManager(nullptr);
    smart.reset();
  }
  // Reached after success and after a held failure. If the run failed before the shells were
  // filled, both arrays are empty and nothing happens.
  for (KyrSubdArrayVqShellP* side : {&shells1, &shells2}) {
    for (int i = 0; i < side->GetCount(); ++i) {
      KyrVqShell* shell = (*side)[i];
      if (!shell) Abort(side == &shells1 ? 10774 : 10785);
      if (KyrSubdCompositeShell* composite = shell->GetComposite()) {
        composite->DissolveOnSide(KyrSubdBooleanFalse, nullptr, nullptr, nullptr, -1);
        delete composite;
      }
    }
  }
  // Released after the composite shells are dissolved, so the collector still exists while they
  // go.
  ReleaseOwnCollector(ownCollector);
  delete pair;
  // Only a body that is really handed back is frozen; an empty or failed result has been nulled by
  // now.
  if (result && GetFreezeResultBody() && vqResult) {
    vqResult->CompletedFreeze(this);
    vqResult->CleanNewerUnused(0);
  }
  // Has to precede the raise, which leaves the method.
  StopTimings();
  if (held) RaiseAgain(held, 10817);
  return result;
}

// One shell of each operand intersected, the reports restricted to the given faces of each side,
// the wires built into the given body (else a new one) or handed back through the outputs of the
// wire building. A body made here leaves the factory again when the run fails; a failed run that
// had started also cleans both operands of their engine data.
KyrBody* KyrTopologicalOperator::IntersectShells(KyrShell* shell1, KyrShell* shell2, KyrBody* body1,
                                                 KyrBody* body2, int buildSwitch, int mode,
                                                 int* count, KyrEdge*** edges, int** edgeCounts,
                                                 int** chainValues, KyrVertex*** starts,
                                                 KyrVertex*** ends, KyrListPtrKyrFace* faces1,
                                                 KyrListPtrKyrFace* faces2, KyrBody* result) {
  // The shells alone are intersected, but their bodies are needed as well, for activating the
  // result and for cleaning after a failure.
  if (!shell1 || !shell2 || !body1 || !body2) KyrSubdBlockThrowInternalError();
  StartTimings();
  KyrGeoFactory* factory = GetFactory();
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    StopTimings();
    return nullptr;
  }
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level = configuration ? configuration->GetOrxLevel("") : kKyrOrxCurrentVersionLevel;
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("IntersectShells")) {
    KyrListPtrKyrIOrxObject objects;
    objects.Append(body1);
    objects.Append(body2);
    objects.Append(shell1);
    objects.Append(shell2);
    dump->SaveObjects(objects);
  }
  // Remembers who owns the body. One passed in by the caller stays in its factory even when the
  // run fails; only a body made here is removed.
  const bool made = result == nullptr;
  if (made) result = factory->CreateBody(1, "", "KyrSubdIntersect", 870);
  KyrVqBody* vqResult = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  KyrVqBody* vq1 = KyrOrxTopologyImpl::GetImplementVqBody(body1);
  KyrVqBody* vq2 = KyrOrxTopologyImpl::GetImplementVqBody(body2);
  KyrVqShell* vqShell1 = KyrOrxTopologyImpl::GetImplementVqShell(shell1);
  KyrVqShell* vqShell2 = KyrOrxTopologyImpl::GetImplementVqShell(shell2);
  auto dropMade = [&] {
    if (made) RemoveFromItsFactory(result);
  };
  if (!vqResult || !vq1 || !vq2 || !vqShell1 || !vqShell2) {
    KyrOrxnull(__FILE__, __LINE__);
    dropMade();
    StopTimings();
    return nullptr;
  }
  KyrSubdSession* session = nullptr;
  KyrSubdParameters* parameters = OpenSession(session);
  if (!parameters) {
    dropMade();
    StopTimings();
    return nullptr;
  }
  std::unique_ptr<KyrSubdSmartManager> smart;
  KyrSubdGarbageCollector* ownCollector = nullptr;
  // Declared outside the try block, so it outlasts the session, which is closed inside it.
  KyrSubdArrayOccurenceP intersections(16);
  bool started = false;
  std::exception_ptr held;
  try {
    ownCollector = InstallOwnCollector(parameters);
    if (level >= KyrOrxVersionLevel_SmartGeometry_Intersect) {
      smart = std::make_unique<KyrSubdSmartManager>(factory, configuration);
      // Here the two shells are registered, where the two-body overload registers the whole
      // bodies.
      smart->AddCell(vqShell1, 0, 0);
      smart->AddCell(vqShell2, 1, 0);
    }
    SetContainerAndCoupling(parameters, vqResult);
    parameters->_Journal = GetJournal();
    if (GetEdgeReporting()) parameters->_EdgeReportingMode = KyrSubdBooleanTrue;
    if (!GetFaceReporting()) parameters->_FaceReportingMode = KyrSubdBooleanFalse;
    if (GetNonManifoldReportDelayed()) parameters->_NonManifoldReportDelayed = KyrSubdBooleanTrue;
    parameters->SetConfiguration(configuration);
    ActivateResultAmongOperands(vqResult, vq1, vq2);
    if (vq1 == vq2 && vqShell1->IsSharingTopology(shell2) == 1) KyrSubdBlockThrowInternalError();
    // Set only once the arguments have passed the shared topology test. A refusal up to this point
    // happens before the engine has intersected anything, so the handler then skips the cleaning
    // of the operands.
    started = true;

    // The journal by cuttings: the engine runs without journal, the cuttings fill it at the end.
    KyrOrxJournalList* journal = parameters->_Journal;
    const bool byCuttings = HoldJournalForCuttings(parameters, level);

    WireTraces traces(&intersections);

    // The same two face lists also go to the reports below, each to its own shell, so that both
    // steps work under the same restriction.
    vqShell1->IntersectTopology(vqShell2, faces1, faces2, &intersections, smart.get(), nullptr,
                                nullptr, nullptr, KyrDiagNotDiagnosed, KyrDiagNotDiagnosed);
    if (smart) smart->UpdateVertexParameters(&intersections);
    traces.Trace("IntersectTopology");
    if (level >= KyrOrxVersionLevel_InterTopo_StretchingForCuttings) {
      KyrSubdBooleanOperators::CleanAfterIntersection(&intersections, factory, configuration);
      traces.Trace("StretchingForCuttings");
    }
    if (level >= KyrOrxVersionLevel_HybIntersect_FixInvalidCurve)
      KyrSubdBooleanOperators::FixInvalidCurves(&intersections);
    parameters->_FindWireCallback = &KyrSubdIntersectionVertex::FindWire;
    // Both shells are reported before the confused faces are computed and before either cutting is
    // homogenised, the same order as for whole bodies.
    if (vqShell1->IsTouched()) vqShell1->ReportAndMissing(&intersections, faces1);
    traces.Trace("ReportAndMissing_Shell1");
    if (vqShell2->IsTouched()) vqShell2->ReportAndMissing(&intersections, faces2);
    traces.Trace("ReportAndMissing_Shell2");
    if (level >= ShrinkConfusedFacesLevel()) {
      KyrSubdConfusedFace::ComputeConfusedFaces(configuration, &intersections, factory);
      traces.Trace("EventuallyShrinkConfusedFaces");
    }
    if (vqShell1->IsTouched()) vqShell1->HomogenizeCuttings(&intersections);
    traces.Trace("HomogenizeCuttings_Shell1");
    if (vqShell2->IsTouched()) vqShell2->HomogenizeCuttings(&intersections);
    traces.Trace("HomogenizeCuttings_Shell2");
    // One shell on each side, so the arrays need no growing. They are set for the check and the
    // wire building, and reset after both.
    parameters->SetSingleInterTopoShells(vqShell1, vqShell2);
    auto on = [&](int constant) {
      return level >= constant ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    };
    try {
      KyrSubdCheckConfusionIEPosition(&intersections,
                                      on(KyrOrxVersionLevel_Boolean_CheckReportSelection),
                                      on(KyrOrxVersionLevel_Boolean_SecureSigns),
                                      on(KyrOrxVersionLevel_Boolean_DeadEndInConfusedLoop));
    } catch (KyrError&) {
      // The outer handler resets once more, so a repeated reset has to stay harmless.
      parameters->ResetInterTopoShells();
      throw;
    }
    traces.Trace("CheckConfusionIEPosition");
    JournalHeldCuttings(byCuttings, parameters, journal, &intersections);
    // Reduces the switch to 0 or 1 for two of the arguments, while the switch itself is passed
    // unchanged: a value of 2 goes in as 2, 1, 1 and a value of 0 as 0, 0, 0.
    const int derived = buildSwitch ? 1 : 0;
    // The output pointers are handed straight to the wire building. Arrays returned through them
    // belong to the caller, as the short overload shows by deleting them.
    KyrSubdNewBuildWires(vqResult, buildSwitch, mode, derived, derived, &intersections, 1, count,
                         edges, edgeCounts, chainValues, starts, ends);
    traces.Trace("NewBuildWires");
    parameters->ResetInterTopoShells();
    for (KyrVqShell* shell : {vqShell1, vqShell2}) {
      if (KyrSubdCompositeShell* composite = shell->GetComposite()) {
        composite->DissolveOnSide(KyrSubdBooleanFalse, nullptr, nullptr, nullptr, -1);
        delete composite;
      }
    }
    // Detached before the session is cleaned and deleted, because the collector is owned by this
    // method and released only after the try block.
    if (ownCollector) parameters->_GarbageCollector = nullptr;
    traces.Stream();
    session->SubdCleaner(nullptr);
    delete session;
    session = nullptr;
  } catch (KyrError& error) {
    parameters->ResetInterTopoShells();
    CloseSession(session, parameters, ownCollector, &error);
    if (made) RemoveFromItsFactory(result);
    result = nullptr;
    vqResult = nullptr;
    held = std::current_exception();
    if (started) {
      try {
        // Inside the inner try block, so a failure while dissolving is treated like any other
        // cleaning failure and does not hide the first error.
        for (KyrVqShell* shell : {vqShell1, vqShell2}) {
          if (KyrSubdCompositeShell* composite = shell->GetComposite()) {
            composite->DissolveOnSide(KyrSubdBooleanFalse, nullptr, nullptr, nullptr, -1);
            delete composite;
          }
        }
        KyrTopData data;
        GetTopData(data);
        KyrSubdBooleanCleaner(vq1, vq2, 1, this, &data, 1);
      } catch (KyrError& cleaningError) {
        if (KyrTopObjInternalError::IsNotYetBuilt(cleaningError)) throw;
        cleaningError.Flush();
      }
    }
  }
  smart.reset();
  ReleaseOwnCollector(ownCollector);
  if (held) {
    // The success route stops the timings further down, so the failing route has to do it before
    // raising.
    StopTimings();
    RaiseAgain(held, 965);
  }
  // Applies to a body passed in by the caller as well as to one made here.
  if (result && GetFreezeResultBody() && vqResult) vqResult->CompletedFreeze(this);
  StopTimings();
  return result;
}

// The wires built into a new body, which leaves the factory again when it holds nothing.
KyrBody* KyrTopologicalOperator::IntersectShells(KyrShell* shell1, KyrShell* shell2, KyrBody* body1,
                                                 KyrBody* body2, int mode) {
  // The outputs are received only to be thrown away. They start as null because the call can
  // return early without filling them, and deleting null does nothing.
  int count = 0;
  KyrEdge** edges = nullptr;
  int* edgeCounts = nullptr;
  int* chainValues = nullptr;
  // A switch of 1 asks for the wires in a body, and the last null makes the long overload create
  // that body. The null face lists leave both shells unrestricted.
  KyrBody* result =
      IntersectShells(shell1, shell2, body1, body2, 1, mode, &count, &edges, &edgeCounts,
                      &chainValues, nullptr, nullptr, nullptr, nullptr, nullptr);
  delete[] edges;
  delete[] edgeCounts;
  delete[] chainValues;
  KyrVqBody* vqResult = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  // The long overload returns its body even when no wire was built, for example for shells that do
  // not meet, so the empty one is removed here.
  if (vqResult && vqResult->GetNbDomains() == 0) {
    RemoveFromItsFactory(result);
    return nullptr;
  }
  return result;
}
