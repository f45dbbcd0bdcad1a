// The comparison rules of the cells and domains: faces (orientation, surface, located domains),
// edges (orientation, end points, vertices, curve), vertices (points, macro points point by
// point), loops (orientation against the face, cycles started anywhere), vertices in faces and
// the kind test, each as a table of pairs with the verdict and the difference kind that explains
// it in diagnosis mode.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrCartesianPoint.h"
#include "KyrFace.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrOrxObject.h"
#include "KyrCompareDiagnostic.h"
#include "KyrCompareTopoContext.h"
#include "KyrCompareTopoContextImp.h"
#include "KyrCompareTopoFixtures.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrNotYetBuilt.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVolume.h"

namespace {

using Pair = std::pair<KyrVqTopology*, KyrVqTopology*>;
using Corners = std::vector<std::pair<double, double>>;

// A table of lambdas, each building one pair, drives two parameterised tests, and separate tests
// cover what needs a hand-built vertex or a point filter. SetUp hands the case this struct, and
// the case builds one topology in each brep, so the two sides share a factory but no cells. Each
// test then makes a context, applies the case's settings and compares the pair, once for the
// verdict alone and once in diagnosis mode, where the running and listed diagnostics are read too.
// Settings must be in place before the comparison, and the diagnostics must be read before the
// context is released.
struct World {
  KyrGeoFactory& factory;
  KyrTestBrep& first;
  KyrTestBrep& second;
  double resolution;
};

struct CellCase {
  const char* name;
  // Builds the pair when the test runs, not when the table is initialised, because the breps and
  // the resolution belong to the fixture. SetUp refuses a null on either side.
  std::function<Pair(World&)> make;
  KyrCompareTopologyOutcome expected;
  int runningType = -1;  // kind of the running diagnostic in diagnosis mode; -1 not checked
  // Unlike runningType, -1 is a check of its own here: the diagnosis test then expects an empty
  // list. A case whose difference is reported on an edge must therefore name the kind.
  int listedType = -1;   // kind of the first edge diagnostic; -1 none expected
  // Runs on the new context before the diagnosis mode is set and before anything is compared. Null
  // keeps the default settings.
  std::function<void(KyrCompareTopoContext*)> configure = nullptr;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages,
// where it would otherwise dump the raw bytes of the struct.
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

const KyrMathPoint kOrigin(0, 0, 0);
const KyrMathVector kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);
// The outline runs counter-clockwise in the plane's coordinates. The holes written out in the
// cases below run clockwise, against it.
const Corners kSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// The plane stays the same whatever the corners, so two faces from here differ only in their
// boundary: its shape, or the corner it starts from.
KyrVqFace* Square(KyrTestBrep& brep, const Corners& corners = kSquare) {
  return brep.MakeFace(kOrigin, kX, kY, {corners});
}

// A vertex whose macro point holds a cartesian point at `position`.
KyrVqVertex* PointVertex(World& w, KyrTestBrep& brep, const KyrMathPoint& position) {
  KyrVqVertex* vertex = brep.Vertex(position);
  // The cast is unchecked, so it relies on the brep giving its vertices a macro point. The
  // cartesian point is added explicitly because this vertex has no edge to supply one.
  static_cast<KyrMacroPoint*>(vertex->GetPoint())
      ->AddPoint(w.factory.CreateCartesianPoint(position));
  return vertex;
}

// A face without loops makes at() throw, so a case built wrongly fails there instead of comparing
// a stray pointer.
KyrVqLoop* FirstLoop(KyrVqFace* face) { return KyrTestBrep::Loops(face).at(0); }

const CellCase kCellCases[] = {
    // Faces.
    {"FaceAgainstCopy", [](World& w) { return Pair(Square(w.first), Square(w.second)); },
     Outcome_Same},
    {"FaceOnAnotherPlane",
     [](World& w) {
       // The directions and corners match and only the origin moves, by 1 along z. The boundary
       // edges are displaced as well, yet no edge diagnostic may be listed: the difference is
       // explained on the face.
       return Pair(Square(w.first), w.second.MakeFace(KyrMathPoint(0, 0, 1), kX, kY, {kSquare}));
     },
     Outcome_Different, kCompareGeometric},
    {"FaceFlipped",
     [](World& w) {
       KyrVqFace* flipped = Square(w.second);
       // The plane and the corners are untouched, so the sign of the face against its surface is
       // the one thing left to tell the two apart.
       flipped->SetGeometryOrientation(-1);
       return Pair(Square(w.first), flipped);
     },
     Outcome_Different, kCompareOrientation},
    {"FaceWithHoleAgainstCopy",
     [](World& w) { return Pair(w.first.MakeFaceWithHole(), w.second.MakeFaceWithHole()); },
     Outcome_Same},
    {"FaceWithHoleAgainstFaceWithout",
     [](World& w) {
       // The second face has a single outline, so nothing on its side can answer for the hole. The
       // kind expected is the one for lower-dimension content, not for a missing equivalent.
       return Pair(w.first.MakeFaceWithHole(), Square(w.second, {{0, 0}, {3, 0}, {3, 3}, {0, 3}}));
     },
     Outcome_Different, kCompareLowerDimContent},
    {"HoleAgainstVertexInFace_NoEquivalent",
     [](World& w) {
       // Here each face has something inside its outline, a hole on one side and a vertex on the
       // other. The domains are of different kinds and cannot be paired, hence the kind for an
       // equivalent not found.
       KyrVqFace* holed = w.first.MakeFace(
           kOrigin, kX, kY, {kSquare, {{0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}}});
       return Pair(holed, w.second.MakeVertexInFace().face);
     },
     Outcome_Different, kCompareEquivalentNotFound},
    {"HolesInOtherOrder",
     [](World& w) {
       // The holes are equal unit squares around (1, 1) and (3, 1). Pairing them by rank would
       // compare squares 2 apart and report a difference, so the verdict depends on finding each
       // hole's partner by its place.
       const Corners outer = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
       const Corners left = {{0.5, 0.5}, {0.5, 1.5}, {1.5, 1.5}, {1.5, 0.5}};
       const Corners right = {{2.5, 0.5}, {2.5, 1.5}, {3.5, 1.5}, {3.5, 0.5}};
       return Pair(w.first.MakeFace(kOrigin, kX, kY, {outer, left, right}),
                   w.second.MakeFace(kOrigin, kX, kY, {outer, right, left}));
     },
     Outcome_Same},
    {"SeamFaceAgainstCopy",
     [](World& w) { return Pair(w.first.MakeSeamFace(), w.second.MakeSeamFace()); },
     Outcome_Same},
    {"FacesWithoutDomains",
     [](World& w) {
       // Puts a surface on a new face and adds no domain. Two empty sets of domains have to count
       // as equal, neither as an error nor as a missing partner.
       auto bare = [&w](KyrTestBrep& brep) {
         KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(brep.Body()->CreateFace());
         face->SetSurface(w.factory.CreatePlane(kOrigin, kX, kY), 1);
         return face;
       };
       return Pair(bare(w.first), bare(w.second));
     },
     Outcome_Same},
    {"FaceAgainstEdge_KindsDiffer",
     [](World& w) {
       // The edge lies along the bottom side of the square, so the geometry touches. A mismatch of
       // topology kinds is still reported as an error and not as a difference.
       KyrVqFace* face = Square(w.first);
       return Pair(face, w.second.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
     },
     Outcome_Error},
    // Loops.
    {"LoopAgainstCopy",
     [](World& w) { return Pair(FirstLoop(Square(w.first)), FirstLoop(Square(w.second))); },
     Outcome_Same},
    {"LoopStartedAtAnotherEdge",
     [](World& w) {
       // The second list is the same cycle entered two corners later, at (1, 1), with the
       // direction of travel kept. A rotation alone must not count as a difference.
       return Pair(FirstLoop(Square(w.first)),
                   FirstLoop(Square(w.second, {{1, 1}, {0, 1}, {0, 0}, {1, 0}})));
     },
     Outcome_Same},
    {"LoopStartedAtAnotherEdge_CheckOrder",
     [](World& w) {
       // This is the pair of the case above, but with the order checked the first edges meet each
       // other: (0,0)-(1,0) against (1,1)-(0,1). They lie 1 apart, so the verdict turns into a
       // geometric difference.
       return Pair(FirstLoop(Square(w.first)),
                   FirstLoop(Square(w.second, {{1, 1}, {0, 1}, {0, 0}, {1, 0}})));
     },
     Outcome_Different, kCompareGeometric, -1,
     [](KyrCompareTopoContext* c) { c->SetCheckOrder(true); }},
    {"LoopReversedInFace",
     [](World& w) {
       KyrVqLoop* reversed = FirstLoop(Square(w.second));
       // Only the loop's flag against its face changes. Its edges and their order stay the same,
       // so the kind must be orientation and no edge may be listed.
       reversed->SetReversedInFace(true);
       return Pair(FirstLoop(Square(w.first)), reversed);
     },
     Outcome_Different, kCompareOrientation},
    {"LoopOfAnotherShape",
     [](World& w) {
       // Three edges against four, with the first edge (0,0)-(1,0) common to both: a matching
       // start must not be enough. The running kind is left unchecked, while the list must still
       // be empty.
       return Pair(FirstLoop(Square(w.first)),
                   FirstLoop(Square(w.second, {{0, 0}, {1, 0}, {0.5, 1}})));
     },
     Outcome_Different},
    // Edges.
    {"EdgeAgainstCopy",
     [](World& w) {
       return Pair(w.first.Edge(kOrigin, KyrMathPoint(1, 0, 0)),
                   w.second.Edge(kOrigin, KyrMathPoint(1, 0, 0)));
     },
     Outcome_Same},
    {"EdgeRunningTheOtherWay",
     [](World& w) {
       // Both edges cover the same segment, but start is compared with start, and those points are
       // 1 apart. The expected kind is therefore geometric, not orientation.
       return Pair(w.first.Edge(kOrigin, KyrMathPoint(1, 0, 0)),
                   w.second.Edge(KyrMathPoint(1, 0, 0), kOrigin));
     },
     Outcome_Different, -1, kCompareGeometric},
    {"EdgeEndJustInside",
     [](World& w) {
       // The end moves along the edge by 0.9 of the resolution, so the carrier line is unchanged
       // and only the distance between the end points is tested. The next case uses 1.1 to cross
       // the limit.
       return Pair(w.first.Edge(kOrigin, KyrMathPoint(1, 0, 0)),
                   w.second.Edge(kOrigin, KyrMathPoint(1 + 0.9 * w.resolution, 0, 0)));
     },
     Outcome_Same},
    {"EdgeEndJustOutside",
     [](World& w) {
       return Pair(w.first.Edge(kOrigin, KyrMathPoint(1, 0, 0)),
                   w.second.Edge(kOrigin, KyrMathPoint(1 + 1.1 * w.resolution, 0, 0)));
     },
     Outcome_Different, -1, kCompareGeometric},
    {"EdgeStartJustOutside",
     [](World& w) {
       // The start moves sideways while the end stays at (1, 0, 0). Together with the case above
       // this shows that each end is tested, not just one.
       return Pair(w.first.Edge(kOrigin, KyrMathPoint(1, 0, 0)),
                   w.second.Edge(KyrMathPoint(0, 1.1 * w.resolution, 0), KyrMathPoint(1, 0, 0)));
     },
     Outcome_Different, -1, kCompareGeometric},
    // Vertices.
    {"VertexAgainstCopy",
     [](World& w) {
       return Pair(PointVertex(w, w.first, KyrMathPoint(1, 2, 3)),
                   PointVertex(w, w.second, KyrMathPoint(1, 2, 3)));
     },
     Outcome_Same},
    {"VertexMovedJustInside",
     [](World& w) {
       // The shift is along z alone, so the distance between the points equals the shift and the
       // factors 0.9 and 1.1 bracket the limit directly.
       return Pair(PointVertex(w, w.first, KyrMathPoint(1, 2, 3)),
                   PointVertex(w, w.second, KyrMathPoint(1, 2, 3 + 0.9 * w.resolution)));
     },
     Outcome_Same},
    {"VertexMovedJustOutside",
     [](World& w) {
       return Pair(PointVertex(w, w.first, KyrMathPoint(1, 2, 3)),
                   PointVertex(w, w.second, KyrMathPoint(1, 2, 3 + 1.1 * w.resolution)));
     },
     Outcome_Different},
    {"VertexWithoutPoint_Error",
     [](World& w) {
       KyrVqVertex* bare = w.second.Vertex(KyrMathPoint(1, 2, 3));
       // Takes away the point the brep has given the vertex. With no position to compare, the
       // result is an error and not a difference.
       bare->SetPoint(nullptr, 1);
       return Pair(PointVertex(w, w.first, KyrMathPoint(1, 2, 3)), bare);
     },
     Outcome_Error},
    // Vertices in faces.
    {"VertexInFaceAgainstCopy",
     [](World& w) {
       return Pair(w.first.MakeVertexInFace().domain, w.second.MakeVertexInFace().domain);
     },
     Outcome_Same},
    {"FaceHoldingVertexAgainstCopy",
     [](World& w) {
       return Pair(w.first.MakeVertexInFace().face, w.second.MakeVertexInFace().face);
     },
     Outcome_Same},
};

// Holds one pair per test, built before the body runs. The context is left to the body, because
// the two tests need it in different modes.
class KyrCompareTopoCellCases : public ::testing::TestWithParam<CellCase> {
 protected:
  void SetUp() override {
    // The struct holds references and dies with SetUp, so a case must use it during the call and
    // not store it.
    World world{factory_, first_, second_, factory_.GetResolution()};
    pair_ = GetParam().make(world);
    // A fatal failure in SetUp makes GoogleTest skip the test body, which is why the bodies can
    // dereference the pair unchecked.
    ASSERT_NE(pair_.first, nullptr);
    ASSERT_NE(pair_.second, nullptr);
  }
  // The caller ends the context with Release. The mode is set after the case's own settings, so a
  // case cannot change which mode a test runs in.
  KyrCompareTopoContext* MakeContext(bool diagnosis) {
    KyrCompareTopoContext* context = KyrCompareTopoContext::Create(&factory_, &configuration_);
    if (GetParam().configure) GetParam().configure(context);
    context->SetDiagnosisMode(diagnosis);
    return context;
  }
  // The factory is declared before the breps because their initialisers take it. Members are
  // destroyed in reverse order, so it also outlives them.
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
  KyrTestBrep first_{factory_};
  KyrTestBrep second_{factory_};
  Pair pair_;
};

TEST_P(KyrCompareTopoCellCases, Compare_Verdict) {
  KyrCompareTopoContext* context = MakeContext(false);
  EXPECT_EQ(context->Compare(pair_.first->GetInterface(), pair_.second->GetInterface()),
            GetParam().expected);
  context->Release();
}

TEST_P(KyrCompareTopoCellCases, DiagnosisMode_DifferenceExplained) {
  KyrCompareTopoContext* context = MakeContext(true);
  // The verdict must be the same as without diagnosis. It is an ASSERT because an explanation of
  // the wrong verdict would tell nothing.
  ASSERT_EQ(context->Compare(pair_.first->GetInterface(), pair_.second->GetInterface()),
            GetParam().expected);
  KyrCompareTopoContextImp* imp = context->CastToImp();
  if (GetParam().runningType >= 0) {
    EXPECT_EQ(imp->GetRunningDiagnostic().GetDifferenceType(), GetParam().runningType);
  }
  if (GetParam().listedType >= 0) {
    ASSERT_FALSE(imp->GetDiagnostics().empty());
    const KyrCompareDiagnostic* listed = imp->GetDiagnostics()[0];
    EXPECT_EQ(listed->GetDifferenceType(), GetParam().listedType);
    // In the cases that list a kind the compared objects are edges themselves, so the first
    // diagnostic has to hold exactly that pair.
    EXPECT_TRUE(listed->DoesThisGeometryBelongsToThisDiagnostic(pair_.first->GetInterface(),
                                                                pair_.second->GetInterface()));
  } else {
    // This branch also covers the cases that differ or end in an error without naming a listed
    // kind, not only the equal pairs.
    EXPECT_TRUE(imp->GetDiagnostics().empty());
  }
  context->Release();
}

// The case name becomes the last part of the test name, as in
// Rules/KyrCompareTopoCellCases.Compare_Verdict/FaceFlipped. It must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, KyrCompareTopoCellCases, ::testing::ValuesIn(kCellCases),
                         [](const ::testing::TestParamInfo<CellCase>& info) {
                           return std::string(info.param.name);
                         });

class KyrCompareTopoCellsTest : public KyrCompareTopoFixtures::ContextTest {};

TEST_F(KyrCompareTopoCellsTest, VolumeAgainstLump_ErrorWithoutFailure) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid solid = brep.MakeClosedCube();
  KyrCompareTopoContextImp* imp = context_->CastToImp();
  EXPECT_EQ(imp->CompareTopologies(solid.volumes[0], solid.lump), Outcome_Error);
  // Asked before the null comparison below, so it speaks for the mismatch of kinds alone: that is
  // an error verdict which leaves the context usable.
  EXPECT_FALSE(imp->HasFailed());
  EXPECT_EQ(imp->CompareTopologies(solid.volumes[0], nullptr), Outcome_Error);
}

// The first vertex's macro point holds, besides the points of its edges, a point far away that
// no topology uses; and several of its points share one position of the second's single point.
TEST_F(KyrCompareTopoCellsTest, UselessPoint_IgnoredOnlyWhenAsked) {
  KyrTestBrep first(factory_), second(factory_);
  Square(first);
  Square(second);
  // Has to return the corner the square already made there, since only that vertex carries the
  // points of the two edges meeting at it. The size check below would catch a fresh vertex.
  KyrVqVertex* vertex1 = first.Vertex(kOrigin);
  KyrVqVertex* vertex2 = second.Vertex(kOrigin);
  auto* macro1 = static_cast<KyrMacroPoint*>(vertex1->GetPoint());
  auto* macro2 = static_cast<KyrMacroPoint*>(vertex2->GetPoint());
  ASSERT_GE(macro1->GetNumberOfPoints(), 2);
  // The best point of the first macro point becomes the useless far point.
  KyrCartesianPoint* far = factory_.CreateCartesianPoint(KyrMathPoint(7, 7, 7));
  macro1->AddPoint(far);
  // The second keeps a single used point: it answers for both used points of the first.
  macro2->RemovePoint(macro2->GetPoint(2));
  ASSERT_EQ(macro2->GetNumberOfPoints(), 1);

  KyrCompareTopoContextImp* imp = context_->CastToImp();
  EXPECT_EQ(imp->CompareTopologies(vertex1, vertex2), Outcome_Different);
  // The same pair is compared again on the same context, so the new setting has to take effect
  // despite the verdict already given. The far point, used by no topology, now drops out.
  context_->SetIgnoreUselessPoints(true);
  EXPECT_EQ(imp->CompareTopologies(vertex1, vertex2), Outcome_Same);
  // The pair of macro points is listed with the geometries found the same.
  HashTableAssocList* list = context_->CreateSameObjectsAssocList(false, true);
  EXPECT_EQ(list->IsInside(macro1), 1);
  EXPECT_EQ(list->IsInside(macro2), 1);
  // The list belongs to the caller.
  delete list;

  // With a point filter, the points that take part are those of the filter: the far point alone
  // decides, and it has no partner.
  KyrAdaptiveHashTable* filter = imp->CreateOwnedHashTable();
  filter->Insert(far);
  context_->SetPointFilter(filter);
  EXPECT_EQ(imp->CompareTopologies(vertex1, vertex2), Outcome_Different);
  filter->Remove(far);
  filter->Insert(macro1->GetPoint(1));
  // The filter's content has changed while its pointer has not, so it is taken off and set again.
  // The cast picks the overload, because a bare nullptr would fit the topology pointer as well.
  context_->SetPointFilter(static_cast<KyrAdaptiveHashTable*>(nullptr));
  context_->SetPointFilter(filter);
  EXPECT_EQ(imp->CompareTopologies(vertex1, vertex2), Outcome_Same);
}

// A point filter made from topologies holds the points the smartification's scan collects below
// them: the end points of the edges on their edge curves. A list gathers those of every
// topology; a null topology leaves the filter as it was.
TEST_F(KyrCompareTopoCellsTest, PointFilterOfTopologies_HoldsTheEndPointsOfTheirEdges) {
  KyrTestBrep first(factory_), second(factory_);
  first.MakeClosedCube();
  second.MakeClosedCube();
  const auto endPoints = [](KyrTestBrep& brep) {
    std::set<void*> points;
    KyrListPtrKyrCell edges;
    brep.Body()->GetAllCells(edges, 1);
    for (int k = 1; k <= edges.Size(); ++k) {
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[k]);
      // A void pointer keeps the address of the base it was converted from. Going through
      // KyrOrxObject gives every point one common form, which the comparison with the filter's
      // addresses needs.
      points.insert(static_cast<KyrOrxObject*>(edge->GetStartPointOnEdgeCurve()));
      points.insert(static_cast<KyrOrxObject*>(edge->GetEndPointOnEdgeCurve()));
    }
    return points;
  };
  const auto filtered = [&]() {
    std::set<void*> points;
    KyrAdaptiveHashTable* filter = context_->CastToImp()->GetPointFilter();
    // The hash table counts from 0, whereas the cell list above counts from 1. Without a filter
    // the set stays empty.
    for (int k = 0; filter && k < filter->Size(); ++k) points.insert(filter->Get(k));
    return points;
  };
  const std::set<void*> ofFirst = endPoints(first);
  std::set<void*> ofBoth = ofFirst;
  for (void* point : endPoints(second)) ofBoth.insert(point);
  // The set drops duplicates, so 24 shows that the edges do not share end points on their curves,
  // even though the cube has only 8 corners.
  ASSERT_EQ(ofFirst.size(), 24u) << "two ends of each of the twelve edges";

  context_->SetPointFilter(static_cast<KyrTopology*>(first.BodyItf()));
  EXPECT_EQ(filtered(), ofFirst);
  context_->SetPointFilter(static_cast<KyrTopology*>(nullptr));
  EXPECT_EQ(filtered(), ofFirst) << "a null topology changes nothing";
  KyrListPtrKyrTopology both;
  both.Append(first.BodyItf());
  both.Append(second.BodyItf());
  context_->SetPointFilter(both);
  EXPECT_EQ(filtered(), ofBoth);
}

TEST_F(KyrCompareTopoCellsTest, UselessPointsIgnored_PlainPointIsError) {
  KyrTestBrep first(factory_), second(factory_);
  KyrVqVertex* vertex1 = first.Vertex(kOrigin);
  KyrVqVertex* vertex2 = second.Vertex(kOrigin);
  // Both vertices sit at the origin, so the error comes from the kind of the point: with useless
  // points ignored, a macro point is needed on both sides.
  vertex2->SetPoint(factory_.CreateCartesianPoint(kOrigin), 1);
  context_->SetIgnoreUselessPoints(true);
  EXPECT_EQ(context_->Compare(vertex1->GetInterface(), vertex2->GetInterface()), Outcome_Error);
}

// Edges that lie on nothing pass the lying-on comparison: the rest decides.
TEST_F(KyrCompareTopoCellsTest, LyingOnsCompared_NoneOnEitherSideIsSame) {
  KyrTestBrep first(factory_), second(factory_);
  KyrVqEdge* edge1 = first.Edge(kOrigin, KyrMathPoint(1, 0, 0));
  KyrVqEdge* edge2 = second.Edge(kOrigin, KyrMathPoint(1, 0, 0));
  KyrVqEdge* other = second.Edge(kOrigin, KyrMathPoint(0, 1, 0));
  context_->SetCompareLyingOns(true);
  // Clears the record first, so that the empty string expected at the end speaks for the two
  // comparisons of this test alone.
  KyrNotYetBuiltHooks::Reset();
  EXPECT_EQ(context_->Compare(edge1->GetInterface(), edge2->GetInterface()), Outcome_Same);
  // The edges share their start and part at the end. With the lying-on comparison passed, the
  // difference in position must still come through.
  EXPECT_EQ(context_->Compare(edge1->GetInterface(), other->GetInterface()), Outcome_Different);
  EXPECT_STREQ(KyrNotYetBuiltHooks::MembersMet(), "");
}

}  // namespace
