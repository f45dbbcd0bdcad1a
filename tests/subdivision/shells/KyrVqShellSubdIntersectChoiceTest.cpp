// The early ends of the topology intersection of two shells that decide which faces take part:
// a planar one-face shell whose plane misses the other shell's box, and a face list that names a
// face of a third shell (skipped at the current level, taken at older ones).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

using KyrSubdTest::NotYetBuiltMember;

namespace {

// A = [0, 2]^3 and other shells of the same factory.
class KyrVqShellSubdIntersectChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    for (KyrVqShell* shell : shells_) {
      if (KyrSubdCompositeShell* composite = shell->GetComposite()) {
        composite->ClearShellBinding();
        delete composite;
      }
    }
  }
  KyrVqShell* A() { return Keep(a_.shells[0]); }
  KyrVqShell* Keep(KyrVqShell* shell) {
    for (KyrVqShell* kept : shells_)
      if (kept == shell) return shell;
    shells_.push_back(shell);
    return shell;
  }
  // A shell of `brep` holding one square face of side 12 on the plane x + y + z = `level`,
  // centred on (level, 0, 0).
  KyrVqShell* TiltedFaceShell(KyrTestBrep& brep, double level) {
    const KyrMathVector u = KyrMathVector(-1, 1, 0) * (1 / std::sqrt(2.0));
    const KyrMathVector v = KyrMathVector(-1, -1, 2) * (1 / std::sqrt(6.0));
    KyrVqFace* face = brep.MakeFace(KyrMathPoint(level, 0, 0), u, v,
                                    {{{-6, -6}, {6, -6}, {6, 6}, {-6, 6}}});
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    return Keep(shell);
  }
  // Runs the existence test of `first` against `second` with the face list `listed` of the
  // first shell, in a session at the newest level whose level for
  // "Orx_Versionning_Intersection_4Aretes" is `level` (the newest when negative).
  struct Outcome {
    int found = -1;
    int remaining = 10;
    int created = -1;
    std::string met;
  };
  Outcome Run(KyrVqShell* first, KyrVqShell* second, KyrListPtrKyrFace* listed, int level = -1) {
    Outcome outcome;
    KyrSubdArrayOccurenceP created;
    int done = 0;
    RunInConfiguredSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      if (level >= 0)
        parameters->_SoftwareConfiguration->SetOrxLevel("Orx_Versionning_Intersection_4Aretes",
                                                        level);
      parameters->_ContainerBody = brepA_.Body();
      outcome.met = NotYetBuiltMember([&] {
        first->IntersectTopology(second, listed, nullptr, &created, &outcome.found, &done,
                                 &outcome.remaining, KyrDiagNotDiagnosed, KyrDiagNotDiagnosed);
      });
      parameters->_ContainerBody = nullptr;
    });
    outcome.created = created.GetCount();
    return outcome;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brepA_{factory_};
  KyrTestBrep brepB_{factory_};
  KyrTestBrep brepC_{factory_};
  KyrTestBrep::Solid a_ = brepA_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  std::vector<KyrVqShell*> shells_;
};

}  // namespace

// The tilted face's box covers A's, but the plane x + y + z = 6.5 passes beyond A's box (whose
// corner (2, 2, 2) reaches 6): the step ends at once, the pair counted off and nothing found.
// The plane x + y + z = 5.5 crosses A and is found.
TEST_F(KyrVqShellSubdIntersectChoiceTest, OneFacePlaneMissingTheOtherBox_EndsAtOnce) {
  KyrVqShell* beyond = TiltedFaceShell(brepB_, 6.5);
  const Outcome apart = Run(A(), beyond, nullptr);
  EXPECT_EQ(apart.met, "");
  EXPECT_EQ(apart.found, 0);
  EXPECT_EQ(apart.remaining, 9);
  EXPECT_EQ(apart.created, 0);
  EXPECT_EQ(A()->GetComposite()->IsIntersectedWith(beyond->GetComposite()),
            KyrSubdBooleanTrue);
  KyrVqShell* across = TiltedFaceShell(brepC_, 5.5);
  const Outcome crossing = Run(A(), across, nullptr);
  EXPECT_EQ(crossing.met, "");
  EXPECT_EQ(crossing.found, 1);
  EXPECT_EQ(crossing.remaining, 10);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A's face list names only a face of a third box C = [0.5, 1.5]^3 whose face z = 1.5 crosses
// B = [1, 3]^3: at the current level A does not own that face, so A takes part with no face and
// the pair ends at once; below Projection_CoveredFacesMultiShell the face is taken and its
// crossing with B is found.
TEST_F(KyrVqShellSubdIntersectChoiceTest, FaceListNamingAnotherShellsFace_SkippedOnlyAtTheLevel) {
  KyrTestBrep::Solid b = brepB_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  KyrTestBrep::Solid c =
      brepC_.MakeClosedBox(KyrMathPoint(0.5, 0.5, 0.5), KyrMathPoint(1.5, 1.5, 1.5));
  Keep(b.shells[0]);
  Keep(c.shells[0]);
  KyrListPtrKyrFace listed;
  listed.Append(static_cast<KyrFace*>(c.faces[1]->GetInterface()));
  const Outcome current = Run(A(), b.shells[0], &listed);
  EXPECT_EQ(current.met, "");
  EXPECT_EQ(current.found, 0);
  EXPECT_EQ(current.remaining, 9);
  const Outcome older =
      Run(A(), b.shells[0], &listed, KyrOrxVersionLevel_Projection_CoveredFacesMultiShell - 1);
  EXPECT_EQ(older.met, "");
  EXPECT_EQ(older.found, 1);
  EXPECT_EQ(older.remaining, 10);
  EXPECT_EQ(older.created, 0);
  EXPECT_TRUE(NoOwedMemberMet());
}
