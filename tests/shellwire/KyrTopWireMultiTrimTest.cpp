// The multi-trim of wires: its creation and refusals, the records of cutting points, the record
// of the operator read back by its loader, and the trim of a straight wire by two boxes with the
// choice of its pieces.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrCell.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrVqCell.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopWireMultiTrimOrx.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

class KyrTopWireMultiTrimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_->Release();  // the journal and the data hold theirs
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    ::SetFactory(nullptr);
  }

  // A wire of one straight edge from `from` to `to` in the body of `brep`.
  static KyrVqWire* Segment(KyrTestBrep& brep, const KyrMathPoint& from, const KyrMathPoint& to) {
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    wire->AddCellImpl(brep.Edge(from, to), 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }

  KyrTopWireMultiTrimOrx* Make(std::vector<KyrBody*> bodies, KyrBody* input = nullptr) {
    KyrListPtrKyrBody list;
    for (KyrBody* body : bodies) list.Append(body);
    return static_cast<KyrTopWireMultiTrimOrx*>(
        KyrCreateWireMultiTrim(&factory_, &data_, input, &list));
  }

  // The closed surface of the box [lo, hi] as the one shell of the body of `brep` (a surfacic
  // shell: a cutting body's first domain).
  static void BoxSkin(KyrTestBrep& brep, const KyrMathPoint& lo, const KyrMathPoint& hi) {
    const double dx = hi.GetX() - lo.GetX(), dy = hi.GetY() - lo.GetY(), dz = hi.GetZ() - lo.GetZ();
    const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    auto square = [](double a, double b) {
      return std::vector<std::vector<std::pair<double, double>>>{{{0, 0}, {a, 0}, {a, b}, {0, b}}};
    };
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    auto add = [&](const KyrMathPoint& origin, const KyrMathVector& u, const KyrMathVector& v,
                   double a, double b, short orientation) {
      shell->AddCellImpl(brep.MakeFace(origin, u, v, square(a, b), orientation), 1);
    };
    add(lo, x, y, dx, dy, -1);
    add(KyrMathPoint(lo.GetX(), lo.GetY(), hi.GetZ()), x, y, dx, dy, 1);
    add(lo, x, z, dx, dz, 1);
    add(KyrMathPoint(lo.GetX(), hi.GetY(), lo.GetZ()), x, z, dx, dz, -1);
    add(lo, y, z, dy, dz, -1);
    add(KyrMathPoint(hi.GetX(), lo.GetY(), lo.GetZ()), y, z, dy, dz, 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  }

  // The number of edge uses of the wires of `body`.
  static int CountWireEdges(KyrBody* body) {
    KyrVqBodyIterator it(KyrOrxTopologyImpl::GetImplementVqBody(body));
    int n = 0;
    while (KyrVqWire* wire = it.NextWire()) n += wire->GetNbCellUses();
    return n;
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep line_{factory_};
  KyrTestBrep other_{factory_};
  KyrTestBrep boxes_{factory_};
  KyrTestBrep nothing_{factory_};
};

// ---- Creation -------------------------------------------------------------------------------

// The creation refuses what it cannot trim: the engine internal error for missing arguments and
// for a body that holds something else than wires (or nothing), the operator error for a body of
// two wires.
TEST_F(KyrTopWireMultiTrimTest, Create_RefusesWhatItCannotTrim) {
  Segment(line_, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  boxes_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrListPtrKyrBody empty, one, withNull, withSolid, withEmptyBody;
  one.Append(line_.BodyItf());
  withNull.Append(line_.BodyItf());
  withNull.Append(nullptr);
  withSolid.Append(boxes_.BodyItf());
  withEmptyBody.Append(line_.BodyItf());
  withEmptyBody.Append(nothing_.BodyItf());
  struct Refusal {
    const char* what;
    KyrGeoFactory* factory;
    KyrTopData* data;
    KyrListPtrKyrBody* list;
  };
  for (const Refusal& r : {Refusal{"no factory", nullptr, &data_, &one},
                           Refusal{"no data", &factory_, nullptr, &one},
                           Refusal{"no list", &factory_, &data_, nullptr},
                           Refusal{"empty list", &factory_, &data_, &empty},
                           Refusal{"a null body", &factory_, &data_, &withNull},
                           Refusal{"a solid", &factory_, &data_, &withSolid},
                           Refusal{"a body without domain", &factory_, &data_, &withEmptyBody}}) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { KyrCreateWireMultiTrim(r.factory, r.data, nullptr, r.list); }),
              0x2000du);
  }
  Segment(line_, KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0));  // a second wire in the body
  try {
    KyrCreateWireMultiTrim(&factory_, &data_, nullptr, &one);
    ADD_FAILURE() << "a body of two wires was accepted";
  } catch (KyrTopOpInError& error) {
    EXPECT_EQ(error.GetMessageId(), "TopObInBoolImpossibleMultiTrim_ERR_4517");
    // Raised with the position of the creation that refused it.
    ASSERT_NE(error.GetSourceFile(), nullptr);
    EXPECT_NE(std::string(error.GetSourceFile()).find("KyrTopWireMultiTrim"), std::string::npos);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Cutting points --------------------------------------------------------------------------

// The records of cutting points: wire numbers out of range count none; records read back keep
// their order and leave out those without number or body; inconsistent lists are null reports.
TEST_F(KyrTopWireMultiTrimTest, CuttingPoints_RecordsPerWire) {
  Segment(line_, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  Segment(other_, KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0));
  KyrTopWireMultiTrimOrx* op = Make({line_.BodyItf(), other_.BodyItf()});
  ASSERT_EQ(op->GetNbWires(), 2);
  for (int wire : {0, 1, 2, 3}) EXPECT_EQ(op->GetNbCuttingPoints(wire), 0) << wire;

  KyrRawCollint numbers;
  KyrListPtrKyrBody points;
  numbers.Append(2);
  points.Append(boxes_.BodyItf());
  numbers.Append(0);  // no cutting body: kept, but not read back
  points.Append(boxes_.BodyItf());
  numbers.Append(1);
  points.Append(line_.BodyItf());
  op->AddCuttingPoints(2, &numbers, &points);
  EXPECT_EQ(op->GetNbCuttingPoints(1), 0);
  EXPECT_EQ(op->GetNbCuttingPoints(2), 3);

  KyrRawCollint readNumbers;
  KyrListPtrKyrBody readPoints;
  op->GetCuttingPoints(2, &readNumbers, &readPoints);
  ASSERT_EQ(readNumbers.Size(), 2);
  EXPECT_EQ(readNumbers[1], 2);
  EXPECT_EQ(readNumbers[2], 1);
  EXPECT_EQ(readPoints[1], boxes_.BodyItf());
  EXPECT_EQ(readPoints[2], line_.BodyItf());

  const long before = KyrOrxnullHooks::Count();
  op->AddCuttingPoints(3, &numbers, &points);  // no wire 3
  op->GetCuttingPoints(1, nullptr, &readPoints);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 2);
  EXPECT_EQ(op->GetNbCuttingPoints(2), 3);
  op->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// The result flags are not defined before the result is built.
TEST_F(KyrTopWireMultiTrimTest, ResultFlags_UndefinedBeforeTheResult) {
  Segment(line_, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrTopWireMultiTrimOrx* op = Make({line_.BodyItf()});
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { op->IsResultFlagA(); }), 0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { op->IsResultFlagB(); }), 0x2000du);
  op->Release();
}

// ---- Record ----------------------------------------------------------------------------------

// The record of the operator, with and without input body, read back by the loader of the
// replay into an operator over the same wires.
TEST_F(KyrTopWireMultiTrimTest, Record_ReadBackByTheLoader) {
  Segment(line_, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  Segment(other_, KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0));
  KyrBody* input = factory_.CreateBody(1, "");
  for (KyrBody* given : {static_cast<KyrBody*>(nullptr), input}) {
    SCOPED_TRACE(given ? "with input body" : "without input body");
    KyrTopWireMultiTrimOrx* op = Make({line_.BodyItf(), other_.BodyItf()}, given);
    op->RequireDefinitionOfInputAndOutputObjects();
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    op->WriteInput(out);
    const std::vector<uint8_t> bytes = out.EndWrite();
    op->Release();

    KyrOrxReplayLoader loader = KyrOrxReplayLoaders::Find("KyrTopologicalObjects", "TopWireMultiTrim");
    ASSERT_NE(loader, nullptr);
    KyrExtOrxReplay replay;
    KyrOrxStream in;
    in.BeginRead(bytes);
    KyrExtOrxReplay::SetStreamReplay(in, &replay);
    KyrOrxOperator* loaded = loader(in);
    KyrExtOrxReplay::SetStreamReplay(in, nullptr);
    auto* back = dynamic_cast<KyrTopWireMultiTrimOrx*>(loaded);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetNbWires(), 2);
    EXPECT_EQ(back->GetInputBody() != nullptr, given != nullptr);
    back->Release();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Run and pieces --------------------------------------------------------------------------

// One wire and no cutting body: the wire is one piece; a second run is refused.
TEST_F(KyrTopWireMultiTrimTest, Run_OneWireIsOnePieceAndRunsOnce) {
  Segment(line_, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrTopWireMultiTrimOrx* op = Make({line_.BodyItf()});
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  EXPECT_EQ(op->GetNbPieces(1), 1);
  EXPECT_NE(op->GetInputBody(), nullptr);  // made by the run
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { op->Run(); }), 0x2000du);
  op->Release();
}

struct TrimCase {
  const char* what;
  std::vector<int> selected;  // pieces chosen, from 1
  int kept;                   // pieces the choice keeps
};
void PrintTo(const TrimCase& c, std::ostream* os) { *os << c.what; }

class KyrTopWireMultiTrimBoxesTest : public KyrTopWireMultiTrimTest,
                                     public ::testing::WithParamInterface<TrimCase> {
 protected:
  // The wire along x at y = z = 0.5 from x = -1 to x = 4, cut by the surfaces of the boxes
  // [0, 1]^3 and [2, 3] x [0, 1]^2, run.
  KyrTopWireMultiTrimOrx* RunThroughTwoBoxes() {
    Segment(line_, KyrMathPoint(-1, 0.5, 0.5), KyrMathPoint(4, 0.5, 0.5));
    BoxSkin(boxes_, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    BoxSkin(second_, KyrMathPoint(2, 0, 0), KyrMathPoint(3, 1, 1));
    KyrTopWireMultiTrimOrx* op = Make({line_.BodyItf()});
    KyrListPtrKyrBody cutting;
    cutting.Append(boxes_.BodyItf());
    cutting.Append(second_.BodyItf());
    op->SetCuttingBodies(&cutting);
    EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
    return op;
  }
  KyrTestBrep second_{factory_};
};

// The wire is cut where it enters and leaves each box: five pieces, outside, inside, between,
// inside, outside. The chosen pieces are kept; one body per piece either way, whose cells the
// piece numbers find.
TEST_P(KyrTopWireMultiTrimBoxesTest, StraightWireByTwoBoxes_ChosenPiecesAreKept) {
  const TrimCase& c = GetParam();
  KyrTopWireMultiTrimOrx* op = RunThroughTwoBoxes();
  ASSERT_EQ(op->GetNbPieces(1), 5);
  for (int piece : c.selected) op->SelectPiece(piece, line_.BodyItf());
  KyrListPtrKyrBody pieces;
  op->GetPieces(line_.BodyItf(), pieces);
  ASSERT_EQ(pieces.Size(), 5);
  EXPECT_EQ(op->GetNbKeptPieces(1), c.kept);
  // Each piece body holds the edges of its piece.
  for (int k = 1; k <= pieces.Size(); ++k) {
    KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(pieces[k]);
    ASSERT_NE(body, nullptr);
    ASSERT_GE(body->GetNbDomains(), 1);
    KyrVqCell* cell = body->GetDomainImpl(1)->GetCellImpl(1);
    EXPECT_EQ(op->GetPieceNumber(dynamic_cast<KyrCell*>(cell->GetInterface()), line_.BodyItf()), k);
  }
  op->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopWireMultiTrimBoxesTest,
    ::testing::Values(TrimCase{"nothing_chosen", {}, 0},
                      TrimCase{"first_outside", {1}, 1},
                      TrimCase{"middle_between", {3}, 1},
                      TrimCase{"last_outside", {5}, 1},
                      TrimCase{"both_ends", {1, 5}, 2},
                      TrimCase{"every_piece", {1, 2, 3, 4, 5}, 5}),
    [](const ::testing::TestParamInfo<TrimCase>& info) { return std::string(info.param.what); });

// The queries after the run: a piece number beyond the last is refused with its three
// parameters; the contacts of a wire with itself are its cut points. The result of no chosen piece
// is the input body without edge, both flags set; with a chosen piece it is the input body holding
// that piece alone, the engine's result wire made of the model edge of the piece's edge curve.
TEST_F(KyrTopWireMultiTrimBoxesTest, StraightWireByTwoBoxes_QueriesAndResult) {
  for (bool choose : {false, true}) {
    SCOPED_TRACE(choose ? "a piece chosen" : "nothing chosen");
    KyrTestBrep line(factory_), boxes(factory_), second(factory_);
    Segment(line, KyrMathPoint(-1, 0.5, 0.5), KyrMathPoint(4, 0.5, 0.5));
    BoxSkin(boxes, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    BoxSkin(second, KyrMathPoint(2, 0, 0), KyrMathPoint(3, 1, 1));
    KyrTopWireMultiTrimOrx* op = Make({line.BodyItf()});
    KyrListPtrKyrBody cutting;
    cutting.Append(boxes.BodyItf());
    cutting.Append(second.BodyItf());
    op->SetCuttingBodies(&cutting);
    ASSERT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
    ASSERT_EQ(op->GetNbPieces(1), 5);
    // The four cut points of the wire lie on the wire itself.
    EXPECT_EQ(op->GetNbContactVertices(line.BodyItf(), line.BodyItf()), 4);
    try {
      op->SelectPiece(6, line.BodyItf());
      ADD_FAILURE() << "piece 6 of 5 was accepted";
    } catch (KyrTopOpInError& error) {
      EXPECT_EQ(error.GetMessageId(), "TopObInBoolImpossibleMultiTrim_ERR_4518");
      EXPECT_EQ(error.GetParameters(), (std::vector<std::string>{"1", "5", "6"}));
      EXPECT_EQ(error.GetDiagnosisCount(), 1);
    }
    if (choose) {
      op->SelectPiece(5, line.BodyItf());  // the last piece is accepted
      KyrBody* result = nullptr;
      EXPECT_EQ(OwedMemberMetBy([&] { result = op->GetResult(); }), "");
      ASSERT_NE(result, nullptr);
      EXPECT_EQ(result, static_cast<KyrBody*>(op->GetInputBody()->GetInterface()));
      // The result keeps the chosen piece alone: one wire of its one edge.
      KyrVqBody* made = KyrOrxTopologyImpl::GetImplementVqBody(result);
      ASSERT_NE(made, nullptr);
      ASSERT_EQ(made->GetNbDomains(), 1);
      EXPECT_EQ(CountWireEdges(result), 1);
      KyrVqCell* kept = made->GetDomainImpl(1)->GetCellImpl(1);
      ASSERT_NE(kept, nullptr);
      EXPECT_EQ(op->GetPieceNumber(dynamic_cast<KyrCell*>(kept->GetInterface()), line.BodyItf()),
                5);
    } else {
      KyrBody* result = op->GetResult();
      ASSERT_NE(result, nullptr);
      EXPECT_EQ(result, static_cast<KyrBody*>(op->GetInputBody()->GetInterface()));
      EXPECT_EQ(CountWireEdges(result), 0);
      EXPECT_TRUE(op->IsResultFlagA());
      EXPECT_TRUE(op->IsResultFlagB());
    }
    op->Release();
  }
}

// One result wire leaves both result flags TRUE, whatever status the engine gave it: the
// statuses are read only when more than one wire comes back.
TEST_F(KyrTopWireMultiTrimBoxesTest, OneResultWire_BothFlagsStayTrue) {
  KyrTopWireMultiTrimOrx* op = RunThroughTwoBoxes();
  ASSERT_EQ(op->GetNbPieces(1), 5);
  op->SelectPiece(3, line_.BodyItf());
  KyrBody* result = nullptr;
  ASSERT_EQ(OwedMemberMetBy([&] { result = op->GetResult(); }), "");
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(KyrOrxTopologyImpl::GetImplementVqBody(result)->GetNbDomains(), 1);
  EXPECT_TRUE(op->IsResultFlagA());
  EXPECT_TRUE(op->IsResultFlagB());
  op->Release();
}

// The transfer of the journal needs the journal the pieces prepare, both bodies and an empty
// journal to fill: anything else is the engine's internal error and leaves the journal as it
// was. The transfer itself fills the journal, which a second transfer then refuses.
TEST_F(KyrTopWireMultiTrimBoxesTest, ReportJournal_RefusesWithoutPiecesBodiesOrAnEmptyJournal) {
  KyrTopWireMultiTrimOrx* op = RunThroughTwoBoxes();
  ASSERT_EQ(op->GetNbPieces(1), 5);
  op->SelectPiece(3, line_.BodyItf());
  KyrOrxJournalList journal(configuration_);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              op->ReportJournal(line_.BodyItf(), line_.BodyItf(), journal);
            }),
            0x2000du)
      << "before the pieces prepared the operator's journal";
  KyrListPtrKyrBody pieces;
  op->GetPieces(line_.BodyItf(), pieces);
  KyrBody* result = nullptr;
  ASSERT_EQ(OwedMemberMetBy([&] { result = op->GetResult(); }), "");
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { op->ReportJournal(nullptr, result, journal); }),
            0x2000du)
      << "no input body";
  EXPECT_EQ(
      KyrTestModel::SubdCodeOf([&] { op->ReportJournal(line_.BodyItf(), nullptr, journal); }),
      0x2000du)
      << "no output body";
  EXPECT_EQ(journal.GetNumberOfChildren(), 0);
  ASSERT_EQ(OwedMemberMetBy([&] { op->ReportJournal(line_.BodyItf(), result, journal); }), "");
  const int filled = journal.GetNumberOfChildren();
  EXPECT_GT(filled, 0) << "the result's journal names what the trim made and removed";
  EXPECT_EQ(
      KyrTestModel::SubdCodeOf([&] { op->ReportJournal(line_.BodyItf(), result, journal); }),
      0x2000du)
      << "a journal already filled";
  EXPECT_EQ(journal.GetNumberOfChildren(), filled);
  op->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

struct CutPointCase {
  const char* what;
  KyrMathPoint from, to;  // the wire, against the box [0, 1]^3
  bool olderLevel;        // the run below the level that moves the records to the copy
  int pieces;
  int records;            // cutting points recorded for the wire after the run
  bool replaced;          // the wire was touched and replaced by its copy
};
void PrintTo(const CutPointCase& c, std::ostream* os) { *os << c.what; }

class KyrTopWireMultiTrimCutPointTest : public KyrTopWireMultiTrimTest,
                                        public ::testing::WithParamInterface<CutPointCase> {};

// A cutting point is recorded only for a cutting body that the wire meets at exactly one point:
// a wire that crosses the box meets it twice and records nothing. The wires here are modifiable,
// so the cuts leave them untouched: each keeps its place and its records, below the level that
// moves records to a copy as well.
TEST_P(KyrTopWireMultiTrimCutPointTest, OneBox_RecordsOnlyALonePoint) {
  const CutPointCase& c = GetParam();
  if (c.olderLevel) {
    configuration_->SetOrxLevel("Orx_Versionning_MultiTrimWV_Vertices",
                                KyrOrxVersionLevel_MultiTrimWV_Vertices - 1);
  }
  KyrVqWire* original = Segment(line_, c.from, c.to);
  BoxSkin(boxes_, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrTopWireMultiTrimOrx* op = Make({line_.BodyItf()});
  KyrListPtrKyrBody cutting;
  cutting.Append(boxes_.BodyItf());
  op->SetCuttingBodies(&cutting);
  ASSERT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  EXPECT_EQ(op->GetNbPieces(1), c.pieces);
  EXPECT_EQ(op->GetNbCuttingPoints(1), c.records);
  KyrVqWire* wire = op->GetWire(1);
  ASSERT_NE(wire, nullptr);
  EXPECT_EQ(wire != original, c.replaced);
  if (c.replaced) {
    KyrVqBody* input = op->GetInputBody();
    ASSERT_NE(input, nullptr);
    bool held = false;
    for (int k = 1; k <= input->GetNbDomains(); ++k) held = held || input->GetDomainImpl(k) == wire;
    EXPECT_TRUE(held) << "the copy is not a domain of the input body";
  }
  if (c.records == 1) {
    KyrRawCollint numbers;
    KyrListPtrKyrBody points;
    op->GetCuttingPoints(1, &numbers, &points);
    ASSERT_EQ(numbers.Size(), 1);
    EXPECT_EQ(numbers[1], 1);  // the first cutting body
    ASSERT_EQ(points.Size(), 1);
    EXPECT_NE(points[1], nullptr);
  }
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopWireMultiTrimCutPointTest,
    ::testing::Values(
        CutPointCase{"misses_the_box", {-1, 2, 0.5}, {2, 2, 0.5}, false, 1, 0, false},
        CutPointCase{"crosses_the_box", {-1, 0.5, 0.5}, {2, 0.5, 0.5}, false, 3, 0, false},
        CutPointCase{"ends_inside", {-1, 0.5, 0.5}, {0.5, 0.5, 0.5}, false, 2, 1, false},
        CutPointCase{"ends_inside_older_level", {-1, 0.5, 0.5}, {0.5, 0.5, 0.5}, true, 2, 1,
                     false}),
    [](const ::testing::TestParamInfo<CutPointCase>& info) {
      return std::string(info.param.what);
    });

}  // namespace
