// The topology intersection of two shells on two boxes of one factory: the face choice and the
// box tree, the face/face records of the surface intersection, the existence test, the early
// end of shells apart, and the steps that stop at members still owed.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrDomain.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrGeoFactory.h"
#include "KyrMProcManager.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathTreeDim.h"
#include "KyrOrxOutput.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayArrayOccurencePP.h"
#include "KyrSubdArrayInterFaceFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrExtGeoOperator.h"
#include "KyrOrxInterruptError.h"
#include "KyrOrxProgressBar.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

constexpr unsigned kAbort = 0x2000d;
using Key = std::tuple<long, long, long>;

Key KeyOf(const KyrMathPoint& p) {
  return {std::lround(p.GetX() * 1000), std::lround(p.GetY() * 1000), std::lround(p.GetZ() * 1000)};
}

// Two boxes of one factory: A = [0, 2]^3 and B (by default [1, 3]^3).
class KyrVqShellSubdIntersectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    for (const KyrTestBrep::Solid* solid : {&a_, &b_}) {
      if (solid->shells.empty()) continue;
      if (KyrSubdCompositeShell* composite = solid->shells[0]->GetComposite()) {
        composite->ClearShellBinding();
        delete composite;
      }
    }
  }

  void MakeB(const KyrMathPoint& lo, const KyrMathPoint& hi) { b_ = brepB_.MakeClosedBox(lo, hi); }
  KyrVqShell* A() const { return a_.shells[0]; }
  KyrVqShell* B() const { return b_.shells[0]; }

  // The faces of `solid` whose box meets `box`, in the shell's order, with orientation 1.
  static void FacesIn(const KyrTestBrep::Solid& solid, const KyrMathBox& box,
                      KyrVqOrientedFaces& chosen) {
    const KyrVqOrientedFaces& faces = solid.shells[0]->GetOrientedFaces();
    for (int i = 0; i < faces.Size(); ++i)
      if (faces[i]->Get3DBoundingBox()->Intersects(box, 0.0)) chosen.Add(faces[i], 1);
  }
  // The tree of the boxes of `faces`, in their order.
  static std::unique_ptr<KyrMathTreeDim> TreeOf(const KyrVqOrientedFaces& faces) {
    auto tree = std::make_unique<KyrMathTreeDim>(3, faces.Size());
    for (int i = 0; i < faces.Size(); ++i) tree->AddBox(*faces[i]->Get3DBoundingBox());
    tree->Build(0.0);
    return tree;
  }
  // Runs `work` in a configured session whose container body, which receives the model cells
  // that the engine makes, is A's body.
  template <class Work>
  void InSession(Work&& work) {
    RunInConfiguredSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContainerBody = brepA_.Body();
      try {
        work();
      } catch (...) {
        parameters->_ContainerBody = nullptr;
        throw;
      }
      parameters->_ContainerBody = nullptr;
    });
  }
  // B = [1, 3]^3, crossing A, and the faces of each shell that meet the common box [1, 2]^3.
  void CrossBoxes() {
    MakeB(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    FacesIn(a_, common_, first_);
    FacesIn(b_, common_, second_);
  }
  // What every exit of a surface intersection leaves: the lock free and no surface active.
  void ExpectLeftClean() const {
    EXPECT_EQ(KyrMProcManager::GetMProcLockCount(), 0);
    for (const KyrVqOrientedFaces* faces : {&first_, &second_})
      for (int i = 0; i < faces->Size(); ++i)
        EXPECT_FALSE(
            (*faces)[i]->GetSubdFace()->GetSupportSurface()->IsActivatedForFaceFaceIntersection());
  }
  // A composite shell bound to each shell, so that the composite step finds one.
  void BindComposites() {
    for (KyrVqShell* shell : {A(), B()}) (new KyrSubdCompositeShell())->SetShell(shell);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brepA_{factory_};
  KyrTestBrep brepB_{factory_};
  KyrTestBrep::Solid a_ = brepA_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  KyrTestBrep::Solid b_;
  const KyrMathBox common_{KyrMathPoint(1, 1, 1), KyrMathPoint(2, 2, 2)};
  KyrVqOrientedFaces first_;
  KyrVqOrientedFaces second_;
};

// The arguments of one walk of IntersectShells over a list of shells, kept between walks.
struct ListWalk {
  KyrSubdArrayOccurenceP mainList;
  KyrSubdArrayOccurenceP receivingList;
  KyrSubdArrayOccurenceP* main = &mainList;
  KyrSubdArrayOccurenceP* receiving = &receivingList;
  int done = 0;
  int remaining = 0;
  int* found = nullptr;
  KyrSubdBoolean stop = KyrSubdBooleanFalse;

  KyrSubdBoolean Run(KyrVqShell* shell, KyrSubdArrayVqShellP& shells, unsigned char swap = 0) {
    return shell->IntersectShells(shells, main, receiving, done, remaining, found, stop, nullptr,
                                  KyrDiagNotDiagnosed, KyrDiagNotDiagnosed, nullptr, nullptr,
                                  swap);
  }
};

// The records of one surface intersection, deleted with the holder.
struct Records {
  KyrSubdArrayInterFaceFaceP array;
  ~Records() {
    for (int i = 0; i < array.GetCount(); ++i) delete array[i];
  }
};

// The main road on two crossing boxes: in the common box [1, 2]^3 three faces of each shell;
// of the 9 pairs, 6 meet in the tree and give 6 plane/plane records, whose twin intersection
// edges close the hexagon around the common corner line; both shells end touched.
TEST_F(KyrVqShellSubdIntersectTest, CrossingBoxes_SixPlanePairsCloseTheHexagon) {
  CrossBoxes();
  KyrVqOrientedFaces& first = first_;
  KyrVqOrientedFaces& second = second_;
  // A's faces z = 2, y = 2, x = 2 and B's z = 1, y = 1, x = 1.
  ASSERT_EQ(first.Size(), 3);
  ASSERT_EQ(second.Size(), 3);
  EXPECT_EQ(first[0], a_.faces[1]);
  EXPECT_EQ(first[1], a_.faces[3]);
  EXPECT_EQ(first[2], a_.faces[5]);
  EXPECT_EQ(second[0], b_.faces[0]);
  EXPECT_EQ(second[1], b_.faces[2]);
  EXPECT_EQ(second[2], b_.faces[4]);
  std::unique_ptr<KyrMathTreeDim> tree = TreeOf(second);
  int meeting = 0;
  for (int i = 0; i < first.Size(); ++i) {
    std::vector<int> codes;
    tree->BoolBox(*first[i]->Get3DBoundingBox(), codes);
    for (int code : codes) meeting += code == 7;
  }
  EXPECT_EQ(meeting, 6) << "parallel faces x = 2 and x = 1 (and so on) do not meet";

  Records records;
  int done = 0;
  int remaining = 1;
  InSession([&] {
    A()->IntersectSurfaces2(B(), &first, &second, tree.get(), &done, &remaining, nullptr,
                            &records.array, nullptr);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  ExpectLeftClean();
  ASSERT_EQ(records.array.GetCount(), 6);

  std::map<Key, int> corners;
  std::set<const KyrSubdFace*> facesWithEdges;
  for (int r = 0; r < records.array.GetCount(); ++r) {
    KyrSubdInterFaceFace* record = records.array[r];
    EXPECT_EQ(record->GetStatus(), 1);
    EXPECT_EQ(record->GetSurfaceTypeCode(), 2) << "plane against plane";
    EXPECT_EQ(record->GetShell1(), A());
    EXPECT_EQ(record->GetShell2(), B());
    ASSERT_NE(record->GetResults(), nullptr);
    ASSERT_EQ(record->GetResults()->GetCount(), 1);
    auto* onB = dynamic_cast<KyrSubdIntersectionEdge*>((*record->GetResults())[0]);
    ASSERT_NE(onB, nullptr);
    KyrSubdIntersectionEdge* onA = onB->GetInter();
    ASSERT_NE(onA, nullptr);
    EXPECT_EQ(onA->GetInter(), onB);
    facesWithEdges.insert(record->GetFace1());
    facesWithEdges.insert(record->GetFace2());
    for (KyrSubdBoundingVertex* end : {onB->GetStart(), onB->GetEnd()})
      ++corners[KeyOf(end->GetPOEC()->GetMathPoint())];
  }
  // Two edges on each of A's faces x = 2, y = 2, z = 2 and B's x = 1, y = 1, z = 1.
  EXPECT_EQ(facesWithEdges.size(), 6u);
  const std::map<Key, int> hexagon = {
      {KeyOf(KyrMathPoint(2, 1, 1)), 2}, {KeyOf(KyrMathPoint(2, 1, 2)), 2},
      {KeyOf(KyrMathPoint(1, 1, 2)), 2}, {KeyOf(KyrMathPoint(1, 2, 2)), 2},
      {KeyOf(KyrMathPoint(1, 2, 1)), 2}, {KeyOf(KyrMathPoint(2, 2, 1)), 2}};
  EXPECT_EQ(corners, hexagon) << "every corner of the hexagon ends two edges";

  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(first[i]->GetSubdFace()->GetIntersected(), 1);
    EXPECT_EQ(second[i]->GetSubdFace()->GetIntersected(), 1);
  }
  EXPECT_TRUE(A()->IsTouched());
  EXPECT_TRUE(B()->IsTouched());
  EXPECT_EQ(done, 0);
  EXPECT_EQ(remaining, 1);
}

// The values a watched bar received, in order.
std::vector<double>& ReportedToWatchedBar() {
  static std::vector<double> reported;
  return reported;
}
bool WatchBar(KyrOrxProgressBar*, double from, double) {
  ReportedToWatchedBar().push_back(from);
  return true;
}

// The progress of the surface step on the crossing boxes' six records: with the calling
// operator's bar as parent, each record counts a sixth of the slice of the pairs of shells done
// so far (80 of 100 shared out among the remaining pairs); without a calling operator nothing
// reaches that bar.
TEST_F(KyrVqShellSubdIntersectTest, CrossingBoxes_ReportProgressOnTheCallingOperatorsBar) {
  struct Case {
    const char* name;
    int done;
    int remaining;
    bool calling;
    std::vector<double> expected;  // what the operator's bar receives
  };
  const auto slice = [](double start, double width) {
    std::vector<double> values;
    for (int k = 1; k <= 6; ++k) values.push_back(start + width * k / 6.0);
    return values;
  };
  const Case cases[] = {{"FirstOfOnePair", 0, 1, true, slice(0.0, 80.0)},
                        {"SecondOfTwoPairs", 1, 2, true, slice(40.0, 40.0)},
                        {"NoCallingOperator", 0, 1, false, {}}};
  CrossBoxes();
  std::unique_ptr<KyrMathTreeDim> tree = TreeOf(second_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (KyrVqShell* shell : {A(), B()}) shell->SetTouched(false);
    KyrOrxProgressBar watched;
    watched.SetProgressBarFunction(&WatchBar);
    ReportedToWatchedBar().clear();
    auto* configuration = new KyrSoftwareConfiguration();
    KyrTopData data(configuration, nullptr);
    KyrTopologicalOperator caller(&factory_, &data, nullptr, nullptr);
    caller.RequireExtensible()->SetParentProgressBar(&watched, 0.0, 100.0);
    Records records;
    int done = c.done;
    int remaining = c.remaining;
    InSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      if (c.calling) parameters->_CallingOperator = &caller;
      A()->IntersectSurfaces2(B(), &first_, &second_, tree.get(), &done, &remaining, nullptr,
                              &records.array, nullptr);
      parameters->_CallingOperator = nullptr;
    });
    EXPECT_TRUE(NoOwedMemberMet());
    ExpectLeftClean();
    EXPECT_EQ(records.array.GetCount(), 6);
    const std::vector<double>& got = ReportedToWatchedBar();
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-9) << i;
    configuration->Release();
  }
}

// The shell step on the same boxes as an existence test: the boxes meet, the pairs are computed
// and relimited at once; the faces' loops cut the intersection edges, which are disconnected at
// their ends, and the first pair that relimits something answers: nothing made is left.
TEST_F(KyrVqShellSubdIntersectTest, CrossingBoxes_ExistenceTestFindsTheMeetingAndKeepsNothing) {
  MakeB(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  KyrSubdArrayOccurenceP created;
  int found = 5;
  int done = 0;
  int remaining = 1;
  InSession([&] {
    EXPECT_EQ(NotYetBuiltMember([&] {
                A()->IntersectTopology(B(), nullptr, nullptr, &created, &found, &done, &remaining,
                                       KyrDiagNotDiagnosed, KyrDiagNotDiagnosed);
              }),
              "");
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(found, 1) << "the meeting is found";
  EXPECT_FALSE(A()->IsTouched()) << "an existence test touches nothing";
  EXPECT_FALSE(B()->IsTouched());
  EXPECT_EQ(created.GetCount(), 0);
  EXPECT_EQ(remaining, 1);
  ASSERT_NE(A()->GetComposite(), nullptr) << "both shells end with a composite";
  ASSERT_NE(B()->GetComposite(), nullptr);
  EXPECT_EQ(A()->GetComposite()->IsIntersectedWith(B()->GetComposite()), KyrSubdBooleanTrue);
}

// The existence test: each pair is computed at once and its occurrences relimited, the first
// that relimits something ending the scan with the int at 1. The relimitation of the
// intersection edges separates them by the faces' loops and disconnects them at their ends:
// what the step made is disposed of, the session's list given back, no record kept and the
// lock free.
TEST_F(KyrVqShellSubdIntersectTest, HasIntersection_RelimitsAtOnceAndLeavesNoRecord) {
  CrossBoxes();
  KyrVqOrientedFaces& first = first_;
  KyrVqOrientedFaces& second = second_;
  std::unique_ptr<KyrMathTreeDim> tree = TreeOf(second);
  Records records;
  int found = 0;
  InSession([&] {
    KyrSubdArrayOccurenceP* before = KyrSubdSession::GetParameters()->_CurrentOccurences;
    EXPECT_EQ(NotYetBuiltMember([&] {
                A()->IntersectSurfaces2(B(), &first, &second, tree.get(), nullptr, nullptr,
                                        &found, &records.array, nullptr);
              }),
              "");
    EXPECT_EQ(KyrSubdSession::GetParameters()->_CurrentOccurences, before);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(found, 1);
  EXPECT_EQ(records.array.GetCount(), 0);
  EXPECT_FALSE(A()->IsTouched());
  EXPECT_FALSE(B()->IsTouched());
  ExpectLeftClean();
}

// A face whose box has a coordinate that is not a good number meets nothing: no record is made
// for it. (The platform's box refuses a NaN corner itself; an infinite one stands for it.)
TEST_F(KyrVqShellSubdIntersectTest, NonFiniteFaceBox_MakesNoRecord) {
  CrossBoxes();
  KyrVqOrientedFaces& first = first_;
  KyrVqOrientedFaces& second = second_;
  const double infinite = std::numeric_limits<double>::infinity();
  // A's face x = 2 (first[2]) as the first face of the pairs: two records fewer.
  auto* box = const_cast<KyrMathBox*>(first[2]->Get3DBoundingBox());
  const KyrMathBox kept = *box;
  *box = KyrMathBox(KyrMathPoint(-infinite, 0, 0), KyrMathPoint(2, 2, 2));
  {
    std::unique_ptr<KyrMathTreeDim> tree = TreeOf(second);
    Records records;
    InSession([&] {
      A()->IntersectSurfaces2(B(), &first, &second, tree.get(), nullptr, nullptr, nullptr,
                              &records.array, nullptr);
    });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(records.array.GetCount(), 4);
    for (int r = 0; r < records.array.GetCount(); ++r)
      EXPECT_NE(records.array[r]->GetFace1(), first[2]->GetSubdFace());
  }
  *box = kept;
}

// Shells whose boxes are apart: nothing is made, the pairs remaining go down by one and the
// pairs done stay; each shell's composite shell then records the other.
TEST_F(KyrVqShellSubdIntersectTest, BoxesApart_MakeNothingAndLinkTheComposites) {
  MakeB(KyrMathPoint(5, 5, 5), KyrMathPoint(7, 7, 7));
  BindComposites();
  KyrSubdArrayOccurenceP created;
  int found = 3;
  int done = 4;
  int remaining = 10;
  InSession([&] {
    A()->IntersectTopology(B(), nullptr, nullptr, &created, &found, &done, &remaining,
                           KyrDiagNotDiagnosed, KyrDiagNotDiagnosed);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(created.GetCount(), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(done, 4);
  EXPECT_EQ(remaining, 9);
  EXPECT_FALSE(A()->IsTouched());
  EXPECT_FALSE(B()->IsTouched());
  EXPECT_EQ(A()->GetComposite()->IsIntersectedWith(B()->GetComposite()), KyrSubdBooleanTrue);
  EXPECT_EQ(B()->GetComposite()->IsIntersectedWith(A()->GetComposite()), KyrSubdBooleanTrue);

  // Without composite shells, the new-shell step makes empty ones, which then record each other.
  for (KyrVqShell* shell : {A(), B()}) {
    KyrSubdCompositeShell* composite = shell->GetComposite();
    composite->ClearShellBinding();
    delete composite;
  }
  InSession([&] {
    A()->IntersectTopology(B(), nullptr, nullptr, &created, nullptr, nullptr, &remaining,
                           KyrDiagNotDiagnosed, KyrDiagNotDiagnosed);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(created.GetCount(), 0);
  EXPECT_EQ(remaining, 8);
  ASSERT_NE(A()->GetComposite(), nullptr);
  ASSERT_NE(B()->GetComposite(), nullptr);
  EXPECT_EQ(A()->GetComposite()->GetShell(), A());
  EXPECT_EQ(A()->GetComposite()->GetNbComponentShells(), 0);
  EXPECT_EQ(A()->GetComposite()->IsIntersectedWith(B()->GetComposite()), KyrSubdBooleanTrue);
  EXPECT_EQ(B()->GetComposite()->IsIntersectedWith(A()->GetComposite()), KyrSubdBooleanTrue);
}

// A list of shells apart from this one: FALSE, each pair counted off; an empty list is FALSE at
// once, and the main list is required.
TEST_F(KyrVqShellSubdIntersectTest, IntersectShells_WalksTheListAndAnswersTheTouchedMark) {
  MakeB(KyrMathPoint(5, 5, 5), KyrMathPoint(7, 7, 7));
  BindComposites();
  ListWalk walk;
  walk.remaining = 3;
  KyrSubdArrayVqShellP shells;
  InSession([&] {
    EXPECT_EQ(walk.Run(A(), shells), KyrSubdBooleanFalse);
    shells.Add(B());
    for (unsigned char swap : {0, 1}) EXPECT_EQ(walk.Run(A(), shells, swap), KyrSubdBooleanFalse);
    EXPECT_EQ(walk.remaining, 1);
    EXPECT_EQ(walk.mainList.GetCount(), 0);

    // A set stop flag ends the walk after the pair.
    walk.stop = KyrSubdBooleanTrue;
    EXPECT_EQ(walk.Run(A(), shells), KyrSubdBooleanFalse);

    // A touched shell answers TRUE at the end of the list.
    walk.stop = KyrSubdBooleanFalse;
    A()->SetTouched(true);
    EXPECT_EQ(walk.Run(A(), shells), KyrSubdBooleanTrue);
    A()->SetTouched(false);

    walk.main = nullptr;
    EXPECT_EQ(CodeOf([&] { walk.Run(A(), shells); }), kAbort);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// After each pair, a garbage collector holding more than 950 occurrences is flushed, the main
// list first cleaned of the collected ones; at 950 both stay.
TEST_F(KyrVqShellSubdIntersectTest, IntersectShells_FlushesTheCollectorPast950) {
  MakeB(KyrMathPoint(5, 5, 5), KyrMathPoint(7, 7, 7));
  BindComposites();
  KyrSubdArrayVqShellP shells;
  shells.Add(B());
  for (int held : {950, 951}) {
    KyrSubdGarbageCollector collector;
    ListWalk walk;
    walk.remaining = 1;
    InSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_GarbageCollector = &collector;
      for (int i = 0; i < held; ++i) {
        KyrSubdOccurence* dead = new KyrSubdBoundingVertex(0);
        if (i == 0) walk.mainList.Add(dead);
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
      }
      walk.Run(A(), shells);
      parameters->_GarbageCollector = nullptr;
    });
    EXPECT_EQ(collector.GetCount(), held == 951 ? 0 : 950) << held;
    EXPECT_EQ(walk.mainList.GetCount(), held == 951 ? 0 : 1) << held;
    collector.Flush();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Missing arguments, a closed session and a created list that is not empty are refused before
// anything is done.
TEST_F(KyrVqShellSubdIntersectTest, Preconditions_RaiseTheEngineInternalError) {
  MakeB(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  KyrSubdArrayOccurenceP created;
  auto run = [&](KyrVqShell* other, KyrSubdArrayOccurenceP* list) {
    return CodeOf([&] {
      A()->IntersectTopology(other, nullptr, nullptr, list, nullptr, nullptr, nullptr,
                             KyrDiagNotDiagnosed, KyrDiagNotDiagnosed);
    });
  };
  EXPECT_EQ(run(B(), &created), kAbort) << "outside a session";
  InSession([&] {
    EXPECT_EQ(run(nullptr, &created), kAbort);
    EXPECT_EQ(run(B(), nullptr), kAbort);
    created.Add(B()->GetFaceImpl(1)->GetSubdFace());
    EXPECT_EQ(run(B(), &created), kAbort);
    created.RemoveAllFrom(0);

    KyrVqOrientedFaces faces;
    Records records;
    KyrMathTreeDim tree(3);
    tree.Build(0.0);
    int done = 0;
    EXPECT_EQ(CodeOf([&] {
                A()->IntersectSurfaces2(B(), &faces, &faces, nullptr, &done, nullptr, nullptr,
                                        &records.array, nullptr);
              }),
              kAbort);
    EXPECT_EQ(CodeOf([&] {
                A()->IntersectSurfaces2(B(), &faces, &faces, &tree, nullptr, &done, nullptr,
                                        &records.array, nullptr);
              }),
              kAbort)
        << "pairs remaining without pairs done";
  });
  EXPECT_EQ(A()->GetComposite(), nullptr);
  EXPECT_EQ(KyrMProcManager::GetMProcLockCount(), 0);
}

// A pair whose work fails, here because the engine's factory is missing when the status of the
// first pair is computed: the failure would become the input error naming the two faces, but
// their standalone copies need that factory too, so the engine's error passes unchanged; the
// step cleans up all the same.
TEST_F(KyrVqShellSubdIntersectTest, FailedPair_CleansUpAndPassesTheErrorItCannotName) {
  CrossBoxes();
  KyrVqOrientedFaces& first = first_;
  KyrVqOrientedFaces& second = second_;
  std::unique_ptr<KyrMathTreeDim> tree = TreeOf(second);
  Records records;
  int found = 0;
  InSession([&] {
    KyrSubdArrayOccurenceP* before = KyrSubdSession::GetParameters()->_CurrentOccurences;
    KyrSubdSettingsHooks::Reset();
    EXPECT_EQ(CodeOf([&] {
                A()->IntersectSurfaces2(B(), &first, &second, tree.get(), nullptr, nullptr,
                                        &found, &records.array, nullptr);
              }),
              kAbort);
    SetFactory(&factory_);
    EXPECT_EQ(KyrSubdSession::GetParameters()->_CurrentOccurences, before);
  });
  EXPECT_EQ(found, 0);
  EXPECT_EQ(records.array.GetCount(), 0);
  ExpectLeftClean();
}

// The older road pairs the same faces, one occurrence array per pair meeting in the tree, and
// intersects each pair on the engine faces: the intersection edges join the faces' contents,
// two on each face.
TEST_F(KyrVqShellSubdIntersectTest, OlderRoad_OneArrayPerMeetingPair) {
  CrossBoxes();
  KyrVqOrientedFaces& first = first_;
  KyrVqOrientedFaces& second = second_;
  std::unique_ptr<KyrMathTreeDim> tree = TreeOf(second);
  KyrSubdArrayArrayOccurencePP arrays;
  std::string owed;
  RunInConfiguredSession(
      [&] {
        KyrSubdSession::GetParameters()->_ContainerBody = brepA_.Body();
        owed = NotYetBuiltMember([&] {
          A()->IntersectSurfaces(B(), &first, &second, tree.get(), nullptr, nullptr, nullptr,
                                 &arrays);
        });
        KyrSubdSession::GetParameters()->_ContainerBody = nullptr;
      },
      KyrOrxVersionLevel_InterFaceFace_Activation - 1);
  EXPECT_EQ(owed, "");
  EXPECT_EQ(arrays.GetCount(), 6);
  for (int a = 0; a < arrays.GetCount(); ++a) delete arrays[a];
  for (KyrVqOrientedFaces* faces : {&first, &second})
    for (int i = 0; i < faces->Size(); ++i) {
      EXPECT_EQ((*faces)[i]->GetSubdFace()->GetLowerDimContentsCount(), 2) << i;
      EXPECT_EQ((*faces)[i]->GetSubdFace()->GetIntersected(), 1) << i;
    }
  ExpectLeftClean();
}

// A vertex against a shell: apart from the shell's box nothing is done; within it every face
// meets the vertex through the engine vertex's intersection with a face, and a vertex inside the
// solid lies on none of them.
TEST_F(KyrVqShellSubdIntersectTest, Vertex_ApartMakesNothingWithinMeetsTheFaces) {
  MakeB(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  KyrVqVertex* far = brepB_.Vertex(KyrMathPoint(3, 3, 3));
  KyrVqVertex* inside = brepB_.Vertex(KyrMathPoint(1, 1, 1));
  KyrSubdArrayOccurenceP created;
  int found = 7;
  InSession([&] {
    A()->IntersectTopology(far, &created, &found);
    EXPECT_EQ(found, 0);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  const int engineVertices = inside->GetSubdVerticesCount();
  InSession([&] {
    EXPECT_EQ(NotYetBuiltMember([&] { A()->IntersectTopology(inside, &created, &found); }), "");
    EXPECT_EQ(inside->GetSubdVerticesCount(), engineVertices)
        << "the engine vertex of the call is gone";
  });
  EXPECT_EQ(found, 0);
  EXPECT_EQ(created.GetCount(), 0);
  EXPECT_FALSE(A()->IsTouched());
  EXPECT_TRUE(NoOwedMemberMet());
  InSession([&] {
    EXPECT_EQ(CodeOf([&] { A()->IntersectTopology(static_cast<KyrVqVertex*>(nullptr), &created, nullptr); }),
              kAbort);
    EXPECT_EQ(CodeOf([&] { A()->IntersectTopology(inside, nullptr, nullptr); }), kAbort);
  });
}

// A wire against a shell starts from the boxes of both: a wire apart from the shell's box makes
// nothing and leaves both untouched; a wire within it, whose first edge runs on a face, meets the
// shell, told at the first intersection, and leaves nothing.
TEST_F(KyrVqShellSubdIntersectTest, Wire_ApartMakesNothingWithinMeetsTheFaces) {
  KyrVqWire* apart = brepB_.Body()->CreateWireInContainer();
  apart->AddCellImpl(brepB_.Edge(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 5, 5)), 1);
  apart->AddCellImpl(brepB_.Edge(KyrMathPoint(6, 5, 5), KyrMathPoint(6, 6, 5)), 1);
  brepB_.Body()->AddDomain(static_cast<KyrDomain*>(apart->GetInterface()), 3);
  KyrSubdArrayOccurenceP created;
  int found = 7;
  InSession([&] {
    EXPECT_EQ(NotYetBuiltMember([&] { A()->IntersectTopology(apart, &created, &found); }), "");
    EXPECT_EQ(KyrSubdSession::GetParameters()->_GarbageCollector, nullptr);
  });
  EXPECT_EQ(found, 0);
  EXPECT_EQ(created.GetCount(), 0);
  EXPECT_FALSE(A()->IsTouched());
  EXPECT_FALSE(apart->IsTouched());
  EXPECT_TRUE(NoOwedMemberMet());

  KyrVqWire* within = brepB_.MakeWire();
  found = 7;
  InSession([&] {
    // Its first edge runs along the face z = 0 of A: a stretch of the edge on the face.
    EXPECT_EQ(CodeOf([&] { A()->IntersectTopology(within, &created, &found); }), 0u);
    EXPECT_EQ(KyrSubdSession::GetParameters()->_GarbageCollector, nullptr);
  });
  EXPECT_EQ(found, 1);
  EXPECT_EQ(created.GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ForgetOwedMembersMet();
}

// One wire edge of B against the faces of A = [0, 2]^3: an edge inside A whose box meets no face
// box makes nothing there and goes on to the wire's own clean-up; an edge piercing the face
// z = 2, or ending on it, makes the vertex pair of the crossing and goes through the same
// clean-up; an edge lying in the face z = 2 builds the stretch on the surface, which the edge
// keeps, and goes through the same clean-up.
TEST_F(KyrVqShellSubdIntersectTest, WireEdge_AgainstAPlaneFace) {
  struct Case {
    const char* what;
    KyrMathPoint from;
    KyrMathPoint to;
    const char* owed;
    bool nothingMade;
  };
  const Case cases[] = {
      {"inside, apart from every face", KyrMathPoint(0.5, 0.5, 1), KyrMathPoint(1.5, 0.5, 1),
       "", true},
      {"piercing z = 2", KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3), "", false},
      {"ending on z = 2", KyrMathPoint(1, 1, 3), KyrMathPoint(1, 1, 2), "", false},
      {"lying in z = 2", KyrMathPoint(0.5, 0.5, 2), KyrMathPoint(1.5, 0.5, 2), "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetOwedMembersMet();
    KyrVqWire* wire = brepB_.Body()->CreateWireInContainer();
    wire->AddCellImpl(brepB_.Edge(c.from, c.to), 1);
    brepB_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    KyrSubdArrayOccurenceP created;
    int found = 7;
    std::string met = "?";
    InSession([&] {
      met = NotYetBuiltMember([&] { A()->IntersectTopology(wire, &created, &found); });
    });
    EXPECT_EQ(met, c.owed);
    if (c.nothingMade) {
      EXPECT_EQ(created.GetCount(), 0);
      EXPECT_FALSE(A()->IsTouched());
    }
    if (*c.owed == '\0') {
      // The wire's clean-up ran to its end: a single edge has no gap and a free far end, where
      // there is nothing to compare.
      EXPECT_TRUE(NoOwedMemberMet());
    }
  }
  ForgetOwedMembersMet();
}

// Two shells that share a face: the pair of the face with itself is an invalid model, told on
// the trace output, and the engine's internal error 0x20001; the lock is free again.
TEST(KyrVqShellSubdIntersectShared, SharedFace_TracesAndRaises20001) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
  KyrVqFace* shared = cubes.faces[5];
  KyrVqOrientedFaces first;
  KyrVqOrientedFaces second;
  first.Add(shared, 1);
  second.Add(shared, 1);
  KyrMathTreeDim tree(3);
  tree.AddBox(*shared->Get3DBoundingBox());
  tree.Build(0.0);
  Records records;
  KyrOrxOutput::RedirectStandardToStrings(true);
  unsigned code = 0;
  RunInConfiguredSession([&] {
    code = CodeOf([&] {
      cubes.shells[0]->IntersectSurfaces2(cubes.shells[1], &first, &second, &tree, nullptr,
                                          nullptr, nullptr, &records.array, nullptr);
    });
  });
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(code, 0x20001u);
  EXPECT_NE(text.find(" Modele invalide : Partage de Faces entre Shells differents INTERDIT"),
            std::string::npos);
  EXPECT_NE(text.find(std::string(67, '*')), std::string::npos);
  EXPECT_EQ(records.array.GetCount(), 0);
  EXPECT_EQ(KyrMProcManager::GetMProcLockCount(), 0);
  EXPECT_FALSE(shared->GetSubdFace()->GetSupportSurface()->IsActivatedForFaceFaceIntersection());
}

}  // namespace

namespace {

bool InterruptingBar(KyrOrxProgressBar*, double, double) { throw KyrOrxInterruptCreation(); }

// A user's interruption thrown from the calling operator's bar while the records are computed
// reaches the caller as that interruption, not as the input error that names a failed pair; the
// step leaves the lock free and no surface active.
TEST_F(KyrVqShellSubdIntersectTest, InterruptionFromTheProgressBar_ReachesTheCallerUnchanged) {
  CrossBoxes();
  std::unique_ptr<KyrMathTreeDim> tree = TreeOf(second_);
  KyrOrxProgressBar watched;
  watched.SetProgressBarFunction(&InterruptingBar);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrTopData data(configuration, nullptr);
  KyrTopologicalOperator caller(&factory_, &data, nullptr, nullptr);
  caller.RequireExtensible()->SetParentProgressBar(&watched, 0.0, 100.0);
  Records records;
  int done = 0;
  int remaining = 1;
  std::string caught;
  InSession([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    parameters->_CallingOperator = &caller;
    try {
      A()->IntersectSurfaces2(B(), &first_, &second_, tree.get(), &done, &remaining, nullptr,
                              &records.array, nullptr);
    } catch (const KyrOrxInterruptError&) {
      caught = "interruption";
    } catch (const KyrError&) {
      caught = "other error";
    }
    parameters->_CallingOperator = nullptr;
  });
  EXPECT_EQ(caught, "interruption");
  EXPECT_TRUE(NoOwedMemberMet());
  ExpectLeftClean();
  configuration->Release();
}

}  // namespace

namespace {

// One placement of B against A = [0, 2]^3 for the total-confusion query of A on B.
struct ConfusionRow {
  const char* name;
  KyrMathPoint lo;
  KyrMathPoint hi;
  KyrSubdBoolean created;   // whether the intersection made anything
  KyrSubdBoolean confused;  // the answer: every face of A covered by confused faces
};

void PrintTo(const ConfusionRow& row, std::ostream* os) { *os << row.name; }

// Each placement in a session without garbage collector (the query collects into one of its
// own) and in one whose collector the caller installed (the boolean operator's road).
class KyrVqShellTotalConfusionTest
    : public KyrVqShellSubdIntersectTest,
      public ::testing::WithParamInterface<std::tuple<ConfusionRow, bool>> {};

// The query runs the whole intersection of the two shells, reads A's total confusion and takes
// away everything the intersection made: afterwards no face of either box holds a cutting, and
// A is no longer confused on anything.
TEST_P(KyrVqShellTotalConfusionTest, IsTotallyConfusedOn_AnswersAndLeavesNoCutting) {
  const ConfusionRow& row = std::get<0>(GetParam());
  const bool sessionCollector = std::get<1>(GetParam());
  MakeB(row.lo, row.hi);
  KyrSubdBoolean created = KyrSubdBooleanUnset;
  KyrSubdBoolean confused = KyrSubdBooleanUnset;
  InSession([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    KyrSubdGarbageCollector collector;
    if (sessionCollector) parameters->_GarbageCollector = &collector;
    confused = A()->IsTotallyConfusedOn(B(), &created);
    if (sessionCollector) {
      EXPECT_EQ(parameters->_GarbageCollector, &collector);
      parameters->_GarbageCollector = nullptr;
      collector.Flush();
    }
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(created, row.created);
  EXPECT_EQ(confused, row.confused);
  for (const KyrTestBrep::Solid* solid : {&a_, &b_})
    for (KyrVqFace* face : solid->faces)
      EXPECT_EQ(face->GetSubdFace()->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(A()->IsTotallyConfused(), KyrSubdBooleanFalse);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, KyrVqShellTotalConfusionTest,
    ::testing::Combine(
        ::testing::Values(
            ConfusionRow{"Apart", KyrMathPoint(3, 3, 3), KyrMathPoint(4, 4, 4),
                         KyrSubdBooleanFalse, KyrSubdBooleanFalse},
            ConfusionRow{"Crossing", KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3),
                         KyrSubdBooleanTrue, KyrSubdBooleanFalse},
            ConfusionRow{"Coincident", KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2),
                         KyrSubdBooleanTrue, KyrSubdBooleanTrue}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<ConfusionRow, bool>>& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "_SessionCollector" : "_OwnCollector");
    });

}  // namespace
