/*
 * Checks the helpers that replace cells and geometries of a newer body by the identical ones of an
 * older body. The first tests call single helpers on small wires, shells and cubes; later ones
 * chain them, from the comparison of two bodies through the local substitution to the building of
 * the smartified body. Both bodies of such a test come from one factory and often have equal
 * shapes, so results are compared by object and not by coordinates. Substitutes are read back from
 * the association table of a KyrSubstituteManager. The count of KyrOrxnullHooks outlives a test,
 * so a test that reads it resets it first.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "KyrAdaptiveHashTable.h"
#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVolume.h"
#include "KyrDomain.h"
#include "KyrOrxTopologyImpl.h"
#include "HashTableAssocUpwardLinks.h"
#include "KyrCompareTopoContext.h"
#include "UpwardLinksManagerForSmartify.h"
#include <memory>
#include "KyrEdgeCurve.h"
#include "KyrLine.h"
#include "KyrGeoFactory.h"
#include "KyrNewHashTable2Entries.h"
#include "KyrOrxnull.h"
#include "HashTableAssocList.h"
#include "KyrAssociation.h"
#include "KyrPlane.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubstituteManager.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrBody.h"
#include "KyrSmartifyTools.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include <vector>

namespace {

using Pair = std::pair<char, char>;

// Lets the chain tests be written with letters: four distinct points stand for the objects 'a' to
// 'd', and the answer of ResolvePairChains is turned back into letters. Only the identity of the
// points matters, not their coordinates.
class KyrSmartifyToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 4; ++i)
      objects_[i] = factory_.CreateCartesianPoint(KyrMathPoint(i, 0, 0));
  }
  // Objects named 'a' to 'd'.
  KyrOrxObject* Named(char name) { return objects_[name - 'a']; }
  char NameOf(void* object) {
    for (int i = 0; i < 4; ++i)
      if (objects_[i] == object) return static_cast<char>('a' + i);
    // An object that is none of the four gives a letter that no expected set holds, so the
    // comparison fails visibly.
    return '?';
  }
  // The two lists are read in parallel: position k of the first list takes position k of the
  // second. The answer is a set, so the order in which the pairs come out is not checked.
  std::set<Pair> Resolve(std::initializer_list<Pair> substitutes) {
    KyrListPtrKyrOrxObject first, second;
    for (const Pair& p : substitutes) {
      first.Append(Named(p.first));
      second.Append(Named(p.second));
    }
    KyrNewHashTable2Entries pairs;
    KyrSmartifyTools::ResolvePairChains(first, second, pairs);
    std::set<Pair> answer;
    for (int i = 0; i < pairs.Size(); ++i)
      answer.insert({NameOf(pairs.GetFirst(i)), NameOf(pairs.GetSecond(i))});
    // A set would swallow a pair given twice; comparing its size with the table's shows such a
    // duplicate.
    EXPECT_EQ(static_cast<int>(answer.size()), pairs.Size());
    return answer;
  }
  KyrGeoFactory factory_;
  KyrOrxObject* objects_[4] = {};
};

TEST_F(KyrSmartifyToolsTest, ChainsOfSubstitutesEndAtTheirLastObject) {
  struct Case {
    const char* name;
    std::initializer_list<Pair> substitutes;
    std::set<Pair> expected;
  };
  // In the expected answers an object met on the way of an earlier chain is paired with itself,
  // not with the end of the chain. For a -> b -> c, the walk from a passes b and ends at c, giving
  // (a, c), and b then stays b. For a -> b -> c -> b, the walk from a comes back to b and stops
  // there, giving (a, b).
  const Case cases[] = {
      {"independent pairs", {{'a', 'b'}, {'c', 'd'}}, {{'a', 'b'}, {'c', 'd'}}},
      {"a -> b -> c", {{'a', 'b'}, {'b', 'c'}}, {{'a', 'c'}, {'b', 'b'}}},
      {"a -> b -> c -> d", {{'a', 'b'}, {'b', 'c'}, {'c', 'd'}},
       {{'a', 'd'}, {'b', 'b'}, {'c', 'c'}}},
      {"a -> b -> a", {{'a', 'b'}, {'b', 'a'}}, {{'a', 'a'}, {'b', 'b'}}},
      {"self pair", {{'a', 'a'}}, {{'a', 'a'}}},
      // A loop that does not come back to its start must end too.
      {"a -> b -> c -> b", {{'a', 'b'}, {'b', 'c'}, {'c', 'b'}},
       {{'a', 'b'}, {'b', 'b'}, {'c', 'c'}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Resolve(c.substitutes), c.expected);
  }
}

TEST_F(KyrSmartifyToolsTest, PairChainsReportNullObjects) {
  KyrOrxnullHooks::Reset();
  KyrListPtrKyrOrxObject first, second;
  first.Append(nullptr);
  second.Append(Named('a'));
  first.Append(Named('b'));
  second.Append(Named('c'));
  KyrNewHashTable2Entries pairs;
  KyrSmartifyTools::ResolvePairChains(first, second, pairs);
  // The pair (null, a) is reported once and left out, and the pair (b, c) that follows it is still
  // resolved: a null entry does not stop the treatment of the lists.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  ASSERT_EQ(pairs.Size(), 1);
  EXPECT_EQ(pairs.GetFirst(0), Named('b'));
}

TEST(KyrSmartifyTools, LowestDomainDimension) {
  KyrGeoFactory factory;
  KyrTestBrep empty(factory), wire(factory), shell(factory), solid(factory);
  wire.MakeWire();
  shell.MakeOpenShell();
  solid.MakeClosedCube();
  // A body without domains gives 4, one more than the 3 of a solid, so a caller can tell it from
  // the wire, shell and solid results.
  EXPECT_EQ(KyrSmartifyTools::GetLowestDomainDimension(empty.BodyItf()), 4);
  EXPECT_EQ(KyrSmartifyTools::GetLowestDomainDimension(wire.BodyItf()), 1);
  EXPECT_EQ(KyrSmartifyTools::GetLowestDomainDimension(shell.BodyItf()), 2);
  EXPECT_EQ(KyrSmartifyTools::GetLowestDomainDimension(solid.BodyItf()), 3);
}

TEST(KyrSmartifyTools, BoundingCellsOfAFaceAndAnEdge) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrVqFace* face = brep.Faces()[0];
  // This edge lies at z = 1 while the face is the one at z = 0, so the two inputs share no cell.
  // With an edge of the face itself the total would be 8 and not 9, as that edge would be counted
  // once only.
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1));
  ASSERT_NE(edge, nullptr);
  KyrAdaptiveHashTable cells;
  cells.Insert(face->GetInterface());
  cells.Insert(edge->GetInterface());
  KyrAdaptiveHashTable output;
  KyrSmartifyTools::AddBoundingCells(cells, output);
  // The face, its loop and its four edges; the edge and its two vertices.
  EXPECT_EQ(output.Size(), 1 + 1 + 4 + 1 + 2);
  // The output keeps the order of insertion here: the first input cell comes out at index 0, ahead
  // of its boundaries.
  EXPECT_EQ(output.Get(0), face->GetInterface());
  const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(face);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_NE(output.Locate(loops[0]->GetInterface()), nullptr);
  EXPECT_NE(output.Locate(brep.Vertex(KyrMathPoint(0, 0, 1))->GetInterface()), nullptr);
  EXPECT_NE(output.Locate(brep.Vertex(KyrMathPoint(1, 0, 1))->GetInterface()), nullptr);
  // The face's vertices are not its boundaries here (only its loops and their edges).
  EXPECT_EQ(output.Locate(brep.Vertex(KyrMathPoint(0, 0, 0))->GetInterface()), nullptr);

  KyrAdaptiveHashTable onlyBoundaries;
  KyrSmartifyTools::AddCellBoundaries(static_cast<KyrCell*>(edge->GetInterface()),
                                      onlyBoundaries);
  // Unlike AddBoundingCells, this helper leaves out the cell it is given: the count has room for
  // the two end vertices only.
  EXPECT_EQ(onlyBoundaries.Size(), 2);
}

TEST(KyrSmartifyTools, PointsOfTopologiesAreTheEndPointsOfTheirEdges) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeWire();
  KyrAdaptiveHashTable points;
  KyrListPtrKyrTopology topologies;
  topologies.Append(brep.BodyItf());
  KyrSmartifyTools::CollectPointsOfTopologies(topologies, points);
  // Three edges, each with its own point at each end.
  EXPECT_EQ(points.Size(), 6);
  KyrVqEdge* first = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  EXPECT_NE(points.Locate(first->GetStartPointOnEdgeCurve()), nullptr);
  EXPECT_NE(points.Locate(first->GetEndPointOnEdgeCurve()), nullptr);
  // No vertex was taken.
  EXPECT_EQ(points.Locate(brep.Vertex(KyrMathPoint(0, 0, 0))), nullptr);
}

TEST(KyrSmartifyTools, IdenticalCellsTakeTheirSubstituteAndPairTheirGeometries) {
  KyrGeoFactory factory;
  KyrTestBrep newer(factory), older(factory);
  newer.MakeClosedCube();
  older.MakeClosedCube();
  KyrVqFace* face = newer.Faces()[0];
  KyrVqFace* same = older.Faces()[0];
  KyrVqVertex* vertex = newer.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* sameVertex = older.Vertex(KyrMathPoint(0, 0, 0));
  HashTableAssocList table;
  table.AddAssoc(face->GetInterface(), same->GetInterface());
  table.AddAssoc(vertex->GetInterface(), sameVertex->GetInterface());
  KyrAdaptiveHashTable cells;
  cells.Insert(face->GetInterface());
  cells.Insert(vertex->GetInterface());
  cells.Insert(newer.Faces()[1]->GetInterface());  // nothing the same: nothing declared
  KyrSoftwareConfiguration configuration;
  KyrSubstituteManager manager(&configuration, 0);
  KyrNewHashTable2Entries points, others;
  KyrOrxnullHooks::Reset();
  KyrSmartifyTools::DeclareIdenticalCells(cells, table, &manager, points, others);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // The table of identical cells is filled with interfaces, but the manager's table is searched
  // with the implementation object: looking up the interface of the face would be a search with
  // another key.
  auto* association =
      static_cast<KyrAssociation*>(manager.GetAssociationTable()->LocateAssoc(face));
  ASSERT_NE(association, nullptr);
  EXPECT_EQ(association->GetOut(), same);
  // Two associations for three cells: one for the face and one for the vertex. The paired
  // geometries are not among them; they are handed back in the two tables of pairs, for the caller
  // to complete and declare.
  EXPECT_EQ(manager.GetAssociationTable()->Size(), 2);
  // The macro point of the vertex goes to the points and the plane of the face to the others, each
  // paired with the geometry of the substitute cell. The second face has no identical cell and so
  // adds no plane.
  ASSERT_EQ(points.Size(), 1);
  EXPECT_EQ(points.GetFirst(0), static_cast<KyrOrxObject*>(vertex->GetPoint()));
  EXPECT_EQ(points.GetSecond(0), static_cast<KyrOrxObject*>(sameVertex->GetPoint()));
  ASSERT_EQ(others.Size(), 1);
  EXPECT_EQ(others.GetFirst(0), static_cast<KyrOrxObject*>(KyrTestBrep::PlaneOf(face)));
  EXPECT_EQ(others.GetSecond(0), static_cast<KyrOrxObject*>(KyrTestBrep::PlaneOf(same)));
}

TEST(KyrSmartifyTools, EdgeDomainsOfAnEdge) {
  KyrGeoFactory factory;
  KyrTestBrep wire(factory), cube(factory);
  KyrVqWire* domain = wire.MakeWire();
  cube.MakeClosedCube();
  KyrAdaptiveHashTable domains;
  auto* wireEdge = static_cast<KyrCell*>(
      wire.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface());
  EXPECT_EQ(KyrSmartifyTools::GetEdgeDomainsOfEdge(wireEdge, domains), 1);
  EXPECT_EQ(domains.Get(0), domain->GetInterface());
  // An edge of a closed cube lies in the loops of its two faces.
  domains.RemoveAll();
  auto* cubeEdge = static_cast<KyrCell*>(
      cube.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface());
  EXPECT_EQ(KyrSmartifyTools::GetEdgeDomainsOfEdge(cubeEdge, domains), 2);
  // Faces give no candidate.
  EXPECT_EQ(KyrSmartifyTools::GetEdgeDomainsOfEdge(
                static_cast<KyrCell*>(cube.Faces()[0]->GetInterface()), domains),
            0);
  // The table was not emptied before the call on the face, so the two loops of the cube's edge are
  // still there: a face neither adds to the table nor clears it.
  EXPECT_EQ(domains.Size(), 2);
}

}  // namespace

namespace {

// Geometry pairs completed with the objects each side is built on.
class KyrSmartifyGeometryPairsTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  // Each call gives a new object at the same place. Lines made here can be told apart by identity
  // only, which is what the pairing has to go by.
  KyrLine* Line() { return factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0)); }
  // The order of the curves is kept, because the members of two edge curves are paired by
  // position. The list must hold at least one curve, as the first one is used to create the edge
  // curve.
  KyrEdgeCurve* EdgeCurveOf(std::initializer_list<KyrCurve*> curves) {
    KyrEdgeCurve* edgeCurve = factory_.CreateEdgeCurve(*curves.begin());
    for (auto it = curves.begin() + 1; it != curves.end(); ++it) edgeCurve->AddCurve(*it);
    return edgeCurve;
  }
  // Null means that the object has no association at all, which differs from an object associated
  // with itself, as c2 is at the end of the next test.
  KyrOrxObject* SubstituteOf(KyrSubstituteManager& manager, KyrOrxObject* object) {
    auto* association =
        static_cast<KyrAssociation*>(manager.GetAssociationTable()->LocateAssoc(object));
    return association ? association->GetOut() : nullptr;
  }
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
};

TEST_F(KyrSmartifyGeometryPairsTest, SupportsFollowTheirPairAndChainsResolve) {
  KyrLine* c1 = Line();
  KyrLine* c2 = Line();
  KyrLine* c3 = Line();
  KyrLine* d1 = Line();
  KyrLine* d2 = Line();
  // One member each: the members pair position by position.
  KyrEdgeCurve* single = EdgeCurveOf({d1});
  KyrEdgeCurve* singleSubstitute = EdgeCurveOf({d2});
  // Two members that shift by one: c1 -> c2 -> c3 ends as (c1, c3) and (c2, c2).
  KyrEdgeCurve* pair = EdgeCurveOf({c1, c2});
  KyrEdgeCurve* pairSubstitute = EdgeCurveOf({c2, c3});
  KyrNewHashTable2Entries pairs;
  pairs.Insert(single, singleSubstitute);
  pairs.Insert(pair, pairSubstitute);
  KyrSubstituteManager manager(&configuration_, 31);
  // The two edge curve pairs bring three member pairs: (d1, d2), (c1, c2) and (c2, c3). The last
  // two form a chain, so c1 must go straight to c3 rather than stop at c2, which is itself a
  // source.
  KyrSmartifyTools::CompleteGeometryPairs(pairs, nullptr, &manager);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(SubstituteOf(manager, single), singleSubstitute);
  EXPECT_EQ(SubstituteOf(manager, pair), pairSubstitute);
  EXPECT_EQ(SubstituteOf(manager, d1), d2);
  EXPECT_EQ(SubstituteOf(manager, c1), c3);
  EXPECT_EQ(SubstituteOf(manager, c2), c2);
  // The end of a chain is only ever a substitute and never a source, so no association is made for
  // it.
  EXPECT_EQ(SubstituteOf(manager, c3), nullptr);
}

TEST_F(KyrSmartifyGeometryPairsTest, SidesBuiltOnDifferentCountsAreReportedAndNotPaired) {
  KyrLine* c1 = Line();
  KyrLine* c2 = Line();
  KyrEdgeCurve* one = EdgeCurveOf({c1});
  KyrEdgeCurve* two = EdgeCurveOf({c1, c2});
  KyrNewHashTable2Entries pairs;
  pairs.Insert(one, two);
  KyrSubstituteManager manager(&configuration_, 31);
  KyrSmartifyTools::CompleteGeometryPairs(pairs, nullptr, &manager);
  // One curve stands against two, so there is no pairing by position. The mismatch gives a single
  // report for the whole pair, and the table of pairs keeps its one entry.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(pairs.Size(), 1);
  // The pair itself still goes to the manager.
  EXPECT_EQ(SubstituteOf(manager, one), two);
  // Even the first position, which both sides could fill, is given up: c1 gets no association, not
  // even with itself.
  EXPECT_EQ(SubstituteOf(manager, c1), nullptr);
}

}  // namespace

namespace {

// A body made again is substituted, cell by cell, by the identical cells of the former one.
struct LocalSubstitution {
  // Runs the whole local substitution on construction, so a test only has to read the results. The
  // newer body is a box from the origin to the given corner and the older one the unit cube: (1,
  // 1, 1) makes an equal copy, (1, 1, 2) a box with its top moved from z = 1 to z = 2.
  explicit LocalSubstitution(const KyrMathPoint& newerHi) : newer(factory), older(factory) {
    newer.MakeClosedBox(KyrMathPoint(0, 0, 0), newerHi);
    older.MakeClosedCube();
    context = KyrCompareTopoContext::Create(&factory, &configuration);
    // The comparison has to come before the list of identical objects is asked for, since that
    // list is drawn from what the context found. The list is then owned by this struct.
    context->Compare(newer.BodyItf(), older.BodyItf());
    same.reset(context->CreateSameObjectsAssocList(true, false));
    // Each body gets a link table of its own. The newer one is reached through the links manager
    // and the older one through the reference tables; both are members, as only their addresses
    // are handed over.
    newerLinks.AddLinksBelow(newer.BodyItf(), 64, 1);
    olderLinks.AddLinksBelow(older.BodyItf(), 64, 1);
    upward.Append(new UpwardLinksManagerForSmartify(nullptr, &newerLinks));
    referenceTables.Append(&olderLinks);
    // Every cell of the new body is to treat: its faces, their loops and edges, the vertices.
    KyrAdaptiveHashTable faces, withEdges;
    for (KyrVqFace* face : newer.Faces()) faces.Insert(face->GetInterface());
    KyrSmartifyTools::AddBoundingCells(faces, withEdges);
    // Two passes are needed, because a face brings in its loops and edges but not its vertices.
    // The second pass starts from a set that already holds the edges and so reaches their end
    // vertices.
    KyrSmartifyTools::AddBoundingCells(withEdges, toTreat);
    // The first cells of the identical pairs: every cell found the same as another (the cells
    // of the original among them are outside the cells to treat and are passed over).
    for (int index = 0; index < same->Size(); ++index)
      firstCells.Append(static_cast<KyrCell*>(same->Get(index)));
    manager = std::make_unique<KyrSubstituteManager>(&configuration, 31);
    KyrSmartifyTools::SubstituteLocally(manager.get(), context, &upward, &referenceTables,
                                        toTreat, kept, firstCells, *same);
  }
  // The list holds a plain pointer to the links manager made with new, so it is emptied by hand.
  // The substitute manager is destroyed before the context is released; the other members go
  // afterwards, in reverse order of declaration.
  ~LocalSubstitution() {
    upward.DeleteAll();
    manager.reset();
    context->Release();
  }
  // Takes an implementation object, not an interface, and gives null when nothing was associated
  // with it.
  KyrOrxObject* SubstituteOf(KyrOrxObject* object) {
    auto* association =
        static_cast<KyrAssociation*>(manager->GetAssociationTable()->LocateAssoc(object));
    return association ? association->GetOut() : nullptr;
  }
  // Declared first because members are built in this order: both bodies are made on the factory in
  // the initializer list, and it is destroyed after everything made with it.
  KyrGeoFactory factory;
  KyrSoftwareConfiguration configuration;
  KyrTestBrep newer, older;
  KyrCompareTopoContext* context = nullptr;
  std::unique_ptr<HashTableAssocList> same;
  HashTableAssocUpwardLinks newerLinks, olderLinks;
  UpwardLinksManagerForSmartifyList upward;
  KyrRawCollPV referenceTables;
  KyrAdaptiveHashTable toTreat, kept;
  KyrListPtrKyrCell firstCells;
  std::unique_ptr<KyrSubstituteManager> manager;
};

TEST(KyrSmartifyLocalSubstitution, ACopyTakesEveryFaceOfTheOriginalAndAMovedFaceNone) {
  KyrOrxnullHooks::Reset();
  {
    // With equal boxes each face must find its counterpart at the same index, as both bodies list
    // their faces in the same order.
    LocalSubstitution run(KyrMathPoint(1, 1, 1));
    for (size_t index = 0; index < run.newer.Faces().size(); ++index) {
      EXPECT_EQ(run.SubstituteOf(run.newer.Faces()[index]), run.older.Faces()[index])
          << "face " << index;
    }
    KyrVqVertex* corner = run.newer.Vertex(KyrMathPoint(1, 1, 1));
    EXPECT_EQ(run.SubstituteOf(corner), run.older.Vertex(KyrMathPoint(1, 1, 1)));
    // The substitution goes below the cells: the macro point of the vertex takes the macro point
    // of the original's vertex.
    EXPECT_EQ(run.SubstituteOf(corner->GetPoint()),
              static_cast<KyrOrxObject*>(run.older.Vertex(KyrMathPoint(1, 1, 1))->GetPoint()));
    // The end points of the edges follow their vertices, and the curves their end points.
    KyrVqEdge* edge = run.newer.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrVqEdge* original = run.older.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    ASSERT_NE(edge->GetStartPointOnEdgeCurve(), nullptr);
    EXPECT_EQ(run.SubstituteOf(edge->GetStartPointOnEdgeCurve()),
              static_cast<KyrOrxObject*>(original->GetStartPointOnEdgeCurve()));
    EXPECT_EQ(run.SubstituteOf(edge->GetEndPointOnEdgeCurve()),
              static_cast<KyrOrxObject*>(original->GetEndPointOnEdgeCurve()));
    EXPECT_EQ(run.SubstituteOf(edge), original);
  }
  {
    // The smartified body is made of the original's faces, in their order, in a new shell.
    LocalSubstitution run(KyrMathPoint(1, 1, 1));
    // Clears what earlier code may have recorded, so that the check after the call speaks for
    // BuildSmartifiedBody alone.
    ForgetOwedMembersMet();
    // The body is built from the substitutes already held by the manager, so the local
    // substitution must have run before; the constructor of the struct has done that.
    KyrBody* smartified =
        KyrSmartifyTools::BuildSmartifiedBody(&run.configuration, run.manager.get(),
                                              run.newer.BodyItf());
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_NE(smartified, nullptr);
    ASSERT_EQ(smartified->GetNbDomains(), 1);
    std::vector<KyrCell*> faces;
    // The way down to the faces goes from the lump to its volume, then to the shell and its cells.
    // GetDomain and GetCell count from 1, while the list given by GetDomains starts at 0.
    KyrVqDomain* lump = KyrOrxTopologyImpl::GetImplementVqDomain(smartified->GetDomain(1));
    ASSERT_NE(lump, nullptr);
    ASSERT_EQ(lump->GetNbCellUses(), 1);
    KyrVqVolume* volume =
        KyrOrxTopologyImpl::GetImplementVqTopology(lump->GetCell(1))->CastToVolume();
    ASSERT_NE(volume, nullptr);
    ASSERT_EQ(volume->GetDomains()->Size(), 1);
    KyrVqDomain* shell = (*volume->GetDomains())[0];
    for (int use = 1; use <= shell->GetNbCellUses(); ++use) faces.push_back(shell->GetCell(use));
    ASSERT_EQ(faces.size(), run.older.Faces().size());
    for (size_t index = 0; index < faces.size(); ++index) {
      EXPECT_EQ(static_cast<KyrIOrxObject*>(faces[index]), run.older.Faces()[index]->GetInterface())
          << "face " << index;
    }
    // Taking over the original's faces must not mean reusing the newer body's lump: the result has
    // a lump of its own.
    EXPECT_NE(lump, KyrOrxTopologyImpl::GetImplementVqDomain(run.newer.BodyItf()->GetDomain(1)));
  }
  {
    // The top moved up: the bottom is still the original's, the top is not.
    LocalSubstitution run(KyrMathPoint(1, 1, 2));
    // The bottom lies at z = 0 in both boxes with the same four corners, so it is identical
    // although the side faces around it have become taller.
    EXPECT_EQ(run.SubstituteOf(run.newer.Faces()[0]), run.older.Faces()[0]);
    // This only rules out the original's top as substitute; it does not say whether the moved top
    // has an association of another kind.
    EXPECT_NE(run.SubstituteOf(run.newer.Faces()[1]), run.older.Faces()[1]);
    EXPECT_EQ(run.SubstituteOf(run.newer.Vertex(KyrMathPoint(0, 0, 0))),
              run.older.Vertex(KyrMathPoint(0, 0, 0)));
  }
  // The count was reset once, before the first block, so zero here covers the three runs and the
  // building of the body.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace

namespace {

TEST(KyrSmartifyTools, NeighboursOfVerticesAreEdgesAndOfEdgesTheFacesOfTheirLoops) {
  KyrGeoFactory factory;
  KyrTestBrep cube(factory);
  cube.MakeClosedCube();
  KyrAdaptiveHashTable set;
  auto* vertex = static_cast<KyrCell*>(cube.Vertex(KyrMathPoint(0, 0, 0))->GetInterface());
  // Three edges meet at a corner of the cube. The count returned and the size of the set agree, as
  // the set was empty before the call.
  EXPECT_EQ(KyrSmartifyTools::CountNeighbourCells(vertex, set), 3);
  EXPECT_TRUE(set.Locate(cube.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface()));
  EXPECT_EQ(set.Size(), 3);
  // The set belongs to the caller and is filled by the call, so it is emptied before each new
  // cell.
  set.RemoveAll();
  auto* edge = static_cast<KyrCell*>(
      cube.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface());
  EXPECT_EQ(KyrSmartifyTools::CountNeighbourCells(edge, set), 2);
  EXPECT_TRUE(set.Locate(cube.Faces()[0]->GetInterface()));  // z = 0
  EXPECT_TRUE(set.Locate(cube.Faces()[2]->GetInterface()));  // y = 0
  set.RemoveAll();
  // A face has no neighbours in this sense, although it shares its edges with four other faces of
  // the cube: only vertices and edges lead to something.
  EXPECT_EQ(KyrSmartifyTools::CountNeighbourCells(
                static_cast<KyrCell*>(cube.Faces()[0]->GetInterface()), set),
            0);
  EXPECT_EQ(set.Size(), 0);
}

TEST(KyrSmartifyTools, AWireWhoseEdgesAllTookSubstitutesFindsTheWireOfTheSubstitutes) {
  KyrGeoFactory factory;
  KyrTestBrep newer(factory), older(factory);
  KyrVqWire* newerWire = newer.MakeWire();
  KyrVqWire* olderWire = older.MakeWire();
  KyrSoftwareConfiguration configuration;
  auto* wire = static_cast<KyrDomain*>(newerWire->GetInterface());
  {
    KyrSubstituteManager manager(&configuration, 31);
    for (int use = 1; use <= newerWire->GetNbCellUses(); ++use) {
      // Edges are matched by position: edge k of the newer wire takes edge k of the older one.
      // GetCell gives interfaces while the manager works on implementation objects, hence the
      // conversion on both sides.
      manager.SetSubstitute(KyrOrxTopologyImpl::GetImplementVqTopology(newerWire->GetCell(use)),
                            KyrOrxTopologyImpl::GetImplementVqTopology(olderWire->GetCell(use)),
                            0, nullptr);
    }
    KyrOrxnullHooks::Reset();
    // The domain found is the older wire itself, the one that holds the substitutes of all the
    // edges, and not a new wire made from them.
    EXPECT_EQ(KyrSmartifyTools::FindSubstituteEdgeDomain(&manager, wire),
              olderWire->GetInterface());
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  }
  {
    // An edge without substitute: reported, no domain.
    KyrSubstituteManager manager(&configuration, 31);
    manager.SetSubstitute(KyrOrxTopologyImpl::GetImplementVqTopology(newerWire->GetCell(1)),
                          KyrOrxTopologyImpl::GetImplementVqTopology(olderWire->GetCell(1)), 0,
                          nullptr);
    KyrOrxnullHooks::Reset();
    EXPECT_EQ(KyrSmartifyTools::FindSubstituteEdgeDomain(&manager, wire), nullptr);
    // The wire has three edges and only the first has a substitute, yet one report is expected and
    // not two: the search gives up at the first edge without substitute.
    EXPECT_EQ(KyrOrxnullHooks::Count(), newerWire->GetNbCellUses() > 1 ? 1 : 0);
  }
}

}  // namespace

namespace {

// A wire body whose edges all took the edges of another wire: the smartified body holds that
// wire. Where the wires hold engine edges, an engine edge of the found wire that runs against
// the source's at the same position is turned: its end vertices exchanged and its orientations
// taken from the source's; one that runs the same way is left.
TEST(KyrSmartifyTools, AWireBodyTakesTheFoundWireWithItsEngineEdgesTurnedToTheSource) {
  KyrGeoFactory factory;
  KyrTestBrep newer(factory), older(factory);
  KyrVqWire* newerWire = newer.MakeWire();
  KyrVqWire* olderWire = older.MakeWire();
  KyrSoftwareConfiguration configuration;
  KyrSubstituteManager manager(&configuration, 31);
  for (int use = 1; use <= newerWire->GetNbCellUses(); ++use) {
    manager.SetSubstitute(KyrOrxTopologyImpl::GetImplementVqTopology(newerWire->GetCell(use)),
                          KyrOrxTopologyImpl::GetImplementVqTopology(olderWire->GetCell(use)), 0,
                          nullptr);
  }
  // The engine edges of both wires, position by position.
  std::vector<KyrSubdBoundingEdge*> source, found;
  // The walk stops at the end of the chain or once the announced number of edges is reached, so a
  // chain that closes on itself does not run on for ever.
  for (KyrSubdBoundingEdge* e = newerWire->GetFirstEdgeNoExpand();
       e && source.size() < static_cast<size_t>(newerWire->GetNbEdges());
       e = newerWire->GetNextEdgeInDomain(e))
    source.push_back(e);
  for (KyrSubdBoundingEdge* e = olderWire->GetFirstEdgeNoExpand();
       e && found.size() < static_cast<size_t>(olderWire->GetNbEdges());
       e = olderWire->GetNextEdgeInDomain(e))
    found.push_back(e);
  // The steps below use positions 0 to 2 directly, so the test stops here when either wire holds
  // another number of engine edges.
  ASSERT_EQ(source.size(), 3u) << "the wires hold their engine edges in chains";
  ASSERT_EQ(found.size(), 3u);
  // The first found edge runs the same way as its source (the wire is found by its first edge),
  // the second against it, the third has no known orientation.
  source[0]->SetOriVsClass(KyrSubdBooleanTrue);
  found[0]->SetOriVsClass(KyrSubdBooleanTrue);
  source[1]->SetOriVsClass(KyrSubdBooleanTrue);
  // True against false at the same position marks the second edge as running the other way: the
  // only one of the three to be turned.
  found[1]->SetOriVsClass(KyrSubdBooleanFalse);
  found[2]->SetOriVsClass(KyrSubdBooleanUnset);
  // The ends are noted before the build because the turning is done in place, on the engine edges
  // of the older wire; afterwards the former order could not be read back.
  std::vector<std::pair<KyrSubdBoundingVertex*, KyrSubdBoundingVertex*>> ends;
  for (KyrSubdBoundingEdge* e : found) ends.emplace_back(e->GetStart(), e->GetEnd());

  KyrOrxnullHooks::Reset();
  ForgetOwedMembersMet();
  KyrBody* smartified =
      KyrSmartifyTools::BuildSmartifiedBody(&configuration, &manager, newer.BodyItf());
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(smartified, nullptr);
  ASSERT_EQ(smartified->GetNbDomains(), 1);
  // The body takes the found wire itself as its domain, which is why the turned edges can be
  // checked through the pointers gathered earlier.
  EXPECT_EQ(static_cast<KyrIOrxObject*>(smartified->GetDomain(1)), olderWire->GetInterface());
  // The start is now the former end and the end the former start: the two vertices changed places
  // and none was replaced.
  EXPECT_EQ(found[1]->GetStart(), ends[1].second);
  EXPECT_EQ(found[1]->GetEnd(), ends[1].first);
  // The orientation was false before the build and has become true, the value held by the source
  // edge at the same position.
  EXPECT_EQ(found[1]->GetOriVsClass(), KyrSubdBooleanTrue);
  EXPECT_EQ(found[1]->GetOriVsEdgeDomain(), source[1]->GetOriVsEdgeDomain());
  for (size_t k : {0u, 2u}) {
    EXPECT_EQ(found[k]->GetStart(), ends[k].first) << k;
    EXPECT_EQ(found[k]->GetEnd(), ends[k].second) << k;
  }
  // An unknown orientation is not taken as a reversed one: the third edge keeps its ends, and
  // nothing is copied to it from its source.
  EXPECT_EQ(found[2]->GetOriVsClass(), KyrSubdBooleanUnset);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
