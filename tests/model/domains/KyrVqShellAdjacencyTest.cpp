// The shell's ring of adjacency records on the closed unit cube: records made pair by pair
// across the shell, dropped around a face that leaves it, dropped whole by clearing and by the
// light isolation, and handed to the shell's duplicate.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <utility>
#include <vector>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdAdjacentLink.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqduplicateManager.h"

namespace {

/// The code of the engine's internal error raised by `f`, 0 when none.
unsigned EngineCodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const KyrSubdInternalError& e) {
    return e.GetId();
  }
  return 0;
}

/// The edge curves of the loops of `face`, in loop order.
std::vector<KyrSubdEdgeCurve*> CurvesOf(KyrVqFace* face) {
  std::vector<KyrSubdEdgeCurve*> curves;
  for (int i = 1; i <= face->GetNbDomains(); ++i) {
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(face->GetDomain(i));
    KyrVqEdgeDomain* loop = domain ? domain->CastToEdgeDomain() : nullptr;
    if (!loop) continue;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      if (KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve()) curves.push_back(curve);
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  }
  return curves;
}

/// The records of the ring of `shell`, walked forwards; each record's backward link must lead
/// to the record before it.
std::vector<KyrSubdAdjacentLink*> RingOf(const KyrVqShell* shell) {
  std::vector<KyrSubdAdjacentLink*> ring;
  KyrSubdAdjacentLink* head = shell->GetAdjacentLinks();
  for (KyrSubdAdjacentLink* link = head; link;) {
    ring.push_back(link);
    EXPECT_EQ(link->nextInShell->previousInShell, link);
    link = link->nextInShell;
    if (link == head || ring.size() > 100) break;
  }
  return ring;
}

class KyrVqShellAdjacencyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    cube_ = brep_.MakeClosedCube();
    shell_ = cube_.shells[0];
    for (KyrVqFace* face : cube_.faces) {
      for (KyrSubdEdgeCurve* curve : CurvesOf(face)) {
        uses_.emplace_back(face, curve);
        curvesOfEdge_[curve->GetClass()].push_back(curve);
      }
    }
  }
  void TearDown() override {
    if (shell_->GetAdjacentLinks()) KyrVqShellRemoveAdjacentLinks(shell_);
  }

  /// Links the two edge curves of every edge of the cube across `shell`; answers the answers.
  std::vector<int> LinkAll(KyrVqShell* shell) {
    std::vector<int> answers;
    for (auto& [edge, curves] : curvesOfEdge_)
      answers.push_back(KyrSubdEdgeCheckAdjacency(curves[0], curves[1], shell));
    return answers;
  }
  /// The number of edge curves of the cube that hold records.
  int CurvesWithRecords() const {
    int count = 0;
    for (const auto& [face, curve] : uses_) count += curve->GetAdjacentLinks() != nullptr;
    return count;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqShell* shell_ = nullptr;
  std::vector<std::pair<KyrVqFace*, KyrSubdEdgeCurve*>> uses_;
  std::map<KyrVqCell*, std::vector<KyrSubdEdgeCurve*>> curvesOfEdge_;
};

// Every edge of the cube is used by two faces: linking the pairs makes one record each, held by
// both edge curves and the shell; linking again makes none.
TEST_F(KyrVqShellAdjacencyTest, LinkEveryEdge_OneRecordPerEdgeFoundFromBothSides) {
  ASSERT_EQ(uses_.size(), 24u);
  ASSERT_EQ(curvesOfEdge_.size(), 12u);
  EXPECT_EQ(LinkAll(shell_), std::vector<int>(12, 0));
  EXPECT_EQ(LinkAll(shell_), std::vector<int>(12, 1));
  EXPECT_EQ(RingOf(shell_).size(), 12u);
  KyrVqShell* other = brep_.Body()->CreateShellInContainer(3);
  for (auto& [edge, curves] : curvesOfEdge_) {
    EXPECT_EQ(KyrSubdEdgeGetAdjacentEdge(curves[0], shell_, 0), curves[1]);
    EXPECT_EQ(KyrSubdEdgeGetAdjacentEdge(curves[1], shell_, 0), curves[0]);
    EXPECT_EQ(KyrSubdEdgeGetAdjacentEdge(curves[0], other, 0), nullptr);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Asked to build, a missing record is made from the shell's faces: the edge's two uses in the
// shell face each other and are recorded together, once, whichever of the two asks; an empty
// shell of the same body has no uses to pair, and a shell of another body is refused.
TEST_F(KyrVqShellAdjacencyTest, BuildMode_RecordsTheUsesThatFaceEachOtherAcrossTheShell) {
  ForgetOwedMembersMet();
  for (auto& [edge, curves] : curvesOfEdge_) {
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(KyrSubdEdgeGetAdjacentEdge(curves[1], shell_, 0), nullptr);
    EXPECT_EQ(KyrSubdEdgeGetAdjacentEdge(curves[1], shell_, 1), curves[0]);
    EXPECT_EQ(KyrSubdEdgeGetAdjacentEdge(curves[0], shell_, 1), curves[1]);
  }
  EXPECT_EQ(RingOf(shell_).size(), 12u) << "one record per edge";
  EXPECT_EQ(CurvesWithRecords(), 24);
  KyrVqShell* empty = brep_.Body()->CreateShellInContainer(3);
  KyrSubdEdgeCurve* curve = curvesOfEdge_.begin()->second[0];
  EXPECT_EQ(KyrSubdEdgeGetAdjacentEdge(curve, empty, 1), nullptr);
  EXPECT_EQ(empty->GetAdjacentLinks(), nullptr);
  KyrTestBrep elsewhere(factory_);
  KyrVqShell* foreign = elsewhere.MakeClosedCube().shells[0];
  EXPECT_EQ(EngineCodeOf([&] { KyrSubdEdgeGetAdjacentEdge(curve, foreign, 1); }), 0x20001u);
  EXPECT_EQ(foreign->GetAdjacentLinks(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two shells over the same edges: each edge curve's ring holds one record per shell, and
// dropping one shell's ring leaves the other's whole.
TEST_F(KyrVqShellAdjacencyTest, TwoShells_RingsKeptApart) {
  KyrVqShell* other = brep_.Body()->CreateShellInContainer(3);
  LinkAll(shell_);
  LinkAll(other);
  KyrVqShellRemoveAdjacentLinks(shell_);
  EXPECT_EQ(shell_->GetAdjacentLinks(), nullptr);
  EXPECT_EQ(RingOf(other).size(), 12u);
  for (auto& [edge, curves] : curvesOfEdge_) {
    EXPECT_EQ(KyrSubdEdgeGetAdjacentEdge(curves[0], shell_, 0), nullptr);
    EXPECT_EQ(KyrSubdEdgeGetAdjacentEdge(curves[1], other, 0), curves[0]);
  }
  KyrVqShellRemoveAdjacentLinks(other);
  EXPECT_EQ(CurvesWithRecords(), 0);
}

// Refused pairs: edge curves of different edges are a null report; an edge curve that already
// faces another across the shell is an inconsistency.
TEST_F(KyrVqShellAdjacencyTest, RefusedPairs_NullReportOrInconsistency) {
  auto first = curvesOfEdge_.begin();
  auto second = std::next(first);
  EXPECT_EQ(KyrSubdEdgeCheckAdjacency(first->second[0], second->second[0], shell_), -1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(shell_->GetAdjacentLinks(), nullptr);

  ASSERT_EQ(KyrSubdEdgeCheckAdjacency(first->second[0], first->second[1], shell_), 0);
  EXPECT_EQ(
      EngineCodeOf([&] { KyrSubdEdgeCheckAdjacency(first->second[0], first->second[0], shell_); }),
      0x20001u);
  EXPECT_EQ(RingOf(shell_).size(), 1u);
}

// Ways for the records around the face z = 0 to be dropped (the face leaving the shell, or the
// rebuild around it alone), and the faces left in the shell.
struct LeaveRow {
  const char* name;
  void (*leave)(KyrVqShell*, KyrVqFace*);
  int facesLeft;
};
void PrintTo(const LeaveRow& row, std::ostream* os) { *os << row.name; }

class KyrVqShellFaceLeavesTest : public KyrVqShellAdjacencyTest,
                                 public ::testing::WithParamInterface<LeaveRow> {};

// The records of the face's four edges go, from both sides; the other records stay.
TEST_P(KyrVqShellFaceLeavesTest, FaceLeaves_RecordsOfItsEdgesDropped) {
  LinkAll(shell_);
  KyrVqFace* face = cube_.faces[0];
  const std::vector<KyrSubdEdgeCurve*> curves = CurvesOf(face);
  GetParam().leave(shell_, face);
  EXPECT_EQ(shell_->GetNbFaces(), GetParam().facesLeft);
  EXPECT_EQ(RingOf(shell_).size(), 8u);
  for (KyrSubdEdgeCurve* curve : curves) {
    for (KyrSubdEdgeCurve* side : curvesOfEdge_[curve->GetClass()])
      EXPECT_EQ(side->GetAdjacentLinks(), nullptr);
  }
  EXPECT_EQ(CurvesWithRecords(), 16);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Leaves, KyrVqShellFaceLeavesTest,
    ::testing::Values(
        LeaveRow{
            "UnlinkFace",
            [](KyrVqShell* s, KyrVqFace* f) { ASSERT_EQ(s->UnlinkFace(f->GetSubdFace(), 1), 0); },
            5},
        LeaveRow{"RemoveCellImpl", [](KyrVqShell* s, KyrVqFace* f) { s->RemoveCellImpl(f, 0); }, 5},
        LeaveRow{"RebuildAroundFace",
                 [](KyrVqShell*, KyrVqFace* f) { KyrVqShellRebuildAdjacentLinks(f); }, 6}),
    [](const ::testing::TestParamInfo<LeaveRow>& info) { return info.param.name; });

// Ways of dropping the whole ring; the faces that the shell keeps afterwards.
struct DropRow {
  const char* name;
  void (*drop)(KyrVqShell*);
  int facesKept;
};
void PrintTo(const DropRow& row, std::ostream* os) { *os << row.name; }

class KyrVqShellDropRingTest : public KyrVqShellAdjacencyTest,
                               public ::testing::WithParamInterface<DropRow> {};

TEST_P(KyrVqShellDropRingTest, WholeRing_EveryRecordFreedFromEveryEdge) {
  LinkAll(shell_);
  ASSERT_EQ(CurvesWithRecords(), 24);
  GetParam().drop(shell_);
  EXPECT_EQ(shell_->GetAdjacentLinks(), nullptr);
  EXPECT_EQ(CurvesWithRecords(), 0);
  EXPECT_EQ(shell_->GetNbFaces(), GetParam().facesKept);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Without records the light isolation leaves the cube's shell as it was.
TEST_F(KyrVqShellAdjacencyTest, LightIsolateWithoutRing_ShellUnchanged) {
  shell_->LightIsolate();
  EXPECT_EQ(shell_->GetAdjacentLinks(), nullptr);
  EXPECT_EQ(shell_->GetNbFaces(), 6);
  EXPECT_TRUE(shell_->IsClosed());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, KyrVqShellDropRingTest,
    ::testing::Values(DropRow{"LightIsolate", [](KyrVqShell* s) { s->LightIsolate(); }, 6},
                      DropRow{"Clear", [](KyrVqShell* s) { s->Clear(); }, 0},
                      DropRow{"RemoveAdjacentLinks",
                              [](KyrVqShell* s) { KyrVqShellRemoveAdjacentLinks(s); }, 6}),
    [](const ::testing::TestParamInfo<DropRow>& info) { return info.param.name; });

// A frozen shell's duplicate takes the ring: every record names the new shell, the old shell
// has none, and the edge curves find their partners across the new shell only.
TEST_F(KyrVqShellAdjacencyTest, FrozenShellDuplicate_TakesTheRing) {
  cube_.lump->Completed(1, "Lump::Freeze()", nullptr);
  LinkAll(shell_);
  KyrVqduplicateManager manager(brep_.Body(), nullptr, KyrVqduplicateManager::kModelKind, shell_, 1,
                                0);
  KyrVqTopology* made = shell_->duplicate(brep_.Body(), nullptr, &manager);
  KyrVqShell* copy = made ? made->CastToShell() : nullptr;
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, shell_);
  EXPECT_EQ(shell_->GetAdjacentLinks(), nullptr);
  const std::vector<KyrSubdAdjacentLink*> ring = RingOf(copy);
  EXPECT_EQ(ring.size(), 12u);
  for (KyrSubdAdjacentLink* link : ring) EXPECT_EQ(link->shell, copy);
  for (auto& [edge, curves] : curvesOfEdge_) {
    EXPECT_EQ(KyrSubdEdgeGetAdjacentEdge(curves[0], copy, 0), curves[1]);
    EXPECT_EQ(KyrSubdEdgeGetAdjacentEdge(curves[0], shell_, 0), nullptr);
  }
  KyrVqShellRemoveAdjacentLinks(copy);
}

// A transfer to a shell that already has a ring is refused and changes neither ring.
TEST_F(KyrVqShellAdjacencyTest, TransferToShellWithRing_RefusedBothRingsKept) {
  KyrVqShell* other = brep_.Body()->CreateShellInContainer(3);
  LinkAll(shell_);
  auto first = curvesOfEdge_.begin();
  KyrSubdEdgeCheckAdjacency(first->second[0], first->second[1], other);
  KyrVqShellTransferAdjacentLinks(shell_, other);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(RingOf(shell_).size(), 12u);
  EXPECT_EQ(RingOf(other).size(), 1u);
  EXPECT_EQ(other->GetAdjacentLinks()->shell, other);
  KyrVqShellRemoveAdjacentLinks(other);
}

}  // namespace

namespace {
// One edge linked twice across the shell: the second check finds the first record. Dropping the
// records of one of its edge curves frees that record from the partner and from the shell,
// whose ring, holding nothing else, is left empty.
TEST_F(KyrVqShellAdjacencyTest, OnlyLinkDroppedFromOneCurve_PartnerAndRingLetGo) {
  const std::vector<KyrSubdEdgeCurve*> pair = curvesOfEdge_.begin()->second;
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_EQ(KyrSubdEdgeCheckAdjacency(pair[0], pair[1], shell_), 0);
  EXPECT_EQ(KyrSubdEdgeCheckAdjacency(pair[0], pair[1], shell_), 1);
  ASSERT_EQ(RingOf(shell_).size(), 1u);
  EXPECT_EQ(CurvesWithRecords(), 2);
  EXPECT_EQ(KyrSubdEdgeGetAdjacentEdge(pair[1], shell_, 0), pair[0]);

  KyrSubdEdgeRemoveAdjacentLinks(pair[0]);
  EXPECT_EQ(pair[0]->GetAdjacentLinks(), nullptr);
  EXPECT_EQ(pair[1]->GetAdjacentLinks(), nullptr);
  EXPECT_EQ(KyrSubdEdgeGetAdjacentEdge(pair[1], shell_, 0), nullptr);
  EXPECT_EQ(shell_->GetAdjacentLinks(), nullptr);
  EXPECT_EQ(CurvesWithRecords(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}
}  // namespace
