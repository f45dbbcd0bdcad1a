// Positions against a disconnector through the toolbox: the partition of a shell into its packs
// with their public positions, the pack of an edge in a wire, and the pack of a face built for
// the question and left behind without engine objects.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestDisc.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

using KyrSubdTest::CodeOf;

constexpr unsigned int kAbort = 0x2000d;

// The toolbox with its partition's core in reach.
class Toolbox : public KyrTopologicalOperator {
 public:
  using KyrTopologicalOperator::GetDisconnectedShellPartition;
  using KyrTopologicalOperator::KyrTopologicalOperator;
};

class KyrTopologicalOperatorDisconnectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    configuration_->Release();  // the data holds its own
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    for (KyrVqShell* shell : bound_) {
      KyrSubdCompositeShell* composite = shell->GetComposite();
      if (!composite) continue;
      composite->Isolate();
      composite->ClearShellBinding();
      delete composite;
    }
    for (KyrSubdIntersectionSkin* skin : skins_) {
      for (int i = 0; i < skin->GetSharedFaces().GetCount(); ++i)
        skin->GetSharedFaces()[i]->SetShared(nullptr);
      skin->GetSharedFaces().Reset();
      delete skin;
    }
    for (KyrSubdBoundingVertex* v : twinned_) v->CleanTwin(KyrSubdBooleanTrue);
    for (KyrListPtrKyrFace* pack : packs_) delete pack;
    ::SetFactory(nullptr);
    KyrSubdSettingsHooks::Reset();
  }
  // Gives `shell` a composite shell whose skins hold the faces in `groups` with `positions`.
  void Packs(KyrVqShell* shell, const std::vector<std::vector<KyrVqFace*>>& groups,
             const std::vector<KyrSubdPosition>& positions) {
    auto* composite = new KyrSubdCompositeShell();
    composite->SetShell(shell);
    bound_.push_back(shell);
    for (size_t g = 0; g < groups.size(); ++g) {
      auto* skin = new KyrSubdIntersectionSkin();
      skins_.push_back(skin);
      for (KyrVqFace* face : groups[g])
        skin->AddBoundingFace(face->GetSubdFace(), KyrSubdBooleanTrue);
      auto* component = new KyrSubdComponentShell();
      composite->AppendComponent(component, KyrSubdBooleanTrue);
      skin->AddComponentShell(component);
      skin->SetPropagPosiVs3DDisco(positions[g]);
      skin->SetPosition(positions[g]);
    }
    composite->SetFaceSource(-1);
  }
  static KyrShell* Itf(KyrVqShell* shell) { return static_cast<KyrShell*>(shell->GetInterface()); }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTopData data_{configuration_, nullptr};
  KyrTestBrep brep_{factory_};
  std::vector<KyrVqShell*> bound_;
  std::vector<KyrSubdIntersectionSkin*> skins_;
  std::vector<KyrSubdBoundingVertex*> twinned_;
  std::vector<KyrListPtrKyrFace*> packs_;
};

// ---- Partition -------------------------------------------------------------------------------

// A shell already cut into packs: one list of faces per pack, in the skins' order, with the
// public positions (engine OUT reads 1, IN -1, UNKNOWN 10) and orientation 2 off the
// disconnector.
TEST_F(KyrTopologicalOperatorDisconnectorTest, Partition_ReadsThePacksAndTranslates) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  Packs(cube.shells[0], {{cube.faces[0], cube.faces[1]}, {cube.faces[2]}, {cube.faces[3]}},
        {KyrSubdPositionOut, KyrSubdPositionIn, KyrSubdPositionIncompatible});
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  KyrListPtrListPOfKyrFace packs;
  KyrRawCollint positions, orientations;
  t.GetDisconnectedShellPartition(Itf(cube.shells[0]), 1, packs, &positions, &orientations);
  for (int i = 1; i <= packs.Size(); ++i) packs_.push_back(packs[i]);
  ASSERT_EQ(packs.Size(), 3);
  EXPECT_EQ(packs[1]->Size(), 2);
  EXPECT_EQ((*packs[1])[2], static_cast<KyrFace*>(cube.faces[1]->GetInterface()));
  EXPECT_EQ((*packs[2])[1], static_cast<KyrFace*>(cube.faces[2]->GetInterface()));
  ASSERT_EQ(positions.Size(), 3);
  EXPECT_EQ(positions[1], 1);
  EXPECT_EQ(positions[2], -1);
  EXPECT_EQ(positions[3], 10);
  ASSERT_EQ(orientations.Size(), 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(orientations[i], 2);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A pack lying on the disconnector (its face confused with a face of another shell) reads 0 and
// has the boundary orientation of its first face: against the confused face, against the shell
// and by the side of the confused face on which a shell lies.
TEST_F(KyrTopologicalOperatorDisconnectorTest, Partition_PackOnTheDisconnectorHasAnOrientation) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrTestBrep other{factory_};
  KyrTestBrep::Solid twin = other.MakeClosedCube();
  KyrSubdFaceSurface* own = cube.faces[0]->GetSubdFace();
  KyrSubdFaceSurface* confused = twin.faces[0]->GetSubdFace();
  own->LinkConfusedFace(confused, KyrSubdBooleanTrue);
  Packs(cube.shells[0], {{cube.faces[0]}, {cube.faces[1]}},
        {KyrSubdPositionBoundary, KyrSubdPositionOut});
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  KyrListPtrListPOfKyrFace packs;
  KyrRawCollint positions, orientations;
  t.GetDisconnectedShellPartition(Itf(cube.shells[0]), 1, packs, &positions, &orientations);
  for (int i = 1; i <= packs.Size(); ++i) packs_.push_back(packs[i]);
  ASSERT_EQ(positions.Size(), 2);
  EXPECT_EQ(positions[1], 0);
  EXPECT_EQ(positions[2], 1);
  const int expected = own->GetOriVsConfusedFace() * own->GetOriVsShell(cube.shells[0]) *
                       (confused->GetLeftShell() ? 1 : -1);
  ASSERT_EQ(orientations.Size(), 2);
  EXPECT_EQ(orientations[1], expected);
  EXPECT_TRUE(orientations[1] == 1 || orientations[1] == -1);
  EXPECT_EQ(orientations[2], 2);
  own->SetConfusedFace(nullptr);
  confused->SetConfusedFace(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Refusals before any engine object is built: a non-empty packs list or positions, a side byte
// other than 1 or 0, a disconnecting body together with boundary orientations, no shell.
TEST_F(KyrTopologicalOperatorDisconnectorTest, Partition_Refusals) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  Toolbox t(&factory_, &data_, nullptr, nullptr);
  KyrShell* shell = Itf(cube.shells[0]);
  KyrListPtrListPOfKyrFace packs;
  KyrRawCollint positions, orientations;
  auto* stale = new KyrListPtrKyrFace();
  packs_.push_back(stale);
  packs.Append(stale);
  EXPECT_EQ(CodeOf([&] { t.GetDisconnectedShellPartition(shell, 1, packs, &positions, nullptr); }),
            kAbort);
  packs.RemoveAll();
  positions.Append(1);
  EXPECT_EQ(CodeOf([&] { t.GetDisconnectedShellPartition(shell, 1, packs, &positions, nullptr); }),
            kAbort);
  EXPECT_EQ(CodeOf([&] { t.GetDisconnectedShellPartition(shell, 2, packs, nullptr, nullptr); }),
            kAbort);
  EXPECT_EQ(CodeOf([&] {
              t.GetDisconnectedShellPartition(shell, brep_.BodyItf(), 1, packs, nullptr, nullptr,
                                              &orientations);
            }),
            kAbort);
  EXPECT_EQ(CodeOf([&] { t.GetDisconnectedShellPartition(nullptr, 1, packs, nullptr, nullptr); }),
            kAbort);
  EXPECT_EQ(cube.shells[0]->GetComposite(), nullptr);
  EXPECT_EQ(packs.Size(), 0);
}

// ---- Pack of an edge in a wire -----------------------------------------------------------------

struct WireCase {
  std::string name;
  KyrSubdPosition before, after;  // at the cuts around the middle edge
  unsigned char secondSide;
  short position;  // -99: the internal error
  unsigned char ambiguity;
  /// Names the row in the test output.
  friend void PrintTo(const WireCase& row, std::ostream* os) { *os << row.name; }
};

class KyrTopologicalOperatorWirePackTest : public KyrTopologicalOperatorDisconnectorTest,
                                           public ::testing::WithParamInterface<WireCase> {};

TEST_P(KyrTopologicalOperatorWirePackTest, TranslatesThePiecePosition) {
  const WireCase& c = GetParam();
  KyrVqWire* wire = brep_.MakeWire();
  std::vector<KyrSubdBoundingEdge*> edges;
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  for (KyrSubdBoundingEdge* e = first; e && edges.size() < 10;) {
    edges.push_back(e);
    e = wire->GetNextEdgeInDomain(e);
    if (e == first) break;
  }
  ASSERT_EQ(edges.size(), 3u);
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    edges[i]->GetEnd()->SetAdjacentVertex(edges[i + 1]->GetStart());
    edges[i + 1]->GetStart()->SetAdjacentVertex(edges[i]->GetEnd());
  }
  wire->SetAdjacentVertexEtablished();
  for (KyrSubdBoundingVertex* v : {edges[0]->GetEnd(), edges[1]->GetStart()}) {
    v->CreateTwinData();
    v->SetPosiVs2DDisco(c.before);
    twinned_.push_back(v);
  }
  for (KyrSubdBoundingVertex* v : {edges[1]->GetEnd(), edges[2]->GetStart()}) {
    v->CreateTwinData();
    v->SetPosiVs2DDisco(c.after);
    twinned_.push_back(v);
  }
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  KyrListPtrKyrEdge pack;
  short position = -7;
  unsigned char ambiguity = 7;
  const unsigned int code = CodeOf([&] {
    t.PropagatePositionVsDisconnector(static_cast<KyrWire*>(wire->GetInterface()),
                                      static_cast<KyrEdge*>(edges[1]->GetVqEdge()->GetInterface()),
                                      1, c.secondSide, pack, position, ambiguity);
  });
  if (c.position == -99) {
    EXPECT_NE(code, 0u);
    return;
  }
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(position, c.position);
  EXPECT_EQ(ambiguity, c.ambiguity);
  ASSERT_EQ(pack.Size(), 1);
  EXPECT_EQ(pack[1], static_cast<KyrEdge*>(edges[1]->GetVqEdge()->GetInterface()));
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrTopologicalOperatorWirePackTest,
    ::testing::Values(
        WireCase{"InsideReadsMinus1", KyrSubdPositionIn, KyrSubdPositionUnknown, 0, -1, 0},
        WireCase{"OutsideReads1", KyrSubdPositionOut, KyrSubdPositionOut, 0, 1, 0},
        WireCase{"OnTheDisconnectorReads0", KyrSubdPositionBoundary, KyrSubdPositionUnknown, 0, 0,
                 0},
        WireCase{"DisagreementIsAmbiguous", KyrSubdPositionIn, KyrSubdPositionOut, 0, 10, 1},
        WireCase{"DisagreementRefused", KyrSubdPositionIn, KyrSubdPositionOut, 1, -99, 0},
        WireCase{"SideByteRefused", KyrSubdPositionIn, KyrSubdPositionIn, 2, -99, 0}),
    [](const auto& info) { return info.param.name; });

// ---- Pack of a face ----------------------------------------------------------------------------

// A shell without engine data: the pack is built for the question (the whole uncut shell), read,
// and taken down again; its position is undetermined.
TEST_F(KyrTopologicalOperatorDisconnectorTest, FacePack_BuiltForTheQuestionAndTakenDown) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrTopologicalOperator t(&factory_, &data_, brep_.BodyItf(), nullptr);
  int count = -1;
  short position = -7;
  int orientation = 0;
  int ambiguity = 7;
  KyrFace** faces = t.PropagatePositionVsDisconnector(
      static_cast<KyrFace*>(cube.faces[0]->GetInterface()), count, Itf(cube.shells[0]), nullptr,
      &position, nullptr, &orientation, &ambiguity, 0, nullptr);
  ASSERT_NE(faces, nullptr);
  EXPECT_EQ(count, 6);
  EXPECT_EQ(faces[0], static_cast<KyrFace*>(cube.faces[0]->GetInterface()));
  delete[] faces;
  EXPECT_EQ(position, 10);
  EXPECT_EQ(ambiguity, 0);
  EXPECT_EQ(orientation, 1);
  EXPECT_EQ(cube.shells[0]->GetComposite(), nullptr);
  for (KyrVqFace* face : cube.faces) EXPECT_EQ(face->GetSubdFace()->GetShared(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  // Nothing to answer for no face or no shell.
  EXPECT_EQ(t.PropagatePositionVsDisconnector(nullptr, count, Itf(cube.shells[0]), nullptr,
                                              &position, nullptr, nullptr, nullptr, 0, nullptr),
            nullptr);
  EXPECT_EQ(t.PropagatePositionVsDisconnector(static_cast<KyrFace*>(cube.faces[0]->GetInterface()),
                                              count, nullptr, nullptr, &position, nullptr, nullptr,
                                              nullptr, 0, nullptr),
            nullptr);
}

// Asked to refine an undetermined pack, the skin reads the disconnector edges facing its scar;
// a pack without scar stays undetermined, and the pack built for the question is taken down.
TEST_F(KyrTopologicalOperatorDisconnectorTest, FacePack_RefineReadsTheDisconnectorEdges) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrTopologicalOperator t(&factory_, &data_, brep_.BodyItf(), nullptr);
  int count = -1;
  short position = -7;
  KyrFace** faces = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] {
              faces = t.PropagatePositionVsDisconnector(
                  static_cast<KyrFace*>(cube.faces[0]->GetInterface()), count, Itf(cube.shells[0]),
                  nullptr, &position, nullptr, nullptr, nullptr, 1, nullptr);
            }),
            "");
  // The pack's faces belong to the caller.
  delete[] faces;
  EXPECT_EQ(position, 10);
  EXPECT_EQ(cube.shells[0]->GetComposite(), nullptr);
  for (KyrVqFace* face : cube.faces) EXPECT_EQ(face->GetSubdFace()->GetShared(), nullptr);
}

// The orientation of a pack against a shell needs a pack on (or not yet off) the disconnector
// and a confused face with a shell on exactly one side.
TEST_F(KyrTopologicalOperatorDisconnectorTest, OrientationVsShell_Refusals) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  Packs(cube.shells[0], {{cube.faces[0]}}, {KyrSubdPositionOut});
  KyrSubdIntersectionSkin* skin = skins_[0];
  EXPECT_EQ(CodeOf([&] { skin->OrientationVsShell(cube.shells[0], nullptr); }), kAbort);
  skin->SetPropagPosiVs3DDisco(KyrSubdPositionBoundary);
  // No confused face.
  EXPECT_EQ(CodeOf([&] { skin->OrientationVsShell(cube.shells[0], nullptr); }), kAbort);
}

// A shell already cut into packs: the pack of the face is its skin, which keeps its data.
TEST_F(KyrTopologicalOperatorDisconnectorTest, FacePack_OfACutShellIsItsSkin) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  Packs(cube.shells[0], {{cube.faces[0], cube.faces[1]}, {cube.faces[2]}},
        {KyrSubdPositionIn, KyrSubdPositionOut});
  KyrTopologicalOperator t(&factory_, &data_, brep_.BodyItf(), nullptr);
  int count = -1;
  short position = -7;
  KyrFace** faces = t.PropagatePositionVsDisconnector(
      static_cast<KyrFace*>(cube.faces[1]->GetInterface()), count, Itf(cube.shells[0]), nullptr,
      &position, nullptr, nullptr, nullptr, 0, nullptr);
  ASSERT_NE(faces, nullptr);
  EXPECT_EQ(count, 2);
  delete[] faces;
  EXPECT_EQ(position, -1);
  EXPECT_EQ(cube.faces[1]->GetSubdFace()->GetShared(), skins_[0]);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// A face whose outer loop holds one model edge is its own regular pack: from the level on, no
// faces, count 0 and position 10 before anything is built; below it, the face is propagated like
// any other and makes a pack of itself.
TEST_F(KyrTopologicalOperatorDisconnectorTest, FacePack_OneEdgeLoopIsItsOwnPackByLevel) {
  KyrVqShell* shell = nullptr;
  KyrVqFace* disc = KyrTestMakeDiscInAShell(brep_, factory_, 5, shell);
  ASSERT_FALSE(disc->GetSubdFace()->HasSeveralBoundaryEdges());
  struct Row {
    const char* name;
    int level;
    bool propagated;
  };
  const Row rows[] = {{"AtTheLevel", KyrOrxVersionLevel_PropaPosVs3DDisco_IsRegular, false},
                      {"Below", KyrOrxVersionLevel_PropaPosVs3DDisco_IsRegular - 1, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    configuration_->SetOrxLevel("Orx_Versionning_BooleanCallsOneSimplif", row.level);
    KyrTopologicalOperator t(&factory_, &data_, brep_.BodyItf(), nullptr);
    int count = -1;
    short position = -7;
    KyrFace** faces = nullptr;
    EXPECT_EQ(RunStopOf([&] {
                faces = t.PropagatePositionVsDisconnector(
                    static_cast<KyrFace*>(disc->GetInterface()), count, Itf(shell), nullptr,
                    &position, nullptr, nullptr, nullptr, 0, nullptr);
              }),
              "");
    EXPECT_EQ(position, 10);
    if (row.propagated) {
      ASSERT_NE(faces, nullptr);
      EXPECT_EQ(count, 1);
      EXPECT_EQ(faces[0], static_cast<KyrFace*>(disc->GetInterface()));
    } else {
      EXPECT_EQ(faces, nullptr);
      EXPECT_EQ(count, 0);
    }
    delete[] faces;
    EXPECT_EQ(shell->GetComposite(), nullptr);
  }
}

}  // namespace
