// The disconnection of the shells of two crossing boxes, A=[0,2]^3 and B=[1,3]^3, inside the
// boolean run: after the topology intersection each box's shell is cut along the six scar edges
// of the common cube into the three squares inside the other box and the six faces outside it;
// the skins are positioned, and the shell reads its position back from them.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrNotYetBuilt.h"
#include "KyrVqBody.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdBooleanPipeline.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// How many faces of `skin` lie within the box [lo, hi]^3 (the common cube of the two boxes).
int FacesWithin(KyrSubdIntersectionSkin* skin, double lo, double hi) {
  int within = 0;
  KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
  for (int i = 0; i < faces.GetCount(); ++i) {
    KyrVqCell* cell = faces[i] ? faces[i]->GetClass() : nullptr;
    KyrVqFace* face = cell ? cell->CastToFace() : nullptr;
    const KyrMathBox* box = face ? face->Get3DBoundingBox() : nullptr;
    if (!box) continue;
    const double eps = 1e-3;  // above the boxes' margin of 1e-4
    const KyrMathPoint& l = box->GetLow();
    const KyrMathPoint& h = box->GetHigh();
    if (l.GetX() > lo - eps && l.GetY() > lo - eps && l.GetZ() > lo - eps && h.GetX() < hi + eps &&
        h.GetY() < hi + eps && h.GetZ() < hi + eps)
      ++within;
  }
  return within;
}

// What one disconnection left on a working shell.
struct ShellState {
  int cells[3] = {-1, -1, -1};  // vertices, edges, faces
  KyrSubdCompositeShell* composite = nullptr;
  int state = -1;                           // the composite's disconnection state
  std::vector<KyrSubdIntersectionSkin*> skins;  // of its components, in order
  // Per skin, in order: its faces, those within the common cube [1,2]^3, and its position.
  std::vector<std::pair<int, int>> faces;
  std::vector<KyrSubdPosition> positions;
};

ShellState StateOf(KyrVqShell* shell) {
  ShellState s;
  for (short d = 0; d <= 2; ++d) {
    KyrListPtrKyrCell cells;
    shell->GetAllCells(cells, d);
    s.cells[d] = cells.Size();
  }
  s.composite = shell->GetComposite();
  if (!s.composite) return s;
  s.state = s.composite->GetImportedSkins();
  for (int i = 0; i < s.composite->GetNbComponentShells(); ++i) {
    KyrSubdIntersectionSkin* skin = s.composite->GetComponents()[i]->GetSkin();
    s.skins.push_back(skin);
    if (!skin) continue;
    s.faces.push_back({skin->GetSharedFaces().GetCount(), FacesWithin(skin, 1, 2)});
    s.positions.push_back(skin->GetPropagPosiVs3DDisco());
  }
  return s;
}

// The working shell of `solid` during the run: the shell of its faces that stay whole.
KyrVqShell* WorkingShell(const KyrTestBrep::Solid& solid) {
  for (KyrVqFace* face : solid.faces) {
    if (face->GetNumberOfUpwardLinks(3) < 1) continue;
    KyrVqTopology* owner = nullptr;
    KyrVqLinkType link;
    face->GetUpwardLink(0, owner, link);
    if (KyrVqShell* shell = owner ? static_cast<KyrVqDomain*>(owner)->CastToShell() : nullptr)
      return shell;
  }
  return nullptr;
}

// The hook's view of the run.
const KyrTestBrep::Solid* solids[2] = {nullptr, nullptr};
KyrVqShell* working[2] = {nullptr, nullptr};
ShellState firstCall[2], secondCall[2], afterPipeline[2];
ShellState positioned[2];
KyrSubdPosition shellPosition[2];
bool disconnectOurselves = true;

void Hook(int point) {
  if (point == 2 && disconnectOurselves) {
    for (int k = 0; k < 2; ++k) {
      working[k] = WorkingShell(*solids[k]);
      if (!working[k]) continue;
      working[k]->Disconnect(1, KyrSubdBooleanFalse);
      firstCall[k] = StateOf(working[k]);
      working[k]->Disconnect(1, KyrSubdBooleanFalse);
      secondCall[k] = StateOf(working[k]);
    }
  }
  if (point == 3) {
    for (int k = 0; k < 2; ++k) {
      if (!disconnectOurselves) working[k] = WorkingShell(*solids[k]);
      if (!working[k]) continue;
      afterPipeline[k] = StateOf(working[k]);
      shellPosition[k] = working[k]->RetrievePositionVs3DDisconnector();
    }
  }
  if (point == 4) {
    for (int k = 0; k < 2; ++k)
      if (working[k]) positioned[k] = StateOf(working[k]);
  }
}

class KyrVqShellSubdTwoBoxesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    a_ = first_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_ = second_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    solids[0] = &a_;
    solids[1] = &b_;
    for (int k = 0; k < 2; ++k) {
      working[k] = nullptr;
      firstCall[k] = secondCall[k] = afterPipeline[k] = positioned[k] = ShellState();
      shellPosition[k] = KyrSubdPositionError;
    }
    KyrSubdSetPipelineHook(&Hook);
  }
  void TearDown() override {
    KyrSubdSetPipelineHook(nullptr);
    ::SetFactory(nullptr);
    disconnectOurselves = true;
  }

  // Runs A - B through the operator and answers the faces of the result (-1 without one).
  int RunDifference() {
    auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    configuration->SetOrxLevel("Orx_Versionning_Boolean_KyrFaceOrder", kKyrOrxCurrentVersionLevel);
    KyrOrxJournalList journal(configuration);
    KyrTopData data(configuration, &journal);
    configuration->Release();
    KyrTopologicalOperator t(&factory_, &data, nullptr, nullptr);
    KyrBody* result = t.Diff(first_.BodyItf(), second_.BodyItf(), nullptr);
    if (!result) return -1;
    KyrListPtrKyrCell faces;
    KyrOrxTopologyImpl::GetImplementVqBody(result)->GetAllCells(faces, 2);
    return faces.Size();
  }

  KyrGeoFactory factory_;
  KyrTestBrep first_{factory_};
  KyrTestBrep second_{factory_};
  KyrTestBrep::Solid a_;
  KyrTestBrep::Solid b_;
};

// Each box's shell, disconnected after the topology intersection, has 14 vertices, 21 edges and
// 9 faces (three faces split in two along three cut edges) and a composite in state 1 with two
// skins: the three squares inside the other box, and the six other faces. A second call, and the
// run's own call after it, change nothing, and the run still gives A - B.
TEST_F(KyrVqShellSubdTwoBoxesTest, DisconnectAfterTheIntersection_TwoSkinsThenNothing) {
  EXPECT_EQ(RunDifference(), 9);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k == 0 ? "A" : "B");
    ASSERT_NE(working[k], nullptr);
    const ShellState& s = firstCall[k];
    EXPECT_EQ(std::vector<int>(s.cells, s.cells + 3), (std::vector<int>{14, 21, 9}));
    ASSERT_NE(s.composite, nullptr);
    EXPECT_EQ(s.state, KyrSubdBooleanTrue);
    ASSERT_EQ(s.skins.size(), 2u);
    for (KyrSubdIntersectionSkin* skin : s.skins) EXPECT_NE(skin, nullptr);
    // The three squares of the common cube, and the six faces of which none lies in it.
    std::vector<std::pair<int, int>> skins = s.faces;
    std::sort(skins.begin(), skins.end());
    EXPECT_EQ(skins, (std::vector<std::pair<int, int>>{{3, 3}, {6, 0}}));
    for (const ShellState* later : {&secondCall[k], &afterPipeline[k]}) {
      EXPECT_EQ(std::vector<int>(later->cells, later->cells + 3), (std::vector<int>{14, 21, 9}));
      EXPECT_EQ(later->composite, s.composite);
      EXPECT_EQ(later->state, KyrSubdBooleanTrue);
      EXPECT_EQ(later->skins, s.skins);
      EXPECT_EQ(later->faces, s.faces);
    }
  }
}

// After the run's disconnection and positioning, the skin of the common cube is IN and the
// other OUT for both boxes; no skin lies on the other's geometric boundary; the shell, with an
// IN and an OUT skin, reads back OUT.
TEST_F(KyrVqShellSubdTwoBoxesTest, PositionedSkins_InsideIsInOutsideIsOutShellIsOut) {
  disconnectOurselves = false;
  EXPECT_EQ(RunDifference(), 9);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k == 0 ? "A" : "B");
    const ShellState& s = positioned[k];
    ASSERT_EQ(s.faces.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      const bool inside = s.faces[i] == std::make_pair(3, 3);
      EXPECT_TRUE(inside || s.faces[i] == std::make_pair(6, 0));
      EXPECT_EQ(s.positions[i], inside ? KyrSubdPositionIn : KyrSubdPositionOut);
    }
    // A positioned skin keeps its position: the positioning after the disconnection changes
    // none of them.
    EXPECT_EQ(afterPipeline[k].positions, s.positions);
    EXPECT_EQ(shellPosition[k], KyrSubdPositionOut);
  }
}

}  // namespace
