// The boundary skins of a compatible boolean of two boxes, one set on the other: where one
// operand's faces on the common plane are several, its boundary skins there are fused into one
// skin of several faces before the volumes are made, and the boolean gives the body in which the
// common faces bound both volumes. With a journal the boolean gives the same body, and the
// journal traces its faces (and, when every cell is asked for, its edges) to the operands' cells;
// with vertex reporting it traces the vertices of the cuttings too, while the corners copied onto
// confused faces outside the common part are new vertices that it traces to nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestCompatibleStack.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

using Corners = std::vector<std::pair<double, double>>;

// The closed unit box [0, 1]^3 with its top (the plane z = 1) made of the faces `top`, each
// given by its loops, all on one plane; the other five faces are those of the closed box.
void BoxWithTop(KyrTestBrep& brep, const std::vector<std::vector<Corners>>& top) {
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  const Corners square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  KyrVqBody* body = brep.Body();
  KyrVqShell* shell = body->CreateShellInContainer(1);
  shell->AddCellImpl(brep.MakeFace({0, 0, 0}, y, x, {square}), 1);
  KyrVqFace* first = brep.MakeFace({0, 0, 1}, x, y, top[0]);
  shell->AddCellImpl(first, 1);
  for (size_t i = 1; i < top.size(); ++i)
    shell->AddCellImpl(brep.MakeFaceOnPlane(KyrTestBrep::PlaneOf(first), {0, 0, 1}, x, y, top[i]),
                       1);
  shell->AddCellImpl(brep.MakeFace({0, 0, 0}, x, z, {square}), 1);
  shell->AddCellImpl(brep.MakeFace({0, 1, 0}, z, x, {square}), 1);
  shell->AddCellImpl(brep.MakeFace({0, 0, 0}, z, y, {square}), 1);
  shell->AddCellImpl(brep.MakeFace({1, 0, 0}, y, z, {square}), 1);
  KyrTestCloseInLump(body, shell);
}

// The operands of a row: the lower box, with a plain top or a ring around an inner face, and
// the upper box.
void MakeOperands(bool ringAndInnerFace, const KyrMathPoint& lo, const KyrMathPoint& hi,
                  KyrTestBrep& lower, KyrTestBrep& upper) {
  const Corners square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  if (ringAndInnerFace) {
    const Corners hole = {{0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}};
    const Corners inner = {{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}};
    BoxWithTop(lower, {{square, hole}, {inner}});
  } else {
    BoxWithTop(lower, {{square}});
  }
  upper.MakeClosedBox(lo, hi);
}

// The public cells of dimension `dimension` of `body`.
std::vector<KyrIOrxObject*> CellsOf(KyrBody* body, int dimension) {
  std::vector<KyrIOrxObject*> cells;
  KyrListPtrKyrCell list;
  body->GetAllCells(list, dimension);
  for (int i = 1; i <= list.Size(); ++i) cells.push_back(list[i]);
  return cells;
}

// The cells of the result body.
using Counts = KyrTestStackCounts;
struct StackCase {
  const char* name;
  bool ringAndInnerFace;  // the lower box's top: one square, or a ring around an inner face
  KyrMathPoint lo, hi;    // the upper box
  Counts counts;
  std::vector<double> commonAreas;  // of the faces bounding both volumes, in increasing order
  int copiedCorners;                // new vertices of the result that the journal traces to nothing
};
void PrintTo(const StackCase& c, std::ostream* os) { *os << c.name; }

using KyrSubdCompatibleBoundarySkinsTest = KyrTestCompatibleStackFixture<StackCase>;

}  // namespace

// The lower box's top is a ring around an inner face (two faces on the plane z = 1) and the
// upper box's bottom covers the inner face and part of the ring: each operand has two boundary
// skins on the common plane that meet along the inner face's loop, and they are fused into one.
// Left as two, the flattening of the common part met a skin of two faces against two skins and
// the run ended in the engine's internal error. Over a plain top, the one boundary skin of each
// operand is left as it is. The result: one lump of two volumes whose common faces bound both.
TEST_P(KyrSubdCompatibleBoundarySkinsTest, TheFusedBoundarySkinsGiveTheCommonFaces) {
  const StackCase& row = GetParam();
  KyrGeoFactory factory;
  KyrTestBrep lower(factory), upper(factory);
  MakeOperands(row.ringAndInnerFace, row.lo, row.hi, lower, upper);
  KyrTopBooleanOperator t(&factory, &data_, nullptr);
  KyrBody* result = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] { result = t.Compatible(lower.BodyItf(), upper.BodyItf()); }), "");
  ASSERT_NE(result, nullptr);
  KyrTestExpectCompatibleStack(result, row.counts, row.commonAreas);
  EXPECT_EQ(lower.BodyItf()->GetNbDomains(), 1);
  EXPECT_EQ(upper.BodyItf()->GetNbDomains(), 1);
}

// What a run of a row gives: the cell counts of the result, the areas of its common faces in
// increasing order and the result's faces and edges.
struct Outcome {
  int volumes = -1, faces = -1, edges = -1, vertices = -1;
  std::vector<double> commonAreas;
  bool operator==(const Outcome& o) const {
    if (volumes != o.volumes || faces != o.faces || edges != o.edges || vertices != o.vertices ||
        commonAreas.size() != o.commonAreas.size())
      return false;
    for (size_t i = 0; i < commonAreas.size(); ++i)
      if (std::abs(commonAreas[i] - o.commonAreas[i]) > 1e-9) return false;
    return true;
  }
};
void PrintTo(const Outcome& o, std::ostream* os) {
  *os << "{" << o.volumes << " volumes, " << o.faces << " faces, " << o.edges << " edges, "
      << o.vertices << " vertices, common areas";
  for (double area : o.commonAreas) *os << " " << area;
  *os << "}";
}
Outcome OutcomeOf(KyrBody* result) {
  Outcome o;
  if (!result) return o;
  o.volumes = static_cast<int>(CellsOf(result, 3).size());
  o.faces = static_cast<int>(CellsOf(result, 2).size());
  o.edges = static_cast<int>(CellsOf(result, 1).size());
  o.vertices = static_cast<int>(CellsOf(result, 0).size());
  KyrListPtrKyrCell faces;
  result->GetAllCells(faces, 2);
  for (int i = 1; i <= faces.Size(); ++i)
    if (KyrOrxTopologyImpl::GetImplementVqCell(faces[i])->GetNbBoundedCells(result, 1) == 2)
      o.commonAreas.push_back(KyrOrxTopologyImpl::GetImplementVqFace(faces[i])->CalcArea());
  std::sort(o.commonAreas.begin(), o.commonAreas.end());
  return o;
}

// The same boolean with a journal, the faces followed (the default) or every cell asked for (the
// vertex reporting of the operator), gives the body it gives without journal, and the journal
// traces every face of the result (and every edge, when every cell is asked for) back to cells
// of the operands. Where the two boxes share a face, the homogenisation of the coincident
// confusions along its border collects each absorbed cut and sets its twin's confusion aside,
// leaving that twin in the list of cuttings with neither face nor confused edge nor twin: the
// journal's report of the cuttings stopped on it with the engine's internal error.
TEST_P(KyrSubdCompatibleBoundarySkinsTest, WithAJournal_TheSameBodyAndItsCellsTracedToTheOperands) {
  const StackCase& row = GetParam();
  Outcome without;
  {
    KyrGeoFactory factory;
    KyrTestBrep lower(factory), upper(factory);
    MakeOperands(row.ringAndInnerFace, row.lo, row.hi, lower, upper);
    KyrTopBooleanOperator t(&factory, &data_, nullptr);
    KyrBody* result = nullptr;
    EXPECT_EQ(OwedMemberMetBy([&] { result = t.Compatible(lower.BodyItf(), upper.BodyItf()); }),
              "");
    without = OutcomeOf(result);
  }
  ASSERT_EQ(without.volumes, 2);
  for (const bool allCells : {false, true}) {
    SCOPED_TRACE(allCells ? "every cell asked for" : "faces followed");
    KyrOrxJournalList journal(configuration_);
    KyrTopData data(configuration_, &journal);
    KyrGeoFactory factory;
    KyrTestBrep lower(factory), upper(factory);
    MakeOperands(row.ringAndInnerFace, row.lo, row.hi, lower, upper);
    std::vector<KyrIOrxObject*> inputs;
    for (KyrBody* operand : {lower.BodyItf(), upper.BodyItf()})
      for (int dimension = 0; dimension <= 3; ++dimension)
        for (KyrIOrxObject* cell : CellsOf(operand, dimension)) inputs.push_back(cell);
    KyrTopBooleanOperator t(&factory, &data, nullptr);
    if (allCells) t.SetVertexReporting(1);
    KyrBody* result = nullptr;
    EXPECT_EQ(RunStopOf([&] { result = t.Compatible(lower.BodyItf(), upper.BodyItf()); }), "");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(OutcomeOf(result), without);
    std::vector<int> dimensions = {2};
    if (allCells) dimensions.push_back(1);
    for (int dimension : dimensions) {
      for (KyrIOrxObject* cell : CellsOf(result, dimension)) {
        if (std::find(inputs.begin(), inputs.end(), cell) != inputs.end()) continue;
        KyrListPtrKyrIOrxObject firsts;
        journal.FindFirsts(cell, firsts);
        EXPECT_GT(firsts.Size(), 0)
            << "a result cell of dimension " << dimension << " that the journal traces to nothing";
        for (int i = 1; i <= firsts.Size(); ++i)
          EXPECT_NE(std::find(inputs.begin(), inputs.end(), firsts[i]), inputs.end())
              << "a result cell of dimension " << dimension << " traced to a cell of no operand";
      }
    }
    EXPECT_EQ(lower.BodyItf()->GetNbDomains(), 1);
    EXPECT_EQ(upper.BodyItf()->GetNbDomains(), 1);
    ::SetFactory(nullptr);
  }
}

namespace {

// Runs the row's fusion with the operator's vertex reporting and checks what the journal says of
// the result's vertices that are no cells of the operands. The vertices the cuttings make on the
// common plane (the corners of the overlap of the upper box's bottom with the lower top, and the
// corners of the ring's hole) are traced to cells of the operands, each through its point. With
// `everyVertex`, each other new vertex is a corner of an operand's face copied onto its confused
// face: the copy is made while the multi-volume intersection withholds the session's journal,
// and the report by cuttings that fills the journal afterwards reaches only the limits of the
// common confused faces, so a copy outside the common part (and, where the boxes share a face,
// off the common plane) has no journal item and is traced to nothing. It stands where a vertex of
// an operand stood, and that vertex is no cell of the result; the row says how many there are.
void CheckVerticesTraced(const StackCase& row, KyrSoftwareConfiguration* configuration,
                         bool everyVertex) {
  std::vector<std::pair<double, double>> corners;
  const double x0 = std::max(row.lo.GetX(), 0.0), x1 = std::min(row.hi.GetX(), 1.0);
  const double y0 = std::max(row.lo.GetY(), 0.0), y1 = std::min(row.hi.GetY(), 1.0);
  corners = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  if (row.ringAndInnerFace)
    corners.insert(corners.end(), {{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}});
  KyrOrxJournalList journal(configuration);
  KyrTopData data(configuration, &journal);
  KyrGeoFactory factory;
  KyrTestBrep lower(factory), upper(factory);
  MakeOperands(row.ringAndInnerFace, row.lo, row.hi, lower, upper);
  std::vector<KyrIOrxObject*> inputs;
  for (KyrBody* operand : {lower.BodyItf(), upper.BodyItf()})
    for (int dimension = 0; dimension <= 3; ++dimension)
      for (KyrIOrxObject* cell : CellsOf(operand, dimension)) inputs.push_back(cell);
  KyrTopBooleanOperator t(&factory, &data, nullptr);
  t.SetVertexReporting(1);
  KyrBody* result = nullptr;
  EXPECT_EQ(RunStopOf([&] { result = t.Compatible(lower.BodyItf(), upper.BodyItf()); }), "");
  ASSERT_NE(result, nullptr);
  const auto pointOf = [](KyrIOrxObject* vertex) {
    return static_cast<KyrVqVertex*>(
               KyrOrxTopologyImpl::GetImplementVqCell(static_cast<KyrCell*>(vertex)))
        ->GetPoint()
        ->GetMathPoint();
  };
  const auto same = [](const KyrMathPoint& a, const KyrMathPoint& b) {
    return a.DistanceTo(b) < 1e-9;
  };
  const std::vector<KyrIOrxObject*> resultVertices = CellsOf(result, 0);
  const auto inResult = [&](KyrIOrxObject* cell) {
    return std::find(resultVertices.begin(), resultVertices.end(), cell) != resultVertices.end();
  };
  size_t found = 0;
  int copies = 0;
  for (KyrIOrxObject* cell : resultVertices) {
    if (std::find(inputs.begin(), inputs.end(), cell) != inputs.end()) continue;
    const KyrMathPoint at = pointOf(cell);
    SCOPED_TRACE("the vertex at (" + std::to_string(at.GetX()) + ", " + std::to_string(at.GetY()) +
                 ", " + std::to_string(at.GetZ()) + ")");
    const bool corner = std::any_of(corners.begin(), corners.end(), [&](const auto& c) {
      return same(at, KyrMathPoint(c.first, c.second, 1));
    });
    KyrListPtrKyrIOrxObject firsts;
    journal.FindFirsts(cell, firsts);
    if (corner) {
      ++found;
      EXPECT_GT(firsts.Size(), 0) << "traced to nothing";
      for (int i = 1; i <= firsts.Size(); ++i) {
        if (std::find(inputs.begin(), inputs.end(), firsts[i]) == inputs.end()) {
          ADD_FAILURE() << "traced to a cell of no operand";
          continue;
        }
        KyrMathBox box;
        KyrOrxTopologyImpl::GetImplementVqCell(static_cast<KyrCell*>(firsts[i]))
            ->GetBoundingBox(box);
        EXPECT_TRUE(box.IsContaining(at, 1e-9)) << "traced to an operand cell away from it";
      }
    } else if (everyVertex) {
      ++copies;
      EXPECT_EQ(firsts.Size(), 0) << "a copied corner traced to something";
      EXPECT_TRUE(std::any_of(inputs.begin(), inputs.end(), [&](KyrIOrxObject* input) {
        return KyrOrxTopologyImpl::GetImplementVqCell(static_cast<KyrCell*>(input))
                       ->GetDimension() == 0 &&
               !inResult(input) && same(pointOf(input), at);
      })) << "no vertex of an operand gone from the result stood there";
    }
  }
  EXPECT_EQ(found, corners.size());
  if (everyVertex) {
    EXPECT_EQ(copies, row.copiedCorners);
  }
  EXPECT_EQ(lower.BodyItf()->GetNbDomains(), 1);
  EXPECT_EQ(upper.BodyItf()->GetNbDomains(), 1);
}

}  // namespace

// The session's journal of cuttings was left in its plain mode, which reports the cut edges
// alone: the vertices the cuttings make were traced to nothing.
TEST_P(KyrSubdCompatibleBoundarySkinsTest, WithVertexReporting_TheVerticesOfTheCuttingsAreTraced) {
  CheckVerticesTraced(GetParam(), configuration_, false);
}

// Every new vertex of the result: the vertices of the cuttings are traced to the operands' cells,
// and the corners copied onto confused faces outside the common part are new, traced to nothing.
TEST_P(KyrSubdCompatibleBoundarySkinsTest,
       WithVertexReporting_CornersCopiedOutsideTheCommonPartAreNew) {
  CheckVerticesTraced(GetParam(), configuration_, true);
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, KyrSubdCompatibleBoundarySkinsTest,
    ::testing::Values(
        // One face of each operand on the common plane: no fusion.
        StackCase{"PlainTopBoxInside",
                  false,
                  {0.125, 0.125, 1},
                  {0.875, 0.875, 2},
                  {12, 24, 16},
                  {0.5625},
                  4},
        // The upper box stands on the whole top: the two boxes share a face.
        StackCase{"PlainTopBoxSharingTheFace", false, {0, 0, 1}, {1, 1, 2}, {11, 20, 12}, {1}, 8},
        // The common part: the inner face and the ring's part under the upper box.
        StackCase{"RingTopBoxInside",
                  true,
                  {0.125, 0.125, 1},
                  {0.875, 0.875, 2},
                  {13, 28, 20},
                  {0.25, 0.3125},
                  4},
        // The upper box overhangs the lower one on two sides.
        StackCase{"RingTopBoxOverhanging",
                  true,
                  {0.125, -0.5, 1},
                  {0.875, 1.5, 2},
                  {16, 36, 24},
                  {0.25, 0.5},
                  8}),
    [](const ::testing::TestParamInfo<StackCase>& info) { return info.param.name; });

// A ring top covered by an equal box: the two boxes share the whole top, the upper box's bottom
// covering the ring and the inner face. The ring's confused face lies against the bottom's: the
// outer loop it receives from the bottom's confused face is walked backwards by the copy and must
// not be marked reversed on top of it, or it turns the way the hole turns and the pair is dropped
// ("TopObInBoolMissedConfusion_ERR_4507").
INSTANTIATE_TEST_SUITE_P(
    FullyCovered, KyrSubdCompatibleBoundarySkinsTest,
    ::testing::Values(StackCase{
        "RingTopBoxSharingTheFace", true, {0, 0, 1}, {1, 1, 2}, {12, 24, 16}, {0.25, 0.75}, 8}),
    [](const ::testing::TestParamInfo<StackCase>& info) { return info.param.name; });
