// The candidate search of the logo recognizer on the faces of a box: the groups the first pass
// leaves to the second, a one-face logo on the healed surface kind, borders of two chains, the
// turn of the support normals along a border, the support chosen near the logo's box, and the
// candidates that stand on other candidates.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "KyrCylinder.h"
#include "KyrFace.h"
#include "KyrLogoRecognizer.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSurface.h"
#include "recognition/KyrTestTypedSurface.h"
#include "KyrVqFace.h"
#include "live/KyrGMLiveLogoCandidate.h"
#include "recognition/KyrTestLogoRecognizer.h"

namespace {
constexpr long kFailure = 0x80004005L;
constexpr double kPi = 3.14159265358979323846;

// The top and the front side make one group, but the faces around it are not reached from one
// another across the box's sharp edges: the first pass leaves the group untreated, and the
// second, where the top is a group set on the front's skin, treats the top without a candidate
// since that skin is not larger than it.
TEST_F(KyrLogoCandidateSearchTest, FirstPass_SupportNotReachedLeavesTheGroupToTheSecondPass) {
  auto* logo = new KyrLogoRecognizer;
  Manage(logo);
  KyrFace* top = On(2, 2);
  KyrFace* front = On(1, 0);
  ASSERT_NE(top, nullptr);
  ASSERT_NE(front, nullptr);
  KyrListPtrKyrFace treated;
  EXPECT_EQ(logo->RecognizeLogoCandidatesFromCandidateFaces(List({top, front}), treated), 0);
  EXPECT_EQ(treated.Size(), 0) << "no candidate, nothing treated";
  EXPECT_EQ(logo->GetCandidates().GetNumberOfRecogPrimitives(), 0);
  EXPECT_EQ(logo->RecognizeLogoCandidatesFromSmoothSkins(List({top, front}), treated), 0);
  ASSERT_EQ(treated.Size(), 1);
  EXPECT_EQ(treated[1], top) << "the front's skin is not larger than the top";
  EXPECT_EQ(logo->GetCandidates().GetNumberOfRecogPrimitives(), 0);
  KyrListPtrKyrFace both = List({top, front});
  EXPECT_EQ(logo->RecognizeLogoCandidates(both), 0);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

// A one-face logo is a candidate only on the healed surface kind; on the top's own plane it is
// refused before its support is looked at.
class KyrLogoOneFaceTest : public KyrLogoCandidateSearchTest,
                           public ::testing::WithParamInterface<bool> {};

TEST_P(KyrLogoOneFaceTest, OneFaceLogo_OnlyOnTheHealedKind) {
  const bool healed = GetParam();
  auto* logo = new KyrLogoRecognizer;
  Manage(logo);
  KyrListPtrKyrFace sides = FlatSides();
  if (healed) HealTheTop();
  KyrListPtrKyrFace top = List({On(2, 2)});
  EXPECT_EQ(logo->IsValidLogoSupport(brep_.BodyItf(), top, sides), 0) << "support accepted";
  EXPECT_EQ(logo->AddLogoCandidate(brep_.BodyItf(), top, sides, nullptr), healed ? 0 : kFailure);
  EXPECT_EQ(logo->GetCandidates().GetNumberOfRecogPrimitives(), healed ? 1 : 0);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

INSTANTIATE_TEST_SUITE_P(PlaneOrHealed, KyrLogoOneFaceTest, ::testing::Bool());

// The top and the bottom together have two separate border chains: no border, so no candidate.
TEST_F(KyrLogoCandidateSearchTest, Border_TwoChainsAreRefused) {
  auto* logo = new KyrLogoRecognizer;
  Manage(logo);
  KyrListPtrKyrFace sides = FlatSides();
  KyrListPtrKyrFace both = List({On(2, 2), On(2, 0)});
  KyrGMLiveLogoCandidate candidate(both, sides);
  KyrListPtrKyrEdge border;
  border.Append(nullptr);
  EXPECT_EQ(logo->GetCandidateBorderEdges(brep_.BodyItf(), &candidate, border), kFailure);
  EXPECT_EQ(border.Size(), 0);
  KyrOrxHashTableWithAssoc* table = nullptr;
  KyrMathLine axis;
  EXPECT_EQ(logo->GetCandidateData(brep_.BodyItf(), &candidate, border, table, axis), kFailure);
  EXPECT_EQ(table, nullptr);
  EXPECT_EQ(logo->AddLogoCandidate(brep_.BodyItf(), both, sides, nullptr), kFailure);
  EXPECT_EQ(logo->GetCandidates().GetNumberOfRecogPrimitives(), 0);
  // Either face alone has one chain.
  KyrGMLiveLogoCandidate one(List({On(2, 2)}), sides);
  EXPECT_EQ(logo->GetCandidateBorderEdges(brep_.BodyItf(), &one, border), 0);
  EXPECT_EQ(border.Size(), 4);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

// The support normals along the top's border: the side x = 0 against the side x = 4 (a half
// turn) or against the side x = 4 laid on the plane of y = 3 (a quarter turn). A turn of
// exactly the maximum support angle is accepted, one beyond it, and any beyond the default 80
// degrees, refused. The two sides share no edge, so no sharp support edge decides first.
struct TurnRow {
  const char* name;
  bool quarter;
  double maximum;  // 0: the default
  long answer;
};
void PrintTo(const TurnRow& row, std::ostream* os) { *os << row.name; }

class KyrLogoSupportTurnTest : public KyrLogoCandidateSearchTest,
                               public ::testing::WithParamInterface<TurnRow> {};

TEST_P(KyrLogoSupportTurnTest, SupportNormals_TurnUpToTheMaximumSupportAngle) {
  const TurnRow& row = GetParam();
  auto* logo = new KyrLogoRecognizer;
  Manage(logo);
  if (row.maximum > 0.0) logo->SetMaximumSupportAngle(row.maximum);
  KyrFace* right = On(0, 4);
  if (row.quarter) {
    short orientation = 1;
    KyrSurface* back = On(1, 3)->GetSurface(&orientation);
    KyrOrxTopologyImpl::GetImplementVqFace(right)->SetSurface(back, orientation);
  }
  EXPECT_EQ(logo->IsValidLogoSupport(brep_.BodyItf(), List({On(2, 2)}), List({On(0, 0), right})),
            row.answer);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrLogoSupportTurnTest,
    ::testing::Values(TurnRow{"half turn, default", false, 0.0, 1},
                      TurnRow{"half turn, maximum pi", false, kPi, 0},
                      TurnRow{"half turn, just below pi", false, std::nextafter(kPi, 0.0), 1},
                      TurnRow{"quarter turn, default", true, 0.0, 1},
                      TurnRow{"quarter turn, maximum pi/2", true, kPi / 2.0, 0},
                      TurnRow{"quarter turn, just below pi/2", true, std::nextafter(kPi / 2.0, 0.0),
                              1},
                      TurnRow{"quarter turn, maximum pi", true, kPi, 0}));

// A planar logo on cylindrical supports (the sides x = 0 and x = 4 laid on one cylinder): a plain
// prism on its support when the cylinder's axis runs along the logo's normal, a logo otherwise.
// Turns of the support normals are all allowed here (maximum pi).
TEST_F(KyrLogoCandidateSearchTest, PrismOnACylinder_RefusedWhenTheAxisFollowsTheLogoNormal) {
  struct Row {
    const char* name;
    KyrMathDirection axis;
    long answer;
  };
  auto* logo = new KyrLogoRecognizer;
  Manage(logo);
  logo->SetMaximumSupportAngle(kPi);
  for (const Row& row : {Row{"axis along the logo's normal", KyrMathDirection(0, 0, 1), 1},
                         Row{"axis across it", KyrMathDirection(1, 0, 0), 0}}) {
    SCOPED_TRACE(row.name);
    KyrFace* sides[2] = {On(0, 0), On(0, 4)};
    KyrCylinder* cylinder = factory_.CreateCylinder(KyrMathPoint(2, 1.5, 1), row.axis, 5.0);
    ASSERT_NE(cylinder, nullptr);
    for (KyrFace* side : sides)
      KyrOrxTopologyImpl::GetImplementVqFace(side)->SetSurface(cylinder, 1);
    EXPECT_EQ(
        logo->IsValidLogoSupport(brep_.BodyItf(), List({On(2, 2)}), List({sides[0], sides[1]})),
        row.answer);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  }
}

// Given the logo's box, from the level of choosing the support from the skin on, the candidate
// stands only on the support faces near that box that share an edge with it: the bottom, far
// from the top, is left out. Before the level, or without a box, the whole list is the support.
struct SupportRow {
  int level;
  bool box;
  int supports;
};
void PrintTo(const SupportRow& row, std::ostream* os) {
  *os << "level " << (row.level - KyrOrxVersionLevel_LogoRecognition_SelectSupportFromSkin)
      << (row.box ? ", box" : ", no box");
}

class KyrLogoSupportNearTheBoxTest : public KyrLogoCandidateSearchTest,
                                     public ::testing::WithParamInterface<SupportRow> {};

TEST_P(KyrLogoSupportNearTheBoxTest, Support_NearTheBoxFromTheSelectSupportLevel) {
  const SupportRow& row = GetParam();
  UseLevel(row.level);
  auto* logo = new KyrLogoRecognizer;
  Manage(logo);
  // The top's box as built: laid on other surfaces, the faces' boxes follow those surfaces.
  KyrListPtrKyrFace top = List({On(2, 2)});
  KyrMathBox box;
  ASSERT_TRUE(KyrLogoManifoldCreatorBase::GetSkin3DBoundingBox(top, box));
  KyrListPtrKyrFace support = FlatSides();
  support.Append(On(2, 0));
  HealTheTop();
  EXPECT_EQ(logo->AddLogoCandidate(brep_.BodyItf(), top, support, row.box ? &box : nullptr), 0);
  KyrListPtrKyrDRepSeed seeds;
  logo->GetCandidates().GetRecogPrimitives(seeds);
  ASSERT_EQ(seeds.Size(), 1);
  KyrListPtrKyrFace held;
  seeds[1]->GetAsLogoCandidate()->GetSupport(held);
  EXPECT_EQ(held.Size(), row.supports);
  EXPECT_EQ(held.Locate(On(2, 0)) != 0, row.supports == 5) << "the bottom";
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrLogoSupportNearTheBoxTest,
    ::testing::Values(
        SupportRow{KyrOrxVersionLevel_LogoRecognition_SelectSupportFromSkin, true, 4},
        SupportRow{KyrOrxVersionLevel_LogoRecognition_SelectSupportFromSkin, false, 5},
        SupportRow{KyrOrxVersionLevel_LogoRecognition_SelectSupportFromSkin - 1, true, 5}));

// From that level on, a box that no support face meets leaves no candidate.
TEST_F(KyrLogoCandidateSearchTest, Support_ABoxMeetingNoSupportFaceLeavesNoCandidate) {
  UseLevel(KyrOrxVersionLevel_LogoRecognition_SelectSupportFromSkin);
  auto* logo = new KyrLogoRecognizer;
  Manage(logo);
  KyrListPtrKyrFace support = FlatSides();
  HealTheTop();
  const KyrMathBox far(KyrMathPoint(10, 10, 10), KyrMathPoint(11, 11, 11));
  EXPECT_EQ(logo->AddLogoCandidate(brep_.BodyItf(), List({On(2, 2)}), support, &far), kFailure);
  EXPECT_EQ(logo->GetCandidates().GetNumberOfRecogPrimitives(), 0);
  EXPECT_EQ(logo->AddLogoCandidate(brep_.BodyItf(), List({On(2, 2)}), support, nullptr), 0);
}

// A candidate whose logo face is part of another candidate's support is dropped; the others,
// in order, are kept.
TEST_F(KyrLogoCandidateSearchTest, Overlapping_ALogoOnAnotherLogosSupportIsDropped) {
  auto* logo = new KyrLogoRecognizer;
  Manage(logo);
  KyrFace* top = On(2, 2);
  KyrFace* left = On(0, 0);
  KyrFace* front = On(1, 0);
  KyrFace* bottom = On(2, 0);
  auto* onTop = new KyrGMLiveLogoCandidate(List({top}), List({left, On(0, 4)}));
  auto* onLeft = new KyrGMLiveLogoCandidate(List({left}), List({bottom}));
  auto* onFront = new KyrGMLiveLogoCandidate(List({front}), List({bottom}));
  logo->GetCandidates().AddRecogPrimitive(onTop);
  logo->GetCandidates().AddRecogPrimitive(onLeft);
  logo->GetCandidates().AddRecogPrimitive(onFront);
  EXPECT_EQ(logo->ResolveOverlappingLogoCandidates(), 0);
  KyrListPtrOf<KyrGMLiveLogoCandidate> kept;
  logo->GetCandidates().GetLogoCandidates(kept);
  ASSERT_EQ(kept.Size(), 2);
  EXPECT_EQ(kept[1], onTop);
  EXPECT_EQ(kept[2], onFront);
  // Nothing overlaps any more: a second pass keeps both.
  EXPECT_EQ(logo->ResolveOverlappingLogoCandidates(), 0);
  EXPECT_EQ(logo->GetCandidates().GetNumberOfRecogPrimitives(), 2);
}

}  // namespace
