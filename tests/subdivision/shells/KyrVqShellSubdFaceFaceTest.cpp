// The face/face intersection between the shells of two boxes and the relimitation of its
// results: arguments, the newest generation's run of face/face objects, its clean-up whatever
// happens, and its failure.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathTreeDim.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayOccurencePP.h"
#include "KyrSubdArrayInterFaceFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqShell_SubdSupport.h"
#include "KyrTopOpInError.h"

namespace {

using KyrSubdTest::NotYetBuiltMember;
using KyrTestModel::SubdCodeOf;

// The boxes A = [0, 2]^3 and B = [1, 3]^3, one body each on one factory, and a session with a
// configuration and A's body as container body.
class KyrVqShellSubdFaceFaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    a_ = first_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_ = second_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    shellA_ = a_.shells[0];
    shellB_ = b_.shells[0];
    shellA_->SetTouched(false);
    shellB_->SetTouched(false);
  }
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }
  ~KyrVqShellSubdFaceFaceTest() override {
    objects_.clear();
    configuration_->Release();
  }

  /// A face/face object of A's face `i` and B's face `j` (faces in the box order: z = lo, z = hi,
  /// y = lo, y = hi, x = lo, x = hi), owned by the fixture.
  KyrSubdInterFaceFace* Pair(int i, int j) {
    objects_.emplace_back(std::make_unique<KyrSubdInterFaceFace>(
        &factory_, configuration_, a_.faces[i]->GetSubdFace(), b_.faces[j]->GetSubdFace(), shellA_,
        shellB_));
    return objects_.back().get();
  }
  void InSession(const std::function<void(KyrSubdParameters*)>& body) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      parameters->_ContainerBody = first_.Body();
      try {
        body(parameters);
      } catch (...) {
        parameters->_ContainerBody = nullptr;
        throw;
      }
      parameters->_ContainerBody = nullptr;
    });
  }
  /// Whether every entry of `occurrences` is live.
  static bool AllLive(const KyrSubdArrayOccurenceP& occurrences) {
    for (int i = 0; i < occurrences.GetCount(); ++i)
      if (!KyrSubdOccurence::IsLive(occurrences[i])) return false;
    return true;
  }

  KyrGeoFactory factory_;
  KyrTestBrep first_{factory_};
  KyrTestBrep second_{factory_};
  KyrTestBrep::Solid a_;
  KyrTestBrep::Solid b_;
  KyrVqShell* shellA_ = nullptr;
  KyrVqShell* shellB_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  std::vector<std::unique_ptr<KyrSubdInterFaceFace>> objects_;
};

TEST_F(KyrVqShellSubdFaceFaceTest, Arguments_EveryGenerationRequiresItsArrays) {
  KyrSubdArrayOccurenceP occurrences;
  KyrSubdArrayInterFaceFaceP objects;
  KyrSubdArrayArrayOccurencePP groups;
  KyrMathTreeDim tree(3);
  KyrVqOrientedFaces* faces = const_cast<KyrVqOrientedFaces*>(&shellA_->GetOrientedFaces());
  KyrVqOrientedFaces* others = const_cast<KyrVqOrientedFaces*>(&shellB_->GetOrientedFaces());
  const std::vector<std::function<void()>> calls = {
      [&] { shellA_->RelimitGeometricIntersection2(nullptr, &objects, &occurrences, nullptr); },
      [&] { shellA_->RelimitGeometricIntersection2(shellB_, nullptr, &occurrences, nullptr); },
      [&] { shellA_->RelimitGeometricIntersection2(shellB_, &objects, nullptr, nullptr); },
      [&] { shellA_->RelimitGeometricIntersection(nullptr, &groups, &occurrences); },
      [&] { shellA_->RelimitGeometricIntersection(shellB_, nullptr, &occurrences); },
      [&] { shellA_->RelimitGeometricIntersection(shellB_, &groups, nullptr); },
      [&] {
        shellA_->SerializedInterAndRelimit(shellB_, nullptr, others, &tree, nullptr, nullptr,
                                           nullptr, &occurrences);
      },
      [&] {
        shellA_->SerializedInterAndRelimit(shellB_, faces, others, nullptr, nullptr, nullptr,
                                           nullptr, &occurrences);
      },
      [&] {
        shellA_->SerializedInterAndRelimit(shellB_, faces, others, &tree, nullptr, nullptr, nullptr,
                                           nullptr);
      },
      // A tree that does not hold one box per face of the other list.
      [&] {
        shellA_->SerializedInterAndRelimit(shellB_, faces, others, &tree, nullptr, nullptr, nullptr,
                                           &occurrences);
      },
  };
  InSession([&](KyrSubdParameters*) {
    for (size_t i = 0; i < calls.size(); ++i)
      EXPECT_EQ(SubdCodeOf(calls[i]), 0x2000du) << "call " << i;
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// Without objects nothing runs: the shells are touched only when the occurrence array holds
// something, and it never keeps a null entry.
TEST_F(KyrVqShellSubdFaceFaceTest, Relimit2_NoObjectTouchesOnlyAFilledArray) {
  KyrSubdArrayInterFaceFaceP objects;
  KyrSubdArrayOccurenceP occurrences;
  InSession([&](KyrSubdParameters*) {
    shellA_->RelimitGeometricIntersection2(shellB_, &objects, &occurrences, nullptr);
  });
  EXPECT_FALSE(shellA_->IsTouched());
  EXPECT_FALSE(shellB_->IsTouched());

  KyrSubdOccurence* face = a_.faces[0]->GetSubdFace();
  occurrences.Add(nullptr);
  occurrences.Add(face);
  InSession([&](KyrSubdParameters*) {
    shellA_->RelimitGeometricIntersection2(shellB_, &objects, &occurrences, nullptr);
  });
  EXPECT_TRUE(shellA_->IsTouched());
  EXPECT_TRUE(shellB_->IsTouched());
  ASSERT_EQ(occurrences.GetCount(), 1);
  EXPECT_EQ(occurrences[0], face);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A pair whose supports do not meet inside both faces (A's z = 0 against B's z = 3, parallel)
// gives nothing: no occurrence, shells untouched, surfaces unlocked.
TEST_F(KyrVqShellSubdFaceFaceTest, Relimit2_ParallelFacesGiveNothing) {
  KyrSubdArrayInterFaceFaceP objects;
  objects.Add(Pair(0, 1));
  KyrSubdArrayOccurenceP occurrences;
  InSession([&](KyrSubdParameters*) {
    shellA_->RelimitGeometricIntersection2(shellB_, &objects, &occurrences, nullptr);
  });
  EXPECT_EQ(occurrences.GetCount(), 0);
  EXPECT_FALSE(shellA_->IsTouched());
  EXPECT_FALSE(shellB_->IsTouched());
  EXPECT_EQ(a_.faces[0]->GetSubdFace()->GetSupportSurface()->GetLockCount(), 0);
  EXPECT_EQ(b_.faces[1]->GetSubdFace()->GetSupportSurface()->GetLockCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A's face x = 2 crosses B's face y = 1: the pair is computed and relimited, and the null
// object after it fails. The failure passes unchanged, the surfaces are unlocked, the
// occurrence array holds only live occurrences and the single inter-topology shells are
// dropped.
TEST_F(KyrVqShellSubdFaceFaceTest, Relimit2_FailureChecksTheRestAndPassesTheError) {
  KyrSubdInterFaceFace* crossing = Pair(5, 2);
  KyrSubdArrayInterFaceFaceP objects;
  objects.Add(crossing);
  objects.Add(nullptr);
  KyrSubdArrayOccurenceP occurrences;
  KyrVqShell* single1 = nullptr;
  KyrVqShell* single2 = nullptr;
  unsigned code = 0;
  KyrSubdArrayOccurenceP pending;
  InSession([&](KyrSubdParameters* parameters) {
    parameters->SetSingleInterTopoShells(shellA_, shellB_);
    parameters->_CurrentOccurences = &pending;
    code = SubdCodeOf(
        [&] { shellA_->RelimitGeometricIntersection2(shellB_, &objects, &occurrences, nullptr); });
    parameters->_CurrentOccurences = nullptr;
    parameters->GetSingleInterTopoShells(single1, single2);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(code, 0x2000du) << "the null object";
  EXPECT_EQ(crossing->GetStatus(), 1) << "the pair was computed";
  EXPECT_EQ(crossing->GetCurveCount(), 1);
  EXPECT_EQ(a_.faces[5]->GetSubdFace()->GetSupportSurface()->GetLockCount(), 0);
  EXPECT_EQ(b_.faces[2]->GetSubdFace()->GetSupportSurface()->GetLockCount(), 0);
  EXPECT_TRUE(AllLive(occurrences));
  EXPECT_EQ(single1, nullptr);
  EXPECT_EQ(single2, nullptr);
  ForgetOwedMembersMet();

  // With a restriction by attributes at the newest level the single shells stay.
  KyrSubdInterTopoRestriction restriction;
  restriction._AttributeKey = 7;
  KyrSubdArrayInterFaceFaceP again;
  again.Add(Pair(5, 2));
  InSession([&](KyrSubdParameters* parameters) {
    parameters->SetSingleInterTopoShells(shellA_, shellB_);
    parameters->_InterTopoRestriction = &restriction;
    NotYetBuiltMember(
        [&] { shellA_->RelimitGeometricIntersection2(shellB_, &again, &occurrences, nullptr); });
    parameters->_InterTopoRestriction = nullptr;
    parameters->GetSingleInterTopoShells(single1, single2);
  });
  EXPECT_EQ(single1, shellA_);
  EXPECT_EQ(single2, shellB_);
  ForgetOwedMembersMet();
}

// A null object is refused before anything runs on it.
TEST_F(KyrVqShellSubdFaceFaceTest, Relimit2_NullObjectRaises) {
  KyrSubdArrayInterFaceFaceP objects;
  objects.Add(nullptr);
  KyrSubdArrayOccurenceP occurrences;
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(SubdCodeOf([&] {
                shellA_->RelimitGeometricIntersection2(shellB_, &objects, &occurrences, nullptr);
              }),
              0x2000du);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// The middle generation, group by group: an empty group relimits nothing, and what the call
// lent the session for a group (garbage collector, watched array) goes back, also on failure.
TEST_F(KyrVqShellSubdFaceFaceTest, Relimit1_EmptyGroupsLeaveNothingLent) {
  KyrSubdArrayOccurenceP empty;
  KyrSubdArrayArrayOccurencePP groups;
  groups.Add(&empty);
  groups.Add(&empty);
  KyrSubdArrayOccurenceP occurrences;
  InSession([&](KyrSubdParameters* parameters) {
    shellA_->RelimitGeometricIntersection(shellB_, &groups, &occurrences);
    EXPECT_EQ(parameters->_GarbageCollector, nullptr);
    EXPECT_EQ(parameters->_TestOccurences, nullptr);
    groups.Add(nullptr);
    EXPECT_EQ(
        SubdCodeOf([&] { shellA_->RelimitGeometricIntersection(shellB_, &groups, &occurrences); }),
        0x2000du);
    EXPECT_EQ(parameters->_GarbageCollector, nullptr);
    EXPECT_EQ(parameters->_TestOccurences, nullptr);
  });
  EXPECT_EQ(occurrences.GetCount(), 0);
  EXPECT_FALSE(shellA_->IsTouched());
  EXPECT_FALSE(shellB_->IsTouched());
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two groups of geometric results (those of two crossing pairs, each result on B's face and
// its twin on A's) are relimited, and the null group after them fails. The error passes, the
// results of both groups, relimited already, stay in their faces, the surfaces are unlocked,
// nothing lent stays in the session and the single inter-topology shells are dropped.
TEST_F(KyrVqShellSubdFaceFaceTest, Relimit1_FailureAfterTheGroupsKeepsTheirRelimitedResults) {
  KyrSubdInterFaceFace* pair1 = Pair(5, 2);
  KyrSubdInterFaceFace* pair2 = Pair(3, 4);
  KyrSubdArrayOccurenceP occurrences;
  KyrSubdArrayArrayOccurencePP groups;
  unsigned code = 0;
  KyrVqShell* single1 = nullptr;
  KyrVqShell* single2 = nullptr;
  InSession([&](KyrSubdParameters* parameters) {
    pair1->Compute();
    pair2->Compute();
    ASSERT_NE(pair1->GetResults(), nullptr);
    ASSERT_NE(pair2->GetResults(), nullptr);
    ASSERT_EQ(pair1->GetResults()->GetCount(), 1);
    ASSERT_EQ(pair2->GetResults()->GetCount(), 1);
    groups.Add(pair1->GetResults());
    groups.Add(pair2->GetResults());
    // The older road's results lie in the contents of their faces.
    for (KyrSubdInterFaceFace* pair : {pair1, pair2}) {
      KyrSubdOccurence* result = (*pair->GetResults())[0];
      pair->GetFace2()->LinkLowerDimContent(result, 0);
      pair->GetFace1()->LinkLowerDimContent(result->RetrieveIntersector(), 0);
      ASSERT_EQ(result->GetContainer(), pair->GetFace2());
    }
    groups.Add(nullptr);
    code = SubdCodeOf(
        [&] { shellA_->RelimitGeometricIntersection(shellB_, &groups, &occurrences); });
    EXPECT_EQ(parameters->_GarbageCollector, nullptr);
    EXPECT_EQ(parameters->_TestOccurences, nullptr);
    parameters->GetSingleInterTopoShells(single1, single2);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(code, 0x2000du) << "the null group";
  for (KyrSubdInterFaceFace* pair : {pair1, pair2}) {
    KyrSubdOccurence* result = (*pair->GetResults())[0];
    KyrSubdOccurence* twin = result->RetrieveIntersector();
    ASSERT_NE(twin, nullptr);
    const std::vector<std::pair<KyrSubdFace*, KyrSubdOccurence*>> uses = {
        {pair->GetFace2(), result}, {pair->GetFace1(), twin}};
    for (const auto& [face, content] : uses) {
      KyrSubdArrayOccurenceP* contents = face->GetLowerDimContents();
      EXPECT_TRUE(contents && contents->Find(content) >= 0)
          << "a relimited result is kept in its face";
    }
  }
  EXPECT_EQ(a_.faces[5]->GetSubdFace()->GetSupportSurface()->GetLockCount(), 0);
  EXPECT_EQ(b_.faces[2]->GetSubdFace()->GetSupportSurface()->GetLockCount(), 0);
  EXPECT_TRUE(AllLive(occurrences));
  EXPECT_EQ(single1, nullptr);
  EXPECT_EQ(single2, nullptr);
  ForgetOwedMembersMet();
}

// An engine face whose connection query is a member not built yet; the support surface is that
// of a face of the fixture.
class KyrOwedConnectionFace : public KyrSubdFaceSurface {
 public:
  using KyrSubdFaceSurface::KyrSubdFaceSurface;
  KyrSubdBoolean IsConnectedTo(KyrSubdOccurence*, KyrSubdArrayVqCellP*) override {
    KYR_NOT_YET_BUILT("KyrOwedConnectionFace::IsConnectedTo");
  }
};

// A group that fails on its second entry, after its faces were found: the checks of the
// failure query the connection of those faces. A member not built yet met there goes on in
// place of the group's own error, and the relimitation still gives back what it lent and
// leaves the group's results out of their faces.
TEST_F(KyrVqShellSubdFaceFaceTest, Relimit1_AMemberOwedByTheFailureChecksGoesOn) {
  KyrSubdInterFaceFace* pair = Pair(5, 2);
  KyrSubdArrayOccurenceP occurrences;
  KyrSubdArrayArrayOccurencePP groups;
  KyrSubdArrayOccurenceP group;
  auto* owed = new KyrOwedConnectionFace(pair->GetFace2()->GetSupportSurface());
  bool notYetBuilt = false;
  std::string member;
  InSession([&](KyrSubdParameters* parameters) {
    pair->Compute();
    ASSERT_NE(pair->GetResults(), nullptr);
    ASSERT_EQ(pair->GetResults()->GetCount(), 1);
    KyrSubdOccurence* result = (*pair->GetResults())[0];
    owed->LinkLowerDimContent(result, 0);
    pair->GetFace1()->LinkLowerDimContent(result->RetrieveIntersector(), 0);
    group.Add(result);
    group.Add(nullptr);
    groups.Add(&group);
    try {
      shellA_->RelimitGeometricIntersection(shellB_, &groups, &occurrences);
    } catch (const KyrError& error) {
      notYetBuilt = KyrTopObjInternalError::IsNotYetBuilt(error);
      if (!error.GetParameters().empty()) member = error.GetParameters().front();
    }
    EXPECT_EQ(parameters->_GarbageCollector, nullptr);
    EXPECT_EQ(parameters->_TestOccurences, nullptr);
    EXPECT_EQ(result->GetContainer(), nullptr) << "the failing group's result left its face";
  });
  EXPECT_TRUE(notYetBuilt) << "the group's own error hid the member owed";
  EXPECT_EQ(member, "KyrOwedConnectionFace::IsConnectedTo");
  EXPECT_EQ(owed->GetLowerDimContents() ? owed->GetLowerDimContents()->GetCount() : 0, 0);
  EXPECT_EQ(a_.faces[5]->GetSubdFace()->GetSupportSurface()->GetLockCount(), 0);
  EXPECT_EQ(b_.faces[2]->GetSubdFace()->GetSupportSurface()->GetLockCount(), 0);
  delete owed;
  ForgetOwedMembersMet();
}

// The input error of a failed pair copies both faces into standalone bodies, one per location
// list. An engine face with no model face gives no copy: where both copies are required that is
// the engine's internal error, elsewhere its list stays empty.
TEST_F(KyrVqShellSubdFaceFaceTest, FaceFaceFailure_BothCopiesOrTheInternalError) {
  KyrSubdFace* real1 = a_.faces[5]->GetSubdFace();
  KyrSubdFace* real2 = b_.faces[2]->GetSubdFace();
  auto* bare = new KyrSubdFaceSurface(real2->GetSupportSurface());
  InSession([&](KyrSubdParameters*) {
    std::unique_ptr<KyrTopOpInError> made = KyrVqShellFaceFaceFailure(real1, real2, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(std::string(made->GetMessageId()), "TopObInBoolFaceFaceFailed_ERR_4508");
    EXPECT_EQ(made->GetDiagnosisList().Size(), 1);

    for (bool bareFirst : {true, false}) {
      SCOPED_TRACE(bareFirst);
      KyrSubdFace* face1 = bareFirst ? bare : real1;
      KyrSubdFace* face2 = bareFirst ? real2 : bare;
      EXPECT_EQ(SubdCodeOf([&] { KyrVqShellFaceFaceFailure(face1, face2, true); }), 0x2000du);
      std::unique_ptr<KyrTopOpInError> lenient;
      EXPECT_EQ(SubdCodeOf([&] { lenient = KyrVqShellFaceFaceFailure(face1, face2); }), 0u);
      ASSERT_NE(lenient, nullptr);
      EXPECT_EQ(lenient->GetDiagnosisList().Size(), 1);
    }
  });
  delete bare;
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
