// The volume-of-body operator: creation, the run and its checks, the results and their records,
// the dumps, and the entry points that attach it to an operation.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "replay/KyrConstructionRecordsFixture.h"
#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtTopOperator.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVoBCheckOptions.h"
#include "KyrOrxVoBOptionControl.h"
#include "KyrOrxVoBResult.h"
#include "KyrOrxVoBTool.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestSplitEdgeFace.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopVoBOperator.h"
#include "KyrTopVoBOperatorOrx.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVoBContactCheck.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

KyrCell* CellOf(KyrOrxObject* impl) { return dynamic_cast<KyrCell*>(impl->GetInterface()); }

KyrOrxVoBCheckOptions Options(bool collision, bool self, bool nonManifold) {
  KyrOrxVoBCheckOptions options;
  options.intersectionBetweenCells = collision;
  options.geometricSelfIntersection = self;
  options.nonManifoldCreation = nonManifold;
  return options;
}

std::vector<uint8_t> Bytes(KyrOrxStream& out) { return out.GetImpl()->TakeBytes(); }
void StartReading(KyrOrxStream& in, const std::vector<uint8_t>& bytes) {
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
}

class KyrTopVoBOperatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_->Release();  // the journal and the data hold theirs
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    for (KyrTopVoBOperator* op : made_) op->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrTopVoBOperatorImpl* Make(KyrBody* body, const KyrOrxVoBCheckOptions& options) {
    auto* op = static_cast<KyrTopVoBOperatorImpl*>(
        KyrCreateTopVoBOperator(&factory_, &data_, body, options));
    if (op) made_.push_back(op);
    return op;
  }
  static KyrTopVoBOperatorOrx* Orx(KyrTopVoBOperatorImpl* op) { return op->GetOrx(); }

  // A journal that reports the creation of `cells`, one item each.
  void ReportCreated(const std::vector<KyrCell*>& cells) {
    for (KyrCell* cell : cells) creation_.ReportCreation({}, cell);
  }

  // Runs the collision check on the body of `brep`, made of the lumps `first` and `second` (a
  // solid without faces when the body has one lump), and expects a collision of one face of each
  // lump when `colliding`, nothing otherwise; no owed member is met.
  void ExpectCollision(KyrTestBrep& brep, const KyrTestBrep::Solid& first,
                       const KyrTestBrep::Solid& second, bool colliding) {
    KyrTopVoBOperatorImpl* op = Make(brep.BodyItf(), Options(1, 0, 0));
    const int before = Count(Out(), "VoBCollisionFound\n");
    EXPECT_EQ(op->Run(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    KyrListPtrKyrOrxVoBResult results;
    op->GetVoBResults(results);
    EXPECT_EQ(results.Size() > 0, colliding);
    for (KyrOrxVoBResult* result : results) {
      ASSERT_EQ(result->failureCells.Size(), 2);
      KyrCell* a = result->failureCells[1];
      KyrCell* b = result->failureCells[2];
      auto lumpOf = [&](KyrCell* cell) {
        for (int i = 0; i < 6; ++i) {
          if (cell == CellOf(first.faces[i])) return 1;
          if (cell == CellOf(second.faces[i])) return 2;
        }
        return 0;
      };
      EXPECT_EQ(lumpOf(a) + lumpOf(b), 3) << "one face of each lump";
      EXPECT_TRUE(result->options.intersectionBetweenCells);
      delete result;
    }
    EXPECT_EQ(Count(Out(), "VoBCollisionFound\n") - before, colliding ? 1 : 0);
    made_.back()->Release();
    made_.pop_back();
  }

  // An operator on the fixture's body that verifies the recorded contacts (option 0x400) with
  // the checks `options`; when `imaged`, the creation journal gives the images of the cells and
  // the body is its own input. Its contact check goes to `check`.
  KyrTopVoBOperatorProItf* ContactOperator(const KyrOrxVoBCheckOptions& options, bool imaged,
                                           KyrVoBContactCheck*& check) {
    KyrTopVoBOperatorProItf* op =
        KyrCreateTopVoBOperatorProItf(&factory_, &data_, brep_.BodyItf(), options);
    made_.push_back(op);
    if (imaged) {
      op->SetJournalForCreation(&creation_);
      KyrListPtrKyrBody inputs;
      inputs.Append(brep_.BodyItf());
      op->SetInputBodies(&inputs);
    }
    const unsigned int contacts = 0x400;
    op->AddVoBOptions(&contacts);
    check = op->CreateVoBContactCheck();
    return op;
  }
  // Records on `check` the contact of `a` with `b` of `type`, at `params` on `a`.
  static void AddContact(KyrVoBContactCheck* check, KyrCell* a, KyrCell* b, VoBContactType type,
                         std::initializer_list<KyrSurParam> params) {
    auto* cells = new KyrListPtrKyrCell;
    cells->Append(a);
    cells->Append(b);
    check->SetVoBContactCells(cells);
    check->AddContactType(type);
    auto* onA = new KyrListPtrKyrSurParam;
    for (const KyrSurParam& param : params) onA->Append(new KyrSurParam(param));
    check->SetContactCellParam(a, onA);
  }
  // Runs `op` and expects it to confirm the recorded contact of `a` with `b` as its one finding
  // when `confirmed`, and to find nothing otherwise; the finding goes to `found` when asked.
  static void ExpectContact(KyrTopVoBOperatorProItf* op, bool confirmed, KyrCell* a, KyrCell* b,
                            const KyrOrxVoBResult** found = nullptr) {
    KyrOrxOutput::GetOut().ClearText();
    EXPECT_EQ(op->Run(), 0);
    EXPECT_EQ(Count(Out(), "VoBContact\n"), confirmed ? 1 : 0);
    if (!confirmed) {
      EXPECT_EQ(Orx(op)->GetResults(), nullptr);
      return;
    }
    ASSERT_NE(Orx(op)->GetResults(), nullptr);
    ASSERT_EQ(Orx(op)->GetResults()->Size(), 1);
    const KyrOrxVoBResult* result = (*Orx(op)->GetResults())[1];
    ASSERT_EQ(result->failureCells.Size(), 2);
    EXPECT_EQ(result->failureCells[1], a);
    EXPECT_EQ(result->failureCells[2], b);
    if (found) *found = result;
  }

  // An edge from `p0` to `p1` recorded touching `onFace` (both kept in the creation journal),
  // its contact given by the two ends' parameters on the face's plane; the run confirms the
  // contact or not.
  void ExpectEdgeOnFaceContact(KyrVqFace* onFace, const KyrMathPoint& p0, const KyrMathPoint& p1,
                               bool confirmed) {
    KyrCell* face = CellOf(onFace);
    KyrCell* edge = CellOf(brep_.Edge(p0, p1));
    for (KyrCell* cell : {face, edge}) creation_.ReportKeeping(cell);
    KyrSurParam s0, s1;
    ASSERT_TRUE(KyrTestBrep::PlaneOf(onFace)->InvertPoint(p0, s0));
    ASSERT_TRUE(KyrTestBrep::PlaneOf(onFace)->InvertPoint(p1, s1));
    KyrVoBContactCheck* check = nullptr;
    KyrTopVoBOperatorProItf* op = ContactOperator(Options(1, 0, 0), true, check);
    AddContact(check, edge, face, VoBContactType_EdgeFace, {s0, s1});
    ExpectContact(op, confirmed, edge, face);
  }

  static std::string Out() { return KyrOrxOutput::GetOut().GetText(); }
  static int Count(const std::string& text, const std::string& word) {
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrOrxJournalList creation_{configuration_};
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrTopVoBOperator*> made_;
};

// ---- Creation and configuration ---------------------------------------------------------------

// Factory, data and body are required by the plain creation; the variant with the contact check
// takes its body later, and only once.
TEST_F(KyrTopVoBOperatorTest, CreationNeedsFactoryDataAndBody) {
  brep_.MakeClosedCube();
  KyrBody* body = brep_.BodyItf();
  const long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(KyrCreateTopVoBOperator(nullptr, &data_, body, Options(1, 1, 1)), nullptr);
  EXPECT_EQ(KyrCreateTopVoBOperator(&factory_, nullptr, body, Options(1, 1, 1)), nullptr);
  EXPECT_EQ(KyrCreateTopVoBOperator(&factory_, &data_, nullptr, Options(1, 1, 1)), nullptr);
  EXPECT_EQ(KyrCreateTopVoBOperatorProItf(nullptr, &data_, body, Options(1, 1, 1)), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 4);

  KyrTopVoBOperatorProItf* pro =
      KyrCreateTopVoBOperatorProItf(&factory_, &data_, nullptr, Options(0, 0, 1));
  ASSERT_NE(pro, nullptr);
  made_.push_back(pro);
  EXPECT_STREQ(pro->GetOperatorId(), "TopVoBOperator");
  EXPECT_EQ(Orx(pro)->GetBodyToCheck(), nullptr);
  pro->SetBodyToCheck(body);
  pro->SetBodyToCheck(nullptr);
  EXPECT_EQ(Orx(pro)->GetBodyToCheck(), body);
  EXPECT_EQ(Orx(pro)->GetOptionControl()->GetWord(), 0u);
  EXPECT_EQ(pro->GetVoBContactCheck(), nullptr);
  KyrVoBContactCheck* first = pro->CreateVoBContactCheck();
  KyrVoBContactCheck* second = pro->CreateVoBContactCheck();
  EXPECT_NE(first, second);
  EXPECT_EQ(pro->GetVoBContactCheck(), second);
  EXPECT_FALSE(Orx(pro)->AreWarningsActive());
  pro->ActivateVoBWarnings();
  EXPECT_TRUE(Orx(pro)->AreWarningsActive());
}

// The journal is duplicated (the caller's may go), input bodies accumulate, options OR in.
TEST_F(KyrTopVoBOperatorTest, JournalInputBodiesAndOptionWord) {
  brep_.MakeClosedCube();
  KyrTopVoBOperatorImpl* op = Make(brep_.BodyItf(), Options(0, 0, 1));
  ASSERT_NE(op, nullptr);
  {
    auto* journal = new KyrOrxJournalList(configuration_);
    journal->ReportCreation({}, brep_.BodyItf());
    op->SetJournalForCreation(journal);
    EXPECT_NE(Orx(op)->GetJournalForCreation(), journal);
    delete journal;
  }
  ASSERT_NE(Orx(op)->GetJournalForCreation(), nullptr);
  EXPECT_NE(Orx(op)->GetJournalForCreation()->Next(), nullptr);
  op->SetJournalForCreation(nullptr);
  EXPECT_NE(Orx(op)->GetJournalForCreation(), nullptr);

  KyrListPtrKyrBody bodies;
  bodies.Append(brep_.BodyItf());
  op->SetInputBodies(&bodies);
  op->SetInputBodies(&bodies);
  op->SetInputBodies(nullptr);
  EXPECT_EQ(Orx(op)->GetInputBodies().Size(), 2);

  const unsigned int a = 0x400, b = 0x2000;
  op->AddVoBOptions(&a);
  op->AddVoBOptions(&b);
  op->AddVoBOptions(nullptr);
  EXPECT_EQ(Orx(op)->GetOptionControl()->GetWord(), 0x2400u);
  EXPECT_EQ(op->GetBackgroundState(), 0);
}

// Polyhedral inputs are allowed to the non-manifold check alone.
TEST_F(KyrTopVoBOperatorTest, PolyhedralInputsOnlyForTheNonManifoldCheckAlone) {
  brep_.MakeClosedCube();
  struct Case {
    KyrOrxVoBCheckOptions options;
    bool allowed;
  };
  for (const Case& c : {Case{Options(0, 0, 1), true}, Case{Options(1, 0, 1), false},
                        Case{Options(0, 1, 1), false}, Case{Options(0, 0, 0), false}}) {
    KyrTopVoBOperatorImpl* op = Make(brep_.BodyItf(), c.options);
    EXPECT_EQ(Orx(op)->Is_PolyInputs_Allowed(), c.allowed);
  }
}

// ---- The run ----------------------------------------------------------------------------------

// No check asked: the run answers 0 with the run options in the word and no result list;
// the self-intersection switch alone never makes a result.
TEST_F(KyrTopVoBOperatorTest, RunWithoutFindingLeavesNoResults) {
  brep_.MakeClosedCube();
  for (const KyrOrxVoBCheckOptions& options : {Options(0, 0, 0), Options(0, 1, 0)}) {
    KyrTopVoBOperatorImpl* op = Make(brep_.BodyItf(), options);
    EXPECT_EQ(op->Run(), 0);
    EXPECT_EQ(Orx(op)->GetOptionControl()->GetWord() & 0x3F5u, 0x3F5u);
    EXPECT_EQ(Orx(op)->GetResults(), nullptr);
    KyrListPtrKyrOrxVoBResult results;
    bool done = false;
    op->GetVoBResults(results, true, done);
    EXPECT_TRUE(done);
    EXPECT_EQ(results.Size(), 0);
  }
  EXPECT_EQ(Out().find("VoB"), std::string::npos);
}

// With "ActiveVoBSelfIntersection" set, the self-intersection switch prints the counts of the
// self-intersection of every face's surface (a plane meets itself nowhere) and still makes no
// result; without it nothing is printed.
TEST_F(KyrTopVoBOperatorTest, SelfIntersectionCountsPrintedOnDemand) {
  brep_.MakeClosedCube();
  for (const bool active : {false, true}) {
    SCOPED_TRACE(active ? "Active" : "Inactive");
    if (active) setenv("ActiveVoBSelfIntersection", "1", 1);
    const int before = Count(Out(), "NbPoints : 0\n");
    KyrTopVoBOperatorImpl* op = Make(brep_.BodyItf(), Options(0, 1, 0));
    EXPECT_EQ(op->Run(), 0);
    unsetenv("ActiveVoBSelfIntersection");
    EXPECT_EQ(Orx(op)->GetResults(), nullptr);
    EXPECT_EQ(Count(Out(), "NbPoints : 0\n") - before, active ? 6 : 0);
    if (active) {
      EXPECT_NE(Out().find("NbPoints : 0\nNbCurves : 0\nNbSurfaces : 0\n"), std::string::npos);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A valid box whose every face the operation created has no non-manifold cell.
TEST_F(KyrTopVoBOperatorTest, ValidBoxPassesTheNonManifoldCheck) {
  KyrTestBrep::Solid box = brep_.MakeClosedCube();
  std::vector<KyrCell*> faces;
  for (KyrVqFace* face : box.faces) faces.push_back(CellOf(face));
  ReportCreated(faces);
  KyrTopVoBOperatorImpl* op = Make(brep_.BodyItf(), Options(0, 0, 1));
  op->SetJournalForCreation(&creation_);
  EXPECT_EQ(op->Run(), 0);
  EXPECT_EQ(Orx(op)->GetResults(), nullptr);
  EXPECT_EQ(Out().find("VoBNonManifoldFound"), std::string::npos);
}

// Two cubes of one lump sharing a face: the edges around the shared face bound three faces.
// Only the edges that the operation created or changed are looked at; the vertices of a
// reported edge are not reported again.
TEST_F(KyrTopVoBOperatorTest, NonManifoldEdgesAmongTheCreatedCells) {
  struct Case {
    const char* what;
    int createdFace;  // index into the solid's faces, -1 for no journal
    int edges;
  };
  for (const Case& c : {Case{"SharedFace", 5, 4}, Case{"FaceBesideTheSharedOne", 6, 1},
                        Case{"FaceAwayFromIt", 10, 0}, Case{"NoJournal", -1, 0}}) {
    SCOPED_TRACE(c.what);
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
    KyrOrxJournalList creation(configuration_);
    if (c.createdFace >= 0) creation.ReportCreation({}, CellOf(cubes.faces[c.createdFace]));
    auto* op = static_cast<KyrTopVoBOperatorImpl*>(
        KyrCreateTopVoBOperator(&factory, &data_, brep.BodyItf(), Options(0, 0, 1)));
    if (c.createdFace >= 0) op->SetJournalForCreation(&creation);
    KyrOrxOutput::GetOut().ClearText();
    EXPECT_EQ(op->Run(), 0);
    KyrListPtrKyrOrxVoBResult results;
    op->GetVoBResults(results);
    ASSERT_EQ(results.Size(), c.edges);
    for (KyrOrxVoBResult* result : results) {
      EXPECT_FALSE(result->options.intersectionBetweenCells);
      EXPECT_TRUE(result->options.nonManifoldCreation);
      ASSERT_EQ(result->failureCells.Size(), 1);
      auto* edge = dynamic_cast<KyrEdge*>(result->failureCells[1]);
      ASSERT_NE(edge, nullptr);
      KyrVertex* start = nullptr;
      KyrVertex* end = nullptr;
      edge->GetVertices(&start, &end);
      // Every reported edge lies on the shared face x = 1.
      EXPECT_DOUBLE_EQ(start->GetPoint()->GetMathPoint().GetX(), 1.0);
      EXPECT_DOUBLE_EQ(end->GetPoint()->GetMathPoint().GetX(), 1.0);
      delete result;
    }
    EXPECT_EQ(Count(Out(), "VoBNonManifoldFound"), c.edges > 0 ? 1 : 0);
    op->Release();
  }
}

// Two boxes touching at one corner: the corner's faces form two fans; a vertex on one fan only
// is not reported.
TEST_F(KyrTopVoBOperatorTest, VertexWhereTwoFansTouch) {
  brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrTestBrep::Solid second = brep_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(2, 2, 2));
  // The faces z = 1 and z = 2 of the second box: the first holds the shared corner.
  for (int face : {0, 1}) {
    SCOPED_TRACE(face);
    KyrOrxJournalList creation(configuration_);
    creation.ReportCreation({}, CellOf(second.faces[face]));
    KyrTopVoBOperatorImpl* op = Make(brep_.BodyItf(), Options(0, 0, 1));
    op->SetJournalForCreation(&creation);
    EXPECT_EQ(op->Run(), 0);
    KyrListPtrKyrOrxVoBResult results;
    op->GetVoBResults(results);
    ASSERT_EQ(results.Size(), face == 0 ? 1 : 0);
    for (KyrOrxVoBResult* result : results) {
      EXPECT_EQ(result->failureCells[1], CellOf(brep_.Vertex(KyrMathPoint(1, 1, 1))));
      delete result;
    }
  }
}

// Without a journal for creation the collision check still runs the body checker on the whole
// body: a single box, or lumps that stay apart, give no finding and meet no owed member.
TEST_F(KyrTopVoBOperatorTest, CollisionCheckRunsTheBodyChecker) {
  struct Case {
    const char* what;
    double secondFrom;  // corner of the second box, -1: none
    bool colliding;
  };
  for (const Case& c : {Case{"Apart", 5, false}, Case{"SingleBox", -1, false}}) {
    SCOPED_TRACE(c.what);
    KyrTestBrep brep(factory_);
    KyrTestBrep::Solid first = brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    KyrTestBrep::Solid second;
    if (c.secondFrom >= 0)
      second = brep.MakeClosedBox(KyrMathPoint(c.secondFrom, c.secondFrom, c.secondFrom),
                                  KyrMathPoint(c.secondFrom + 2, c.secondFrom + 2, c.secondFrom + 2));
    ExpectCollision(brep, first, second, c.colliding);
  }
}

// Two lumps of one body that overlap are reported colliding: each finding is a pair of crossing
// faces, or of coplanar faces with both volumes on one side, one face of each lump. Lumps that
// only touch, on a face or part of one, along an edge or at a corner, are valid (touching on a face, the intersection edges of the coplanar faces next to the common
// face go through the face-confusion check). The check disposes of every intersection edge it
// found, the linked edge of each and the vertices at their ends, without an error (none
// absorbed, no owed member met).
TEST_F(KyrTopVoBOperatorTest, OverlappingLumpsAreReportedColliding) {
  struct Case {
    const char* what;
    KyrMathPoint secondFrom;  // corner of the second box, the first spans (0,0,0)-(2,2,2)
    bool colliding;
    KyrMathPoint secondSize = KyrMathPoint(2, 2, 2);
  };
  const Case cases[] = {
      {"Overlapping", KyrMathPoint(1, 1, 1), true},
      // Every face of one box meets the other's in a coplanar confusion or not at all: no face
      // crosses a face, yet the volumes share [1, 2] x [0, 2] x [0, 2].
      {"OverlappingAlongOneAxis", KyrMathPoint(1, 0, 0), true},
      // The second box lies inside the first, on the same five planes, and shares its four
      // edges at x = 2 (the same cells): the faces that share cells meet in confusions that
      // no connecting cell explains, with both volumes on one side.
      {"InsideSharingItsEdges", KyrMathPoint(1, 0, 0), true, KyrMathPoint(1, 2, 2)},
      // Back to back on part of a face, with no cell in common: the confusion is a contact.
      {"TouchingOnPartOfAFace", KyrMathPoint(2, 1, 0), false},
      {"TouchingOnAFace", KyrMathPoint(2, 0, 0), false},
      {"TouchingAlongAnEdge", KyrMathPoint(2, 2, 0), false},
      {"TouchingAtACorner", KyrMathPoint(2, 2, 2), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetOwedMembersMet();
    KyrTestBrep brep(factory_);
    KyrTestBrep::Solid first = brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    const KyrMathPoint& from = c.secondFrom;
    const KyrMathPoint& size = c.secondSize;
    KyrTestBrep::Solid second = brep.MakeClosedBox(
        from, KyrMathPoint(from.GetX() + size.GetX(), from.GetY() + size.GetY(),
                           from.GetZ() + size.GetZ()));
    ExpectCollision(brep, first, second, c.colliding);
  }
}

// With 0x800 an intersection of two cells that both stem from one input body is left out:
// overlapping lumps left as they were by the operation (the body is its own input) collide
// only without the bit.
TEST_F(KyrTopVoBOperatorTest, CollisionOfOneInputBodyDroppedWithTheBit) {
  for (const unsigned int bit : {0x0u, 0x800u}) {
    SCOPED_TRACE(bit);
    KyrTestBrep brep(factory_);
    brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    brep.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    KyrTopVoBOperatorImpl* op = Make(brep.BodyItf(), Options(1, 0, 0));
    KyrListPtrKyrBody inputs;
    inputs.Append(brep.BodyItf());
    op->SetInputBodies(&inputs);
    op->AddVoBOptions(&bit);
    EXPECT_EQ(op->Run(), 0);
    KyrListPtrKyrOrxVoBResult results;
    op->GetVoBResults(results);
    EXPECT_EQ(results.Size() > 0, bit == 0) << results.Size();
    for (KyrOrxVoBResult* result : results) delete result;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face the journal reports changed but still on its surface is checked against its old self
// (the intersections it already had are old collisions), a face whose surface changed is checked
// as a new face. Overlapping lumps whose every face of the first lump was "changed" into itself
// keep their crossings as old collisions; the same faces reported created collide.
TEST_F(KyrTopVoBOperatorTest, ChangedFacesOnTheirSurface_KeepTheirOldCollisions) {
  for (const bool created : {false, true}) {
    SCOPED_TRACE(created ? "created" : "changed on their surface");
    KyrTestBrep brep(factory_);
    KyrTestBrep::Solid first = brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    brep.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    KyrOrxJournalList journal(configuration_);
    for (KyrVqFace* face : first.faces) {
      if (created) {
        journal.ReportCreation({}, CellOf(face));
        continue;
      }
      KyrListPtrKyrIOrxObject same;
      same.Append(CellOf(face));
      journal.ReportUnspecModify(same, same);
    }
    KyrTopVoBOperatorImpl* op = Make(brep.BodyItf(), Options(1, 0, 0));
    op->SetJournalForCreation(&journal);
    EXPECT_EQ(op->Run(), 0);
    KyrListPtrKyrOrxVoBResult results;
    op->GetVoBResults(results);
    EXPECT_EQ(results.Size() > 0, created) << results.Size();
    for (KyrOrxVoBResult* result : results) delete result;
    made_.back()->Release();
    made_.pop_back();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// With 0x400 the collision check verifies the recorded contacts instead: without contact, or
// with as many types as contacts missing, nothing is checked; a contact whose cells have no
// image (no journal) is not confirmed.
TEST_F(KyrTopVoBOperatorTest, ContactVerificationWithoutConfirmation) {
  KyrTestBrep::Solid box = brep_.MakeClosedCube();
  KyrCell* face0 = CellOf(box.faces[0]);
  KyrCell* face1 = CellOf(box.faces[1]);
  struct Case {
    const char* what;
    int contacts;
    int types;
  };
  for (const Case& c : {Case{"NoContact", 0, 0}, Case{"FewerTypes", 1, 0}, Case{"NoImage", 1, 1}}) {
    SCOPED_TRACE(c.what);
    KyrVoBContactCheck* check = nullptr;
    KyrTopVoBOperatorProItf* op = ContactOperator(Options(1, 0, 0), false, check);
    for (int i = 0; i < c.contacts; ++i) {
      auto* cells = new KyrListPtrKyrCell;
      cells->Append(face0);
      cells->Append(face1);
      check->SetVoBContactCells(cells);
    }
    for (int i = 0; i < c.types; ++i) check->AddContactType(VoBContactType_FaceFacePoint);
    EXPECT_EQ(op->Run(), 0);
    EXPECT_EQ(Orx(op)->GetResults(), nullptr);
  }
  EXPECT_EQ(Out().find("VoBContact"), std::string::npos);
}

// Two lumps of one body touching along a face: the recorded contact of their two faces x = 1
// (one point on each, type 3) is looked for on the images; found on both it becomes a collision
// of the two faces, a point off the faces confirms nothing.
TEST_F(KyrTopVoBOperatorTest, ContactOfTwoLumpsTouchingAlongAFace) {
  KyrTestBrep::Solid left = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrTestBrep::Solid right = brep_.MakeClosedBox(KyrMathPoint(1, 0, 0), KyrMathPoint(2, 1, 1));
  KyrCell* a = CellOf(left.faces[5]);   // x = 1 of the left box
  KyrCell* b = CellOf(right.faces[4]);  // x = 1 of the right box
  for (KyrCell* face : {a, b}) creation_.ReportKeeping(face);
  struct Case {
    const char* what;
    KyrSurParam onA, onB;
    bool confirmed;
  };
  for (const Case& c : {Case{"Inside", {0.5, 0.5}, {0.25, 0.75}, true},
                        Case{"OnTheBoundary", {0.0, 0.5}, {0.5, 0.0}, true},
                        Case{"OffTheSecondFace", {0.5, 0.5}, {5.0, 5.0}, false}}) {
    SCOPED_TRACE(c.what);
    KyrVoBContactCheck* check = nullptr;
    KyrTopVoBOperatorProItf* op = ContactOperator(Options(1, 0, 0), true, check);
    AddContact(check, a, b, VoBContactType_FaceFacePoint, {c.onA, c.onB});
    const KyrOrxVoBResult* result = nullptr;
    ExpectContact(op, c.confirmed, a, b, &result);
    if (!result) continue;
    EXPECT_TRUE(result->options.intersectionBetweenCells);
    EXPECT_FALSE(result->options.nonManifoldCreation);
  }
}

// A vertex recorded touching a face (type 5, one point): confirmed when the vertex's image lies
// strictly inside an image of the face; a vertex away from the face confirms nothing.
TEST_F(KyrTopVoBOperatorTest, ContactOfAVertexInsideAFace) {
  KyrTestBrep::Solid box = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrCell* face = CellOf(box.faces[0]);  // z = 0
  creation_.ReportKeeping(face);
  struct Case {
    const char* what;
    KyrMathPoint position;
    bool confirmed;
  };
  for (const Case& c : {Case{"Inside", KyrMathPoint(0.5, 0.25, 0), true},
                        Case{"Away", KyrMathPoint(0.5, 0.25, 3), false}}) {
    SCOPED_TRACE(c.what);
    KyrVqVertex* vertex = brep_.Vertex(c.position);
    static_cast<KyrMacroPoint*>(vertex->GetPoint())
        ->AddPoint(factory_.CreateCartesianPoint(c.position));
    KyrCell* v = CellOf(vertex);
    creation_.ReportKeeping(v);
    KyrVoBContactCheck* check = nullptr;
    KyrTopVoBOperatorProItf* op = ContactOperator(Options(1, 0, 0), true, check);
    AddContact(check, v, face, VoBContactType_VertexFace, {KyrSurParam(0.5, 0.25)});
    ExpectContact(op, c.confirmed, v, face);
  }
  ::SetFactory(nullptr);
}

// The same vertex recorded twice against the face (type 5) is confirmed once: one result.
TEST_F(KyrTopVoBOperatorTest, VertexConfirmedByTwoContactsGivesOneResult) {
  KyrTestBrep::Solid box = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrCell* face = CellOf(box.faces[0]);  // z = 0
  creation_.ReportKeeping(face);
  const KyrMathPoint position(0.5, 0.25, 0);
  KyrVqVertex* vertex = brep_.Vertex(position);
  static_cast<KyrMacroPoint*>(vertex->GetPoint())->AddPoint(factory_.CreateCartesianPoint(position));
  KyrCell* v = CellOf(vertex);
  creation_.ReportKeeping(v);
  KyrVoBContactCheck* check = nullptr;
  KyrTopVoBOperatorProItf* op = ContactOperator(Options(1, 0, 0), true, check);
  AddContact(check, v, face, VoBContactType_VertexFace, {KyrSurParam(0.5, 0.25)});
  AddContact(check, v, face, VoBContactType_VertexFace, {KyrSurParam(0.5, 0.25)});
  ExpectContact(op, true, v, face);
  ::SetFactory(nullptr);
}

// Collision and non-manifold findings of one run go into one list, the collision first; only
// the check that made the list writes its message.
TEST_F(KyrTopVoBOperatorTest, OneRunListsCollisionsBeforeNonManifoldCells) {
  KyrTestBrep::Solid left = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrTestBrep::Solid right = brep_.MakeClosedBox(KyrMathPoint(1, 0, 0), KyrMathPoint(2, 1, 1));
  KyrCell* a = CellOf(left.faces[5]);
  KyrCell* b = CellOf(right.faces[4]);
  creation_.ReportKeeping(a);
  creation_.ReportCreation({}, b);  // its four edges now bound four faces each
  KyrVoBContactCheck* check = nullptr;
  KyrTopVoBOperatorProItf* op = ContactOperator(Options(1, 0, 1), true, check);
  AddContact(check, a, b, VoBContactType_FaceFacePoint,
             {KyrSurParam(0.5, 0.5), KyrSurParam(0.5, 0.5)});
  EXPECT_EQ(op->Run(), 0);
  ASSERT_NE(Orx(op)->GetResults(), nullptr);
  const KyrListPtrKyrOrxVoBResult& results = *Orx(op)->GetResults();
  ASSERT_EQ(results.Size(), 5);
  EXPECT_TRUE(results[1]->options.intersectionBetweenCells);
  EXPECT_EQ(results[1]->failureCells.Size(), 2);
  for (int i = 2; i <= 5; ++i) {
    EXPECT_TRUE(results[i]->options.nonManifoldCreation);
    EXPECT_FALSE(results[i]->options.intersectionBetweenCells);
    EXPECT_NE(dynamic_cast<KyrEdge*>(results[i]->failureCells[1]), nullptr);
  }
  EXPECT_EQ(Count(Out(), "VoBContact\n"), 1);
  EXPECT_EQ(Count(Out(), "VoBNonManifoldFound"), 0);
}

// Missing options: a null report and -1.
TEST_F(KyrTopVoBOperatorTest, NoBodyToCheckIsANullReport) {
  KyrTopVoBOperatorProItf* op =
      KyrCreateTopVoBOperatorProItf(&factory_, &data_, nullptr, Options(0, 0, 1));
  made_.push_back(op);
  const long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(op->Run(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
  EXPECT_EQ(Orx(op)->GetResults(), nullptr);
}

// ---- Results, records and dumps ---------------------------------------------------------------

KyrListPtrKyrOrxVoBResult* ResultsOf(const std::vector<std::vector<KyrCell*>>& findings) {
  auto* results = new KyrListPtrKyrOrxVoBResult;
  for (const auto& cells : findings) {
    auto* result = new KyrOrxVoBResult;
    result->options.intersectionBetweenCells = cells.size() == 2;
    result->options.nonManifoldCreation = cells.size() == 1;
    for (KyrCell* cell : cells) result->failureCells.Append(cell);
    results->Append(result);
  }
  return results;
}

// The results record round-trips the findings (a null cell is tag 0, read back as null); the
// validation compares the counts of results and reference results only.
TEST_F(KyrTopVoBOperatorTest, ResultsRecordAndValidation) {
  KyrTestBrep::Solid box = brep_.MakeClosedCube();
  KyrCell* face = CellOf(box.faces[0]);
  KyrCell* edge = CellOf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  KyrTopVoBOperatorImpl* op = Make(brep_.BodyItf(), Options(1, 0, 1));
  Orx(op)->SetResults(ResultsOf({{face, nullptr}, {edge}}));

  KyrOrxStream out;
  op->WriteOutput(out);
  KyrOrxStream in;
  StartReading(in, Bytes(out));
  KyrTopVoBOperatorImpl* other = Make(brep_.BodyItf(), Options(1, 0, 1));
  Orx(other)->ReadReferenceResults(in);
  const KyrListPtrKyrOrxVoBResult* read = Orx(other)->GetReferenceResults();
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->Size(), 2);
  EXPECT_EQ((*read)[1]->failureCells.Size(), 2);
  EXPECT_EQ((*read)[1]->failureCells[1], face);
  EXPECT_EQ((*read)[1]->failureCells[2], nullptr);
  EXPECT_TRUE((*read)[1]->options.intersectionBetweenCells);
  EXPECT_EQ((*read)[2]->failureCells[1], edge);
  EXPECT_TRUE((*read)[2]->options.nonManifoldCreation);

  struct Case {
    int results;
    int references;
    bool valid;
    const char* text;
  };
  for (const Case& c : {Case{2, 3, false, "ValidateTopOutput : Failed\n"},
                        Case{3, 2, true, "ValidateTopOutput : OK\n"},
                        Case{2, 2, true, "ValidateTopOutput : OK\n"}}) {
    KyrTopVoBOperatorImpl* check = Make(brep_.BodyItf(), Options(1, 0, 1));
    std::vector<std::vector<KyrCell*>> findings(c.references, std::vector<KyrCell*>{edge});
    Orx(check)->SetResults(ResultsOf(findings));
    KyrOrxStream refOut;
    check->WriteOutput(refOut);
    KyrOrxStream refIn;
    StartReading(refIn, Bytes(refOut));
    Orx(check)->ReadReferenceResults(refIn);
    Orx(check)->SetResults(
        ResultsOf(std::vector<std::vector<KyrCell*>>(c.results, std::vector<KyrCell*>{edge})));
    KyrOrxOutput::GetOut().ClearText();
    KyrOrxOutput sink;
    EXPECT_EQ(check->ValidateTopOutput(nullptr, sink), c.valid);
    EXPECT_EQ(Out(), c.text);
  }
  // Without reference the validation passes silently.
  KyrOrxOutput::GetOut().ClearText();
  KyrOrxOutput sink;
  EXPECT_TRUE(op->ValidateTopOutput(nullptr, sink));
  EXPECT_EQ(Out(), "");
}

// GetVoBResults appends copies the caller owns; the operator keeps its own.
TEST_F(KyrTopVoBOperatorTest, ResultsAreCopiedOut) {
  KyrTestBrep::Solid box = brep_.MakeClosedCube();
  KyrCell* face = CellOf(box.faces[0]);
  KyrTopVoBOperatorImpl* op = Make(brep_.BodyItf(), Options(1, 0, 0));
  Orx(op)->SetResults(ResultsOf({{face, nullptr}}));
  KyrListPtrKyrOrxVoBResult results;
  bool done = false;
  op->GetVoBResults(results, true, done);
  EXPECT_TRUE(done);
  ASSERT_EQ(results.Size(), 1);
  EXPECT_NE(results[1], (*Orx(op)->GetResults())[1]);
  EXPECT_EQ(results[1]->failureCells[1], face);
  EXPECT_EQ(op->GetBackgroundState(), 3);
  delete results[1];
}

// The input record carries the options, the journal and the number of input bodies; the
// loader rebuilds the operator on the recorded bodies.
TEST_F(KyrTopVoBOperatorTest, InputRecordReplaysTheCheck) {
  KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  creation_.ReportCreation({}, CellOf(cubes.faces[5]));
  KyrTopVoBOperatorImpl* op = Make(brep_.BodyItf(), Options(0, 1, 1));
  op->SetJournalForCreation(&creation_);
  KyrListPtrKyrBody inputs;
  inputs.Append(brep_.BodyItf());
  op->SetInputBodies(&inputs);

  KyrOrxStream out;
  KyrConstructionRecords::Begin(out);
  op->WriteInput(out);
  const std::vector<uint8_t> bytes = out.EndWrite();
  KyrExtOrxReplay replay;
  auto* loaded = dynamic_cast<KyrTopVoBOperatorImpl*>(
      KyrConstructionRecords::Load("TopVoBOperator", bytes, replay));
  ASSERT_NE(loaded, nullptr) << KyrOrxOutput::GetErr().GetText();
  made_.push_back(loaded);
  KyrTopVoBOperatorOrx* orx = Orx(loaded);
  ASSERT_NE(orx->GetCheckOptions(), nullptr);
  EXPECT_FALSE(orx->GetCheckOptions()->intersectionBetweenCells);
  EXPECT_TRUE(orx->GetCheckOptions()->geometricSelfIntersection);
  EXPECT_TRUE(orx->GetCheckOptions()->nonManifoldCreation);
  EXPECT_NE(orx->GetJournalForCreation(), nullptr);
  EXPECT_NE(orx->GetBodyToCheck(), nullptr);
  EXPECT_EQ(orx->GetInputBodies().Size(), 1);
}

// The output dump names the journal and the results; without findings it says so.
TEST_F(KyrTopVoBOperatorTest, DumpOutputListsTheFindings) {
  KyrTestBrep::Solid box = brep_.MakeClosedCube();
  KyrCell* face = CellOf(box.faces[0]);
  KyrTopVoBOperatorImpl* op = Make(brep_.BodyItf(), Options(1, 0, 0));
  {
    KyrOrxOutput out;
    op->DumpOutput(out);
    EXPECT_EQ(out.GetText(),
              "\n** VoB Operator **\n----Journal of Operator----\n\n----VoB Results----\n");
  }
  Orx(op)->SetResults(ResultsOf({{face, nullptr}}));
  KyrOrxOutput out;
  op->DumpOutput(out);
  EXPECT_NE(out.GetText().find("VoBTool has found 1"), std::string::npos);
  EXPECT_NE(out.GetText().find("Face :"), std::string::npos);

  KyrOrxOutput dump;
  op->Dump(dump);
  EXPECT_NE(dump.GetText().find("VoB Operator \n"), std::string::npos);
  EXPECT_NE(dump.GetText().find("  START_Nox;"), std::string::npos);
  EXPECT_NE(dump.GetText().find("KyrCreateTopVoBOperator"), std::string::npos);
  EXPECT_NE(dump.GetText().find("  END_Nox;\n}\n"), std::string::npos);
}

// ---- Attachment to an operation --------------------------------------------------------------

// An operation on the fixture's factory, with an extension of its own.
class PlainOperator : public KyrTopOperator {
 public:
  PlainOperator(KyrGeoFactory* factory, const KyrTopData& data)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, new KyrExtTopOperator(), "Plain") {}
};

class KyrVoBAttachTest : public KyrTopVoBOperatorTest {
 protected:
  void TearDown() override {
    operation_->Release();
    other_->Release();
    KyrTopVoBOperatorTest::TearDown();
  }
  PlainOperator* operation_ = new PlainOperator(&factory_, data_);
  KyrExtTopOperator& extension_ = *operation_->GetTopExtensible(true);
  PlainOperator* other_ = new PlainOperator(&factory_, data_);
};

// Without a tool and without force nothing is attached; forced, a tool with the three checks
// is set, the operator attached and its contact check handed to the toolbox.
TEST_F(KyrVoBAttachTest, BooleanOperatorAttachesTheCheck) {
  KyrTopologicalOperator toolbox(&factory_, &data_, nullptr, nullptr);
  EXPECT_FALSE(CreateVoBForBooleanOperator(&extension_, &toolbox, false));
  EXPECT_EQ(extension_.GetVoBOperator(), nullptr);
  EXPECT_EQ(toolbox.GetVoBContactCheck(), nullptr);

  EXPECT_TRUE(CreateVoBForBooleanOperator(&extension_, &toolbox, true));
  ASSERT_NE(extension_.GetVoBTool(), nullptr);
  EXPECT_TRUE(extension_.GetVoBTool()->options.intersectionBetweenCells);
  EXPECT_TRUE(extension_.GetVoBTool()->options.geometricSelfIntersection);
  EXPECT_TRUE(extension_.GetVoBTool()->options.nonManifoldCreation);
  auto* op = dynamic_cast<KyrTopVoBOperatorProItf*>(extension_.GetVoBOperator());
  ASSERT_NE(op, nullptr);
  EXPECT_NE(op->GetVoBContactCheck(), nullptr);
  EXPECT_EQ(toolbox.GetVoBContactCheck(), op->GetVoBContactCheck());
  const long before = KyrOrxnullHooks::Count();
  EXPECT_FALSE(CreateVoBForBooleanOperator(nullptr, &toolbox, true));
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
}

// The operation's extension answers the results of its check as copies, and a second check
// replaces (and releases) the first.
TEST_F(KyrVoBAttachTest, ExtensionHandsOutTheResultsOfItsCheck) {
  KyrTestBrep::Solid box = brep_.MakeClosedCube();
  KyrCell* face = CellOf(box.faces[0]);
  KyrListPtrKyrOrxVoBResult none;
  bool succeeded = true;
  extension_.GetVoBResults(none, true, succeeded);
  EXPECT_FALSE(succeeded);
  EXPECT_EQ(none.Size(), 0);

  ASSERT_TRUE(CreateVoBForBooleanOperator(&extension_, nullptr, true));
  auto* op = dynamic_cast<KyrTopVoBOperatorImpl*>(extension_.GetVoBOperator());
  ASSERT_NE(op, nullptr);
  op->GetOrx()->SetResults(ResultsOf({{face, nullptr}}));
  KyrListPtrKyrOrxVoBResult results;
  extension_.GetVoBResults(results, true, succeeded);
  EXPECT_TRUE(succeeded);
  ASSERT_EQ(results.Size(), 1);
  EXPECT_NE(results[1], (*op->GetOrx()->GetResults())[1]);
  EXPECT_EQ(results[1]->failureCells[1], face);
  delete results[1];

  ASSERT_TRUE(CreateVoBForBooleanOperator(&extension_, nullptr, true));
  EXPECT_NE(extension_.GetVoBOperator(), op);
  extension_.AllocateVoBOptionControl();
  ASSERT_NE(extension_.GetVoBOperatorOptionControl(), nullptr);
  EXPECT_EQ(extension_.GetVoBOperatorOptionControl()->GetWord(), 0u);
}

// The non-manifold warning needs a tool with the non-manifold check; without a tool it sets one.
TEST_F(KyrVoBAttachTest, NonManifoldWarningNeedsItsCheck) {
  brep_.MakeClosedCube();
  KyrListPtrKyrBody bodies;
  bodies.Append(brep_.BodyItf());
  EXPECT_TRUE(CreateVoBForNonManifoldWarning(&extension_, &bodies));
  ASSERT_NE(extension_.GetVoBTool(), nullptr);
  EXPECT_FALSE(extension_.GetVoBTool()->options.intersectionBetweenCells);
  EXPECT_TRUE(extension_.GetVoBTool()->options.nonManifoldCreation);
  auto* op = dynamic_cast<KyrTopVoBOperatorImpl*>(extension_.GetVoBOperator());
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->GetOrx()->GetInputBodies().Size(), 1);

  KyrExtTopOperator& other = *other_->GetTopExtensible(true);
  KyrOrxVoBTool collisionsOnly;
  collisionsOnly.options.intersectionBetweenCells = 1;
  other.SetVoBTool(&collisionsOnly);
  const long before = KyrOrxnullHooks::Count();
  EXPECT_FALSE(CreateVoBForNonManifoldWarning(&other, nullptr));
  EXPECT_EQ(other.GetVoBOperator(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
}

// The edges a replacement changed: the new edge of an edge pair; of two faces on one plane,
// the edges of the new face that only appeared (the top side replaced by two edges through
// (2, 5) gives those two); nothing for a face against itself, for faces on different surfaces,
// or for a face and an edge.
TEST_F(KyrTopVoBOperatorTest, ModifiedEdgesOfAReplacement) {
  const KyrMathPoint origin(0, 0, 0);
  const KyrMathVector x(1, 0, 0), y(0, 1, 0);
  KyrVqFace* old = brep_.MakeFace(origin, x, y, {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}});
  KyrVqFace* made = brep_.MakeFaceOnPlane(KyrTestBrep::PlaneOf(old), origin, x, y,
                                          {{{0, 0}, {4, 0}, {4, 4}, {2, 5}, {0, 4}}});
  KyrVqFace* tilted = brep_.MakeFace(origin, x, KyrMathVector(0, 0, 1),
                                     {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}});
  KyrCell* rising = CellOf(brep_.Edge(KyrMathPoint(4, 4, 0), KyrMathPoint(2, 5, 0)));
  KyrCell* falling = CellOf(brep_.Edge(KyrMathPoint(2, 5, 0), KyrMathPoint(0, 4, 0)));
  KyrCell* anEdge = CellOf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 0, 0)));
  KyrCell* otherEdge = CellOf(brep_.Edge(KyrMathPoint(4, 0, 0), KyrMathPoint(4, 4, 0)));
  struct Case {
    const char* what;
    KyrCell* oldCell;
    KyrCell* newCell;
    int count;  // edges added
    bool throughApex;
  };
  for (const Case& c : {Case{"EdgePair", anEdge, otherEdge, 1, false},
                        Case{"TopReplaced", CellOf(old), CellOf(made), 2, true},
                        Case{"SameFace", CellOf(old), CellOf(old), 0, false},
                        Case{"OtherSurface", CellOf(old), CellOf(tilted), 0, false},
                        Case{"FaceAndEdge", CellOf(old), anEdge, 0, false}}) {
    SCOPED_TRACE(c.what);
    KyrListPtrKyrIOrxObject olds, news;
    olds.Append(c.oldCell);
    news.Append(c.newCell);
    KyrCellHashTable edges(4);
    KyrTopVoBOperatorOrx::AddModifiedEdgesOfFacePair(&factory_, edges, olds, news);
    ASSERT_EQ(edges.Size(), c.count);
    for (int i = 0; i < edges.Size(); ++i) {
      KyrCell* edge = edges.Get(i);
      if (!c.throughApex) {
        EXPECT_EQ(edge, c.newCell);
        continue;
      }
      EXPECT_TRUE(edge == rising || edge == falling);
    }
  }
}

// The new face splits the old face's bottom edge at (1, 0) into two edges on the same p-curve
// and keeps its other sides: two edges appeared on that p-curve and one disappeared from it, so
// neither half counts as a changed edge.
TEST_F(KyrTopVoBOperatorTest, ModifiedEdgesOfAReplacement_SplitEdgeOnItsPCurve) {
  KyrTestSplitEdgeFace faces;
  ASSERT_NO_FATAL_FAILURE(faces.Make(factory_, brep_));
  KyrVqFace* old = faces.old;
  KyrVqFace* made = faces.made;

  KyrListPtrKyrIOrxObject olds, news;
  olds.Append(CellOf(old));
  news.Append(CellOf(made));
  KyrCellHashTable edges(4);
  KyrTopVoBOperatorOrx::AddModifiedEdgesOfFacePair(&factory_, edges, olds, news);
  EXPECT_EQ(edges.Size(), 0);
}

}  // namespace

namespace {

// An edge of one box recorded touching the face x = 1 of another (type 2, its two ends as points
// on the face): confirmed while both ends lie inside the face or on its boundary (the face's
// position codes: -1 inside, 2 on the boundary, 1 outside), not when one end lies beyond it.
TEST_F(KyrTopVoBOperatorTest, ContactOfAnEdgeOnAFaceByThePositionsOfItsEnds) {
  struct Case {
    const char* what;
    double y0, y1, z;  // the left box's edge at x = 1 runs from (y0, z) to (y1, z) of the face
    double offset;     // of both boxes along y, apart from the other cases
    bool confirmed;
  };
  for (const Case& c : {Case{"both inside", 0.25, 0.75, 0.25, 0.0, true},
                        Case{"first on the boundary, second inside", 0.0, 0.5, 0.5, 10.0, true},
                        Case{"first inside, second on the boundary", 0.5, 1.0, 0.5, 20.0, true},
                        Case{"second beyond the face", 0.5, 1.5, 0.5, 30.0, false}}) {
    SCOPED_TRACE(c.what);
    const double y0 = c.offset + c.y0, y1 = c.offset + c.y1;
    KyrTestBrep::Solid right =
        brep_.MakeClosedBox(KyrMathPoint(1, c.offset, 0), KyrMathPoint(2, c.offset + 1, 1));
    brep_.MakeClosedBox(KyrMathPoint(0, y0, c.z), KyrMathPoint(1, y1, 1));
    // On x = 1 of the right box.
    ExpectEdgeOnFaceContact(right.faces[4], KyrMathPoint(1, y0, c.z), KyrMathPoint(1, y1, c.z),
                            c.confirmed);
  }
  ::SetFactory(nullptr);
}

}  // namespace

namespace {

// An edge recorded touching a face that it bounds: both ends on the face's boundary, but the
// edge image bounds the face image, so the contact is no collision.
TEST_F(KyrTopVoBOperatorTest, ContactOfAnEdgeOnTheFaceItBounds_NotConfirmed) {
  KyrTestBrep::Solid box = brep_.MakeClosedBox(KyrMathPoint(1, 0, 0), KyrMathPoint(2, 1, 1));
  // On x = 1.
  ExpectEdgeOnFaceContact(box.faces[4], KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0), false);
  ::SetFactory(nullptr);
}

}  // namespace

namespace {

// Two input cubes and a result of two cubes sharing the face x = 1, the shared face made from a
// face of each input. With two input bodies an edge around the shared face is non-manifold only
// when it stems from both: an edge made from an edge of each input is reported, one made from
// an edge of one input only is not.
TEST_F(KyrTopVoBOperatorTest, NonManifoldEdgeOfTwoInputBodiesOnlyWhenItStemsFromBoth) {
  KyrGeoFactory factory;
  KyrTestBrep result(factory), inputA(factory), inputB(factory);
  KyrTestBrep::Solid cubes = result.MakeTwoCubes();
  KyrTestBrep::Solid a = inputA.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrTestBrep::Solid b = inputB.MakeClosedBox(KyrMathPoint(1, 0, 0), KyrMathPoint(2, 1, 1));
  const KyrMathPoint p(1, 0, 0), q(1, 1, 0), r(1, 1, 1);
  KyrOrxJournalList creation(configuration_);
  // The shared face from x = 1 of A and x = 1 (its first face x = 1) of B.
  KyrListPtrKyrIOrxObject both;
  both.Append(CellOf(a.faces[5]));
  both.Append(CellOf(b.faces[4]));
  KyrListPtrKyrIOrxObject shared;
  shared.Append(CellOf(cubes.faces[5]));
  creation.ReportUnspecModify(both, shared);
  // The edge p-q from an edge of each input; the edge q-r from A's only.
  KyrListPtrKyrIOrxObject fromBoth, fromA, edgePQ, edgeQR;
  fromBoth.Append(CellOf(inputA.Edge(p, q)));
  fromBoth.Append(CellOf(inputB.Edge(p, q)));
  fromA.Append(CellOf(inputA.Edge(q, r)));
  edgePQ.Append(CellOf(result.Edge(p, q)));
  edgeQR.Append(CellOf(result.Edge(q, r)));
  creation.ReportUnspecModify(fromBoth, edgePQ);
  creation.ReportUnspecModify(fromA, edgeQR);
  auto* op = static_cast<KyrTopVoBOperatorImpl*>(
      KyrCreateTopVoBOperator(&factory, &data_, result.BodyItf(), Options(0, 0, 1)));
  op->SetJournalForCreation(&creation);
  KyrListPtrKyrBody inputs;
  inputs.Append(inputA.BodyItf());
  inputs.Append(inputB.BodyItf());
  op->SetInputBodies(&inputs);
  KyrOrxOutput::GetOut().ClearText();
  EXPECT_EQ(op->Run(), 0);
  KyrListPtrKyrOrxVoBResult results;
  op->GetVoBResults(results);
  std::vector<KyrCell*> reported;
  for (KyrOrxVoBResult* found : results) {
    if (found->failureCells.Size() == 1) reported.push_back(found->failureCells[1]);
    delete found;
  }
  EXPECT_NE(std::find(reported.begin(), reported.end(), CellOf(result.Edge(p, q))),
            reported.end());
  EXPECT_EQ(std::find(reported.begin(), reported.end(), CellOf(result.Edge(q, r))),
            reported.end());
  op->Release();
}

}  // namespace
