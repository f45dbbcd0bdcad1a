// The cell-manifold group carrier on a live cube: its identity and record, the journal of groups,
// the organisation of images into output groups through a journal of cell manifolds, the
// context-lost rule, the feature attribute's context images, and the comparisons of an image
// group with its parent.

#include "recognition/KyrTestAgentPtr.h"
#include "KyrCellManifoldGroupCarrier.h"

#include "KyrCellManifoldGroupOrx.h"
#include "KyrCellManifoldGroupSplitterData.h"
#include "KyrCellManifoldKindGroupCarrierManager.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrDeclarativeManifoldOrx.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperator.h"
#include "KyrIPGMTrimByThick.h"
#include "KyrOrxItfDestrBehavior.h"
#include "KyrOrxItfInternalData.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrTestLiveCubeGroups.h"
#include "KyrTrimByThick.h"
#include "KyrtfoUpToDatePannier.h"
#include "KyrBoneFillet.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
using namespace kyr_test_groups;

// Drives the carrier directly on cell manifolds of a cube, mostly without manager or agent
// context, so that each rule is seen apart from a full run. Journal events go in through Report()
// or the carrier's own group journal, and results come back as lists of lists that the test has to
// free. The later tests put the splitter data, the offset and pattern managers and the up-to-date
// pannier through the same kind of direct calls.
class KyrCellManifoldGroupCarrierTest : public LiveCubeGroups {
 protected:
  // Reports in `journal_` that `firsts` became `lasts` through an item of `type` whose
  // information number is `number` (none for 0).
  void Report(int type, std::initializer_list<int> firsts, std::initializer_list<int> lasts,
              int number) {
    // An empty `firsts` leaves `before` empty, which is how a creation without parent is reported.
    KyrListPtrKyrIOrxObject before, after;
    for (int i : firsts) before.Append(cms_.at(static_cast<size_t>(i)));
    for (int i : lasts) after.Append(cms_.at(static_cast<size_t>(i)));
    KyrOrxJournalInfo* info = number ? new KyrOrxJournalInfo(number) : nullptr;
    journal_.Report(type, before, after, info);
    // The creating reference is given up once the item has been reported; with number 0 there is
    // none to give up.
    if (info) info->Release();
  }
  // Copies the 1-based lists into vectors that can be compared in one assertion, order included. A
  // null list reads as an empty one, so this comparison cannot tell the two apart.
  static std::vector<std::vector<KyrCellManifold*>> Lists(
      const KyrListPtrListPOfKyrCellManifold& lists) {
    std::vector<std::vector<KyrCellManifold*>> read;
    for (int i = 1; i <= lists.Size(); ++i)
      read.emplace_back(lists[i] ? std::vector<KyrCellManifold*>(lists[i]->begin(), lists[i]->end())
                                 : std::vector<KyrCellManifold*>{});
    return read;
  }
  std::vector<KyrCellManifold*> Vec(std::initializer_list<int> indices) const {
    std::vector<KyrCellManifold*> list;
    for (int i : indices) list.push_back(cms_[static_cast<size_t>(i)]);
    return list;
  }
  // Gives -1 for an unknown manifold. In the type check of the sorting test that becomes 10 - 1 =
  // 9, which matches none of the types 11 to 13 given there.
  int IndexOf(KyrCellManifold* manifold) const {
    for (size_t i = 0; i < cms_.size(); ++i)
      if (cms_[i] == manifold) return static_cast<int>(i);
    return -1;
  }
  // Deletes the inner lists but not the manifolds or groups they point to. Emptying the outer list
  // afterwards lets the same variable take the result of another call without keeping dangling
  // pointers.
  template <class T>
  static void Free(KyrListPtrOf<T>& lists) {
    for (int i = 1; i <= lists.Size(); ++i) delete lists[i];
    lists.RemoveAll();
  }

  // Carriers get its address, so it must outlive them; as a fixture member it does, since they are
  // locals of the test body.
  KyrOrxJournalList journal_;
};

TEST_F(KyrCellManifoldGroupCarrierTest, Identity_RegisteredAgent41_AProtocolOfItsOwn) {
  KyrDeclarativeManifoldAgent* made = KyrDeclarativeManifoldAgent::CreateAgentFromId(41);
  // The conversion is asked of the base pointer and guarded against a null agent, so a missing
  // registration fails the assertion below and does not crash.
  auto* carrier = made ? made->GetAsCellManifoldGroupCarrier() : nullptr;
  ASSERT_NE(carrier, nullptr);
  const KyrOrxAttributeDef* definition = KyrCellManifoldGroupCarrier::GetAttributeDef();
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->name, "KyrCellManifoldGroupCarrier");
  EXPECT_EQ(definition->domain, "Orx_DRep_Agent");
  // Compared by address: the parent must be the agent's own definition object, not an equal copy.
  EXPECT_EQ(definition->parent, KyrDeclarativeManifoldAgent::GetAttributeDef());
  EXPECT_EQ(carrier->GetPriority(), 22);
  EXPECT_FALSE(carrier->IsAllowedToFail());
  EXPECT_TRUE(carrier->GetThroughCreateAndModifyMode());
  EXPECT_FALSE(carrier->IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold());
  EXPECT_NE(carrier->GetUpToDatePannier(), nullptr);

  // Gives the original some state of its own; without it, the empty ignore list of the clone would
  // prove nothing.
  KyrListPtrKyrCellManifoldGroup ignored;
  ignored.Append(Group({0}));
  EXPECT_EQ(carrier->SetCMGsToIgnore(ignored), 0);
  KyrDeclarativeManifoldAgent* clone = carrier->Clone();
  ASSERT_NE(clone->GetAsCellManifoldGroupCarrier(), nullptr);
  EXPECT_NE(clone, made);
  EXPECT_EQ(clone->GetAsCellManifoldGroupCarrier()->GetCMGsToIgnore().Size(), 0)
      << "a clone is a fresh carrier";

  // Round trip through a stream; what is checked is that the object read back is still a group
  // carrier.
  KyrTestAgentPtr read = KyrTestStreamedBack(carrier);
  ASSERT_NE(read, nullptr);
  EXPECT_NE(read->GetAsCellManifoldGroupCarrier(), nullptr);
  read.reset();
  // The clone and the original are separate objects, so both references have to be released.
  clone->Release();
  made->Release();
}

// The journal of groups: a group it says nothing about has no image; a modified group has its
// output groups; a deleted group none.
TEST_F(KyrCellManifoldGroupCarrierTest, GroupImage_FromTheJournalOfGroups) {
  KyrCellManifoldGroupCarrier carrier;
  KyrCellManifoldGroup* untouched = Group({0});
  KyrCellManifoldGroup* modified = Group({1});
  KyrCellManifoldGroup* image = Group({2});
  KyrCellManifoldGroup* deleted = Group({3});
  KyrOrxJournalList* journal = carrier.GetCellManifoldGroupJournal();
  ASSERT_NE(journal, nullptr);
  // The same journal must come back at each request, because the events reported below through
  // this pointer are the ones the image queries read.
  EXPECT_EQ(carrier.GetCellManifoldGroupJournal(), journal) << "made once";
  KyrListPtrKyrIOrxObject olds, news, gone;
  olds.Append(modified);
  news.Append(image);
  // A cell manifold among the last objects of the item, there to be filtered out: two objects go
  // in and one group comes out.
  news.Append(cms_[4]);
  journal->Report(23, olds, news);
  gone.Append(deleted);
  journal->ReportDeletion(gone);

  KyrListPtrKyrCellManifoldGroup images;
  // A leftover entry put in on purpose: size 0 after the query shows that the list is emptied even
  // for a group without any event.
  images.Append(untouched);
  carrier.GetCellManifoldGroupImage(untouched, images);
  EXPECT_EQ(images.Size(), 0);
  carrier.GetCellManifoldGroupImage(modified, images);
  ASSERT_EQ(images.Size(), 1) << "only the last objects that are groups";
  EXPECT_EQ(images[1], image);
  // The list still holds `image` from the query before, so size 0 means it was cleared as well as
  // not refilled.
  carrier.GetCellManifoldGroupImage(deleted, images);
  EXPECT_EQ(images.Size(), 0);
}

// Few images and few sons make one output group holding them all; several sons and several
// images are not organised.
TEST_F(KyrCellManifoldGroupCarrierTest, Organize_OneGroupForFewImages_NothingForManyOfBoth) {
  KyrCellManifoldGroupCarrier carrier;
  KyrListPtrKyrCellManifoldGroup groups;
  groups.Append(Group({0}));
  KyrListPtrKyrCellManifoldGroup sons;
  // One son and one image: the simple case, in which no journal has been given to the carrier.
  sons.Append(Group({5}, Pattern()));
  KyrListValShort types;
  types.Append(4);
  KyrListPtrListPOfKyrCellManifold images;
  KyrListPtrListPOfShort organisedTypes;
  KyrListPtrListPOfKyrCellManifoldGroup organisedSons;
  EXPECT_EQ(carrier.OrganizeImageByGroup(groups, Cms({1}), &types, sons, images, organisedTypes,
                                         organisedSons, Extrusion()),
            0);
  EXPECT_EQ(Lists(images), (std::vector<std::vector<KyrCellManifold*>>{Vec({1})}));
  ASSERT_EQ(organisedTypes.Size(), 1);
  ASSERT_NE(organisedTypes[1], nullptr);
  // The type list is built alongside the image list, so the single image keeps type 4.
  EXPECT_EQ((*organisedTypes[1])[1], 4);
  ASSERT_EQ(organisedSons.Size(), 1);
  EXPECT_EQ(organisedSons[1]->Size(), 1);
  // The carrier makes the inner lists on the heap and leaves them to the caller. Freeing them here
  // also makes the sizes checked below those of the next call alone.
  Free(images);
  Free(organisedTypes);
  Free(organisedSons);

  sons.Append(Group({4}, Pattern()));
  // Two images with two sons. The result is still 0, so a caller must look at the output lists,
  // not at the return value, to learn that nothing was organised.
  EXPECT_EQ(carrier.OrganizeImageByGroup(groups, Cms({1, 2}), nullptr, sons, images,
                                         organisedTypes, organisedSons, Extrusion()),
            0);
  EXPECT_EQ(images.Size() + organisedTypes.Size() + organisedSons.Size(), 0);
  // With one image left, two sons alone are enough to prevent a group.
  EXPECT_EQ(carrier.OrganizeImageByGroup(groups, Cms({1}), nullptr, sons, images, organisedTypes,
                                         organisedSons, Extrusion()),
            0);
  EXPECT_EQ(organisedSons.Size(), 0) << "a feature without son organisation makes no group";
}

// Several images: the journal of cell manifolds sorts them. Pieces of one split (siblings of one
// item) end in different output groups, a created image opens a group of its own, and the other
// images join the first open group; types follow their images.
TEST_F(KyrCellManifoldGroupCarrierTest, Organize_SplitPiecesInDifferentGroups_CreatedAlone) {
  // The journal events are kept as a function because they can be reported only inside the loop,
  // after the shared journal has been cleared.
  struct Row {
    const char* name;
    std::function<void()> journal;
    std::vector<int> images;
    std::vector<std::vector<int>> groups;
  };
  const std::vector<Row> rows = {
      {"one leaf split in two, one modified",
       [&] {
         // Faces 1 and 2 are siblings of one item. The first group takes 1, passes over 2 and
         // takes 3, and the next group takes 2, giving {1, 3} and {2}.
         Report(24, {0}, {1, 2}, 1);
         Report(23, {3}, {3}, 1);
       },
       {1, 2, 3},
       {{1, 3}, {2}}},
      {"a created image stays for a later group",
       [&] {
         Report(23, {0}, {1}, 1);
         // Face 2 has no parent in the journal. It does not join face 1, whereas face 3 after it
         // does, so the groups are again {1, 3} and {2}.
         Report(21, {}, {2}, 1);
         Report(23, {3}, {3}, 1);
       },
       {1, 2, 3},
       {{1, 3}, {2}}},
      {"items without information number do not separate",
       [&] { Report(24, {0}, {1, 2}, 0); },
       {1, 2},
       {{1, 2}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Without this the numbered split of the first row would still be there and would separate 1
    // and 2 in the last row too.
    journal_.ClearFrom(nullptr);
    row.journal();
    KyrCellManifoldGroupCarrier carrier;
    carrier.SetCellManifoldJournal(&journal_);
    KyrListPtrKyrCellManifoldGroup groups;
    KyrListPtrKyrCellManifold images;
    KyrListValShort types;
    for (int i : row.images) {
      images.Append(cms_.at(static_cast<size_t>(i)));
      // The type encodes the face index, 11 for face 1 up to 13 for face 3, so the loop below can
      // work out the expected type from the image alone.
      types.Append(static_cast<short>(10 + i));
    }
    KyrListPtrKyrCellManifoldGroup sons;
    KyrListPtrListPOfKyrCellManifold organised;
    KyrListPtrListPOfShort organisedTypes;
    KyrListPtrListPOfKyrCellManifoldGroup organisedSons;
    EXPECT_EQ(carrier.OrganizeImageByGroup(groups, images, &types, sons, organised,
                                           organisedTypes, organisedSons, Extrusion()),
              0);
    std::vector<std::vector<KyrCellManifold*>> expected;
    for (const std::vector<int>& group : row.groups) {
      expected.emplace_back();
      for (int i : group) expected.back().push_back(cms_[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(Lists(organised), expected);
    // Fatal, since the loop indexes both lists with the same g.
    ASSERT_EQ(organisedTypes.Size(), organised.Size());
    for (int g = 1; g <= organised.Size(); ++g) {
      ASSERT_NE(organisedTypes[g], nullptr);
      ASSERT_EQ(organisedTypes[g]->Size(), organised[g]->Size());
      for (int k = 1; k <= organised[g]->Size(); ++k)
        EXPECT_EQ((*organisedTypes[g])[k], 10 + IndexOf((*organised[g])[k]))
            << "types follow their images";
    }
    // Holds although `sons` is empty: a son list is made for every output group, so the three
    // results can be walked in parallel.
    EXPECT_EQ(organisedSons.Size(), organised.Size()) << "each output group gets the sons";
    Free(organised);
    Free(organisedTypes);
    Free(organisedSons);
  }
}

TEST_F(KyrCellManifoldGroupCarrierTest, ContextLost_WhenASignOfTheParentTypesIsGone) {
  struct Row {
    std::vector<short> parents;
    std::vector<short> images;
    bool lost;
  };
  // The sign counts, not the value. Parents {-1, 2} with images {-5, 0} lose nothing, as -5 stands
  // in for -1 and 0 counts on the side of 2; parents {-2, 4} with image {4} are lost because no
  // negative type remains.
  for (const Row& row : {Row{{1, 2}, {1}, false}, Row{{-1}, {1, 2}, true},
                         Row{{3}, {-3}, true}, Row{{-1, 2}, {-5, 0}, false},
                         Row{{}, {}, false}, Row{{-2, 4}, {4}, true}}) {
    KyrListValShort parents, images;
    for (short t : row.parents) parents.Append(t);
    for (short t : row.images) images.Append(t);
    bool lost = false;
    KyrCellManifoldGroupCarrier::ComputeContextLostOfType(parents, images, lost);
    EXPECT_EQ(lost, row.lost) << row.parents.size() << " parent types";
    lost = true;
    // Types compared with themselves lose no sign, yet the flag stays true. The function only sets
    // it, so a caller must start from false and may collect several results in one flag.
    KyrCellManifoldGroupCarrier::ComputeContextLostOfType(parents, parents, lost);
    EXPECT_TRUE(lost) << "never reset";
  }
}

// A feature attribute that chooses the context images ends the operation with its choice.
TEST_F(KyrCellManifoldGroupCarrierTest, ContextImages_TheFeatureChoiceComesFirst) {
  // Stands in for a feature that makes its own choice: it adds one image with its type, clears the
  // unchanged flag and leaves the usable flag alone.
  class Chooser : public GroupFeature {
   public:
    long ManageContextImages(const KyrListPtrKyrCellManifoldGroup&, KyrCellManifoldGroupCarrier*,
                             KyrListPtrKyrCellManifold& images, KyrListValShort& types, bool&,
                             bool& unchanged) override {
      images.Append(chosen);
      types.Append(9);
      unchanged = false;
      return 0;
    }
    KyrCellManifold* chosen = nullptr;
  };
  // The group's own context is face 1 while the chooser answers face 3, so the image checked below
  // can have come only from the feature.
  KyrCellManifoldGroup* group = GroupWithContexts({0}, {1});
  auto* chooser = new Chooser;
  chooser->chosen = cms_[3];
  group->SetManifoldAttribute(chooser);
  KyrCellManifoldGroupCarrier carrier;
  KyrListPtrKyrCellManifoldGroup groups;
  groups.Append(group);
  KyrListPtrKyrCellManifold images;
  KyrListValShort types;
  bool usable = true, unchanged = true, lost = false;
  EXPECT_EQ(carrier.ManageContextImages(groups, images, types, usable, unchanged, lost), 0);
  ASSERT_EQ(images.Size(), 1);
  EXPECT_EQ(images[1], cms_[3]);
  EXPECT_FALSE(unchanged);
  // The test keeps its own reference until here, after the carrier has called the feature through
  // the group.
  chooser->Release();
}

TEST_F(KyrCellManifoldGroupCarrierTest, ImagesEqualToParents_SameGroupOrSameCells) {
  KyrCellManifoldGroup* first = GroupWithContexts({0, 1}, {4});
  // Same leaves as `first` in reverse order, in the pattern layer and without context: none of
  // these differences matters for the image comparison, while the missing context does for the
  // context comparison.
  KyrCellManifoldGroup* same = Group({1, 0}, Pattern());
  // The opposite case: another leaf but the same context, which shows that the two comparisons are
  // independent.
  KyrCellManifoldGroup* other = GroupWithContexts({2}, {4});
  using Utilities = KyrCellManifoldGroupCarrierUtilities;
  EXPECT_FALSE(Utilities::ImagesAreEqualToParents(nullptr, first));
  EXPECT_FALSE(Utilities::ImagesAreEqualToParents(first, nullptr));
  EXPECT_TRUE(Utilities::ImagesAreEqualToParents(first, first));
  EXPECT_TRUE(Utilities::ImagesAreEqualToParents(first, same));
  EXPECT_FALSE(Utilities::ImagesAreEqualToParents(first, other));
  EXPECT_TRUE(Utilities::ImageContextsAreEqualToParentContexts(first, other));
  EXPECT_FALSE(Utilities::ImageContextsAreEqualToParentContexts(first, same));

  KyrCellManifoldGroupCarrier carrier;
  EXPECT_FALSE(carrier.CMGNeedsToBeUpdated(nullptr));
  // Neither a missing body nor a body compared with itself counts as a change of dimension.
  EXPECT_FALSE(KyrCellManifoldGroupCarrier::DimensionChange(nullptr, brep_.BodyItf()));
  EXPECT_FALSE(KyrCellManifoldGroupCarrier::DimensionChange(brep_.BodyItf(), brep_.BodyItf()));
  KyrListPtrKyrCellManifoldGroup none;
  KyrListPtrKyrCellManifold images;
  KyrListValShort types;
  int count = 5;
  bool usable = true, identical = true;
  // An empty list of groups is refused with an input error, not with a return code, so the call is
  // wrapped to read the identifier of the error.
  EXPECT_EQ(InputErrorOf([&] {
              carrier.ComputeImagesAndOtherGroupsToCarry(none, images, count, types, usable,
                                                         identical);
            }),
            "TopOpInAllTopo_ERR_7505");
}
}  // namespace

namespace {
using namespace kyr_test_groups;

// The splitter data agent: registered with the group carrier as parent, an empty shell that is
// not cloned, runs first, splits nothing, and organises images as the group carrier does.
TEST_F(KyrCellManifoldGroupCarrierTest, SplitterData_AShellThatOrganisesAsTheCarrier) {
  // Looked up by name and domain, not through the class, so the test fails if the definition is
  // not registered.
  const KyrOrxAttributeDef* definition =
      KyrOrxAttrId::Find("KyrCellManifoldGroupSplitterData", "Orx_DRep_Agent");
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->parent, KyrCellManifoldGroupCarrier::GetAttributeDef());
  ASSERT_NE(definition->creation, nullptr);
  auto* data = dynamic_cast<KyrCellManifoldGroupSplitterData*>(definition->creation());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetTrimByThick(), nullptr);
  EXPECT_EQ(data->GetTrimByThickInterface(), nullptr);
  // Unlike the plain carrier, this agent gives null here, so code that clones agents has to allow
  // for it.
  EXPECT_EQ(data->Clone(), nullptr);
  EXPECT_EQ(data->GetPriority(), 0);
  // Answers as a group carrier but not as a splitter, although it holds splitter data.
  EXPECT_EQ(data->GetAsCellManifoldGroupSplitter(), nullptr);
  EXPECT_EQ(data->GetAsCellManifoldGroupCarrier(), data);
  EXPECT_FALSE(data->CellManifoldMatch(Cms({0}), Cms({0})));
  KyrListPtrListPOfKyrCellManifold lists, first, second;
  KyrListPtrListPOfShort firstTypes, secondTypes;
  // Finding no match still returns 0, whereas the sort below returns a failure code; the two
  // results must not be read alike.
  EXPECT_EQ(data->FindBestCellManifoldMatch(Cms({0}), lists), 0);
  int count = 3;
  EXPECT_EQ(data->SortParentLeavesImagesByGroupAndByType(Cms({0}), lists, first, second,
                                                         firstTypes, secondTypes, count),
            KYR_E_FAIL);

  KyrListPtrKyrCellManifoldGroup groups;
  KyrListPtrKyrCellManifoldGroup sons;
  KyrListPtrListPOfKyrCellManifold images;
  KyrListPtrListPOfShort types;
  KyrListPtrListPOfKyrCellManifoldGroup organisedSons;
  // Calling through the base type selects the carrier's signature, whatever the derived class
  // declares under the same name.
  KyrCellManifoldGroupCarrier& asCarrier = *data;
  EXPECT_EQ(asCarrier.OrganizeImageByGroup(groups, Cms({2}), nullptr, sons, images, types,
                                           organisedSons, Extrusion()),
            0);
  EXPECT_EQ(Lists(images), (std::vector<std::vector<KyrCellManifold*>>{Vec({2})}));
  Free(images);
  Free(types);
  Free(organisedSons);
  data->Release();
}

// An interface object of the trim-by-thickness family over `handled` (kept by its maker), as
// the operator library hands one out; the operator operations are never reached here.
class TrimByThickItf final : public KyrIPGMTrimByThick {
 public:
  explicit TrimByThickItf(KyrBaseUnknown* handled) {
    // The keep mode leaves the handled object alive when the interface goes, so the maker of the
    // operator still has to remove it.
    data_.Initialize(this, static_cast<void*>(handled), KyrOrxItfDestrKeepInternal);
  }
  ~TrimByThickItf() override { data_.Remove(); }
  const KyrOrxItfMetaClass* GetItfMetaClass() override { return nullptr; }
  KyrOrxItfInternalData* GetInternalData() override { return &data_; }
  const KyrOrxVirtualMetaClass* GetHandledMetaClass() override { return nullptr; }
  int Run() override { return 0; }
  KyrGeoFactory* GetFactory() override { return nullptr; }
  const char* GetOperatorId() override { return nullptr; }
  void SetOperatorId(KyrString) override {}
  void EnableInterrupt(KyrIPGMInterruptCallback) override {}
  KyrSoftwareConfiguration* GetSoftwareConfiguration() override { return nullptr; }
  KyrIPGMTopOperator* IsTopological() override { return nullptr; }
  void DefineFactory(KyrGeoFactory*) override {}
  int GetSessionIdentifier() override { return 0; }
  void SetWarningMode(int) override {}
  int GetWarningMode() override { return 702; }
  void GetResultStatus(short&, short&) override {}
  void SetResultStatus(short, short) override {}
  int GetNumberOfReplay() override { return 0; }
  KyrExtGeoOperator* GetExtensible(bool) override { return nullptr; }
  long DumpObjects(int, const void*, void*) override { return 0; }

 private:
  KyrOrxItfInternalData data_;
};

// Operators that do nothing when run: a trim by thickness and one of another kind.
struct IdleTrimByThick : KyrTrimByThick {
  using KyrTrimByThick::KyrTrimByThick;
  int RunOperator() override { return 0; }
};
// Derived from the general operator and not from the trim class, so a conversion to KyrTrimByThick
// must fail for it.
struct IdleOperator : KyrGeoOperator {
  using KyrGeoOperator::KyrGeoOperator;
  int RunOperator() override { return 0; }
};

// Made from an interface, the splitter data keeps the interface and the trim-by-thickness
// operator behind it; an interface that handles no such operator gives none.
TEST_F(KyrCellManifoldGroupCarrierTest, SplitterData_FromAnInterfaceRecordsTheOperatorBehindIt) {
  // Both operators are made on this factory and removed at the end of the test, before it goes out
  // of scope.
  KyrGeoFactory factory;
  KyrTrimByThick* trim = new IdleTrimByThick(&factory, nullptr, "TrimByThick");
  KyrGeoOperator* other = new IdleOperator(&factory, nullptr, "Other");
  struct Row {
    const char* name;
    KyrBaseUnknown* handled;
    KyrTrimByThick* expected;
  } rows[] = {{"a trim-by-thickness operator", trim, trim},
              {"another operator", other, nullptr},
              {"a detached interface", nullptr, nullptr}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* itf = new TrimByThickItf(row.handled);
    auto* data = new KyrCellManifoldGroupSplitterData(itf);
    // The interface is recorded in all three rows, even when no trim operator is found behind it.
    EXPECT_EQ(data->GetTrimByThickInterface(), itf);
    EXPECT_EQ(data->GetTrimByThick(), row.expected);
    // Released before the interface it refers to.
    data->Release();
    itf->Release();
  }
  // The cast gives the null pointer the interface type, so that the constructor taking an
  // interface is the one chosen.
  auto* none = new KyrCellManifoldGroupSplitterData(static_cast<KyrIPGMTrimByThick*>(nullptr));
  EXPECT_EQ(none->GetTrimByThick(), nullptr);
  none->Release();
  // The operators have outlived the interfaces that handled them and are removed here by their
  // maker.
  other->Remove();
  trim->Remove();
}
}  // namespace

namespace {
using namespace kyr_test_groups;

// Without a cell-manifolds manager the carrier has no input body to carry from, and a group's
// carry routine refuses to run (the manager is required).
TEST_F(KyrCellManifoldGroupCarrierTest, WithoutManager_NothingToCarry_AGroupRefusesTheCarry) {
  KyrCellManifoldGroupCarrier carrier;
  // The count is cumulative, so the test compares it with the value before the call and not with a
  // fixed number.
  const long nulls = KyrOrxnullHooks::Count();
  // A missing manager is no failure at this level: the result is 0 and the report shows only in
  // the counter.
  EXPECT_EQ(carrier.CreateImageManifolds(), 0);
  EXPECT_GT(KyrOrxnullHooks::Count(), nulls) << "the missing manager is reported";
  KyrCellManifoldGroup* group = Group({0});
  KyrListPtrKyrCellManifoldGroup result;
  // One level lower the same lack is an input error, thrown before anything is appended to the
  // result.
  EXPECT_EQ(InputErrorOf([&] {
              KyrCellManifoldGroupOrx::Implementation(group)->CreateImageGroups(&carrier, result);
            }),
            "TopOpInAllTopo_ERR_7505");
  EXPECT_EQ(result.Size(), 0);
}
}  // namespace

namespace {
using namespace kyr_test_groups;

// The carrier makes at most one manager of each kind on demand, and the two kinds in order on
// initialisation; the base organises all son images into one list.
TEST_F(KyrCellManifoldGroupCarrierTest, SpecificManagers_OnePerKindOnDemand) {
  KyrCellManifoldGroupCarrier carrier;
  KyrCellManifoldSpecificGroupCarrierManager* offset = carrier.CreateOffsetGroupCarrierManager();
  ASSERT_NE(offset, nullptr);
  EXPECT_NE(offset->GetAsCellManifoldOffsetGroupCarrierManager(), nullptr);
  EXPECT_EQ(offset->GetAsCellManifoldPatternGroupCarrierManager(), nullptr);
  // A repeated request gives the existing manager, which is why four requests leave two managers
  // in the list.
  EXPECT_EQ(carrier.CreateOffsetGroupCarrierManager(), offset);
  KyrCellManifoldSpecificGroupCarrierManager* pattern = carrier.CreatePatternGroupCarrierManager();
  ASSERT_NE(pattern, nullptr);
  EXPECT_NE(pattern, offset);
  EXPECT_NE(pattern->GetAsCellManifoldPatternGroupCarrierManager(), nullptr);
  EXPECT_EQ(carrier.CreatePatternGroupCarrierManager(), pattern);
  EXPECT_EQ(carrier.GetSpecificManagers().Size(), 2);

  KyrCellManifoldGroupCarrier fresh;
  // Initialisation puts the pattern manager first and the offset manager second, the reverse of
  // the order in which the first carrier was asked for them.
  fresh.InitSpecificManagers();
  ASSERT_EQ(fresh.GetSpecificManagers().Size(), 2);
  EXPECT_NE(fresh.GetSpecificManagers()[1]->GetAsCellManifoldPatternGroupCarrierManager(), nullptr);
  EXPECT_NE(fresh.GetSpecificManagers()[2]->GetAsCellManifoldOffsetGroupCarrierManager(), nullptr);

  KyrListPtrKyrCellManifoldGroup parents, sons;
  KyrListPtrListPOfKyrCellManifoldGroup organised;
  offset->OrganizeSonImageByGroup(parents, sons, organised);
  ASSERT_EQ(organised.Size(), 1) << "one list even without son images";
  EXPECT_EQ(organised[1]->Size(), 0);
  // The inner list belongs to the caller, as with the carrier's own organisation.
  delete organised[1];
  EXPECT_EQ(offset->ComputeNotUpToDateCMs(nullptr, nullptr), 0);
  KyrListPtrKyrLiveBody bodies;
  offset->GetInputLiveBodyList(bodies);
  EXPECT_EQ(bodies.Size(), 0) << "no context, no manager";
}
}  // namespace

namespace {
using namespace kyr_test_groups;

// The up-to-date status of the declarative manifolds of cell manifolds: -2 marks them not up to
// date (-2 itself only for collisions), any other status is set as it is; the carrier's status
// step hands the pannier's impacted cell manifolds to the agent.
TEST_F(KyrCellManifoldGroupCarrierTest, UpToDateStatus_CollisionsAndOtherStatuses) {
  KyrBoneFillet* bone = live_->CreateBoneFillet();
  ASSERT_NE(bone, nullptr);
  // The fillet represents face 0, with faces 4 and 5 as its two contexts, so a status set on face
  // 0 must reach it.
  KyrListPtrKyrCellManifold representation = Cms({0}), contexts[2] = {Cms({4}), Cms({5})};
  bone->Init(representation, contexts, 1.0);
  auto* impl = dynamic_cast<KyrDeclarativeManifoldOrx*>(bone->GetImpl());
  ASSERT_NE(impl, nullptr);
  struct Row {
    int start;
    int status;
    bool collision;
    int expected;
  };
  // Start 3 with -2 becomes -1, or -2 when face 0 is in collision. Start -5 is already negative
  // and stays. Status 2 replaces even a start of -1, and status 0 is set despite the collision,
  // which matters for -2 alone.
  for (const Row& row : {Row{3, -2, false, -1}, Row{3, -2, true, -2}, Row{-5, -2, false, -5},
                         Row{-1, 2, false, 2}, Row{3, 0, true, 0}}) {
    impl->SetUpdateStatus(row.start);
    KyrGMTessformUtilities::SetUpToDateStatus(Cms({0, 1}), row.collision ? Cms({0}) : Cms({}),
                                              row.status);
    EXPECT_EQ(impl->GetUpdateStatus(), row.expected) << row.start << " with " << row.status;
  }

  KyrCellManifoldGroupCarrier carrier;
  carrier.GetUpToDatePannier()->AppendNotUpToDateCellManifold(cms_[2]);
  carrier.GetUpToDatePannier()->AppendUpToDateCellManifold(cms_[3]);
  KyrListPtrKyrCellManifoldGroup groups;
  groups.Append(Group({4}));
  // Takes one manifold marked not up to date and one marked up to date from the pannier; both must
  // arrive, and the group's leaf on face 4 is not added to them.
  carrier.SetUpToDateStatus(groups);
  KyrListPtrKyrCellManifold impacted;
  carrier.GetImpactedCellManifold(impacted);
  EXPECT_EQ(impacted.Size(), 2);
  // Locate gives a 1-based position, 0 meaning absent, so the check does not depend on the order.
  EXPECT_NE(impacted.Locate(cms_[2]), 0);
  EXPECT_NE(impacted.Locate(cms_[3]), 0);
}
}  // namespace

namespace {
using namespace kyr_test_groups;

// An image that a merger check took out (a null entry) leaves the single output group with its
// type, so that the types stay one per image.
TEST_F(KyrCellManifoldGroupCarrierTest, Organize_TakenOutImageLeavesWithItsType) {
  KyrCellManifoldGroupCarrier carrier;
  KyrListPtrKyrCellManifoldGroup groups, sons;
  KyrListPtrKyrCellManifold images;
  // The null marks the place of a removed image, and type 6 below is the one that belonged to it.
  images.Append(nullptr);
  KyrListValShort types;
  types.Append(6);
  KyrListPtrListPOfKyrCellManifold organised;
  KyrListPtrListPOfShort organisedTypes;
  KyrListPtrListPOfKyrCellManifoldGroup organisedSons;
  EXPECT_EQ(carrier.OrganizeImageByGroup(groups, images, &types, sons, organised, organisedTypes,
                                         organisedSons, Extrusion()),
            0);
  ASSERT_EQ(organised.Size(), 1);
  // The output group itself remains, with an empty image list. Dropping the entry without its type
  // would leave one type for no image and shift the types of any images after it.
  EXPECT_EQ(organised[1]->Size(), 0);
  ASSERT_NE(organisedTypes[1], nullptr);
  EXPECT_EQ(organisedTypes[1]->Size(), 0);
  Free(organised);
  Free(organisedTypes);
  Free(organisedSons);
}
}  // namespace
