// The reduction of a multi-confused stack of one model edge in a face: the uses of the edge in
// the face's loop are split by direction, one opposite pair or the single odd use stays, the
// others leave the loop and the caller's array, and the face's flattened count goes down.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqWire.h"

namespace {

using Corners = std::vector<std::pair<double, double>>;

class KyrSubdFlattenClassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
  }

  // A face of the plane z = 0 whose one loop runs along `corners`.
  void MakeFace(const Corners& corners) {
    model_ = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                            {corners});
    face_ = model_->GetSubdFace();
    ASSERT_NE(face_, nullptr);
    loop_ = KyrTestBrep::Loops(model_)[0];
  }

  std::vector<KyrSubdBoundingEdge*> Chain() const {
    std::vector<KyrSubdBoundingEdge*> chain;
    KyrSubdBoundingEdge* first = loop_->GetFirstEdge();
    for (KyrSubdBoundingEdge* e = first; e && chain.size() < 12;) {
      chain.push_back(e);
      e = loop_->GetNextEdgeInDomain(e);
      if (e == first) break;
    }
    return chain;
  }

  // Runs `body` in a session of operation kind `kind` whose configuration has general level
  // `level`; answers the marker met, "" when none, or "0x..." for an internal error.
  std::string Run(KyrSubdOperation kind, int level, const std::function<void()>& body) {
    std::string stop;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      if (level >= 0) configuration->SetOrxLevel("", level);
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_OperationType = kind;
      try {
        stop = KyrSubdTest::NotYetBuiltMember(body);
      } catch (...) {
        stop = "other";
      }
    });
    return stop;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqFace* model_ = nullptr;
  KyrSubdFace* face_ = nullptr;
  KyrVqLoop* loop_ = nullptr;
};

// Each row lays out a loop holding several uses of the edge (0,0)-(1,0), marks them all
// multi-confused and flattens the class from the use at `caller`. `kept` lists the chain indexes
// that stay in the loop and in the array, `flattenedAfter` the count left of 3.
TEST_F(KyrSubdFlattenClassTest, FlattenClass_StackReducedByDirection) {
  struct Row {
    const char* name;
    Corners corners;
    std::vector<int> stack;  // chain indexes of the uses of the edge
    int caller;              // chain index of the edge asked
    KyrSubdOperation kind;
    KyrSubdStatus status;
    std::vector<int> gone;  // chain indexes that leave the loop
    int16_t flattenedAfter;
    int keptSingle;  // chain index of the use no longer multi-confused, -1 when none
  };
  const Corners seam = {{0, 0}, {1, 0}, {1, 1}, {1, 0}};
  const Corners triple = {{0, 0}, {1, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Corners twice = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 0}, {0, -1}};
  const Corners square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Row rows[] = {
      {"an opposite pair stays whole", seam, {0, 3}, 0, KyrSubdOperationUnion,
       KyrSubdStatusKept, {}, 3, -1},
      {"two forwards and a backward keep the first forward", triple, {0, 1, 2}, 0,
       KyrSubdOperationUnion, KyrSubdStatusKept, {1, 2}, 0, 0},
      {"asked from an edge that goes, it is left to the caller", triple, {0, 1, 2}, 1,
       KyrSubdOperationUnion, KyrSubdStatusReplaced, {2}, 0, 0},
      {"a single use only loses its multi-confusion", square, {0}, 0, KyrSubdOperationUnion,
       KyrSubdStatusKept, {}, 2, 0},
      {"the healer keeps two uses running one way", twice, {0, 3}, 0,
       static_cast<KyrSubdOperation>(8), KyrSubdStatusKept, {}, 3, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MakeFace(row.corners);
    std::vector<KyrSubdBoundingEdge*> chain = Chain();
    ASSERT_EQ(chain.size(), row.corners.size());
    KyrVqEdge* model = chain[row.stack[0]]->GetVqEdge();
    for (int index : row.stack) ASSERT_EQ(chain[index]->GetVqEdge(), model) << index;
    face_->SetFlattened(3);
    KyrSubdArrayBoundingEdgeP edges(12);
    for (KyrSubdBoundingEdge* edge : chain) edges.Add(edge);
    KyrSubdStatus status = KyrSubdStatusError;
    std::vector<std::pair<int, KyrSubdBoolean>> flags;
    const std::string stop = Run(row.kind, -1, [&] {
      for (int index : row.stack) chain[index]->SetMultiConfused(KyrSubdBooleanTrue);
      status = chain[row.caller]->FlattenClass(face_, nullptr, &edges);
      for (int index : row.stack)
        if (std::find(row.gone.begin(), row.gone.end(), index) == row.gone.end())
          flags.push_back({index, chain[index]->GetMultiConfused()});
    });
    ASSERT_EQ(stop, "");
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(face_->GetFlattened(), row.flattenedAfter);
    const std::vector<KyrSubdBoundingEdge*> left = Chain();
    EXPECT_EQ(left.size(), chain.size() - row.gone.size());
    for (int i = 0; i < static_cast<int>(chain.size()); ++i) {
      const bool gone = std::find(row.gone.begin(), row.gone.end(), i) != row.gone.end();
      EXPECT_EQ(edges.Find(chain[i]) >= 0, !gone) << "array, chain index " << i;
      if (gone) continue;
      EXPECT_NE(std::find(left.begin(), left.end(), chain[i]), left.end()) << "loop " << i;
    }
    // Only a single use left of its stack stops being multi-confused; an edge left to the
    // caller keeps its state for the caller's own isolation.
    for (const auto& [index, flag] : flags) {
      if (row.status == KyrSubdStatusReplaced && index == row.caller) continue;
      EXPECT_EQ(flag, index == row.keptSingle ? KyrSubdBooleanFalse : KyrSubdBooleanTrue)
          << "chain index " << index;
    }
  }
}

// A seam of the face lying on the other operand's seam: the confusion along it took the first
// use only (its partner is an intersection edge standing as the limit of a confusion, which
// makes that use the stack's reference), the second use has no partner. The pair is the edge's
// one confusion, not a stack: both uses and the partner stay, linked as they were, whichever
// use is asked.
TEST_F(KyrSubdFlattenClassTest, FlattenClass_SeamWithOneUseConfused_KeepsItsConfusion) {
  const Corners seam = {{0, 0}, {1, 0}, {1, 1}, {1, 0}};
  for (const int caller : {0, 3}) {
    SCOPED_TRACE(caller == 0 ? "asked from the confused use" : "asked from the other use");
    MakeFace(seam);
    std::vector<KyrSubdBoundingEdge*> chain = Chain();
    ASSERT_EQ(chain.size(), seam.size());
    ASSERT_EQ(chain[0]->GetVqEdge(), chain[3]->GetVqEdge());
    auto* inter = new KyrSubdIntersectionEdge();
    // A limit the multiple confusion does not hold, as where the confused face lies beyond.
    auto* limit = new KyrSubdConfusionLimitEdge();
    face_->SetFlattened(3);
    KyrSubdArrayBoundingEdgeP edges(12);
    for (KyrSubdBoundingEdge* edge : chain) edges.Add(edge);
    KyrSubdStatus status = KyrSubdStatusError;
    unsigned code = 0;
    const std::string stop = Run(KyrSubdOperationUnion, -1, [&] {
      inter->LinkConfusionLimit(KyrSubdConfLimLeftLeft, limit);
      inter->SetLeft(chain[1]);
      inter->SetConfusedEdge(chain[0]);
      chain[0]->SetConfusedEdge(inter);
      for (int index : {0, 3}) chain[index]->SetMultiConfused(KyrSubdBooleanTrue);
      ASSERT_EQ(chain[0]->IsMultiConfusedReference(), KyrSubdBooleanTrue);
      try {
        status = chain[caller]->FlattenClass(face_, nullptr, &edges);
      } catch (const KyrSubdInternalError& error) {
        code = error.GetId();
      }
    });
    EXPECT_EQ(stop, "");
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(status, KyrSubdStatusKept);
    EXPECT_EQ(face_->GetFlattened(), 3);
    EXPECT_EQ(Chain().size(), chain.size());
    EXPECT_EQ(edges.GetCount(), static_cast<int>(chain.size()));
    EXPECT_EQ(chain[0]->GetConfusedEdge(), inter);
    EXPECT_EQ(inter->GetConfusedEdge(), chain[0]);
    EXPECT_EQ(chain[3]->GetConfusedEdge(), nullptr);
    EXPECT_EQ(inter->GetConfusionLimit(KyrSubdConfLimLeftLeft), limit);
    chain[0]->SetConfusedEdge(nullptr);
    inter->SetConfusedEdge(nullptr);
    inter->SetLeft(nullptr);
    inter->DetachConfusionLimit(KyrSubdConfLimLeftLeft);
    for (KyrSubdOccurence* gone : {static_cast<KyrSubdOccurence*>(limit),
                                   static_cast<KyrSubdOccurence*>(inter)})
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
  }
}

// The count moved by the flattening is written back between 0 and 127.
TEST_F(KyrSubdFlattenClassTest, FlattenClass_CountNeverBelowZero) {
  MakeFace({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  KyrSubdBoundingEdge* edge = Chain()[0];
  KyrSubdArrayBoundingEdgeP edges(4);
  edges.Add(edge);
  face_->SetFlattened(0);
  ASSERT_EQ(Run(KyrSubdOperationUnion, -1, [&] {
              edge->SetMultiConfused(KyrSubdBooleanTrue);
              edge->FlattenClass(face_, nullptr, &edges);
            }),
            "");
  EXPECT_EQ(face_->GetFlattened(), 0);
  EXPECT_EQ(edge->GetMultiConfused(), KyrSubdBooleanFalse);
}

// Inconsistent stacks are internal errors; from the level of the flattening error the failure
// is turned into the inaccurate-contact error on the edge's original edges, and stays as it is
// when no journal names the face's input face (no original edge is found).
TEST_F(KyrSubdFlattenClassTest, FlattenClass_InconsistentStacks) {
  struct Row {
    const char* name;
    Corners corners;
    std::vector<int> marked;  // uses marked multi-confused
    KyrSubdOperation kind;
    int level;
    std::string stop;
  };
  const Corners seam = {{0, 0}, {1, 0}, {1, 1}, {1, 0}};
  const Corners twice = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 0}, {0, -1}};
  const int old = KyrOrxVersionLevel_FlattenEdgeError - 1;
  const Row rows[] = {
      {"a use that is not multi-confused", seam, {0}, KyrSubdOperationUnion, old, "0x2000d"},
      {"two uses one way outside the healer", twice, {0, 3}, KyrSubdOperationUnion, old,
       "0x2000d"},
      {"the same at the flatten-error level, no input face known", twice, {0, 3},
       KyrSubdOperationUnion, -1, "0x2000d"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MakeFace(row.corners);
    std::vector<KyrSubdBoundingEdge*> chain = Chain();
    KyrSubdArrayBoundingEdgeP edges(12);
    for (KyrSubdBoundingEdge* edge : chain) edges.Add(edge);
    std::string code;
    const std::string stop = Run(row.kind, row.level, [&] {
      for (int index : row.marked) chain[index]->SetMultiConfused(KyrSubdBooleanTrue);
      try {
        chain[0]->FlattenClass(face_, nullptr, &edges);
      } catch (const KyrSubdInternalError& error) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%x", error.GetId());
        code = text;
      }
    });
    EXPECT_EQ(code.empty() ? stop : code, row.stop);
    EXPECT_EQ(edges.GetCount(), static_cast<int>(chain.size())) << "nothing left the array";
  }
}

// In a wire the stack is the class's uses in that wire: the wire's elimination of multiple
// confusions flattens the class of its one multi-confused edge, which stays as the single use
// and stops being multi-confused; the other edges are not asked.
TEST_F(KyrSubdFlattenClassTest, WireElimination_SingleUseStaysAndLosesItsFlag) {
  KyrVqWire* wire = brep_.MakeWire();
  KyrSubdArrayBoundingEdgeP kept(4);
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge && kept.GetCount() < 4;) {
    kept.Add(edge);
    edge = wire->GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  ASSERT_EQ(kept.GetCount(), 3);
  KyrSubdBoolean after = KyrSubdBooleanUnset;
  ASSERT_EQ(Run(KyrSubdOperationUnion, -1, [&] {
              kept[1]->SetMultiConfused(KyrSubdBooleanTrue);
              wire->EliminateMultiConfused(&kept);
              after = kept[1]->GetMultiConfused();
            }),
            "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(kept.GetCount(), 3);
  EXPECT_EQ(after, KyrSubdBooleanFalse);
}

}  // namespace
