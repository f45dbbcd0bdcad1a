// Chamfer pieces and the chamfer value rules, on the faces round the chamfered edge y = z = 10
// of a box [0, 10]^3: the chamfer runs 2 across the top (z = 10) and 3 down the side (y = 10).

#include <gtest/gtest.h>

#include <cmath>

#include "KyrCrvLimits.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGMLiveChamferUtilities.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrVqBody.h"
#include "KyrFace.h"
#include "KyrVqFace.h"

namespace {

// The cast is unchecked, so the caller must know that the interface of the face is a KyrFace.
KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

// Radians in one degree. Dividing by it turns an angle tolerance in radians into the degrees that
// the chamfer values use.
constexpr double kDeg = KyrPI / 180.0;

// The three faces share exact corners: top and chamfer meet along y = 8, z = 10, chamfer and side
// along y = 10, z = 7. Adjacency and convexity depend on these edges matching, so a change to one
// face's numbers must be carried to its neighbour.
class KyrGMLiveChamferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before the faces are built, so that the check in TearDown also covers the calls made
    // while building them.
    ForgetOwedMembersMet();
    // Slant length of the chamfer, from 2 across and 3 down: sqrt(4 + 9). It serves twice below,
    // to make the direction (0, 2, -3) a unit vector and as the height of the loop.
    const double across = std::sqrt(13.0);
    // The loop stops at y = 8, which is 2 short of the removed edge. The x and y axes in this
    // order give a normal along +z, out of the solid.
    top_ = Itf(brep_.MakeFace(KyrMathPoint(0, 0, 10), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                          {{{0, 0}, {10, 0}, {10, 8}, {0, 8}}}));
    // Going the full slant length from (0, 8, 10) ends at (0, 10, 7), the upper border of the
    // side. The cross product of the two axes points along (0, 3, 2), out of the solid.
    chamfer_ = Itf(brep_.MakeFace(KyrMathPoint(0, 8, 10), KyrMathVector(1, 0, 0),
                              KyrMathVector(0, 2, -3) * (1.0 / across),
                              {{{0, 0}, {10, 0}, {10, across}, {0, across}}}));
    // Here the first loop coordinate is z and the second is x, so that the normal points along +y,
    // out of the solid. The value 7 is the height z = 10 - 3 where the chamfer ends.
    side_ = Itf(brep_.MakeFace(KyrMathPoint(0, 10, 0), KyrMathVector(0, 0, 1), KyrMathVector(1, 0, 0),
                           {{{0, 0}, {7, 0}, {7, 10}, {0, 10}}}));
    faces_.Append(chamfer_);
    tops_.Append(top_);
    sides_.Append(side_);
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // Builds a piece of type 0 with values 2 and 3, the top as first support and the side as second.
  // The caller deletes it. A null chord means that none is given, which differs from a chord of
  // zero.
  KyrGMLiveChamferRibbonPiece* Piece(const double* chord = nullptr, int logical = 0) {
    return new KyrGMLiveChamferRibbonPiece(&configuration_, faces_, 0, 2.0, 3.0, tops_, sides_,
                                           logical, chord, false, 0);
  }

  KyrSoftwareConfiguration configuration_;
  KyrGeoFactory factory_;
  // Must stay declared after factory_, because members are initialised in declaration order and
  // this one takes the factory.
  KyrTestBrep brep_{factory_};
  KyrFace* top_ = nullptr;
  KyrFace* chamfer_ = nullptr;
  KyrFace* side_ = nullptr;
  KyrListPtrKyrFace faces_, tops_, sides_;
};

TEST_F(KyrGMLiveChamferTest, Piece_FacesSupportsValuesAndOtherSolution) {
  KyrGMLiveChamferRibbonPiece* piece = Piece();
  KyrDRepSeed* seed = piece;
  EXPECT_EQ(seed->GetAsChamferRibbonPiece(), piece);
  EXPECT_EQ(seed->GetAsFilletRibbonPiece(), nullptr);
  EXPECT_TRUE(piece->HoldsFace(chamfer_));
  EXPECT_TRUE(piece->HasRepAndSupport(chamfer_, side_));
  EXPECT_FALSE(piece->HasRepAndSupport(top_, side_));
  // Side index 0 is the first support list and 1 the second, so the top is found under 0 alone.
  EXPECT_TRUE(piece->HasInSupport(0, top_));
  EXPECT_FALSE(piece->HasInSupport(1, top_));
  EXPECT_EQ(piece->GetDetectionType(), KyrGMLiveChamferRibbonPiece::kNotSet);
  EXPECT_EQ(piece->GetRepType(), 9);
  EXPECT_TRUE(piece->IsActive());

  double chord = 7.0;
  EXPECT_FALSE(piece->GetChord(chord));
  EXPECT_EQ(chord, 7.0) << "no chord leaves the output";

  KyrListPtrKyrFace s1, s2;
  // The stale entry makes the size check below meaningful: if GetSupports appended instead of
  // clearing, the list would hold two faces.
  s1.Append(side_);  // emptied first
  piece->SwapSupports();
  piece->GetSupports(s1, s2);
  ASSERT_EQ(s1.Size(), 1);
  EXPECT_EQ(s1[1], side_);
  EXPECT_EQ(s2[1], top_);

  short type = 0;
  double first = 0.0, second = 0.0;
  // From here GetParameters answers with the other solution's data. As none was set, the zeros
  // preset above must be replaced by -1.
  piece->ActivateOtherSolutionData();
  piece->GetParameters(type, first, second);
  EXPECT_EQ(type, -1) << "no other solution was set";
  EXPECT_EQ(first, -1.0);
  EXPECT_EQ(second, -1.0);

  KyrListPtrKyrEdge e1, e2;
  EXPECT_FALSE(piece->GetTransversalEdges(e1, e2));
  // Both lists are empty, yet the getter then returns true: what counts is that the edges were
  // set, not that there are some.
  piece->SetTransversalEdges(e1, e2);
  EXPECT_TRUE(piece->GetTransversalEdges(e1, e2));
  piece->SetData(faces_, 2, 2.0, 45.0, tops_, sides_, 1, nullptr, true);
  EXPECT_FALSE(piece->GetTransversalEdges(e1, e2)) << "SetData drops the transversal edges";
  EXPECT_TRUE(piece->IsLogical());
  EXPECT_TRUE(piece->IsUnTwistGeom());
  delete seed;

  // The chord goes in by pointer so that zero remains a real value. Since chord still holds 7.0
  // from above, reading 0.0 proves that the getter wrote it.
  const double zero = 0.0;
  KyrGMLiveChamferRibbonPiece* withChord = Piece(&zero, 1);
  EXPECT_TRUE(withChord->GetChord(chord));
  EXPECT_EQ(chord, 0.0);
  EXPECT_TRUE(withChord->IsLogical());
  delete withChord;
}

TEST_F(KyrGMLiveChamferTest, Piece_Comparisons) {
  KyrGMLiveChamferRibbonPiece* a = Piece();
  KyrGMLiveChamferRibbonPiece* b = Piece();
  EXPECT_TRUE(a->HasSameParamsAs(b, 1e-3));
  // The first values differ by 0.0005, which lies within 1e-3 but not within 1e-4.
  b->SetData(faces_, 0, 2.0005, 3.0, tops_, sides_, 0, nullptr, false);
  EXPECT_TRUE(a->HasSameParamsAs(b, 1e-3));
  EXPECT_FALSE(a->HasSameParamsAs(b, 1e-4));
  b->SetData(faces_, 2, 2.0, 3.0, tops_, sides_, 0, nullptr, false);
  EXPECT_FALSE(a->HasSameParamsAs(b, 1e-3)) << "another chamfer type";

  EXPECT_FALSE(a->HasSameOtherParamsAs(b, 1e-3)) << "no other solution";
  // The other solution of a now equals the main parameters of b, type 2 with 2.0 and 3.0. The
  // comparison is between those two sets, not between two other solutions.
  a->SetOtherSolutionData(2, 2.0, 3.0);
  EXPECT_TRUE(a->HasSameOtherParamsAs(b, 1e-3));
  a->SetDetectionType(KyrGMLiveChamferRibbonPiece::kLogical);
  EXPECT_FALSE(a->HasSameOtherParamsAs(b, 1e-3)) << "a logical piece has no other solution";

  // Preset to the opposite of the expected answer, so the call on the fillet has to write it.
  bool same = true;
  KyrListPtrKyrFace none;
  KyrGMLiveFilletRadiusData radii;
  radii.SetConstantRadius(2.0);
  KyrGMLiveFilletRibbonPiece fillet(faces_, none, none, radii, nullptr);
  // Two answers come back: the return value tells whether both pieces stand on the same face, and
  // the flag whether they also agree in kind and supports. A fillet on the chamfer face gives true
  // and false.
  EXPECT_TRUE(a->HasSameTypenGeometryAs(&fillet, 1e-3, same));
  EXPECT_FALSE(same);
  // New pieces are needed because a now carries another solution and a logical detection type.
  KyrGMLiveChamferRibbonPiece* c = Piece();
  KyrGMLiveChamferRibbonPiece* d = Piece();
  // 2.5 against 2.0 is far beyond the tolerance of 1e-3, so the match does not rest on equal
  // values.
  d->SetData(faces_, 0, 2.5, 3.0, tops_, sides_, 0, nullptr, false);
  EXPECT_TRUE(c->HasSameTypenGeometryAs(d, 1e-3, same));
  EXPECT_TRUE(same) << "same supports and a larger first value";
  d->SetData(faces_, 0, 2.5, 3.0, tops_, none, 0, nullptr, false);
  EXPECT_TRUE(c->HasSameTypenGeometryAs(d, 1e-3, same));
  EXPECT_FALSE(same) << "other supports";
  d->SetData(tops_, 0, 2.5, 3.0, tops_, sides_, 0, nullptr, false);
  EXPECT_FALSE(c->HasSameTypenGeometryAs(d, 1e-3, same)) << "another representation";
  delete a;
  delete b;
  delete c;
  delete d;
}

TEST_F(KyrGMLiveChamferTest, Piece_GeometricDataIsCopied) {
  KyrGMLiveChamferRibbonPiece* piece = Piece();
  KyrCrvLimits limits(KyrCrvParam(0.25), KyrCrvParam(0.75));
  KyrListPtrKyrPCurve p1, p2;
  KyrListPtrKyrCrvLimits l1, l2, le;
  l1.Append(&limits);
  // A null entry beside a real one: the list read back must hold one element, not two.
  l1.Append(nullptr);
  le.Append(&limits);
  KyrListPtrKyrEdgeCurve curves;
  KyrListPtrKyrEdge edges;
  piece->SetDataForGeometricRecognization(p1, l1, p2, l2, curves, le, edges, true);
  // Overwrites the caller's object after the piece has received it. Had the piece kept the
  // pointer, the bounds read below would be 0 and 1 instead of 0.25 and 0.75.
  limits = KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0));
  bool healed = false;
  KyrListPtrKyrCrvLimits o1, o2, oe;
  piece->GetDataForGeometricRecognization(p1, o1, p2, o2, curves, oe, edges, healed);
  EXPECT_TRUE(healed);
  ASSERT_EQ(o1.Size(), 1) << "null limits are not copied";
  EXPECT_NE(o1[1], &limits);
  EXPECT_EQ(o1[1]->GetLow().GetParam(), 0.25);
  EXPECT_EQ(o1[1]->GetHigh().GetParam(), 0.75);
  ASSERT_EQ(oe.Size(), 1);
  EXPECT_EQ(o2.Size(), 0);
  delete piece;
}

TEST_F(KyrGMLiveChamferTest, Convexity_OfTheChamferedEdgeWithItsSolidAngles) {
  // A convex chamfer: sharp convex edges with the top and the side.
  KyrListPtrKyrFace supports[2] = {tops_, sides_};
  // The result is 1 for convex, and 0 when it can't be determined, as the cases below without
  // supports show.
  EXPECT_EQ(KyrGMLiveChamferUtilities::GetChamferBoneConvexity(&configuration_, faces_, supports,
                                                               brep_.BodyItf()),
            1);
  bool known = false;
  double angle1 = -1.0, angle2 = -1.0;
  EXPECT_EQ(KyrGMLiveChamferUtilities::GetChamferBoneConvexityAndAngle(
                &configuration_, faces_, supports, brep_.BodyItf(), known, angle1, angle2),
            1);
  EXPECT_TRUE(known);
  // The chamfer turns by atan(3/2) from the top and by atan(2/3) from the side.
  EXPECT_NEAR(std::fmin(angle1, KyrPI - angle1), std::atan(1.5), 1e-6);
  // Taking the smaller of the angle and its supplement accepts either way of measuring it. The two
  // expected values, about 0.983 and 0.588, add up to a right angle because top and side are
  // perpendicular.
  EXPECT_NEAR(std::fmin(angle2, KyrPI - angle2), std::atan(2.0 / 3.0), 1e-6);

  // One side only: the convexity of the other side, no angles.
  KyrListPtrKyrFace oneSide[2] = {KyrListPtrKyrFace(), sides_};
  // The previous call left this true, so it must be cleared before the one-sided case can show
  // that no angles were found.
  known = false;
  EXPECT_EQ(KyrGMLiveChamferUtilities::GetChamferBoneConvexityAndAngle(
                &configuration_, faces_, oneSide, brep_.BodyItf(), known, angle1, angle2),
            1);
  EXPECT_FALSE(known);
  KyrListPtrKyrFace noSide[2];
  EXPECT_EQ(KyrGMLiveChamferUtilities::GetChamferBoneConvexity(&configuration_, faces_, noSide,
                                                               brep_.BodyItf()),
            0);

  // The piece caches its convexity for the body and computes its solid angles.
  KyrGMLiveChamferRibbonPiece* piece = Piece();
  EXPECT_EQ(piece->GetConvexity(brep_.BodyItf()), 1);
  // Takes no body, unlike GetConvexity, which is therefore called first with it.
  EXPECT_TRUE(piece->GetSolidAngle(angle1, angle2));
  EXPECT_NEAR(std::fmin(angle1, KyrPI - angle1), std::atan(1.5), 1e-6);
  delete piece;
}

TEST_F(KyrGMLiveChamferTest, Values_AdaptationChordAndValidity) {
  // In place: the tool angle in degrees, not reduced.
  int type = 4;
  double first = 2.0, second = 7.0;
  // This overload changes its arguments. Tool type 4 becomes chamfer type 2, and 7 radians become
  // about 401.07 degrees, kept above a full turn.
  EXPECT_EQ(KyrGMLiveChamferUtilities::GetAdaptedChamferValues(type, first, second), 0);
  EXPECT_EQ(type, 2);
  EXPECT_NEAR(second, 7.0 * 180.0 / KyrPI, 1e-9);
  type = 5;
  second = 1.0;
  // A tool type without a chamfer counterpart fails and leaves both arguments as they were.
  EXPECT_NE(KyrGMLiveChamferUtilities::GetAdaptedChamferValues(type, first, second), 0);
  EXPECT_EQ(type, 5);
  EXPECT_EQ(second, 1.0);

  // Rows for the overload with separate outputs, which does reduce the angle: 7 radians give
  // 401.07 - 360 = 41.07 degrees, while -1 radian stays negative at about -57.3. Types 3 and 31
  // pass the second value through. The failing type 5 still writes type 0 and copies the values.
  struct Case {
    int toolType;
    double second;
    long result;
    short type;
    double adapted;
  } const cases[] = {{3, 3.0, 0, 0, 3.0},
                     {4, 7.0, 0, 2, 7.0 * 180.0 / KyrPI - 360.0},
                     {7, -1.0, 0, 6, -180.0 / KyrPI},
                     {31, 3.0, 0, 8, 3.0},
                     {5, 3.0, static_cast<long>(0x80004005), 0, 3.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toolType);
    // Starts at -1 so that the 0 expected in the failing row must have been written by the call.
    short recognised = -1;
    double a = 0.0, b = 0.0;
    EXPECT_EQ(KyrGMLiveChamferUtilities::GetAdaptedChamferValues(c.toolType, 2.0, c.second,
                                                                 recognised, a, b),
              c.result);
    EXPECT_EQ(recognised, c.type);
    EXPECT_EQ(a, 2.0);
    EXPECT_NEAR(b, c.adapted, 1e-9);
  }

  double chord = 0.0;
  // The result is the square of the chord: 4 + 9 = 13 for two lengths. With a length and an angle
  // it is (2 / cos 60°)² = 16, and for type 6 simply 3² = 9. Type 4 has no chord.
  EXPECT_TRUE(KyrGMLiveChamferUtilities::CalculateChord(0, 2.0, 3.0, chord));
  EXPECT_NEAR(chord, 13.0, 1e-12);
  EXPECT_TRUE(KyrGMLiveChamferUtilities::CalculateChord(2, 2.0, 60.0, chord));
  EXPECT_NEAR(chord, 16.0, 1e-9);
  EXPECT_TRUE(KyrGMLiveChamferUtilities::CalculateChord(6, 3.0, 10.0, chord));
  EXPECT_NEAR(chord, 9.0, 1e-12);
  EXPECT_FALSE(KyrGMLiveChamferUtilities::CalculateChord(4, 3.0, 10.0, chord));

  KyrTolerance tolerance;
  const double resolution = tolerance.GetResolution();
  const double sharp = tolerance.GetAngleTolerance();
  ASSERT_GT(sharp, 0.0);
  constexpr long kFail = static_cast<long>(0x80004005);
  // The rows probe the limits from both sides. A length equal to the resolution passes and half of
  // it fails; the upper limit 4.0 may be exceeded by one resolution but not by two. For type 2, 45
  // degrees pass and 50 fail although 2 * tan 50° is about 2.38, well below 4.0, so the length
  // limit is not what refuses it.
  struct Check {
    short type;
    double first, second;
    long result;
  } const checks[] = {{0, 2.0, 3.0, 0},
                      {0, resolution, 3.0, 0},
                      {0, 2.0, 4.0 + resolution, 0},
                      {0, 2.0, 4.0 + 2 * resolution, kFail},
                      {8, 0.5 * resolution, 3.0, kFail},
                      {2, 2.0, 45.0, 0},
                      {2, 2.0, 50.0, kFail},
                      {6, 2.0, 0.5 * sharp / kDeg, kFail},
                      {4, 2.0, 3.0, kFail}};
  for (const Check& c : checks) {
    SCOPED_TRACE(::testing::Message() << c.type << " " << c.first << " " << c.second);
    EXPECT_EQ(KyrGMLiveChamferUtilities::ValidChamferValues(c.type, c.first, c.second, 4.0, 0, 0,
                                                            tolerance),
              c.result);
  }

  KyrRawColldouble angles;
  double angle = 9.0;
  KyrGMLiveChamferUtilities::GetMinAngleValue(1, angles, angle);
  EXPECT_EQ(angle, 9.0) << "no angle";
  // The negative angle tests how the minimum is chosen: -0.5 is the smaller number, but 0.3 has
  // the smaller magnitude and is the one expected.
  angles.Append(-0.5);
  angles.Append(0.3);
  KyrGMLiveChamferUtilities::GetMinAngleValue(0, angles, angle);
  EXPECT_EQ(angle, 9.0) << "undetermined convexity";
  KyrGMLiveChamferUtilities::GetMinAngleValue(1, angles, angle);
  EXPECT_DOUBLE_EQ(angle, 0.3);
  // For a concave chamfer the full turn is completed after the choice: 2π - 0.3, about 5.98,
  // although 2π - 0.5 would be smaller.
  KyrGMLiveChamferUtilities::GetMinAngleValue(-1, angles, angle);
  EXPECT_DOUBLE_EQ(angle, 2.0 * KyrPI - 0.3);

  double left = 2.0, right = 3.0;
  // For this type the factor 2 applies to the second value alone: 3 becomes 6 and 2 stays.
  KyrGMLiveChamferUtilities::ScalingOnChamferValues(left, right, KyrLiveTypeChamferApproxd1d2,
                                                    2.0);
  EXPECT_EQ(left, 2.0);
  EXPECT_EQ(right, 6.0);
}

// The chamfer face continued beyond x = 10 by a face of its own plane, E: the edge x = 10 between
// them is smooth. With E as a support the chamfer's convexity is undetermined; found by its
// surface, E is a smooth neighbour and no support.
TEST_F(KyrGMLiveChamferTest, SmoothFrontierWithASupport_ConvexityZeroAndASmoothNeighbour) {
  const double across = std::sqrt(13.0);
  // Same origin and axes as the chamfer face, with the loop shifted to run from 10 to 12 along x.
  // Both faces thus lie in one plane and share the whole edge at x = 10.
  KyrFace* extension = Itf(brep_.MakeFace(KyrMathPoint(0, 8, 10), KyrMathVector(1, 0, 0),
                                          KyrMathVector(0, 2, -3) * (1.0 / across),
                                          {{{10, 0}, {12, 0}, {12, across}, {10, across}}}));
  KyrListPtrKyrFace continued;
  continued.Append(extension);
  // The sharp edge with the side would give 1 by itself; the smooth one on the other side is what
  // brings the result down to 0.
  KyrListPtrKyrFace supports[2] = {continued, sides_};
  EXPECT_EQ(KyrGMLiveChamferUtilities::GetChamferBoneConvexity(&configuration_, faces_, supports,
                                                               brep_.BodyItf()),
            0);
  bool known = true;
  double angle1 = -1.0, angle2 = -1.0;
  EXPECT_EQ(KyrGMLiveChamferUtilities::GetChamferBoneConvexityAndAngle(
                &configuration_, faces_, supports, brep_.BodyItf(), known, angle1, angle2),
            0);

  configuration_.SetOrxLevel("GetSupportFacesFromSuppSurf",
                             KyrOrxVersionLevel_ChamferRecognizer_AvoidOtherShellContext - 1);
  // The order matters: found[0] belongs to the surface of the top and found[1] to that of the
  // extension.
  KyrSurface* const surfaces[2] = {top_->GetSurface(), extension->GetSurface()};
  KyrListPtrKyrFace found[2], neighbours, smooth;
  KyrListPtrKyrEdge ends1, ends2;
  KyrGMLiveChamferUtilities::GetSupportFacesFromSuppSurf(&configuration_, brep_.BodyItf(),
                                                         chamfer_, surfaces, found, neighbours,
                                                         smooth, ends1, ends2);
  // Locate gives a position counted from 1, so 0 means that the face is not in the list.
  EXPECT_NE(neighbours.Locate(extension), 0);
  EXPECT_NE(smooth.Locate(extension), 0);
  EXPECT_EQ(smooth.Locate(top_), 0) << "the top meets the chamfer along a sharp edge";
  EXPECT_EQ(found[1].Locate(extension), 0) << "a smooth neighbour is no support";
  // Reached even when a check above fails, since EXPECT macros, unlike ASSERT, do not leave the
  // test.
  configuration_.ResetOrxLevel("GetSupportFacesFromSuppSurf");
}

}  // namespace
