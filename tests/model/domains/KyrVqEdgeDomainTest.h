#pragma once

// The fixture of the edge-domain tests: a domain of the wire kind (high dimension 3) made on the
// edge-domain base alone, so that the chain, the compact block and the queries are tested
// without the wire's own members, and edges on straight lines between vertices.

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxTie.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "model/KyrTestEdgeDomainUses.h"
#include "KyrTestModel.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqVertex.h"

/// An edge domain of the wire kind with nothing of the wire: the chain primitives are opened to
/// the tests.
class KyrTestEdgeDomain : public KyrVqEdgeDomain {
 public:
  explicit KyrTestEdgeDomain(KyrOrxContainer* container, short location = 3)
      : KyrVqEdgeDomain(container, 1, 3, nullptr, location) {
    BindTie(new KyrOrxTie<KyrDomain>(this));
  }

  using KyrVqEdgeDomain::ChainInsertAfter;
  using KyrVqEdgeDomain::ChainInsertBefore;
  using KyrVqEdgeDomain::ChainRemove;
  using KyrVqEdgeDomain::ChainReplace;
  using KyrVqEdgeDomain::ChainReverse;
  using KyrVqEdgeDomain::GetCachedBox;
  using KyrVqEdgeDomain::SetCachedBox;

  KyrSubdBoolean IsLoop() override { return KyrSubdBooleanFalse; }
  KyrSubdBoolean IsWire() override { return KyrSubdBooleanTrue; }
  void AddCellImpl(KyrVqCell*, short) override {}
  KyrVqDomainBrdrIter* CreateBrdrIter() override { return nullptr; }

  int IsATypeOf(unsigned int code) const override {
    return KyrOrxTopologyImpl::IsTypeCodeOf(KyrOrxTopologyImpl::kWireCode, code);
  }
  unsigned int GetVolatileType() const override { return KyrOrxTopologyImpl::kWireCode; }
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override {
    return new KyrTestEdgeDomain(container);
  }
  bool _IsStreamable(int, unsigned char&) const override { return 0; }
  void Stream(KyrOrxStream&) const override {}
  void UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) override {}
  int GetType() const override { return 0; }
  int GetStaticMemoryBytes() const override { return static_cast<int>(sizeof(*this)); }
};

/// A factory with vertices 0 to 3 at (i, 0, 0) and edges on the lines between them.
class KyrVqEdgeDomainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    for (int i = 0; i < 4; ++i)
      vertices_.push_back(KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex());
  }

  /// A new domain of the wire kind.
  KyrTestEdgeDomain* NewDomain(short location = 3) {
    return new KyrTestEdgeDomain(&factory_, location);
  }

  /// An edge from vertex `from` to vertex `to` on the line from (from, 0, 0) to (to, 0, 0), with
  /// geometry orientation `orientation` (its curve then runs from `to` to `from` when -1).
  KyrVqEdge* NewEdge(int from, int to, short orientation = 1) {
    KyrVqEdge* edge = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
    const int a = orientation == 1 ? from : to;
    const int b = orientation == 1 ? to : from;
    KyrLine* line = factory_.CreateLine(KyrMathPoint(a, 0, 0), KyrMathPoint(b, 0, 0));
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(line);
    edge->SetCurve(curve, orientation);
    edge->SetStartVertex(vertices_[from], 1);
    edge->SetEndVertex(vertices_[to], 1);
    KyrPointOnEdgeCurve* pa = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* pb = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(1), curve);
    if (orientation == 1)
      edge->SetVerticesPointsOnEdgeCurve(pa, pb);
    else
      edge->SetVerticesPointsOnEdgeCurve(pb, pa);
    return edge;
  }

  static KyrEdge* Itf(KyrVqEdge* edge) { return static_cast<KyrEdge*>(edge->GetInterface()); }
  static KyrVertex* Itf(KyrVqVertex* vertex) {
    return static_cast<KyrVertex*>(vertex->GetInterface());
  }

  /// A domain holding the three edges 0-1, 1-2, 2-3 (kept in `edges_`), appended in order with
  /// orientation 1.
  KyrTestEdgeDomain* NewWireOfThree() {
    KyrTestEdgeDomain* domain = NewDomain();
    for (int i = 0; i < 3; ++i) edges_.push_back(NewEdge(i, i + 1));
    for (KyrVqEdge* edge : edges_) domain->InsertEdgeImpl(Itf(edge), 0, 1, 1, nullptr);
    return domain;
  }

  /// The model edges of the domain's uses read by index, with their orientations.
  static std::vector<std::pair<KyrVqEdge*, short>> Uses(KyrVqEdgeDomain* domain) {
    return KyrTestEdgeDomainUses::Uses(domain);
  }

  /// The bounding edges of the chain in domain order (the chain is not expanded).
  static std::vector<KyrSubdBoundingEdge*> Chain(KyrVqEdgeDomain* domain) {
    std::vector<KyrSubdBoundingEdge*> chain;
    KyrSubdBoundingEdge* first = domain->GetFirstEdgeNoExpand();
    for (KyrSubdBoundingEdge* e = first; e;) {
      chain.push_back(e);
      e = domain->GetNextEdgeInDomain(e);
      if (e == first || chain.size() > 100) break;
    }
    return chain;
  }

  /// The code of the engine internal error that `f` throws, 0 when it throws none.
  static unsigned EngineCodeOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const KyrSubdInternalError& error) {
      return error.GetId();
    }
    return 0;
  }

  KyrGeoFactory factory_;
  std::vector<KyrVqVertex*> vertices_;
  std::vector<KyrVqEdge*> edges_;
};
