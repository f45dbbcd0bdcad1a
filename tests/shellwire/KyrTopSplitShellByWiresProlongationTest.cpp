// The split of a shell by wires whose free end is prolonged: the prolongation is cut back at the
// first wire it crosses, so that only the pieces up to that wire split the shell.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrExtrapolTool.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPLine.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopSplitShellByWiresOlderLayDownFixture.h"
#include "KyrTopSplitShellByWiresOrx.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

// Prolongs the laid-down wire that ends at `from` by one straight edge to `to`, as a wire of its
// own in the laid-down body. A prolongation that lands on an edge of the face's border (`border`,
// at the parameter `onBorder` of its curve) also cuts that edge there at its end vertex. A
// `reversed` prolongation runs from `to` and ends on the laid-down wire.
class ProlongingTool : public KyrExtrapolTool {
 public:
  ProlongingTool(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* surfacic, KyrVqFace* face,
                 const KyrMathPoint& from, const KyrMathPoint& to, KyrVqEdge* border = nullptr,
                 double onBorder = 0, bool reversed = false)
      : KyrExtrapolTool(factory, data),
        surfacic_(surfacic),
        face_(face),
        from_(from),
        to_(to),
        border_(border),
        onBorder_(onBorder),
        reversed_(reversed) {}
  KyrBody* Extrapolate(KyrBody* laidDown, KyrOrxJournalList*, int) override {
    KyrVqBody* laid = KyrOrxTopologyImpl::GetImplementVqBody(laidDown);
    KyrVqVertex* start = laid ? EndAt(laid) : nullptr;
    if (!start) return nullptr;
    KyrGeoFactory* factory = GetFactory();
    // The extrapolated body holds the laid-down wires themselves and the prolongation.
    KyrBody* extrapolated = factory->CreateBody(1, "");
    KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(extrapolated);
    {
      KyrVqBodyIterator it(laid);
      while (KyrVqWire* wire = it.NextWire())
        body->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    }
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(body->CreateEdge());
    // The prolongation runs on the face's plane, along a p-line of it, and lies in the face.
    const KyrMathPoint& a = reversed_ ? to_ : from_;
    const KyrMathPoint& b = reversed_ ? from_ : to_;
    KyrPLine* line = factory->CreatePLine(face_->GetSurface(), KyrSurParam(a.GetX(), a.GetY()),
                                          KyrSurParam(b.GetX(), b.GetY()));
    KyrEdgeCurve* curve = factory->CreateEdgeCurve(line);
    edge->SetCurve(curve, 1);
    KyrVqVertex* end = KyrOrxTopologyImpl::GetImplementVqVertex(body->CreateVertex());
    end->SetPoint(factory->CreateMacroPoint(), 1);
    edge->SetStartVertex(reversed_ ? end : start, 1);
    edge->SetEndVertex(reversed_ ? start : end, 1);
    KyrPointOnEdgeCurve* p0 = factory->CreatePointOnEdgeCurve(line, KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* p1 = factory->CreatePointOnEdgeCurve(line, KyrCrvParam(1), curve);
    edge->SetVerticesPointsOnEdgeCurve(p0, p1);
    KyrPointOnEdgeCurve* atWire = reversed_ ? p1 : p0;
    KyrPointOnEdgeCurve* atEnd = reversed_ ? p0 : p1;
    if (auto* macro = dynamic_cast<KyrMacroPoint*>(start->GetPoint())) macro->AddPoint(atWire);
    static_cast<KyrMacroPoint*>(end->GetPoint())->AddPoint(atEnd);
    KyrTopData data;
    GetTopData(data);
    KyrTopologicalOperator* toolbox =
        KyrCreateTopologicalOperator(factory, &data, extrapolated, nullptr);
    toolbox->SetCutting(static_cast<KyrFace*>(face_->GetInterface()),
                        static_cast<KyrEdge*>(edge->GetInterface()), line);
    if (border_) {
      KyrEdgeCurve* borderCurve = border_->GetCurve();
      KyrPointOnEdgeCurve* landing = factory->CreatePointOnEdgeCurve(
          borderCurve->GetCurve(1), KyrCrvParam(onBorder_), borderCurve);
      toolbox->SetCutting(static_cast<KyrFace*>(face_->GetInterface()),
                          static_cast<KyrEdge*>(border_->GetInterface()), 1,
                          static_cast<KyrVertex*>(end->GetInterface()), landing, nullptr);
    }
    toolbox->Release();
    KyrVqWire* wire = body->CreateWireInContainer();
    wire->AddCellImpl(edge, 1);
    body->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return extrapolated;
  }
  void GetSurfacicBody(KyrBody*& body) override { body = surfacic_; }
  KyrExtrapolTool* Clone() override {
    KyrTopData data;
    GetTopData(data);
    return new ProlongingTool(GetFactory(), &data, surfacic_, face_, from_, to_, border_, onBorder_,
                              reversed_);
  }
  void ReservedOperation() override {}
  void SetVertices(const KyrListPtrKyrVertex&) override {}
  void SetRemergeMode(int) override {}

 private:
  // The end vertex of a wire of `body` at `from_`.
  KyrVqVertex* EndAt(KyrVqBody* body) const {
    KyrVqBodyIterator it(body);
    while (KyrVqWire* wire = it.NextWire())
      for (KyrVqVertex* vertex : {wire->GetStartVertex(), wire->GetEndVertex()})
        if (vertex && vertex->GetPoint() &&
            vertex->GetPoint()->GetMathPoint().DistanceTo(from_) < 1e-9)
          return vertex;
    return nullptr;
  }

  KyrBody* surfacic_;
  KyrVqFace* face_;
  KyrMathPoint from_, to_;
  KyrVqEdge* border_;
  double onBorder_;
  bool reversed_;
};

class KyrTopSplitShellByWiresProlongationTest
    : public KyrTopSplitShellByWiresOlderLayDownFixture {};

// The unit square of z = 0 in a shell of its own, wire A from its side x = 0 at (0, 0.5) to the
// free end (0.3, 0.5) (from the free end to the side when `aReversed`), wire B across the square
// along x = 0.6, and the operator that splits the square by both wires (held until the test
// releases it).
struct SquareCrossedByTwoWires {
  SquareCrossedByTwoWires(KyrGeoFactory& factory, KyrTopData* data, bool aReversed = false)
      : skin(factory), a(factory), b(factory) {
    face = KyrTopSplitShellByWiresOlderLayDownFixture::Square(skin);
    for (auto& [brep, from, to] : {std::tuple<KyrTestBrep&, KyrMathPoint, KyrMathPoint>{
                                       a, aReversed ? freeEnd : KyrMathPoint(0, 0.5, 0),
                                       aReversed ? KyrMathPoint(0, 0.5, 0) : freeEnd},
                                   std::tuple<KyrTestBrep&, KyrMathPoint, KyrMathPoint>{
                                       b, KyrMathPoint(0.6, 0, 0), KyrMathPoint(0.6, 1, 0)}}) {
      KyrVqWire* wire = brep.Body()->CreateWireInContainer();
      wire->AddCellImpl(brep.Edge(from, to), 1);
      brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    }
    KyrListPtrKyrBody wires;
    wires.Append(a.BodyItf());
    wires.Append(b.BodyItf());
    op = KyrCreateSplitShellByWires(&factory, data, wires, skin.BodyItf());
  }
  KyrTestBrep skin, a, b;
  KyrVqFace* face = nullptr;
  const KyrMathPoint freeEnd{0.3, 0.5, 0};
  KyrTopSplitShellByWires* op = nullptr;
};

// The least and greatest y and the least x of the vertices of the edges of `face`'s loops.
struct VertexSpan {
  double low = 2, high = -1, left = 2;
};
VertexSpan SpanOf(KyrVqFace* face) {
  VertexSpan span;
  for (KyrVqLoop* loop : KyrTestBrep::Loops(face))
    for (int e = 1; e <= loop->GetNbCellUses(); ++e) {
      auto* edge = dynamic_cast<KyrVqEdge*>(loop->GetCellImpl(e));
      KyrVqVertex *start = nullptr, *end = nullptr;
      if (edge) edge->GetVerticesImpl(&start, &end);
      for (KyrVqVertex* vertex : {start, end}) {
        if (!vertex) continue;
        const KyrMathPoint p = vertex->GetPoint()->GetMathPoint();
        span.low = std::min(span.low, p.GetY());
        span.high = std::max(span.high, p.GetY());
        span.left = std::min(span.left, p.GetX());
      }
    }
  return span;
}

// The unit square of z = 0 split by wire A from its side x = 0 to (0.3, 0.5), whose free end is
// prolonged to the side x = 1, and by wire B across the square along x = 0.6. The prolongation
// is cut back at B: it splits only the part left of B, which gives three pieces, and the square
// right of B stays whole.
TEST_F(KyrTopSplitShellByWiresProlongationTest, TheProlongationEndsAtTheFirstCrossedWire) {
  SquareCrossedByTwoWires square(factory_, &data_);
  KyrTopSplitShellByWires* op = square.op;
  ASSERT_NE(op, nullptr);
  ProlongingTool tool(&factory_, &data_, square.skin.BodyItf(), square.face, square.freeEnd,
                      KyrMathPoint(1, 0.5, 0));
  op->SetExtrapolTool(static_cast<KyrExtrapolTool*>(&tool));
  ASSERT_EQ(
      static_cast<KyrTopSplitShellByWiresOrx*>(op)->GetStopExtrapolationsAtFirstIntersection(), 1);
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetNbDomains(), 3);
  // The piece right of B is the one shell with a face reaching x = 1 over the whole height.
  int wholeRight = 0;
  for (int i = 1; i <= result->GetNbDomains(); ++i) {
    auto* vq =
        dynamic_cast<KyrVqShell*>(KyrOrxTopologyImpl::GetImplementVqDomain(result->GetDomain(i)));
    ASSERT_NE(vq, nullptr);
    ASSERT_EQ(vq->GetNbFaces(), 1);
    const VertexSpan span = SpanOf(vq->GetFaceImpl(1));
    if (span.left > 0.5 && span.low < 1e-9 && span.high > 1 - 1e-9) ++wholeRight;
  }
  EXPECT_EQ(wholeRight, 1);
  op->Release();
}

// The prolongation of wire A cut back at B, whichever way A and its prolongation run: the
// prolongation that starts at A's free end continues A's end on its side 0, one that ends there
// on its side 1, and either is cut at B by the codes of A's ends (three shells, the square right
// of B whole), at the level that codes the wires and at the older one that grows the selection
// from the laid-down edges.
TEST_F(KyrTopSplitShellByWiresProlongationTest, EitherWayTheProlongationEndsAtTheFirstCrossedWire) {
  struct Row {
    const char* name;
    bool aReversed, prolongationReversed;
  };
  const Row rows[] = {{"AlongAFromItsEnd", false, false},
                      {"EndingOnTheEndOfA", false, true},
                      {"FromTheStartOfA", true, false},
                      {"EndingOnTheStartOfA", true, true}};
  for (const int level : {KyrOrxVersionLevel_SSBW_CompleteSelectionInsideWeb_NewVersion,
                          KyrOrxVersionLevel_SSBW_CompleteSelectionInsideWeb_NewVersion - 1}) {
    configuration_->SetOrxLevel("", level);
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + " at level " + std::to_string(level));
      ForgetOwedMembersMet();
      SquareCrossedByTwoWires square(factory_, &data_, row.aReversed);
      KyrTopSplitShellByWires* op = square.op;
      ASSERT_NE(op, nullptr);
      ProlongingTool tool(&factory_, &data_, square.skin.BodyItf(), square.face, square.freeEnd,
                          KyrMathPoint(1, 0.5, 0), nullptr, 0, row.prolongationReversed);
      op->SetExtrapolTool(static_cast<KyrExtrapolTool*>(&tool));
      EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
      KyrBody* result = op->GetResult();
      EXPECT_EQ(result ? result->GetNbDomains() : 0, 3);
      int wholeRight = 0;
      for (int i = 1; result && i <= result->GetNbDomains(); ++i) {
        auto* vq = dynamic_cast<KyrVqShell*>(
            KyrOrxTopologyImpl::GetImplementVqDomain(result->GetDomain(i)));
        ASSERT_NE(vq, nullptr);
        ASSERT_EQ(vq->GetNbFaces(), 1);
        const VertexSpan span = SpanOf(vq->GetFaceImpl(1));
        if (span.left > 0.5 && span.low < 1e-9 && span.high > 1 - 1e-9) ++wholeRight;
      }
      EXPECT_EQ(wholeRight, 1);
      op->Release();
    }
  }
}

// The unit square split by wire A from (0, 0.5) to (0.3, 0.5) prolonged to (x, 0.5), and by wire
// B along x = 0.6, with the stop at the first crossed wire off. A prolongation that lands on the
// side x = 1, exactly or within the resolution of it from inside or outside, and that the tool
// cuts into that side, parts the square into four; one that ends inside the square, or that runs
// past its side, leaves a free end and the face's decomposition meets the dead end; so does one
// that ends on the side without the tool cutting the side there, since only the tool says where
// its prolongation cuts the border.
TEST_F(KyrTopSplitShellByWiresProlongationTest, ALandingOnTheBorderJoinsIt_AFreeEndIsAnImpasse) {
  const double r = factory_.GetResolution();
  struct Row {
    const char* name;
    double x;    // where the prolongation ends, along y = 0.5
    bool lands;  // the tool cuts the side x = 1 at the prolongation's end
    const char* stop;
    int shells;
  };
  const Row rows[] = {
      {"ExactlyOnTheBorder", 1.0, true, "", 4},
      {"WithinTheResolutionInside", 1.0 - 0.4 * r, true, "", 4},
      {"WithinTheResolutionOutside", 1.0 + 0.4 * r, true, "", 4},
      {"OnTheBorderNotCutByTheTool", 1.0, false, "Impasse", 0},
      {"InsideBeforeTheCrossedWire", 0.55, false, "Impasse", 0},
      {"InsideAfterTheCrossedWire", 0.8, false, "Impasse", 0},
      {"PastTheBorder", 1.2, false, "Impasse", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    SquareCrossedByTwoWires square(factory_, &data_);
    KyrTopSplitShellByWires* op = square.op;
    ASSERT_NE(op, nullptr);
    // The side x = 1 runs on its curve from (1, 0) at parameter 0 to (1, 1) at parameter 1.
    KyrVqEdge* side = square.skin.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
    ProlongingTool tool(&factory_, &data_, square.skin.BodyItf(), square.face, square.freeEnd,
                        KyrMathPoint(row.x, 0.5, 0), row.lands ? side : nullptr, 0.5);
    op->SetExtrapolTool(static_cast<KyrExtrapolTool*>(&tool));
    op->SetStopExtrapolationsAtFirstIntersection(0);
    EXPECT_EQ(RunStopOf([&] { op->Run(); }), row.stop);
    KyrBody* result = op->GetResult();
    EXPECT_EQ(result ? result->GetNbDomains() : 0, row.shells);
    // Each piece is a quarter of the square: one face whose corners span half of each side.
    for (int i = 1; result && i <= result->GetNbDomains(); ++i) {
      auto* vq =
          dynamic_cast<KyrVqShell*>(KyrOrxTopologyImpl::GetImplementVqDomain(result->GetDomain(i)));
      ASSERT_NE(vq, nullptr);
      ASSERT_EQ(vq->GetNbFaces(), 1);
      const VertexSpan span = SpanOf(vq->GetFaceImpl(1));
      EXPECT_NEAR(span.high - span.low, 0.5, 1e-9) << "shell " << i;
    }
    op->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

}  // namespace

namespace {

// Counts what the split asks of its tool (its clones count into the same place) and prolongs
// nothing.
struct ToolCalls {
  int extrapolations = 0;
  int vertexLists = 0;
  int vertices = 0;
};
class WatchingTool : public KyrExtrapolTool {
 public:
  WatchingTool(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* surfacic,
               ToolCalls* calls)
      : KyrExtrapolTool(factory, data), surfacic_(surfacic), calls_(calls) {}
  KyrBody* Extrapolate(KyrBody*, KyrOrxJournalList*, int) override {
    ++calls_->extrapolations;
    return nullptr;
  }
  void GetSurfacicBody(KyrBody*& body) override { body = surfacic_; }
  KyrExtrapolTool* Clone() override {
    KyrTopData data;
    GetTopData(data);
    return new WatchingTool(GetFactory(), &data, surfacic_, calls_);
  }
  void ReservedOperation() override {}
  void SetVertices(const KyrListPtrKyrVertex& vertices) override {
    ++calls_->vertexLists;
    calls_->vertices = vertices.Size();
  }
  void SetRemergeMode(int) override {}

 private:
  KyrBody* surfacic_;
  ToolCalls* calls_;
};

// The wire ends off the free boundary of the split shell are handed to the tool: a wire floating
// inside the unit square gives both its ends, and the tool is asked once to prolong; one from a
// side to inside gives its inner end; one from side to side gives none and the tool is not asked.
TEST_F(KyrTopSplitShellByWiresProlongationTest, OnlyTheWireEndsOffTheBorderGoToTheTool) {
  struct Row {
    const char* name;
    KyrMathPoint from, to;
    int extrapolations;
    int vertices;
  };
  const Row rows[] = {
      {"floating inside", {0.2, 0.5, 0}, {0.8, 0.5, 0}, 1, 2},
      {"from a side to inside", {0, 0.5, 0}, {0.6, 0.5, 0}, 1, 1},
      {"from side to side", {0, 0.5, 0}, {1, 0.5, 0}, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrTestBrep skin(factory_), wires(factory_);
    KyrVqFace* face = skin.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqShell* shell = skin.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    skin.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    KyrVqWire* wire = wires.Body()->CreateWireInContainer();
    wire->AddCellImpl(wires.Edge(row.from, row.to), 1);
    wires.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    KyrListPtrKyrBody list;
    list.Append(wires.BodyItf());
    KyrTopSplitShellByWires* op =
        KyrCreateSplitShellByWires(&factory_, &data_, list, skin.BodyItf());
    ASSERT_NE(op, nullptr);
    ToolCalls calls;
    WatchingTool tool(&factory_, &data_, skin.BodyItf(), &calls);
    op->SetExtrapolTool(static_cast<KyrExtrapolTool*>(&tool));
    RunStopOf([&] { op->Run(); });
    EXPECT_EQ(calls.extrapolations, row.extrapolations);
    EXPECT_EQ(calls.vertexLists, row.extrapolations);
    EXPECT_EQ(calls.vertices, row.vertices);
    op->Release();
  }
}

}  // namespace
