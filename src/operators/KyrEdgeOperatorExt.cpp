// The edge operator's extension: one curve becomes a wire body of one edge.

#include "KyrEdgeOperatorExt.h"

#include "KyrBody.h"
#include "KyrCurve.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrMacroPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSimCurve.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopOpIntError.h"
#include "KyrTopOperator.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

KYR_DEFINE_POOL(KyrEdgeOperatorExt, kyrorxPoolTEMP, 16)

namespace {
constexpr const char* kCatalog = "KyrTopologicalOperators";
constexpr unsigned int kLineType = 0x3500003u;
constexpr unsigned int kPCurveType = 0x3700003u;

KyrCrvLimits OwnLimits(const KyrCurve* curve) {
  KyrCrvLimits limits;
  if (curve) curve->GetLimits(limits);
  return limits;
}

// A vertex of `body` on a new macro point of `factory` holding `point`.
KyrVertex* NewVertex(KyrBody* body, KyrGeoFactory* factory, KyrPointOnEdgeCurve* point) {
  KyrMacroPoint* macro = factory->CreateMacroPoint();
  macro->AddPoint(point);
  KyrVertex* vertex = body->CreateVertex();
  KyrOrxTopologyImpl::GetImplementVqVertex(vertex)->SetPoint(macro, 1);
  return vertex;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction.

void KyrEdgeOperatorExt::Deprecated() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "\033[41m******************* WARNING *******************\033[0m"
      << "\n";
  out << "\033[41mKyrEdgeOperatorExt will disappear soon. "
      << "Use KyrWireOperator instead.\033[0m"
      << "\n";
  out << "\033[41m***********************************************\033[0m"
      << "\n";
}

void KyrEdgeOperatorExt::Init(KyrCurve* curve, const KyrCrvLimits* limits) {
  edge_ = nullptr;
  curve_ = curve;
  made_ = 0;
  fullLine_ = 0;
  KyrGeoFactory* factory = GetFactory();
  if (!GetBuiltBody() && factory) SetBuiltBody(factory->CreateBody(1, "EdgeOperator"));
  limits_ = limits ? *limits : OwnLimits(curve);
  if (curve && curve->IsATypeOf(kLineType) && limits_ == OwnLimits(curve)) fullLine_ = 1;
}

KyrEdgeOperatorExt::KyrEdgeOperatorExt(KyrGeoFactory* factory, KyrCurve* curve, KyrBody* body,
                                       KyrBodyFreezeMode freezeMode, KyrOrxJournalList* journal)
    : KyrGeoToTopOperatorExt(factory, body, freezeMode, journal) {
  Init(curve, nullptr);
  Deprecated();
}

KyrEdgeOperatorExt::KyrEdgeOperatorExt(KyrGeoFactory* factory, const KyrTopData& data,
                                       KyrCurve* curve, const KyrCrvLimits& limits)
    : KyrGeoToTopOperatorExt(factory, data) {
  if (!GetResult()) {
    KyrBody* result = factory->CreateBody(1, "");
    if (result)
      SetResult(result);
    else
      KyrOrxnull(__FILE__, __LINE__);
  }
  Init(curve, &limits);
}

KyrEdgeOperatorExt::KyrEdgeOperatorExt(KyrGeoFactory* factory, const KyrTopData& data,
                                       KyrCurve* curve, KyrBody* body)
    : KyrGeoToTopOperatorExt(factory, data, body) {
  if (!curve) KYR_THROW(KyrTopOpInError(0, "TopOpInNull", kCatalog));
  Init(curve, nullptr);
  Deprecated();
}

KyrEdgeOperatorExt::~KyrEdgeOperatorExt() {
  edge_ = nullptr;
  curve_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Queries and inputs.

KyrEdge* KyrEdgeOperatorExt::GetEdge() {
  CompleteFreezeOfResult(edge_ ? edge_->GetImpl() : nullptr);
  return edge_;
}

void KyrEdgeOperatorExt::RDOIAOO(KyrTopOperator* op) {
  if (!curve_) return;
  if (op)
    op->AddInputObject(curve_->GetInterface(), KyrTopCheckJournalType_CopyMode);
  else
    AddInputObject(curve_->GetInterface(), KyrTopCheckJournalType_CopyMode);
}

// ---------------------------------------------------------------------------------------------
// The run.

int KyrEdgeOperatorExt::RunOperator() {
  if (!made_ && !MakeEdge()) return 1;
  PlaceResult();
  return 0;
}

KyrEdgeCurve* KyrEdgeOperatorExt::EdgeCurveOf(KyrCurve* curve) {
  if (auto* edgeCurve = dynamic_cast<KyrEdgeCurve*>(curve)) return edgeCurve;
  KyrSimCurve* sim = KyrGeoFactoryProtected(GetFactory()).CreateSimCurve(curve);
  // A curve that no edge curve can carry gives no edge.
  if (!sim) KYR_THROW(KyrTopOpIntError(16, "TopOpIntBadGeometry", kCatalog));
  return sim;
}

bool KyrEdgeOperatorExt::MakeEdge() {
  KyrBody* body = GetBuiltBody();
  KyrGeoFactory* factory = GetFactory();
  // Without them there is nothing to build on: the run stops rather than build on null.
  if (!curve_ || !body || !factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrWire* wire = body->CreateWire();
  body->AddDomain(wire, 3);
  SetBuiltDomain(wire);
  KyrEdgeCurve* edgeCurve = EdgeCurveOf(curve_);
  KyrPointOnEdgeCurve* low = factory->CreatePointOnEdgeCurve(curve_, limits_.GetLow(), edgeCurve);
  KyrPointOnEdgeCurve* high = factory->CreatePointOnEdgeCurve(curve_, limits_.GetHigh(), edgeCurve);
  KyrVertex* first = NewVertex(body, factory, low);
  KyrVertex* second = NewVertex(body, factory, high);
  edge_ = body->CreateEdge();
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edge_);
  // A full line needs no mark: the platform reads the infinity of an edge from its box, which
  // over the maximal limits of a line is infinite.
  edge->SetCurve(edgeCurve, 1);
  edge->AddBoundingCell(first, 1, nullptr, low);
  edge->AddBoundingCell(second, -1, nullptr, high);
  // The support occurrence of a curve on a surface takes the vertices the edge has when it is
  // made: the edge is bounded first.
  if (curve_->IsATypeOf(kPCurveType))
    edge->SetGeometryOnSupport(static_cast<KyrPCurve*>(curve_), 1, low, high);
  KyrOrxTopologyImpl::GetImplementVqWire(wire)->AddCellImpl(edge, 1);
  made_ = 1;
  Report(KyrOrxJournal::Creation, curve_, edge_->GetImpl());
  return true;
}

// ---------------------------------------------------------------------------------------------
// Recording hooks: those of the operator extension.

void KyrEdgeOperatorExt::Dump(KyrOrxOutput& out) { KyrExtTopOperator::Dump(out); }

void KyrEdgeOperatorExt::WriteInput(KyrOrxStream& stream) { KyrExtTopOperator::WriteInput(stream); }

int KyrEdgeOperatorExt::CheckOutput(KyrOrxOutput& out) {
  return KyrExtTopOperator::CheckOutput(out);
}

void KyrEdgeOperatorExt::DumpOutput(KyrOrxOutput& out) { KyrExtTopOperator::DumpOutput(out); }
