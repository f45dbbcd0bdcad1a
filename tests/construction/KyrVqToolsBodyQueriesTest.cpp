// Queries of bodies and geometries on the shared fixtures: the dimension of a body, whether it
// holds only volumes and full cells in its volumes; the dimension of a geometry; the domains to
// report; the cells below the objects of a table; the use of curves and points by topology.

#include <gtest/gtest.h>

#include <vector>

#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxStrongTopologicalLinks.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxWeakTopologicalLinks.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrTestBrep.h"
#include "live/KyrCellManifold.h"
#include "KyrTestOwedMembers.h"
#include "KyrLiveBodyOrx.h"
#include "KyrTestWires.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqTools.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

// The cast is unchecked, so the argument must be a topology whose interface is a domain, such as
// the wires passed here.
KyrDomain* DomainItf(KyrVqTopology* domain) {
  return static_cast<KyrDomain*>(domain->GetInterface());
}

// ---- Dimension, only volumes, full cells in volumes ------------------------------------------

enum class Model { kEmpty, kClosedCube, kTwoCubes, kOpenShell, kWire, kWireAndCube, kFullInVolume };

// One fixture model with the answers expected from three queries: GetDimBody, IsAVolumiqBody and
// BodyContainsFullInVol, in the order of the fields.
struct BodyCase {
  const char* name;
  Model model;
  int dimension;
  bool onlyVolumes;
  bool fullInVolume;
};
void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

class KyrVqToolsBodyQueries : public ::testing::TestWithParam<BodyCase> {
 protected:
  // Fills the body of brep_ with the chosen model. It runs once per test on a fresh fixture, so
  // kEmpty simply leaves the body without domains.
  void Build(Model model) {
    switch (model) {
      case Model::kEmpty:
        break;
      case Model::kClosedCube:
        brep_.MakeClosedCube();
        break;
      case Model::kTwoCubes:
        brep_.MakeTwoCubes();
        break;
      case Model::kOpenShell:
        brep_.MakeOpenShell();
        break;
      case Model::kWire:
        brep_.MakeWire();
        break;
      case Model::kWireAndCube:
        brep_.MakeClosedCube();
        wires_.Polyline({{5, 5, 5}, {6, 5, 5}}, false);
        break;
      case Model::kFullInVolume: {
        // A wire inside the cube's volume, located full: the body still holds only its lump.
        const KyrTestBrep::Solid solid = brep_.MakeClosedCube();
        // The wire is created in the container and attached to the volume, not added as a domain
        // of the body. That is why the row still expects only volumes. Its edge runs from x = 0.25
        // to 0.75 at y = z = 0.5, strictly inside the cube, and the wire and the volume are given
        // the same location value.
        KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
        wire->AddCellImpl(wires_.NewEdge({0.25, 0.5, 0.5}, {0.75, 0.5, 0.5}), 1);
        wire->SetLocation(2);
        solid.volumes[0]->AddDomain(DomainItf(wire), 2);
        break;
      }
    }
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  // Builds into the body of brep_, so it must be declared after it.
  KyrTestWires wires_{factory_, brep_.Body()};
};

TEST_P(KyrVqToolsBodyQueries, Fixture_DimensionVolumesAndFullCells) {
  const BodyCase& c = GetParam();
  Build(c.model);
  EXPECT_EQ(KyrVqTools::GetDimBody(brep_.BodyItf()), c.dimension);
  EXPECT_EQ(KyrVqTools::IsAVolumiqBody(brep_.BodyItf()), c.onlyVolumes);
  EXPECT_EQ(KyrVqTools::BodyContainsFullInVol(brep_.BodyItf()), c.fullInVolume);
}

// The dimension is that of the highest domain: a cube with a wire beside it gives 3, yet the wire
// makes the only-volumes answer false. A body without domains gives -1 but counts as holding only
// volumes, since nothing in it contradicts that.
INSTANTIATE_TEST_SUITE_P(
    Table, KyrVqToolsBodyQueries,
    ::testing::Values(BodyCase{"NoDomains", Model::kEmpty, -1, true, false},
                      BodyCase{"ClosedCube", Model::kClosedCube, 3, true, false},
                      BodyCase{"TwoCubes", Model::kTwoCubes, 3, true, false},
                      BodyCase{"OpenShell", Model::kOpenShell, 2, false, false},
                      BodyCase{"Wire", Model::kWire, 1, false, false},
                      BodyCase{"WireAndCube", Model::kWireAndCube, 3, false, false},
                      BodyCase{"WireFullInVolume", Model::kFullInVolume, 3, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A null body shares the dimension -1 with an empty one, but the only-volumes answer differs:
// false for null, true for empty.
TEST(KyrVqToolsBodyQueriesNull, NullBody_NeutralAnswers) {
  EXPECT_EQ(KyrVqTools::GetDimBody(nullptr), -1);
  EXPECT_FALSE(KyrVqTools::IsAVolumiqBody(nullptr));
}

// ---- Dimension of a geometry -----------------------------------------------------------------

TEST(KyrVqToolsGeometryDimension, CellsAnswerTheirDimensionOthersMinusOne) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid solid = brep.MakeClosedCube();
  KyrPlane* plane = KyrTestBrep::PlaneOf(solid.faces[0]);
  // The rows hold pointers to the common base class, so cells, a shell, a body and a plane go
  // through the same query. Only the four kinds of cell answer 0 to 3; a plane gives -1 although
  // it is a surface, because the query looks at topology cells and not at the shape of the
  // geometry.
  const struct {
    const char* name;
    const KyrOrxObject* object;
    short dimension;
  } rows[] = {
      {"vertex", brep.Vertex({0, 0, 0}), 0},
      {"edge", brep.Edge({0, 0, 0}, {1, 0, 0}), 1},
      {"face", solid.faces[0], 2},
      {"volume", solid.volumes[0], 3},
      {"shell", solid.shells[0], -1},
      {"body", brep.Body(), -1},
      {"plane", plane, -1},
      {"null", nullptr, -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(KyrVqTools::GetGeometryDimension(row.object), row.dimension);
  }
}

// ---- Domains to report -----------------------------------------------------------------------

TEST(KyrVqToolsExpectedDomains, Body_DomainsInOrderEmptiedOrAppended) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrTestWires wires(factory, brep.Body());
  KyrVqWire* wire = wires.Polyline({{5, 5, 5}, {6, 5, 5}}, false);
  KyrBody* body = brep.BodyItf();

  KyrListPtrKyrDomain domains;
  // The null entry is a marker: whether it survives the call shows if the list was kept or
  // emptied.
  domains.Append(nullptr);
  KyrVqTools::GetExpectedDomainsForReporting(body, domains, 1);
  // With the append flag at 1 the marker stays first, followed by the cube's domain and the
  // wire's. These lists are indexed from 1.
  ASSERT_EQ(domains.Size(), 3);
  EXPECT_EQ(domains[1], nullptr);
  EXPECT_EQ(domains[2], body->GetDomain(1));
  EXPECT_EQ(domains[3], DomainItf(wire));

  // With the flag at 0 the three earlier entries are dropped before filling, so the two domains
  // move up to positions 1 and 2.
  KyrVqTools::GetExpectedDomainsForReporting(body, domains, 0);
  ASSERT_EQ(domains.Size(), 2);
  EXPECT_EQ(domains[1], body->GetDomain(1));
  EXPECT_EQ(domains[2], DomainItf(wire));
}

TEST(KyrVqToolsExpectedDomains, NullBody_NullReportAndListUntouched) {
  KyrListPtrKyrDomain domains;
  domains.Append(nullptr);
  KyrListPtrKyrCellManifold manifolds;
  manifolds.Append(nullptr);
  KyrOrxnullHooks::Reset();
  // The flag 0 would normally empty the output, but a null body is reported and the call returns
  // before that, so the marker stays in both lists. The count of 2 is one report for each call.
  KyrVqTools::GetExpectedDomainsForReporting(nullptr, domains, 0);
  KyrVqTools::GetExpectedCellsForReportingLS(nullptr, manifolds, 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_EQ(domains.Size(), 1);
  EXPECT_EQ(manifolds.Size(), 1);
}

// A body without attributes has no live body: the list is only emptied, or kept when appending.
TEST(KyrVqToolsExpectedDomains, CellManifoldsOfABodyWithoutLiveBody_NothingAdded) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrListPtrKyrCellManifold manifolds;
  manifolds.Append(nullptr);
  // The appending call comes first, while the marker is still in the list; the second call then
  // removes it.
  KyrVqTools::GetExpectedCellsForReportingLS(brep.BodyItf(), manifolds, 1);
  EXPECT_EQ(manifolds.Size(), 1);
  KyrVqTools::GetExpectedCellsForReportingLS(brep.BodyItf(), manifolds, 0);
  EXPECT_EQ(manifolds.Size(), 0);
}

// A live body reports its cell manifolds of faces, edges and vertices in the reverse of its own
// order;
// the manifolds of volumes are left out.
TEST(KyrVqToolsExpectedDomains, CellManifoldsOfALiveBody_LastFirstWithoutVolumes) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  // The live body is made on the same body that is queried later, which is how the query finds the
  // manifolds created below.
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr);
  ASSERT_NE(live, nullptr);
  // Wraps one model cell in a one-element list, because a cell manifold is created from a list of
  // cells.
  auto make = [&](KyrVqCell* cell) {
    KyrListPtrKyrCell cells;
    cells.Append(static_cast<KyrCell*>(cell->GetInterface()));
    return live->CreateCellManifold(cells);
  };
  KyrCellManifold* face = make(cube.faces[0]);
  // Created between the face and the edge, so leaving it out must also keep the order of the other
  // two.
  KyrCellManifold* volume = make(cube.volumes[0]);
  KyrCellManifold* edge = make(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  ASSERT_TRUE(face && volume && edge);
  // Clears the record of owed members met while building, so that the check after the query speaks
  // for the query alone.
  ForgetOwedMembersMet();
  KyrListPtrKyrCellManifold manifolds;
  KyrVqTools::GetExpectedCellsForReportingLS(brep.BodyItf(), manifolds, 0);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrListPtrKyrCellManifold linked;
  // With -1 the live body hands out all three manifolds, the volume's included; the expected
  // result is derived from this order instead of being assumed.
  live->GetCellManifolds(linked, -1);
  ASSERT_EQ(linked.Size(), 3);
  std::vector<KyrCellManifold*> expected;
  // Walks the list backwards and skips the volume. If the live body lists face, volume, edge, the
  // expected result is edge, face. The list counts from 1 and the vector from 0, hence the shifted
  // indexes in the comparisons below.
  for (int i = linked.Size(); i >= 1; --i)
    if (linked[i] != volume) expected.push_back(linked[i]);
  ASSERT_EQ(manifolds.Size(), 2);
  EXPECT_EQ(manifolds[1], expected[0]);
  EXPECT_EQ(manifolds[2], expected[1]);
}

// ---- Cells below the objects of a table ------------------------------------------------------

// Two faces of the cube sharing one edge: each brings its 4 edges and 4 vertices, the shared
// edge and its two vertices once.
TEST(KyrVqToolsBorderedCells, TwoAdjacentFaces_EveryCellBelowOnce) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid solid = brep.MakeClosedCube();
  KyrOrxHashTable table;
  table.Insert(static_cast<KyrTopology*>(solid.faces[0]->GetInterface()));  // z = 0
  table.Insert(static_cast<KyrTopology*>(solid.faces[2]->GetInterface()));  // y = 0
  KyrVqTools::AddBorderedCellsInHashTable(&table);
  // The 2 faces themselves stay in the table. Edges: 4 + 4 - 1 shared = 7. Vertices: 4 + 4 - 2
  // shared = 6. The total is 15, and a shared cell inserted twice would raise it.
  EXPECT_EQ(table.Size(), 2 + 7 + 6);
  // The first point belongs to both faces, the second only to z = 0, and the last two only to y =
  // 0, so vertices from both faces are covered.
  for (const KyrMathPoint& p : {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 0), KyrMathPoint(0, 0, 1),
                                KyrMathPoint(1, 0, 1)}) {
    EXPECT_NE(table.Locate(static_cast<KyrTopology*>(brep.Vertex(p)->GetInterface())), nullptr);
  }
  EXPECT_NE(
      table.Locate(static_cast<KyrTopology*>(brep.Edge({0, 0, 0}, {1, 0, 0})->GetInterface())),
      nullptr);
  // The corner (1, 1, 1) lies on neither face, so the search must go down from the given faces and
  // not spread to their neighbours.
  EXPECT_EQ(table.Locate(static_cast<KyrTopology*>(brep.Vertex({1, 1, 1})->GetInterface())),
            nullptr);
  // A null table must be accepted; the test passes here if the call simply returns.
  KyrVqTools::AddBorderedCellsInHashTable(nullptr);
}

// ---- Curves and points used by topology ------------------------------------------------------

struct LinkCase {
  // The fields strong and weak are the numbers of links to add; withWeak is the flag passed to the
  // queries, and used is the expected answer.
  const char* name;
  int strong;
  int weak;
  int withWeak;
  bool used;
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class KyrVqToolsUsedByTopology : public ::testing::TestWithParam<LinkCase> {
 protected:
  // Adds the same user as often as the row says. The cast back from void is valid because the
  // caller passes a pointer that was a KyrOrxObject pointer before the conversion.
  static void Link(const KyrOrxObject* geometry, const LinkCase& c, const void* user) {
    for (int i = 0; i < c.strong; ++i)
      KyrOrxStrongTopologicalLinks::Add(geometry, static_cast<const KyrOrxObject*>(user));
    for (int i = 0; i < c.weak; ++i) KyrOrxWeakTopologicalLinks::Add(geometry, user);
  }
  static void Unlink(const KyrOrxObject* geometry) {
    KyrOrxStrongTopologicalLinks::Forget(geometry);
    KyrOrxWeakTopologicalLinks::Forget(geometry);
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(KyrVqToolsUsedByTopology, CurveAndPoint_StrongLinksOrWeakWhenAsked) {
  const LinkCase& c = GetParam();
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrCartesianPoint* point = factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
  // The link tables are keyed by address and keep the links of geometry destroyed by earlier
  // tests: a new object may inherit them.
  Unlink(line);
  Unlink(point);
  // Kept as a pointer to the base class on purpose of Link, which turns it into void and back to
  // that same class.
  const KyrOrxObject* user = brep_.Body();
  Link(line, c, user);
  Link(point, c, user);
  // A strong link counts with either flag value; a weak one counts only when withWeak is set. The
  // curve and the point follow the same rule.
  EXPECT_EQ(KyrVqTools::IsUsedByTopology(line, c.withWeak), c.used);
  EXPECT_EQ(KyrVqTools::IsUsedByTopology(point, c.withWeak), c.used);

  // As a member of an edge curve or a macro point, the same rule selects the component; the
  // reference curve of an edge curve always counts.
  KyrLine* reference = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrEdgeCurve* curve = factory_.CreateEdgeCurve(reference);
  ASSERT_TRUE(curve->AddCurve(line));
  KyrMacroPoint* macro = factory_.CreateMacroPoint();
  KyrCartesianPoint* unused = factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
  // The reference and the unused point must have no links of their own: the first is expected in
  // the result even so, the second must be left out because of it.
  Unlink(reference);
  Unlink(unused);
  ASSERT_TRUE(macro->AddPoint(unused));
  ASSERT_TRUE(macro->AddPoint(point));
  KyrListPtrKyrCurve curves;
  // The null marker must be gone afterwards; comparing whole lists checks the emptying, the
  // content and the order together.
  curves.Append(nullptr);
  KyrVqTools::GetComponentsUsedByTopology(curve, c.withWeak, curves);
  KyrListPtrKyrCurve expectedCurves;
  // For the WeakNotAsked row the result is the reference alone; for WeakAsked it is the reference
  // followed by the line.
  expectedCurves.Append(reference);
  if (c.used) expectedCurves.Append(line);
  EXPECT_EQ(curves, expectedCurves);
  KyrListPtrKyrPoint points;
  points.Append(nullptr);
  KyrVqTools::GetComponentsUsedByTopology(macro, c.withWeak, points);
  KyrListPtrKyrPoint expectedPoints;
  // A macro point has no counterpart of the reference curve, so without a counting link the result
  // is empty.
  if (c.used) expectedPoints.Append(point);
  EXPECT_EQ(points, expectedPoints);
  // The links name the body of this fixture as their user, so they are dropped before that body is
  // destroyed.
  Unlink(line);
  Unlink(point);
}

// WeakNotAsked has two weak links and still expects false, so their number does not make up for
// the flag. StrongWithWeakAsked shows that asking for weak links does not hide a strong one.
INSTANTIATE_TEST_SUITE_P(Table, KyrVqToolsUsedByTopology,
                         ::testing::Values(LinkCase{"NoLink", 0, 0, 1, false},
                                           LinkCase{"Strong", 1, 0, 0, true},
                                           LinkCase{"StrongWithWeakAsked", 1, 0, 1, true},
                                           LinkCase{"WeakNotAsked", 0, 2, 0, false},
                                           LinkCase{"WeakAsked", 0, 1, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The casts choose between the curve and point overloads, which a bare nullptr could not do.
// Unlike the domain query, the component queries empty their output even for a null input, so the
// markers disappear.
TEST(KyrVqToolsUsedByTopologyNull, NullGeometry_FalseAndEmptiedLists) {
  EXPECT_FALSE(KyrVqTools::IsUsedByTopology(static_cast<const KyrCurve*>(nullptr), 1));
  EXPECT_FALSE(KyrVqTools::IsUsedByTopology(static_cast<const KyrPoint*>(nullptr), 1));
  KyrListPtrKyrCurve curves;
  curves.Append(nullptr);
  KyrVqTools::GetComponentsUsedByTopology(static_cast<KyrEdgeCurve*>(nullptr), 1, curves);
  EXPECT_EQ(curves.Size(), 0);
  KyrListPtrKyrPoint points;
  points.Append(nullptr);
  KyrVqTools::GetComponentsUsedByTopology(static_cast<KyrMacroPoint*>(nullptr), 1, points);
  EXPECT_EQ(points.Size(), 0);
}

}  // namespace
