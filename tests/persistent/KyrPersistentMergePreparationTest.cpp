// Before two persistent bodies merge, persistent vertices and edges with one cell in each body
// propose the pair to a merger, when the two cells lie close enough.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrEdge.h"
#include "KyrLine.h"
#include "KyrOrxDebug.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentTestFixture.h"
#include "KyrSerialMerger.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

// Makes two unit cubes a chosen gap apart, wraps each in a persistent body and checks which pairs
// of cells PrepareMerge hands to the merger. A test calls MakeBodies first, because both body
// pointers are null until then, gives a persistent cell its representations in the bodies, and
// then prepares the merge. The outcome is read from the answer, the merger's pair lists and the
// captured text, and for vertices also from the geometry the call adds to the shared factory. The
// last tests cover the dump of a vertex, and faces and unions, which are refused.
class KyrPersistentMergePreparation : public KyrPersistentTest {
 protected:
  /// The unit cube in pbA_ and, in pbB_, the unit cube moved by `shift` along x.
  void MakeBodies(double shift) {
    brep_.MakeClosedCube();
    // Both corners move by the same amount, so every vertex of the second cube lies exactly
    // `shift` from its counterpart in the first.
    other_.MakeClosedBox(KyrMathPoint(shift, 0, 0), KyrMathPoint(1 + shift, 1, 1));
    pbA_ = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
    pbB_ = factory_->CreatePersistentBody(context_, other_.BodyItf(), false);
  }
  double Resolution() const { return geoFactory_.GetResolution(); }
  KyrTestBrep other_{geoFactory_};
  KyrPersistentBody* pbA_ = nullptr;
  KyrPersistentBody* pbB_ = nullptr;
  // Nothing empties the pair lists between calls. GoogleTest builds a new fixture for each test
  // and each parameter value, so the counts start from a new merger.
  KyrSerialMerger merger_{&geoFactory_, nullptr, nullptr, nullptr};
};

// The debug display of two vertices too far apart to merge: the line between them in red, the
// point of A's vertex in green and that of B's in red, made in the thread context's factory.
struct ShownGeometry {
  std::vector<const KyrLine*> lines;
  std::vector<const KyrCartesianPoint*> points;
};
// `firstTag` is the factory's tag count read just before the observed call. With a count of 40
// before and 43 after, tags 40, 41 and 42 are examined. Results come in tag order, which lets a
// test tell the first point made from the second.
ShownGeometry GeometryMadeFrom(const KyrGeoFactory& factory, int firstTag) {
  ShownGeometry shown;
  for (int tag = firstTag; tag < factory.GetTagCount(); ++tag) {
    const KyrOrxObject* object = factory.FindObjectFromTag(tag);
    // A tag that yields a null object is skipped, since dynamic_cast of a null pointer gives null.
    if (const auto* line = dynamic_cast<const KyrLine*>(object)) shown.lines.push_back(line);
    if (const auto* point = dynamic_cast<const KyrCartesianPoint*>(object))
      shown.points.push_back(point);
  }
  return shown;
}
// Packs a colour into one comparable number, two decimal digits per component: (15, 0, 0) gives
// 150000 and (0, 15, 0) gives 1500. An object without a colour gives -1, which no real colour can
// equal.
int RedGreenBlue(const KyrOrxObject& object) {
  int r = -1, g = -1, b = -1;
  if (!object.GetColor(r, g, b)) return -1;
  return r * 10000 + g * 100 + b;
}

// A persistent vertex on the corner (0, 0, 0) of each body, by the distance between them.
struct VertexCase {
  const char* name;
  double shift;  // in resolutions
  bool registered;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// VertexCase. Without it, failure messages print the raw bytes of the parameter.
void PrintTo(const VertexCase& c, std::ostream* os) { *os << c.name; }

class KyrPersistentVertexMerge : public KyrPersistentMergePreparation,
                                 public ::testing::WithParamInterface<VertexCase> {};

TEST_P(KyrPersistentVertexMerge, RegisteredWithinTenResolutions) {
  const VertexCase& c = GetParam();
  MakeBodies(c.shift * Resolution());
  KyrCell* a = CellOf(brep_.Vertex(KyrMathPoint(0, 0, 0)));
  // The lookup repeats the product passed to MakeBodies, so it asks for the very coordinates the
  // box was built with.
  KyrCell* b = CellOf(other_.Vertex(KyrMathPoint(c.shift * Resolution(), 0, 0)));
  KyrPersistentVertex* p = factory_->CreatePersistentVertex();
  p->SetRepresentationInContainer(context_, pbA_, a, 0, nullptr, 0);
  p->SetRepresentationInContainer(context_, pbB_, b, 0, nullptr, 0);
  std::string text;
  unsigned char answer = 0;
  // Read after the bodies and the persistent vertex exist, so that the cubes' own points are not
  // counted as shown geometry.
  const int before = geoFactory_.GetTagCount();
  text = OutputOf([&] { answer = p->PrepareMerge(context_, pbA_, pbB_, merger_); });
  EXPECT_EQ(answer != 0, c.registered);
  // Only a refused pair shows its gap.
  EXPECT_EQ(GeometryMadeFrom(geoFactory_, before).points.size(), c.registered ? 0u : 2u);
  // Has to be an ASSERT: the lines below index the first pair.
  ASSERT_EQ(merger_.GetVertexPairs().size(), c.registered ? 1u : 0u);
  if (c.registered) {
    // The pair keeps the order of the body arguments, the cell of pbA_ first.
    EXPECT_EQ(merger_.GetVertexPairs()[0].first, a);
    EXPECT_EQ(merger_.GetVertexPairs()[0].second, b);
    EXPECT_EQ(text, "");
  } else {
    EXPECT_NE(text.find(" : Trying to merge too far representations\n"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrPersistentVertexMerge,
                         ::testing::Values(VertexCase{"NineResolutions", 9, true},
                                           VertexCase{"ElevenResolutions", 11, false}),
                         [](const ::testing::TestParamInfo<VertexCase>& info) {
                           // The name becomes part of the test's name, so it must be unique among
                           // the cases and hold only letters, digits or underscores.
                           return info.param.name;
                         });

TEST_F(KyrPersistentMergePreparation, VertexWithoutViews_TrueWithoutViewInAOtherwiseRules) {
  // Here 0.5 is half a unit of length, not half a resolution.
  MakeBodies(0.5);
  KyrPersistentVertex* p = factory_->CreatePersistentVertex();
  // With no view in either body there is nothing to merge, and that counts as success.
  EXPECT_TRUE(p->PrepareMerge(context_, pbA_, pbB_, merger_));
  EXPECT_FALSE(p->PrepareMerge(context_, nullptr, pbB_, merger_));
  // A view in A and none in B is impossible for a vertex.
  p->SetRepresentationInContainer(context_, pbA_, CellOf(brep_.Vertex(KyrMathPoint(0, 0, 0))), 0,
                                  nullptr, 0);
  // Reset just before the call, so that the count of 1 belongs to this call alone.
  KyrOrxnullHooks::Reset();
  EXPECT_FALSE(p->PrepareMerge(context_, pbA_, pbB_, merger_));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  // The same vertex on both sides needs no merge.
  p->SetRepresentationInContainer(context_, pbB_, CellOf(brep_.Vertex(KyrMathPoint(0, 0, 0))), 0,
                                  nullptr, 1);
  // True in spite of the shifted cubes, because both views name the same cell; the check below
  // shows that no pair was recorded by any of the calls.
  EXPECT_TRUE(p->PrepareMerge(context_, pbA_, pbB_, merger_));
  EXPECT_TRUE(merger_.GetVertexPairs().empty());
}

// A persistent edge on the edge from (0, 0, 0) to (1, 0, 0) of each body.
struct EdgeCase {
  const char* name;
  double shift;      // in resolutions
  bool newLevel;     // the merge tolerance doubles at the new level
  int orientationB;  // the orientation of B's edge (A's is 1)
  bool registered;
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class KyrPersistentEdgeMerge : public KyrPersistentMergePreparation,
                               public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(KyrPersistentEdgeMerge, PairedVerticesWithinTheTolerance) {
  const EdgeCase& c = GetParam();
  // Set before the bodies and the edge are made. The two rows at 1.5 resolutions differ only in
  // this level: the new one accepts the gap, the old one refuses it.
  if (!c.newLevel)
    UseLevel("KyrPersistentImplEdge", KyrOrxVersionLevel_PersistentEdges_TolForMerge - 1);
  const double shift = c.shift * Resolution();
  MakeBodies(shift);
  KyrCell* a = CellOf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  KyrCell* b = CellOf(other_.Edge(KyrMathPoint(shift, 0, 0), KyrMathPoint(1 + shift, 0, 0)));
  // Both edges must run the same way along x. Otherwise equal orientations would pair a start with
  // an end, and the expected answers would no longer hold.
  ASSERT_EQ(brep_.RunsFrom(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)),
            other_.RunsFrom(KyrMathPoint(shift, 0, 0), KyrMathPoint(1 + shift, 0, 0)));
  KyrPersistentEdge* p = factory_->CreatePersistentEdge();
  p->SetRepresentationInContainer(context_, pbA_, a, 1, nullptr, 0);
  p->SetRepresentationInContainer(context_, pbB_, b, c.orientationB, nullptr, 0);
  unsigned char answer = 0;
  std::string text = OutputOf([&] { answer = p->PrepareMerge(context_, pbA_, pbB_, merger_); });
  EXPECT_EQ(answer != 0, c.registered) << text;
  ASSERT_EQ(merger_.GetEdgePairs().size(), c.registered ? 1u : 0u);
  if (c.registered) {
    // An unknown orientation (0) is registered with option 0, just like orientation 1.
    EXPECT_EQ(merger_.GetEdgePairs()[0].option, c.orientationB == -1 ? 1 : 0);
    EXPECT_EQ(text, "");
  } else {
    EXPECT_NE(text.find("Trying to merge too distant vertices\n"), std::string::npos) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrPersistentEdgeMerge,
    ::testing::Values(EdgeCase{"HalfTolerance", 0.5, true, 1, true},
                      EdgeCase{"OneAndAHalfNewLevel", 1.5, true, 1, true},
                      EdgeCase{"OneAndAHalfOldLevel", 1.5, false, 1, false},
                      EdgeCase{"ThreeNewLevel", 3, true, 1, false},
                      // Opposite orientations pair start with end: the ends are a unit apart.
                      EdgeCase{"Reversed", 0.5, true, -1, false},
                      EdgeCase{"UnknownOrientation", 0.5, true, 0, true}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

TEST_F(KyrPersistentMergePreparation, TooFarVertices_ShowTheGapAndBothPoints) {
  // The same gap as the refused vertex case, one resolution past the limit of ten.
  const double shift = 11 * Resolution();
  MakeBodies(shift);
  KyrPersistentVertex* p = factory_->CreatePersistentVertex();
  p->SetRepresentationInContainer(context_, pbA_, CellOf(brep_.Vertex(KyrMathPoint(0, 0, 0))), 0,
                                  nullptr, 0);
  p->SetRepresentationInContainer(context_, pbB_, CellOf(other_.Vertex(KyrMathPoint(shift, 0, 0))),
                                  0, nullptr, 0);
  const int before = geoFactory_.GetTagCount();
  std::string text =
      OutputOf([&] { EXPECT_FALSE(p->PrepareMerge(context_, pbA_, pbB_, merger_)); });
  ShownGeometry shown = GeometryMadeFrom(geoFactory_, before);
  ASSERT_EQ(shown.lines.size(), 1u) << text;
  EXPECT_TRUE(KyrOrxDebug::IsShown(shown.lines[0]));
  EXPECT_EQ(RedGreenBlue(*shown.lines[0]), 150000);
  EXPECT_EQ(shown.lines[0]->GetOrigin().DistanceTo(KyrMathPoint(0, 0, 0)), 0.0);
  ASSERT_EQ(shown.points.size(), 2u);
  // Points come in tag order, so A's vertex was made first. The distances are compared with
  // exactly 0.0: the shown points carry the vertices' coordinates unchanged.
  EXPECT_EQ(shown.points[0]->GetMathPoint().DistanceTo(KyrMathPoint(0, 0, 0)), 0.0);
  EXPECT_EQ(RedGreenBlue(*shown.points[0]), 1500);
  EXPECT_EQ(shown.points[1]->GetMathPoint().DistanceTo(KyrMathPoint(shift, 0, 0)), 0.0);
  EXPECT_EQ(RedGreenBlue(*shown.points[1]), 150000);
}

TEST_F(KyrPersistentMergePreparation, VertexDump_ShowsItsPointInRed) {
  MakeBodies(0.5);
  KyrPersistentVertex* p = factory_->CreatePersistentVertex();
  // The vertex has a view in pbA_ only, and the dump takes its coordinates from there.
  p->SetRepresentationInContainer(context_, pbA_, CellOf(brep_.Vertex(KyrMathPoint(1, 0, 1))), 0,
                                  nullptr, 0);
  const int before = geoFactory_.GetTagCount();
  std::string text = OutputOf([&] { p->Dump(KyrOrxOutput::GetOut(), context_); });
  // The whole text is compared, so any extra output from Dump fails the test.
  EXPECT_EQ(text,
            "KyrPersistentVertex (Tag=" + std::to_string(p->GetTag()) + "), coords = (1, 0, 1)\n");
  ShownGeometry shown = GeometryMadeFrom(geoFactory_, before);
  ASSERT_EQ(shown.points.size(), 1u);
  EXPECT_EQ(shown.points[0]->GetMathPoint().DistanceTo(KyrMathPoint(1, 0, 1)), 0.0);
  EXPECT_EQ(RedGreenBlue(*shown.points[0]), 150000);
  EXPECT_TRUE(shown.lines.empty());
}

TEST_F(KyrPersistentMergePreparation, FaceAndUnion_NeverMerged) {
  MakeBodies(0.5);
  KyrPersistentFace* face = factory_->CreatePersistentFace();
  face->SetRepresentationInContainer(context_, pbA_, CellOf(brep_.Faces()[0]), 1, nullptr, 0);
  // The face has a view in pbA_ and none in pbB_. Its refusal comes with one null report, counted
  // from this reset.
  KyrOrxnullHooks::Reset();
  EXPECT_FALSE(face->PrepareMerge(context_, pbA_, pbB_, merger_));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  KyrListPtrKyrPersistentCell members;
  members.Append(factory_->CreatePersistentEdge());
  members.Append(factory_->CreatePersistentEdge());
  // The member edges have no representation in either body, and the union still answers false,
  // unlike the vertex without views above.
  KyrPersistentCell* u = factory_->CreateUnionPersistentCell(members);
  EXPECT_FALSE(u->PrepareMerge(context_, pbA_, pbB_, merger_));
}

}  // namespace
