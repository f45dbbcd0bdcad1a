// Faces met by a box, on a cube and a box beside it in one body, and the rectangle of a plane
// that covers a box.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCurve.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrCellHashTable.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathAdvancedBox.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathOBB.h"
#include "KyrMathOBBCloud.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "liveedit/KyrTessformCubeTestFixture.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrVertex.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrtfoDataCache.h"

namespace {
class Boxes : public KyrTessformCubeTest {
 protected:
  static KyrMathBox Box(const KyrMathPoint& low, const KyrMathPoint& high) {
    KyrMathBox box;
    box.AddInside(low);
    box.AddInside(high);
    return box;
  }
};

TEST_F(Boxes, FacesMetByABox) {
  struct Row {
    const char* label;
    KyrMathPoint low, high;
    int met;
  };
  for (const Row& row : {Row{"around the whole cube", {-1, -1, -1}, {2, 2, 2}, 6},
                         Row{"a slab at the bottom", {-1, -1, -0.1}, {2, 2, 0.1}, 5},
                         Row{"near one corner", {-0.1, -0.1, -0.1}, {0.1, 0.1, 0.1}, 3},
                         Row{"far away", {5, 5, 5}, {6, 6, 6}, 0}}) {
    SCOPED_TRACE(row.label);
    KyrFaceHashTable met;
    met.Insert(F(1));  // not emptied
    KyrGMTessformUtilities::GetImpactedByBBFaceHT(brep_.BodyItf(), Box(row.low, row.high), met);
    const int before = row.met == 6 ? 0 : 1;  // the top, inserted first, unless it is met
    EXPECT_EQ(met.Size(), row.met + before);
    KyrFaceHashTable all, fromTable;
    for (int i = 0; i < 6; ++i) all.Insert(F(i));
    KyrGMTessformUtilities::GetImpactedByBBFaceHT(all, Box(row.low, row.high), fromTable);
    EXPECT_EQ(fromTable.Size(), row.met) << "the same faces from a table";
  }
  KyrFaceHashTable none;
  KyrGMTessformUtilities::GetImpactedByBBFaceHT(nullptr, Box({0, 0, 0}, {1, 1, 1}), none);
  EXPECT_EQ(none.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(Boxes, PlaneLimitsCoverTheProjection) {
  const KyrMathPlane plane(KyrMathPoint(0, 0, 0), KyrMathDirection(KyrMathVector(0, 0, 1)));
  const KyrMathVector u = plane.GetFirstDirection().GetVector();
  const KyrMathVector v = plane.GetSecondDirection().GetVector();
  struct Row {
    const char* label;
    KyrMathPoint low, high;
  };
  for (const Row& row : {Row{"on both sides of the origin", {-1, -2, 3}, {4, 5, 6}},
                         Row{"on the positive side", {1, 1, 1}, {2, 3, 4}},
                         Row{"with a corner at the origin", {0, 0, 0}, {2, 3, 1}}}) {
    SCOPED_TRACE(row.label);
    KyrMathPoint p1, p2;
    KyrGMTessformUtilities::GetPlaneLimits(&factory_, plane, Box(row.low, row.high), p1, p2);
    // Each extent is the largest corner coordinate on its side, 0 when no corner lies there.
    double lowU = 0, highU = 0, lowV = 0, highV = 0;
    for (int c = 0; c < 8; ++c) {
      const KyrMathPoint corner((c & 4) ? row.high.GetX() : row.low.GetX(),
                                (c & 2) ? row.high.GetY() : row.low.GetY(),
                                (c & 1) ? row.high.GetZ() : row.low.GetZ());
      const double s = (corner - plane.GetOrigin()).Dot(u), t = (corner - plane.GetOrigin()).Dot(v);
      if (s > 0)
        highU = std::max(highU, s);
      else
        lowU = std::max(lowU, -s);
      if (t > 0)
        highV = std::max(highV, t);
      else
        lowV = std::max(lowV, -t);
    }
    EXPECT_NEAR((p1 - plane.GetOrigin()).Dot(u), -lowU, 1e-9);
    EXPECT_NEAR((p1 - plane.GetOrigin()).Dot(v), -lowV, 1e-9);
    EXPECT_NEAR((p2 - plane.GetOrigin()).Dot(u), highU, 1e-9);
    EXPECT_NEAR((p2 - plane.GetOrigin()).Dot(v), highV, 1e-9);
    EXPECT_NEAR(plane.SignedDistanceTo(p1), 0.0, 1e-9) << "both points lie in the plane";
    EXPECT_NEAR(plane.SignedDistanceTo(p2), 0.0, 1e-9);
  }
  // The origin at a corner of a box on the positive side of both directions: P1 is the origin.
  const KyrMathPoint far = plane.GetOrigin() + u * 2.0 + v * 3.0;
  KyrMathPoint p1, p2;
  KyrGMTessformUtilities::GetPlaneLimits(&factory_, plane, Box(plane.GetOrigin(), far), p1, p2);
  EXPECT_NEAR((p1 - plane.GetOrigin()).Norm(), 0.0, 1e-9);
  EXPECT_NEAR((p2 - far).Norm(), 0.0, 1e-9);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A corner of the bottom seen from its two border edges: one surface parameter, whose point on
// the face's surface is the corner; a vertex off the face has no rectangle.
TEST_F(Boxes, VertexParameterRectangle_OfACorner) {
  KyrOrxnullHooks::Reset();
  const KyrMathPoint corner(1, 1, 0);
  KyrVertex* vertex = static_cast<KyrVertex*>(brep_.Vertex(corner)->GetInterface());
  KyrSurLimits limits;
  KyrGMTessformUtilities::GetVertex2DBoundingBox(F(0), vertex, limits);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  ASSERT_FALSE(limits.IsEmpty());
  const KyrSurParam low = limits.GetLow(), high = limits.GetHigh();
  EXPECT_NEAR(low.GetU(), high.GetU(), 1e-9) << "both edges give the same parameter";
  EXPECT_NEAR(low.GetV(), high.GetV(), 1e-9);
  KyrSurface* surface = F(0)->GetSurface();
  ASSERT_NE(surface, nullptr);
  EXPECT_NEAR((surface->EvalPoint(low) - corner).Norm(), 0.0, 1e-9);

  KyrVertex* off = static_cast<KyrVertex*>(brep_.Vertex(KyrMathPoint(1, 1, 1))->GetInterface());
  KyrGMTessformUtilities::GetVertex2DBoundingBox(F(0), off, limits);
  EXPECT_TRUE(limits.IsEmpty());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1) << "not the end of two border edges";
  EXPECT_TRUE(NoOwedMemberMet());
}

// A cloud of the boxes of two faces meets the faces touching them; an oblique thin box near one
// corner meets only the three faces there.
TEST_F(Boxes, CloudOfOrientedBoxes_MeetsTheFacesNearIt) {
  KyrCellHashTable cells;
  cells.Insert(F(0));
  cells.Insert(F(1));
  KyrMathOBBCloud cloud;
  KyrGMTessformUtilities::ComputeOBBCloudFromCellHT(cells, cloud);
  ASSERT_EQ(cloud.GetNbChildren(), 2);
  KyrListPtrKyrFace met;
  KyrGMTessformUtilities::GetImpactedByOBBCloudFaceList(brep_.BodyItf(), &factory_, cloud, met);
  EXPECT_EQ(met.Size(), 6) << "the bottom, the top and the four sides touching both";

  const KyrMathVector d = KyrMathVector(1, 1, 1) * (1.0 / std::sqrt(3.0));
  const KyrMathVector a = KyrMathVector(1, -1, 0) * (1.0 / std::sqrt(2.0));
  const KyrMathVector b = d.Cross(a);
  const KyrMathOBB corner(KyrMathPoint(0, 0, 0), d, a, b, 0.3, 0.05, 0.05);
  met.RemoveAll();
  KyrGMTessformUtilities::GetImpactedByOBBCloudFaceList(brep_.BodyItf(), &factory_,
                                                        KyrMathOBBCloud(corner), met);
  EXPECT_EQ(met.Size(), 3) << "the faces at the corner (0, 0, 0)";
  // A thin slab just beyond the corner (1, 1, 1), across the diagonal: its axis-aligned box
  // would meet the cube's faces, the slab itself meets none.
  const KyrMathOBB slab(KyrMathPoint(1, 1, 1) + d * 0.1, d, a, b, 0.02, 1.0, 1.0);
  met.RemoveAll();
  KyrGMTessformUtilities::GetImpactedByOBBCloudFaceList(brep_.BodyItf(), &factory_,
                                                        KyrMathOBBCloud(slab), met);
  EXPECT_EQ(met.Size(), 0);
  KyrMathBox aligned = slab.GetAxisAlignedBox();
  EXPECT_TRUE(aligned.Intersects(Box({0, 0, 0}, {1, 1, 1}))) << "the slab's aligned box would";
  KyrMathOBBCloud empty;
  KyrGMTessformUtilities::ComputeOBBCloudFromCellHT(KyrCellHashTable(), empty);
  EXPECT_EQ(empty.GetNbChildren(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The oriented boxes of the faces of a box turned by 45 degrees about z: each face's box is the
// flat rectangle of the face (half-sizes 0.5, 0.5 and 0 for the unit box), not its box along the
// coordinate axes (half-sizes 0.35, 0.35 and 0.5 for a side); a small box beside a side, outside
// the solid but inside that side's axis-aligned box, meets no face.
TEST_F(Boxes, TurnedBox_EachFaceBoxedFlatAlongItself) {
  ForgetOwedMembersMet();
  const double s = 1.0 / std::sqrt(2.0);
  KyrTestBrep turned(factory_);
  const KyrTestBrep::Solid solid =
      turned.MakeClosedBoxInFrame(KyrMathPoint(0, 0, 0), KyrMathVector(s, s, 0),
                                  KyrMathVector(-s, s, 0), KyrMathVector(0, 0, 1));
  KyrCellHashTable cells;
  for (KyrVqFace* face : solid.faces) cells.Insert(static_cast<KyrFace*>(face->GetInterface()));
  KyrMathOBBCloud cloud;
  KyrGMTessformUtilities::ComputeOBBCloudFromCellHT(cells, cloud);
  ASSERT_EQ(cloud.GetNbChildren(), 6);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const KyrMathOBB& child = cloud.GetChildren()[static_cast<size_t>(i)];
    double sizes[3] = {child.GetHalfSize(0), child.GetHalfSize(1), child.GetHalfSize(2)};
    std::sort(sizes, sizes + 3);
    EXPECT_NEAR(sizes[0], 0.0, 1e-6);
    EXPECT_NEAR(sizes[1], 0.5, 1e-6);
    EXPECT_NEAR(sizes[2], 0.5, 1e-6);
  }
  // Beside the side through the origin along (-s, s, 0): 0.35 from its plane, outside the solid.
  const KyrMathOBB beside(KyrMathPoint(-0.6, 0.1, 0.5), KyrMathVector(1, 0, 0),
                          KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1), 0.05, 0.05, 0.05);
  KyrListPtrKyrFace met;
  KyrGMTessformUtilities::GetImpactedByOBBCloudFaceList(turned.BodyItf(), &factory_,
                                                        KyrMathOBBCloud(beside), met);
  EXPECT_EQ(met.Size(), 0);
  // Across that side, the small box meets it and the two sides at its ends do not.
  const KyrMathOBB across(KyrMathPoint(-0.35, 0.35, 0.5), KyrMathVector(1, 0, 0),
                          KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1), 0.05, 0.05, 0.05);
  KyrGMTessformUtilities::GetImpactedByOBBCloudFaceList(turned.BodyItf(), &factory_,
                                                        KyrMathOBBCloud(across), met);
  EXPECT_EQ(met.Size(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The rectangle covering the box [0, 10] x [0, 1] x [0, 1] on the plane through the origin along
// U = (1, 1, 0)/sqrt(2) and V = (-1, 1, 0)/sqrt(2): the corners reach 11/sqrt(2) along U (the
// nearer 10/sqrt(2) first) and 1/sqrt(2) along V, and -10/sqrt(2) along V, so P1 = (5, -5, 0) and
// P2 = (5, 6, 0). Whatever the factory's own relative epsilon, the comparisons take the default
// one: a factory whose relative epsilon is 0.1 does not keep the farther corner out.
struct PlaneLimitsRow {
  const char* name;
  double relative;  // the factory's relative epsilon, 0 for the default set
};
void PrintTo(const PlaneLimitsRow& row, std::ostream* os) { *os << row.name; }

class PlaneLimitsOfAFactory : public testing::TestWithParam<PlaneLimitsRow> {};

TEST_P(PlaneLimitsOfAFactory, DefaultRelativePart_CoversTheFartherCorner) {
  ForgetOwedMembersMet();
  KyrTolerance tolerance;
  if (GetParam().relative > 0.0) tolerance.SetEpsgForRelativeTest(GetParam().relative);
  KyrGeoFactory factory(tolerance);
  const double s = 1.0 / std::sqrt(2.0);
  const KyrMathPlane plane(KyrMathPoint(0, 0, 0), KyrMathVector(s, s, 0), KyrMathVector(-s, s, 0));
  KyrMathBox box;
  box.AddInside(KyrMathPoint(0, 0, 0));
  box.AddInside(KyrMathPoint(10, 1, 1));
  KyrMathPoint p1, p2;
  KyrGMTessformUtilities::GetPlaneLimits(&factory, plane, box, p1, p2);
  EXPECT_LT(p1.DistanceTo(KyrMathPoint(5, -5, 0)), 1e-9) << p1.GetX() << " " << p1.GetY();
  EXPECT_LT(p2.DistanceTo(KyrMathPoint(5, 6, 0)), 1e-9) << p2.GetX() << " " << p2.GetY();
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Factories, PlaneLimitsOfAFactory,
                         testing::Values(PlaneLimitsRow{"DefaultTolerances", 0.0},
                                         PlaneLimitsRow{"RelativeEpsilonOneHundredth", 0.01},
                                         PlaneLimitsRow{"RelativeEpsilonOneTenth", 0.1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each oriented box drawn adds twelve one-edge wires to the cache's debug body, made by the first
// drawing; an axis-aligned advanced box is not drawn.
TEST_F(Boxes, DrawnBoxes_AddTwelveWiresToOneDebugBody) {
  KyrtfoDataCache cache{KyrListPtrKyrBody()};
  const KyrMathOBB box(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                       KyrMathVector(0, 0, 1), 1.0, 2.0, 3.0);
  KyrGMTessformUtilities::CreateBox(&factory_, box, &cache, 15, 0, 0);
  KyrBody* body = cache.GetOBBBodyForDebug();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetNbDomains(), 12);
  KyrGMTessformUtilities::CreateBox(&factory_, box, &cache, 0, 15, 0);
  EXPECT_EQ(cache.GetOBBBodyForDebug(), body) << "the same body";
  EXPECT_EQ(body->GetNbDomains(), 24);
  KyrListPtrKyrCell vertices;
  body->GetAllCells(vertices, 0);
  EXPECT_EQ(vertices.Size(), 48) << "two vertices per drawn edge";

  testing::internal::CaptureStdout();
  KyrGMTessformUtilities::CreateBox(&factory_, KyrMathAdvancedBox(Box({0, 0, 0}, {1, 1, 1})),
                                    &cache, -1, -1, -1);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Cannot draw box of type 0\n"),
            std::string::npos);
  EXPECT_EQ(body->GetNbDomains(), 24);
  EXPECT_THROW(KyrGMTessformUtilities::CreateBox(&factory_, box, nullptr, 0, 0, 0), KyrError)
      << "no debug body can be had";
  EXPECT_TRUE(NoOwedMemberMet());
}
// An advanced box is drawn by its kind: its oriented box, or the boxes of its cloud from the last
// to the first; a negative colour component takes the kind's default; other kinds are only named.
struct AdvancedBoxRow {
  const char* name;
  int type;
  int children;  // oriented boxes of the cloud (type 2)
  double red, green, blue;
  int wires;        // one-edge wires drawn
  int expected[3];  // colour of the first line drawn
  int firstChild;   // box whose corner 0 starts the first line (0: the oriented box)
  bool named;       // "Cannot draw box of type" written
};
void PrintTo(const AdvancedBoxRow& row, std::ostream* os) { *os << row.name; }

class AdvancedBoxDrawing : public Boxes, public testing::WithParamInterface<AdvancedBoxRow> {
 protected:
  // Box 0 about the origin, box 1 beside it along x.
  static KyrMathOBB Child(int index) {
    return index == 0 ? KyrMathOBB(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1), 1.0, 2.0, 3.0)
                      : KyrMathOBB(KyrMathPoint(10, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1), 1.0, 1.0, 1.0);
  }
  static KyrMathPoint CornerZero(int index) {
    return index == 0 ? KyrMathPoint(-1, -2, -3) : KyrMathPoint(9, -1, -1);
  }
};

TEST_P(AdvancedBoxDrawing, DrawnByItsKind_ColourAndOrderOfTheKind) {
  ForgetOwedMembersMet();
  const AdvancedBoxRow& row = GetParam();
  KyrMathAdvancedBox box = KyrMathAdvancedBox::OfType(row.type);
  if (row.type == KyrMathAdvancedBox::kOrientedBox) box.SetOrientedBox(Child(0));
  if (row.type == KyrMathAdvancedBox::kOrientedBoxCloud) {
    std::vector<KyrMathOBB> children;
    for (int i = 0; i < row.children; ++i) children.push_back(Child(i));
    KyrMathOBBCloud cloud;
    cloud.SetChildrenNoAlloc(std::move(children));
    box.SetCloud(cloud);
  }
  KyrtfoDataCache cache{KyrListPtrKyrBody()};
  testing::internal::CaptureStdout();
  KyrGMTessformUtilities::CreateBox(&factory_, box, &cache, row.red, row.green, row.blue);
  const std::string written = testing::internal::GetCapturedStdout();
  EXPECT_EQ(written.find("Cannot draw box of type " + std::to_string(row.type) + "\n") !=
                std::string::npos,
            row.named)
      << written;
  KyrBody* body = cache.GetOBBBodyForDebug();
  EXPECT_EQ(body ? body->GetNbDomains() : 0, row.wires);
  if (row.wires > 0) {
    ASSERT_NE(body, nullptr);
    KyrListPtrKyrCell edges;
    body->GetAllCells(edges, 1);
    ASSERT_EQ(edges.Size(), row.wires);
    auto* first = static_cast<KyrEdge*>(edges[1]);
    KyrVertex *start = nullptr, *end = nullptr;
    first->GetVertices(&start, &end);
    ASSERT_NE(start, nullptr);
    const double resolution = factory_.GetTolerance().GetResolution();
    // The drawn segment is lengthened by the resolution at both ends.
    EXPECT_NEAR(start->GetPoint()->GetMathPoint().DistanceTo(CornerZero(row.firstChild)),
                resolution, 1e-6);
    int red = -1, green = -1, blue = -1;
    ASSERT_TRUE(first->GetCurve()->GetReferenceCurve()->GetColor(red, green, blue));
    EXPECT_EQ(red, row.expected[0]);
    EXPECT_EQ(green, row.expected[1]);
    EXPECT_EQ(blue, row.expected[2]);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AdvancedBoxDrawing,
    testing::Values(
        AdvancedBoxRow{"OrientedBox_DefaultRed", 1, 0, -1, -1, -1, 12, {15, 0, 0}, 0, false},
        AdvancedBoxRow{"OrientedBox_ColourAsGiven", 1, 0, 3, 4, 5, 12, {3, 4, 5}, 0, false},
        AdvancedBoxRow{"Cloud_DefaultMagenta_LastChildFirst", 2, 2, -1, -1, -1, 24, {15, 0, 15}, 1,
                       false},
        AdvancedBoxRow{"Cloud_NegativeGreenOnly_Defaulted", 2, 2, 2, -1, 7, 24, {2, 0, 7}, 1,
                       false},
        AdvancedBoxRow{"Cloud_OneChild", 2, 1, -1, 6, -1, 12, {15, 6, 15}, 0, false},
        AdvancedBoxRow{"Cloud_NoChildren_DrawsNothing", 2, 0, -1, -1, -1, 0, {0, 0, 0}, 0, false},
        AdvancedBoxRow{"AxisAligned_OnlyNamed", 0, 0, -1, -1, -1, 0, {0, 0, 0}, 0, true},
        AdvancedBoxRow{"OtherType_OnlyNamed", 5, 0, 1, 1, 1, 0, {0, 0, 0}, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
