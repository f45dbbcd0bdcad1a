// The split of a wire into runs of edges between its cutting vertices (where more than two
// engine vertices stand on one model vertex), the new wires made from runs, and the cut free wires
// of a body replaced by them.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayArrayBndingEdgePP.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestWireRuns.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

class KyrVqWireSplitOnCuttingsTest : public KyrTestWireRuns {};

const KyrMathPoint p0(0, 0, 0), p1(1, 0, 0), p2(2, 0, 0), p3(3, 0, 0);
const KyrMathPoint q1(1, 1, 0), q0(0, 1, 0);

struct SplitCase {
  const char* what;
  std::vector<KyrMathPoint> points;
  std::vector<KyrMathPoint> cuttings;
  unsigned char whole;
  unsigned char answer;
  std::vector<std::vector<int>> runs;
};

TEST_F(KyrVqWireSplitOnCuttingsTest, RunsEndAtTheCuttingVertices) {
  const SplitCase cases[] = {
      {"open, cut between the second and third edges", {p0, p1, p2, p3}, {p2}, 1, 1, {{1, 2}, {3}}},
      {"open, cut between the first and second edges", {p0, p1, p2, p3}, {p1}, 0, 1, {{1}, {2, 3}}},
      {"open, two cuts", {p0, p1, p2, p3}, {p1, p2}, 0, 1, {{1}, {2}, {3}}},
      // The end of the last edge is never a cutting.
      {"open, cut only at its end", {p0, p1, p2, p3}, {p3, p3}, 1, 1, {{1, 2, 3}}},
      {"open, no cut, the whole wire asked", {p0, p1, p2, p3}, {}, 1, 1, {{1, 2, 3}}},
      {"open, no cut, nothing asked", {p0, p1, p2, p3}, {}, 0, 0, {}},
      {"one edge, the whole wire asked", {p0, p1}, {}, 1, 1, {{1}}},
      {"one edge, nothing asked", {p0, p1}, {}, 0, 0, {}},
      // The run through the start vertex of a closed wire stays in one piece.
      {"closed, two cuts", {p0, p1, q1, q0, p0}, {p1, q0}, 0, 1, {{2, 3}, {4, 1}}},
      {"closed, cut only at its start", {p0, p1, q1, q0, p0}, {p0}, 1, 1, {{1, 2, 3, 4}}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.what);
    KyrGeoFactory factory;
    SetFactory(&factory);
    KyrTestBrep brep(factory);
    KyrVqWire* wire = Wire(brep, c.points);
    ASSERT_NE(wire->GetFirstEdge(), nullptr);
    for (size_t i = 0; i < c.cuttings.size(); ++i) Cut(brep, c.cuttings[i], static_cast<int>(i));
    for (const KyrMathPoint& at : c.cuttings) ASSERT_GT(brep.Vertex(at)->GetSubdVerticesCount(), 2);
    EXPECT_EQ(wire->ComputeSplitOnCuttings(&pieces_, 0, c.whole), c.answer);
    EXPECT_EQ(Runs(wire), c.runs);
    for (int i = pieces_.GetCount() - 1; i >= 0; --i) delete pieces_[i];
    pieces_.RemoveAllFrom(0);
    SetFactory(&factory_);
  }
}

// A run becomes a new wire of the body with its model edges in order, or one wire per edge; a
// null run or output is a null report and makes nothing.
TEST_F(KyrVqWireSplitOnCuttingsTest, RunsBecomeNewWires) {
  KyrVqWire* wire = Wire({p0, p1, p2, p3});
  ASSERT_NE(wire->GetFirstEdge(), nullptr);
  Cut(p2);
  ASSERT_EQ(wire->ComputeSplitOnCuttings(&pieces_, 0, 1), 1);
  ASSERT_EQ(pieces_.GetCount(), 2);
  KyrVqBody* body = brep_.Body();
  KyrVqWire* first = body->CopyAllSubdEdgesToNewWire(pieces_[0]);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->GetNbCells(), 2);
  short o1 = 0, o2 = 0;
  EXPECT_EQ(first->GetCell(1, &o1), wire->GetCell(1, &o2));
  EXPECT_EQ(o1, o2);
  EXPECT_EQ(first->GetCell(2), wire->GetCell(2));
  KyrSubdArrayVqWireP each(2);
  body->CopyEachSubdEdgeToNewWire(pieces_[0], &each);
  ASSERT_EQ(each.GetCount(), 2);
  EXPECT_EQ(each[0]->GetNbCells(), 1);
  EXPECT_EQ(each[1]->GetCell(1), wire->GetCell(2));

  KyrOrxnullHooks::Reset();
  EXPECT_EQ(body->CopyAllSubdEdgesToNewWire(nullptr), nullptr);
  body->CopyEachSubdEdgeToNewWire(pieces_[0], nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  KyrOrxnullHooks::Reset();
  // A null entry: the engine internal error, and no half-made wire stays in the factory.
  KyrSubdArrayBoundingEdgeP broken(2);
  broken.Add((*pieces_[0])[0]);
  broken.Add(nullptr);
  const int objects = factory_.Size();
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { body->CopyAllSubdEdgesToNewWire(&broken); }), 0x2000du);
  EXPECT_EQ(factory_.Size(), objects);
}

// The free wires of a body that are cut leave it, replaced by the wires of their runs (appended
// last, in run order, each with the edges of its run); an uncut wire stays the same object.
struct ColisionCase {
  const char* what;
  std::vector<KyrMathPoint> cuttings;
  std::vector<std::vector<int>> runs;  // indices of the old wire's uses; empty: not replaced
};

TEST_F(KyrVqWireSplitOnCuttingsTest, CutFreeWiresAreReplacedByTheirRuns) {
  const ColisionCase cases[] = {
      {"no cut", {}, {}},
      {"cut once", {p2}, {{1, 2}, {3}}},
      {"cut twice", {p1, p2}, {{1}, {2}, {3}}},
  };
  for (const ColisionCase& c : cases) {
    SCOPED_TRACE(c.what);
    KyrGeoFactory factory;
    SetFactory(&factory);
    KyrTestBrep brep(factory);
    KyrVqBody* body = brep.Body();
    KyrVqWire* wire = Wire(brep, {p0, p1, p2, p3});
    ASSERT_NE(wire->GetFirstEdge(), nullptr);
    for (size_t i = 0; i < c.cuttings.size(); ++i) Cut(brep, c.cuttings[i], static_cast<int>(i));
    std::vector<KyrCell*> uses;
    for (int i = 1; i <= wire->GetNbCells(); ++i) uses.push_back(wire->GetCell(i));
    std::vector<KyrDomain*> before;
    for (int d = 1; d <= body->GetNbDomains(); ++d) before.push_back(body->GetDomain(d));
    KyrDomain* old = static_cast<KyrDomain*>(wire->GetInterface());

    EXPECT_EQ(OwedMemberMetBy([&] { body->CheckFreeWireColisionFaces(nullptr, nullptr); }), "");

    std::vector<KyrDomain*> after;
    for (int d = 1; d <= body->GetNbDomains(); ++d) after.push_back(body->GetDomain(d));
    if (c.runs.empty()) {
      EXPECT_EQ(after, before);
    } else {
      // The spurs that cut the wire have one edge each: they stay, in their order.
      std::vector<KyrDomain*> kept(before);
      kept.erase(kept.begin());
      ASSERT_EQ(after.size(), kept.size() + c.runs.size());
      EXPECT_EQ(std::vector<KyrDomain*>(after.begin(), after.begin() + kept.size()), kept);
      for (size_t r = 0; r < c.runs.size(); ++r) {
        SCOPED_TRACE(r);
        KyrDomain* piece = after[kept.size() + r];
        EXPECT_NE(piece, old);
        short location = 0;
        body->GetDomain(static_cast<int>(kept.size() + r + 1), &location);
        EXPECT_EQ(location, 3);
        KyrVqDomain* vq = KyrOrxTopologyImpl::GetImplementVqDomain(piece);
        ASSERT_NE(vq, nullptr);
        ASSERT_EQ(vq->GetNbCellUses(), static_cast<int>(c.runs[r].size()));
        for (size_t k = 0; k < c.runs[r].size(); ++k)
          EXPECT_EQ(vq->GetCell(static_cast<int>(k) + 1), uses[c.runs[r][k] - 1]);
      }
    }
    SetFactory(&factory_);
  }
}

// A free wire without engine edges (an empty wire) has no first and last edge to split from:
// the check meets the engine internal error, which reaches its caller. Nothing is half done: the
// cut wire before it is neither removed nor are its pieces left in the factory, and the
// vertices activated in the faces are dissolved again.
TEST_F(KyrVqWireSplitOnCuttingsTest, AWireWithoutEngineEdgesStopsTheCheckAndChangesNothing) {
  KyrVqBody* body = brep_.Body();
  KyrTestBrep::FaceWithVertex inFace = brep_.MakeVertexInFace();
  KyrVqShell* shell = body->CreateShellInContainer(3);
  shell->AddCellImpl(inFace.face, 1);
  body->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  KyrVqWire* cut = Wire({p0, p1, p2, p3});
  Cut(p2);
  KyrVqWire* empty = body->CreateWireInContainer();
  body->AddDomain(static_cast<KyrDomain*>(empty->GetInterface()), 3);
  ASSERT_EQ(empty->GetFirstEdge(), nullptr);
  std::vector<KyrDomain*> before;
  for (int d = 1; d <= body->GetNbDomains(); ++d) before.push_back(body->GetDomain(d));
  const int objects = factory_.Size();

  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { body->CheckFreeWireColisionFaces(nullptr, nullptr); }),
            0x2000du);

  std::vector<KyrDomain*> after;
  for (int d = 1; d <= body->GetNbDomains(); ++d) after.push_back(body->GetDomain(d));
  EXPECT_EQ(after, before);
  EXPECT_EQ(cut->GetNbCells(), 3);
  EXPECT_EQ(factory_.Size(), objects);
  EXPECT_EQ(inFace.domain->RetrieveSubdVIF(), nullptr);
}

// Missing arguments of the split are null reports and make nothing.
TEST_F(KyrVqWireSplitOnCuttingsTest, SplitWithoutWireOrOutputMakesNothing) {
  KyrVqWire* wire = Wire({p0, p1, p2});
  Cut(p1);
  KyrSubdArrayVqWireP made(2);
  KyrOrxnullHooks::Reset();
  EXPECT_FALSE(brep_.Body()->SplitWireOnCuttings(nullptr, &made, 0));
  EXPECT_FALSE(brep_.Body()->SplitWireOnCuttings(wire, nullptr, 0));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(made.GetCount(), 0);
  EXPECT_TRUE(brep_.Body()->SplitWireOnCuttings(wire, &made, 0));
  EXPECT_EQ(made.GetCount(), 2);
}

}  // namespace

namespace {

// One new wire per edge of a wire, each with the edge's orientation there: a one-edge wire makes
// nothing; of a three-edge wire whose middle edge is closed (one vertex at both ends), the closed
// edge is skipped unless it is to be kept. Null arguments are null reports.
TEST_F(KyrVqWireSplitOnCuttingsTest, SplitWireForEachEdge_OneWirePerEdgeSkippingClosedOnes) {
  KyrVqBody* body = brep_.Body();
  KyrSubdArrayVqWireP made(4);
  KyrVqWire* single = Wire({p0, p1});
  EXPECT_FALSE(body->SplitWireForEachEdge(single, &made, 1));
  EXPECT_EQ(made.GetCount(), 0);

  KyrVqEdge* loop = brep_.Edge(q0, q1);
  loop->SetEndVertex(brep_.Vertex(q0), 1);
  KyrVqWire* wire = body->CreateWireInContainer();
  wire->AddCellImpl(brep_.Edge(p2, q0), -1);
  wire->AddCellImpl(loop, 1);
  wire->AddCellImpl(brep_.Edge(q0, p3), 1);
  ASSERT_EQ(wire->GetNbCells(), 3);
  for (const bool keepClosed : {false, true}) {
    SCOPED_TRACE(keepClosed ? "closed edges kept" : "closed edges skipped");
    made.RemoveAllFrom(0);
    EXPECT_TRUE(body->SplitWireForEachEdge(wire, &made, keepClosed ? 1 : 0));
    std::vector<int> uses = {1, 3};
    if (keepClosed) uses = {1, 2, 3};
    ASSERT_EQ(made.GetCount(), static_cast<int>(uses.size()));
    for (int k = 0; k < made.GetCount(); ++k) {
      ASSERT_EQ(made[k]->GetNbCells(), 1);
      short madeOrientation = 0, wireOrientation = 0;
      EXPECT_EQ(made[k]->GetCell(1, &madeOrientation), wire->GetCell(uses[k], &wireOrientation));
      EXPECT_EQ(madeOrientation, wireOrientation);
    }
  }

  KyrOrxnullHooks::Reset();
  EXPECT_FALSE(body->SplitWireForEachEdge(nullptr, &made, 1));
  EXPECT_FALSE(body->SplitWireForEachEdge(wire, nullptr, 1));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  KyrOrxnullHooks::Reset();
}

// The gap test compares the squared distance of the two limits: for limits 0.1 apart, a value of
// 0.01 (the square of their distance) is not above it, so there is a gap; a value a little
// above it closes the gap. A missing limit is an internal error.
TEST_F(KyrVqWireSplitOnCuttingsTest, CreateGap_ComparesTheSquaredDistance) {
  KyrVqWire* wire = Wire({p0, KyrMathPoint(0.1, 0, 0)});
  KyrSubdBoundingEdge* edge = wire->GetFirstEdge();
  ASSERT_NE(edge, nullptr);
  double value = 0.01;
  EXPECT_EQ(wire->CreateGap(nullptr, value, edge->GetEnd(), edge->GetStart()), KyrSubdBooleanTrue);
  value = 0.0101;
  EXPECT_EQ(wire->CreateGap(nullptr, value, edge->GetEnd(), edge->GetStart()), KyrSubdBooleanFalse);
  EXPECT_EQ(
      KyrTestModel::SubdCodeOf([&] { wire->CreateGap(nullptr, value, nullptr, edge->GetStart()); }),
      0x2000du);
  // A live limit without its point is the same internal error, on either side.
  KyrSubdBoundingVertex bare{0};
  ASSERT_EQ(bare.GetPOEC(), nullptr);
  EXPECT_EQ(
      KyrTestModel::SubdCodeOf([&] { wire->CreateGap(nullptr, value, &bare, edge->GetStart()); }),
      0x2000du);
  EXPECT_EQ(
      KyrTestModel::SubdCodeOf([&] { wire->CreateGap(nullptr, value, edge->GetEnd(), &bare); }),
      0x2000du);
}

}  // namespace
