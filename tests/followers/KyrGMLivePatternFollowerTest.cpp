// The pattern follower over a pattern of three instances on a box's live body: the followed
// instance's cell manifolds, the values and flags it keeps, the representations of persistent
// cells stored rank by rank, its copies, its older record; and the reference utilities that map
// reference cell manifolds through a journal and compare H-vertices across instances.

#include <vector>

#include "KyrBody.h"
#include "KyrBoneFollowerPersistentFaceStructure.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldKindGroupCarrierManager.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDRepNavigator.h"
#include "KyrDistanceHVertex.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGMLiveBoxPatternTestFixture.h"
#include "KyrGMLivePatternFollower.h"
#include "KyrGMLivePatternRefUtilities.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournalList.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrRatioHVertex.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"

namespace {

bool ThrowsInternalData(const std::function<void()>& f) {
  try {
    f();
  } catch (const KyrTopOpInError& error) {
    return error.GetMessageId() == "TopOpInAllTopo_ERR_7505";
  }
  return false;
}

class KyrGMLivePatternFollowerTest : public KyrGMLiveBoxPatternFixture {
 protected:
  KyrPersistentCell* PFace(int i) { return pfaces_[i + 1]; }
  // The reference face (face 0) subdivided into faces 3 and 4 in `journal`; `follower` associates
  // face 4's persistent face with face 0's.
  void SubdivideTheReferenceFace(KyrGMLivePatternFollower& follower, KyrOrxJournalList& journal) {
    KyrListPtrKyrPersistentCell subdivided;
    subdivided.Append(PFace(4));
    KyrListPtrListPOfKyrPersistentCell representations;
    representations.Append(new KyrListPtrKyrPersistentCell);
    representations[1]->Append(PFace(0));
    follower.StoreRepBeforeDeletePCellView(subdivided, representations);
    KyrListPtrKyrIOrxObject firsts, lasts;
    firsts.Append(ManifoldOfFace(0));
    lasts.Append(ManifoldOfFace(3));
    lasts.Append(ManifoldOfFace(4));
    journal.Report(24, firsts, lasts);
  }
};

TEST_F(KyrGMLivePatternFollowerTest, Instance_ValuesFlagsLayerAndAttribute) {
  const short instance = 1;
  const int type = 4;
  KyrGMLivePatternFollower follower(pattern_, instance1_, instance, input_, *infra_, type);
  EXPECT_EQ(follower.GetAsPatternFollower(), &follower);
  EXPECT_EQ(follower.GetInstanceNumber(), 1);
  EXPECT_EQ(follower.GetExplicitType(), 4);
  EXPECT_TRUE(follower.GetIntersectionSolving());
  EXPECT_TRUE(follower.GetNeedToBeRedone());
  EXPECT_FALSE(follower.GetIsOutOfSupport());
  EXPECT_EQ(follower.GetLayer(), PatternLayer());
  KyrListPtrKyrCellManifold manifolds;
  manifolds.Append(ManifoldOfFace(5));
  follower.GetCellManifoldsInInputBody(manifolds);
  ASSERT_EQ(manifolds.Size(), 1) << "emptied first";
  EXPECT_EQ(manifolds[1], ManifoldOfFace(1));

  KyrManifoldAttribute* made = follower.CreateManifoldAttribute(ManifoldOfFace(2));
  ASSERT_NE(made, nullptr);
  EXPECT_NE(dynamic_cast<KyrPatternReferenceManifoldAttribute*>(made), nullptr);
  made->Release();

  // The other reference body: a null one is ignored; its body is found by the infrastructure.
  EXPECT_EQ(follower.GetOtherReferenceBody(), nullptr);
  follower.SetPersistentOtherReferenceBody(input_);
  follower.SetPersistentOtherReferenceBody(nullptr);
  EXPECT_EQ(follower.GetPersistentOtherReferenceBody(), input_);
  EXPECT_EQ(follower.GetOtherReferenceBody(), box_.BodyItf());

  EXPECT_EQ(follower.GetPatternNavigator(), nullptr);
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern_);
  follower.SetPatternNavigator(&navigator);
  ASSERT_NE(follower.GetPatternNavigator(), nullptr);
  EXPECT_NE(follower.GetPatternNavigator(), &navigator) << "a copy of its own";
  EXPECT_TRUE(follower.OwnsNavigator());
}

TEST_F(KyrGMLivePatternFollowerTest, Representations_StoredRankByRankAndCopied) {
  KyrGMLivePatternFollower follower(*infra_);
  KyrListPtrKyrCell three;
  for (int f : {0, 1, 2}) three.Append(Face(f));
  follower.StoreRepBeforeDeletePCellView(PFace(0), three);
  KyrListPtrKyrCell one;
  one.Append(Face(3));
  follower.StoreRepBeforeDeletePCellView(PFace(1), one);
  KyrListPtrKyrPersistentCell cells;
  KyrListPtrListPOfKyrCell lists;
  follower.GetSubdividedPCellsDatas(cells, lists);
  ASSERT_EQ(cells.Size(), 2);
  EXPECT_EQ(cells[1], PFace(0));
  ASSERT_EQ(lists.Size(), 2);
  EXPECT_EQ(lists[1]->Size(), 3);
  EXPECT_EQ(lists[2]->Size(), 1);

  // The list form replaces the subdivided cells and adds representation lists.
  KyrListPtrKyrPersistentCell subdivided;
  subdivided.Append(PFace(2));
  subdivided.Append(PFace(3));
  KyrListPtrListPOfKyrPersistentCell representations;
  representations.Append(new KyrListPtrKyrPersistentCell);
  representations[1]->Append(PFace(4));
  representations.Append(new KyrListPtrKyrPersistentCell);
  representations[2]->Append(PFace(5));
  representations[2]->Append(PFace(4));
  follower.StoreRepBeforeDeletePCellView(subdivided, representations);
  EXPECT_EQ(representations.Size(), 0) << "the lists became the follower's";
  KyrListPtrKyrPersistentCell asked, out;
  asked.Append(PFace(3));
  asked.Append(PFace(0));  // not subdivided any more
  follower.GetAssociatedRepPCells(asked, out);
  ASSERT_EQ(out.Size(), 2);
  EXPECT_EQ(out[1], PFace(5));
  EXPECT_EQ(out[2], PFace(4));
  KyrListPtrKyrPersistentCell withNull;
  withNull.Append(nullptr);
  EXPECT_TRUE(ThrowsInternalData([&] { follower.GetAssociatedRepPCells(withNull, out); }));

  // A copy holds lists of its own: both can go.
  {
    auto* copy = new KyrGMLivePatternFollower(follower);
    copy->GetAssociatedRepPCells(asked, out);
    EXPECT_EQ(out.Size(), 2);
    delete copy;
  }
  follower.GetAssociatedRepPCells(asked, out);
  EXPECT_EQ(out.Size(), 2);

  // A second list-form call puts the lists out of step: nothing is answered.
  KyrListPtrListPOfKyrPersistentCell more;
  more.Append(new KyrListPtrKyrPersistentCell);
  follower.StoreRepBeforeDeletePCellView(subdivided, more);
  out.Append(PFace(1));
  follower.GetAssociatedRepPCells(asked, out);
  EXPECT_EQ(out.Size(), 0);
  follower.CleanSubdividedDatas();
  cells.RemoveAll();
  lists.RemoveAll();
  follower.GetSubdividedPCellsDatas(cells, lists);
  EXPECT_EQ(cells.Size() + lists.Size(), 0);
}

// The pattern followers of a group are those whose network group carries the group's
// specification; the follower that made a new pattern group is the one whose created cells hold
// the first cell of its first instance's first reference group.
TEST_F(KyrGMLivePatternFollowerTest, Lookups_FollowersOfAGroupAndTheMakerOfANewGroup) {
  KyrGMLivePatternFollower first(pattern_, instance1_, 1, input_, *infra_, 0);
  KyrGMLivePatternFollower second(pattern_, instance1_, 2, input_, *infra_, 0);
  KyrGMLivePatternFollower elsewhere(instance1_, instance1_, 0, input_, *infra_, 0);
  KyrListPtrOf<KyrGMLiveContextualFeatureFollower> all;
  all.Append(&first);
  all.Append(nullptr);
  all.Append(&elsewhere);
  all.Append(&second);
  KyrListPtrOf<KyrGMLiveContextualFeatureFollower> found;
  found.Append(&elsewhere);
  KyrGMLivePatternUtilities::GetPatternFollowers(pattern_, all, found);
  ASSERT_EQ(found.Size(), 2) << "emptied first, in order";
  EXPECT_EQ(found[1], &first);
  EXPECT_EQ(found[2], &second);
  EXPECT_TRUE(ThrowsInternalData(
      [&] { KyrGMLivePatternUtilities::GetPatternFollowers(nullptr, all, found); }));

  KyrListPtrKyrCell faceZero, faceTwo;
  ManifoldOfFace(0)->GetCells(faceZero);
  ManifoldOfFace(2)->GetCells(faceTwo);
  first.SetCMReferenceLinkedWithCreatedCells(ManifoldOfFace(0), faceTwo);
  second.SetCMReferenceLinkedWithCreatedCells(ManifoldOfFace(0), faceZero);
  KyrListPtrOf<KyrGMLivePatternFollower> followers;
  followers.Append(&first);
  followers.Append(&second);
  EXPECT_EQ(KyrGMLivePatternUtilities::GetPatternFollowerFromNewPatternGroup(pattern_, followers),
            &second);
  followers.RemoveValue(&second);
  EXPECT_EQ(KyrGMLivePatternUtilities::GetPatternFollowerFromNewPatternGroup(pattern_, followers),
            nullptr);
  followers.Append(nullptr);
  EXPECT_TRUE(ThrowsInternalData([&] {
    KyrGMLivePatternUtilities::GetPatternFollowerFromNewPatternGroup(pattern_, followers);
  }));
  // The new group must hold an instance with a reference group with a cell.
  KyrListPtrKyrCellManifoldGroup none;
  KyrListPtrKyrCellManifold noLeaves;
  KyrCellManifoldGroup* empty = live_->CreateCellManifoldGroup(noLeaves, none, PatternLayer());
  for (KyrCellManifoldGroup* group :
       {static_cast<KyrCellManifoldGroup*>(nullptr), empty, instance1_}) {
    EXPECT_TRUE(ThrowsInternalData([&] {
      KyrGMLivePatternUtilities::GetPatternFollowerFromNewPatternGroup(group, followers);
    }));
  }
}

// An infrastructure of a live operation: it keeps the pattern followers of the edit.
class LiveOperationInfra : public KyrPersistentCellInfra {
 public:
  LiveOperationInfra(KyrGeoFactory& factory, KyrSoftwareConfiguration* configuration)
      : KyrPersistentCellInfra(factory, configuration,
                               static_cast<const KyrUnicodeString*>(nullptr)) {}
  // Only whether there is one is read here.
  KyrGMLiveInfra* GetAsGMLiveInfra() override { return reinterpret_cast<KyrGMLiveInfra*>(this); }
  void GetListPatternFollowers(KyrListPtrOrxVoidP& out) override {
    out.RemoveAll();
    for (KyrGMLiveContextualFeatureFollower* follower : followers)
      out.Append(reinterpret_cast<void**>(follower));
  }
  KyrListPtrOf<KyrGMLiveContextualFeatureFollower> followers;
};

// A carried pattern takes the explicit type of the follower of the live operation that made its
// output group; without a live-operation infrastructure nothing is read.
TEST_F(KyrGMLivePatternFollowerTest, CarriedReference_TakesTheTypeOfTheFollowerOfTheOutput) {
  KyrGMLivePatternFollower first(pattern_, instance1_, 1, input_, *infra_, 4);
  KyrGMLivePatternFollower second(pattern_, instance1_, 2, input_, *infra_, 7);
  KyrListPtrKyrCell faceZero, faceTwo;
  ManifoldOfFace(0)->GetCells(faceZero);
  ManifoldOfFace(2)->GetCells(faceTwo);
  first.SetCMReferenceLinkedWithCreatedCells(ManifoldOfFace(0), faceTwo);
  second.SetCMReferenceLinkedWithCreatedCells(ManifoldOfFace(0), faceZero);
  LiveOperationInfra live(geoFactory_, configuration_);
  live.followers.Append(&first);
  live.followers.Append(&second);
  KyrOrxJournalList journal;
  KyrListPtrKyrBody inputs;
  inputs.Append(box_.BodyItf());
  KyrCellManifoldsManager manager(&geoFactory_, configuration_, inputs, box_.BodyItf(), &journal);
  KyrCellManifoldGroupCarrier carrier;
  carrier.SetCellManifoldsManager(&manager);
  KyrCellManifoldPatternGroupCarrierManager patterns(&carrier, nullptr, nullptr);
  auto* specification = new KyrPatternManifoldSpecificationAttribute(
      3, KyrMathTransformation::Translation(KyrMathVector(1, 0, 0)), 0);
  const auto explicitType = [&] {
    int type = -1;
    specification->GetExplicitType(type);
    return type;
  };
  const int before = explicitType();

  // The persistent-cell infrastructure of a plain edit keeps no followers.
  manager.SetLiveInfra(infra_);
  patterns.UpdateReference(specification, pattern_, pattern_);
  EXPECT_EQ(explicitType(), before);
  manager.SetLiveInfra(&live);
  patterns.UpdateReference(specification, pattern_, pattern_);
  EXPECT_EQ(explicitType(), 7) << "the follower whose created cells hold the output's reference";
  manager.SetLiveInfra(nullptr);
  specification->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// Followers sorted by their network group, in order of first appearance; a single follower of
// any kind is one group; a follower that is none of a pattern ends the sort.
TEST_F(KyrGMLivePatternFollowerTest, FollowersSorting_ByNetworkGroup) {
  KyrGMLivePatternFollower a1(pattern_, instance1_, 0, input_, *infra_, 0);
  KyrGMLivePatternFollower b2(instance1_, instance1_, 0, input_, *infra_, 0);
  KyrGMLivePatternFollower a3(pattern_, instance1_, 1, input_, *infra_, 0);
  KyrGMLivePatternFollower b4(instance1_, instance1_, 1, input_, *infra_, 0);
  KyrGMLivePatternFollower a5(pattern_, instance1_, 2, input_, *infra_, 0);
  using Followers = KyrListPtrOf<KyrGMLiveContextualFeatureFollower>;
  const auto sort = [](std::initializer_list<KyrGMLiveContextualFeatureFollower*> given) {
    Followers followers;
    for (KyrGMLiveContextualFeatureFollower* each : given) followers.Append(each);
    KyrListPtrOf<Followers> groups;
    EXPECT_EQ(KyrGMLivePatternUtilities::FollowersSorting(followers, groups), 0);
    std::vector<std::vector<KyrGMLiveContextualFeatureFollower*>> out;
    for (Followers* group : groups) {
      out.emplace_back(group->begin(), group->end());
      delete group;
    }
    return out;
  };
  using Sorted = std::vector<std::vector<KyrGMLiveContextualFeatureFollower*>>;
  EXPECT_EQ(sort({&a1, &b2, &a3, &b4, &a5}), (Sorted{{&a1, &a3, &a5}, {&b2, &b4}}));
  EXPECT_EQ(sort({&b2}), (Sorted{{&b2}}));
  EXPECT_EQ(sort({nullptr}), (Sorted{{nullptr}})) << "a single follower of any kind";
  EXPECT_EQ(sort({}), Sorted{});
  EXPECT_EQ(sort({&a1, &b2, nullptr, &a3}), Sorted{}) << "a null follower ends the sort";
  EXPECT_EQ(sort({&a1, &a3, &b2}), (Sorted{{&a1, &a3}, {&b2}}));
}

// A reference face subdivided into two images: the follower that associates one image's
// persistent cells with a reference group's own cells chooses that image for the group; the
// groups it tells nothing of take the first image.
TEST_F(KyrGMLivePatternFollowerTest, ReferenceUpdate_TheFollowerChoosesAmongImages) {
  KyrGMLivePatternFollower follower(pattern_, instance1_, 1, input_, *infra_, 0);
  KyrOrxJournalList journal;
  SubdivideTheReferenceFace(follower, journal);
  KyrListPtrOf<KyrGMLivePatternFollower> followers;
  followers.Append(&follower);
  auto* spec = pattern_->GetManifoldAttribute()->GetAsPatternManifoldSpecificationAttribute();
  ASSERT_NE(spec, nullptr);
  spec->UpdateReference(pattern_, &journal, box_.BodyItf(), nullptr, configuration_, followers,
                        input_);
  KyrListPtrKyrCellManifoldGroup references;
  KyrGMLivePatternUtilities::GetReferenceGroupes(pattern_, references);
  ASSERT_EQ(references.Size(), 3);
  const auto referenceOf = [](KyrCellManifoldGroup* group) {
    auto* attribute =
        dynamic_cast<KyrPatternReferenceManifoldAttribute*>(group->GetManifoldAttribute());
    return attribute ? attribute->GetReferenceCellManifold() : nullptr;
  };
  EXPECT_EQ(referenceOf(references[1]), ManifoldOfFace(4)) << "the follower's choice";
  EXPECT_EQ(referenceOf(references[2]), ManifoldOfFace(3)) << "no follower tells: the first";
  EXPECT_EQ(referenceOf(references[3]), ManifoldOfFace(3));
  EXPECT_TRUE(NoOwedMemberMet());
}

// The same subdivided reference under a configuration older than the level of the subdivided
// reference: the followers are not asked (a null one is not even refused) and every group takes
// the first image.
TEST_F(KyrGMLivePatternFollowerTest, ReferenceUpdate_BelowTheSubdivisionLevelTheFirstImageWins) {
  KyrGMLivePatternFollower follower(pattern_, instance1_, 1, input_, *infra_, 0);
  KyrOrxJournalList journal;
  SubdivideTheReferenceFace(follower, journal);
  KyrListPtrOf<KyrGMLivePatternFollower> followers;
  followers.Append(&follower);
  followers.Append(nullptr);
  auto* older = new KyrSoftwareConfiguration;
  older->SetOrxLevel("SubdivOnPattern", 0);
  auto* spec = pattern_->GetManifoldAttribute()->GetAsPatternManifoldSpecificationAttribute();
  ASSERT_NE(spec, nullptr);
  EXPECT_NO_THROW(spec->UpdateReference(pattern_, &journal, box_.BodyItf(), nullptr, older,
                                        followers, input_));
  older->Release();
  KyrListPtrKyrCellManifoldGroup references;
  KyrGMLivePatternUtilities::GetReferenceGroupes(pattern_, references);
  ASSERT_EQ(references.Size(), 3);
  for (KyrCellManifoldGroup* group : references) {
    auto* attribute =
        dynamic_cast<KyrPatternReferenceManifoldAttribute*>(group->GetManifoldAttribute());
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(attribute->GetReferenceCellManifold(), ManifoldOfFace(3)) << "the first image";
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The pattern views of contextual followers, the follower of an instance, the followers of a
// reference group (those whose main group holds it), the cell manifolds a follower created and
// the patterns a list of cell manifolds covers whole.
TEST_F(KyrGMLivePatternFollowerTest, Lookups_ViewsInstancesReferenceGroupsAndCoveredPatterns) {
  KyrGMLivePatternFollower* first =
      new KyrGMLivePatternFollower(pattern_, instance1_, 1, input_, *infra_, 0);
  KyrGMLivePatternFollower* second =
      new KyrGMLivePatternFollower(pattern_, pattern_, 2, input_, *infra_, 0);
  KyrListPtrOf<KyrGMLiveContextualFeatureFollower> contextual;
  contextual.Append(nullptr);
  contextual.Append(first);
  contextual.Append(second);
  KyrListPtrOf<KyrGMLivePatternFollower> views;
  KyrGMLivePatternUtilities::GetPatternFollowerList(contextual, views);
  ASSERT_EQ(views.Size(), 2);
  EXPECT_EQ(views[1], first);
  EXPECT_EQ(KyrGMLivePatternUtilities::GetInstancePatternFollower(views, 2), second);
  EXPECT_EQ(KyrGMLivePatternUtilities::GetInstancePatternFollower(views, 0), nullptr);

  KyrListPtrKyrCell faceZero;
  ManifoldOfFace(0)->GetCells(faceZero);
  second->SetCMReferenceLinkedWithCreatedCells(ManifoldOfFace(0), faceZero);
  EXPECT_EQ(KyrGMLivePatternUtilities::GetPatternFollowerFromNewPatternGroup(pattern_, contextual),
            second);
  KyrListPtrKyrCellManifold created;
  created.Append(ManifoldOfFace(5));
  KyrGMLivePatternUtilities::GetCreatedCellManifoldList(second, box_.BodyItf(), created);
  ASSERT_EQ(created.Size(), 1) << "emptied first";
  EXPECT_EQ(created[1], ManifoldOfFace(0));
  KyrGMLivePatternUtilities::GetCreatedCellManifoldList(nullptr, box_.BodyItf(), created);
  EXPECT_EQ(created.Size(), 1) << "untouched without follower";

  // The followers of a reference group: the main group of the first holds it (instance 1 holds
  // the reference group of face 1); the second's main group, the pattern, holds instances.
  KyrBoneFollowerPersistentFaceStructure structure;
  structure.AddContextualFeatureFollower(first);
  structure.AddContextualFeatureFollower(second);
  KyrListPtrKyrCellManifoldGroup held;
  instance1_->GetSons(held);
  KyrListPtrOf<KyrGMLivePatternFollower> ofReference;
  KyrGMLivePatternUtilities::GetFollowerListFromRefGroup(&structure, 0, held[1], ofReference);
  ASSERT_EQ(ofReference.Size(), 1);
  EXPECT_EQ(ofReference[1], first);
  KyrGMLivePatternUtilities::GetFollowerListFromRefGroup(nullptr, 0, held[1], ofReference);
  KyrGMLivePatternUtilities::GetFollowerListFromRefGroup(&structure, 0, nullptr, ofReference);
  EXPECT_EQ(ofReference.Size(), 1);

  KyrDRepNavigator drep(KyrTopData(configuration_), live_);
  KyrOrxHashTable covered;
  KyrListPtrKyrCellManifold some;
  some.Append(ManifoldOfFace(0));
  some.Append(ManifoldOfFace(1));
  KyrGMLivePatternUtilities::AppendCoveredNetworkGroupHT(&drep, some, covered);
  EXPECT_EQ(covered.Size(), 0) << "face 2's instance is missing";
  some.Append(ManifoldOfFace(2));
  some.Append(ManifoldOfFace(4));
  KyrGMLivePatternUtilities::AppendCoveredNetworkGroupHT(&drep, some, covered);
  ASSERT_EQ(covered.Size(), 1);
  EXPECT_EQ(covered.Get(0), pattern_);
  some.Append(nullptr);
  EXPECT_TRUE(ThrowsInternalData(
      [&] { KyrGMLivePatternUtilities::AppendCoveredNetworkGroupHT(&drep, some, covered); }));
}

// Written and read back without a navigator: the instance number, explicit type and
// out-of-support flag come back, the two other flags come back true and the other reference
// body null. A navigator is written through its own record.
TEST_F(KyrGMLivePatternFollowerTest, Record_RoundTripAndTheNavigatorsOwnRecord) {
  const short instance = 2;
  const int type = 5;
  KyrGMLivePatternFollower follower(pattern_, instance1_, instance, input_, *infra_, type);
  follower.SetIsOutOfSupport(true);
  follower.SetIntersectionSolving(false);
  follower.SetNeedToBeRedone(false);
  follower.SetPersistentOtherReferenceBody(input_);
  follower.Stream(Writer(), &geoFactory_);
  KyrOrxStream& in = Reader();
  KyrGMLivePatternFollower read(*infra_);
  read.UnStream(in, &geoFactory_);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_EQ(read.GetInstanceNumber(), 2);
  EXPECT_EQ(read.GetExplicitType(), 5);
  EXPECT_TRUE(read.GetIsOutOfSupport());
  EXPECT_TRUE(read.GetIntersectionSolving());
  EXPECT_TRUE(read.GetNeedToBeRedone());
  EXPECT_EQ(read.GetPersistentOtherReferenceBody(), nullptr);
  EXPECT_EQ(read.GetNetworkCMGroup(), pattern_);
  EXPECT_EQ(read.GetMainCMGroup(), instance1_);
  EXPECT_EQ(read.GetPatternNavigator(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern_);
  follower.SetPatternNavigator(&navigator);
  ForgetOwedMembersMet();
  follower.Stream(Writer(), &geoFactory_);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrOrxStream& again = Reader();
  KyrGMLivePatternFollower withNavigator(*infra_);
  withNavigator.UnStream(again, &geoFactory_);
  EXPECT_EQ(again.GetNumberOfBytesToRead(), 0u);
  KyrCellManifoldPatternNavigator* readNavigator = withNavigator.GetPatternNavigator();
  ASSERT_NE(readNavigator, nullptr);
  KyrCellManifoldGroup* group = nullptr;
  readNavigator->GetNetworkGroup(group);
  EXPECT_EQ(group, pattern_);
  EXPECT_EQ(readNavigator->GetLiveBody(), live_);
}

// An unknown version is read unsigned: 0xFFFF (also what is left when no version could be read)
// is above 3, reported, and read with the newest layout, as 4 is; only 0 to 2 take the older.
TEST_F(KyrGMLivePatternFollowerTest, Record_UnknownVersionReadWithTheNewestLayout) {
  for (const short version : {static_cast<short>(0xFFFF), static_cast<short>(0x8003), short{4}}) {
    SCOPED_TRACE(version);
    KyrOrxnullHooks::Reset();
    const short instance = 2;
    KyrGMLivePatternFollower follower(pattern_, instance1_, instance, input_, *infra_, 5);
    KyrOrxStream& out = Writer();
    out.WriteShort(version, "version");
    follower.KyrGMLiveHierarchicalGroupFollower::Stream(out, &geoFactory_);
    out.WriteShort(instance, "InstanceNumberToFollow");
    out.WriteLong(5, "ExplicitType");
    out.WriteBoolean(true, "IsOutOfSupport");
    KyrOrxStream& in = Reader();
    KyrGMLivePatternFollower read(*infra_);
    read.UnStream(in, &geoFactory_);
    EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
    EXPECT_EQ(read.GetInstanceNumber(), 2);
    EXPECT_EQ(read.GetExplicitType(), 5);
    EXPECT_TRUE(read.GetIsOutOfSupport());
    EXPECT_EQ(read.GetNetworkCMGroup(), pattern_);
    EXPECT_EQ(read.GetMainCMGroup(), instance1_);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  }
}

// A version-1 record: the common head and the older layout, then the three values; no
// navigator.
TEST_F(KyrGMLivePatternFollowerTest, Record_OlderLayoutWithoutNavigator) {
  KyrOrxStream& out = Writer();
  WriteOlderLayout(out, 1);
  out.WriteBoolean(true, "IsOutOfSupport");
  KyrOrxStream& in = Reader();
  KyrGMLivePatternFollower read(*infra_);
  read.UnStream(in, &geoFactory_);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_EQ(read.GetInstanceNumber(), 1);
  EXPECT_EQ(read.GetExplicitType(), 6);
  EXPECT_TRUE(read.GetIsOutOfSupport());
  EXPECT_TRUE(read.GetIntersectionSolving());
  EXPECT_EQ(read.GetNetworkCMGroup(), pattern_);
  EXPECT_EQ(read.GetMainCMGroup(), instance1_);
  EXPECT_EQ(read.GetInitialPersistentBodyWithContextualFeature(), input_);
  EXPECT_EQ(read.GetNavigator(), nullptr);
  KyrListPtrListPOfKyrCell lists;
  read.GetListOfCreatedCells(lists);
  ASSERT_EQ(lists.Size(), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrGMLivePatternFollowerTest, TargetCellManifolds_LastImagesOfTheReference) {
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern_);
  KyrOrxJournalList journal(configuration_);
  KyrListPtrKyrIOrxObject firsts, lasts;
  firsts.Append(ManifoldOfFace(0));
  lasts.Append(ManifoldOfFace(0));
  lasts.Append(ManifoldOfFace(4));
  lasts.Append(ManifoldOfFace(5));
  journal.ReportUnspecModify(firsts, lasts);
  // The image of instance 2's cell manifold is that of its reference, face 0: faces 4 and 5,
  // the reference itself left out; what the output held stays.
  KyrListPtrKyrCellManifold out;
  out.Append(ManifoldOfFace(3));
  KyrGMLivePatternRefUtilities::GetTargetCellManifoldList(&navigator, ManifoldOfFace(2), &journal,
                                                          out);
  ASSERT_EQ(out.Size(), 3);
  EXPECT_EQ(out[2], ManifoldOfFace(4));
  EXPECT_EQ(out[3], ManifoldOfFace(5));
  // A reference whose only image is itself keeps it.
  KyrOrxJournalList kept(configuration_);
  kept.ReportKeeping(ManifoldOfFace(0));
  out.RemoveAll();
  KyrGMLivePatternRefUtilities::GetTargetCellManifoldList(&navigator, ManifoldOfFace(1), &kept,
                                                          out);
  ASSERT_EQ(out.Size(), 1);
  EXPECT_EQ(out[1], ManifoldOfFace(0));
  // A cell manifold outside the pattern adds nothing; nulls are refused.
  out.RemoveAll();
  KyrGMLivePatternRefUtilities::GetTargetCellManifoldList(&navigator, ManifoldOfFace(5), &journal,
                                                          out);
  EXPECT_EQ(out.Size(), 0);
  EXPECT_TRUE(ThrowsInternalData([&] {
    KyrGMLivePatternRefUtilities::GetTargetCellManifoldList(nullptr, ManifoldOfFace(1), &journal,
                                                            out);
  }));
  EXPECT_TRUE(ThrowsInternalData([&] {
    KyrGMLivePatternRefUtilities::GetTargetCellManifoldList(&navigator, nullptr, &journal, out);
  }));
}

TEST_F(KyrGMLivePatternFollowerTest, ImagesOfHVertices_KindAndSpecificParameter) {
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern_);
  KyrOrxJournalList journal(configuration_);
  KyrRatioHVertex* a = live_->CreateRatioHVertex();
  KyrRatioHVertex* b = live_->CreateRatioHVertex();
  KyrRatioHVertex* c = live_->CreateRatioHVertex();
  KyrHVertex* distance = live_->CreateDistanceHVertex();
  ASSERT_EQ(a->SetRatio(0.25), 0);
  ASSERT_EQ(b->SetRatio(0.25), 0);
  ASSERT_EQ(c->SetRatio(0.75), 0);
  using Utilities = KyrGMLivePatternRefUtilities;
  EXPECT_TRUE(Utilities::AreImagesHVertices(a, b, &navigator, &journal));
  EXPECT_FALSE(Utilities::AreImagesHVertices(a, c, &navigator, &journal));
  EXPECT_FALSE(Utilities::AreImagesHVertices(a, distance, &navigator, &journal)) << "two kinds";
  EXPECT_FALSE(Utilities::AreImagesHVertices(a, nullptr, &navigator, &journal));
  EXPECT_TRUE(ThrowsInternalData([&] { Utilities::AreImagesHVertices(a, b, nullptr, &journal); }));
  EXPECT_TRUE(
      ThrowsInternalData([&] { Utilities::AreImagesHVertices(a, b, &navigator, nullptr); }));
}

}  // namespace
