// Skin groups and skin tribes of the volume boolean: the registry that owns them, a group's
// state, the nesting of inner groups into outer groups, and the traces.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInterSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSkinGroup.h"
#include "KyrSubdSkinTribe.h"
#include "KyrSubdEngineRegistry.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

class KyrSubdSkinGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    registry_.CreateTable(16);
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // Runs `f` in a session that carries the fixture's software configuration.
  void InSession(const std::function<void()>& f) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_SoftwareConfiguration = configuration_.get();
      try {
        f();
      } catch (...) {
        parameters->_SoftwareConfiguration = nullptr;
        throw;
      }
      parameters->_SoftwareConfiguration = nullptr;
    });
  }

  // The record of `skin`, kept, coming from `shell` of the first or the second operand.
  KyrSubdInterSkin* KeptRecord(KyrSubdIntersectionSkin& skin, KyrVqShell* shell, bool first) {
    skin.SetAction(KyrSubdPositionKeep);
    KyrSubdInterSkin* record = registry_.GetOrCreateInterSkin(&skin);
    record->SetOrigin(first, shell, nullptr);
    return record;
  }

  // A group made by the registry holding one record per listed skin.
  KyrSubdSkinGroup* GroupOf(std::initializer_list<KyrSubdInterSkin*> records) {
    KyrSubdSkinGroup* group = registry_.CreateSkinGroup();
    for (KyrSubdInterSkin* record : records) {
      record->SetGroup(group);
      group->GetInterSkins().Append(record);
    }
    return group;
  }

  struct ConfigurationRelease {
    void operator()(KyrSoftwareConfiguration* c) const { c->Release(); }
  };
  std::unique_ptr<KyrSoftwareConfiguration, ConfigurationRelease> configuration_{
      new KyrSoftwareConfiguration()};
  KyrGeoFactory factory_;
  // Skins outlive the registry, which only refers to them.
  KyrSubdIntersectionSkin skins_[6];
  KyrSubdTrimGarbage registry_;
};

// One object per key, every object owned by the root, whoever made it; numbers increase.
TEST_F(KyrSubdSkinGroupTest, Registry_OneRecordPerKeyAndRootOwnsAll) {
  KyrSubdInterSkin* record = registry_.GetOrCreateInterSkin(&skins_[0]);
  EXPECT_EQ(registry_.GetOrCreateInterSkin(&skins_[0]), record);
  EXPECT_EQ(registry_.FindRecorded(&skins_[0]), record);
  EXPECT_EQ(registry_.FindRecorded(&skins_[1]), nullptr);
  EXPECT_EQ(registry_.GetOrCreateInterSkin(nullptr), nullptr);
  KyrSubdSkinGroup* group = record->KyrSubdTrimGarbage::CreateSkinGroup();
  KyrSubdSkinTribe* tribe = group->CreateSkinTribe();
  EXPECT_EQ(group->GetOwner(), &registry_);
  EXPECT_EQ(tribe->GetOwner(), &registry_);
  EXPECT_EQ(registry_.GetOwnedList()->Size(), 3);
  EXPECT_GT(group->GetSerialNumber(), record->GetSerialNumber());
  EXPECT_GT(tribe->GetSerialNumber(), group->GetSerialNumber());
  EXPECT_THROW(registry_.CreateTable(4), KyrSubdInternalError);
}

// Union of two disjoint boxes: each kept skin of an outer shell makes a group of its own,
// holding its shell, with state 1; a skin of an inner shell gives state -1 at once.
TEST_F(KyrSubdSkinGroupTest, Union_DisjointBoxesGiveOuterGroupsAndInnerShellGivesInner) {
  KyrTestBrep first(factory_);
  KyrTestBrep second(factory_);
  const KyrTestBrep::Solid a = first.MakeClosedBox({0, 0, 0}, {1, 1, 1});
  const KyrTestBrep::Solid b = second.MakeClosedBox({3, 0, 0}, {4, 1, 1});
  KyrVqShell* inner = first.Body()->CreateShellInContainer(-1);
  a.volumes[0]->AddDomainImpl(inner, -1);

  KyrSubdInterSkin* ra = KeptRecord(skins_[0], a.shells[0], true);
  KyrSubdInterSkin* rb = KeptRecord(skins_[1], b.shells[0], false);
  KyrSubdInterSkin* ri = KeptRecord(skins_[2], inner, true);
  EXPECT_EQ(ra->GetLocation(), 1);
  EXPECT_EQ(ri->GetLocation(), -1);
  InSession([&] {
    for (KyrSubdInterSkin* record : {ra, rb, ri}) {
      KyrSubdSkinGroup* group = record->CreateSkinGroup(1);
      ASSERT_NE(group, nullptr);
      EXPECT_EQ(record->GetGroup(), group);
      ASSERT_EQ(group->GetInterSkins().Size(), 1);
      EXPECT_EQ(group->GetInterSkins()[1], record);
      ASSERT_EQ(group->GetInputShells().Size(), 1);
      EXPECT_EQ(group->GetInputShells()[1], record->GetShell());
      EXPECT_EQ(group->GetScarEdgeCount(), 0u);
      group->ComputeState(1);
    }
    EXPECT_THROW(ra->CreateSkinGroup(1), KyrSubdInternalError);
  });
  EXPECT_NE(ra->GetGroup(), rb->GetGroup());
  EXPECT_EQ(ra->GetGroup()->GetState(), 1);
  EXPECT_EQ(rb->GetGroup()->GetState(), 1);
  EXPECT_EQ(ri->GetGroup()->GetState(), -1);
}

// Union of two disjoint uncut boxes: each kept skin makes one group and one tribe, and each
// tribe hands over its input volume unchanged, in a lump of its own in the result body.
TEST_F(KyrSubdSkinGroupTest, Union_DisjointUncutBoxesGiveOneTribeEachWithItsInputVolume) {
  KyrTestBrep first(factory_);
  KyrTestBrep second(factory_);
  KyrTestBrep result(factory_);
  const KyrTestBrep::Solid a = first.MakeClosedBox({0, 0, 0}, {1, 1, 1});
  const KyrTestBrep::Solid b = second.MakeClosedBox({3, 0, 0}, {4, 1, 1});
  InSession([&] {
    KyrSubdVolume* engineVolumes[2] = {new KyrSubdVolume(), new KyrSubdVolume()};
    a.volumes[0]->LinkOccurence(engineVolumes[0]);
    b.volumes[0]->LinkOccurence(engineVolumes[1]);
    registry_.GetOrCreateVolumeEntry(a.volumes[0]);
    registry_.GetOrCreateVolumeEntry(b.volumes[0]);
    skins_[0].SetAction(KyrSubdPositionKeep);
    skins_[1].SetAction(KyrSubdPositionKeep);
    KyrSubdInterSkin* ra = registry_.GetOrCreateInterSkin(&skins_[0]);
    KyrSubdInterSkin* rb = registry_.GetOrCreateInterSkin(&skins_[1]);
    ra->SetOrigin(true, a.shells[0], engineVolumes[0]);
    rb->SetOrigin(false, b.shells[0], engineVolumes[1]);
    EXPECT_EQ(ra->GetVolume(), a.volumes[0]);
    KyrSubdSkinTribe* tribes[2] = {};
    KyrSubdInterSkin* records[2] = {ra, rb};
    for (int i = 0; i < 2; ++i) {
      KyrSubdSkinGroup* group = records[i]->CreateSkinGroup(1);
      ASSERT_EQ(group->GetInterSkins().Size(), 1);
      tribes[i] = group->CreateTribe();
      ASSERT_EQ(tribes[i]->GetGroups().Size(), 1);
      EXPECT_EQ(tribes[i]->GetGroups()[1], group);
      EXPECT_EQ(group->GetTribe(), tribes[i]);
      EXPECT_EQ(tribes[i]->FindEquivalentVolume(), records[i]->GetVolume());
      tribes[i]->BuildLumps(1, &factory_, result.Body());
    }
    EXPECT_NE(tribes[0], tribes[1]);
    EXPECT_EQ(result.Body()->GetDomains()->Size(), 2);
  });
}

// A volume linked to a group takes with it, in a fast run, the volumes that the run's context
// found confused with it in the previous run: A and B were confused, C was not. Without a
// context, or with one whose fast run is impossible, only the volume itself is linked.
struct ConfusedLinkRow {
  const char* name;
  bool context;
  bool impossible;
  bool bJoins;
};

void PrintTo(const ConfusedLinkRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdSkinGroupConfusedVolumesTest : public KyrSubdSkinGroupTest,
                                            public ::testing::WithParamInterface<ConfusedLinkRow> {
};

class ConfusedVolumesContext : public KyrSubdContextForFastRunExt {
 public:
  KyrString GetType() override { return "ConfusedVolumesContext"; }
};

TEST_P(KyrSubdSkinGroupConfusedVolumesTest, LinkVolumeToGroup_DragsTheConfusedVolumes) {
  const ConfusedLinkRow& row = GetParam();
  KyrTestBrep first(factory_), second(factory_), third(factory_);
  const KyrTestBrep::Solid a = first.MakeClosedBox({0, 0, 0}, {1, 1, 1});
  const KyrTestBrep::Solid b = second.MakeClosedBox({0, 0, 0}, {1, 1, 1});
  const KyrTestBrep::Solid c = third.MakeClosedBox({3, 0, 0}, {4, 1, 1});
  auto* context = new ConfusedVolumesContext();
  if (row.impossible) context->SetStatus(KyrFastRunImpossible);
  InSession([&] {
    KyrSubdVolume* engine[3] = {new KyrSubdVolume(), new KyrSubdVolume(), new KyrSubdVolume()};
    const KyrTestBrep::Solid* solids[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
      solids[i]->volumes[0]->LinkOccurence(engine[i]);
      solids[i]->shells[0]->SetFederator(engine[i]);
      registry_.GetOrCreateVolumeEntry(solids[i]->volumes[0]);
    }
    if (row.context) context->AddMeToBooleanEnvironment();
    context->CreateConfusedVolumesAssociations(3);
    KyrListPtrKyrShell confused;
    confused.Append(static_cast<KyrShell*>(a.shells[0]->GetInterface()));
    confused.Append(static_cast<KyrShell*>(b.shells[0]->GetInterface()));
    context->AddConfusedVolumesAssociations(confused);

    KyrSubdInterSkin* record = registry_.GetOrCreateInterSkin(&skins_[0]);
    KyrSubdSkinGroup* group = GroupOf({record});
    record->LinkVolumeToGroup(a.volumes[0], group);
    EXPECT_NE(group->GetLinkedVolumes().Locate(a.volumes[0]), nullptr);
    EXPECT_EQ(group->GetLinkedVolumes().Locate(b.volumes[0]) != nullptr, row.bJoins);
    EXPECT_EQ(group->GetLinkedVolumes().Size(), row.bJoins ? 2 : 1);
    KyrSubdSkinGroup* alone = GroupOf({registry_.GetOrCreateInterSkin(&skins_[1])});
    record->LinkVolumeToGroup(c.volumes[0], alone);
    EXPECT_EQ(alone->GetLinkedVolumes().Size(), 1) << "C was confused with nothing";
    for (const KyrTestBrep::Solid* solid : solids) solid->shells[0]->SetFederator(nullptr);
  });
  context->Release();
}

INSTANTIATE_TEST_SUITE_P(FastRun, KyrSubdSkinGroupConfusedVolumesTest,
                         ::testing::Values(ConfusedLinkRow{"Context", true, false, true},
                                           ConfusedLinkRow{"NoContext", false, false, false},
                                           ConfusedLinkRow{"ImpossibleFastRun", true, true, false}),
                         [](const ::testing::TestParamInfo<ConfusedLinkRow>& info) {
                           return info.param.name;
                         });

// Every walk of a record around a scar edge, and every walk of its scar, stops at a null entry
// with the engine's internal error under the record's own source and the line of that walk.
struct NullEntryRow {
  const char* name;
  bool nullScar;  // the null entry is in the skin's scar (else among the model edge's edges)
  std::function<void(KyrSubdInterSkin*, KyrSubdEdgeCurve*, KyrVqEdge*)> call;
  int line;
};

void PrintTo(const NullEntryRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdInterSkinNullEntryTest : public KyrSubdSkinGroupTest,
                                      public ::testing::WithParamInterface<NullEntryRow> {};

TEST_P(KyrSubdInterSkinNullEntryTest, Walk_InternalErrorUnderTheRecordsSourceAndLine) {
  const NullEntryRow& row = GetParam();
  KyrTestBrep brep(factory_);
  KyrVqEdge* edge = brep.Edge({0, 0, 0}, {1, 0, 0});
  KyrSubdEdgeCurve scar;
  scar.SetClass(edge);
  if (row.nullScar)
    skins_[0].GetScar().Add(nullptr);
  else
    edge->GetSubdEdges().Add(nullptr);
  KyrSubdInterSkin* record = registry_.GetOrCreateInterSkin(&skins_[0]);
  GroupOf({record});
  unsigned code = 0;
  std::string source;
  int line = 0;
  InSession([&] {
    try {
      row.call(record, &scar, edge);
    } catch (const KyrSubdInternalError& error) {
      code = error.GetId();
      source = error.GetSourceFile() ? error.GetSourceFile() : "";
      line = error.GetSourceLine();
    }
  });
  EXPECT_EQ(code, 0x2000du);
  EXPECT_EQ(source, "KyrSubdInterSkin");
  EXPECT_EQ(line, row.line);
  if (row.nullScar)
    skins_[0].GetScar().RemoveAllFrom(0);
  else
    edge->GetSubdEdges().RemoveAllFrom(0);
  scar.SetClass(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, KyrSubdInterSkinNullEntryTest,
    ::testing::Values(NullEntryRow{"NeighbourBeyondScarV2", false,
                                   [](KyrSubdInterSkin* r, KyrSubdEdgeCurve* e, KyrVqEdge*) {
                                     r->FindNeighbourBeyondScar_V2(1, e);
                                   },
                                   430},
                      NullEntryRow{"NeighbourBeyondScarV1", false,
                                   [](KyrSubdInterSkin* r, KyrSubdEdgeCurve* e, KyrVqEdge*) {
                                     r->FindNeighbourBeyondScar_V1(1, e);
                                   },
                                   663},
                      NullEntryRow{"UniqueNeighbour", false,
                                   [](KyrSubdInterSkin* r, KyrSubdEdgeCurve* e, KyrVqEdge*) {
                                     r->FindUniqueNeighbour(e);
                                   },
                                   510},
                      NullEntryRow{"CountGroupSkins", false,
                                   [](KyrSubdInterSkin* r, KyrSubdEdgeCurve* e, KyrVqEdge*) {
                                     r->CountGroupSkinsAtEdge(e);
                                   },
                                   554},
                      NullEntryRow{"NeighbourToClose", false,
                                   [](KyrSubdInterSkin* r, KyrSubdEdgeCurve* e, KyrVqEdge*) {
                                     r->ChooseNeighbourToClose(1, e);
                                   },
                                   596},
                      NullEntryRow{"InaccurateContactError", false,
                                   [](KyrSubdInterSkin* r, KyrSubdEdgeCurve*, KyrVqEdge* edge) {
                                     delete r->CreateInaccurateContactError(edge);
                                   },
                                   110},
                      NullEntryRow{"UniqueNeighboursScar", true,
                                   [](KyrSubdInterSkin* r, KyrSubdEdgeCurve*, KyrVqEdge*) {
                                     r->PropagateGroupToUniqueNeighbours(1);
                                   },
                                   159},
                      NullEntryRow{"CloseGroupScar", true,
                                   [](KyrSubdInterSkin* r, KyrSubdEdgeCurve*, KyrVqEdge*) {
                                     r->CloseGroupOverScars(1);
                                   },
                                   176}),
    [](const ::testing::TestParamInfo<NullEntryRow>& info) { return info.param.name; });

// The state table: starting state per operation and the location that flips it.
TEST_F(KyrSubdSkinGroupTest, ComputeState_FollowsOperationSideAndLocation) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid box = brep.MakeClosedBox({0, 0, 0}, {1, 1, 1});
  KyrVqShell* inner = brep.Body()->CreateShellInContainer(-1);
  box.volumes[0]->AddDomainImpl(inner, -1);
  KyrSubdInterSkin* outerFirst = KeptRecord(skins_[0], box.shells[0], true);
  KyrSubdInterSkin* outerSecond = KeptRecord(skins_[1], box.shells[0], false);
  KyrSubdInterSkin* innerSecond = KeptRecord(skins_[2], inner, false);
  struct Row {
    int operation;
    KyrSubdInterSkin* record;
    int32_t state;
  };
  const Row rows[] = {
      {1, outerFirst, 1}, {1, innerSecond, -1}, {0, outerFirst, 1},  {0, innerSecond, -1},
      {2, outerFirst, 1}, {2, outerSecond, -1}, {2, innerSecond, 1}, {3, innerSecond, 1},
  };
  for (const Row& row : rows) {
    KyrSubdSkinGroup* group = registry_.CreateSkinGroup();
    group->GetInterSkins().Append(row.record);
    group->ComputeState(row.operation);
    EXPECT_EQ(group->GetState(), row.state) << "operation " << row.operation;
  }
  KyrSubdSkinGroup* unknown = registry_.CreateSkinGroup();
  unknown->SetState(7);
  unknown->ComputeState(9);
  EXPECT_EQ(unknown->GetState(), 7);
}

// A group of one uncut inter-skin reproduces its input volume; a scar or a second inter-skin
// makes it a new shape.
TEST_F(KyrSubdSkinGroupTest, EquivalentVolume_OnlyForOneUncutInterSkin) {
  KyrSubdSkinGroup* empty = GroupOf({registry_.GetOrCreateInterSkin(&skins_[0])});
  EXPECT_EQ(empty->GetEquivalentVolume(), nullptr);  // no volume
  KyrSubdSkinGroup* two = GroupOf(
      {registry_.GetOrCreateInterSkin(&skins_[1]), registry_.GetOrCreateInterSkin(&skins_[2])});
  EXPECT_EQ(two->GetEquivalentVolume(), nullptr);
}

// Nested O1 > I1 > O2 > I2: I1 has one container, I2 two; I1 goes into O1 at depth 1, and I2
// into O2 at depth 2 because O1 already holds an inner group. The containment answers come
// from the groups' caches (a true answer also records the reverse as false).
TEST_F(KyrSubdSkinGroupTest, Nesting_NestedGroupsGoToTheirDirectContainers) {
  KyrSubdSkinGroup* o1 = GroupOf({registry_.GetOrCreateInterSkin(&skins_[0])});
  KyrSubdSkinGroup* i1 = GroupOf({registry_.GetOrCreateInterSkin(&skins_[1])});
  KyrSubdSkinGroup* o2 = GroupOf({registry_.GetOrCreateInterSkin(&skins_[2])});
  KyrSubdSkinGroup* i2 = GroupOf({registry_.GetOrCreateInterSkin(&skins_[3])});
  for (KyrSubdSkinGroup* group : {o1, i1, o2, i2}) group->InitContainmentTables(4);
  EXPECT_THROW(o1->InitContainmentTables(4), KyrSubdInternalError);
  i1->GetKnownContainers()->Insert(o1);
  i1->GetKnownNonContainers()->Insert(o2);
  i2->GetKnownContainers()->Insert(o1);
  i2->GetKnownContainers()->Insert(o2);

  KyrSubdSkinTribe* tribe = o1->CreateSkinTribe();
  o1->SetState(1);
  o2->SetState(1);
  i1->SetState(-1);
  i2->SetState(-1);
  tribe->GetOuterGroups().Append(o1);
  tribe->GetOuterGroups().Append(o2);
  tribe->GetInnerGroups().Append(i1);
  tribe->GetInnerGroups().Append(i2);
  tribe->BuildNesting(1, &factory_, nullptr);

  ASSERT_EQ(i1->GetContainers().Size(), 1);
  ASSERT_EQ(i2->GetContainers().Size(), 2);
  EXPECT_EQ(i1->GetDirectContainer(), o1);
  EXPECT_EQ(i2->GetDirectContainer(), o2);
  ASSERT_EQ(o1->GetInnerGroups().Size(), 1);
  EXPECT_EQ(o1->GetInnerGroups()[1], i1);
  ASSERT_EQ(o2->GetInnerGroups().Size(), 1);
  EXPECT_EQ(o2->GetInnerGroups()[1], i2);

  // Cached answers, and containment is not mutual.
  EXPECT_TRUE(i2->IsInside(1, &factory_, nullptr, o2));
  EXPECT_FALSE(i1->IsInside(1, &factory_, nullptr, o2));
  EXPECT_THROW(i1->IsInside(1, &factory_, nullptr, nullptr), KyrSubdInternalError);
}

// With a single outer group every inner group goes into it without any containment test, and
// an inner group that no outer group contains is an impossible state.
TEST_F(KyrSubdSkinGroupTest, Nesting_SingleOuterTakesAllAndOrphanFails) {
  KyrSubdSkinGroup* outer = GroupOf({registry_.GetOrCreateInterSkin(&skins_[0])});
  KyrSubdSkinGroup* a = GroupOf({registry_.GetOrCreateInterSkin(&skins_[1])});
  KyrSubdSkinGroup* b = GroupOf({registry_.GetOrCreateInterSkin(&skins_[2])});
  KyrSubdSkinTribe* tribe = outer->CreateSkinTribe();
  tribe->GetOuterGroups().Append(outer);
  tribe->GetInnerGroups().Append(a);
  tribe->GetInnerGroups().Append(b);
  tribe->BuildNesting(1, &factory_, nullptr);  // no containment tables: no test was asked
  EXPECT_EQ(a->GetDirectContainer(), outer);
  EXPECT_EQ(b->GetDirectContainer(), outer) << "groups of one depth are placed together";
  EXPECT_EQ(outer->GetInnerGroups().Size(), 2);

  KyrSubdSkinTribe* orphanTribe = outer->CreateSkinTribe();
  KyrSubdSkinGroup* orphan = GroupOf({registry_.GetOrCreateInterSkin(&skins_[3])});
  orphanTribe->GetInnerGroups().Append(orphan);
  EXPECT_THROW(orphanTribe->BuildNesting(1, &factory_, nullptr), KyrSubdInternalError);
}

// A group whose volume was made only to test containment and that ends up inner keeps its
// shell: the shell leaves the test volume before the volume is removed, and goes into the
// containing group's volume as an inner shell.
TEST_F(KyrSubdSkinGroupTest, InnerGroup_KeepsItsShellWhenItsTestVolumeGoes) {
  KyrTestBrep brep(factory_);
  KyrVqBody* body = brep.Body();
  KyrSubdComponentShell components[2];
  for (int i = 0; i < 2; ++i) {
    components[i].SetOrientation(KyrSubdBooleanTrue);
    skins_[i].AddComponentShell(&components[i]);
  }
  KyrSubdSkinGroup* outer = GroupOf({registry_.GetOrCreateInterSkin(&skins_[0])});
  KyrSubdSkinGroup* inner = GroupOf({registry_.GetOrCreateInterSkin(&skins_[1])});

  KyrVqVolume* testVolume = inner->GetOrCreateVolume(1, &factory_, body);
  ASSERT_NE(testVolume, nullptr);
  KyrVqShell* shell = inner->GetShell();
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->GetLocation(nullptr), 1);
  EXPECT_EQ(inner->GetOrCreateVolume(1, &factory_, body), testVolume);

  outer->GetInnerGroups().Append(inner);
  KyrVqVolume* volume = outer->BuildVolumeWithInnerShells(1, &factory_, body);
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ(inner->GetVolume(), nullptr);
  EXPECT_EQ(inner->GetShell(), shell);
  EXPECT_FALSE(shell->IsBeingRemoved());
  EXPECT_EQ(shell->GetLocation(nullptr), -1);
  // Only the containing volume owns the shell: no link to the removed test volume is left.
  ASSERT_EQ(shell->GetNumberOfUpwardCellOrBody(), 1);
  EXPECT_EQ(static_cast<void*>(shell->GetOwnerEntry(0)), static_cast<void*>(volume));
  EXPECT_EQ(outer->GetShell()->GetLocation(nullptr), 1);
  for (int i = 0; i < 2; ++i) skins_[i].GetSharings().RemoveAllFrom(0);
}

// Linking faces for a delta needs a decided position; an undecided one is an impossible state,
// and a skin shared by two component shells cannot be linked to one shell.
TEST_F(KyrSubdSkinGroupTest, LinkFacesToShell_RefusesUndecidedDeltaAndDoubleSharing) {
  KyrTestBrep brep(factory_);
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  KyrSubdComponentShell components[3];
  skins_[0].AddComponentShell(&components[0]);
  skins_[1].AddComponentShell(&components[1]);
  skins_[1].AddComponentShell(&components[2]);
  skins_[0].SetPosition(KyrSubdPositionUnknown);
  KyrSubdSkinGroup* undecided = GroupOf({registry_.GetOrCreateInterSkin(&skins_[0])});
  EXPECT_THROW(undecided->LinkFacesToShell(3, shell), KyrSubdInternalError);
  skins_[0].SetPosition(KyrSubdPositionOut);
  undecided->LinkFacesToShell(3, shell);
  EXPECT_EQ(undecided->GetShell(), shell);
  KyrSubdSkinGroup* doubled = GroupOf({registry_.GetOrCreateInterSkin(&skins_[1])});
  EXPECT_THROW(doubled->LinkFacesToShell(1, shell), KyrSubdInternalError);
  for (int i = 0; i < 2; ++i) skins_[i].GetSharings().RemoveAllFrom(0);
}

TEST_F(KyrSubdSkinGroupTest, FlipState_SwapsOuterAndInnerOnly) {
  EXPECT_EQ(KyrSubdSkinTribe::FlipState(1), -1);
  EXPECT_EQ(KyrSubdSkinTribe::FlipState(-1), 1);
  EXPECT_EQ(KyrSubdSkinTribe::FlipState(2), 2);
  EXPECT_EQ(KyrSubdSkinTribe::FlipState(0), 0);
  EXPECT_EQ(KyrSubdSkinTribe::FlipState(5), 0);
}

// The traces of a group and of a positioned tribe.
TEST_F(KyrSubdSkinGroupTest, Dump_GroupAndTribeTraces) {
  KyrSubdSkinGroup* outer = GroupOf(
      {registry_.GetOrCreateInterSkin(&skins_[0]), registry_.GetOrCreateInterSkin(&skins_[1])});
  KyrSubdSkinGroup* inner = GroupOf({registry_.GetOrCreateInterSkin(&skins_[2])});
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out.ClearText();
  outer->Dump(out);
  const std::string group = out.GetText();
  KyrSubdSkinTribe* tribe = outer->CreateSkinTribe();
  tribe->GetOuterGroups().Append(outer);
  outer->GetInnerGroups().Append(inner);
  out.ClearText();
  tribe->Dump(out);
  const std::string text = out.GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(group, "\n   SkinGroup " + std::to_string(outer->GetSerialNumber()) +
                       " composed of IntersectionSkins: " + std::to_string(skins_[0].GetNumber()) +
                       " " + std::to_string(skins_[1].GetNumber()) + " \n");
  EXPECT_EQ(text, "\n   SkinTribe ID: " + std::to_string(tribe->GetSerialNumber()) +
                      "\n   "
                      "  Since there is no input volume equivalent to this, we positionned "
                      "contained groups, and result is:\n"
                      "       OUTER SKINGROUP " +
                      std::to_string(outer->GetSerialNumber()) + " CONTAINS INNER GROUPS : " +
                      std::to_string(inner->GetSerialNumber()) + " \n");
}

}  // namespace

namespace {

// The compatibility rule at a scar edge where both edge curves are on the same (here
// undetermined) side: union and intersection ask for the same input shell, difference for the
// other operand, delta for the other operand with another position.
TEST(KyrSubdInterSkinCompatibilityTest, SameSides_RuleByOperation) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid box = brep.MakeClosedBox({0, 0, 0}, {1, 1, 1});
  KyrVqShell* other = brep.Body()->CreateShellInContainer(3);
  KyrSubdIntersectionSkin skins[3];
  skins[0].SetPosition(KyrSubdPositionOut);
  skins[1].SetPosition(KyrSubdPositionIn);
  skins[2].SetPosition(KyrSubdPositionOut);
  KyrSubdTrimGarbage registry;
  registry.CreateTable(4);
  KyrSubdInterSkin* self = registry.GetOrCreateInterSkin(&skins[0]);
  KyrSubdInterSkin* otherOperand = registry.GetOrCreateInterSkin(&skins[1]);
  KyrSubdInterSkin* sameOperandOtherShell = registry.GetOrCreateInterSkin(&skins[2]);
  self->SetOrigin(true, box.shells[0], nullptr);
  otherOperand->SetOrigin(false, box.shells[0], nullptr);
  sameOperandOtherShell->SetOrigin(true, other, nullptr);
  KyrSubdEdgeCurve scar;
  KyrSubdEdgeCurve curve;
  ASSERT_EQ(scar.IsLeft(), curve.IsLeft());
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  struct Row {
    int operation;
    KyrSubdInterSkin* candidate;
    int32_t expected;
  };
  const Row rows[] = {
      {1, otherOperand, 1},          {1, sameOperandOtherShell, 0}, {0, otherOperand, 1},
      {2, otherOperand, 1},          {2, sameOperandOtherShell, 0}, {3, otherOperand, 2},
      {3, sameOperandOtherShell, 0}, {7, otherOperand, 0},
  };
  for (const Row& row : rows)
    EXPECT_EQ(KyrSubdInterSkin::IsNeighbourCompatible(&scar, &curve, self, row.candidate,
                                                      row.operation, configuration),
              row.expected)
        << "operation " << row.operation;
  EXPECT_EQ(KyrSubdInterSkin::IsNeighbourCompatible(nullptr, &curve, self, otherOperand, 1,
                                                    configuration),
            0);
  configuration->Release();
}

}  // namespace

namespace {

// The record's trace: origin, location, position, faces and scar, group and selection; an
// unset selection writes neither KEEP nor REMOVE.
TEST(KyrSubdInterSkinDumpTest, Trace_OfAKeptGroupedRecordAndOfAnUnselectedOne) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid box = brep.MakeClosedBox({0, 0, 0}, {1, 1, 1});
  KyrSubdIntersectionSkin skins[2];
  KyrSubdTrimGarbage registry;
  registry.CreateTable(4);
  KyrSubdInterSkin* kept = registry.GetOrCreateInterSkin(&skins[0]);
  kept->SetOrigin(true, box.shells[0], nullptr);
  skins[0].SetAction(KyrSubdPositionKeep);
  KyrSubdSkinGroup* group = registry.CreateSkinGroup();
  kept->SetGroup(group);
  KyrSubdInterSkin* unselected = registry.GetOrCreateInterSkin(&skins[1]);
  unselected->SetOrigin(false, box.shells[0], nullptr);
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out.ClearText();
  kept->Dump(out);
  const std::string first = out.GetText();
  out.ClearText();
  unselected->Dump(out);
  const std::string second = out.GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(first, "\n   KyrSubdIntersectionSkin Id = " + std::to_string(skins[0].GetNumber()) +
                       " coming from FIRST body\n"
                       "   location OUTER\n"
                       "   position OUT with respect to volumes of other body\n"
                       "   0 FACES : (OrxTags) \n"
                       "   0 SCAREDGES : (OrxTags) \n"
                       "   It belongs to SkinGroup : " +
                       std::to_string(group->GetSerialNumber()) + "\n   KEEP\n");
  EXPECT_EQ(second, "\n   KyrSubdIntersectionSkin Id = " + std::to_string(skins[1].GetNumber()) +
                        " coming from SECOND body\n"
                        "   location OUTER\n"
                        "   position OUT with respect to volumes of other body\n"
                        "   0 FACES : (OrxTags) \n"
                        "   0 SCAREDGES : (OrxTags) \n");
}

}  // namespace

namespace {

// A null face or scar edge of the skin stops the trace with the engine's internal error under
// the record's own source and the line of the list being written.
TEST(KyrSubdInterSkinDumpTest, NullFaceOrScarEdge_InternalErrorUnderTheRecordsSource) {
  struct Row {
    const char* name;
    bool face;
    int line;
  };
  for (const Row& row : {Row{"face", true, 941}, Row{"scar edge", false, 953}}) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionSkin skin;
    if (row.face)
      skin.GetSharedFaces().Add(nullptr);
    else
      skin.GetScar().Add(nullptr);
    KyrSubdTrimGarbage registry;
    registry.CreateTable(2);
    KyrSubdInterSkin* record = registry.GetOrCreateInterSkin(&skin);
    KyrOrxOutput out;
    unsigned code = 0;
    std::string source;
    int line = 0;
    try {
      record->Dump(out);
    } catch (const KyrSubdInternalError& error) {
      code = error.GetId();
      source = error.GetSourceFile() ? error.GetSourceFile() : "";
      line = error.GetSourceLine();
    }
    EXPECT_EQ(code, 0x2000du);
    EXPECT_EQ(source, "KyrSubdInterSkin");
    EXPECT_EQ(line, row.line);
  }
}

}  // namespace

namespace {

// The error of a scar edge that a group cannot close: its key, and one diagnosis of the same
// key (here located on no face body, as the model edge has no engine edge).
TEST(KyrSubdInterSkinErrorTest, InaccurateContact_KeyAndDiagnosis) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqEdge* edge = brep.Edge({0, 0, 0}, {1, 0, 0});
  KyrSubdIntersectionSkin skin;
  KyrSubdTrimGarbage registry;
  registry.CreateTable(2);
  std::unique_ptr<KyrTopOpInError> error(
      registry.GetOrCreateInterSkin(&skin)->CreateInaccurateContactError(edge));
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->GetMessageId(), "TopObInBoolInaccurateContact_ERR_4511");
  ASSERT_EQ(error->GetDiagnosisCount(), 1);
  EXPECT_EQ(error->GetDiagnosisList()[1]->GetMessageId(), "TopObInBoolInaccurateContact_ERR_4511");
}

}  // namespace

namespace {

// The compatibility rule by the sides of the scar edge and of the candidate's edge curve (an
// edge curve outside any domain is on the side of its orientation against its model edge):
// below the threshold level a union never joins across the same side, from it only the input
// shell decides; a difference joins only the other operand on the same side; a delta joins the
// other operand on the same side with another position, or the same operand on the other side
// with the same position.
TEST(KyrSubdInterSkinCompatibilityTest, BySidesOperationAndLevel) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid box = brep.MakeClosedBox({0, 0, 0}, {1, 1, 1});
  KyrVqShell* other = brep.Body()->CreateShellInContainer(3);
  KyrSubdIntersectionSkin skins[4];
  skins[0].SetPosition(KyrSubdPositionOut);
  skins[1].SetPosition(KyrSubdPositionIn);
  skins[2].SetPosition(KyrSubdPositionOut);
  skins[3].SetPosition(KyrSubdPositionOut);
  KyrSubdTrimGarbage registry;
  registry.CreateTable(4);
  KyrSubdInterSkin* self = registry.GetOrCreateInterSkin(&skins[0]);
  KyrSubdInterSkin* otherIn = registry.GetOrCreateInterSkin(&skins[1]);
  KyrSubdInterSkin* sameOut = registry.GetOrCreateInterSkin(&skins[2]);
  KyrSubdInterSkin* otherOut = registry.GetOrCreateInterSkin(&skins[3]);
  self->SetOrigin(true, box.shells[0], nullptr);
  otherIn->SetOrigin(false, box.shells[0], nullptr);
  sameOut->SetOrigin(true, other, nullptr);
  otherOut->SetOrigin(false, other, nullptr);
  KyrSubdEdgeCurve scar, sameSide, otherSide;
  scar.SetOriVsClass(KyrSubdBooleanTrue);
  sameSide.SetOriVsClass(KyrSubdBooleanTrue);
  otherSide.SetOriVsClass(KyrSubdBooleanFalse);
  ASSERT_EQ(scar.IsLeft(), sameSide.IsLeft());
  ASSERT_NE(scar.IsLeft(), otherSide.IsLeft());
  const int threshold = KyrOrxVersionLevel_Boolean_InterSkinMergeFromSameShell;
  struct Row {
    const char* name;
    int operation;
    KyrSubdEdgeCurve* curve;
    KyrSubdInterSkin* candidate;
    int level;  // 0: the newest
    int32_t expected;
  };
  const Row rows[] = {
      {"union same side below the threshold", 1, &sameSide, otherIn, threshold - 1, 0},
      {"union same side at the threshold", 1, &sameSide, otherIn, threshold, 1},
      {"union other side below the threshold", 1, &otherSide, otherIn, threshold - 1, 1},
      {"union other side, other shell", 1, &otherSide, sameOut, 0, 0},
      {"difference other side", 2, &otherSide, otherIn, 0, 0},
      {"difference same side, same operand", 2, &sameSide, sameOut, 0, 0},
      {"delta same side, other operand, same position", 3, &sameSide, otherOut, 0, 0},
      {"delta other side, same operand, same position", 3, &otherSide, sameOut, 0, 1},
      {"delta other side, other operand", 3, &otherSide, otherIn, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSoftwareConfiguration* configuration =
        row.level ? new KyrSoftwareConfiguration(row.level) : new KyrSoftwareConfiguration();
    EXPECT_EQ(KyrSubdInterSkin::IsNeighbourCompatible(&scar, row.curve, self, row.candidate,
                                                      row.operation, configuration),
              row.expected);
    configuration->Release();
  }
}

}  // namespace
