// Body utilities on the cube, the two cubes sharing a face, an open shell and wires: the
// classification by domain dimensions, counts, gathering, and the bodies built from parts.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeHashTable.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRawColl.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVertexHashTable.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoTestInternalData.h"
#include "live/KyrCellManifoldGroupLayer.h"

namespace {

using kyr_test::ThrowsInternalData;

// Checks the body utilities on small models whose domains, faces and edges can be counted by hand.
// Make builds a model through the test brep, the utilities get its interface body, and Itf turns
// the brep's implementation faces into the interface faces that the utilities take and return. The
// project's lists count from 1 while the std vectors and plain arrays of expected values count
// from 0, so indices are often shifted by one. Null input is answered differently from one utility
// to the next, by a throw, a null, a false or a skipped entry, and the tests pin down which.
KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

// The models of the table; each is made in a fresh fixture.
enum class Model { Empty, Cube, TwoCubes, OpenShell, Wire, CubeAndWire, ShellAndWire, CubeAndTwoWires };

// Labels a table row in failure messages. The switch has no default, so a compiler can warn when a
// new model lacks a name; the return after it serves values outside the enumeration.
const char* Name(Model m) {
  switch (m) {
    case Model::Empty: return "no domain";
    case Model::Cube: return "cube";
    case Model::TwoCubes: return "two cubes in one lump";
    case Model::OpenShell: return "open shell";
    case Model::Wire: return "wire";
    case Model::CubeAndWire: return "cube and wire";
    case Model::ShellAndWire: return "open shell and wire";
    case Model::CubeAndTwoWires: return "cube and two wires";
  }
  return "?";
}

// Adds the model's domains to a brep in a fixed order. The tests on domains rely on that order as
// well as on the counts.
void Make(KyrTestBrep& brep, Model m) {
  switch (m) {
    case Model::Empty: break;
    case Model::Cube: brep.MakeClosedCube(); break;
    case Model::TwoCubes: brep.MakeTwoCubes(); break;
    case Model::OpenShell: brep.MakeOpenShell(); break;
    case Model::Wire: brep.MakeWire(); break;
    case Model::CubeAndWire:
      // The box comes first, which makes it domain 1 and the wire domain 2, as the explosion test
      // expects. Box and wire share no cell: the gathering test counts 12 + 3 edges and 8 + 4
      // vertices.
      brep.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
      brep.MakeWire();
      break;
    case Model::ShellAndWire:
      brep.MakeOpenShell();
      brep.MakeWire();
      break;
    case Model::CubeAndTwoWires:
      brep.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
      // Two calls make two separate domains of dimension 1, so this model expects counts of 0, 2,
      // 0, 1.
      brep.MakeWire();
      brep.MakeWire();
      break;
  }
}

class KyrtfoBodyUtilTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrGeoFactory factory_;
};

TEST_F(KyrtfoBodyUtilTest, ClassificationByDomainDimensions) {
  struct Row {
    Model model;
    bool volumic, surfacic, lineic, mixed, mixedWithLineic, nonManifold, closed, empty;
    // Both are -1 for a body without domains.
    int lowest, highest;
    // Kept apart from lowest because the two utilities disagree on an empty body:
    // GetBodyLowDimension answers 3 where GetBodyDimensions gives -1.
    short low;
    std::vector<int> counts;  // domains of dimension 0, 1, 2, 3
  };
  // A body of mixed dimensions is neither volumic, surfacic nor lineic, and isn't closed even when
  // one of its domains is a cube. The two cubes form a single lump, so their domain counts equal
  // those of one cube and just the non-manifold flag tells them apart.
  const std::vector<Row> rows = {
      {Model::Empty, false, false, false, false, false, false, false, true, -1, -1, 3, {0, 0, 0, 0}},
      {Model::Cube, true, false, false, false, false, false, true, false, 3, 3, 3, {0, 0, 0, 1}},
      {Model::TwoCubes, true, false, false, false, false, true, true, false, 3, 3, 3, {0, 0, 0, 1}},
      {Model::OpenShell, false, true, false, false, false, false, false, false, 2, 2, 2, {0, 0, 1, 0}},
      {Model::Wire, false, false, true, false, false, false, false, false, 1, 1, 1, {0, 1, 0, 0}},
      {Model::CubeAndWire, false, false, false, true, true, false, false, false, 1, 3, 1, {0, 1, 0, 1}},
      {Model::ShellAndWire, false, false, false, true, true, false, false, false, 1, 2, 1, {0, 1, 1, 0}},
      {Model::CubeAndTwoWires, false, false, false, true, true, false, false, false, 1, 3, 1, {0, 2, 0, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Name(row.model));
    // A factory per row keeps the models from sharing cells or tags.
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    Make(brep, row.model);
    KyrBody* body = brep.BodyItf();
    EXPECT_EQ(KyrtfoBodyUtil::IsVolumic(body), row.volumic);
    EXPECT_EQ(KyrtfoBodyUtil::IsSurfacic(body), row.surfacic);
    EXPECT_EQ(KyrtfoBodyUtil::IsLineic(body), row.lineic);
    EXPECT_EQ(KyrtfoBodyUtil::IsMixedDimension(body), row.mixed);
    EXPECT_EQ(KyrtfoBodyUtil::IsMixedDimensionWithLineic(body), row.mixedWithLineic);
    EXPECT_EQ(KyrtfoBodyUtil::IsNonManifoldVolumic(body), row.nonManifold);
    EXPECT_EQ(KyrtfoBodyUtil::IsClosed(body), row.closed);
    EXPECT_EQ(KyrtfoBodyUtil::IsEmpty(body), row.empty);
    // Started at 0, a value no row expects, so that an output left unwritten would fail.
    int lowest = 0, highest = 0;
    KyrtfoBodyUtil::GetBodyDimensions(body, lowest, highest);
    EXPECT_EQ(lowest, row.lowest);
    EXPECT_EQ(highest, row.highest);
    EXPECT_EQ(KyrtfoBodyUtil::GetBodyLowDimension(body), row.low);
    KyrRawCollint counts;
    KyrtfoBodyUtil::GetNbDomainsByDimension(body, counts);
    ASSERT_EQ(counts.Size(), 4);
    // The counters are indexed from 1, so dimension d is found at d + 1.
    for (int d = 0; d < 4; ++d) EXPECT_EQ(counts[d + 1], row.counts[d]) << "dimension " << d;
    KyrListPtrKyrDomain domains;
    KyrtfoBodyUtil::GetAllDomains(body, domains);
    // The overload on a list of domains must agree with the one on the body, including for the
    // empty list.
    EXPECT_EQ(KyrtfoBodyUtil::IsVolumic(domains), row.volumic);
  }
  // A null body gives -1, which differs from the 3 of an empty body; IsEmpty throws on null
  // instead of calling it empty.
  EXPECT_EQ(KyrtfoBodyUtil::GetBodyLowDimension(nullptr), -1);
  EXPECT_TRUE(ThrowsInternalData([] { KyrtfoBodyUtil::IsEmpty(nullptr); }));
}

TEST_F(KyrtfoBodyUtilTest, ListsOfBodies_MixAndCountsOverAll) {
  // The four breps share the fixture's factory, and `empty` is left without domains on purpose.
  KyrTestBrep cube(factory_), wire(factory_), empty(factory_), mixed(factory_);
  cube.MakeClosedCube();
  wire.MakeWire();
  Make(mixed, Model::CubeAndWire);
  struct Row {
    std::vector<KyrBody*> bodies;
    bool mixed;
    int lowest, highest;
  };
  // An empty body has no say in the result: beside the cube the range stays 3 to 3 and nothing is
  // mixed. A mix can come from two bodies of different dimensions or from a single body that is
  // mixed by itself.
  const std::vector<Row> rows = {
      {{}, false, -1, -1},
      {{cube.BodyItf()}, false, 3, 3},
      {{cube.BodyItf(), cube.BodyItf()}, false, 3, 3},
      {{cube.BodyItf(), wire.BodyItf()}, true, 1, 3},
      {{mixed.BodyItf()}, true, 1, 3},
      {{cube.BodyItf(), empty.BodyItf()}, false, 3, 3},
      {{empty.BodyItf(), wire.BodyItf()}, false, 1, 1},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    KyrListPtrKyrBody list;
    for (KyrBody* b : rows[i].bodies) list.Append(b);
    EXPECT_EQ(KyrtfoBodyUtil::IsMixedDimension(list), rows[i].mixed);
    int lowest = 0, highest = 0;
    KyrtfoBodyUtil::GetBodyDimensions(list, lowest, highest);
    EXPECT_EQ(lowest, rows[i].lowest);
    EXPECT_EQ(highest, rows[i].highest);
  }
  KyrListPtrKyrBody all;
  all.Append(cube.BodyItf());
  // The null entry is passed over: the totals below are those of the cube and the mixed body.
  all.Append(nullptr);
  all.Append(mixed.BodyItf());
  KyrRawCollint counts;
  // The stale 7 must vanish, since without the keep flag the counters start afresh and exactly
  // four of them are left.
  counts.Append(7);
  KyrtfoBodyUtil::GetNbDomainsByDimension(all, counts);
  ASSERT_EQ(counts.Size(), 4);
  EXPECT_EQ(counts[2], 1);
  // One lump from the cube and one from the mixed body.
  EXPECT_EQ(counts[4], 2);
  // With keep set the counters accumulate.
  KyrtfoBodyUtil::GetNbDomainsByDimension(cube.BodyItf(), counts, true);
  // Two lumps from the call before plus the cube's one.
  EXPECT_EQ(counts[4], 3);

  KyrListPtrKyrBody same1, same2;
  same1.Append(cube.BodyItf());
  same1.Append(wire.BodyItf());
  same2.Append(wire.BodyItf());
  same2.Append(cube.BodyItf());
  // The lists hold the same bodies in opposite order, so order doesn't matter; the extra cube
  // appended next makes the lengths 3 and 2, and a repeated body is enough to make the lists
  // differ.
  EXPECT_TRUE(KyrtfoBodyUtil::AreSameLists(same1, same2));
  same2.Append(cube.BodyItf());
  EXPECT_FALSE(KyrtfoBodyUtil::AreSameLists(same1, same2));
}

TEST_F(KyrtfoBodyUtilTest, GatheringOfCellsAndDomains) {
  KyrTestBrep brep(factory_);
  Make(brep, Model::CubeAndWire);
  KyrBody* body = brep.BodyItf();
  KyrFaceHashTable faces;
  KyrtfoBodyUtil::GetAllFaces(body, faces);
  EXPECT_EQ(faces.Size(), 6);
  KyrEdgeHashTable edges;
  KyrtfoBodyUtil::GetAllEdges(body, edges);
  // Twelve edges of the box and three of the wire.
  EXPECT_EQ(edges.Size(), 15);
  KyrListPtrKyrEdge edgeList;
  KyrtfoBodyUtil::GetAllEdges(body, edgeList);
  EXPECT_EQ(edgeList.Size(), 15);
  KyrVertexHashTable vertices;
  KyrtfoBodyUtil::GetAllVertices(body, vertices);
  EXPECT_EQ(vertices.Size(), 12);
  KyrCellHashTable volumes;
  // The last argument is the dimension of the cells wanted, 3 for volumes.
  KyrtfoBodyUtil::GetAllCells(body, volumes, 3);
  EXPECT_EQ(volumes.Size(), 1);

  KyrListPtrKyrFace faceList;
  // A stale entry, to show that the overload on one body empties the list first.
  faceList.Append(nullptr);
  KyrtfoBodyUtil::GetAllFaces(body, faceList);
  EXPECT_EQ(faceList.Size(), 6) << "the list is replaced";
  KyrListPtrKyrBody two;
  two.Append(body);
  two.Append(body);
  KyrtfoBodyUtil::GetAllFaces(two, faceList);
  // The overload on a list of bodies doesn't empty its output: the 6 faces already there are
  // followed by 6 for each of the two entries, though both are the same body.
  EXPECT_EQ(faceList.Size(), 18) << "appended body after body";
  KyrFaceHashTable once;
  KyrtfoBodyUtil::GetAllFaces(two, once);
  // The hash table holds a face once however often its body is listed, so it is the output to use
  // where duplicates matter.
  EXPECT_EQ(once.Size(), 6);

  // A plain array of four lists, indexed directly by dimension from 0, while the lists inside it
  // count from 1.
  KyrListPtrKyrDomain byDimension[4];
  KyrtfoBodyUtil::GetDomainsByDimensions(body, byDimension);
  EXPECT_EQ(byDimension[0].Size(), 0);
  EXPECT_EQ(byDimension[1].Size(), 1);
  EXPECT_EQ(byDimension[2].Size(), 0);
  EXPECT_EQ(byDimension[3].Size(), 1);
  KyrListPtrKyrDomain wires;
  KyrtfoBodyUtil::GetDomainsFromDimension(body, 1, wires);
  ASSERT_EQ(wires.Size(), 1);
  // Both ways of asking give the very same domain, not a copy.
  EXPECT_EQ(wires[1], byDimension[1][1]);
}

TEST_F(KyrtfoBodyUtilTest, InterfacesOfANonManifoldBody) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid solid = brep.MakeTwoCubes();
  KyrListPtrKyrCell interfaces;
  // The null entry must be gone afterwards: the output is replaced, not extended.
  interfaces.Append(nullptr);
  KyrtfoBodyUtil::GetInterfacesFromNonManifoldBody(brep.BodyItf(), interfaces);
  ASSERT_EQ(interfaces.Size(), 1);
  // Face 5 of the solid is the one between the two cubes, the sole face that bounds both volumes.
  EXPECT_EQ(interfaces[1], Itf(solid.faces[5]));

  KyrTestBrep cube(factory_);
  cube.MakeClosedCube();
  // The list still holds the shared face from the call above, so a size of 0 shows that it is
  // emptied even when there is nothing to report.
  KyrtfoBodyUtil::GetInterfacesFromNonManifoldBody(cube.BodyItf(), interfaces);
  EXPECT_EQ(interfaces.Size(), 0);
  EXPECT_TRUE(ThrowsInternalData(
      [&] { KyrtfoBodyUtil::GetInterfacesFromNonManifoldBody(nullptr, interfaces); }));
}

TEST_F(KyrtfoBodyUtilTest, SameFactoryScale_WithinTheRelativeEpsilon) {
  auto withResolution = [](double r) {
    KyrTolerance t;
    t.SetResolution(r);
    return t;
  };
  KyrGeoFactory unit(withResolution(KyrTolerance::kDefaultResolution));
  KyrGeoFactory ten(withResolution(10 * KyrTolerance::kDefaultResolution));
  EXPECT_TRUE(KyrtfoBodyUtil::SameFactoryScale(&unit, &unit));
  // A factory made without a tolerance has the scale of the default resolution.
  EXPECT_TRUE(KyrtfoBodyUtil::SameFactoryScale(&unit, &factory_));
  EXPECT_FALSE(KyrtfoBodyUtil::SameFactoryScale(&unit, &ten));
  KyrTestBrep brep(factory_);
  // The overload on a body compares the scale of the factory that the body lives in, here the
  // fixture's.
  EXPECT_TRUE(KyrtfoBodyUtil::SameFactoryScale(brep.BodyItf(), &unit));
  EXPECT_FALSE(KyrtfoBodyUtil::SameFactoryScale(brep.BodyItf(), &ten));
  EXPECT_TRUE(ThrowsInternalData([&] { KyrtfoBodyUtil::SameFactoryScale(&unit, nullptr); }));
  // The cast selects the overload on a body; a bare null would fit a factory just as well.
  EXPECT_TRUE(ThrowsInternalData(
      [&] { KyrtfoBodyUtil::SameFactoryScale(static_cast<KyrBody*>(nullptr), &unit); }));
}

TEST_F(KyrtfoBodyUtilTest, AreConnected_ThroughSharedEdges) {
  KyrTestBrep cube(factory_), wire(factory_), open(factory_);
  cube.MakeClosedCube();
  wire.MakeWire();
  KyrListPtrKyrBody others;
  others.Append(cube.BodyItf());
  EXPECT_FALSE(KyrtfoBodyUtil::AreConnected(cube.BodyItf(), others))
      << "a closed body has no border edge to share";
  EXPECT_FALSE(KyrtfoBodyUtil::AreConnected(wire.BodyItf(), others)) << "a lineic body";
  // A null body is simply not connected; nothing is thrown.
  EXPECT_FALSE(KyrtfoBodyUtil::AreConnected(nullptr, others));
  open.MakeOpenShell();
  // Each brep makes cells of its own. Connection goes by shared edge cells, so two fixtures can't
  // be connected wherever their models lie.
  EXPECT_FALSE(KyrtfoBodyUtil::AreConnected(open.BodyItf(), others)) << "cells of two fixtures";
}

// Sheets cut out of one cube (they share its cells) and the cube itself: two sets of faces are
// connected when an edge borders both, an edge that bounds two faces of one set being inside
// it, not on its border.
struct ConnectionRow {
  // Also the suffix of the generated test name, so it must be unique and made of characters that
  // GoogleTest accepts there, without spaces.
  const char* name;
  std::vector<int> body;                 // faces of the cube making the body; empty: the cube
  std::vector<std::vector<int>> others;  // one body per entry, made the same way
  bool connected;
};

// GoogleTest finds this through argument-dependent lookup and prints the row's name instead of its
// raw bytes.
void PrintTo(const ConnectionRow& row, std::ostream* os) { *os << row.name; }

class KyrtfoBodyUtilConnectionTest : public ::testing::TestWithParam<ConnectionRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrGeoFactory factory_;
};

// Faces 0 and 1 of the cube are its bottom and top, 2 to 5 its sides.
TEST_P(KyrtfoBodyUtilConnectionTest, AreConnected_WhenABorderEdgeIsShared) {
  const ConnectionRow& row = GetParam();
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  // Makes a body from face indices. The extraction reuses the cube's cells, and this is what lets
  // two sheets have an edge in common; sheets from separate cubes would fail each row that expects
  // true.
  auto sheet = [&](const std::vector<int>& faces) -> KyrBody* {
    if (faces.empty()) return brep.BodyItf();
    KyrFaceHashTable kept;
    for (int i : faces) kept.Insert(Itf(cube.faces[static_cast<size_t>(i)]));
    // With the last argument false the listed faces are the ones kept.
    return KyrtfoBodyUtil::BasicFastExtract(*brep.BodyItf(), factory_, kept, false);
  };
  KyrBody* body = sheet(row.body);
  KyrListPtrKyrBody others;
  for (const std::vector<int>& faces : row.others) others.Append(sheet(faces));
  EXPECT_EQ(KyrtfoBodyUtil::AreConnected(body, others), row.connected);
}

// The other bodies are judged together: with the top against {0} and {2}, the side alone makes the
// connection. Sheets {1, 2} and {0, 2} have face 2 in common and meet along its two upright edges,
// which border both. The open box {1, 2, 3, 4, 5} has just the four edges around face 0 as its
// border, so its bottom connects, while its lid, whose edges lie inside the box, does not.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrtfoBodyUtilConnectionTest,
    ::testing::Values(
        ConnectionRow{"LidOnTheBand", {1}, {{2, 3, 4, 5}}, true},
        ConnectionRow{"OppositeFaces", {0}, {{1}}, false},
        ConnectionRow{"SidesSpreadOverTwoBodies", {1}, {{0}, {2}}, true},
        ConnectionRow{"TwoSheetsSharingOneSide", {1, 2}, {{0, 2}}, true},
        ConnectionRow{"OpenBoxAndItsLid", {1, 2, 3, 4, 5}, {{1}}, false},
        ConnectionRow{"FaceAndTheClosedCube", {1}, {{}}, false},
        ConnectionRow{"ClosedCubeAndOneOfItsFaces", {}, {{1}}, false},
        ConnectionRow{"OpenBoxAndItsBottom", {1, 2, 3, 4, 5}, {{0}}, true}),
    [](const ::testing::TestParamInfo<ConnectionRow>& info) { return info.param.name; });

// The shells of a new body with the number of faces of each, in domain order.
std::vector<int> ShellSizes(KyrBody* body) {
  std::vector<int> sizes;
  for (int i = 1; i <= body->GetNbDomains(); ++i) {
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(body->GetDomain(i));
    // A domain that isn't a shell, or has no implementation, gives -1, which matches no expected
    // count and so fails the comparison.
    sizes.push_back(domain && domain->CastToShell() ? domain->GetNbCellUses() : -1);
  }
  return sizes;
}

TEST_F(KyrtfoBodyUtilTest, BasicFastExtract_OneShellPerConnectedGroup) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrFaceHashTable opposite;
  opposite.Insert(Itf(cube.faces[0]));  // z = 0
  opposite.Insert(Itf(cube.faces[1]));  // z = 1
  KyrBody* two = KyrtfoBodyUtil::BasicFastExtract(*brep.BodyItf(), factory_, opposite, false);
  ASSERT_NE(two, nullptr);
  // Opposite faces share no edge, so each gets a shell of its own.
  EXPECT_EQ(ShellSizes(two), (std::vector<int>{1, 1}));
  // The flag set to true turns the choice round: the listed faces are left out and the remaining 6
  // - 2 = 4 sides, joined in a ring, form one shell.
  KyrBody* band = KyrtfoBodyUtil::BasicFastExtract(*brep.BodyItf(), factory_, opposite, true);
  EXPECT_EQ(ShellSizes(band), (std::vector<int>{4}));
  // The faces keep the orientation of the source shell.
  KyrVqDomain* shell = KyrOrxTopologyImpl::GetImplementVqDomain(band->GetDomain(1));
  // Started at 0 so that the expected 1 has to be written by the call; a rank of 0 would mean that
  // the face isn't in the shell.
  short orientation = 0;
  ASSERT_NE(shell->GetCellRank(Itf(cube.faces[2]), &orientation), 0);
  EXPECT_EQ(orientation, 1);
}

TEST_F(KyrtfoBodyUtilTest, CreateBodyByExtract_FacesOnly) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrListPtrKyrCell cells;
  cells.Append(Itf(cube.faces[0]));
  // A null among the cells is skipped, not refused.
  cells.Append(nullptr);
  cells.Append(Itf(cube.faces[3]));
  KyrBody* result =
      KyrtfoBodyUtil::CreateBodyByExtract(brep.BodyItf(), cells, KyrBodyFreezeMode_Off);
  ASSERT_NE(result, nullptr);
  // The bottom and a side share an edge, so the two faces end up in one shell.
  EXPECT_EQ(ShellSizes(result), (std::vector<int>{2}));

  // One edge in the list is enough for a refusal, although the two faces before it were accepted
  // on their own.
  cells.Append(static_cast<KyrCell*>(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface()));
  EXPECT_TRUE(ThrowsInternalData(
      [&] { KyrtfoBodyUtil::CreateBodyByExtract(brep.BodyItf(), cells, KyrBodyFreezeMode_Off); }));
  EXPECT_TRUE(ThrowsInternalData(
      [&] { KyrtfoBodyUtil::CreateBodyByExtract(nullptr, cells, KyrBodyFreezeMode_Off); }));
}

TEST_F(KyrtfoBodyUtilTest, CreateBodyExtractFromDimension_ReportsTheLostCells) {
  KyrTestBrep brep(factory_);
  Make(brep, Model::CubeAndWire);
  KyrBody* source = brep.BodyItf();
  KyrListPtrKyrDomain wires;
  KyrtfoBodyUtil::GetDomainsFromDimension(source, 1, wires);
  ASSERT_EQ(wires.Size(), 1);
  KyrListPtrKyrCell wireCells;
  // Collected before the extraction, as the set that the reported cells are checked against.
  KyrOrxTopologyImpl::GetImplementVqDomain(wires[1])->GetAllCells(wireCells, -1);

  KyrOrxJournalList journal;
  KyrBody* lump = KyrtfoBodyUtil::CreateBodyExtractFromDimension(source, 3, journal);
  ASSERT_NE(lump, nullptr);
  EXPECT_TRUE(KyrtfoBodyUtil::IsVolumic(lump));
  EXPECT_EQ(lump->GetNbDomains(), 1);
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  // The extraction keeps the lump alone, so the source loses the wire, and the journal has to
  // tell.
  ASSERT_FALSE(items.empty()) << "the wire's cells are lost";
  for (KyrOrxJournalItem* item : items) {
    EXPECT_EQ(item->GetType(), 26);
    ASSERT_EQ(item->GetFirstObjs().Size(), 1);
    EXPECT_NE(wireCells.Locate(static_cast<KyrCell*>(item->GetFirstObjs()[1])), 0)
        << "only cells of the wire are reported";
    // A lost cell has nothing that replaces it, so the list of resulting objects stays empty.
    EXPECT_EQ(item->GetLastObjs().Size(), 0);
  }

  // Shared by the calls below and read after the cube's extraction, so it also shows that the call
  // without a result wrote nothing.
  KyrOrxJournalList untouched;
  // The source has domains of dimension 1 and 3 but none of dimension 2, which gives null instead
  // of an empty body.
  EXPECT_EQ(KyrtfoBodyUtil::CreateBodyExtractFromDimension(source, 2, untouched), nullptr);
  KyrTestBrep cube(factory_);
  cube.MakeClosedCube();
  KyrBody* whole = KyrtfoBodyUtil::CreateBodyExtractFromDimension(cube.BodyItf(), 3, untouched);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->GetNbDomains(), 1);
  // Removes the wire's items, which would otherwise hide whether the second journal is empty.
  items.clear();
  untouched.CollectItems(items);
  EXPECT_TRUE(items.empty()) << "nothing lost, nothing reported";
  EXPECT_EQ(KyrtfoBodyUtil::CreateBodyExtractFromDimension(nullptr, 3, untouched), nullptr);
}

TEST_F(KyrtfoBodyUtilTest, DuplicationExplosionAndMonoVolumes) {
  KyrTestBrep mixed(factory_);
  Make(mixed, Model::CubeAndWire);
  KyrBody* copy = KyrtfoBodyUtil::CreateDuplicatedBody(mixed.BodyItf(), nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetNbDomains(), 2);
  // The copy is a new body over the same domains; the topology below it isn't cloned, so a change
  // to a domain shows in both bodies.
  EXPECT_EQ(copy->GetDomain(1), mixed.BodyItf()->GetDomain(1));
  KyrTestBrep empty(factory_);
  // A body without domains gives no copy at all, so callers have to test the result for null.
  EXPECT_EQ(KyrtfoBodyUtil::CreateDuplicatedBody(empty.BodyItf(), nullptr), nullptr);
  EXPECT_EQ(KyrtfoBodyUtil::CreateDuplicatedBody(nullptr, &factory_), nullptr);

  KyrListPtrKyrBody parts;
  EXPECT_EQ(KyrtfoBodyUtil::ExplodeBodyPerDomain(mixed.BodyItf(), parts), 2);
  ASSERT_EQ(parts.Size(), 2);
  EXPECT_TRUE(KyrtfoBodyUtil::IsVolumic(parts[1]));
  EXPECT_TRUE(KyrtfoBodyUtil::IsLineic(parts[2]));
  KyrTestBrep cube(factory_);
  cube.MakeClosedCube();
  // The return value is 0 when there is nothing to split, although the list then holds the body
  // itself. Use the size of the list, not the return value, as the number of parts. The list is
  // also replaced: the two earlier parts are gone.
  EXPECT_EQ(KyrtfoBodyUtil::ExplodeBodyPerDomain(cube.BodyItf(), parts), 0);
  ASSERT_EQ(parts.Size(), 1);
  EXPECT_EQ(parts[1], cube.BodyItf()) << "a one-domain body stands for itself";

  KyrTestBrep two(factory_);
  two.MakeTwoCubes();
  KyrListPtrKyrBody volumes;
  // An entry put in beforehand to tell appending from replacing.
  volumes.Append(cube.BodyItf());
  // The 0 is no count, since two bodies are added here.
  EXPECT_EQ(KyrtfoBodyUtil::GetMonoVolumeBodyList(*two.BodyItf(), &factory_, volumes), 0);
  ASSERT_EQ(volumes.Size(), 3) << "appended, not emptied";
  // The new bodies sit after the cube, at 2 and 3. The non-manifold lump comes apart into one body
  // per volume, each manifold by itself.
  for (int i = 2; i <= 3; ++i) {
    EXPECT_TRUE(KyrtfoBodyUtil::IsVolumic(volumes[i]));
    EXPECT_FALSE(KyrtfoBodyUtil::IsNonManifoldVolumic(volumes[i]));
  }
  EXPECT_TRUE(ThrowsInternalData(
      [&] { KyrtfoBodyUtil::GetMonoVolumeBodyList(*two.BodyItf(), nullptr, volumes); }));
}

// The debug colour of a cell list: a volume passes it on to its faces and keeps none itself;
// null entries and null manifolds are skipped.
TEST_F(KyrtfoBodyUtilTest, DebugColours_VolumesColourTheirFaces) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid solid = brep.MakeClosedCube();
  KyrListPtrKyrCell cells;
  cells.Append(nullptr);
  cells.Append(dynamic_cast<KyrCell*>(solid.volumes[0]->GetInterface()));
  KyrtfoBodyUtil::PutColorOnCellList(cells, 1, 2, 3);
  int red = 0, green = 0, blue = 0;
  EXPECT_FALSE(solid.volumes[0]->GetColor(red, green, blue));
  for (KyrVqFace* face : solid.faces) {
    ASSERT_TRUE(face->GetColor(red, green, blue));
    // Packs the three components into one number, which works because they are below 10: 1, 2, 3
    // give 123, and a swapped pair would show.
    EXPECT_EQ(red * 100 + green * 10 + blue, 123);
  }
  KyrListPtrKyrCell edges;
  brep.BodyItf()->GetAllCells(edges, 1);
  KyrtfoBodyUtil::PutColorOnCellList(edges, 4, 5, 6);
  // Edges take the colour themselves, unlike a volume.
  ASSERT_TRUE(static_cast<KyrVqCell*>(edges[1]->GetImpl())->GetColor(red, green, blue));
  EXPECT_EQ(red, 4);
  KyrListPtrKyrDeclarativeManifold manifolds;
  manifolds.Append(nullptr);
  KyrtfoBodyUtil::PutColorOnDeclManifoldList(manifolds, 7, 8, 9);
  KyrtfoBodyUtil::PutColorOnDeclarativeManifold(nullptr, 7, 8, 9);
  ASSERT_TRUE(solid.faces[0]->GetColor(red, green, blue));
  // The faces still have the red of the first call, so neither colouring the edges nor the two
  // calls with null manifolds reached them.
  EXPECT_EQ(red, 1);
}

// The dump of a cube's topology, without a live body and then with one holding a cell manifold,
// a subdivision manifold and a group.
TEST_F(KyrtfoBodyUtilTest, DumpTopoAndDRep_LinesOfCounts) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid solid = brep.MakeClosedCube();
  // Dumps the body and then a null one into the same text. The exact comparisons below therefore
  // also show that a null body adds no line. The text is copied before the redirection ends.
  auto dump = [&] {
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrtfoBodyUtil::DumpTopoAndDRep(brep.BodyItf(), nullptr, KyrOrxOutput::GetOut());
    KyrtfoBodyUtil::DumpTopoAndDRep(nullptr, nullptr, KyrOrxOutput::GetOut());
    std::string text = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    return text;
  };
  const std::string topo = "      Topo - 1 Dom - 1 Lump - 6 Face - 12 Edge - 8 Vertex\n";
  EXPECT_EQ(dump(), topo + "      DRep - No\n");

  // The creation call returns a more general type; the cast reaches the class that can make
  // manifolds and groups.
  auto* live =
      dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr));
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCell one;
  one.Append(Itf(solid.faces[0]));
  KyrListPtrKyrCellManifold members;
  // The group needs a member, so the cell manifold on one face is made first.
  members.Append(live->CreateCellManifold(one));
  ASSERT_NE(live->CreateSubdivisionManifold(), nullptr);
  ASSERT_NE(live->CreateCellManifoldGroup(members, KyrCellManifoldGroupLayerCatalog::GetLayer(1)),
            nullptr);
  // The subdivision manifold is counted twice, once in the DM total and once under its own kind;
  // the topology line doesn't change, since the live body adds no cells.
  EXPECT_EQ(dump(), topo +
                        "      DRep - 1 CM - 1 DM - 1 CMGroup\n"
                        "      DRep - 0 Canonic - 0 Datum - 0 Draft - 1 SubDiv\n"
                        "      DRep - 0 Chamfer - 0 BoneF - 0 JointF - 0 HGeom\n");
}

}  // namespace
