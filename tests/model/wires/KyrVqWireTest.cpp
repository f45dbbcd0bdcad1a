// The wire: a new wire, the locations it accepts, its border iterator, its extremities,
// inversion, concatenation, the closure vertex of a closed wire, its upward links to a volume
// and its public interface.
//
// The wires are made of edges on lines between the corners of the unit square of the plane z = 0
// (p0 = (0,0,0), p1 = (1,0,0), p2 = (1,1,0), p3 = (0,1,0)); each edge runs on its own line from
// parameter 0 to parameter 1.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoClean.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrLocation.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxDebug.h"
#include "KyrOrxem.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVolume.h"
#include "model/KyrTestFreezeErrors.h"
#include "KyrTestModel.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"
#include "KyrVqWireBrdrIter.h"
#include "KyrVq_FREEZE.h"
#include "KyrWire.h"

namespace {
using KyrTestModel::CodeOf;
using KyrTestModel::Make;

/// One use of an edge: the index of the edge in the fixture and its orientation.
struct Use {
  int edge;
  short orientation;
  bool operator==(const Use& other) const {
    return edge == other.edge && orientation == other.orientation;
  }
};

void PrintTo(const Use& use, std::ostream* os) {
  *os << "(E" << use.edge << ", " << use.orientation << ")";
}

using KyrTestModel::SubdCodeOf;

class KyrVqWireTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    const KyrMathPoint corners[4] = {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0),
                                     KyrMathPoint(1, 1, 0), KyrMathPoint(0, 1, 0)};
    for (const KyrMathPoint& corner : corners) {
      points_.push_back(corner);
      vertices_.push_back(Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex());
    }
  }

  /// A new edge on the line from corner `from` to corner `to`, between their vertices, with
  /// its points at the line's parameters 0 and 1 (when engine vertices can rest on points);
  /// `orientation` -1 puts it on the line from `to` to `from` run backwards. Answers its index
  /// in edges_.
  int NewEdge(int from, int to, short orientation = 1) {
    KyrVqEdge* edge = Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
    const int a = orientation == 1 ? from : to;
    const int b = orientation == 1 ? to : from;
    KyrLine* line = factory_.CreateLine(points_[a], points_[b]);
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(line);
    edge->SetCurve(curve, orientation);
    edge->SetStartVertex(vertices_[from], 1);
    edge->SetEndVertex(vertices_[to], 1);
    KyrPointOnEdgeCurve* p0 = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(0.0), curve);
    KyrPointOnEdgeCurve* p1 = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(1.0), curve);
    if (orientation == 1)
      edge->SetVerticesPointsOnEdgeCurve(p0, p1);
    else
      edge->SetVerticesPointsOnEdgeCurve(p1, p0);
    edges_.push_back(edge);
    return static_cast<int>(edges_.size()) - 1;
  }
  KyrVqWire* NewWire() { return Make(factory_, &KyrVqWire::CreationOrx)->CastToWire(); }
  /// A wire with the uses `uses` appended in order.
  KyrVqWire* WireOf(const std::vector<Use>& uses) {
    KyrVqWire* wire = NewWire();
    for (const Use& use : uses) wire->AddCellImpl(edges_[use.edge], use.orientation);
    return wire;
  }
  /// The open wire p0 -> p1 -> p2 -> p3 whose middle edge runs from p2 to p1 and is used
  /// backwards: (E0, +1), (E1, -1), (E2, +1).
  KyrVqWire* OpenWire() {
    NewEdge(0, 1);
    NewEdge(2, 1);
    NewEdge(2, 3);
    return WireOf({{0, 1}, {1, -1}, {2, 1}});
  }
  /// The closed wire around the square: (E0..E3, +1), E3 from p3 back to p0.
  KyrVqWire* ClosedWire() {
    for (int i = 0; i < 4; ++i) NewEdge(i, (i + 1) % 4);
    return WireOf({{0, 1}, {1, 1}, {2, 1}, {3, 1}});
  }

  int IndexOf(KyrCell* cell) const {
    for (std::size_t i = 0; i < edges_.size(); ++i)
      if (edges_[i]->GetInterface() == cell) return static_cast<int>(i);
    return -1;
  }
  /// The uses as the border iterator gives them.
  std::vector<Use> IteratedUses(KyrVqWire* wire) const {
    std::vector<Use> uses;
    std::unique_ptr<KyrVqDomainBrdrIter> it(wire->CreateBrdrIter());
    short orientation = 0;
    while (KyrCell* cell = it->Next(&orientation)) uses.push_back({IndexOf(cell), orientation});
    EXPECT_EQ(orientation, 2);
    return uses;
  }
  /// The uses as the index queries give them.
  std::vector<Use> IndexedUses(KyrVqWire* wire) const {
    std::vector<Use> uses;
    for (int i = 1; i <= wire->GetNbCells(); ++i) {
      short orientation = 0;
      KyrCell* cell = wire->GetCell(i, &orientation);
      uses.push_back({IndexOf(cell), orientation});
    }
    return uses;
  }
  static KyrVertex* Itf(KyrVqVertex* vertex) {
    return static_cast<KyrVertex*>(vertex->GetInterface());
  }

  KyrGeoFactory factory_;
  std::vector<KyrMathPoint> points_;
  std::vector<KyrVqVertex*> vertices_;
  std::vector<KyrVqEdge*> edges_;
};

TEST_F(KyrVqWireTest, NewWire_IsEmptyAtLocation10AndItsIteratorEndsAtOnce) {
  KyrVqWire* wire = NewWire();
  EXPECT_EQ(wire->GetLocation(), KyrLocationUnknown);
  EXPECT_EQ(wire->GetNbCells(), 0);
  EXPECT_EQ(wire->GetType(), 502);
  EXPECT_EQ(wire->GetDependencyDimension(), 2);
  EXPECT_EQ(wire->IsLoop(), KyrSubdBooleanFalse);
  EXPECT_EQ(wire->IsWire(), KyrSubdBooleanTrue);
  EXPECT_EQ(wire->RetrieveFace(), nullptr);
  EXPECT_EQ(wire->RetrieveSurface(), nullptr);
  EXPECT_EQ(wire->GetSubdVolume(), nullptr);
  std::unique_ptr<KyrVqDomainBrdrIter> it(wire->CreateBrdrIter());
  ASSERT_NE(it, nullptr);
  EXPECT_FALSE(it->GivesGeometry());
  for (int step = 0; step < 2; ++step) {
    short orientation = 0;
    EXPECT_EQ(it->Next(&orientation), nullptr);
    EXPECT_EQ(orientation, 2);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

struct LocationCase {
  const char* name;
  short location;
  int code;  // 0 when accepted
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const LocationCase& row, std::ostream* os) { *os << row.name; }

class KyrVqWireSetTest : public KyrVqWireTest,
                         public ::testing::WithParamInterface<LocationCase> {};

TEST_P(KyrVqWireSetTest, Set_AcceptsFullIn3DAndUnknownOnly) {
  const LocationCase& c = GetParam();
  KyrVqWire* wire = NewWire();
  EXPECT_EQ(CodeOf([&] { wire->Set(nullptr, c.location); }), c.code);
  EXPECT_EQ(wire->GetLocation(), c.code ? static_cast<short>(KyrLocationUnknown) : c.location);
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrVqWireSetTest,
                         ::testing::Values(LocationCase{"Full", KyrLocationFull, 0},
                                           LocationCase{"In3DSpace", KyrLocationIn3DSpace, 0},
                                           LocationCase{"Unknown", KyrLocationUnknown, 0},
                                           LocationCase{"Outer", KyrLocationOuter, 0x2000d},
                                           LocationCase{"Inner", KyrLocationInner, 0x2000d},
                                           LocationCase{"In2DSpace", KyrLocationIn2DSpace, 0x2000d},
                                           LocationCase{"Neutral", KyrLocationNeutral, 0x2000d}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrVqWireTest, SetOuter_IsAcceptedForALoop) {
  KyrVqLoop* loop = Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
  EXPECT_EQ(CodeOf([&] { loop->Set(nullptr, KyrLocationOuter); }), 0);
  EXPECT_EQ(loop->GetLocation(), KyrLocationOuter);
}

TEST_F(KyrVqWireTest, Uses_IteratorAndIndexGiveEachUseWithItsOrientation) {
  KyrVqWire* wire = OpenWire();
  const std::vector<Use> expected = {{0, 1}, {1, -1}, {2, 1}};
  EXPECT_EQ(wire->GetNbCells(), 3);
  EXPECT_EQ(IteratedUses(wire), expected);
  EXPECT_EQ(IndexedUses(wire), expected);

  // A clone of the iterator goes on from where the original stands; a reset starts again.
  std::unique_ptr<KyrVqDomainBrdrIter> it(wire->CreateBrdrIter());
  EXPECT_EQ(IndexOf(it->Next()), 0);
  std::unique_ptr<KyrVqDomainBrdrIter> copy(it->Clone());
  EXPECT_EQ(IndexOf(copy->Next()), 1);
  EXPECT_EQ(IndexOf(it->Next()), 1);
  it->Reset();
  EXPECT_EQ(IndexOf(it->Next()), 0);
}

TEST_F(KyrVqWireTest, Uses_OfAnEdgeRunningAgainstItsCurveKeepTheEdgesDirection) {
  NewEdge(0, 1, -1);
  NewEdge(1, 2, -1);
  KyrVqWire* wire = WireOf({{0, 1}, {1, -1}});
  const std::vector<Use> expected = {{0, 1}, {1, -1}};
  EXPECT_EQ(IteratedUses(wire), expected);
  EXPECT_EQ(IndexedUses(wire), expected);
}

TEST_F(KyrVqWireTest, AddCellImpl_OfAVertexIsANullReportAndAddsNothing) {
  KyrVqWire* wire = NewWire();
  wire->AddCellImpl(vertices_[0], 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  wire->AddCellImpl(nullptr, 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_EQ(wire->GetNbCells(), 0);
}

TEST_F(KyrVqWireTest, Extremities_FollowTheWiresDirection) {
  KyrVqWire* wire = OpenWire();
  EXPECT_FALSE(wire->IsClosed());
  EXPECT_EQ(wire->GetStartVertex(), vertices_[0]);
  EXPECT_EQ(wire->GetEndVertex(), vertices_[3]);
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  wire->GetExtremities(&start, &end, nullptr, nullptr);
  EXPECT_EQ(start, Itf(vertices_[0]));
  EXPECT_EQ(end, Itf(vertices_[3]));
  // Any output may be left out.
  wire->GetExtremities(nullptr, &end, nullptr, nullptr);
  EXPECT_EQ(end, Itf(vertices_[3]));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  KyrMathVector startTangent;
  KyrMathVector endTangent;
  EXPECT_EQ(wire->GetStartVertex(&startTangent), vertices_[0]);
  EXPECT_EQ(wire->GetEndVertex(&endTangent), vertices_[3]);
  EXPECT_EQ(startTangent, KyrMathVector(1, 0, 0));
  EXPECT_EQ(endTangent, KyrMathVector(-1, 0, 0));

  KyrMathVector t0;
  KyrMathVector t1;
  wire->GetExtremities(&start, &end, &t0, &t1);
  EXPECT_EQ(start, Itf(vertices_[0]));
  EXPECT_EQ(end, Itf(vertices_[3]));
  EXPECT_EQ(t0, startTangent);
  EXPECT_EQ(t1, endTangent);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqWireTest, Extremities_OfOneEdgeUsedBackwardsStartAtItsEnd) {
  NewEdge(0, 1);
  KyrVqWire* wire = WireOf({{0, -1}});
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  wire->GetExtremities(&start, &end, nullptr, nullptr);
  EXPECT_EQ(start, Itf(vertices_[1]));
  EXPECT_EQ(end, Itf(vertices_[0]));
  KyrMathVector t0;
  KyrMathVector t1;
  wire->GetExtremities(&start, &end, &t0, &t1);
  EXPECT_EQ(t0, KyrMathVector(-1, 0, 0));
  EXPECT_EQ(t1, KyrMathVector(-1, 0, 0));
}

TEST_F(KyrVqWireTest, Extremities_OfAClosedWireAreNullAndLeaveTheTangents) {
  KyrVqWire* wire = ClosedWire();
  EXPECT_TRUE(wire->IsClosed());
  KyrVertex* start = Itf(vertices_[0]);
  KyrVertex* end = Itf(vertices_[0]);
  KyrMathVector t0(7, 8, 9);
  KyrMathVector t1(7, 8, 9);
  wire->GetExtremities(&start, &end, &t0, &t1);
  EXPECT_EQ(start, nullptr);
  EXPECT_EQ(end, nullptr);
  EXPECT_EQ(t0, KyrMathVector(7, 8, 9));
  EXPECT_EQ(t1, KyrMathVector(7, 8, 9));
}

TEST_F(KyrVqWireTest, Invert_ReversesTheUsesAndTwiceGivesTheWireBack) {
  KyrVqWire* wire = OpenWire();
  std::vector<unsigned long> refs;
  for (KyrVqEdge* edge : edges_) refs.push_back(edge->GetRefCount());

  wire->Invert();
  const std::vector<Use> inverted = {{2, -1}, {1, 1}, {0, -1}};
  EXPECT_EQ(IteratedUses(wire), inverted);
  EXPECT_EQ(IndexedUses(wire), inverted);
  EXPECT_EQ(wire->GetStartVertex(), vertices_[3]);
  EXPECT_EQ(wire->GetEndVertex(), vertices_[0]);

  wire->Invert();
  const std::vector<Use> original = {{0, 1}, {1, -1}, {2, 1}};
  EXPECT_EQ(IteratedUses(wire), original);
  // Every edge keeps the references it had: the wire's own, one per use, and its factory's.
  for (std::size_t i = 0; i < edges_.size(); ++i) EXPECT_EQ(edges_[i]->GetRefCount(), refs[i]);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqWireTest, Invert_BeyondSixteenUsesWorksInScratchBlocksGivenBack) {
  // 20 edges going along the x axis between 21 new vertices, each used forwards.
  for (int i = 0; i <= 20; ++i) {
    points_.push_back(KyrMathPoint(i + 2, 0, 0));
    vertices_.push_back(Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex());
  }
  std::vector<Use> uses;
  for (int i = 0; i < 20; ++i) uses.push_back({NewEdge(4 + i, 5 + i), 1});
  KyrVqWire* wire = WireOf(uses);
  const long blocks = KyrOrxemHooks::LiveBlocks();
  wire->Invert();
  EXPECT_EQ(KyrOrxemHooks::LiveBlocks(), blocks);
  std::vector<Use> expected;
  for (int i = 19; i >= 0; --i) expected.push_back({i, -1});
  EXPECT_EQ(IteratedUses(wire), expected);
}

TEST_F(KyrVqWireTest, Invert_OfAnEmptyWireDoesNothing) {
  KyrVqWire* wire = NewWire();
  wire->SetStateBits(KyrOrxObject::kFrozen1);
  EXPECT_NO_THROW(wire->Invert());
  EXPECT_EQ(wire->GetNbCells(), 0);
}

TEST_F(KyrVqWireTest, FrozenWire_RefusesInvertAndConcatNamingThem) {
  KyrVqWire* wire = OpenWire();
  KyrVqWire* other = WireOf({{0, 1}});
  wire->SetStateBits(KyrOrxObject::kFrozen1);
  const struct {
    const char* method;
    std::function<void()> change;
  } refused[] = {
      {"WireInvert", [&] { wire->Invert(); }},
      {"KyrVqWire::Concat", [&] { wire->Concat(other, 1); }},
  };
  ASSERT_NO_FATAL_FAILURE(KyrTestExpectFreezeErrors(refused));
  wire->ClearStateBits(KyrOrxObject::kFrozen1);
  EXPECT_EQ(IteratedUses(wire), (std::vector<Use>{{0, 1}, {1, -1}, {2, 1}}));
}

struct ConcatCase {
  const char* name;
  short direction;
  std::vector<Use> appended;
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const ConcatCase& row, std::ostream* os) { *os << row.name; }

class KyrVqWireConcatTest : public KyrVqWireTest,
                            public ::testing::WithParamInterface<ConcatCase> {};

TEST_P(KyrVqWireConcatTest, Concat_AppendsTheOtherWiresUsesInTheDirectionAsked) {
  const ConcatCase& c = GetParam();
  KyrVqWire* other = OpenWire();
  NewEdge(3, 0);
  KyrVqWire* wire = WireOf({{3, 1}});
  wire->Concat(other, c.direction);
  std::vector<Use> expected = {{3, 1}};
  expected.insert(expected.end(), c.appended.begin(), c.appended.end());
  EXPECT_EQ(IteratedUses(wire), expected);
  // The other wire is left as it was.
  EXPECT_EQ(IteratedUses(other), (std::vector<Use>{{0, 1}, {1, -1}, {2, 1}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrVqWireConcatTest,
                         ::testing::Values(ConcatCase{"Forwards", 1, {{0, 1}, {1, -1}, {2, 1}}},
                                           ConcatCase{"Backwards", -1, {{2, -1}, {1, 1}, {0, -1}}},
                                           ConcatCase{
                                               "OtherDirectionTakesTheFirstUseOnly", 0, {{0, -1}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrVqWireTest, Concat_WithItselfAppendsEachUseOnce) {
  KyrVqWire* wire = OpenWire();
  wire->Concat(wire, 1);
  EXPECT_EQ(IteratedUses(wire),
            (std::vector<Use>{{0, 1}, {1, -1}, {2, 1}, {0, 1}, {1, -1}, {2, 1}}));
}

TEST_F(KyrVqWireTest, Concat_OfAnEmptyWireIsAnEngineErrorAndOfNullANullReport) {
  KyrVqWire* wire = OpenWire();
  KyrVqWire* empty = NewWire();
  EXPECT_EQ(SubdCodeOf([&] { wire->Concat(empty, 1); }), 0x2000du);
  wire->Concat(nullptr, 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(wire->GetNbCells(), 3);
}

TEST_F(KyrVqWireTest, ChangeClosureVertex_MakesTheUseStartingThereFirst) {
  KyrVqWire* wire = ClosedWire();
  wire->ChangeClosureVertex(Itf(vertices_[2]));
  EXPECT_EQ(wire->GetStartVertex(), vertices_[2]);
  EXPECT_EQ(IteratedUses(wire), (std::vector<Use>{{2, 1}, {3, 1}, {0, 1}, {1, 1}}));
  EXPECT_TRUE(wire->IsClosed());

  // Asked of a vertex that starts no use, or of an open wire: 0x20010, nothing changes.
  KyrVqVertex* elsewhere = Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  EXPECT_EQ(CodeOf([&] { wire->ChangeClosureVertex(Itf(elsewhere)); }), 0x20010);
  EXPECT_EQ(wire->GetStartVertex(), vertices_[2]);
  KyrVqWire* open = WireOf({{0, 1}, {1, 1}});
  EXPECT_EQ(CodeOf([&] { open->ChangeClosureVertex(Itf(vertices_[1])); }), 0x20010);
  EXPECT_EQ(open->GetStartVertex(), vertices_[0]);
}

// A change of the closure vertex hands the wire to the platform cleaner's specific check, under
// its one wire rule, only while the cleaner is active.
TEST_F(KyrVqWireTest, ChangeClosureVertex_CheckedByTheActiveCleanerOnly) {
  KyrOrxDebug::Reset();
  KyrGeoClean::Reset();
  KyrVqWire* wire = ClosedWire();
  wire->ChangeClosureVertex(Itf(vertices_[2]));
  EXPECT_EQ(KyrOrxDebug::GetSpecificCheckCount(), 0);
  KyrGeoClean::SetActive(1, true);
  wire->ChangeClosureVertex(Itf(vertices_[1]));
  EXPECT_EQ(KyrOrxDebug::GetSpecificCheckCount(), 1);
  EXPECT_EQ(KyrOrxDebug::GetLastSpecificCheckRuleCount(), 1);
  EXPECT_EQ(wire->GetStartVertex(), vertices_[1]);
  KyrGeoClean::Reset();
  KyrOrxDebug::Reset();
}

TEST_F(KyrVqWireTest, UpwardLinkToAVolume_RecordsItsEngineVolume) {
  KyrVqWire* wire = NewWire();
  KyrVqVolume* volume = Make(factory_, &KyrVqVolume::CreationOrx)->CastToVolume();
  const KyrVqLinkType link = KyrVqLinkType::Located(KyrLocationFull);
  wire->AddOwningCellOrBody(volume, link);
  wire->AddUpwardLink(volume, link);
  EXPECT_EQ(wire->GetSubdVolume(), volume->GetSubdVolume());
  wire->RemoveUpwardLink(volume, link);
  EXPECT_EQ(wire->GetSubdVolume(), nullptr);

  wire->AddUpwardLink(volume, link);
  wire->RemoveAllUpwardLink();
  EXPECT_EQ(wire->GetSubdVolume(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  // Only located links are upward links of a wire.
  EXPECT_EQ(CodeOf([&] { wire->AddUpwardLink(volume, KyrVqLinkType::Plain()); }), 0x20009);
  EXPECT_EQ(CodeOf([&] { wire->RemoveUpwardLink(volume, KyrVqLinkType::Plain()); }), 0x20009);
  EXPECT_EQ(wire->GetSubdVolume(), nullptr);
  wire->DelOwningCellOrBody(volume, link);
}

TEST_F(KyrVqWireTest, PublicInterface_ForwardsToTheWire) {
  for (int i = 0; i < 4; ++i) NewEdge(i, (i + 1) % 4);
  KyrVqWire* wire = NewWire();
  KyrWire* itf = static_cast<KyrWire*>(wire->GetInterface());
  ASSERT_NE(itf, nullptr);
  auto edgeItf = [&](int i) { return static_cast<KyrEdge*>(edges_[i]->GetInterface()); };
  itf->InsertEdge(edgeItf(1), 1, 1);
  itf->InsertEdge(edgeItf(2), 2, 1);
  itf->InsertEdge(edgeItf(0), 1, 1);
  EXPECT_FALSE(itf->IsClosed());
  itf->InsertEdge(edgeItf(3), 4, 1);
  EXPECT_EQ(IteratedUses(wire), (std::vector<Use>{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
  EXPECT_TRUE(itf->IsClosed());
  EXPECT_EQ(itf->GetVertexRank(Itf(vertices_[2])), 2);
  EXPECT_EQ(itf->GetVertex(1), Itf(vertices_[1]));
  itf->ChangeClosureVertex(Itf(vertices_[1]));
  EXPECT_EQ(itf->GetVertex(0), Itf(vertices_[1]));
  KyrVertex* start = Itf(vertices_[0]);
  itf->GetExtremities(&start, nullptr, nullptr, nullptr);
  EXPECT_EQ(start, nullptr);
}

}  // namespace

namespace {

// Appending to the wire p0 -> p1 (A -> B) a one-edge wire that shares one of its extremities:
// after it when the shared vertex is its end (turned over when the other wire ends there), in
// front of it when it is its start (turned over when the other wire starts there).
struct AppendCase {
  const char* name;
  int from;  // the other wire's edge runs from this corner
  int to;    // to this one
  std::vector<Use> uses;
};
void PrintTo(const AppendCase& row, std::ostream* os) { *os << row.name; }

class KyrVqWireAppendTest : public KyrVqWireTest,
                            public ::testing::WithParamInterface<AppendCase> {};

TEST_P(KyrVqWireAppendTest, Append_JoinsAtTheSharedExtremity) {
  const AppendCase& c = GetParam();
  NewEdge(0, 1);
  NewEdge(c.from, c.to);
  KyrVqWire* wire = WireOf({{0, 1}});
  KyrVqWire* other = WireOf({{1, 1}});
  EXPECT_EQ(SubdCodeOf([&] { wire->Append(other); }), 0u);
  EXPECT_EQ(IteratedUses(wire), c.uses);
  EXPECT_EQ(IteratedUses(other), (std::vector<Use>{{1, 1}})) << "the other wire is left as it was";
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrVqWireAppendTest,
                         ::testing::Values(AppendCase{"BToC", 1, 2, {{0, 1}, {1, 1}}},
                                           AppendCase{"CToB", 2, 1, {{0, 1}, {1, -1}}},
                                           AppendCase{"AToD", 0, 3, {{1, -1}, {0, 1}}},
                                           AppendCase{"DToA", 3, 0, {{1, 1}, {0, 1}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Wires that share no extremity and a missing wire are refused; the wire keeps its uses.
TEST_F(KyrVqWireTest, Append_RefusesWhatItCannotJoin) {
  NewEdge(0, 1);
  NewEdge(2, 3);
  KyrVqWire* wire = WireOf({{0, 1}});
  KyrVqWire* apart = WireOf({{1, 1}});
  EXPECT_EQ(SubdCodeOf([&] { wire->Append(apart); }), 0x2000du);
  EXPECT_EQ(IteratedUses(wire), (std::vector<Use>{{0, 1}}));
  EXPECT_EQ(SubdCodeOf([&] { wire->Append(nullptr); }), 0x2000du);
  EXPECT_EQ(IteratedUses(wire), (std::vector<Use>{{0, 1}}));
}

// A closed wire joins nothing and is joined to nothing.
TEST_F(KyrVqWireTest, Append_RefusesAClosedWire) {
  KyrVqWire* closed = ClosedWire();
  NewEdge(0, 2);
  KyrVqWire* open = WireOf({{4, 1}});
  EXPECT_EQ(SubdCodeOf([&] { open->Append(closed); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { closed->Append(open); }), 0x2000du);
  EXPECT_EQ(IteratedUses(open), (std::vector<Use>{{4, 1}}));
  EXPECT_EQ(IteratedUses(closed), (std::vector<Use>{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
}

}  // namespace
