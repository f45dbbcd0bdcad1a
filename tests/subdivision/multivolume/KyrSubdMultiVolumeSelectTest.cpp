// The selection of skins end to end: hand-made skins of two boxes are positioned against the
// other box through SelectShells, then classified for each operation.

#include <gtest/gtest.h>

#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxPool.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

using KyrSubdTest::CodeOf;

constexpr KyrSubdPosition IN = KyrSubdPositionIn;
constexpr KyrSubdPosition OUT = KyrSubdPositionOut;
constexpr KyrSubdPosition KEEP = KyrSubdPositionKeep;
constexpr KyrSubdPosition REMOVE = KyrSubdPositionRemove;

// A = [0,2]^3 and B = [1.6,3] x [-1,3] x [-1,2.6]: A's face x = 2 lies inside B, edges and
// all; B's face x = 1.6 crosses A (its inner point lies inside A, its edges outside); every other
// face of each box lies outside the other. Each box's shell is split by hand into two skins (the
// face x = 2 or x = 1.6, the others).
class KyrSubdMultiVolumeSelectTest : public ::testing::Test {
 protected:
  struct Operand {
    KyrTestBrep::Solid solid;
    KyrSubdMultiVolume multiVolume;
    KyrSubdCompositeShell* composite = nullptr;
    KyrSubdIntersectionSkin* inside = nullptr;
    KyrSubdIntersectionSkin* outside = nullptr;
  };

  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    a_.solid = first_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_.solid = second_.MakeClosedBox(KyrMathPoint(1.6, -1, -1), KyrMathPoint(3, 3, 2.6));
    Split(a_, [](const KyrMathPoint& p) { return p.GetX() > 1.9; });
    Split(b_, [](const KyrMathPoint& p) { return p.GetX() < 1.7; });
  }
  void TearDown() override {
    for (Operand* operand : {&a_, &b_}) {
      for (KyrSubdIntersectionSkin* skin : {operand->inside, operand->outside})
        if (KyrSubdOccurence* container = skin ? skin->GetContainer() : nullptr)
          container->UnlinkLowerDimContent(skin, 0);
      operand->composite->Isolate();
      delete operand->composite;
      for (KyrSubdIntersectionSkin* skin : {operand->inside, operand->outside}) {
        if (!skin) continue;  // deleted by the test
        for (int i = 0; i < skin->GetSharedFaces().GetCount(); ++i)
          skin->GetSharedFaces()[i]->SetShared(nullptr);
        skin->GetSharedFaces().Reset();
        delete skin;
      }
    }
    KyrSubdSettingsHooks::Reset();
  }

  // Gives the operand's shell a composite shell of two skins: the faces whose inner point
  // `inside` accepts, and the others.
  template <class Inside>
  void Split(Operand& operand, Inside inside) {
    operand.multiVolume.AddVolume(operand.solid.volumes[0]->GetSubdVolume());
    operand.composite = new KyrSubdCompositeShell();
    operand.composite->SetShell(operand.solid.shells[0]);
    operand.inside = new KyrSubdIntersectionSkin();
    operand.outside = new KyrSubdIntersectionSkin();
    for (KyrVqFace* face : operand.solid.faces) {
      KyrSubdBoundingFace* subd = face->GetSubdFace();
      KyrSurParam param;
      ASSERT_EQ(subd->ReturnPointInside(param), KyrSubdBooleanTrue);
      const KyrMathPoint point = subd->GetSupportSurface()->EvalPoint(param);
      (inside(point) ? operand.inside : operand.outside)
          ->AddBoundingFace(subd, KyrSubdBooleanTrue);
    }
    for (KyrSubdIntersectionSkin* skin : {operand.inside, operand.outside}) {
      // The composite shell owns its components.
      auto* component = new KyrSubdComponentShell();
      operand.composite->AppendComponent(component, KyrSubdBooleanTrue);
      skin->AddComponentShell(component);
      skin->SetPropagPosiVs3DDisco(KyrSubdPositionUnknown);
    }
    operand.composite->SetFaceSource(-1);
  }

  template <class Work>
  static void InSession(KyrSubdOperation operation, Work&& work) {
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_OperationType = operation;
      work();
    });
    configuration->Release();
  }

  KyrGeoFactory factory_;
  KyrTestBrep first_{factory_};
  KyrTestBrep second_{factory_};
  Operand a_;
  Operand b_;
};

TEST_F(KyrSubdMultiVolumeSelectTest, SelectShells_PositionsEachSkinThenTheOperationKeepsItsSide) {
  ASSERT_EQ(a_.inside->GetSharedFaces().GetCount(), 1);
  ASSERT_EQ(b_.inside->GetSharedFaces().GetCount(), 1);
  KyrSubdArrayIntersectionSkinP boundary;
  InSession(KyrSubdOperationUnion, [&] {
    b_.multiVolume.SelectShells(&a_.multiVolume, &boundary, 1);
    a_.multiVolume.SelectShells(&b_.multiVolume, &boundary, 1);
  });
  ASSERT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(boundary.GetCount(), 0);
  EXPECT_EQ(a_.inside->GetPropagPosiVs3DDisco(), IN);
  EXPECT_EQ(a_.outside->GetPropagPosiVs3DDisco(), OUT);
  // A skin's faces are placed by a point of their boundary away from the scars first: B's face
  // x = 1.6, uncut, is placed by a point of its edges, outside A.
  EXPECT_EQ(b_.inside->GetPropagPosiVs3DDisco(), OUT);
  EXPECT_EQ(b_.outside->GetPropagPosiVs3DDisco(), OUT);
  // A positioned skin keeps its position: a second selection changes nothing.
  InSession(KyrSubdOperationUnion, [&] { b_.multiVolume.SelectShells(&a_.multiVolume, &boundary, 1); });
  EXPECT_EQ(a_.inside->GetPropagPosiVs3DDisco(), IN);

  struct Row {
    const char* name;
    KyrSubdOperation operation;
    KyrSubdPosition aInside, aOutside, bInside, bOutside;
  };
  const Row rows[] = {
      {"Union", KyrSubdOperationUnion, REMOVE, KEEP, REMOVE, KEEP},
      {"Intersection", KyrSubdOperationIntersection, KEEP, REMOVE, KEEP, REMOVE},
      {"AMinusB", KyrSubdOperationDifference, REMOVE, KEEP, KEEP, REMOVE},
  };
  KyrSubdIntersectionSkin* skins[] = {a_.inside, a_.outside, b_.inside, b_.outside};
  const KyrSubdPosition found[] = {IN, OUT, IN, OUT};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrAdaptiveHashTable first;  // the skins of the first operand
    first.Insert(a_.inside);
    first.Insert(a_.outside);
    InSession(row.operation, [&] {
      for (int i = 0; i < 4; ++i) {
        skins[i]->SetPropagPosiVs3DDisco(found[i]);
        skins[i]->ClassifySkin(row.operation, &first, KyrSubdBooleanTrue, nullptr, 0);
      }
    });
    EXPECT_EQ(a_.inside->GetAction(), row.aInside);
    EXPECT_EQ(a_.outside->GetAction(), row.aOutside);
    EXPECT_EQ(b_.inside->GetAction(), row.bInside);
    EXPECT_EQ(b_.outside->GetAction(), row.bOutside);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdMultiVolumeSelectTest, SelectShell_RefusesMissingShellsAndComposites) {
  EXPECT_EQ(CodeOf([&] { a_.multiVolume.SelectShells(nullptr, nullptr, 0); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] { a_.multiVolume.SelectShell(nullptr, nullptr, 0); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] { a_.multiVolume.SelectShell(first_.MakeOpenShell(), nullptr, 0); }),
            0x2000du);  // no composite shell
  KyrSubdMultiVolume broken;
  broken.AddShell(nullptr);
  EXPECT_EQ(CodeOf([&] { a_.multiVolume.SelectShells(&broken, nullptr, 0); }), 0x2000du);
  broken.GetShells().Reset();
}

// A skin marked to be deleted is positioned like the others, then handed to the deletion of
// skins once the walk is over; unmarked skins are not.
// A skin marked to be deleted is positioned like the others, then leaves the composite shell and
// the engine: its faces belong to no skin any more and their deletion is journaled.
TEST_F(KyrSubdMultiVolumeSelectTest, SelectShell_DeletesTheMarkedSkinsAfterTheWalk) {
  EXPECT_EQ(a_.outside->GetToBeDeleted(), 0);
  a_.outside->SetToBeDeleted(1);
  std::vector<KyrSubdBoundingFace*> faces;
  for (int i = 0; i < a_.outside->GetSharedFaces().GetCount(); ++i)
    faces.push_back(a_.outside->GetSharedFaces()[i]);
  ASSERT_EQ(faces.size(), 5u);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal(configuration);
  KyrSubdArrayIntersectionSkinP boundary;
  const long skins = KyrOrxPoolStats::Live("KyrSubdIntersectionSkin");
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration);
    parameters->_OperationType = KyrSubdOperationUnion;
    parameters->_Journal = &journal;
    b_.multiVolume.SelectShell(a_.solid.shells[0], &boundary, 1);
    parameters->_Journal = nullptr;
  });
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  a_.outside = nullptr;  // gone with the session's garbage
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionSkin"), skins - 1);
  EXPECT_EQ(a_.inside->GetPropagPosiVs3DDisco(), IN);
  ASSERT_EQ(a_.composite->GetNbComponentShells(), 1);
  EXPECT_EQ(a_.composite->GetComponents()[0]->GetSkin(), a_.inside);
  EXPECT_EQ(boundary.GetCount(), 0);
  for (KyrSubdBoundingFace* face : faces) {
    EXPECT_EQ(face->GetShared(), nullptr);
    EXPECT_TRUE(journal.IsDeleted(face->GetVqFace()->GetInterface()));
  }
  EXPECT_FALSE(journal.IsDeleted(a_.inside->GetSharedFaces()[0]->GetVqFace()->GetInterface()));
}

// A point inside a face next to one of its edges: A's face inside B is IN next to each of its
// edges, A's face x = 0 OUT; without volumes everything is OUT.
TEST_F(KyrSubdMultiVolumeSelectTest, PositionFaceNearEdge_PlacesAPointNextToTheEdge) {
  KyrSubdBoundingFace* inside = a_.inside->GetSharedFaces()[0];
  KyrSubdBoundingFace* far = nullptr;
  for (KyrVqFace* face : a_.solid.faces) {
    KyrSubdBoundingFace* subd = face->GetSubdFace();
    KyrSurParam param;
    ASSERT_EQ(subd->ReturnPointInside(param), KyrSubdBooleanTrue);
    if (subd->GetSupportSurface()->EvalPoint(param).GetX() < 0.1) far = subd;
  }
  ASSERT_NE(far, nullptr);
  KyrSubdMultiVolume empty;
  InSession(KyrSubdOperationUnion, [&] {
    for (KyrVqLoop* loop : KyrTestBrep::Loops(inside->GetVqFace())) {
      KyrSubdBoundingEdge* first = loop->GetFirstEdge();
      for (KyrSubdBoundingEdge* e = first; e;) {
        EXPECT_EQ(b_.multiVolume.PositionFaceNearEdge(inside, e), IN);
        EXPECT_EQ(empty.PositionFaceNearEdge(inside, e), OUT);
        e = loop->GetNextEdgeInDomain(e);
        if (e == first) break;
      }
    }
    KyrSubdBoundingEdge* edge = KyrTestBrep::Loops(far->GetVqFace()).at(0)->GetFirstEdge();
    EXPECT_EQ(b_.multiVolume.PositionFaceNearEdge(far, edge), OUT);
    EXPECT_EQ(CodeOf([&] { b_.multiVolume.PositionFaceNearEdge(far, nullptr); }), 0x2000du);
    EXPECT_EQ(CodeOf([&] { b_.multiVolume.PositionFaceNearEdge(edge, edge); }), 0x2000du);
  });
  EXPECT_EQ(CodeOf([&] { b_.multiVolume.PositionFaceNearEdge(inside, inside); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// A skin on the other operand's geometric boundary needs the list of boundary skins: without one
// (the boolean pipeline) it is the internal error; with one it goes there once, however many
// times the shell is selected.
TEST_F(KyrSubdMultiVolumeSelectTest, SelectShell_GeometricBoundarySkinNeedsTheBoundaryList) {
  a_.inside->SetPropagPosiVs3DDisco(KyrSubdPositionGeomBoundary);
  InSession(KyrSubdOperationUnion, [&] {
    EXPECT_EQ(CodeOf([&] { b_.multiVolume.SelectShell(a_.solid.shells[0], nullptr, 0); }),
              0x2000du);
    KyrSubdArrayIntersectionSkinP boundary;
    b_.multiVolume.SelectShell(a_.solid.shells[0], &boundary, 0);
    b_.multiVolume.SelectShell(a_.solid.shells[0], &boundary, 0);
    ASSERT_EQ(boundary.GetCount(), 1);
    EXPECT_EQ(boundary[0], a_.inside);
  });
  EXPECT_EQ(a_.inside->GetPropagPosiVs3DDisco(), KyrSubdPositionGeomBoundary);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
