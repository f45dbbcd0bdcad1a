// The attribute propagation engine: its static services, and runs on small bodies with
// hand-made journals of cells (an edge that was a hidden seam, old imprint edges absorbed into
// one or subdivided, the vertices of a wire).

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrPropagateTestSupport.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopData.h"
#include "KyrTopHiddenSeamCellDecorator.h"
#include "KyrTopHiddenSeamCellQuery.h"
#include "KyrTopImprintAttributeServices.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopOperator.h"
#include "KyrTopOrxAttributeLabel.h"
#include "KyrTopOrxAttributePropagatorEngine.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using KyrPropagateTest::Itf;
using KyrPropagateTest::NotedOperator;
using KyrPropagateTest::NotingTracker;
using Engine = KyrTopOrxAttributePropagatorEngine;

namespace {
const KyrMathPoint kOrigin(0, 0, 0);
const KyrMathVector kU(1, 0, 0);
const KyrMathVector kV(0, 1, 0);
using Corners = std::vector<std::pair<double, double>>;

// Faces on one plane object z = 0, gathered in one open shell of the fixture's body.
std::vector<KyrVqFace*> PlanarShell(KyrGeoFactory& factory, KyrTestBrep& brep,
                                    std::initializer_list<Corners> faces) {
  // All faces of one call lie on the same plane object, so neighbours such as the two halves in
  // the seam test differ only in their outlines. A corner pair (x, y) is measured along kU and kV
  // from kOrigin: (2, 1) stands for the point (2, 1, 0).
  KyrPlane* plane = factory.CreatePlane(kOrigin, kU, kV);
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  std::vector<KyrVqFace*> made;
  for (const Corners& corners : faces) {
    made.push_back(brep.MakeFaceOnPlane(plane, kOrigin, kU, kV, {corners}));
    shell->AddCellImpl(made.back(), 1);
  }
  // The shell joins the body's domains only after the loop has given it its faces. Callers then
  // look cells up by position through the same fixture, and the returned vector keeps the faces in
  // the order of the corner lists.
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  return made;
}

// Journal reports take lists of KyrIOrxObject, while the engine's static services take lists of
// cells; hence this helper and List below, which differ only in the list type they fill.
KyrListPtrKyrIOrxObject Objects(std::initializer_list<KyrCell*> cells) {
  KyrListPtrKyrIOrxObject out;
  for (KyrCell* cell : cells) out.Append(cell);
  return out;
}

KyrListPtrKyrCell List(std::initializer_list<KyrCell*> cells) {
  KyrListPtrKyrCell out;
  for (KyrCell* cell : cells) out.Append(cell);
  return out;
}

class KyrTopOrxAttributePropagatorEngineTest : public ::testing::Test {
 protected:
  // The configuration comes first because the journal is built on it. The null hooks are reset so
  // that a test can expect an exact count of its own null arguments.
  void SetUp() override {
    configuration_ = new KyrSoftwareConfiguration();
    journal_ = std::make_unique<KyrOrxJournalList>(configuration_);
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  // The reverse order of SetUp: the journal goes before the configuration it was constructed with
  // is released.
  void TearDown() override {
    journal_.reset();
    configuration_->Release();
  }
  // The engine from the input to the output fixture through the journal, for `labels`.
  std::unique_ptr<Engine> MakeEngine(int labels) {
    // The lists carry plain pointers. The fixture stays the owner of the bodies and of the
    // journal, so the engine must not outlive the test body that holds it; the caller owns the
    // engine through the returned pointer.
    KyrListPtrKyrBody inputs;
    inputs.Append(input_.BodyItf());
    KyrListPtrKyrBody outputs;
    outputs.Append(output_.BodyItf());
    KyrListPtrKyrOrxJournal journals;
    journals.Append(journal_.get());
    return std::unique_ptr<Engine>(Engine::CreateKyrTopOrxAttributePropagatorEngine(
        configuration_, inputs, outputs, journals, labels));
  }
  // The items of the imprint journal (the internal journal of the journal of cells).
  std::vector<KyrOrxJournalItem*> ImprintItems() {
    std::vector<KyrOrxJournalItem*> items;
    // Without an internal journal the vector stays empty, so a run that recorded nothing shows up
    // as a wrong item count and not as a null access.
    if (KyrOrxJournalList* internal = journal_->GetInternalJournal()) internal->CollectItems(items);
    return items;
  }

  // Members are initialised in the order of their declaration, and both fixtures take factory_ in
  // their initialisers: it has to stay above them. It is also destroyed after them.
  KyrGeoFactory factory_;
  KyrTestBrep input_{factory_};
  KyrTestBrep output_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrOrxJournalList> journal_;
};

// ---- static services ----------------------------------------------------------------------

struct ItemTypeCase {
  // One row of the table: the dimensions say which cells to take (0 a vertex, 1 an edge, 2 a
  // face), and type is the expected answer, with 0 where the combination gives no item type.
  const char* name;
  std::vector<int> olds;  // dimensions of the old cells
  std::vector<int> news;  // dimensions of the new cells
  int type;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ItemTypeCase; failures then show the row's name.
void PrintTo(const ItemTypeCase& c, std::ostream* os) { *os << c.name; }

class KyrTopOrxAttributeImprintItemTest : public ::testing::TestWithParam<ItemTypeCase> {};

// Cells of each dimension taken from the unit cube.
TEST_P(KyrTopOrxAttributeImprintItemTest, ItemTypeFromOldAndNewCells) {
  KyrGeoFactory factory;
  KyrTestBrep cube(factory);
  KyrTestBrep::Solid solid = cube.MakeClosedCube();
  const KyrMathPoint corners[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  // One counter per dimension, shared by the old and the new cells, so that no cell lands on both
  // sides. TwoEdgesIntoTwo takes edges 0 and 1 as old and 2 and 3 as new; edge 3 runs from corner
  // 3 to corner (3 + 1) % 4 = 0.
  int used[3] = {0, 0, 0};
  // The edges run round the bottom square: the fourth closes it back to the first corner.
  auto cellOf = [&](int dimension) -> KyrCell* {
    const int i = used[dimension]++;
    // ADD_FAILURE reports but does not return. The modulo below keeps the index within the four
    // corners even then, at the price of handing out a cell a second time.
    if (dimension < 2 && i >= 4) ADD_FAILURE() << "more cells than the bottom square holds";
    if (dimension == 0) return Itf(cube.Vertex(corners[i % 4]));
    if (dimension == 1) return Itf(cube.Edge(corners[i % 4], corners[(i + 1) % 4]));
    return Itf(solid.faces[static_cast<std::size_t>(i)]);
  };
  KyrListPtrKyrCell olds;
  KyrListPtrKyrCell news;
  for (int d : GetParam().olds) olds.Append(cellOf(d));
  for (int d : GetParam().news) news.Append(cellOf(d));
  EXPECT_EQ(Engine::GetImprintItemType(olds, news), GetParam().type);
}

// The rows fix the rule. With cells of one dimension the number of new cells decides first: two
// new edges give a subdivision from one old edge and from two alike, while a single new edge is a
// modification of one old edge or an absorption of two. Faces that give one edge create it, but a
// face that gives two edges has no type, and neither have new cells of mixed dimensions or an
// empty old list.
INSTANTIATE_TEST_SUITE_P(
    Table, KyrTopOrxAttributeImprintItemTest,
    ::testing::Values(ItemTypeCase{"OneEdgeIntoOne", {1}, {1}, KyrOrxJournal::Modification},
                      ItemTypeCase{"TwoEdgesIntoOne", {1, 1}, {1}, KyrOrxJournal::Absorption},
                      ItemTypeCase{"OneEdgeIntoTwo", {1}, {1, 1}, KyrOrxJournal::Subdivision},
                      ItemTypeCase{"TwoEdgesIntoTwo", {1, 1}, {1, 1}, KyrOrxJournal::Subdivision},
                      ItemTypeCase{"FaceIntoOneEdge", {2}, {1}, KyrOrxJournal::Creation},
                      ItemTypeCase{"TwoFacesIntoOneEdge", {2, 2}, {1}, KyrOrxJournal::Creation},
                      ItemTypeCase{"FaceIntoTwoEdges", {2}, {1, 1}, 0},
                      ItemTypeCase{"MixedNewCells", {1}, {1, 0}, 0},
                      ItemTypeCase{"NoOldCell", {}, {1}, 0}),
    [](const ::testing::TestParamInfo<ItemTypeCase>& info) { return info.param.name; });

TEST_F(KyrTopOrxAttributePropagatorEngineTest, CommonCells_OfAdjacentOppositeAndSingleFaces) {
  KyrTestBrep::Solid solid = input_.MakeClosedCube();
  KyrCell* bottom = Itf(solid.faces[0]);
  KyrCell* top = Itf(solid.faces[1]);
  KyrCell* front = Itf(solid.faces[2]);
  KyrListPtrKyrCell edges;
  // The bottom z = 0 and the front y = 0 meet in the edge along x. The KYR lists count from 1, so
  // edges[1] is the first and only entry.
  EXPECT_EQ(Engine::GetCommonEdgesOfFaces(List({bottom, front}), edges), 0);
  ASSERT_EQ(edges.Size(), 1);
  EXPECT_EQ(edges[1], Itf(input_.Edge({0, 0, 0}, {1, 0, 0})));
  // Emptied so that the size check after the next call speaks of that call alone.
  edges.RemoveAll();
  // Opposite faces are a valid question with an empty answer: the status is still 0. The single
  // face below answers the same, its own edges not counting as common ones.
  EXPECT_EQ(Engine::GetCommonEdgesOfFaces(List({bottom, top}), edges), 0);
  EXPECT_EQ(edges.Size(), 0);
  EXPECT_EQ(Engine::GetCommonEdgesOfFaces(List({bottom}), edges), 0);
  EXPECT_EQ(edges.Size(), 0);
  // An empty list and a list holding a null cell are refused with kFailure, which callers can tell
  // from the status 0 of faces that merely share nothing.
  EXPECT_EQ(Engine::GetCommonEdgesOfFaces(KyrListPtrKyrCell(), edges), Engine::kFailure);
  EXPECT_EQ(Engine::GetCommonEdgesOfFaces(List({bottom, nullptr}), edges), Engine::kFailure);

  KyrListPtrKyrCell vertices;
  EXPECT_EQ(Engine::GetCommonVertices(Itf(input_.Edge({0, 0, 0}, {1, 0, 0})),
                                      Itf(input_.Edge({0, 0, 0}, {0, 1, 0})), vertices),
            0);
  ASSERT_EQ(vertices.Size(), 1);
  EXPECT_EQ(vertices[1], Itf(input_.Vertex({0, 0, 0})));
  // A face in place of an edge is refused, although the edge bounds that very face and shares both
  // its vertices.
  EXPECT_EQ(Engine::GetCommonVertices(bottom, Itf(input_.Edge({0, 0, 0}, {1, 0, 0})), vertices),
            Engine::kFailure);
}

TEST_F(KyrTopOrxAttributePropagatorEngineTest, DimensionOfBodies_SolidWireAndEmpty) {
  input_.MakeClosedCube();
  output_.MakeWire();
  KyrTestBrep empty(factory_);
  std::unique_ptr<Engine> engine = MakeEngine(KyrTopOrxAttributeLabel_All);
  ASSERT_NE(engine, nullptr);
  // The answer follows the cells the body holds: 3 for the closed cube, 1 for the wire, 0 for a
  // body without cells. A null body gives -1, so it cannot be taken for an empty one.
  EXPECT_EQ(engine->GetDimBody(input_.BodyItf()), 3);
  EXPECT_EQ(engine->GetDimBody(output_.BodyItf()), 1);
  EXPECT_EQ(engine->GetDimBody(empty.BodyItf()), 0);
  EXPECT_EQ(engine->GetDimBody(nullptr), -1);
  // SetUp cleared the count, so the one entry belongs to the null body; the three real bodies and
  // the engine's creation add none.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// A plain factory handles hidden seams only; an imprinted edge adds the imprint, the mark of
// older imprints adds theirs.
TEST_F(KyrTopOrxAttributePropagatorEngineTest, HandledLabels_FollowWhatTheFactoryHolds) {
  EXPECT_EQ(Engine::GetHandledOrxAttributes(nullptr), 0);
  EXPECT_EQ(Engine::GetHandledOrxAttributes(&factory_), KyrTopOrxAttributeLabel_HiddenSeam);
  // The wire alone would not change the answer; it is the imprint set on one of its edges in the
  // next statement that adds the label.
  input_.MakeWire();
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(Itf(input_.Edge({0, 0, 0}, {1, 0, 0}))), 0);
  EXPECT_EQ(Engine::GetHandledOrxAttributes(&factory_),
            KyrTopOrxAttributeLabel_HiddenSeam | KyrTopOrxAttributeLabel_Imprint);
  KyrTopImprintAttributeServices::SetHasOldImprintAttribute(&factory_);
  EXPECT_EQ(Engine::GetHandledOrxAttributes(&factory_), KyrTopOrxAttributeLabel_All);
  // The two arguments are not interchangeable: the same factory, now handling every label, gives
  // false in first place with null in second, and true the other way round.
  EXPECT_FALSE(Engine::IsActive(&factory_, nullptr));
  EXPECT_TRUE(Engine::IsActive(nullptr, &factory_));
}

TEST_F(KyrTopOrxAttributePropagatorEngineTest, CreationWithoutConfiguration_AnswersNull) {
  KyrListPtrKyrBody bodies;
  KyrListPtrKyrOrxJournal journals;
  // Creation fails with a null pointer and one noted null argument, so callers have to test the
  // result before they use it.
  EXPECT_EQ(Engine::CreateKyrTopOrxAttributePropagatorEngine(nullptr, bodies, bodies, journals,
                                                             KyrTopOrxAttributeLabel_All),
            nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// ---- runs ---------------------------------------------------------------------------------

// An output body without journal keeps its cells untouched.
TEST_F(KyrTopOrxAttributePropagatorEngineTest, OutputWithoutJournal_RunsAndTouchesNothing) {
  input_.MakeWire();
  output_.MakeWire();
  // The input must carry an imprint, or the final check would hold even if the engine copied
  // attributes without being told of any link between the bodies.
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(Itf(input_.Edge({0, 0, 0}, {1, 0, 0}))), 0);
  // MakeEngine would pass the fixture's journal; the lists are built here so that the engine gets
  // none.
  KyrListPtrKyrBody inputs;
  inputs.Append(input_.BodyItf());
  KyrListPtrKyrBody outputs;
  outputs.Append(output_.BodyItf());
  KyrListPtrKyrOrxJournal none;
  std::unique_ptr<Engine> engine(Engine::CreateKyrTopOrxAttributePropagatorEngine(
      configuration_, inputs, outputs, none, KyrTopOrxAttributeLabel_All));
  // Starts at a value other than success, so that the check for 0 can only pass on what Run
  // returned.
  long status = -1;
  KYR_PROPAGATE_RUN_OR_SKIP(status = engine->Run());
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(KyrTopImprintCellServices::HasImprintAttribut(output_.BodyItf()));
}

// An input edge that was a hidden seam between the two halves of a planar face stays one on the
// edge it became, between the halves it became.
TEST_F(KyrTopOrxAttributePropagatorEngineTest, HiddenSeamEdgeModified_StaysAHiddenSeam) {
  // The two squares share the side from (1, 0) to (1, 1), which becomes the one edge looked up
  // below as the seam in the input and as its image in the output.
  const Corners left = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Corners right = {{1, 0}, {2, 0}, {2, 1}, {1, 1}};
  std::vector<KyrVqFace*> in = PlanarShell(factory_, input_, {left, right});
  std::vector<KyrVqFace*> out = PlanarShell(factory_, output_, {left, right});
  KyrCell* seam = Itf(input_.Edge({1, 0, 0}, {1, 1, 0}));
  KyrCell* image = Itf(output_.Edge({1, 0, 0}, {1, 1, 0}));
  bool recorded = false;
  // A hidden seam is recorded together with the two faces it lies between, so the input has to be
  // marked while its own faces are at hand and before the engine runs.
  KYR_PROPAGATE_RUN_OR_SKIP(recorded = KyrTopHiddenSeamCellDecorator::SetHiddenSeamCell(
                                seam, Itf(in[0]), Itf(in[1]), configuration_));
  ASSERT_TRUE(recorded);
  journal_->Report(KyrOrxJournal::Modification, Objects({seam}), Objects({image}));
  // The faces are reported as well as the edge, since the seam of the output has to name output
  // faces and the journal is what links each half to its successor.
  journal_->Report(KyrOrxJournal::Modification, Objects({Itf(in[0])}), Objects({Itf(out[0])}));
  journal_->Report(KyrOrxJournal::Modification, Objects({Itf(in[1])}), Objects({Itf(out[1])}));
  std::unique_ptr<Engine> engine = MakeEngine(KyrTopOrxAttributeLabel_HiddenSeam);
  long status = -1;
  KYR_PROPAGATE_RUN_OR_SKIP(status = engine->Run());
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(KyrTopHiddenSeamCellQuery::IsHiddenSeamCell(output_.BodyItf(), image));
  KyrListPtrKyrCell first;
  KyrListPtrKyrCell second;
  KyrTopHiddenSeamCellDecorator::GetIncidCellsOfHiddenSeamCell(output_.BodyItf(), image, first,
                                                               second);
  ASSERT_EQ(first.Size(), 1);
  // Either face may come first, so both pairings are accepted; what must hold is that the two
  // sides are the two different output halves.
  EXPECT_TRUE((first[1] == Itf(out[0]) && second[1] == Itf(out[1])) ||
              (first[1] == Itf(out[1]) && second[1] == Itf(out[0])));
}

// Two imprint edges along y = 0 between the faces below and above, and one edge where they were.
struct ImprintRow {
  const char* name;
  bool twoOld;  // the input has the two edges, the output the long one; else the other way
  int type;
};

void PrintTo(const ImprintRow& r, std::ostream* os) { *os << r.name; }

// Takes its journal, fixtures and MakeEngine from the engine fixture and adds only the parameter.
class KyrTopOrxAttributeImprintRunTest : public KyrTopOrxAttributePropagatorEngineTest,
                                         public ::testing::WithParamInterface<ImprintRow> {};

TEST_P(KyrTopOrxAttributeImprintRunTest, OldImprintEdges_GiveOneImprintItem) {
  // The extra corner (1, 0) lies in the middle of the straight side along y = 0. It makes that
  // side two edges, 0 to 1 and 1 to 2, in both split faces, where the plain outlines below have
  // one edge from 0 to 2.
  const Corners lowSplit = {{0, -1}, {2, -1}, {2, 0}, {1, 0}, {0, 0}};
  const Corners highSplit = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}};
  const Corners low = {{0, -1}, {2, -1}, {2, 0}, {0, 0}};
  const Corners high = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
  // The references swap the roles of the two fixtures, so one body of code serves both directions.
  KyrTestBrep& split = GetParam().twoOld ? input_ : output_;
  KyrTestBrep& whole = GetParam().twoOld ? output_ : input_;
  PlanarShell(factory_, split, {lowSplit, highSplit});
  PlanarShell(factory_, whole, {low, high});
  KyrCell* a1 = Itf(split.Edge({0, 0, 0}, {1, 0, 0}));
  KyrCell* a2 = Itf(split.Edge({1, 0, 0}, {2, 0, 0}));
  KyrCell* b = Itf(whole.Edge({0, 0, 0}, {2, 0, 0}));
  KyrListPtrKyrCell olds = GetParam().twoOld ? List({a1, a2}) : List({b});
  KyrListPtrKyrCell news = GetParam().twoOld ? List({b}) : List({a1, a2});
  // Only the old edges are marked; an imprint found on the new ones after the run was therefore
  // put there by the engine.
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(olds), 0);
  KyrListPtrKyrIOrxObject firsts;
  for (KyrCell* c : olds) firsts.Append(c);
  KyrListPtrKyrIOrxObject lasts;
  for (KyrCell* c : news) lasts.Append(c);
  journal_->Report(GetParam().type, firsts, lasts);
  std::unique_ptr<Engine> engine = MakeEngine(KyrTopOrxAttributeLabel_Imprint);
  long status = -1;
  KYR_PROPAGATE_RUN_OR_SKIP(status = engine->Run());
  EXPECT_EQ(status, 0);
  for (KyrCell* c : news) EXPECT_TRUE(KyrTopImprintCellServices::HasImprintAttribut(c));
  std::vector<KyrOrxJournalItem*> items = ImprintItems();
  // One item for the whole group, not one for each edge: TwoIntoOne expects a single absorption
  // with two first objects and one last, OneIntoTwo a single subdivision with one first and two
  // last.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->GetType(), GetParam().type);
  EXPECT_EQ(items[0]->GetFirstObjs().Size(), olds.Size());
  EXPECT_EQ(items[0]->GetLastObjs().Size(), news.Size());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopOrxAttributeImprintRunTest,
    ::testing::Values(ImprintRow{"TwoIntoOne", true, KyrOrxJournal::Absorption},
                      ImprintRow{"OneIntoTwo", false, KyrOrxJournal::Subdivision}),
    [](const ::testing::TestParamInfo<ImprintRow>& info) { return info.param.name; });

// The journal names a vertex and an edge of the output wire: only the edge is examined.
TEST_F(KyrTopOrxAttributePropagatorEngineTest, WireOutput_ItsVerticesAreNeverExamined) {
  input_.MakeWire();
  output_.MakeWire();
  // This vertex is an end of the edge below, and both are reported alike, so a difference in what
  // gets asked comes from the kind of cell and not from the journal.
  KyrCell* vertex = Itf(output_.Vertex({1, 0, 0}));
  KyrCell* edge = Itf(output_.Edge({0, 0, 0}, {1, 0, 0}));
  journal_->Report(KyrOrxJournal::Modification, Objects({Itf(input_.Vertex({1, 0, 0}))}),
                   Objects({vertex}));
  journal_->Report(KyrOrxJournal::Modification, Objects({Itf(input_.Edge({0, 0, 0}, {1, 0, 0}))}),
                   Objects({edge}));
  KyrTopData data(configuration_);
  // This engine is created from an operator and not from lists, so bodies and journals are handed
  // over by the setters before Run. Operator and data are declared ahead of the engine and thus
  // destroyed after it.
  NotedOperator op(&factory_, data, output_.BodyItf(), journal_.get());
  std::unique_ptr<Engine> engine(
      Engine::CreateKyrTopOrxAttributePropagatorEngine(&op, KyrTopOrxAttributeLabel_HiddenSeam));
  KyrListPtrKyrBody inputs;
  inputs.Append(input_.BodyItf());
  KyrListPtrKyrBody outputs;
  outputs.Append(output_.BodyItf());
  KyrListPtrKyrOrxJournal journals;
  journals.Append(journal_.get());
  engine->SetInputBodies(inputs);
  engine->SetOutputBodies(outputs);
  engine->SetListOfOrxJounal(journals);
  // The list is static and outlives a single test, so entries of an earlier run have to go first.
  NotingTracker::asked.RemoveAll();
  long status = -1;
  KYR_PROPAGATE_RUN_OR_SKIP(status = engine->Run());
  EXPECT_EQ(status, 0);
  // The edge has to be found, or the absence of the vertex would prove nothing: a run that asked
  // no questions at all would satisfy the second check too.
  EXPECT_TRUE(NotingTracker::asked.Locate(edge));
  EXPECT_FALSE(NotingTracker::asked.Locate(vertex));
}
}  // namespace
