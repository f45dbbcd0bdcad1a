// The clean-ups and conversions of a journal of cells on real bodies: netting of deletions,
// trimming of the vertices and edges brought into the output, forgetting of items whose parents
// lie outside the input bodies, deletions of cells still in the output, whether a cell was
// modified, creations that were modifications and modifications of skins that create faces.

#include <gtest/gtest.h>

#include <cstdlib>

#include <ostream>
#include <string>
#include <vector>

#include "journal/KyrJournalToolsTestBodies.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopJournalTools.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqWire.h"

namespace {

using P = KyrMathPoint;
using Bodies = KyrJournalToolsTestBodies;

class KyrTopJournalToolsCleanUpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrOrxJournalItem* Report(int type, std::initializer_list<KyrIOrxObject*> firsts,
                            std::initializer_list<KyrIOrxObject*> lasts) {
    return bodies_.Journal().Report(type, Bodies::List(firsts), Bodies::List(lasts));
  }
  KyrOrxJournalItem* Deletion(std::initializer_list<KyrIOrxObject*> deleted) {
    return Report(KyrOrxJournal::Deletion, deleted, {});
  }
  // The edge of cube `i` along the x axis at the origin: it bounds two faces of its cube.
  KyrCell* InnerEdge(int i) { return bodies_.Edge(i, P(0, 0, 0), P(1, 0, 0)); }

  Bodies bodies_;
};

// A deletion of an edge that bounds two faces of its input body, or of an edge in no input body,
// is dropped; the deletion of a free edge of a wire body and the deletion of a face stay.
TEST_F(KyrTopJournalToolsCleanUpsTest, NetJournal_DropsDeletionsOfInnerOrForeignVerticesAndEdges) {
  KyrTestBrep wire(bodies_.Factory());
  wire.MakeWire();
  KyrCell* wireEdge = Bodies::Itf(wire.Edge(P(1, 0, 0), P(1, 1, 0)));
  KyrOrxJournalItem* inner = Deletion({InnerEdge(0)});
  KyrOrxJournalItem* free = Deletion({wireEdge});
  KyrOrxJournalItem* foreign = Deletion({InnerEdge(1)});
  KyrOrxJournalItem* face = Deletion({bodies_.Face(0, 0)});
  KyrOrxJournalItem* vertex = Deletion({bodies_.Vertex(0, P(1, 1, 1))});
  KyrTopJournalTools tools(&bodies_.Journal(), bodies_.Body(2), nullptr);
  tools.AddInputBody(bodies_.Body(0));
  tools.AddInputBody(wire.BodyItf());
  tools.NetJournal(0);
  EXPECT_FALSE(inner->IsActive());
  EXPECT_TRUE(free->IsActive());
  EXPECT_FALSE(foreign->IsActive());
  EXPECT_TRUE(face->IsActive());
  EXPECT_FALSE(vertex->IsActive()) << "a cube corner bounds three edges";
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Creations bring into the output cube an inner edge (bounding two faces there), a face, and an
// edge of another cube (bounding nothing in the output and outside it).
struct TrimRow {
  const char* name;
  unsigned char deactivate;
  unsigned char freeCells;
  bool innerActive;
  bool foreignActive;
  bool innerDeleted;
};

void PrintTo(const TrimRow& row, std::ostream* os) { *os << row.name; }

class KyrTopJournalToolsTrimTest : public KyrTopJournalToolsCleanUpsTest,
                                   public ::testing::WithParamInterface<TrimRow> {};

TEST_P(KyrTopJournalToolsTrimTest, TrimJournal_DropsOrDeletesTheCellsThatAreNotOnTheBorder) {
  const TrimRow& row = GetParam();
  KyrOrxJournalItem* inner = Report(KyrOrxJournal::Creation, {}, {InnerEdge(1)});
  KyrOrxJournalItem* face = Report(KyrOrxJournal::Creation, {}, {bodies_.Face(1, 0)});
  KyrOrxJournalItem* foreign = Report(KyrOrxJournal::Modification, {InnerEdge(0)}, {InnerEdge(2)});
  KyrTopJournalTools tools(&bodies_.Journal(), bodies_.Body(1), nullptr);
  tools.TrimJournal(row.deactivate, row.freeCells);
  EXPECT_EQ(inner->IsActive(), row.innerActive);
  EXPECT_TRUE(face->IsActive());
  EXPECT_EQ(foreign->IsActive(), row.foreignActive);
  // The edge outside the output is reported deleted in every mode; the inner one only when the
  // items are not dropped.
  KyrListPtrKyrIOrxObject expected;
  if (row.innerDeleted) expected.Append(InnerEdge(1));
  expected.Append(InnerEdge(2));
  const std::vector<KyrOrxJournalItem*> items = Bodies::ActiveItems(bodies_.Journal());
  ASSERT_FALSE(items.empty());
  KyrOrxJournalItem* last = items.back();
  ASSERT_EQ(last->GetType(), KyrOrxJournal::Deletion);
  ASSERT_EQ(last->GetFirstObjs().Size(), expected.Size());
  for (int k = 1; k <= expected.Size(); ++k) EXPECT_EQ(last->GetFirstObjs()[k], expected[k]);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, KyrTopJournalToolsTrimTest,
    ::testing::Values(TrimRow{"DeactivateFree", 1, 1, false, false, false},
                      TrimRow{"DeactivateOnly", 1, 0, false, true, false},
                      TrimRow{"Report", 0, 0, true, true, true},
                      TrimRow{"FreeWithoutDeactivate", 0, 1, true, true, true}),
    [](const ::testing::TestParamInfo<TrimRow>& info) { return info.param.name; });

// With two input bodies, an item whose parent lies in only one of them goes, in a nested journal
// too; an item without parent stays. Without input body every item with a parent goes.
TEST_F(KyrTopJournalToolsCleanUpsTest, ForgetOrders_KeepsItemsWhoseParentsAreInEveryInput) {
  KyrOrxJournalItem* inBoth =
      Report(KyrOrxJournal::Modification, {bodies_.Face(0, 0)}, {bodies_.Face(2, 0)});
  Report(KyrOrxJournal::Modification, {bodies_.Face(1, 0)}, {bodies_.Face(2, 1)});
  KyrOrxJournalItem* orphan = Report(KyrOrxJournal::Creation, {}, {bodies_.Face(2, 2)});
  auto* nested = new KyrOrxJournalList(bodies_.Configuration());
  nested->Report(KyrOrxJournal::Deletion, Bodies::List({bodies_.Face(1, 1)}), {});
  KyrOrxJournalItem* nestedKept =
      nested->Report(KyrOrxJournal::Deletion, Bodies::List({bodies_.Face(0, 1)}), {});
  bodies_.Journal().InsertJournal(nested);

  KyrTopJournalTools tools(&bodies_.Journal(), bodies_.Body(2), nullptr);
  tools.AddInputBody(bodies_.Body(0));
  tools.AddInputBody(bodies_.SharingBody());
  tools.ForgetOrdersWithCellsNotInInputBodies();
  EXPECT_EQ(Bodies::ActiveItems(bodies_.Journal()),
            (std::vector<KyrOrxJournalItem*>{inBoth, orphan, nestedKept}));

  KyrTopJournalTools noInput(&bodies_.Journal(), bodies_.Body(2), nullptr);
  noInput.ForgetOrdersWithCellsNotInInputBodies();
  EXPECT_EQ(Bodies::ActiveItems(bodies_.Journal()), (std::vector<KyrOrxJournalItem*>{orphan}));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A deletion naming a face the output still holds is dropped and what else it deleted is
// reported in a new journal; a deletion of cells the output does not hold, or of an edge inner
// to the output, stays; one that named only kept faces is dropped with nothing reported.
TEST_F(KyrTopJournalToolsCleanUpsTest, CellsInSeveralBodies_DeletionsOfKeptCellsAreTakenBack) {
  KyrOrxJournalItem* mixed = Deletion({bodies_.Face(0, 0), bodies_.Face(1, 0)});
  KyrOrxJournalItem* elsewhere = Deletion({bodies_.Face(1, 1)});
  KyrOrxJournalItem* kept = Deletion({bodies_.Face(0, 1)});
  KyrOrxJournalItem* innerEdge = Deletion({InnerEdge(0)});
  KyrTopJournalTools tools(&bodies_.Journal(), bodies_.Body(0), nullptr);
  tools.CellsInSeveralBodiesComputation();
  EXPECT_FALSE(mixed->IsActive());
  EXPECT_TRUE(elsewhere->IsActive());
  EXPECT_FALSE(kept->IsActive());
  EXPECT_TRUE(innerEdge->IsActive());
  KyrOrxJournalList* made = bodies_.Journal().Last()->CastToReportList();
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(made->GetNumberOfChildren(), 1);
  KyrOrxJournalItem* reported = made->Next()->CastToReportItem();
  ASSERT_NE(reported, nullptr);
  EXPECT_EQ(reported->GetType(), KyrOrxJournal::Deletion);
  EXPECT_EQ(reported->GetFirstObjs().Size(), 1);
  EXPECT_EQ(reported->GetFirstObjs()[1], bodies_.Face(1, 0));

  KyrTopJournalTools noOutput(&bodies_.Journal(), nullptr, nullptr);
  noOutput.CellsInSeveralBodiesComputation();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// A cell is modified when a creation, modification, subdivision or absorption of the journal
// starts from it; a deletion does not count, nor does anything without output body.
TEST_F(KyrTopJournalToolsCleanUpsTest, IsCellModification_WhenAChangeStartsFromTheCell) {
  Report(KyrOrxJournal::Subdivision, {bodies_.Face(0, 0)}, {bodies_.Face(1, 0)});
  Deletion({bodies_.Face(0, 1)});
  KyrTopJournalTools tools(&bodies_.Journal(), bodies_.Body(1), nullptr);
  EXPECT_EQ(tools.IsCellModification(bodies_.Face(0, 0)), 1);
  EXPECT_EQ(tools.IsCellModification(bodies_.Face(0, 1)), 0);
  EXPECT_EQ(tools.IsCellModification(bodies_.Face(1, 0)), 0) << "a child is no modified cell";
  EXPECT_EQ(tools.IsCellModification(nullptr), 0);
  KyrTopJournalTools noOutput(&bodies_.Journal(), nullptr, nullptr);
  EXPECT_EQ(noOutput.IsCellModification(bodies_.Face(0, 0)), 0);
}

// An item as a text: its type, first and last objects by position in `names`.
std::string Describe(const KyrOrxJournalItem* item, const std::vector<KyrIOrxObject*>& names) {
  auto name = [&](KyrIOrxObject* object) {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == object) return std::to_string(i);
    return std::string("?");
  };
  std::string text = KyrOrxJournal::TypeName(item->GetType());
  text += " {";
  for (KyrIOrxObject* object : item->GetFirstObjs()) text += " " + name(object);
  text += " } -> {";
  for (KyrIOrxObject* object : item->GetLastObjs()) text += " " + name(object);
  return text + " }";
}

std::vector<std::string> DescribeActive(const KyrOrxJournalList& journal,
                                        const std::vector<KyrIOrxObject*>& names) {
  std::vector<std::string> texts;
  for (KyrOrxJournalItem* item : Bodies::ActiveItems(journal))
    texts.push_back(Describe(item, names));
  return texts;
}

// Creations from a free wire edge, from a face of a solid, from a face shared by two volumes and
// from a volume; a deletion of a converted parent, of a face and of an edge inner to its cube.
class KyrTopJournalToolsConvertCreationTest : public KyrTopJournalToolsCleanUpsTest {
 protected:
  void SetUp() override {
    KyrTopJournalToolsCleanUpsTest::SetUp();
    wire_.MakeWire();
    twoCubes_ = pair_.MakeTwoCubes();
    names_ = {Bodies::Itf(wire_.Edge(P(1, 0, 0), P(1, 1, 0))),  // 0: free wire edge
              bodies_.Face(0, 0),                               // 1: face of a solid
              Bodies::Itf(twoCubes_.faces[5]),                  // 2: face of two volumes
              bodies_.Volume(0),                                // 3
              bodies_.Face(1, 0),
              bodies_.Face(1, 1),
              bodies_.Face(1, 2),
              bodies_.Face(1, 3),
              bodies_.Face(0, 3),  // 8: deleted face
              InnerEdge(0)};       // 9: deleted inner edge
    for (int i = 0; i < 4; ++i) Report(KyrOrxJournal::Creation, {names_[i]}, {names_[4 + i]});
    Deletion({names_[1], names_[8], names_[9]});
  }
  void Run(KyrSoftwareConfiguration* configuration) {
    KyrTopJournalTools tools(&bodies_.Journal(), bodies_.Body(1), configuration);
    tools.AddInputBody(wire_.BodyItf());
    tools.AddInputBody(bodies_.Body(0));
    tools.AddInputBody(pair_.BodyItf());
    tools.ConvertCreationToModify();
  }

  KyrTestBrep wire_{bodies_.Factory()};
  KyrTestBrep pair_{bodies_.Factory()};
  KyrTestBrep::Solid twoCubes_;
  std::vector<KyrIOrxObject*> names_;
};

// The creations are walked last to first, so their replacements come in that order.
TEST_F(KyrTopJournalToolsConvertCreationTest, ModifiedParentsModifyHigherOnesCreateOthersDrop) {
  Run(nullptr);
  EXPECT_EQ(DescribeActive(bodies_.Journal(), names_),
            (std::vector<std::string>{"Creation { 3 } -> { 7 }", "Modification { 1 } -> { 5 }",
                                      "Modification { 0 } -> { 4 }", "Deletion { 8 } -> { }"}));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrTopJournalToolsConvertCreationTest, BelowTheUnfollowedEdgeLevel_EveryDeletionGoes) {
  auto* older = new KyrSoftwareConfiguration(KyrOrxVersionLevel_Compatible_UnFollowedEdge - 1);
  Run(older);
  older->Release();
  EXPECT_EQ(DescribeActive(bodies_.Journal(), names_),
            (std::vector<std::string>{"Creation { 3 } -> { 7 }", "Modification { 1 } -> { 5 }",
                                      "Modification { 0 } -> { 4 }"}));
}

// Faces of an open skin that became faces of the output cube are created, not modified; an old
// face that bounded a volume of an input is reported deleted beside them. A modification whose
// old faces all bounded cells, or whose new face is not in the output, stays as it is.
TEST_F(KyrTopJournalToolsCleanUpsTest, ModifyToCreate_SkinFacesThatCloseASolidAreCreated) {
  bodies_.Skin();
  const std::vector<KyrIOrxObject*> names = {
      bodies_.SkinFace(0), bodies_.SkinFace(1), bodies_.SkinFace(2),  // 0-2: free faces
      bodies_.Face(1, 0),  bodies_.Face(1, 1),                        // 3-4: faces of a solid
      bodies_.Face(0, 0),  bodies_.Face(0, 1),  bodies_.Face(0, 2),   // 5-7: output faces
      bodies_.Face(2, 0)};                                            // 8: outside the output
  Report(KyrOrxJournal::Modification, {names[0]}, {names[5]});
  Report(KyrOrxJournal::Absorption, {names[1], names[3]}, {names[6]});
  Report(KyrOrxJournal::Modification, {names[4]}, {names[7]});
  Report(KyrOrxJournal::Modification, {names[2]}, {names[8]});
  KyrTopJournalTools tools(&bodies_.Journal(), bodies_.Body(0), nullptr);
  tools.AddInputBody(bodies_.Skin());
  tools.AddInputBody(bodies_.Body(1));
  tools.ConvertModifyToCreateForIncreasingDimension();
  EXPECT_EQ(DescribeActive(bodies_.Journal(), names),
            (std::vector<std::string>{"Modification { 4 } -> { 7 }", "Modification { 2 } -> { 8 }",
                                      "Creation { 0 } -> { 5 }", "Creation { 1 3 } -> { 6 }",
                                      "Deletion { 3 } -> { }"}));
  EXPECT_TRUE(bodies_.Journal().IsTassed());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A modification that an earlier correction dropped (made inactive, its replacement reported)
// is no longer part of the journal: it is not converted again, so the dropped parents do not
// come back as creations beside the replacement.
TEST_F(KyrTopJournalToolsCleanUpsTest, ModifyToCreate_ADroppedModificationStaysDropped) {
  bodies_.Skin();
  const std::vector<KyrIOrxObject*> names = {bodies_.SkinFace(0), bodies_.SkinFace(1),
                                             bodies_.Face(1, 0), bodies_.Face(0, 0),
                                             bodies_.Face(0, 1)};
  KyrOrxJournalItem* dropped = Report(KyrOrxJournal::Absorption, {names[0], names[2]}, {names[3]});
  dropped->SetActiveMode(0);
  Report(KyrOrxJournal::Modification, {names[0]}, {names[3]});  // its replacement
  Report(KyrOrxJournal::Modification, {names[1]}, {names[4]});
  KyrTopJournalTools tools(&bodies_.Journal(), bodies_.Body(0), nullptr);
  tools.AddInputBody(bodies_.Skin());
  tools.AddInputBody(bodies_.Body(1));
  tools.ConvertModifyToCreateForIncreasingDimension();
  EXPECT_FALSE(dropped->IsActive());
  EXPECT_EQ(DescribeActive(bodies_.Journal(), names),
            (std::vector<std::string>{"Creation { 0 } -> { 3 }", "Creation { 1 } -> { 4 }"}));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The edge of an open skin between its faces z = 0 and y = 0 is inside the skin: a creation of it
// from edges becomes creations of those two faces, kept when made from the free edge of an input
// wire, left out when made from an edge inside an input cube. A modification into a face stays.
// Around the edge of two cubes on their shared face, that face bounds both volumes: the creation
// is dropped without replacement.
TEST_F(KyrTopJournalToolsCleanUpsTest, ConvertOutput_InnerEdgesGiveWayToTheirBorderFaces) {
  KyrTestBrep skin(bodies_.Factory());
  skin.MakeOpenShell();
  KyrTestBrep pair(bodies_.Factory());
  pair.MakeTwoCubes();
  KyrTestBrep wire(bodies_.Factory());
  wire.MakeWire();
  const std::vector<KyrIOrxObject*> names = {
      Bodies::Itf(skin.Edge(P(0, 0, 0), P(1, 0, 0))),  // 0: edge inside the skin
      Bodies::Itf(pair.Edge(P(1, 0, 0), P(1, 1, 0))),  // 1: edge on the shared face
      Bodies::Itf(wire.Edge(P(1, 0, 0), P(1, 1, 0))),  // 2: a parent on its input's border
      InnerEdge(1),                                    // 3: a parent inside its input
      bodies_.Face(0, 0)};                             // 4: a face child
  Report(KyrOrxJournal::Creation, {names[2]}, {names[0]});
  Report(KyrOrxJournal::Creation, {names[3]}, {names[0]});
  KyrOrxJournalItem* face = Report(KyrOrxJournal::Modification, {names[2]}, {names[4]});
  KyrTopJournalTools tools(&bodies_.Journal(), skin.BodyItf(), nullptr);
  tools.AddInputBody(wire.BodyItf());
  tools.AddInputBody(bodies_.Body(1));
  tools.ConvertOutput();
  std::vector<std::string> texts = DescribeActive(bodies_.Journal(), names);
  ASSERT_EQ(texts.size(), 3u) << ::testing::PrintToString(texts);
  EXPECT_EQ(texts[0], "Modification { 2 } -> { 4 }");
  EXPECT_TRUE(face->IsActive());
  // The two faces around the skin's edge, created from the border parent only.
  const std::vector<KyrOrxJournalItem*> items = Bodies::ActiveItems(bodies_.Journal());
  for (size_t i = 1; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->GetType(), KyrOrxJournal::Creation);
    ASSERT_EQ(items[i]->GetFirstObjs().Size(), 1);
    EXPECT_EQ(items[i]->GetFirstObjs()[1], names[2]);
    ASSERT_EQ(items[i]->GetLastObjs().Size(), 1);
    auto* created = dynamic_cast<KyrCell*>(items[i]->GetLastObjs()[1]);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqCell(created)->GetDimension(), 2);
  }
  EXPECT_NE(items[1]->GetLastObjs()[1], items[2]->GetLastObjs()[1]);

  KyrOrxJournalList onPair(bodies_.Configuration());
  KyrOrxJournalItem* dropped =
      onPair.Report(KyrOrxJournal::Creation, Bodies::List({names[2]}), Bodies::List({names[1]}));
  KyrTopJournalTools pairTools(&onPair, pair.BodyItf(), nullptr);
  pairTools.AddInputBody(bodies_.Body(1));
  pairTools.ConvertOutput();
  EXPECT_FALSE(dropped->IsActive());
  EXPECT_TRUE(Bodies::ActiveItems(onPair).empty());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// An edge inside its input cube is no operand a name can follow: it is reported created from
// the two faces it bounds there, and deleted. A modification into a face and an edge inside the
// output is reported again into the face only.
TEST_F(KyrTopJournalToolsCleanUpsTest, ReplaceOperandes_InsideEdgesComeFromTheirFaces) {
  const std::vector<KyrIOrxObject*> names = {InnerEdge(0),       bodies_.Face(0, 0),
                                             bodies_.Face(1, 0), bodies_.Face(1, 1),
                                             InnerEdge(1),       bodies_.Face(0, 2)};
  KyrOrxJournalItem* fromEdge = Report(KyrOrxJournal::Modification, {names[0]}, {names[2]});
  KyrOrxJournalItem* intoEdge =
      Report(KyrOrxJournal::Modification, {names[1]}, {names[3], names[4]});
  KyrTopJournalTools tools(&bodies_.Journal(), bodies_.Body(1), nullptr);
  tools.AddInputBody(bodies_.Body(0));
  tools.ReplaceOperandes();
  EXPECT_TRUE(fromEdge->IsActive());
  EXPECT_FALSE(intoEdge->IsActive());
  const std::vector<KyrOrxJournalItem*> items = Bodies::ActiveItems(bodies_.Journal());
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(Describe(items[1], names), "Modification { 1 } -> { 3 }");
  EXPECT_EQ(items[2]->GetType(), KyrOrxJournal::Creation);
  EXPECT_EQ(items[2]->GetFirstObjs().Size(), 2) << "the two faces around the edge";
  ASSERT_EQ(items[2]->GetLastObjs().Size(), 1);
  EXPECT_EQ(items[2]->GetLastObjs()[1], names[0]);
  EXPECT_EQ(Describe(items[3], names), "Deletion { 0 } -> { }");
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// An edge that a wire body and a shell body share, inside the shell, stays an operand at the
// newer lay-down level; with the old-journal flag it is replaced.
TEST_F(KyrTopJournalToolsCleanUpsTest, ReplaceOperandes_AnEdgeOfAWireAndAShellStaysUnlessOld) {
  for (bool old : {false, true}) {
    SCOPED_TRACE(old ? "old journal" : "newer journal");
    KyrTestBrep shell(bodies_.Factory());
    shell.MakeOpenShell();
    KyrVqWire* wire = shell.MakeWire();
    KyrVqBody* wireBody =
        KyrTestModel::Make(bodies_.Factory(), &KyrVqBody::CreationOrx)->CastToBody();
    wireBody->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    KyrCell* edge = Bodies::Itf(shell.Edge(P(0, 0, 0), P(1, 0, 0)));
    KyrOrxJournalList journal(bodies_.Configuration());
    journal.Report(KyrOrxJournal::Modification, Bodies::List({edge}),
                   Bodies::List({bodies_.Face(1, 0)}));
    KyrTopJournalTools tools(&journal, bodies_.Body(1), nullptr);
    tools.AddInputBody(shell.BodyItf());
    tools.AddInputBody(static_cast<KyrBody*>(wireBody->GetInterface()));
    if (old) tools.ActivateOldJournal();
    tools.ReplaceOperandes();
    EXPECT_EQ(Bodies::ActiveItems(journal).size(), old ? 3u : 1u);
  }
}

// Two parents inside two input bodies, the second body's edge named first: below the
// move-to-boundary level the parents are replaced in the order of the item (each in every body
// that holds it inside); at and above it body by body, in the order the bodies were declared.
TEST_F(KyrTopJournalToolsCleanUpsTest, ReplaceOperandes_OrderOfTheReplacedParents) {
  struct Row {
    const char* name;
    int level;          // of "Orx_Versionning_Projection_AllDistances"
    int firstReplaced;  // the cube whose inner edge is replaced first
  };
  const Row rows[] = {
      {"below the move-to-boundary level", KyrOrxVersionLevel_Boolean_MoveToBoundary - 1, 1},
      {"at the move-to-boundary level", KyrOrxVersionLevel_Boolean_MoveToBoundary, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* configuration = new KyrSoftwareConfiguration();
    configuration->SetOrxLevel("Orx_Versionning_Projection_AllDistances", row.level);
    KyrOrxJournalList journal(bodies_.Configuration());
    journal.Report(KyrOrxJournal::Modification, Bodies::List({InnerEdge(1), InnerEdge(0)}),
                   Bodies::List({bodies_.Face(2, 0)}));
    KyrTopJournalTools tools(&journal, bodies_.Body(2), configuration);
    tools.AddInputBody(bodies_.Body(0));
    tools.AddInputBody(bodies_.Body(1));
    tools.ReplaceOperandes();
    configuration->Release();
    const std::vector<KyrOrxJournalItem*> items = Bodies::ActiveItems(journal);
    ASSERT_EQ(items.size(), 5u) << "the item, then a creation and a deletion per inner edge";
    const int order[] = {row.firstReplaced, 1 - row.firstReplaced};
    for (int k = 0; k < 2; ++k) {
      SCOPED_TRACE(k);
      KyrOrxJournalItem* creation = items[1 + 2 * k];
      KyrOrxJournalItem* deletion = items[2 + 2 * k];
      EXPECT_EQ(creation->GetType(), KyrOrxJournal::Creation);
      ASSERT_EQ(creation->GetLastObjs().Size(), 1);
      EXPECT_EQ(creation->GetLastObjs()[1], InnerEdge(order[k]));
      EXPECT_EQ(deletion->GetType(), KyrOrxJournal::Deletion);
      ASSERT_EQ(deletion->GetFirstObjs().Size(), 1);
      EXPECT_EQ(deletion->GetFirstObjs()[1], InnerEdge(order[k]));
    }
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A face subdivided into three faces of one cube, each touching the others, and a face of
// another cube: the three are reported modified one by one, numbered in the order met (the first
// piece, then its neighbours) or by their tags when asked; the fourth alone without number. An
// edge dimension leaves the subdivision as it is.
TEST_F(KyrTopJournalToolsCleanUpsTest, ReplaceSubdivide_NumbersTheConnectedPiecesAndGroupsTheRest) {
  const std::vector<KyrCell*> pieces = {bodies_.Face(1, 0), bodies_.Face(1, 2), bodies_.Face(1, 4),
                                        bodies_.Face(2, 0)};
  for (size_t i = 0; i < pieces.size(); ++i)
    pieces[i]->GetBoundImplementation()->SetPersistentTag(static_cast<int>(11 + i));
  for (unsigned char byTag : {0, 1}) {
    SCOPED_TRACE(byTag ? "numbered by tag" : "numbered in order");
    KyrOrxJournalList journal(bodies_.Configuration());
    KyrOrxJournalItem* subdivision =
        journal.Report(KyrOrxJournal::Subdivision, Bodies::List({bodies_.Face(0, 0)}),
                       Bodies::List({pieces[0], pieces[1], pieces[2], pieces[3]}));
    KyrTopJournalTools tools(&journal, bodies_.Body(1), nullptr);
    tools.ReplaceSubdivideByModifyPlusInfo(1, byTag);
    ASSERT_TRUE(subdivision->IsActive());
    tools.ReplaceSubdivideByModifyPlusInfo(2, byTag);
    EXPECT_FALSE(subdivision->IsActive());
    const std::vector<KyrOrxJournalItem*> items = Bodies::ActiveItems(journal);
    ASSERT_EQ(items.size(), 4u);
    std::vector<int> numbers;
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(items[i]->GetType(), KyrOrxJournal::Modification);
      ASSERT_EQ(items[i]->GetLastObjs().Size(), 1);
      ASSERT_NE(items[i]->GetAssociatedInfo(), nullptr);
      numbers.push_back(items[i]->GetAssociatedInfo()->GetNumber());
      const int tag = items[i]->GetLastObjs()[1]->GetBoundImplementation()->GetPersistentTag();
      if (byTag) {
        EXPECT_EQ(numbers.back(), tag);
      }
    }
    EXPECT_EQ(items[0]->GetLastObjs()[1], pieces[0]) << "the first piece opens the chain";
    if (!byTag) {
      EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
    }
    EXPECT_EQ(items[3]->GetLastObjs().Size(), 1);
    EXPECT_EQ(items[3]->GetLastObjs()[1], pieces[3]);
    EXPECT_EQ(items[3]->GetAssociatedInfo(), nullptr);
  }
}

// A subdivision that an earlier correction dropped is not replaced: only the active one gives
// numbered modifications, and the dropped one's parent is not brought back.
TEST_F(KyrTopJournalToolsCleanUpsTest, ReplaceSubdivide_ADroppedSubdivisionStaysDropped) {
  KyrOrxJournalList journal(bodies_.Configuration());
  KyrOrxJournalItem* dropped =
      journal.Report(KyrOrxJournal::Subdivision, Bodies::List({bodies_.Face(0, 1)}),
                     Bodies::List({bodies_.Face(1, 0), bodies_.Face(1, 2)}));
  dropped->SetActiveMode(0);
  journal.Report(KyrOrxJournal::Subdivision, Bodies::List({bodies_.Face(0, 0)}),
                 Bodies::List({bodies_.Face(1, 0), bodies_.Face(1, 2)}));
  KyrTopJournalTools tools(&journal, bodies_.Body(1), nullptr);
  tools.ReplaceSubdivideByModifyPlusInfo(2, 0);
  EXPECT_FALSE(dropped->IsActive());
  const std::vector<KyrOrxJournalItem*> items = Bodies::ActiveItems(journal);
  ASSERT_EQ(items.size(), 2u);
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->GetType(), KyrOrxJournal::Modification);
    ASSERT_EQ(items[i]->GetFirstObjs().Size(), 1);
    EXPECT_EQ(items[i]->GetFirstObjs()[1], bodies_.Face(0, 0));
    ASSERT_NE(items[i]->GetAssociatedInfo(), nullptr);
    EXPECT_EQ(items[i]->GetAssociatedInfo()->GetNumber(), static_cast<int>(i) + 1);
  }
}

// The switch "KyrTopJournalTools_NoPersistentTagNumbering" turns the numbering by tag off: with
// the tag flag set, the pieces are numbered 1, 2, 3 along their chain all the same.
TEST_F(KyrTopJournalToolsCleanUpsTest, ReplaceSubdivide_TheSwitchTurnsTheNumberingByTagOff) {
  const std::vector<KyrCell*> pieces = {bodies_.Face(1, 0), bodies_.Face(1, 2), bodies_.Face(1, 4)};
  for (size_t i = 0; i < pieces.size(); ++i)
    pieces[i]->GetBoundImplementation()->SetPersistentTag(static_cast<int>(21 + i));
  ::setenv("KyrTopJournalTools_NoPersistentTagNumbering", "", 1);
  KyrReadOnceHooks::ForgetAll();
  KyrOrxJournalList journal(bodies_.Configuration());
  journal.Report(KyrOrxJournal::Subdivision, Bodies::List({bodies_.Face(0, 0)}),
                 Bodies::List({pieces[0], pieces[1], pieces[2]}));
  KyrTopJournalTools tools(&journal, bodies_.Body(1), nullptr);
  tools.ReplaceSubdivideByModifyPlusInfo(2, 1);
  ::unsetenv("KyrTopJournalTools_NoPersistentTagNumbering");
  KyrReadOnceHooks::ForgetAll();
  std::vector<int> numbers;
  for (KyrOrxJournalItem* item : Bodies::ActiveItems(journal)) {
    ASSERT_NE(item->GetAssociatedInfo(), nullptr);
    numbers.push_back(item->GetAssociatedInfo()->GetNumber());
  }
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
}

// An edge created between the faces z = 0 and y = 0 of the output cube, from nothing, is no
// imprint. Once those two faces are reported as coming from two faces of one input cube, it is:
// it gets the imprint attribute and its creation goes into the imprint journal. A face created
// outside the output is reported deleted.
TEST_F(KyrTopJournalToolsCleanUpsTest, ImprintNewInternalEdges_AnEdgeBetweenFacesOfOneInput) {
  KyrOrxJournalList alone(bodies_.Configuration());
  alone.Report(KyrOrxJournal::Creation, {}, Bodies::List({InnerEdge(1)}));
  KyrTopJournalTools aloneTools(&alone, bodies_.Body(1), nullptr);
  aloneTools.AddInputCopyBody(bodies_.Body(0));
  aloneTools.ImprintNewInternalEdges(nullptr);
  EXPECT_FALSE(KyrTopImprintCellServices::HasImprintAttribut(InnerEdge(1)));
  EXPECT_EQ(alone.GetInternalJournal(), nullptr);

  KyrOrxJournalItem* creation = Report(KyrOrxJournal::Creation, {}, {InnerEdge(1)});
  Report(KyrOrxJournal::Modification, {bodies_.Face(0, 0)}, {bodies_.Face(1, 0)});
  Report(KyrOrxJournal::Modification, {bodies_.Face(0, 2)}, {bodies_.Face(1, 2)});
  Report(KyrOrxJournal::Creation, {}, {bodies_.Face(2, 0)});
  KyrTopJournalTools tools(&bodies_.Journal(), bodies_.Body(1), nullptr);
  tools.AddInputCopyBody(bodies_.Body(0));
  tools.ImprintNewInternalEdges(nullptr);
  EXPECT_TRUE(KyrTopImprintCellServices::HasImprintAttribut(InnerEdge(1)));
  EXPECT_TRUE(creation->IsActive());
  const KyrOrxJournalList* imprints = bodies_.Journal().GetInternalJournal();
  ASSERT_NE(imprints, nullptr);
  const std::vector<KyrOrxJournalItem*> imprinted = Bodies::ActiveItems(*imprints);
  ASSERT_EQ(imprinted.size(), 1u);
  EXPECT_EQ(imprinted[0]->GetType(), KyrOrxJournal::Creation);
  ASSERT_EQ(imprinted[0]->GetLastObjs().Size(), 1);
  EXPECT_EQ(imprinted[0]->GetLastObjs()[1], InnerEdge(1));
  const std::vector<KyrOrxJournalItem*> items = Bodies::ActiveItems(bodies_.Journal());
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[4]->GetType(), KyrOrxJournal::Deletion);
  ASSERT_EQ(items[4]->GetFirstObjs().Size(), 1);
  EXPECT_EQ(items[4]->GetFirstObjs()[1], bodies_.Face(2, 0));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
