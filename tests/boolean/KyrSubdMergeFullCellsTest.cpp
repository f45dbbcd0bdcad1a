// The merging of full wires into the loops they link: a face whose full wire joins its outer
// loop to a hole is rebuilt with one loop along both and twice along the wire; a wire that links
// fewer than two loops leaves the face as it is.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrBooleanTestJournal.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrShell.h"
#include "KyrFace.h"
#include "KyrListTypes.h"
#include "KyrLoop.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "NewTopoProtectedUtilities.h"

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrSubdMergeFullCellsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    configuration_->Release();  // the journal holds its own
    SetFactory(&factory_);
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  }

  // The square [0, 4]^2 of the plane z = 0 with the hole [1, 2]^2, in a shell of the body, and a
  // full loop of one edge from the outer corner (0, 0) to the point (tx, ty).
  KyrVqFace* FaceWithFullWire(double tx, double ty) {
    const KyrMathPoint origin(0, 0, 0);
    const KyrMathVector u(1, 0, 0), v(0, 1, 0);
    KyrVqFace* face = brep_.MakeFace(
        origin, u, v, {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}});
    KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(tx, ty, 0));
    KyrPLine* line =
        factory_.CreatePLine(KyrTestBrep::PlaneOf(face), KyrSurParam(0, 0), KyrSurParam(tx, ty));
    edge->GetCurve()->AddCurve(line);
    KyrLoop* full = brep_.BodyItf()->CreateLoop(2);
    face->AddDomain(full, 2);
    face->AddBoundingCell(static_cast<KyrCell*>(edge->GetInterface()), 1, full, line);
    wire_ = edge;
    shell_ = brep_.Body()->CreateShellInContainer(3);
    shell_->AddCellImpl(face, 1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell_->GetInterface()), 3);
    return face;
  }

  KyrShell* ShellItf() { return dynamic_cast<KyrShell*>(shell_->GetInterface()); }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqShell* shell_ = nullptr;
  KyrVqEdge* wire_ = nullptr;
};

// The wire links the outer loop (met first) to the hole: one record from the outer corner to the
// hole's corner.
TEST_F(KyrSubdMergeFullCellsTest, GetFullWiresLinkingLoops_OneRecordForTwoLinkedLoops) {
  KyrVqFace* face = FaceWithFullWire(1, 1);
  KyrListPtrKyrDomain first, wires, second;
  KyrListPtrKyrCell a, b;
  KyrSubdBooleanOperators::GetFullWiresLinkingLoops(face->GetSubdFace()->GetDomains(), first, wires,
                                                    second, a, b);
  const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(face);
  ASSERT_EQ(wires.Size(), 1);
  ASSERT_EQ(loops.size(), 3u);
  EXPECT_EQ(first[1], loops[0]->GetInterface());
  EXPECT_EQ(wires[1], loops[2]->GetInterface());
  EXPECT_EQ(second[1], loops[1]->GetInterface());
  EXPECT_EQ(a[1], brep_.Vertex(KyrMathPoint(0, 0, 0))->GetInterface());
  EXPECT_EQ(b[1], brep_.Vertex(KyrMathPoint(1, 1, 0))->GetInterface());
}

// The face is replaced in its shell by a new face on its surface with one outer loop: the outer
// loop from the link corner, the wire, the hole from its corner and the wire back. The old face
// leaves the factory and the journal reports it modified into the new one.
TEST_F(KyrSubdMergeFullCellsTest, Merge_TheWireBecomesADoubleEdgeOfOneLoop) {
  KyrVqFace* face = FaceWithFullWire(1, 1);
  KyrSurface* surface = face->GetSurface();
  KyrIOrxObject* oldItf = face->GetInterface();
  oldItf->AddRef();
  NewTopoProtectedUtilities::MergeFullCellsIntoLinkedDomains(brep_.BodyItf(), ShellItf(),
                                                             configuration_, &journal_);
  ASSERT_EQ(shell_->GetNbCellUses(), 1);
  auto* made = dynamic_cast<KyrVqFace*>(shell_->GetCellImpl(1));
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, face);
  EXPECT_EQ(made->GetSurface(), surface);
  EXPECT_EQ(face->GetContainer(), nullptr);
  const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(made);
  ASSERT_EQ(loops.size(), 1u);
  short location = 0;
  made->GetSubdFace()->GetDomains()->Locate(loops[0], location);
  EXPECT_EQ(location, 1);
  ASSERT_EQ(loops[0]->GetNbCellUses(), 10);
  int wireUses = 0;
  int wireSum = 0;
  for (int i = 1; i <= 10; ++i) {
    short orientation = 0;
    if (loops[0]->GetCellImpl(i, &orientation) != wire_) continue;
    ++wireUses;
    wireSum += orientation;
  }
  EXPECT_EQ(wireUses, 2);
  EXPECT_EQ(wireSum, 0);
  EXPECT_EQ(loops[0]->GetCellImpl(1, nullptr),
            brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 0, 0)));
  const std::vector<KyrOrxJournalItem*> items = KyrBooleanTest::Items(journal_);
  ASSERT_EQ(items.size(), 1u);
  KyrListPtrKyrIOrxObject olds, news;
  items[0]->GetOldObjects(olds);
  items[0]->GetNewObjects(news);
  ASSERT_EQ(olds.Size(), 1);
  ASSERT_EQ(news.Size(), 1);
  EXPECT_EQ(olds[1], oldItf);
  EXPECT_EQ(news[1], made->GetInterface());
  oldItf->Release();
}

// A wire that meets one loop only, or two loops where one holds both its ends, links nothing:
// the face stays and nothing is journaled.
TEST_F(KyrSubdMergeFullCellsTest, Merge_AWireLinkingOneLoopLeavesTheFace) {
  KyrVqFace* face = FaceWithFullWire(3, 3);
  NewTopoProtectedUtilities::MergeFullCellsIntoLinkedDomains(brep_.BodyItf(), ShellItf(),
                                                             configuration_, &journal_);
  ASSERT_EQ(shell_->GetNbCellUses(), 1);
  EXPECT_EQ(shell_->GetCellImpl(1), face);
  EXPECT_EQ(KyrTestBrep::Loops(face).size(), 3u);
  EXPECT_TRUE(KyrBooleanTest::Items(journal_).empty());
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              NewTopoProtectedUtilities::MergeFullCellsIntoLinkedDomains(nullptr, ShellItf(),
                                                                         configuration_, nullptr);
            }),
            kAbort);
}

// Two full wires link three loops: the first from the outer corner (0, 0) to the first hole's
// corner (1, 1), the second from that hole's corner (2, 2) to the corner (3, 3) of a second hole.
// The second pass works on the loop the first pass made in place of the outer loop and the first
// hole: the face ends with one outer loop along the three loops and twice along each wire.
TEST_F(KyrSubdMergeFullCellsTest, Merge_TwoWiresLinkingThreeLoopsInTwoPasses) {
  const KyrMathPoint origin(0, 0, 0);
  const KyrMathVector u(1, 0, 0), v(0, 1, 0);
  KyrVqFace* face = brep_.MakeFace(origin, u, v,
                                   {{{0, 0}, {4, 0}, {4, 4}, {0, 4}},
                                    {{1, 1}, {1, 2}, {2, 2}, {2, 1}},
                                    {{3, 3}, {3, 3.5}, {3.5, 3.5}, {3.5, 3}}});
  std::vector<KyrVqEdge*> wires;
  for (const auto& ends : {std::make_pair(KyrSurParam(0, 0), KyrSurParam(1, 1)),
                           std::make_pair(KyrSurParam(2, 2), KyrSurParam(3, 3))}) {
    KyrVqEdge* edge =
        brep_.Edge(KyrMathPoint(ends.first.GetU(), ends.first.GetV(), 0),
                   KyrMathPoint(ends.second.GetU(), ends.second.GetV(), 0));
    KyrPLine* line = factory_.CreatePLine(KyrTestBrep::PlaneOf(face), ends.first, ends.second);
    edge->GetCurve()->AddCurve(line);
    KyrLoop* full = brep_.BodyItf()->CreateLoop(2);
    face->AddDomain(full, 2);
    face->AddBoundingCell(static_cast<KyrCell*>(edge->GetInterface()), 1, full, line);
    wires.push_back(edge);
  }
  shell_ = brep_.Body()->CreateShellInContainer(3);
  shell_->AddCellImpl(face, 1);
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell_->GetInterface()), 3);
  ASSERT_EQ(KyrTestBrep::Loops(face).size(), 5u);

  NewTopoProtectedUtilities::MergeFullCellsIntoLinkedDomains(brep_.BodyItf(), ShellItf(),
                                                             configuration_, &journal_);
  ASSERT_EQ(shell_->GetNbCellUses(), 1);
  auto* made = dynamic_cast<KyrVqFace*>(shell_->GetCellImpl(1));
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, face);
  const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(made);
  ASSERT_EQ(loops.size(), 1u);
  short location = 0;
  made->GetSubdFace()->GetDomains()->Locate(loops[0], location);
  EXPECT_EQ(location, 1);
  ASSERT_EQ(loops[0]->GetNbCellUses(), 16);
  for (KyrVqEdge* wire : wires) {
    int uses = 0, sum = 0;
    for (int i = 1; i <= 16; ++i) {
      short orientation = 0;
      if (loops[0]->GetCellImpl(i, &orientation) != wire) continue;
      ++uses;
      sum += orientation;
    }
    EXPECT_EQ(uses, 2);
    EXPECT_EQ(sum, 0);
  }
  // Every edge of the loop, the wires on both sides, has its p-curve on the new face.
  auto* madeItf = dynamic_cast<KyrFace*>(made->GetInterface());
  for (int i = 1; i <= 16; ++i) {
    short orientation = 0;
    auto* edge = dynamic_cast<KyrVqEdge*>(loops[0]->GetCellImpl(i, &orientation));
    ASSERT_NE(edge, nullptr);
    const bool wire = std::find(wires.begin(), wires.end(), edge) != wires.end();
    for (short side : {1, -1}) {
      if (!wire && side == -1) continue;
      short curveOrientation = 2;
      EXPECT_NE(edge->GetGeometryOnFace(madeItf, wire ? side : short{2},
                                        &curveOrientation),
                nullptr)
          << "use " << i << ", side " << side;
    }
  }
  EXPECT_EQ(KyrBooleanTest::Items(journal_).size(), 1u);
}

}  // namespace
