// The multi-process surface intersection: the plane pairs of two crossing boxes run through the
// manager, in worker processes or in this process, give what the records' own computation gives;
// a worker that dies leaves its task to this process; the batches follow the grouping, order,
// splitting and chunking rules; the worker's entry and the result reader refuse what they must.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrGeoFactory.h"
#include "KyrMProcBooleanInterManager.h"
#include "KyrMProcBooleanInterManager2.h"
#include "KyrMProcBooleanInterOperator2.h"
#include "KyrMProcManager.h"
#include "KyrMProcUtilities.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxStream.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayInterFaceFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrMathTreeDim.h"
#include "KyrVqFace.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"

namespace {

using Key = std::tuple<long, long, long>;

Key KeyOf(const KyrMathPoint& p) {
  return {std::lround(p.GetX() * 1000), std::lround(p.GetY() * 1000), std::lround(p.GetZ() * 1000)};
}

// Two crossing boxes of one factory, A = [0, 2]^3 and B = [1, 3]^3, and the records of the
// pairs of their faces that meet in the common box [1, 2]^3 and whose status asks for the
// operator (six plane/plane pairs, two per face of A).
struct Boxes {
  KyrGeoFactory factory;
  KyrTestBrep brepA{factory};
  KyrTestBrep brepB{factory};
  KyrTestBrep::Solid a = brepA.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  KyrTestBrep::Solid b = brepB.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  KyrSubdArrayInterFaceFaceP records;

  ~Boxes() {
    for (int i = 0; i < records.GetCount(); ++i) delete records[i];
  }
  // Inside a session.
  void MakeRecords() {
    const KyrMathBox common(KyrMathPoint(1, 1, 1), KyrMathPoint(2, 2, 2));
    KyrSoftwareConfiguration* configuration = KyrSubdSession::GetParameters()->_SoftwareConfiguration;
    for (KyrVqFace* fa : a.faces) {
      if (!fa->Get3DBoundingBox()->Intersects(common, 0.0)) continue;
      for (KyrVqFace* fb : b.faces) {
        if (!fb->Get3DBoundingBox()->Intersects(common, 0.0)) continue;
        auto record = std::make_unique<KyrSubdInterFaceFace>(
            &factory, configuration, fa->GetSubdFace(), fb->GetSubdFace(), a.shells[0],
            b.shells[0]);
        if (record->GetStatus() == 1) records.Add(record.release());
      }
    }
  }
  // Runs `work` in a configured session whose container body is A's.
  template <class Work>
  void InSession(Work&& work) {
    SetFactory(&factory);
    RunInConfiguredSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContainerBody = brepA.Body();
      try {
        work();
      } catch (...) {
        parameters->_ContainerBody = nullptr;
        throw;
      }
      parameters->_ContainerBody = nullptr;
    });
  }
};

// What a record holds after its computation, for comparison across runs.
struct Outcome {
  int has = 0, points = 0, curves = 0, zones = 0, results = 0;
  std::vector<int> values;
  std::vector<Key> ends;
  bool onOwnSurfaces = true;
  bool operator==(const Outcome& o) const {
    return std::tie(has, points, curves, zones, results, values, ends, onOwnSurfaces) ==
           std::tie(o.has, o.points, o.curves, o.zones, o.results, o.values, o.ends,
                    o.onOwnSurfaces);
  }
};

Outcome OutcomeOf(KyrSubdInterFaceFace* record) {
  Outcome o;
  o.has = record->GetHasSolutions();
  o.points = record->GetPointCount();
  o.curves = record->GetCurveCount();
  o.zones = record->GetZoneCount();
  for (int i = 1; i <= record->GetSigns().Size(); ++i) o.values.push_back(record->GetSigns()[i]);
  for (int i = 1; i <= record->GetCrossings().Size(); ++i)
    o.values.push_back(record->GetCrossings()[i]);
  for (int k = 0; k < o.curves; ++k) {
    o.values.push_back(record->GetStartIndex(k));
    o.values.push_back(record->GetEndIndex(k));
  }
  KyrSubdArrayOccurenceP* results = record->GetResults();
  o.results = results ? results->GetCount() : -1;
  for (int r = 0; results && r < results->GetCount(); ++r) {
    auto* onFace2 = dynamic_cast<KyrSubdIntersectionEdge*>((*results)[r]);
    if (!onFace2) continue;
    for (KyrSubdBoundingVertex* end : {onFace2->GetStart(), onFace2->GetEnd()})
      o.ends.push_back(KeyOf(end->GetPOEC()->GetMathPoint()));
    // The edges lie on the caller's own surfaces, not on copies that came back from a worker.
    auto* curve2 = dynamic_cast<KyrPCurve*>(onFace2->GetSupportCurve());
    KyrSubdIntersectionEdge* onFace1 = onFace2->GetInter();
    auto* curve1 = onFace1 ? dynamic_cast<KyrPCurve*>(onFace1->GetSupportCurve()) : nullptr;
    o.onOwnSurfaces = o.onOwnSurfaces && curve2 && curve1 &&
                      curve2->GetSurface() == record->GetFace2()->GetSupportSurface() &&
                      curve1->GetSurface() == record->GetFace1()->GetSupportSurface();
  }
  return o;
}

class KyrMProcBooleanInterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrMProcUtilities::SetNbAvailableProcessors(0);
  }
  void TearDown() override {
    KyrMProcManager::StopMProcManager();
    KyrMProcUtilities::SetNbAvailableProcessors(0);
    KyrMProcBooleanInterManager2::ResetPairCounters();
  }

  // The outcomes of the records computed one by one in this process.
  static std::vector<Outcome> Sequential() {
    Boxes boxes;
    std::vector<Outcome> outcomes;
    boxes.InSession([&] {
      boxes.MakeRecords();
      for (int i = 0; i < boxes.records.GetCount(); ++i) boxes.records[i]->Compute();
      for (int i = 0; i < boxes.records.GetCount(); ++i)
        outcomes.push_back(OutcomeOf(boxes.records[i]));
    });
    return outcomes;
  }
};

struct RunCase {
  const char* name;
  int workers;
  int processors;
  int localRecords;  // the last records go to the local list
  bool sequentialMode;
  int crashAtTask;
  bool workersUsed;
};

// The caller's protocol around the manager, with `row`'s settings; the run status, and the
// outcomes in record order.
long RunThroughManager(const RunCase& row, std::vector<Outcome>& outcomes, int& liveWorkers,
                       int& sent) {
  Boxes boxes;
  long status = -1;
  boxes.InSession([&] {
    boxes.MakeRecords();
    KyrSubdArrayInterFaceFaceP multiProcess, local;
    const int n = boxes.records.GetCount();
    for (int i = 0; i < n; ++i)
      (i < n - row.localRecords ? multiProcess : local).Add(boxes.records[i]);
    KyrMProcUtilities::SetNbAvailableProcessors(row.processors);
    KyrMProcManager* framework = KyrMProcManager::StartMProcManager(row.workers);
    framework->SetSequentialMode(row.sequentialMode);
    framework->CrashWorkerAtTask(row.crashAtTask);
    KyrMProcBooleanInterManager2 manager("IntersectSurfacesMP2", "KyrTopologicalObjects",
                                         &boxes.factory, &multiProcess, &local);
    manager.SetSoftwareConfiguration(KyrSubdSession::GetParameters()->_SoftwareConfiguration);
    manager.PrepareBatches();
    framework->AddAppliManager(&manager);
    status = framework->Run();
    framework->EndTransaction();
    EXPECT_EQ(manager.GetRunningCount(), 0);
    liveWorkers = framework->GetNbLiveWorkers();
    sent = framework->GetNbTasksSentToWorkers();
    for (int i = 0; i < n; ++i) outcomes.push_back(OutcomeOf(boxes.records[i]));
    for (int i = 0; i < n; ++i)
      EXPECT_FALSE(boxes.records[i]->GetFace1()->GetSupportSurface()->IsActivatedForFaceFaceIntersection());
  });
  return status;
}

TEST_F(KyrMProcBooleanInterTest, PlanePairsOfTwoBoxes_ManagerRunGivesTheSequentialResults) {
  const std::vector<Outcome> expected = Sequential();
  ASSERT_EQ(expected.size(), 6u);
  for (const Outcome& o : expected) {
    EXPECT_EQ(o.curves, 1);
    EXPECT_EQ(o.results, 1);
  }
  const RunCase rows[] = {
      // name, workers, processors, local, sequential mode, crash at, workers used
      {"one processor, two workers: every split group in a worker", 2, 1, 0, false, 0, true},
      {"four processors: few groups, sequential only", 3, 4, 0, false, 0, false},
      {"four processors, local records: two worker processes", 3, 4, 2, false, 0, true},
      {"framework in sequential mode", 2, 1, 0, true, 0, false},
      {"a worker dies at its first task", 2, 1, 0, false, 1, true},
      {"the only worker dies: the rest runs here", 1, 1, 0, false, 2, true},
  };
  for (const RunCase& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    std::vector<Outcome> outcomes;
    int live = 0, sent = 0;
    EXPECT_EQ(RunThroughManager(row, outcomes, live, sent), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_EQ(outcomes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_TRUE(outcomes[i] == expected[i]) << "record " << i;
    EXPECT_EQ(sent > 0, row.workersUsed) << sent << " tasks sent";
    EXPECT_EQ(live, row.workers - (row.crashAtTask > 0 ? 1 : 0));
    KyrMProcManager::StopMProcManager();
  }
}

// The shell step itself on the crossing boxes: with a worker-process manager in the process
// its records go through the manager (the plane pairs, none worth a worker, run here in the
// framework's sequential mode) and give what the step gives without one.
TEST_F(KyrMProcBooleanInterTest, ShellStep_ThroughTheManagerGivesWhatItGivesWithout) {
  std::vector<Outcome> runs[2];
  int local = 0;
  for (int withManager : {0, 1}) {
    SCOPED_TRACE(withManager);
    ForgetOwedMembersMet();
    Boxes boxes;
    KyrMProcManager* framework = withManager ? KyrMProcManager::StartMProcManager(2) : nullptr;
    const KyrMathBox common(KyrMathPoint(1, 1, 1), KyrMathPoint(2, 2, 2));
    KyrVqOrientedFaces first, second;
    for (KyrVqFace* face : boxes.a.faces)
      if (face->Get3DBoundingBox()->Intersects(common, 0.0)) first.Add(face, 1);
    for (KyrVqFace* face : boxes.b.faces)
      if (face->Get3DBoundingBox()->Intersects(common, 0.0)) second.Add(face, 1);
    KyrMathTreeDim tree(3, second.Size());
    for (int i = 0; i < second.Size(); ++i) tree.AddBox(*second[i]->Get3DBoundingBox());
    tree.Build(0.0);
    int done = 0, remaining = 1;
    boxes.InSession([&] {
      boxes.a.shells[0]->IntersectSurfaces2(boxes.b.shells[0], &first, &second, &tree, &done,
                                            &remaining, nullptr, &boxes.records, nullptr);
    });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrMProcManager::GetMProcLockCount(), 0);
    for (int i = 0; i < boxes.records.GetCount(); ++i)
      runs[withManager].push_back(OutcomeOf(boxes.records[i]));
    if (framework) {
      local = framework->GetNbTasksRunLocally();
      EXPECT_FALSE(framework->IsSequentialMode()) << "set back after the run";
    }
    KyrMProcManager::StopMProcManager();
  }
  ASSERT_EQ(runs[0].size(), 6u);
  EXPECT_TRUE(runs[0] == runs[1]);
  EXPECT_GT(local, 0) << "the records went through the manager";
  EXPECT_EQ(KyrMProcBooleanInterManager2::GetNbComplexPairs(), 0u) << "plane pairs only";
}

// A worker task of a batch whose pairs share their first surface pins that surface once; the
// pins last until the next task, and across tasks while the stream optimisation is active.
TEST_F(KyrMProcBooleanInterTest, WorkerTask_PinsASharedSurfaceOnce) {
  for (bool optimised : {false, true}) {
    SCOPED_TRACE(optimised ? "stream optimisation" : "no stream optimisation");
    KyrMProcUtilities::SetStreamOptimizationActive(optimised);
    Boxes boxes;
    boxes.InSession([&] {
      boxes.MakeRecords();
      ASSERT_EQ(boxes.records[0]->GetFace1(), boxes.records[1]->GetFace1());
      KyrMProcManager* framework = KyrMProcManager::StartMProcManager(1);
      KyrSubdArrayInterFaceFaceP batch, other;
      batch.Add(boxes.records[0]);
      batch.Add(boxes.records[1]);
      other.Add(boxes.records[2]);
      KyrMProcBooleanInterManager2 manager("IntersectSurfacesMP2", "KyrTopologicalObjects",
                                           &boxes.factory, &batch, nullptr);
      std::vector<int> pinned;
      for (KyrSubdArrayInterFaceFaceP* records : {&batch, &other}) {
        KyrMProcBooleanInterOperator2 op(false, &manager, nullptr, *records);
        unsigned char* buffer = nullptr;
        unsigned int capacity = 0, length = 0;
        ASSERT_EQ(op.StreamInput(buffer, capacity, length), 0);
        int answer = -1;
        EXPECT_TRUE(framework->RunInWorker(0, [&] {
          answer = IntersectSurfacesMP2(&buffer, &capacity, &length);
          auto* slave = dynamic_cast<KyrMProcBooleanInterSlaveOperator2*>(
              KyrMProcSlaveOperator::GetOperator());
          ASSERT_NE(slave, nullptr);
          const KyrSubdArraySurfaceP& pins = slave->GetPinnedSurfaces();
          pinned.push_back(pins.GetCount());
          for (int i = 0; i < pins.GetCount(); ++i)
            EXPECT_TRUE(pins[i]->IsActivatedForFaceFaceIntersection());
        }, KyrSubdSession::GetParameters()->_SoftwareConfiguration));
        EXPECT_EQ(answer, 0);
        EXPECT_EQ(op.UnstreamOutput(buffer, length), 0);
        std::free(buffer);
      }
      // Three surfaces for the two pairs on one first face; the next task's pair pins the two
      // surfaces it carries, beside the earlier pins while the optimisation keeps them.
      EXPECT_EQ(pinned, (std::vector<int>{3, optimised ? 5 : 2}));
      for (int i = 0; i < 3; ++i) EXPECT_EQ(boxes.records[i]->GetCurveCount(), 1);
      KyrMProcManager::StopMProcManager();
    });
  }
  KyrMProcUtilities::SetStreamOptimizationActive(false);
}

// A pair of parallel faces that lie apart (A's face x = 0, B's face x = 3): the worker writes an
// empty geometry block and a result record of one Short 0, and the record reads back no
// solution.
TEST_F(KyrMProcBooleanInterTest, WorkerTask_PairThatDoesNotMeet_EmptyBlockAndShortZero) {
  Boxes boxes;
  boxes.InSession([&] {
    KyrVqFace* near = nullptr;
    KyrVqFace* far = nullptr;
    for (KyrVqFace* f : boxes.a.faces) {
      const auto* box = f->Get3DBoundingBox();
      if (box->GetHigh().GetX() < 0.5) near = f;
    }
    for (KyrVqFace* f : boxes.b.faces) {
      const auto* box = f->Get3DBoundingBox();
      if (box->GetLow().GetX() > 2.5) far = f;
    }
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    // The record is made as the shell intersection makes it (so it holds its result list),
    // and handed to the operator whatever its filters said of it.
    auto* record = new KyrSubdInterFaceFace(
        &boxes.factory, KyrSubdSession::GetParameters()->_SoftwareConfiguration,
        near->GetSubdFace(), far->GetSubdFace(), boxes.a.shells[0], boxes.b.shells[0]);
    boxes.records.Add(record);
    record->GetStatus();
    KyrSubdArrayInterFaceFaceP batch;
    batch.Add(record);
    KyrMProcManager* framework = KyrMProcManager::StartMProcManager(1);
    KyrMProcBooleanInterManager2 manager("IntersectSurfacesMP2", "KyrTopologicalObjects",
                                         &boxes.factory, &batch, nullptr);
    KyrMProcBooleanInterOperator2 op(false, &manager, nullptr, batch);
    unsigned char* buffer = nullptr;
    unsigned int capacity = 0, length = 0;
    ASSERT_EQ(op.StreamInput(buffer, capacity, length), 0);
    int answer = -1;
    EXPECT_TRUE(framework->RunInWorker(0, [&] {
      answer = IntersectSurfacesMP2(&buffer, &capacity, &length);
    }, KyrSubdSession::GetParameters()->_SoftwareConfiguration));
    EXPECT_EQ(answer, 0);
    KyrOrxStream expected;
    KyrMProcUtilities::BeginBuffer(expected);
    KyrListPtrKyrIOrxObject none;
    ASSERT_EQ(KyrMProcUtilities::WriteGeometry(expected, &boxes.factory, none, nullptr), 0);
    expected.WriteShort(0, "");
    const std::vector<uint8_t>& bytes = expected.GetImpl()->GetBytes();
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + length), bytes);
    EXPECT_EQ(op.UnstreamOutput(buffer, length), 0);
    EXPECT_EQ(record->GetHasSolutions(), 0);
    EXPECT_EQ(record->GetCurveCount(), 0);
    EXPECT_EQ(record->GetPointCount(), 0);
    std::free(buffer);
    delete KyrMProcSlaveOperator::GetOperator();
    KyrMProcManager::StopMProcManager();
  });
}

// Records on the faces of A's cube: each entry of `groups` is a run of records on one first face
// (the next face of A each time), against B's faces in turn.
struct BatchBoxes : Boxes {
  KyrSubdArrayInterFaceFaceP list, local;
  BatchBoxes(const std::vector<int>& groups, int localCount) {
    int face = 0;
    for (int size : groups) {
      KyrVqFace* first = a.faces[static_cast<std::size_t>(face++ % 6)];
      for (int j = 0; j < size; ++j) {
        auto* record = new KyrSubdInterFaceFace(&factory, nullptr, first->GetSubdFace(),
                                                b.faces[static_cast<std::size_t>(j % 6)]->GetSubdFace(),
                                                a.shells[0], b.shells[0]);
        records.Add(record);
        list.Add(record);
      }
    }
    for (int j = 0; j < localCount; ++j) {
      auto* record = new KyrSubdInterFaceFace(&factory, nullptr, a.faces[0]->GetSubdFace(),
                                              b.faces[0]->GetSubdFace(), a.shells[0], b.shells[0]);
      records.Add(record);
      local.Add(record);
    }
  }
};

std::vector<int> Values(const KyrRawCollint& values) {
  std::vector<int> out;
  for (int i = 1; i <= values.Size(); ++i) out.push_back(values[i]);
  return out;
}

TEST_F(KyrMProcBooleanInterTest, Batches_GroupOrderSplitWorkersAndChunks) {
  struct Case {
    const char* name;
    int processors;
    std::vector<int> groups;  // runs of one first face, in list order
    int local;
    std::vector<int> sizes;   // group sizes after the build
    std::vector<int> starts;
    std::vector<int> chunks;
    bool sequentialOnly;
    int maxProcesses;
  };
  const Case cases[] = {
      {"empty list: no group, sequential only, one chunk", 4, {}, 3, {}, {}, {3}, true, 0},
      {"three groups with P 4: width 8, every group split into ones", 4, {3, 2, 1}, 0,
       {1, 1, 1, 1, 1, 1}, {1, 2, 3, 4, 5, 6}, {}, true, 0},
      {"ten local records and four groups: chunks 2 2 3 3", 1, {1, 1, 1, 1}, 10,
       {1, 1, 1, 1}, {4, 3, 2, 1}, {2, 2, 3, 3}, false, 0},
      {"larger groups first, the larger start first among equals", 1, {1, 2, 1, 2}, 0,
       {2, 2, 1, 1}, {5, 2, 4, 1}, {}, false, 0},
      {"one group with P 2: width 8, the group cut into 3 3 2 2 2 2 2 2", 2, {18}, 0,
       {3, 3, 2, 2, 2, 2, 2, 2}, {1, 4, 7, 9, 11, 13, 15, 17}, {}, false, 0},
      {"nine groups with P 2: only the last two (G - g < 2) are split", 2,
       {2, 2, 2, 2, 2, 2, 2, 2, 2}, 0, {2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1},
       {17, 15, 13, 11, 9, 7, 5, 3, 4, 1, 2}, {}, false, 0},
      {"eight groups with P 4: every group split in two", 4, {2, 2, 2, 2, 2, 2, 2, 2}, 0,
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
       {15, 16, 13, 14, 11, 12, 9, 10, 7, 8, 5, 6, 3, 4, 1, 2}, {}, false, 0},
      {"eight groups of one with P 3: 8 < 12 gives two processes", 3, {1, 1, 1, 1, 1, 1, 1, 1},
       0, {1, 1, 1, 1, 1, 1, 1, 1}, {8, 7, 6, 5, 4, 3, 2, 1}, {}, false, 2},
      {"P 4 and five groups after the split, local records: two processes", 4, {1, 1, 1, 1, 1},
       2, {1, 1, 1, 1, 1}, {5, 4, 3, 2, 1}, {1, 1}, false, 2},
      {"P 4 and five groups, no local record: sequential only", 4, {1, 1, 1, 1, 1}, 0,
       {1, 1, 1, 1, 1}, {5, 4, 3, 2, 1}, {}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrMProcUtilities::SetNbAvailableProcessors(c.processors);
    BatchBoxes boxes(c.groups, c.local);
    KyrMProcBooleanInterManager2 manager("IntersectSurfacesMP2", "KyrTopologicalObjects",
                                         &boxes.factory, &boxes.list, &boxes.local);
    manager.PrepareBatches();
    EXPECT_EQ(Values(manager.GetGroupSizes()), c.sizes);
    EXPECT_EQ(Values(manager.GetGroupStarts()), c.starts);
    EXPECT_EQ(Values(manager.GetLocalChunkSizes()), c.chunks);
    EXPECT_EQ(manager.IsSequentialOnly(), c.sequentialOnly);
    EXPECT_EQ(manager.GetMaxNbProcessesToUse(), c.maxProcesses);
  }
}

// The batches handed out: groups first, the local chunks once every group is out; a peek
// changes nothing; the sequential-only flag makes every batch local.
TEST_F(KyrMProcBooleanInterTest, NextBatch_PeekChangesNothingAndLocalChunksFollowTheGroups) {
  KyrMProcUtilities::SetNbAvailableProcessors(1);
  BatchBoxes boxes({2, 1, 1}, 3);
  KyrMProcBooleanInterManager2 manager("IntersectSurfacesMP2", "KyrTopologicalObjects",
                                       &boxes.factory, &boxes.list, &boxes.local);
  manager.PrepareBatches();
  ASSERT_FALSE(manager.IsSequentialOnly());
  std::vector<std::pair<int, bool>> handed;
  for (;;) {
    KyrSubdArrayInterFaceFaceP peeked, taken;
    bool peekLocal = false, local = false;
    const int peekCount = manager.GetNextBatch(peeked, peekLocal, true);
    const bool lastWasGroup = manager.WasLastBatchAGroup();
    const int again = manager.GetNextBatch(taken, local, true);
    EXPECT_EQ(again, peekCount) << "a second peek sees the same batch";
    EXPECT_EQ(manager.WasLastBatchAGroup(), lastWasGroup);
    const int count = manager.GetNextBatch(taken, local, false);
    EXPECT_EQ(count, peekCount);
    EXPECT_EQ(local, peekLocal);
    if (count == 0) break;
    handed.emplace_back(count, local);
    EXPECT_EQ(manager.WasLastBatchAGroup(), !local);
  }
  // Four groups (the first split into 1 + 1) and three chunks of one local record: with one
  // processor and no operator in flight, a local chunk follows each group.
  const std::vector<std::pair<int, bool>> expected = {
      {1, false}, {1, true}, {1, false}, {1, true}, {1, false}, {1, true}, {1, false}};
  EXPECT_EQ(handed, expected);
}

TEST_F(KyrMProcBooleanInterTest, Errors_NullRecordsBadBuffersAndTheEntryWithoutOperator) {
  // A null record in the multi-process list.
  {
    BatchBoxes boxes({1}, 0);
    boxes.list.Add(nullptr);
    KyrMProcBooleanInterManager2 manager("IntersectSurfacesMP2", "KyrTopologicalObjects",
                                         &boxes.factory, &boxes.list, nullptr);
    EXPECT_THROW(manager.PrepareBatches(), KyrError);
  }
  // The pair counter: plane pairs are not complex.
  {
    BatchBoxes boxes({1}, 0);
    KyrMProcBooleanInterManager2::ResetPairCounters();
    EXPECT_FALSE(KyrMProcBooleanInterManager2::CountPairKind(boxes.list[0]));
    EXPECT_EQ(KyrMProcBooleanInterManager2::GetNbComplexPairs(), 0u);
  }
  // A result buffer shorter than 2 bytes is not read; a damaged one fails and a null task is
  // refused.
  {
    BatchBoxes boxes({1}, 0);
    KyrMProcBooleanInterManager2 manager("IntersectSurfacesMP2", "KyrTopologicalObjects",
                                         &boxes.factory, &boxes.list, nullptr);
    KyrMProcBooleanInterOperator2 op(false, &manager, nullptr, boxes.list);
    const unsigned char shortBuffer[1] = {7};
    EXPECT_EQ(manager.EndTask(&op, shortBuffer, 1), 0);
    const unsigned char damaged[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(manager.EndTask(&op, damaged, 16), static_cast<long>(0x80004005));
    EXPECT_EQ(manager.EndOperator(nullptr), static_cast<long>(0x80004005));
    KyrMProcBooleanInterOperator2 orphan(false, nullptr, nullptr, boxes.list);
    EXPECT_EQ(orphan.UnstreamOutput(damaged, 16), static_cast<long>(0x80004005));
  }
  // The worker's entry: in a worker process, a task of zero pairs answers 0 and leaves the
  // buffer as it was; outside one (no factory to read into) it fails; without buffer it is a
  // null report and 0.
  {
    KyrMProcManager* framework = KyrMProcManager::StartMProcManager(1);
    BatchBoxes boxes({}, 0);
    KyrMProcBooleanInterManager2 manager("IntersectSurfacesMP2", "KyrTopologicalObjects",
                                         &boxes.factory, &boxes.list, nullptr);
    KyrSubdArrayInterFaceFaceP none;
    KyrMProcBooleanInterOperator2 op(false, &manager, nullptr, none);
    unsigned char* buffer = nullptr;
    unsigned int capacity = 0, length = 0;
    ASSERT_EQ(op.StreamInput(buffer, capacity, length), 0);
    const std::vector<unsigned char> before(buffer, buffer + length);
    unsigned int used = length;
    int answer = -1;
    EXPECT_TRUE(framework->RunInWorker(0, [&] { answer = IntersectSurfacesMP2(&buffer, &capacity, &used); }));
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(used, length);
    EXPECT_EQ(std::vector<unsigned char>(buffer, buffer + used), before);
    EXPECT_EQ(IntersectSurfacesMP2(&buffer, &capacity, &used), static_cast<int>(0x80004005));
    EXPECT_EQ(IntersectSurfacesMP2(nullptr, &capacity, &used), 0);
    delete KyrMProcSlaveOperator::GetOperator();
    EXPECT_EQ(KyrMProcSlaveOperator::GetOperator(), nullptr);
    std::free(buffer);
  }
}

// The first-generation counter keeps the first face's kind until it is reset: a face without
// geometry counts as "other" on the second side, and leaves the pair unclassified on the first
// side only when no kind is cached.
TEST_F(KyrMProcBooleanInterTest, FirstGeneration_CountsWithTheCachedFirstKind) {
  BatchBoxes boxes({}, 0);
  KyrSubdFace* plane = boxes.a.faces[0]->GetSubdFace();
  KyrMProcBooleanInterManager::ResetPairCounters();
  KyrMProcBooleanInterManager::ResetFirstFaceKind();
  struct Step {
    KyrSubdFace* first;
    KyrSubdFace* second;
    bool reset;  // ResetFirstFaceKind before the call
    bool complex;
  };
  const Step steps[] = {
      {nullptr, plane, false, false},  // no kind cached, no geometry: not classified
      {plane, nullptr, false, true},   // plane (cached) + other
      {nullptr, nullptr, false, true}, // the cached plane + other
      {nullptr, plane, true, false},   // reset: not classified again
      {plane, plane, true, false},     // plane + plane
  };
  int i = 0;
  for (const Step& step : steps) {
    if (step.reset) KyrMProcBooleanInterManager::ResetFirstFaceKind();
    EXPECT_EQ(KyrMProcBooleanInterManager::CountPairKind(step.first, step.second), step.complex)
        << "step " << i++;
  }
  EXPECT_EQ(KyrMProcBooleanInterManager::GetNbPairs(), 5u);
  EXPECT_EQ(KyrMProcBooleanInterManager::GetNbComplexPairs(), 2u);
  KyrMProcBooleanInterManager::ResetPairCounters();
  EXPECT_EQ(KyrMProcBooleanInterManager::GetNbPairs(), 0u);
  KyrMProcBooleanInterManager::ResetFirstFaceKind();
}

}  // namespace
