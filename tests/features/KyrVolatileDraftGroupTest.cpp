// The volatile draft group attribute and its navigator over groups of a box's live body: the
// attribute's fixed answers, record and images; the navigator's membership, construction
// errors and record. Then the thin-wall draft group attribute (mirror plane, record, move,
// equivalence) and its navigator, and the thin-wall side attribute (lists, record, clone,
// connections, images).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldThinWallDraftGroupNavigator.h"
#include "KyrCellManifoldVolatileDraftGroupNavigator.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCloneManager.h"
#include "KyrCutoutManifoldAttribute.h"
#include "KyrDraftManifold.h"
#include "KyrFeatureNavigatorTestSupport.h"
#include "KyrMathDirection.h"
#include "KyrMathTransformation.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTestOwedMembers.h"
#include "KyrThinWallDraftGroupManifoldAttribute.h"
#include "KyrThinWallDraftSideManifoldAttribute.h"
#include "KyrTransfoManager.h"
#include "KyrVolatileDraftGroupManifoldAttribute.h"

namespace {

constexpr long kFailure = kNavigatorFailure;

class KyrVolatileDraftGroupTest : public KyrFeatureNavigatorFixture {
 protected:
  // The attribute read back from `bytes` (the record between two markers).
  KyrHeldAttribute<KyrVolatileDraftGroupManifoldAttribute> Read(const std::vector<uint8_t>& bytes) {
    return ReadAttributeAs<KyrVolatileDraftGroupManifoldAttribute>(bytes);
  }
};

TEST_F(KyrVolatileDraftGroupTest, Attribute_FixedAnswersClonesAndImages) {
  auto* attribute = new KyrVolatileDraftGroupManifoldAttribute;
  EXPECT_EQ(attribute->GetStreamVersion(), 1);
  EXPECT_EQ(attribute->GetAsVolatileDraftGroupManifoldAttribute(), attribute);
  const KyrOrxAttributeDef* definition = KyrVolatileDraftGroupManifoldAttribute::GetAttributeDef();
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->name, "KyrVolatileDraftGroupManifoldAttribute");
  EXPECT_EQ(definition->domain, "Orx_DRep");
  int r = -1, g = -1, b = -1;
  attribute->GetColor(r, g, b);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{15, 8, 0}));
  EXPECT_FALSE(attribute->AreSpecificDatasImagesEqualToParents(nullptr));
  KyrListPtrKyrManifoldAttribute antecedents;
  EXPECT_EQ(attribute->CreateImageManifoldAttribute(live_, antecedents), nullptr);

  KyrCutoutManifoldAttribute cutout;
  KyrVolatileDraftGroupManifoldAttribute other;
  EXPECT_TRUE(attribute->HaveSameType(other));
  EXPECT_FALSE(attribute->HaveSameType(cutout));

  KyrCloneManager manager(&factory_, KyrCloneManager::kCloneType, configuration_);
  KyrManifoldAttribute* clone = attribute->Clone(manager);
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone->GetAsVolatileDraftGroupManifoldAttribute(), nullptr);
  clone->Release();
  KyrListPtrKyrCellManifoldGroup parents;
  KyrManifoldAttribute* image = nullptr;
  KyrCellManifoldGroup* group = Group({0, 1}, attribute);
  KyrManifoldAttribute* asBase = attribute;
  EXPECT_EQ(asBase->CreateImageAttribute(parents, group, nullptr, image), 0);
  ASSERT_NE(image, nullptr);
  EXPECT_NE(image->GetAsVolatileDraftGroupManifoldAttribute(), nullptr);
  image->Release();
}

TEST_F(KyrVolatileDraftGroupTest, Attribute_RecordAndAnUnknownVersionKept) {
  KyrVolatileDraftGroupManifoldAttribute written;
  KyrHeldAttribute<KyrVolatileDraftGroupManifoldAttribute> read =
      Read(Record([&](KyrOrxStream& out) { written.Stream(out); }));
  EXPECT_EQ(read->GetStreamVersion(), 1);

  // A record of version 5: one null report, and 5 kept.
  std::vector<uint8_t> bytes = Record([&](KyrOrxStream& out) {
    out.OpenWriteStreamHeader(1);
    out.WriteShort(5, "_VDGStreamVersion");
    out.CloseWriteStreamHeader();
  });
  const int before = KyrOrxnullHooks::Count();
  read = Read(bytes);
  EXPECT_EQ(KyrOrxnullHooks::Count() - before, 1);
  EXPECT_EQ(read->GetStreamVersion(), 5);
}

TEST_F(KyrVolatileDraftGroupTest, Navigator_MembershipAndFixedAnswers) {
  auto* attribute = new KyrVolatileDraftGroupManifoldAttribute;
  KyrCellManifoldGroup* group = Group({0, 2}, attribute);
  std::unique_ptr<KyrCellManifoldGroupNavigator> made(
      attribute->CreateGroupNavigator(live_, nullptr, group));
  auto* navigator = dynamic_cast<KyrCellManifoldVolatileDraftGroupNavigator*>(made.get());
  ASSERT_NE(navigator, nullptr);
  EXPECT_EQ(navigator->GetAsVolatileDraftGroupNavigator(), navigator);
  EXPECT_EQ(navigator->GetAsCutoutNavigator(), nullptr);
  EXPECT_EQ(navigator->GetLiveBody(), live_);
  KyrVolatileDraftGroupManifoldAttribute* seen = nullptr;
  navigator->GetVolatileDraftGroupManifoldAttribute(seen);
  EXPECT_EQ(seen, attribute);
  EXPECT_EQ(navigator->BelongsToVolatileDraftGroup(cms_[2]), 1);
  EXPECT_EQ(navigator->BelongsToVolatileDraftGroup(cms_[1]), 0);
  int type = 7;
  EXPECT_EQ(navigator->GetDeclarativeType(type), kFailure);
  EXPECT_EQ(type, 0);

  // On a group of another kind the attribute is null, the membership still answered.
  KyrCellManifoldGroup* cutout = Group({3}, new KyrCutoutManifoldAttribute);
  KyrCellManifoldVolatileDraftGroupNavigator other(live_, cutout);
  other.GetVolatileDraftGroupManifoldAttribute(seen);
  EXPECT_EQ(seen, nullptr);
  EXPECT_EQ(other.BelongsToVolatileDraftGroup(cms_[3]), 1);
  KyrCellManifoldVolatileDraftGroupNavigator fromOther(navigator);
  EXPECT_EQ(fromOther.BelongsToVolatileDraftGroup(cms_[0]), 1);

  // Without group: no membership.
  std::unique_ptr<KyrCellManifoldVolatileDraftGroupNavigator> empty(
      static_cast<KyrCellManifoldVolatileDraftGroupNavigator*>(
          KyrCellManifoldVolatileDraftGroupNavigator::CreateAttribute()));
  EXPECT_EQ(empty->BelongsToVolatileDraftGroup(cms_[0]), 0);
}

TEST_F(KyrVolatileDraftGroupTest, Navigator_ConstructionRefusedAndRecord) {
  KyrCellManifoldGroup* group = Group({0, 1}, new KyrVolatileDraftGroupManifoldAttribute);
  for (auto make : std::initializer_list<std::function<void()>>{
           [&] { KyrCreateCellManifoldVolatileDraftGroupNavigator(nullptr, group); },
           [&] { KyrCreateCellManifoldVolatileDraftGroupNavigator(live_, nullptr); },
           [&] { KyrCreateCellManifoldVolatileDraftGroupNavigator(nullptr, nullptr); },
           [&] {
             KyrCellManifoldVolatileDraftGroupNavigator(
                 static_cast<KyrCellManifoldVolatileDraftGroupNavigator*>(nullptr));
           },
       }) {
    EXPECT_EQ(RunStopOf(make), "TopOpInAllTopo_ERR_7505");
  }

  KyrCellManifoldVolatileDraftGroupNavigator navigator(live_, group);
  std::vector<uint8_t> bytes =
      Record([&](KyrOrxStream& out) { navigator.Stream(out, &factory_); });
  std::unique_ptr<KyrCellManifoldVolatileDraftGroupNavigator> read(
      static_cast<KyrCellManifoldVolatileDraftGroupNavigator*>(
          KyrCellManifoldVolatileDraftGroupNavigator::CreateAttribute()));
  ASSERT_TRUE(ReadBack(bytes, *read));
  EXPECT_EQ(read->GetLiveBody(), live_);
  KyrVolatileDraftGroupManifoldAttribute* seen = nullptr;
  read->GetVolatileDraftGroupManifoldAttribute(seen);
  EXPECT_EQ(seen, group->GetManifoldAttribute());

  const uint32_t bodyTag = static_cast<uint32_t>(brep_.BodyItf()->GetImpl()->GetTag());
  bytes = Record([&](KyrOrxStream& out) {
    out.WriteShort(2, "StreamVersion");
    out.WriteBoolean(true, "");
    out.WriteULong(bodyTag, "");
    out.WriteULong(0, "");
  });
  EXPECT_EQ(RunStopOf([&] { ReadBack(bytes, *read); }), "TopOpInAllTopo_ERR_7505");
}

TEST_F(KyrVolatileDraftGroupTest, ThinWall_MirrorPlaneRecordCloneAndMove) {
  const KyrMathPlane mirror(KyrMathPoint(1, 2, 3), KyrMathDirection(0, 0, 1));
  KyrThinWallDraftGroupManifoldAttribute with(mirror);
  KyrThinWallDraftGroupManifoldAttribute without;
  KyrMathPlane plane(KyrMathPoint(9, 9, 9), KyrMathDirection(1, 0, 0));
  EXPECT_EQ(without.HasMirrorPlane(&plane), 0);
  EXPECT_EQ(plane.GetOrigin().GetX(), 0.0) << "a default plane without mirror";
  EXPECT_EQ(with.HasMirrorPlane(&plane), 1);
  EXPECT_EQ(plane.GetOrigin().GetZ(), 3.0);
  EXPECT_EQ(with.GetAsVolatileDraftGroupManifoldAttribute(), &with);
  EXPECT_EQ(with.GetAsThinWallDraftGroupManifoldAttribute(), &with);

  // Records: the plane only with the flag; both read back.
  std::vector<uint8_t> withBytes = Record([&](KyrOrxStream& out) { with.Stream(out); });
  std::vector<uint8_t> withoutBytes = Record([&](KyrOrxStream& out) { without.Stream(out); });
  EXPECT_EQ(withBytes.size() - withoutBytes.size(), 6 * sizeof(double) + 6)
      << "six labelled doubles more";
  auto readWith = ReadAttributeAs<KyrThinWallDraftGroupManifoldAttribute>(withBytes);
  EXPECT_EQ(readWith->HasMirrorPlane(&plane), 1);
  EXPECT_EQ(plane.GetOrigin().GetY(), 2.0);
  EXPECT_EQ(plane.GetNormal().GetZ(), 1.0);
  EXPECT_EQ(readWith->GetThinWallStreamVersion(), 1);
  EXPECT_EQ(ReadAttributeAs<KyrThinWallDraftGroupManifoldAttribute>(withoutBytes)
                ->HasMirrorPlane(nullptr),
            0);

  // Clones keep the plane, not the neutral surface body.
  with.SetNeutralSurfaceBody(brep_.BodyItf());
  KyrCloneManager manager(&factory_, KyrCloneManager::kCloneType, configuration_);
  KyrManifoldAttribute* clone = with.Clone(manager);
  auto* thin = clone->GetAsVolatileDraftGroupManifoldAttribute()->GetAsThinWallDraftGroupManifoldAttribute();
  ASSERT_NE(thin, nullptr);
  EXPECT_EQ(thin->HasMirrorPlane(nullptr), 1);
  EXPECT_EQ(thin->GetNeutralSurfaceBody(), nullptr);
  clone->Release();
  KyrThinWallDraftGroupManifoldAttribute copy(with);
  EXPECT_EQ(copy.GetNeutralSurfaceBody(), brep_.BodyItf()) << "a copy keeps every field";

  // Move: the plane follows a translation; without plane nothing changes.
  KyrMathTransformation shift;
  shift.SetTranslation(KyrMathVector(10, 0, 0));
  KyrTransfoManager transfo(shift, &factory_, KyrTransfoManager::kMoveType, configuration_);
  with.Move3D(transfo);
  with.HasMirrorPlane(&plane);
  EXPECT_DOUBLE_EQ(plane.GetOrigin().GetX(), 11.0);
  EXPECT_DOUBLE_EQ(plane.GetNormal().GetZ(), 1.0);
  without.Move3D(transfo);
  EXPECT_EQ(without.HasMirrorPlane(nullptr), 0);
}

// Each thin-wall kind is equivalent to an attribute of its own kind only; a mismatch is written
// to the standard output naming the kind, and a missing factory is a null report.
TEST_F(KyrVolatileDraftGroupTest, ThinWall_EachKindIsEquivalentToItsOwnKindOnly) {
  struct Row {
    const char* kind;
    std::function<KyrManifoldAttribute*()> make;
  };
  const Row rows[] = {
      {"KyrThinWallDraftGroupManifoldAttribute",
       [] { return new KyrThinWallDraftGroupManifoldAttribute; }},
      {"KyrThinWallDraftSideManifoldAttribute",
       [] { return new KyrThinWallDraftSideManifoldAttribute; }},
  };
  KyrVolatileDraftGroupManifoldAttribute plain;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    KyrHeldAttribute<KyrManifoldAttribute> first(row.make()), second(row.make());
    KyrOrxOutput::RedirectStandardToStrings(true);
    EXPECT_TRUE(first->IsEquivalentTo(*second, &factory_));
    EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "");
    EXPECT_FALSE(first->IsEquivalentTo(plain, &factory_));
    EXPECT_EQ(KyrOrxOutput::GetOut().GetText(),
              std::string("Bodies Mapping Error : Attribute is not a ") + row.kind + "\n");
    KyrOrxOutput::RedirectStandardToStrings(false);
    const long before = KyrOrxnullHooks::Count();
    EXPECT_FALSE(first->IsEquivalentTo(*second, nullptr));
    EXPECT_EQ(KyrOrxnullHooks::Count() - before, 1);
  }
}

TEST_F(KyrVolatileDraftGroupTest, ThinWall_EquivalenceTypesAndNavigator) {
  KyrThinWallDraftGroupManifoldAttribute first, second;
  KyrVolatileDraftGroupManifoldAttribute plain;
  EXPECT_TRUE(first.IsEquivalentTo(second, &factory_));
  EXPECT_FALSE(first.IsEquivalentTo(plain, &factory_));
  const long before = KyrOrxnullHooks::Count();
  EXPECT_FALSE(first.IsEquivalentTo(second, nullptr));
  EXPECT_EQ(KyrOrxnullHooks::Count() - before, 1);
  EXPECT_TRUE(plain.HaveSameType(first)) << "a thin-wall group is a volatile draft group";
  EXPECT_FALSE(first.HaveSameType(plain));
  KyrListPtrKyrCellManifoldGroup groups, sons;
  KyrListPtrListPOfKyrCellManifoldGroup organised;
  sons.Append(nullptr);
  first.OrganizeSonImageByGroup(groups, sons, nullptr, organised);
  ASSERT_EQ(organised.Size(), 1);
  EXPECT_EQ(organised[1]->Size(), 1);
  delete organised[1];
  KyrListPtrKyrCellManifold images;
  KyrListValShort types;
  bool usable = false, unchanged = false;
  EXPECT_EQ(first.ManageContextImages(groups, nullptr, images, types, usable, unchanged), kFailure);

  auto* attribute = new KyrThinWallDraftGroupManifoldAttribute;
  KyrCellManifoldGroup* group = Group({0, 1}, attribute);
  std::unique_ptr<KyrCellManifoldGroupNavigator> made(
      attribute->CreateGroupNavigator(live_, nullptr, group));
  auto* navigator = dynamic_cast<KyrCellManifoldThinWallDraftGroupNavigator*>(made.get());
  ASSERT_NE(navigator, nullptr);
  KyrThinWallDraftGroupManifoldAttribute* seen = nullptr;
  navigator->GetThinWallDraftGroupManifoldAttribute(seen);
  EXPECT_EQ(seen, attribute);
  KyrVolatileDraftGroupManifoldAttribute* asVolatile = nullptr;
  navigator->GetVolatileDraftGroupManifoldAttribute(asVolatile);
  EXPECT_EQ(asVolatile, attribute) << "the thin-wall attribute is a volatile one";
  EXPECT_EQ(navigator->GetAsThinWallDraftGroupNavigator(), navigator);
  EXPECT_EQ(navigator->BelongsToThinWallDraftGroup(cms_[1]), 1);
  EXPECT_EQ(navigator->BelongsToThinWallDraftGroup(cms_[2]), 0);

  // Record: the volatile record, then the version once more.
  std::vector<uint8_t> bytes = Record([&](KyrOrxStream& out) { navigator->Stream(out, &factory_); });
  std::unique_ptr<KyrCellManifoldThinWallDraftGroupNavigator> read(
      static_cast<KyrCellManifoldThinWallDraftGroupNavigator*>(
          KyrCellManifoldThinWallDraftGroupNavigator::CreateAttribute()));
  ASSERT_TRUE(ReadBack(bytes, *read));
  read->GetThinWallDraftGroupManifoldAttribute(seen);
  EXPECT_EQ(seen, attribute);
  const uint32_t bodyTag = static_cast<uint32_t>(brep_.BodyItf()->GetImpl()->GetTag());
  bytes = Record([&](KyrOrxStream& out) {
    out.WriteShort(1, "StreamVersion");
    out.WriteBoolean(true, "");
    out.WriteULong(bodyTag, "");
    out.WriteULong(0, "");
    out.WriteShort(3, "StreamVersion");
  });
  EXPECT_EQ(RunStopOf([&] { ReadBack(bytes, *read); }), "TopOpInAllTopo_ERR_7505");
  EXPECT_EQ(RunStopOf([&] { KyrCreateCellManifoldThinWallDraftGroupNavigator(live_, nullptr); }),
            "TopOpInAllTopo_ERR_7505");
  // Registered over the volatile kinds.
  for (const KyrOrxAttributeDef* def : {KyrCellManifoldThinWallDraftGroupNavigator::GetAttributeDef(),
                                        KyrThinWallDraftGroupManifoldAttribute::GetAttributeDef()}) {
    ASSERT_NE(def, nullptr);
    ASSERT_NE(def->parent, nullptr);
    SCOPED_TRACE(def->name);
    EXPECT_NE(def->parent->name.find("VolatileDraftGroup"), std::string::npos);
  }
  EXPECT_EQ(KyrCellManifoldThinWallDraftGroupNavigator::GetAttributeDef()->domain,
            "Orx_DRep_Navigator");
}

TEST_F(KyrVolatileDraftGroupTest, ThinWallSide_ListsRecordCloneAndConnections) {
  KyrThinWallDraftSideManifoldAttribute side(Cms({1, 2}), Cms({3}));
  int r = -1, g = -1, b = -1;
  side.GetColor(r, g, b);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{15, 13, 0}));
  KyrThinWallDraftGroupManifoldAttribute group;
  EXPECT_TRUE(side.HaveSameType(side));
  EXPECT_FALSE(side.HaveSameType(group));
  EXPECT_FALSE(group.HaveSameType(side));
  EXPECT_FALSE(side.AreSpecificDatasImagesEqualToParents(nullptr));

  // The record: the tags of both lists; a tag naming no cell manifold (the body) reads as
  // nothing.
  std::vector<uint8_t> bytes = Record([&](KyrOrxStream& out) { side.Stream(out); });
  auto read = [&](const std::vector<uint8_t>& record) {
    return ReadAttributeAs<KyrThinWallDraftSideManifoldAttribute>(record);
  };
  auto back = read(bytes);
  KyrListPtrKyrCellManifold drafts, laterals;
  back->GetListOfDraftCMs(drafts);
  back->GetListOfLateralCMs(laterals);
  EXPECT_EQ(drafts, Cms({1, 2}));
  EXPECT_EQ(laterals, Cms({3}));
  EXPECT_EQ(back->GetThinWallStreamVersion(), 1);
  const uint32_t bodyTag = static_cast<uint32_t>(brep_.BodyItf()->GetImpl()->GetTag());
  const uint32_t cmTag = static_cast<uint32_t>(cms_[4]->GetImpl()->GetTag());
  bytes = Record([&](KyrOrxStream& out) {
    out.OpenWriteStreamHeader(1);
    out.WriteShort(1, "_VDGStreamVersion");
    out.WriteShort(1, "_TWDSStreamVersion");
    out.WriteLong(3, "");
    out.WriteULong(bodyTag, "");
    out.WriteULong(0, "");
    out.WriteULong(cmTag, "");
    out.WriteLong(0, "");
    out.CloseWriteStreamHeader();
  });
  back = read(bytes);
  back->GetListOfDraftCMs(drafts);
  EXPECT_EQ(drafts, Cms({4}));

  KyrCloneManager manager(&factory_, KyrCloneManager::kCloneType, configuration_);
  KyrManifoldAttribute* clone = side.Clone(manager);
  auto* sideClone =
      clone->GetAsVolatileDraftGroupManifoldAttribute()->GetAsThinWallDraftSideManifoldAttribute();
  ASSERT_NE(sideClone, nullptr);
  sideClone->GetListOfLateralCMs(laterals);
  EXPECT_EQ(laterals, Cms({3}));
  clone->Release();

  // Drafted y = 0 and lateral y = 1 share no edge: no chain.
  KyrThinWallDraftSideManifoldAttribute apart(Cms({1}), Cms({2}));
  KyrListPtrListPOfKyrEdge chains;
  chains.Append(nullptr);
  EXPECT_EQ(apart.ComputeListsOfDraftLateralConnections(brep_.BodyItf(), chains), kFailure);
  EXPECT_EQ(chains.Size(), 0);
  // Without declarative manifolds on the drafted cell manifolds there is no common draft data.
  EXPECT_EQ(apart.HasCommonDraftAngle(nullptr), 0);
  KyrMathDirection direction(0, 1, 0);
  EXPECT_EQ(apart.HasCommonPullingDir(&direction), 0);
  EXPECT_EQ(direction.GetX(), 1.0);
}

// The side's drafted and lateral cell manifolds are compared with their images through the
// carrier's journal; the image attribute takes the images through the manager's journal; the
// edges shared by drafted and lateral faces are split into connected chains.
TEST_F(KyrVolatileDraftGroupTest, ThinWallSide_ImagesAndConnectedChains) {
  KyrThinWallDraftSideManifoldAttribute side(Cms({1}), Cms({3, 4}));
  KyrOrxJournalList cellManifoldJournal;
  KyrCellManifoldGroupCarrier carrier;
  EXPECT_EQ(RunStopOf([&] { side.AreSpecificDatasImagesEqualToParents(&carrier); }),
            "TopOpInAllTopo_ERR_7505")
      << "a carrier without journal";
  carrier.SetCellManifoldJournal(&cellManifoldJournal);
  auto objects = [](std::initializer_list<KyrCellManifold*> manifolds) {
    KyrListPtrKyrIOrxObject list;
    for (KyrCellManifold* manifold : manifolds) list.Append(manifold);
    return list;
  };
  for (int i : {1, 3, 4})
    cellManifoldJournal.Report(KyrOrxJournal::Keep, objects({cms_[i]}), objects({cms_[i]}));
  ForgetOwedMembersMet();
  EXPECT_TRUE(side.AreSpecificDatasImagesEqualToParents(&carrier)) << "every one kept";
  KyrThinWallDraftSideManifoldAttribute moved(Cms({1}), Cms({2}));
  cellManifoldJournal.Report(KyrOrxJournal::Modification, objects({cms_[2]}), objects({cms_[0]}));
  EXPECT_FALSE(moved.AreSpecificDatasImagesEqualToParents(&carrier)) << "a lateral moved";
  EXPECT_TRUE(NoOwedMemberMet());

  // The image attribute: the images through the manager's journal.
  KyrOrxJournalList operatorJournal;
  KyrListPtrKyrBody inputs;
  inputs.Append(brep_.BodyItf());
  KyrCellManifoldsManager manager(&factory_, configuration_, inputs, brep_.BodyItf(),
                                  &operatorJournal);
  KyrOrxJournalList* managerJournal = manager.GetJournal();
  ASSERT_NE(managerJournal, nullptr);
  managerJournal->Report(KyrOrxJournal::Modification, objects({cms_[1]}), objects({cms_[2]}));
  managerJournal->Report(KyrOrxJournal::Keep, objects({cms_[3]}), objects({cms_[3]}));
  KyrListPtrKyrCellManifoldGroup parents;
  KyrManifoldAttribute* image = nullptr;
  KyrManifoldAttribute& asAttribute = side;
  ASSERT_EQ(asAttribute.CreateImageAttribute(parents, nullptr, &manager, image), 0);
  ASSERT_NE(image, nullptr);
  auto* imageSide =
      image->GetAsVolatileDraftGroupManifoldAttribute()->GetAsThinWallDraftSideManifoldAttribute();
  ASSERT_NE(imageSide, nullptr);
  KyrListPtrKyrCellManifold drafts, laterals;
  imageSide->GetListOfDraftCMs(drafts);
  imageSide->GetListOfLateralCMs(laterals);
  EXPECT_EQ(drafts, Cms({2}));
  EXPECT_EQ(laterals, Cms({3})) << "the lateral without image is dropped";
  image->Release();
  EXPECT_EQ(RunStopOf([&] { asAttribute.CreateImageAttribute(parents, nullptr, nullptr, image); }),
            "TopOpInAllTopo_ERR_7505");

  // The face y = 0 meets x = 0 and x = 1 along two opposite edges: two chains of one edge.
  KyrListPtrListPOfKyrEdge chains;
  ForgetOwedMembersMet();
  ASSERT_EQ(side.ComputeListsOfDraftLateralConnections(brep_.BodyItf(), chains), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(chains.Size(), 2);
  for (int i = 1; i <= chains.Size(); ++i) {
    ASSERT_NE(chains[i], nullptr);
    EXPECT_EQ(chains[i]->Size(), 1);
    delete chains[i];
  }
  chains.RemoveAll();
  EXPECT_EQ(side.ComputeListsOfDraftLateralConnections(nullptr, chains), kFailure);
  EXPECT_EQ(chains.Size(), 0);
}

TEST_F(KyrVolatileDraftGroupTest, ThinWallSide_CommonDraftDataOfTheDraftedManifolds) {
  // Two drafts on the faces y = 0 and y = 1, pulled along opposite senses of one line.
  auto draft = [&](int cm, double angle, std::array<double, 3> direction) {
    KyrDraftManifold* made = live_->CreateDraftManifold();
    KyrListPtrKyrCellManifold none;
    made->SetDraftData(Cms({cm}), none, none, 0, 0, direction.data(), angle, 0);
    return made;
  };
  KyrDraftManifold* first = draft(1, 0.10, {0, 0, 1});
  KyrDraftManifold* second = draft(2, 0.1002, {0, 0, -1});
  KyrThinWallDraftSideManifoldAttribute side(Cms({1, 2}), Cms({3}));
  double angle = 0.0;
  ASSERT_EQ(side.HasCommonDraftAngle(&angle), 1);
  EXPECT_NEAR(angle, 0.1001, 1e-12);
  KyrMathDirection direction;
  ASSERT_EQ(side.HasCommonPullingDir(&direction), 1);
  EXPECT_NEAR(std::fabs(direction.GetZ()), 1.0, 1e-12) << "opposite senses are one line";

  short sameAngle = 0, sameDirection = 0;
  KyrThinWallDraftSideManifoldAttribute::CompareDraftData(&factory_, first, second, &sameAngle,
                                                          &angle, &sameDirection, &direction);
  EXPECT_EQ(sameAngle, 1);
  EXPECT_NEAR(angle, 0.1001, 1e-12);
  EXPECT_EQ(sameDirection, 1);
  EXPECT_NEAR(direction.GetZ(), 1.0, 1e-12) << "the second is reversed onto the first";

  KyrDraftManifold* steep = draft(3, 0.5, {1, 0, 0});
  KyrThinWallDraftSideManifoldAttribute mixed(Cms({1, 3}), Cms({2}));
  EXPECT_EQ(mixed.HasCommonDraftAngle(&angle), 0);
  EXPECT_EQ(mixed.HasCommonPullingDir(&direction), 0);
  KyrThinWallDraftSideManifoldAttribute::CompareDraftData(&factory_, first, steep, &sameAngle,
                                                          &angle, &sameDirection, &direction);
  EXPECT_EQ(sameAngle, 0);
  EXPECT_EQ(sameDirection, 0);
  EXPECT_EQ(direction, KyrMathDirection(1, 0, 0));

  // Drafted y = 0 and lateral x = 0 share one edge: one chain.
  KyrThinWallDraftSideManifoldAttribute touching(Cms({1}), Cms({3}));
  KyrListPtrListPOfKyrEdge chains;
  EXPECT_EQ(touching.ComputeListsOfDraftLateralConnections(brep_.BodyItf(), chains), 0);
  ASSERT_EQ(chains.Size(), 1);
  EXPECT_EQ(chains[1]->Size(), 1);
  for (int i = 1; i <= chains.Size(); ++i) delete chains[i];
}

// Only drafts that are their own single image are equal to their parents: a draft replaced by
// another cell manifold, or split into itself and another, is not.
TEST_F(KyrVolatileDraftGroupTest, ThinWallSide_ADraftReplacedOrSplitIsNoLongerItsParent) {
  auto objects = [](std::initializer_list<KyrCellManifold*> manifolds) {
    KyrListPtrKyrIOrxObject list;
    for (KyrCellManifold* manifold : manifolds) list.Append(manifold);
    return list;
  };
  struct Row {
    const char* what;
    std::vector<int> draftImages;  // the images of the draft cm_[1]
    bool equal;
  };
  const Row rows[] = {
      {"kept", {1}, true},
      {"replaced", {0}, false},
      {"split", {1, 0}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrThinWallDraftSideManifoldAttribute side(Cms({1}), Cms({3}));
    KyrOrxJournalList journal;
    KyrCellManifoldGroupCarrier carrier;
    carrier.SetCellManifoldJournal(&journal);
    KyrListPtrKyrIOrxObject images;
    for (int i : row.draftImages) images.Append(cms_.at(static_cast<size_t>(i)));
    journal.Report(row.draftImages == std::vector<int>{1} ? KyrOrxJournal::Keep
                                                           : KyrOrxJournal::Modification,
                   objects({cms_[1]}), images);
    journal.Report(KyrOrxJournal::Keep, objects({cms_[3]}), objects({cms_[3]}));
    ForgetOwedMembersMet();
    EXPECT_EQ(side.AreSpecificDatasImagesEqualToParents(&carrier), row.equal);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// The running angle is the reference's on equal drafts; angles of opposite signs agree by their
// sizes and leave the mean of the signed values.
TEST_F(KyrVolatileDraftGroupTest, ThinWallSide_CommonAngleOfEqualAndOppositeDrafts) {
  const double degree = 3.14159265358979323846 / 180.0;
  struct Row {
    const char* what;
    std::vector<std::pair<int, double>> drafts;  // cell manifold, angle
    double common;
  };
  const Row rows[] = {
      {"three of 2 degrees", {{0, 2 * degree}, {1, 2 * degree}, {2, 2 * degree}}, 2 * degree},
      {"2 and -2 degrees", {{3, 2 * degree}, {4, -2 * degree}}, 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<int> indices;
    for (const auto& [cm, angle] : row.drafts) {
      KyrDraftManifold* made = live_->CreateDraftManifold();
      KyrListPtrKyrCellManifold none;
      double direction[3] = {0, 0, 1};
      made->SetDraftData(Cms({cm}), none, none, 0, 0, direction, angle, 0);
      indices.push_back(cm);
    }
    KyrListPtrKyrCellManifold drafted;
    for (int i : indices) drafted.Append(cms_.at(static_cast<size_t>(i)));
    // The lateral face is a cell manifold that no draft of the row holds.
    int lateral = 0;
    while (std::find(indices.begin(), indices.end(), lateral) != indices.end()) ++lateral;
    KyrThinWallDraftSideManifoldAttribute side(drafted, Cms({lateral}));
    double angle = -1.0;
    ASSERT_EQ(side.HasCommonDraftAngle(&angle), 1);
    EXPECT_NEAR(angle, row.common, 1e-12);
  }
}

}  // namespace
