// The cleaner of the engine state left on an edge domain, its self-check against the check
// parameters, and its trace dumps.

#include <cstdio>

#include "KyrCheckDiagnosis.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqVertex.h"

namespace {

// Cleans, checks and prints the chain of bounding edges that forms a loop or wire. Cleaner, check
// and the two chain dumps share one walk: start at the first edge, follow GetNextEdgeInDomain, and
// stop on null for an open chain or on meeting the first edge again for a closed one. The cleaner
// leaves a compact definition as it is, while the check expands it first. Findings of the check go
// to the caller's parameters, which can also end it early; cleaner reports and dumps go to the
// common output stream. Broken preconditions raise an internal error carrying the code below.
constexpr unsigned kAbort = 0x2000d;

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

// A null cell gives tag 0, so messages and dumps can print an edge or limit that has no model
// object as [0] instead of failing.
unsigned TagOf(const KyrVqCell* cell) { return cell ? static_cast<unsigned>(cell->GetTag()) : 0u; }

// The checks of the objects met at a junction that belong to the edge curve, the model edge and
// the face; each is the object's own check against the same parameters.
void CheckEdgeCurve(KyrSubdEdgeCurve* curve, KyrSubdCheckParameters* parameters) {
  curve->_SubdCheck(parameters);
}
void CheckModelEdgeCoherence(KyrVqEdge* model, KyrSubdCheckParameters* parameters) {
  model->_CheckCoherence(parameters);
}
// The face's check that it finds a point inside itself from the edge, on the side the edge's
// orientation gives.
void CheckEdgeInFace(KyrSubdBoundingFace* face, KyrSubdBoundingEdge* edge,
                     KyrSubdCheckParameters* parameters) {
  face->CheckPointInsideFromEdge(edge, parameters);
}

// The 3D point of a limit; the error the limit answers is thrown where it is met.
KyrMathPoint PointOf(KyrSubdBoundingVertex* limit) {
  KyrMathPoint point;
  if (KyrError* error = limit->GetMathPoint(point))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  return point;
}

// A valid junction joins two limits of one model vertex that are each other's adjacent vertex;
// when vertices may be merged, a one-sided adjacency still passes between limits without twin
// data, or between limits that are each other's twins.
bool IsValidJunction(KyrSubdBoundingVertex* end, KyrSubdBoundingVertex* start, bool merging) {
  // Compares the model vertices by pointer, so two limits that both lack a model vertex pass this
  // first test.
  if (end->GetVqVertex() != start->GetVqVertex()) return false;
  if (end->GetAdjacentVertex() == start && start->GetAdjacentVertex() == end) return true;
  if (!merging) return false;
  const bool endTwin = end->GetTwinData() != nullptr;
  const bool startTwin = start->GetTwinData() != nullptr;
  // With merging on, adjacency no longer counts here: a shared model vertex and no twin data on
  // either side is enough. If only one limit has twin data the junction is invalid; if both have
  // it, each must name the other as its twin.
  if (!endTwin && !startTwin) return true;
  return endTwin && startTwin && end->GetTwinVertex() == start && start->GetTwinVertex() == end;
}

const char* OrientationMark(KyrSubdBoundingEdge* edge) {
  const KyrSubdBoolean orientation = edge->GetOriVsEdgeDomain();
  if (orientation == KyrSubdBooleanTrue) return " + ";
  if (orientation == KyrSubdBooleanFalse) return " - ";
  // An orientation that is neither true nor false is an internal error, so dumping a chain with an
  // undecided orientation stops at that edge.
  KyrSubdBlockThrowInternalError(kAbort);
}

}  // namespace

// ---- Cleaner -------------------------------------------------------------------------------

KyrSubdBoolean KyrVqEdgeDomain::SubdCleaner(KyrSubdBoolean mode,
                                            KyrSubdArrayOccurenceP* occurrences) {
  // The mode selects what happens to each leftover: false writes a line and changes nothing, true
  // repairs it, and any other value does neither. In all three cases the answer describes the
  // state that was found, so a domain that has just been repaired still answers false.
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  KyrSubdBoolean answer = KyrSubdBooleanTrue;
  if (IsTouched()) {
    answer = KyrSubdBooleanFalse;
    if (mode == KyrSubdBooleanFalse)
      out << " **** SubdCleaner : KyrVqEdgeDomain [" << GetTag() << "] remains Touched Status"
          << "\n";
    else if (mode == KyrSubdBooleanTrue)
      SetTouched(false);
  }
  if (IsHermetic() == KyrSubdBooleanTrue) {
    answer = KyrSubdBooleanFalse;
    if (mode == KyrSubdBooleanFalse)
      out << " **** SubdCleaner : KyrVqEdgeDomain [" << GetTag() << "] still hermetic" << "\n";
    else if (mode == KyrSubdBooleanTrue)
      CleanerDishermetise(mode, occurrences);
  }
  // A compact definition holds no engine object: nothing of the chain to clean.
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  // An edge that answers false does not end the walk; the later edges still get cleaned.
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    // The edge's own end-of-subdivision cleaner, which also cleans its two limits.
    if (edge->_SubdCleaner(mode, occurrences) == KyrSubdBooleanFalse)
      answer = KyrSubdBooleanFalse;
    // The successor is read only after the edge has been cleaned, so the edge's cleaner must leave
    // the edge itself and its link in the chain usable.
    edge = GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  return answer;
}

// ---- Self-check ----------------------------------------------------------------------------

void KyrVqEdgeDomain::_SubdCheck(KyrSubdCheckParameters* parameters) {
  // Examines the domain junction by junction, each being the end of one edge against the start of
  // the next. A diagnosis that answers true, or parameters that ask to return, ends the check at
  // once and leaves the remaining junctions unexamined.
  if (!parameters) KyrSubdBlockThrowInternalError(kAbort);
  const auto stop = [parameters] { return parameters->MustReturn() == KyrSubdBooleanTrue; };
  if (IsHermetic() == KyrSubdBooleanTrue &&
      parameters->CreateInvalidTopologicalDataCheckDiagnosis(
          GetInterface(), static_cast<KyrCheckDiagnosis::MessageId>(23), KyrSubdBooleanTrue,
          KyrSubdBooleanTrue, KyrSubdBooleanTrue, nullptr) == KyrSubdBooleanTrue)
    return;

  // Stays 0 outside a session, or in one without parameters, and the strict junction rule then
  // applies.
  int merging = 0;
  if (!KyrSubdSession::IsOutsideAnySubdSession())
    if (KyrSubdParameters* session = KyrSubdSession::GetParameters())
      merging = session->_VertexMerging;
  KyrGeoFactory* factory = ::GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError(kAbort);
  const double r = factory->GetResolution();

  // Must come before the first edge is read: a compact definition has no chain, and the check
  // would return as if the domain were empty.
  ExpandDefinition();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (!first) return;
  const bool wire = IsWire() == KyrSubdBooleanTrue;
  // A wire gets no face, which switches off the point-in-face checks further down.
  KyrSubdBoundingFace* face = wire ? nullptr : RetrieveFace();
  bool firstCheckedInFace = false;
  // Returns true only when the check has to end. With merging on, or for an edge that is not an
  // edge curve, it does nothing and the walk goes on.
  const auto checkOwnEdge = [&](KyrSubdBoundingEdge* edge) {
    if (merging) return false;
    KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve();
    if (!curve) return false;
    CheckEdgeCurve(curve, parameters);
    return stop();
  };

  for (KyrSubdBoundingEdge* edge = first; edge;) {
    KyrSubdBoundingEdge* next = GetNextEdgeInDomain(edge);
    if (!next) break;
    if (!IsLive(next)) KyrSubdBlockThrowInternalError(kAbort);
    KyrSubdBoundingVertex* ignored = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    KyrSubdBoundingVertex* start = nullptr;
    // Each edge's orientation in the domain is passed in, so that the limits obtained are the ones
    // that meet along the chain, even when an edge runs against it. The other limit of each edge
    // is dropped.
    edge->RetrieveTopologicalLimits(edge->GetOriVsEdgeDomain(), ignored, end);
    next->RetrieveTopologicalLimits(next->GetOriVsEdgeDomain(), start, ignored);
    if (!IsLive(end) || !IsLive(start)) KyrSubdBlockThrowInternalError(kAbort);
    const double squared = PointOf(end).SquareDistanceTo(PointOf(start));

    // This is the junction from the last edge back to the first. On a wire that is not closed the
    // gap is legitimate, so the walk ends here without a diagnosis; the last edge's own check is
    // run first because the return would skip it. A loop or closed wire goes on to the normal
    // junction tests.
    if (next == first && squared >= r * r) {
      if (checkOwnEdge(edge)) return;
      if (wire && IsClosed() == 0) return;
    }

    // The model vertex's interface is what the junction diagnoses are attached to; it is null when
    // the limit has no model vertex.
    KyrVqVertex* vertex = end->GetVqVertex();
    KyrIOrxObject* vertexCell = vertex ? vertex->GetInterface() : nullptr;
    if (!IsValidJunction(end, start, merging != 0)) {
      if (parameters->CreateInvalidTopologicalDataCheckDiagnosis(
              vertexCell, static_cast<KyrCheckDiagnosis::MessageId>(14), KyrSubdBooleanTrue,
              KyrSubdBooleanTrue, KyrSubdBooleanFalse,
              "Adjacent link or merge vertices invalid") == KyrSubdBooleanTrue)
        return;
    }
    if (checkOwnEdge(edge)) return;
    if (KyrVqEdge* model = edge->GetVqEdge()) {
      CheckModelEdgeCoherence(model, parameters);
      if (stop()) return;
    }

    // Squared values are compared, so the real distance is computed only for a junction that
    // fails. The bound is strict: a gap exactly equal to the resolution gives no diagnosis.
    if (squared > r * r) {
      const double d = PointOf(end).DistanceTo(PointOf(start));
      const unsigned edgeTag = TagOf(edge->GetVqEdge());
      const unsigned nextTag = TagOf(next->GetVqEdge());
      char text[256];
      // The buffer size bounds the text, so a very long number is cut short. The same buffer is
      // reused below for the second message.
      std::snprintf(text, sizeof text, "Gap between Edge[%d] and Edge[%d] = %.20lf",
                    static_cast<int>(edgeTag), static_cast<int>(nextTag), d);
      // The factor 10000 on squares means 100 times the resolution. With r = 0.001 the limit is
      // 0.01: a gap of 0.05 squares to 0.0025 and is near, a gap of 0.2 squares to 0.04 and is
      // far. A far gap gets the one diagnosis and skips the length and face tests below.
      const bool far = squared > 10000.0 * r * r;
      const KyrSubdBoolean answer = parameters->CreateUnaccurateTopologyCheckDiagnosis(
          vertexCell, static_cast<KyrCheckDiagnosis::MessageId>(15), d, KyrSubdBooleanFalse,
          far ? KyrSubdBooleanTrue : KyrSubdBooleanFalse, KyrSubdBooleanFalse, text);
      if (answer == KyrSubdBooleanTrue) return;
      if (!far) {
        const double length = edge->ComputeLength();
        const double nextLength = next->ComputeLength();
        // An edge no longer than the gap lies wholly inside the vertex's inaccuracy. With d =
        // 0.05, an edge of length 0.03 and a next edge of length 2, only the first is swallowed
        // and the message names it alone.
        const bool swallowsEdge = d >= length;
        const bool swallowsNext = d >= nextLength;
        if (swallowsEdge && swallowsNext)
          std::snprintf(text, sizeof text,
                        "Edge[%d] Lg=%.20lf and Next Edge in Loop[%d] Lg=%.20lf inside vertex",
                        static_cast<int>(edgeTag), length, static_cast<int>(nextTag), nextLength);
        else if (swallowsEdge || swallowsNext)
          std::snprintf(text, sizeof text, "Edge[%d] Lg=%.20lf inside vertex",
                        static_cast<int>(swallowsEdge ? edgeTag : nextTag),
                        swallowsEdge ? length : nextLength);
        if (swallowsEdge || swallowsNext)
          parameters->CreateUnaccurateTopologyCheckDiagnosis(
              vertexCell, static_cast<KyrCheckDiagnosis::MessageId>(16), d, KyrSubdBooleanFalse,
              KyrSubdBooleanTrue, KyrSubdBooleanFalse, text);
        if (stop()) return;
        if (face) {
          CheckEdgeInFace(face, edge, parameters);
          if (edge == first) firstCheckedInFace = true;
          if (stop()) return;
          // At the closing junction the next edge is the first one again, so it is skipped if it
          // was already checked against the face. In a loop of a single edge, edge and next are
          // the same object and the check runs once.
          if (!(next == first && firstCheckedInFace)) {
            CheckEdgeInFace(face, next, parameters);
            if (stop()) return;
          }
        }
      }
    }

    edge = next;
    if (edge == first) break;
  }
}

// ---- Dumps ---------------------------------------------------------------------------------

namespace {

void WriteHeading(KyrVqEdgeDomain& domain, KyrOrxOutput& out) {
  // Loop is tested before wire; a domain that is neither gets a bare bracket with no kind.
  const char* kind = domain.IsLoop() == KyrSubdBooleanTrue   ? " Loop["
                     : domain.IsWire() == KyrSubdBooleanTrue ? " Wire["
                                                             : " [";
  out << "\n" << kind << domain.GetTag() << "] - " << domain.GetNbEdges() << " aretes => "
      << "\n";
}

bool IsMultiConfused(KyrSubdBoundingVertex* vertex) {
  return vertex && vertex->IsMultiConfused() == KyrSubdBooleanTrue;
}

}  // namespace

void KyrVqEdgeDomain::SubdDump() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  WriteHeading(*this, out);
  KyrSubdBoundingEdge* first = GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    out << "  - Edge[" << TagOf(edge->GetVqEdge()) << "]" << OrientationMark(edge);
    if (edge->GetMultiConfused() == KyrSubdBooleanTrue) out << "(*) ";
    // Start and End are printed as the edge holds them, not swapped for an edge marked " - ". To
    // follow the chain through such an edge, read them together with the mark.
    KyrSubdBoundingVertex* start = edge->GetStart();
    KyrSubdBoundingVertex* end = edge->GetEnd();
    out << ", Start[" << TagOf(start ? start->GetVqVertex() : nullptr) << "] ";
    if (IsMultiConfused(start)) out << "(*)";
    out << ", End[" << TagOf(end ? end->GetVqVertex() : nullptr) << "] ";
    if (IsMultiConfused(end)) out << "(*)";
    out << "\n";
    edge = GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
}

void KyrVqEdgeDomain::DumpCuttings() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  WriteHeading(*this, out);
  KyrSubdBoundingEdge* first = GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    out << " -> Edge[" << TagOf(edge->GetVqEdge()) << "]" << OrientationMark(edge);
    if (edge->GetMultiConfused() == KyrSubdBooleanTrue) out << "(*) " << "\n";
    edge->DumpCuttings();
    KyrSubdBoundingVertex* limits[2] = {edge->GetStart(), edge->GetEnd()};
    const char* labels[2] = {" -> Start[", " -> End["};
    for (int i = 0; i < 2; ++i) {
      // A missing limit prints tag 0 and has no cuttings to dump. The edge's own cuttings have
      // already been written, so the order is edge, start, end.
      out << labels[i] << TagOf(limits[i] ? limits[i]->GetVqVertex() : nullptr) << "] ";
      if (IsMultiConfused(limits[i])) out << "(*)" << "\n";
      if (limits[i]) limits[i]->DumpCuttings();
    }
    out << "\n" << "\n";
    edge = GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
}

namespace {

// The occurrence an intersection result stands against on the other edge: the twin of an
// intersection vertex, the confused edge of an edge.
KyrSubdOccurence* PartnerOf(KyrSubdOccurence* occurrence) {
  if (KyrSubdEdge* edge = occurrence->CastToEdge()) return edge->GetConfusedEdge();
  // The kind test must precede the cast, which is unchecked. Any other kind of occurrence yields
  // null, which the caller treats as an internal error.
  if (occurrence->IsIV() == KyrSubdBooleanTrue || occurrence->IsBV() == KyrSubdBooleanTrue)
    return static_cast<KyrSubdVertex*>(occurrence)->GetTwin();
  return nullptr;
}

}  // namespace

void KyrVqEdgeDomain::SubdDumpInterTopoEdge(KyrSubdEdge* first, KyrSubdEdge* second,
                                            KyrSubdArrayOccurenceP* occurrences) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  const unsigned firstTag = TagOf(first ? first->GetVqEdge() : nullptr);
  const unsigned secondTag = TagOf(second ? second->GetVqEdge() : nullptr);
  // A null array counts as empty: both headings are still written, with nothing after them.
  const int count = occurrences ? occurrences->GetCount() : 0;
  // The first pass prints the occurrences as given, the second their partners on the other edge.
  // The order is the same, so for an array {a, b} the n-th entry of one line corresponds to the
  // n-th of the other.
  for (int pass = 0; pass < 2; ++pass) {
    out << "      >   Inter Topo Edge[" << firstTag << "]/Edge[" << secondTag << "]  On Edge["
        << (pass == 0 ? firstTag : secondTag) << "] => ";
    for (int i = 0; i < count; ++i) {
      KyrSubdOccurence* occurrence = (*occurrences)[i];
      if (!occurrence) KyrSubdBlockThrowInternalError(kAbort);
      KyrSubdOccurence* shown = pass == 0 ? occurrence : PartnerOf(occurrence);
      // On the second pass this requires every occurrence to have a partner. If one is missing,
      // the error is thrown after the first edge's line has already been written.
      if (!shown) KyrSubdBlockThrowInternalError(kAbort);
      shown->SubdDumpDebug(KyrSubdBooleanTrue);
      out << " ";
    }
    out << "\n";
  }
  out << "\n" << "\n";
}
