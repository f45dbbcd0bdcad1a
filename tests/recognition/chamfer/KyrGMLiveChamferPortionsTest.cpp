// Recognition of chamfer pieces on the chamfered edge y = z = 10 of a box [0, 10]^3 (2 across the
// top z = 10, 3 down the side y = 10): the three faces in one shell, a template piece holding the
// supports and the curves the surface recognizer reads.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KyrChamferTool.h"
#include "KyrDomain.h"
#include "KyrCrvLimits.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGMLiveChamferUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrPLine.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// The literal does not fit a signed 32-bit long, so there the cast makes it negative, while a
// 64-bit long keeps it positive. The tests compare whole codes against it, never just the sign.
constexpr long kFail = static_cast<long>(0x80004005);
constexpr double kDeg = KyrPI / 180.0;

// Goes from an implementation cell to the interface type named by the caller; Impl is deduced. The
// cast is checked at run time, so a cell of another kind gives null rather than a wrong pointer.
template <class T, class Impl>
T* Itf(Impl* cell) {
  return dynamic_cast<T*>(cell->GetInterface());
}

// Builds the three faces and a template piece afresh for each test. What a test leaves in seeds_
// belongs to the fixture, so a test that deletes a seed itself must also take it out of the list.
class KyrGMLiveChamferPiecesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    // Width of the chamfer across its slope: from (y, z) = (8, 10) to (10, 7) is 2 along y and 3
    // along z, so sqrt(4 + 9), about 3.606.
    const double across = std::sqrt(13.0);
    // The loop is in the plane's own coordinates, from the origin along the two directions. The
    // top stops at y = 8, where the chamfer starts.
    top_ = brep_.MakeFace(KyrMathPoint(0, 0, 10), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                          {{{0, 0}, {10, 0}, {10, 8}, {0, 8}}});
    // The second direction is scaled to unit length, so going `across` along it from (0, 8, 10)
    // ends exactly at (0, 10, 7), on the side's border.
    chamfer_ = brep_.MakeFace(KyrMathPoint(0, 8, 10), KyrMathVector(1, 0, 0),
                              KyrMathVector(0, 2, -3) * (1.0 / across),
                              {{{0, 0}, {10, 0}, {10, across}, {0, across}}});
    // Here the first coordinate runs up z and the second along x, so (7, 10) is the point (10, 10,
    // 7). In this order the cross product of the directions points to +y, out of the box, as it
    // points outwards for the other two faces.
    side_ = brep_.MakeFace(KyrMathPoint(0, 10, 0), KyrMathVector(0, 0, 1), KyrMathVector(1, 0, 0),
                           {{{0, 0}, {7, 0}, {7, 10}, {0, 10}}});
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    for (KyrVqFace* face : {top_, chamfer_, side_}) shell->AddCellImpl(face, 1);
    brep_.Body()->AddDomain(Itf<KyrDomain>(shell), 3);

    // The chamfer's borders in the recognizer's order: on the top, far end, on the side, near
    // end; then the tracks on the two supports.
    const KyrMathPoint corners[4] = {{0, 8, 10}, {10, 8, 10}, {10, 10, 7}, {0, 10, 7}};
    // The modulo closes the loop, the last edge going from corner 3 back to corner 0. Lists count
    // from 1, so edges_[2] is the far end at x = 10 and edges_[4] the near end at x = 0; the tests
    // rely on these positions.
    for (int i = 0; i < 4; ++i) {
      KyrVqEdge* edge = brep_.Edge(corners[i], corners[(i + 1) % 4]);
      edges_.Append(Itf<KyrEdge>(edge));
      borders_.Append(KyrTestBrep::PLineOf(edge, chamfer_));
      // The lists hold pointers, and all their entries point at the one unit_ member: changing it
      // would change the limits of every border and track.
      limits_.Append(&unit_);
    }
    // The tracks lie on the same two edges as borders 1 and 3, but are the curves on the
    // neighbouring face instead of the chamfer.
    tracks_.Append(KyrTestBrep::PLineOf(brep_.Edge(corners[0], corners[1]), top_));
    tracks_.Append(KyrTestBrep::PLineOf(brep_.Edge(corners[2], corners[3]), side_));
    trackLimits_.Append(&unit_);
    trackLimits_.Append(&unit_);
    faces_.Append(Itf<KyrFace>(chamfer_));
    tops_.Append(Itf<KyrFace>(top_));
    sides_.Append(Itf<KyrFace>(side_));
    const double chord = across;
    // The order of values and supports must agree: 2.0 goes with the top and 3.0 with the side.
    // The chord of about 3.606 is longer than both.
    template_ = new KyrGMLiveChamferRibbonPiece(&configuration_, faces_, 0, 2.0, 3.0, tops_,
                                                sides_, 0, &chord, false, 0);
    // edgeCurves_ and edgeLimits_ are passed empty; the borders, tracks and edges carry the
    // geometry.
    template_->SetDataForGeometricRecognization(borders_, limits_, tracks_, trackLimits_,
                                                edgeCurves_, edgeLimits_, edges_, false);
  }
  // Runs while the factory and the bodies still exist, since members are destroyed later. The
  // check comes last so that it covers the deletions too.
  void TearDown() override {
    for (int i = 1; i <= seeds_.Size(); ++i) delete seeds_[i];
    delete template_;
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // Counts from 1, and gives null when the seed is not a chamfer piece.
  KyrGMLiveChamferRibbonPiece* Found(int i) { return seeds_[i]->GetAsChamferRibbonPiece(); }

  KyrSoftwareConfiguration configuration_;
  KyrGeoFactory factory_;
  // Built from factory_, so it must stay declared after it: members are made in this order and
  // destroyed in the reverse one.
  KyrTestBrep brep_{factory_};
  KyrVqFace* top_ = nullptr;
  KyrVqFace* chamfer_ = nullptr;
  KyrVqFace* side_ = nullptr;
  KyrCrvLimits unit_{KyrCrvParam(0.0), KyrCrvParam(1.0)};
  KyrListPtrKyrPCurve borders_, tracks_;
  KyrListPtrKyrCrvLimits limits_, trackLimits_, edgeLimits_;
  KyrListPtrKyrEdgeCurve edgeCurves_;
  KyrListPtrKyrEdge edges_;
  KyrListPtrKyrFace faces_, tops_, sides_;
  KyrGMLiveChamferRibbonPiece* template_ = nullptr;
  KyrListPtrKyrDRepSeed seeds_;
};

// Reversing measures from the side instead of the top, which swaps the supports and the two
// lengths. With a length and an angle, the reversed row reads 3 down the side and atan(2/3) =
// 33.69 degrees; tool type 7 gives the sloping width 3.606 with the same angle.
TEST_F(KyrGMLiveChamferPiecesTest, Pieces_ValuesSupportsAndEnds) {
  struct Case {
    int toolType;
    bool reverse;
    short type;
    double first, second;
    bool topFirst;
  } const cases[] = {{3, false, 0, 2.0, 3.0, true},
                     {3, true, 0, 3.0, 2.0, false},
                     {31, false, 8, 2.0, 3.0, true},
                     {4, true, 2, 3.0, std::atan(2.0 / 3.0) / kDeg, false},
                     {7, true, 6, std::sqrt(13.0), std::atan(2.0 / 3.0) / kDeg, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.toolType << (c.reverse ? " reversed" : ""));
    // The rows share seeds_, so a row is judged by the one piece it adds at the end, not by the
    // total.
    const int before = seeds_.Size();
    ASSERT_EQ(KyrGMLiveChamferUtilities::GetChamferPieces(brep_.BodyItf(), &configuration_,
                                                          &factory_, nullptr, c.toolType, faces_,
                                                          0.001, 0.01, template_, seeds_,
                                                          c.reverse),
              0);
    ASSERT_EQ(seeds_.Size(), before + 1);
    KyrGMLiveChamferRibbonPiece* piece = Found(seeds_.Size());
    short type = -1;
    double first = 0.0, second = 0.0;
    piece->GetParameters(type, first, second);
    EXPECT_EQ(type, c.type);
    EXPECT_NEAR(first, c.first, 1e-6);
    EXPECT_NEAR(second, c.second, 1e-6);
    EXPECT_EQ(piece->GetDetectionType(), KyrGMLiveChamferRibbonPiece::kGeometric);
    EXPECT_EQ(piece->GetRepType(), 9);
    EXPECT_EQ(piece->GetSignature(), 0);
    EXPECT_TRUE(piece->HoldsFace(faces_[1]));
    double chord = 0.0;
    EXPECT_FALSE(piece->GetChord(chord)) << "a recognised piece has no chord";
    KyrListPtrKyrFace s1, s2;
    piece->GetSupports(s1, s2);
    ASSERT_EQ(s1.Size(), 1);
    EXPECT_EQ(s1[1], c.topFirst ? tops_[1] : sides_[1]);
    // The end edges: the near end before the middle along the sharp edge, the far end after.
    KyrListPtrKyrEdge near, far;
    ASSERT_TRUE(piece->GetTransversalEdges(near, far));
    ASSERT_EQ(near.Size(), 1);
    ASSERT_EQ(far.Size(), 1);
    EXPECT_NE(near[1], far[1]);
    // Reversing may exchange the two ends, so either order passes here; the unreversed rows are
    // held to the near end below.
    EXPECT_TRUE((near[1] == edges_[4] && far[1] == edges_[2]) ||
                (near[1] == edges_[2] && far[1] == edges_[4]))
        << "the two end edges";
    if (!c.reverse) {
      EXPECT_EQ(near[1], edges_[4]);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two kinds of refusal: values that cannot be accepted return the failure code, while a face or
// template that gives nothing to recognise returns 0. Neither may add a seed.
TEST_F(KyrGMLiveChamferPiecesTest, Pieces_RefusedValuesAndOtherFaces) {
  // Length and angle from the top: the angle of 56 degrees is beyond 45.
  EXPECT_EQ(KyrGMLiveChamferUtilities::GetChamferPieces(brep_.BodyItf(), &configuration_,
                                                        &factory_, nullptr, 4, faces_, 0.001, 0.01,
                                                        template_, seeds_, false),
            kFail);
  // Lengths beyond the template's chord.
  const double shortChord = 2.5;
  // Same data as the template except for the chord: the distance 3 is longer than 2.5, so tool
  // type 3, which the full chord accepts, now fails.
  KyrGMLiveChamferRibbonPiece narrow(&configuration_, faces_, 0, 2.0, 3.0, tops_, sides_, 0,
                                     &shortChord, false, 0);
  narrow.SetDataForGeometricRecognization(borders_, limits_, tracks_, trackLimits_, edgeCurves_,
                                          edgeLimits_, edges_, false);
  EXPECT_EQ(KyrGMLiveChamferUtilities::GetChamferPieces(brep_.BodyItf(), &configuration_,
                                                        &factory_, nullptr, 3, faces_, 0.001, 0.01,
                                                        &narrow, seeds_, false),
            kFail);
  // A support face is no chamfer between the supports; nothing is asked without a template.
  EXPECT_EQ(KyrGMLiveChamferUtilities::GetChamferPieces(brep_.BodyItf(), &configuration_,
                                                        &factory_, nullptr, 3, tops_, 0.001, 0.01,
                                                        template_, seeds_, false),
            0);
  EXPECT_EQ(KyrGMLiveChamferUtilities::GetChamferPieces(brep_.BodyItf(), &configuration_,
                                                        &factory_, nullptr, 3, faces_, 0.001, 0.01,
                                                        nullptr, seeds_, false),
            0);
  EXPECT_EQ(seeds_.Size(), 0);
}

// The tool's 2 and 3 match the distances on the top and the side, in the order the supports are
// passed. Unlike the pieces found without a tool, a driven one has signature 1 and keeps a chord.
TEST_F(KyrGMLiveChamferPiecesTest, DrivenPieces_TakeTheToolsValues) {
  KyrChamferTool tool(&configuration_, 2.0, 3.0, 3);
  ASSERT_EQ(KyrGMLiveChamferUtilities::GetDrivenChamferPieces(
                brep_.BodyItf(), &configuration_, &factory_, &tool, faces_, 0.001, 0.01, seeds_,
                tops_, sides_, nullptr, template_, false),
            0);
  ASSERT_EQ(seeds_.Size(), 1);
  KyrGMLiveChamferRibbonPiece* piece = Found(1);
  EXPECT_EQ(piece->GetSignature(), 1);
  EXPECT_FALSE(piece->GetReversible()) << "2 and 3 differ";
  double chord = 0.0;
  ASSERT_TRUE(piece->GetChord(chord)) << "the template's chord";
  EXPECT_NEAR(chord, std::sqrt(13.0), 1e-12);
  KyrListPtrKyrPCurve p1, p2;
  KyrListPtrKyrCrvLimits l1, l2, le;
  KyrListPtrKyrEdgeCurve curves;
  KyrListPtrKyrEdge edges;
  // Starts true so that the check below proves the call wrote false.
  bool healed = true;
  piece->GetDataForGeometricRecognization(p1, l1, p2, l2, curves, le, edges, healed);
  EXPECT_FALSE(healed);
  EXPECT_EQ(p1.Size(), 4);
  EXPECT_EQ(edges.Size(), 4);

  // A driving tool the face does not match makes no piece; no support lists, nothing asked.
  KyrChamferTool other(&configuration_, 2.5, 3.0, 3);
  // 2.5 against the measured 2 is a mismatch, not an error: the code is still 0, and the size
  // check at the end shows that nothing was added.
  EXPECT_EQ(KyrGMLiveChamferUtilities::GetDrivenChamferPieces(
                brep_.BodyItf(), &configuration_, &factory_, &other, faces_, 0.001, 0.01, seeds_,
                tops_, sides_, nullptr, template_, false),
            0);
  KyrListPtrKyrFace none;
  EXPECT_EQ(KyrGMLiveChamferUtilities::GetDrivenChamferPieces(
                brep_.BodyItf(), &configuration_, &factory_, &tool, faces_, 0.001, 0.01, seeds_,
                none, sides_, nullptr, template_, false),
            0);
  EXPECT_EQ(seeds_.Size(), 1);
}

// The top, the chamfer and the side meet at sharp edges: three skins of one face each. An
// untwist piece on the chamfer joins the two skins it lies between.
TEST_F(KyrGMLiveChamferPiecesTest, SmoothSkins_JoinedByASingleFaceUntwistChamfer) {
  KyrListPtrKyrFace all;
  all.Append(tops_[1]);
  all.Append(faces_[1]);
  all.Append(sides_[1]);
  KyrListPtrListPOfKyrFace skins;
  KyrGMLiveChamferUtilities::GetSmoothSkins(&configuration_, &factory_, all, brep_.BodyItf(),
                                            seeds_, skins);
  EXPECT_EQ(skins.Size(), 0) << "no untwist piece";
  // Untwist here comes from the last arguments, 1 and true where the template has 0 and false. It
  // gets no border or track data: the chamfer face and its supports are enough for the joining.
  // TearDown deletes it through seeds_.
  seeds_.Append(new KyrGMLiveChamferRibbonPiece(&configuration_, faces_, 0, 2.0, 3.0, tops_,
                                                sides_, 1, nullptr, true, 0));
  KyrGMLiveChamferUtilities::GetSmoothSkins(&configuration_, &factory_, all, brep_.BodyItf(),
                                            seeds_, skins);
  ASSERT_EQ(skins.Size(), 1);
  // The size together with the three lookups shows that the skin holds exactly these faces, none
  // twice; Locate gives 0 for an absent one.
  EXPECT_EQ(skins[1]->Size(), 3);
  EXPECT_NE(skins[1]->Locate(faces_[1]), 0);
  EXPECT_NE(skins[1]->Locate(tops_[1]), 0);
  EXPECT_NE(skins[1]->Locate(sides_[1]), 0);
  // The inner list is the caller's to delete and TearDown does not know of it. The outer list is
  // then emptied so that the next size counts new skins alone.
  delete skins[1];
  skins.RemoveAll();
  KyrListPtrKyrFace two;
  two.Append(tops_[1]);
  two.Append(faces_[1]);
  // The untwist piece is still in seeds_; what changed is that the side, one of its two supports,
  // is not among the faces given.
  KyrGMLiveChamferUtilities::GetSmoothSkins(&configuration_, &factory_, two, brep_.BodyItf(),
                                            seeds_, skins);
  EXPECT_EQ(skins.Size(), 0) << "two skins in all";
}

}  // namespace
