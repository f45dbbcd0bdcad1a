// The traversal engine: downward and upward scans, their codes, the clean-up of their marks and
// arrays, the dimension comparison, and the scanner base with its paths.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxPool.h"
#include "KyrOrxnull.h"
#include "KyrTestModel.h"
#include "KyrTestTopology.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqDecodePath.h"
#include "KyrVqScanData.h"
#include "KyrVqScanner.h"
#include "KyrVqUpSearchEach.h"
#include "KyrechAttribute.h"

namespace {

using T = KyrVqTopology;
using Failure = KyrTestTopology::Failure;
using L = KyrVqLinkType;

// The code of the model internal error thrown by `f`, 0 when none is thrown.
using KyrTestModel::CodeOf;

// A scanner that keeps what the engine tells it.
class RecordingScanner : public KyrVqScanner {
 public:
  // Replaced as a whole at each statistics call, so it holds the last scan that reported; a test
  // that scans twice clears it in between to be sure that the second scan filled it.
  std::vector<KyrVqTopology*> list;  // from statistics
  int statisticsCalls = 0;
  // A vector and not a set, so that a topology reported twice would show in its size.
  std::vector<KyrVqTopology*> shared;
  struct Step {
    KyrVqTopology* upper;
    KyrVqTopology* lower;
    KyrVqLinkType link;
  };
  // Stored as upper then lower whichever way the walk goes, so that tests of both directions read
  // the steps alike.
  std::vector<Step> links;  // from boundary and bounded
  std::vector<std::pair<KyrVqTopology*, KyrechAttribute*>> nonManifold;
  std::vector<int> foundDepths;

  // An empty std::function throws when called, hence the test for emptiness before each use of
  // these hooks and the default answers given here.
  std::function<int(KyrVqTopology*)> needs;   // NeedsAction, 1 when unset
  std::function<int(KyrVqTopology*)> stopAt;  // answer of boundary/bounded, 0 when unset
  std::function<void(int, KyrVqTopology**)> onStatistics;
  int foundAnswer = 0;  // answer of enableGet*Path

  // The array is copied before the hook runs because it belongs to the engine and is given back
  // after the scan. The hook itself still sees the live array, which the growth and nesting tests
  // need in order to look at its address and contents.
  void statistics(int count, KyrVqTopology** visited) override {
    ++statisticsCalls;
    list.assign(visited, visited + count);
    if (onStatistics) onStatistics(count, visited);
  }
  int NeedsAction(KyrVqTopology* t) override { return needs ? needs(t) : 1; }
  void sharedTopology(KyrVqTopology* t) override { shared.push_back(t); }
  // Called for a link followed downward. The hook is asked about the topology being reached, here
  // the lower one; a non-zero answer is handed back to the engine, which stops the search with it.
  int boundary(KyrVqTopology* upper, KyrVqTopology* lower, KyrVqLinkType link) override {
    links.push_back({upper, lower, link});
    return stopAt ? stopAt(lower) : 0;
  }
  // The upward counterpart receives its arguments the other way round, lower first. They are
  // swapped back for the record, and the hook is asked about the upper topology, the one being
  // reached.
  int bounded(KyrVqTopology* lower, KyrVqTopology* upper, KyrVqLinkType link) override {
    links.push_back({upper, lower, link});
    return stopAt ? stopAt(upper) : 0;
  }
  // Both path callbacks record the depth at which the match was found in the same list and give
  // the same preset answer, so a test should make one kind of search at a time.
  int enableGetLowerPath(int depth) override {
    foundDepths.push_back(depth);
    return foundAnswer;
  }
  int enableGetUpperPath(int depth) override {
    foundDepths.push_back(depth);
    return foundAnswer;
  }
  void AddNonManiFold(KyrVqTopology* t, KyrechAttribute* a) override {
    nonManifold.push_back({t, a});
  }
};

class KyrVqScanTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  // Runs after every test of this fixture and of those derived from it: a scan that took the
  // shared static array and did not give it back would keep later scans from using it, far from
  // the test that caused it.
  void TearDown() override { EXPECT_EQ(T::_pKyrVqDownStaticLOCK, nullptr); }

  // The pair (dimension, highDimension) gives the kind of topology: (1, 0) is an edge and (1, 2) a
  // loop, (2, 0) a face and (2, 3) a shell, (3, 3) a lump. Each one is kept in all_ in creation
  // order, which Marked and several tests use as an index.
  KyrTestTopology* New(short dimension, short highDimension = 0, KyrVqBody* body = nullptr) {
    auto* t = new KyrTestTopology(&factory_, dimension, highDimension, body);
    all_.push_back(t);
    return t;
  }
  KyrVqBody* NewBody() {
    return KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  }

  // Names of the topologies still carrying a scan mark (empty when clean).
  std::string Marked() const {
    // Looks at the downward, upward and temporary marks of the topologies made by New. The result
    // gives creation indexes, such as "#0 #5 " for the shell and the first edge after
    // BuildTwoFaces, so that a failure names the topologies left marked. Bodies from NewBody are
    // not examined.
    std::string names;
    for (size_t i = 0; i < all_.size(); ++i)
      if (all_[i]->IsDownVisited() || all_[i]->IsUpVisited() || all_[i]->IsTemporaryUsed())
        names += "#" + std::to_string(i) + " ";
    return names;
  }

  // LinkChild makes the link usable in both directions, so the edge can be found from its vertices
  // by an upward scan. The activation tests use AddChild instead, which links downward only.
  KyrTestTopology* Edge(KyrTestTopology* start, KyrTestTopology* end) {
    KyrTestTopology* e = New(1, 0);
    e->LinkChild(start, L::VertexOfEdge(1));
    e->LinkChild(end, L::VertexOfEdge(-1));
    return e;
  }
  // A face does not hold its edges directly: a loop of kind (1, 2) stands between them and adds
  // one level to every path and count. The compact entries number the edges 0, 1, 2 in the order
  // given. An edge passed to two faces gets one owner loop in each.
  KyrTestTopology* Face(std::initializer_list<KyrTestTopology*> edges) {
    KyrTestTopology* f = New(2, 0);
    KyrTestTopology* loop = New(1, 2);
    f->LinkChild(loop, L::Located(1));
    uint64_t i = 0;
    for (KyrTestTopology* e : edges) loop->LinkChild(e, L::CompactEntry(i++));
    return f;
  }

  // Two faces of a shell sharing the edge e[0] (v[0] to v[1]): 13 topologies below the shell.
  void BuildTwoFaces() {
    // Creation order fixes the indexes in all_: the shell is 0, the vertices 1 to 4, the edges 5
    // to 9, then each face followed by its loop, 10 to 13. That makes 1 + 4 + 5 + 4 = 14
    // topologies, 13 of them below the shell.
    shell_ = New(2, 3);
    for (auto& vertex : v_) vertex = New(0, 0);
    e_[0] = Edge(v_[0], v_[1]);
    e_[1] = Edge(v_[1], v_[2]);
    e_[2] = Edge(v_[2], v_[0]);
    e_[3] = Edge(v_[1], v_[3]);
    e_[4] = Edge(v_[3], v_[0]);
    f_[0] = Face({e_[0], e_[1], e_[2]});
    f_[1] = Face({e_[0], e_[3], e_[4]});
    shell_->LinkChild(f_[0], L::Oriented(1));
    shell_->LinkChild(f_[1], L::Oriented(-1));
  }

  // A root with `count` children, for the growth of the visited array.
  KyrTestTopology* Wide(int count) {
    // In a fresh fixture the root is all_[0] and the children are all_[1] to all_[count], a layout
    // that the failing wide scan relies on to choose its child.
    KyrTestTopology* root = New(3, 3);
    for (int i = 0; i < count; ++i) root->LinkChild(New(0, 0));
    return root;
  }

  // A chain lump > shell > face > loop > edge > vertex.
  struct Chain {
    KyrTestTopology *lump, *shell, *face, *loop, *edge, *vertex;
  };
  // Braced initialisation evaluates from left to right, so the creation order is lump to vertex.
  // The link types differ from level to level, which lets a test recognise a step of a path by its
  // link alone.
  Chain BuildChain() {
    Chain c{New(3, 3), New(2, 3), New(2, 0), New(1, 2), New(1, 0), New(0, 0)};
    c.lump->LinkChild(c.shell, L::Plain());
    c.shell->LinkChild(c.face, L::Oriented(1));
    c.face->LinkChild(c.loop, L::Located(1));
    c.loop->LinkChild(c.edge, L::CompactEntry(0));
    c.edge->LinkChild(c.vertex, L::VertexOfEdge(1));
    return c;
  }

  // The cast on the null target selects the overload that takes a target topology; the other one
  // takes two numbers, the high dimension and then the dimension requested. The option 1 makes the
  // scan hand out default link types, which a plain collection has no use for.
  int CollectDown(KyrVqTopology* root, RecordingScanner& scanner) {
    return root->Down(T::ScanClosure, T::ActionCollect, &scanner, static_cast<T*>(nullptr), 1,
                      nullptr);
  }

  KyrGeoFactory factory_;
  std::vector<KyrTestTopology*> all_;
  KyrTestTopology* shell_ = nullptr;
  KyrTestTopology* f_[2] = {};
  KyrTestTopology* e_[5] = {};
  KyrTestTopology* v_[4] = {};
};

// Drops order and repeats. Comparing its size with that of the list therefore shows whether a
// topology was collected twice.
std::set<KyrVqTopology*> AsSet(const std::vector<KyrVqTopology*>& list) {
  return {list.begin(), list.end()};
}

// Collection ------------------------------------------------------------------------------------

TEST_F(KyrVqScanTest, CollectDown_ReturnsDistinctCountWithEachOnceRootFirst) {
  BuildTwoFaces();
  RecordingScanner scanner;
  // The answer leaves out the root while the collected list holds it at index 0, hence 13 here and
  // 14 below. The shared edge e[0] and the vertices are met along several paths but count once.
  EXPECT_EQ(CollectDown(shell_, scanner), 13);
  EXPECT_EQ(scanner.statisticsCalls, 1);
  ASSERT_EQ(scanner.list.size(), 14u);
  EXPECT_EQ(scanner.list[0], shell_);
  EXPECT_EQ(AsSet(scanner.list).size(), 14u);
  EXPECT_EQ(AsSet(scanner.list), std::set<KyrVqTopology*>(all_.begin(), all_.end()));
  EXPECT_EQ(Marked(), "");
}

// A zero from NeedsAction keeps a topology out of the list but does not close the way through it:
// the edges hang only from the loops, so finding them proves that the declined loops were still
// walked. The 14 topologies less the two loops leave 12.
TEST_F(KyrVqScanTest, CollectDown_DeclinedTopologyIsWalkedButNotListed) {
  BuildTwoFaces();
  RecordingScanner scanner;
  scanner.needs = [&](KyrVqTopology* t) { return t->GetHighDimension() == 2 ? 0 : 1; };
  CollectDown(shell_, scanner);
  const std::set<KyrVqTopology*> listed = AsSet(scanner.list);
  EXPECT_EQ(listed.size(), 12u);  // every topology but the two loops
  for (KyrTestTopology* e : e_) EXPECT_TRUE(listed.count(e));
  EXPECT_EQ(Marked(), "");
}

// Starting from v[0], both loops are reached twice or more, and the shell through both faces. The
// answer counts distinct owners, 3 edges + 2 loops + 2 faces + 1 shell = 8, and the list adds the
// root.
TEST_F(KyrVqScanTest, CollectUp_ReachesEveryOwnerOnce) {
  BuildTwoFaces();
  RecordingScanner scanner;
  // Above v[0]: e[0], e[2], e[4], both loops, both faces, the shell.
  EXPECT_EQ(v_[0]->Up(T::ScanClosure, T::ActionCollect, &scanner, static_cast<T*>(nullptr), 1), 8);
  ASSERT_EQ(scanner.list.size(), 9u);
  EXPECT_EQ(scanner.list[0], v_[0]);
  EXPECT_EQ(AsSet(scanner.list).size(), 9u);
  EXPECT_TRUE(AsSet(scanner.list).count(shell_));
  EXPECT_EQ(Marked(), "");
}

// The direct owners of an edge are loops and not faces, so the upward scan from e[0] finds two
// loops and stops there. The list is cleared between the two scans so that its size can only come
// from the second.
TEST_F(KyrVqScanTest, OneLevelScan_RecordsTheLinksOfTheRootOnly) {
  BuildTwoFaces();
  RecordingScanner scanner;
  EXPECT_EQ(shell_->Down(T::ScanOneLevel, T::ActionCollect, &scanner, static_cast<T*>(nullptr), 1,
                         nullptr),
            2);
  EXPECT_EQ(AsSet(scanner.list), (std::set<KyrVqTopology*>{shell_, f_[0], f_[1]}));
  scanner.list.clear();
  EXPECT_EQ(e_[0]->Up(T::ScanOneLevel, T::ActionCollect, &scanner, static_cast<T*>(nullptr), 1), 2);
  EXPECT_EQ(scanner.list.size(), 3u);  // the edge and its two loops
  EXPECT_EQ(Marked(), "");
}

// The shell is walked before the null is met, so marks and a partial list exist at that moment.
// The scan must answer 0 as a whole, skip the statistics callback and still remove the marks left
// by the first root.
TEST_F(KyrVqScanTest, NullRoot_AnswersZeroAfterNullReportAndCleans) {
  BuildTwoFaces();
  RecordingScanner scanner;
  KyrVqTopology* roots[] = {shell_, nullptr};
  EXPECT_EQ(T::DownMany(2, roots, T::ScanClosure, T::ActionCollect, &scanner, nullptr, 1, nullptr),
            0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(scanner.statisticsCalls, 0);
  EXPECT_EQ(Marked(), "");
}

// Roots are taken in order, and the null ends the scan at once. The reset counter of the shell
// shows it: had the scan passed over the null and gone on, the counter would be 1.
TEST_F(KyrVqScanTest, NullRoot_EndsTheScanBeforeLaterRoots) {
  BuildTwoFaces();
  KyrVqTopology* roots[] = {nullptr, shell_};
  EXPECT_EQ(
      T::DownMany(2, roots, T::ScanClosure, T::ActionResetBoxes, nullptr, nullptr, 1, nullptr), 0);
  EXPECT_EQ(shell_->ResetBoundingBoxCount(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// Visited array ---------------------------------------------------------------------------------

struct GrowthRow {
  const char* name;
  int children;
  // Whether the visited array is expected to be the shared static one when statistics is called.
  // The other rows expect it elsewhere, both below and above the static range.
  bool staticDuringScan;
};
void PrintTo(const GrowthRow& row, std::ostream* os) { *os << row.name; }

// Joins the parameter to the existing fixture, so that the wide tests keep Wide, Marked and the
// lock check in TearDown.
class KyrVqScanGrowthTest : public KyrVqScanTest,
                            public ::testing::WithParamInterface<GrowthRow> {};

TEST_P(KyrVqScanGrowthTest, CollectWide_KeepsEveryTopologyAndFreesTheArray) {
  const GrowthRow row = GetParam();
  KyrTestTopology* root = Wide(row.children);
  RecordingScanner scanner;
  bool lockedInStatistics = false;
  bool staticInStatistics = false;
  // The state of the static array has to be read inside the callback: the lock is released before
  // Down returns, so afterwards it would be null for every size.
  scanner.onStatistics = [&](int, KyrVqTopology** visited) {
    lockedInStatistics = T::_pKyrVqDownStaticLOCK != nullptr;
    staticInStatistics = visited == T::_pKyrVqDownStaticArray;
  };
  EXPECT_EQ(CollectDown(root, scanner), row.children);
  EXPECT_EQ(static_cast<int>(AsSet(scanner.list).size()), row.children + 1);
  EXPECT_EQ(lockedInStatistics, row.staticDuringScan);
  EXPECT_EQ(staticInStatistics, row.staticDuringScan);
  EXPECT_EQ(T::_pKyrVqDownStaticLOCK, nullptr);
  EXPECT_EQ(Marked(), "");
}

// The failing child is the one before last: with 100 children it is all_[99], while the last is
// all_[100]. The error thus comes when the visited array has already grown to the size under test,
// and both the array and the marks must be released on the way out of the exception.
TEST_P(KyrVqScanGrowthTest, FailingWideScan_ReleasesTheArrayAndClearsMarks) {
  const GrowthRow row = GetParam();
  KyrTestTopology* root = Wide(row.children);
  all_[row.children - 1]->SetDownwardFailure(Failure::kKyrError);
  RecordingScanner scanner;
  EXPECT_THROW(CollectDown(root, scanner), KyrTopObjInternalError);
  EXPECT_EQ(scanner.statisticsCalls, 0);
  EXPECT_EQ(T::_pKyrVqDownStaticLOCK, nullptr);
  EXPECT_EQ(Marked(), "");
}

// The root takes an entry too, so 4095 children make 4096 entries, the largest row still expected
// in the static array. With 5000 children the scan outgrows it, and the lock is expected to be
// free again by the time statistics is called.
INSTANTIATE_TEST_SUITE_P(Sizes, KyrVqScanGrowthTest,
                         ::testing::Values(GrowthRow{"Inline100", 100, false},
                                           GrowthRow{"Static1000", 1000, true},
                                           GrowthRow{"Static4095", 4095, true},
                                           GrowthRow{"Heap5000", 5000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The leaf has 200 owners and nothing lies above them, so the answer depends only on the growth of
// the visited array. No loss and no repeat gives 200 owners, or 201 entries with the leaf.
TEST_F(KyrVqScanTest, CollectUpWide_GrowsOnTheHeap) {
  KyrTestTopology* leaf = New(0, 0);
  for (int i = 0; i < 200; ++i) New(1, 0)->LinkChild(leaf);
  RecordingScanner scanner;
  EXPECT_EQ(leaf->Up(T::ScanClosure, T::ActionCollect, &scanner, static_cast<T*>(nullptr), 1), 200);
  EXPECT_EQ(AsSet(scanner.list).size(), 201u);
  EXPECT_EQ(Marked(), "");
}

// Nested scans ----------------------------------------------------------------------------------

TEST_F(KyrVqScanTest, NestedScanFromStatistics_SeesCleanMarksAndKeepsOuterList) {
  // The inner scan walks the very tree that the outer one has just collected. It can find its 1000
  // children only if the outer marks are gone before statistics is called; a mark left in place
  // would make it skip topologies.
  KyrTestTopology* root = Wide(1000);
  RecordingScanner outer;
  RecordingScanner inner;
  int innerResult = -1;
  // Starts true so that the false expected at the end must have been written by the inner
  // callback.
  bool innerUsedStatic = true;
  std::vector<KyrVqTopology*> outerBefore;
  std::vector<KyrVqTopology*> outerAfter;
  inner.onStatistics = [&](int, KyrVqTopology** visited) {
    innerUsedStatic = visited == T::_pKyrVqDownStaticArray;
  };
  // The outer array is copied before and after the inner scan. Equal copies show that the inner
  // scan worked in an array of its own and did not overwrite the one still in use.
  outer.onStatistics = [&](int count, KyrVqTopology** visited) {
    outerBefore.assign(visited, visited + count);
    innerResult = CollectDown(root, inner);
    outerAfter.assign(visited, visited + count);
  };
  EXPECT_EQ(CollectDown(root, outer), 1000);
  EXPECT_EQ(innerResult, 1000);
  EXPECT_FALSE(innerUsedStatic);  // the outer scan holds the static array
  EXPECT_EQ(AsSet(inner.list).size(), 1001u);
  EXPECT_EQ(outerAfter, outerBefore);
  EXPECT_EQ(Marked(), "");
}

// Here the inner scan starts in the middle of a walk, while the outer marks are still set. It
// therefore goes over a tree that has no topology in common with the outer one, and both counts
// must come out as if each scan had run alone.
TEST_F(KyrVqScanTest, NestedScanDuringWalk_ScansAnotherTree) {
  BuildTwoFaces();
  KyrTestTopology* other = Wide(300);
  RecordingScanner outer;
  RecordingScanner inner;
  int innerResult = -1;
  outer.needs = [&](KyrVqTopology* t) {
    if (t == e_[3]) innerResult = CollectDown(other, inner);
    return 1;
  };
  EXPECT_EQ(CollectDown(shell_, outer), 13);
  EXPECT_EQ(innerResult, 300);
  EXPECT_EQ(AsSet(inner.list).size(), 301u);
  EXPECT_EQ(Marked(), "");
}

// Marks after any scan --------------------------------------------------------------------------

struct MarkRow {
  const char* name;
  // Selects the direction and with it the starting points: upward from v[0], or downward from the
  // two faces.
  bool up;
  T::KyrVqScan scan;
  T::KyrVqAction action;
  Failure failure;
};
void PrintTo(const MarkRow& row, std::ostream* os) { *os << row.name; }

class KyrVqScanMarksTest : public KyrVqScanTest, public ::testing::WithParamInterface<MarkRow> {};

// Runs one scan to its end or to an error and looks for marks afterwards. The scanner and the two
// faces are the same for every row, so the rows differ only in direction, codes and failure.
TEST_P(KyrVqScanMarksTest, AnyScan_LeavesNoMark) {
  const MarkRow row = GetParam();
  BuildTwoFaces();
  RecordingScanner scanner;
  KyrVqTopology* roots[] = {f_[0], f_[1]};
  std::function<void()> run;
  if (row.up) {
    // The failing topology is the shell, reached last from v[0].
    shell_->SetUpwardFailure(row.failure);
    run = [&] { v_[0]->Up(row.scan, row.action, &scanner, 0, 3, 1); };
  } else {
    // v[3] belongs to the second face alone, so the first face has been walked completely, and
    // marked where the scan marks, before the error is thrown.
    v_[3]->SetDownwardFailure(row.failure);
    run = [&] {
      T::DownMany(2, roots, row.scan, row.action, &scanner, static_cast<T*>(nullptr), 0, nullptr);
    };
  }
  // The kind of exception is checked as well as its presence: the clean-up must let the error go
  // on unchanged, be it one of the model's own or a standard runtime_error.
  switch (row.failure) {
    case Failure::kNone:
      run();
      break;
    case Failure::kKyrError:
      EXPECT_THROW(run(), KyrTopObjInternalError);
      break;
    case Failure::kOtherError:
      EXPECT_THROW(run(), std::runtime_error);
      break;
  }
  EXPECT_EQ(Marked(), "");
}

// The same scan and action appear with and without a failure, since the normal end and the
// exception may clean up by different ways. Activation runs with ActionNone and no target body, so
// it changes no context here.
INSTANTIATE_TEST_SUITE_P(
    Scans, KyrVqScanMarksTest,
    ::testing::Values(
        MarkRow{"Collect", false, T::ScanClosure, T::ActionCollect, Failure::kNone},
        MarkRow{"CollectKyrError", false, T::ScanClosure, T::ActionCollect, Failure::kKyrError},
        MarkRow{"CollectOtherError", false, T::ScanClosure, T::ActionCollect, Failure::kOtherError},
        MarkRow{"Sharing", false, T::ScanClosure, T::ActionSharing, Failure::kNone},
        MarkRow{"SharingKyrError", false, T::ScanClosure, T::ActionSharing, Failure::kKyrError},
        MarkRow{"SharingOtherError", false, T::ScanClosure, T::ActionSharing, Failure::kOtherError},
        MarkRow{"SearchAgain", false, T::ScanSearchAgain, T::ActionNone, Failure::kNone},
        MarkRow{"SearchAgainKyrError", false, T::ScanSearchAgain, T::ActionNone,
                Failure::kKyrError},
        MarkRow{"Activation", false, T::ScanActivation, T::ActionNone, Failure::kNone},
        MarkRow{"UpCollect", true, T::ScanClosure, T::ActionCollect, Failure::kNone},
        MarkRow{"UpCollectKyrError", true, T::ScanClosure, T::ActionCollect, Failure::kKyrError},
        MarkRow{"UpCollectOtherError", true, T::ScanClosure, T::ActionCollect,
                Failure::kOtherError},
        MarkRow{"UpSearch", true, T::ScanSearch, T::ActionNone, Failure::kNone},
        MarkRow{"UpSearchKyrError", true, T::ScanSearch, T::ActionNone, Failure::kKyrError}),
    [](const auto& info) { return std::string(info.param.name); });

// Sharing ---------------------------------------------------------------------------------------

TEST_F(KyrVqScanTest, SharingScan_ReportsSharedEdgeAndItsVertices) {
  // Shared means reached from more than one root, not from more than one owner. v[2] is held by
  // e[1] and e[2], yet both lie in f[0], so it is not reported. e[0], v[0] and v[1] lie below both
  // faces, and the list size of 3 shows that each is named once.
  BuildTwoFaces();
  RecordingScanner scanner;
  KyrVqTopology* roots[] = {f_[0], f_[1]};
  T::DownMany(2, roots, T::ScanClosure, T::ActionSharing, &scanner, nullptr, 0, nullptr);
  EXPECT_EQ(scanner.shared.size(), 3u);
  EXPECT_EQ(AsSet(scanner.shared), (std::set<KyrVqTopology*>{e_[0], v_[0], v_[1]}));
  EXPECT_EQ(Marked(), "");
}

TEST_F(KyrVqScanTest, SharingScanWithoutScanner_AnswersWhetherAnythingIsShared) {
  BuildTwoFaces();
  // A face with its own edge and vertices, so that it has nothing in common with f[0]. Without a
  // scanner the answer is reduced to 1 or 0.
  KyrTestTopology* lone = Face({Edge(New(0, 0), New(0, 0))});
  KyrVqTopology* sharing[] = {f_[0], f_[1]};
  KyrVqTopology* disjoint[] = {f_[0], lone};
  EXPECT_EQ(T::DownMany(2, sharing, T::ScanClosure, T::ActionSharing, nullptr, nullptr, 0, nullptr),
            1);
  EXPECT_EQ(
      T::DownMany(2, disjoint, T::ScanClosure, T::ActionSharing, nullptr, nullptr, 0, nullptr), 0);
  EXPECT_EQ(Marked(), "");
}

// Searches --------------------------------------------------------------------------------------

TEST_F(KyrVqScanTest, SearchWithoutFilterNorTarget_Throws0x20009) {
  // A search must be told what to look for, either a target or a requested kind. With neither,
  // both directions raise the error, even though a scanner is there, and they leave no mark
  // behind.
  BuildTwoFaces();
  RecordingScanner scanner;
  EXPECT_EQ(CodeOf([&] {
              shell_->Down(T::ScanSearch, T::ActionNone, &scanner, static_cast<T*>(nullptr), 1,
                           nullptr);
            }),
            KyrTopObjInternalError::kInvalidUpwardModelling);
  EXPECT_EQ(CodeOf([&] {
              v_[0]->Up(T::ScanSearch, T::ActionNone, &scanner, static_cast<T*>(nullptr), 1);
            }),
            KyrTopObjInternalError::kInvalidUpwardModelling);
  EXPECT_EQ(Marked(), "");
}

// The depth counts links from the root: shell 1, face 2, loop 3, edge 4. The recorded path leaves
// the root out, and links[i] is the link that leads into path[i], so links[0] joins the lump to
// the shell and links[3] the loop to the edge.
TEST_F(KyrVqScanTest, SearchForTarget_AnswersDepthAndRecordsLowerPath) {
  Chain c = BuildChain();
  RecordingScanner scanner;
  EXPECT_EQ(c.lump->Down(T::ScanSearch, T::ActionNone, &scanner, c.edge, 0, nullptr), 4);
  KyrVqTopology* path[8] = {};
  KyrVqLinkType links[8];
  ASSERT_EQ(scanner.GetLowerPath(4, path, links), 4);
  EXPECT_EQ(path[0], c.shell);
  EXPECT_EQ(path[1], c.face);
  EXPECT_EQ(path[2], c.loop);
  EXPECT_EQ(path[3], c.edge);
  EXPECT_EQ(links[0], L::Plain());
  EXPECT_EQ(links[1], L::Oriented(1));
  EXPECT_EQ(links[3], L::CompactEntry(0));
  EXPECT_EQ(scanner.GetLowerObject(), c.edge);
  EXPECT_EQ(Marked(), "");
}

// The length passed in must equal the recorded one, 4 here; it is not a capacity, and even 8 is
// refused. The same array serves all the lengths, so a copy made by one of them would still be
// seen at the next.
TEST_F(KyrVqScanTest, GetLowerPathWithAnotherLength_AnswersZeroAndCopiesNothing) {
  Chain c = BuildChain();
  RecordingScanner scanner;
  c.lump->Down(T::ScanSearch, T::ActionNone, &scanner, c.edge, 0, nullptr);
  KyrVqTopology* path[8] = {};
  for (int length : {0, 3, 5, 8}) {
    EXPECT_EQ(scanner.GetLowerPath(length, path, nullptr), 0) << length;
    EXPECT_EQ(path[0], nullptr) << length;
  }
}

// Goes through the meanings of the answer on one chain. It is 1 without a scanner, the depth of
// the match with one, and the scanner's own reply under ActionSearchPaths. The same scanner is
// used throughout, so the later checks also show that nothing is carried over from an earlier
// search.
TEST_F(KyrVqScanTest, SearchVariants_AnswerAsTheCodesSay) {
  Chain c = BuildChain();
  KyrTestTopology* elsewhere = New(1, 0);
  RecordingScanner scanner;
  // Without scanner a match answers 1.
  EXPECT_EQ(c.lump->Down(T::ScanSearch, T::ActionNone, nullptr, c.edge, 0, nullptr), 1);
  // With action 228 the scanner's answer is the result, asked with the depth of the match.
  scanner.foundAnswer = 7;
  EXPECT_EQ(c.lump->Down(T::ScanSearch, T::ActionSearchPaths, &scanner, c.edge, 0, nullptr), 7);
  EXPECT_EQ(scanner.foundDepths, std::vector<int>{4});
  // A filter without target matches the first topology of the kind.
  EXPECT_EQ(c.lump->Down(T::ScanSearch, T::ActionNone, &scanner, 0, 2, 0, nullptr), 2);
  EXPECT_EQ(scanner.GetLowerObject(), c.face);
  // A target that is not below answers 0.
  EXPECT_EQ(c.lump->Down(T::ScanSearch, T::ActionNone, &scanner, elsewhere, 0, nullptr), 0);
  // Each search starts with an empty path.
  EXPECT_EQ(c.lump->Down(T::ScanSearch, T::ActionNone, &scanner, c.edge, 0, nullptr), 4);
  // No face lies below a vertex. The path of length 4 left by the search before must be emptied,
  // or a caller would take it for the result of this one.
  EXPECT_EQ(c.vertex->Down(T::ScanSearch, T::ActionNone, &scanner, c.face, 0, nullptr), 0);
  EXPECT_EQ(scanner.GetLowerPathLength(), 0);
  // Several roots: the sum of their answers.
  KyrVqTopology* roots[] = {c.lump, c.face};
  // The edge is 4 links below the lump and 2 below the face, through its loop. The sum is no
  // depth, so with several roots it tells only that something was found.
  EXPECT_EQ(T::DownMany(2, roots, T::ScanSearch, T::ActionNone, &scanner, c.edge, 0, nullptr),
            4 + 2);
  EXPECT_EQ(Marked(), "");
}

// The two numbers in the call ask for high dimension 0 and dimension 2, that is a face. The first
// step recorded is the edge, the owner nearest to the vertex, and the last is the face. The search
// from the shell finds no face above it and must empty the path again.
TEST_F(KyrVqScanTest, UpwardSearch_RecordsUpperPathToTheFace) {
  Chain c = BuildChain();
  RecordingScanner scanner;
  EXPECT_EQ(c.vertex->Up(T::ScanSearch, T::ActionNone, &scanner, 0, 2, 0), 3);
  KyrVqTopology* path[8] = {};
  KyrVqLinkType links[8];
  ASSERT_EQ(scanner.GetUpperPath(3, path, links), 3);
  EXPECT_EQ(path[0], c.edge);
  EXPECT_EQ(path[1], c.loop);
  EXPECT_EQ(path[2], c.face);
  EXPECT_EQ(links[2], L::Located(1));
  EXPECT_EQ(scanner.GetUpperObject(), c.face);
  EXPECT_EQ(scanner.GetUpperPath(2, path, links), 0);
  EXPECT_EQ(c.shell->Up(T::ScanSearch, T::ActionNone, &scanner, 0, 2, 0), 0);
  EXPECT_EQ(scanner.GetUpperPathLength(), 0);
  EXPECT_EQ(Marked(), "");
}

// Two shells over three faces: f[0] and f[1] of the first shell share e[0], and a face of a
// second shell shares e[3] with f[1], so that the walks from different roots meet in the same
// edges and loops, some of them reaching the target and some not.
TEST_F(KyrVqScanTest, UpSearchEach_AnswersAsOneSearchPerRootInEitherOrder) {
  // The combined search is compared with a separate upward search for every pair of root and
  // target. Running the roots forward and then backward changes which walk first meets a shared
  // edge or loop, so an answer remembered wrongly from an earlier root would show in one of the
  // two orders.
  BuildTwoFaces();
  KyrTestTopology* other = New(2, 3);
  KyrTestTopology* extra = New(0, 0);
  KyrTestTopology* third = Face({e_[3], Edge(v_[3], extra), Edge(extra, v_[1])});
  other->LinkChild(third, L::Oriented(1));
  std::vector<KyrVqTopology*> targets(all_.begin(), all_.end());
  std::vector<KyrVqTopology*> roots(all_.begin(), all_.end());
  // Adds one null root. It must give one null report for each target and the answer 0, without
  // ending the work for the other roots.
  roots.push_back(nullptr);
  for (int order = 0; order < 2; ++order) {
    for (KyrVqTopology* target : targets) {
      KyrOrxnullHooks::Reset();
      // Filled with 7 so that an entry the function does not write reads as found and disagrees
      // with every pair whose single search answers 0.
      std::vector<char> found(roots.size(), 7);
      KyrVqUpSearchEach(static_cast<int>(roots.size()), roots.data(), target, found.data());
      EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
      EXPECT_EQ(Marked(), "");
      for (size_t r = 0; r < roots.size(); ++r) {
        // The null root is kept from the call by the short circuit and counts as not found.
        const bool one =
            roots[r] && roots[r]->Up(T::ScanSearch, T::ActionNone, nullptr, target, 0) != 0;
        EXPECT_EQ(found[r] != 0, one) << "order " << order << ", root #" << r;
      }
    }
    std::reverse(roots.begin(), roots.end());
  }
  // The family has both answers, or the comparison would show nothing.
  char found[3] = {};
  // v[3] and e[3] belong to the third face, which the second shell holds. v[2] is used only by
  // e[1] and e[2] of f[0], which hangs from the first shell alone.
  KyrVqTopology* some[3] = {v_[3], e_[3], v_[2]};
  KyrVqUpSearchEach(3, some, other, found);
  EXPECT_EQ(std::vector<char>(found, found + 3), (std::vector<char>{1, 1, 0}));
  EXPECT_EQ(Marked(), "");
}

// A topology of the requested kind closes the walk. It enters the list when collecting, which
// raises the answer from 2 to 3, but the walk goes no further in either case: the shell above the
// face is absent from the set.
TEST_F(KyrVqScanTest, UpwardFilteredClosure_RecordsWhatItDoesNotEnterOnlyWhenCollecting) {
  Chain c = BuildChain();
  // Faces requested: the edge and the loop lie below and are entered, the face is not.
  EXPECT_EQ(c.vertex->Up(T::ScanClosure, T::ActionNone, nullptr, 0, 2, 0), 2);
  RecordingScanner scanner;
  EXPECT_EQ(c.vertex->Up(T::ScanClosure, T::ActionCollect, &scanner, 0, 2, 0), 3);
  EXPECT_EQ(AsSet(scanner.list), (std::set<KyrVqTopology*>{c.vertex, c.edge, c.loop, c.face}));
  EXPECT_EQ(Marked(), "");
}

// Downward, each link is asked about, also when its lower end was visited before: 2 links to
// faces, 2 to loops, 2 x 3 to edges and 5 x 2 to vertices, 20 in all. The edges ask about their
// vertices once, although e[0] is met twice. Upward there is one question for each of the 8
// owners.
TEST_F(KyrVqScanTest, AskScannerClosure_DownAsksEveryLinkUpAsksEachOwnerOnce) {
  BuildTwoFaces();
  RecordingScanner down;
  shell_->Down(T::ScanClosure, T::ActionAskScanner, &down, static_cast<T*>(nullptr), 0, nullptr);
  EXPECT_EQ(down.links.size(), 2u + 2u + 6u + 10u);
  RecordingScanner up;
  v_[0]->Up(T::ScanClosure, T::ActionAskScanner, &up, static_cast<T*>(nullptr), 0);
  std::set<KyrVqTopology*> uppers;
  for (const auto& step : up.links) uppers.insert(step.upper);
  EXPECT_EQ(up.links.size(), 8u);
  EXPECT_EQ(uppers.size(), 8u);
  EXPECT_EQ(Marked(), "");
}

// A topology with this state bit is neither counted nor passed through. Only e[3] is lost, 13
// becoming 12, because everything below it has another way in. Seen from v[3] the way through e[3]
// is closed too, which leaves a single chain of four owners.
TEST_F(KyrVqScanTest, TopologyBeingRemoved_IsSkippedBothWays) {
  BuildTwoFaces();
  e_[3]->SetStateBits(KyrOrxObject::kBeingRemoved);
  RecordingScanner scanner;
  EXPECT_EQ(CollectDown(shell_, scanner), 12);
  EXPECT_FALSE(AsSet(scanner.list).count(e_[3]));
  EXPECT_TRUE(AsSet(scanner.list).count(v_[3]));  // still reached through e[4]
  scanner.list.clear();
  // Above v[3] through e[4] only: e[4], its loop, its face, the shell.
  EXPECT_EQ(v_[3]->Up(T::ScanClosure, T::ActionCollect, &scanner, static_cast<T*>(nullptr), 1), 4);
  EXPECT_FALSE(AsSet(scanner.list).count(e_[3]));
  EXPECT_EQ(Marked(), "");
}

// Link callbacks and link types -----------------------------------------------------------------

TEST_F(KyrVqScanTest, AskScanner_StopsWithBoundaryAnswer) {
  // The scanner is asked before a link is followed, so the three questions are lump to shell,
  // shell to face and face to loop. The 9 given for the loop ends the walk and comes back in place
  // of a depth.
  Chain c = BuildChain();
  RecordingScanner scanner;
  scanner.stopAt = [&](KyrVqTopology* lower) { return lower == c.loop ? 9 : 0; };
  // A search for vertices enters everything above them, so the stop answer is the total.
  EXPECT_EQ(c.lump->Down(T::ScanSearch, T::ActionAskScanner, &scanner, 0, 0, 0, nullptr), 9);
  ASSERT_EQ(scanner.links.size(), 3u);  // nothing is asked below the loop
  EXPECT_EQ(scanner.links[2].upper, c.face);
  EXPECT_EQ(Marked(), "");
}

TEST_F(KyrVqScanTest, LinkTypes_NeverHandedToFreezeNorBoxResetScans) {
  Chain c = BuildChain();
  RecordingScanner scanner;
  for (T::KyrVqScan scan : {T::ScanFreeze, T::ScanFreezeMark, T::ScanUntouch}) {
    // The untouch scan enters only touched topologies, so without these two flags it would follow
    // no link and the check for recorded links would fail. They are set again for each code
    // because the scans may clear them.
    c.shell->SetTouched(true);
    c.face->SetTouched(true);
    c.shell->Down(scan, T::ActionAskScanner, &scanner, static_cast<T*>(nullptr), 0, nullptr);
    ASSERT_FALSE(scanner.links.empty()) << scan;
    EXPECT_EQ(scanner.links[0].link, L::Default()) << scan;
    scanner.links.clear();
    // The freeze scans stop at frozen topologies. Clearing the bit gives the next code in the list
    // an unfrozen chain again.
    for (KyrTestTopology* t : all_) t->ClearStateBits(KyrOrxObject::kFrozen1);
  }
  c.vertex->Up(T::ScanResetBoxes, T::ActionAskScanner, &scanner, static_cast<T*>(nullptr), 0);
  ASSERT_FALSE(scanner.links.empty());
  EXPECT_EQ(scanner.links[0].link, L::Default());
}

// Option 1 trades the real link type for the default one in both directions. The first link met is
// shell to face going down and edge to vertex going up, hence Oriented(1) and VertexOfEdge(1)
// under option 0.
TEST_F(KyrVqScanTest, LinkTypes_RealUnlessOptionIsOne) {
  Chain c = BuildChain();
  for (unsigned char option : {0, 1}) {
    RecordingScanner scanner;
    c.shell->Down(T::ScanClosure, T::ActionAskScanner, &scanner, static_cast<T*>(nullptr), option,
                  nullptr);
    ASSERT_FALSE(scanner.links.empty());
    EXPECT_EQ(scanner.links[0].link, option == 1 ? L::Default() : L::Oriented(1)) << int(option);
    scanner.links.clear();
    c.vertex->Up(T::ScanClosure, T::ActionAskScanner, &scanner, static_cast<T*>(nullptr), option);
    ASSERT_FALSE(scanner.links.empty());
    EXPECT_EQ(scanner.links[0].link, option == 1 ? L::Default() : L::VertexOfEdge(1))
        << int(option);
  }
}

// The plain search first shows that nothing is found, which gives 0. The second call differs only
// in its action, so the 1 cannot be taken for a match.
TEST_F(KyrVqScanTest, AskScannerUpwardWithoutScanner_StopsWithOne) {
  Chain c = BuildChain();
  // Bodies are never found above the vertex: the answer comes from the missing scanner.
  EXPECT_EQ(c.vertex->Up(T::ScanSearch, T::ActionNone, nullptr, 0, 4, 0), 0);
  EXPECT_EQ(c.vertex->Up(T::ScanSearch, T::ActionAskScanner, nullptr, 0, 4, 0), 1);
  EXPECT_EQ(Marked(), "");
}

// Dimension comparison --------------------------------------------------------------------------

struct DimensionRow {
  const char* name;
  short dimension, highDimension;            // the topology
  // The order is reversed from the line above: the high dimension comes first here, as in the
  // arguments of IsOfDimension. A loop is (1, 2) as a topology and (2, 1) as a request.
  unsigned short askedHigh, askedDimension;  // the requested kind
  T::KyrVqDimensionComparison expected;
};
void PrintTo(const DimensionRow& row, std::ostream* os) { *os << row.name; }

class KyrVqScanDimensionTest : public KyrVqScanTest,
                               public ::testing::WithParamInterface<DimensionRow> {};

// Checks the comparison with a pair of numbers and, where the request can be built as a topology,
// with that topology too. The value 5 marks requests that no real kind has, so those rows use the
// numbers alone. Note the swap when the second topology is made.
TEST_P(KyrVqScanDimensionTest, IsOfDimension_FollowsTheRules) {
  const DimensionRow row = GetParam();
  KyrTestTopology* t = New(row.dimension, row.highDimension);
  EXPECT_EQ(t->IsOfDimension(row.askedHigh, row.askedDimension), row.expected);
  if (row.askedHigh != 5 && row.askedDimension != 5 && row.askedHigh != 1) {
    KyrTestTopology* other = New(row.askedDimension, row.askedHigh);
    EXPECT_EQ(t->IsOfDimension(other), row.expected);
  }
}

// The expected value says where the requested kind lies. A loop asked for faces is Below, so an
// upward walk may go on, and a shell asked for loops MayContain them. A wire asked for faces can
// do neither. A lump asked for volumes, (3, 3) against (0, 3), MayContain and is not the Same,
// although both dimensions are 3.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KyrVqScanDimensionTest,
    ::testing::Values(
        DimensionRow{"LoopAskedForFaces", 1, 2, 0, 2, T::DimensionBelow},
        DimensionRow{"ShellAskedForLoops", 2, 3, 2, 1, T::DimensionMayContain},
        DimensionRow{"WireAskedForFaces", 1, 3, 0, 2, T::DimensionNotComparable},
        DimensionRow{"EdgeAskedWithHigh5", 1, 0, 5, 1, T::DimensionSame},
        DimensionRow{"FaceAskedWithHigh5", 2, 0, 5, 0, T::DimensionSame},
        DimensionRow{"LoopAskedWithHigh5ForEdges", 1, 2, 5, 1, T::DimensionMayContain},
        DimensionRow{"LoopAskedWithHigh5ForFaces", 1, 2, 5, 2, T::DimensionBelow},
        DimensionRow{"SameEdge", 1, 0, 0, 1, T::DimensionSame},
        DimensionRow{"SameShell", 2, 3, 3, 2, T::DimensionSame},
        DimensionRow{"BodyAskedForBody", 4, 0, 0, 4, T::DimensionSame},
        DimensionRow{"BodyAskedForVertices", 4, 0, 0, 0, T::DimensionMayContain},
        DimensionRow{"LumpAskedForBodies", 3, 3, 0, 4, T::DimensionBelow},
        DimensionRow{"EdgeAskedForAnyDimensionInFaces", 1, 0, 2, 5, T::DimensionBelow},
        DimensionRow{"LoopAskedForAnyDimensionInFaces", 1, 2, 2, 5, T::DimensionSame},
        DimensionRow{"ShellAskedForAnyDimensionInFaces", 2, 3, 2, 5, T::DimensionMayContain},
        DimensionRow{"ShellAskedForEdges", 2, 3, 0, 1, T::DimensionMayContain},
        DimensionRow{"LoopAskedForVolumes", 1, 2, 0, 3, T::DimensionBelow},
        DimensionRow{"LumpAskedForVolumes", 3, 3, 0, 3, T::DimensionMayContain},
        DimensionRow{"LoopAskedForShells", 1, 2, 3, 2, T::DimensionBelow},
        DimensionRow{"WireAskedForLoops", 1, 3, 2, 1, T::DimensionNotComparable},
        DimensionRow{"ShellAskedForLumps", 2, 3, 3, 3, T::DimensionBelow},
        DimensionRow{"FaceAskedForLoops", 2, 0, 2, 1, T::DimensionMayContain},
        DimensionRow{"EdgeAskedForLoops", 1, 0, 2, 1, T::DimensionBelow},
        DimensionRow{"FaceAskedForShells", 2, 0, 3, 2, T::DimensionBelow},
        DimensionRow{"FaceAskedForWires", 2, 0, 3, 1, T::DimensionNotComparable},
        DimensionRow{"VolumeAskedForShells", 3, 0, 3, 2, T::DimensionMayContain},
        DimensionRow{"VertexAskedForEdges", 0, 0, 0, 1, T::DimensionBelow},
        DimensionRow{"FaceAskedForEdges", 2, 0, 0, 1, T::DimensionMayContain}),
    [](const auto& info) { return std::string(info.param.name); });

// The cast chooses the overload that takes a topology. Null gives an answer like any other and no
// exception.
TEST_F(KyrVqScanTest, IsOfDimensionWithNull_IsNotComparable) {
  EXPECT_EQ(New(1, 0)->IsOfDimension(static_cast<const KyrVqTopology*>(nullptr)),
            T::DimensionNotComparable);
}

// Per-topology work of the codes ----------------------------------------------------------------

TEST_F(KyrVqScanTest, FreezeScan_FreezesAndUntouchesButStopsAtFrozenUntouched) {
  KyrTestTopology* root = New(3, 3);
  KyrTestTopology* frozen = New(2, 3);
  KyrTestTopology* below = New(2, 0);
  KyrTestTopology* touched = New(2, 3);
  KyrTestTopology* belowTouched = New(2, 0);
  root->LinkChild(frozen);
  frozen->LinkChild(below);
  root->LinkChild(touched);
  touched->LinkChild(belowTouched);
  // Two frozen branches differ only in the touched flag. The walk stops where a topology is frozen
  // and not touched, so `below` stays unfrozen; the touched branch is entered, frozen underneath
  // and loses its flag.
  frozen->SetStateBits(KyrOrxObject::kFrozen1);
  touched->SetStateBits(KyrOrxObject::kFrozen1);
  touched->SetTouched(true);
  root->Down(T::ScanFreeze, T::ActionNone, nullptr, static_cast<T*>(nullptr), 0, nullptr);
  EXPECT_TRUE(root->HasStateBits(KyrOrxObject::kFrozen1));
  EXPECT_FALSE(touched->IsTouched());
  EXPECT_TRUE(belowTouched->HasStateBits(KyrOrxObject::kFrozen1));  // frozen but touched: entered
  EXPECT_FALSE(below->IsFrozen());
  EXPECT_EQ(Marked(), "");
}

// Unlike ScanFreeze, a frozen topology closes the walk here even when it is touched, so the one
// below it stays unfrozen. The scan sets the frozen bit and does nothing to the touched flag,
// which a caller must clear by other means.
TEST_F(KyrVqScanTest, FreezeMarkScan_StopsAtFrozen) {
  KyrTestTopology* root = New(3, 3);
  KyrTestTopology* frozen = New(2, 3);
  KyrTestTopology* below = New(2, 0);
  root->LinkChild(frozen);
  frozen->LinkChild(below);
  frozen->SetStateBits(KyrOrxObject::kFrozen1);
  frozen->SetTouched(true);
  root->SetTouched(true);
  root->Down(T::ScanFreezeMark, T::ActionNone, nullptr, static_cast<T*>(nullptr), 0, nullptr);
  EXPECT_TRUE(root->HasStateBits(KyrOrxObject::kFrozen1));
  EXPECT_TRUE(root->IsTouched());  // marking leaves the touched flag alone
  EXPECT_FALSE(below->IsFrozen());
}

// An untouched topology hides what is below it: belowUntouched carries the flag and keeps it,
// because its owner does not. The scan thus relies on touching having gone up to every owner, as
// the upward touch does.
TEST_F(KyrVqScanTest, UntouchScan_EntersOnlyTouched) {
  KyrTestTopology* root = New(3, 3);
  KyrTestTopology* touched = New(2, 3);
  KyrTestTopology* untouched = New(2, 3);
  KyrTestTopology* belowTouched = New(2, 0);
  KyrTestTopology* belowUntouched = New(2, 0);
  root->LinkChild(touched);
  root->LinkChild(untouched);
  touched->LinkChild(belowTouched);
  untouched->LinkChild(belowUntouched);
  for (KyrTestTopology* t : {root, touched, belowTouched, belowUntouched}) t->SetTouched(true);
  root->Down(T::ScanUntouch, T::ActionNone, nullptr, static_cast<T*>(nullptr), 0, nullptr);
  EXPECT_FALSE(root->IsTouched());
  EXPECT_FALSE(touched->IsTouched());
  EXPECT_FALSE(belowTouched->IsTouched());
  EXPECT_TRUE(belowUntouched->IsTouched());
  EXPECT_EQ(Marked(), "");
}

// e[0] is reached through two loops and most vertices through several edges, yet each counter
// stands at exactly 1, since a topology already marked is not worked on again.
TEST_F(KyrVqScanTest, ResetBoxesAction_ResetsEachTopologyOnce) {
  BuildTwoFaces();
  shell_->Down(T::ScanClosure, T::ActionResetBoxes, nullptr, static_cast<T*>(nullptr), 0, nullptr);
  for (KyrTestTopology* t : all_) EXPECT_EQ(t->ResetBoundingBoxCount(), 1);
}

// The start is touched along with its owners. e[1] runs from v[1] to v[2], so it is not above v[0]
// and must stay untouched although the face that holds it is touched.
TEST_F(KyrVqScanTest, TouchUp_TouchesEveryOwner) {
  BuildTwoFaces();
  v_[0]->Up(T::ScanClosure, T::ActionTouch, nullptr, static_cast<T*>(nullptr), 0);
  for (KyrTestTopology* t : {v_[0], e_[0], e_[2], e_[4], f_[0], f_[1], shell_})
    EXPECT_TRUE(t->IsTouched());
  EXPECT_FALSE(e_[1]->IsTouched());
  EXPECT_EQ(Marked(), "");
}

// The loop has a box waiting to be reset and the face has none. The loop's counter goes to 1,
// while the face's stays at 0 and ends the walk. The second scan asks the scanner about each link,
// which makes the end of the walk visible.
TEST_F(KyrVqScanTest, ResetCachedBoxesUp_StopsAt322AndResets324) {
  Chain c = BuildChain();
  c.loop->SetCachedBoxStatus(T::CachedBoxToReset);
  c.face->SetCachedBoxStatus(T::CachedBoxNone);
  c.vertex->Up(T::ScanResetBoxes, T::ActionNone, nullptr, static_cast<T*>(nullptr), 0);
  EXPECT_EQ(c.loop->ResetCachedBoxCount(), 1);
  EXPECT_EQ(c.face->ResetCachedBoxCount(), 0);
  // The walk stops at the face: the shell above it is not reached.
  RecordingScanner scanner;
  c.vertex->Up(T::ScanResetBoxes, T::ActionAskScanner, &scanner, static_cast<T*>(nullptr), 0);
  for (const auto& step : scanner.links) EXPECT_NE(step.upper, c.shell);
  EXPECT_EQ(Marked(), "");
}

// Follows one reference-counted attribute from the edge to the scanner. The scanner stores the
// bare pointer and neither adds nor releases a reference, so the count of 1 checked after the walk
// is the one the test itself holds.
TEST_F(KyrVqScanTest, NonTrivialConnectivity_HandsAttributesToScanner) {
  BuildTwoFaces();
  auto* attribute = new KyrechAttribute("TheHolder");
  e_[0]->SetNonTrivialConnectivity(attribute);
  RecordingScanner scanner;
  shell_->Down(T::ScanClosure, T::ActionNonTrivialConnectivity, &scanner, static_cast<T*>(nullptr),
               0, nullptr);
  ASSERT_EQ(scanner.nonManifold.size(), 1u);
  EXPECT_EQ(scanner.nonManifold[0].first, e_[0]);
  EXPECT_EQ(scanner.nonManifold[0].second, attribute);
  // The walk released the reference that the test handed it.
  EXPECT_EQ(attribute->GetRefCount(), 1u);
  // The edge lets go of the attribute before the test releases it, so that no topology keeps a
  // pointer to an object that may be gone.
  e_[0]->SetNonTrivialConnectivity(nullptr);
  attribute->Release();
}

// Occurrences are told apart by address alone, so plain integers serve. Each topology keeps the
// answers to what it offered: 1 for a new occurrence and 0 for a known one. f[0] is walked before
// e[3], so `a` is new there and already known at e[3].
TEST_F(KyrVqScanTest, HiddenOccurrences_CollectedOnceEach) {
  BuildTwoFaces();
  int a = 0, b = 0, c = 0;
  f_[0]->AddHiddenOccurrence(&a);
  f_[0]->AddHiddenOccurrence(&b);
  e_[3]->AddHiddenOccurrence(&a);
  e_[3]->AddHiddenOccurrence(&c);
  EXPECT_EQ(shell_->Down(T::ScanClosure, T::ActionHiddenOccurrences, nullptr,
                         static_cast<T*>(nullptr), 0, nullptr),
            13);
  EXPECT_EQ(f_[0]->HiddenOccurrenceAnswers(), (std::vector<int>{1, 1}));
  EXPECT_EQ(e_[3]->HiddenOccurrenceAnswers(), (std::vector<int>{0, 1}));
  EXPECT_EQ(Marked(), "");
}

// The same action as before, now with a scanner to receive the occurrences, raises kNotProvided.
// The marks must still be gone after that error.
TEST_F(KyrVqScanTest, HiddenOccurrencesToScanner_NotYetBuiltAndClean) {
  BuildTwoFaces();
  int a = 0;
  e_[3]->AddHiddenOccurrence(&a);
  RecordingScanner scanner;
  EXPECT_EQ(CodeOf([&] {
              shell_->Down(T::ScanClosure, T::ActionHiddenOccurrences, &scanner,
                           static_cast<T*>(nullptr), 0, nullptr);
            }),
            KyrTopObjInternalError::kNotProvided);
  EXPECT_EQ(Marked(), "");
}

// An occurrence may be recorded only while the record's action is ActionHiddenOccurrences. Under
// another action the call answers 0 with a null report and does not create the list, which
// therefore stays null.
TEST_F(KyrVqScanTest, RecordHiddenOccurrenceOutsideAction231_IsNullReport) {
  KyrVqDOWN_DATA record;
  record.action = T::ActionCollect;
  int a = 0;
  EXPECT_EQ(T::RecordHiddenOccurrence(record, &a), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(record.hiddenOccurrences, nullptr);
}

// The first record marks the topology, the second knows nothing of that mark. Its empty list
// cannot explain a visited topology, so the call reports it and gives -1 both as its answer and in
// `result`. The 5 given at first shows that the output is written.
TEST_F(KyrVqScanTest, BeginDownOnMarkedTopologyWithEmptyRecord_AnswersMinusOne) {
  KyrTestTopology* t = New(1, 0);
  KyrVqDOWN_DATA first;
  int result = 5;
  EXPECT_EQ(t->beginDown(first, result), 0);
  EXPECT_TRUE(t->IsDownVisited());
  KyrVqDOWN_DATA empty;
  EXPECT_EQ(t->beginDown(empty, result), -1);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// Activation in a body's context ----------------------------------------------------------------

class KyrVqScanActivationTest : public KyrVqScanTest {
 protected:
  // root > shell > two faces sharing one edge, linked downward only.
  void BuildTree() {
    // AddChild gives the downward links only; the upward ones are what activation has to build.
    // The edge has two owners with the entries 1 and 2, so that a test can tell which link came
    // from which face.
    root_ = New(3, 3);
    shellA_ = New(2, 3);
    faceA_ = New(2, 0);
    faceB_ = New(2, 0);
    edge_ = New(1, 0);
    root_->AddChild(shellA_, L::Located(2));
    shellA_->AddChild(faceA_, L::Oriented(1));
    shellA_->AddChild(faceB_, L::Oriented(-1));
    faceA_->AddChild(edge_, L::CompactEntry(1));
    faceB_->AddChild(edge_, L::CompactEntry(2));
  }
  KyrTestTopology *root_ = nullptr, *shellA_ = nullptr, *faceA_ = nullptr, *faceB_ = nullptr,
                  *edge_ = nullptr;
};

// All five topologies join the body's circle, but only four have upward links, since the root has
// no owner. The edge is counted once there although it has two links. Its owners come in the order
// of the walk, faceA_ and then faceB_.
TEST_F(KyrVqScanActivationTest, Activate_PutsTreeInBodyContextWithUpwardLinks) {
  BuildTree();
  KyrVqBody* body = NewBody();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(root_->Down(T::ScanActivation, T::ActionActivate, nullptr, body, 0, nullptr), 1);
  for (KyrTestTopology* t : all_) EXPECT_EQ(t->GetUpwardLinksBody(), body);
  EXPECT_EQ(body->GetNbCircleMembers(), 5);
  EXPECT_EQ(body->GetNbMembersWithUpwardLinks(), 4);
  EXPECT_EQ(root_->GetNumberOfUpwardLinksCount(), 0u);
  EXPECT_EQ(edge_->GetNumberOfUpwardLinksCount(), 2u);
  ASSERT_EQ(edge_->Owners().size(), 2u);
  EXPECT_EQ(edge_->Owners()[0].topology, faceA_);
  EXPECT_EQ(edge_->Owners()[1].link, L::CompactEntry(2));
  ASSERT_EQ(shellA_->Owners().size(), 1u);
  EXPECT_EQ(shellA_->Owners()[0].topology, root_);
  EXPECT_EQ(Marked(), "");
}

// The second scan repeats the first on a tree already in the body's context. The owner lists and
// the body's two counters must stay as they were, so a caller may activate again without checking
// first.
TEST_F(KyrVqScanActivationTest, ActivateTwice_AddsNoLinkTheSecondTime) {
  BuildTree();
  KyrVqBody* body = NewBody();
  root_->Down(T::ScanActivation, T::ActionActivate, nullptr, body, 0, nullptr);
  root_->Down(T::ScanActivation, T::ActionActivate, nullptr, body, 0, nullptr);
  EXPECT_EQ(edge_->Owners().size(), 2u);
  EXPECT_EQ(edge_->GetNumberOfUpwardLinksCount(), 2u);
  EXPECT_EQ(shellA_->Owners().size(), 1u);
  EXPECT_EQ(body->GetNbCircleMembers(), 5);
  EXPECT_EQ(body->GetNbMembersWithUpwardLinks(), 4);
  EXPECT_EQ(Marked(), "");
}

// Deactivation needs no target, because each topology knows the body it belongs to. Links, context
// and the body's two counters must go back together, or the body would go on counting members that
// have left.
TEST_F(KyrVqScanActivationTest, DeactivateAfterActivate_LeavesNoLinkNorContext) {
  BuildTree();
  KyrVqBody* body = NewBody();
  root_->Down(T::ScanActivation, T::ActionActivate, nullptr, body, 0, nullptr);
  root_->Down(T::ScanActivation, T::ActionDeactivate, nullptr, static_cast<T*>(nullptr), 0,
              nullptr);
  for (KyrTestTopology* t : all_) {
    EXPECT_FALSE(t->IsActive());
    EXPECT_TRUE(t->Owners().empty());
    EXPECT_EQ(t->GetNumberOfUpwardLinksCount(), 0u);
  }
  EXPECT_EQ(body->GetNbCircleMembers(), 0);
  EXPECT_EQ(body->GetNbMembersWithUpwardLinks(), 0);
  EXPECT_EQ(Marked(), "");
}

TEST_F(KyrVqScanActivationTest, CollectWithBodyTarget_DoesNotEnterActiveTopologies) {
  BuildTree();
  KyrVqBody* body = NewBody();
  // A new root placed over a shell that will already be active in the body. With that body as the
  // target the collection lists the shell but does not enter it, so the answer is 1 and the faces
  // and the edge are left out.
  KyrTestTopology* fresh = New(3, 3);
  fresh->AddChild(shellA_, L::Located(2));
  root_->Down(T::ScanActivation, T::ActionActivate, nullptr, body, 0, nullptr);
  RecordingScanner scanner;
  EXPECT_EQ(fresh->Down(T::ScanClosure, T::ActionCollect, &scanner, body, 0, nullptr), 1);
  EXPECT_EQ(AsSet(scanner.list), (std::set<KyrVqTopology*>{fresh, shellA_}));
  EXPECT_EQ(Marked(), "");
}

// A target that is no body and a null target are both refused, for either activation code. The
// root is still inactive afterwards, so the check comes before any context is set.
TEST_F(KyrVqScanActivationTest, ActivateWithoutBodyTarget_Throws0x20009) {
  BuildTree();
  EXPECT_EQ(CodeOf([&] {
              root_->Down(T::ScanActivation, T::ActionActivate, nullptr, faceA_, 0, nullptr);
            }),
            KyrTopObjInternalError::kInvalidUpwardModelling);
  EXPECT_EQ(CodeOf([&] {
              root_->Down(T::ScanActivation, T::ActionActivateWithLinks, nullptr,
                          static_cast<T*>(nullptr), 0, nullptr);
            }),
            KyrTopObjInternalError::kInvalidUpwardModelling);
  EXPECT_FALSE(root_->IsActive());
}

TEST_F(KyrVqScanActivationTest, ActivateOverTopologyOfAnotherBody_Throws0x20009AndCleans) {
  BuildTree();
  KyrVqBody* body = NewBody();
  KyrVqBody* other = NewBody();
  // This vertex is in the context of the other body from the start and hangs at the bottom of the
  // tree, so the error comes up after the upper topologies have been entered. The test asks only
  // for clean marks and makes no claim about their contexts.
  KyrTestTopology* foreign = New(0, 0, other);
  edge_->AddChild(foreign, L::VertexOfEdge(1));
  EXPECT_EQ(
      CodeOf([&] { root_->Down(T::ScanActivation, T::ActionActivate, nullptr, body, 0, nullptr); }),
      KyrTopObjInternalError::kInvalidUpwardModelling);
  EXPECT_EQ(Marked(), "");
}

// Upward deactivation ---------------------------------------------------------------------------

class KyrVqScanUpDeactivationTest : public KyrVqScanActivationTest {
 protected:
  // lump > shell > face > edge > vertex, linked downward only, activated in a fresh body; with
  // `secondFace`, a second face of the shell holds the edge too.
  void BuildActiveChain(bool secondFace = false) {
    // The body ends with four members that have upward links, namely shell, face, edge and vertex,
    // and with five when there is a second face. The lump has no owner. The tests below measure
    // their losses from these figures.
    lump_ = New(3, 3);
    shell_ = New(2, 3);
    face_ = New(2, 0);
    edge_ = New(1, 0);
    vertex_ = New(0, 0);
    lump_->AddChild(shell_, L::Plain());
    shell_->AddChild(face_, L::Oriented(1));
    face_->AddChild(edge_, L::CompactEntry(0));
    edge_->AddChild(vertex_, L::VertexOfEdge(1));
    if (secondFace) {
      otherFace_ = New(2, 0);
      shell_->AddChild(otherFace_, L::Oriented(-1));
      otherFace_->AddChild(edge_, L::CompactEntry(1));
    }
    body_ = NewBody();
    ASSERT_NE(body_, nullptr);
    lump_->Down(T::ScanActivation, T::ActionActivate, nullptr, body_, 0, nullptr);
    ASSERT_EQ(vertex_->Owners().size(), 1u);
    ASSERT_EQ(body_->GetNbMembersWithUpwardLinks(), secondFace ? 5 : 4);
  }
  // No target and no scanner are needed: the contexts and links to remove are found from the
  // starting topology.
  int DeactivateUp(KyrTestTopology* from, T::KyrVqScan scan) {
    return from->Up(scan, T::ActionDeactivate, nullptr, static_cast<T*>(nullptr), 0);
  }
  KyrTestTopology *lump_ = nullptr, *face_ = nullptr, *otherFace_ = nullptr, *vertex_ = nullptr;
  KyrVqBody* body_ = nullptr;
};

// The answer counts the single link followed from the vertex, but leaving a context goes on
// upward: the edge, the face, the shell and the lump all become inactive. The body's count falls
// from 4 to 0, the vertex included, since it has lost its only upward link.
TEST_F(KyrVqScanUpDeactivationTest, OneLevelFromVertex_InactivatesEverythingAboveAndDropsItsLink) {
  BuildActiveChain();
  // A one-level scan answers the number of links followed.
  EXPECT_EQ(DeactivateUp(vertex_, T::ScanOneLevel), 1);
  EXPECT_TRUE(vertex_->Owners().empty());
  EXPECT_EQ(vertex_->GetNumberOfUpwardLinksCount(), 0u);
  // The vertex keeps its own context: only the topologies above it leave theirs.
  EXPECT_EQ(vertex_->GetUpwardLinksBody(), body_);
  for (KyrTestTopology* t : {lump_, shell_, face_, edge_}) {
    EXPECT_FALSE(t->IsActive());
    EXPECT_TRUE(t->Owners().empty());
    EXPECT_EQ(t->GetNumberOfUpwardLinksCount(), 0u);
  }
  EXPECT_EQ(body_->GetNbMembersWithUpwardLinks(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(Marked(), "");
}

// The count of 1 covers the face alone, although the shell and the lump become inactive with it.
// Nothing below the start changes: the vertex keeps its link to the edge, and that is the one
// member the body still counts.
TEST_F(KyrVqScanUpDeactivationTest, ClosureFromEdge_LeavesTheVertexBelowLinked) {
  BuildActiveChain();
  // The face is the only topology reached above the edge.
  EXPECT_EQ(DeactivateUp(edge_, T::ScanClosure), 1);
  EXPECT_TRUE(edge_->Owners().empty());
  EXPECT_EQ(edge_->GetNumberOfUpwardLinksCount(), 0u);
  EXPECT_TRUE(edge_->IsActive());
  for (KyrTestTopology* t : {lump_, shell_, face_}) EXPECT_FALSE(t->IsActive());
  ASSERT_EQ(vertex_->Owners().size(), 1u);
  EXPECT_EQ(vertex_->Owners()[0].topology, edge_);
  EXPECT_EQ(body_->GetNbMembersWithUpwardLinks(), 1);
  EXPECT_EQ(Marked(), "");
}

TEST_F(KyrVqScanUpDeactivationTest, LinkToInactiveUpper_IsRemovedAndCountedOffTheBody) {
  BuildActiveChain();
  // The edge has left its context on its own, the vertex still points to it.
  edge_->SetUpwardLinksComputedForBody(nullptr);
  // The edge is already out of its context, so there is nothing to inactivate through it. The scan
  // has only the vertex's link to drop, which takes the body's count from 4 to 3, and the edge
  // keeps its own owner.
  EXPECT_EQ(DeactivateUp(vertex_, T::ScanOneLevel), 1);
  EXPECT_TRUE(vertex_->Owners().empty());
  EXPECT_EQ(vertex_->GetNumberOfUpwardLinksCount(), 0u);
  EXPECT_EQ(body_->GetNbMembersWithUpwardLinks(), 3);
  // Nothing above the inactive edge is touched.
  for (KyrTestTopology* t : {lump_, shell_, face_}) EXPECT_EQ(t->GetUpwardLinksBody(), body_);
  ASSERT_EQ(edge_->Owners().size(), 1u);
  EXPECT_EQ(Marked(), "");
}

TEST_F(KyrVqScanUpDeactivationTest, OneLevelFromATopologyOfTwoOwners_InactivatesBoth) {
  // Each owner leaves during the walk; the other one must still be met.
  BuildActiveChain(true);
  ASSERT_EQ(edge_->Owners().size(), 2u);
  // Dropping the link to the first face shortens the owner list that is being walked. The answer 2
  // and both faces inactive show that the walk does not step over the second owner when this
  // happens.
  EXPECT_EQ(DeactivateUp(edge_, T::ScanOneLevel), 2);
  EXPECT_TRUE(edge_->Owners().empty());
  EXPECT_EQ(edge_->GetNumberOfUpwardLinksCount(), 0u);
  EXPECT_FALSE(face_->IsActive());
  EXPECT_FALSE(otherFace_->IsActive());
  EXPECT_EQ(Marked(), "");
}

// Scanner base ----------------------------------------------------------------------------------

struct CallbackRow {
  // Serves as the test's name and as the text expected in the error's first parameter, so it must
  // match the callback's own spelling, odd or not.
  const char* name;
  std::function<void(KyrVqScanner&)> call;
};
void PrintTo(const CallbackRow& row, std::ostream* os) { *os << row.name; }

class KyrVqScannerCallbackTest : public ::testing::TestWithParam<CallbackRow> {};

// A scanner derived from this base must supply each callback that its scan makes use of. The base
// version does not return some neutral answer but raises kNotProvided and names the callback,
// which tells at once what the derived class lacks.
TEST_P(KyrVqScannerCallbackTest, BaseCallback_Throws0x20001NamingItself) {
  KyrVqScanner scanner;
  try {
    GetParam().call(scanner);
    FAIL() << "no error";
  } catch (const KyrTopObjInternalError& e) {
    EXPECT_EQ(e.GetCode(), KyrTopObjInternalError::kNotProvided);
    // Fatal, because the next check reads the first parameter.
    ASSERT_FALSE(e.GetParameters().empty());
    EXPECT_EQ(e.GetParameters()[0], GetParam().name);
  }
}

int gOccurrenceArrayStandIn = 0;

INSTANTIATE_TEST_SUITE_P(
    Callbacks, KyrVqScannerCallbackTest,
    ::testing::Values(
        CallbackRow{"boundary", [](KyrVqScanner& s) { s.boundary(nullptr, nullptr, L()); }},
        CallbackRow{"bounded", [](KyrVqScanner& s) { s.bounded(nullptr, nullptr, L()); }},
        CallbackRow{"statistics", [](KyrVqScanner& s) { s.statistics(0, nullptr); }},
        CallbackRow{"enableGetLowerPath", [](KyrVqScanner& s) { s.enableGetLowerPath(1); }},
        CallbackRow{"enableGetUpperPath", [](KyrVqScanner& s) { s.enableGetUpperPath(1); }},
        CallbackRow{"sharedTopology", [](KyrVqScanner& s) { s.sharedTopology(nullptr); }},
        CallbackRow{"GetHiddenOccurences",
                    [](KyrVqScanner& s) {
                      s.GetHiddenOccurences(
                          reinterpret_cast<KyrSubdArrayOccurenceP&>(gOccurrenceArrayStandIn));
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// These members have working answers in the base, so a derived scanner may leave them alone.
// NeedsAction gives 1, which lists every topology, and AddNonManiFold accepts its call without an
// error, unlike the callbacks above.
TEST(KyrVqScannerTest, BaseAnswers_NameNeedsActionAndQuietNonManifold) {
  KyrVqScanner scanner;
  EXPECT_STREQ(scanner.IsA(), "* * * KyrVqScanner * * *");
  EXPECT_EQ(scanner.NeedsAction(nullptr), 1);
  EXPECT_NO_THROW(scanner.AddNonManiFold(nullptr, nullptr));
  EXPECT_EQ(scanner.GetLowerObject(), nullptr);
  EXPECT_EQ(scanner.GetUpperObject(), nullptr);
}

TEST(KyrVqScannerTest, Create_ComesFromTheTempPool) {
  // The statistics are kept per class name for the whole program, so the test compares with the
  // count found at its start and does not expect a fixed number.
  const long before = KyrOrxPoolStats::Live("KyrVqScanner");
  KyrVqScanner* scanner = KyrVqScanner::Create();
  ASSERT_NE(scanner, nullptr);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrVqScanner"), before + 1);
  EXPECT_EQ(KyrOrxPoolStats::Family("KyrVqScanner"), kyrorxPoolTEMP);
  EXPECT_EQ(KyrOrxPoolStats::BlockCount("KyrVqScanner"), 3);
  delete scanner;
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrVqScanner"), before);
  // Makes the next allocation fail. Create then answers null and throws nothing, so callers have
  // to check the pointer.
  KyrOrxPoolStats::FailNextAllocations(1);
  EXPECT_EQ(KyrVqScanner::Create(), nullptr);
}

// Two steps go into the lower path and one into the upper, so a copy that took only one path or
// mixed them up would fail. The topologies themselves are shared: the copies hold the same
// pointers, as the comparison with `b` shows.
TEST(KyrVqScannerTest, CopyAndAssignment_CopyBothPaths) {
  KyrGeoFactory factory;
  auto* a = new KyrTestTopology(&factory, 1, 0);
  auto* b = new KyrTestTopology(&factory, 0, 0);
  KyrVqScanner scanner;
  scanner.InsertLowerPath(0, a, L::Located(1));
  scanner.InsertLowerPath(1, b, L::VertexOfEdge(-1));
  scanner.InsertUpperPath(0, b, L::Plain());
  KyrVqScanner copy(scanner);
  KyrVqScanner assigned;
  assigned = scanner;
  for (const KyrVqScanner* s : {&copy, &assigned}) {
    KyrVqTopology* path[2] = {};
    KyrVqLinkType links[2];
    ASSERT_EQ(s->GetLowerPath(2, path, links), 2);
    EXPECT_EQ(path[1], b);
    EXPECT_EQ(links[0], L::Located(1));
    EXPECT_EQ(s->GetUpperObject(), b);
  }
}

// A path has the levels 0 to 7. Index 8 is just past the end and -1 just before the start; each is
// reported and changes no length.
TEST(KyrVqScannerTest, InsertPathOutsideEightLevels_IsNullReportAndIgnored) {
  KyrOrxnullHooks::Reset();
  KyrVqScanner scanner;
  scanner.InsertLowerPath(8, nullptr, L());
  scanner.InsertUpperPath(-1, nullptr, L());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_EQ(scanner.GetLowerPathLength(), 0);
  EXPECT_EQ(scanner.GetUpperPathLength(), 0);
}

// The path leads from an unnamed root through child and grandchild to the target. Turned round, it
// starts at the target and passes grandchild, child and the root. The root is not known to the
// function, so the last entry becomes null, while the three links are simply reversed.
TEST(KyrVqScannerTest, InvertPathOfThree_ReversesAndDropsTheRoot) {
  KyrGeoFactory factory;
  auto* child = new KyrTestTopology(&factory, 2, 0);
  auto* grandchild = new KyrTestTopology(&factory, 1, 2);
  auto* target = new KyrTestTopology(&factory, 1, 0);
  KyrVqTopology* path[3] = {child, grandchild, target};
  KyrVqLinkType links[3] = {L::Oriented(1), L::Located(-1), L::CompactEntry(4)};
  KyrVqInvertPath(3, path, links);
  EXPECT_EQ(path[0], grandchild);
  EXPECT_EQ(path[1], child);
  EXPECT_EQ(path[2], nullptr);
  EXPECT_EQ(links[0], L::CompactEntry(4));
  EXPECT_EQ(links[1], L::Located(-1));
  EXPECT_EQ(links[2], L::Oriented(1));
}

// Both outputs start at 7 and read 2 after the error, so they are set before the null cell is
// refused. A caller that catches the error finds the unknown value there and not its own old one.
TEST(KyrVqScannerTest, DecodePath_NullCellIsAnInvalidModelAndOutputsStartUnknown) {
  short orientation = 7;
  short relative = 7;
  EXPECT_EQ(CodeOf([&] { KyrVqDecodePath(nullptr, nullptr, nullptr, L(), &orientation, &relative, 0); }),
            0x20009);
  EXPECT_EQ(orientation, 2);
  EXPECT_EQ(relative, 2);
}

}  // namespace
