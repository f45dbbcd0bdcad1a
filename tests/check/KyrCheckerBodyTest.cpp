// The body checker: a valid box passes with no finding, bodies with known faults give their
// findings, the stop at the first failure and the exhaustive mode, the options and the getters'
// range checks, the creation's errors.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrCheckerBody.h"
#include "KyrCheckerBodyImpl.h"
#include "KyrCreateBodyChecker.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNewHashTable2Entries.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVoBOptionControl.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqTopology.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

using KyrTestModel::SubdCodeOf;

// Adds to `face` (made by `brep` on the plane through `origin` with the (u, v) axes (1, 0, 0)
// and (0, 1, 0)) a hole, the square [5, 6] x [5, 6], which lies outside its outer loop; answers
// the hole.
KyrLoop* AddHoleOutside(KyrTestBrep& brep, KyrVqFace* face, const KyrMathPoint& origin) {
  const KyrMathVector x(1, 0, 0), y(0, 1, 0);
  // Clockwise, as a hole runs.
  const std::vector<std::pair<double, double>> corners = {{5, 5}, {5, 6}, {6, 6}, {6, 5}};
  KyrVqFace* donor = brep.MakeFaceOnPlane(KyrTestBrep::PlaneOf(face), origin, x, y, {corners});
  KyrLoop* hole = brep.Body()->CreateLoop(-1);
  face->AddDomain(hole, -1);
  for (size_t i = 0; i < corners.size(); ++i) {
    const auto& c = corners[i];
    const auto& d = corners[(i + 1) % corners.size()];
    const KyrMathPoint a = origin + x * c.first + y * c.second;
    const KyrMathPoint b = origin + x * d.first + y * d.second;
    KyrVqEdge* edge = brep.Edge(a, b);
    face->AddBoundingCell(Itf(edge), brep.RunsFrom(a, b) ? 1 : -1, hole,
                          KyrTestBrep::PLineOf(edge, donor));
  }
  KyrOrxTopologyImpl::GetImplementVqLoop(hole)->Done();
  return hole;
}

class KyrCheckerBodyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    data_ = std::make_unique<KyrTopData>(configuration_, nullptr);
  }
  void TearDown() override {
    if (checker_) checker_->Release();
    data_.reset();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
  // A checker of the fixture's body (or `body`), with `cells` given at creation.
  KyrCheckerBody* Make(KyrBody* body = nullptr, KyrListPtrKyrCell* cells = nullptr) {
    if (checker_) checker_->Release();
    checker_ = KyrCreateBodyChecker(&factory_, data_.get(), body ? body : brep_.BodyItf(), cells);
    return checker_;
  }
  KyrCheckerBodyImpl* Ext() const { return checker_->GetCheckerBodyExtensible(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrTopData> data_;
  KyrCheckerBody* checker_ = nullptr;
};

using KyrCheckerBodyRun = KyrCheckerBodyFixture;

TEST_F(KyrCheckerBodyRun, ValidBox_PassesWithNoFinding) {
  brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 1, 3));
  KyrCheckerBody* checker = Make();
  ASSERT_NE(checker, nullptr);
  EXPECT_EQ(checker->Run(), 0);
  EXPECT_EQ(checker->GetLogicalResult(), 1);
  KyrListPtrKyrCell cells, pairs, disconnections;
  KyrListPtrKyrDomain domains;
  checker->GetInvalidCells(cells);
  checker->GetInvalidIntersections(pairs);
  checker->GetDisconnectionsIssues(disconnections);
  checker->GetInterioritiesIssues(domains);
  EXPECT_EQ(cells.Size() + pairs.Size() + disconnections.Size() + domains.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two boxes of one body that overlap: their faces cross.
class KyrCheckerBodyOverlap : public KyrCheckerBodyFixture {
 protected:
  void SetUp() override {
    KyrCheckerBodyFixture::SetUp();
    first_ = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    second_ = brep_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  }
  // The pairs of cells the run listed.
  KyrListPtrKyrCell Pairs() const {
    KyrListPtrKyrCell pairs;
    checker_->GetInvalidIntersections(pairs);
    return pairs;
  }
  // The failing pairs the run listed, each by the indices of its faces, the larger first: 0..5
  // for the first box, 10..15 for the second (z lo, z hi, y lo, y hi, x lo, x hi), -1 for a
  // cell of neither.
  std::set<std::pair<int, int>> FoundPairs(const KyrListPtrKyrCell& pairs) const {
    auto index = [&](KyrCell* cell) {
      for (int k = 0; k < 6; ++k) {
        if (Itf(first_.faces[static_cast<size_t>(k)]) == cell) return k;
        if (Itf(second_.faces[static_cast<size_t>(k)]) == cell) return 10 + k;
      }
      return -1;
    };
    std::set<std::pair<int, int>> found;
    for (int i = 1; i + 1 <= pairs.Size(); i += 2) {
      const int a = index(pairs[i]), b = index(pairs[i + 1]);
      found.insert({std::max(a, b), std::min(a, b)});
    }
    return found;
  }
  // The six crossings of the boxes: each face of the second box that reaches into the first
  // crosses the two faces of the first that are not parallel to it.
  const std::set<std::pair<int, int>> kCrossings = {{10, 3}, {10, 5}, {12, 1},
                                                    {12, 5}, {14, 1}, {14, 3}};
  KyrTestBrep::Solid first_, second_;
};

TEST_F(KyrCheckerBodyOverlap, CrossingFaces_ListedAsPairsWhenKept) {
  for (unsigned char keep : {1, 0}) {
    SCOPED_TRACE(keep);
    KyrCheckerBody* checker = Make();
    checker->SetKeepInvalidCells(keep);
    EXPECT_EQ(checker->Run(), 0);
    EXPECT_EQ(checker->GetLogicalResult(), 0);
    const KyrListPtrKyrCell pairs = Pairs();
    if (keep) {
      ASSERT_EQ(pairs.Size(), 2);  // the first failing pair only: the check stops there
      ASSERT_NE(pairs[1], nullptr);
      ASSERT_NE(pairs[2], nullptr);
      EXPECT_NE(pairs[1], pairs[2]);
    } else {
      EXPECT_EQ(pairs.Size(), 0);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Every failing pair is listed when the check is exhaustive: each face of the second box that
// reaches into the first crosses the two faces of the first that are not parallel to it.
TEST_F(KyrCheckerBodyOverlap, Exhaustive_ListsEveryFailingPair) {
  // Exhaustive by the flag, or by the VoB option word (its elements then pass the VoB
  // acceptance, which keeps these crossings).
  KyrOrxVoBOptionControl vob;
  vob.SetWord(0x80u);
  for (bool byVoB : {false, true}) {
    SCOPED_TRACE(byVoB);
    KyrCheckerBody* checker = Make();
    if (byVoB) {
      checker->SetVoBOptionControl(&vob);
    } else {
      checker->SetExhaustiveCheck(1);
    }
    EXPECT_EQ(checker->GetExhaustiveCheck(), 1);
    checker->Run();
    EXPECT_EQ(checker->GetLogicalResult(), 0);
    const KyrListPtrKyrCell pairs = Pairs();
    EXPECT_EQ(pairs.Size(), 12);
    EXPECT_EQ(FoundPairs(pairs), kCrossings);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Without the exhaustive mode the first failing check ends the run: the crossing faces stop it
// before the interiority check; in the exhaustive mode every check runs and lists its findings.
TEST_F(KyrCheckerBodyOverlap, Exhaustive_RunsEveryCheck) {
  AddHoleOutside(brep_, second_.faces[1], KyrMathPoint(1, 1, 3));  // z = 3 of the second box
  for (unsigned char exhaustive : {0, 1}) {
    SCOPED_TRACE(exhaustive);
    KyrCheckerBody* checker = Make();
    checker->SetExhaustiveCheck(exhaustive);
    checker->Run();
    EXPECT_EQ(checker->GetLogicalResult(), 0);
    KyrListPtrKyrDomain domains;
    checker->GetInterioritiesIssues(domains);
    EXPECT_EQ(domains.Size(), exhaustive ? 2 : 0);
    EXPECT_EQ(Pairs().Size(), exhaustive ? 12 : 2);
    KyrListPtrKyrCell cells, disconnections;
    checker->GetInvalidCells(cells);
    checker->GetDisconnectionsIssues(disconnections);
    EXPECT_EQ(cells.Size() + disconnections.Size(), 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The cells of one invariant solid block are never checked against each other, even in the
// exhaustive mode; a local check looks only at the pairs of the cells given.
TEST_F(KyrCheckerBodyOverlap, BlocksAndLocalCells_LimitThePairs) {
  KyrListPtrKyrCell all;
  for (const KyrTestBrep::Solid* solid : {&first_, &second_})
    for (KyrVqFace* face : solid->faces) all.Append(Itf(face));
  KyrCheckerBody* checker = Make();
  checker->AddInvariantSolidBlock(&all);
  checker->SetExhaustiveCheck(1);
  checker->Run();
  EXPECT_EQ(checker->GetLogicalResult(), 1);
  EXPECT_EQ(Pairs().Size(), 0);

  struct Row {
    const char* name;
    KyrVqFace* face;
    unsigned char valid;
  };
  const Row rows[] = {
      {"FaceCuttingTheOtherBox", second_.faces[0], 0},   // z = 1 crosses the first box
      {"FaceAwayFromTheOtherBox", second_.faces[1], 1},  // z = 3 lies above it
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCell cells;
    cells.Append(Itf(row.face));
    KyrCheckerBody* local = Make(nullptr, &cells);
    local->Run();
    EXPECT_EQ(local->GetLogicalResult(), row.valid);
    EXPECT_EQ(Pairs().Size(), row.valid ? 0 : 2);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A block holding the first box and the face of the second that crosses it: in the exhaustive
// mode the crossings of the other faces of the second box are all listed, and no pair of the
// block is, though failing pairs came before.
TEST_F(KyrCheckerBodyOverlap, Block_NeverListedAfterAnEarlierFailure) {
  KyrListPtrKyrCell block;
  for (KyrVqFace* face : first_.faces) block.Append(Itf(face));
  block.Append(Itf(second_.faces[0]));
  KyrCheckerBody* checker = Make();
  checker->AddInvariantSolidBlock(&block);
  checker->SetExhaustiveCheck(1);
  checker->Run();
  EXPECT_EQ(checker->GetLogicalResult(), 0);
  // The crossings of face 10 with faces 3 and 5 lie in the block; the other four are listed.
  const std::set<std::pair<int, int>> outside = {{12, 1}, {12, 5}, {14, 1}, {14, 3}};
  EXPECT_EQ(FoundPairs(Pairs()), outside);
  EXPECT_EQ(Pairs().Size(), 8);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The dynamic check looks only at what appeared: new faces of which one cuts the other box make
// the body invalid, new faces away from it leave it valid.
TEST_F(KyrCheckerBodyOverlap, NewCells_AreTheOnlyOnesChecked) {
  const struct {
    const char* name;
    KyrVqFace* faces[2];
    unsigned char valid;
  } rows[] = {{"OneCutsTheOtherBox", {second_.faces[0], second_.faces[1]}, 0},
              {"BothAway", {second_.faces[1], second_.faces[5]}, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCell none, made;
    for (KyrVqFace* face : row.faces) made.Append(Itf(face));
    KyrCheckerBody* checker = Make();
    checker->AddCorrespondenceOldCellsNewCells(&none, &made);
    checker->Run();
    EXPECT_EQ(checker->GetLogicalResult(), row.valid);
    EXPECT_EQ(Pairs().Size(), row.valid ? 0 : 2);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A hole of a face that lies outside its outer loop: the domains of the face nest wrongly.
TEST_F(KyrCheckerBodyRun, HoleOutsideItsFace_GivesTheInteriorityIssue) {
  KyrTestBrep::Solid box = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 1, 3));
  KyrVqFace* top = box.faces[1];  // z = 3, (u, v) = (x, y) from (0, 0, 3)
  KyrLoop* hole = AddHoleOutside(brep_, top, KyrMathPoint(0, 0, 3));
  KyrCheckerBody* checker = Make();
  checker->Run();
  EXPECT_EQ(checker->GetLogicalResult(), 0);
  KyrListPtrKyrDomain domains;
  checker->GetInterioritiesIssues(domains);
  ASSERT_EQ(domains.Size(), 2);
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqLoop(domains[2]),
            KyrOrxTopologyImpl::GetImplementVqLoop(hole));
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqLoop(domains[1]), KyrTestBrep::Loops(top)[0]);
  KyrListPtrKyrCell pairs;
  checker->GetInvalidIntersections(pairs);
  EXPECT_EQ(pairs.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face that appeared (a correspondence of no old cell and one new face) is checked against
// the others: one that cuts the other box makes the body invalid, one away from it does not.
TEST_F(KyrCheckerBodyOverlap, AppearedFace_CheckedAgainstTheOthers) {
  const struct {
    const char* name;
    KyrVqFace* face;
    unsigned char valid;
  } rows[] = {{"CuttingFace", second_.faces[0], 0}, {"FaceAway", second_.faces[1], 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCell none, appeared;
    appeared.Append(Itf(row.face));
    KyrCheckerBody* checker = Make();
    checker->AddCorrespondenceOldCellsNewCells(&none, &appeared);
    checker->Run();
    EXPECT_EQ(checker->GetLogicalResult(), row.valid);
    EXPECT_EQ(Pairs().Size(), row.valid ? 0 : 2);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face that replaced another (one old cell, one new face) is checked within the box of what
// changed: a new face away from the other box leaves the body valid.
TEST_F(KyrCheckerBodyOverlap, ReplacedFace_CheckedWhereItChanged) {
  KyrListPtrKyrCell oldFace, newFace;
  oldFace.Append(Itf(first_.faces[0]));
  newFace.Append(Itf(second_.faces[1]));
  KyrCheckerBody* checker = Make();
  checker->AddCorrespondenceOldCellsNewCells(&oldFace, &newFace);
  checker->Run();
  EXPECT_EQ(checker->GetLogicalResult(), 1);
  EXPECT_EQ(Pairs().Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A replaced face that crosses the other box is asked, for the crossing edges that have a
// p-curve on its old face, whether the old face had that crossing already: the split of clones
// of the edge and the old face answers it. The run meets no owed member, leaves no clone in the
// factory and the same body checks the same way again.
TEST_F(KyrCheckerBodyOverlap, ReplacedCrossingFace_AskedOfTheClonesAndLeftClean) {
  KyrListPtrKyrCell oldFace, newFace;
  oldFace.Append(Itf(first_.faces[3]));
  newFace.Append(Itf(second_.faces[0]));
  const auto tags = [&] {
    std::vector<int> all;
    for (KyrOrxObject* object = factory_.First(); object; object = factory_.Next(object))
      all.push_back(object->GetTag());
    return all;
  };
  const std::vector<int> before = tags();
  KyrCheckerBody* checker = Make();
  checker->AddCorrespondenceOldCellsNewCells(&oldFace, &newFace);
  EXPECT_EQ(OwedMemberMetBy([&] { checker->Run(); }), "");
  const int result = checker->GetLogicalResult();
  EXPECT_TRUE(result == 0 || result == 1) << result;
  KyrCheckerBody* again = Make();
  again->AddCorrespondenceOldCellsNewCells(&oldFace, &newFace);
  again->Run();
  EXPECT_EQ(again->GetLogicalResult(), result);
  // The only faces the checks make are the clones of the old face.
  int faces = 0;
  for (KyrOrxObject* object = factory_.First(); object; object = factory_.Next(object)) {
    KyrVqTopology* topology = object->CastToKyrVqTopology();
    if (object->GetTag() > before.back() && topology && topology->CastToFace()) ++faces;
  }
  EXPECT_EQ(faces, 0);
  std::vector<int> after = tags();
  after.resize(std::min(after.size(), before.size()));
  EXPECT_EQ(after, before) << "the objects of the factory before the runs stay, in order";
}

using KyrCheckerBodyOptions = KyrCheckerBodyFixture;

TEST_F(KyrCheckerBodyOptions, Flags_FollowTheirSetters) {
  brep_.MakeClosedCube();
  KyrTestBrep other(factory_);
  KyrCheckerBody* checker = Make();
  KyrCheckerBodyImpl* ext = Ext();
  struct Row {
    const char* name;
    void (*act)(KyrCheckerBody&, KyrBody* other);
    unsigned char dynamic, local;
  };
  const Row rows[] = {
      {"Fresh", [](KyrCheckerBody&, KyrBody*) {}, 0, 0},
      {"PreviousBody", [](KyrCheckerBody& c, KyrBody* b) { c.SetPreviousValidBody(b); }, 1, 1},
      {"PreviousCleared", [](KyrCheckerBody& c, KyrBody*) { c.SetPreviousValidBody(nullptr); }, 0,
       1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.act(*checker, other.BodyItf());
    EXPECT_EQ(ext->IsDynamicCheck(), row.dynamic);
    EXPECT_EQ(ext->IsLocalCheck(), row.local);
  }
  EXPECT_EQ(checker->GetPreviousValidBody(), nullptr);

  struct Fresh {
    const char* name;
    void (*act)(KyrCheckerBody&);
    unsigned char dynamic, local;
    int correspondences, blocks;
  };
  static KyrListPtrKyrCell empty;
  const Fresh fresh[] = {
      {"OneSideMissing",
       [](KyrCheckerBody& c) { c.AddCorrespondenceOldCellsNewCells(nullptr, &empty); }, 1, 1, 0, 0},
      {"EmptySides", [](KyrCheckerBody& c) { c.AddCorrespondenceOldCellsNewCells(&empty, &empty); },
       1, 1, 1, 0},
      {"Block", [](KyrCheckerBody& c) { c.AddInvariantSolidBlock(&empty); }, 0, 1, 0, 1},
      {"NoBlock", [](KyrCheckerBody& c) { c.AddInvariantSolidBlock(nullptr); }, 0, 1, 0, 0},
      {"Cells", [](KyrCheckerBody& c) { c.SetCellsToCheck(nullptr); }, 0, 1, 0, 0},
  };
  for (const Fresh& row : fresh) {
    SCOPED_TRACE(row.name);
    KyrCheckerBody* made = Make();
    row.act(*made);
    EXPECT_EQ(Ext()->IsDynamicCheck(), row.dynamic);
    EXPECT_EQ(Ext()->IsLocalCheck(), row.local);
    EXPECT_EQ(made->GetNbOfCorrespondence(), row.correspondences);
    EXPECT_EQ(made->GetNbOfSolidBlocks(), row.blocks);
  }
}

TEST_F(KyrCheckerBodyOptions, Exhaustive_TrueWithTheVoBBitWhateverTheFlag) {
  brep_.MakeClosedCube();
  KyrCheckerBody* checker = Make();
  KyrOrxVoBOptionControl vob;
  const struct {
    uint32_t word;
    unsigned char flag, expected;
  } rows[] = {{0x0u, 0, 0}, {0x0u, 1, 1}, {0x80u, 0, 1}, {0x7Fu, 0, 0}, {0x80u, 1, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.word);
    vob.SetWord(row.word);
    checker->SetVoBOptionControl(&vob);
    checker->SetExhaustiveCheck(row.flag);
    EXPECT_EQ(checker->GetExhaustiveCheck(), row.expected);
  }
  checker->SetVoBOptionControl(nullptr);
  EXPECT_EQ(checker->GetExhaustiveCheck(), 1);  // the flag of the last row
  EXPECT_EQ(checker->GetKeepInvalidCells(), 1);
}

// The lists given are copied; the getters answer them by their place from 1, and a place out
// of range is a null report that answers null or leaves the lists as they are.
TEST_F(KyrCheckerBodyOptions, Lists_CopiedAndReadByPlace) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrListPtrKyrCell given;
  given.Append(Itf(cube.faces[2]));
  KyrCheckerBody* checker = Make(nullptr, &given);
  EXPECT_EQ(Ext()->IsLocalCheck(), 1);
  KyrListPtrKyrCell more;
  more.Append(Itf(cube.faces[3]));
  checker->SetCellsToCheck(&more);
  ASSERT_EQ(Ext()->GetCellsToCheck().Size(), 2);
  EXPECT_EQ(Ext()->GetCellsToCheck()[1], Itf(cube.faces[2]));

  KyrListPtrKyrCell oldCells, newCells;
  oldCells.Append(Itf(cube.faces[0]));
  newCells.Append(Itf(cube.faces[1]));
  newCells.Append(Itf(cube.faces[4]));
  checker->AddCorrespondenceOldCellsNewCells(&oldCells, &newCells);
  checker->AddInvariantSolidBlock(&newCells);
  newCells.RemoveAll();  // the checker kept its own copies
  ASSERT_EQ(checker->GetNbOfCorrespondence(), 1);
  EXPECT_EQ(checker->GetNewCellsToCheck(1)->Size(), 2);
  EXPECT_EQ(checker->GetCorrespondingPreviouslyValidCells(1)->Size(), 1);
  EXPECT_EQ(checker->GetInvariantSolidBlock(1)->Size(), 2);
  KyrListPtrKyrCell gotOld, gotNew;
  checker->GetCorrespondenceOldCellsNewCells(gotOld, gotNew, 1);
  EXPECT_EQ(gotOld.Size(), 1);
  EXPECT_EQ(gotNew.Size(), 2);

  for (int index : {0, 2}) {
    SCOPED_TRACE(index);
    const long before = KyrOrxnullHooks::Count();
    KyrListPtrKyrCell o, n;
    o.Append(Itf(cube.faces[5]));  // what the caller's lists held stays
    checker->GetCorrespondenceOldCellsNewCells(o, n, index);
    ASSERT_EQ(o.Size(), 1);
    EXPECT_EQ(o[1], Itf(cube.faces[5]));
    EXPECT_EQ(n.Size(), 0);
    EXPECT_EQ(checker->GetNewCellsToCheck(index), nullptr);
    EXPECT_EQ(checker->GetCorrespondingPreviouslyValidCells(index), nullptr);
    EXPECT_EQ(checker->GetInvariantSolidBlock(index), nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count() - before, 4);
  }
}

TEST_F(KyrCheckerBodyOptions, Creation_RefusesMissingArguments) {
  brep_.MakeClosedCube();
  EXPECT_EQ(
      SubdCodeOf([&] { KyrCreateBodyChecker(nullptr, data_.get(), brep_.BodyItf(), nullptr); }),
      0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { KyrCreateBodyChecker(&factory_, nullptr, brep_.BodyItf(), nullptr); }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { KyrCreateBodyChecker(&factory_, data_.get(), nullptr, nullptr); }),
            0x2000du);
  KyrCheckerBody* checker = Make();
  EXPECT_STREQ(checker->GetOperatorId(), "AutoIntersectionChecker");
  EXPECT_EQ(checker->GetResult(), nullptr);
  EXPECT_EQ(SubdCodeOf([&] { checker->GetLogicalResult(); }), 0x2000du);  // unset before a run
  EXPECT_EQ(SubdCodeOf([&] { checker->SetFullCheckMode(2); }), 0x2000du);
  checker->SetFullCheckMode(0);
  EXPECT_EQ(checker->GetFullCheckMode(), 0);
}

// A face whose loop crosses itself, (0, 0) (1, 1) (1, 0) (0, 1), alone in a shell of the
// body: its crossing edges are listed as an invalid pair; when the check stops at the faces
// ("AutocheckUntilFaces", read once per process: a child process of its own) no pair is listed,
// and the body is still invalid, its loop having no orientation.
class KyrCheckerBodyBowtie : public KyrCheckerBodyFixture {
 protected:
  void SetUp() override {
    KyrCheckerBodyFixture::SetUp();
    KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {1, 1}, {1, 0}, {0, 1}}});
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    first_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 0));
    second_ = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(0, 1, 0));
  }
  // Runs an exhaustive check; answers 1 for an invalid body whose listed pairs are exactly
  // those of the crossing edges (`crossing`) or hold no edge at all (otherwise).
  int Check(bool crossing) {
    KyrCheckerBody* checker = Make();
    checker->SetExhaustiveCheck(1);
    checker->Run();
    KyrListPtrKyrCell pairs;
    checker->GetInvalidIntersections(pairs);
    const bool edges =
        pairs.Size() == 2 && ((pairs[1] == Itf(first_) && pairs[2] == Itf(second_)) ||
                              (pairs[1] == Itf(second_) && pairs[2] == Itf(first_)));
    const bool ok = checker->GetLogicalResult() == 0 && (crossing ? edges : pairs.Size() == 0);
    return ok && NoOwedMemberMet() ? 1 : 0;
  }
  KyrVqEdge* first_ = nullptr;
  KyrVqEdge* second_ = nullptr;
};

TEST_F(KyrCheckerBodyBowtie, LoopCrossingItself_ItsEdgesUnlessTheCheckStopsAtFaces) {
  // The child runs first: the switch is read by the first check of the process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("AutocheckUntilFaces", "1", 1);
        std::exit(Check(false) == 1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(Check(true), 1);
}

// A wire of the body: one that crosses itself, (0, 0) (1, 1) (1, 0) (0, 1), gives the pair of
// its crossing edges; the open wire of the fixture, which does not, passes.
// Bit 0x8 of the VoB option word stops the check at the faces as the switch does: the loop's
// crossing edges are not listed, and the body stays invalid; a word without it lists them.
TEST_F(KyrCheckerBodyBowtie, VoBBitOfFaces_StopsTheCheckAtFaces) {
  const struct {
    uint32_t word;
    bool edgesListed;
  } rows[] = {{0x0u, true}, {0x8u, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.word);
    KyrOrxVoBOptionControl vob;
    vob.SetWord(row.word);
    KyrCheckerBody* checker = Make();
    checker->SetVoBOptionControl(&vob);
    checker->SetExhaustiveCheck(1);
    checker->Run();
    EXPECT_EQ(checker->GetLogicalResult(), 0);
    KyrListPtrKyrCell pairs;
    checker->GetInvalidIntersections(pairs);
    bool listed = false;
    for (int i = 1; i <= pairs.Size(); ++i)
      listed |= pairs[i] == Itf(first_) || pairs[i] == Itf(second_);
    EXPECT_EQ(listed, row.edgesListed);
    checker->SetVoBOptionControl(nullptr);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrCheckerBodyRun, Wires_CrossingItselfOrNot) {
  KyrTestBrep crossing(factory_);
  KyrVqWire* wire = crossing.Body()->CreateWireInContainer();
  const KyrMathPoint corners[4] = {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 0),
                                   KyrMathPoint(1, 0, 0), KyrMathPoint(0, 1, 0)};
  for (int i = 0; i < 3; ++i) wire->AddCellImpl(crossing.Edge(corners[i], corners[i + 1]), 1);
  crossing.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  KyrCheckerBody* checker = Make(crossing.BodyItf());
  checker->Run();
  EXPECT_EQ(checker->GetLogicalResult(), 0);
  KyrListPtrKyrCell pairs;
  checker->GetInvalidIntersections(pairs);
  ASSERT_EQ(pairs.Size(), 2);
  KyrCell* first = Itf(crossing.Edge(corners[0], corners[1]));
  KyrCell* third = Itf(crossing.Edge(corners[2], corners[3]));
  EXPECT_TRUE((pairs[1] == first && pairs[2] == third) || (pairs[1] == third && pairs[2] == first));

  brep_.MakeWire();
  KyrCheckerBody* open = Make();
  open->Run();
  EXPECT_EQ(open->GetLogicalResult(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The hybrid clash check gives no face pairs to a body with a wire, nor without a face among
// the cells to check.
TEST_F(KyrCheckerBodyRun, VoBFacePairs_NoneForWiresOrWithoutFaces) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdArrayOccurenceP first(4), second(4);
  KyrCheckerBody* checker = Make();
  EXPECT_EQ(Ext()->GetVoBFacePairs(brep_.BodyItf(), &first, &second), KyrSubdBooleanFalse);
  KyrListPtrKyrCell faces;
  faces.Append(Itf(cube.faces[0]));
  checker->SetCellsToCheck(&faces);
  KyrTestBrep withWire(factory_);
  withWire.MakeClosedCube();
  withWire.MakeWire();
  EXPECT_EQ(Ext()->GetVoBFacePairs(withWire.BodyItf(), &first, &second), KyrSubdBooleanFalse);
  EXPECT_EQ(first.GetCount() + second.GetCount(), 0);
  const long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(Ext()->GetVoBFacePairs(nullptr, &first, &second), KyrSubdBooleanFalse);
  EXPECT_EQ(KyrOrxnullHooks::Count() - before, 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The hybrid clash check pairs the faces to check with each other and with the body's other
// faces where their boxes meet: the twelve joints of the first box and the six crossings with
// the second.
TEST_F(KyrCheckerBodyOverlap, VoBFacePairs_FromTheClashCheck) {
  KyrCheckerBody* checker = Make();
  KyrListPtrKyrCell faces;
  for (KyrVqFace* face : first_.faces) faces.Append(Itf(face));
  checker->SetCellsToCheck(&faces);
  KyrSubdArrayOccurenceP a(4), b(4);
  EXPECT_EQ(Ext()->GetVoBFacePairs(brep_.BodyItf(), &a, &b), KyrSubdBooleanTrue);
  ASSERT_EQ(a.GetCount(), 18);
  ASSERT_EQ(b.GetCount(), 18);
  int crossings = 0;
  for (int i = 0; i < a.GetCount(); ++i) {
    bool firstInFirst = false, secondInSecond = false;
    for (KyrVqFace* face : first_.faces) firstInFirst |= face->GetSubdFace() == a[i];
    for (KyrVqFace* face : second_.faces) secondInSecond |= face->GetSubdFace() == b[i];
    EXPECT_TRUE(firstInFirst) << i;  // the face to check comes first
    if (secondInSecond) ++crossings;
  }
  EXPECT_EQ(crossings, 6);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A body of one face gets no pair from the clash check, but the check was made.
TEST_F(KyrCheckerBodyRun, VoBFacePairs_NoneForALoneFace) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrListPtrKyrCell one;
  one.Append(Itf(face));
  Make()->SetCellsToCheck(&one);
  KyrSubdArrayOccurenceP a(4), b(4);
  EXPECT_EQ(Ext()->GetVoBFacePairs(brep_.BodyItf(), &a, &b), KyrSubdBooleanTrue);
  EXPECT_EQ(a.GetCount() + b.GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// With the VoB bit of face pairs, the run checks the clash check's face pairs and finds the
// same six crossings as from the engine's pairs.
TEST_F(KyrCheckerBodyOverlap, VoBFacePairs_TheRunFindsTheCrossings) {
  KyrOrxVoBOptionControl vob;
  vob.SetWord(0x81u);
  KyrCheckerBody* checker = Make();
  KyrListPtrKyrCell faces;
  for (KyrVqFace* face : first_.faces) faces.Append(Itf(face));
  for (KyrVqFace* face : second_.faces) faces.Append(Itf(face));
  checker->SetCellsToCheck(&faces);
  checker->SetVoBOptionControl(&vob);
  checker->Run();
  EXPECT_EQ(checker->GetLogicalResult(), 0);
  const KyrListPtrKyrCell pairs = Pairs();
  EXPECT_EQ(FoundPairs(pairs), kCrossings);
  EXPECT_EQ(pairs.Size(), 12);
  checker->SetVoBOptionControl(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The modes of the checker base: single-byte booleans both ways, the diagnosis list made once
// by the diagnosis mode, the counts refused without list.
TEST_F(KyrCheckerBodyOptions, BaseModes_AndTheDiagnosisList) {
  brep_.MakeClosedCube();
  KyrCheckerBody* checker = Make();
  EXPECT_EQ(checker->GetDiagnosisMode(), 0);
  EXPECT_EQ(checker->GetCheckDiagnosisList(), nullptr);
  EXPECT_EQ(SubdCodeOf([&] { checker->GetNbDiagnoses(); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { checker->SetDiagnosisMode(2); }), 0x2000du);
  checker->SetDiagnosisMode(1);
  KyrCheckDiagnosisList* list = checker->GetCheckDiagnosisList();
  ASSERT_NE(list, nullptr);
  checker->SetDiagnosisMode(0);
  EXPECT_EQ(checker->GetCheckDiagnosisList(), list);  // kept
  EXPECT_EQ(checker->GetNbDiagnoses(), 0);
  EXPECT_EQ(SubdCodeOf([&] { checker->GetDiagnosis(0); }), 0x2000du);
  EXPECT_EQ(checker->GetTolerance(), factory_.GetResolution());
  EXPECT_EQ(checker->GetBodyToCheck(), brep_.BodyItf());
}

// The dumps: the checker's options and lists, and the base block of any checker.
TEST_F(KyrCheckerBodyOptions, Dumps_ShowOptionsAndLists) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  brep_.Body()->SetPersistentTag(7);
  cube.faces[0]->SetPersistentTag(21);
  cube.faces[1]->SetPersistentTag(22);
  KyrListPtrKyrCell cells, none;
  cells.Append(Itf(cube.faces[0]));
  KyrCheckerBody* checker = Make(nullptr, &cells);
  KyrListPtrKyrCell made;
  made.Append(Itf(cube.faces[1]));
  checker->AddCorrespondenceOldCellsNewCells(&none, &made);
  KyrOrxOutput out;
  checker->Dump(out);
  const std::string text = out.GetText();
  for (const char* line : {"   body To Check :7 \n", "   DynamicCheck     = 1\n",
                           "   LocalCheck       = 1\n", "   NbCellsToCheck   = 1\n21, \n",
                           "     + Correspondence 1 : \n", "           - New Cells  : 22, \n",
                           "           - Old Cells  : \n", "   Nb Solid Blocks   = 0\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  KyrOrxOutput base;
  Ext()->KyrVqChecker::Dump(base);
  const std::string baseText = base.GetText();
  for (const char* line :
       {"General KyrVqChecker information:\n", "No diagnosis generated.\n",
        "DiagnosisMode: False\n", "FullCheckMode: True\n", "- Body To Check : 7\n"})
    EXPECT_NE(baseText.find(line), std::string::npos) << line << "\n" << baseText;
}

// The boolean operators' query of the pairs of intersecting cells of one body.
TEST_F(KyrCheckerBodyOverlap, SelfIntersectionPairs_OfTheBooleanOperators) {
  KyrNewHashTable2Entries pairs;
  KyrSubdBooleanOperators::FindSelfIntersectionPairs(configuration_, brep_.BodyItf(), pairs);
  ASSERT_EQ(pairs.Size(), 1);
  EXPECT_NE(pairs.GetFirst(0), pairs.GetSecond(0));
  KyrTestBrep alone(factory_);
  alone.MakeClosedCube();
  KyrNewHashTable2Entries none;
  KyrSubdBooleanOperators::FindSelfIntersectionPairs(configuration_, alone.BodyItf(), none);
  EXPECT_EQ(none.Size(), 0);
  const long before = KyrOrxnullHooks::Count();
  KyrSubdBooleanOperators::FindSelfIntersectionPairs(nullptr, alone.BodyItf(), none);
  EXPECT_EQ(KyrOrxnullHooks::Count() - before, 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
