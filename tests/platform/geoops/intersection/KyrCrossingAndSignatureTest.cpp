// Signs and crossings of the edge shared by two planar faces: convex edges of a cube, the
// concave inner corner of an L-shaped body, the order of the surfaces and the sense of the edge
// curve, and faces of one plane (same or opposite normals).

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrCrossingAndSignature.h"
#include "KyrCrvLimits.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrIntersectionCurve.h"
#include "KyrIntersectionSurSur.h"
#include "KyrPLine.h"

namespace {

struct FaceSide {
  KyrMathVector normal;
  KyrMathPoint corner1, corner2;  // opposite corners of the face's rectangle
};

// Face 1 and face 2 share the edge from `from` to `to` (the sense of the edge curve).
struct SignatureRow {
  const char* name;
  FaceSide face1, face2;
  KyrMathPoint from, to;
  KyrIntersectionSign sign1, sign2;
  KyrIntersectionCrossing crossing;
};

void PrintTo(const SignatureRow& row, std::ostream* os) { *os << row.name; }

class KyrCrossingAndSignatureTest : public ::testing::TestWithParam<SignatureRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrCrossingAndSignatureTest, SharedEdge_GivesTheCodesOfTheSurfaceConvention) {
  const SignatureRow& row = GetParam();
  KyrPlane* planes[2];
  KyrPLine* plines[2];
  KyrSurLimits limits[2];
  const FaceSide* faces[2] = {&row.face1, &row.face2};
  for (int i = 0; i < 2; ++i) {
    planes[i] = MakePlane(factory_, faces[i]->corner1, faces[i]->normal);
    limits[i] = LimitsCovering(*planes[i], {faces[i]->corner1, faces[i]->corner2});
    KyrSurParam from, to;
    planes[i]->InvertPoint(row.from, from);
    planes[i]->InvertPoint(row.to, to);
    plines[i] = factory_.CreatePLine(planes[i], from, to);
    ASSERT_NE(plines[i], nullptr);
  }
  KyrIntersectionCurve* edgeCurve = factory_.CreateIntersectionCurve(plines[0], plines[1]);
  ASSERT_NE(edgeCurve, nullptr);
  const KyrCrvLimits whole(KyrCrvParam(0.0), KyrCrvParam(1.0));
  KyrIntersectionSign signs[2] = {0, 0};
  KyrIntersectionCrossing crossings[2] = {6, 6};
  GetCrossingAndSignature(nullptr, edgeCurve, plines[0], plines[1], whole, whole, planes[0],
                          planes[1], limits[0], limits[1], signs, crossings);
  EXPECT_EQ(signs[0], row.sign1);
  EXPECT_EQ(signs[1], row.sign2);
  EXPECT_EQ(crossings[0], row.crossing);
  EXPECT_EQ(crossings[1], row.crossing);
}

const KyrMathVector kPlusX(1, 0, 0), kPlusY(0, 1, 0), kMinusY(0, -1, 0), kPlusZ(0, 0, 1),
    kMinusZ(0, 0, -1);
// The unit cube [0, 1]^3 with outward normals.
const FaceSide kCubeTop{kPlusZ, {0, 0, 1}, {1, 1, 1}};
const FaceSide kCubeFront{kMinusY, {0, 0, 0}, {1, 0, 1}};
const FaceSide kCubeRight{kPlusX, {1, 0, 0}, {1, 1, 1}};
// The L-shaped body [0, 2] x [0, 1] x [0, 1] and [0, 1] x [0, 1] x [1, 2]: its inner corner
// along y at x = 1, z = 1 is concave, between the top of the lower block and the right side of
// the upper one; its edge at x = 2, z = 1 is convex.
const FaceSide kLowerTop{kPlusZ, {1, 0, 1}, {2, 1, 1}};
const FaceSide kUpperRight{kPlusX, {1, 0, 1}, {1, 1, 2}};
const FaceSide kLowerRight{kPlusX, {2, 0, 0}, {2, 1, 1}};
// Two faces of the plane z = 1 side by side, and the same second face turned over.
const FaceSide kLeftHalf{kPlusZ, {0, 0, 1}, {1, 1, 1}};
const FaceSide kRightHalf{kPlusZ, {1, 0, 1}, {2, 1, 1}};
const FaceSide kRightHalfTurned{kMinusZ, {1, 0, 1}, {2, 1, 1}};

// With T the edge's sense: sign -1 on face 1 when T . (N1 x N2) > 0. The faces' sides of the
// edge play no part: the concave corner and the convex edges on the same supports agree.
const SignatureRow kSignatureRows[] = {
    {"CubeTopAndFront", kCubeTop, kCubeFront, {0, 0, 1}, {1, 0, 1}, -1, 1, 1},
    {"CubeFrontAndTop", kCubeFront, kCubeTop, {0, 0, 1}, {1, 0, 1}, 1, -1, 1},
    {"CubeTopAndFrontEdgeReversed", kCubeTop, kCubeFront, {1, 0, 1}, {0, 0, 1}, 1, -1, 1},
    {"CubeTopAndRight", kCubeTop, kCubeRight, {1, 0, 1}, {1, 1, 1}, -1, 1, 1},
    {"LConcaveCorner", kLowerTop, kUpperRight, {1, 0, 1}, {1, 1, 1}, -1, 1, 1},
    {"LConcaveCornerFacesSwapped", kUpperRight, kLowerTop, {1, 0, 1}, {1, 1, 1}, 1, -1, 1},
    {"LConvexEdge", kLowerTop, kLowerRight, {2, 0, 1}, {2, 1, 1}, -1, 1, 1},
    {"OnePlaneSameNormals", kLeftHalf, kRightHalf, {1, 0, 1}, {1, 1, 1}, 3, 3, 4},
    {"OnePlaneOppositeNormals", kLeftHalf, kRightHalfTurned, {1, 0, 1}, {1, 1, 1}, 4, 4, 4},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrCrossingAndSignatureTest, ::testing::ValuesIn(kSignatureRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrCrossingAndSignatureRulesTest, PCurveOffItsSurface_IsRefused) {
  KyrGeoFactory factory;
  KyrPlane* top = MakePlane(factory, KyrMathPoint(0, 0, 1), kPlusZ);
  KyrPlane* front = MakePlane(factory, KyrMathPoint(0, 0, 0), kMinusY);
  KyrSurParam a, b, c, d;
  top->InvertPoint(KyrMathPoint(0, 0, 1), a);
  top->InvertPoint(KyrMathPoint(1, 0, 1), b);
  front->InvertPoint(KyrMathPoint(0, 0, 1), c);
  front->InvertPoint(KyrMathPoint(1, 0, 1), d);
  KyrPLine* onTop = factory.CreatePLine(top, a, b);
  KyrPLine* onFront = factory.CreatePLine(front, c, d);
  KyrIntersectionCurve* edgeCurve = factory.CreateIntersectionCurve(onTop, onFront);
  const KyrCrvLimits whole(KyrCrvParam(0.0), KyrCrvParam(1.0));
  const KyrSurLimits any;
  KyrIntersectionSign signs[2];
  KyrIntersectionCrossing crossings[2];
  EXPECT_EQ(GeoOpsErrorOf([&] {
              GetCrossingAndSignature(nullptr, edgeCurve, onFront, onTop, whole, whole, top, front,
                                      any, any, signs, crossings);
            }),
            KyrGeoOperatorsError::kBadArgument);
  EXPECT_EQ(GeoOpsErrorOf([&] {
              GetCrossingAndSignature(nullptr, nullptr, onTop, onFront, whole, whole, top, front,
                                      any, any, signs, crossings);
            }),
            KyrGeoOperatorsError::kBadArgument);
}

// The engine fills the same fields from the surface/surface intersection and from the shared
// edges: both must follow one convention for the curve that the intersection itself makes.
TEST(KyrCrossingAndSignatureRulesTest, CurveOfTwoPlanes_GetsTheSignsOfTheirIntersection) {
  KyrGeoFactory factory;
  const KyrMathVector normals[][2] = {{{0, 0, 1}, {0, -1, 0}},
                                      {{0, -1, 0}, {0, 0, 1}},
                                      {{1, 0, 0}, {0, 1, 1}},
                                      {{0, 0, -1}, {1, 1, 0}}};
  for (const auto& pair : normals) {
    KyrPlane* first = MakePlane(factory, KyrMathPoint(0, 0, 0), pair[0]);
    KyrPlane* second = MakePlane(factory, KyrMathPoint(0, 0, 0), pair[1]);
    const KyrSurLimits box(-1, -1, 1, 1);
    KyrIntersectionSurSur* op = KyrCreateIntersection(&factory, nullptr, first, second, 1);
    op->SetLimits(first, box);
    op->SetLimits(second, box);
    ASSERT_EQ(op->Run(), 0);
    ASSERT_TRUE(op->NextCurve());
    KyrIntersectionSign signs[2] = {0, 0};
    KyrIntersectionCrossing crossings[2] = {6, 6};
    const KyrCrvLimits whole(KyrCrvParam(0.0), KyrCrvParam(1.0));
    GetCrossingAndSignature(nullptr, op->GetEdgeCurve(), op->GetPCurve(first),
                            op->GetPCurve(second), whole, whole, first, second, box, box, signs,
                            crossings);
    EXPECT_EQ(signs[0], op->GetIntersectionSign(first));
    EXPECT_EQ(signs[1], op->GetIntersectionSign(second));
    EXPECT_EQ(crossings[0], op->GetIntersectionCrossing(first));
    EXPECT_EQ(crossings[1], op->GetIntersectionCrossing(second));
    op->Remove();
  }
}

}  // namespace
