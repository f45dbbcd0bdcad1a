// The carriers, the cell manifold creators and the data agents of a make-live run: their
// identities and fixed answers, what they do without the run's manager or with an agent
// context that keeps every input domain, the journal items they write, the journal queries of
// an agent on a box's cell manifolds, and the grouping of a box's cells by domain and connexity.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrCellManifoldCreator.h"
#include "KyrCellManifoldCreatorTransfoContext.h"
#include "KyrCellManifoldMerger.h"
#include "KyrCellManifoldOffsetCreatorData.h"
#include "KyrCellManifoldPatternGroupCarrierData.h"
#include "KyrCellManifoldSimplePatternCreatorData.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDMAgentContext.h"
#include "KyrDatumManifold.h"
#include "KyrDatumManifoldCarrier.h"
#include "KyrDatumManifoldCreator.h"
#include "KyrDeclarativeManifoldCarrier.h"
#include "KyrDeclarativeManifoldCarrierTransfoContext.h"
#include "KyrDeclarativeManifoldDuplicationCarrier.h"
#include "KyrDeclarativeManifoldOrx.h"
#include "KyrDeclarativeReference.h"
#include "KyrFace.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrHEdge.h"
#include "KyrLiveBodyOrx.h"
#include "KyrManifoldGroupCarrier.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrtfoAgentInputDataCarrier.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrHGeometry.h"

namespace {
constexpr long kFailure = 0x80004005L;

using MakeAgent = std::function<KyrDeclarativeManifoldAgent*()>;

template <class T>
MakeAgent Make() {
  return [] { return static_cast<KyrDeclarativeManifoldAgent*>(new T); };
}

// The items of `journal`, in order.
std::vector<KyrOrxJournalItem*> ItemsOf(const KyrOrxJournalList& journal) {
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  return items;
}

int InfoOf(const KyrOrxJournalItem* item) {
  return item->GetAssociatedInfo() != nullptr ? item->GetAssociatedInfo()->GetNumber() : 0;
}

class KyrCarrierAgentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    for (KyrVqFace* face : solid_.faces) {
      KyrListPtrKyrCell cells;
      cells.Append(Face(face));
      KyrCellManifold* cm = live_->CreateCellManifold(cells);
      KyrDatumManifold* datum = live_->CreateDatumManifold();
      KyrListPtrKyrCellManifold rep;
      rep.Append(cm);
      datum->Init(rep);
      cms_.push_back(cm);
      datums_.push_back(datum);
    }
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  static KyrCell* Face(KyrVqFace* face) { return dynamic_cast<KyrCell*>(face->GetInterface()); }
  KyrListPtrKyrCellManifold Cms(std::initializer_list<int> positions) const {
    KyrListPtrKyrCellManifold list;
    for (int p : positions) list.Append(cms_[static_cast<size_t>(p)]);
    return list;
  }
  static KyrListPtrKyrIOrxObject Objects(const KyrListPtrKyrCellManifold& cms) {
    KyrListPtrKyrIOrxObject objects;
    for (int i = 1; i <= cms.Size(); ++i) objects.Append(cms[i]);
    return objects;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  std::vector<KyrCellManifold*> cms_;
  std::vector<KyrDeclarativeManifold*> datums_;
};

TEST_F(KyrCarrierAgentsTest, Identity_EachAgentIsRegisteredWithItsPriorityCastAndClone) {
  struct Row {
    int id;  // 0: no agent identifier
    const char* name;
    const char* parent;
    int priority;
    bool withoutAdvancedParent;
    MakeAgent make;
    std::function<bool(KyrDeclarativeManifoldAgent*)> isOwnKind;
    bool clones;
  };
  const Row rows[] = {
      {10, "KyrDeclarativeManifoldCarrier", "KyrDeclarativeManifoldAgent", 2, false,
       Make<KyrDeclarativeManifoldCarrier>(),
       [](KyrDeclarativeManifoldAgent* a) { return a->GetAsDeclarativeManifoldCarrier() == a; },
       true},
      {26, "KyrDeclarativeManifoldCarrierTransfoContext", "KyrDeclarativeManifoldAgent", 2, false,
       Make<KyrDeclarativeManifoldCarrierTransfoContext>(),
       [](KyrDeclarativeManifoldAgent* a) {
         return a->GetAsDeclarativeManifoldCarrierTransfoContext() == a &&
                a->GetAsDeclarativeManifoldCarrier() == nullptr;
       },
       true},
      {0, "KyrDeclarativeManifoldDuplicationCarrier", "KyrDeclarativeManifoldAgent", 3, false,
       Make<KyrDeclarativeManifoldDuplicationCarrier>(),
       [](KyrDeclarativeManifoldAgent* a) { return a->GetAsDuplicationManifoldCarrier() == a; },
       true},
      {12, "KyrDatumManifoldCarrier", "KyrDeclarativeManifoldAgent", 14, false,
       Make<KyrDatumManifoldCarrier>(),
       [](KyrDeclarativeManifoldAgent* a) {
         return a->GetAsDatumManifoldCarrier() == a &&
                a->GetAsDeclarativeManifoldCarrier() == nullptr;
       },
       true},
      {30, "KyrDatumManifoldCreator", "KyrDeclarativeManifoldAgent", 15, true,
       Make<KyrDatumManifoldCreator>(),
       [](KyrDeclarativeManifoldAgent* a) { return a->GetAsDatumManifoldCreator() == a; }, true},
      {2, "KyrCellManifoldCreator", "KyrDeclarativeManifoldAgent", 1, false,
       Make<KyrCellManifoldCreator>(),
       [](KyrDeclarativeManifoldAgent* a) { return a->GetAsCellManifoldCreator() == a; }, true},
      {3, "KyrCellManifoldMerger", "KyrCellManifoldCreator", 1, false,
       Make<KyrCellManifoldMerger>(),
       [](KyrDeclarativeManifoldAgent* a) {
         return a->GetAsCellManifoldMerger() == a && a->GetAsCellManifoldCreator() == nullptr;
       },
       true},
      {4, "KyrCellManifoldCreatorTransfoContext", "KyrDeclarativeManifoldAgent", 1, false,
       Make<KyrCellManifoldCreatorTransfoContext>(),
       [](KyrDeclarativeManifoldAgent* a) { return a->GetAsCellManifoldCreator() == nullptr; },
       true},
      {40, "KyrManifoldGroupCarrier", "KyrDeclarativeManifoldAgent", 20, false,
       Make<KyrManifoldGroupCarrier>(), [](KyrDeclarativeManifoldAgent*) { return true; }, true},
      {0, "KyrCellManifoldOffsetCreatorData", "KyrDeclarativeManifoldAgent", 0, false,
       Make<KyrCellManifoldOffsetCreatorData>(), [](KyrDeclarativeManifoldAgent*) { return true; },
       false},
      {0, "KyrCellManifoldPatternGroupCarrierData", "KyrDeclarativeManifoldAgent", 0, false,
       Make<KyrCellManifoldPatternGroupCarrierData>(),
       [](KyrDeclarativeManifoldAgent*) { return true; }, false},
      {0, "KyrCellManifoldSimplePatternCreatorData", "KyrDeclarativeManifoldAgent", 0, false,
       Make<KyrCellManifoldSimplePatternCreatorData>(),
       [](KyrDeclarativeManifoldAgent* a) {
         return a->GetAsCellManifoldPatternCreator() == nullptr;
       },
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const KyrOrxAttributeDef* definition = KyrOrxAttrId::Find(row.name, "Orx_DRep_Agent");
    ASSERT_NE(definition, nullptr);
    ASSERT_NE(definition->parent, nullptr);
    EXPECT_EQ(definition->parent->name, row.parent);
    ASSERT_NE(definition->creation, nullptr);
    std::unique_ptr<KyrDeclarativeManifoldAgent> agent(row.make());
    EXPECT_EQ(agent->GetOrxAttrId().GetDefinition(), definition);
    EXPECT_EQ(agent->GetPriority(), row.priority);
    EXPECT_EQ(agent->IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold(),
              row.withoutAdvancedParent);
    EXPECT_TRUE(row.isOwnKind(agent.get()));
    std::unique_ptr<KyrDeclarativeManifoldAgent> clone(agent->Clone());
    if (row.clones) {
      ASSERT_NE(clone, nullptr);
      EXPECT_NE(clone.get(), agent.get());
      EXPECT_EQ(clone->GetOrxAttrId().GetDefinition(), definition);
    } else {
      EXPECT_EQ(clone, nullptr);
    }
    if (row.id != 0) {
      std::unique_ptr<KyrDeclarativeManifoldAgent> made(
          KyrDeclarativeManifoldAgent::CreateAgentFromId(row.id));
      ASSERT_NE(made, nullptr);
      EXPECT_EQ(made->GetOrxAttrId().GetDefinition(), definition);
    }
  }
}

TEST_F(KyrCarrierAgentsTest, DataAgents_CarryTheirFieldsAndNeverCreate) {
  KyrMathTransformation shift = KyrMathTransformation::Translation(KyrMathVector(1.0, 0.0, 0.0));
  auto* infra = reinterpret_cast<KyrPersistentCellInfra*>(&factory_);
  KyrCellManifoldSimplePatternCreatorData first(3, shift, infra);
  KyrCellManifoldSimplePatternCreatorData second(5, shift, nullptr);
  EXPECT_EQ(second.GetPatternDebugTag(), first.GetPatternDebugTag() + 1);
  EXPECT_EQ(first.GetNumberOfInstances(), 3);
  EXPECT_EQ(first.GetPersistentCellInfra(), infra);
  EXPECT_EQ((first.GetUnitaryTransformation() * KyrMathPoint(0.0, 0.0, 0.0)).GetX(), 1.0);
  KyrCellManifoldSimplePatternCreatorData copy(first);
  EXPECT_EQ(copy.GetPatternDebugTag(), first.GetPatternDebugTag());
  EXPECT_EQ(copy.GetNumberOfInstances(), 3);
  EXPECT_EQ(copy.GetPersistentCellInfra(), infra);
  KyrCellManifoldSimplePatternCreatorData empty;
  EXPECT_EQ(empty.GetNumberOfInstances(), 0);
  EXPECT_EQ(empty.GetPersistentCellInfra(), nullptr);
  KyrListPtrKyrFace faces;
  faces.Append(dynamic_cast<KyrFace*>(Face(solid_.faces[0])));
  first.SetNoPatternCreationFaceList(faces);
  EXPECT_EQ(first.GetNoPatternCreationFaceList().Size(), 0);

  KyrCellManifoldOffsetCreatorData none((KyrRawColldouble()));
  EXPECT_EQ(none.GetNumberOfOffsets(), 0);
  KyrRawColldouble values;
  values.Append(1.5);
  values.Append(-2.0);
  KyrCellManifoldOffsetCreatorData offsets(values);
  offsets.SetNullOffsetInstance(4);
  KyrCellManifoldOffsetCreatorData offsetCopy(offsets);
  EXPECT_EQ(offsetCopy.GetNumberOfOffsets(), 2);
  EXPECT_EQ(offsetCopy.GetOffsetValues()[2], -2.0);
  EXPECT_EQ(offsetCopy.GetNullOffsetInstance(), 0);

  KyrCellManifoldPatternGroupCarrierData carrierData;
  EXPECT_EQ(carrierData.CarryPatternGroups(), kFailure);
  EXPECT_EQ(carrierData.CreatePatternGroupImages(), kFailure);
  for (KyrDeclarativeManifoldAgent* agent :
       std::initializer_list<KyrDeclarativeManifoldAgent*>{&first, &offsets, &carrierData}) {
    EXPECT_EQ(agent->CreateImageManifolds(), kFailure);
    KyrListPtrKyrCellManifold created;
    agent->GetCreatedCellManifold(created);
    EXPECT_EQ(created.Size(), 0);
  }
  EXPECT_EQ(live_->GetNbCellManifolds(), 6);
}

// The simple pattern record's own tag is drawn from the process-wide counter of the pattern
// utilities by its main constructor only (a restart of that counter restarts it); the default
// record and other data agents draw nothing from that counter.
TEST_F(KyrCarrierAgentsTest, PatternDebugTag_DrawnFromThePatternUtilitiesCounter) {
  const KyrMathTransformation shift =
      KyrMathTransformation::Translation(KyrMathVector(0.0, 1.0, 0.0));
  struct Row {
    const char* what;
    std::function<std::unique_ptr<KyrDeclarativeManifoldAgent>(int& own)> make;
    int ownTag;  // the pattern record's own tag, -1 for another agent
    int next;    // what the counter answers afterwards
  };
  const Row rows[] = {
      {"simple pattern record", [&](int& own) {
         auto* made = new KyrCellManifoldSimplePatternCreatorData(2, shift, nullptr);
         own = made->GetPatternDebugTag();
         return std::unique_ptr<KyrDeclarativeManifoldAgent>(made);
       }, 0, 1},
      {"default simple pattern record", [](int& own) {
         auto* made = new KyrCellManifoldSimplePatternCreatorData;
         own = made->GetPatternDebugTag();
         return std::unique_ptr<KyrDeclarativeManifoldAgent>(made);
       }, 0, 0},
      {"offset creator data", [](int& own) {
         own = -1;
         return std::unique_ptr<KyrDeclarativeManifoldAgent>(
             new KyrCellManifoldOffsetCreatorData(KyrRawColldouble()));
       }, -1, 0},
  };
  for (const Row& row : rows) {
    KyrGMLivePatternUtilities::InitDebugTagCounter();
    int own = -2;
    std::unique_ptr<KyrDeclarativeManifoldAgent> agent = row.make(own);
    EXPECT_EQ(own, row.ownTag) << row.what;
    EXPECT_EQ(KyrGMLivePatternUtilities::GenerateDebugTag(), row.next) << row.what;
  }
  KyrGMLivePatternUtilities::InitDebugTagCounter();
}

TEST_F(KyrCarrierAgentsTest, Run_WithoutManagerFails_WithEveryInputDomainKeptDoesNothing) {
  struct Row {
    const char* name;
    MakeAgent make;
    long withoutManager;
    long allDomainsKept;
  };
  const Row rows[] = {
      {"plain carrier", Make<KyrDeclarativeManifoldCarrier>(), kFailure, 0},
      {"datum carrier", Make<KyrDatumManifoldCarrier>(), kFailure, 0},
      {"duplication carrier", Make<KyrDeclarativeManifoldDuplicationCarrier>(), kFailure, 0},
      {"transformation carrier", Make<KyrDeclarativeManifoldCarrierTransfoContext>(), kFailure,
       kFailure},
      {"creator", Make<KyrCellManifoldCreator>(), kFailure, 0},
      {"merger", Make<KyrCellManifoldMerger>(), kFailure, 0},
      {"creator of a transformation", Make<KyrCellManifoldCreatorTransfoContext>(), kFailure,
       kFailure},
      {"datum creator", Make<KyrDatumManifoldCreator>(), kFailure, 0},
      {"manifold group carrier", Make<KyrManifoldGroupCarrier>(), kFailure, kFailure},
  };
  KyrListPtrKyrLiveBody inputs;
  inputs.Append(live_);
  KyrDMAgentContext kept(&inputs, brep_.BodyItf());
  ASSERT_TRUE(kept.AllInputDomainsInOutput());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<KyrDeclarativeManifoldAgent> agent(row.make());
    EXPECT_EQ(agent->CreateImageManifolds(), row.withoutManager);
    agent->SetAgentContext(&kept);
    EXPECT_EQ(agent->CreateImageManifolds(), row.allDomainsKept);
    KyrListPtrKyrCellManifold created;
    agent->GetCreatedCellManifold(created);
    EXPECT_EQ(created.Size(), 0);
  }
  EXPECT_EQ(live_->GetNbCellManifolds(), 6);
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), 6);
}

TEST_F(KyrCarrierAgentsTest, DatumCreator_InDuplicationModeDoesNothing) {
  KyrListPtrKyrLiveBody inputs;
  KyrDMAgentContext context(&inputs, brep_.BodyItf());
  context.SetDuplicationMode();
  KyrDatumManifoldCreator creator;
  creator.SetAgentContext(&context);
  EXPECT_EQ(creator.CreateImageManifolds(), 0);
}

TEST_F(KyrCarrierAgentsTest, AddCellManifoldImage_WritesTheItemOfEachAgentKind) {
  struct Row {
    const char* name;
    MakeAgent make;
    int parents;
    int images;
    int order;
    std::vector<int> types;  // the items written, in order
    std::vector<int> infos;
  };
  const int modification = KyrOrxJournal::Modification;
  const int creation = KyrOrxJournal::Creation;
  const int deletion = KyrOrxJournal::Deletion;
  const Row rows[] = {
      {"carrier, one image", Make<KyrDeclarativeManifoldCarrier>(), 2, 1, 0, {modification}, {0}},
      {"carrier, with order", Make<KyrDatumManifoldCarrier>(), 1, 1, 5, {modification}, {5}},
      {"carrier, two images", Make<KyrDeclarativeManifoldCarrier>(), 1, 2, 0, {}, {}},
      {"carrier, no image", Make<KyrDeclarativeManifoldCarrier>(), 1, 0, 0, {}, {}},
      {"transformation carrier",
       Make<KyrDeclarativeManifoldCarrierTransfoContext>(),
       1,
       1,
       5,
       {modification},
       {0}},
      {"transformation carrier, two parents",
       Make<KyrDeclarativeManifoldCarrierTransfoContext>(),
       2,
       1,
       0,
       {},
       {}},
      {"creator, two images",
       Make<KyrCellManifoldCreator>(),
       1,
       2,
       3,
       {creation, creation},
       {3, 3}},
      {"creator, touching piece", Make<KyrCellManifoldCreator>(), 1, 1, -7, {creation}, {0}},
      {"creator, no image", Make<KyrCellManifoldCreator>(), 2, 0, 0, {deletion}, {0}},
      {"datum creator", Make<KyrDatumManifoldCreator>(), 1, 1, 2, {creation}, {2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<KyrDeclarativeManifoldAgent> agent(row.make());
    KyrListPtrKyrCellManifold parents;
    for (int i = 0; i < row.parents; ++i) parents.Append(cms_.at(static_cast<size_t>(i)));
    KyrListPtrKyrCellManifold images;
    for (int i = 0; i < row.images; ++i) images.Append(cms_[static_cast<size_t>(3 + i)]);
    // Without journal nothing is written anywhere.
    agent->AddCellManifoldImage(parents, images, row.order, true);
    KyrOrxJournalList journal;
    agent->SetCellManifoldJournal(&journal);
    agent->AddCellManifoldImage(parents, images, row.order, true);
    const std::vector<KyrOrxJournalItem*> items = ItemsOf(journal);
    ASSERT_EQ(items.size(), row.types.size());
    for (size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i]->GetType(), row.types[i]);
      EXPECT_EQ(InfoOf(items[i]), row.infos[i]);
      EXPECT_EQ(items[i]->GetFirstObjs().Size(), row.parents);
      if (row.types[i] != deletion) {
        ASSERT_EQ(items[i]->GetLastObjs().Size(), 1);
        EXPECT_EQ(items[i]->GetLastObjs()[1], images[static_cast<int>(i) + 1]);
      }
    }
  }
}

TEST_F(KyrCarrierAgentsTest, JournalQueries_ParentsAndOrdersOfTheBoxCellManifolds) {
  KyrDeclarativeManifoldCarrier agent;
  KyrListPtrKyrCellManifold parents;
  agent.GetCellManifoldParent(cms_[1], parents);
  EXPECT_EQ(parents.Size(), 0) << "no journal";
  EXPECT_EQ(agent.GetOrder(cms_[1]), -2);
  KyrOrxJournalList journal;
  journal.ReportUnspecModify(Objects(Cms({0})), Objects(Cms({1})));
  auto* info = new KyrOrxJournalInfo(4);
  journal.Report(KyrOrxJournal::Creation, Objects(Cms({0, 2})), Objects(Cms({3})), info);
  info->Release();
  journal.Report(KyrOrxJournal::Creation, Objects(Cms({2})), Objects(Cms({4})));
  agent.SetCellManifoldJournal(&journal);

  agent.GetCellManifoldParent(cms_[1], parents);
  ASSERT_EQ(parents.Size(), 1);
  EXPECT_EQ(parents[1], cms_[0]);
  agent.GetCellManifoldParent(Cms({1, 3}), parents);
  ASSERT_EQ(parents.Size(), 2) << "the parent both share is listed once";
  EXPECT_EQ(parents[1], cms_[0]);
  EXPECT_EQ(parents[2], cms_[2]);

  struct OrderRow {
    int position;
    int order;
  };
  // Two reports name 0 and 2 (the first report about 2 has an information): no order.
  for (const OrderRow& row :
       {OrderRow{3, 4}, OrderRow{4, -2}, OrderRow{0, -2}, OrderRow{2, -2}, OrderRow{5, -2}}) {
    SCOPED_TRACE(row.position);
    EXPECT_EQ(agent.GetOrder(cms_[static_cast<size_t>(row.position)]), row.order);
  }
  EXPECT_EQ(agent.GetOrder(nullptr), -2);

  KyrListPtrKyrDeclarativeManifold owners;
  agent.GetDeclarativeManifoldParent(datums_[3], owners);
  ASSERT_EQ(owners.Size(), 2);
  EXPECT_EQ(owners[1], datums_[0]);
  EXPECT_EQ(owners[2], datums_[2]);
  KyrListPtrKyrDeclarativeManifold both;
  both.Append(datums_[1]);
  both.Append(datums_[3]);
  agent.GetDeclarativeManifoldParent(both, owners);
  EXPECT_EQ(owners.Size(), 2);
}

TEST_F(KyrCarrierAgentsTest, CellManifoldImage_OfAKeptCellManifoldIsItselfWithoutJournal) {
  KyrListPtrKyrLiveBody inputs;
  inputs.Append(live_);
  KyrDMAgentContext kept(&inputs, brep_.BodyItf());
  KyrDeclarativeManifoldCarrier agent;
  agent.SetAgentContext(&kept);
  KyrListPtrKyrCellManifold images;
  agent.GetCellManifoldImage(cms_[2], images, -2, false);
  ASSERT_EQ(images.Size(), 1);
  EXPECT_EQ(images[1], cms_[2]);
  KyrListPtrKyrCellManifold throughOrder;
  agent.GetCellManifoldImageThroughOrderType(cms_[2], throughOrder);
  ASSERT_EQ(throughOrder.Size(), 1);
  EXPECT_EQ(throughOrder[1], cms_[2]);
  KyrDeclarativeManifoldDuplicationCarrier duplication;
  duplication.SetAgentContext(&kept);
  KyrListPtrKyrCellManifold duplicated;
  duplication.GetCellManifoldImageThroughOrderType(cms_[4], duplicated);
  ASSERT_EQ(duplicated.Size(), 1);
  EXPECT_EQ(duplicated[1], cms_[4]);
  // A cell manifold that the context does not keep has no image without journal.
  KyrDMAgentContext none(nullptr, brep_.BodyItf());
  agent.SetAgentContext(&none);
  KyrListPtrKyrCellManifold lost;
  agent.GetCellManifoldImage(cms_[2], lost, -2, false);
  EXPECT_EQ(lost.Size(), 0);
}

TEST_F(KyrCarrierAgentsTest, GroupCellsByDomainAndConnexity_TablesOfBoxCells) {
  KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(brep_.BodyItf());
  KyrListPtrKyrCell edges;
  body->GetAllCells(edges, 1);
  ASSERT_EQ(edges.Size(), 12);
  KyrListPtrKyrCell faces;
  for (KyrVqFace* face : solid_.faces) faces.Append(Face(face));
  struct Row {
    const char* name;
    KyrListPtrKyrCell cells;
    std::vector<int> sizes;
  };
  KyrListPtrKyrCell opposite;
  opposite.Append(faces[1]);
  opposite.Append(faces[2]);
  KyrListPtrKyrCell adjacent;
  adjacent.Append(faces[1]);
  adjacent.Append(faces[3]);
  const Row rows[] = {
      {"all faces: one shell, one connected group", faces, {6}},
      {"two opposite faces", opposite, {1, 1}},
      {"two adjacent faces", adjacent, {2}},
      // No wire: the edges are grouped by the shell and the lump, which both hold them, so
      // every edge is met in two domains and stands alone.
      {"all edges", edges, std::vector<int>(12, 1)},
      {"nothing", KyrListPtrKyrCell(), {}},
  };
  KyrDeclarativeManifoldCarrier agent;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCell grouped;
    KyrRawCollint sizes;
    agent.GroupCellsByDomainAndConnexity(brep_.BodyItf(), row.cells, grouped, sizes);
    ASSERT_EQ(sizes.Size(), static_cast<int>(row.sizes.size()));
    int total = 0;
    for (int i = 1; i <= sizes.Size(); ++i) {
      EXPECT_EQ(sizes[i], row.sizes[static_cast<size_t>(i - 1)]);
      total += sizes[i];
    }
    EXPECT_EQ(grouped.Size(), total);
    for (int i = 1; i <= grouped.Size(); ++i) EXPECT_NE(row.cells.Locate(grouped[i]), 0);
  }
  KyrListPtrKyrCell grouped;
  KyrRawCollint sizes;
  agent.GroupCellsByDomainAndConnexity(nullptr, faces, grouped, sizes);
  EXPECT_EQ(grouped.Size(), 0);
}

TEST_F(KyrCarrierAgentsTest, AdmissibleSelection_WithoutFollowerOrManager) {
  KyrDeclarativeManifoldCarrier carrier;
  carrier.AddCreatedCellManifold(Cms({0, 1, 1}));
  KyrOrxHashTable table;
  carrier.GetAdmissibleCellManifold(table);
  EXPECT_EQ(table.Size(), 2) << "every created cell manifold, once";
  KyrListPtrKyrCell cells;
  cells.Append(Face(solid_.faces[0]));
  EXPECT_TRUE(carrier.GetAdmissibleCells(cells));
  EXPECT_EQ(cells.Size(), 0);

  KyrDeclarativeManifoldDuplicationCarrier duplication;
  cells.Append(Face(solid_.faces[0]));
  EXPECT_TRUE(duplication.GetAdmissibleCells(cells));
  EXPECT_EQ(cells.Size(), 0);
  KyrDatumManifoldCreator datumCreator;
  cells.Append(Face(solid_.faces[0]));
  EXPECT_TRUE(datumCreator.GetAdmissibleCells(cells));
  EXPECT_EQ(cells.Size(), 0);
  KyrCellManifoldCreator creator;
  cells.Append(Face(solid_.faces[0]));
  EXPECT_FALSE(creator.GetAdmissibleCells(cells)) << "no expected cells without manager";
  EXPECT_EQ(cells.Size(), 0);

  KyrListPtrKyrEdge noEdges;
  EXPECT_EQ(carrier.SetCuttingEdges(noEdges), kFailure) << "no follower";
  KyrListPtrKyrEdge images;
  carrier.GetCuttingEdgesImages(images);
  EXPECT_EQ(images.Size(), 0);
}

TEST_F(KyrCarrierAgentsTest, TypeChangeAllowed_ManifoldsAreNeverCarried) {
  KyrDeclarativeManifoldCarrier carrier;
  EXPECT_TRUE(carrier.IsAllowedToCarryDeclarativeManifold(datums_[0]));
  KyrListPtrKyrDeclarativeManifold allowed;
  allowed.Append(datums_[0]);
  carrier.SetTypeChangeAllowedDeclarativeManifolds(allowed);
  EXPECT_FALSE(carrier.IsAllowedToCarryDeclarativeManifold(datums_[0]));
  EXPECT_TRUE(carrier.IsAllowedToCarryDeclarativeManifold(datums_[1]));
  KyrListPtrKyrDeclarativeManifold other;
  other.Append(datums_[1]);
  carrier.SetTypeChangeAllowedDeclarativeManifolds(other);
  EXPECT_TRUE(carrier.IsAllowedToCarryDeclarativeManifold(datums_[0])) << "the list is replaced";
  EXPECT_FALSE(carrier.IsParentSearchForced());
  carrier.ForceParentSearch();
  EXPECT_TRUE(carrier.IsParentSearchForced());
}
TEST_F(KyrCarrierAgentsTest, HGeometryImages_AreRecordedWithTheirOrders) {
  KyrHEdge* unchanged = live_->CreateHEdge();
  KyrHEdge* other = live_->CreateHEdge();
  ASSERT_TRUE(unchanged != nullptr && other != nullptr);
  KyrDeclarativeManifoldCarrier carrier;
  // An H-edge whose (empty) lists keep their images is its own image.
  EXPECT_EQ(carrier.GetHGeometryImage(unchanged, live_, 3), unchanged);
  KyrListPtrOf<KyrHGeometry> images;
  KyrRawCollint orders;
  carrier.GetHGeometryImageListWithOrders(unchanged, live_, images, orders);
  ASSERT_EQ(images.Size(), 1);
  EXPECT_EQ(images[1], unchanged);
  EXPECT_EQ(orders[1], 3);
  KyrListPtrOf<KyrHGeometry> made;
  KyrRawCollint madeOrders;
  carrier.GetHGeometryImageListWithOrders(other, live_, made, madeOrders);
  ASSERT_EQ(made.Size(), 1) << "made when none is recorded";
  EXPECT_EQ(made[1], other);
  EXPECT_EQ(madeOrders[1], -2);
  EXPECT_EQ(carrier.GetHGeometryImage(nullptr, live_, 3), nullptr);
}

// The live body lists its H-geometries the last linked first; the carrier gives each of them an
// image once, of order -2 when none was recorded, and keeps a recorded one.
TEST_F(KyrCarrierAgentsTest, HGeometryImages_OneForEachHGeometryOfTheInput) {
  KyrHEdge* first = live_->CreateHEdge();
  KyrHEdge* second = live_->CreateHEdge();
  ASSERT_TRUE(first != nullptr && second != nullptr);
  KyrListPtrOf<KyrHGeometry> listed;
  live_->GetHGeometries(listed);
  ASSERT_EQ(listed.Size(), 2);
  EXPECT_EQ(listed[1], second);
  EXPECT_EQ(listed[2], first);

  KyrDeclarativeManifoldCarrier carrier;
  ASSERT_EQ(carrier.GetHGeometryImage(first, live_, 3), first);
  carrier.CreateHGeometryImages(live_, live_, nullptr);
  for (KyrHEdge* edge : {first, second}) {
    KyrListPtrOf<KyrHGeometry> images;
    KyrRawCollint orders;
    carrier.GetHGeometryImageListWithOrders(edge, live_, images, orders);
    ASSERT_EQ(images.Size(), 1);
    EXPECT_EQ(images[1], edge);
    EXPECT_EQ(orders[1], edge == first ? 3 : -2) << "recorded once";
  }
}
// The steps of a carrier that follow the carrying itself.
class RefreshingCarrier : public KyrDeclarativeManifoldCarrier {
 public:
  using KyrDeclarativeManifoldCarrierBase::AppendCarried;
  using KyrDeclarativeManifoldCarrierBase::UpdateDeclarativeManifolds;
};

TEST_F(KyrCarrierAgentsTest, ContextRefresh_OnlyForFilletsAndChamfersThatTheAnalyzerSees) {
  // The cube's edges are sharp: faces 0 and 2 meet sharply, 0 and 1 do not meet.
  EXPECT_EQ(KyrGMTessformUtilities::GetFrontierContinuity(Cms({0}), Cms({2})), 1);
  EXPECT_EQ(KyrGMTessformUtilities::GetFrontierContinuity(Cms({0}), Cms({1})), 0);
  EXPECT_EQ(KyrGMTessformUtilities::GetFrontierContinuity(Cms({0, 1}), Cms({2})), 1);

  RefreshingCarrier datums;
  KyrListPtrKyrDeclarativeManifold carried;
  carried.Append(datums_[0]);
  datums.AppendCarried(carried);
  datums.UpdateDeclarativeManifolds();  // a datum manifold keeps what it has
  EXPECT_EQ(datums.GetCarriedDeclarativeManifolds().Size(), 1);

  // A fillet is analysed in the output live body, which only the run's manager gives.
  KyrBoneFillet* fillet = live_->CreateBoneFillet();
  dynamic_cast<KyrDeclarativeManifoldOrx*>(fillet->GetImplementation())->SetCellManifolds(Cms({5}));
  RefreshingCarrier fillets;
  KyrListPtrKyrDeclarativeManifold one;
  one.Append(fillet);
  fillets.AppendCarried(one);
  EXPECT_EQ(RunStopOf([&] { fillets.UpdateDeclarativeManifolds(); }), "TopOpInAllTopo_ERR_7505");
}

// The carrier with its reference transfer opened to the test.
class ReferenceCarrier : public KyrDeclarativeManifoldCarrier {
 public:
  using KyrDeclarativeManifoldCarrierBase::TransferDeclarativeReference;
};

// The declarative reference of the parent face's surface reaches the image face's surface moved
// by the transformation of the run's input data; without that transformation, with an image
// surface that has a reference of its own, or with more than one image, nothing is put.
TEST_F(KyrCarrierAgentsTest, ReferenceTransfer_TheParentReferenceMovedByTheInputTransformation) {
  KyrSoftwareConfiguration configuration;
  KyrCellManifoldsManager manager(&factory_, &configuration, brep_.BodyItf());
  KyrtfoAgentInputDataCarrier inputs;
  ReferenceCarrier carrier;
  carrier.SetCellManifoldsManager(&manager);
  auto surfaceOf = [&](int i) {
    return dynamic_cast<KyrFace*>(Face(solid_.faces[static_cast<size_t>(i)]))->GetSurface();
  };
  KyrDeclarativeReference::CreateDeclarativeReferenceWithClone(surfaceOf(0), &factory_,
                                                               &configuration);
  auto* reference = dynamic_cast<KyrSurface*>(KyrPGMGetDeclarativeReference(surfaceOf(0)));
  ASSERT_NE(reference, nullptr);
  KyrListPtrKyrDeclarativeManifold parents;
  parents.Append(datums_[0]);
  KyrListPtrKyrCellManifold image = Cms({1});
  carrier.TransferDeclarativeReference(parents, image);
  EXPECT_EQ(KyrPGMGetDeclarativeReference(surfaceOf(1)), nullptr) << "no input data";

  inputs.SetGlobalTransformation(KyrMathTransformation::Translation(KyrMathVector(1, 0, 0)));
  manager.GetCMManagerImpl()->SetAgentInputDataCarrier(&inputs);
  KyrListPtrKyrCellManifold two = Cms({1, 2});
  carrier.TransferDeclarativeReference(parents, two);
  EXPECT_EQ(KyrPGMGetDeclarativeReference(surfaceOf(1)), nullptr) << "two images";
  carrier.TransferDeclarativeReference(parents, image);
  auto* moved = dynamic_cast<KyrSurface*>(KyrPGMGetDeclarativeReference(surfaceOf(1)));
  ASSERT_NE(moved, nullptr);
  EXPECT_NE(moved, reference);
  const KyrSurParam origin(0.0, 0.0);
  const KyrMathVector shift = moved->EvalPoint(origin) - reference->EvalPoint(origin);
  EXPECT_NEAR((shift - KyrMathVector(1, 0, 0)).Norm(), 0.0, 1e-9);
  // A second transfer keeps the reference the image has.
  carrier.TransferDeclarativeReference(parents, image);
  EXPECT_EQ(KyrPGMGetDeclarativeReference(surfaceOf(1)), moved);
  manager.GetCMManagerImpl()->SetAgentInputDataCarrier(nullptr);
  carrier.SetCellManifoldsManager(nullptr);
}
}  // namespace
