// The run of the wire operator's extension: the chain of edges, its closure, the wire of a
// single curve, and the closing of an open wire with one more curve.

#include <vector>

#include "KyrBody.h"
#include "KyrCurve.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFatEdgeFixed.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrMacroPoint.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSimCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopHiddenSeamCellDecorator.h"
#include "KyrTopOpInError.h"
#include "KyrTopOpIntError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"
#include "KyrWireOperatorExt.h"
#include "KyrWireStatusExt.h"

namespace {
// Builds edges, vertices and macro points in the built body and gathers the edges in one wire, the
// built domain. RunOperator validates the inputs, calls MakeWire unless the wire is already made,
// places the result and then numbers its extremities in the journal. MakeWire sets the built
// domain and the orientations before it turns to the chain or the single curve, because AppendEdge
// and the edge makers read them. CloseWireWithCurve does its own building and sets wireMade_, so a
// later run does not build again.
constexpr const char* kCatalog = "KyrTopologicalOperators";
constexpr unsigned int kWireType = 0x8113005u;

[[noreturn]] void NullInput() { KYR_THROW(KyrTopOpInError("TopOpInNull", kCatalog)); }
[[noreturn]] void BadGeometry() {
  KYR_THROW(KyrTopOpIntError(16, "TopOpIntBadGeometry", kCatalog));
}

void WarnIfNegative(short sense) {
  if (sense < 0)
    KyrOrxOutput::GetErr() << "WARNING : curves is oriented negative in simcurve !"
                           << "\n";
}

// The low and high parameters of a curve: from `limits` when given, else its own limits.
void EndsOf(const KyrCurve* curve, const KyrCrvLimits* limits, KyrCrvParam& low,
            KyrCrvParam& high) {
  // The ends come in parameter order, low first; callers exchange them when the edge runs against
  // the curve.
  KyrCrvLimits used;
  if (limits)
    used = *limits;
  else
    curve->GetLimits(used);
  low = used.GetLow();
  high = used.GetHigh();
}

KyrVqEdge* VqEdge(KyrEdge* edge) { return KyrOrxTopologyImpl::GetImplementVqEdge(edge); }

// A vertex of `body` on a new macro point of `factory`.
KyrVertex* NewVertex(KyrBody* body, KyrGeoFactory* factory, KyrMacroPoint*& macro) {
  KyrVertex* vertex = body->CreateVertex();
  // The macro point is handed back still empty: the caller must add the points where edges end on
  // this vertex.
  macro = factory->CreateMacroPoint();
  KyrOrxTopologyImpl::GetImplementVqVertex(vertex)->SetPoint(macro, 1);
  return vertex;
}
}  // namespace

int KyrWireOperatorExt::RunOperator() {
  const int level = Level("KyrWireOperatorExt::RunOperator");
  for (int i = 0; i < curveCount_; ++i) {
    if (!curves_[i]) NullInput();
    if (!orientations_.empty() && orientations_[i] != 1 && orientations_[i] != -1) NullInput();
  }
  if (!wireMade_) MakeWire();
  // The result must be placed first, as ReportExtremities finds its wires through GetResult.
  PlaceResult();
  if (level >= KyrOrxVersionLevel_TopWire_ReportForExtremities && GetTopData().GetJournal())
    ReportExtremities();
  if (level >= KyrOrxVersionLevel_WarningOn_Mode_WarningAdvancedInOperator)
    SetBodyForOverModelSizeAdvancedCheck(GetBuiltBody());
  return 0;
}

// Journals the creation, from nothing, of the two extremity vertices of every open wire of the
// result: the start numbered 1, the end 2. Callers find the ends of the wire through them.
void KyrWireOperatorExt::ReportExtremities() {
  KyrBody* result = GetResult();
  if (!result) return;
  for (int d = 1; d <= result->GetNbDomains(); ++d) {
    KyrDomain* domain = result->GetDomain(d);
    if (!domain || !domain->IsImplementationOfType(kWireType)) continue;
    KyrVertex* start = nullptr;
    KyrVertex* end = nullptr;
    static_cast<KyrWire*>(domain)->GetExtremities(&start, &end, nullptr, nullptr);
    if (!start || !end) continue;
    // CheckJournalOfExtremities looks for exactly these numbers. Each information object is
    // released once reported, so this method keeps no reference to it.
    auto* first = new KyrOrxJournalInfo(1);
    Report(KyrOrxJournal::Creation, nullptr, start->GetImpl(), first);
    first->Release();
    auto* second = new KyrOrxJournalInfo(2);
    Report(KyrOrxJournal::Creation, nullptr, end->GetImpl(), second);
    second->Release();
  }
}

// Adds to whatever wire is the built domain, so SetBuiltDomain has to come first; without a wire
// the edge stays in the body and joins nothing. Callers append in the order of the edges along the
// wire.
void KyrWireOperatorExt::AppendEdge(KyrEdge* edge, short orientation) {
  KyrVqWire* wire = KyrOrxTopologyImpl::GetImplementVqWire(GetBuiltDomain());
  if (!wire) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  wire->AddCellImpl(VqEdge(edge), orientation);
}

KyrEdgeCurve* KyrWireOperatorExt::EdgeCurveOf(KyrCurve* curve) {
  // An edge curve is reused as it is, while a plain curve gets a new one at each call. Edges meant
  // to share it must share one call, as the two halves in MakeSingleCurveWire do.
  if (auto* edgeCurve = dynamic_cast<KyrEdgeCurve*>(curve)) return edgeCurve;
  KyrSimCurve* sim = KyrGeoFactoryProtected(GetFactory()).CreateSimCurve(curve);
  // A curve that no edge curve can carry gives no edge.
  if (!sim) BadGeometry();
  return sim;
}

void KyrWireOperatorExt::MakeWire() {
  const int closureLevel = Level("TopWireNewClosure");
  KyrBody* body = GetBuiltBody();
  if (!body || !GetFactory()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrWire* wire = body->CreateWire();
  body->AddDomain(wire, 3);
  SetBuiltDomain(wire);
  ComputeOrientations();
  if (curveCount_ >= 2) {
    MakeChainOfEdges();
    // A closure found by the tests counts only from this version level on, while a forced one
    // counts at any level. A single curve is closed inside MakeSingleCurveWire instead.
    if (closureForced_ ||
        (chainClosed_ && closureLevel >= KyrOrxVersionLevel_TopWire_ClosureForAllEdges))
      CloseChain();
  } else if (curveCount_ == 1) {
    MakeSingleCurveWire();
  } else {
    KyrOrxnull(__FILE__, __LINE__);
  }
}

void KyrWireOperatorExt::MakeChainOfEdges() {
  KyrGeoFactory* factory = GetFactory();
  KyrBody* body = GetBuiltBody();
  const int n = curveCount_;
  const bool fatEdgeFixed = KyrFatEdgeFixed(GetTopData().GetSoftwareConfiguration(), 1);
  std::vector<KyrEdgeCurve*> edgeCurves(n);
  // With this setting off, even a curve that is already an edge curve is wrapped in a new one, and
  // each curve is tested again in case it died since it was kept.
  if (!fatEdgeFixed) {
    for (int i = 0; i < n; ++i) {
      curves_[i] = LiveCurve(curves_[i]);
      if (!curves_[i]) NullInput();
      KyrSimCurve* sim = KyrGeoFactoryProtected(factory).CreateSimCurve(curves_[i]);
      if (!sim) BadGeometry();
      edgeCurves[i] = sim;
    }
  } else {
    for (int i = 0; i < n; ++i) edgeCurves[i] = EdgeCurveOf(curves_[i]);
  }
  // Edge i runs from vertex i to vertex i + 1, so n edges need n + 1 vertices. With 3 curves,
  // vertex 1 ends edge 0 and starts edge 1, and vertices 0 and 3 are the ends of the chain.
  std::vector<KyrVertex*> vertices(n + 1);
  std::vector<KyrMacroPoint*> macros(n + 1);
  std::vector<KyrEdge*> edges(n);
  std::vector<KyrPointOnEdgeCurve*> lows(n);
  std::vector<KyrPointOnEdgeCurve*> highs(n);
  for (int i = 0; i < n; ++i) {
    vertices[i] = NewVertex(body, factory, macros[i]);
    edges[i] = body->CreateEdge();
    VqEdge(edges[i])->SetCurve(edgeCurves[i], 1);
    KyrCrvParam low, high;
    EndsOf(curves_[i], limits_.empty() ? nullptr : &limits_[i], low, high);
    lows[i] = factory->CreatePointOnEdgeCurve(curves_[i], low, edgeCurves[i]);
    highs[i] = factory->CreatePointOnEdgeCurve(curves_[i], high, edgeCurves[i]);
  }
  vertices[n] = NewVertex(body, factory, macros[n]);
  // Bounding waits for a second loop because edge i needs vertex i + 1, which does not exist yet
  // when the first loop makes edge i.
  for (int i = 0; i < n; ++i) {
    const short o = orientations_[i];
    if (o != 1 && o != -1) BadGeometry();
    KyrPointOnEdgeCurve* start = o == 1 ? lows[i] : highs[i];
    KyrPointOnEdgeCurve* end = o == 1 ? highs[i] : lows[i];
    // An inner macro point collects the end of one edge and the start of the next. No distance is
    // tested, so the edges share the vertex even when the two points lie apart.
    macros[i]->AddPoint(start);
    macros[i + 1]->AddPoint(end);
    const short sense = edgeCurves[i]->GetOrientation(curves_[i]);
    WarnIfNegative(sense);
    // The kept orientation changes meaning here, from relative to the curve to relative to its
    // edge curve. The ends were picked with the old value: for o = 1 and sense = -1 the edge still
    // starts at the low point, but -1 is stored.
    orientations_[i] = static_cast<short>(o * sense);
    KyrVqEdge* edge = VqEdge(edges[i]);
    edge->SetGeometryOrientation(orientations_[i]);
    edge->AddBoundingCell(vertices[i], 1, nullptr, start);
    edge->AddBoundingCell(vertices[i + 1], -1, nullptr, end);
    // The edge was bounded in the direction of the chain, so the wire takes it with +1 whatever
    // its geometry orientation.
    AppendEdge(edges[i], 1);
  }
  for (int i = 0; i < n; ++i) Report(KyrOrxJournal::Creation, curves_[i], edges[i]->GetImpl());
}

void KyrWireOperatorExt::CloseChain() {
  auto* wire = static_cast<KyrWire*>(GetBuiltDomain());
  if (!wire) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrWireStatusExt status(wire);
  if (status.GetNumberOfEdges() <= 1 || wire->IsClosed()) return;
  KyrVertex* first = status.GetFirstVertex();
  KyrVertex* last = status.GetLastVertex();
  // No distance is tested here, so with a forced closure the two end vertices may lie apart.
  CreateCleaner()->MergeVertices(first, last, 0, nullptr, nullptr);
}

void KyrWireOperatorExt::MakeSingleCurveWire() {
  KyrCurve* curve = curves_[0];
  if (!singleCurveClosed_ && !closureForced_) {
    MakeNewEdge(curve, limits_.empty() ? nullptr : &limits_[0], orientations_.data(), 0);
    AppendEdge(newEdge_, 1);
    // An edge is infinite by its box, the box of its curve between its ends: a line used over
    // its maximal limits is infinite as it stands. An edge asked infinite on a bounded stretch
    // carries the infinite mark instead.
    if (edgeInfinite_ && !VqEdge(newEdge_)->HasInfiniteGeometry())
      VqEdge(newEdge_)->SetInfinite(1);
    return;
  }
  KyrGeoFactory* factory = GetFactory();
  KyrBody* body = GetBuiltBody();
  KyrEdgeCurve* edgeCurve = EdgeCurveOf(curve);
  const short o = orientations_[0];
  KyrCrvParam a, b;
  EndsOf(curve, limits_.empty() ? nullptr : &limits_[0], a, b);
  // The wire starts at a, is cut at m and comes back at b, which gives each edge two distinct
  // vertices. With limits [0 ; 6], orientation -1 and m = 3, a is 6 and b is 0: the first edge
  // goes from 6 to 3, the second from 3 to 0.
  if (o != 1) std::swap(a, b);
  KyrCrvParam m;
  GetSemiClosureParam(m);
  KyrPointOnEdgeCurve* pa = factory->CreatePointOnEdgeCurve(curve, a, edgeCurve);
  KyrPointOnEdgeCurve* pm = factory->CreatePointOnEdgeCurve(curve, m, edgeCurve);
  KyrPointOnEdgeCurve* pb = factory->CreatePointOnEdgeCurve(curve, b, edgeCurve);
  KyrMacroPoint* first = nullptr;
  KyrMacroPoint* second = nullptr;
  KyrVertex* v1 = NewVertex(body, factory, first);
  KyrVertex* v2 = NewVertex(body, factory, second);
  // The first vertex is the seam: its macro point holds both ends of the curve, which may lie
  // apart when closure was forced.
  first->AddPoint(pa);
  first->AddPoint(pb);
  second->AddPoint(pm);
  KyrEdge* e1 = body->CreateEdge();
  KyrEdge* e2 = body->CreateEdge();
  KyrVqEdge* vq1 = VqEdge(e1);
  KyrVqEdge* vq2 = VqEdge(e2);
  vq1->SetCurve(edgeCurve, o);
  vq2->SetCurve(edgeCurve, o);
  vq1->AddBoundingCell(v1, 1, nullptr, pa);
  vq1->AddBoundingCell(v2, -1, nullptr, pm);
  vq2->AddBoundingCell(v2, 1, nullptr, pm);
  vq2->AddBoundingCell(v1, -1, nullptr, pb);
  AppendEdge(e1, 1);
  AppendEdge(e2, 1);
  if (KyrTopHiddenSeamCellDecorator::IsActive(factory)) {
    KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
    KyrTopHiddenSeamCellDecorator::SetHiddenSeamCell(v1, e1, e2, configuration);
    KyrTopHiddenSeamCellDecorator::SetHiddenSeamCell(v2, e1, e2, configuration);
  }
  Report(KyrOrxJournal::Creation, curve, e1->GetImpl());
  Report(KyrOrxJournal::Creation, curve, e2->GetImpl());
}

void KyrWireOperatorExt::MakeNewEdge(KyrCurve* curve, const KyrCrvLimits* limits,
                                     short* orientations, int i) {
  KyrGeoFactory* factory = GetFactory();
  KyrBody* body = GetBuiltBody();
  KyrEdgeCurve* edgeCurve = EdgeCurveOf(curve);
  KyrCrvParam low, high;
  EndsOf(curve, limits, low, high);
  // Read before the orientation is rewritten below, since the ends follow the direction on the
  // curve. With limits [0 ; 10], orientation -1 and sense -1, the edge starts at 10, ends at 0 and
  // is stored as +1, along the edge curve.
  const bool along = orientations[i] == 1;
  startPoint_ = factory->CreatePointOnEdgeCurve(curve, along ? low : high, edgeCurve);
  endPoint_ = factory->CreatePointOnEdgeCurve(curve, along ? high : low, edgeCurve);
  startVertex_ = NewVertex(body, factory, startMacroPoint_);
  endVertex_ = NewVertex(body, factory, endMacroPoint_);
  startMacroPoint_->AddPoint(startPoint_);
  endMacroPoint_->AddPoint(endPoint_);
  newEdge_ = body->CreateEdge();
  const short sense = edgeCurve->GetOrientation(curve);
  WarnIfNegative(sense);
  orientations[i] = static_cast<short>(orientations[i] * sense);
  KyrVqEdge* edge = VqEdge(newEdge_);
  edge->SetCurve(edgeCurve, orientations[i]);
  edge->AddBoundingCell(startVertex_, 1, nullptr, startPoint_);
  edge->AddBoundingCell(endVertex_, -1, nullptr, endPoint_);
  Report(KyrOrxJournal::Creation, curve, newEdge_->GetImpl());
}

// ---------------------------------------------------------------------------------------------
// Closing an open wire with one more curve.

void KyrWireOperatorExt::CloseWireWithCurve(KyrBody* wireBody, KyrCurve* curve, short orientation) {
  if (!curve || curve->IsBeingRemoved() || curve->GetRefCount() == 0) NullInput();
  KyrCurve* live = curve;
  if (!wireBody || wireBody->GetNbDomains() != 1) {
    KyrOrxOutput::GetErr() << "KyrWireOperatorExt ERROR : Bad Input Number of Domains "
                           << "\n";
    return;
  }
  KyrDomain* domain = wireBody->GetDomain(1);
  KyrVqTopology* vqDomain = KyrOrxTopologyImpl::GetImplementVqTopology(domain);
  if (!vqDomain || vqDomain->GetDimension() != 1 || !domain->IsImplementationOfType(kWireType)) {
    KyrOrxOutput::GetErr() << "KyrWireOperatorExt ERROR : Bad Input Domain Dimension"
                           << "\n";
    return;
  }
  auto* input = static_cast<KyrWire*>(domain);
  KyrWireStatusExt status(input);
  const int n = status.GetNumberOfEdges();
  KyrBody* body = GetBuiltBody();
  if (!body || !GetFactory() || n < 1) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  curves_.assign(1, live);
  curveCount_ = 1;
  KyrWire* wire = body->CreateWire();
  body->AddDomain(wire, 3);
  SetBuiltDomain(wire);
  // The new edge is built along the curve over its own limits, whatever orientation was passed in.
  // That orientation serves later, to match the edge's ends with the wire's and to append it.
  orientations_.assign(1, 1);
  MakeNewEdge(live, nullptr, orientations_.data(), 0);

  short firstOrientation = 1;
  short lastOrientation = 1;
  KyrEdge* firstEdge = status.GetFirstEdge(firstOrientation);
  KyrEdge* lastEdge = status.GetLastEdge(lastOrientation);
  // Vertices are counted from 0 along the wire: with 4 edges they run from 0 to 4, and 1 and 3 are
  // the inner neighbours of the ends. The new wire reuses them.
  KyrVertex* secondVertex = status.GetVertex(1);
  KyrVertex* beforeLastVertex = status.GetVertex(n - 1);
  KyrVqEdge* vqFirst = VqEdge(firstEdge);
  KyrVqEdge* vqLast = VqEdge(lastEdge);
  // The points of the wire's ends on their edges: the start of the wire lies at the first
  // edge's own start when the wire runs along it; the end of the wire at the last edge's own
  // end when the wire runs along it.
  KyrPointOnEdgeCurve* firstStart = nullptr;
  KyrPointOnEdgeCurve* firstEnd = nullptr;
  vqFirst->GetVerticesPointsOnEdgeCurve(&firstStart, &firstEnd);
  KyrPointOnEdgeCurve* firstVertexPoint = firstOrientation == 1 ? firstStart : firstEnd;
  KyrPointOnEdgeCurve* secondVertexPoint = firstOrientation == 1 ? firstEnd : firstStart;
  KyrPointOnEdgeCurve* lastStart = nullptr;
  KyrPointOnEdgeCurve* lastEnd = nullptr;
  vqLast->GetVerticesPointsOnEdgeCurve(&lastStart, &lastEnd);
  KyrPointOnEdgeCurve* lastVertexPoint = lastOrientation == 1 ? lastEnd : lastStart;
  KyrPointOnEdgeCurve* beforeLastPoint = lastOrientation == 1 ? lastStart : lastEnd;

  short firstCurveOrientation = 1;
  short lastCurveOrientation = 1;
  KyrEdgeCurve* firstCurve = vqFirst->GetCurve(&firstCurveOrientation);
  KyrEdgeCurve* lastCurve = vqLast->GetCurve(&lastCurveOrientation);
  // Each end edge changes one vertex, so it is remade on the same edge curve with the same
  // orientation, and the input's own edge is not rebound.
  KyrEdge* firstCopy = body->CreateEdge();
  KyrEdge* lastCopy = body->CreateEdge();
  VqEdge(firstCopy)->SetCurve(firstCurve, firstCurveOrientation);
  VqEdge(lastCopy)->SetCurve(lastCurve, lastCurveOrientation);

  // The new edge's ends take the places of the wire's ends: along +1 the curve runs from the
  // wire's end back to its start.
  KyrVertex* replacesFirst = orientation == 1 ? endVertex_ : startVertex_;
  KyrVertex* replacesLast = orientation == 1 ? startVertex_ : endVertex_;
  KyrMacroPoint* firstMacro = orientation == 1 ? endMacroPoint_ : startMacroPoint_;
  KyrMacroPoint* lastMacro = orientation == 1 ? startMacroPoint_ : endMacroPoint_;
  // Each vertex of the new edge now holds a second point, the one on the old end edge, which makes
  // it a joint even if the two differ.
  firstMacro->AddPoint(firstVertexPoint);
  lastMacro->AddPoint(lastVertexPoint);

  const short firstSide = firstOrientation == 1 ? 1 : -1;
  VqEdge(firstCopy)->AddBoundingCell(replacesFirst, firstSide, nullptr, firstVertexPoint);
  VqEdge(firstCopy)->AddBoundingCell(secondVertex, static_cast<short>(-firstSide), nullptr,
                                     secondVertexPoint);
  // Side 1 bounds an edge at its own start and -1 at its own end. If the wire runs against its
  // last edge, the wire ends at that edge's start, so lastSide is 1 and the point is lastStart.
  const short lastSide = lastOrientation == 1 ? -1 : 1;
  VqEdge(lastCopy)->AddBoundingCell(replacesLast, lastSide, nullptr, lastVertexPoint);
  VqEdge(lastCopy)->AddBoundingCell(beforeLastVertex, static_cast<short>(-lastSide), nullptr,
                                    beforeLastPoint);
  // Only the two remade edges are reported as modified; the middle ones enter the new wire as the
  // same cells.
  Report(KyrOrxJournal::Modification, firstEdge->GetImpl(), firstCopy->GetImpl());
  Report(KyrOrxJournal::Modification, lastEdge->GetImpl(), lastCopy->GetImpl());

  AppendEdge(firstCopy, firstOrientation);
  KyrVqWire* vqInput = KyrOrxTopologyImpl::GetImplementVqWire(input);
  // Cells are counted from 1 and copies stand in for the first and last, so with 4 edges the loop
  // takes 2 and 3. Each keeps its orientation from the input wire.
  for (int i = 2; i <= n - 1; ++i) {
    short middle = 1;
    KyrVqEdge* edge = vqInput->GetCellImplGeom(i, &middle);
    if (edge) AppendEdge(static_cast<KyrEdge*>(edge->GetInterface()), middle);
  }
  AppendEdge(lastCopy, lastOrientation);
  // The closing edge comes last, and the orientation given turns it to run from the wire's end
  // back to its start.
  AppendEdge(newEdge_, orientation);

  if (GetTopData().GetJournal()) Report(41, wireBody->GetImpl(1), body->GetImpl(1));
  SetResult(body);
  // Set only once the wire is complete; the run then skips MakeWire, which would start a second
  // wire.
  wireMade_ = 1;
}
