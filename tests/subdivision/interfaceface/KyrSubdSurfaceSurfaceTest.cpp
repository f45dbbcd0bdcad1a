// Records of one surface pair: the leader's solutions shared with the followers, the union of
// the useful boxes, and the engine's touch-down tolerance.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrSubdPlanarPairTest.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayInterFaceFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSmartManager.h"
#include "KyrSubdSortKeyedRecords.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"

using KyrSubdTest::CodeOf;

namespace {

class KyrSubdSurfaceSurfaceTest : public KyrSubdPlanarPairTest {
 protected:
  void InSession(const std::function<void()>& body) {
    KyrSubdPlanarPairTest::InSession([&](KyrSubdParameters*) { body(); });
  }
};

// Batch use: the leader intersects once within the union data, the followers copy its
// solutions; a driver that comes after the solutions is served at once.
TEST_F(KyrSubdSurfaceSurfaceTest, Batch_FollowersGetTheLeadersSolutions) {
  KyrSubdFaceSurface* big = Floor(2);
  KyrSubdFaceSurface* small = Floor(1);
  small->SetSupportSurface(big->GetSupportSurface());
  KyrSubdFaceSurface* late = Floor(1.5);
  late->SetSupportSurface(big->GetSupportSurface());
  KyrSubdFaceSurface* wall = Wall();
  KyrSubdSurfaceSurfaceLists lists1(big->GetSupportSurface());
  KyrSubdSurfaceSurfaceLists lists2(wall->GetSupportSurface());
  lists1.AddFace(big, 0);
  lists1.AddFace(small, 0);
  lists1.AddFace(small, 0);
  lists2.AddFace(wall, 1);
  EXPECT_EQ(lists1.CountFaces(0), 2) << "a face is listed once";
  EXPECT_EQ(lists1.CountFaces(1), 0);
  EXPECT_EQ(CodeOf([&] { lists1.GetFaces(1); }), 0x2000du);

  KyrSubdSurfaceSurface record(big->GetSupportSurface(), wall->GetSupportSurface());
  record.SetFaceLists(&lists1, &lists2);
  KyrSubdInterFaceFace* leader = Driver(big, wall);
  KyrSubdInterFaceFace* follower = Driver(small, wall);
  KyrSubdInterFaceFace* served = Driver(late, wall);
  InSession([&] {
    for (KyrSubdInterFaceFace* driver : {leader, follower, served}) driver->GetStatus();
    EXPECT_EQ(record.AddInterFaceFace(leader, nullptr), KyrSubdBooleanFalse) << "it leads";
    EXPECT_EQ(leader->GetRecord(), &record);
    EXPECT_EQ(record.AddInterFaceFace(follower, nullptr), KyrSubdBooleanTrue) << "deferred";
    EXPECT_EQ(follower->GetRecord(), nullptr);
    record.PrepareUnionBoxes();
    ASSERT_NE(record.GetUnionLimits1(), nullptr);
    EXPECT_EQ(leader->GetLimits1(), record.GetUnionLimits1());
    EXPECT_FALSE(record.GetUnionBox()->IsEmpty());
    leader->Compute();
    record.Distribute(nullptr);
    EXPECT_EQ(CodeOf([&] { record.Distribute(nullptr); }), 0x2000du) << "solutions made twice";
    ASSERT_NE(record.GetSolutions(), nullptr);
    record.Release();
    EXPECT_EQ(leader->GetRecord(), nullptr);
    EXPECT_EQ(record.AddInterFaceFace(served, nullptr), KyrSubdBooleanTrue) << "served at once";
  });
  EXPECT_TRUE(NoOwedMemberMet());
  for (KyrSubdInterFaceFace* driver : {leader, follower, served}) {
    ASSERT_EQ(driver->GetCurveCount(), 1);
    EXPECT_EQ(driver->GetEdgeCurves()[1], leader->GetEdgeCurves()[1])
        << "one operator run for the surface pair";
    ASSERT_EQ(driver->GetResults()->GetCount(), 1);
  }
  EXPECT_NE((*follower->GetResults())[0], (*leader->GetResults())[0]);
  EXPECT_EQ(record.GetLeader(), nullptr);
  EXPECT_EQ(CodeOf([&] { record.AddInterFaceFace(nullptr, nullptr); }), 0x2000du);
}

// The smart manager keeps one record per surface pair and runs the batch steps over its
// records: the leader's union data before the computations, the distribution of its solutions
// (registered in the manager's working body) after them, the release of every driver at the end.
TEST_F(KyrSubdSurfaceSurfaceTest, Manager_RunsTheBatchStepsOverItsRecords) {
  KyrSubdFaceSurface* big = Floor(2);
  KyrSubdFaceSurface* small = Floor(1);
  small->SetSupportSurface(big->GetSupportSurface());
  KyrSubdFaceSurface* wall = Wall();
  KyrSubdSurfaceSurfaceLists lists1(big->GetSupportSurface());
  KyrSubdSurfaceSurfaceLists lists2(wall->GetSupportSurface());
  lists1.AddFace(big, 0);
  lists1.AddFace(small, 0);
  lists2.AddFace(wall, 1);
  KyrSubdInterFaceFace* leader = Driver(big, wall);
  KyrSubdInterFaceFace* follower = Driver(small, wall);
  InSession([&] {
    KyrSubdSmartManager manager(&factory_, configuration_);
    KyrSurface* s1 = big->GetSupportSurface();
    KyrSurface* s2 = wall->GetSupportSurface();
    EXPECT_EQ(manager.FindSurfaceSurface(s1, s2), nullptr);
    EXPECT_EQ(manager.GetSurfaceLists(s1), nullptr);
    KyrSubdSurfaceSurface* record = manager.LocateOrCreateSurfaceSurface(s1, s2);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(manager.LocateOrCreateSurfaceSurface(s1, s2), record);
    EXPECT_EQ(manager.FindSurfaceSurface(s1, s2), record);
    EXPECT_EQ(manager.FindSurfaceSurface(s2, s1), nullptr) << "the pair is ordered";
    for (KyrSubdInterFaceFace* driver : {leader, follower}) driver->GetStatus();
    EXPECT_EQ(record->AddInterFaceFace(leader, &manager), KyrSubdBooleanFalse);
    EXPECT_EQ(record->AddInterFaceFace(follower, &manager), KyrSubdBooleanTrue);
    record->SetFaceLists(&lists1, &lists2);
    manager.BeforeSurfaceIntersections();
    ASSERT_NE(record->GetUnionLimits1(), nullptr);
    leader->Compute();
    const int cells = manager.GetCells().Size();
    manager.AfterSurfaceIntersections();
    ASSERT_NE(record->GetSolutions(), nullptr);
    EXPECT_GT(manager.GetCells().Size(), cells) << "the shared curve is registered";
    manager.EndSurfaceIntersections();
    EXPECT_EQ(record->GetLeader(), nullptr);
    EXPECT_EQ(leader->GetRecord(), nullptr);
    EXPECT_EQ(CodeOf([&] { manager.LocateOrCreateSurfaceSurface(nullptr, s2); }), 0x2000du);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(follower->GetCurveCount(), 1);
  EXPECT_EQ(follower->GetEdgeCurves()[1], leader->GetEdgeCurves()[1]);
}

// A face in both lists is never paired with itself; the union data are then empty.
TEST_F(KyrSubdSurfaceSurfaceTest, ComputeUnionBoxes_NeverPairsAFaceWithItself) {
  KyrSubdFaceSurface* floor = Floor(2);
  KyrSubdSurfaceSurfaceLists lists1(floor->GetSupportSurface());
  KyrSubdSurfaceSurfaceLists lists2(floor->GetSupportSurface());
  lists1.AddFace(floor, 0);
  lists2.AddFace(floor, 1);
  KyrSubdSurfaceSurface record(floor->GetSupportSurface(), floor->GetSupportSurface());
  EXPECT_EQ(CodeOf([&] { record.ComputeUnionBoxes(); }), 0x2000du) << "no lists";
  record.SetFaceLists(&lists1, &lists2);
  InSession([&] { record.ComputeUnionBoxes(); });
  ASSERT_NE(record.GetUnionLimits1(), nullptr);
  EXPECT_TRUE(record.GetUnionLimits1()->IsEmpty());
  EXPECT_TRUE(record.GetUnionLimits2()->IsEmpty());
  EXPECT_TRUE(record.GetUnionBox()->IsEmpty());
  EXPECT_EQ(CodeOf([&] { record.ComputeLeader(nullptr); }), 0x2000du) << "no leader";
  record.PrepareUnionBoxes();  // without leader: nothing
}

TEST_F(KyrSubdSurfaceSurfaceTest, LayDownTolerance_WithoutFactoryIsATenth) {
  EXPECT_DOUBLE_EQ(KyrSubdGetLayDownTolerance(), factory_.GetTolerance().GetInternalTolerance());
  SetFactory(nullptr);
  EXPECT_DOUBLE_EQ(KyrSubdGetLayDownTolerance(), 0.1);
}

// A record whose only driver is its leader: the distribution clones the leader's solutions and
// has nobody to serve; the leader alone holds objects made from them.
TEST_F(KyrSubdSurfaceSurfaceTest, Distribute_ALoneLeaderIsClonedAndServesNobody) {
  KyrSubdFaceSurface* floor = Floor(2);
  KyrSubdFaceSurface* wall = Wall();
  KyrSubdSurfaceSurfaceLists lists1(floor->GetSupportSurface());
  KyrSubdSurfaceSurfaceLists lists2(wall->GetSupportSurface());
  lists1.AddFace(floor, 0);
  lists2.AddFace(wall, 1);
  KyrSubdSurfaceSurface record(floor->GetSupportSurface(), wall->GetSupportSurface());
  record.SetFaceLists(&lists1, &lists2);
  KyrSubdInterFaceFace* leader = Driver(floor, wall);
  InSession([&] {
    leader->GetStatus();
    EXPECT_EQ(record.AddInterFaceFace(leader, nullptr), KyrSubdBooleanFalse);
    record.PrepareUnionBoxes();
    leader->Compute();
    record.Distribute(nullptr);
    record.Release();
  });
  EXPECT_TRUE(NoOwedMemberMet());
  KyrSubdInterFaceFace* solutions = record.GetSolutions();
  ASSERT_NE(solutions, nullptr);
  EXPECT_NE(solutions, leader);
  ASSERT_EQ(solutions->GetCurveCount(), 1);
  EXPECT_EQ(solutions->GetEdgeCurves()[1], leader->GetEdgeCurves()[1]);
  EXPECT_EQ(solutions->GetResults(), nullptr) << "the clone holds solutions, not objects";
  ASSERT_NE(leader->GetResults(), nullptr);
  EXPECT_EQ(leader->GetResults()->GetCount(), 1);
  EXPECT_EQ(leader->GetRecord(), nullptr);
}

// Pairs whose reduced limits are empty add nothing to the union data: with the floor's plane
// kept to the patch [0, 1]^2 and the wall standing at x = 3, nothing is left, and the leader
// intersects within the empty union limits and finds nothing.
TEST_F(KyrSubdSurfaceSurfaceTest, EmptyReducedLimits_TheLeaderIntersectsWithinEmptyUnionLimits) {
  KyrSubdFaceSurface* floor = Floor(4);
  ASSERT_TRUE(KyrTestBrep::PlaneOf(floor->GetVqFace())->SetLimits(KyrSurLimits(0, 0, 1, 1)));
  KyrSubdFaceSurface* wall = Wall(3.0);
  KyrSubdSurfaceSurfaceLists lists1(floor->GetSupportSurface());
  KyrSubdSurfaceSurfaceLists lists2(wall->GetSupportSurface());
  lists1.AddFace(floor, 0);
  lists2.AddFace(wall, 1);
  KyrSubdSurfaceSurface record(floor->GetSupportSurface(), wall->GetSupportSurface());
  record.SetFaceLists(&lists1, &lists2);
  KyrSubdInterFaceFace* leader = Driver(floor, wall);
  InSession([&] {
    EXPECT_EQ(record.AddInterFaceFace(leader, nullptr), KyrSubdBooleanFalse);
    record.ComputeUnionBoxes();
    ASSERT_NE(record.GetUnionLimits1(), nullptr);
    EXPECT_TRUE(record.GetUnionLimits1()->IsEmpty());
    EXPECT_TRUE(record.GetUnionLimits2()->IsEmpty());
    EXPECT_TRUE(record.GetUnionBox()->IsEmpty());
    EXPECT_EQ(leader->GetLimits1(), record.GetUnionLimits1());
    EXPECT_EQ(leader->GetLimits2(), record.GetUnionLimits2());
    // The leader's own status settles the pair; its intersection, run anyway, keeps to the
    // record's empty limits.
    EXPECT_EQ(leader->GetStatus(), -1);
    leader->IntersectSurfaces();
    record.Release();
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(leader->GetHasSolutions(), 0);
  EXPECT_EQ(leader->GetCurveCount(), 0);
  EXPECT_EQ(leader->GetPointCount(), 0);
}

}  // namespace

// The keyed records sort by ascending key and carry their values with them; short arrays stay,
// a missing array with records to sort or a negative count is refused.
TEST(KyrSubdSortKeyedRecords, AscendingKeysCarryTheirValues) {
  struct Row {
    const char* name;
    std::vector<KyrSubdKeyedRecord> records;
    std::vector<int32_t> keys;
  };
  const Row rows[] = {
      {"empty", {}, {}},
      {"one", {{4, 40}}, {4}},
      {"reversed", {{3, 30}, {2, 20}, {1, 10}}, {1, 2, 3}},
      {"negative keys", {{0, 0}, {-5, -50}, {7, 70}, {-1, -10}}, {-5, -1, 0, 7}},
      {"equal keys", {{2, 20}, {1, 10}, {2, 20}}, {1, 2, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<KyrSubdKeyedRecord> records = row.records;
    KyrSubdSortKeyedRecords(records.data(), static_cast<int>(records.size()));
    ASSERT_EQ(records.size(), row.keys.size());
    for (size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].Key, row.keys[i]);
      EXPECT_EQ(records[i].Value, 10 * int64_t{records[i].Key}) << "the value moved with its key";
    }
  }
  KyrSubdSortKeyedRecords(nullptr, 0);
  EXPECT_EQ(KyrSubdTest::CodeOf([] { KyrSubdSortKeyedRecords(nullptr, 2); }), 0x2000du);
  KyrSubdKeyedRecord one{1, 10};
  EXPECT_EQ(KyrSubdTest::CodeOf([&] { KyrSubdSortKeyedRecords(&one, -1); }), 0x2000du);
}
