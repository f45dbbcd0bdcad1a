// The shared ribbon seeds sorter and the ribbon creator base: attaching the ribbon recognizers of
// a run, the references they hold, and the shared sorting (drafts before fillets, each type once,
// the faces of non-planar drafts kept from the fillets). Then the infrastructure-context
// utilities that run a ribbon creator: the sorting of the free faces, the creation reports of
// the cell manifolds no ribbon took, and the cleaning of the ribbon face specifications.
//
// The faces are identities only (the sorting never looks into them): distinct addresses stand
// for them. The test creators make one piece per face they are given and log the faces.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDatumManifold.h"
#include "KyrFace.h"
#include "KyrGMRibbonFaceDescription.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRibbonManifoldCreatorBase.h"
#include "KyrRibbonManifoldCreatorInfraContextUtilities.h"
#include "KyrRibbonSeedsSharedSorter.h"
#include "KyrRibbonsReorderTracker.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrGMLiveDraftPortion.h"

namespace {

constexpr long kFailure = static_cast<long>(0x80004005L);

enum class Kind { None, Fillet, Chamfer, Draft };

// A ribbon creator of one kind that makes a piece of each face it sorts (a draft piece for the
// draft kind, planar when the face is among `planar`), records the faces of each sorting, and
// answers the pieces it made.
class TestRibbonCreator : public KyrRibbonManifoldCreatorBase {
 public:
  explicit TestRibbonCreator(Kind kind)
      : KyrRibbonManifoldCreatorBase("TestRibbonCreator"), kind_(kind) {}

  long CreateImageManifolds() override { return 0; }
  int GetPriority() override { return 9; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return false;
  }
  KyrDeclarativeManifoldAgent* Clone() override { return new TestRibbonCreator(kind_); }
  // Only compared with null by the sorter.
  KyrFilletRecognizer* GetAsFilletRecognizer() override {
    return kind_ == Kind::Fillet ? reinterpret_cast<KyrFilletRecognizer*>(this) : nullptr;
  }
  KyrChamferRecognizer* GetAsChamferRecognizer() override {
    return kind_ == Kind::Chamfer ? reinterpret_cast<KyrChamferRecognizer*>(this) : nullptr;
  }
  KyrDraftRecognizer* GetAsDraftRecognizer() override {
    return kind_ == Kind::Draft ? reinterpret_cast<KyrDraftRecognizer*>(this) : nullptr;
  }

  void GetAllSharedDeclarativeManifolds(KyrListPtrKyrDeclarativeManifold&) override {}
  long SortFacesImplementation(KyrListPtrKyrFace& faces, KyrListPtrKyrDRepSeed& seeds) override {
    sortings.push_back(faces);
    for (int i = 1; i <= faces.Size(); ++i) {
      KyrListPtrKyrFace one;
      one.Append(faces[i]);
      KyrDRepSeed* seed = nullptr;
      if (kind_ == Kind::Draft) {
        auto* piece = new KyrGMLiveDraftPiece(1, one);
        piece->SetIsPlanarGeometry(planar.Locate(faces[i]) != 0);
        seed = piece;
      } else {
        seed = new KyrDRepSeed(one);
      }
      GetDRepSeedsContainer().AddRecogPrimitive(seed);
      seeds.Append(seed);
    }
    return 0;
  }
  long CreateRibbonManifolds(KyrListPtrKyrDeclarativeManifold&, KyrListPtrKyrDRepSeed&) override {
    return 0;
  }

  std::vector<KyrListPtrKyrFace> sortings;
  KyrListPtrKyrFace planar;

 private:
  Kind kind_;
};

// A fillet recognizer that is not a ribbon creator.
class TestPlainAgent : public KyrDeclarativeManifoldAgent {
 public:
  TestPlainAgent() : KyrDeclarativeManifoldAgent("TestPlainAgent") {}
  long CreateImageManifolds() override { return 0; }
  int GetPriority() override { return 9; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return false;
  }
  KyrDeclarativeManifoldAgent* Clone() override { return new TestPlainAgent; }
  KyrFilletRecognizer* GetAsFilletRecognizer() override {
    return reinterpret_cast<KyrFilletRecognizer*>(this);
  }
};

class KyrRibbonSeedsSharedSorterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    for (int i = 0; i < 6; ++i) faces_.Append(reinterpret_cast<KyrFace*>(&storage_[i]));
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrFace* Face(int i) { return faces_[i]; }
  static std::vector<KyrFace*> Entries(const KyrListPtrKyrFace& list) {
    std::vector<KyrFace*> out;
    for (int i = 1; i <= list.Size(); ++i) out.push_back(list[i]);
    return out;
  }
  static std::vector<KyrFace*> FacesOf(const KyrListPtrKyrDRepSeed& seeds) {
    KyrListPtrKyrFace faces;
    KyrDRepSeed::GetAllReps(seeds, faces);
    return Entries(faces);
  }

  double storage_[6] = {};
  KyrListPtrKyrFace faces_;
};

TEST_F(KyrRibbonSeedsSharedSorterTest, Types_FromTheCastsInFilletChamferDraftOrder) {
  TestRibbonCreator fillet(Kind::Fillet), chamfer(Kind::Chamfer), draft(Kind::Draft),
      none(Kind::None);
  EXPECT_EQ(KyrRibbonSeedsSharedSorter::GetAgentType(&fillet), 0);
  EXPECT_EQ(KyrRibbonSeedsSharedSorter::GetAgentType(&chamfer), 1);
  EXPECT_EQ(KyrRibbonSeedsSharedSorter::GetAgentType(&draft), 2);
  EXPECT_EQ(KyrRibbonSeedsSharedSorter::GetAgentType(&none), -1);
  EXPECT_EQ(KyrRibbonSeedsSharedSorter::GetAgentType(nullptr), -1);
  for (int type : {-1, 3}) EXPECT_FALSE(KyrRibbonSeedsSharedSorter::IsRibbonTypeOK(type));
  EXPECT_EQ(fillet.GetAsRibbonManifoldCreatorBase(), &fillet);
}

TEST_F(KyrRibbonSeedsSharedSorterTest, Attach_RefusalsChangeNothingAndEachCreatorHoldsAReference) {
  KyrRibbonSeedsSharedSorter* sorter =
      KyrRibbonSeedsSharedSorter::KyrCreateRibbonSeedsSharedSorter(nullptr);
  KyrRibbonSeedsSharedSorter* other =
      KyrRibbonSeedsSharedSorter::KyrCreateRibbonSeedsSharedSorter(nullptr);
  EXPECT_EQ(sorter->GetRefCount(), 1u);
  TestRibbonCreator fillet(Kind::Fillet), secondFillet(Kind::Fillet), chamfer(Kind::Chamfer),
      none(Kind::None), draft(Kind::Draft);
  TestPlainAgent plain;
  ASSERT_EQ(sorter->AttachToAgent(&fillet), 0);
  ASSERT_EQ(other->AttachToAgent(&draft), 0);
  EXPECT_EQ(sorter->GetRefCount(), 2u);
  EXPECT_EQ(fillet.GetRibbonSeedsSharedSorter(), sorter);

  struct Row {
    const char* name;
    KyrDeclarativeManifoldAgent* agent;
  };
  const Row refused[] = {{"Null", nullptr},
                         {"NoRibbonType", &none},
                         {"SecondFillet", &secondFillet},
                         {"NotARibbonCreator", &plain},
                         {"AlreadyAttachedElsewhere", &draft}};
  for (const Row& row : refused) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(sorter->AttachToAgent(row.agent), kFailure);
    EXPECT_EQ(sorter->GetRefCount(), 2u);
  }
  EXPECT_EQ(secondFillet.GetRibbonSeedsSharedSorter(), nullptr);
  EXPECT_EQ(draft.GetRibbonSeedsSharedSorter(), other);

  // Detaching: refused for null and for agents this sorter does not hold.
  EXPECT_EQ(sorter->DetachFromAgent(nullptr), kFailure);
  EXPECT_EQ(sorter->DetachFromAgent(&secondFillet), kFailure);
  EXPECT_EQ(sorter->DetachFromAgent(&draft), kFailure);
  EXPECT_EQ(sorter->GetRefCount(), 2u);
  ASSERT_EQ(sorter->AttachToAgent(&chamfer), 0);
  EXPECT_EQ(sorter->GetRefCount(), 3u);
  EXPECT_EQ(sorter->DetachFromAgent(&chamfer), 0);
  EXPECT_EQ(chamfer.GetRibbonSeedsSharedSorter(), nullptr);
  EXPECT_EQ(sorter->GetRefCount(), 2u);
  // The freed slot takes another chamfer recognizer.
  ASSERT_EQ(sorter->AttachToAgent(&chamfer), 0);
  sorter->Release();
  other->Release();
  EXPECT_EQ(sorter->GetRefCount(), 2u) << "the two attached creators keep the sorter alive";
}

TEST_F(KyrRibbonSeedsSharedSorterTest, Manager_OneSorterForTheRunThatOutlivesTheManager) {
  KyrGeoFactory factory;
  KyrTestBrep box{factory};
  box.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  TestRibbonCreator fillet(Kind::Fillet), chamfer(Kind::Chamfer);
  TestPlainAgent plain;
  {
    KyrCellManifoldsManager manager(&factory, configuration, box.BodyItf());
    KyrCellManifoldsManagerImpl* impl = manager.GetCMManagerImpl();
    impl->AttachRibbonSeedsSharedSorterIfNeeded(&plain);
    impl->AttachRibbonSeedsSharedSorterIfNeeded(&fillet);
    impl->AttachRibbonSeedsSharedSorterIfNeeded(&chamfer);
    ASSERT_NE(fillet.GetRibbonSeedsSharedSorter(), nullptr);
    EXPECT_EQ(chamfer.GetRibbonSeedsSharedSorter(), fillet.GetRibbonSeedsSharedSorter());
    EXPECT_EQ(fillet.GetRibbonSeedsSharedSorter()->GetSoftwareConfiguration(), configuration);
    EXPECT_EQ(fillet.GetRibbonSeedsSharedSorter()->GetRefCount(), 3u);
  }
  ASSERT_NE(fillet.GetRibbonSeedsSharedSorter(), nullptr);
  EXPECT_EQ(fillet.GetRibbonSeedsSharedSorter()->GetRefCount(), 2u);
  configuration->Release();
  // The creators die last: the second one deletes the sorter (a leak or a double delete shows
  // under the sanitizers).
}

TEST_F(KyrRibbonSeedsSharedSorterTest, WithoutSorter_TheCreatorSortsIntoItsOwnContainer) {
  TestRibbonCreator fillet(Kind::Fillet);
  KyrListPtrKyrDRepSeed seeds;
  ASSERT_EQ(fillet.SortFacesInterface(faces_, seeds), 0);
  EXPECT_EQ(fillet.sortings.size(), 1u);
  EXPECT_EQ(fillet.GetDRepSeedsContainer().GetNumberOfRecogPrimitives(), 6);
  EXPECT_EQ(FacesOf(seeds), Entries(faces_));
}

TEST_F(KyrRibbonSeedsSharedSorterTest, Chamfer_SortsAloneOnceAndAnswersThePiecesOfTheAskedFaces) {
  KyrRibbonSeedsSharedSorter* sorter =
      KyrRibbonSeedsSharedSorter::KyrCreateRibbonSeedsSharedSorter(nullptr);
  TestRibbonCreator fillet(Kind::Fillet), chamfer(Kind::Chamfer), draft(Kind::Draft);
  for (TestRibbonCreator* c : {&fillet, &chamfer, &draft}) ASSERT_EQ(sorter->AttachToAgent(c), 0);
  sorter->Release();

  KyrListPtrKyrDRepSeed seeds;
  ASSERT_EQ(chamfer.SortFacesInterface(faces_, seeds), 0);
  EXPECT_TRUE(fillet.sortings.empty());
  EXPECT_TRUE(draft.sortings.empty());
  ASSERT_EQ(chamfer.sortings.size(), 1u);
  EXPECT_EQ(Entries(chamfer.sortings[0]), Entries(faces_));
  EXPECT_EQ(&chamfer.GetDRepSeedsContainer(), &sorter->GetDRepsSeedsContainerForAgent(&chamfer));
  EXPECT_EQ(chamfer.GetDRepSeedsContainer().GetNumberOfRecogPrimitives(), 6);
  EXPECT_EQ(FacesOf(seeds), Entries(faces_));

  // A second request with other faces does not sort again; it answers the pieces of its faces.
  KyrListPtrKyrFace two;
  two.Append(Face(4));
  two.Append(Face(2));
  KyrListPtrKyrDRepSeed again;
  ASSERT_EQ(chamfer.SortFacesInterface(two, again), 0);
  EXPECT_EQ(chamfer.sortings.size(), 1u);
  EXPECT_EQ(FacesOf(again), (std::vector<KyrFace*>{Face(2), Face(4)})) << "in seed order";
}

TEST_F(KyrRibbonSeedsSharedSorterTest, Fillet_DraftsFirstReversedAndNonPlanarDraftFacesKept) {
  KyrRibbonSeedsSharedSorter* sorter =
      KyrRibbonSeedsSharedSorter::KyrCreateRibbonSeedsSharedSorter(nullptr);
  TestRibbonCreator fillet(Kind::Fillet), draft(Kind::Draft);
  ASSERT_EQ(sorter->AttachToAgent(&fillet), 0);
  ASSERT_EQ(sorter->AttachToAgent(&draft), 0);
  sorter->Release();
  // The draft recognizer makes a draft piece of every face it receives: planar on faces 2 and
  // 5, non-planar on the others.
  draft.planar.Append(Face(2));
  draft.planar.Append(Face(5));

  KyrListPtrKyrDRepSeed seeds;
  ASSERT_EQ(fillet.SortFacesInterface(faces_, seeds), 0);
  ASSERT_EQ(draft.sortings.size(), 1u);
  EXPECT_EQ(Entries(draft.sortings[0]),
            (std::vector<KyrFace*>{Face(6), Face(5), Face(4), Face(3), Face(2), Face(1)}));
  ASSERT_EQ(fillet.sortings.size(), 1u);
  EXPECT_EQ(Entries(fillet.sortings[0]), (std::vector<KyrFace*>{Face(2), Face(5)}))
      << "only the faces of planar drafts reach the fillet sorting";
  EXPECT_EQ(FacesOf(seeds), (std::vector<KyrFace*>{Face(2), Face(5)}));

  // The draft request that follows finds its type sorted already.
  KyrListPtrKyrDRepSeed drafts;
  ASSERT_EQ(draft.SortFacesInterface(faces_, drafts), 0);
  EXPECT_EQ(draft.sortings.size(), 1u);
  EXPECT_EQ(fillet.sortings.size(), 1u);
  EXPECT_EQ(drafts.Size(), 6);
}

TEST_F(KyrRibbonSeedsSharedSorterTest, Draft_RequestAlsoSortsTheFilletsOfTheRemainingFaces) {
  KyrRibbonSeedsSharedSorter* sorter =
      KyrRibbonSeedsSharedSorter::KyrCreateRibbonSeedsSharedSorter(nullptr);
  TestRibbonCreator fillet(Kind::Fillet), draft(Kind::Draft);
  ASSERT_EQ(sorter->AttachToAgent(&draft), 0);
  ASSERT_EQ(sorter->AttachToAgent(&fillet), 0);
  sorter->Release();
  KyrListPtrKyrFace firstThree;
  for (int i = 1; i <= 3; ++i) firstThree.Append(Face(i));
  KyrListPtrKyrDRepSeed drafts;
  ASSERT_EQ(draft.SortFacesInterface(firstThree, drafts), 0);
  EXPECT_EQ(drafts.Size(), 3);
  ASSERT_EQ(fillet.sortings.size(), 1u);
  EXPECT_TRUE(fillet.sortings[0].Size() == 0) << "every face went to a non-planar draft";
  KyrListPtrKyrDRepSeed fillets;
  ASSERT_EQ(fillet.SortFacesInterface(faces_, fillets), 0);
  EXPECT_EQ(fillet.sortings.size(), 1u) << "the fillets were sorted with the draft request";
  EXPECT_EQ(fillets.Size(), 0);
}

TEST_F(KyrRibbonSeedsSharedSorterTest, Requests_OfAgentsWithoutTypeOrNotHeld) {
  KyrRibbonSeedsSharedSorter* sorter =
      KyrRibbonSeedsSharedSorter::KyrCreateRibbonSeedsSharedSorter(nullptr);
  TestRibbonCreator fillet(Kind::Fillet), none(Kind::None);
  KyrListPtrKyrDRepSeed seeds;
  EXPECT_EQ(sorter->GetRibbonPiecesForAgent(nullptr, faces_, seeds), kFailure);
  EXPECT_EQ(sorter->GetRibbonPiecesForAgent(&none, faces_, seeds), kFailure);
  // A fillet recognizer the sorter does not hold: reported, and the fillet type is sorted with
  // no fillet agent attached (nothing found).
  EXPECT_EQ(sorter->GetRibbonPiecesForAgent(&fillet, faces_, seeds), 0);
  EXPECT_TRUE(fillet.sortings.empty());
  EXPECT_EQ(seeds.Size(), 0);
  EXPECT_EQ(RunStopOf([&] { sorter->GetDRepsSeedsContainerForAgent(&none); }),
            "TopOpInAllTopo_ERR_7505");
  sorter->Release();
}

// A cube whose faces lie in free cell manifolds of its live body (no declarative manifold), the
// run's manager on it, and a fillet creator whose created cell manifolds are those.
class KyrRibbonManifoldCreatorInfraContextUtilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = cube_.MakeClosedCube();
    other_.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
    live_ = KyrLiveBodyOrx::CreateLiveBody(cube_.BodyItf(), nullptr);
    ASSERT_NE(live_, nullptr);
    for (KyrVqFace* face : solid_.faces) {
      KyrListPtrKyrCell cells;
      cells.Append(dynamic_cast<KyrCell*>(face->GetInterface()));
      cms_.Append(live_->CreateCellManifold(cells));
    }
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    manager_ =
        std::make_unique<KyrCellManifoldsManager>(&factory_, configuration_, cube_.BodyItf());
    creator_.SetCellManifoldsManager(manager_.get());
    creator_.AddCreatedCellManifold(cms_);
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    creator_.SetCellManifoldsManager(nullptr);
    manager_.reset();
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrFace* FaceOf(int i) {
    return dynamic_cast<KyrFace*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
  }

  KyrGeoFactory factory_;
  KyrTestBrep cube_{factory_};
  KyrTestBrep other_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBody* live_ = nullptr;
  KyrListPtrKyrCellManifold cms_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  TestRibbonCreator creator_{Kind::Fillet};
};

TEST_F(KyrRibbonManifoldCreatorInfraContextUtilitiesTest,
       NoRibbon_FreeCellManifoldsReportedCreatedFromTheirFirstCells) {
  // The operator journal says where the first face came from; the journal of cell manifolds
  // already gives the last cell manifold.
  KyrOrxJournalList operatorJournal(configuration_);
  KyrListPtrKyrIOrxObject first;
  KyrListPtrKyrCell otherFaces;
  other_.BodyItf()->GetAllCells(otherFaces, 2);
  ASSERT_EQ(otherFaces.Size(), 6);
  KyrListPtrKyrIOrxObject parents;
  parents.Append(otherFaces[1]);
  first.Append(FaceOf(0));
  operatorJournal.Report(23, parents, first);
  KyrOrxJournalList manifoldJournal(configuration_);
  manifoldJournal.ReportCreation(KyrListPtrKyrIOrxObject(), cms_[6]);
  creator_.SetCellManifoldJournal(&manifoldJournal);
  // A ribbon face specification left on a sorted face is cleared at the end.
  KyrRibbonsReorderTracker tracker(configuration_, 1);
  tracker.SetChamferFaceSpec(*FaceOf(2), 3, 1.0, 1.0, nullptr, nullptr, nullptr);
  ASSERT_NE(KyrGMRibbonFaceSpec::FindOnObject(FaceOf(2)), nullptr);

  KyrListPtrKyrGMLiveContextualFeatureFollower followers;
  KyrRibbonManifoldCreatorInfraContextUtilities utilities(&creator_, operatorJournal, followers);
  KyrListPtrKyrDeclarativeManifold out;
  ASSERT_EQ(utilities.CreateImageManifolds(out), 0);
  EXPECT_EQ(out.Size(), 0);
  ASSERT_EQ(creator_.sortings.size(), 1u);
  EXPECT_EQ(creator_.sortings[0].Size(), 6) << "every free face is sorted";
  EXPECT_EQ(KyrGMRibbonFaceSpec::FindOnObject(FaceOf(2)), nullptr);

  std::vector<KyrOrxJournalItem*> items;
  manifoldJournal.CollectItems(items);
  ASSERT_EQ(items.size(), 6u) << "the given creation, then the five others";
  for (size_t i = 1; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[i]->GetType(), 21);
    EXPECT_TRUE(items[i]->HasLast(cms_[static_cast<int>(i)]));
    EXPECT_EQ(items[i]->GetFirstObjs().Size(), i == 1 ? 1 : 0);
  }
  EXPECT_TRUE(items[1]->HasFirst(otherFaces[1]));
}

TEST_F(KyrRibbonManifoldCreatorInfraContextUtilitiesTest, OwnedFaces_NotSortedAgain) {
  // With a declarative manifold on every face, nothing is sorted and the owners of the face
  // manifolds have their images reported: the datums have no context, so each cell manifold is
  // an image without parent, which this creator does not record. The run has no output
  // persistent body and the creator no cell follower: both are reported null, and the border
  // edges are not followed.
  KyrOrxJournalList operatorJournal(configuration_);
  KyrListPtrKyrGMLiveContextualFeatureFollower followers;
  KyrRibbonManifoldCreatorInfraContextUtilities utilities(&creator_, operatorJournal, followers);
  KyrListPtrKyrCell cells;
  utilities.SetFilletCellsToSimplify(cells);
  for (int i = 1; i <= cms_.Size(); ++i) {
    KyrDatumManifold* datum = live_->CreateDatumManifold();
    KyrListPtrKyrCellManifold rep;
    rep.Append(cms_[i]);
    datum->Init(rep);
  }
  KyrListPtrKyrDeclarativeManifold out;
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(utilities.CreateImageManifolds(out), 0);
  EXPECT_GT(KyrOrxnullHooks::Count(), 0);
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(out.Size(), 6) << "the owners, once each";
  ASSERT_EQ(creator_.sortings.size(), 1u);
  EXPECT_EQ(creator_.sortings[0].Size(), 0);

  KyrRibbonManifoldCreatorInfraContextUtilities without(nullptr, operatorJournal, followers);
  EXPECT_EQ(without.CreateImageManifolds(out), kFailure);
}

}  // namespace
