// The topology intersection stage of two multi-volumes: what it leaves in the session (lock,
// collector, current occurrence list, journal) on every exit, the boxes-apart and
// has-intersection runs, the fast-run context's marking, report and missing, and the cleaner,
// check and dump services.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMProcManager.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdAuthorizeFullVerticesInVolInModel.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

using KyrTestModel::SubdCodeOf;

// What the stage must give back to the session on every exit.
struct SessionState {
  int lockCount = 0;
  KyrSubdGarbageCollector* collector = nullptr;
  KyrSubdArrayOccurenceP* current = nullptr;
  KyrOrxJournalList* journal = nullptr;
};

SessionState StateOf(KyrSubdParameters* parameters) {
  return {KyrMProcManager::GetMProcLockCount(), parameters->_GarbageCollector,
          parameters->_CurrentOccurences, parameters->_Journal};
}

void ExpectSameState(const SessionState& before, KyrSubdParameters* parameters) {
  EXPECT_EQ(KyrMProcManager::GetMProcLockCount(), before.lockCount);
  EXPECT_EQ(parameters->_GarbageCollector, before.collector);
  EXPECT_EQ(parameters->_CurrentOccurences, before.current);
  EXPECT_EQ(parameters->_Journal, before.journal);
}

class KyrSubdMultiVolumeIntersectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    KyrSubdSettingsHooks::Reset();
    EXPECT_EQ(KyrMProcManager::GetMProcLockCount(), 0);
  }

  // Two closed boxes, one body each, on one factory, each filled into its multi-volume, then
  // `work` in the same boolean session.
  template <class Work>
  void RunOnBoxes(const KyrMathPoint& loA, const KyrMathPoint& hiA, const KyrMathPoint& loB,
                  const KyrMathPoint& hiB, Work&& work) {
    a_.MakeClosedBox(loA, hiA);
    b_.MakeClosedBox(loB, hiB);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_OperationType = KyrSubdOperationUnion;
      KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      mvA_.FillWithBody(a_.Body());
      mvB_.FillWithBody(b_.Body());
      // The engine makes the model cells of what it creates in the session's container body,
      // which the boolean operator sets to its result body: here A's body.
      parameters->_ContainerBody = a_.Body();
      try {
        work(parameters);
      } catch (...) {
        parameters->_ContainerBody = nullptr;
        throw;
      }
      parameters->_ContainerBody = nullptr;
      // The composite shells the stages built go, as the boolean's clean-up lets them go.
      for (KyrTestBrep* brep : {&a_, &b_})
        KyrSubdBooleanOperators::CancelCompositesOfBody(brep->Body());
    });
  }
  template <class Work>
  void RunApart(Work&& work) {
    RunOnBoxes({0, 0, 0}, {1, 1, 1}, {5, 5, 5}, {6, 6, 6}, work);
  }
  template <class Work>
  void RunOverlapping(Work&& work) {
    RunOnBoxes({0, 0, 0}, {2, 2, 2}, {1, 1, 1}, {3, 3, 3}, work);
  }

  // Runs the stage and answers the member named by the error it raised ("" when none); the
  // stage's answer goes to `answer` when it returns.
  std::string MarkerOf(KyrSubdArrayOccurenceP* list, int* hasIntersection,
                       KyrSubdBoolean* answer = nullptr) {
    try {
      const KyrSubdBoolean result = mvA_.IntersectTopologyMulti(&mvB_, list, hasIntersection);
      if (answer) *answer = result;
    } catch (KyrError& error) {
      source_ = error.GetSourceFile() ? error.GetSourceFile() : "";
      return error.GetParameters().empty() ? std::string("no name") : error.GetParameters()[0];
    }
    return "";
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrSubdMultiVolume mvA_;
  KyrSubdMultiVolume mvB_;
  // The source position of the last error MarkerOf caught.
  std::string source_;
};

TEST(KyrSubdMultiVolumeCombineTest, TriStateOr_FollowsTheEngineTable) {
  struct Row {
    KyrSubdBoolean a, b, expected;
  };
  const KyrSubdBoolean zero = static_cast<KyrSubdBoolean>(0);
  const Row rows[] = {
      {KyrSubdBooleanTrue, KyrSubdBooleanFalse, KyrSubdBooleanTrue},
      {KyrSubdBooleanUnset, KyrSubdBooleanTrue, KyrSubdBooleanTrue},
      {zero, KyrSubdBooleanTrue, KyrSubdBooleanTrue},
      {KyrSubdBooleanFalse, KyrSubdBooleanFalse, KyrSubdBooleanFalse},
      {KyrSubdBooleanUnset, KyrSubdBooleanUnset, KyrSubdBooleanUnset},
      {KyrSubdBooleanFalse, KyrSubdBooleanUnset, zero},
      {KyrSubdBooleanUnset, zero, zero},
      {zero, KyrSubdBooleanFalse, zero},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(KyrSubdMultiVolume::CombineResults(row.a, row.b), row.expected)
        << row.a << " or " << row.b;
    EXPECT_EQ(KyrSubdMultiVolume::CombineResults(row.b, row.a), row.expected)
        << row.b << " or " << row.a;
  }
}

TEST_F(KyrSubdMultiVolumeIntersectTest, BoxesApart_FalseWithoutWorkAndTheSessionAsBefore) {
  RunApart([&](KyrSubdParameters* parameters) {
    KyrOrxJournalList journal;
    KyrSubdArrayOccurenceP sessionList;
    parameters->_Journal = &journal;
    parameters->_CurrentOccurences = &sessionList;
    const SessionState before = StateOf(parameters);
    ASSERT_EQ(before.collector, nullptr);

    KyrSubdArrayOccurenceP list;
    EXPECT_EQ(mvA_.IntersectTopologyMulti(&mvB_, &list, nullptr), KyrSubdBooleanFalse);
    EXPECT_EQ(list.GetCount(), 0);
    ExpectSameState(before, parameters);
    EXPECT_EQ(mvA_.GetReportJournal(), nullptr);
    EXPECT_FALSE(a_.Body()->IsTouched());

    // Without a list of the caller's: a list of the call's own, gone afterwards.
    EXPECT_EQ(mvA_.IntersectTopologyMulti(&mvB_, nullptr, nullptr), KyrSubdBooleanFalse);
    ExpectSameState(before, parameters);
    parameters->_Journal = nullptr;
    parameters->_CurrentOccurences = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// Whatever reporting the operator asks, the journal withheld while the stages run is the
// session's again afterwards, and the report by cuttings runs on what was made.
TEST_F(KyrSubdMultiVolumeIntersectTest, ReportingModes_GiveTheJournalBack) {
  struct Row {
    int vertex, edge, all;
  };
  const Row rows[] = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, 1, 1}};
  RunApart([&](KyrSubdParameters* parameters) {
    for (const Row& row : rows) {
      KyrOrxJournalList journal;
      parameters->_Journal = &journal;
      parameters->_VertexReportingMode = row.vertex;
      parameters->_EdgeReportingMode = row.edge;
      parameters->_AllCellsExpected = row.all;
      KyrSubdArrayOccurenceP list;
      EXPECT_EQ(mvA_.IntersectTopologyMulti(&mvB_, &list, nullptr), KyrSubdBooleanFalse);
      EXPECT_EQ(parameters->_Journal, &journal) << row.vertex << row.edge << row.all;
      parameters->_Journal = nullptr;
    }
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// A fast-run context whose post-processing answers no change, after going to back-up mode when
// the run is impossible, and counts the requests to touch what was falsely kept persistent.
class TouchCountingContext : public KyrSubdContextForFastRunExt {
 public:
  explicit TouchCountingContext(bool impossible) : impossible_(impossible) {}
  bool PostInterTopoProcessingForFastRun(KyrSubdArrayOccurenceP* intersections) override {
    if (!impossible_) return false;
    SetStatus(KyrFastRunImpossible);
    return KyrSubdContextForFastRunExt::PostInterTopoProcessingForFastRun(intersections);
  }
  void SetTouchedForFalsePersistentCutByRegenerated() override { ++touches; }
  int touches = 0;

 private:
  bool impossible_;
};

// The context the session had at the fast-run post-processing is asked once to touch what a
// regenerated cut made falsely persistent, also when the impossible run detached it from the
// session there.
TEST_F(KyrSubdMultiVolumeIntersectTest, FastRunContext_AskedToTouchAlsoWhenDetached) {
  RunApart([&](KyrSubdParameters* parameters) {
    for (const bool impossible : {false, true}) {
      SCOPED_TRACE(impossible ? "impossible run" : "possible run");
      auto* context = new TouchCountingContext(impossible);
      parameters->_ContextForFastRun = context;
      KyrSubdArrayOccurenceP list;
      EXPECT_EQ(OwedMemberMetBy([&] {
                  EXPECT_EQ(mvA_.IntersectTopologyMulti(&mvB_, &list, nullptr),
                            KyrSubdBooleanFalse);
                }),
                "");
      EXPECT_EQ(context->GetBackUpMode(), impossible);
      EXPECT_EQ(parameters->_ContextForFastRun, impossible ? nullptr : context);
      EXPECT_EQ(context->touches, 1);
      parameters->_ContextForFastRun = nullptr;
      context->Release();
    }
  });
}

TEST_F(KyrSubdMultiVolumeIntersectTest, BoxesApart_HasIntersectionIsZeroAndNeverTrue) {
  RunApart([&](KyrSubdParameters* parameters) {
    const SessionState before = StateOf(parameters);
    KyrSubdArrayOccurenceP list;
    int hasIntersection = 7;
    EXPECT_EQ(mvA_.IntersectTopologyMulti(&mvB_, &list, &hasIntersection), KyrSubdBooleanFalse);
    EXPECT_EQ(hasIntersection, 0);
    EXPECT_EQ(list.GetCount(), 0);
    ExpectSameState(before, parameters);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// The collector made for the call is flushed at its end: the caller's list must then hold
// nothing that a collector took.
TEST_F(KyrSubdMultiVolumeIntersectTest, OwnCollector_LeavesNoCollectedEntryInTheCallersList) {
  RunApart([&](KyrSubdParameters* parameters) {
    ASSERT_EQ(parameters->_GarbageCollector, nullptr);
    KyrSubdMultiVolume collected;
    KyrSubdMultiVolume alive;
    collected.SetCollectorMark(1);
    KyrSubdArrayOccurenceP list;
    list.Add(&alive);
    list.Add(&collected);
    EXPECT_EQ(mvA_.IntersectTopologyMulti(&mvB_, &list, nullptr), KyrSubdBooleanFalse);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list[0], &alive);
    EXPECT_EQ(parameters->_GarbageCollector, nullptr);
    collected.SetCollectorMark(0);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdMultiVolumeIntersectTest, SessionCollector_IsKeptAndNotFlushed) {
  RunApart([&](KyrSubdParameters* parameters) {
    KyrSubdGarbageCollector collector;
    parameters->_GarbageCollector = &collector;
    const SessionState before = StateOf(parameters);
    KyrSubdArrayOccurenceP list;
    EXPECT_EQ(mvA_.IntersectTopologyMulti(&mvB_, &list, nullptr), KyrSubdBooleanFalse);
    ExpectSameState(before, parameters);
    parameters->_GarbageCollector = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// The stage on the overlapping boxes goes through the pairwise intersection and the report
// couples the faces it met, under the criterion the stage installs, and runs through: the boxes
// meet, and the session is left as it was. Run again as
// an existence test, the shells it touched make the answer TRUE, which that mode refuses: the
// error leaves the session as it was too.
TEST_F(KyrSubdMultiVolumeIntersectTest, OverlappingBoxes_RunThroughWithTheSessionAsBefore) {
  RunOverlapping([&](KyrSubdParameters* parameters) {
    KyrOrxJournalList journal;
    KyrSubdArrayOccurenceP sessionList;
    parameters->_Journal = &journal;
    parameters->_CurrentOccurences = &sessionList;
    const SessionState before = StateOf(parameters);

    KyrSubdArrayOccurenceP list;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    EXPECT_EQ(MarkerOf(&list, nullptr, &answer),
              "");
    EXPECT_EQ(answer, KyrSubdBooleanTrue);
    ExpectSameState(before, parameters);

    KyrSubdArrayOccurenceP again;
    int hasIntersection = 0;
    EXPECT_EQ(MarkerOf(&again, &hasIntersection), "no name");
    EXPECT_EQ(hasIntersection, 1);
    EXPECT_EQ(again.GetCount(), 0);
    ExpectSameState(before, parameters);
    parameters->_Journal = nullptr;
    parameters->_CurrentOccurences = nullptr;
  });
}

// The existence test on the same boxes, untouched on entry: the meeting is found, the stages
// stop after the pairwise intersection, the answer is not TRUE and nothing is left.
TEST_F(KyrSubdMultiVolumeIntersectTest, OverlappingBoxes_ExistenceTestFindsTheMeetingAndLeavesNothing) {
  RunOverlapping([&](KyrSubdParameters* parameters) {
    KyrSubdArrayOccurenceP sessionList;
    parameters->_CurrentOccurences = &sessionList;
    const SessionState before = StateOf(parameters);
    int hasIntersection = 5;
    KyrSubdArrayOccurenceP list;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    EXPECT_EQ(MarkerOf(&list, &hasIntersection, &answer), "");
    EXPECT_NE(answer, KyrSubdBooleanTrue);
    EXPECT_EQ(hasIntersection, 1);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(sessionList.GetCount(), 0);
    ExpectSameState(before, parameters);
    parameters->_CurrentOccurences = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdMultiVolumeIntersectTest, MissingOrCollectedOther_IsTheInternalErrorWithoutLock) {
  RunApart([&](KyrSubdParameters*) {
    KyrSubdArrayOccurenceP list;
    EXPECT_EQ(SubdCodeOf([&] { mvA_.IntersectTopologyMulti(nullptr, &list, nullptr); }), 0x2000d);
    mvB_.SetCollectorMark(1);
    EXPECT_EQ(SubdCodeOf([&] { mvA_.IntersectTopologyMulti(&mvB_, &list, nullptr); }), 0x2000d);
    mvB_.SetCollectorMark(0);
    EXPECT_EQ(KyrMProcManager::GetMProcLockCount(), 0);
  });
}

TEST_F(KyrSubdMultiVolumeIntersectTest, PairwiseIntersection_RefusesMissingListsWith2000c) {
  RunApart([&](KyrSubdParameters*) {
    KyrSubdArrayOccurenceP list;
    KyrSubdMultiVolume* other = &mvB_;
    KyrSubdMultiVolume* none = nullptr;
    KyrSubdArrayOccurenceP* main = &list;
    KyrSubdArrayOccurenceP* noList = nullptr;
    int* hasIntersection = nullptr;
    KyrSubdBoolean stop = KyrSubdBooleanFalse;
    EXPECT_EQ(SubdCodeOf([&] {
                mvA_.IntersectTopology(none, main, main, hasIntersection, stop, nullptr, nullptr);
              }),
              0x2000c);
    EXPECT_EQ(SubdCodeOf([&] {
                mvA_.IntersectTopology(other, noList, main, hasIntersection, stop, nullptr,
                                       nullptr);
              }),
              0x2000c);
    EXPECT_EQ(SubdCodeOf([&] {
                mvA_.IntersectTopology(other, main, noList, hasIntersection, stop, nullptr,
                                       nullptr);
              }),
              0x2000c);
    KyrSubdArrayOccurenceP receiving;
    KyrSubdArrayOccurenceP* receivingP = &receiving;
    EXPECT_EQ(
        mvA_.IntersectTopology(other, main, receivingP, hasIntersection, stop, nullptr, nullptr),
        KyrSubdBooleanFalse);
    EXPECT_EQ(stop, KyrSubdBooleanFalse);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdMultiVolumeIntersectTest, ReportAndMissing_VisitsOnlyTouchedShells) {
  RunApart([&](KyrSubdParameters*) {
    KyrSubdArrayOccurenceP list;
    unsigned char scar = 0;
    mvA_.ReportAndMissing(&list, &scar);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(scar, 0);

    KyrSubdArrayVqShellP shells;
    mvA_.GetAllShells(shells);
    ASSERT_EQ(shells.GetCount(), 1);
    shells[0]->SetTouched(true);
    std::string met;
    try {
      mvA_.ReportAndMissing(&list, &scar);
    } catch (KyrError& error) {
      met = error.GetParameters().empty() ? "" : error.GetParameters()[0];
    }
    shells[0]->SetTouched(false);
    // The touched shell is reported and closed: nothing to report between boxes apart.
    EXPECT_EQ(met, "");
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(scar, 0);
    EXPECT_EQ(list.GetCount(), 0);
  });
}

TEST_F(KyrSubdMultiVolumeIntersectTest, ReportAndMissing_NeedsTheSession) {
  KyrSubdMultiVolume empty;
  KyrSubdArrayOccurenceP list;
  EXPECT_EQ(SubdCodeOf([&] { empty.ReportAndMissing(&list, nullptr); }), 0x2000d);
}

TEST_F(KyrSubdMultiVolumeIntersectTest, RemoveCuttings_OfBoxesWithoutCuttingsMeetsNoMarker) {
  RunApart([&](KyrSubdParameters*) {
    mvA_.RemoveCuttings();
    mvB_.RemoveCuttings();
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdMultiVolumeIntersectTest, EmptyMultiVolume_DumpsAucunTwiceAndCleansWithTheSeparator) {
  KyrSubdMultiVolume empty;
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput::GetOut().ClearText();
  empty.SubdDumpDebug(KyrSubdBooleanFalse);
  const std::string dump = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::GetOut().ClearText();
  const KyrSubdBoolean cleaned = empty.SubdCleaner(KyrSubdBooleanFalse, "label");
  const std::string report = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::GetOut().ClearText();
  empty.SubdCheck();
  const std::string check = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);

  EXPECT_NE(dump.find("  _Volumes              :  AUCUN\n  _Shells               :  AUCUN\n"
                      "  _only3D               = 0\n"),
            std::string::npos)
      << dump;
  EXPECT_EQ(cleaned, KyrSubdBooleanTrue);
  EXPECT_EQ(report, " " + std::string(91, '=') + " \n");
  EXPECT_EQ(check, "");
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdMultiVolumeIntersectTest, Dump_NamesTheFreeShellsByTag) {
  RunApart([&](KyrSubdParameters*) {
    KyrSubdArrayVqShellP shells;
    mvA_.GetAllShells(shells);
    ASSERT_EQ(shells.GetCount(), 1);
    KyrSubdMultiVolume loose;
    loose.AddShell(shells[0]);
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrOrxOutput::GetOut().ClearText();
    loose.SubdDumpDebug(KyrSubdBooleanFalse);
    const std::string dump = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    loose.GetShells().RemoveAllFrom(0);
    EXPECT_NE(dump.find("  _Volumes              :  AUCUN\n  _Shells               :  VqShl[" +
                        std::to_string(shells[0]->GetTag()) + "] ; \n"),
              std::string::npos)
        << dump;
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdMultiVolumeIntersectTest,
       SimplifyConfusedOccurence_WithoutConfusedVolumesOnlyAppendsItself) {
  RunApart([&](KyrSubdParameters*) {
    KyrSubdArrayOccurenceP results;
    KyrSubdArrayOccurenceP others;
    KyrSubdArrayOccurenceP created;
    others.Add(&mvB_);
    mvA_.SimplifyConfusedOccurence(&results, &others, &created);
    ASSERT_EQ(results.GetCount(), 1);
    EXPECT_EQ(results[0], &mvA_);
    EXPECT_EQ(created.GetCount(), 0);
    EXPECT_EQ(mvA_.GetVolumes().GetCount(), 1);
    EXPECT_EQ(mvB_.GetVolumes().GetCount(), 1);

    // The other operand must be the one alive multi-volume of the second array.
    EXPECT_EQ(SubdCodeOf([&] { mvA_.SimplifyConfusedOccurence(&results, nullptr, &created); }),
              0x2000d);
    others.Add(&mvB_);
    EXPECT_EQ(SubdCodeOf([&] { mvA_.SimplifyConfusedOccurence(&results, &others, &created); }),
              0x2000d);
    others.RemoveAllFrom(0);
    others.Add(mvB_.GetVolumes()[0]);
    EXPECT_EQ(SubdCodeOf([&] { mvA_.SimplifyConfusedOccurence(&results, &others, &created); }),
              0x2000d);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// The arguments of a volume pair, with a main list and a receiving list of their own.
struct PairArgs {
  KyrSubdArrayOccurenceP list;
  KyrSubdArrayOccurenceP receiving;
  KyrSubdArrayOccurenceP* main = &list;
  KyrSubdArrayOccurenceP* receivingP = &receiving;
  int* hasIntersection = nullptr;
  int done = 0;
  int remaining = 1;
  KyrSubdBoolean stop = KyrSubdBooleanFalse;
  KyrSubdBoolean WithVolumes(KyrSubdVolume* volume, KyrSubdArrayVolumeP& others) {
    return volume->IntersectTopologyWithVolumes(others, main, receivingP, hasIntersection, done,
                                                remaining, stop, nullptr, KyrSubdBooleanUnset,
                                                KyrSubdBooleanUnset, nullptr, nullptr);
  }
};

// The volume pairs: boxes apart are ruled out before any shell pair and leave the progress
// total lower by the pairs they held; boxes that meet reach the shells' own intersection.
TEST_F(KyrSubdMultiVolumeIntersectTest, VolumePairs_BoxesApartLowerThePairsRemaining) {
  RunApart([&](KyrSubdParameters*) {
    KyrSubdVolume* va = mvA_.GetVolumes()[0];
    PairArgs p;
    p.remaining = 10;
    EXPECT_EQ(p.WithVolumes(va, mvB_.GetVolumes()), KyrSubdBooleanFalse);
    EXPECT_EQ(p.remaining, 9);
    KyrSubdArrayVqShellP shells;
    mvB_.GetAllShells(shells);
    EXPECT_EQ(va->IntersectTopologyWithShells(
                  shells, p.main, p.receivingP, p.hasIntersection, p.done, p.remaining, p.stop,
                  nullptr, KyrSubdBooleanUnset, KyrSubdBooleanUnset, nullptr, nullptr, 1),
              KyrSubdBooleanFalse);
    EXPECT_EQ(p.remaining, 8);
    EXPECT_EQ(p.done, 0);
    EXPECT_EQ(p.stop, KyrSubdBooleanFalse);
    EXPECT_EQ(p.list.GetCount(), 0);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdMultiVolumeIntersectTest, VolumePairs_BoxesThatMeetReachTheShellPair) {
  RunOverlapping([&](KyrSubdParameters*) {
    KyrSubdVolume* va = mvA_.GetVolumes()[0];
    PairArgs p;
    std::string met;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    try {
      answer = p.WithVolumes(va, mvB_.GetVolumes());
    } catch (KyrError& error) {
      met = error.GetParameters().empty() ? "no name" : error.GetParameters()[0];
    }
    EXPECT_EQ(met, "");
    EXPECT_EQ(answer, KyrSubdBooleanTrue) << "the shell pair touched the shells";
    EXPECT_EQ(p.list.GetCount(), 12) << "the six twin pairs, moved to the main list";
    EXPECT_EQ(p.receiving.GetCount(), 0);
    EXPECT_EQ(p.done, 1);
    EXPECT_EQ(p.remaining, 1);
    EXPECT_EQ(p.stop, KyrSubdBooleanFalse);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// The cutting vertices inside a use of a model edge.
std::vector<KyrSubdIntersectionVertex*> CuttingsInside(KyrSubdEdge* use) {
  std::vector<KyrSubdIntersectionVertex*> cuttings;
  for (int i = 0; i < use->GetLowerDimContentsCount(); ++i)
    if (KyrSubdIntersectionVertex* v = (*use->GetLowerDimContents())[i]->CastToIntersectionVertex())
      cuttings.push_back(v);
  return cuttings;
}

}  // namespace

// B's edge x = y = 1 crosses A's face z = 2 at (1, 1, 2). The edge bounds two faces of B, so it
// has two uses; the cut the stage makes on one is reported onto the other: each use holds one
// cutting there, the two form one report ring of their own and share one model vertex.
TEST_F(KyrSubdMultiVolumeIntersectTest, OverlappingBoxes_ACutOnOneUseOfAnEdgeIsOnTheOtherOnce) {
  RunOverlapping([&](KyrSubdParameters* parameters) {
    KyrSubdArrayOccurenceP sessionList;
    parameters->_CurrentOccurences = &sessionList;
    KyrSubdArrayOccurenceP list;
    EXPECT_EQ(MarkerOf(&list, nullptr), "");
    EXPECT_TRUE(NoOwedMemberMet());
    KyrVqEdge* model = b_.Edge(KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3));
    ASSERT_NE(model, nullptr);
    KyrSubdArrayMemEdgeP& uses = model->GetOccurences();
    std::vector<KyrSubdEdge*> bounding;
    for (int i = 0; i < uses.GetCount(); ++i)
      if (uses[i]->CastToBoundingEdge()) bounding.push_back(uses[i]);
    ASSERT_EQ(bounding.size(), 2u);
    const std::vector<KyrSubdIntersectionVertex*> first = CuttingsInside(bounding[0]);
    const std::vector<KyrSubdIntersectionVertex*> second = CuttingsInside(bounding[1]);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    KyrMathPoint at;
    ASSERT_EQ(first[0]->GetMathPoint(at), nullptr);
    EXPECT_NEAR(at.GetZ(), 2.0, 1e-9);
    EXPECT_EQ(first[0]->GetReport(), second[0]);
    EXPECT_EQ(second[0]->GetReport(), first[0]) << "a ring of the two cuts alone";
    EXPECT_EQ(first[0]->GetVqVertex(), second[0]->GetVqVertex());
    parameters->_CurrentOccurences = nullptr;
  });
}

namespace {

// A fast-run context that tells every cell persistent or not, and notes at the fast-run
// post-processing (a step that runs while the stages hold what they withhold) the session's
// journal and garbage collector; an impossible context goes to back-up mode there.
class StageSpyContext : public KyrSubdContextForFastRunExt {
 public:
  StageSpyContext(bool persistent, bool impossible)
      : persistent_(persistent), impossible_(impossible) {}
  unsigned char IsPersistentForFastRun(KyrTopology*, unsigned char, int*) override {
    return persistent_ ? 1 : 0;
  }
  unsigned char IsPersistentForFastRun(KyrVqTopology*, unsigned char, int*) override {
    return persistent_ ? 1 : 0;
  }
  unsigned char IsPersistentForFastRun(KyrSubdOccurence*, unsigned char, int*) override {
    return persistent_ ? 1 : 0;
  }
  bool PostInterTopoProcessingForFastRun(KyrSubdArrayOccurenceP* intersections) override {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    seenJournal = parameters->_Journal;
    seenCollector = parameters->_GarbageCollector;
    ++posts;
    if (!impossible_) return false;
    SetStatus(KyrFastRunImpossible);
    return KyrSubdContextForFastRunExt::PostInterTopoProcessingForFastRun(intersections);
  }
  void SetTouchedForFalsePersistentCutByRegenerated() override {}
  KyrOrxJournalList* seenJournal = nullptr;
  KyrSubdGarbageCollector* seenCollector = nullptr;
  int posts = 0;

 private:
  bool persistent_;
  bool impossible_;
};

// The context installed on the session for one run, released afterwards.
struct InstalledContext {
  InstalledContext(KyrSubdParameters* parameters, bool persistent, bool impossible)
      : parameters_(parameters), context(new StageSpyContext(persistent, impossible)) {
    parameters_->_ContextForFastRun = context;
  }
  ~InstalledContext() {
    parameters_->_ContextForFastRun = nullptr;
    context->Release();
  }
  InstalledContext(const InstalledContext&) = delete;
  InstalledContext& operator=(const InstalledContext&) = delete;
  KyrSubdParameters* parameters_;
  StageSpyContext* context;
};

}  // namespace

// The reporting by cuttings at the levels that choose it: the journal is withheld while the
// stages run (the post-processing sees none) exactly when the level reaches the always-rule, or
// reaches the edge rule with edge-only reporting; it is the session's again afterwards. The
// collector made for a session without one is the session's while the stages run.
TEST_F(KyrSubdMultiVolumeIntersectTest, ReportByCuttings_WithheldAtTheLevelsThatAskIt) {
  ASSERT_LT(KyrOrxVersionLevel_InterTopo_EdgeReportByCuttings,
            KyrOrxVersionLevel_InterTopo_ReportByCuttingsAlways);
  struct Row {
    const char* name;
    int level;
    int vertex, edge, all;
    bool withheld;
  };
  const int between = KyrOrxVersionLevel_InterTopo_EdgeReportByCuttings;
  const int below = between - 1;
  const int always = KyrOrxVersionLevel_InterTopo_ReportByCuttingsAlways;
  const Row rows[] = {
      {"edge only, edge rule", between, -1, 1, -1, true},
      {"edge only, unset all-cells, edge rule", between, -1, 1, 2, true},
      {"edges and vertices, edge rule", between, 1, 1, -1, false},
      {"all cells expected, edge rule", between, -1, 1, 1, false},
      {"no edge reporting, edge rule", between, -1, -1, -1, false},
      {"edge only, below the edge rule", below, -1, 1, -1, false},
      {"nothing reported, always", always, -1, -1, -1, true},
      {"everything reported, always", always, 1, 1, 1, true},
  };
  RunApart([&](KyrSubdParameters* parameters) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      parameters->_SoftwareConfiguration->SetOrxLevel("Orx_Versionning_Compatible_Journal",
                                                      row.level);
      KyrOrxJournalList journal;
      parameters->_Journal = &journal;
      parameters->_VertexReportingMode = row.vertex;
      parameters->_EdgeReportingMode = row.edge;
      parameters->_AllCellsExpected = row.all;
      InstalledContext installed(parameters, false, false);
      KyrSubdArrayOccurenceP list;
      EXPECT_EQ(mvA_.IntersectTopologyMulti(&mvB_, &list, nullptr), KyrSubdBooleanFalse);
      EXPECT_EQ(installed.context->posts, 1);
      EXPECT_EQ(installed.context->seenJournal, row.withheld ? nullptr : &journal);
      EXPECT_NE(installed.context->seenCollector, nullptr);
      EXPECT_EQ(parameters->_Journal, &journal);
      EXPECT_EQ(parameters->_GarbageCollector, nullptr);
      parameters->_Journal = nullptr;
    }
    parameters->_SoftwareConfiguration->ResetOrxLevel("Orx_Versionning_Compatible_Journal");
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// Edge-only reporting under the edge rule on crossing boxes: the journal withheld during the
// stages receives, at the end, what the cuttings made of the edges.
TEST_F(KyrSubdMultiVolumeIntersectTest, ReportByCuttings_EdgeOnlyFillsTheJournalAtTheEnd) {
  RunOverlapping([&](KyrSubdParameters* parameters) {
    parameters->_SoftwareConfiguration->SetOrxLevel(
        "Orx_Versionning_Compatible_Journal", KyrOrxVersionLevel_InterTopo_EdgeReportByCuttings);
    KyrOrxJournalList journal;
    parameters->_Journal = &journal;
    parameters->_VertexReportingMode = -1;
    parameters->_EdgeReportingMode = 1;
    parameters->_AllCellsExpected = -1;
    KyrSubdArrayOccurenceP sessionList;
    parameters->_CurrentOccurences = &sessionList;
    KyrSubdArrayOccurenceP list;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    EXPECT_EQ(MarkerOf(&list, nullptr, &answer), "");
    EXPECT_EQ(answer, KyrSubdBooleanTrue);
    EXPECT_EQ(parameters->_Journal, &journal);
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    EXPECT_FALSE(items.empty()) << "the cut edges are reported";
    parameters->_Journal = nullptr;
    parameters->_CurrentOccurences = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// A fast run that keeps every volume persistent intersects nothing: a persistent volume of A
// meets only B's volumes that changed, and there are none.
TEST_F(KyrSubdMultiVolumeIntersectTest, FastRun_PersistentVolumesMeetNoPersistentVolume) {
  RunOverlapping([&](KyrSubdParameters* parameters) {
    KyrSubdArrayOccurenceP sessionList;
    parameters->_CurrentOccurences = &sessionList;
    InstalledContext installed(parameters, true, false);
    KyrSubdArrayOccurenceP list;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    EXPECT_EQ(MarkerOf(&list, nullptr, &answer), "");
    EXPECT_EQ(answer, KyrSubdBooleanFalse);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(parameters->_ContextForFastRun, installed.context);
    parameters->_CurrentOccurences = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// The same fast run found impossible at its post-processing: the pairwise intersection runs a
// second time without the context, intersects everything, and the context leaves the session.
TEST_F(KyrSubdMultiVolumeIntersectTest, FastRun_BackUpModeIntersectsEverythingAgain) {
  RunOverlapping([&](KyrSubdParameters* parameters) {
    KyrSubdArrayOccurenceP sessionList;
    parameters->_CurrentOccurences = &sessionList;
    auto* context = new StageSpyContext(true, true);
    parameters->_ContextForFastRun = context;
    KyrSubdArrayOccurenceP list;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    EXPECT_EQ(MarkerOf(&list, nullptr, &answer), "");
    EXPECT_EQ(answer, KyrSubdBooleanTrue);
    EXPECT_GT(list.GetCount(), 0);
    EXPECT_TRUE(context->GetBackUpMode());
    EXPECT_EQ(parameters->_ContextForFastRun, nullptr);
    EXPECT_EQ(context->posts, 1);
    parameters->_ContextForFastRun = nullptr;
    context->Release();
    parameters->_CurrentOccurences = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// An existence test on crossing boxes stops after the pairwise intersection; at or above the
// has-intersection level the free wires it may have left closed are reopened, below it they are
// left as they were.
class KyrSubdMultiVolumeHasIntersectionWiresTest
    : public KyrSubdMultiVolumeIntersectTest,
      public ::testing::WithParamInterface<bool> {};

TEST_P(KyrSubdMultiVolumeHasIntersectionWiresTest, FreeWiresReopenedFromTheLevel) {
  const bool atLevel = GetParam();
  KyrTestBrep wires(factory_);
  RunOverlapping([&](KyrSubdParameters* parameters) {
    KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
    if (!atLevel)
      configuration->SetOrxLevel("Orx_Versionning_Compatible_Journal",
                                 KyrOrxVersionLevel_MultiVolume_InterTopo_HasIntersection - 1);
    KyrVqWire* wire = wires.MakeWire();
    wire->Done();
    wire->Hermetise(configuration);
    ASSERT_EQ(wire->IsHermetic(), KyrSubdBooleanTrue);
    mvB_.AddWire(wire);
    KyrSubdArrayOccurenceP list;
    int hasIntersection = 0;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    EXPECT_EQ(MarkerOf(&list, &hasIntersection, &answer), "");
    EXPECT_EQ(hasIntersection, 1);
    EXPECT_NE(answer, KyrSubdBooleanTrue);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(wire->IsHermetic(), atLevel ? KyrSubdBooleanFalse : KyrSubdBooleanTrue);
    wire->Dishermetise();
    mvB_.GetWires().RemoveAllFrom(0);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Levels, KyrSubdMultiVolumeHasIntersectionWiresTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "AtTheLevel" : "BelowTheLevel";
                         });

// Report and missing over contents that nothing touched treats none of them, and the
// intersection vertices' find-wire routine is installed on the session all the same.
TEST_F(KyrSubdMultiVolumeIntersectTest, ReportAndMissing_UntouchedContentsStillSetTheFindWire) {
  RunApart([&](KyrSubdParameters* parameters) {
    parameters->_FindWireCallback = nullptr;
    KyrSubdArrayOccurenceP list;
    unsigned char scar = 0;
    mvA_.ReportAndMissing(&list, &scar);
    EXPECT_EQ(parameters->_FindWireCallback, &KyrSubdIntersectionVertex::FindWire);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(scar, 0);
    KyrSubdArrayVqShellP shells;
    mvA_.GetAllShells(shells);
    ASSERT_EQ(shells.GetCount(), 1);
    EXPECT_FALSE(shells[0]->IsTouched());
    KyrSubdArrayOccurenceP cuttings;
    shells[0]->GetCuttings(cuttings);
    EXPECT_EQ(cuttings.GetCount(), 0);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// A vertex lying full in a volume, while the level does not allow full vertices in volumes, is
// the internal error, though nothing would be done with it.
TEST_F(KyrSubdMultiVolumeIntersectTest, ReportAndMissing_FullVertexInAVolumeRefusedByTheLevel) {
  ASSERT_FALSE(KyrSubdAuthorizeFullVerticesInVolInModel());
  RunApart([&](KyrSubdParameters*) {
    KyrSubdVolume* volume = mvA_.GetVolumes()[0];
    KyrSubdArrayOccurenceP list;
    unsigned char scar = 0;
    mvA_.ReportAndMissing(&list, &scar);

    KyrVqVertex* vertex = a_.Vertex(KyrMathPoint(0.5, 0.5, 0.5));
    KyrVqVertexInVolume* holder = a_.Body()->CreateVertexInVolumeInContainer();
    holder->SetLocation(2);
    holder->AddCellImpl(vertex, 1);
    volume->GetDomains()->Add(holder, 2, 0);
    EXPECT_EQ(SubdCodeOf([&] { mvA_.ReportAndMissing(&list, &scar); }), 0x2000d);
    volume->GetDomains()->Remove(holder, 0);
  });
}

// The cuttings left by the stage on the crossing boxes: a multi-volume holding a volume whose
// model volume has no domains and B's shell as a free shell removes the free shell's cuttings
// only; A's shell, outside that multi-volume, keeps its own.
TEST_F(KyrSubdMultiVolumeIntersectTest, RemoveCuttings_VolumeWithoutDomainsLeavesOnlyFreeShells) {
  RunOverlapping([&](KyrSubdParameters* parameters) {
    KyrSubdArrayOccurenceP sessionList;
    parameters->_CurrentOccurences = &sessionList;
    KyrSubdArrayOccurenceP list;
    ASSERT_EQ(MarkerOf(&list, nullptr), "");
    parameters->_CurrentOccurences = nullptr;
    KyrSubdArrayVqShellP shellsOfA;
    KyrSubdArrayVqShellP shellsOfB;
    mvA_.GetAllShells(shellsOfA);
    mvB_.GetAllShells(shellsOfB);
    ASSERT_EQ(shellsOfA.GetCount(), 1);
    ASSERT_EQ(shellsOfB.GetCount(), 1);
    KyrSubdArrayOccurenceP cuttings;
    shellsOfB[0]->GetCuttings(cuttings);
    ASSERT_GT(cuttings.GetCount(), 0);
    KyrSubdArrayOccurenceP cuttingsOfA;
    shellsOfA[0]->GetCuttings(cuttingsOfA);
    const int keptByA = cuttingsOfA.GetCount();

    KyrTestBrep bare(factory_);
    KyrVqVolume* empty = bare.Body()->CreateVolumeInContainer();
    ASSERT_NE(empty->GetSubdVolume(), nullptr);
    ASSERT_TRUE(!empty->GetDomains() || empty->GetDomains()->Size() == 0);
    KyrSubdMultiVolume mixed;
    mixed.AddVolume(empty->GetSubdVolume());
    mixed.AddShell(shellsOfB[0]);
    mixed.RemoveCuttings();
    cuttings.RemoveAllFrom(0);
    shellsOfB[0]->GetCuttings(cuttings);
    EXPECT_EQ(cuttings.GetCount(), 0);
    cuttingsOfA.RemoveAllFrom(0);
    shellsOfA[0]->GetCuttings(cuttingsOfA);
    EXPECT_EQ(cuttingsOfA.GetCount(), keptByA);
    mixed.GetShells().RemoveAllFrom(0);
    mixed.GetVolumes().RemoveAllFrom(0);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// The cleaner in report mode after the stage on the crossing boxes: what the intersection left
// on the shells is reported (the answer is FALSE), nothing is deleted (the cuttings stay), and the
// separator closes the report.
TEST_F(KyrSubdMultiVolumeIntersectTest, Cleaner_ReportModeKeepsWhatItFinds) {
  RunOverlapping([&](KyrSubdParameters* parameters) {
    KyrSubdArrayOccurenceP sessionList;
    parameters->_CurrentOccurences = &sessionList;
    KyrSubdArrayOccurenceP list;
    ASSERT_EQ(MarkerOf(&list, nullptr), "");
    parameters->_CurrentOccurences = nullptr;
    KyrSubdArrayVqShellP shells;
    mvA_.GetAllShells(shells);
    ASSERT_EQ(shells.GetCount(), 1);
    KyrSubdArrayOccurenceP cuttings;
    shells[0]->GetCuttings(cuttings);
    const int before = cuttings.GetCount();
    ASSERT_GT(before, 0);

    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrOrxOutput::GetOut().ClearText();
    const KyrSubdBoolean answer = mvA_.SubdCleaner(KyrSubdBooleanFalse, "label");
    const std::string report = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::GetOut().ClearText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_EQ(answer, KyrSubdBooleanFalse);
    const std::string separator = " " + std::string(91, '=') + " \n";
    ASSERT_GE(report.size(), separator.size());
    EXPECT_EQ(report.substr(report.size() - separator.size()), separator);
    cuttings.RemoveAllFrom(0);
    shells[0]->GetCuttings(cuttings);
    EXPECT_EQ(cuttings.GetCount(), before);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}
