// The topology intersection of two crossing boxes A = [0, 2]^3 and B = [1, 3]^3, driven through
// the shells' own step and through the stage driver of two multi-volumes: what the steps on
// the way give back, up to the stage's TRUE answer. Also a fault met on the road: a face/face
// record computed twice.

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
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqFace.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

namespace {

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

  // Each edge of A or B that the hexagon of the intersection crosses carries one cutting on
  // every one of its engine occurrences.
  void ExpectCrossedEdgesCutOnce() {
    struct Crossed {
      KyrTestBrep* brep;
      KyrMathPoint from;
      KyrMathPoint to;
    };
    const Crossed crossed[] = {
        {&brepA_, {2, 0, 2}, {2, 2, 2}}, {&brepA_, {0, 2, 2}, {2, 2, 2}},
        {&brepA_, {2, 2, 0}, {2, 2, 2}}, {&brepB_, {1, 1, 1}, {3, 1, 1}},
        {&brepB_, {1, 1, 1}, {1, 1, 3}}, {&brepB_, {1, 1, 1}, {1, 3, 1}},
    };
    for (const Crossed& row : crossed) {
      KyrVqEdge* edge = row.brep->Edge(row.from, row.to);
      SCOPED_TRACE(testing::Message()
                   << (row.brep == &brepA_ ? "A " : "B ") << row.from.GetX() << ","
                   << row.from.GetY() << "," << row.from.GetZ() << " to " << row.to.GetX() << ","
                   << row.to.GetY() << "," << row.to.GetZ());
      ASSERT_GT(edge->GetSubdEdgesCount(), 0);
      for (int i = 0; i < edge->GetSubdEdgesCount(); ++i)
        EXPECT_EQ(edge->GetSubdEdges()[i]->GetLowerDimContentsCount(), 1) << "occurrence " << i;
    }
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

// Shell against shell: the six records are computed and relimited; every intersection edge,
// separated by the loops of its face, is disconnected at its ends, where it meets the faces'
// edges: six twin pairs are made, and each edge of A or B that the hexagon crosses carries one
// cutting on every occurrence. The lock is free and the caller's list holds no dead
// occurrence. The report of both shells then couples the faces the intersection met, under the
// criterion the multi-volume driver installs: it stops at the criterion's face test, owed by
// the vertex step, before any missing treatment writes the out-flags.
TEST_F(KyrVqShellSubdRoadTest, ShellAgainstShell_GivesSixPairsCuttingTheCrossedEdges) {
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
              "")
        << text;
  });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(created.GetCount(), 12);
  for (int i = 0; i < created.GetCount(); ++i) {
    ASSERT_TRUE(KyrSubdOccurence::IsLive(created[i])) << "no dead occurrence is left in the list";
    EXPECT_EQ(created[i]->IsIE(), KyrSubdBooleanTrue);
    EXPECT_NE(created.Find(created[i]->RetrieveIntersector()), -1) << "both of a pair are made";
  }
  EXPECT_TRUE(A()->IsTouched());
  EXPECT_TRUE(B()->IsTouched());
  EXPECT_EQ(KyrMProcManager::GetMProcLockCount(), 0);

  // The out-flags are written only when a missing treatment runs.
  unsigned char danglingA = 0;
  unsigned char danglingB = 0;
  InSession([&] {
    KyrSubdSession::GetParameters()->_CouplingCriterion =
        &KyrSubdIntersectionVertex::AreCompatibleForCoupling;
    EXPECT_EQ(StopOf(
                  [&] {
                    A()->ReportAndMissing(&created, nullptr, &danglingA);
                    B()->ReportAndMissing(&created, nullptr, &danglingB);
                  },
                  &text),
              "KyrSubdIntersectionVertex::AreCompatibleForCoupling")
        << text;
  });
  EXPECT_EQ(danglingA, 0);
  EXPECT_EQ(danglingB, 0);
  ExpectCrossedEdgesCutOnce();
}

// The stage driver on the two boxes filled into their multi-volumes: the shells' step makes the
// six twin pairs and cuts the crossed edges once on every occurrence; the report then couples
// the faces the intersection met and stops at the coupling criterion's face test, owed by the
// vertex step. The session's list is given back and the lock is free.
TEST_F(KyrVqShellSubdRoadTest, IntersectTopologyMulti_CouplesTheMetFacesUnderTheDriversCriterion) {
  KyrSubdMultiVolume first;
  KyrSubdMultiVolume second;
  KyrSubdArrayOccurenceP list;
  std::string text;
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  InSession([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    parameters->_OperationType = KyrSubdOperationUnion;
    first.FillWithBody(brepA_.Body());
    second.FillWithBody(brepB_.Body());
    KyrSubdArrayOccurenceP* current = parameters->_CurrentOccurences;
    EXPECT_EQ(StopOf([&] { answer = first.IntersectTopologyMulti(&second, &list, nullptr); },
                     &text),
              "KyrSubdIntersectionVertex::AreCompatibleForCoupling")
        << text;
    EXPECT_EQ(parameters->_CouplingCriterion, &KyrSubdIntersectionVertex::AreCompatibleForCoupling)
        << "the driver installs the criterion of the vertices' coupling";
    EXPECT_EQ(parameters->_CurrentOccurences, current);
    EXPECT_EQ(KyrMProcManager::GetMProcLockCount(), 0);
  });
  EXPECT_EQ(answer, KyrSubdBooleanUnset) << "the stop leaves no answer";
  ExpectCrossedEdgesCutOnce();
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

// The relimitation of one record, the intersection edge on A's face x = 2 and its twin on B's
// face y = 1: separated by the loops of its face, each is disconnected at its ends, where it
// meets the faces' edges, and stays whole. Without a current occurrence list of the session's,
// the record makes its own for the call and gives it back.
TEST_F(KyrVqShellSubdRoadTest, Relimit_WithoutSessionList_KeepsThePairWhole) {
  Records records;
  KyrSubdArrayOccurenceP pieces;
  std::string text;
  InSession([&] {
    MakeRecords(records.array);
    ASSERT_GT(records.array.GetCount(), 0);
    EXPECT_EQ(StopOf([&] { records.array[0]->Relimit(&pieces, nullptr); }, &text), "") << text;
    EXPECT_EQ(KyrSubdSession::GetParameters()->_CurrentOccurences, nullptr);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(pieces.GetCount(), 1);
  EXPECT_EQ(pieces[0]->IsIE(), KyrSubdBooleanTrue);
}

// The same with the session's list, which receives the kept edge and its twin.
TEST_F(KyrVqShellSubdRoadTest, Relimit_WithSessionList_KeepsThePairWhole) {
  Records records;
  KyrSubdArrayOccurenceP current;
  KyrSubdArrayOccurenceP pieces;
  std::string text;
  InSession(
      [&] {
        MakeRecords(records.array);
        ASSERT_GT(records.array.GetCount(), 0);
        EXPECT_EQ(StopOf([&] { records.array[0]->Relimit(&pieces, nullptr); }, &text), "")
            << text;
      },
      &current);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(pieces.GetCount(), 1);
  ASSERT_EQ(current.GetCount(), 2) << "the kept edge and its twin wait in the session's list";
  EXPECT_NE(current.Find(pieces[0]), -1);
  EXPECT_NE(current.Find(pieces[0]->RetrieveIntersector()), -1);
}

}  // namespace
