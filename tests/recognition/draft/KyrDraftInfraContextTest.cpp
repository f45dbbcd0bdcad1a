// The draft domains of the face-editing draft operators and the draft agent of the
// persistent-cell infrastructure that turns them into draft pieces.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDraftManifoldCreatorInfraContext.h"
#include "KyrDraftSwitches.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "TFODraftDomain.h"
#include "TFODraftRibbon.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrGMLiveDraftPortion.h"

namespace {

// The code that the sort returns when two candidates claim one face. The cast gives a negative
// number where long has 32 bits and a positive one where it has 64, so compare it by equality and
// not by sign.
constexpr long kFailure = static_cast<long>(0x80004005L);

// Lets a journal item be written inline: Objs({face}) converts the face pointer to its object base
// and gives a list of one element, in the order given.
KyrListPtrKyrIOrxObject Objs(std::initializer_list<KyrIOrxObject*> objects) {
  KyrListPtrKyrIOrxObject list;
  for (KyrIOrxObject* o : objects) list.Append(o);
  return list;
}

TEST(TFODraftDomainTest, RibbonsAreCopiedAndNeverShared) {
  KyrListPtrKyrFace none;
  TFODraftRibbon ribbon(3.0, none);
  // The second slot is null on purpose: it still counts, so the domain reports two ribbons and
  // position 1 can be asked for.
  TFODraftRibbon* ribbons[2] = {&ribbon, nullptr};
  TFODraftDomain domain(KyrMathDirection(0, 0, 1), 2, ribbons, none);
  ASSERT_EQ(domain.GetNbRibbons(), 2);
  ASSERT_NE(domain.GetRib(0), nullptr);
  EXPECT_NE(domain.GetRib(0), &ribbon) << "an owned copy";
  EXPECT_EQ(domain.GetRib(0)->GetDraftAngle(), 3.0);
  ASSERT_NE(domain.GetRib(1), nullptr) << "a null ribbon becomes an empty one";
  EXPECT_EQ(domain.GetRib(1)->GetDraftAngle(), 0.0);
  // Positions run from 0 to the count less one, here 0 and 1; one step outside on either side
  // gives null.
  EXPECT_EQ(domain.GetRib(-1), nullptr);
  EXPECT_EQ(domain.GetRib(2), nullptr);

  // Copy construction and assignment both have to give ribbons of their own, since each domain
  // owns the ribbons it holds.
  TFODraftDomain copy(domain);
  EXPECT_NE(copy.GetRib(0), domain.GetRib(0));
  EXPECT_EQ(copy.GetRib(0)->GetDraftAngle(), 3.0);
  TFODraftDomain assigned;
  assigned = domain;
  EXPECT_NE(assigned.GetRib(0), domain.GetRib(0));
  KyrMathDirection direction;
  assigned.GetPullingDirection(direction);
  EXPECT_EQ(direction, KyrMathDirection(0, 0, 1));

  // The cast picks the constructor that takes a pointer. A null source gives the x direction and
  // no ribbon; `direction` still holds z from the check above, so the comparison also proves that
  // it was written.
  TFODraftDomain empty(static_cast<const TFODraftDomain*>(nullptr));
  empty.GetPullingDirection(direction);
  EXPECT_EQ(direction, KyrMathDirection(1, 0, 0));
  EXPECT_EQ(empty.GetNbRibbons(), 0);
  // The count says 2 but there is no array to read, so the domain ends with no ribbon.
  TFODraftDomain noArray(KyrMathDirection(0, 1, 0), 2, nullptr, none);
  EXPECT_EQ(noArray.GetNbRibbons(), 0);
  TFODraftRibbon fromNull(static_cast<const TFODraftRibbon*>(nullptr));
  EXPECT_EQ(fromNull.GetDraftAngle(), 0.0);
}

class KyrDraftInfraContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears the record first, so that the check at the end of TearDown covers this test alone.
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    solid_ = brep_.MakeClosedCube();
    for (KyrVqFace* face : solid_.faces) faces_.Append(static_cast<KyrFace*>(face->GetInterface()));
    KyrListPtrKyrBody inputs;
    inputs.Append(brep_.BodyItf());
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, inputs, brep_.BodyItf(),
                                               &runJournal_));
    EXPECT_NE(manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
    agent_ = new KyrDraftManifoldCreatorInfraContext;
    // The manager is handed the agent through its base type, while agent_ keeps the derived type
    // for the calls of the tests. The fixture does not delete agent_ and must not use it once
    // manager_ is reset.
    KyrDeclarativeManifoldAgent* held = agent_;
    EXPECT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
  }
  void TearDown() override {
    // The draft mode is set through a static hook and outlives the fixture; back at 0, it cannot
    // leak into a test that counts on the mode being off.
    KyrDraftSwitchesHooks::SetDRepDraftMode(0);
    // The manager was built with the configuration, so it goes before the fixture gives up its
    // reference. The last check comes after both, to take in what their destruction meets.
    manager_.reset();
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // The drafting journal: the side faces 2 and 3 modified by the draft (info 1). The journal
  // takes its own reference on the information; ours is released.
  void DraftJournal() {
    // These lists count from 1, so positions 3 and 4 are solid_.faces[2] and solid_.faces[3].
    for (int i : {3, 4}) {
      auto* info = new KyrOrxJournalInfo(1);
      // The same face stands on both sides of the item: it is modified in place and is its own
      // image.
      drafting_.Report(KyrOrxJournal::Modification, Objs({faces_[i]}), Objs({faces_[i]}), info);
      info->Release();
    }
  }
  // One domain pulled along z, neutral on the bottom face, drafting `drafted` at `angle`.
  void GiveDomain(std::initializer_list<int> drafted, double angle) {
    KyrListPtrKyrFace faces, neutral;
    for (int i : drafted) faces.Append(faces_[i]);
    neutral.Append(faces_[1]);
    // The ribbon, the domain and both arrays are locals that are gone before the sort runs, so
    // what the sort needs from them must be held by the agent when SetCreationJournal returns. The
    // journal is a member and stays alive.
    TFODraftRibbon ribbon(angle, faces);
    TFODraftRibbon* ribbons[1] = {&ribbon};
    TFODraftDomain domain(KyrMathDirection(0, 0, 1), 1, ribbons, neutral);
    TFODraftDomain* domains[1] = {&domain};
    agent_->SetCreationJournal(&drafting_, 1, domains);
  }

  // The factory is declared before brep_ because members are built in declaration order and brep_
  // takes it in its initializer.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrListPtrKyrFace faces_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrOrxJournalList runJournal_;
  KyrOrxJournalList drafting_;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  KyrDraftManifoldCreatorInfraContext* agent_ = nullptr;
};

// The journal and the domain are the same as in the next test, which does get a piece; only the
// draft mode differs, so it alone decides whether the domains are used.
TEST_F(KyrDraftInfraContextTest, WithoutDraftModeTheBaseSortsTheFaces) {
  DraftJournal();
  GiveDomain({3}, 3.0);
  KyrListPtrKyrFace faces = faces_;
  KyrListPtrKyrDRepSeed seeds;
  ASSERT_EQ(agent_->SortFacesImplementation(faces, seeds), 0);
  EXPECT_EQ(seeds.Size(), 0) << "no piece comes from the domains";
  EXPECT_GT(agent_->GetPlanarFaceIndex(faces_[1]), 0) << "the base ran";
}

TEST_F(KyrDraftInfraContextTest, DomainsGiveLogicalPiecesOnTheDraftedFaces) {
  KyrDraftSwitchesHooks::SetDRepDraftMode(1);
  DraftJournal();
  GiveDomain({3}, 3.0);
  KyrListPtrKyrFace faces = faces_;
  KyrListPtrKyrDRepSeed seeds;
  ASSERT_EQ(agent_->SortFacesImplementation(faces, seeds), 0);
  // The journal reports faces 3 and 4, but the ribbon names only face 3: a modified face that no
  // ribbon drafts gives no piece here.
  ASSERT_EQ(seeds.Size(), 1);
  KyrGMLiveDraftPiece* piece = seeds[1]->GetAsDraftPiece();
  ASSERT_NE(piece, nullptr);
  KyrListPtrKyrFace rep;
  piece->GetRep(rep);
  ASSERT_EQ(rep.Size(), 1);
  EXPECT_EQ(rep[1], faces_[3]);
  EXPECT_EQ(piece->GetDetectionType(), 1);
  EXPECT_EQ(piece->GetIsoParDir(), 1);
  double angle = 0.0;
  KyrMathDirection direction;
  KyrListPtrKyrCell neutral;
  ASSERT_TRUE(piece->HasAngle(angle));
  // The ribbon holds degrees and the piece radians: 3 degrees become 3 * pi / 180, about 0.05236.
  EXPECT_NEAR(angle, 3.0 * KyrPI / 180.0, 1e-15) << "degrees turned into radians";
  ASSERT_TRUE(piece->HasPullingDirection(direction));
  EXPECT_EQ(direction, KyrMathDirection(0, 0, 1));
  ASSERT_TRUE(piece->HasNeutralCells(neutral));
  ASSERT_EQ(neutral.Size(), 1);
  EXPECT_EQ(neutral[1], static_cast<KyrCell*>(faces_[1]));
  // The piece is both returned in the seeds and registered in the agent's container.
  EXPECT_TRUE(agent_->GetDRepSeedsContainer().HoldsRecogPrimitive(piece));
}

TEST_F(KyrDraftInfraContextTest, AFaceThatTwoCandidatesWouldDraftFailsTheWholeSort) {
  KyrDraftSwitchesHooks::SetDRepDraftMode(1);
  DraftJournal();
  KyrListPtrKyrFace first, neutral;
  first.Append(faces_[3]);
  neutral.Append(faces_[1]);
  // Both ribbons name face 3, at 3 and at 4 degrees. The sort does not pick the first or the last
  // of them, it fails.
  TFODraftRibbon a(3.0, first), b(4.0, first);
  TFODraftRibbon* ribbons[2] = {&a, &b};
  TFODraftDomain domain(KyrMathDirection(0, 0, 1), 2, ribbons, neutral);
  TFODraftDomain* domains[1] = {&domain};
  agent_->SetCreationJournal(&drafting_, 1, domains);
  KyrListPtrKyrFace faces = faces_;
  KyrListPtrKyrDRepSeed seeds;
  EXPECT_EQ(agent_->SortFacesImplementation(faces, seeds), kFailure);
  // A failed sort leaves nothing half done: no piece for the first ribbon remains in the seeds or
  // in the container.
  EXPECT_EQ(seeds.Size(), 0);
  EXPECT_EQ(agent_->GetDRepSeedsContainer().GetNumberOfRecogPrimitives(), 0);
}

TEST_F(KyrDraftInfraContextTest, CreationJournalWithoutArrayGivesNoDomain) {
  // As with the ribbons of a domain, a count of 2 without an array counts as 0.
  agent_->SetCreationJournal(&drafting_, 2, nullptr);
  EXPECT_EQ(agent_->GetNbDraftDomains(), 0);
  KyrListPtrKyrCell cells;
  EXPECT_FALSE(agent_->GetAdmissibleCells(cells)) << "no cell follower";
  EXPECT_EQ(agent_->GetPriority(), 6);
  EXPECT_NE(agent_->GetUtilities(), nullptr);
  // Repeated calls give the same utilities object, not a new one each time.
  EXPECT_EQ(agent_->GetUtilities(), agent_->GetUtilities());
}

}  // namespace
