// The journal queries, the admissible cell manifolds and the cell grouping of an agent run by
// a manager on a box: a deletion report leaves a cell manifold without image, declarative
// images need the journal, the admissible cell manifolds under the carrier-variables level,
// and the grouping of a box's edges by version level.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyrCellManifoldsManagerFixture.h"
#include "KyrDMAgentContext.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "live/KyrDeclarativeManifold.h"

namespace {

// A test agent whose admissible cells are set by the test.
class KyrAdmissibleAgent : public KyrManagerTestAgent {
 public:
  KyrAdmissibleAgent() : KyrManagerTestAgent("admissible", 3) {}
  bool GetAdmissibleCells(KyrListPtrKyrCell& cells) override {
    cells = admissible;
    return true;
  }
  KyrListPtrKyrCell admissible;
};

class KyrAgentJournalQueriesTest : public KyrCellManifoldsManagerTest {
 protected:
  // A manager at `level` (the default configuration without one) from the live input box to
  // the output box, with the output's live body and `agent` in its list.
  void MakeManagerWith(KyrDeclarativeManifoldAgent* agent, int level = -1) {
    KyrSoftwareConfiguration* configuration = &configuration_;
    if (level >= 0) {
      levelConfiguration_ = std::make_unique<KyrSoftwareConfiguration>(level);
      configuration = levelConfiguration_.get();
    }
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration, LiveInput(),
                                               output_.BodyItf(), &operatorJournal_));
    ASSERT_NE(Impl()->CreateLiveBodyWithDRepOptions(), nullptr);
    KyrDeclarativeManifoldAgent* held = agent;
    ASSERT_EQ(Impl()->AddAgent(held), 0);
  }
  KyrCell* OutputFace(size_t i) const {
    return dynamic_cast<KyrCell*>(outputSolid_.faces[i]->GetInterface());
  }
  KyrCellManifold* OutputCellManifold(size_t face) {
    KyrListPtrKyrCell cells;
    cells.Append(OutputFace(face));
    return OutputLive()->CreateCellManifold(cells);
  }
  void Drop() {
    DropManagerAndOutputLive();
    if (auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(input_.BodyItf())))
      live->RemoveLiveBody();
  }

  std::unique_ptr<KyrSoftwareConfiguration> levelConfiguration_;
};

// A cell manifold that the journal reports kept is its own only last image: its own image for
// a negative order type, unless a deletion report names it.
TEST_F(KyrAgentJournalQueriesTest, OwnLastImage_NoImageOnceReportedDeleted) {
  for (bool deleted : {false, true}) {
    SCOPED_TRACE(deleted ? "deleted" : "not deleted");
    auto* agent = new KyrManagerTestAgent("agent", 3);
    MakeManagerWith(agent);
    KyrCellManifold* cm = OutputCellManifold(0);
    KyrListPtrKyrIOrxObject one;
    one.Append(cm);
    Impl()->GetCellManifoldJournal()->Report(27, one, one);
    if (deleted) Impl()->GetCellManifoldJournal()->ReportDeletion(one);
    KyrListPtrKyrCellManifold images;
    agent->GetCellManifoldImage(cm, images, -2, false);
    if (deleted) {
      EXPECT_EQ(images.Size(), 0);
    } else {
      ASSERT_EQ(images.Size(), 1);
      EXPECT_EQ(images[1], cm);
    }
    Drop();
  }
}

// Declarative manifold images are read through the journal only: without one the answer is
// empty, even for a declarative manifold whose cell manifold the context keeps as its own
// image.
TEST_F(KyrAgentJournalQueriesTest, DeclarativeManifoldImage_EmptyWithoutJournal) {
  KyrTestBrep same(factory_);
  same.MakeClosedCube();
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(same.BodyItf(), nullptr);
  KyrListPtrKyrCell faces;
  same.BodyItf()->GetAllCells(faces, 2);
  KyrListPtrKyrCell one;
  one.Append(faces[1]);
  KyrListPtrKyrCellManifold representation;
  representation.Append(live->CreateCellManifold(one));
  KyrDatumManifold* datum = live->CreateDatumManifold();
  datum->Init(representation);
  KyrListPtrKyrLiveBody inputs;
  inputs.Append(live);
  KyrDMAgentContext kept(&inputs, same.BodyItf());
  KyrManagerTestAgent agent("agent", 3);
  agent.SetAgentContext(&kept);
  KyrListPtrKyrCellManifold images;
  agent.GetCellManifoldImage(representation[1], images, -2, false);
  ASSERT_EQ(images.Size(), 1) << "the kept cell manifold is its own image";
  KyrListPtrKyrDeclarativeManifold declarative;
  declarative.Append(datum);
  agent.GetDeclarativeManifoldImage(datum, declarative);
  EXPECT_EQ(declarative.Size(), 0);
  dynamic_cast<KyrLiveBodyOrx*>(live)->RemoveLiveBody();
}

// From the carrier-variables level on, as many admissible cells as created cell manifolds make
// every created cell manifold admissible, whatever the cells; other counts keep the created
// cell manifolds that hold an admissible cell. Below the level every created one is.
TEST_F(KyrAgentJournalQueriesTest, AdmissibleCellManifolds_ByTheCarrierVariablesLevel) {
  struct Row {
    const char* name;
    bool belowLevel;
    std::vector<size_t> admissibleFaces;  // faces of the output box
    std::vector<bool> admitted;           // for the cell manifolds of faces 0 and 1
  };
  const Row rows[] = {
      {"as many unrelated cells", false, {4, 5}, {true, true}},
      {"one unrelated cell", false, {4}, {false, false}},
      {"one cell of the second", false, {1}, {false, true}},
      {"three cells, two of them the first's", false, {0, 4, 5}, {true, false}},
      {"below the level, no cell", true, {}, {true, true}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* agent = new KyrAdmissibleAgent;
    const int level = row.belowLevel
                          ? KyrOrxVersionLevel_DeclarativeOpe_CarrierVariablesLifecycle - 1
                          : KyrOrxVersionLevel_DeclarativeOpe_CarrierVariablesLifecycle;
    MakeManagerWith(agent, level);
    KyrListPtrKyrCellManifold created;
    created.Append(OutputCellManifold(0));
    created.Append(OutputCellManifold(1));
    agent->AddCreatedCellManifold(created);
    for (size_t face : row.admissibleFaces) agent->admissible.Append(OutputFace(face));
    KyrOrxHashTable table;
    agent->GetAdmissibleCellManifold(table);
    for (int i = 1; i <= 2; ++i)
      EXPECT_EQ(table.Locate(created[i]) != nullptr, row.admitted[static_cast<size_t>(i - 1)]) << i;
    Drop();
  }
}

// The edges of a box (no wire domain) are grouped by its shell and lump only from the Larch
// level on; from the Maple level on the edges that both hold stand alone.
TEST_F(KyrAgentJournalQueriesTest, GroupEdges_ByShellAndLumpFromLarchAloneFromMaple) {
  const int larch = KyrOrxVersionLevel_GMTessform_Larch_02;
  const int maple = KyrOrxVersionLevel_GMTessform_Maple_FD03;
  ASSERT_LT(larch, maple);
  struct Row {
    const char* name;
    int level;
    std::vector<int> sizes;
  };
  const Row rows[] = {
      {"below Larch", larch - 1, {}},
      {"from Larch", larch, {12, 12}},
      {"from Maple", maple, std::vector<int>(12, 1)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* agent = new KyrManagerTestAgent("agent", 3);
    MakeManagerWith(agent, row.level);
    KyrListPtrKyrCell edges;
    output_.BodyItf()->GetAllCells(edges, 1);
    ASSERT_EQ(edges.Size(), 12);
    KyrListPtrKyrCell grouped;
    KyrRawCollint sizes;
    agent->GroupCellsByDomainAndConnexity(output_.BodyItf(), edges, grouped, sizes);
    std::vector<int> got;
    int total = 0;
    for (int i = 1; i <= sizes.Size(); ++i) {
      got.push_back(sizes[i]);
      total += sizes[i];
    }
    EXPECT_EQ(got, row.sizes);
    EXPECT_EQ(grouped.Size(), total);
    Drop();
  }
}

}  // namespace
