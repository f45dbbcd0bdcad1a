// The loop's share of the propagation of a skin over the faces of a shell against the 3D
// disconnector, on one face of a box: the faces beyond its plain edges join the skin, a scar
// class edge becomes its own twin at the newest levels and enters the skin's scar.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrLocation.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayEdgeCurveP.h"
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
#include "KyrVqVolume.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrSubdVolume.h"

namespace {

class KyrVqLoopPropagationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    box_ = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    face_ = box_.faces[0]->GetSubdFace();
    loop_ = KyrTestBrep::Loops(box_.faces[0])[0];
    skin_.AddBoundingFace(face_, face_->GetOriVsShell(box_.shells[0]));
  }
  void TearDown() override {
    KyrSubdArrayBoundingFaceP& faces = skin_.GetSharedFaces();
    for (int i = 0; i < faces.GetCount(); ++i) faces[i]->SetShared(nullptr);
    faces.Reset();
    KyrSubdArrayEdgeCurveP& scar = skin_.GetScar();
    for (int i = 0; i < scar.GetCount(); ++i) scar[i]->TakeOffScarIS(&skin_);
    scar.Reset();
    ForgetOwedMembersMet();
    SetFactory(nullptr);
  }

  // The loop's step in a session whose configuration has the general level `level`.
  KyrSubdBoolean Propagate(int level) {
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    auto* configuration = new KyrSoftwareConfiguration(level);
    // Released on every way out, the session's errors included.
    struct Release {
      KyrSoftwareConfiguration* held;
      ~Release() { held->Release(); }
    } release{configuration};
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      answer = loop_->AddAdjacentFacesVs3DDisconnector(&skin_, box_.shells[0], 0);
    });
    return answer;
  }

  // The edge curve of the loop's first edge, its class made a scar edge without twin data.
  KyrSubdEdgeCurve* ScarWithoutTwin() {
    KyrSubdEdgeCurve* curve = loop_->GetFirstEdge()->CastToEdgeCurve();
    EXPECT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetTwinData(), nullptr);
    curve->GetVqEdge()->SetIsScar(KyrSubdBooleanTrue);
    return curve;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid box_;
  KyrSubdFaceSurface* face_ = nullptr;
  KyrVqLoop* loop_ = nullptr;
  KyrSubdIntersectionSkin skin_;
};

// Every edge of a face of a closed box is plain: each brings in the face beyond it, and no
// side reaches the skin.
TEST_F(KyrVqLoopPropagationTest, PlainEdges_BringTheFourNeighbours) {
  EXPECT_EQ(Propagate(kKyrOrxCurrentVersionLevel), KyrSubdBooleanFalse);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(skin_.GetSharedFaces().GetCount(), 5);
  EXPECT_EQ(skin_.GetScar().GetCount(), 0);
  EXPECT_FALSE(skin_.GetIncompatiblePositions());
  EXPECT_EQ(skin_.GetHasFreeEdges(), KyrSubdBooleanFalse) << "each edge has two faces";
  EXPECT_EQ(skin_.GetPropagPosiVs3DDisco(), KyrSubdPositionUnset);
  // A second walk meets the same faces and adds none twice.
  EXPECT_EQ(Propagate(kKyrOrxCurrentVersionLevel), KyrSubdBooleanFalse);
  EXPECT_EQ(skin_.GetSharedFaces().GetCount(), 5);
}

// A scar class edge without twin data stops the propagation: at the newest levels it becomes
// its own twin at UNKNOWN and enters the scar of the skin; below the twinning level it stays as
// it is. The face beyond it is not reached either way.
TEST_F(KyrVqLoopPropagationTest, ScarEdgeWithoutTwin_IsTwinnedOnlyFromTheTwinningLevel) {
  struct Row {
    const char* what;
    int level;
    bool twinned;
  };
  const Row rows[] = {
      {"newest level", kKyrOrxCurrentVersionLevel, true},
      {"below the twinning fix", KyrOrxVersionLevel_Fix_EdgeTwinning_In_ISCreation - 1, false},
      {"below the disconnection engine", KyrOrxVersionLevel_Compatible_VolDisco_via_DiscoEngine - 1,
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TearDown();
    SetUp();
    KyrSubdEdgeCurve* curve = ScarWithoutTwin();
    EXPECT_EQ(Propagate(row.level), KyrSubdBooleanFalse);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(skin_.GetSharedFaces().GetCount(), 4) << "the three faces beyond the plain edges";
    EXPECT_EQ(curve->GetTwinData() != nullptr, row.twinned);
    EXPECT_EQ(skin_.GetScar().GetCount(), row.twinned ? 1 : 0);
    if (row.twinned) {
      EXPECT_EQ(skin_.GetScar()[0], curve);
      EXPECT_EQ(curve->GetScarCount(), 1);
      curve->CleanTwin(KyrSubdBooleanFalse);
    }
  }
}

// The loop refuses a missing skin, and a face that lies in no skin (its record of positions).
TEST_F(KyrVqLoopPropagationTest, MissingSkinOrRecord_IsRefused) {
  using KyrTestModel::SubdCodeOf;
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
                loop_->AddAdjacentFacesVs3DDisconnector(nullptr, box_.shells[0], 0);
              });
            }),
            0x2000du);
  face_->SetShared(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { Propagate(kKyrOrxCurrentVersionLevel); }), 0x2000du);
  face_->SetShared(&skin_);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// The face's step of the same propagation: a face confused with another stands on the
// disconnector, so a skin whose position is still UNKNOWN is put on the boundary; a face without
// confusion leaves the skin's position as it is.
TEST_F(KyrVqLoopPropagationTest, ConfusedFace_PutsAnUnknownSkinOnTheBoundary) {
  KyrTestBrep other(factory_);
  KyrSubdFace* partner = other.MakeClosedCube().faces[0]->GetSubdFace();
  for (bool confused : {false, true}) {
    SCOPED_TRACE(confused);
    skin_.SetPropagPosiVs3DDisco(KyrSubdPositionUnknown);
    skin_.SetPosition(KyrSubdPositionUnknown);
    face_->SetConfusedFace(confused ? partner : nullptr);
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      face_->AddAdjacentFacesVs3DDisconnector(&skin_, box_.shells[0], 0);
    });
    configuration->Release();
    const KyrSubdPosition expected = confused ? KyrSubdPositionBoundary : KyrSubdPositionUnknown;
    EXPECT_EQ(skin_.GetPropagPosiVs3DDisco(), expected);
    EXPECT_EQ(skin_.GetPosition(), expected);
  }
  face_->SetConfusedFace(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// An edge on a side of the disconnector gives that side to a face that has none yet (UNKNOWN,
// on the boundary or UNSET), the first such edge deciding; against a face already on the other
// side it is a conflict, answered TRUE and marked on the skin, and the face keeps its side. A
// sided edge does not propagate: the face beyond it stays out of the skin. An edge's side is
// the one it holds against the federator of its face's shell; the edges of a shell located full
// are taken as UNSET whatever they hold.
TEST_F(KyrVqLoopPropagationTest, SidedEdges_GiveTheFaceItsSideOrConflictWithIt) {
  struct Row {
    const char* name;
    KyrSubdPosition face;
    std::vector<KyrSubdPosition> edges;  // sides of the first edges (made twins of their own)
    KyrSubdBoolean answer;
    KyrSubdPosition faceAfter;
  };
  const KyrSubdPosition out = KyrSubdPositionOut, in = KyrSubdPositionIn;
  const Row rows[] = {
      {"OutEdgeAgainstAnInFace", in, {out}, KyrSubdBooleanTrue, in},
      {"InEdgeOnAnInFace", in, {in}, KyrSubdBooleanFalse, in},
      {"OutEdgeOnAnOutFace", out, {out}, KyrSubdBooleanFalse, out},
      {"UnknownFaceTakesTheSide", KyrSubdPositionUnknown, {out}, KyrSubdBooleanFalse, out},
      {"BoundaryFaceTakesTheSide", KyrSubdPositionBoundary, {in}, KyrSubdBooleanFalse, in},
      {"UnsetFaceTakesTheSide", KyrSubdPositionUnset, {in}, KyrSubdBooleanFalse, in},
      {"FirstSidedEdgeDecides", KyrSubdPositionUnset, {out, in}, KyrSubdBooleanTrue, out},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    ASSERT_EQ(box_.shells[0]->GetLocation(), KyrLocationOuter);
    box_.shells[0]->SetFederator(box_.volumes[0]->GetSubdVolume());
    skin_.SetPropagPosiVs3DDisco(row.face);
    skin_.SetPosition(row.face);
    skin_.SetIncompatiblePositions(false);
    std::vector<KyrSubdEdgeCurve*> sided;
    KyrSubdBoundingEdge* edge = loop_->GetFirstEdge();
    for (KyrSubdPosition side : row.edges) {
      KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve();
      ASSERT_NE(curve, nullptr);
      // Its own left side: the face's shell, the only one federated, is its 3D disconnector.
      curve->BecomeTwin(KyrSubdBooleanTrue);
      curve->SetLeft(curve);
      curve->SetPositionVs3DDisconnector(side);
      sided.push_back(curve);
      edge = loop_->GetNextEdgeInDomain(edge);
    }
    EXPECT_EQ(Propagate(kKyrOrxCurrentVersionLevel), row.answer);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(skin_.GetIncompatiblePositions(), row.answer == KyrSubdBooleanTrue);
    EXPECT_EQ(skin_.GetPropagPosiVs3DDisco(), row.faceAfter);
    EXPECT_EQ(skin_.GetPosition(), row.faceAfter);
    EXPECT_EQ(skin_.GetSharedFaces().GetCount(), 5 - static_cast<int>(row.edges.size()));
    for (KyrSubdEdgeCurve* curve : sided) curve->CleanTwin(KyrSubdBooleanFalse);
  }
  // On a full shell the same edge is UNSET: no conflict, and the face keeps its side.
  TearDown();
  SetUp();
  box_.shells[0]->SetLocation(KyrLocationFull);
  box_.shells[0]->SetFederator(box_.volumes[0]->GetSubdVolume());
  skin_.SetPropagPosiVs3DDisco(KyrSubdPositionIn);
  skin_.SetIncompatiblePositions(false);
  KyrSubdEdgeCurve* curve = loop_->GetFirstEdge()->CastToEdgeCurve();
  curve->BecomeTwin(KyrSubdBooleanTrue);
  curve->SetLeft(curve);
  curve->SetPositionVs3DDisconnector(KyrSubdPositionOut);
  ASSERT_EQ(curve->RetrievePositionVs3DDisconnector(), KyrSubdPositionOut);
  EXPECT_EQ(Propagate(kKyrOrxCurrentVersionLevel), KyrSubdBooleanFalse);
  EXPECT_FALSE(skin_.GetIncompatiblePositions());
  EXPECT_EQ(skin_.GetPropagPosiVs3DDisco(), KyrSubdPositionIn);
  curve->CleanTwin(KyrSubdBooleanFalse);
  box_.shells[0]->SetLocation(KyrLocationOuter);
}

}  // namespace
