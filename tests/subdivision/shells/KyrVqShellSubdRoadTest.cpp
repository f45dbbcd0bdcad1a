// The topology intersection of two crossing boxes A = [0, 2]^3 and B = [1, 3]^3, driven through
// the shells' own step and through the stage driver of two multi-volumes: what the steps on
// the way give back, up to the stage's TRUE answer. Also a fault met on the road: a face/face
// record computed twice.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <vector>
#include <string>

#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectFilteringTools.h"
#include "KyrMProcManager.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathTreeDim.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxAttrId.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayInterFaceFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrVqFace.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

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
    ChooseFaces();
    A()->IntersectSurfaces2(B(), &first_, &second_, tree_.get(), nullptr, nullptr, nullptr,
                            &records, nullptr);
  }
  // The faces of both boxes that meet the common box [1, 2]^3, and the tree of B's.
  void ChooseFaces() {
    for (const KyrTestBrep::Solid* solid : {&a_, &b_}) {
      KyrVqOrientedFaces& chosen = solid == &a_ ? first_ : second_;
      const KyrVqOrientedFaces& faces = solid->shells[0]->GetOrientedFaces();
      for (int i = 0; i < faces.Size(); ++i)
        if (faces[i]->Get3DBoundingBox()->Intersects(common_, 0.0)) chosen.Add(faces[i], 1);
    }
    tree_ = std::make_unique<KyrMathTreeDim>(3, second_.Size());
    for (int i = 0; i < second_.Size(); ++i) tree_->AddBox(*second_[i]->Get3DBoundingBox());
    tree_->Build(0.0);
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
// criterion the multi-volume driver installs, and runs through without a missing treatment
// writing the out-flags.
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
              "")
        << text;
  });
  EXPECT_EQ(danglingA, 0);
  EXPECT_EQ(danglingB, 0);
  ExpectCrossedEdgesCutOnce();
}

// The stage driver on the two boxes filled into their multi-volumes: the shells' step makes the
// six twin pairs and cuts the crossed edges once on every occurrence; the report then couples
// the faces the intersection met under the coupling criterion, depositing the stand-ins that are
// no intersection vertices, and runs through: the boxes meet. The session's list is given back
// and the lock is free.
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
              "")
        << text;
    EXPECT_EQ(parameters->_CouplingCriterion, &KyrSubdIntersectionVertex::AreCompatibleForCoupling)
        << "the driver installs the criterion of the vertices' coupling";
    EXPECT_EQ(parameters->_CurrentOccurences, current);
    EXPECT_EQ(KyrMProcManager::GetMProcLockCount(), 0);
  });
  EXPECT_EQ(answer, KyrSubdBooleanTrue) << "the boxes meet";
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

// The oldest generation of the face/face intersection, chosen below the parallelised level of
// "Orx_Versionning_Intersection_4Aretes": the configuration of the running session takes it.
void TakeOldestGeneration() {
  KyrSubdSession::GetParameters()->_SoftwareConfiguration->SetOrxLevel(
      "Orx_Versionning_Intersection_4Aretes", KyrOrxVersionLevel_Parallelized_InterTopo - 1);
}

// A face-pair filter that counts its calls and answers `filterAnswer`; the faces it is given
// must be public interfaces of model faces.
int filterAnswer = 0;
int filterCalls = 0;
int CountingFilter(KyrCell* first, KyrCell* second) {
  ++filterCalls;
  EXPECT_NE(first, nullptr);
  EXPECT_NE(second, nullptr);
  return filterAnswer;
}

// The oldest generation pairs the faces through the box tree and intersects and relimits each
// pair in turn: the same six twin pairs as the newest one, each face that gave an edge marked
// to be coupled (A's x = 2, y = 2, z = 2 and B's x = 1, y = 1, z = 1, no other), both shells
// touched and the lock free. The filter of the restriction is asked once per pair whose boxes
// meet (six of the nine) and lets them all through. The report and the missing intersections
// then cut each crossed edge once on every occurrence.
TEST_F(KyrVqShellSubdRoadTest, OldestGeneration_GivesTheSixPairsAndCouplesTheirFaces) {
  KyrSubdArrayOccurenceP created;
  int done = 0;
  int remaining = 1;
  std::string text;
  KyrSubdInterTopoRestriction restriction;
  restriction._Filter = &CountingFilter;
  filterAnswer = 1;
  filterCalls = 0;
  InSession([&] {
    TakeOldestGeneration();
    KyrSubdSession::GetParameters()->_InterTopoRestriction = &restriction;
    EXPECT_EQ(StopOf(
                  [&] {
                    A()->IntersectTopology(B(), nullptr, nullptr, &created, nullptr, &done,
                                           &remaining, KyrDiagNotDiagnosed, KyrDiagNotDiagnosed);
                  },
                  &text),
              "")
        << text;
    KyrSubdSession::GetParameters()->_InterTopoRestriction = nullptr;
    EXPECT_EQ(KyrSubdSession::GetParameters()->_TestOccurences, nullptr);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(filterCalls, 6);
  // One intersection edge per pair in the list, its twin across on the other face.
  ASSERT_EQ(created.GetCount(), 6);
  for (int i = 0; i < created.GetCount(); ++i) {
    ASSERT_TRUE(KyrSubdOccurence::IsLive(created[i]));
    EXPECT_EQ(created[i]->IsIE(), KyrSubdBooleanTrue);
    KyrSubdOccurence* twin = created[i]->RetrieveIntersector();
    ASSERT_TRUE(KyrSubdOccurence::IsLive(twin));
    EXPECT_EQ(twin->IsIE(), KyrSubdBooleanTrue);
    bool onA = false;
    for (KyrVqFace* face : a_.faces)
      onA = onA || created[i]->GetContainer() == face->GetSubdFace();
    EXPECT_TRUE(onA) << "the edge lies on A's face";
  }
  EXPECT_TRUE(A()->IsTouched());
  EXPECT_TRUE(B()->IsTouched());
  EXPECT_EQ(KyrMProcManager::GetMProcLockCount(), 0);
  // Faces in the box order: z = lo, z = hi, y = lo, y = hi, x = lo, x = hi.
  for (int f = 0; f < 6; ++f) {
    const bool high = f % 2 == 1;
    EXPECT_EQ(a_.faces[f]->GetSubdFace()->GetIntersected(),
              high ? 1 : 0)
        << "A's face " << f;
    EXPECT_EQ(b_.faces[f]->GetSubdFace()->GetIntersected(),
              high ? 0 : 1)
        << "B's face " << f;
  }

  ExpectCrossedEdgesCutOnce();

  // The faces to be coupled take the report of their bounding edges under the vertices'
  // coupling criterion, stand-ins that are no intersection vertices deposited, and it runs
  // through.
  unsigned char dangling = 2;
  InSession([&] {
    TakeOldestGeneration();
    KyrSubdSession::GetParameters()->_CouplingCriterion =
        &KyrSubdIntersectionVertex::AreCompatibleForCoupling;
    EXPECT_EQ(StopOf([&] { A()->ReportAndMissing(&created, nullptr, &dangling); }),
              "");
  });
  ForgetOwedMembersMet();
}

// Pairs that the filter of the restriction keeps out (any answer but 0 or 1) are not
// intersected: nothing is made, no face is to be coupled and both shells stay untouched.
TEST_F(KyrVqShellSubdRoadTest, OldestGeneration_FilteredOutPairsMakeNothing) {
  KyrSubdInterTopoRestriction restriction;
  restriction._Filter = &CountingFilter;
  for (int answer : {2, -1}) {
    SCOPED_TRACE(answer);
    filterAnswer = answer;
    filterCalls = 0;
    KyrSubdArrayOccurenceP created;
    InSession([&] {
      TakeOldestGeneration();
      KyrSubdSession::GetParameters()->_InterTopoRestriction = &restriction;
      EXPECT_EQ(StopOf([&] {
                  A()->IntersectTopology(B(), nullptr, nullptr, &created, nullptr, nullptr,
                                         nullptr, KyrDiagNotDiagnosed, KyrDiagNotDiagnosed);
                }),
                "");
      KyrSubdSession::GetParameters()->_InterTopoRestriction = nullptr;
    });
    EXPECT_EQ(filterCalls, 6);
    EXPECT_EQ(created.GetCount(), 0);
    EXPECT_FALSE(A()->IsTouched());
    EXPECT_FALSE(B()->IsTouched());
    for (KyrVqFace* face : a_.faces)
      EXPECT_EQ(face->GetSubdFace()->GetIntersected(), 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Restricted by attributes, a face of one shell takes part when the other operand has no contact
// set or when the face carries the key's attribute. The filtering tools set each operand's
// contact and mark its listed faces; a row may also mark B's face y = 1 by hand. Faces in the box
// order: z = lo, z = hi, y = lo, y = hi, x = lo, x = hi; the six pairs that meet are A's high
// faces against B's low faces, less the parallel ones.
struct AttributeRestrictionRow {
  const char* name;
  bool contactOnA;    // A's face x = 2 listed as A's contact face
  bool contactOnB;    // B's face y = 1 listed as B's contact face
  bool markBByHand;   // B's face y = 1 carries the attribute without B's contact
  int created;        // intersection edges made
  bool sameSupport = false;  // the session's same-support mode: no pair of A and B shares a plane
};
void PrintTo(const AttributeRestrictionRow& row, std::ostream* os) { *os << row.name; }
class KyrVqShellAttributeRestrictionTest
    : public KyrVqShellSubdRoadTest,
      public ::testing::WithParamInterface<AttributeRestrictionRow> {};

INSTANTIATE_TEST_SUITE_P(
    Contacts, KyrVqShellAttributeRestrictionTest,
    ::testing::Values(AttributeRestrictionRow{"NoContact", false, false, false, 6},
                      AttributeRestrictionRow{"ContactOnAOnly", true, false, false, 0},
                      AttributeRestrictionRow{"ContactOnAWithBMarked", true, false, true, 2},
                      AttributeRestrictionRow{"ContactOnBoth", true, true, false, 1},
                      AttributeRestrictionRow{"SameSupportNoContact", false, false, false, 0, true},
                      AttributeRestrictionRow{"SameSupportContactOnBoth", true, true, false, 0,
                                              true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(KyrVqShellAttributeRestrictionTest, OldestGeneration_FollowsTheOperandContacts) {
  const AttributeRestrictionRow& row = GetParam();
  KyrIntersectFilteringTools tools(brepA_.BodyItf(), brepB_.BodyItf());
  auto* faceOfA = static_cast<KyrFace*>(a_.faces[5]->GetInterface());
  auto* faceOfB = static_cast<KyrFace*>(b_.faces[2]->GetInterface());
  KyrListPtrKyrFace listA, listB;
  listA.Append(faceOfA);
  listB.Append(faceOfB);
  if (row.contactOnA) tools.SetContactFacesForUnion(brepA_.BodyItf(), listA);
  if (row.contactOnB) tools.SetContactFacesForUnion(brepB_.BodyItf(), listB);
  KyrSubdInterTopoRestriction restriction;
  restriction._AttributeKey = tools.GetContactAttributeKey() != 0
                                  ? static_cast<int>(tools.GetContactAttributeKey())
                                  : KyrGiveUniqueAttributeKey();
  const int64_t mark = 1;
  if (row.markBByHand) faceOfB->PutAttribute(restriction._AttributeKey, &mark, 8);

  KyrSubdArrayOccurenceP created;
  InSession([&] {
    TakeOldestGeneration();
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    parameters->_InterTopoRestriction = &restriction;
    parameters->_FilteringTools = &tools;
    parameters->_SameSupportMode = row.sameSupport ? 1 : 0;
    const std::string stop = StopOf([&] {
      A()->IntersectTopology(B(), nullptr, nullptr, &created, nullptr, nullptr, nullptr,
                             KyrDiagNotDiagnosed, KyrDiagNotDiagnosed);
    });
    parameters->_SameSupportMode = 0;
    parameters->_FilteringTools = nullptr;
    parameters->_InterTopoRestriction = nullptr;
    EXPECT_EQ(stop, "");
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(created.GetCount(), row.created);
  EXPECT_EQ(A()->IsTouched(), row.created > 0);
  if (row.contactOnB && !row.sameSupport) {
    EXPECT_EQ(a_.faces[5]->GetSubdFace()->GetIntersected(), 1);
    EXPECT_EQ(b_.faces[2]->GetSubdFace()->GetIntersected(), 1);
    EXPECT_EQ(a_.faces[1]->GetSubdFace()->GetIntersected(), 0) << "A's z = 2 carries nothing";
  }
}

// The existence test stops at the first pair that makes something and answers 1, and takes
// back what it made with its touched marks; the session's watched array is given back, the
// caller's array holds nothing of it (what went is deleted at once outside a collecting
// session) and the lock is free.
TEST_F(KyrVqShellSubdRoadTest, OldestGeneration_ExistenceTestTakesBackWhatItMade) {
  KyrSubdArrayOccurenceP created;
  int found = 0;
  InSession([&] {
    TakeOldestGeneration();
    EXPECT_EQ(StopOf([&] {
                A()->IntersectTopology(B(), nullptr, nullptr, &created, &found, nullptr, nullptr,
                                       KyrDiagNotDiagnosed, KyrDiagNotDiagnosed);
              }),
              "");
    EXPECT_EQ(KyrSubdSession::GetParameters()->_TestOccurences, nullptr);
  });
  EXPECT_EQ(found, 1);
  EXPECT_EQ(created.GetCount(), 0) << "what the first meeting made is taken back";
  EXPECT_EQ(KyrMProcManager::GetMProcLockCount(), 0);
}

// A pair whose work fails (here its filter raises the engine's internal error) becomes the
// input error "TopObInBoolFaceFaceFailed_ERR_4508" with one diagnosis on copies of the two faces;
// nothing is made, both shells stay untouched and the session's watched array is as before.
int FailingFilter(KyrCell*, KyrCell*) { KyrSubdBlockThrowInternalError(); }

TEST_F(KyrVqShellSubdRoadTest, OldestGeneration_AFailedPairNamesItsTwoFaces) {
  KyrSubdInterTopoRestriction restriction;
  restriction._Filter = &FailingFilter;
  KyrSubdArrayOccurenceP created;
  std::string messageId;
  int diagnoses = 0;
  InSession([&] {
    TakeOldestGeneration();
    KyrSubdSession::GetParameters()->_InterTopoRestriction = &restriction;
    try {
      A()->IntersectTopology(B(), nullptr, nullptr, &created, nullptr, nullptr, nullptr,
                             KyrDiagNotDiagnosed, KyrDiagNotDiagnosed);
    } catch (const KyrTopOpInError& error) {
      messageId = error.GetMessageId();
      diagnoses = error.GetDiagnosisList().Size();
    }
    KyrSubdSession::GetParameters()->_InterTopoRestriction = nullptr;
    EXPECT_EQ(KyrSubdSession::GetParameters()->_TestOccurences, nullptr);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(messageId, "TopObInBoolFaceFaceFailed_ERR_4508");
  EXPECT_EQ(diagnoses, 1);
  EXPECT_EQ(created.GetCount(), 0);
  EXPECT_FALSE(A()->IsTouched());
  EXPECT_FALSE(B()->IsTouched());
  EXPECT_EQ(KyrMProcManager::GetMProcLockCount(), 0);
}

// A face of this shell whose box is not finite meets no face of the other shell: with A's face
// x = 2 so, the oldest generation makes the four edges of the other two faces only.
TEST_F(KyrVqShellSubdRoadTest, OldestGeneration_AFaceWithANonFiniteBoxMeetsNothing) {
  ChooseFaces();
  KyrVqFace* face = a_.faces[5];
  auto* box = const_cast<KyrMathBox*>(face->Get3DBoundingBox());
  const KyrMathBox kept = *box;
  *box = KyrMathBox(KyrMathPoint(-std::numeric_limits<double>::infinity(), 0, 0),
                    KyrMathPoint(2, 2, 2));
  KyrSubdArrayOccurenceP created;
  std::string text;
  InSession([&] {
    EXPECT_EQ(StopOf(
                  [&] {
                    A()->SerializedInterAndRelimit(B(), &first_, &second_, tree_.get(), nullptr,
                                                   nullptr, nullptr, &created);
                  },
                  &text),
              "")
        << text;
  });
  *box = kept;
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(created.GetCount(), 4);
  for (int i = 0; i < created.GetCount(); ++i)
    EXPECT_NE(created[i]->GetContainer(), face->GetSubdFace());
  EXPECT_EQ(face->GetSubdFace()->GetIntersected(), 0);
}

// A face met on both sides of a pair is an invalid model: internal error 0x20001, and the
// session's watched array and the lock are as before.
TEST_F(KyrVqShellSubdRoadTest, OldestGeneration_AFaceOnBothSidesIsAnInvalidModel) {
  KyrVqOrientedFaces& faces = const_cast<KyrVqOrientedFaces&>(A()->GetOrientedFaces());
  KyrMathTreeDim tree(3, faces.Size());
  for (int i = 0; i < faces.Size(); ++i) tree.AddBox(*faces[i]->Get3DBoundingBox());
  tree.Build(0.0);
  KyrSubdArrayOccurenceP created;
  for (int* found : {static_cast<int*>(nullptr), &filterCalls}) {
    SCOPED_TRACE(found ? "existence test" : "intersection");
    InSession([&] {
      EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
                  A()->SerializedInterAndRelimit(B(), &faces, &faces, &tree, nullptr, nullptr,
                                                 found, &created);
                }),
                0x20001u);
      EXPECT_EQ(KyrSubdSession::GetParameters()->_TestOccurences, nullptr);
    });
  }
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(created.GetCount(), 0);
}

// The ends at (2, 1, 1), where B's edge {y = 1, z = 1} pierces A's face x = 2, of the two
// intersection edges on that face: neither has a vertex on a face edge.
std::vector<KyrSubdBoundingVertex*> PiercingEnds(KyrSubdArrayOccurenceP& created,
                                                 KyrSubdOccurence* face) {
  std::vector<KyrSubdBoundingVertex*> ends;
  for (int i = 0; i < created.GetCount(); ++i) {
    auto* edge = static_cast<KyrSubdEdge*>(created[i]);
    if (edge->GetContainer() != face) continue;
    for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()}) {
      KyrMathPoint p;
      if (end->GetMathPoint(p) == nullptr &&
          p.SquareDistanceTo(KyrMathPoint(2, 1, 1)) < 1e-12)
        ends.push_back(end);
    }
  }
  return ends;
}

// A gap vertex for the end at (2, 1, 1) is laid on the nearest edge of A's face x = 2 whose model
// edge the table holds, only within the tolerance: with the edge {x = 2, z = 2} one unit away,
// a tolerance of 0.5 or an empty table lays nothing, a tolerance of 1 lays a vertex at
// (2, 1, 2) on that edge, which joins the end's model vertex (its gap becomes 1) and is linked
// to the end. Its report onto the adjacent edge (on A's face z = 2) is then linked to the other
// end at (2, 1, 1). An end of no intersection edge is refused.
TEST_F(KyrVqShellSubdRoadTest, GapVertex_LaidOnTheNearestCommonEdgeWithinTheTolerance) {
  KyrSubdArrayOccurenceP created;
  InSession([&] {
    A()->IntersectTopology(B(), nullptr, nullptr, &created, nullptr, nullptr, nullptr,
                           KyrDiagNotDiagnosed, KyrDiagNotDiagnosed);
    std::vector<KyrSubdBoundingVertex*> ends = PiercingEnds(created, a_.faces[5]->GetSubdFace());
    ASSERT_EQ(ends.size(), 2u);
    KyrSubdBoundingVertex* end = ends[0];
    KyrSoftwareConfiguration* configuration =
        KyrSubdSession::GetParameters()->_SoftwareConfiguration;
    KyrVqEdge* edge = brepA_.Edge({2, 0, 2}, {2, 2, 2});
    KyrOrxHashTable common;
    KyrOrxHashTable empty;
    common.Insert(edge);
    struct Miss {
      const char* what;
      KyrOrxHashTable* table;
      double tolerance;
    };
    for (const Miss& row : {Miss{"beyond the tolerance", &common, 0.5},
                            Miss{"no common edge", &empty, 1.0}}) {
      SCOPED_TRACE(row.what);
      EXPECT_EQ(KyrSubdBooleanOperators::TryToLayGapVertexOnNearestEdge(
                    &factory_, end, *row.table, configuration, row.tolerance),
                nullptr);
      EXPECT_EQ(end->GetTwinData()->GetInter(), nullptr);
    }

    KyrSubdIntersectionVertex* laid = KyrSubdBooleanOperators::TryToLayGapVertexOnNearestEdge(
        &factory_, end, common, configuration, 1.0);
    ASSERT_NE(laid, nullptr);
    ASSERT_TRUE(KyrSubdOccurence::IsLive(laid));
    KyrMathPoint at;
    ASSERT_EQ(laid->GetMathPoint(at), nullptr);
    EXPECT_LT(at.SquareDistanceTo(KyrMathPoint(2, 1, 2)), 1e-12);
    ASSERT_NE(laid->GetCarrier(), nullptr);
    EXPECT_EQ(laid->GetCarrier()->GetClass(), edge);
    EXPECT_EQ(end->GetTwinData()->GetInter(), laid);
    EXPECT_EQ(laid->GetVqVertex(), end->GetVqVertex());
    EXPECT_NEAR(end->GetVqVertex()->ComputeGap(), 1.0, 1e-9);

    KyrSubdIntersectionVertex* reported =
        KyrSubdBooleanOperators::ReportGapVertexOnAdjacentEdge(ends[1], laid, common);
    ASSERT_NE(reported, nullptr);
    EXPECT_NE(reported->GetCarrier(), laid->GetCarrier());
    EXPECT_EQ(reported->GetCarrier()->GetClass(), edge);
    EXPECT_EQ(ends[1]->GetTwinData()->GetInter(), reported);

    KyrSubdBoundingVertex* corner = brepA_.Edge({2, 0, 2}, {2, 2, 2})->GetSubdEdges()[0]->GetStart();
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
                KyrSubdBooleanOperators::TryToLayGapVertexOnNearestEdge(&factory_, corner, common,
                                                                       configuration, 1.0);
              }),
              0x2000du);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// A model edge recomputes its touched mark from its edge curves: after the two boxes are
// intersected, A's edge {x = 2, z = 2}, cut by the hexagon, is touched again once its mark is
// cleared; A's edge {x = 0, y = 0}, far from B, stays untouched.
TEST_F(KyrVqShellSubdRoadTest, EdgeCalculateTouched_FollowsItsEdgeCurves) {
  KyrSubdArrayOccurenceP created;
  InSession([&] {
    A()->IntersectTopology(B(), nullptr, nullptr, &created, nullptr, nullptr, nullptr,
                           KyrDiagNotDiagnosed, KyrDiagNotDiagnosed);
  });
  ASSERT_TRUE(NoOwedMemberMet());
  KyrVqEdge* cut = brepA_.Edge({2, 0, 2}, {2, 2, 2});
  KyrVqEdge* far = brepA_.Edge({0, 0, 0}, {0, 0, 2});
  for (KyrVqEdge* edge : {cut, far}) {
    edge->SetTouched(edge == far);
    edge->CalculateTouched();
  }
  EXPECT_TRUE(cut->IsTouched());
  EXPECT_FALSE(far->IsTouched());
  EXPECT_TRUE(NoOwedMemberMet());
}

// An error raised inside the stages (a face pair of the oldest generation fails) leaves the
// stage driver with that error, the session's list given back and the lock free.
TEST_F(KyrVqShellSubdRoadTest, IntersectTopologyMulti_AnErrorInsideTheStagesLeavesNoLock) {
  KyrSubdMultiVolume first;
  KyrSubdMultiVolume second;
  KyrSubdArrayOccurenceP list;
  KyrSubdInterTopoRestriction restriction;
  restriction._Filter = &FailingFilter;
  bool failed = false;
  InSession([&] {
    TakeOldestGeneration();
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    parameters->_OperationType = KyrSubdOperationUnion;
    first.FillWithBody(brepA_.Body());
    second.FillWithBody(brepB_.Body());
    KyrSubdArrayOccurenceP* current = parameters->_CurrentOccurences;
    parameters->_InterTopoRestriction = &restriction;
    try {
      first.IntersectTopologyMulti(&second, &list, nullptr);
    } catch (const KyrError&) {
      failed = true;
    }
    parameters->_InterTopoRestriction = nullptr;
    EXPECT_EQ(parameters->_CurrentOccurences, current);
    EXPECT_EQ(KyrMProcManager::GetMProcLockCount(), 0);
  });
  EXPECT_TRUE(failed);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
