// The ribbons reorder tracker: ribbon face specifications put on faces and carried through a
// journal onto the faces that replace them, the face lists kept up to date, the readers, the
// cleaning and the dump. The chamfer form of the specification stands for both forms.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "KyrBoneFollowerPersistentFaceStructure.h"
#include "KyrFace.h"
#include "KyrGMChamferFaceDescription.h"
#include "KyrGMRibbonFaceDescription.h"
#include "KyrBoneFillet.h"
#include "KyrFaceAnalyzer.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRibbonsReorderTracker.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

constexpr long kFailure = static_cast<long>(0x80004005L);

class KyrRibbonsReorderTrackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    oldSolid_ = before_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    newSolid_ = after_.MakeClosedBox(KyrMathPoint(2, 0, 0), KyrMathPoint(3, 1, 1));
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrFace* Old(int i) { return Itf(oldSolid_, i); }
  KyrFace* New(int i) { return Itf(newSolid_, i); }
  static KyrFace* Itf(const KyrTestBrep::Solid& solid, int i) {
    return dynamic_cast<KyrFace*>(solid.faces[static_cast<size_t>(i)]->GetInterface());
  }
  static KyrListPtrKyrIOrxObject Objects(std::initializer_list<KyrFace*> faces) {
    KyrListPtrKyrIOrxObject list;
    for (KyrFace* face : faces) list.Append(face);
    return list;
  }
  static KyrListPtrKyrFace Faces(std::initializer_list<KyrFace*> faces) {
    KyrListPtrKyrFace list;
    for (KyrFace* face : faces) list.Append(face);
    return list;
  }
  // The chamfer values of `face`, or "none".
  static std::string ChamferOf(KyrFace* face) {
    int type = 0;
    double l1 = 0, l2 = 0;
    KyrGeometry* s1 = nullptr;
    KyrGeometry* s2 = nullptr;
    KyrDynFilletRibbon* ribbon = nullptr;
    if (KyrRibbonsReorderTracker::GetChamferSpec(*face, type, l1, l2, s1, s2, ribbon) != 0)
      return "none";
    return std::to_string(type) + " " + std::to_string(l1) + " " + std::to_string(l2);
  }

  KyrGeoFactory factory_;
  KyrTestBrep before_{factory_};
  KyrTestBrep after_{factory_};
  KyrTestBrep::Solid oldSolid_;
  KyrTestBrep::Solid newSolid_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

TEST_F(KyrRibbonsReorderTrackerTest, ChamferSpec_SetOnlyWhenActiveReadBackAndCleaned) {
  KyrRibbonsReorderTracker tracker(configuration_, 0);
  tracker.SetChamferFaceSpec(*Old(0), 3, 1.5, 2.5, nullptr, nullptr, nullptr);
  EXPECT_EQ(ChamferOf(Old(0)), "none") << "an inactive tracker sets nothing";
  tracker.ActivateFilletFaceSpec();
  EXPECT_TRUE(tracker.IsActive());
  tracker.SetChamferFaceSpec(*Old(0), 3, 1.5, 2.5, nullptr, nullptr, nullptr);
  tracker.SetChamferFaceSpec(*Old(0), 4, 9.0, 9.0, nullptr, nullptr, nullptr);
  EXPECT_EQ(ChamferOf(Old(0)), "3 1.500000 2.500000") << "the first specification stays";

  // The fillet readers answer the failure for a face without fillet specification.
  double radius = 0;
  EXPECT_EQ(tracker.GetRadius(*Old(0), radius), kFailure);
  EXPECT_FALSE(tracker.IsUpToDateWithSpec(*Old(0)));

  KyrListPtrKyrFace faces = Faces({nullptr, Old(0), Old(1)});
  KyrRibbonsReorderTracker::CleanRibbonFaceSpec(faces);
  EXPECT_EQ(ChamferOf(Old(0)), "none");
  EXPECT_EQ(KyrGMRibbonFaceSpec::FindOnObject(Old(0)), nullptr);
}

TEST_F(KyrRibbonsReorderTrackerTest, UpdateWithJournal_SplitFaceReplacedAndSpecCarried) {
  KyrRibbonsReorderTracker tracker(configuration_, 1);
  tracker.SetChamferFaceSpec(*Old(0), 3, 1.0, 2.0, nullptr, nullptr, nullptr);
  KyrListPtrKyrFace list = Faces({Old(0), Old(1), Old(2)});
  tracker.AppendNewFaceList(list);
  KyrListPtrKyrFace empty;
  tracker.AppendNewFaceList(empty);

  KyrOrxJournalList journal(configuration_);
  journal.Report(24, Objects({Old(0)}), Objects({New(0), New(1), New(2)}));
  journal.ReportKeeping(Old(1));
  journal.ReportDeletion(Objects({Old(2)}));
  tracker.UpdateWithJournal(&journal);

  KyrListPtrListPOfKyrFace lists;
  tracker.GetRRTFaces(lists);
  ASSERT_EQ(lists.Size(), 1) << "an empty list is not kept";
  const KyrListPtrKyrFace& updated = *lists[1];
  ASSERT_EQ(updated.Size(), 4);
  EXPECT_EQ(updated[1], New(2)) << "the last image replaces the split face";
  EXPECT_EQ(updated[2], Old(1));
  EXPECT_EQ(updated[3], New(1)) << "then the earlier images, from the next-to-last back";
  EXPECT_EQ(updated[4], New(0));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ChamferOf(New(i)), "3 1.000000 2.000000") << i;
  // Each image holds a specification of its own.
  EXPECT_NE(KyrGMRibbonFaceSpec::FindOnObject(New(0)), KyrGMRibbonFaceSpec::FindOnObject(New(1)));
  EXPECT_NE(KyrGMRibbonFaceSpec::FindOnObject(New(0)), KyrGMRibbonFaceSpec::FindOnObject(Old(0)));
  EXPECT_EQ(ChamferOf(New(3)), "none");
}

// The fillet reader writes what the specification holds and leaves the fillet type and the
// second value as the caller set them.
TEST_F(KyrRibbonsReorderTrackerTest, GetFilletSpec_LeavesTheTypeAndSecondValueAsGiven) {
  KyrRibbonsReorderTracker tracker(configuration_, 1);
  tracker.SetFilletFaceSpec(*Old(0), KyrFilletTypeTritangent, 2.5, KyrFilletRadiusVariable,
                            KyrFilletSectionConic, 0.75, nullptr, nullptr, nullptr);
  KyrFilletType type = KyrFilletTypeBitangent;
  double radius = 0, second = -4.0;
  KyrFilletRadiusType radiusType = KyrFilletRadiusUnknown;
  KyrFilletSectionType sectionType = KyrFilletSectionUnknown;
  KyrGeometry* s1 = nullptr;
  KyrGeometry* s2 = nullptr;
  KyrDynFilletRibbon* ribbon = nullptr;
  EXPECT_EQ(KyrRibbonsReorderTracker::GetFilletSpec(*Old(0), type, radius, radiusType, sectionType,
                                                    second, s1, s2, ribbon),
            0);
  EXPECT_EQ(type, KyrFilletTypeBitangent);
  EXPECT_EQ(second, -4.0);
  EXPECT_EQ(radius, 2.5);
  EXPECT_EQ(radiusType, KyrFilletRadiusVariable);
  EXPECT_EQ(sectionType, KyrFilletSectionConic);
  EXPECT_EQ(KyrRibbonsReorderTracker::GetFilletSpec(*Old(1), type, radius, radiusType, sectionType,
                                                    second, s1, s2, ribbon),
            kFailure);
}

// A specification carried onto a face that holds an up-to-date one of its own leaves it there
// from the Drop2 level on; a face whose own is not up to date, or an older level, takes the
// carried one.
TEST_F(KyrRibbonsReorderTrackerTest, Propagation_AnUpToDateSpecificationStays) {
  struct Row {
    const char* name;
    bool upToDate;
    bool older;
    double radius;  // the radius the image face ends with
  };
  for (const Row& row : {Row{"up to date", true, false, 5.0},
                         Row{"not up to date", false, false, 1.0},
                         Row{"up to date below Drop2", true, true, 1.0}}) {
    if (row.older)
      configuration_->SetOrxLevel("", KyrOrxVersionLevel_MatchingSpecRibbon_Drop2 - 1);
    else
      configuration_->ResetOrxLevel("");
    KyrRibbonsReorderTracker tracker(configuration_, 1);
    tracker.SetFilletFaceSpec(*Old(0), KyrFilletTypeBitangent, 1.0, KyrFilletRadiusConstant,
                              KyrFilletSectionCircular, 0.0, nullptr, nullptr, nullptr);
    tracker.SetFilletFaceSpec(*New(0), KyrFilletTypeBitangent, 5.0, KyrFilletRadiusConstant,
                              KyrFilletSectionCircular, 0.0, nullptr, nullptr, nullptr);
    if (row.upToDate) tracker.SetUpToDateWithSpec(*New(0));
    ASSERT_EQ(tracker.IsUpToDateWithSpec(*New(0)), row.upToDate) << row.name;
    KyrOrxJournalList journal(configuration_);
    journal.Report(23, Objects({Old(0)}), Objects({New(0)}));
    tracker.PropagateRibbonFaceSpec(journal);
    double radius = 0;
    EXPECT_EQ(tracker.GetRadius(*New(0), radius), 0) << row.name;
    EXPECT_EQ(radius, row.radius) << row.name;
    KyrListPtrKyrFace faces = Faces({Old(0), New(0)});
    KyrRibbonsReorderTracker::CleanRibbonFaceSpec(faces);
  }
  configuration_->ResetOrxLevel("");
}

TEST_F(KyrRibbonsReorderTrackerTest, PropagateThroughJournal_ItemsOfTheRightShapeOnly) {
  KyrRibbonsReorderTracker tracker(configuration_, 1);
  tracker.SetChamferFaceSpec(*Old(0), 7, 1.0, 0.5, nullptr, nullptr, nullptr);
  tracker.SetChamferFaceSpec(*Old(1), 7, 2.0, 0.5, nullptr, nullptr, nullptr);
  tracker.SetChamferFaceSpec(*Old(2), 7, 3.0, 0.5, nullptr, nullptr, nullptr);
  KyrOrxJournalList journal(configuration_);
  journal.Report(23, Objects({Old(0)}), Objects({New(0)}));
  journal.Report(23, Objects({Old(1), Old(3)}), Objects({New(1)}));  // two old objects: skipped
  journal.Report(25, Objects({Old(2), Old(4)}), Objects({New(2)}));
  journal.ReportCreation(Objects({Old(0)}), New(3));
  tracker.PropagateRibbonFaceSpec(journal);
  EXPECT_EQ(ChamferOf(New(0)), "7 1.000000 0.500000");
  EXPECT_EQ(ChamferOf(New(1)), "none");
  EXPECT_EQ(ChamferOf(New(2)), "7 3.000000 0.500000") << "an absorption from one face on";
  EXPECT_EQ(ChamferOf(New(3)), "none") << "a creation carries nothing";

  KyrRibbonsReorderTracker inactive(configuration_, 0);
  KyrOrxJournalList second(configuration_);
  second.Report(23, Objects({Old(1)}), Objects({New(4)}));
  inactive.PropagateRibbonFaceSpec(second);
  EXPECT_EQ(ChamferOf(New(4)), "none");
}

// A face's index is the position of the last stored list that holds it; a face in no list,
// and every face of a tracker without lists, has none.
TEST_F(KyrRibbonsReorderTrackerTest, GetIndex_LastListHoldingTheFace) {
  KyrRibbonsReorderTracker tracker(configuration_, 1);
  EXPECT_EQ(tracker.GetIndex(Old(0)), 0);
  KyrListPtrKyrFace first = Faces({Old(0), Old(1)});
  KyrListPtrKyrFace second = Faces({Old(2)});
  KyrListPtrKyrFace third = Faces({Old(1), Old(3)});
  tracker.AppendNewFaceList(first);
  tracker.AppendNewFaceList(second);
  tracker.AppendNewFaceList(third);
  const struct {
    int face;
    int index;
  } rows[] = {{0, 1}, {1, 3}, {2, 2}, {3, 3}, {4, 0}};
  for (const auto& row : rows) EXPECT_EQ(tracker.GetIndex(Old(row.face)), row.index) << row.face;
  EXPECT_EQ(tracker.GetIndex(nullptr), 0);
}

TEST_F(KyrRibbonsReorderTrackerTest, Dump_ListsTheTagsOfEachList) {
  KyrRibbonsReorderTracker tracker(configuration_, 1);
  std::ostringstream empty;
  {
    KyrOrxOutput out(empty);
    tracker.Dump(out);
  }
  EXPECT_EQ(empty.str(), "") << "nothing without face lists";
  KyrListPtrKyrFace list = Faces({Old(0), Old(1)});
  tracker.AppendNewFaceList(list);
  std::ostringstream text;
  {
    KyrOrxOutput out(text);
    tracker.Dump(out);
  }
  EXPECT_EQ(text.str(), " KyrRibbonsReorderTracker Tag " + std::to_string(tracker.GetTag()) +
                            "   1 Faces Lists:\n  #1 = ");
}

// The bone-follower structure makes its tracker inactive on the configuration and deletes it
// (a leak or a double delete shows under the sanitizers).
TEST_F(KyrRibbonsReorderTrackerTest, BoneFollowerStructure_MakesAnInactiveTrackerAndDeletesIt) {
  KyrBoneFollowerPersistentFaceStructure structure;
  structure.CreateRibbonsReorderTracker(nullptr);
  EXPECT_EQ(structure.GetRibbonsReorderTracker(), nullptr);
  structure.CreateRibbonsReorderTracker(configuration_);
  KyrRibbonsReorderTracker* tracker = structure.GetRibbonsReorderTracker();
  ASSERT_NE(tracker, nullptr);
  EXPECT_FALSE(tracker->IsActive());
  structure.DeleteRibbonsReorderTracker();
  EXPECT_EQ(structure.GetRibbonsReorderTracker(), nullptr);
  structure.CreateRibbonsReorderTracker(configuration_);
  EXPECT_NE(structure.GetRibbonsReorderTracker(), nullptr) << "deleted with the structure";
}

}  // namespace

namespace {

// A support face that has left its factory is replaced by its first object when the journal
// gives exactly one; with two first objects, or below the level of the support tracking, it
// stays.
TEST_F(KyrRibbonsReorderTrackerTest, UpdateWithJournal_RemovedSupportFaceBackToItsOnlyFirst) {
  for (const bool older : {false, true}) {
    SCOPED_TRACE(older ? "below the support tracking level" : "at the level");
    if (older)
      configuration_->SetOrxLevel("SpecsSuppUpdate", KyrOrxVersionLevel_GMTessform_SpecTracking - 1);
    KyrRibbonsReorderTracker tracker(configuration_, 1);
    // The shell still holds both faces; their factory no longer does.
    for (int i : {0, 1})
      if (New(i)->GetImpl()->GetContainer()) factory_.Remove(New(i)->GetImpl());
    KyrListPtrKyrFace supports = Faces({New(0), New(1)});
    KyrListPtrListPOfKyrFace lists;
    lists.Append(&supports);
    tracker.SetSpecsSupportFaces(lists);
    KyrOrxJournalList journal(configuration_);
    journal.Report(23, Objects({Old(0)}), Objects({New(0)}));
    journal.Report(25, Objects({Old(1), Old(3)}), Objects({New(1)}));
    tracker.UpdateWithJournal(&journal);
    EXPECT_EQ(supports, older ? Faces({New(0), New(1)}) : Faces({Old(0), New(1)}));
  }
}

}  // namespace
