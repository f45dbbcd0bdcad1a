// The cut of a model edge at its occurrences: its edge curves (the modelisable edges) and its
// intersection edges (the cutting edges) first agree on the engine vertices they hold, then each
// is disconnected at them, and the pieces that stand for the same stretch of the edge end up on
// one model edge.

#include <vector>

#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIsolateGarbage.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVertex.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

KyrSubdEdgeSwitch gCutUpdatePOECOnIV("Boolean_UpdatePOECOnIV");

[[noreturn]] void Fail(int line, unsigned code = 0x2000d) {
  throw *KyrSubdInternalError(code).Setup("KyrSubdSplitEdge", line);
}

void RequireLive(const KyrSubdOccurence* occurrence, int line) {
  if (!KyrSubdOccurence::IsLive(occurrence)) Fail(line);
}

// The product of both edges' orientations against their class; 0x20006 unless it is 1 or -1.
KyrSubdBoolean RelativeOf(KyrSubdEdge* x, KyrSubdEdge* y) {
  const int product = x->GetOriVsClass() * y->GetOriVsClass();
  if (product != 1 && product != -1) Fail(__LINE__, 0x20006);
  return static_cast<KyrSubdBoolean>(product);
}

// `to` receives the engine vertices held by `from`.
void Receive(KyrSubdEdge* to, KyrSubdEdge* from) {
  to->ReportContents(from, RelativeOf(from, to), KyrSubdBooleanTrue, KyrSubdBooleanFalse);
}

// UNSET when either orientation is unknown, else their product.
KyrSubdBoolean Combine(int orientation, int first) {
  if (orientation == KyrSubdBooleanUnset || first == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return static_cast<KyrSubdBoolean>(orientation * first);
}

// The position in the reference edges matched with piece `j` for the relative orientation
// `relative`; UNSET keeps the previous position.
int Matched(KyrSubdBoolean relative, int j, int references, int previous) {
  if (relative == KyrSubdBooleanTrue) return j;
  if (relative == KyrSubdBooleanFalse) return references - 1 - j;
  return previous;
}

KyrVqEdge* ModelEdgeOf(KyrSubdOccurence* piece, int line) {
  KyrVqCell* cell = piece ? piece->GetClass() : nullptr;
  KyrVqEdge* edge = cell ? cell->CastToEdge() : nullptr;
  if (!edge) Fail(line);
  return edge;
}

// Eliminates the cutting redundancies of the model vertex of `content`.
void EliminateRedundanciesOf(KyrSubdOccurence* content) {
  RequireLive(content, __LINE__);
  KyrVqCell* cell = content->GetClass();
  KyrVertex* vertex = cell ? static_cast<KyrVertex*>(cell->GetInterface()) : nullptr;
  if (!vertex) Fail(__LINE__);
  KyrSubdBooleanOperators::EliminateCuttingRedondancies(vertex);
}

// What the call works on; the arrays are freed with it on every road out.
struct Cut {
  KyrVqEdge* edge = nullptr;
  int level = 0;
  KyrSubdStatus status = KyrSubdStatusError;  // 3: nothing disconnected yet
  KyrSubdArrayEdgeP modelisable;
  KyrSubdArrayEdgeP cutting;
  std::vector<KyrVqEdge*> references;
  KyrSubdArrayOccurenceP callerPieces;
  KyrSubdIsolateGarbage held;
  KyrSubdBoolean projectedConfusion = KyrSubdBooleanFalse;
  KyrSubdEdge* callerCutting = nullptr;
  KyrSubdBoolean callerRelative = KyrSubdBooleanUnset;
  int firstOrientation = KyrSubdBooleanUnset;
  bool hadCuttings = false;  // cutting edges when the occurrences were sorted

  // Piece `j`'s model edge `replacing` takes the place of the reference at `k` (at `j` below the
  // index fix). The split edge itself is a reference only when the first cutting edge was not
  // cut (its one piece keeps the class; a cut gives every piece a new model edge), so there is
  // then a single reference and `j` and `k` are both 0 whatever the direction.
  void Replace(int j, int k, KyrVqEdge* replacing) {
    const int at = level < KyrOrxVersionLevel_SubdSplitEdge_FixArrayIndex ? j : k;
    if (at < 0 || at >= static_cast<int>(references.size())) Fail(__LINE__);
    references[at] = replacing;
  }
  KyrVqEdge* Reference(int k) {
    if (k < 0 || k >= static_cast<int>(references.size()) || !references[k]) Fail(__LINE__);
    return references[k];
  }
};

// Steps up to the cutting edges' disconnection: reports, the confused edge curves set aside,
// the homogenisation.
void Prepare(Cut& cut, int homogenise, int reportConfused, KyrSubdOccurence* caller) {
  KyrSubdSplitEdgeSortModelisableAndCutting(cut.edge, cut.modelisable, cut.cutting);
  cut.hadCuttings = cut.cutting.GetCount() > 0;
  for (int i = 0; i < cut.modelisable.GetCount() && !cut.projectedConfusion; ++i) {
    KyrSubdArrayOccurenceP* contents = cut.modelisable[i]->GetIsoDimContents();
    for (int k = 0; contents && k < contents->GetCount(); ++k) {
      KyrSubdConfusedEdge* confused = (*contents)[k] ? (*contents)[k]->CastToConfusedEdge() : nullptr;
      if (confused && confused->GetProjectionResultEdge()) {
        cut.projectedConfusion = KyrSubdBooleanTrue;
        break;
      }
    }
  }
  for (int i = 0; i < cut.cutting.GetCount(); ++i)
    KyrSubdCuttingReportOnEdge(cut.edge, cut.cutting[i], 1, 1);
  for (int i = 0; i < cut.cutting.GetCount(); ++i) {
    KyrSubdEdge* x = cut.cutting[i];
    for (int m = 0; m < cut.modelisable.GetCount(); ++m) Receive(x, cut.modelisable[m]);
    KyrSubdEdge* d = x->GetConfusedEdge();
    if (d && d->IsEC() == KyrSubdBooleanTrue) Receive(d, x);
  }
  for (int i = 0; i < cut.cutting.GetCount(); ++i) {
    KyrSubdEdge* x = cut.cutting[i];
    KyrSubdEdge* d = x->GetConfusedEdge();
    if (!d) continue;
    if (d->IsIE() != KyrSubdBooleanTrue && d->IsEC() == KyrSubdBooleanTrue) {
      if (cut.modelisable.Remove(d) < 0) Fail(__LINE__);
      if (caller && d == caller) {
        if (cut.callerCutting && KyrSubdOccurence::IsLive(cut.callerCutting)) Fail(__LINE__);
        cut.callerCutting = x;
        cut.callerRelative = x->RetrieveConfusionRelativeOri();
      } else {
        cut.held.GetOccurences().Add(d);
      }
    } else if (d->IsIE() == KyrSubdBooleanTrue && cut.cutting.Find(d) >= 0) {
      x->UnlinkConfusedEdge();
    }
  }
  if (reportConfused && cut.cutting.GetCount() > 0) {
    KyrSubdEdge* z = cut.cutting[0];
    RequireLive(z, __LINE__);
    std::vector<KyrSubdEdge*> occurrences;
    KyrSubdArrayMemEdgeP& all = cut.edge->GetOccurences();
    for (int i = 0; i < all.GetCount(); ++i) {
      if (!all[i]) Fail(__LINE__);
      occurrences.push_back(all[i]);
    }
    for (KyrSubdEdge* o : occurrences) {
      if (!o->CastToConfusedEdge()) continue;
      KyrSubdEdge* own = o->GetConfusedEdge();
      if (!own || own->IsIE() != KyrSubdBooleanTrue) Receive(o, z);
    }
  }
  if (!homogenise) return;
  KyrSubdArrayEdgeP twins;
  for (int i = 0; i < cut.cutting.GetCount(); ++i) {
    KyrSubdIntersectionEdge* x = cut.cutting[i]->CastToIntersectionEdge();
    if (!x) Fail(__LINE__);
    const int before = x->GetLowerDimContentsCount();
    x->HomogenizeCuttings();
    KyrSubdArrayOccurenceP* contents = x->GetLowerDimContents();
    if (x->GetLowerDimContentsCount() < before && contents)
      for (int k = 0; k < contents->GetCount(); ++k) EliminateRedundanciesOf((*contents)[k]);
    KyrSubdIntersectionEdge* inter = x->GetInter();
    if (inter && inter != x) twins.FindOrAdd(inter);
  }
  for (int i = 0; i < twins.GetCount(); ++i) cut.cutting.Remove(twins[i]);
  std::vector<KyrSubdEdge*> remaining;
  for (int i = 0; i < cut.cutting.GetCount(); ++i) remaining.push_back(cut.cutting[i]);
  for (KyrSubdEdge* e : remaining) {
    KyrSubdIntersectionEdge* x = e->CastToIntersectionEdge();
    KyrSubdIntersectionEdge* inter = x ? x->GetInter() : nullptr;
    if (inter && inter != x) cut.cutting.Remove(inter);
  }
}

// Each cutting edge is disconnected; the pieces of the first give the reference edges, those of
// the others are matched with them.
void DisconnectCuttings(Cut& cut, KyrSubdArrayOccurenceP& pieces, int& orientation, int& count) {
  const int n = cut.cutting.GetCount();
  for (int i = 0; i < n; ++i) {
    KyrSubdEdge* x = cut.cutting[i];
    orientation = x->GetOriVsClass();
    if (i == 0) cut.firstOrientation = orientation;
    const KyrSubdStatus status = x->Disconnect(&pieces);
    const bool disposed = status == KyrSubdStatusReplaced;
    if (disposed) {
      KyrSubdOccurence* gone = x;
      gone->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
    }
    if (i == 0) {
      for (int j = 0; j < pieces.GetCount(); ++j)
        cut.references.push_back(ModelEdgeOf(pieces[j], __LINE__));
      count = pieces.GetCount();
      cut.status = status;
    } else {
      const KyrSubdBoolean relative = Combine(orientation, cut.firstOrientation);
      int k = 0;
      for (int j = 0; j < pieces.GetCount(); ++j) {
        k = Matched(relative, j, static_cast<int>(cut.references.size()), k);
        KyrVqEdge* piece = ModelEdgeOf(pieces[j], __LINE__);
        KyrVqEdge* reference = cut.Reference(k);
        if (piece == reference) continue;
        if (reference == cut.edge)
          cut.Replace(j, k, piece);
        else
          reference->Merge(piece, nullptr);
      }
      if (count != pieces.GetCount() || status != cut.status) Fail(__LINE__);
    }
    for (int j = 0; j < pieces.GetCount(); ++j) {
      KyrSubdEdge* piece = pieces[j] ? pieces[j]->CastToEdge() : nullptr;
      if (!piece) Fail(__LINE__);
      KyrSubdEdge* partner = piece->GetConfusedEdge();
      if (!partner || partner->IsIE() != KyrSubdBooleanTrue) continue;
      if (partner->GetConfusedEdge() != piece) Fail(__LINE__);
      piece->UnlinkConfusedEdge();
    }
    // The caller's cutting edge hands its pieces back whether it survives as one of them or
    // was replaced by them: its pieces stay alive either way, and without them the caller would
    // receive no piece for a cut that made some.
    if (x == cut.callerCutting)
      for (int j = 0; j < pieces.GetCount(); ++j) cut.callerPieces.Add(pieces[j]);
    if (i < n - 1) pieces.RemoveAllFrom(0);
  }
}

// The modelisable edge is cut in its turn; its pieces are matched with the reference edges of
// the cutting edges when there were any.
void DisconnectModelisable(Cut& cut, KyrSubdOccurence* caller, KyrSubdArrayOccurenceP& pieces, int& orientation, int& count) {
  const KyrSubdBoolean sense = cut.status == KyrSubdStatusReplaced ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
  KyrSubdOccurence* chosen = caller && !cut.callerCutting ? caller : cut.modelisable[0];
  RequireLive(chosen, __LINE__);
  KyrSubdEdgeCurve* m = chosen->CastToEdgeCurve();
  if (!m) Fail(__LINE__);
  pieces.RemoveAllFrom(0);
  m->HomogenizeCuttings(KyrSubdBooleanFalse);
  std::vector<KyrVqCell*> vertices;
  KyrSubdArrayOccurenceP* contents = m->GetLowerDimContents();
  for (int k = 0; contents && k < contents->GetCount(); ++k) {
    KyrSubdOccurence* content = (*contents)[k];
    if (!content) Fail(__LINE__);
    KyrVqCell* vertex = content->GetClass();
    bool seen = false;
    for (KyrVqCell* v : vertices) seen = seen || v == vertex;
    if (seen) continue;
    vertices.push_back(vertex);
    RequireLive(content->HasContainer(), __LINE__);
    EliminateRedundanciesOf(content);
  }
  m->DisconnectBoundary(KyrSubdBooleanFalse);
  m->SortVerticesContents();
  const KyrSubdStatus status = m->DisconnectClass(sense, &pieces);
  orientation = m->GetOriVsClass();
  if (status == KyrSubdStatusReplaced && chosen != caller) {
    KyrSubdOccurence* gone = m;
    gone->Isolate();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
  }
  if (cut.status != KyrSubdStatusError && cut.status != status) Fail(__LINE__);
  cut.status = status;

  if (cut.hadCuttings) {
    if (pieces.GetCount() != static_cast<int>(cut.references.size())) Fail(__LINE__);
    const KyrSubdBoolean relative = Combine(orientation, cut.firstOrientation);
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
    const KyrSubdBoolean update =
        cut.level >= gCutUpdatePOECOnIV.Threshold() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    int k = 0;
    for (int j = 0; j < pieces.GetCount(); ++j) {
      k = Matched(relative, j, static_cast<int>(cut.references.size()), k);
      KyrSubdEdge* piece = pieces[j] ? pieces[j]->CastToEdge() : nullptr;
      if (!piece) Fail(__LINE__);
      KyrVqEdge* modelEdge = ModelEdgeOf(piece, __LINE__);
      KyrVqEdge* reference = cut.Reference(k);
      if (modelEdge == reference) continue;
      if (reference == cut.edge) {
        cut.Replace(j, k, modelEdge);
        continue;
      }
      KyrSubdEdgeCurve* onCurve = piece->CastToEdgeCurve();
      KyrSubdEdge* adjacent = shell && onCurve ? onCurve->GetAdjacentEdge(shell, 1) : nullptr;
      if (!piece->GetConfusedEdge() && (!adjacent || !adjacent->GetConfusedEdge()) &&
          cut.projectedConfusion == KyrSubdBooleanFalse) {
        reference->Merge(modelEdge, nullptr);
        continue;
      }
      RequireLive(piece->GetStart(), __LINE__);
      RequireLive(piece->GetEnd(), __LINE__);
      KyrPointOnEdgeCurve* start = piece->GetStart()->RetrievePOEC();
      KyrPointOnEdgeCurve* end = piece->GetEnd()->RetrievePOEC();
      std::vector<KyrSubdEdge*> occurrences;
      KyrSubdArrayMemEdgeP& all = reference->GetOccurences();
      for (int i = 0; i < all.GetCount(); ++i) occurrences.push_back(all[i]);
      for (KyrSubdEdge* o : occurrences) {
        if (!o) Fail(__LINE__);
        o->AdaptOriVsClass(modelEdge);
      }
      modelEdge->Merge(reference, nullptr);
      const int own = piece->GetOriVsClass();
      if (own == KyrSubdBooleanTrue)
        piece->NewChangePOECS(start, end, update);
      else if (own == KyrSubdBooleanFalse)
        piece->NewChangePOECS(end, start, update);
      else
        Fail(__LINE__);
      cut.Replace(j, k, modelEdge);
    }
  }
  if (count == 0)
    count = pieces.GetCount();
  else if (count != pieces.GetCount())
    Fail(__LINE__);
}

}  // namespace

KyrSubdStatus CutModelisableAndCuttingEdges(KyrEdge* edge, int homogenise, int reportConfused,
                                            KyrSubdArrayOccurenceP* pieces, int& orientation,
                                            int& count, KyrSubdOccurence* caller) {
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!vqEdge) Fail(__LINE__);
  KyrSubdArrayOccurenceP own;
  KyrSubdArrayOccurenceP& out = pieces ? *pieces : own;
  Cut cut;
  cut.edge = vqEdge;
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  cut.level = configuration ? configuration->GetOrxLevel("CutModelisableAndCuttingEdges") : 0;

  Prepare(cut, homogenise, reportConfused, caller);
  DisconnectCuttings(cut, out, orientation, count);
  if (cut.status == KyrSubdStatusReplaced) cut.held.ReleaseAll();
  if (cut.modelisable.GetCount() > 0)
    DisconnectModelisable(cut, caller, out, orientation, count);
  if (cut.callerCutting) {
    out.RemoveAllFrom(0);
    const int n = cut.callerPieces.GetCount();
    for (int j = 0; j < n; ++j) {
      const int at = cut.callerRelative == KyrSubdBooleanTrue    ? j
                     : cut.callerRelative == KyrSubdBooleanFalse ? n - 1 - j
                                                                 : -1;
      if (at < 0) break;
      RequireLive(cut.callerPieces[at], __LINE__);
      out.Add(cut.callerPieces[at]);
    }
  }
  return cut.status;
}
