// Manifold groups of declarative manifolds (datums over the faces of a box): the contextual
// group made by the live body with its members and contexts and their types, the hierarchical
// group made by the body, their queries, attribute, links, dumps, copies and image groups.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrContextualManifoldGroupOrx.h"
#include "KyrDatumManifold.h"
#include "KyrGeoFactory.h"
#include "KyrHierarchicalManifoldGroupOrx.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

namespace {
// The result is null when the face's interface is no KyrCell, and callers put it in their lists
// without a check.
KyrCell* CellOf(KyrVqFace* face) { return dynamic_cast<KyrCell*>(face->GetInterface()); }

// A feature attribute that counts its images and makes one of its own.
class GroupFeature : public KyrManifoldAttribute {
 public:
  GroupFeature() : KyrManifoldAttribute("GroupFeature") {}
  // The lambda runs once, on the first call, and the id it makes is never deleted. Every call
  // therefore returns the same object, which the lookup by id in the attribute test relies on.
  static const KyrOrxAttrId& Id() {
    static KyrOrxAttrId* id = [] {
      auto* made = new KyrOrxAttrId;
      const KyrOrxAttributeDef* definition = nullptr;
      made->SecureInit("GroupFeature", "Orx_DRep", &KyrManifoldAttribute::GetRootId(), 1, nullptr,
                       0, definition);
      return made;
    }();
    return *id;
  }
  const KyrOrxAttrId& GetOrxAttrId() const override { return Id(); }
  // Carries nothing over from the source, so a test can tell a copied attribute from its source
  // only by its address.
  KyrManifoldAttribute* Clone(KyrCloneManager&) override { return new GroupFeature; }
  KyrManifoldAttribute* CreateImageManifoldAttribute(
      KyrLiveBody*, const KyrListPtrKyrManifoldAttribute& antecedents) override {
    // Only the number of antecedents is kept. It is enough to show that the image was made through
    // this call and how many attributes were passed.
    lastAntecedents = antecedents.Size();
    return new GroupFeature;
  }
  // Shared by all instances and not reset by the fixture, so a test that reads it must set it to
  // zero first.
  static int lastAntecedents;
};
int GroupFeature::lastAntecedents = 0;

class KyrManifoldGroupTest : public ::testing::Test {
 protected:
  // Puts one datum manifold on each of the six cube faces, so that datums_[i] lies on faces[i].
  // The tests name manifolds by these indices, 0 to 5. A fatal failure here keeps the test body
  // from running.
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    for (int i = 0; i < 6; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(CellOf(solid_.faces[static_cast<size_t>(i)]));
      KyrListPtrKyrCellManifold rep;
      rep.Append(live_->CreateCellManifold(cells));
      KyrDatumManifold* datum = live_->CreateDatumManifold();
      datum->Init(rep);
      datums_.push_back(datum);
    }
    // Drops whatever the construction above has recorded, so that the check in TearDown speaks for
    // the test body alone.
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // Keeps the order of the indices and turns a negative one into a null entry, so {0, -1, 1} gives
  // three entries with a null in the middle. Indices are not checked against the vector and must
  // stay below 6.
  KyrListPtrKyrDeclarativeManifold Dms(std::initializer_list<int> indices) const {
    KyrListPtrKyrDeclarativeManifold list;
    for (int i : indices)
      list.Append(i < 0 ? nullptr : datums_[static_cast<size_t>(i)]);
    return list;
  }
  static KyrListValShort Shorts(std::initializer_list<short> values) {
    KyrListValShort list;
    for (short v : values) list.Append(v);
    return list;
  }
  // A null type pointer, the default, means that the members or contexts come without types. The
  // result is not checked here; tests that need the group check it themselves.
  KyrContextualManifoldGroup* Contextual(std::initializer_list<int> members,
                                         std::initializer_list<int> contexts,
                                         KyrListValShort* memberTypes = nullptr,
                                         KyrListValShort* contextTypes = nullptr) {
    KyrListPtrKyrDeclarativeManifold m = Dms(members), c = Dms(contexts);
    return live_->CreateContextualManifoldGroup(m, memberTypes, c, contextTypes);
  }
  // Goes from the interface to its implementation and then narrows to the contextual class. The
  // result is null for an implementation of another class, which is why the hierarchical group is
  // reached in other ways below.
  static KyrContextualManifoldGroupOrx* Impl(KyrIOrxObject* group) {
    return dynamic_cast<KyrContextualManifoldGroupOrx*>(KyrManifoldGroupOrx::Implementation(group));
  }

  // Must stay declared before brep_, which is built from it: members are constructed in this order
  // and destroyed in the reverse one.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  std::vector<KyrDeclarativeManifold*> datums_;
};

TEST_F(KyrManifoldGroupTest, Contextual_CreatedLinkedAndCounted) {
  // The types 1, 2 and 3 all differ, so a mix-up between two members, or between members and
  // contexts, would show in the queries below.
  KyrListValShort memberTypes = Shorts({1, 2}), contextTypes = Shorts({3});
  KyrContextualManifoldGroup* group = Contextual({0, 1}, {2}, &memberTypes, &contextTypes);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->IsATypeOf(0x1310004u), 1);
  EXPECT_EQ(group->IsATypeOf(0x1300003u), 1);
  EXPECT_EQ(group->GetAsContextualManifoldGroup(), group);
  EXPECT_EQ(live_->GetNbCellManifoldGroups(), 1) << "the group count counts it";
  KyrListPtrKyrManifoldGroup groups;
  live_->GetManifoldGroups(groups);
  ASSERT_EQ(groups.Size(), 1);
  // These lists are indexed from 1, unlike the datums_ vector, which starts at 0.
  EXPECT_EQ(groups[1], static_cast<KyrManifoldGroup*>(group));
  EXPECT_EQ(live_->GetManifoldGroupFromDeclarativeManifold(datums_[1]), groups[1]);
  EXPECT_EQ(live_->GetManifoldGroupFromDeclarativeManifold(datums_[2]), nullptr)
      << "a context is no member";

  KyrListPtrKyrDeclarativeManifold members;
  KyrListValShort types;
  group->GetMembers(members, types);
  EXPECT_EQ(members, Dms({0, 1}));
  EXPECT_EQ(types, memberTypes);
  // Type 2 is the second entry of memberTypes, so the answer is the second member, datums_[1]. The
  // list still holds both members from the query before, so the comparison also shows that the
  // query replaces its content.
  group->GetMembersOfType(2, members);
  EXPECT_EQ(members, Dms({1}));
  KyrListPtrKyrDeclarativeManifold contexts;
  group->GetContexts(contexts, types);
  EXPECT_EQ(contexts, Dms({2}));
  EXPECT_EQ(types, contextTypes);
  group->GetContextsOfType(3, contexts);
  EXPECT_EQ(contexts, Dms({2}));
  // The list still holds datum 2 here, so a size of 0 proves that a query without a match empties
  // its output too.
  group->GetContextsOfType(4, contexts);
  EXPECT_EQ(contexts.Size(), 0);
}

// The type counts: members count their nulls, contexts do not.
struct TypesRow {
  // Also becomes the last part of the test's name, so it must be unique among the rows and hold
  // only characters that googletest accepts there.
  const char* name;
  std::vector<int> members;  // -1: a null entry
  std::vector<short> memberTypes;  // empty: none given
  std::vector<int> contexts;
  std::vector<short> contextTypes;
  // Also selects which half of the checks runs: 0 compares the sizes kept, anything else expects
  // both lists to be empty.
  long status;
};
// Found by googletest through the argument's type; without it a failing row would be printed as
// raw bytes.
void PrintTo(const TypesRow& row, std::ostream* os) { *os << row.name; }

class KyrManifoldGroupTypesTest : public KyrManifoldGroupTest,
                                  public ::testing::WithParamInterface<TypesRow> {};

TEST_P(KyrManifoldGroupTypesTest, SetMembersAndContexts_ChecksTheTypeCounts) {
  const TypesRow& row = GetParam();
  // Starts with datums 4 and 5, which no row uses. The group is thus not empty before the call,
  // and an empty list after a failure is the work of the call itself.
  KyrContextualManifoldGroup* group = Contextual({4}, {5});
  ASSERT_NE(group, nullptr);
  KyrListPtrKyrDeclarativeManifold members, contexts;
  for (int i : row.members) members.Append(i < 0 ? nullptr : datums_[static_cast<size_t>(i)]);
  for (int i : row.contexts) contexts.Append(i < 0 ? nullptr : datums_[static_cast<size_t>(i)]);
  KyrListValShort memberTypes, contextTypes;
  for (short t : row.memberTypes) memberTypes.Append(t);
  for (short t : row.contextTypes) contextTypes.Append(t);
  // A row without types passes a null pointer and not an empty list, since null is how a caller
  // says that there are no types.
  const long status = Impl(group)->SetMembersAndContexts(
      members, row.memberTypes.empty() ? nullptr : &memberTypes, contexts,
      row.contextTypes.empty() ? nullptr : &contextTypes);
  EXPECT_EQ(status, row.status);
  KyrListPtrKyrDeclarativeManifold gotMembers, gotContexts;
  group->GetMembers(gotMembers);
  group->GetContexts(gotContexts);
  if (status == 0) {
    int kept = 0;
    for (int i : row.members) kept += i >= 0 ? 1 : 0;
    EXPECT_EQ(gotMembers.Size(), kept);
    // For the contexts {2, -1, 3} this counts 2, the size expected once the null is gone.
    int keptContexts = 0;
    for (int i : row.contexts) keptContexts += i >= 0 ? 1 : 0;
    EXPECT_EQ(gotContexts.Size(), keptContexts) << "nulls dropped";
  } else {
    EXPECT_EQ(gotMembers.Size(), 0) << "a failure leaves both lists empty";
    EXPECT_EQ(gotContexts.Size(), 0);
  }
}

// Two rows show the difference in counting. In NullMemberCounted the members {0, -1, 1} count as 3
// against 2 types, which fails. In NullContextDropped the contexts {2, -1, 3} shrink to 2 before
// they are compared with 2 types, which passes.
const TypesRow kTypesRows[] = {
    {"Matching", {0, 1}, {1, 2}, {2}, {3}, 0},
    {"NoTypes", {0, 1}, {}, {2, 3}, {}, 0},
    {"ThreeMembersTwoTypes", {0, 1, 2}, {1, 2}, {3}, {}, KYR_E_FAIL},
    {"NullMemberCounted", {0, -1, 1}, {1, 2}, {}, {}, KYR_E_FAIL},
    {"NullContextDropped", {0}, {}, {2, -1, 3}, {1, 2}, 0},
    {"ThreeContextsTwoTypes", {0}, {}, {1, 2, 3}, {1, 2}, KYR_E_FAIL},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrManifoldGroupTypesTest, ::testing::ValuesIn(kTypesRows),
                         [](const ::testing::TestParamInfo<TypesRow>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(KyrManifoldGroupTest, SetMembers_AMismatchChangesNothing) {
  KyrContextualManifoldGroup* group = Contextual({0}, {});
  KyrListPtrKyrDeclarativeManifold three = Dms({1, 2, 3});
  KyrListValShort two = Shorts({1, 2});
  // Three members against two types are refused. Unlike SetMembersAndContexts, which empties both
  // lists on a failure, SetMembers leaves the former member in place.
  EXPECT_EQ(Impl(group)->SetMembers(three, &two), KYR_E_FAIL);
  KyrListPtrKyrDeclarativeManifold members;
  group->GetMembers(members);
  EXPECT_EQ(members, Dms({0}));
  // Filled beforehand so that a size of 0 proves the query emptied it. Asking for type 0 shows
  // that members without types are not taken as members of type 0.
  KyrListPtrKyrDeclarativeManifold ofType = Dms({0});
  group->GetMembersOfType(0, ofType);
  EXPECT_EQ(ofType.Size(), 0) << "no member of a type without member types";
}

TEST_F(KyrManifoldGroupTest, Attribute_SettingTheSameAgainKeepsIt) {
  KyrContextualManifoldGroup* group = Contextual({0}, {1});
  auto* feature = new GroupFeature;
  group->SetManifoldAttribute(feature);
  // Gives up the creator's reference once the group has its own. From here on the group keeps the
  // attribute alive, and the raw pointer serves only for comparison.
  feature->Release();
  EXPECT_EQ(group->GetManifoldAttribute(), feature);
  // The delicate case: a setter that let the old attribute go before taking the new one would
  // destroy the very object it is about to keep.
  group->SetManifoldAttribute(feature);
  EXPECT_EQ(group->GetManifoldAttribute(), feature);
  // Looks the attribute up by its id on the implementation object, independently of the group's
  // own getter, so the two paths confirm each other.
  EXPECT_EQ(KyrOrxStreamAttribute::FindOn(group->GetImpl(), GroupFeature::Id()), feature)
      << "still hung on the group";
  group->SetManifoldAttribute(nullptr);
  EXPECT_EQ(group->GetManifoldAttribute(), nullptr);
}

TEST_F(KyrManifoldGroupTest, LinksAndDumps) {
  KyrListValShort memberTypes = Shorts({6, 7});
  KyrContextualManifoldGroup* group = Contextual({0, 1}, {2}, &memberTypes, nullptr);
  KyrListPtrKyrIOrxObject links;
  KyrRawCollint integers;
  KyrListValKyrString names;
  names.Append(KyrString("stale"));
  Impl(group)->GetLinksOrx(links, 0, &integers, &names);
  ASSERT_EQ(links.Size(), 3);
  ASSERT_EQ(names.Size(), 3) << "the lists are emptied first";
  // Members are numbered from 1 in list order, and the contexts start again at 1 after them.
  EXPECT_EQ(std::string(names[1].CastToCharPtr()), "Rep 1");
  EXPECT_EQ(std::string(names[2].CastToCharPtr()), "Rep 2");
  EXPECT_EQ(std::string(names[3].CastToCharPtr()), "Context 1");
  EXPECT_EQ(integers[3], 2);

  KyrOrxOutput out;
  Impl(group)->Dump(out);
  // Tags are given out at run time, so the expected text is put together from the objects' own
  // tags.
  const std::string tag = std::to_string(group->GetPersistentTag());
  const std::string d0 = std::to_string(datums_[0]->GetPersistentTag());
  const std::string d1 = std::to_string(datums_[1]->GetPersistentTag());
  const std::string d2 = std::to_string(datums_[2]->GetPersistentTag());
  EXPECT_EQ(out.GetText(), " KyrContextualManifoldGroupOrx#" + tag +
                               " : Rep = {KyrDatumManifoldOrx#" + d0 + ", KyrDatumManifoldOrx#" +
                               d1 + "} with type {6, 7}\n       Context : {KyrDatumManifoldOrx#" +
                               d2 + "} with no type\n");

  // Hierarchical groups come from the body's implementation. The method of the same name on the
  // live body returns null, as the end of this test checks.
  auto* body = KyrOrxTopologyImpl::GetImplementVqBody(brep_.BodyItf());
  KyrHierarchicalManifoldGroup* hierarchical = body->CreateHierarchicalManifoldGroup();
  ASSERT_NE(hierarchical, nullptr);
  EXPECT_EQ(hierarchical->IsATypeOf(0x1320004u), 1);
  EXPECT_EQ(hierarchical->GetAsContextualManifoldGroup(), nullptr);
  KyrListPtrKyrDeclarativeManifold members = Dms({3, 4});
  EXPECT_EQ(hierarchical->SetMembers(members, nullptr), 0);
  // The output still holds the contextual group's text; without clearing it, the check for an
  // empty dump could not pass.
  out.ClearText();
  hierarchical->GetImpl()->Dump(out);
  EXPECT_EQ(out.GetText(), "") << "the hierarchical group writes nothing";
  auto* hImpl = dynamic_cast<KyrHierarchicalManifoldGroupOrx*>(hierarchical->GetImpl());
  ASSERT_NE(hImpl, nullptr);
  // The lists come back with three entries from the contextual group. Two names afterwards mean
  // that they were emptied again and that this group adds no context entry.
  hImpl->GetLinksOrx(links, 0, &integers, &names);
  ASSERT_EQ(names.Size(), 2);
  EXPECT_EQ(std::string(names[2].CastToCharPtr()), "Rep 2");
  EXPECT_EQ(live_->CreateHierarchicalManifoldGroup(), nullptr);
}

// A contextual group's clone is a new group, even when every member is its own image; the
// hierarchical group's clone does not carry the attribute.
TEST_F(KyrManifoldGroupTest, Clone_AlwaysANewGroup) {
  KyrContextualManifoldGroup* group = Contextual({0}, {1});
  auto* feature = new GroupFeature;
  group->SetManifoldAttribute(feature);
  feature->Release();
  KyrSoftwareConfiguration configuration;
  KyrCloneManager manager(&factory_, 1, &configuration);
  // Registers every datum as its own image. The copies must then hold the very same manifolds,
  // which lets the member lists be compared directly with Dms.
  for (KyrDeclarativeManifold* datum : datums_) manager.Add(static_cast<KyrIOrxObject*>(datum), datum);
  KyrIOrxObject* copy = Impl(group)->Clone(manager);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, static_cast<KyrIOrxObject*>(group));
  auto* copyGroup = dynamic_cast<KyrContextualManifoldGroup*>(copy);
  ASSERT_NE(copyGroup, nullptr);
  KyrListPtrKyrDeclarativeManifold members, contexts;
  copyGroup->GetMembers(members);
  copyGroup->GetContexts(contexts);
  EXPECT_EQ(members, Dms({0}));
  EXPECT_EQ(contexts, Dms({1}));
  ASSERT_NE(copyGroup->GetManifoldAttribute(), nullptr);
  // The contextual copy carries an attribute of its own, a new object as GroupFeature::Clone makes
  // it, and does not share the source's.
  EXPECT_NE(copyGroup->GetManifoldAttribute(), feature);

  auto* body = KyrOrxTopologyImpl::GetImplementVqBody(brep_.BodyItf());
  KyrHierarchicalManifoldGroup* hierarchical = body->CreateHierarchicalManifoldGroup();
  KyrListPtrKyrDeclarativeManifold two = Dms({2, 3});
  hierarchical->SetMembers(two, nullptr);
  auto* second = new GroupFeature;
  hierarchical->SetManifoldAttribute(second);
  second->Release();
  auto* hCopy = dynamic_cast<KyrHierarchicalManifoldGroup*>(hierarchical->GetImpl()->Clone(manager));
  ASSERT_NE(hCopy, nullptr);
  EXPECT_NE(hCopy, hierarchical);
  hCopy->GetMembers(members);
  EXPECT_EQ(members, two);
  EXPECT_EQ(hCopy->GetManifoldAttribute(), nullptr);
}

TEST_F(KyrManifoldGroupTest, ImageGroup_FromTheImageManifolds) {
  KyrContextualManifoldGroup* group = Contextual({0}, {});
  auto* feature = new GroupFeature;
  group->SetManifoldAttribute(feature);
  feature->Release();
  KyrListPtrKyrManifoldGroup antecedents;
  antecedents.Append(group);
  KyrListPtrKyrDeclarativeManifold none;
  // Taken before the refused call, so that an unchanged number shows that nothing was added to the
  // live body on the way to the null result.
  const int links = static_cast<int>(live_->GetLinks().size());
  EXPECT_EQ(Impl(group)->CreateImageGroup(live_, antecedents, none, nullptr, nullptr), nullptr);
  EXPECT_EQ(static_cast<int>(live_->GetLinks().size()), links) << "nothing asked of the live body";

  // The counter is static and may hold a value from an earlier call, so it is cleared right before
  // the call that is measured.
  GroupFeature::lastAntecedents = 0;
  // Datum 3 plays the image of datum 0. Images are taken as given, so any manifold other than the
  // source's member will do.
  KyrListPtrKyrDeclarativeManifold images = Dms({3});
  KyrManifoldGroup* image = Impl(group)->CreateImageGroup(live_, antecedents, images, nullptr, nullptr);
  ASSERT_NE(image, nullptr);
  KyrListPtrKyrDeclarativeManifold members, contexts;
  image->GetMembers(members);
  EXPECT_EQ(members, images);
  ASSERT_NE(image->GetAsContextualManifoldGroup(), nullptr);
  image->GetAsContextualManifoldGroup()->GetContexts(contexts);
  EXPECT_EQ(contexts.Size(), 0);
  // One antecedent group with one attribute gives a list of size 1, which proves that the image
  // attribute came from CreateImageManifoldAttribute.
  EXPECT_EQ(GroupFeature::lastAntecedents, 1);
  ASSERT_NE(image->GetManifoldAttribute(), nullptr);
  EXPECT_NE(image->GetManifoldAttribute(), feature);
  // The hierarchical group makes no image.
  auto* body = KyrOrxTopologyImpl::GetImplementVqBody(brep_.BodyItf());
  KyrHierarchicalManifoldGroup* hierarchical = body->CreateHierarchicalManifoldGroup();
  // Called through the base implementation class with the same arguments that gave a contextual
  // image above, so the null comes from the kind of group and not from the input.
  EXPECT_EQ(KyrManifoldGroupOrx::Implementation(hierarchical)
                ->CreateImageGroup(live_, antecedents, images, nullptr, nullptr),
            nullptr);
}
}  // namespace
