// The simplification of a wire on its support surface: the platform's simplification of the
// edge curves merges consecutive curves where it can, and a new wire is made of one new edge per
// resulting curve. It works on the model's geometry alone: no engine occurrence is made and no
// old edge is kept.

#include <vector>

#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSimplifEdgeCrvOnSupport.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

// The curve of `curve` (an edge curve at any depth) that is a p-curve on `surface`; null when
// it has none.
KyrPCurve* PCurveOn(KyrEdgeCurve* curve, KyrSurface* surface) {
  KyrEdgeCurveIterator leaves(curve, 1);
  while (KyrCurve* leaf = leaves.Next()) {
    auto* pcurve = dynamic_cast<KyrPCurve*>(leaf);
    if (pcurve && pcurve->GetSurface() == surface) return pcurve;
  }
  return nullptr;
}

// The operator of the simplification, removed on every road out.
struct OperatorHolder {
  KyrSimplifEdgeCrvOnSupport* op = nullptr;
  ~OperatorHolder() {
    if (op) op->Remove();
  }
};

// A new vertex of `body` whose point is a new macro point of `factory`.
KyrVqVertex* NewVertex(KyrVqBody* body, KyrGeoFactory* factory, KyrMacroPoint*& point) {
  KyrVqVertex* vertex = body->CreateVertexInContainer();
  point = factory->CreateMacroPoint();
  if (!vertex || !point) KyrSubdBlockThrowInternalError();
  vertex->SetPoint(point, 1);
  return vertex;
}

KyrCell* CellOf(KyrVqVertex* vertex) { return dynamic_cast<KyrCell*>(vertex->GetInterface()); }

}  // namespace

KyrVqWire* KyrVqWire::Simplify(KyrVqBody* body, KyrSurface* surface, KyrSubdBoolean closure,
                               KyrSubdBoolean& modified) {
  modified = KyrSubdBooleanFalse;
  if (!body) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = body->GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrOrxJournalList* journal = parameters ? parameters->_Journal : nullptr;
  if (IsTouched()) KyrSubdBlockThrowInternalError();
  ExpandDefinition();

  // The entries, one per bounding edge in domain order, each taken the way the wire runs.
  const int n = GetNbCellUses();
  std::vector<KyrEdgeCurve*> curves;
  std::vector<KyrPCurve*> pcurves;
  std::vector<KyrPointOnEdgeCurve*> starts;
  std::vector<KyrPointOnEdgeCurve*> ends;
  KyrSubdBoundingEdge* first = GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    if (static_cast<int>(curves.size()) >= n) KyrSubdBlockThrowInternalError();
    KyrCurve* support = nullptr;
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    edge->GetGeometry(support, start, end);
    if (!support) KyrSubdBlockThrowInternalError();
    KyrPCurve* pcurve = dynamic_cast<KyrPCurve*>(support);
    if (pcurve) {
      if (pcurve->GetSurface() != surface) KyrSubdBlockThrowInternalError();
    } else if (auto* edgeCurve = dynamic_cast<KyrEdgeCurve*>(support)) {
      pcurve = PCurveOn(edgeCurve, surface);
      if (!pcurve) KyrSubdBlockThrowInternalError();
    } else {
      KyrSubdBlockThrowInternalError();
    }
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError();
    const KyrSubdBoolean orientation = edge->GetOriVsEdgeDomain();
    if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
    curves.push_back(model->GetCurve());
    pcurves.push_back(pcurve);
    starts.push_back(orientation == 1 ? start : end);
    ends.push_back(orientation == 1 ? end : start);
    edge = GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  const int count = static_cast<int>(curves.size());

  OperatorHolder holder;
  holder.op = new KyrSimplifEdgeCrvOnSupport(factory, count, curves.data(), pcurves.data(),
                                             starts.data(), ends.data(), surface);
  KyrSimplifEdgeCrvOnSupport& op = *holder.op;
  op.SetClosureSimplification(closure != KyrSubdBooleanTrue);
  // A refused run makes nothing: the count read next raises the operator's own error, which
  // goes on unchanged (only the wire's own checks are internal errors).
  op.Run();
  const int m = op.GetNumberOfCurves();
  if (m >= count) return nullptr;

  modified = KyrSubdBooleanTrue;
  KyrVqWire* wire = body->CreateWireInContainer();
  if (!wire) KyrSubdBlockThrowInternalError();
  body->AddDomainImpl(wire, 3);
  const bool closed = IsClosed() != 0;

  KyrVqVertex* firstVertex = nullptr;
  KyrMacroPoint* firstPoint = nullptr;
  KyrVqVertex* previousEnd = nullptr;
  KyrMacroPoint* previousPoint = nullptr;
  for (int i = 0; op.NextCurve(); ++i) {
    KyrVqEdge* edge = body->CreateEdgeInContainer();
    if (!edge) KyrSubdBlockThrowInternalError();
    KyrPCurve* pcurve = nullptr;
    KyrPointOnEdgeCurve* ps = nullptr;
    KyrPointOnEdgeCurve* pe = nullptr;
    KyrEdgeCurve* curve = op.GetEdgeCurve(pcurve, ps, pe);
    if (!ps || !pe) KyrSubdBlockThrowInternalError();

    KyrVqVertex* startVertex = nullptr;
    KyrMacroPoint* startPoint = nullptr;
    if (i == 0) {
      startVertex = NewVertex(body, factory, startPoint);
      firstVertex = startVertex;
      firstPoint = startPoint;
    } else {
      startVertex = previousEnd;
      startPoint = previousPoint;
      if (!startVertex || !startPoint) KyrSubdBlockThrowInternalError();
    }
    KyrVqVertex* endVertex = nullptr;
    KyrMacroPoint* endPoint = nullptr;
    if (i == m - 1 && closed) {
      endVertex = firstVertex;
      endPoint = firstPoint;
    } else {
      endVertex = NewVertex(body, factory, endPoint);
    }

    // The edge runs along its curve from its lower point to its higher one.
    const short orientation = ps->GetParam() < pe->GetParam() ? 1 : -1;
    KyrPointOnEdgeCurve* lower = orientation == 1 ? ps : pe;
    KyrPointOnEdgeCurve* higher = orientation == 1 ? pe : ps;
    startPoint->AddPoint(ps);
    endPoint->AddPoint(pe);
    edge->SetCurve(curve, 1);
    // The vertices bound the edge before its support is set, so that the support's occurrence
    // starts and ends at them.
    edge->AddBoundingCell(CellOf(orientation == 1 ? startVertex : endVertex), 1, nullptr, nullptr);
    edge->AddBoundingCell(CellOf(orientation == 1 ? endVertex : startVertex), -1, nullptr, nullptr);
    edge->SetGeometryOnSupport(pcurve, 1, lower, higher);
    wire->AddCellImpl(edge, orientation);

    // The old edges whose curves went into this one.
    if (journal) {
      KyrListPtrKyrIOrxObject absorbed;
      op.BeginningInputCurve();
      for (int j = 1; op.NextInputCurve(); ++j) {
        if (op.GetSimplifiedCurveIndex() != i) continue;
        KyrCell* cell = GetCell(j);
        if (!cell) KyrSubdBlockThrowInternalError();
        absorbed.Append(cell);
      }
      KyrListPtrKyrIOrxObject made;
      made.Append(edge->GetInterface());
      journal->Report(25, absorbed, made);
    }
    previousEnd = endVertex;
    previousPoint = endPoint;
  }

  if (!closed && journal) {
    KyrVqVertex* oldStart = GetStartVertex();
    KyrVqVertex* oldEnd = GetEndVertex();
    KyrVqVertex* newStart = wire->GetStartVertex();
    KyrVqVertex* newEnd = wire->GetEndVertex();
    if (!oldStart || !oldEnd || !newStart || !newEnd) KyrSubdBlockThrowInternalError();
    for (auto [from, to] : {std::pair{oldStart, newStart}, std::pair{oldEnd, newEnd}}) {
      KyrListPtrKyrIOrxObject firsts;
      firsts.Append(from->GetInterface());
      KyrListPtrKyrIOrxObject lasts;
      lasts.Append(to->GetInterface());
      journal->Report(23, firsts, lasts);
    }
  }
  if (wire->GetNbCellUses() == 1 && wire->IsClosed()) wire->SplitSingleEdgeWire(body);
  wire->Done();
  if ((wire->IsClosed() != 0) != closed) KyrSubdBlockThrowInternalError();
  wire->PerformWireCheck();
  return wire;
}
