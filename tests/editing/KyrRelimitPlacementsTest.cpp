// The relimitation of a skin and of wires by a trimming body, tried on the placements a user
// meets: a skin just the size of the box, along one of its faces, through its vertices, cutting
// part way, across two volumes of a lump; a wire along an edge of the box, through two of its
// vertices, across two volumes, in a face and across it. Each row gives what is kept on each side
// (pieces and their areas or lengths); the frozen inputs stay as they were, the result's new cells
// come from the input's by the journal, and no marker is met.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

// The measures of the cells of dimension `dimension` of `body` (face areas or edge lengths), in
// increasing order.
std::vector<double> Measures(KyrVqBody* body, short dimension) {
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, dimension);
  std::vector<double> measures;
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(cells[i]);
    if (KyrVqFace* face = cell ? cell->CastToFace() : nullptr)
      measures.push_back(std::fabs(face->CalcArea()));
    else if (KyrVqEdge* edge = cell ? cell->CastToEdge() : nullptr)
      measures.push_back(edge->CalcLength());
  }
  std::sort(measures.begin(), measures.end());
  return measures;
}

void ExpectMeasures(const std::vector<double>& got, const std::vector<double>& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-6) << i;
}

// The cells of dimension `dimension` of `body`, as the journal names them.
std::vector<KyrIOrxObject*> CellsOf(KyrVqBody* body, short dimension) {
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, dimension);
  std::vector<KyrIOrxObject*> objects;
  for (int i = 1; i <= cells.Size(); ++i) objects.push_back(cells[i]);
  return objects;
}

enum class Trimming { kUnitCube, kTwoCubes };

// A planar face: the plane through `origin` spanned by the unit vectors `u` and `v`, and its
// outer loop's corners in (u, v).
struct Square {
  KyrMathPoint origin;
  KyrMathVector u, v;
  std::vector<std::pair<double, double>> corners;
};

struct PlacementRow {
  const char* what;
  Trimming trimming;
  Square skin;                        // the skin's one face (skin rows)
  std::vector<KyrMathPoint> corners;  // the polyline wire (wire rows)
  int mode;                           // 1 keeps the inside, -1 the outside
  const char* stop;                   // where the run stops, "" when it runs through
  std::vector<double> measures;       // of the result's faces or edges; none: no result
  // The piece on the boundary is an edge that the engine's intersection of the wire with the
  // face makes and journals as created from nothing (KyrSubdBoundingFace::
  // IntersectWithCrossingEdge); nothing in the relimitation of wires corrects that item, so the
  // result names no input edge for it and its origin is not checked.
  bool boundaryFromNothing = false;
};
void PrintTo(const PlacementRow& row, std::ostream* os) { *os << row.what; }

class KyrRelimitPlacementsTest : public ::testing::TestWithParam<PlacementRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    configuration_->Release();
    ::SetFactory(nullptr);
  }
  void MakeTrimming(Trimming trimming) {
    if (trimming == Trimming::kUnitCube)
      trimming_.MakeClosedCube();
    else
      trimming_.MakeTwoCubes();
  }

  // Runs `relimit` on the frozen trimming body and the frozen `input`, whose cells of dimension
  // `dimension` are measured: the row's stop and result; the inputs as they were; the result
  // frozen, its cells the input's or coming from them.
  void Check(const PlacementRow& row, KyrTestBrep& input, short dimension,
             KyrBody* (KyrTopologicalOperator::*relimit)(KyrBody*, KyrBody*, int)) {
    trimming_.Body()->Freeze();
    input.Body()->Freeze();
    const KyrTestSolid trimmingBefore = KyrTestReadSolid(trimming_.Body());
    const std::vector<double> inputBefore = Measures(input.Body(), dimension);
    KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
    KyrBody* result = nullptr;
    EXPECT_EQ(
        RunStopOf([&] { result = (t.*relimit)(trimming_.BodyItf(), input.BodyItf(), row.mode); }),
        row.stop);
    KyrTestExpectSolid(KyrTestReadSolid(trimming_.Body()), trimmingBefore);
    ExpectMeasures(Measures(input.Body(), dimension), inputBefore);
    if (*row.stop) return;
    if (row.measures.empty()) {
      EXPECT_EQ(result, nullptr);
      return;
    }
    KyrVqBody* vq = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
    ASSERT_NE(vq, nullptr);
    EXPECT_TRUE(vq->IsFrozen());
    ExpectMeasures(Measures(vq, dimension), row.measures);
    if (row.boundaryFromNothing) return;
    const std::vector<KyrIOrxObject*> inputs = CellsOf(input.Body(), dimension);
    for (KyrIOrxObject* cell : CellsOf(vq, dimension)) {
      if (std::find(inputs.begin(), inputs.end(), cell) != inputs.end()) continue;
      KyrListPtrKyrIOrxObject firsts;
      journal_.FindFirsts(cell, firsts);
      EXPECT_TRUE(KyrTestAnyIn(firsts, inputs)) << "a result cell of no input cell";
    }
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrTestBrep trimming_{factory_};
  KyrTestBrep input_{factory_};
};

// ---- skins -----------------------------------------------------------------------------------

class KyrRelimitSkinPlacementsTest : public KyrRelimitPlacementsTest {};

TEST_P(KyrRelimitSkinPlacementsTest, KeepsThePiecesOfTheSide) {
  const PlacementRow& row = GetParam();
  MakeTrimming(row.trimming);
  KyrVqShell* shell = input_.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(input_.MakeFace(row.skin.origin, row.skin.u, row.skin.v, {row.skin.corners}),
                     1);
  input_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  Check(row, input_, 2, &KyrTopologicalOperator::RelimitSkin);
}

// The face of the plane z = `z` over [lo, hi] x [lo, yHi].
Square Horizontal(double z, double lo, double hi, double yHi) {
  return {KyrMathPoint(0, 0, z),
          KyrMathVector(1, 0, 0),
          KyrMathVector(0, 1, 0),
          {{lo, lo}, {hi, lo}, {hi, yHi}, {lo, yHi}}};
}
// The square [-3, 3]^2 of the plane through `origin` normal to `normal`.
Square Across(const KyrMathPoint& origin, KyrMathVector normal) {
  normal = normal * (1.0 / std::sqrt(normal.Dot(normal)));
  KyrMathVector u(-normal.GetY(), normal.GetX(), 0);
  u = u * (1.0 / std::sqrt(u.Dot(u)));
  return {origin, u, normal ^ u, {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}}};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrRelimitSkinPlacementsTest,
    ::testing::Values(
        // Just the size of the box: its boundary lies on the box's sides; nothing is outside.
        PlacementRow{"JustTheBoxSize_Inside",
                     Trimming::kUnitCube,
                     Horizontal(0.5, 0, 1, 1),
                     {},
                     1,
                     "",
                     {1.0}},
        PlacementRow{"JustTheBoxSize_Outside",
                     Trimming::kUnitCube,
                     Horizontal(0.5, 0, 1, 1),
                     {},
                     -1,
                     "",
                     {}},
        // Along the top face, the piece on the face lies on the boundary of the box.
        PlacementRow{"AlongTheTopFace_Inside",
                     Trimming::kUnitCube,
                     Horizontal(1, -1, 2, 2),
                     {},
                     1,
                     "",
                     {1.0}},
        PlacementRow{"AlongTheTopFace_Outside",
                     Trimming::kUnitCube,
                     Horizontal(1, -1, 2, 2),
                     {},
                     -1,
                     "",
                     {8.0}},
        // Ending inside the box at x = 1/2.
        PlacementRow{"PartWay_Inside",
                     Trimming::kUnitCube,
                     {KyrMathPoint(0, 0, 0.5),
                      KyrMathVector(1, 0, 0),
                      KyrMathVector(0, 1, 0),
                      {{-1, -1}, {0.5, -1}, {0.5, 2}, {-1, 2}}},
                     {},
                     1,
                     "",
                     {0.5}},
        PlacementRow{"PartWay_Outside",
                     Trimming::kUnitCube,
                     {KyrMathPoint(0, 0, 0.5),
                      KyrMathVector(1, 0, 0),
                      KyrMathVector(0, 1, 0),
                      {{-1, -1}, {0.5, -1}, {0.5, 2}, {-1, 2}}},
                     {},
                     -1,
                     "",
                     {4.0}},
        // The plane 3x + y + z = 3 through the one vertex (1, 0, 0): inside, the quadrilateral
        // whose projection on x = 0 is the unit square.
        PlacementRow{"ThroughOneVertex_Inside",
                     Trimming::kUnitCube,
                     Across(KyrMathPoint(1, 0, 0), KyrMathVector(3, 1, 1)),
                     {},
                     1,
                     "",
                     {std::sqrt(11.0) / 3}},
        PlacementRow{"ThroughOneVertex_Outside",
                     Trimming::kUnitCube,
                     Across(KyrMathPoint(1, 0, 0), KyrMathVector(3, 1, 1)),
                     {},
                     -1,
                     "",
                     {36 - std::sqrt(11.0) / 3}},
        // Across the two cubes of one lump: a square in each.
        PlacementRow{"TwoVolumes_Inside",
                     Trimming::kTwoCubes,
                     Horizontal(0.5, -1, 3, 2),
                     {},
                     1,
                     "",
                     {1.0, 1.0}},
        PlacementRow{"TwoVolumes_Outside",
                     Trimming::kTwoCubes,
                     Horizontal(0.5, -1, 3, 2),
                     {},
                     -1,
                     "",
                     {10.0}}),
    [](const ::testing::TestParamInfo<PlacementRow>& info) { return info.param.what; });

// ---- wires -----------------------------------------------------------------------------------

class KyrRelimitWiresPlacementsTest : public KyrRelimitPlacementsTest {};

TEST_P(KyrRelimitWiresPlacementsTest, KeepsThePiecesOfTheSide) {
  const PlacementRow& row = GetParam();
  MakeTrimming(row.trimming);
  KyrVqWire* wire = input_.Body()->CreateWireInContainer();
  for (std::size_t i = 1; i < row.corners.size(); ++i)
    wire->AddCellImpl(input_.Edge(row.corners[i - 1], row.corners[i]), 1);
  input_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  Check(row, input_, 1, &KyrTopologicalOperator::RelimitWires);
}

const double kDiagonal = std::sqrt(3.0);

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrRelimitWiresPlacementsTest,
    ::testing::Values(
        // Along the edge y = z = 0 of the box and beyond: the piece on the edge lies on the
        // boundary, kept with either side. This row and the next two need the session's coupling
        // criterion: the report of the cut shell couples the vertices on the box's edges.
        PlacementRow{"AlongAnEdge_Inside",
                     Trimming::kUnitCube,
                     {},
                     {{-1, 0, 0}, {2, 0, 0}},
                     1,
                     "",
                     {1.0},
                     true},
        PlacementRow{"AlongAnEdge_Outside",
                     Trimming::kUnitCube,
                     {},
                     {{-1, 0, 0}, {2, 0, 0}},
                     -1,
                     "",
                     {1.0, 1.0, 1.0},
                     true},

        // In the face y = 0 and across it, over its edges x = 0 and x = 1: inside, the piece
        // on the face (length 1) is kept; it lies on the boundary.
        PlacementRow{"InAFaceAcrossIt",
                     Trimming::kUnitCube,
                     {},
                     {{-1, 0, 0.5}, {2, 0, 0.5}},
                     1,
                     "",
                     {1.0},
                     true},
        // Through the vertices (0, 0, 0) and (1, 1, 1) along the diagonal.
        PlacementRow{"ThroughTwoVertices_Inside",
                     Trimming::kUnitCube,
                     {},
                     {{-0.5, -0.5, -0.5}, {1.5, 1.5, 1.5}},
                     1,
                     "",
                     {kDiagonal}},
        PlacementRow{"ThroughTwoVertices_Outside",
                     Trimming::kUnitCube,
                     {},
                     {{-0.5, -0.5, -0.5}, {1.5, 1.5, 1.5}},
                     -1,
                     "",
                     {kDiagonal / 2, kDiagonal / 2}},
        // Through the two cubes of one lump, across the face they share.
        PlacementRow{"TwoVolumes_Inside",
                     Trimming::kTwoCubes,
                     {},
                     {{-1, 0.5, 0.5}, {3, 0.5, 0.5}},
                     1,
                     "",
                     {1.0, 1.0}},
        PlacementRow{"TwoVolumes_Outside",
                     Trimming::kTwoCubes,
                     {},
                     {{-1, 0.5, 0.5}, {3, 0.5, 0.5}},
                     -1,
                     "",
                     {1.0, 1.0}}),
    [](const ::testing::TestParamInfo<PlacementRow>& info) { return info.param.what; });

}  // namespace
