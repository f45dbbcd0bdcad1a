// H-vertices on a live body: distance and ratio H-vertices along an H-edge (their contexts,
// comparisons, moves, dumps, links, copies and the reading of their record), intersection
// H-vertices (their contexts, definitions and copies), and the position shared by every kind
// (comparison, box, record, transfer to an image).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDeclarativeManifoldCarrier.h"
#include "KyrDistanceHVertex.h"
#include "KyrDistanceHVertexOrx.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrHGeometryFixture.h"
#include "KyrIntersectionHVertex.h"
#include "KyrIntersectionHVertexOrx.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathStreamImpl.h"
#include "KyrMathTransformation.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrRatioHVertex.h"
#include "KyrRatioHVertexOrx.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrTopObjInternalError.h"
#include "KyrTransfoManager.h"
#include "KyrtfoAgentInputDataCarrier.h"

namespace {

// Builds H-vertices on the fixture's live body and checks their definitions, comparisons,
// positions, records and images. Distance and Ratio place a vertex on an H-edge with an optional
// reference vertex, Corner builds an intersection H-vertex from lists of cell manifolds, and
// tables of rows drive the comparison tests. Tests of images pass a carrier, which needs a manager
// and a journal set on it before CreateImage can follow an operation. Record tests write the
// fields by hand in the order the reader takes them, then check both the bytes left and the object
// that was read.
class KyrHVertexTest : public KyrHGeometryFixture {
 protected:
  // A failed factory call is recorded and null is returned, while a failed SetParameters is
  // recorded and the vertex is still returned, so callers have to check the pointer before using
  // it.
  KyrDistanceHVertex* Distance(KyrHEdge* hedge, double value, short orientation,
                               KyrHVertex* reference = nullptr) {
    KyrDistanceHVertex* v = live_->CreateDistanceHVertex();
    EXPECT_NE(v, nullptr);
    if (v) {
      EXPECT_EQ(v->SetParameters(hedge, value, orientation, reference), 0);
    }
    return v;
  }
  KyrRatioHVertex* Ratio(KyrHEdge* hedge, double value, short orientation,
                         KyrHVertex* reference = nullptr) {
    KyrRatioHVertex* v = live_->CreateRatioHVertex();
    EXPECT_NE(v, nullptr);
    if (v) {
      EXPECT_EQ(v->SetParameters(hedge, value, orientation, reference), 0);
    }
    return v;
  }
  // The vector's size is passed as the number of contexts, so Corner({}) gives a vertex whose
  // definition was set with no list at all.
  KyrIntersectionHVertex* Corner(std::vector<KyrListPtrKyrCellManifold> lists) {
    KyrIntersectionHVertex* v = live_->CreateIntersectionHVertex();
    EXPECT_NE(v, nullptr);
    if (v) {
      EXPECT_EQ(v->SetContexts(static_cast<int>(lists.size()), lists.data()), 0);
    }
    return v;
  }
};

TEST_F(KyrHVertexTest, OnEdge_ContextsAreTheHEdgesThenTheReferences) {
  KyrHEdge* hedge = MakeHEdge();
  KyrIntersectionHVertex* corner = Corner({List({1}), List({3})});
  KyrDistanceHVertex* plain = Distance(hedge, 2.0, 1);
  KyrRatioHVertex* referred = Ratio(hedge, 0.25, -1, corner);
  ASSERT_TRUE(hedge && corner && plain && referred);
  EXPECT_EQ(plain->GetNbContexts(), 3);
  // The H-edge brings 3 contexts and the corner 2, so 3 + 2 = 5. A vertex without reference stops
  // at the H-edge's 3.
  EXPECT_EQ(referred->GetNbContexts(), 5);
  KyrListPtrKyrCellManifold context = List({5});
  // The result tells more than success: 1 for a context taken from the H-edge, 2 for one from the
  // intersection vertex used as reference (index 5 - 3 = 2 there), and 0 when the index is past
  // the end.
  EXPECT_EQ(plain->GetContext(3, context), 1);
  EXPECT_EQ(context, List({4, 5}));
  EXPECT_EQ(plain->GetContext(4, context), 0);  // past the H-edge, no reference
  // The list is emptied for an index past the end, whereas the H-edge's own GetContext leaves the
  // caller's list alone. Code that handles both kinds must go by the returned value and not by the
  // list.
  EXPECT_EQ(context.Size(), 0);
  EXPECT_EQ(referred->GetContext(5, context), 2);  // the reference's context 2
  EXPECT_EQ(context, List({3}));
  EXPECT_EQ(referred->GetHEdge(), hedge);
  EXPECT_EQ(referred->GetReferenceHVertex(), static_cast<KyrHVertex*>(corner));
  EXPECT_EQ(referred->GetUserOrientation(), -1);
  EXPECT_DOUBLE_EQ(referred->GetRatio(), 0.25);
  EXPECT_EQ(referred->SetRatio(0.5), 0);
  EXPECT_DOUBLE_EQ(referred->GetRatio(), 0.5);
  EXPECT_EQ(plain->SetDistance(4.0), 0);
  EXPECT_DOUBLE_EQ(plain->GetDistance(), 4.0);
}

TEST_F(KyrHVertexTest, OnEdge_SubscribesToItsHEdgeAndReference) {
  KyrHEdge* hedge = MakeHEdge();
  KyrHEdge* other = MakeHEdge();
  KyrIntersectionHVertex* corner = Corner({List({1})});
  ASSERT_TRUE(hedge && other && corner);
  auto uses = [](KyrIOrxObject* o) { return o->GetImpl()->GetUseCount(); };
  KyrRatioHVertex* v = Ratio(hedge, 0.5, 1, corner);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(uses(hedge), 1u);
  EXPECT_EQ(uses(corner), 1u);
  // Setting the same H-edge and reference again must leave one reference on each; a second
  // subscription without release of the first would show as 2.
  EXPECT_EQ(v->SetParameters(hedge, 0.5, 1, corner), 0);  // the same objects again
  EXPECT_EQ(uses(hedge), 1u);
  // Moving to another H-edge without reference has to release both old objects, not just the
  // H-edge that is replaced.
  EXPECT_EQ(v->SetParameters(other, 0.5, 1, nullptr), 0);
  EXPECT_EQ(uses(hedge), 0u);
  EXPECT_EQ(uses(corner), 0u);
  EXPECT_EQ(uses(other), 1u);
  EXPECT_EQ(live_->Remove(v), 0);
  EXPECT_EQ(uses(other), 0u);
}

// IsSame of two vertices on one H-edge: (kind, value, orientation, position) each.
struct SameRow {
  const char* name;
  bool ratio;
  double a, b;
  // The sides are separate per vertex because the two kinds treat them differently: the ratio
  // comparison accepts opposite sides in the complement row, the distance comparison refuses them.
  short orientationA, orientationB;
  int positions;  // 0 none, 1 both equal, 2 both apart, 3 only the first
  bool expected;
};
void PrintTo(const SameRow& row, std::ostream* os) { *os << row.name; }

class KyrHVertexSameTest : public KyrHVertexTest, public ::testing::WithParamInterface<SameRow> {};

TEST_P(KyrHVertexSameTest, IsSame_ComparesValueThenPosition) {
  const SameRow& row = GetParam();
  KyrHEdge* hedge = MakeHEdge();
  ASSERT_NE(hedge, nullptr);
  // The cast is needed because the two branches yield pointers to different classes, and the
  // conditional operator needs a common type.
  KyrHVertex* a = row.ratio ? static_cast<KyrHVertex*>(Ratio(hedge, row.a, row.orientationA))
                            : Distance(hedge, row.a, row.orientationA);
  KyrHVertex* b = row.ratio ? static_cast<KyrHVertex*>(Ratio(hedge, row.b, row.orientationB))
                            : Distance(hedge, row.b, row.orientationB);
  ASSERT_TRUE(a && b);
  // The tolerance below is 1e-3. Mode 1 puts the second vertex 1e-4 away, within it; mode 2 puts
  // it 0.5 away; mode 3 leaves it without a position while the first has one.
  if (row.positions >= 1) a->SetPosition(KyrMathPoint(1, 0, 0));
  if (row.positions == 1) b->SetPosition(KyrMathPoint(1, 0, 1e-4));
  if (row.positions == 2) b->SetPosition(KyrMathPoint(1, 0, 0.5));
  EXPECT_EQ(a->IsSame(b, 1e-3), row.expected);
  // The comparison is made in both directions so that a rule that looks at one vertex only, such
  // as whether it has a position, cannot pass by the order of the operands.
  EXPECT_EQ(b->IsSame(a, 1e-3), row.expected);
}

const SameRow kSame[] = {
    {"RatioComplementAnyOrientation", true, 0.3, 0.7, 1, -1, 0, true},
    {"RatioEqual", true, 0.3, 0.3, 1, 1, 1, true},
    {"RatioApart", true, 0.3, 0.4, 1, 1, 0, false},
    {"RatioPositionsApart", true, 0.3, 0.3, 1, 1, 2, false},
    {"RatioOnePositionOnly", true, 0.3, 0.3, 1, 1, 3, false},
    {"DistanceEqual", false, 3.0, 3.0, 1, 1, 0, true},
    {"DistanceOtherOrientation", false, 3.0, 3.0, 1, -1, 0, false},
    {"DistanceWithinTolerance", false, 3.0, 3.0005, 1, 1, 1, true},
    {"DistanceApart", false, 3.0, 3.01, 1, 1, 0, false},
    {"DistanceComplementIsNoMatch", false, 0.3, 0.7, 1, 1, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Pairs, KyrHVertexSameTest, ::testing::ValuesIn(kSame),
                         [](const ::testing::TestParamInfo<SameRow>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(KyrHVertexTest, IsSameAndDefinition_RefuseOtherKinds) {
  KyrHEdge* hedge = MakeHEdge();
  KyrHEdge* other = MakeHEdge();
  KyrRatioHVertex* ratio = Ratio(hedge, 0.5, 1);
  // Same H-edge, but another ratio and side. HasSameDefinition accepts it, so that test looks at
  // what the vertex stands on and not at its value.
  KyrRatioHVertex* sameSupport = Ratio(hedge, 0.9, -1);
  // This H-edge has the same supports and limits as the first but is another object, and the
  // definitions count as different: the H-edge is compared by identity.
  KyrRatioHVertex* otherEdge = Ratio(other, 0.5, 1);
  KyrDistanceHVertex* distance = Distance(hedge, 0.5, 1);
  KyrIntersectionHVertex* corner = Corner({List({0})});
  ASSERT_TRUE(ratio && sameSupport && otherEdge && distance && corner);
  // Both vertices carry the value 0.5 and the tolerance is wide, so the refusal can come only from
  // the difference of kind.
  EXPECT_FALSE(ratio->IsSame(distance, 1.0));
  EXPECT_FALSE(distance->IsSame(ratio, 1.0));
  EXPECT_FALSE(ratio->IsSame(nullptr, 1.0));
  EXPECT_FALSE(ratio->IsSame(hedge, 1.0));
  EXPECT_TRUE(ratio->HasSameDefinition(sameSupport));
  EXPECT_FALSE(ratio->HasSameDefinition(otherEdge));
  EXPECT_FALSE(ratio->HasSameDefinition(distance));
  EXPECT_FALSE(distance->HasSameDefinition(ratio));
  EXPECT_FALSE(ratio->HasSameDefinition(nullptr));
  // The position comparison of intersection H-vertices alone.
  KyrIntersectionHVertex* far = Corner({List({5})});
  ASSERT_NE(far, nullptr);
  // Neither vertex has a position, and two undefined positions count as equal although the lists
  // {0} and {5} share nothing. Once `corner` alone is placed, the same comparison turns false.
  EXPECT_TRUE(corner->IsSame(far, 0.0));
  EXPECT_TRUE(corner->IsSame(ratio, 0.0));
  corner->SetPosition(KyrMathPoint(0, 0, 0));
  EXPECT_FALSE(corner->IsSame(far, 0.0));
  EXPECT_FALSE(corner->IsSame(hedge, 0.0));
}

TEST_F(KyrHVertexTest, Move3D_ScalesDistancesAndMovesPositions) {
  KyrHEdge* hedge = MakeHEdge();
  KyrDistanceHVertex* distance = Distance(hedge, 3.0, 1);
  KyrRatioHVertex* ratio = Ratio(hedge, 0.3, 1);
  ASSERT_TRUE(hedge && distance && ratio);
  distance->SetPosition(KyrMathPoint(1, 2, 3));
  // Doubles each coordinate and then adds 1 to x, so the point (1, 2, 3) becomes (3, 4, 6). The
  // distance 3 becomes 6 without any effect of the translation, and the ratio, being relative,
  // stays 0.3.
  const KyrMathTransformation scale(KyrMathVector(2, 0, 0), KyrMathVector(0, 2, 0),
                                    KyrMathVector(0, 0, 2), KyrMathVector(1, 0, 0));
  KyrTransfoManager manager(scale, nullptr, KyrTransfoManager::kMoveType, nullptr);
  distance->GetImpl()->Move3D(manager);
  ratio->GetImpl()->Move3D(manager);
  EXPECT_DOUBLE_EQ(distance->GetDistance(), 6.0);
  EXPECT_DOUBLE_EQ(ratio->GetRatio(), 0.3);
  KyrMathPoint p;
  ASSERT_EQ(distance->GetPosition(p), 0);
  EXPECT_DOUBLE_EQ(p.GetX(), 3.0);
  EXPECT_DOUBLE_EQ(p.GetY(), 4.0);
  EXPECT_DOUBLE_EQ(p.GetZ(), 6.0);
  // Moving must not invent a position: this vertex had none before the move, so GetPosition still
  // fails.
  EXPECT_EQ(ratio->GetPosition(p), static_cast<long>(0x80004005L));
}

TEST_F(KyrHVertexTest, DumpLinksAndBox_ShowTheDefinition) {
  KyrHEdge* hedge = MakeHEdge();
  KyrIntersectionHVertex* corner = Corner({List({1}), List({3, 4})});
  KyrDistanceHVertex* v = Distance(hedge, 2.5, -1, corner);
  ASSERT_TRUE(hedge && corner && v);
  const std::string tag = std::to_string(v->GetImpl()->GetTag());
  KyrOrxOutput out;
  v->Dump(out);
  // The vertex names itself by its tag but its H-edge and reference by their persistent tags, and
  // the text ends with a space after the position, which an exact comparison has to include.
  EXPECT_EQ(out.GetText(), " KyrDistanceHVertex " + tag +
                               " : HEdge=" + std::to_string(hedge->GetPersistentTag()) +
                               " ReferenceHVertex=" + std::to_string(corner->GetPersistentTag()) +
                               " UserOrientation=-1 Value=2.5  Position = undefined ");
  corner->SetPosition(KyrMathPoint(1, 0.5, 0));
  KyrOrxOutput cornerOut;
  corner->Dump(cornerOut);
  const auto cm = [this](int i) {
    return "KyrCellManifoldOrx#" +
           std::to_string(cms_[static_cast<std::size_t>(i)]->GetImpl()->GetTag());
  };
  EXPECT_EQ(cornerOut.GetText(), " KyrIntersectionHVertex " +
                                     std::to_string(corner->GetImpl()->GetTag()) + " : {(" + cm(1) +
                                     "), (" + cm(3) + " " + cm(4) + ")}  Position = (1 0.5 0) ");
  auto* impl = dynamic_cast<KyrHVertexOnHEdgeOrx*>(v->GetImpl());
  ASSERT_NE(impl, nullptr);
  KyrListPtrKyrIOrxObject links;
  // The H-edge is already in the list when the links are collected. The size of 2 checked below
  // shows that it does not end up there twice.
  links.Append(hedge);
  KyrRawCollint integers;
  KyrListValKyrString names;
  impl->GetLinksOrx(links, &integers, &names);
  ASSERT_EQ(links.Size(), 2);
  EXPECT_EQ(links[1], static_cast<KyrIOrxObject*>(hedge));
  EXPECT_EQ(links[2], static_cast<KyrIOrxObject*>(corner));
  ASSERT_EQ(names.Size(), 2);
  EXPECT_EQ(std::string(names[1].CastToCharPtr()), "Support");
  EXPECT_EQ(std::string(names[2].CastToCharPtr()), "Reference");
  EXPECT_EQ(integers.Size(), 2);
  // The intersection vertex's links: its contexts, named by index.
  auto* cornerImpl = dynamic_cast<KyrIntersectionHVertexOrx*>(corner->GetImpl());
  KyrListPtrKyrIOrxObject cornerLinks;
  KyrListValKyrString cornerNames;
  // The integers are optional here: null is passed for them and the names are still filled.
  cornerImpl->GetLinksOrx(cornerLinks, nullptr, &cornerNames);
  ASSERT_EQ(cornerNames.Size(), 3);
  // In this kind the number after the dot is the context and the one after # the place within it:
  // {1} and {3, 4} give three names, the third being the second manifold of context 2. The H-edge
  // numbers its names differently.
  EXPECT_EQ(std::string(cornerNames[3].CastToCharPtr()), "Context.2 #2");
  // Boxes: the position, or empty.
  KyrMathBox box;
  corner->GetBoundingBox(box);
  ASSERT_FALSE(box.IsEmpty());
  EXPECT_DOUBLE_EQ(box.GetHigh().GetY(), 0.5);
  // The box still holds the corner's position from the call above, so an empty result proves that
  // the call resets it when the vertex has no position.
  v->GetBoundingBox(box);
  EXPECT_TRUE(box.IsEmpty());
}

TEST_F(KyrHVertexTest, Duplicate_CarriesTheDefinitionsAndPositions) {
  KyrHEdge* hedge = MakeHEdge();
  KyrIntersectionHVertex* corner = Corner({List({0, 2}), List({4})});
  KyrDistanceHVertex* v = Distance(hedge, 2.5, -1, corner);
  // Left without SetParameters on purpose: copying must cope with a vertex that has a position but
  // no H-edge to follow.
  KyrRatioHVertex* bare = live_->CreateRatioHVertex();
  ASSERT_TRUE(hedge && corner && v && bare);
  corner->SetPosition(KyrMathPoint(0, 0, 1));
  bare->SetPosition(KyrMathPoint(0, 1, 0));
  KyrGeoFactory target;
  KyrSoftwareConfiguration configuration;
  KyrOrxJournalList journal;
  KyrBody* copy = nullptr;
  ASSERT_EQ(live_->Duplicate(&target, &configuration, nullptr, copy, &journal, false), 0);
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(copy));
  ASSERT_NE(live, nullptr);
  KyrDistanceHVertex* vImage = nullptr;
  KyrRatioHVertex* bareImage = nullptr;
  KyrIntersectionHVertex* cornerImage = nullptr;
  // The source body holds one vertex of each kind, so the one found for each type in the copy is
  // the image of that vertex.
  for (KyrIOrxObject* link : live->GetLinks()) {
    if (auto* d = dynamic_cast<KyrDistanceHVertex*>(link)) vImage = d;
    if (auto* r = dynamic_cast<KyrRatioHVertex*>(link)) bareImage = r;
    if (auto* c = dynamic_cast<KyrIntersectionHVertex*>(link)) cornerImage = c;
  }
  ASSERT_TRUE(vImage && bareImage && cornerImage);
  EXPECT_EQ(vImage->GetImpl()->GetFactory(), &target);
  EXPECT_DOUBLE_EQ(vImage->GetDistance(), 2.5);
  EXPECT_EQ(vImage->GetUserOrientation(), -1);
  // The reference has to be redirected to the copied corner; keeping the old pointer would tie the
  // copy to the source body.
  EXPECT_EQ(vImage->GetReferenceHVertex(), static_cast<KyrHVertex*>(cornerImage));
  ASSERT_NE(vImage->GetHEdge(), nullptr);
  EXPECT_NE(vImage->GetHEdge(), hedge);
  EXPECT_EQ(live->Contains(vImage->GetHEdge()), 0);
  // The vertex's H-edge comes after the vertex in the copy's links.
  const auto& links = live->GetLinks();
  const auto at = [&](KyrIOrxObject* o) { return std::find(links.begin(), links.end(), o); };
  // In the source the H-edge was created before the vertex, so this order is not simply the
  // source's order carried over.
  EXPECT_LT(at(vImage), at(vImage->GetHEdge()));
  ASSERT_EQ(cornerImage->GetNbIntersectionContexts(), 2);
  KyrListPtrKyrCellManifold first;
  cornerImage->GetIntersectionContext(1, first);
  ASSERT_EQ(first.Size(), 2);
  EXPECT_EQ(first[1]->GetImpl()->GetFactory(), &target);
  KyrMathPoint p;
  ASSERT_EQ(cornerImage->GetPosition(p), 0);
  EXPECT_DOUBLE_EQ(p.GetZ(), 1.0);
  // A vertex without H-edge is copied with its position only.
  EXPECT_EQ(bareImage->GetHEdge(), nullptr);
  ASSERT_EQ(bareImage->GetPosition(p), 0);
  EXPECT_DOUBLE_EQ(p.GetY(), 1.0);
}

TEST_F(KyrHVertexTest, IsEquivalent_OnEdgeKindsShareTheHEdgeAndReference) {
  KyrHEdge* hedge = MakeHEdge();
  KyrHEdge* otherEdge = MakeHEdge(-1);
  KyrIntersectionHVertex* corner = Corner({List({1})});
  KyrIntersectionHVertex* otherCorner = Corner({List({3})});
  KyrRatioHVertex* ratio = Ratio(hedge, 0.25, 1, corner);
  ASSERT_TRUE(hedge && otherEdge && corner && otherCorner && ratio);
  struct Row {
    const char* name;
    KyrHVertex* other;
    bool expected;
  };
  // Equivalence leaves out value, side and even kind: a ratio of 0.75 on side -1 and a distance of
  // 3.0 both match the ratio 0.25 on side 1. What must agree is the H-edge and the reference, and
  // a missing reference does not match a present one. HasSameDefinition is stricter and refuses a
  // distance vertex for a ratio one.
  const Row rows[] = {
      {"RatioOfOtherValueAndSide", Ratio(hedge, 0.75, -1, corner), true},
      {"DistanceOnTheSameSupport", Distance(hedge, 3.0, 1, corner), true},
      {"OtherHEdge", Ratio(otherEdge, 0.25, 1, corner), false},
      {"OtherReference", Ratio(hedge, 0.25, 1, otherCorner), false},
      {"NoReference", Ratio(hedge, 0.25, 1), false},
      {"IntersectionVertex", corner, false},
      {"Null", nullptr, false},
  };
  for (const Row& row : rows) EXPECT_EQ(ratio->IsEquivalent(row.other), row.expected) << row.name;
  // A distance H-vertex answers the same way for a ratio one.
  KyrDistanceHVertex* distance = Distance(hedge, 1.0, 1, corner);
  ASSERT_NE(distance, nullptr);
  EXPECT_TRUE(distance->IsEquivalent(ratio));
  EXPECT_FALSE(distance->IsEquivalent(Distance(otherEdge, 1.0, 1, corner)));
  // An intersection H-vertex is never equivalent to one on an H-edge.
  EXPECT_FALSE(corner->IsEquivalent(ratio));
}

TEST_F(KyrHVertexTest, CreateIntersectionHVertex_DropsUnconnectedManifoldsOfCopies) {
  // The faces z = 0 (0) and z = 1 (1) never touch: of the first list only z = 1 touches the
  // second one (every side face would touch both).
  std::vector<KyrListPtrKyrCellManifold> lists = {List({0, 1}), List({1})};
  // The first list {0, 1} falls into two unconnected groups, {0} and {1}. Only {1} meets the
  // second list, so the new vertex has the contexts {1} and {1}; the number of lists does not
  // change.
  KyrIntersectionHVertex* v = KyrGMLiveFilletUtilities::CreateIntersectionHVertex(
      live_, static_cast<int>(lists.size()), lists.data());
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetNbIntersectionContexts(), 2);
  KyrListPtrKyrCellManifold context;
  v->GetIntersectionContext(1, context);
  EXPECT_EQ(context, List({1})) << "the group z = 0 meets no other list";
  v->GetIntersectionContext(2, context);
  EXPECT_EQ(context, List({1}));
  EXPECT_EQ(lists[0], List({0, 1})) << "the caller's lists stay as they were";
  // A list of one connected group keeps it even when it meets no other list.
  std::vector<KyrListPtrKyrCellManifold> apart = {List({0}), List({1})};
  // Here {0} and {1} do not touch either, yet {0} stays, because it is the sole group of its list
  // and dropping it would leave that context empty.
  KyrIntersectionHVertex* lone =
      KyrGMLiveFilletUtilities::CreateIntersectionHVertex(live_, 2, apart.data());
  ASSERT_NE(lone, nullptr);
  lone->GetIntersectionContext(1, context);
  EXPECT_EQ(context, List({0}));
  // No list, or no live body: no vertex.
  EXPECT_EQ(KyrGMLiveFilletUtilities::CreateIntersectionHVertex(live_, 0, lists.data()), nullptr);
  EXPECT_EQ(KyrGMLiveFilletUtilities::CreateIntersectionHVertex(nullptr, 2, lists.data()), nullptr);
}

TEST_F(KyrHVertexTest, AddHGeometry_PutsTheVertexsHEdgeAfterIt) {
  KyrHEdge* hedge = MakeHEdge();
  KyrRatioHVertex* v = Ratio(hedge, 0.5, 1);
  KyrIntersectionHVertex* corner = Corner({List({0})});
  ASSERT_TRUE(hedge && v && corner);
  // The vertex is already linked, so adding it again moves it behind the other links and takes its
  // H-edge along: the list ends with the vertex and then the H-edge.
  live_->AddHGeometry(v);
  // A reference to the body's own list, so it also shows the change made by the AddHGeometry call
  // for the corner further down.
  const auto& links = live_->GetLinks();
  ASSERT_GE(links.size(), 3u);
  EXPECT_EQ(links[links.size() - 2], static_cast<KyrIOrxObject*>(v));
  EXPECT_EQ(links.back(), static_cast<KyrIOrxObject*>(hedge));
  live_->AddHGeometry(corner);
  EXPECT_EQ(live_->GetLinks().back(), static_cast<KyrIOrxObject*>(corner));
  // The H-edge was linked before AddHGeometry was called for its vertex, so a count of 1 shows
  // that it was moved and not linked a second time.
  EXPECT_EQ(std::count(links.begin(), links.end(), static_cast<KyrIOrxObject*>(hedge)), 1);
}

// HasSameDefinition of intersection H-vertices: this one has the lists {0, 1}, {2}, {4}.
struct DefinitionRow {
  const char* name;
  // Face indices of the other vertex's lists, one inner vector per list; the order of the lists is
  // part of what the rows vary.
  std::vector<std::vector<int>> other;
  bool expected;
};
void PrintTo(const DefinitionRow& row, std::ostream* os) { *os << row.name; }

class KyrIntersectionDefinitionTest : public KyrHVertexTest,
                                      public ::testing::WithParamInterface<DefinitionRow> {};

TEST_P(KyrIntersectionDefinitionTest, HasSameDefinition_MatchesListsOneToOne) {
  KyrIntersectionHVertex* v = Corner({List({0, 1}), List({2}), List({4})});
  std::vector<KyrListPtrKyrCellManifold> lists;
  for (const auto& set : GetParam().other) {
    KyrListPtrKyrCellManifold list;
    for (int i : set) list.Append(cms_[static_cast<std::size_t>(i)]);
    lists.push_back(list);
  }
  KyrIntersectionHVertex* other = Corner(lists);
  ASSERT_TRUE(v && other);
  // Two lists match when they share a manifold, and each list may serve for one partner only, so
  // the answer depends on the pairing as a whole and not on each list by itself.
  EXPECT_EQ(v->HasSameDefinition(other), GetParam().expected);
  // Equivalence of intersection H-vertices is the same matching of lists.
  EXPECT_EQ(v->IsEquivalent(other), GetParam().expected);
}

// Against {0, 1}, {2}, {4}, the lists {4}, {1}, {2} pair up in another order, and {1, 5} matches
// {0, 1} through face 1 alone. The row {0}, {1}, {4} fails although each of its lists meets
// something: {0} and {1} both need {0, 1}, and nothing is left for {2}. Two lists against three
// fail by number.
const DefinitionRow kDefinitions[] = {
    {"SameListsOtherOrder", {{4}, {1}, {2}}, true},
    {"OverlappingLists", {{1, 5}, {2, 3}, {4}}, true},
    {"TwoListsForOneOwn", {{0}, {1}, {4}}, false},
    {"OneListMeetsNothing", {{0}, {2}, {5}}, false},
    {"FewerLists", {{0}, {2}}, false},
};

INSTANTIATE_TEST_SUITE_P(Lists, KyrIntersectionDefinitionTest, ::testing::ValuesIn(kDefinitions),
                         [](const ::testing::TestParamInfo<DefinitionRow>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(KyrHVertexTest, Intersection_ContextsAndDefinitionEdges) {
  KyrIntersectionHVertex* v = Corner({List({0, -1, 0}), List({2})});
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetNbContexts(), 2);
  KyrListPtrKyrCellManifold context;
  // An intersection vertex answers 2 for a context of its own, where an H-edge answers 1, which is
  // why a vertex on an H-edge passes on 2 for its reference's contexts.
  EXPECT_EQ(v->GetContext(2, context), 2);
  EXPECT_EQ(context, List({2}));
  v->GetIntersectionContext(1, context);
  EXPECT_EQ(context, List({0}));
  EXPECT_EQ(v->GetContext(3, context), 0);
  EXPECT_FALSE(v->HasSameDefinition(nullptr));
  EXPECT_FALSE(v->HasSameDefinition(live_->CreateHEdge()));
  KyrIntersectionHVertex* empty = Corner({});
  KyrIntersectionHVertex* alsoEmpty = Corner({});
  ASSERT_TRUE(empty && alsoEmpty);
  // With no lists on either side there is nothing left unmatched, so two empty definitions agree.
  EXPECT_TRUE(empty->HasSameDefinition(alsoEmpty));
  // No list: no image.
  EXPECT_EQ(empty->CreateImage(live_, nullptr, 1), nullptr);
  // A count of 0 with a null array is a valid way to clear the definition, and it also has to
  // release the manifolds held so far.
  EXPECT_EQ(v->SetContexts(0, nullptr), 0);
  EXPECT_EQ(v->GetNbIntersectionContexts(), 0);
  EXPECT_EQ(Uses(0), 0u);
}

TEST_F(KyrHVertexTest, Position_RecordRoundTripAndOlderVersion) {
  KyrIntersectionHVertex* v = Corner({List({0})});
  ASSERT_NE(v, nullptr);
  auto* impl = dynamic_cast<KyrHVertexOrx*>(v->GetImpl());
  ASSERT_NE(impl, nullptr);
  // Stays empty, because the position part of the record refers to no linked object.
  KyrListPtrKyrIOrxObject linked;
  for (bool defined : {true, false}) {
    KyrIntersectionHVertex* source = Corner({});
    if (defined) source->SetPosition(KyrMathPoint(1.5, -2, 7));
    KyrOrxStream out;
    out.GetImpl()->StartWriting();
    dynamic_cast<KyrHVertexOrx*>(source->GetImpl())->StreamHGeometryData(out);
    const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
    // A known position is set before each read so that both outcomes show: a defined record must
    // replace it with (1.5, -2, 7), and an undefined one must remove it, not leave (9, 9, 9)
    // behind.
    v->SetPosition(KyrMathPoint(9, 9, 9));
    KyrOrxStream in;
    in.GetImpl()->StartReading(bytes.data(), bytes.size());
    impl->UnStreamHGeometryData(in, linked);
    // No byte left means that the reader took exactly what the writer produced; a rest would shift
    // the fields that follow in a longer record.
    EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u) << defined;
    KyrMathPoint p;
    ASSERT_EQ(v->GetPosition(p) == 0, defined);
    if (defined) {
      EXPECT_DOUBLE_EQ(p.GetX(), 1.5);
      EXPECT_DOUBLE_EQ(p.GetY(), -2.0);
      EXPECT_DOUBLE_EQ(p.GetZ(), 7.0);
    }
  }
  // Version 0 holds no trailing short.
  KyrOrxStream out;
  // Written by hand because StreamHGeometryData would not give the older layout: the record ends
  // after the flag, and a reader that still expected the closing short would run past the end.
  out.GetImpl()->StartWriting();
  out.WriteShort(0, "Version");
  out.WriteBoolean(false, "Position defined");
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  impl->UnStreamHGeometryData(in, linked);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
}

// The record of an on-edge vertex read from its linked objects.
TEST_F(KyrHVertexTest, OnEdgeRecord_ReadsItsLinkedObjectsOrRefusesThem) {
  KyrHEdge* hedge = MakeHEdge();
  KyrIntersectionHVertex* corner = Corner({List({0})});
  KyrRatioHVertex* v = live_->CreateRatioHVertex();
  ASSERT_TRUE(hedge && corner && v);
  // The order is the reader's: a short, the ratio 0.75 and the side -1, then the position part
  // with its version 1, the flag, three coordinates and the closing short of that version. Moving
  // a field changes the meaning of those after it.
  auto record = [] {
    KyrOrxStream out;
    out.GetImpl()->StartWriting();
    out.WriteShort(0, "");
    out.WriteDouble(0.75, "");
    out.WriteShort(-1, "");
    out.WriteShort(1, "Version");
    out.WriteBoolean(true, "Position defined");
    for (double c : {1.0, 2.0, 3.0}) out.WriteDouble(c, "Position");
    out.WriteShort(0, "");
    return out.GetImpl()->TakeBytes();
  };
  auto read = [&](KyrListPtrKyrIOrxObject linked) {
    const std::vector<uint8_t> bytes = record();
    KyrOrxStream in;
    in.GetImpl()->StartReading(bytes.data(), bytes.size());
    v->GetImpl()->UnStream(in, linked);
    return in.GetNumberOfBytesToRead();
  };
  struct Refused {
    const char* name;
    std::vector<KyrIOrxObject*> linked;
  };
  // Each row breaks one rule on the linked objects: there are exactly two, the first is an H-edge
  // and not null, and the second may not be an H-edge.
  const Refused refused[] = {
      {"one object", {hedge}},
      {"three objects", {hedge, corner, nullptr}},
      {"no H-edge", {nullptr, corner}},
      {"a vertex for the H-edge", {corner, nullptr}},
      {"an H-edge for the reference", {hedge, hedge}},
  };
  for (const Refused& row : refused) {
    KyrListPtrKyrIOrxObject linked;
    for (KyrIOrxObject* o : row.linked) linked.Append(o);
    try {
      read(linked);
      // Reached only when the read did not throw, which is the failure this loop looks for; an
      // exception skips it.
      ADD_FAILURE() << row.name << ": read";
    } catch (const KyrTopObjInternalError& error) {
      EXPECT_EQ(error.GetCode(), 0x20009) << row.name;
    }
    // A refused record must not leave a half-read definition. This holds only while nothing has
    // been read successfully, which is why the good record comes after the loop.
    EXPECT_EQ(v->GetHEdge(), nullptr) << row.name;
  }
  KyrListPtrKyrIOrxObject linked;
  linked.Append(hedge);
  linked.Append(corner);
  EXPECT_EQ(read(linked), 0u);
  EXPECT_EQ(v->GetHEdge(), hedge);
  EXPECT_EQ(v->GetReferenceHVertex(), static_cast<KyrHVertex*>(corner));
  EXPECT_DOUBLE_EQ(v->GetRatio(), 0.75);
  EXPECT_EQ(v->GetUserOrientation(), -1);
  KyrMathPoint p;
  ASSERT_EQ(v->GetPosition(p), 0);
  EXPECT_DOUBLE_EQ(p.GetZ(), 3.0);
}

TEST_F(KyrHVertexTest, TransferPosition_GivesTheImageItsOriginsPlace) {
  KyrIntersectionHVertex* old = Corner({List({0})});
  KyrIntersectionHVertex* placed = Corner({List({0})});
  KyrIntersectionHVertex* fresh = Corner({List({0})});
  ASSERT_TRUE(old && placed && fresh);
  old->SetPosition(KyrMathPoint(1, 2, 3));
  placed->SetPosition(KyrMathPoint(5, 5, 5));
  KyrMathPoint p;
  // The position goes from the second argument to the third, and only when the giver has one and
  // the receiver does not: (5, 5, 5) is not overwritten by (1, 2, 3).
  KyrHVertexOrx::TransferPosition(nullptr, old, placed, live_);
  ASSERT_EQ(placed->GetPosition(p), 0);
  EXPECT_DOUBLE_EQ(p.GetX(), 5.0);                              // a vertex with a position keeps it
  // Has to come before the transfer that gives `fresh` its position, since it needs a giver
  // without one; `old` keeps x = 1.
  KyrHVertexOrx::TransferPosition(nullptr, fresh, old, live_);  // nothing to give
  ASSERT_EQ(old->GetPosition(p), 0);
  EXPECT_DOUBLE_EQ(p.GetX(), 1.0);
  // A missing receiver is accepted. The call stands before the reset so that it cannot disturb the
  // count that follows.
  KyrHVertexOrx::TransferPosition(nullptr, old, nullptr, live_);
  KyrOrxnullHooks::Reset();
  KyrHVertexOrx::TransferPosition(nullptr, old, fresh, live_);  // no manager: unchanged
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  ASSERT_EQ(fresh->GetPosition(p), 0);
  EXPECT_DOUBLE_EQ(p.GetY(), 2.0);
  // A carrier without manager is the same missing manager: reported, the old place kept.
  KyrIntersectionHVertex* carried = Corner({List({0})});
  ASSERT_NE(carried, nullptr);
  KyrDeclarativeManifoldCarrier carrier;
  KyrOrxnullHooks::Reset();
  // The missing manager is reported here too, and the position still arrives: without a
  // transformation to apply, (1, 2, 3) is passed on as it is.
  KyrHVertexOrx::TransferPosition(&carrier, old, carried, live_);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1) << "a carrier without manager";
  KyrOrxnullHooks::Reset();
  ASSERT_EQ(carried->GetPosition(p), 0);
  EXPECT_DOUBLE_EQ(p.GetZ(), 3.0);
}

TEST_F(KyrHVertexTest, CreateImage_WaitsForTheImagesOfTheOperation) {
  KyrHEdge* hedge = MakeHEdge();
  KyrRatioHVertex* ratio = Ratio(hedge, 0.5, 1);
  KyrDistanceHVertex* distance = Distance(hedge, 0.5, 1);
  KyrIntersectionHVertex* corner = Corner({List({0})});
  ASSERT_TRUE(ratio && distance && corner);
  EXPECT_EQ(ratio->CreateImage(live_, nullptr, 1), nullptr) << "no carrier";
  EXPECT_EQ(distance->CreateImage(live_, nullptr, 1), nullptr) << "no carrier";
  // The carrier asks the H-edge for its image (a new H-edge: the carrier finds no image of its
  // lists), and the image is a new H-vertex of the same kind on it, with the same value
  // (the distance is not scaled without a manager).
  KyrDeclarativeManifoldCarrier carrier;
  ForgetOwedMembersMet();
  // The ratio's image is made first and brings an image of the H-edge into being; the distance
  // vertex then has to find that H-edge and not make a second one.
  KyrHGeometry* ratioImage = ratio->CreateImage(live_, &carrier, 1);
  KyrHGeometry* distanceImage = distance->CreateImage(live_, &carrier, 1);
  EXPECT_TRUE(NoOwedMemberMet());
  // Discards the reports of the two calls above; this test makes no claim about how many there
  // are.
  KyrOrxnullHooks::Reset();
  ASSERT_NE(ratioImage, nullptr);
  ASSERT_NE(distanceImage, nullptr);
  KyrRatioHVertex* newRatio = ratioImage->GetAsRatioHVertex();
  KyrDistanceHVertex* newDistance = distanceImage->GetAsDistanceHVertex();
  ASSERT_NE(newRatio, nullptr);
  ASSERT_NE(newDistance, nullptr);
  EXPECT_NE(newRatio, ratio);
  EXPECT_NE(newDistance, distance);
  EXPECT_DOUBLE_EQ(newRatio->GetRatio(), 0.5);
  EXPECT_DOUBLE_EQ(newDistance->GetDistance(), 0.5);
  EXPECT_EQ(newRatio->GetUserOrientation(), 1);
  ASSERT_NE(newRatio->GetHEdge(), nullptr);
  // The H-edge of the image must be another object than the source's, or the image would depend on
  // the operation's input.
  EXPECT_NE(newRatio->GetHEdge(), hedge);
  EXPECT_EQ(newDistance->GetHEdge(), newRatio->GetHEdge()) << "one H-edge image for both";
  EXPECT_EQ(newRatio->GetReferenceHVertex(), nullptr);
  EXPECT_EQ(KyrGMLiveFilletUtilities::CreateRatioHVertex(nullptr, hedge, 0.5, 1, nullptr), nullptr);
  EXPECT_EQ(corner->CreateImage(live_, nullptr, 1), nullptr) << "no carrier";
  KyrOrxnullHooks::Reset();
}

// Carried by an operation whose transformation is a similitude of scale 2 (here with a mirror in
// x, so of determinant -8): the distance doubles, the ratio stays; a rotation scales nothing.
TEST_F(KyrHVertexTest, CreateImage_ScalesTheDistanceBySimilitudes) {
  struct Row {
    const char* name;
    KyrMathTransformation transformation;
    // The expected distance of the image, starting from 1.5 in each row.
    double distance;
  };
  // A scale of 2 takes 1.5 to 3.0, and the translation in the first row adds nothing. The mirrored
  // row has determinant -2 * 2 * 2 = -8, so a scale that kept the sign would give -3.0. The
  // rotation has scale 1 and leaves 1.5.
  const Row rows[] = {
      {"ScaleTwo",
       KyrMathTransformation(KyrMathVector(2, 0, 0), KyrMathVector(0, 2, 0),
                             KyrMathVector(0, 0, 2), KyrMathVector(1, 0, 0)),
       3.0},
      {"MirroredScaleTwo",
       KyrMathTransformation(KyrMathVector(-2, 0, 0), KyrMathVector(0, 2, 0),
                             KyrMathVector(0, 0, 2), KyrMathVector(0, 0, 0)),
       3.0},
      {"Rotation",
       KyrMathTransformation::Rotation(KyrMathPoint(0, 0, 0),
                                       KyrMathDirection(KyrMathVector(0, 0, 1)), 0.5),
       1.5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrHEdge* hedge = MakeHEdge();
    KyrRatioHVertex* ratio = Ratio(hedge, 0.3, 1);
    KyrDistanceHVertex* distance = Distance(hedge, 1.5, -1);
    ASSERT_TRUE(hedge && ratio && distance);
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    KyrOrxJournalList journal;
    {
      // The manager is confined to this block so that it is gone before the configuration it was
      // given is released below.
      KyrCellManifoldsManager manager(&factory_, configuration, KyrListPtrKyrBody(),
                                      brep_.BodyItf(), &journal);
      manager.SetGlobalTransformation(row.transformation);
      KyrDeclarativeManifoldCarrier carrier;
      carrier.SetCellManifoldsManager(&manager);
      carrier.SetCellManifoldJournal(&journal);
      KyrHGeometry* ratioImage = ratio->CreateImage(live_, &carrier, 1);
      KyrHGeometry* distanceImage = distance->CreateImage(live_, &carrier, 1);
      carrier.SetCellManifoldJournal(nullptr);
      carrier.SetCellManifoldsManager(nullptr);
      ASSERT_TRUE(ratioImage && distanceImage);
      ASSERT_NE(ratioImage->GetAsRatioHVertex(), nullptr);
      ASSERT_NE(distanceImage->GetAsDistanceHVertex(), nullptr);
      EXPECT_NE(distanceImage->GetAsDistanceHVertex(), distance);
      EXPECT_DOUBLE_EQ(ratioImage->GetAsRatioHVertex()->GetRatio(), 0.3);
      // Compared with a small tolerance because the rotation holds rounded sines and cosines, so a
      // scale derived from it need not be exactly 1. The ratio is carried over without arithmetic
      // and can be compared more strictly.
      EXPECT_NEAR(distanceImage->GetAsDistanceHVertex()->GetDistance(), row.distance, 1e-12);
      // The side stays -1 in the mirrored row as well, although the orientation of an H-edge is
      // turned over by a mirror.
      EXPECT_EQ(distanceImage->GetAsDistanceHVertex()->GetUserOrientation(), -1);
    }
    configuration->Release();
  }
}

// The corner of the bottom, front and left faces carried by an operation: unchanged lists keep
// the vertex; a list moved to the top face gives a new vertex on the images when at least three
// lists still meet, a list that lost its image counting only when it may dangle.
TEST_F(KyrHVertexTest, IntersectionImage_KeptMovedOrLost) {
  KyrSoftwareConfiguration configuration;
  KyrCellManifoldsManager manager(&factory_, &configuration, brep_.BodyItf());
  KyrtfoAgentInputDataCarrier inputs;
  manager.GetCMManagerImpl()->SetAgentInputDataCarrier(&inputs);
  KyrDeclarativeManifoldCarrier carrier;
  carrier.SetCellManifoldsManager(&manager);
  KyrIntersectionHVertex* corner = Corner({List({0}), List({2}), List({4})});
  ASSERT_NE(corner, nullptr);
  corner->SetPosition(KyrMathPoint(0, 0, 0));
  // Journal reports take lists of general objects, so the faces are collected under that type and
  // not as the cell manifold lists of List.
  const auto objects = [&](std::initializer_list<int> faces) {
    KyrListPtrKyrIOrxObject list;
    for (int i : faces) list.Append(cms_[static_cast<std::size_t>(i)]);
    return list;
  };
  constexpr int kKept = 27;

  KyrOrxJournalList kept;
  for (int i : {0, 2, 4}) kept.Report(kKept, objects({i}), objects({i}));
  carrier.SetCellManifoldJournal(&kept);
  // The same object comes back and not an equal copy, so callers can tell an untouched vertex by
  // comparing pointers.
  EXPECT_EQ(corner->CreateImage(live_, &carrier, 1), corner) << "nothing moved";

  KyrOrxJournalList moved;
  // Replaces the face z = 0 by z = 1. The lists become {1}, {2}, {4}, which still meet in one
  // corner, so the vertex survives on its new faces.
  moved.Report(KyrOrxJournal::Modification, objects({0}), objects({1}));
  for (int i : {2, 4}) moved.Report(kKept, objects({i}), objects({i}));
  carrier.SetCellManifoldJournal(&moved);
  KyrHGeometry* made = corner->CreateImage(live_, &carrier, 1);
  ASSERT_NE(made, nullptr);
  KyrIntersectionHVertex* image = made->GetAsIntersectionHVertex();
  ASSERT_NE(image, nullptr);
  EXPECT_NE(image, corner);
  ASSERT_EQ(image->GetNbIntersectionContexts(), 3);
  KyrListPtrKyrCellManifold first;
  image->GetIntersectionContext(1, first);
  EXPECT_EQ(first, List({1}));
  KyrMathPoint at(9, 9, 9);
  EXPECT_EQ(image->GetPosition(at), 0) << "the position goes with the image";

  KyrOrxJournalList lost;
  lost.Report(KyrOrxJournal::Modification, objects({0}), objects({1}));
  lost.Report(kKept, objects({2}), objects({2}));
  lost.ReportDeletion(objects({4}));
  carrier.SetCellManifoldJournal(&lost);
  // After the deletion of face 4 just the images {1} and {2} remain, and two lists are fewer than
  // the three needed for a vertex.
  EXPECT_EQ(corner->CreateImage(live_, &carrier, 1), nullptr) << "two lists left";
  inputs.SetAllowedDanglingCMList(List({4}));
  // Changing `inputs` alone would have no effect on the next CreateImage, so the updated data has
  // to be handed over again.
  manager.GetCMManagerImpl()->SetAgentInputDataCarrier(&inputs);  // a copy
  KyrHGeometry* dangling = corner->CreateImage(live_, &carrier, 1);
  ASSERT_NE(dangling, nullptr) << "the left face may dangle";
  ASSERT_NE(dangling->GetAsIntersectionHVertex(), nullptr);
  // The list that lost its image still takes its place in the new vertex, so the number of
  // contexts stays 3.
  EXPECT_EQ(dangling->GetAsIntersectionHVertex()->GetNbIntersectionContexts(), 3);
  // The counter was last reset in SetUp, so this covers the whole test: with a manager on the
  // carrier nothing is reported missing, even when no image results.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// An unchanged intersection H-vertex is answered itself and linked again to the result live
// body, where it becomes the last link.
TEST_F(KyrHVertexTest, IntersectionImage_UnchangedIsLinkedAgainAsTheLast) {
  KyrSoftwareConfiguration configuration;
  KyrCellManifoldsManager manager(&factory_, &configuration, brep_.BodyItf());
  KyrDeclarativeManifoldCarrier carrier;
  carrier.SetCellManifoldsManager(&manager);
  KyrIntersectionHVertex* corner = Corner({List({0}), List({2}), List({4})});
  ASSERT_NE(corner, nullptr);
  KyrHEdge* later = MakeHEdge();  // linked after the corner
  ASSERT_NE(later, nullptr);
  // Bound once as a reference, so the checks at the end see the list as CreateImage left it.
  const auto& links = live_->GetLinks();
  const auto* cornerObject = static_cast<const KyrIOrxObject*>(corner);
  // Without another link behind the corner the final check would hold even if nothing had been
  // moved.
  ASSERT_NE(links.back(), cornerObject);
  const auto before = std::count(links.begin(), links.end(), cornerObject);
  KyrOrxJournalList kept;
  for (int i : {0, 2, 4}) {
    KyrListPtrKyrIOrxObject self;
    self.Append(cms_[static_cast<std::size_t>(i)]);
    kept.Report(KyrOrxJournal::Keep, self, self);
  }
  carrier.SetCellManifoldJournal(&kept);
  EXPECT_EQ(corner->CreateImage(live_, &carrier, 1), corner);
  carrier.SetCellManifoldJournal(nullptr);
  carrier.SetCellManifoldsManager(nullptr);
  ASSERT_FALSE(links.empty());
  EXPECT_EQ(links.back(), cornerObject);
  EXPECT_EQ(std::count(links.begin(), links.end(), cornerObject), before) << "moved, not doubled";
}

}  // namespace

namespace {

// The records of an H-edge and of an intersection H-vertex read from their linked cell
// manifolds, written here field by field: a good record, and records whose sizes do not share
// out the linked objects or whose links are not cell manifolds.
class KyrHGeometryRecordTest : public KyrHGeometryFixture {
 protected:
  // Keeps the order a stream needs in one place: writing is started, the callback writes the
  // fields, and the bytes are taken last.
  static std::vector<uint8_t> Fields(const std::function<void(KyrOrxStream&)>& write) {
    KyrOrxStream out;
    out.GetImpl()->StartWriting();
    write(out);
    return out.GetImpl()->TakeBytes();
  }
  // Reads `bytes` into `object` with `linked`; answers the bytes left, or -1 for model error
  // 0x20009.
  static long Read(KyrOrxObject* object, const std::vector<uint8_t>& bytes,
                   std::vector<KyrIOrxObject*> linked) {
    KyrListPtrKyrIOrxObject list;
    for (KyrIOrxObject* o : linked) list.Append(o);
    KyrOrxStream in;
    in.GetImpl()->StartReading(bytes.data(), bytes.size());
    try {
      // Bad links are signalled by an exception, which is turned into -1 here. A good read gives
      // the bytes left, so 0 means the record was used up and the two cases cannot be mixed up.
      object->UnStream(in, list);
    } catch (const KyrTopObjInternalError& error) {
      EXPECT_EQ(error.GetCode(), 0x20009);
      return -1;
    }
    return static_cast<long>(in.GetNumberOfBytesToRead());
  }
  // Callers pass three sizes, for the two supports and the limits, in the order in which the
  // linked objects are shared out. The orientation -1 follows, and a closing short is written from
  // version 1 on.
  static std::vector<uint8_t> EdgeRecord(short version, std::vector<int32_t> sizes) {
    return Fields([&](KyrOrxStream& out) {
      out.WriteShort(version, "");
      for (int32_t size : sizes) out.WriteLong(size, "ListSize");
      out.WriteShort(-1, "");
      if (version >= 1) out.WriteShort(0, "");
    });
  }
};

TEST_F(KyrHGeometryRecordTest, HEdgeRecord_SplitsItsLinksIntoTheThreeLists) {
  KyrHEdge* hedge = live_->CreateHEdge();
  ASSERT_NE(hedge, nullptr);
  KyrOrxObject* impl = hedge->GetImpl();
  const std::vector<KyrIOrxObject*> links = {cms_[0], cms_[2], cms_[4], cms_[5]};
  // The sizes 1 + 1 + 2 use up the four links in order: face 0, face 2, then 4 and 5 as limits.
  EXPECT_EQ(Read(impl, EdgeRecord(1, {1, 1, 2}), links), 0);
  KyrListPtrKyrCellManifold supports[2], limits;
  hedge->GetSupports(supports);
  hedge->GetLimits(limits);
  EXPECT_EQ(supports[0], List({0}));
  EXPECT_EQ(supports[1], List({2}));
  EXPECT_EQ(limits, List({4, 5}));
  EXPECT_EQ(hedge->GetOrientation(), -1);
  // Reading subscribes to the manifolds just as SetContexts does, with one reference each.
  EXPECT_EQ(Uses(4), 1u);
  // Version 0 holds no H-geometry data.
  EXPECT_EQ(Read(impl, EdgeRecord(0, {2, 0, 2}), links), 0);
  hedge->GetSupports(supports);
  // The second read replaces the first definition: size 2 takes faces 0 and 2 into the first
  // support, and the second support gets none.
  EXPECT_EQ(supports[0], List({0, 2}));
  EXPECT_EQ(Read(impl, EdgeRecord(1, {1, 1, 1}), links), -1);   // one link left over
  EXPECT_EQ(Read(impl, EdgeRecord(1, {1, 1, 3}), links), -1);   // one link missing
  // The sizes add up to -1 + 3 + 2 = 4, the exact number of links, so checking the sum would not
  // be enough; the sign has to be refused by itself.
  EXPECT_EQ(Read(impl, EdgeRecord(1, {-1, 3, 2}), links), -1);  // a negative size
  // The sizes fit here, but the second link is an H-edge, which cannot stand in a list of cell
  // manifolds.
  EXPECT_EQ(Read(impl, EdgeRecord(1, {1, 1, 2}), {cms_[0], hedge, cms_[4], cms_[5]}), -1);
}

TEST_F(KyrHGeometryRecordTest, IntersectionRecord_RebuildsItsListsAndPosition) {
  KyrIntersectionHVertex* v = live_->CreateIntersectionHVertex();
  ASSERT_NE(v, nullptr);
  // The number of lists comes before their sizes, since an intersection vertex has no fixed number
  // of them, unlike the three of an H-edge. The position part follows.
  auto record = [](std::vector<int32_t> sizes) {
    return Fields([&](KyrOrxStream& out) {
      out.WriteShort(1, "");
      out.WriteLong(static_cast<int32_t>(sizes.size()), "");
      for (int32_t size : sizes) out.WriteLong(size, "");
      out.WriteShort(1, "Version");
      out.WriteBoolean(true, "Position defined");
      for (double c : {4.0, 5.0, 6.0}) out.WriteDouble(c, "Position");
      out.WriteShort(0, "");
    });
  };
  const std::vector<KyrIOrxObject*> links = {cms_[0], cms_[1], cms_[4]};
  // Sizes {2, 0, 1} share out three links as {0, 1}, an empty list and {4}. The empty list keeps
  // its place, so face 4 is found in context 3 and not in context 2.
  EXPECT_EQ(Read(v->GetImpl(), record({2, 0, 1}), links), 0);
  ASSERT_EQ(v->GetNbIntersectionContexts(), 3);
  KyrListPtrKyrCellManifold context;
  v->GetIntersectionContext(1, context);
  EXPECT_EQ(context, List({0, 1}));
  v->GetIntersectionContext(2, context);
  EXPECT_EQ(context.Size(), 0);
  v->GetIntersectionContext(3, context);
  EXPECT_EQ(context, List({4}));
  KyrMathPoint p;
  ASSERT_EQ(v->GetPosition(p), 0);
  EXPECT_DOUBLE_EQ(p.GetY(), 5.0);
  // Sizes 2 + 2 ask for four links where three are given, and 1 + 1 below leaves one over. The
  // last record fits in number, but one of its links is the vertex itself.
  EXPECT_EQ(Read(v->GetImpl(), record({2, 2}), links), -1);
  EXPECT_EQ(Read(v->GetImpl(), record({1, 1}), links), -1);
  EXPECT_EQ(Read(v->GetImpl(), record({3}), {cms_[0], v, cms_[4]}), -1);
}

}  // namespace
