// The bridge's connectivity tests on public interfaces: their answers on cells of another
// library whose bounded cells are scripted, the bridge's dispatch to them, the record's internal
// cells of such a cell, and their agreement with the cells' own tests on this library's models.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGMTopUntrivialBridge.h"
#include "KyrGMTopUntrivialConnectivity.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrNonManifoldModels.h"
#include "KyrOrxArrayOfOrientedObjects.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestForeignTopology.h"
#include "KyrTestNonManifoldFinding.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopSensor.h"
#include "KyrVqBody.h"
#include "KyrVqTopology.h"
#include "KyrechAttribute.h"

namespace {

using P = KyrMathPoint;
using Entries = KyrTestForeignTopology::Entries;
using ForeignTopology = KyrTestForeignTopology;

using Finding = KyrTestNonManifoldFinding;

using InterfaceTest = bool (*)(KyrCell*, KyrBody*, unsigned char, KyrechAttribute*&);

/// The answer of `test` on `cell` in `body`; the record's reading into `finding` (empty when
/// none was made), and the record released.
bool Ask(InterfaceTest test, KyrCell* cell, KyrBody* body, unsigned char detectionOnly,
         Finding* finding = nullptr) {
  KyrechAttribute* record = nullptr;
  const bool answer = test(cell, body, detectionOnly, record);
  if (finding) *finding = record ? KyrTestReadNonManifoldFinding(*record) : Finding{-1};
  if (record) record->Release();
  return answer;
}

class KyrGMTopUntrivialBridgeInterfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

 public:
  /// A new topology of another library of type `code`, with the next persistent tag.
  ForeignTopology* Make(unsigned code) {
    return new ForeignTopology(
        &factory_, code, ++tags_,
        KyrOrxTopologyImpl::IsTypeCodeOf(code, KyrOrxTopologyImpl::kCellCode));
  }
  ForeignTopology* Face() { return Make(KyrOrxTopologyImpl::kFaceCode); }
  ForeignTopology* Edge() { return Make(KyrOrxTopologyImpl::kEdgeCode); }
  ForeignTopology* Vertex() { return Make(KyrOrxTopologyImpl::kVertexCode); }
  ForeignTopology* Volume() { return Make(KyrOrxTopologyImpl::kVolumeCode); }
  KyrDomain* Loop() { return Make(KyrOrxTopologyImpl::kLoopCode)->Domain(); }
  KyrDomain* Wire() { return Make(KyrOrxTopologyImpl::kWireCode)->Domain(); }
  KyrDomain* Shell() { return Make(KyrOrxTopologyImpl::kShellCode)->Domain(); }
  /// A face bounding two volumes through two shells.
  ForeignTopology* InternalFace() {
    ForeignTopology* face = Face();
    face->bounded = {{Volume()->Cell(), Shell()}, {Volume()->Cell(), Shell()}};
    return face;
  }

  KyrBody* Body() const { return brep_.BodyItf(); }

 protected:
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  int tags_ = 0;
};

TEST_F(KyrGMTopUntrivialBridgeInterfaceTest, Edge_TheSecondEntryOrALaterOneIsNonTrivial) {
  struct Row {
    const char* name;
    std::function<Entries(KyrGMTopUntrivialBridgeInterfaceTest&)> entries;
    bool answer;
    Finding finding;
  };
  using T = KyrGMTopUntrivialBridgeInterfaceTest;
  const Row rows[] = {
      {"one face",
       [](T& t) {
         return Entries{{t.Face()->Cell(), t.Loop()}};
       },
       false,
       {-1}},
      {"two faces (manifold)",
       [](T& t) {
         return Entries{{t.Face()->Cell(), t.Loop()}, {t.Face()->Cell(), t.Loop()}};
       },
       false,
       {-1}},
      {"one face given twice counts once",
       [](T& t) {
         KyrCell* face = t.Face()->Cell();
         return Entries{{face, t.Loop()}, {face, t.Loop()}};
       },
       false,
       {-1}},
      {"three faces",
       [](T& t) {
         return Entries{{t.Face()->Cell(), t.Loop()},
                        {t.Face()->Cell(), t.Loop()},
                        {t.Face()->Cell(), t.Loop()}};
       },
       true,
       {2, false, false, true, false}},
      // Walked from the last: an entry without domain does not start the walk, and the next
      // two are a manifold pair.
      {"the last entry without domain",
       [](T& t) {
         return Entries{{t.Face()->Cell(), t.Loop()},
                        {t.Face()->Cell(), t.Loop()},
                        {t.Face()->Cell(), nullptr}};
       },
       false,
       {-1}},
      {"three wires",
       [](T& t) {
         return Entries{{t.Volume()->Cell(), t.Wire()},
                        {t.Volume()->Cell(), t.Wire()},
                        {t.Volume()->Cell(), t.Wire()}};
       },
       true,
       {2, false, true, false, false}},
      // Only the cells of the first two entries walked (the last two given) are asked whether
      // they bound two cells.
      {"an internal face among the first two walked",
       [](T& t) {
         return Entries{{t.Face()->Cell(), t.Loop()},
                        {t.InternalFace()->Cell(), t.Loop()},
                        {t.Face()->Cell(), t.Loop()}};
       },
       true,
       {2, true, false, true, false}},
      {"an internal face walked third",
       [](T& t) {
         return Entries{{t.InternalFace()->Cell(), t.Loop()},
                        {t.Face()->Cell(), t.Loop()},
                        {t.Face()->Cell(), t.Loop()}};
       },
       true,
       {2, false, false, true, false}},
  };
  for (const Row& row : rows) {
    ForeignTopology* edge = Edge();
    edge->bounded = row.entries(*this);
    Finding finding;
    EXPECT_EQ(Ask(&KyrGMTopUntrivialBridge::EdgeHasNonTrivialConnectivity, edge->Cell(), Body(), 0,
                  &finding),
              row.answer)
        << row.name;
    EXPECT_EQ(finding, row.finding) << row.name;
    // Detection only: the same answer, no record.
    EXPECT_EQ(Ask(&KyrGMTopUntrivialBridge::EdgeHasNonTrivialConnectivity, edge->Cell(), Body(), 1,
                  &finding),
              row.answer)
        << row.name;
    EXPECT_EQ(finding, Finding{-1}) << row.name;
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrGMTopUntrivialBridgeInterfaceTest, Face_TwoShellsMakeAnInternalFaceInBothModes) {
  KyrDomain* shell = Shell();
  struct Row {
    const char* name;
    Entries entries;
    bool answer;
  };
  const Row rows[] = {
      {"two shells", {{Volume()->Cell(), Shell()}, {Volume()->Cell(), Shell()}}, true},
      {"one shell twice", {{Volume()->Cell(), shell}, {Volume()->Cell(), shell}}, false},
      {"a shell and a loop", {{Volume()->Cell(), Shell()}, {Volume()->Cell(), Loop()}}, false},
      {"a shell and no domain", {{Volume()->Cell(), Shell()}, {Volume()->Cell(), nullptr}}, false},
  };
  for (const Row& row : rows) {
    ForeignTopology* face = Face();
    face->bounded = row.entries;
    Finding full;
    Finding detection;
    EXPECT_EQ(Ask(&KyrGMTopUntrivialBridge::FaceHasNonTrivialConnectivity, face->Cell(), Body(), 0,
                  &full),
              row.answer)
        << row.name;
    EXPECT_EQ(Ask(&KyrGMTopUntrivialBridge::FaceHasNonTrivialConnectivity, face->Cell(), Body(), 1,
                  &detection),
              row.answer)
        << row.name;
    EXPECT_EQ(full, (row.answer ? Finding{2, true} : Finding{-1})) << row.name;
    EXPECT_EQ(detection, (row.answer ? Finding{0, true} : Finding{-1})) << row.name;
  }
}

TEST_F(KyrGMTopUntrivialBridgeInterfaceTest, Vertex_WiresInternalFacesAndFans) {
  // Three wire uses at the vertex; two are not enough.
  auto wireEdge = [&] {
    ForeignTopology* edge = Edge();
    edge->bounded = {{Volume()->Cell(), Wire()}};
    return edge->Cell();
  };
  ForeignTopology* vertex = Vertex();
  vertex->bounded = {{wireEdge(), nullptr}, {wireEdge(), nullptr}};
  Finding finding;
  EXPECT_FALSE(Ask(&KyrGMTopUntrivialBridge::VertexHasNonTrivialConnectivity, vertex->Cell(),
                   Body(), 0, &finding));
  vertex->bounded.push_back({wireEdge(), nullptr});
  ASSERT_TRUE(Ask(&KyrGMTopUntrivialBridge::VertexHasNonTrivialConnectivity, vertex->Cell(), Body(),
                  0, &finding));
  EXPECT_EQ(finding, (Finding{3, false, true, false, false}));

  // Two fans of two faces: the edges e1 (f1, f2) and e2 (f3, f4), and e3 and e4 bounding one face
  // each; one fan when e2 also bounds f2.
  ForeignTopology* f[4] = {Face(), Face(), Face(), Face()};
  ForeignTopology* e[4] = {Edge(), Edge(), Edge(), Edge()};
  e[0]->bounded = {{f[0]->Cell(), Loop()}, {f[1]->Cell(), Loop()}};
  e[1]->bounded = {{f[2]->Cell(), Loop()}, {f[3]->Cell(), Loop()}};
  e[2]->bounded = {{f[0]->Cell(), Loop()}};
  e[3]->bounded = {{f[2]->Cell(), Loop()}};
  ForeignTopology* bowTie = Vertex();
  // An edge given twice (a closed edge, once per side) gives its uses once.
  bowTie->bounded = {{e[0]->Cell(), nullptr},
                     {e[1]->Cell(), nullptr},
                     {e[2]->Cell(), nullptr},
                     {e[3]->Cell(), nullptr},
                     {e[3]->Cell(), nullptr}};
  ASSERT_TRUE(Ask(&KyrGMTopUntrivialBridge::VertexHasNonTrivialConnectivity, bowTie->Cell(), Body(),
                  0, &finding));
  EXPECT_EQ(finding, (Finding{6, false, false, false, true}));
  e[1]->bounded.push_back({f[1]->Cell(), Loop()});
  EXPECT_FALSE(Ask(&KyrGMTopUntrivialBridge::VertexHasNonTrivialConnectivity, bowTie->Cell(),
                   Body(), 0, &finding));

  // An internal face gives every face use, one fan or not.
  e[0]->bounded.push_back({InternalFace()->Cell(), Loop()});
  ASSERT_TRUE(Ask(&KyrGMTopUntrivialBridge::VertexHasNonTrivialConnectivity, bowTie->Cell(), Body(),
                  1, &finding));
  EXPECT_EQ(finding, Finding{-1});
  ASSERT_TRUE(Ask(&KyrGMTopUntrivialBridge::VertexHasNonTrivialConnectivity, bowTie->Cell(), Body(),
                  0, &finding));
  EXPECT_EQ(finding, (Finding{8, true, false, false, false}));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The runs of the face groups come in the order of their edges' tags: eA (f3, f4), eB (f1, f2),
// eC (f2, f3). The first pass reaches f3 and f4, leaves eB aside (none of its faces reached yet)
// and reaches f2 through eC; only a second pass reaches f1 through eB, so the four faces make one
// fan. Without eC nothing joins the two runs: two fans.
TEST_F(KyrGMTopUntrivialBridgeInterfaceTest, Vertex_ARunLeftAsideJoinsTheFanOnALaterPass) {
  ForeignTopology* f[4] = {Face(), Face(), Face(), Face()};
  ForeignTopology* eA = Edge();
  ForeignTopology* eB = Edge();
  ForeignTopology* eC = Edge();
  eA->bounded = {{f[2]->Cell(), Loop()}, {f[3]->Cell(), Loop()}};
  eB->bounded = {{f[0]->Cell(), Loop()}, {f[1]->Cell(), Loop()}};
  eC->bounded = {{f[1]->Cell(), Loop()}, {f[2]->Cell(), Loop()}};
  ForeignTopology* vertex = Vertex();
  vertex->bounded = {{eA->Cell(), nullptr}, {eB->Cell(), nullptr}, {eC->Cell(), nullptr}};
  Finding finding;
  EXPECT_FALSE(Ask(&KyrGMTopUntrivialBridge::VertexHasNonTrivialConnectivity, vertex->Cell(),
                   Body(), 0, &finding));
  vertex->bounded.pop_back();
  ASSERT_TRUE(Ask(&KyrGMTopUntrivialBridge::VertexHasNonTrivialConnectivity, vertex->Cell(), Body(),
                  0, &finding));
  EXPECT_EQ(finding, (Finding{4, false, false, false, true}));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrGMTopUntrivialBridgeInterfaceTest, CompareGroupsByTags_TagsThenLengthsAndUntaggedIsNull) {
  KyrCell* a = Face()->Cell();  // tag 1
  KyrCell* b = Face()->Cell();  // tag 2
  auto group = [](std::initializer_list<KyrIOrxObject*> objects) {
    KyrOrxArrayOfOrientedObjects g;
    for (KyrIOrxObject* object : objects) g.Append(object, 1);
    return g;
  };
  struct Row {
    const char* name;
    KyrOrxArrayOfOrientedObjects x, y;
    int order;
  };
  Row rows[] = {{"smaller tag first", group({a, b}), group({b, a}), -1},
                {"larger tag after", group({b}), group({a, b}), 1},
                {"equal groups", group({a, b}), group({a, b}), 0},
                {"a prefix first", group({a}), group({a, b}), -1},
                {"the longer after", group({a, b}), group({a}), 1}};
  for (Row& row : rows)
    EXPECT_EQ(KyrGMTopUntrivialBridge::CompareGroupsByTags(&row.x, &row.y), row.order) << row.name;
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  ForeignTopology* untagged = Face();
  untagged->SetPersistentTag(0);
  KyrOrxArrayOfOrientedObjects first = group({a, untagged->Cell()});
  KyrOrxArrayOfOrientedObjects second = group({a, b});
  EXPECT_EQ(KyrGMTopUntrivialBridge::CompareGroupsByTags(&first, &second), 0);
  EXPECT_EQ(KyrGMTopUntrivialBridge::CompareGroupsByTags(nullptr, &second), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

TEST_F(KyrGMTopUntrivialBridgeInterfaceTest, Bridge_RecordsCellsOfAnotherLibraryByTheirType) {
  KyrGMTopUntrivialBridge bridge;
  ForeignTopology* edge = Edge();
  ForeignTopology* internal = InternalFace();
  edge->bounded = {{Face()->Cell(), Loop()}, {internal->Cell(), Loop()}, {Face()->Cell(), Loop()}};
  KyrTopUntrivialConnectivity* record = nullptr;
  ASSERT_TRUE(bridge.HasNonTrivialConnectivity(Body(), edge->Cell(), record, 0));
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->HasRole(KyrTopSensor_InternalFace()));
  EXPECT_TRUE(record->HasRole(KyrTopSensor_MoreThanTwoLoops()));
  // Not one of this library's topologies: the record is not attached to it.
  EXPECT_FALSE(record->IsValid());
  EXPECT_FALSE(record->IsInternal());
  // Its internal cells: the first face it bounds that lies in two shells.
  KyrListPtrKyrCell cells;
  ASSERT_TRUE(record->GetBoundedInternalCells(cells));
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], internal->Cell());
  record->Release();

  ForeignTopology* manifold = Edge();
  manifold->bounded = {{Face()->Cell(), Loop()}, {Face()->Cell(), Loop()}};
  auto* direct = new KyrGMTopUntrivialConnectivity(Body(), manifold->Cell(), nullptr);
  cells.Append(nullptr);
  EXPECT_FALSE(direct->GetBoundedInternalCells(cells));
  EXPECT_EQ(cells.Size(), 0);
  direct->Release();

  ForeignTopology* face = InternalFace();
  ASSERT_TRUE(bridge.HasNonTrivialConnectivity(Body(), face->Cell(), record, 1));
  EXPECT_TRUE(record->HasRole(KyrTopSensor_InternalFace()));
  record->Release();

  // A cell interface on a topology of another type (here a shell) has no test.
  auto* shell = new ForeignTopology(&factory_, KyrOrxTopologyImpl::kShellCode, ++tags_, true);
  shell->bounded = {{Volume()->Cell(), Shell()}, {Volume()->Cell(), Shell()}};
  EXPECT_FALSE(bridge.HasNonTrivialConnectivity(Body(), shell->Cell(), record, 0));
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrGMTopUntrivialBridgeInterfaceTest, NullCellOrBody_AnswersFalseWithoutRecord) {
  const InterfaceTest tests[] = {&KyrGMTopUntrivialBridge::EdgeHasNonTrivialConnectivity,
                                 &KyrGMTopUntrivialBridge::FaceHasNonTrivialConnectivity,
                                 &KyrGMTopUntrivialBridge::VertexHasNonTrivialConnectivity};
  KyrCell* face = InternalFace()->Cell();
  for (InterfaceTest test : tests) {
    Finding finding;
    EXPECT_FALSE(Ask(test, nullptr, Body(), 0, &finding));
    EXPECT_EQ(finding, Finding{-1});
    EXPECT_FALSE(Ask(test, face, nullptr, 0, &finding));
    EXPECT_EQ(finding, Finding{-1});
  }
  EXPECT_EQ(KyrGMTopUntrivialBridge::CreateBoundedCellsIterator(nullptr, Body()), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

/// The models of this library on which the interface tests and the cells' own tests agree.
struct ModelRow {
  const char* name;
  std::function<void(KyrTestBrep&)> make;
};

void PrintTo(const ModelRow& row, std::ostream* os) { *os << row.name; }

class KyrGMTopUntrivialBridgeAgreementTest : public ::testing::TestWithParam<ModelRow> {};

TEST_P(KyrGMTopUntrivialBridgeAgreementTest, InterfaceTestsAnswerAsTheCellsOwnTests) {
  KyrOrxnullHooks::Reset();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  GetParam().make(brep);
  KyrNonManifoldModels::TagAll(brep.Body());
  KyrBody* body = brep.BodyItf();
  const InterfaceTest tests[] = {&KyrGMTopUntrivialBridge::VertexHasNonTrivialConnectivity,
                                 &KyrGMTopUntrivialBridge::EdgeHasNonTrivialConnectivity,
                                 &KyrGMTopUntrivialBridge::FaceHasNonTrivialConnectivity};
  int nonTrivial = 0;
  for (short dimension : {0, 1, 2}) {
    KyrListPtrKyrCell cells;
    brep.Body()->GetAllCells(cells, dimension);
    for (KyrCell* cell : cells) {
      KyrVqTopology* vq = KyrOrxTopologyImpl::GetImplementVqTopology(cell);
      KyrechAttribute* own = nullptr;
      const bool expected = vq->_HasNonTrivialConnectivity(0, own);
      Finding finding;
      EXPECT_EQ(Ask(tests[dimension], cell, body, 0, &finding), expected)
          << "dimension " << dimension << ", tag " << vq->GetPersistentTag();
      if (own) {
        ++nonTrivial;
        const Finding ownFinding = KyrTestReadNonManifoldFinding(*own);
        if (dimension == 1) {
          // The interface test records the first two uses only; the first two faces of an edge
          // of these models come from the first volume's shell, one of them the shared face.
          EXPECT_EQ(finding, (Finding{2, true, false, true, false}));
        } else {
          EXPECT_EQ(finding, ownFinding) << "dimension " << dimension;
        }
        own->Release();
      }
    }
  }
  EXPECT_EQ(nonTrivial > 0, std::string(GetParam().name) != "closed cube");
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Models, KyrGMTopUntrivialBridgeAgreementTest,
    ::testing::Values(ModelRow{"closed cube", [](KyrTestBrep& b) { b.MakeClosedCube(); }},
                      ModelRow{"two cubes", [](KyrTestBrep& b) { b.MakeTwoCubes(); }},
                      ModelRow{"cubes touching at a vertex",
                               [](KyrTestBrep& b) {
                                 KyrNonManifoldModels::MakeCubesTouchingAtVertex(b);
                               }}),
    [](const ::testing::TestParamInfo<ModelRow>& info) {
      std::string name = info.param.name;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

}  // namespace
