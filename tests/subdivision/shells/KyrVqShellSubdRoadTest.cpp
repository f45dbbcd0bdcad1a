// The topology intersection of two crossing boxes A = [0, 2]^3 and B = [1, 3]^3, driven through
// the shells' own step and through the stage driver of two multi-volumes: how far the road goes,
// where it stops, and what the steps on the way must give back. Also the two faults met on the
// road: a face/face record computed twice, and a relimitation whose diagnostics replaced a
// member not built yet.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../edges/KyrSubdEdgeTestSession.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMProcManager.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathTreeDim.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayInterFaceFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// Where the road of the two boxes stops: once the loops of a face have cut an intersection edge
// separated by that face and its cuttings are homogenised, the edge's boundary is disconnected:
// its end vertices take the reported vertices and keep one as their twin; a vertex moved onto
// another then asks its model vertex to drop a point no longer used, which is not built yet.
constexpr const char* kRoadEnd = "KyrVqVertex::RemovePointIfUnused";

// The member named by the error `work` raised: "" when none, "no name" for an error that is
// not a member not built yet (its text then goes to `text`).
template <class Work>
std::string StopOf(Work&& work, std::string* text = nullptr) {
  try {
    work();
  } catch (KyrError& error) {
    if (!KyrTopObjInternalError::IsNotYetBuilt(error)) {
      if (text) *text = error.GetText();
      return "no name";
    }
    return error.GetParameters().empty() ? std::string("no name") : error.GetParameters()[0];
  }
  return "";
}

class KyrVqShellSubdRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    for (KyrVqShell* shell : {A(), B()})
      if (KyrSubdCompositeShell* composite = shell->GetComposite()) {
        composite->ClearShellBinding();
        delete composite;
      }
    SetFactory(nullptr);
    EXPECT_EQ(KyrMProcManager::GetMProcLockCount(), 0);
  }

  KyrVqShell* A() const { return a_.shells[0]; }
  KyrVqShell* B() const { return b_.shells[0]; }

  // `work` in a configured session whose container body is A's body, and whose current
  // occurrence list is `current` (may be null).
  template <class Work>
  void InSession(Work&& work, KyrSubdArrayOccurenceP* current = nullptr) {
    RunInConfiguredSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContainerBody = brepA_.Body();
      parameters->_CurrentOccurences = current;
      try {
        work();
      } catch (...) {
        parameters->_ContainerBody = nullptr;
        parameters->_CurrentOccurences = nullptr;
        throw;
      }
      parameters->_ContainerBody = nullptr;
      parameters->_CurrentOccurences = nullptr;
    });
  }

  // The plane/plane records of the faces of both boxes that meet the common box [1, 2]^3.
  void MakeRecords(KyrSubdArrayInterFaceFaceP& records) {
    for (const KyrTestBrep::Solid* solid : {&a_, &b_}) {
      KyrVqOrientedFaces& chosen = solid == &a_ ? first_ : second_;
      const KyrVqOrientedFaces& faces = solid->shells[0]->GetOrientedFaces();
      for (int i = 0; i < faces.Size(); ++i)
        if (faces[i]->Get3DBoundingBox()->Intersects(common_, 0.0)) chosen.Add(faces[i], 1);
    }
    tree_ = std::make_unique<KyrMathTreeDim>(3, second_.Size());
    for (int i = 0; i < second_.Size(); ++i) tree_->AddBox(*second_[i]->Get3DBoundingBox());
    tree_->Build(0.0);
    A()->IntersectSurfaces2(B(), &first_, &second_, tree_.get(), nullptr, nullptr, nullptr,
                            &records, nullptr);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brepA_{factory_};
  KyrTestBrep brepB_{factory_};
  KyrTestBrep::Solid a_ = brepA_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  KyrTestBrep::Solid b_ = brepB_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  const KyrMathBox common_{KyrMathPoint(1, 1, 1), KyrMathPoint(2, 2, 2)};
  KyrVqOrientedFaces first_;
  KyrVqOrientedFaces second_;
  std::unique_ptr<KyrMathTreeDim> tree_;
};

// The records of one surface intersection, deleted with the holder.
struct Records {
  KyrSubdArrayInterFaceFaceP array;
  ~Records() {
    for (int i = 0; i < array.GetCount(); ++i) delete array[i];
  }
};

// Shell against shell: the six records are computed, then relimited; the first intersection
// edge separated by its face is cut by the face's loops, past their clean-up of redundant
// confusion cuttings and the homogenisation of the edge's cuttings, up to the disconnection of
// its boundary, where the road stops. The lock is free and the caller's list holds no dead
// occurrence.
TEST_F(KyrVqShellSubdRoadTest, ShellAgainstShell_StopsAtTheBoundaryDisconnection) {
  KyrSubdArrayOccurenceP created;
  int done = 0;
  int remaining = 1;
  std::string text;
  InSession([&] {
    EXPECT_EQ(StopOf(
                  [&] {
                    A()->IntersectTopology(B(), nullptr, nullptr, &created, nullptr, &done,
                                           &remaining, KyrDiagNotDiagnosed, KyrDiagNotDiagnosed);
                  },
                  &text),
              kRoadEnd)
        << text;
  });
  for (int i = 0; i < created.GetCount(); ++i)
    EXPECT_TRUE(KyrSubdOccurence::IsLive(created[i])) << "no dead occurrence is left in the list";
  EXPECT_EQ(KyrMProcManager::GetMProcLockCount(), 0);
}

// The stage driver on the two boxes filled into their multi-volumes: the pairwise intersection
// reaches the shells' step and stops where it stops; the session is given back as it was.
TEST_F(KyrVqShellSubdRoadTest, IntersectTopologyMulti_StopsWhereTheShellStepStops) {
  KyrSubdMultiVolume first;
  KyrSubdMultiVolume second;
  KyrSubdArrayOccurenceP list;
  std::string text;
  InSession([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    parameters->_OperationType = KyrSubdOperationUnion;
    first.FillWithBody(brepA_.Body());
    second.FillWithBody(brepB_.Body());
    KyrSubdArrayOccurenceP* current = parameters->_CurrentOccurences;
    EXPECT_EQ(StopOf([&] { first.IntersectTopologyMulti(&second, &list, nullptr); }, &text),
              kRoadEnd)
        << text;
    EXPECT_EQ(parameters->_CurrentOccurences, current);
    EXPECT_EQ(KyrMProcManager::GetMProcLockCount(), 0);
  });
}

// A record that the surface step computed is relimited by the shell step, which runs it again:
// its engine objects are made once, so the second run makes nothing more and raises nothing.
TEST_F(KyrVqShellSubdRoadTest, ComputedRecord_IsNotComputedAgain) {
  Records records;
  InSession([&] {
    MakeRecords(records.array);
    ASSERT_EQ(records.array.GetCount(), 6);
    for (int r = 0; r < records.array.GetCount(); ++r) {
      KyrSubdInterFaceFace* record = records.array[r];
      ASSERT_NE(record->GetResults(), nullptr);
      const int made = record->GetResults()->GetCount();
      EXPECT_EQ(made, 1);
      record->Compute();
      EXPECT_EQ(record->GetResults()->GetCount(), made);
    }
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// The relimitation of a record whose session has no current occurrence list makes its own and
// runs the diagnostics of the pair on failure; a member not built yet met on the way must pass
// as it is, and not become another error.
TEST_F(KyrVqShellSubdRoadTest, Relimit_WithoutSessionList_LetsAMemberNotBuiltYetPass) {
  Records records;
  KyrSubdArrayOccurenceP pieces;
  std::string text;
  InSession([&] {
    MakeRecords(records.array);
    ASSERT_GT(records.array.GetCount(), 0);
    EXPECT_EQ(StopOf([&] { records.array[0]->Relimit(&pieces, nullptr); }, &text), kRoadEnd)
        << text;
  });
  ForgetOwedMembersMet();
}

// The same with the session's list: no diagnostics run, and the member passes too.
TEST_F(KyrVqShellSubdRoadTest, Relimit_WithSessionList_LetsAMemberNotBuiltYetPass) {
  Records records;
  KyrSubdArrayOccurenceP current;
  KyrSubdArrayOccurenceP pieces;
  std::string text;
  InSession(
      [&] {
        MakeRecords(records.array);
        ASSERT_GT(records.array.GetCount(), 0);
        EXPECT_EQ(StopOf([&] { records.array[0]->Relimit(&pieces, nullptr); }, &text), kRoadEnd)
            << text;
      },
      &current);
  ForgetOwedMembersMet();
}

}  // namespace
