// The toolbox's one-step editing members on cells of its creation body, a closed cube: the
// disconnection of one edge, of the boundary of the cube's shell and of a wire lying on a shell,
// and the duplication of the wire edges lying on the shell. Without cuttings nothing is split;
// unusable inputs are refused before anything changes; no session stays open.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrListTypes.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "boolean/KyrToolboxCubeFixture.h"
#include "KyrTopologicalOperator.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

// The lists that duplicating the lying edges of a wire on a shell fills, at tolerance index 0.
struct LyingEdgesOfAWire {
  template <class Toolbox, class Wire, class Shell>
  auto Duplicate(Toolbox* toolbox, Wire* wire, Shell* shell, KyrListPtrKyrFace* filter) {
    return toolbox->DuplicateLyingEdges(wire, shell, 0, filter, free, lying, made, faces, values);
  }
  KyrListPtrKyrEdge free;
  KyrListPtrKyrCell lying, made, faces;
  KyrRawColldouble values;
};

class TopShellEdgeStepsTest : public KyrToolboxCubeFixture {
 protected:
  template <class Itf, class Impl>
  static Itf* ItfOf(Impl* impl) {
    return static_cast<Itf*>(impl->GetInterface());
  }

  KyrTestBrep wires_{factory_};
};

// An edge of the cube that no cutting splits stays one edge with its one engine edge.
TEST_F(TopShellEdgeStepsTest, DisconnectEdge_WithoutCuttings_EdgeStaysWhole) {
  KyrVqEdge* edge = cube_.Edge({0, 0, 0}, {1, 0, 0});
  ASSERT_NE(edge, nullptr);
  KyrSubdEdge* before = edge->RetrieveLeaderEdge();
  ASSERT_NE(before, nullptr);
  toolbox_->DisconnectEdge(ItfOf<KyrEdge>(edge));
  EXPECT_EQ(edge->RetrieveLeaderEdge(), before);
  EXPECT_TRUE(KyrSubdOccurence::IsLive(before));
  EXPECT_EQ(solid_.shells[0]->GetNbFaces(), 6);
}

// The boundary of the cube's shell, which no cutting crosses: the shell keeps its six faces and
// is no longer marked touched.
TEST_F(TopShellEdgeStepsTest, DisconnectShellEdges_WithoutCuttings_ShellKeepsItsFaces) {
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    toolbox_->DisconnectShellEdges(Shell(), mode);
    EXPECT_EQ(solid_.shells[0]->GetNbFaces(), 6);
    EXPECT_FALSE(solid_.shells[0]->IsTouched());
  }
}

// A wire that nothing cuts keeps its three edges and is no longer marked touched.
TEST_F(TopShellEdgeStepsTest, DisconnectWireOnShell_WithoutCuttings_WireKeepsItsEdges) {
  KyrVqWire* wire = wires_.MakeWire();
  toolbox_->DisconnectWireOnShell(ItfOf<KyrWire>(wire));
  EXPECT_EQ(wire->GetNbEdges(), 3);
  EXPECT_FALSE(wire->IsTouched());
}

// A wire apart from the cube lies nowhere on its shell: every wire edge is free and the four
// parallel lists stay as they were, with no filter and with an empty one alike.
TEST_F(TopShellEdgeStepsTest, DuplicateLyingEdges_WireApart_AllEdgesFree) {
  KyrVqWire* wire = wires_.MakeWire();
  KyrListPtrKyrFace emptyFilter;
  for (KyrListPtrKyrFace* filter : {static_cast<KyrListPtrKyrFace*>(nullptr), &emptyFilter}) {
    SCOPED_TRACE(filter ? "empty filter" : "no filter");
    LyingEdgesOfAWire got;
    EXPECT_EQ(got.Duplicate(toolbox_, ItfOf<KyrWire>(wire), Shell(), filter), KyrTopLyingOnNone);
    EXPECT_EQ(got.free.Size(), 3);
    EXPECT_EQ(got.lying.Size(), 0);
    EXPECT_EQ(got.made.Size(), 0);
    EXPECT_EQ(got.faces.Size(), 0);
    EXPECT_EQ(got.values.Size(), 0);
  }
}

// Unusable inputs are refused before anything changes: missing cells, a frozen shell or wire,
// and a shell that the engine already works on (it holds a composite shell).
TEST_F(TopShellEdgeStepsTest, Refusals) {
  KyrVqWire* wire = wires_.MakeWire();
  KyrListPtrKyrEdge free;
  KyrListPtrKyrCell lying, made, faces;
  KyrRawColldouble values;
  struct Row {
    const char* what;
    std::function<void()> call;
  };
  const Row rows[] = {
      {"no edge", [&] { toolbox_->DisconnectEdge(nullptr); }},
      {"no shell", [&] { toolbox_->DisconnectShellEdges(nullptr, 0); }},
      {"no wire", [&] { toolbox_->DisconnectWireOnShell(nullptr); }},
      {"no wire to duplicate",
       [&] {
         toolbox_->DuplicateLyingEdges(nullptr, Shell(), 0, nullptr, free, lying, made, faces,
                                       values);
       }},
      {"no shell to duplicate on",
       [&] {
         toolbox_->DuplicateLyingEdges(ItfOf<KyrWire>(wire), nullptr, 0, nullptr, free, lying, made,
                                       faces, values);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(KyrTestModel::SubdCodeOf(row.call), 0x2000du);
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
  }
  EXPECT_EQ(free.Size(), 0);

  wire->SetStateBits(KyrOrxObject::kFrozen1);
  EXPECT_EQ(
      KyrTestModel::SubdCodeOf([&] { toolbox_->DisconnectWireOnShell(ItfOf<KyrWire>(wire)); }),
      0x2000du);
  EXPECT_EQ(wire->GetNbEdges(), 3);

  solid_.shells[0]->SetStateBits(KyrOrxObject::kFrozen1);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { toolbox_->DisconnectShellEdges(Shell(), 0); }),
            0x2000du);
  solid_.shells[0]->ClearStateBits(KyrOrxObject::kFrozen1);

  // The shell disconnection leaves a composite shell on the shell: its boundary is refused.
  toolbox_->DisconnectShell(Shell(), 1, cube_.BodyItf(), nullptr, 0);
  ASSERT_NE(solid_.shells[0]->GetComposite(), nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { toolbox_->DisconnectShellEdges(Shell(), 0); }),
            0x2000du);
  EXPECT_FALSE(solid_.shells[0]->IsTouched());
}

}  // namespace

namespace {

// The compatibility of the cuttings of the cube's shell, which holds none: below the
// compatible-on-border level and at it (the default) the session opens and closes and nothing
// changes, with and without edge lists.
TEST_F(TopShellEdgeStepsTest, CompatibleCuttings_ByLevel) {
  for (const int level : {KyrOrxVersionLevel_Sweep_CompatibleOnBorder - 1,
                          KyrOrxVersionLevel_Sweep_CompatibleOnBorder}) {
    SCOPED_TRACE(level);
    KyrListPtrListPOfKyrEdge lists;
    configuration_->SetOrxLevel("Orx_Versionning_Sweep_CompatibleOnBorder", level);
    toolbox_->CompatibleCuttings(Shell(), cube_.BodyItf());
    toolbox_->CompatibleCuttings(Shell(), cube_.BodyItf(), &lists);
    EXPECT_EQ(lists.Size(), 0);
    EXPECT_EQ(solid_.shells[0]->GetNbFaces(), 6);
    EXPECT_EQ(solid_.shells[0]->GetComposite(), nullptr);
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { toolbox_->CompatibleCuttings(nullptr, nullptr); }),
            0x2000du);
}

}  // namespace

namespace {

// A wire that meets the disconnector after its first edge, where its two vertices hold twin data
// of undetermined position: the disconnection of the wire computes the positions of its pieces
// (the first, whose start has no twin data, is OUTSIDE), the disconnection on a shell leaves them
// undetermined.
TEST_F(TopShellEdgeStepsTest, DisconnectWire_PositionsThePiecesAndOnAShellDoesNot) {
  struct Row {
    const char* name;
    bool onShell;
    KyrSubdPosition first;
  };
  const Row rows[] = {{"DisconnectWire", false, KyrSubdPositionOut},
                      {"DisconnectWireOnShell", true, KyrSubdPositionUnknown}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep wires(factory_);
    KyrVqWire* wire = wires.MakeWire();
    std::vector<KyrSubdBoundingEdge*> chain = KyrTestModel::ChainOf(wire);
    ASSERT_EQ(chain.size(), 3u);
    KyrSubdBoundingVertex* junction[2] = {chain[0]->GetEnd(), chain[1]->GetStart()};
    for (KyrSubdBoundingVertex* vertex : junction) {
      vertex->CreateTwinData();
      vertex->SetPosiVs2DDisco(KyrSubdPositionUnknown);
    }
    if (row.onShell) {
      toolbox_->DisconnectWireOnShell(ItfOf<KyrWire>(wire));
    } else {
      toolbox_->DisconnectWire(ItfOf<KyrWire>(wire));
    }
    ASSERT_NE(junction[0]->GetTwinData(), nullptr);
    EXPECT_EQ(static_cast<KyrSubdPosition>(
                  static_cast<int32_t>(junction[0]->GetTwinData()->GetPositionCode())),
              row.first);
    for (KyrSubdBoundingVertex* vertex : junction) vertex->CleanTwin(KyrSubdBooleanTrue);
  }
}

}  // namespace

namespace {

// A wire of two edges on p-lines of the bottom face's plane, set lying in the bottom face (their
// cuttings there flagged lying on): its edges lie on the shell, and every duplicated piece adds
// one entry to each of the four parallel lists, its value 0.0.
TEST_F(TopShellEdgeStepsTest, DuplicateLyingEdges_WireLyingInAFace_OneValuePerPiece) {
  // The bottom face's (u, v) are (y, x).
  KyrPlane* plane = KyrTestBrep::PlaneOf(solid_.faces[0]);
  const KyrSurParam corners[3] = {{0.25, 0.25}, {0.5, 0.5}, {0.25, 0.75}};
  KyrVqWire* wire = wires_.Body()->CreateWireInContainer();
  std::vector<std::pair<KyrSubdIntersectionEdge*, KyrSubdBoolean>> flagged;
  for (int i = 0; i < 2; ++i) {
    KyrPLine* pline = factory_.CreatePLine(plane, corners[i], corners[i + 1]);
    KyrVqEdge* edge = KyrTestEdgeOn(wires_, factory_, pline);
    wire->AddCellImpl(edge, 1);
    toolbox_->SetCutting(ItfOf<KyrFace>(solid_.faces[0]), ItfOf<KyrEdge>(edge), pline);
    // The cutting stands for the edge lying in the face.
    KyrSubdIntersectionEdge* cutting = nullptr;
    for (int k = 0; k < edge->GetSubdEdgesCount() && !cutting; ++k)
      cutting = edge->GetSubdEdges()[k]->CastToIntersectionEdge();
    ASSERT_NE(cutting, nullptr);
    flagged.emplace_back(cutting, cutting->IsLyingOn());
    cutting->SetLyingOnFlag(KyrSubdBooleanTrue);
  }
  wires_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  LyingEdgesOfAWire got;
  EXPECT_NE(got.Duplicate(toolbox_, ItfOf<KyrWire>(wire), Shell(), nullptr), KyrTopLyingOnNone);
  EXPECT_EQ(got.free.Size(), 0);
  EXPECT_GT(got.lying.Size(), 0);
  EXPECT_EQ(got.made.Size(), got.lying.Size());
  EXPECT_EQ(got.faces.Size(), got.lying.Size());
  ASSERT_EQ(got.values.Size(), got.lying.Size());
  for (int i = 1; i <= got.values.Size(); ++i) EXPECT_EQ(got.values[i], 0.0) << i;
  for (int i = 1; i <= got.faces.Size(); ++i)
    EXPECT_EQ(got.faces[i], static_cast<KyrCell*>(ItfOf<KyrFace>(solid_.faces[0]))) << i;
  // The cuttings go back to plain ones, which the fixture's clean-up removes.
  for (const auto& [cutting, state] : flagged)
    if (KyrSubdOccurence::IsLive(cutting)) cutting->SetLyingOnFlag(state);
}

}  // namespace
