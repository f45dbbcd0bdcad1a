// Side positions of intersection edges: homogenisation, tangent crossings through the
// configuration table, the exchange of before and after, the combined positions and the
// redress of a pair from the orientations of its container faces.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrEdgeCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrMathPoint.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdPointSolutionData.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"
#include "KyrSubdUtilities.h"
#include "KyrTestModel.h"

namespace {

using KyrSubdIntersectionTest::kAbort;
using KyrSubdIntersectionTest::OwedMembersCheck;
using KyrTestModel::SubdCodeOf;
using Sides = std::array<int32_t, 4>;

Sides SidesOf(const KyrSubdIntersectionEdge& e) {
  return {e.BeforVsBefor, e.BeforVsAfter, e.AfterVsBefor, e.AfterVsAfter};
}

void Put(KyrSubdIntersectionEdge& e, const Sides& s) { e.SetPositions(s[0], s[1], s[2], s[3]); }

// What the configuration table gives for a kind and two crossing signs.
Sides FromTable(int kind, int first, int second) {
  int q[4];
  KyrSubdPositionsFromConfiguration(kind, first, second, q[0], q[1], q[2], q[3]);
  return {q[0], q[1], q[2], q[3]};
}

// Every path tested here is built: no test may meet a not-yet-built marker.
class KyrSubdIESides : public OwedMembersCheck {};

// ---- HomogenizePositions ----------------------------------------------------------------

struct HomogenizeRow {
  std::string name;
  Sides in, out;
};
void PrintTo(const HomogenizeRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdIESidesHomogenize : public OwedMembersCheck,
                                 public ::testing::WithParamInterface<HomogenizeRow> {};

TEST_P(KyrSubdIESidesHomogenize, FillsUnknownSidesOnlyWhenKnownOnesAgree) {
  KyrSubdIntersectionEdge e;
  Put(e, GetParam().in);
  e.HomogenizePositions();
  EXPECT_EQ(SidesOf(e), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Table, KyrSubdIESidesHomogenize,
                         ::testing::Values(HomogenizeRow{"NoneKnown", {4, 5, 4, 5}, {4, 4, 4, 4}},
                                           HomogenizeRow{"AllUnset", {5, 5, 5, 5}, {4, 4, 4, 4}},
                                           HomogenizeRow{"KnownAgree", {1, 4, 1, 5}, {1, 1, 1, 1}},
                                           HomogenizeRow{
                                               "OneKnownTangent", {5, 3, 4, 5}, {3, 3, 3, 3}},
                                           HomogenizeRow{"KnownDiffer", {0, 1, 4, 4}, {0, 1, 4, 4}},
                                           HomogenizeRow{"AllKnown", {2, 3, 2, 3}, {2, 3, 2, 3}}),
                         [](const auto& info) { return info.param.name; });

// ---- PositionsFromConfiguration and its oriented form ------------------------------------

struct ConfigurationRow {
  std::string name;
  int32_t sign, crossing;
  int kind, first, second;  // the table entry the edge must take
};
void PrintTo(const ConfigurationRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdIESidesConfiguration : public OwedMembersCheck,
                                    public ::testing::WithParamInterface<ConfigurationRow> {};

TEST_P(KyrSubdIESidesConfiguration, TangentContactsTakeTheTableEntryWithTheSecondSignNegated) {
  const ConfigurationRow& row = GetParam();
  KyrSubdIntersectionEdge e;
  e.SetIntersectionSign(row.sign);
  e.SetIntersectionCrossing(row.crossing);
  Put(e, {5, 5, 5, 5});
  e.PositionsFromConfiguration();
  EXPECT_EQ(SidesOf(e), FromTable(row.kind, row.first, row.second));
}

INSTANTIATE_TEST_SUITE_P(
    Table, KyrSubdIESidesConfiguration,
    ::testing::Values(
        // Sign 3 is kind 2; crossing 1 decodes to (1, 2) and a 2 is never negated.
        ConfigurationRow{"Sign3Crossing1", 3, 1, 2, 1, 2},
        // Sign 4 is kind 3; crossing 2 decodes to (-1, 1): the second becomes -1.
        ConfigurationRow{"Sign4Crossing2", 4, 2, 3, -1, -1},
        ConfigurationRow{"Sign3Crossing3", 3, 3, 2, -1, 1},
        ConfigurationRow{"Sign4Crossing4", 4, 4, 3, -1, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(KyrSubdIESides, PlainCrossingsKeepTheirSidesAndOtherSignsAreRefused) {
  for (int32_t sign : {1, -1, 5}) {
    KyrSubdIntersectionEdge e;
    e.SetIntersectionSign(sign);
    Put(e, {0, 1, 2, 3});
    e.PositionsFromConfiguration();
    EXPECT_EQ(SidesOf(e), (Sides{0, 1, 2, 3})) << sign;
  }
  for (int32_t sign : {0, 2}) {
    KyrSubdIntersectionEdge e;
    e.SetIntersectionSign(sign);
    EXPECT_EQ(SubdCodeOf([&] { e.PositionsFromConfiguration(); }), kAbort) << sign;
  }
}

TEST_F(KyrSubdIESides, OrientedPositionsReversePlainSidesAndReadTangentsFromTheReversedSign) {
  KyrSubdIntersectionEdge plain;
  plain.SetIntersectionSign(-1);
  Put(plain, {0, 2, 4, 5});
  plain.PositionsFromConfigurationOriented(7);  // the orientation is not read for plain signs
  EXPECT_EQ(SidesOf(plain), (Sides{1, 3, 4, 5}));

  // Sign 3 reads as sign 4 (kind 3); orientation 1 keeps the second sign, -1 negates it.
  KyrSubdIntersectionEdge tangent;
  tangent.SetIntersectionSign(3);
  tangent.SetIntersectionCrossing(2);
  tangent.PositionsFromConfigurationOriented(1);
  EXPECT_EQ(SidesOf(tangent), FromTable(3, -1, 1));
  tangent.PositionsFromConfigurationOriented(-1);
  EXPECT_EQ(SidesOf(tangent), FromTable(3, -1, -1));
  EXPECT_EQ(SubdCodeOf([&] { tangent.PositionsFromConfigurationOriented(2); }), 0x20006u);
}

// ---- SwapBeforeAfter ------------------------------------------------------------------------

TEST_F(KyrSubdIESides, SwapBeforeAfterWithoutLinkedEdgeOnlySetsTheOrder) {
  KyrSubdIntersectionEdge e;
  Put(e, {0, 1, 2, 3});
  e.SwapBeforeAfter(KyrSubdIntersectionEdge::kOrderAfter);
  EXPECT_EQ(SidesOf(e), (Sides{0, 1, 2, 3}));
  EXPECT_EQ(e.GetInitialOrder(), KyrSubdIntersectionEdge::kOrderAfter);
}

TEST_F(KyrSubdIESides, SwapBeforeAfterExchangesHalvesHereAndSidesOfEachHalfOnTheLinkedEdge) {
  KyrSubdIntersectionEdge e, inter;
  e.SetInter(&inter);
  inter.SetInter(&e);
  Put(e, {0, 1, 2, 3});
  Put(inter, {0, 1, 2, 3});
  e.SwapBeforeAfter(KyrSubdIntersectionEdge::kOrderBefore);
  EXPECT_EQ(SidesOf(e), (Sides{2, 3, 0, 1}));
  EXPECT_EQ(SidesOf(inter), (Sides{1, 0, 3, 2}));
  EXPECT_EQ(e.GetInitialOrder(), KyrSubdIntersectionEdge::kOrderBefore);
  EXPECT_EQ(inter.GetInitialOrder(), KyrSubdIntersectionEdge::kOrderUnset);
}

// ---- Combined positions ---------------------------------------------------------------------

TEST_F(KyrSubdIESides, AnOrdinaryCrossingIsRawInBeforeAndOutAfterSoItsSidesAreNotCoherent) {
  KyrSubdIntersectionEdge e;
  Put(e, {0, 0, 0, 0});
  EXPECT_EQ(e.GetBeforeRawPosition(), 1);
  EXPECT_EQ(e.GetAfterPosition(), -1);
  EXPECT_EQ(e.HaveCoherentSides(), KyrSubdBooleanFalse);
  // An unknown side makes the combination unknown, which is always coherent.
  Put(e, {4, 0, 0, 0});
  EXPECT_EQ(e.HaveCoherentSides(), KyrSubdBooleanTrue);
}

TEST_F(KyrSubdIESides, UnsetSidesCannotBeCombined) {
  KyrSubdIntersectionEdge e;
  Put(e, {0, 0, 5, 0});
  EXPECT_EQ(SubdCodeOf([&] { e.GetAfterPosition(); }), kAbort);
  EXPECT_EQ(e.GetBeforeRawPosition(), 1);
  Put(e, {0, 5, 0, 0});
  EXPECT_EQ(SubdCodeOf([&] { e.GetBeforeRawPosition(); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { e.HaveCoherentSides(); }), kAbort);
}

// ---- RedressGeomVsTopo ----------------------------------------------------------------------

// A container face whose orientation against the material and whose shells the test chooses.
class TestFace : public KyrSubdFace {
 public:
  KyrSubdBoolean orientation = KyrSubdBooleanTrue;
  bool wall = false;
  KyrSubdBoolean RetrieveOriVsMaterial() override { return orientation; }
  void RetrieveShells(KyrVqShell*& first, KyrVqShell*& second) override {
    // The shells are only compared with null here; they are never reached through.
    first = wall ? reinterpret_cast<KyrVqShell*>(&shellStandIn_) : nullptr;
    second = first;
  }

 private:
  alignas(8) char shellStandIn_[8] = {};
};

// A non-redressed pair of tangent crossings, each edge inside its own container face.
class KyrSubdIESidesRedress : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    for (KyrSubdIntersectionEdge* e : {&mine_, &its_}) {
      e->SetIntersectionSign(3);
      e->SetIntersectionCrossing(2);
      e->SetTopoStatus(KyrSubdIntersectionEdge::kNonRedressed);
    }
    mine_.SetInter(&its_);
    its_.SetInter(&mine_);
    mine_.SetContainerAndDimension(&mineFace_, 1);
    its_.SetContainerAndDimension(&itsFace_, 1);
    mine_.LinkStart(&ends_[0]);
    mine_.LinkEnd(&ends_[1]);
    its_.LinkStart(&ends_[2]);
    its_.LinkEnd(&ends_[3]);
  }
  void TearDown() override {
    for (KyrSubdIntersectionEdge* e : {&mine_, &its_}) {
      e->ResetContainer();
      e->SetStart(nullptr);
      e->SetEnd(nullptr);
    }
    OwedMembersCheck::TearDown();
  }
  TestFace mineFace_, itsFace_;
  KyrSubdBoundingVertex ends_[4];
  KyrSubdIntersectionEdge mine_, its_;
};

TEST_F(KyrSubdIESidesRedress, ARedressedPairIsLeftAlone) {
  mine_.SetTopoStatus(KyrSubdIntersectionEdge::kRedressed);
  its_.SetTopoStatus(KyrSubdIntersectionEdge::kRedressed);
  Put(mine_, {0, 1, 2, 3});
  EXPECT_EQ(mine_.RedressGeomVsTopo(), KyrSubdStatusKept);
  EXPECT_EQ(SidesOf(mine_), (Sides{0, 1, 2, 3}));
  // The two statuses must agree.
  its_.SetTopoStatus(KyrSubdIntersectionEdge::kNonRedressed);
  EXPECT_EQ(SubdCodeOf([&] { mine_.RedressGeomVsTopo(); }), kAbort);
}

TEST_F(KyrSubdIESidesRedress, AWallLimitMakesAllEightSidesUnknown) {
  for (TestFace* wall : {&mineFace_, &itsFace_}) {
    mineFace_.wall = itsFace_.wall = false;
    wall->wall = true;
    Put(mine_, {0, 1, 2, 3});
    Put(its_, {1, 0, 3, 2});
    EXPECT_EQ(mine_.RedressGeomVsTopo(), KyrSubdStatusKept);
    EXPECT_EQ(SidesOf(mine_), (Sides{4, 4, 4, 4}));
    EXPECT_EQ(SidesOf(its_), (Sides{4, 4, 4, 4}));
    EXPECT_EQ(mine_.GetTopoStatus(), KyrSubdIntersectionEdge::kNonRedressed);
  }
}

struct RedressRow {
  std::string name;
  int o1, o2;
  Sides mine, its;
};
void PrintTo(const RedressRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdIESidesRedressTable : public KyrSubdIESidesRedress,
                                   public ::testing::WithParamInterface<RedressRow> {};

// Inside their faces both edges first take the entry of their crossing as it stands (kind 2,
// signs -1 and 1); a face turned against the material asks for the crossing again, seen from
// the other side.
TEST_P(KyrSubdIESidesRedressTable, OrientationsOfTheFacesChooseWhichSidesAreRedone) {
  const RedressRow& row = GetParam();
  mineFace_.orientation = static_cast<KyrSubdBoolean>(row.o1);
  itsFace_.orientation = static_cast<KyrSubdBoolean>(row.o2);
  EXPECT_EQ(mine_.RedressGeomVsTopo(), KyrSubdStatusKept);
  EXPECT_EQ(SidesOf(mine_), row.mine);
  EXPECT_EQ(SidesOf(its_), row.its);
  EXPECT_EQ(mine_.GetTopoStatus(), KyrSubdIntersectionEdge::kRedressed);
  EXPECT_EQ(its_.GetTopoStatus(), KyrSubdIntersectionEdge::kRedressed);
  EXPECT_EQ(mine_.GetInitialOrder(), KyrSubdIntersectionEdge::kOrderAfterBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KyrSubdIESidesRedressTable,
    ::testing::Values(
        RedressRow{"BothWithMaterial", 1, 1, FromTable(2, -1, 1), FromTable(2, -1, 1)},
        RedressRow{"BothAgainstMaterial", -1, -1, FromTable(2, -1, -1), FromTable(2, -1, -1)},
        RedressRow{"FirstAgainst", -1, 1, FromTable(3, -1, -1), FromTable(3, -1, 1)},
        RedressRow{"SecondAgainst", 1, -1, FromTable(3, -1, 1), FromTable(3, -1, -1)}),
    [](const auto& info) { return info.param.name; });

TEST_F(KyrSubdIESidesRedress, TheTableRowsOfTheRedressDiffer) {
  // The rows above only show a redo when the two readings of the crossing differ.
  EXPECT_NE(FromTable(2, -1, 1), FromTable(2, -1, -1));
  EXPECT_NE(FromTable(3, -1, 1), FromTable(3, -1, -1));
}

// The end of the linked edge that lies where an end of this edge lies: the same end when both
// run the same way against their class, the other end when they run against each other.
TEST_F(KyrSubdIESidesRedress, TheCorrespondingEndOnTheLinkedEdgeFollowsTheirOrientations) {
  struct Row {
    KyrSubdBoolean mine, its;
    int startGoesTo, endGoesTo;  // indices in ends_
  };
  for (const Row& row : {Row{KyrSubdBooleanTrue, KyrSubdBooleanTrue, 2, 3},
                         Row{KyrSubdBooleanFalse, KyrSubdBooleanFalse, 2, 3},
                         Row{KyrSubdBooleanTrue, KyrSubdBooleanFalse, 3, 2},
                         Row{KyrSubdBooleanFalse, KyrSubdBooleanTrue, 3, 2}}) {
    SCOPED_TRACE(std::to_string(row.mine) + " " + std::to_string(row.its));
    mine_.SetOriVsClass(row.mine);
    its_.SetOriVsClass(row.its);
    EXPECT_EQ(mine_.CorrespondingEndOnInter(&ends_[0]), &ends_[row.startGoesTo]);
    EXPECT_EQ(mine_.CorrespondingEndOnInter(&ends_[1]), &ends_[row.endGoesTo]);
    EXPECT_EQ(its_.CorrespondingEndOnInter(&ends_[row.startGoesTo]), &ends_[0]);
  }
  // A vertex that ends neither edge, or an unset orientation, is refused.
  EXPECT_EQ(SubdCodeOf([&] { mine_.CorrespondingEndOnInter(&ends_[2]); }), kAbort);
  its_.SetOriVsClass(KyrSubdBooleanUnset);
  EXPECT_EQ(SubdCodeOf([&] { mine_.CorrespondingEndOnInter(&ends_[0]); }), 0x20006u);
}

TEST_F(KyrSubdIESidesRedress, AnUnsetFaceOrientationIsRefused) {
  mineFace_.orientation = KyrSubdBooleanUnset;
  EXPECT_EQ(SubdCodeOf([&] { mine_.RedressGeomVsTopo(); }), kAbort);
}

// The point solutions at the multi-confused ends of a pair: the intersection vertex of an end
// hands its point-on-face record to the other point solutions of its model vertex on the face,
// taking one first from the corresponding end of the linked edge when it has none. Here the
// linked edge's ends hold no intersection vertex, so the end itself is asked; it lies on no face
// surface, so it gives no record and a vertex that needs one is refused. No step is owed.
TEST_F(KyrSubdIESidesRedress, EndPointSolutions_ACounterpartWithoutVertexGivesNoRecord) {
  struct Row {
    const char* name;
    bool startHasRecord, endHasRecord;  // the vertices at ends_[0] and ends_[1]
    bool awaitsOnFace;                  // the free point solution lies on the face asked
    unsigned code;
    bool written;
  };
  const Row rows[] = {
      {"the start needs the donor", false, false, true, kAbort, false},
      {"the start hands its record over", true, true, true, 0, true},
      {"no point solution awaits on the face", false, false, false, 0, false},
      {"the start writes, then nothing awaits the end", true, false, true, 0, true},
  };
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrVqVertex* model = brep.Vertex(KyrMathPoint(0, 0, 0));
    KyrSubdFaceSurface face, other;
    KyrSubdIntersectionVertex atStart, atEnd, free;
    free.SetContainerAndDimension(row.awaitsOnFace ? &face : &other, 2);
    KyrSubdIntersectionVertex* held[2] = {&atStart, &atEnd};
    const bool records[2] = {row.startHasRecord, row.endHasRecord};
    for (int k = 0; k < 2; ++k) {
      held[k]->SetClass(model);
      held[k]->SetContainerAndDimension(&other, 2);
      if (records[k])
        held[k]->SetPointOnFace(new KyrSubdPointSolutionData(&other, KyrSurParam(k, 2), -1));
      ends_[k].CreateTwinData();
      ends_[k].GetTwinData()->SetInter(held[k]);
      ends_[k].GetTwinData()->SetMultiConfused(KyrSubdBooleanTrue);
    }
    free.SetClass(model);
    for (KyrSubdIntersectionVertex* v : {&atStart, &atEnd, &free}) model->GetSubdVertices().Add(v);
    mine_.SetOriVsClass(KyrSubdBooleanTrue);
    its_.SetOriVsClass(KyrSubdBooleanTrue);

    unsigned code = 0;
    const std::string met = OwedMemberMetBy(
        [&] { code = SubdCodeOf([&] { mine_.CreateEndPointSolutions(&face); }); });
    EXPECT_EQ(met, "");
    EXPECT_EQ(code, row.code);
    ASSERT_EQ(free.GetPointOnFace() != nullptr, row.written);
    if (row.written) {
      EXPECT_EQ(free.GetPointOnFace()->GetFace(), &other);
      EXPECT_EQ(free.GetPointOnFace()->GetParameter().GetU(), 0);
    }

    for (int k = 0; k < 2; ++k) {
      ends_[k].GetTwinData()->SetInter(nullptr);
      held[k]->SetClass(nullptr);
      held[k]->ResetContainer();
    }
    for (KyrSubdIntersectionVertex* v : {&atStart, &atEnd, &free})
      model->GetSubdVertices().Remove(v);
    free.SetClass(nullptr);
    free.ResetContainer();
  }
}

// The same, with the linked edge lying on a face surface along a model edge: its end, which
// holds no intersection vertex, gives its own point on that face, and the waiting point solution
// receives it.
TEST_F(KyrSubdIESidesRedress, EndPointSolutions_ACounterpartWithoutVertexGivesItsPointOnItsFace) {
  KyrGeoFactory factory;
  ::SetFactory(&factory);
  {
    KyrTestBrep brep(factory);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    KyrSubdFaceSurface* bottom = cube.faces[0]->GetSubdFace();
    ASSERT_NE(bottom, nullptr);
    // The linked edge runs along the bottom edge from (0,0,0) to (1,0,0), on its p-line.
    KyrVqEdge* model = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    ASSERT_NE(model, nullptr);
    KyrPointOnEdgeCurve *startPoint = nullptr, *endPoint = nullptr;
    model->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
    KyrVqVertex *startVertex = nullptr, *endVertex = nullptr;
    model->GetVerticesImpl(&startVertex, &endVertex);
    KyrMathPoint corner = startPoint->GetMathPoint();
    KyrPlane* plane = KyrTestBrep::PlaneOf(cube.faces[0]);
    KyrSurParam from, to;
    ASSERT_TRUE(plane->InvertPoint(corner, from));
    ASSERT_TRUE(plane->InvertPoint(endPoint->GetMathPoint(), to));
    KyrPLine* pline = factory.CreatePLine(plane, from, to);
    model->GetCurve()->AddCurve(pline);
    its_.ResetContainer();
    its_.SetContainerAndDimension(bottom, 1);
    its_.SetSupportCurve(pline);
    ends_[2].SetSupportPoint(startPoint);
    mine_.SetOriVsClass(KyrSubdBooleanTrue);
    its_.SetOriVsClass(KyrSubdBooleanTrue);

    KyrSubdFaceSurface face, other;
    KyrSubdIntersectionVertex atStart, free;
    atStart.SetClass(startVertex);
    atStart.SetContainerAndDimension(&other, 2);
    free.SetClass(startVertex);
    free.SetContainerAndDimension(&face, 2);
    for (KyrSubdIntersectionVertex* v : {&atStart, &free}) startVertex->GetSubdVertices().Add(v);
    ends_[0].CreateTwinData();
    ends_[0].GetTwinData()->SetInter(&atStart);
    ends_[0].GetTwinData()->SetMultiConfused(KyrSubdBooleanTrue);

    unsigned code = 0;
    const std::string met = OwedMemberMetBy(
        [&] { code = SubdCodeOf([&] { mine_.CreateEndPointSolutions(&face); }); });
    EXPECT_EQ(met, "");
    EXPECT_EQ(code, 0u);
    for (KyrSubdIntersectionVertex* v : {&atStart, &free}) {
      ASSERT_NE(v->GetPointOnFace(), nullptr);
      EXPECT_EQ(v->GetPointOnFace()->GetFace(), bottom);
      const KyrMathPoint at = plane->EvalPoint(v->GetPointOnFace()->GetParameter());
      EXPECT_NEAR(at.GetX(), corner.GetX(), 1e-12);
      EXPECT_NEAR(at.GetY(), corner.GetY(), 1e-12);
      EXPECT_NEAR(at.GetZ(), corner.GetZ(), 1e-12);
    }

    ends_[0].GetTwinData()->SetInter(nullptr);
    for (KyrSubdIntersectionVertex* v : {&atStart, &free}) {
      startVertex->GetSubdVertices().Remove(v);
      v->SetClass(nullptr);
      v->ResetContainer();
    }
    ends_[2].SetSupportPoint(nullptr);
    its_.SetSupportCurve(nullptr);
    its_.ResetContainer();
  }
  ::SetFactory(nullptr);
}

}  // namespace

// ---- Sides facing a confused border ---------------------------------------------------------

namespace {

// A border whose side against the material the test chooses; it lies in no loop.
class TestBorder : public KyrSubdBoundingEdge {
 public:
  KyrSubdBoolean material = KyrSubdBooleanTrue;
  KyrSubdBoolean RetrieveOriVsMaterial() override { return material; }
  KyrVqLoop* ReturnLoop() override { return nullptr; }
};

// A confused edge that answers its border.
class TestConfused : public KyrSubdConfusedEdge {
 public:
  KyrSubdEdge* border = nullptr;
  KyrSubdEdge* RetrieveBorder() override { return border; }
};

// Makes `e` lie on a border on its left (side -1), on its right (1), or inside `face` (3).
void PlaceOnSide(KyrSubdIntersectionEdge& e, int side, TestConfused& confused, TestBorder& border,
                 KyrSubdFace& face) {
  if (side == 3) {
    e.SetContainerAndDimension(&face, 1);
    return;
  }
  border.SetOriVsClass(KyrSubdBooleanTrue);
  border.material = side == -1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  confused.border = &border;
  e.SetConfusedEdge(&confused);
  e.SetContainerDimension(0);
}

struct ConfusionRow {
  std::string name;
  int mine, its;
  Sides mineOut, itsOut;
};
void PrintTo(const ConfusionRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdIESidesOnConfusion : public OwedMembersCheck,
                                  public ::testing::WithParamInterface<ConfusionRow> {};

TEST_P(KyrSubdIESidesOnConfusion, SidesFacingABorderBecomeUnknown) {
  const ConfusionRow& row = GetParam();
  KyrSubdIntersectionEdge mine, its;
  TestConfused confused[2];
  TestBorder border[2];
  KyrSubdFace face[2];
  mine.SetInter(&its);
  its.SetInter(&mine);
  PlaceOnSide(mine, row.mine, confused[0], border[0], face[0]);
  PlaceOnSide(its, row.its, confused[1], border[1], face[1]);
  Put(mine, {0, 1, 2, 3});
  Put(its, {0, 1, 2, 3});
  mine.SetUnknownPositionsOnConfusion();
  EXPECT_EQ(SidesOf(mine), row.mineOut);
  EXPECT_EQ(SidesOf(its), row.itsOut);
  EXPECT_EQ(mine.RetrieveConfusionSide(0, nullptr), row.mine);
  EXPECT_EQ(its.RetrieveConfusionSide(0, nullptr), row.its);
  for (KyrSubdIntersectionEdge* e : {&mine, &its}) {
    e->ResetContainer();
    e->SetConfusedEdge(nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, KyrSubdIESidesOnConfusion,
    ::testing::Values(ConfusionRow{"InsideInside", 3, 3, {0, 1, 2, 3}, {0, 1, 2, 3}},
                      ConfusionRow{"InsideLeft", 3, -1, {4, 1, 4, 3}, {4, 4, 2, 3}},
                      ConfusionRow{"InsideRight", 3, 1, {0, 4, 2, 4}, {0, 1, 4, 4}},
                      ConfusionRow{"LeftInside", -1, 3, {4, 4, 2, 3}, {4, 1, 4, 3}},
                      ConfusionRow{"LeftLeft", -1, -1, {4, 4, 4, 3}, {4, 4, 4, 3}},
                      ConfusionRow{"LeftRight", -1, 1, {4, 4, 2, 4}, {4, 1, 4, 4}},
                      ConfusionRow{"RightInside", 1, 3, {0, 1, 4, 4}, {0, 4, 2, 4}},
                      ConfusionRow{"RightLeft", 1, -1, {4, 1, 4, 4}, {4, 4, 2, 4}},
                      ConfusionRow{"RightRight", 1, 1, {0, 4, 4, 4}, {0, 4, 4, 4}}),
    [](const auto& info) { return info.param.name; });

TEST_F(KyrSubdIESides, SidesOnConfusionNeedTheLinkedEdge) {
  KyrSubdIntersectionEdge e;
  EXPECT_EQ(SubdCodeOf([&] { e.SetUnknownPositionsOnConfusion(); }), kAbort);
}

// An edge on the border at its left and its linked edge inside a face.
class KyrSubdIESidesOnBorder : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    mine_.SetInter(&its_);
    its_.SetInter(&mine_);
    PlaceOnSide(mine_, -1, confused_, border_, faces_[0]);
    PlaceOnSide(its_, 3, confused_, border_, faces_[1]);
  }
  void TearDown() override {
    for (KyrSubdIntersectionEdge* e : {&mine_, &its_}) {
      e->ResetContainer();
      e->SetConfusedEdge(nullptr);
    }
    OwedMembersCheck::TearDown();
  }
  TestConfused confused_;
  TestBorder border_;
  KyrSubdFace faces_[2];
  KyrSubdIntersectionEdge mine_, its_;
};

TEST_F(KyrSubdIESidesOnBorder, AnInitialOrderAgainstItsBorderIsSwapped) {
  mine_.SetInitialOrder(KyrSubdIntersectionEdge::kOrderBefore);
  its_.SetInitialOrder(KyrSubdIntersectionEdge::kOrderAfterBefore);
  Put(mine_, {0, 1, 2, 3});
  Put(its_, {0, 1, 2, 3});
  mine_.UpdateInitialOrder(0);
  EXPECT_EQ(mine_.GetInitialOrder(), KyrSubdIntersectionEdge::kOrderAfter);
  EXPECT_EQ(SidesOf(mine_), (Sides{2, 3, 0, 1}));
  EXPECT_EQ(SidesOf(its_), (Sides{1, 0, 3, 2}));
  EXPECT_EQ(its_.GetInitialOrder(), KyrSubdIntersectionEdge::kOrderAfterBefore);
  // An order that agrees with the side stays.
  mine_.UpdateInitialOrder(0);
  EXPECT_EQ(mine_.GetInitialOrder(), KyrSubdIntersectionEdge::kOrderAfter);
  EXPECT_EQ(SidesOf(mine_), (Sides{2, 3, 0, 1}));
  // An edge inside a face must be after-before when its order is set that way.
  its_.SetInitialOrder(KyrSubdIntersectionEdge::kOrderAfterBefore);
  mine_.SetInitialOrder(KyrSubdIntersectionEdge::kOrderAfterBefore);
  EXPECT_EQ(SubdCodeOf([&] { mine_.UpdateInitialOrder(0); }), kAbort);
}

TEST_F(KyrSubdIESidesOnBorder, SidesAgainstABorderReachedFromAnyEdge) {
  int32_t mine = 0, its = 0;
  mine_.ComputeConfusionSides(mine, its, &confused_, 0);
  EXPECT_EQ(mine, -1);
  EXPECT_EQ(its, 3);
  // From an intersection edge confused with the border's confused edge.
  KyrSubdIntersectionEdge other;
  other.SetConfusedEdge(&confused_);
  mine_.ComputeConfusionSides(mine, its, &other, 0);
  EXPECT_EQ(mine, -1);
  EXPECT_EQ(its, 3);
  other.SetConfusedEdge(nullptr);
  // An intersection edge without confused edge that is not multi-confused, or an edge of
  // another kind, gives no border.
  EXPECT_EQ(SubdCodeOf([&] { mine_.ComputeConfusionSides(mine, its, &other, 0); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { mine_.ComputeConfusionSides(mine, its, &border_, 0); }), kAbort);
}

TEST_F(KyrSubdIESidesOnBorder, SidesFromBordersSetTheInitialOrdersAndClearTangentCrossings) {
  mine_.SetIntersectionSign(3);
  mine_.SetIntersectionCrossing(2);
  its_.SetIntersectionSign(4);
  its_.SetIntersectionCrossing(1);
  mine_.PositionsFromSides(5, 5);
  EXPECT_EQ(mine_.GetInitialOrder(), -1);
  EXPECT_EQ(its_.GetInitialOrder(), 3);
  EXPECT_EQ(mine_.GetIntersectionCrossing(), 5);
  EXPECT_EQ(its_.GetIntersectionCrossing(), 5);
  // The sides away from the border take the kind of each sign (2 for sign 3, 3 for sign 4):
  // the after half of this edge, the after side of each half of the linked edge.
  EXPECT_EQ(SidesOf(mine_), (Sides{5, 5, 2, 2}));
  EXPECT_EQ(SidesOf(its_), (Sides{5, 3, 5, 3}));
  // A plain crossing cannot pair with a tangent one on a border: its cleared crossing no
  // longer fits its sign.
  its_.SetIntersectionSign(1);
  EXPECT_EQ(SubdCodeOf([&] { mine_.PositionsFromSides(5, 5); }), kAbort);
  // Two edges inside faces take the table entries of their own crossings.
  KyrSubdIntersectionEdge a, b;
  KyrSubdFace fa, fb;
  a.SetInter(&b);
  b.SetInter(&a);
  a.SetContainerAndDimension(&fa, 1);
  b.SetContainerAndDimension(&fb, 1);
  a.SetIntersectionSign(4);
  a.SetIntersectionCrossing(3);
  b.SetIntersectionSign(-1);
  b.SetIntersectionCrossing(1);
  a.PositionsFromSides(5, 5);
  EXPECT_EQ(SidesOf(a), FromTable(3, -1, -1));
  EXPECT_EQ(SidesOf(b), FromTable(1, 1, 2));
  EXPECT_EQ(a.GetInitialOrder(), KyrSubdIntersectionEdge::kOrderAfterBefore);
  EXPECT_EQ(b.GetInitialOrder(), KyrSubdIntersectionEdge::kOrderAfterBefore);
  a.ResetContainer();
  b.ResetContainer();
}

TEST_F(KyrSubdIESides, ConfusionLimitsMoveToTheCornersOfTheNewOrientations) {
  KyrSubdIntersectionEdge e;
  KyrSubdConfusionLimitEdge ll, rr;
  e.LL = &ll;
  e.RR = &rr;
  // The first side turns: LL becomes RL and RR becomes LR; the old corners are emptied.
  e.ReorderConfusionLimits(KyrSubdBooleanFalse, KyrSubdBooleanTrue);
  EXPECT_EQ(e.LL, nullptr);
  EXPECT_EQ(e.RL, &ll);
  EXPECT_EQ(e.LR, &rr);
  EXPECT_EQ(e.RR, nullptr);
  // Both turn: RL becomes LR, LR becomes RL.
  e.ReorderConfusionLimits(KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  EXPECT_EQ(e.LR, &ll);
  EXPECT_EQ(e.RL, &rr);
  e.ReorderConfusionLimits(KyrSubdBooleanTrue, KyrSubdBooleanTrue);
  EXPECT_EQ(e.LR, &ll);
  EXPECT_EQ(e.RL, &rr);
  EXPECT_EQ(SubdCodeOf([&] { e.ReorderConfusionLimits(KyrSubdBooleanUnset, KyrSubdBooleanTrue); }),
            kAbort);
  e.LL = e.LR = e.RL = e.RR = nullptr;
}

}  // namespace
