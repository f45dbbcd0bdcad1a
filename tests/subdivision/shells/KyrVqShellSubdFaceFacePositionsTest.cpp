// The positions of a shell against the 3D disconnector: every face put into a skin used by the
// composite shell, the composite shell given up on failure, and the shell's position read back
// from its skins'.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqShellSubdFaceFaceSkins.h"

namespace {

using KyrSubdTest::NotYetBuiltMember;
using KyrTestModel::SubdCodeOf;

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;
constexpr KyrSubdBoolean U = KyrSubdBooleanUnset;

class KyrVqShellSubdPositionsTest : public KyrVqShellSubdSkinsFixture {
 protected:
  /// Gives `skin` every face of the cube with `orientation`.
  void AddAllFaces(KyrSubdIntersectionSkin& skin, KyrSubdBoolean orientation) {
    for (KyrVqFace* face : cube_.faces) skin.AddBoundingFace(face->GetSubdFace(), orientation);
  }
};

TEST_F(KyrVqShellSubdPositionsTest, WithoutCompositeShell_BothMembersRaise0x2000c) {
  EXPECT_EQ(SubdCodeOf([&] { shell_->PropagatePositionVs3DDisconnector(T, F); }), 0x2000cu);
  EXPECT_EQ(SubdCodeOf([&] { shell_->RetrievePositionVs3DDisconnector(); }), 0x2000cu);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A composite shell that the shell names but that is not bound to it: the propagation fails and
// the composite shell is gone, the shell naming it no more.
TEST_F(KyrVqShellSubdPositionsTest, Propagate_UnboundCompositeShellIsGivenUp) {
  auto* composite = new KyrSubdCompositeShell();
  shell_->SetComposite(composite);
  EXPECT_EQ(SubdCodeOf([&] { shell_->PropagatePositionVs3DDisconnector(T, F); }), 0x2000cu);
  EXPECT_EQ(shell_->GetComposite(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Faces whose skin the composite shell already uses leave everything as it is, but the
// composite shell is read through its components from then on.
TEST_F(KyrVqShellSubdPositionsTest, Propagate_FacesInUsedSkinsChangeNothing) {
  KyrSubdCompositeShell* composite = Bind();
  AddAllFaces(a_, T);
  KyrSubdComponentShell* component = Share(a_, composite, T);
  ASSERT_EQ(composite->GetFaceSource(), 1);
  shell_->PropagatePositionVs3DDisconnector(T, F);
  ASSERT_EQ(composite->GetNbComponentShells(), 1);
  EXPECT_EQ(composite->GetComponents()[0], component);
  EXPECT_EQ(a_.GetSharings().GetCount(), 1);
  EXPECT_EQ(composite->GetFaceSource(), -1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A skin that the composite shell does not use yet gets one component (the faces after the
// first find it), oriented by the face against the shell times the face in its skin.
struct OrientationCase {
  const char* name;
  KyrSubdBoolean vsShared;
  int sign;  // the expected orientation against the face's own against the shell, 0: UNSET
};
void PrintTo(const OrientationCase& c, std::ostream* os) { *os << c.name; }

class KyrVqShellSubdPositionsOrientationTest
    : public KyrVqShellSubdPositionsTest,
      public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(KyrVqShellSubdPositionsOrientationTest, Propagate_NewComponentOnAnUnusedSkin) {
  KyrSubdCompositeShell* composite = Bind();
  KyrSubdCompositeShell other;
  AddAllFaces(a_, GetParam().vsShared);
  Share(a_, &other, T);
  const KyrSubdBoolean vsShell = cube_.faces[0]->GetSubdFace()->GetOriVsShell(shell_);
  shell_->PropagatePositionVs3DDisconnector(T, F);
  ASSERT_EQ(composite->GetNbComponentShells(), 1);
  KyrSubdComponentShell* component = composite->GetComponents()[0];
  EXPECT_EQ(component->GetSkin(), &a_);
  ASSERT_EQ(a_.GetSharings().GetCount(), 2);
  EXPECT_EQ(a_.GetSharings()[1], component);
  const KyrSubdBoolean expected =
      GetParam().sign == 0 ? U : static_cast<KyrSubdBoolean>(GetParam().sign * vsShell);
  EXPECT_EQ(component->GetOrientation(), expected);
  EXPECT_EQ(composite->GetFaceSource(), -1);
  other.Isolate();
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrVqShellSubdPositionsOrientationTest,
                         ::testing::Values(OrientationCase{"SameInSkin", T, 1},
                                           OrientationCase{"ReversedInSkin", F, -1},
                                           OrientationCase{"UndeterminedInSkin", U, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A face without skin gets a one-face skin whose positions are checked; outside a session the
// check fails, and the composite shell is given up with the skins only it used.
TEST_F(KyrVqShellSubdPositionsTest, Propagate_FaceWithoutSkinIsCheckedAndFailureDropsComposite) {
  Bind();
  std::vector<KyrVqFace*> rest(cube_.faces.begin() + 1, cube_.faces.end());
  for (KyrVqFace* face : rest) a_.AddBoundingFace(face->GetSubdFace(), T);
  ForgetOwedMembersMet();
  EXPECT_EQ(SubdCodeOf([&] { shell_->PropagatePositionVs3DDisconnector(T, F); }), 0x2000du)
      << "the check's scar step needs the session that is missing here";
  EXPECT_EQ(shell_->GetComposite(), nullptr);
  EXPECT_EQ(a_.GetSharings().GetCount(), 0) << "the composite shell's components went with it";
  // The one-face skin of the first face, left without use, was released with the composite.
  EXPECT_EQ(cube_.faces[0]->GetSubdFace()->GetShared(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  ForgetOwedMembersMet();
}

// The shell's position: the first OUT skin answers at once (an UNSET skin after it is never
// read), else IN when a skin is IN, else UNKNOWN.
struct RetrieveCase {
  const char* name;
  std::vector<KyrSubdPosition> skins;
  KyrSubdPosition expected;  // KyrSubdPositionError: raises 0x20003
};
void PrintTo(const RetrieveCase& c, std::ostream* os) { *os << c.name; }

class KyrVqShellSubdRetrieveTest : public KyrVqShellSubdPositionsTest,
                                   public ::testing::WithParamInterface<RetrieveCase> {};

TEST_P(KyrVqShellSubdRetrieveTest, Retrieve_FromTheSkinsInOrder) {
  KyrSubdCompositeShell* composite = Bind();
  std::vector<KyrSubdIntersectionSkin*> skins;
  for (KyrSubdPosition position : GetParam().skins) {
    skins.push_back(new KyrSubdIntersectionSkin());
    skins.back()->SetPropagPosiVs3DDisco(position);
    Share(*skins.back(), composite, T);
  }
  if (GetParam().expected == KyrSubdPositionError)
    EXPECT_EQ(SubdCodeOf([&] { shell_->RetrievePositionVs3DDisconnector(); }), 0x20003u);
  else
    EXPECT_EQ(shell_->RetrievePositionVs3DDisconnector(), GetParam().expected);
  composite->Isolate();
  delete composite;
  for (KyrSubdIntersectionSkin* skin : skins) delete skin;
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrVqShellSubdRetrieveTest,
    ::testing::Values(
        RetrieveCase{"NoSkin", {}, KyrSubdPositionUnknown},
        RetrieveCase{"InThenOut", {KyrSubdPositionIn, KyrSubdPositionOut}, KyrSubdPositionOut},
        RetrieveCase{
            "InThenUnknown", {KyrSubdPositionIn, KyrSubdPositionUnknown}, KyrSubdPositionIn},
        RetrieveCase{"UnknownAndBoundary",
                     {KyrSubdPositionUnknown, KyrSubdPositionBoundary},
                     KyrSubdPositionUnknown},
        RetrieveCase{
            "OutBeforeUnset", {KyrSubdPositionOut, KyrSubdPositionUnset}, KyrSubdPositionOut},
        RetrieveCase{
            "InThenUnset", {KyrSubdPositionIn, KyrSubdPositionUnset}, KyrSubdPositionError}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrVqShellSubdPositionsTest, Retrieve_AComponentWithoutLiveSkinRaises) {
  KyrSubdCompositeShell* composite = Bind();
  composite->AppendComponent(new KyrSubdComponentShell(), T);
  EXPECT_EQ(SubdCodeOf([&] { shell_->RetrievePositionVs3DDisconnector(); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
