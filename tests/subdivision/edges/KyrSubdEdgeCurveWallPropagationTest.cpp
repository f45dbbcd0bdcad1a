// The edge curves' share of the propagation of a skin over the faces of a shell, on a lump of
// two cubes sharing a face: the edges of the shared face limit a wall, and the skin of either
// cube stops there instead of taking the shared face.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

class KyrSubdEdgeCurveWallPropagationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    ForgetOwedMembersMet();
    SetFactory(nullptr);
  }

  // A skin that lets its faces and scar go when it ends.
  struct Skin : KyrSubdIntersectionSkin {
    ~Skin() {
      KyrSubdArrayBoundingFaceP& faces = GetSharedFaces();
      for (int i = 0; i < faces.GetCount(); ++i) faces[i]->SetShared(nullptr);
      faces.Reset();
      KyrSubdArrayEdgeCurveP& scar = GetScar();
      for (int i = 0; i < scar.GetCount(); ++i) scar[i]->TakeOffScarIS(this);
      scar.Reset();
    }
  };

  // The skin started on `start`, propagated through the loop of `start` in `shell`, in a
  // session of the newest level.
  static void Propagate(Skin& skin, KyrVqFace* start, KyrVqShell* shell) {
    KyrSubdFaceSurface* face = start->GetSubdFace();
    skin.AddBoundingFace(face, face->GetOriVsShell(shell));
    InNewestSession(
        [&] { KyrTestBrep::Loops(start)[0]->AddAdjacentFacesVs3DDisconnector(&skin, shell, 0); });
  }

  // Runs `work` in a session whose configuration has the newest level.
  template <class Work>
  static void InNewestSession(Work work) {
    auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    struct Release {
      KyrSoftwareConfiguration* held;
      ~Release() { held->Release(); }
    } release{configuration};
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      work();
    });
  }

  // The twin data the walls gave `curves`, let go before the model goes.
  static void DropTwins(const std::vector<KyrSubdEdgeCurve*>& curves) {
    for (KyrSubdEdgeCurve* curve : curves)
      if (curve->GetTwinData()) curve->CleanTwin(KyrSubdBooleanFalse);
  }

  static bool InSkin(Skin& skin, KyrVqFace* face) {
    KyrSubdArrayBoundingFaceP& faces = skin.GetSharedFaces();
    for (int i = 0; i < faces.GetCount(); ++i)
      if (faces[i] == face->GetSubdFace()) return true;
    return false;
  }

  // The edge curves of the model edges that `face` shares with `other`.
  static std::vector<KyrSubdEdgeCurve*> CurvesBetween(KyrVqFace* face, KyrVqFace* other) {
    std::vector<KyrSubdEdgeCurve*> curves;
    KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    KyrSubdBoundingEdge* edge = first;
    do {
      KyrVqEdge* cls = edge->CastToEdgeCurve() ? edge->CastToEdgeCurve()->GetVqEdge() : nullptr;
      KyrSubdArrayMemEdgeP& occurrences = cls->GetSubdEdges();
      bool shared = false;
      for (int i = 0; i < occurrences.GetCount(); ++i) {
        KyrSubdEdgeCurve* curve = occurrences[i]->CastToEdgeCurve();
        if (curve && curve->RetrieveFace() == other->GetSubdFace()) shared = true;
      }
      if (shared)
        for (int i = 0; i < occurrences.GetCount(); ++i)
          if (KyrSubdEdgeCurve* curve = occurrences[i]->CastToEdgeCurve()) curves.push_back(curve);
      edge = edge->GetNextInEdgeDomain();
    } while (edge && edge != first);
    return curves;
  }

  KyrGeoFactory factory_;
};

// From the top face of either cube, the skin takes the three side faces of that cube that the
// top meets; the shared face (x = 1) stays out, and so do the other cube's faces. Every use of
// the class between the top and the shared face gets twin data: the wall is a limit.
TEST_F(KyrSubdEdgeCurveWallPropagationTest, TwoCubes_TheSkinStopsAtTheSharedFace) {
  struct Row {
    const char* name;
    int start;                // the top face of the cube
    int shell;                // the cube's shell
    std::vector<int> joined;  // the faces the skin takes beside the start
  };
  const Row rows[] = {
      {"first cube", 1, 0, {2, 3, 4}},
      {"second cube", 7, 1, {8, 9, 10}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep(factory_);
    const KyrTestBrep::Solid lump = brep.MakeTwoCubes();
    ASSERT_EQ(lump.faces.size(), 11u);
    KyrVqFace* const shared = lump.faces[5];
    KyrVqFace* top = lump.faces[row.start];
    const std::vector<KyrSubdEdgeCurve*> wall = CurvesBetween(top, shared);
    ASSERT_EQ(wall.size(), 3u) << "the top, the shared face and the other cube's top";
    Skin skin;
    Propagate(skin, top, lump.shells[row.shell]);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_FALSE(InSkin(skin, shared));
    std::vector<int> joined;
    for (int i = 0; i < static_cast<int>(lump.faces.size()); ++i)
      if (i != row.start && InSkin(skin, lump.faces[i])) joined.push_back(i);
    EXPECT_EQ(joined, row.joined);
    EXPECT_EQ(skin.GetSharedFaces().GetCount(), 4);
    for (KyrSubdEdgeCurve* curve : wall) EXPECT_NE(curve->GetTwinData(), nullptr);
    DropTwins(wall);
  }
}

// On a lump of one cube, the edge between the top and the face x = 1 is no wall: the skin
// crosses it and takes that face with the other three side faces.
TEST_F(KyrSubdEdgeCurveWallPropagationTest, OneCube_TheSkinCrossesEveryEdge) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  Skin skin;
  Propagate(skin, cube.faces[1], cube.shells[0]);
  EXPECT_TRUE(NoOwedMemberMet());
  for (int i : {2, 3, 4, 5}) EXPECT_TRUE(InSkin(skin, cube.faces[i])) << "face " << i;
  EXPECT_FALSE(InSkin(skin, cube.faces[0]));
  for (KyrSubdEdgeCurve* curve : CurvesBetween(cube.faces[1], cube.faces[5]))
    EXPECT_EQ(curve->GetTwinData(), nullptr);
}

// The class between the first cube's top and the shared face has three uses: the two tops (one
// shell each) and the shared face (both shells). Wherever the cut leaves the wall's use among
// them, the class limits a wall, without the flag that reads the locations of the shells, and
// all three uses get twin data.
TEST_F(KyrSubdEdgeCurveWallPropagationTest, WallLimits_WhereverTheWallStandsAmongTheUses) {
  for (int wallAt : {0, 1, 2}) {
    SCOPED_TRACE(wallAt);
    KyrTestBrep brep(factory_);
    const KyrTestBrep::Solid lump = brep.MakeTwoCubes();
    KyrVqFace* const top = lump.faces[1];
    const std::vector<KyrSubdEdgeCurve*> wall = CurvesBetween(top, lump.faces[5]);
    ASSERT_EQ(wall.size(), 3u);
    KyrSubdArrayMemEdgeP& uses = wall[0]->GetVqEdge()->GetSubdEdges();
    ASSERT_EQ(uses.GetCount(), 3);
    int shared = -1;
    for (int i = 0; i < 3; ++i)
      if (uses[i]->CastToEdgeCurve()->RetrieveFace() == lump.faces[5]->GetSubdFace()) shared = i;
    ASSERT_NE(shared, -1);
    std::swap(uses[shared], uses[wallAt]);
    KyrSubdEdgeCurve* onTop = nullptr;
    for (KyrSubdEdgeCurve* curve : wall)
      if (curve->RetrieveFace() == top->GetSubdFace()) onTop = curve;
    ASSERT_NE(onTop, nullptr);

    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    InNewestSession([&] { answer = onTop->WallLimits(onTop, 0); });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(answer, KyrSubdBooleanTrue);
    for (KyrSubdEdgeCurve* curve : wall) EXPECT_NE(curve->GetTwinData(), nullptr);
    DropTwins(wall);
  }
}

}  // namespace

// An edge curve that has twin data already propagates nothing: it answers FALSE (0 in a
// compatible fusion) and the skin takes no face.
TEST_F(KyrSubdEdgeCurveWallPropagationTest, EdgeCurveWithTwinData_AnswersNothingAndAddsNoFace) {
  struct Row {
    const char* name;
    KyrSubdOperation operation;
    KyrSubdBoolean answer;
  };
  const Row rows[] = {{"no operation", KyrSubdOperationUnset, KyrSubdBooleanFalse},
                      {"compatible fusion", KyrSubdOperationCompatible,
                       static_cast<KyrSubdBoolean>(0)}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep(factory_);
    const KyrTestBrep::Solid cube = brep.MakeClosedCube();
    const std::vector<KyrSubdEdgeCurve*> between = CurvesBetween(cube.faces[1], cube.faces[5]);
    ASSERT_FALSE(between.empty());
    KyrSubdEdgeCurve* curve = between[0];
    curve->BecomeTwin(1);
    Skin skin;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    InNewestSession([&] {
      KyrSubdSession::GetParameters()->_OperationType = row.operation;
      answer = curve->AddAdjacentFacesVs3DDisconnector(&skin, cube.shells[0], 0);
    });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(skin.GetSharedFaces().GetCount(), 0);
    DropTwins({curve});
  }
}
