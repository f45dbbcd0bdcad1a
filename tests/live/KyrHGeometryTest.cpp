// H-geometry on a live body: the four kinds made by the live body's factories (type codes,
// casts, links, the bindings of their interfaces), the context check shared by every kind, and
// the H-edge: its contexts, subscriptions, dump, links, boxes and copies with the live body.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrCellManifoldsManager.h"
#include "KyrDeclarativeManifoldCarrier.h"
#include "KyrDistanceHVertex.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrHEdgeOrx.h"
#include "KyrHGeometryFixture.h"
#include "KyrIntersectionHVertex.h"
#include "KyrMathBox.h"
#include "KyrMathTransformation.h"
#include "KyrMetaClass.h"
#include "KyrObjectModel.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrRatioHVertex.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "live/KyrHVertex.h"

namespace {

// Drives H-geometry objects created from the fixture's live body through checks of type, links,
// definition and copies. Two tables feed parameterised tests: kKinds sends the four factories
// through one shared check, and kChecks feeds CheckContexts on an H-edge or an intersection
// H-vertex. The other tests build H-edges and observe them through the reference counts of Uses,
// the lists read back, and the results of Duplicate and CreateImage. KyrOrxnullHooks is a counter
// shared by the calls of a test, so it is reset just before a call whose reports are counted.
struct KindRow {
  const char* name;
  const char* implementation;
  const char* parentInterface;
  std::function<KyrHGeometry*(KyrLiveBodyOrx&)> make;
  unsigned code;
  int recordType;
  bool vertex;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the parameter with it in
// failure messages; without it the row would appear as raw bytes.
void PrintTo(const KindRow& row, std::ostream* os) { *os << row.name; }

// The name does two jobs: it becomes the suffix of the test's name, and it is the key OwnCast
// compares, so renaming a row here means renaming it there too.
const KindRow kKinds[] = {
    {"HEdge", "KyrHEdgeOrx", "KyrHGeometry", [](KyrLiveBodyOrx& l) { return l.CreateHEdge(); },
     0x1410004u, 553, false},
    {"IntersectionHVertex", "KyrIntersectionHVertexOrx", "KyrHVertex",
     [](KyrLiveBodyOrx& l) { return l.CreateIntersectionHVertex(); }, 0x1421005u, 554, true},
    {"RatioHVertex", "KyrRatioHVertexOrx", "KyrHVertex",
     [](KyrLiveBodyOrx& l) { return l.CreateRatioHVertex(); }, 0x1422005u, 555, true},
    {"DistanceHVertex", "KyrDistanceHVertexOrx", "KyrHVertex",
     [](KyrLiveBodyOrx& l) { return l.CreateDistanceHVertex(); }, 0x1423005u, 556, true},
};

// The one cast of each kind that answers its own interface (besides GetAsHVertex).
KyrIOrxObject* OwnCast(KyrHGeometry* g, const std::string& kind) {
  if (kind == "HEdge") return g->GetAsHEdge();
  if (kind == "IntersectionHVertex") return g->GetAsIntersectionHVertex();
  if (kind == "RatioHVertex") return g->GetAsRatioHVertex();
  // An unmatched name ends here as well, so a further row in kKinds without its own branch above
  // would be compared with the distance cast.
  return g->GetAsDistanceHVertex();
}

class KyrHGeometryKindsTest : public KyrHGeometryFixture,
                              public ::testing::WithParamInterface<KindRow> {};

TEST_P(KyrHGeometryKindsTest, Factory_LinksAnObjectOfTheKindWithoutCountingIt) {
  const KindRow& row = GetParam();
  // Both baselines are taken before the factory runs, so the checks hold whatever the live body
  // already links: the link list must grow by exactly one while the number of declarative
  // manifolds stays the same.
  const int declaratives = live_->GetNbDeclarativeManifolds();
  const std::size_t links = live_->GetLinks().size();
  KyrHGeometry* g = row.make(*live_);
  ASSERT_NE(g, nullptr);
  // Zero is the answer for an object the body does link, so the result reads as a status and not
  // as a boolean.
  EXPECT_EQ(live_->Contains(g), 0);
  EXPECT_EQ(live_->GetLinks().size(), links + 1);
  EXPECT_EQ(live_->GetLinks().back(), g);
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), declaratives);
  // The body's factory holds it.
  EXPECT_EQ(g->GetImpl()->GetFactory(), &factory_);
  EXPECT_EQ(g->GetImpl()->GetVolatileType(), row.code);
  EXPECT_EQ(g->GetImpl()->GetType(), row.recordType);
  EXPECT_STREQ(g->GetImpl()->IsA(), row.implementation);
  EXPECT_EQ(g->IsATypeOf(0x1400003u), 1);
  // The codes form a hierarchy. The ratio row, for example, answers 1 to 0x1400003, to 0x1420004
  // and to its own 0x1422005, while the H-edge answers 0 to 0x1420004.
  EXPECT_EQ(g->IsATypeOf(0x1420004u), row.vertex ? 1 : 0);
  EXPECT_EQ(g->IsATypeOf(row.code), 1);
  EXPECT_EQ(g->IsATypeOf(0x1610004u), 0);
  // Casts: its own and, for a vertex, the H-vertex one; the others null.
  int answered = 0;
  // The object is tried against the cast of every kind in the table, not just its own, so a cast
  // that answers for a sibling kind fails here. Names are compared as strings because comparing
  // the char pointers would compare addresses.
  for (const KindRow& other : kKinds) {
    KyrIOrxObject* cast = OwnCast(g, other.name);
    if (std::string(other.name) == row.name)
      EXPECT_EQ(cast, static_cast<KyrIOrxObject*>(g));
    else
      EXPECT_EQ(cast, nullptr) << other.name;
    answered += cast ? 1 : 0;
  }
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(g->GetAsHVertex() != nullptr, row.vertex);
  // Without definition: no context, every context set accepted.
  KyrListPtrKyrCellManifold context = List({1});
  EXPECT_EQ(g->GetContext(0, context), 0);
  EXPECT_TRUE(g->CheckContexts(nullptr, 0, nullptr, 0));
  // The interface bound to the class, under the parent the kind's interface extends.
  const KyrMetaClass* impl = KyrMetaClassFind(row.implementation);
  ASSERT_NE(impl, nullptr);
  EXPECT_EQ(g->GetImpl()->GetMetaObject(), impl);
  EXPECT_EQ(impl->GetKind(), 1);
  EXPECT_STREQ(impl->GetExtendedName(), "KyrNull");
  EXPECT_STREQ(impl->GetLibraryName(), "NewTopologicalObjects");
  bool overGeometry = false;
  // Walks the parents up to the null at the root, so classes may be inserted between the
  // implementation and KyrGeometryOrx without breaking this check.
  for (const KyrMetaClass* meta = impl; meta; meta = meta->GetParent())
    overGeometry = overGeometry || std::string(meta->ClassName()) == "KyrGeometryOrx";
  EXPECT_TRUE(overGeometry);
  const KyrObjectModel::Binding* binding = KyrObjectModel::FindFirstBinding(impl);
  ASSERT_NE(binding, nullptr);
  ASSERT_NE(binding->itf->GetParent(), nullptr);
  EXPECT_STREQ(binding->itf->GetParent()->ClassName(), row.parentInterface);
  // The box by value is empty and reported; a removal unlinks it.
  KyrOrxnullHooks::Reset();
  EXPECT_TRUE(g->GetBoundingBox().IsEmpty());
  // The reset above makes this one report belong to the box call alone, whatever the casts and
  // metaclass lookups before it reported.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(live_->Remove(g), 0);
  EXPECT_EQ(live_->GetLinks().size(), links);
}

// The generator returns the row's name as the test suffix. GoogleTest requires these suffixes to
// be unique and made of letters, digits and underscores, which limits how rows may be named.
INSTANTIATE_TEST_SUITE_P(Kinds, KyrHGeometryKindsTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindRow>& info) {
                           return std::string(info.param.name);
                         });

// The context check, on an H-edge (contexts: faces 0 | 2 | 4, 5) and on an intersection H-vertex
// of three contexts (faces 0 | 2 | 4).
struct CheckRow {
  const char* name;
  bool vertex;
  // Each inner vector holds the face indices of one cell manifold list. The two outer vectors
  // become the two array and count pairs passed to CheckContexts.
  std::vector<std::vector<int>> first;
  std::vector<std::vector<int>> second;
  bool expected;
};
void PrintTo(const CheckRow& row, std::ostream* os) { *os << row.name; }

class KyrHGeometryCheckContextsTest : public KyrHGeometryFixture,
                                      public ::testing::WithParamInterface<CheckRow> {};

TEST_P(KyrHGeometryCheckContextsTest, Contexts_AreEmptyOrMetBySets) {
  const CheckRow& row = GetParam();
  KyrHGeometry* g = nullptr;
  if (row.vertex) {
    KyrIntersectionHVertex* v = live_->CreateIntersectionHVertex();
    ASSERT_NE(v, nullptr);
    KyrListPtrKyrCellManifold lists[3] = {List({0}), List({2}), List({4})};
    ASSERT_EQ(v->SetContexts(3, lists), 0);
    g = v;
  } else {
    g = MakeHEdge();
  }
  ASSERT_NE(g, nullptr);
  auto lists = [this](const std::vector<std::vector<int>>& sets) {
    std::vector<KyrListPtrKyrCellManifold> out;
    for (const auto& set : sets) {
      KyrListPtrKyrCellManifold list;
      for (int i : set) list.Append(cms_[static_cast<std::size_t>(i)]);
      out.push_back(list);
    }
    return out;
  };
  auto first = lists(row.first);
  auto second = lists(row.second);
  // An empty set arrives as count 0, and data() of an empty vector may be null, so the rows with
  // {} also cover that form of the arguments.
  EXPECT_EQ(g->CheckContexts(first.data(), static_cast<int>(first.size()), second.data(),
                             static_cast<int>(second.size())),
            row.expected);
}

// For the H-edge one context without a match is enough to fail: {0}, {2} leaves the limits {4, 5}
// unmet, while adding {5} meets them, since one shared manifold is enough. The vertex accepts {0},
// {2} with its third context {4} unmet, but refuses {0}, {5}, where the given list {5} meets
// nothing.
const CheckRow kChecks[] = {
    {"EdgeAllMetByFirst", false, {{0}, {2, 1}, {5}}, {}, true},
    {"EdgeMetByBothSets", false, {{0}}, {{2}, {4}}, true},
    {"EdgeOneContextUnmet", false, {{0}, {2}}, {}, false},
    {"EdgeNothingGiven", false, {}, {}, false},
    {"VertexThirdUnmetFirstSetOfTwo", true, {{0}, {2}}, {}, true},
    {"VertexThirdUnmetFirstSetOfThree", true, {{0}, {2}, {3}}, {}, false},
    {"VertexOneFirstListMeetsNothing", true, {{0}, {5}}, {}, false},
    {"VertexSecondSetMeetsOne", true, {{0}}, {{2}}, true},
    {"VertexAllMet", true, {{0}, {2}}, {{4}}, true},
};

INSTANTIATE_TEST_SUITE_P(Sets, KyrHGeometryCheckContextsTest, ::testing::ValuesIn(kChecks),
                         [](const ::testing::TestParamInfo<CheckRow>& info) {
                           return std::string(info.param.name);
                         });

using KyrHEdgeTest = KyrHGeometryFixture;

TEST_F(KyrHEdgeTest, SetContexts_KeepsEachCellManifoldOnceWithoutNulls) {
  KyrHEdge* hedge = live_->CreateHEdge();
  ASSERT_NE(hedge, nullptr);
  // Repeats and nulls are mixed in on purpose: {0, null, 0, 1} has to be kept as {0, 1} and {null,
  // 4, 5, 4} as {4, 5}, in the order of first appearance.
  KyrListPtrKyrCellManifold supports[2] = {List({0, -1, 0, 1}), List({2, 2})};
  KyrListPtrKyrCellManifold limits = List({-1, 4, 5, 4});
  EXPECT_EQ(hedge->SetContexts(supports, limits), 0);
  EXPECT_EQ(hedge->GetNbContexts(), 3);
  // Starts with an unrelated face so that a GetContext that appended to the caller's list instead
  // of replacing it would be noticed.
  KyrListPtrKyrCellManifold context = List({3});
  EXPECT_EQ(hedge->GetContext(1, context), 1);
  EXPECT_EQ(context, List({0, 1}));
  EXPECT_EQ(hedge->GetContext(2, context), 1);
  EXPECT_EQ(context, List({2}));
  EXPECT_EQ(hedge->GetContext(3, context), 1);
  EXPECT_EQ(context, List({4, 5}));
  // Contexts count from 1, the two supports first and the limits as 3, so 0 and 4 are the nearest
  // indices outside. The answer is then 0 and the caller's list keeps its content.
  for (int index : {0, 4}) {
    KyrListPtrKyrCellManifold untouched = List({3});
    EXPECT_EQ(hedge->GetContext(index, untouched), 0) << index;
    EXPECT_EQ(untouched, List({3})) << index;
  }
  KyrListPtrKyrCellManifold got[2], ends;
  hedge->GetSupports(got);
  hedge->GetLimits(ends);
  EXPECT_EQ(got[0], List({0, 1}));
  EXPECT_EQ(got[1], List({2}));
  EXPECT_EQ(ends, List({4, 5}));
  // This H-edge comes straight from the factory, not from MakeHEdge, so its orientation is still
  // the initial 0.
  EXPECT_EQ(hedge->GetOrientation(), 0);
  EXPECT_EQ(hedge->SetOrientation(-1), 0);
  EXPECT_EQ(hedge->GetOrientation(), -1);
  EXPECT_TRUE(hedge->IsSame(nullptr, 0.0));
}

// Set replaces the supports and the pseudo supports like SetContexts (no nulls, no repeats,
// one subscription each), and the pseudo supports read back are the limits.
TEST_F(KyrHEdgeTest, SetAndPseudoSupports_AreTheLimitsOfTheDefinition) {
  KyrHEdge* hedge = MakeHEdge();
  ASSERT_NE(hedge, nullptr);
  KyrListPtrKyrCellManifold supports[2] = {List({1, 1, -1}), List({3})};
  KyrListPtrKyrCellManifold pseudo = List({5, -1, 2, 5});
  EXPECT_EQ(hedge->Set(supports, pseudo), 0);
  KyrListPtrKyrCellManifold got[2], limits, pseudoGot = List({0});
  hedge->GetSupports(got);
  hedge->GetLimits(limits);
  hedge->GetPseudoSupports(pseudoGot);
  EXPECT_EQ(got[0], List({1}));
  EXPECT_EQ(got[1], List({3}));
  EXPECT_EQ(pseudoGot, List({5, 2}));
  EXPECT_EQ(limits, pseudoGot);
  // Faces 0 and 4 belonged only to the definition MakeHEdge gave, so Set has to release them. Face
  // 2 moves from support to limit and must still end with one reference, as must 1 and 5, which
  // were passed twice.
  for (int i : {1, 2, 3, 5}) EXPECT_EQ(Uses(i), 1u) << i;
  for (int i : {0, 4}) EXPECT_EQ(Uses(i), 0u) << i;
}

TEST_F(KyrHEdgeTest, Subscriptions_FollowTheDefinition) {
  KyrHEdge* hedge = MakeHEdge();
  ASSERT_NE(hedge, nullptr);
  EXPECT_EQ(Uses(0), 1u);
  EXPECT_EQ(Uses(4), 1u);
  EXPECT_EQ(Uses(1), 0u);
  // Setting the H-edge's own lists again keeps one reference each.
  KyrListPtrKyrCellManifold supports[2], limits;
  hedge->GetSupports(supports);
  hedge->GetLimits(limits);
  // The second support becomes {2, 1}, so the next call mixes manifolds that are already
  // subscribed with a new one. Adding references without dropping the old ones would leave face 0
  // at 2.
  supports[1].Append(cms_[1]);
  EXPECT_EQ(hedge->SetContexts(supports, limits), 0);
  EXPECT_EQ(Uses(0), 1u);
  EXPECT_EQ(Uses(1), 1u);
  // The removal of the H-edge lets them go.
  EXPECT_EQ(live_->Remove(hedge), 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Uses(i), 0u) << i;
}

TEST_F(KyrHEdgeTest, DumpAndLinks_NameTheContexts) {
  KyrHEdge* hedge = MakeHEdge();
  ASSERT_NE(hedge, nullptr);
  auto tag = [this](int i) {
    return std::to_string(cms_[static_cast<std::size_t>(i)]->GetImpl()->GetTag());
  };
  KyrOrxOutput out;
  hedge->Dump(out);
  // Contexts are separated by a comma and a space and wrapped in parentheses; manifolds of one
  // context are separated by a space. The tags are read at run time because the expected text must
  // not depend on how the factory numbered its objects.
  EXPECT_EQ(out.GetText(), " KyrHEdge " + std::to_string(hedge->GetImpl()->GetTag()) +
                               " : {(KyrCellManifoldOrx#" + tag(0) + "), (KyrCellManifoldOrx#" +
                               tag(2) + "), (KyrCellManifoldOrx#" + tag(4) +
                               " KyrCellManifoldOrx#" + tag(5) + ")}\n");
  auto* impl = dynamic_cast<KyrHEdgeOrx*>(hedge->GetImpl());
  ASSERT_NE(impl, nullptr);
  KyrListPtrKyrIOrxObject links;
  KyrRawCollint integers;
  KyrListValKyrString names;
  impl->GetLinksOrx(links, &integers, &names);
  ASSERT_EQ(links.Size(), 4);
  // These lists are indexed from 1, so links[1] is the first support and links[4] the second
  // limit.
  EXPECT_EQ(links[1], static_cast<KyrIOrxObject*>(cms_[0]));
  EXPECT_EQ(links[4], static_cast<KyrIOrxObject*>(cms_[5]));
  ASSERT_EQ(names.Size(), 4);
  EXPECT_EQ(std::string(names[1].CastToCharPtr()), "Context.1 #1");
  EXPECT_EQ(std::string(names[2].CastToCharPtr()), "Context.1 #2");
  // The number after # is the context here, not the place in the list: the fourth link is the
  // second limit, and it still reads #3 because the limits are context 3.
  EXPECT_EQ(std::string(names[4].CastToCharPtr()), "Context.1 #3");
  EXPECT_EQ(integers.Size(), 3);  // one per context
  KyrMathBox box;
  KyrOrxnullHooks::Reset();
  hedge->GetBoundingBox(box);
  EXPECT_TRUE(box.IsEmpty());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrHEdgeTest, Duplicate_GivesTheCopyAnHEdgeOverTheImages) {
  // Orientation -1 differs both from the initial 0 and from the helper's default 1, so finding it
  // on the copy proves that it was carried over.
  KyrHEdge* hedge = MakeHEdge(-1);
  ASSERT_NE(hedge, nullptr);
  KyrGeoFactory target;
  KyrSoftwareConfiguration configuration;
  KyrOrxJournalList journal;
  KyrBody* copy = nullptr;
  ASSERT_EQ(live_->Duplicate(&target, &configuration, nullptr, copy, &journal, false), 0);
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(copy));
  ASSERT_NE(live, nullptr);
  KyrHEdge* image = nullptr;
  for (KyrIOrxObject* link : live->GetLinks())
    if (auto* h = dynamic_cast<KyrHEdge*>(link)) image = h;
  ASSERT_NE(image, nullptr);
  EXPECT_NE(image, hedge);
  EXPECT_EQ(image->GetImpl()->GetFactory(), &target);
  EXPECT_EQ(image->GetOrientation(), -1);
  KyrListPtrKyrCellManifold supports[2], limits;
  image->GetSupports(supports);
  image->GetLimits(limits);
  ASSERT_EQ(supports[0].Size(), 1);
  ASSERT_EQ(limits.Size(), 2);
  // Face 0 is the only manifold of the first support, and its image has to be the copy's own first
  // cell manifold, not a separate duplicate of it.
  EXPECT_EQ(live->GetCellManifold(1), supports[0][1]);
  EXPECT_EQ(live->Contains(supports[0][1]), 0);
  EXPECT_EQ(live->Contains(limits[2]), 0);
  EXPECT_EQ(supports[0][1]->GetImpl()->GetFactory(), &target);
}

TEST_F(KyrHEdgeTest, CreateImage_OneSharedHEdgeOnTheImagesOfItsLists) {
  KyrHEdge* hedge = MakeHEdge(-1);
  ASSERT_NE(hedge, nullptr);
  EXPECT_EQ(hedge->CreateImage(live_, nullptr, 1), nullptr) << "no carrier";
  // Without journal the carrier finds no image of the supports: a new H-edge on the empty
  // images, with the orientation of this one (the carrier has no manager to mirror it).
  KyrDeclarativeManifoldCarrier carrier;
  // Clears what earlier calls recorded, so that NoOwedMemberMet below speaks for CreateImage
  // alone.
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrHGeometry* made = hedge->CreateImage(live_, &carrier, 1);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_GE(KyrOrxnullHooks::Count(), 1) << "a carrier without manager is reported";
  KyrOrxnullHooks::Reset();
  ASSERT_NE(made, nullptr);
  KyrHEdge* image = made->GetAsHEdge();
  ASSERT_NE(image, nullptr);
  EXPECT_NE(image, hedge);
  EXPECT_EQ(image->GetOrientation(), -1);
  EXPECT_EQ(live_->Contains(image), 0);
  KyrListPtrKyrCellManifold supports[2], limits;
  image->GetSupports(supports);
  image->GetLimits(limits);
  EXPECT_EQ(supports[0].Size() + supports[1].Size() + limits.Size(), 0);
  // The utilities give the H-edge already on the same lists and orientation, else a new one.
  EXPECT_EQ(KyrGMLiveFilletUtilities::CreateHEdge(live_, supports, limits, -1), image);
  // Orientation is part of what the utility looks up. The same empty lists with 1 instead of -1
  // give a second H-edge, and asking again with 1 finds that one instead of making a third.
  KyrHEdge* other = KyrGMLiveFilletUtilities::CreateHEdge(live_, supports, limits, 1);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, image) << "another orientation";
  EXPECT_EQ(other->GetOrientation(), 1);
  EXPECT_EQ(KyrGMLiveFilletUtilities::CreateHEdge(live_, supports, limits, 1), other);
  KyrListPtrKyrCellManifold own[2] = {List({0}), List({2})}, ownLimits = List({4, 5});
  EXPECT_EQ(KyrGMLiveFilletUtilities::CreateHEdge(live_, own, ownLimits, -1), hedge);
  EXPECT_EQ(KyrGMLiveFilletUtilities::CreateHEdge(nullptr, supports, limits, 1), nullptr);
}

// With a manager: supports and limits that the journal reports kept are their own images, so
// the H-edge is its own image. Without such reports the images differ and an H-edge on them is
// made; a mirror of the operation turns its orientation over, any other move keeps it.
TEST_F(KyrHEdgeTest, CreateImage_SameWhenNothingReplacedAndTurnedOverByAMirror) {
  struct Row {
    const char* name;
    // When set, the journal reports faces 0, 2, 4 and 5 as kept, which are the manifolds of
    // MakeHEdge's supports and limits.
    bool keep;
    int transformation;  // 0 none, 1 a rotation, 2 a mirror in x
    bool same;
    short orientation;
  };
  // The two mirror rows differ only in the journal. With everything kept the H-edge itself is
  // returned and stays at -1; with replaced lists a different H-edge is returned, turned over from
  // -1 to 1.
  const Row rows[] = {
      {"AllKept", true, 0, true, -1},
      {"AllKeptUnderAMirror", true, 2, true, -1},
      {"ReplacedWithoutMove", false, 0, false, -1},
      {"ReplacedUnderARotation", false, 1, false, -1},
      {"ReplacedUnderAMirror", false, 2, false, 1},
  };
  // H-edges of earlier rows stay linked to the live body with the same lists and orientation, so
  // `same` asks for this very object and not for an equal one.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrHEdge* hedge = MakeHEdge(-1);
    ASSERT_NE(hedge, nullptr);
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    KyrOrxJournalList journal;
    if (row.keep) {
      for (int i : {0, 2, 4, 5}) {
        KyrListPtrKyrIOrxObject self;
        self.Append(cms_[static_cast<std::size_t>(i)]);
        ASSERT_NE(journal.Report(KyrOrxJournal::Keep, self, self), nullptr);
      }
    }
    {
      // The enclosing block ends the manager before the Release below, since the manager was built
      // on that configuration.
      KyrCellManifoldsManager manager(&factory_, configuration, KyrListPtrKyrBody(),
                                      brep_.BodyItf(), &journal);
      if (row.transformation == 1)
        manager.SetGlobalTransformation(KyrMathTransformation::Rotation(
            KyrMathPoint(0, 0, 0), KyrMathDirection(KyrMathVector(0, 0, 1)), 0.5));
      // The first vector (-1, 0, 0) flips x and gives determinant -1; the rotation above has
      // determinant 1 and must leave the orientation alone.
      if (row.transformation == 2)
        manager.SetGlobalTransformation(KyrMathTransformation(
            KyrMathVector(-1, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1),
            KyrMathVector(0, 0, 0)));
      KyrDeclarativeManifoldCarrier carrier;
      carrier.SetCellManifoldsManager(&manager);
      carrier.SetCellManifoldJournal(&journal);
      // A kept cell manifold is its own image for a negative order type.
      KyrHGeometry* made = hedge->CreateImage(live_, &carrier, -2);
      // The carrier holds plain pointers to the journal and the manager. They are taken back
      // before the ASSERT lines, which can leave the test early.
      carrier.SetCellManifoldJournal(nullptr);
      carrier.SetCellManifoldsManager(nullptr);
      ASSERT_NE(made, nullptr);
      ASSERT_NE(made->GetAsHEdge(), nullptr);
      EXPECT_EQ(made->GetAsHEdge() == hedge, row.same);
      EXPECT_EQ(made->GetAsHEdge()->GetOrientation(), row.orientation);
    }
    configuration->Release();
  }
}

// An H-edge is the same as any other H-geometry, whatever the tolerance.
TEST_F(KyrHEdgeTest, IsSame_TrueForAnyOtherHGeometry) {
  KyrHEdge* hedge = MakeHEdge(1);
  KyrHEdge* other = MakeHEdge(-1);
  KyrIntersectionHVertex* vertex = live_->CreateIntersectionHVertex();
  ASSERT_TRUE(hedge && other && vertex);
  KyrDistanceHVertex* distance = live_->CreateDistanceHVertex();
  ASSERT_NE(distance, nullptr);
  // The casts give the elements the single type a braced list needs. The H-edge itself is among
  // them, and `other` has the opposite orientation, so neither identity nor orientation plays a
  // part.
  for (KyrHGeometry* g : {static_cast<KyrHGeometry*>(other), static_cast<KyrHGeometry*>(vertex),
                          static_cast<KyrHGeometry*>(distance), static_cast<KyrHGeometry*>(hedge)})
    for (double tolerance : {-1.0, 0.0, 1e9}) EXPECT_TRUE(hedge->IsSame(g, tolerance)) << tolerance;
}
}  // namespace
