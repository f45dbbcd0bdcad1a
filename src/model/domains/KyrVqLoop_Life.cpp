// The loop's life cycle inside the engine (close, destroy, isolate), the walks that hand one
// operation to every bounding edge, and the touched state of the loop and the cells around it.

#include "KyrCheckDiagnosis.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxContainer.h"
#include "KyrLocation.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdAdjacentLink.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLinkType.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kMissingFirstEdge = 0x2000e;
// Raised by UpdateTouched when an edge answers neither true nor false to IsTouched.
constexpr unsigned kUnexpectedTouchedState = 0x20006;

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

// A bounding vertex that carries a cut: a live bounding vertex with iso-dimension contents.
bool IsCut(KyrSubdVertex* vertex) {
  // Null is accepted here and answers false, so callers can pass a limit or a list entry without
  // testing it first.
  KyrSubdBoundingVertex* bounding = vertex ? vertex->CastToBoundingVertex() : nullptr;
  return bounding && bounding->GetIsoDimContentsCount() > 0;
}

// The model vertex of `vertex`, null when none.
KyrVqVertex* ModelVertexOf(KyrSubdVertex* vertex) {
  KyrVqCell* cell = vertex ? vertex->GetClass() : nullptr;
  return cell ? cell->CastToVertex() : nullptr;
}

// Whether one engine vertex of the model vertex of `limit` carries a cut. A null entry of the
// model vertex's list raises 0x2000d.
bool ModelVertexIsCut(KyrSubdBoundingVertex* limit) {
  KyrVqVertex* vertex = ModelVertexOf(limit);
  if (!vertex) return false;
  KyrSubdArrayMemVertexP& uses = vertex->GetSubdVertices();
  bool cut = false;
  for (int i = 0; i < uses.GetCount(); ++i) {
    if (!uses[i]) KyrSubdBlockThrowInternalError();
    // The walk does not stop at the first cut: the remaining entries are still read, so a null
    // entry further down the list raises whatever was found before it.
    if (IsCut(uses[i])) cut = true;
  }
  return cut;
}

}  // namespace

// ---- Orientation against the face -------------------------------------------------------------

KyrSubdBoolean KyrVqLoop::GetOriVsFace() const {
  // A full loop answers 0, which is neither true nor false, so a caller has three answers to
  // handle. For the other locations the answer is the opposite of the stored flag: a loop reversed
  // in its face answers false.
  if (GetLocation() == KyrLocationFull) return static_cast<KyrSubdBoolean>(0);
  return IsReversedInFace() ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
}

// Stores true and false so that GetOriVsFace gives them back. A full loop ignores the argument and
// has its flag cleared. On another location, a value that is neither true nor false leaves the
// flag as it was.
void KyrVqLoop::SetOriVsFace(KyrSubdBoolean orientation) {
  if (GetLocation() == KyrLocationFull) {
    SetReversedInFace(false);
    return;
  }
  if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse) {
    KyrOrxnull();
    return;
  }
  SetReversedInFace(orientation == KyrSubdBooleanFalse);
}

// ---- Life cycle -------------------------------------------------------------------------------

void KyrVqLoop::Close() {
  // The test comes before CloseBoundary, so a first edge that is not live raises 0x2000e while the
  // boundary is still untouched.
  if (!IsLive(GetFirstEdge())) KyrSubdBlockThrowInternalError(kMissingFirstEdge);
  CloseBoundary();
}

void KyrVqLoop::Destroy(KyrSubdArrayOccurenceP&) {
  // No edge is detached here; that is the work of Isolate. Both refuse a hermetic loop by raising.
  if (IsHermetic() == KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
}

// The model edge of each edge is told that the loop no longer holds it only when the loop
// recorded it: the confusion limits of a confused loop never stood in it for their model edges.
void KyrVqLoop::Isolate() {
  if (IsHermetic() == KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  // Asked once, before the chain is taken apart, and the one answer then serves for all the edges
  // removed below.
  const bool records = RecordsModelEdges();
  // The first edge is asked for again on each turn, so the loop ends only once the chain is empty.
  // Both branches must therefore unchain `first` or raise; a branch that did neither would never
  // end.
  while (KyrSubdBoundingEdge* first = GetFirstEdge()) {
    KyrVqEdgeDomain* domain = first->RetrieveEdgeDomain();
    if (domain == this) {
      // Tested before anything is changed on this edge. Edges removed on earlier turns stay
      // removed when this raises.
      if (first->IsModifiable() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
      // The model cell and the link are both read while the edge is still chained and attached,
      // because RemovedFrom needs them after the edge has been isolated.
      KyrVqCell* model = records ? first->GetClass() : nullptr;
      const KyrVqLinkType link = KyrVqLinkType::ThroughSubdEdge(first);
      ChainRemove(first);
      first->Isolate();
      if (model) model->RemovedFrom(this, link, KyrIOrxContainer::kKeepDependancies);
      KyrSubdOccurence* collected = first;
      // Handing over the edge comes last, since the call may delete it: `first` must not be read
      // after this line.
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    } else {
      // An edge that names no domain is just unchained, without being isolated or collected. An
      // edge that names another domain raises, as it is not this loop's to take apart.
      if (domain) KyrSubdBlockThrowInternalError();
      ChainRemove(first);
    }
  }
  // The link to the face is cut only when the chain is empty, so a raise in the loop above leaves
  // the loop in its face.
  SetFace(nullptr);
}

// ---- Walks ------------------------------------------------------------------------------------

namespace {

// Runs `treat` on every edge of the chain from `first`, the next edge taken before each is
// treated.
template <class Treat>
void ForEachEdge(KyrVqEdgeDomain& domain, KyrSubdBoundingEdge* first, Treat treat) {
  KyrSubdBoundingEdge* edge = first;
  while (edge) {
    KyrSubdBoundingEdge* next = domain.GetNextEdgeInDomain(edge);
    treat(edge);
    // A closed chain ends when the next edge is the first again, an open one when it is null. With
    // edges A, B, C the last turn treats C, whose next is A. A null first edge runs nothing. A
    // return inside `treat` ends the work on that edge, not the walk.
    if (next == first) break;
    edge = next;
  }
}

}  // namespace

void KyrVqLoop::CleanBoundaryTwin(KyrSubdBoolean option) {
  KyrSubdBoundingEdge* first = GetFirstEdge();
  if (!first) return;
  // An empty loop is accepted and does nothing, but a first edge that exists must be live. The
  // other edges are not tested here.
  if (!IsLive(first)) KyrSubdBlockThrowInternalError();
  ForEachEdge(*this, first, [&](KyrSubdBoundingEdge* edge) { edge->CleanBoundaryTwin(option); });
}

void KyrVqLoop::CleanTwin(KyrSubdBoolean option) {
  KyrSubdBoundingEdge* first = GetFirstEdge();
  if (!first) return;
  if (!IsLive(first)) KyrSubdBlockThrowInternalError();
  ForEachEdge(*this, first, [&](KyrSubdBoundingEdge* edge) {
    edge->CleanTwin(option);
    // The boundary twin is cleaned with false whatever `option` is; `option` steers CleanTwin
    // alone. CleanBoundaryTwin above is the walk that passes the caller's option through.
    edge->CleanBoundaryTwin(KyrSubdBooleanFalse);
  });
}

void KyrVqLoop::CleanScar(KyrSubdIntersectionSkin* skin) {
  ForEachEdge(*this, GetFirstEdge(), [skin](KyrSubdBoundingEdge* edge) {
    // Bounding edges that are not edge curves are passed over without an error.
    if (KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve()) curve->CleanScar(skin);
  });
}

void KyrVqLoop::UpdateMacroPoints() {
  ForEachEdge(*this, GetFirstEdge(), [](KyrSubdBoundingEdge* edge) { edge->UpdateMacroPoints(); });
}

void KyrVqLoop::UpdateRefToVertices() {
  ForEachEdge(*this, GetFirstEdge(), [](KyrSubdBoundingEdge* edge) {
    KyrVqEdge* cell = edge->GetClass() ? edge->GetClass()->CastToEdge() : nullptr;
    // An edge without a model edge raises in the middle of the walk, so the edges before it have
    // been updated and those after it have not.
    if (!cell) KyrSubdBlockThrowInternalError();
    cell->UpdateRefToVertices(edge);
  });
}

void KyrVqLoop::PropagateMultiConfused(KyrSubdBoolean state) {
  ForEachEdge(*this, GetFirstEdge(),
              [&](KyrSubdBoundingEdge* edge) { edge->PropagateMultiConfused(state); });
}

void KyrVqLoop::VisuLoop(int red, int green, int blue) {
  ForEachEdge(*this, GetFirstEdge(),
              [&](KyrSubdBoundingEdge* edge) { edge->VisuEdge(red, green, blue); });
}

// ---- Touched state ----------------------------------------------------------------------------

void KyrVqLoop::UpdateTouched(KyrSubdBoolean side) {
  // The walk is written out rather than given to ForEachEdge because it leaves at the first
  // touched edge. An empty loop falls through to the end and is marked untouched.
  KyrSubdBoundingEdge* first = GetFirstEdge();
  KyrSubdBoundingEdge* edge = first;
  while (edge) {
    KyrSubdBoundingEdge* next = GetNextEdgeInDomain(edge);
    KyrSubdBoolean touched = edge->IsTouched();
    // With `side` true, an edge that is itself untouched still counts as touched when the model
    // vertex of one of its limits carries a cut on some engine vertex. With another value the
    // edge's own answer stands alone.
    if (touched == KyrSubdBooleanFalse && side == KyrSubdBooleanTrue) {
      KyrSubdBoundingVertex* start = nullptr;
      KyrSubdBoundingVertex* end = nullptr;
      edge->RetrieveTopologicalLimits(KyrSubdBooleanTrue, start, end);
      // The single bar evaluates both operands, so the vertex list of the end limit is read, and
      // its null entries raise, even when the start limit is already cut.
      if ((start && ModelVertexIsCut(start)) | (end && ModelVertexIsCut(end)))
        touched = KyrSubdBooleanTrue;
    }
    // Done before the touched test, so the model edge of the touched edge that ends the walk has
    // its report flag cleared too. Edges after that one are not reached.
    if (KyrVqCell* model = edge->GetClass())
      if (KyrVqEdge* modelEdge = model->CastToEdge()) modelEdge->SetReportDone(KyrSubdBooleanFalse);
    if (touched != KyrSubdBooleanFalse) {
      if (touched != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(kUnexpectedTouchedState);
      SetTouched(true);
      return;
    }
    if (next == first) break;
    edge = next;
  }
  SetTouched(false);
}

void KyrVqLoop::PropagateTouch(KyrVqShell* shell) {
  int level = 0;
  // Without session parameters or a configuration the level stays 0.
  if (KyrSubdParameters* parameters = KyrSubdSession::GetParameters())
    if (const KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration)
      level = configuration->GetOrxLevel("Orx_Versionning_Fillet_DuplicateWithUpdateTouched2");
  const bool bothLimits = level >= KyrOrxVersionLevel_Fillet_DuplicateWithUpdateTouched2;

  // Marks the faces of `shell` met through the uncut uses of the model vertex of a cut limit;
  // answers whether the limit is cut.
  auto spread = [&](KyrSubdBoundingVertex* limit) {
    // A null limit counts as uncut. A cut limit answers true even if it has no model vertex, so
    // under the older rule the end limit is still looked at.
    if (!IsCut(limit)) return false;
    KyrVqVertex* vertex = ModelVertexOf(limit);
    if (!vertex) return true;
    KyrSubdArrayMemVertexP& uses = vertex->GetSubdVertices();
    for (int i = 0; i < uses.GetCount(); ++i) {
      KyrSubdVertex* use = uses[i];
      if (!use) KyrSubdBlockThrowInternalError();
      KyrSubdBoundingVertex* bounding = use->CastToBoundingVertex();
      // Uses that carry a cut themselves are skipped: the mark goes to the faces and loops reached
      // through the uncut uses.
      if (!bounding || bounding->GetIsoDimContentsCount() > 0) continue;
      KyrSubdEdge* edge = bounding->GetEdge();
      if (!edge) continue;
      KyrSubdFace* face = edge->RetrieveContainerFace(nullptr);
      // A face outside `shell` is left alone, which keeps the touched state from spreading into
      // other shells.
      if (!face || face->IsInShell(shell, KyrSubdBooleanFalse) != KyrSubdBooleanTrue) continue;
      if (KyrVqFace* model = face->GetVqFace()) model->SetTouched(true);
      if (KyrVqLoop* loop = edge->ReturnLoop()) loop->SetTouched(true);
    }
    return true;
  };

  ForEachEdge(*this, GetFirstEdge(), [&](KyrSubdBoundingEdge* edge) {
    if (edge->IsTouched() != KyrSubdBooleanTrue) return;
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    edge->RetrieveTopologicalLimits(KyrSubdBooleanTrue, start, end);
    const bool startCut = spread(start);
    // Below the version level, the end limit is treated only when the start limit is cut: for an
    // uncut start and a cut end nothing is marked. From that level on, the end limit is treated
    // whatever the start is.
    if (bothLimits || startCut) spread(end);
  });
}

void KyrVqLoop::ResetTouchedAndReportDone() {
  ForEachEdge(*this, GetFirstEdge(), [](KyrSubdBoundingEdge* edge) {
    KyrVqCell* model = edge->GetClass();
    KyrVqEdge* modelEdge = model ? model->CastToEdge() : nullptr;
    // Clears flags on model edges only; the touched flag of the loop is not changed. Edges without
    // a model edge are skipped.
    if (!modelEdge) return;
    modelEdge->SetTouched(false);
    modelEdge->SetReportDone(KyrSubdBooleanFalse);
  });
}

// ---- Self-check ----------------------------------------------------------------------------

void KyrVqLoop::_SubdCheck(KyrSubdCheckParameters* parameters) {
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  const bool outside = KyrSubdSession::IsOutsideAnySubdSession() != 0;
  if (outside) KyrOrxnull("KyrVqLoop::_SubdCheck", __LINE__);
  // The session is not asked for its parameters outside a session. `shell` is then null, the
  // adjacency test is skipped, and the check of the base class still runs.
  KyrSubdParameters* session = outside ? nullptr : KyrSubdSession::GetParameters();
  KyrVqShell* shell = session ? session->_CurrentShell : nullptr;
  KyrSubdBoundingEdge* first = GetFirstEdge();
  if (!IsLive(first)) KyrSubdBlockThrowInternalError(0x2000d);
  if (shell) {
    bool stop = false;
    ForEachEdge(*this, first, [&](KyrSubdBoundingEdge* edge) {
      // ForEachEdge cannot be left early, so `stop` turns the remaining turns into empty ones.
      if (stop) return;
      KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve();
      KyrSubdEdgeCurve* adjacent = curve ? KyrSubdEdgeGetAdjacentEdge(curve, shell, 1) : nullptr;
      if (!adjacent) return;
      const KyrSubdBoolean side = edge->IsLeft();
      const KyrSubdBoolean otherSide = adjacent->IsLeft();
      // Two adjacent edge curves must lie on opposite sides: 1 and -1 give -1 and pass. Equal
      // sides give 1 and are reported, and so is a pair where either side is unset.
      if (side != KyrSubdBooleanUnset && otherSide != KyrSubdBooleanUnset && side * otherSide == -1)
        return;
      KyrVqEdge* model = edge->GetVqEdge();
      if (!model) KyrSubdBlockThrowInternalError(0x2000d);
      if (parameters->CreateInvalidTopologicalDataCheckDiagnosis(
              model->GetInterface(), static_cast<KyrCheckDiagnosis::MessageId>(21),
              KyrSubdBooleanTrue, KyrSubdBooleanTrue, KyrSubdBooleanFalse,
              "Unsatisfied Euler criterium") == KyrSubdBooleanTrue)
        stop = true;
    });
    // When the diagnosis call answers true the whole check ends here, and the base class check
    // does not run.
    if (stop) return;
  }
  KyrVqEdgeDomain::_SubdCheck(parameters);
}

void KyrVqLoop::SubdCheck() {
  KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters*) {
    KyrGeoFactory* factory = ::GetFactory();
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    if (!factory || !parameters || !parameters->_ContainerBody)
      KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdCheckParameters check(factory, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
    _SubdCheck(&check);
    // These modes are set between the two checks on purpose of order: _SubdCheck above runs with
    // the modes given at construction, CheckSelfIntersection below with the ones set here.
    check.SetFullCheckMode(KyrSubdBooleanFalse);
    check.SetDiagnosisMode(KyrSubdBooleanFalse);
    check.SetSelfIntersectionOption(KyrSubdBooleanTrue);
    const KyrSubdBoolean crossing = CheckSelfIntersection(&check, nullptr);
    KyrCheckDiagnosisList* diagnoses = check.GetDiagnosisList();
    if (!diagnoses) KyrSubdBlockThrowInternalError(0x2000d);
    // A self-intersection is enough to print the report, even when the list alone asks for no
    // dump.
    if (diagnoses->MustDump() || crossing == KyrSubdBooleanTrue) {
      static const char kRule[] = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";
      KyrOrxOutput& out = KyrOrxOutput::GetOut();
      out << kRule << "\n";
      out << "   Check of Loop " << static_cast<unsigned>(GetTag()) << ":"
          << "\n";
      diagnoses->Dump(out, 1);
      if (crossing == KyrSubdBooleanTrue)
        out << "\n"
            << "         ***** AUTO-INTERSECTING *****"
            << "\n";
      out << kRule << "\n";
    }
    // Comes after the dump so that the diagnoses are already written when the error leaves the
    // method. A crossing does not raise by itself; the list decides.
    if (diagnoses->MustThrow()) KyrSubdBlockThrowInternalError(0x2000d);
  });
}
