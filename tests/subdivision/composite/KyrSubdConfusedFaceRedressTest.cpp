// The redress of a kept confused face against its geometry: the pair stops being complete, the
// flattened links of its limits go, each limit's container edge redresses its own pair and the
// transformations between the two supports are dropped. A broken pair, a flattened partner that
// does not point back or a limit without container edge is refused; so is a container pair that
// its own redress refuses.

#include <gtest/gtest.h>

#include <functional>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathTransformation2D.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestOwedMembers.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;
constexpr int32_t kRedressed = 1;
constexpr int32_t kNonRedressed = -1;

enum class Fault { kNone, kNoTwin, kPartnerPointsElsewhere, kLimitWithoutContainer, kPairDisagrees };

// Runs `work` in a TRUE session whose parameters hold a collector, flushed at the end.
void InCollectingSession(const std::function<void()>& work) {
  KyrSubdGarbageCollector collector;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_GarbageCollector = &collector;
    try {
      work();
    } catch (...) {
      parameters->_GarbageCollector = nullptr;
      throw;
    }
    collector.Flush();
    parameters->_GarbageCollector = nullptr;
  });
}

void Collect(KyrSubdOccurence* occurrence) {
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// A pair of intersection edges with one topological status each.
KyrSubdIntersectionEdge* PairOf(int32_t status, int32_t partnerStatus) {
  auto* edge = new KyrSubdIntersectionEdge();
  auto* partner = new KyrSubdIntersectionEdge();
  edge->SetInter(partner);
  partner->SetInter(edge);
  edge->SetTopoStatus(1, status, 1);
  partner->SetTopoStatus(2, partnerStatus, 2);
  return edge;
}

// A face of two limits on two already redressed container pairs, the first limit flattened with
// a limit of the twin, both faces with a transformation; `fault` breaks one thing. The face's
// redress succeeds only without fault, and then leaves the pair incomplete, without flattened
// links or transformations, and its container pairs redressed.
TEST(KyrSubdConfusedFaceRedress, RedressesTheContainersAndDropsWhatTiedThePair) {
  struct Row {
    const char* name;
    Fault fault;
    unsigned code;
  } rows[] = {{"a sound pair", Fault::kNone, 0},
              {"no twin", Fault::kNoTwin, kAbort},
              {"flattened partner points elsewhere", Fault::kPartnerPointsElsewhere, kAbort},
              {"limit without container edge", Fault::kLimitWithoutContainer, kAbort},
              {"container pair with two statuses", Fault::kPairDisagrees, kAbort}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    InCollectingSession([&] {
      auto* face = new KyrSubdConfusedFace(nullptr);
      auto* twin = new KyrSubdConfusedFace(nullptr);
      if (row.fault != Fault::kNoTwin) {
        face->SetConfusedFace(twin);
        twin->SetConfusedFace(face);
      }
      face->SetComplete(T);
      twin->SetComplete(T);
      face->SetTransformation2D(KyrMathTransformation2D(0, 1, -1, 0, 2, 3));
      twin->SetTransformation2D(KyrMathTransformation2D(0, -1, 1, 0, -3, 2));

      auto* loop = new KyrSubdConfusedLoop(&factory);
      face->AddLoop(loop, 1);
      KyrSubdConfusionLimitEdge* limits[2];
      KyrSubdIntersectionEdge* containers[2] = {
          PairOf(kRedressed, kRedressed),
          row.fault == Fault::kPairDisagrees ? PairOf(kRedressed, kNonRedressed)
                                             : PairOf(kRedressed, kRedressed)};
      for (int i = 0; i < 2; ++i) {
        limits[i] = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
        loop->LinkBoundary(limits[i], T);
        if (i == 1 && row.fault == Fault::kLimitWithoutContainer) continue;
        containers[i]->LL = limits[i];
        KyrSubdEdgeSetContainer(limits[i], containers[i]);
      }
      auto* partner = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
      auto* elsewhere = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
      limits[0]->SetFlattened(partner);
      partner->SetFlattened(row.fault == Fault::kPartnerPointsElsewhere ? elsewhere : limits[0]);

      KyrSubdStatus status = KyrSubdStatusUnset;
      EXPECT_EQ(CodeOf([&] { status = face->RedressGeomVsTopo(); }), row.code);
      EXPECT_TRUE(NoOwedMemberMet());
      if (row.code == 0) {
        EXPECT_EQ(status, KyrSubdStatusKept);
        EXPECT_EQ(face->GetComplete(), F);
        EXPECT_EQ(twin->GetComplete(), F);
        EXPECT_EQ(limits[0]->GetFlattened(), nullptr);
        EXPECT_EQ(partner->GetFlattened(), nullptr);
        EXPECT_EQ(face->GetTransformation2D(), nullptr);
        EXPECT_EQ(twin->GetTransformation2D(), nullptr);
        for (KyrSubdIntersectionEdge* container : containers) {
          EXPECT_EQ(container->GetTopoStatus(), kRedressed);
          EXPECT_EQ(container->GetInter()->GetTopoStatus(), kRedressed);
        }
        // Redressed once, the face can be redressed again without change.
        EXPECT_EQ(face->RedressGeomVsTopo(), KyrSubdStatusKept);
      }

      for (int i = 0; i < 2; ++i) {
        limits[i]->SetFlattened(nullptr);
        containers[i]->LL = nullptr;
        KyrSubdEdgeSetContainer(limits[i], nullptr);
        KyrSubdIntersectionEdge* other = containers[i]->GetInter();
        containers[i]->SetInter(nullptr);
        other->SetInter(nullptr);
        Collect(containers[i]);
        Collect(other);
      }
      partner->SetFlattened(nullptr);
      Collect(partner);
      Collect(elsewhere);
      EXPECT_EQ(loop->IsolateCleaner(), T);
      face->RemoveLoop(loop);
      face->SetConfusedFace(nullptr);
      twin->SetConfusedFace(nullptr);
      Collect(face);
      Collect(twin);
    });
  }
}

}  // namespace
