// The name carrier's steps between the live body of a box and a second live body: names filed
// again for the replacing manifolds through a journal of cell manifolds, names of manifolds the
// output still holds, and the strict mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "KyrCellManifoldsManager.h"
#include "KyrDRepLabelIndexTable.h"
#include "KyrDRepLabelOrx.h"
#include "KyrDRepLabelTestFixture.h"
#include "KyrDRepName.h"
#include "KyrDRepNameCarrierAgent.h"
#include "KyrJointChamfer.h"
#include "KyrJointFillet.h"
#include "KyrManifoldParamOrx.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopOpInError.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrPlaneManifold.h"

namespace {

class KyrDRepNameCarrierAgentTest : public KyrBoxLabelFixture {
 protected:
  void SetUp() override {
    KyrBoxLabelFixture::SetUp();
    // The output: a second box in the same factory, one datum manifold per face.
    other_.MakeClosedCube();
    output_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(other_.BodyItf(), nullptr));
    ASSERT_NE(output_, nullptr);
    KyrTestBrep::Solid solid = other_.MakeClosedCube();
    for (int i = 0; i < 3; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(dynamic_cast<KyrCell*>(solid.faces[static_cast<size_t>(i)]->GetInterface()));
      KyrListPtrKyrCellManifold one;
      one.Append(output_->CreateCellManifold(cells));
      KyrDatumManifold* datum = output_->CreateDatumManifold();
      datum->Init(one);
      images_.push_back(datum);
    }
    real_ = KyrCreateDoubleManifoldParam(3, 1, 4.0);
    null_ = KyrCreateNullManifoldParam(8, 1);
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    real_->Release();
    null_->Release();
    KyrBoxLabelFixture::TearDown();
  }
  // Saves manifold `i` of the box with `ids`; answers its name.
  KyrDRepName* Save(size_t i, std::initializer_list<KyrManifoldParamId*> ids) {
    labels_.emplace_back(Datum(i)->CreateDRepLabel(live_));
    KyrListPtrKyrManifold one;
    one.Append(Datum(i));
    KyrListPtrKyrManifoldParamId list;
    for (KyrManifoldParamId* id : ids) list.Append(id);
    EXPECT_EQ(live_->PushLabelRequest(nullptr, one, list), 0);
    return labels_.back()->GetDRepLabelOrx()->GetName();
  }
  static KyrCellManifold* Cm(KyrDeclarativeManifold* manifold) {
    KyrListPtrKyrCellManifold cms;
    manifold->GetCellManifolds(cms);
    return cms[1];
  }
  KyrListPtrKyrIOrxObject Of(std::initializer_list<KyrDeclarativeManifold*> manifolds) {
    KyrListPtrKyrIOrxObject list;
    for (KyrDeclarativeManifold* manifold : manifolds) list.Append(Cm(manifold));
    return list;
  }
  KyrDRepNameCarrierAgent::NamedMap Named() {
    KyrDRepNameCarrierAgent::NamedMap named;
    KyrDRepNameCarrierAgent::CollectNamed({live_, nullptr, live_}, named);
    return named;
  }

  KyrTestBrep other_{factory_};
  KyrLiveBodyOrx* output_ = nullptr;
  std::vector<KyrDeclarativeManifold*> images_;
  std::vector<std::unique_ptr<KyrDRepLabel>> labels_;
  KyrManifoldParamId* real_ = nullptr;
  KyrManifoldParamId* null_ = nullptr;
  KyrSoftwareConfiguration configuration_;
};

TEST_F(KyrDRepNameCarrierAgentTest, AgentAnswers) {
  std::unique_ptr<KyrDRepNameCarrierAgent> agent(KyrCreateDRepNameCarrierAgent(true));
  EXPECT_EQ(agent->GetPriority(), 43);
  EXPECT_TRUE(agent->IsStrict());
  std::unique_ptr<KyrDRepNameCarrierAgent> clone(agent->Clone());
  EXPECT_FALSE(clone->IsStrict());
}

TEST_F(KyrDRepNameCarrierAgentTest, CollectNamed_TakesTheSavedManifoldsOnce) {
  Save(0, {});
  Save(3, {real_});
  std::unique_ptr<KyrDRepLabel> buffered(Datum(4)->CreateDRepLabel(live_));  // named, not saved
  KyrDRepNameCarrierAgent::NamedMap named = Named();
  ASSERT_EQ(named.size(), 2u);
  EXPECT_EQ(named[0].first, Datum(0));
  EXPECT_EQ(named[0].second, live_);
  EXPECT_EQ(named[1].first, Datum(3));
}

TEST_F(KyrDRepNameCarrierAgentTest, Modification_PassesTheNameAndItsIdentifiers) {
  KyrDRepName* name = Save(0, {real_, null_});
  KyrOrxJournalList journal(&configuration_);
  journal.Report(23, Of({Datum(0)}), Of({images_[0]}));
  KyrDRepNameCarrierAgent::NamedMap named = Named();
  const KyrDRepNameCarrierAgent agent(false);
  EXPECT_EQ(agent.CarryThroughJournal(&journal, named, output_), 0);
  EXPECT_TRUE(named.empty());
  EXPECT_EQ(output_->GetManifold(name), images_[0]);
  KyrListPtrKyrManifoldParamId ids;
  EXPECT_EQ(output_->GetLabelIndexTable()->IsPublished(name, &ids), images_[0]);
  ASSERT_EQ(ids.Size(), 2);
  EXPECT_EQ(ids[1], real_);
  EXPECT_EQ(ids[2], null_);
  EXPECT_EQ(KyrDRepName::FindOn(images_[0]->GetImplementation())->Compare(name), 1);
}

// Within one factory an item passes a name on when it is a modification, or any item but a
// creation when the agent is not strict; and only to exactly one child.
TEST_F(KyrDRepNameCarrierAgentTest, Items_ThatPassANameOnAndItemsThatDoNot) {
  struct Row {
    const char* what;
    int type;
    bool strict;
    std::vector<size_t> children;
    bool carried;
  };
  const Row rows[] = {
      {"a creation, strict", 21, true, {0}, false},
      {"a creation, not strict", 21, false, {0}, false},
      {"a keep item, strict", 27, true, {1}, false},
      {"a keep item, not strict", 27, false, {1}, true},
      {"a split into two, not strict", 23, false, {0, 1}, false},
  };
  size_t manifold = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row carries the name of another manifold of the box.
    KyrDRepName* name = Save(manifold, {null_});
    KyrOrxJournalList journal(&configuration_);
    KyrListPtrKyrIOrxObject lasts;
    for (size_t i : row.children) lasts.Append(Cm(images_[i]));
    journal.Report(row.type, Of({Datum(manifold)}), lasts);
    KyrDRepNameCarrierAgent::NamedMap named = Named();
    const KyrDRepNameCarrierAgent agent(row.strict);
    EXPECT_EQ(agent.CarryThroughJournal(&journal, named, output_), 0);
    EXPECT_EQ(output_->GetLabelIndexTable()->IsPublished(name, nullptr) != nullptr, row.carried);
    ++manifold;
  }
}

TEST_F(KyrDRepNameCarrierAgentTest, StrictSplit_OfARealParameter_IsAnError) {
  Save(2, {real_});
  KyrOrxJournalList journal(&configuration_);
  journal.Report(23, Of({Datum(2)}), Of({images_[0], images_[1]}));
  KyrDRepNameCarrierAgent::NamedMap named = Named();
  EXPECT_THROW(KyrDRepNameCarrierAgent(true).CarryThroughJournal(&journal, named, output_),
               KyrTopOpInError);
  // Only null parameters: nothing to lose, no error.
  Save(4, {null_});
  KyrOrxJournalList nulls(&configuration_);
  nulls.Report(23, Of({Datum(4)}), Of({images_[0], images_[1]}));
  named = Named();
  EXPECT_EQ(KyrDRepNameCarrierAgent(true).CarryThroughJournal(&nulls, named, output_), 0);
  // A journal of other objects than cell manifolds is refused.
  KyrOrxJournalList faces(&configuration_);
  KyrListPtrKyrIOrxObject face;
  face.Append(solid_.faces[0]->GetInterface());
  faces.Report(23, face, Of({images_[0]}));
  named = Named();
  EXPECT_THROW(KyrDRepNameCarrierAgent(false).CarryThroughJournal(&faces, named, output_),
               KyrTopOpInError);
  EXPECT_EQ(KyrDRepNameCarrierAgent(false).CarryThroughJournal(nullptr, named, output_), 0);
}

TEST_F(KyrDRepNameCarrierAgentTest, Unchanged_ManifoldsKeepTheirNamesInTheOutput) {
  KyrDRepName* kept = Save(0, {real_});
  Save(5, {});
  // A copy of the box in the same factory shares its manifolds; its own saved names are
  // withdrawn so that only the carrier can file them again.
  KyrBody* copy = nullptr;
  ASSERT_EQ(live_->Duplicate(&factory_, &configuration_, nullptr, copy, nullptr, false), 0);
  auto* shared = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(copy));
  ASSERT_NE(shared, nullptr);
  KyrRawCollint all;
  all.Append(3);
  const std::vector<std::pair<KyrDRepName*, KyrManifold*>> saved =
      shared->GetLabelIndexTable()->GetSavedNames();
  for (const auto& entry : saved) shared->GetLabelIndexTable()->RemoveSave(entry.first, all);
  ASSERT_FALSE(shared->GetLabelIndexTable()->HasPersistentName());
  KyrDRepNameCarrierAgent::NamedMap named = Named();
  EXPECT_EQ(KyrDRepNameCarrierAgent(true).CarryUnchanged(named, shared, false), 0);
  KyrListPtrKyrManifoldParamId ids;
  EXPECT_EQ(shared->GetLabelIndexTable()->IsPublished(kept, &ids), Datum(0));
  ASSERT_EQ(ids.Size(), 1);
  EXPECT_EQ(ids[1], real_);
  EXPECT_EQ(shared->GetLabelIndexTable()->GetSavedNames().size(), 2u);
  // A name the output cannot hold: an error in strict mode unless the build is local.
  EXPECT_THROW(KyrDRepNameCarrierAgent(true).CarryUnchanged(named, output_, false),
               KyrTopOpInError);
  EXPECT_EQ(KyrDRepNameCarrierAgent(true).CarryUnchanged(named, output_, true), 0);
  EXPECT_EQ(KyrDRepNameCarrierAgent(false).CarryUnchanged(named, output_, false), 0);
  EXPECT_EQ(KyrDRepNameCarrierAgent(false).CarryUnchanged(named, nullptr, false), KYR_E_FAIL);
  EXPECT_EQ(KyrDRepNameCarrierAgent(true).CarryUnchanged({}, output_, false), 0);
}

// The run under a manager from the box to the second box: a modified named manifold passes
// its name on; with no named manifold the agent does nothing; without output live body it fails.
TEST_F(KyrDRepNameCarrierAgentTest, Run_TakesItsInputsFromTheManager) {
  KyrListPtrKyrBody inputs;
  inputs.Append(brep_.BodyItf());
  KyrOrxJournalList operatorJournal(&configuration_);
  KyrCellManifoldsManager manager(&factory_, &configuration_, inputs, other_.BodyItf(),
                                  &operatorJournal);
  ASSERT_EQ(manager.GetOutputLiveBody(), static_cast<KyrLiveBody*>(output_));
  KyrOrxJournalList journal(&configuration_);
  journal.Report(23, Of({Datum(0)}), Of({images_[0]}));
  KyrDRepNameCarrierAgent agent(false);
  agent.SetCellManifoldsManager(&manager);
  agent.SetCellManifoldJournal(&journal);
  // Nothing named yet.
  EXPECT_EQ(agent.CreateImageManifolds(), 0);
  EXPECT_FALSE(output_->GetLabelIndexTable()->HasPersistentName());
  KyrDRepName* name = Save(0, {real_});
  EXPECT_EQ(agent.CreateImageManifolds(), 0);
  EXPECT_EQ(output_->GetManifold(name), images_[0]);
  KyrListPtrKyrManifoldParamId ids;
  EXPECT_EQ(output_->GetLabelIndexTable()->IsPublished(name, &ids), images_[0]);
  EXPECT_EQ(ids.Size(), 1);
  // An output body without live body.
  KyrTestBrep bare{factory_};
  bare.MakeClosedCube();
  KyrCellManifoldsManager withoutLive(&factory_, &configuration_, inputs, bare.BodyItf(),
                                      &operatorJournal);
  KyrDRepNameCarrierAgent lost(false);
  lost.SetCellManifoldsManager(&withoutLive);
  ASSERT_EQ(withoutLive.GetOutputLiveBody(), nullptr);
  EXPECT_EQ(lost.CreateImageManifolds(), KYR_E_FAIL);
}

// A modification into a manifold of another kind in the same factory: the name is not carried
// and the child keeps the name it had.
TEST_F(KyrDRepNameCarrierAgentTest, Modification_IntoAnotherKind_CarriesNoName) {
  KyrDRepName* name = Save(0, {real_});
  KyrTestBrep::Solid solid = other_.MakeClosedCube();
  KyrListPtrKyrCell cells;
  cells.Append(dynamic_cast<KyrCell*>(solid.faces[0]->GetInterface()));
  KyrListPtrKyrCellManifold one;
  one.Append(output_->CreateCellManifold(cells));
  KyrPlaneManifold* plane = output_->CreatePlaneManifold();
  ASSERT_NE(plane, nullptr);
  plane->Init(one, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  std::unique_ptr<KyrDRepLabel> own(plane->CreateDRepLabel(output_));
  ASSERT_NE(own, nullptr);
  const KyrDRepName* before = KyrDRepName::FindOn(plane->GetImplementation());
  ASSERT_NE(before, nullptr);
  KyrOrxJournalList journal(&configuration_);
  KyrListPtrKyrIOrxObject lasts;
  lasts.Append(one[1]);
  journal.Report(23, Of({Datum(0)}), lasts);
  KyrDRepNameCarrierAgent::NamedMap named = Named();
  EXPECT_EQ(KyrDRepNameCarrierAgent(false).CarryThroughJournal(&journal, named, output_), 0);
  EXPECT_EQ(output_->GetLabelIndexTable()->IsPublished(name, nullptr), nullptr);
  EXPECT_EQ(KyrDRepName::FindOn(plane->GetImplementation()), before);
  EXPECT_EQ(before->Compare(name), 0);
}

// Inputs without live body bring no names: a run over such inputs alone does nothing.
TEST_F(KyrDRepNameCarrierAgentTest, Run_InputsWithoutLiveBodyContributeNothing) {
  Save(0, {real_});
  KyrTestBrep bare{factory_};
  bare.MakeClosedCube();
  KyrListPtrKyrBody inputs;
  inputs.Append(bare.BodyItf());
  KyrOrxJournalList operatorJournal(&configuration_);
  KyrCellManifoldsManager manager(&factory_, &configuration_, inputs, other_.BodyItf(),
                                  &operatorJournal);
  KyrOrxJournalList journal(&configuration_);
  journal.Report(23, Of({Datum(0)}), Of({images_[0]}));
  KyrDRepNameCarrierAgent agent(true);
  agent.SetCellManifoldsManager(&manager);
  agent.SetCellManifoldJournal(&journal);
  EXPECT_EQ(agent.CreateImageManifolds(), 0);
  EXPECT_FALSE(output_->GetLabelIndexTable()->HasPersistentName());
}

// A named manifold modified into one manifold in the same factory passes its name on only when
// both are of one named kind (datum, plane, cylinder, joint fillet and the other kinds the
// declarative utilities compare); two joint chamfers are not of one kind, though one class
// implements them.
struct KindRow {
  const char* what;
  char parent;  // 'd' datum, 'p' plane, 'c' cylinder, 'f' joint fillet, 'j' joint chamfer
  char child;
  bool carried;
};

void PrintTo(const KindRow& row, std::ostream* os) { *os << row.what; }

class KyrDRepNameCarrierKindTest : public KyrDRepNameCarrierAgentTest,
                                   public ::testing::WithParamInterface<KindRow> {
 protected:
  // A manifold of `kind` in `live` on face 0 of a new cube of `brep`.
  static KyrDeclarativeManifold* Make(char kind, KyrLiveBodyOrx* live, KyrTestBrep& brep) {
    KyrTestBrep::Solid solid = brep.MakeClosedCube();
    KyrListPtrKyrCell cells;
    cells.Append(dynamic_cast<KyrCell*>(solid.faces[0]->GetInterface()));
    KyrListPtrKyrCellManifold one;
    one.Append(live->CreateCellManifold(cells));
    KyrListPtrKyrCellManifold contexts;
    KyrRawCollint sides;
    switch (kind) {
      case 'd': {
        KyrDatumManifold* datum = live->CreateDatumManifold();
        datum->Init(one);
        return datum;
      }
      case 'p': {
        KyrPlaneManifold* plane = live->CreatePlaneManifold();
        plane->Init(one, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
        return plane;
      }
      case 'c': {
        KyrCylinderManifold* cylinder = live->CreateCylinderManifold();
        cylinder->Init(one, KyrMathLine(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1)), 2.0);
        return cylinder;
      }
      case 'f': {
        KyrJointFillet* joint = live->CreateJointFillet();
        joint->Init(one, contexts, sides);
        return joint;
      }
      default: {
        KyrJointChamfer* joint = live->CreateJointChamfer();
        joint->Init(one, contexts, sides);
        return joint;
      }
    }
  }
};

TEST_P(KyrDRepNameCarrierKindTest, Modification_CarriesTheNameOnlyWithinOneKind) {
  const KindRow& row = GetParam();
  KyrDeclarativeManifold* parent = Make(row.parent, live_, brep_);
  KyrDeclarativeManifold* child = Make(row.child, output_, other_);
  ASSERT_NE(parent, nullptr);
  ASSERT_NE(child, nullptr);
  labels_.emplace_back(parent->CreateDRepLabel(live_));
  ASSERT_NE(labels_.back(), nullptr);
  KyrDRepName* name = labels_.back()->GetDRepLabelOrx()->GetName();
  KyrListPtrKyrManifold one;
  one.Append(parent);
  KyrListPtrKyrManifoldParamId ids;
  ids.Append(real_);
  ASSERT_EQ(live_->PushLabelRequest(nullptr, one, ids), 0);
  KyrOrxJournalList journal(&configuration_);
  journal.Report(23, Of({parent}), Of({child}));
  KyrDRepNameCarrierAgent::NamedMap named = Named();
  EXPECT_EQ(KyrDRepNameCarrierAgent(false).CarryThroughJournal(&journal, named, output_), 0);
  // The parent leaves the map whether or not its name went on.
  EXPECT_TRUE(std::none_of(named.begin(), named.end(),
                           [&](const auto& entry) { return entry.first == parent; }));
  KyrListPtrKyrManifoldParamId published;
  KyrManifold* filed = output_->GetLabelIndexTable()->IsPublished(name, &published);
  if (row.carried) {
    EXPECT_EQ(filed, child);
    ASSERT_EQ(published.Size(), 1);
    EXPECT_EQ(published[1], real_);
  } else {
    EXPECT_EQ(filed, nullptr);
    EXPECT_EQ(output_->GetManifold(name), nullptr);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KyrDRepNameCarrierKindTest,
    ::testing::Values(KindRow{"DatumIntoDatum", 'd', 'd', true},
                      KindRow{"PlaneIntoPlane", 'p', 'p', true},
                      KindRow{"CylinderIntoCylinder", 'c', 'c', true},
                      KindRow{"JointFilletIntoJointFillet", 'f', 'f', true},
                      KindRow{"PlaneIntoCylinder", 'p', 'c', false},
                      KindRow{"DatumIntoJointFillet", 'd', 'f', false},
                      KindRow{"JointChamferIntoJointChamfer", 'j', 'j', false}),
    [](const ::testing::TestParamInfo<KindRow>& info) { return std::string(info.param.what); });

// Items whose parents or children hold a cell manifold without declarative manifold ('b', on a
// new cube face) beside the named datum of face 0 ('d') or its image ('d' as a child): the bare
// cell manifold counts as one parent or child, so beside another it makes the item many-sided
// (the name stays), and alone it is a structural fault.
struct BareRow {
  const char* what;
  const char* parents;
  const char* children;
  bool throws;
  bool carried;
};

void PrintTo(const BareRow& row, std::ostream* os) { *os << row.what; }

class KyrDRepNameCarrierBareTest : public KyrDRepNameCarrierAgentTest,
                                   public ::testing::WithParamInterface<BareRow> {
 protected:
  static KyrCellManifold* Bare(KyrLiveBodyOrx* live, KyrTestBrep& brep) {
    KyrTestBrep::Solid solid = brep.MakeClosedCube();
    KyrListPtrKyrCell cells;
    cells.Append(dynamic_cast<KyrCell*>(solid.faces[0]->GetInterface()));
    return live->CreateCellManifold(cells);
  }
};

TEST_P(KyrDRepNameCarrierBareTest, ACellManifoldWithoutManifold_CountsAsOneSide) {
  const BareRow& row = GetParam();
  KyrDRepName* name = Save(0, {real_});
  KyrListPtrKyrIOrxObject firsts;
  for (const char* code = row.parents; *code; ++code)
    firsts.Append(*code == 'd' ? Cm(Datum(0)) : Bare(live_, brep_));
  KyrListPtrKyrIOrxObject lasts;
  for (const char* code = row.children; *code; ++code)
    lasts.Append(*code == 'd' ? Cm(images_[0]) : Bare(output_, other_));
  KyrOrxJournalList journal(&configuration_);
  journal.Report(23, firsts, lasts);
  KyrDRepNameCarrierAgent::NamedMap named = Named();
  const KyrDRepNameCarrierAgent agent(false);
  if (row.throws) {
    EXPECT_THROW(agent.CarryThroughJournal(&journal, named, output_), KyrTopOpInError);
  } else {
    EXPECT_EQ(agent.CarryThroughJournal(&journal, named, output_), 0);
    EXPECT_EQ(output_->GetLabelIndexTable()->IsPublished(name, nullptr),
              row.carried ? images_[0] : nullptr);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Sides, KyrDRepNameCarrierBareTest,
    ::testing::Values(BareRow{"NamedIntoOne", "d", "d", false, true},
                      BareRow{"BareBesideTheNamedParent", "bd", "d", false, false},
                      BareRow{"NamedIntoOneAndABareChild", "d", "db", false, false},
                      BareRow{"BareParentAlone", "b", "d", true, false},
                      BareRow{"NamedIntoABareChildAlone", "d", "b", true, false}),
    [](const ::testing::TestParamInfo<BareRow>& info) { return std::string(info.param.what); });

}  // namespace
