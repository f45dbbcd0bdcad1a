// The simplification of a wire lying on a shell: runs of consecutive wire edges inside one face
// of the shell, or along one border edge of it, are replaced by merged edges, and a new wire is
// made of the merged edges and of the edges kept as they were. The old wire's cells are never
// edited: kept cells at a junction with a merged edge are copied by smart duplication.

#include <vector>

#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSurLimits.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWireOnSurfaceSimplif.h"

namespace {

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

[[noreturn]] void ThrowAtSource(const char* file, int line) {
  throw *KyrSubdInternalError(0x2000d).Setup(file, line);
}

bool CellIsFrozen(KyrOrxObject* cell) { return cell->IsFrozen(); }
bool CellIsTouched(KyrOrxObject* cell) { return cell->IsTouched(); }
void Touch(KyrOrxObject* cell) { cell->SetTouched(true); }

// The product of orientations used as signs: 2 as soon as one factor is 2.
KyrSubdBoolean Product(std::initializer_list<int> factors) {
  int product = 1;
  for (int factor : factors) {
    if (factor == 2) return static_cast<KyrSubdBoolean>(2);
    product *= factor;
  }
  return static_cast<KyrSubdBoolean>(product);
}

// The orientation of a run entry in the wire: the bounding edge against its class, its
// intersection edge against its class and the bounding edge against the edge domain.
KyrSubdBoolean RunOrientation(KyrSubdBoundingEdge* edge, KyrSubdIntersectionEdge* intersection) {
  return Product(
      {edge->GetOriVsClass(), intersection->GetOriVsClass(), edge->GetOriVsEdgeDomain()});
}

// The cleaning of a vertex after a merge: its redundant intersection vertices go.
void EliminateRedondanciesOf(KyrVqVertex* vertex) {
  if (vertex) vertex->EliminateRedondancies();
}

// The junction of two edges of the new wire: `kept` absorbs `absorbed`. The absorbed vertex may
// be the copy of a kept laid edge's vertex, which the duplication's journal item names: the
// journal then says that it went into `kept`, so that the laid vertex leads to the new wire.
void MergeAtJunction(KyrVqVertex* kept, KyrVqVertex* absorbed, KyrOrxJournalList* journal) {
  if (!kept || !absorbed) KyrSubdBlockThrowInternalError();
  if (kept == absorbed) return;
  KyrIOrxObject* gone = journal ? absorbed->GetInterface() : nullptr;
  if (!gone) {
    kept->Merge(absorbed, nullptr);
    return;
  }
  // The absorbed vertex leaves its factory in the merge; the journal item still names it.
  gone->AddRef();
  try {
    kept->Merge(absorbed, nullptr);
  } catch (...) {
    gone->Release();
    throw;
  }
  KyrListPtrKyrIOrxObject firsts;
  firsts.Append(gone);
  KyrListPtrKyrIOrxObject lasts;
  lasts.Append(kept->GetInterface());
  journal->Report(KyrOrxJournal::Modification, firsts, lasts);
  gone->Release();
}

// The model vertex at the start (`atEnd` false) or the end of intersection edge `edge` taken in
// the wire with orientation `orientation` (1 or -1, else internal error).
KyrVqVertex* VertexInWire(KyrSubdIntersectionEdge* edge, KyrSubdBoolean orientation, bool atEnd) {
  if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* limit = (orientation == 1) == atEnd ? edge->GetEnd() : edge->GetStart();
  return limit ? dynamic_cast<KyrVqVertex*>(limit->GetClass()) : nullptr;
}

// The model vertex at the start (`atEnd` false) or the end of model edge `edge` taken in a wire
// with orientation `orientation`.
KyrVqVertex* VertexOfEdge(KyrVqEdge* edge, KyrSubdBoolean orientation, bool atEnd) {
  if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  KyrVqVertex* vertex = (orientation == 1) == atEnd ? end : start;
  if (!vertex) KyrSubdBlockThrowInternalError();
  return vertex;
}

// The pieces of the new wire and the open junction between consecutive merged edges.
struct Pieces {
  KyrSubdArrayIntersectionEdgeP edges;
  KyrSubdArrayBoolean orientations;
  KyrVqVertex* junctionStart = nullptr;
  KyrVqVertex* junctionEnd = nullptr;
  KyrMacroPoint* junctionPoint = nullptr;

  void AddKept(KyrSubdIntersectionEdge* edge, KyrSubdBoolean orientation) {
    edges.Add(edge);
    orientations.Add(orientation);
    junctionStart = junctionEnd = nullptr;
    junctionPoint = nullptr;
  }
};

// What the replacements of the runs share with the walk.
struct Context {
  KyrVqBody* body;
  KyrGeoFactory* factory;
  double resolution;
  KyrSoftwareConfiguration* configuration;
  KyrOrxJournalList* journal;
  Pieces* pieces;
  KyrSubdBoolean* modified;
};

// A new vertex of the body with a new macro point as its geometry.
KyrVqVertex* NewVertex(const Context& context, KyrMacroPoint*& point) {
  KyrVqVertex* vertex = context.body->CreateVertexInContainer();
  point = context.factory->CreateMacroPoint();
  if (!vertex || !point) KyrSubdBlockThrowInternalError();
  vertex->SetGeometry(point, 1);
  return vertex;
}

// The vertex pair of a new edge: its start continues the open junction when there is one.
void TakeVertexPair(const Context& context, KyrVqVertex*& start, KyrMacroPoint*& startPoint,
                    KyrVqVertex*& end, KyrMacroPoint*& endPoint) {
  Pieces& pieces = *context.pieces;
  if (!pieces.junctionEnd) {
    start = NewVertex(context, startPoint);
  } else {
    start = pieces.junctionEnd;
    startPoint = pieces.junctionPoint;
    if (!start || !startPoint) KyrSubdBlockThrowInternalError();
  }
  end = NewVertex(context, endPoint);
  if (!pieces.junctionEnd) pieces.junctionStart = start;
  pieces.junctionEnd = end;
  pieces.junctionPoint = endPoint;
}

// Reports the absorption (type 25) of the model edges of `sources` into `made`.
void ReportAbsorption(KyrOrxJournalList* journal, const std::vector<KyrVqCell*>& sources,
                      KyrVqEdge* made) {
  if (!journal) return;
  KyrListPtrKyrIOrxObject firsts;
  for (KyrVqCell* source : sources) firsts.Append(source->GetInterface());
  KyrListPtrKyrIOrxObject lasts;
  lasts.Append(made->GetInterface());
  journal->Report(25, firsts, lasts);
}

// The four arrays given to the simplification of a face run, freed on every road out.
struct RunArrays {
  explicit RunArrays(int n) : curves(n), pcurves(n), starts(n), ends(n) {}
  std::vector<KyrEdgeCurve*> curves;
  std::vector<KyrPCurve*> pcurves;
  std::vector<KyrPointOnEdgeCurve*> starts;
  std::vector<KyrPointOnEdgeCurve*> ends;
};

// The operator of a face run, removed on every road out.
struct OperatorHolder {
  KyrWireOnSurfaceSimplif* op = nullptr;
  ~OperatorHolder() {
    if (op) op->Remove();
  }
};

// Replaces a run of edges inside face `face`: the platform's simplification of a wire on a
// surface merges what it can; each merged curve becomes a new model edge with a new
// intersection edge in the face, each curve left as it was keeps the run's own edge.
void ReplaceFaceRun(const Context& context, KyrSubdArrayBoundingEdgeP& run,
                    KyrSubdArrayIntersectionEdgeP& intersections, KyrSubdFace* face) {
  if (!IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrSurface* surface = face->GetSupportSurface();
  KyrSubdBoundingBox* box = face->CalculateBoxOnSupport();
  KyrSubdBoundingBoxUV* boxUV = box ? box->GetBoxUV() : nullptr;
  if (!surface || !boxUV) KyrSubdBlockThrowInternalError();
  const int n = run.GetCount();
  RunArrays arrays(n);
  std::vector<KyrSubdBoolean> orientations(n);
  for (int k = 0; k < n; ++k) {
    KyrSubdBoundingEdge* edge = run[k];
    if (!edge) ThrowAtSource(__FILE__, __LINE__);
    KyrSubdIntersectionEdge* intersection = intersections[k];
    if (!IsLive(intersection)) KyrSubdBlockThrowInternalError();
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError();
    KyrCurve* curve = nullptr;
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    intersection->GetGeometry(curve, start, end);
    auto* pcurve = dynamic_cast<KyrPCurve*>(curve);
    if (!pcurve || pcurve->GetSurface() != surface) KyrSubdBlockThrowInternalError();
    orientations[k] = RunOrientation(edge, intersection);
    if (orientations[k] != 1 && orientations[k] != -1) KyrSubdBlockThrowInternalError();
    arrays.curves[k] = model->GetCurve();
    arrays.pcurves[k] = pcurve;
    arrays.starts[k] = orientations[k] == 1 ? start : end;
    arrays.ends[k] = orientations[k] == 1 ? end : start;
  }

  OperatorHolder holder;
  holder.op = new KyrWireOnSurfaceSimplif(
      context.factory, context.configuration, n, arrays.curves.data(), arrays.pcurves.data(),
      arrays.starts.data(), arrays.ends.data(), surface, &boxUV->GetLimits());
  holder.op->SetTolerance(context.resolution);
  holder.op->Run();
  KyrWireOnSurfaceSimplif& op = *holder.op;
  const int m = op.GetNumberOfCurves();
  Pieces& pieces = *context.pieces;
  if (m >= n) {
    for (int k = 0; k < n; ++k) {
      if (!intersections[k]) ThrowAtSource(__FILE__, __LINE__);
      pieces.AddKept(intersections[k], orientations[k]);
    }
    return;
  }

  *context.modified = KyrSubdBooleanTrue;
  for (int i = 0; op.NextCurve(); ++i) {
    KyrPCurve* pcurve = nullptr;
    KyrPointOnEdgeCurve* ps = nullptr;
    KyrPointOnEdgeCurve* pe = nullptr;
    KyrEdgeCurve* curve = op.GetEdgeCurve(pcurve, ps, pe);
    if (!curve || !pcurve || !ps || !pe) KyrSubdBlockThrowInternalError();

    // A curve the simplification left as it was keeps its entry's edge.
    int kept = -1;
    for (int k = 0; k < n && kept < 0; ++k) {
      if (!intersections[k]) ThrowAtSource(__FILE__, __LINE__);
      if (intersections[k]->RetrievePCurve() == pcurve) kept = k;
    }
    if (kept >= 0) {
      pieces.AddKept(intersections[kept], orientations[kept]);
      continue;
    }

    const short within = curve->GetOrientation(pcurve);
    if (within != 1 && within != -1) KyrSubdBlockThrowInternalError();
    auto* made = new KyrSubdIntersectionEdge(pcurve, within == 1 ? ps : pe, within == 1 ? pe : ps);
    if (!IsLive(made)) KyrSubdBlockThrowInternalError();
    const int product = within * op.GetOrientationVsWire();
    const KyrSubdBoolean inWire =
        static_cast<KyrSubdBoolean>(product == 1 || product == -1 || product == 0 ? product : 2);
    pieces.edges.Add(made);
    pieces.orientations.Add(inWire);

    KyrVqEdge* edge = context.body->CreateEdgeInContainer();
    if (!edge) KyrSubdBlockThrowInternalError();
    edge->SetGeometry(curve, 1);
    edge->LinkOccurence(made);
    made->SetOriVsClass(static_cast<KyrSubdBoolean>(within));
    made->SetTopoStatus(5, made->GetTopoStatus(), 5);
    made->SetPositions(4, 4, 4, 4);
    face->LinkLowerDimContent(made, 0);

    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    KyrMacroPoint* startPoint = nullptr;
    KyrMacroPoint* endPoint = nullptr;
    TakeVertexPair(context, start, startPoint, end, endPoint);
    if (i == 0) {
      KyrVqVertex* runStart = VertexInWire(intersections[0], orientations[0], false);
      if (!runStart) KyrSubdBlockThrowInternalError();
      runStart->DuplicateIVOnReference(face, start);
    }
    if (i == m - 1) {
      KyrSubdIntersectionEdge* last = intersections[n - 1];
      if (!IsLive(last)) KyrSubdBlockThrowInternalError();
      KyrVqVertex* runEnd = VertexInWire(last, orientations[n - 1], true);
      if (!runEnd) KyrSubdBlockThrowInternalError();
      runEnd->DuplicateIVOnReference(face, end);
    }
    if (inWire == 1) {
      start->LinkOccurence(made->GetStart());
      end->LinkOccurence(made->GetEnd());
      startPoint->AddPoint(made->GetStart()->RetrievePOEC());
      endPoint->AddPoint(made->GetEnd()->RetrievePOEC());
    } else if (inWire == -1) {
      start->LinkOccurence(made->GetEnd());
      end->LinkOccurence(made->GetStart());
      startPoint->AddPoint(made->GetEnd()->RetrievePOEC());
      endPoint->AddPoint(made->GetStart()->RetrievePOEC());
    } else {
      KyrSubdBlockThrowInternalError();
    }
    edge->UpdateRefToVertices(made);

    if (context.journal) {
      std::vector<KyrVqCell*> sources;
      for (int k = 0; k < n; ++k) {
        if (op.GetCorrespondingNewGeometries(k) != curve) continue;
        if (!IsLive(run[k]) || !run[k]->GetClass()) KyrSubdBlockThrowInternalError();
        sources.push_back(run[k]->GetClass());
      }
      ReportAbsorption(context.journal, sources, edge);
    }
  }
}

// The intersection vertex that the limit `limit` of a confused edge holds (required, live). A
// confused edge's extremity is a confusion limit, which holds the intersection vertex it limits;
// an extremity of another kind holds it among its iso-dimension contents.
KyrSubdIntersectionVertex* HeldVertex(KyrSubdBoundingVertex* limit) {
  if (!IsLive(limit)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* held = nullptr;
  if (KyrSubdConfusionLimitVertex* confusion = limit->CastToCLV()) {
    held = confusion->GetLimit();
  } else {
    KyrSubdArrayOccurenceP* contents = limit->GetIsoDimContents();
    held = contents && contents->GetCount() > 0 && (*contents)[0]
               ? (*contents)[0]->CastToIntersectionVertex()
               : nullptr;
  }
  if (!IsLive(held)) KyrSubdBlockThrowInternalError();
  return held;
}

// The confused edge that the confused partner of `edge` (live, with a class) has on `border`.
KyrSubdConfusedEdge* ConfusedOnBorder(KyrSubdIntersectionEdge* edge, KyrSubdBoundingEdge* border) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* partner = edge->GetConfusedEdge();
  KyrVqEdge* model = IsLive(partner) ? partner->GetVqEdge() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdConfusedEdge* confused = model->RetrieveCEOnBorder(border);
  if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
  return confused;
}

// Replaces a run of edges along border edge `border` of the shell by one new edge along it,
// between the intersection vertices at the run's two ends mapped onto the border, tied to the
// border by two new intersection vertices and a new confused edge.
void ReplaceBorderRun(const Context& context, KyrSubdArrayBoundingEdgeP& run,
                      KyrSubdArrayIntersectionEdgeP& intersections, KyrSubdBoundingEdge* border) {
  if (!IsLive(border)) KyrSubdBlockThrowInternalError();
  const int n = run.GetCount();
  std::vector<KyrSubdBoolean> orientations(n);
  for (int k = 0; k < n; ++k) {
    if (!run[k]) ThrowAtSource(__FILE__, __LINE__);
    if (!IsLive(intersections[k]) || !run[k]->GetClass()) KyrSubdBlockThrowInternalError();
    orientations[k] = RunOrientation(run[k], intersections[k]);
  }
  *context.modified = KyrSubdBooleanTrue;

  // The direction of the run along the border, from both of its ends.
  KyrSubdIntersectionEdge* firstEdge = intersections[0];
  KyrSubdIntersectionEdge* lastEdge = intersections[n - 1];
  const KyrSubdBoolean f = orientations[0];
  const KyrSubdBoolean l = orientations[n - 1];
  KyrSubdConfusedEdge* firstConfused = ConfusedOnBorder(firstEdge, border);
  KyrSubdConfusedEdge* lastConfused = ConfusedOnBorder(lastEdge, border);
  const KyrSubdBoolean sF =
      Product({firstEdge->GetOriVsClass(), firstConfused->GetOriVsClass(), f});
  const KyrSubdBoolean sL = Product({lastEdge->GetOriVsClass(), lastConfused->GetOriVsClass(), l});
  if (sF != sL) KyrSubdBlockThrowInternalError();

  // The intersection vertices at the run's ends, on the border.
  if ((f != 1 && f != -1) || (l != 1 && l != -1)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* runStart = f == 1 ? firstEdge->GetStart() : firstEdge->GetEnd();
  KyrSubdBoundingVertex* runEnd = l == 1 ? lastEdge->GetEnd() : lastEdge->GetStart();
  if (!IsLive(runStart) || !IsLive(runEnd)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* atStart =
      HeldVertex(runStart->RetrieveCorrespondingVertexOnEdge(firstEdge, firstConfused));
  KyrSubdIntersectionVertex* atEnd =
      HeldVertex(runEnd->RetrieveCorrespondingVertexOnEdge(lastEdge, lastConfused));

  KyrEdgeCurve* edgeCurve = border->RetrieveEdgeCurve(nullptr);
  if (!edgeCurve) KyrSubdBlockThrowInternalError();
  KyrPCurve* pcurve = border->RetrievePCurve();
  const short o = edgeCurve->GetOrientation(pcurve);
  if (sF != 1 && sF != -1) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* a = (sF == 1 ? atStart : atEnd)->RetrievePOECOnEdge(border, 1);
  KyrPointOnEdgeCurve* b = (sF == 1 ? atEnd : atStart)->RetrievePOECOnEdge(border, 1);
  if (!a || !b) KyrSubdBlockThrowInternalError();

  // The two new intersection vertices on the border.
  KyrSubdIntersectionVertex* na = KyrSubdIntersectionVertex::Create(a, pcurve, 9);
  KyrSubdIntersectionVertex* nb = KyrSubdIntersectionVertex::Create(b, pcurve, 9);
  if (!IsLive(na) || !IsLive(nb)) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* borderStart =
      border->GetStart() ? border->GetStart()->RetrievePOEC() : nullptr;
  KyrPointOnEdgeCurve* borderEnd = border->GetEnd() ? border->GetEnd()->RetrievePOEC() : nullptr;
  for (KyrSubdIntersectionVertex* vertex : {na, nb}) {
    vertex->SetCuttingKindOnEdge(-1, -1, borderStart, borderEnd);
    vertex->LinkOnEdgeByKind(border);
  }

  // The new intersection edge along the border's p-curve from A to B, and its model edge.
  if (o != 1 && o != -1) KyrSubdBlockThrowInternalError();
  auto* made = new KyrSubdIntersectionEdge(pcurve, a, b);
  if (!IsLive(made)) KyrSubdBlockThrowInternalError();
  Pieces& pieces = *context.pieces;
  pieces.edges.Add(made);
  pieces.orientations.Add(sF);
  KyrVqEdge* edge = context.body->CreateEdgeInContainer();
  if (!edge) KyrSubdBlockThrowInternalError();
  edge->SetGeometry(edgeCurve, 1);
  edge->LinkOccurence(made);
  made->SetOriVsClass(static_cast<KyrSubdBoolean>(o));
  made->SetTopoStatus(5, made->GetTopoStatus(), 5);
  made->SetPositions(4, 4, 4, 4);

  // The confused edge that ties the new edge to the border.
  auto* confused = new KyrSubdConfusedEdge();
  if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean material = border->RetrieveOriVsMaterial();
  confused->CreateLimitVertices(pcurve, na, nb, KyrSubdBooleanTrue);
  na->ReorderConfusionLimits(material, 1);
  nb->ReorderConfusionLimits(material, 1);
  if (!IsLive(confused->GetStart()) || !confused->GetEnd()) KyrSubdBlockThrowInternalError();
  confused->GetStart()->SetSupportPoint(a);
  confused->GetEnd()->SetSupportPoint(b);
  edge->LinkOccurence(confused);
  confused->SetOriVsClass(static_cast<KyrSubdBoolean>(o));
  border->LinkIsoDimContent(confused, 0);
  confused->LinkConfusedEdge(made, KyrSubdBooleanTrue);
  made->SetContainerDimension(0);

  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  KyrMacroPoint* startPoint = nullptr;
  KyrMacroPoint* endPoint = nullptr;
  TakeVertexPair(context, start, startPoint, end, endPoint);
  if (sF == 1) {
    start->LinkOccurence(made->GetStart());
    start->LinkOccurence(na);
    end->LinkOccurence(made->GetEnd());
    end->LinkOccurence(nb);
    startPoint->AddPoint(a);
    endPoint->AddPoint(b);
  } else {
    start->LinkOccurence(made->GetEnd());
    start->LinkOccurence(nb);
    end->LinkOccurence(made->GetStart());
    end->LinkOccurence(na);
    startPoint->AddPoint(b);
    endPoint->AddPoint(a);
  }
  edge->UpdateRefToVertices(made);

  if (context.journal) {
    std::vector<KyrVqCell*> sources;
    for (int k = 0; k < n; ++k) {
      if (!IsLive(run[k]) || !run[k]->GetClass()) KyrSubdBlockThrowInternalError();
      sources.push_back(run[k]->GetClass());
    }
    ReportAbsorption(context.journal, sources, edge);
  }
}

// The junction rule of the edge list: where the end vertex `a` of a free edge meets the start
// vertex `b` of a frozen one (or the reverse), the frozen edge and its vertex there are marked
// touched, so that the new wire takes copies of them; the free one's vertex must be free.
void MarkJunction(KyrVqEdge* edgeA, KyrVqVertex* a, KyrVqEdge* edgeB, KyrVqVertex* b) {
  if (a == b) return;
  const bool frozenA = CellIsFrozen(edgeA);
  const bool frozenB = CellIsFrozen(edgeB);
  if (frozenA == frozenB) return;
  if (frozenA) {
    if (CellIsFrozen(b)) KyrSubdBlockThrowInternalError();
    Touch(edgeA);
    Touch(a);
  } else {
    if (CellIsFrozen(a)) KyrSubdBlockThrowInternalError();
    Touch(edgeB);
    Touch(b);
  }
}

// The smart duplicate of `edge` in `body`, required.
KyrVqEdge* DuplicateOf(KyrVqEdge* edge, KyrVqBody* body, KyrVqSmartBodyDuplicator* smart) {
  auto* copy = dynamic_cast<KyrVqEdge*>(edge->SmartDuplicate(body, smart));
  if (!copy) KyrSubdBlockThrowInternalError();
  return copy;
}

}  // namespace

KyrVqWire* KyrVqWire::SimplifyOnShell(KyrVqBody* body, KyrVqShell* shell,
                                      KyrSubdBoolean& modified) {
  if (!body || !shell) KyrSubdBlockThrowInternalError();
  modified = KyrSubdBooleanFalse;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrOrxJournalList* journal = parameters ? parameters->_Journal : nullptr;
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  KyrGeoFactory* factory = body->GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  if (CellIsTouched(this) || !CellIsFrozen(this)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* first = GetFirstEdge();
  if (!IsLive(first)) KyrSubdBlockThrowInternalError();

  Pieces pieces;
  const Context context{body,    factory,  factory->GetResolution(), configuration, journal,
                        &pieces, &modified};

  // The walk: each bounding edge begins a run or makes a kept piece.
  KyrSubdBoundingEdge* edge = first;
  do {
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError();
    KyrSubdArrayIntersectionEdgeP onShell;
    model->RetrieveIEsOnShell(shell, &onShell);
    KyrSubdIntersectionEdge* pick = nullptr;
    for (int i = 0; i < onShell.GetCount(); ++i) {
      if (!onShell[i]) ThrowAtSource(__FILE__, __LINE__);
      if (onShell[i]->GetConfusedEdge()) {
        pick = onShell[i];
        break;
      }
    }
    if (!pick && onShell.GetCount() > 0) pick = onShell[0];
    if (!pick) KyrSubdBlockThrowInternalError();

    KyrSubdArrayBoundingEdgeP run;
    KyrSubdArrayIntersectionEdgeP runIntersections;
    KyrSubdBoundingEdge* border = nullptr;
    KyrSubdFace* face = nullptr;
    const KyrSubdBoolean found =
        pick->GetConfusedEdge()
            ? ExtractConsecutiveEdgesOnSameBorder(shell, edge, &run, &runIntersections, &border)
            : ExtractConsecutiveEdgesOnSameFace(shell, edge, &run, &runIntersections, &face);
    if (found == KyrSubdBooleanTrue) {
      if (run.GetCount() != runIntersections.GetCount() || run.GetCount() < 2)
        KyrSubdBlockThrowInternalError();
      KyrSubdBoundingEdge* last = run[run.GetCount() - 1];
      if (!IsLive(last)) KyrSubdBlockThrowInternalError();
      if (border)
        ReplaceBorderRun(context, run, runIntersections, border);
      else
        ReplaceFaceRun(context, run, runIntersections, face);
      edge = GetNextEdgeInDomain(last);
    } else if (found == KyrSubdBooleanFalse) {
      if (!IsLive(pick)) KyrSubdBlockThrowInternalError();
      pieces.AddKept(pick, Product({edge->GetOriVsClass(), pick->GetOriVsClass(),
                                    edge->GetOriVsEdgeDomain()}));
      edge = GetNextEdgeInDomain(edge);
    } else {
      KyrSubdBlockThrowInternalError();
    }
  } while (edge && edge != first);

  if (modified != KyrSubdBooleanTrue) return nullptr;
  const bool closed = IsClosed() != 0;
  const int count = pieces.edges.GetCount();
  if (count == 0) KyrSubdBlockThrowInternalError();

  // The edge list: the model edge of each piece with its orientation in the new wire.
  std::vector<KyrVqEdge*> edges;
  std::vector<KyrSubdBoolean> orientations;
  auto modelOf = [](KyrSubdIntersectionEdge* piece) {
    KyrVqEdge* model = IsLive(piece) ? piece->GetVqEdge() : nullptr;
    if (!model) KyrSubdBlockThrowInternalError();
    return model;
  };
  auto orientationOf = [](KyrSubdIntersectionEdge* piece, KyrSubdBoolean o, KyrVqEdge* model) {
    const KyrSubdBoolean s = piece->GetOriVsClass();
    if (o == 2 || s == 2) return static_cast<KyrSubdBoolean>(2);
    switch (model->GetGeometryOrientation()) {
      case 1:
        return static_cast<KyrSubdBoolean>(s * o);
      case -1:
        return static_cast<KyrSubdBoolean>(-s * o);
      case 0:
        return static_cast<KyrSubdBoolean>(0);
      default:
        return static_cast<KyrSubdBoolean>(2);
    }
  };
  auto add = [&](int index) {
    KyrVqEdge* model = modelOf(pieces.edges[index]);
    edges.push_back(model);
    orientations.push_back(orientationOf(pieces.edges[index], pieces.orientations[index], model));
  };
  if (count == 1) {
    add(0);
  } else {
    for (int k = 0; k + 1 < count; ++k) {
      KyrSubdIntersectionEdge* a = pieces.edges[k];
      KyrSubdIntersectionEdge* b = pieces.edges[k + 1];
      KyrVqEdge* edgeA = modelOf(a);
      KyrVqEdge* edgeB = modelOf(b);
      MarkJunction(edgeA, VertexInWire(a, pieces.orientations[k], true), edgeB,
                   VertexInWire(b, pieces.orientations[k + 1], false));
      if (k == 0 && closed) {
        KyrSubdIntersectionEdge* lastPiece = pieces.edges[count - 1];
        KyrVqVertex* lastEnd = VertexInWire(lastPiece, pieces.orientations[count - 1], true);
        KyrVqVertex* firstStart = VertexInWire(a, pieces.orientations[0], false);
        if (!lastEnd || !firstStart) KyrSubdBlockThrowInternalError();
        MarkJunction(modelOf(lastPiece), lastEnd, edgeA, firstStart);
      }
      if (k == 0) add(0);
      add(k + 1);
    }
  }

  // The new wire.
  KyrVqWire* wire = body->CreateWireInContainer();
  if (!wire) KyrSubdBlockThrowInternalError();
  if (static_cast<int>(edges.size()) != count) KyrSubdBlockThrowInternalError();
  if (count == 1) {
    wire->AddCellImpl(edges[0], static_cast<short>(orientations[0]));
  } else {
    auto* smart =
        new KyrVqSmartBodyDuplicator(factory, nullptr, body, KyrTopData(configuration, journal));
    struct Releaser {
      KyrVqSmartBodyDuplicator* smart;
      ~Releaser() { smart->Release(); }
    } releaser{smart};
    for (int k = 0; k + 1 < count; ++k) {
      KyrVqEdge*& e = edges[k];
      KyrVqEdge*& f = edges[k + 1];
      KyrVqVertex* endOfE = VertexOfEdge(e, orientations[k], true);
      KyrVqVertex* startOfF = VertexOfEdge(f, orientations[k + 1], false);
      if (endOfE != startOfF) {
        if (!CellIsFrozen(e)) {
          if (CellIsFrozen(f)) {
            if (!CellIsTouched(f) || !CellIsTouched(startOfF)) KyrSubdBlockThrowInternalError();
            f = DuplicateOf(f, body, smart);
            startOfF = VertexOfEdge(f, orientations[k + 1], false);
          }
          MergeAtJunction(endOfE, startOfF, journal);
          EliminateRedondanciesOf(endOfE);
        } else if (!CellIsFrozen(f)) {
          if (!CellIsTouched(e) || !CellIsTouched(endOfE)) KyrSubdBlockThrowInternalError();
          e = DuplicateOf(e, body, smart);
          endOfE = VertexOfEdge(e, orientations[k], true);
          MergeAtJunction(endOfE, startOfF, journal);
          EliminateRedondanciesOf(endOfE);
        } else {
          KyrSubdBlockThrowInternalError();
        }
      }
      if (k == 0 && closed) {
        KyrVqEdge*& lastEdge = edges[count - 1];
        KyrVqVertex* firstStart = VertexOfEdge(e, orientations[0], false);
        KyrVqVertex* lastEnd = VertexOfEdge(lastEdge, orientations[count - 1], true);
        if (firstStart != lastEnd) {
          const bool firstFrozen = CellIsFrozen(e);
          const bool lastFrozen = CellIsFrozen(lastEdge);
          if (!firstFrozen && !lastFrozen) {
            MergeAtJunction(firstStart, lastEnd, journal);
          } else if (!firstFrozen) {
            lastEdge = DuplicateOf(lastEdge, body, smart);
            lastEnd = VertexOfEdge(lastEdge, orientations[count - 1], true);
            MergeAtJunction(firstStart, lastEnd, journal);
            EliminateRedondanciesOf(firstStart);
          } else if (!lastFrozen) {
            e = DuplicateOf(e, body, smart);
            firstStart = VertexOfEdge(e, orientations[0], false);
            MergeAtJunction(firstStart, lastEnd, journal);
            EliminateRedondanciesOf(firstStart);
          } else {
            KyrSubdBlockThrowInternalError();
          }
        }
      }
      wire->AddCellImpl(e, static_cast<short>(orientations[k]));
      if (k == count - 2) wire->AddCellImpl(f, static_cast<short>(orientations[k + 1]));
    }
  }

  // Finishing.
  if ((wire->IsClosed() != 0) != closed) KyrSubdBlockThrowInternalError();
  if (journal && !closed) {
    KyrVqVertex* oldStart = GetStartVertex();
    KyrVqVertex* oldEnd = GetEndVertex();
    KyrVqVertex* newStart = wire->GetStartVertex();
    KyrVqVertex* newEnd = wire->GetEndVertex();
    if (!oldStart || !oldEnd || !newStart || !newEnd) KyrSubdBlockThrowInternalError();
    auto report = [journal](KyrVqVertex* from, KyrVqVertex* to) {
      KyrListPtrKyrIOrxObject firsts;
      firsts.Append(from->GetInterface());
      KyrListPtrKyrIOrxObject lasts;
      lasts.Append(to->GetInterface());
      journal->Report(23, firsts, lasts);
    };
    report(oldStart, newStart);
    report(oldEnd, newEnd);
  }
  if (wire->GetNbCellUses() == 1 && wire->IsClosed()) wire->SplitSingleEdgeWire(body);
  wire->Done();
  // With the platform's cleaner active, its wire rule checks the new wire.
  wire->PerformWireCheck();
  return wire;
}
