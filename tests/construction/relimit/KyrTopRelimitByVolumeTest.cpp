// The relimitation of a body by a volume: options, the refusals of its creation and of its
// options, the relimitation of wires and vertex domains by a box with their journals, second runs
// that select another side from the one cut, the fast-run context, lumps and open shells, and the
// boundary cells where the relimited body meets the solid.

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrContextForFastRunExt.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxPool.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdTypes.h"
#include "KyrSubdWireLimits.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "construction/KyrTestWires.h"
#include "KyrTopData.h"
#include "KyrTopDomainGraph.h"
#include "KyrTopRelimitByVolumeContextForFastRun.h"
#include "KyrTopRelimitByVolumeImpl.h"
#include "KyrTopRelimitByVolumeOrx.h"
#include "KyrVertexInVolume.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

// The older paths of the relimitation that the rows below run: the journal before it migrates
// (from the factorised shells and volumes on), and the shells' path before those are factorised.
const int kBeforeMigrateJournal = KyrOrxVersionLevel_RelimitByVolume_MigrateJournal - 1;
const int kBeforeShellsVolumes = KyrOrxVersionLevel_RelimitByVolume_Facto_ShellsVolumes - 1;
// Older still, the shells relimited one by one against the solid, before their separation by
// disconnection and position; the rows stay below the has-intersection gate of the multi-volume
// intersection too, the last level under that separation which this path compares with.
const int kShellByShell = KyrOrxVersionLevel_MultiVolume_InterTopo_HasIntersection - 1;

class KyrTopRelimitByVolumeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_->Release();  // the journal and the data hold theirs
  }
  void TearDown() override { ForgetOwedMembersMet(); }

  KyrTopRelimitByVolumeImpl* Make(KyrBody* relimited, KyrBody* solid) {
    return static_cast<KyrTopRelimitByVolumeImpl*>(
        KyrCreateRelimitByVolume(&factory_, &data_, relimited, solid));
  }

  // A wire of one straight edge from `from` to `to` in the body of `brep`.
  static KyrVqWire* Segment(KyrTestBrep& brep, const KyrMathPoint& from, const KyrMathPoint& to) {
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    wire->AddCellImpl(brep.Edge(from, to), 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }

  // The number of edge uses of the wires of `body`.
  static int CountWireEdges(KyrBody* body) {
    KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body);
    KyrVqBodyIterator it(vq);
    int n = 0;
    while (KyrVqWire* wire = it.NextWire()) n += wire->GetNbCellUses();
    return n;
  }

  // A journal and the data over it, on a configuration of their own at `level` (0: the current
  // level).
  struct LevelData {
    explicit LevelData(int level) : configuration(MakeConfiguration(level)) {
      configuration->Release();  // the journal and the data hold theirs
    }
    static KyrSoftwareConfiguration* MakeConfiguration(int level) {
      return level > 0 ? new KyrSoftwareConfiguration(level) : new KyrSoftwareConfiguration();
    }
    KyrSoftwareConfiguration* configuration;
    KyrOrxJournalList journal{configuration};
    KyrTopData data{configuration, &journal};
  };

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep box_{factory_};
  KyrTestBrep line_{factory_};
};

// ---- Options ---------------------------------------------------------------------------------

struct SelectionCase {
  const char* what;
  bool boundary;  // computation of boundary on
  int type;
  bool accepted;
  bool boundaryWanted;  // after an accepted type
};
void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.what; }

class KyrTopRelimitByVolumeSelectionTest : public KyrTopRelimitByVolumeTest,
                                           public ::testing::WithParamInterface<SelectionCase> {};

// The accepted range of selection types is 0..7, widened to 0..15 by the computation of
// boundary; types 12 to 15 want the boundary cells; a refused type leaves the type as it was.
TEST_P(KyrTopRelimitByVolumeSelectionTest, SetSelectionType_RangeAndBoundaryWanted) {
  const SelectionCase& c = GetParam();
  box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  Segment(line_, KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3));
  KyrTopRelimitByVolumeImpl* op = Make(line_.BodyItf(), box_.BodyItf());
  op->SetComputationOfBoundary(c.boundary);
  op->SetSelectionType(3);
  if (c.accepted) {
    op->SetSelectionType(c.type);
    EXPECT_EQ(op->GetSelectionType(), c.type);
    EXPECT_EQ(op->Ext()->IsBoundaryWanted(), c.boundaryWanted);
  } else {
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { op->SetSelectionType(c.type); }), 0x2000du);
    EXPECT_EQ(op->GetSelectionType(), 3);
  }
  delete op;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopRelimitByVolumeSelectionTest,
    ::testing::Values(SelectionCase{"zero", false, 0, true, false},
                      SelectionCase{"seven", false, 7, true, false},
                      SelectionCase{"eight without boundary", false, 8, false, false},
                      SelectionCase{"negative", false, -1, false, false},
                      SelectionCase{"negative with boundary", true, -1, false, false},
                      SelectionCase{"eleven with boundary", true, 11, true, false},
                      SelectionCase{"twelve with boundary", true, 12, true, true},
                      SelectionCase{"fifteen with boundary", true, 15, true, true},
                      SelectionCase{"sixteen with boundary", true, 16, false, false}),
    [](const ::testing::TestParamInfo<SelectionCase>& info) {
      std::string name = info.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

// The defaults, the options that only store, and the bodies given back as the caller's public
// bodies.
TEST_F(KyrTopRelimitByVolumeTest, Options_DefaultsAndBodies) {
  box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  Segment(line_, KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3));
  KyrTopRelimitByVolumeImpl* op = Make(line_.BodyItf(), box_.BodyItf());
  KyrTopRelimitByVolumeOrx* ext = op->Ext();
  EXPECT_EQ(op->GetSelectionType(), 0);
  EXPECT_FALSE(op->GetCheckJournal());
  EXPECT_FALSE(ext->GetOneRunOnly());
  EXPECT_EQ(ext->GetJournalMode(), 0);
  EXPECT_EQ(ext->GetNbRuns(), 0);
  op->SetCheckJournal(true);
  op->SetJournalMode(5);
  op->SetOneRunOnly(true);
  EXPECT_TRUE(op->GetCheckJournal());
  EXPECT_EQ(ext->GetJournalMode(), 5);
  EXPECT_TRUE(ext->GetOneRunOnly());
  EXPECT_EQ(op->GetBodyToRelimit(), line_.BodyItf());
  EXPECT_EQ(op->GetSolidBody(), box_.BodyItf());
  op->SetSolidBody(nullptr);
  EXPECT_EQ(op->GetSolidBody(), nullptr);
  // Before any run there is no result, with or without a journal, and none is owed.
  KyrOrxJournalList* journal = &journal_;
  EXPECT_EQ(op->GetResult(journal), nullptr);
  EXPECT_EQ(op->GetResult(), nullptr);
  EXPECT_EQ(journal_.GetNumberOfChildren(), 0);
  delete op;
}

// The creation refuses a missing body and a solid that holds something else than lumps.
TEST_F(KyrTopRelimitByVolumeTest, Create_RefusesMissingBodiesAndASolidWithoutLumpsOnly) {
  box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  Segment(line_, KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3));
  const int objects = factory_.Size();
  for (auto [relimited, solid] : {std::pair{line_.BodyItf(), static_cast<KyrBody*>(nullptr)},
                                  std::pair{static_cast<KyrBody*>(nullptr), box_.BodyItf()},
                                  std::pair{box_.BodyItf(), line_.BodyItf()}}) {
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { Make(relimited, solid); }), 0x2000du);
  }
  // A solid with a lump and a wire.
  Segment(box_, KyrMathPoint(5, 5, 5), KyrMathPoint(6, 5, 5));
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { Make(line_.BodyItf(), box_.BodyItf()); }), 0x2000du);
  EXPECT_GE(factory_.Size(), objects);
}

// The option record reads back what it wrote; a type of 8 or more switches the computation of
// boundary on by itself; an inner version 1 carries no journal mode; the old records carry no
// inner version, a version 1 no one-run flag, and their type is not checked.
TEST_F(KyrTopRelimitByVolumeTest, OptionRecord_RoundTripsAndOlderForms) {
  box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  Segment(line_, KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3));
  KyrTopRelimitByVolumeImpl* writer = Make(line_.BodyItf(), box_.BodyItf());
  KyrTopRelimitByVolumeImpl* reader = Make(line_.BodyItf(), box_.BodyItf());
  auto roundTrip = [&](auto write, auto read) {
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    write(out);
    const std::vector<uint8_t> bytes = out.EndWrite();
    KyrOrxStream in;
    in.BeginRead(bytes);
    read(in);
  };
  writer->SetComputationOfBoundary(true);
  writer->SetSelectionType(9);
  writer->SetCheckJournal(true);
  writer->SetOneRunOnly(true);
  writer->SetJournalMode(1);
  roundTrip([&](KyrOrxStream& s) { writer->Ext()->WriteOptions(s); },
            [&](KyrOrxStream& s) { reader->Ext()->ReadOptions(s); });
  KyrTopRelimitByVolumeOrx* ext = reader->Ext();
  EXPECT_TRUE(ext->GetComputationOfBoundary());
  EXPECT_EQ(ext->GetSelectionType(), 9);
  EXPECT_FALSE(ext->IsBoundaryWanted());
  EXPECT_TRUE(ext->GetCheckJournal());
  EXPECT_TRUE(ext->GetOneRunOnly());
  EXPECT_EQ(ext->GetJournalMode(), 1);

  // Inner version 1: no journal mode; a bad inner version is reported and read on.
  for (short version : {1, 7}) {
    SCOPED_TRACE(version);
    KyrTopRelimitByVolumeImpl* fresh = Make(line_.BodyItf(), box_.BodyItf());
    KyrOrxnullHooks::Reset();
    roundTrip(
        [&](KyrOrxStream& s) {
          s.WriteShort(version);
          s.WriteBoolean(false);
          s.WriteLong(13);
          s.WriteBoolean(true);
          s.WriteLong(1);
        },
        [&](KyrOrxStream& s) { fresh->Ext()->ReadOptions(s); });
    EXPECT_EQ(KyrOrxnullHooks::Count(), version == 1 ? 0 : 1);
    EXPECT_EQ(fresh->GetSelectionType(), 13);
    EXPECT_TRUE(fresh->Ext()->IsBoundaryWanted());
    EXPECT_TRUE(fresh->Ext()->GetOneRunOnly());
    EXPECT_EQ(fresh->Ext()->GetJournalMode(), version == 1 ? 0 : 1);
    delete fresh;
  }
  // An out-of-range type is refused.
  KyrTopRelimitByVolumeImpl* refused = Make(line_.BodyItf(), box_.BodyItf());
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              roundTrip(
                  [&](KyrOrxStream& s) {
                    s.WriteShort(2);
                    s.WriteBoolean(false);
                    s.WriteLong(16);
                    s.WriteBoolean(false);
                    s.WriteLong(0);
                  },
                  [&](KyrOrxStream& s) { refused->Ext()->ReadOptions(s); });
            }),
            0x2000du);
  delete refused;

  // Old records: version 1 without the one-run flag, version 2 with it; no range check.
  for (int version : {1, 2}) {
    SCOPED_TRACE(version);
    KyrTopRelimitByVolumeImpl* old = Make(line_.BodyItf(), box_.BodyItf());
    roundTrip(
        [&](KyrOrxStream& s) {
          s.WriteBoolean(true);
          s.WriteLong(12);
          if (version >= 2) s.WriteBoolean(true);
        },
        [&](KyrOrxStream& s) { old->Ext()->ReadOldOptions(s, version); });
    EXPECT_EQ(old->GetSelectionType(), 12);
    EXPECT_FALSE(old->Ext()->IsBoundaryWanted());
    EXPECT_EQ(old->Ext()->GetOneRunOnly(), version >= 2);
    delete old;
  }
  delete writer;
  delete reader;
}

// ---- Wires and vertices ----------------------------------------------------------------------

struct WireCase {
  const char* what;
  KyrMathPoint from;
  KyrMathPoint to;
  std::vector<int> positions;  // of the pieces, in wire order
  int selection;
  int keptEdges;  // edges of the result's wires (0: no result)
  int wires;      // wires of the result
};
void PrintTo(const WireCase& c, std::ostream* os) { *os << c.what; }

class KyrTopRelimitByVolumeWireTest : public KyrTopRelimitByVolumeTest,
                                      public ::testing::WithParamInterface<WireCase> {};

// A wire of one edge against the box [0, 2]^3: its pieces take their positions, the pieces that
// the selection type keeps make the result's wires, the others are journalled deleted; a result
// without domain is removed and every cell of the body to relimit is journalled deleted.
TEST_P(KyrTopRelimitByVolumeWireTest, WireByABox_PiecesAndResult) {
  const WireCase& c = GetParam();
  box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  KyrVqWire* wire = Segment(line_, c.from, c.to);
  KyrVqEdge* edge = dynamic_cast<KyrVqEdge*>(wire->GetCellImpl(1));
  KyrTopRelimitByVolumeImpl* op = Make(line_.BodyItf(), box_.BodyItf());
  op->SetSelectionType(c.selection);
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  KyrTopRelimitByVolumeOrx* ext = op->Ext();
  const KyrSubdArrayWireLimitsP& pieces = ext->GetWireDomains();
  ASSERT_EQ(pieces.GetCount(), static_cast<int>(c.positions.size()));
  for (int i = 0; i < pieces.GetCount(); ++i) EXPECT_EQ(pieces[i]->GetPosition(), c.positions[i]);
  KyrOrxJournalList* run = ext->GetRunJournal();
  ASSERT_NE(run, nullptr);
  KyrOrxJournalList* journal = &journal_;
  KyrBody* result = op->GetResult(journal);
  if (c.keptEdges == 0) {
    EXPECT_EQ(result, nullptr);
    EXPECT_TRUE(run->IsDeleted(edge->GetInterface()));
  } else {
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(CountWireEdges(result), c.keptEdges);
    EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqBody(result)->GetNbDomains(), c.wires);
    // Every edge of the result is the input edge or comes from it; each wire, pieces joined
    // end to end included, runs the way the input does.
    KyrVqBodyIterator it(KyrOrxTopologyImpl::GetImplementVqBody(result));
    while (KyrVqWire* kept = it.NextWire()) {
      KyrVqVertex* start = kept->GetStartVertex();
      KyrVqVertex* end = kept->GetEndVertex();
      ASSERT_NE(start, nullptr);
      ASSERT_NE(end, nullptr);
      KyrMathPoint a;
      KyrMathPoint b;
      start->EstimateCenter(a);
      end->EstimateCenter(b);
      EXPECT_GT((b - a).Dot(c.to - c.from), 0);
      for (int i = 1; i <= kept->GetNbCellUses(); ++i) {
        KyrListPtrKyrIOrxObject firsts;
        KyrIOrxObject* cell = kept->GetCellImpl(i)->GetInterface();
        journal_.FindFirsts(cell, firsts);
        if (cell == edge->GetInterface()) continue;
        ASSERT_EQ(firsts.Size(), 1);
        EXPECT_EQ(firsts[1], edge->GetInterface());
      }
    }
  }
  delete op;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopRelimitByVolumeWireTest,
    ::testing::Values(
        WireCase{"piercing_inside", KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3), {1, -1}, 1, 1, 1},
        WireCase{
            "piercing_outside", KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3), {1, -1}, 2, 1, 1},
        WireCase{"piercing_both", KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3), {1, -1}, 3, 2, 1},
        WireCase{
            "through_inside", KyrMathPoint(1, 1, -1), KyrMathPoint(1, 1, 3), {-1, 1, -1}, 1, 1, 1},
        WireCase{
            "through_outside", KyrMathPoint(1, 1, -1), KyrMathPoint(1, 1, 3), {-1, 1, -1}, 2, 2, 2},
        WireCase{
            "through_both", KyrMathPoint(1, 1, -1), KyrMathPoint(1, 1, 3), {-1, 1, -1}, 3, 3, 1},
        WireCase{"apart_inside", KyrMathPoint(5, 5, 5), KyrMathPoint(6, 5, 5), {-1}, 1, 0, 0},
        WireCase{"inside_inside", KyrMathPoint(0.5, 1, 1), KyrMathPoint(1.5, 1, 1), {1}, 1, 1, 1},
        // Ending on the face z = 0: the wire is cut at its own end vertex and makes one piece.
        WireCase{"touching_inside", KyrMathPoint(1, 1, -1), KyrMathPoint(1, 1, 0), {-1}, 1, 0, 0},
        WireCase{"touching_outside", KyrMathPoint(1, 1, -1), KyrMathPoint(1, 1, 0), {-1}, 2, 1, 1},
        WireCase{"touching_both", KyrMathPoint(1, 1, -1), KyrMathPoint(1, 1, 0), {-1}, 3, 1, 1},
        // Entering through the edge x = y = 0 of the box, or through its corner at the origin:
        // the report of the cut shell couples the intersection vertices on that edge.
        WireCase{"through_a_box_edge_inside", KyrMathPoint(-1, -1, 1), KyrMathPoint(1, 1, 1),
                 {-1, 1}, 1, 1, 1},
        WireCase{"through_a_box_corner_inside", KyrMathPoint(-1, -1, -1), KyrMathPoint(1, 1, 1),
                 {-1, 1}, 1, 1, 1}),
    [](const ::testing::TestParamInfo<WireCase>& info) { return std::string(info.param.what); });

// Polylines against the box [0, 2]^3: a closed wire inside that never meets the boundary stays
// one piece inside and one wire, not joined with itself; three kept wires whose ends meet at one
// vertex are left as three.
struct PolylineCase {
  const char* what;
  std::vector<std::vector<KyrMathPoint>> wires;
  bool closed;
  int selection;
  int position;   // of every piece
  int keptEdges;  // edge uses of the result's wires (0: no result)
  int keptWires;  // wires of the result
};
void PrintTo(const PolylineCase& c, std::ostream* os) { *os << c.what; }

class KyrTopRelimitByVolumePolylineTest : public KyrTopRelimitByVolumeTest,
                                          public ::testing::WithParamInterface<PolylineCase> {};

TEST_P(KyrTopRelimitByVolumePolylineTest, PolylineByABox_PositionOfItsPieces) {
  const PolylineCase& c = GetParam();
  box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  KyrTestWires wires(factory_, line_.Body());
  for (const std::vector<KyrMathPoint>& points : c.wires) wires.Polyline(points, c.closed);
  KyrTopRelimitByVolumeImpl* op = Make(line_.BodyItf(), box_.BodyItf());
  op->SetSelectionType(c.selection);
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  const KyrSubdArrayWireLimitsP& pieces = op->Ext()->GetWireDomains();
  ASSERT_GE(pieces.GetCount(), static_cast<int>(c.wires.size()));
  if (c.position == KyrSubdPositionIn) {
    EXPECT_EQ(pieces.GetCount(), static_cast<int>(c.wires.size()));
  }
  for (int i = 0; i < pieces.GetCount(); ++i) EXPECT_EQ(pieces[i]->GetPosition(), c.position);
  KyrBody* result = op->GetResult();
  if (c.keptEdges == 0) {
    EXPECT_EQ(result, nullptr);
  } else {
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(CountWireEdges(result), c.keptEdges);
    EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqBody(result)->GetNbDomains(), c.keptWires);
  }
  delete op;
}

const std::vector<KyrMathPoint> kTriangle{KyrMathPoint(0.5, 0.5, 1), KyrMathPoint(1.5, 0.5, 1),
                                          KyrMathPoint(1, 1.5, 1)};

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopRelimitByVolumePolylineTest,
    ::testing::Values(
        PolylineCase{"closed_inside", {kTriangle}, true, 1, KyrSubdPositionIn, 3, 1},
        PolylineCase{"closed_inside_outside_kept", {kTriangle}, true, 2, KyrSubdPositionIn, 0, 0},
        PolylineCase{"three_ends_at_one_vertex",
                     {{KyrMathPoint(1, 1, 1), KyrMathPoint(0.5, 1, 1)},
                      {KyrMathPoint(1, 1, 1), KyrMathPoint(1.5, 1, 1)},
                      {KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1.5, 1)}},
                     false, 1, KyrSubdPositionIn, 3, 3}),
    [](const ::testing::TestParamInfo<PolylineCase>& info) {
      return std::string(info.param.what);
    });

// Wires laid on the face z = 0 of the box [0, 2]^3: the laid pieces are BOUNDARY without being
// positioned (a point on the face would be on the boundary of the volume), kept by the boundary
// bit (4) of the selection only; a piece that comes down onto the face from outside, or that runs
// in the face's plane outside it, is OUT.
struct LaidCase {
  const char* what;
  std::vector<KyrMathPoint> points;
  bool closed;
  std::vector<int> positions;  // of the pieces, in wire order
  int selection;
  int keptEdges;  // edge uses of the result's wires (0: no result)
};
void PrintTo(const LaidCase& c, std::ostream* os) { *os << c.what; }

class KyrTopRelimitByVolumeLaidWireTest : public KyrTopRelimitByVolumeTest,
                                          public ::testing::WithParamInterface<LaidCase> {};

TEST_P(KyrTopRelimitByVolumeLaidWireTest, WireOnAFace_BoundaryPieces) {
  const LaidCase& c = GetParam();
  box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  KyrTestWires wires(factory_, line_.Body());
  wires.Polyline(c.points, c.closed);
  KyrTopRelimitByVolumeImpl* op = Make(line_.BodyItf(), box_.BodyItf());
  op->SetSelectionType(c.selection);
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  const KyrSubdArrayWireLimitsP& pieces = op->Ext()->GetWireDomains();
  ASSERT_EQ(pieces.GetCount(), static_cast<int>(c.positions.size()));
  for (int i = 0; i < pieces.GetCount(); ++i) EXPECT_EQ(pieces[i]->GetPosition(), c.positions[i]);
  KyrBody* result = op->GetResult();
  if (c.keptEdges == 0) {
    EXPECT_EQ(result, nullptr);
  } else {
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(CountWireEdges(result), c.keptEdges);
    EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqBody(result)->GetNbDomains(), 1);
  }
  delete op;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopRelimitByVolumeLaidWireTest,
    ::testing::Values(
        LaidCase{"segment_boundary_kept",
                 {KyrMathPoint(0.5, 1, 0), KyrMathPoint(1.5, 1, 0)}, false, {3}, 4, 1},
        LaidCase{"segment_both_sides_removed",
                 {KyrMathPoint(0.5, 1, 0), KyrMathPoint(1.5, 1, 0)}, false, {3}, 3, 0},
        LaidCase{"triangle_boundary_kept",
                 {KyrMathPoint(0.5, 0.5, 0), KyrMathPoint(1.5, 0.5, 0), KyrMathPoint(1, 1.5, 0)},
                 true, {3}, 4, 3},
        LaidCase{"down_onto_the_face_outside",
                 {KyrMathPoint(1, 1, -1), KyrMathPoint(1, 1, 0), KyrMathPoint(1.5, 1, 0)}, false,
                 {-1, 3}, 2, 1},
        LaidCase{"down_onto_the_face_boundary",
                 {KyrMathPoint(1, 1, -1), KyrMathPoint(1, 1, 0), KyrMathPoint(1.5, 1, 0)}, false,
                 {-1, 3}, 4, 1},
        LaidCase{"along_a_box_edge_boundary_kept",
                 {KyrMathPoint(0, 0, 0.5), KyrMathPoint(0, 0, 1.5)}, false, {3}, 4, 1},
        // In the plane of the face z = 0, crossing the box edge x = z = 0 onto the face: cut
        // there, the stretch outside is OUT and goes with every selection but the outside one.
        LaidCase{"across_a_box_edge_onto_the_face_boundary",
                 {KyrMathPoint(-1, 1, 0), KyrMathPoint(1, 1, 0)}, false, {-1, 3}, 4, 1},
        LaidCase{"across_a_box_edge_onto_the_face_outside",
                 {KyrMathPoint(-1, 1, 0), KyrMathPoint(1, 1, 0)}, false, {-1, 3}, 2, 1},
        LaidCase{"across_a_box_edge_onto_the_face_inside",
                 {KyrMathPoint(-1, 1, 0), KyrMathPoint(1, 1, 0)}, false, {-1, 3}, 1, 0},
        LaidCase{"off_the_face_across_a_box_edge_outside",
                 {KyrMathPoint(1, 1, 0), KyrMathPoint(3, 1, 0)}, false, {3, -1}, 2, 1},
        LaidCase{"over_the_face_from_edge_to_edge_boundary",
                 {KyrMathPoint(-1, 1, 0), KyrMathPoint(3, 1, 0)}, false, {-1, 3, -1}, 4, 1},
        // A triangle in the plane of the face z = 0 across the box edge x = z = 0, from a corner
        // on the face: its corners on the face are no cuts, so the stretch on the face is one
        // piece and one wire; the closed wire's walk starts at the first cut, (0, 1, 0).
        LaidCase{"triangle_across_a_box_edge_boundary",
                 {KyrMathPoint(1, 0.5, 0), KyrMathPoint(0.5, 1.5, 0), KyrMathPoint(-0.5, 0.5, 0)},
                 true, {-1, 3}, 4, 3},
        LaidCase{"triangle_across_a_box_edge_inside_and_boundary",
                 {KyrMathPoint(1, 0.5, 0), KyrMathPoint(0.5, 1.5, 0), KyrMathPoint(-0.5, 0.5, 0)},
                 true, {-1, 3}, 5, 3},
        LaidCase{"triangle_across_a_box_edge_outside_and_boundary",
                 {KyrMathPoint(1, 0.5, 0), KyrMathPoint(0.5, 1.5, 0), KyrMathPoint(-0.5, 0.5, 0)},
                 true, {-1, 3}, 6, 5},
        // The same triangle from its corner off the face: the walk starts at (0, 0.5, 0).
        LaidCase{"triangle_across_a_box_edge_from_its_corner_off_the_face_inside_and_boundary",
                 {KyrMathPoint(-0.5, 0.5, 0), KyrMathPoint(1, 0.5, 0), KyrMathPoint(0.5, 1.5, 0)},
                 true, {3, -1}, 5, 3}),
    [](const ::testing::TestParamInfo<LaidCase>& info) { return std::string(info.param.what); });

// Cut once, select many times: a second run with the other side reuses the first run's pieces
// (the wire work body is the same), removes the first result that was not taken, and starts its
// journal with the first run's items.
TEST_F(KyrTopRelimitByVolumeTest, SecondRun_SelectsTheOtherSideWithoutCuttingAgain) {
  box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  KyrVqCell* input = Segment(line_, KyrMathPoint(1, 1, -1), KyrMathPoint(1, 1, 3))->GetCellImpl(1);
  KyrTopRelimitByVolumeImpl* op = Make(line_.BodyItf(), box_.BodyItf());
  KyrTopRelimitByVolumeOrx* ext = op->Ext();
  op->SetSelectionType(1);
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  KyrVqBody* work = ext->GetWireWorkBody();
  ASSERT_NE(work, nullptr);
  const int firstRunItems = ext->GetFirstRunJournal()->GetNumberOfChildren();
  EXPECT_GT(firstRunItems, 0);
  KyrVqBody* inside = ext->GetResultBody();
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(CountWireEdges(static_cast<KyrBody*>(inside->GetInterface())), 1);
  // Taken: the second run leaves it in the factory.
  op->SetSelectionType(2);
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  EXPECT_EQ(ext->GetNbRuns(), 2);
  EXPECT_EQ(ext->GetWireWorkBody(), work);
  EXPECT_EQ(inside->GetContainer(), &factory_);
  KyrBody* outside = op->GetResult();
  ASSERT_NE(outside, nullptr);
  EXPECT_EQ(CountWireEdges(outside), 2);
  // The run journal holds the first run's items: the outside pieces trace back to the input
  // edge, which only the first run's cut reported.
  KyrOrxJournalList* run = ext->GetRunJournal();
  ASSERT_NE(run, nullptr);
  EXPECT_GE(run->GetNumberOfChildren(), firstRunItems);
  KyrVqBodyIterator it(KyrOrxTopologyImpl::GetImplementVqBody(outside));
  int traced = 0;
  while (KyrVqWire* kept = it.NextWire()) {
    for (int i = 1; i <= kept->GetNbCellUses(); ++i) {
      KyrListPtrKyrIOrxObject firsts;
      run->FindFirsts(kept->GetCellImpl(i)->GetInterface(), firsts);
      traced += firsts.Size() == 1 && firsts[1] == input->GetInterface();
    }
  }
  EXPECT_EQ(traced, 2);
  // A third run whose result nobody takes: the next run removes it from the factory.
  op->SetSelectionType(3);
  op->Run();
  KyrVqBody* untaken = ext->GetRunJournal() ? ext->GetResultBody() : nullptr;
  ASSERT_NE(untaken, nullptr);
  untaken->AddRef();
  ext->SetOneRunOnly(false);
  // GetResultBody marked it taken; a run without taking: made by the fourth run.
  op->Run();
  KyrVqBody* fourth = nullptr;
  {
    KyrBody* body = nullptr;
    KyrOrxJournalList* journal = nullptr;
    ext->GetResultAndJournal(body, journal);
    fourth = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  }
  ASSERT_NE(fourth, nullptr);
  EXPECT_NE(fourth, untaken);
  untaken->Release();
  delete op;
}

// With one run only, the run's journal goes into the caller's journal and the first-run data
// are freed; a run after it has nothing left to build from.
TEST_F(KyrTopRelimitByVolumeTest, OneRunOnly_HandsTheJournalOverAndFreesTheFirstRun) {
  box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  Segment(line_, KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3));
  KyrTopRelimitByVolumeImpl* op = Make(line_.BodyItf(), box_.BodyItf());
  KyrTopRelimitByVolumeOrx* ext = op->Ext();
  op->SetSelectionType(2);
  op->SetOneRunOnly(true);
  const int objects = factory_.Size();
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  EXPECT_GT(journal_.GetNumberOfChildren(), 0);
  EXPECT_EQ(ext->GetFirstRunJournal(), nullptr);
  EXPECT_EQ(ext->GetWireWorkBody(), nullptr);
  EXPECT_EQ(ext->GetWireDomains().GetCount(), 0);
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(CountWireEdges(result), 1);
  // The work body left the factory; the result and the new cells stayed.
  EXPECT_GT(factory_.Size(), objects);
  // The body to relimit was never part of what the run removes.
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqBody(line_.BodyItf())->GetContainer(), &factory_);
  delete op;
}

// With one run only and no caller journal, nothing is handed over and the first-run data are
// freed all the same; the result is still there for the caller.
TEST_F(KyrTopRelimitByVolumeTest, OneRunOnly_WithoutCallerJournalFreesTheFirstRun) {
  box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  Segment(line_, KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3));
  KyrTopData data(configuration_, nullptr);
  auto* op = static_cast<KyrTopRelimitByVolumeImpl*>(
      KyrCreateRelimitByVolume(&factory_, &data, line_.BodyItf(), box_.BodyItf()));
  KyrTopRelimitByVolumeOrx* ext = op->Ext();
  op->SetSelectionType(1);
  op->SetOneRunOnly(true);
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  EXPECT_EQ(data.GetJournal(), nullptr);
  EXPECT_EQ(journal_.GetNumberOfChildren(), 0);
  EXPECT_EQ(ext->GetFirstRunJournal(), nullptr);
  EXPECT_EQ(ext->GetWireWorkBody(), nullptr);
  EXPECT_EQ(ext->GetWireDomains().GetCount(), 0);
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(CountWireEdges(result), 1);
  delete op;
}

struct VertexCase {
  const char* what;
  KyrMathPoint at;
  int position;
  int selection;
  bool kept;
};
void PrintTo(const VertexCase& c, std::ostream* os) { *os << c.what; }

class KyrTopRelimitByVolumeVertexTest : public KyrTopRelimitByVolumeTest,
                                        public ::testing::WithParamInterface<VertexCase> {};

// A vertex domain takes the position of its point against the solid's volumes; the keep rule of
// the selection type decides whether it goes into the result or is journalled deleted.
TEST_P(KyrTopRelimitByVolumeVertexTest, VertexByABox_PositionAndKeepRule) {
  const VertexCase& c = GetParam();
  box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  KyrTestBrep other(factory_);
  other.MakeClosedBox(KyrMathPoint(4, 0, 0), KyrMathPoint(6, 2, 2));
  // The second box is a second lump of the solid.
  {
    KyrVqBody* solid = box_.Body();
    KyrVqBody* second = other.Body();
    KyrDomain* lump = second->GetDomain(1);
    lump->AddRef();
    second->RemoveDomainImpl(second->GetDomainImpl(1), 0);
    solid->AddDomain(lump, 3);
    lump->Release();
  }
  KyrTestWires points(factory_, line_.Body());
  KyrVqVertex* vertex = points.Vertex(c.at);
  KyrVertexInVolume* domain = line_.Body()->CreateVertexInVolume();
  line_.Body()->AddDomain(domain, 3);
  KyrOrxTopologyImpl::GetImplementVqDomain(domain)->AddCell(
      static_cast<KyrCell*>(vertex->GetInterface()), 1);
  KyrTopRelimitByVolumeImpl* op = Make(line_.BodyItf(), box_.BodyItf());
  op->SetSelectionType(c.selection);
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  KyrTopRelimitByVolumeOrx* ext = op->Ext();
  ASSERT_EQ(ext->GetVertexPositions().GetCount(), 1);
  EXPECT_EQ(ext->GetVertexPositions()[0], c.position);
  KyrBody* result = op->GetResult();
  if (c.kept) {
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqBody(result)->GetNbDomains(), 1);
  } else {
    EXPECT_EQ(result, nullptr);
    EXPECT_TRUE(ext->GetRunJournal()->IsDeleted(vertex->GetInterface()));
  }
  delete op;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopRelimitByVolumeVertexTest,
    ::testing::Values(VertexCase{"inside_type2", KyrMathPoint(1, 1, 1), 1, 2, false},
                      VertexCase{"inside_type3", KyrMathPoint(1, 1, 1), 1, 3, true},
                      VertexCase{"outside_type2", KyrMathPoint(3, 1, 1), -1, 2, true},
                      VertexCase{"on_the_boundary_type4", KyrMathPoint(2, 1, 1), 3, 4, true},
                      VertexCase{"on_the_boundary_type3", KyrMathPoint(2, 1, 1), 3, 3, false},
                      VertexCase{"in_the_second_lump", KyrMathPoint(5, 1, 1), 1, 1, true}),
    [](const ::testing::TestParamInfo<VertexCase>& info) { return std::string(info.param.what); });

// A body that mixes a wire and a vertex domain is split into two new parts, which the end of a
// one-run-only run removes from the factory; each part is relimited on its own.
TEST_F(KyrTopRelimitByVolumeTest, MixedBody_SplitIntoPartsThatTheRunRemoves) {
  box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  Segment(line_, KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3));
  KyrTestWires points(factory_, line_.Body());
  KyrVqVertex* vertex = points.Vertex(KyrMathPoint(1, 1, 0.5));
  KyrVertexInVolume* domain = line_.Body()->CreateVertexInVolume();
  line_.Body()->AddDomain(domain, 3);
  KyrOrxTopologyImpl::GetImplementVqDomain(domain)->AddCell(
      static_cast<KyrCell*>(vertex->GetInterface()), 1);
  KyrTopRelimitByVolumeImpl* op = Make(line_.BodyItf(), box_.BodyItf());
  KyrTopRelimitByVolumeOrx* ext = op->Ext();
  op->SetSelectionType(1);
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  KyrVqBody* wires = ext->GetPartWires();
  KyrVqBody* vertices = ext->GetPartVertices();
  ASSERT_NE(wires, nullptr);
  ASSERT_NE(vertices, nullptr);
  EXPECT_NE(wires, line_.Body());
  EXPECT_NE(vertices, line_.Body());
  EXPECT_EQ(ext->GetPart3D(), nullptr);
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqBody(result)->GetNbDomains(), 2);
  wires->AddRef();
  vertices->AddRef();
  ext->CleanRunData();
  EXPECT_EQ(wires->GetContainer(), nullptr);
  EXPECT_EQ(vertices->GetContainer(), nullptr);
  EXPECT_EQ(line_.Body()->GetContainer(), &factory_);
  wires->Release();
  vertices->Release();
  delete op;
}

// ---- Fast run --------------------------------------------------------------------------------

// The current context of a fresh operator is none; the relimitation's own context is made on the
// first call and given again by the next, with a reference for each caller. Its forbidden
// options: a type other than 1 or 2, then any second run.
TEST_F(KyrTopRelimitByVolumeTest, FastRunContext_MadeOnceAndItsForbiddenOptions) {
  box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  Segment(line_, KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3));
  KyrTopRelimitByVolumeImpl* op = Make(line_.BodyItf(), box_.BodyItf());
  EXPECT_EQ(op->GetTopRelimitByVolumeContextForFastRun(true), nullptr);
  KyrTopRelimitByVolumeContextForFastRun* first = op->GetTopRelimitByVolumeContextForFastRun(false);
  ASSERT_NE(first, nullptr);
  KyrTopRelimitByVolumeContextForFastRun* again = op->GetTopRelimitByVolumeContextForFastRun(false);
  EXPECT_EQ(again, first);
  EXPECT_EQ(op->GetTopRelimitByVolumeContextForFastRun(true), first);
  EXPECT_EQ(first->GetRefCount(), 4u);  // the operator's and three callers'
  EXPECT_EQ(std::string(first->GetType().CastToCharPtr()), "TopRelimitByVolumeContextForFastRun");
  KyrContextForFastRunExt* ext = first->GetExtensible();
  ASSERT_NE(ext, nullptr);
  op->SetSelectionType(3);
  EXPECT_EQ(ext->CheckForbiddenOptions(), 0);
  EXPECT_EQ(ext->GetStatus(), KyrFastRunImpossible);
  EXPECT_NE(std::string(ext->GetInfoOnFastRunImpossible().CastToCharPtr())
                .find("SelectionType is not compatible"),
            std::string::npos);
  op->SetSelectionType(1);
  EXPECT_EQ(ext->CheckForbiddenOptions(), 1);
  // The run refuses the fast run (no old journal): the context saves no test data (no trace
  // asks for it), stays out of the session, and the relimitation runs in full.
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  EXPECT_NE(
      std::string(ext->GetInfoOnFastRunImpossible().CastToCharPtr()).find("OldJournal is NULL"),
      std::string::npos);
  for (int i = 0; i < 3; ++i) first->Release();
  delete op;
}

// The engine's hooks of the relimitation's context outside the engine's subdivision: the
// substitutions before the shell disconnection and the skins marked after it go to the fast-run
// context's own steps, which find no operation multi-volumes or old-run tables and raise the
// engine's internal error; the context's intersection of two faces needs the faces. The test code
// is written only when the context holds two old and two new inputs.
TEST_F(KyrTopRelimitByVolumeTest, FastRunContext_EngineHooksGoToTheContextSteps) {
  box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  Segment(line_, KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3));
  KyrTopRelimitByVolumeImpl* op = Make(line_.BodyItf(), box_.BodyItf());
  KyrTopRelimitByVolumeContextForFastRun* context =
      op->GetTopRelimitByVolumeContextForFastRun(false);
  ASSERT_NE(context, nullptr);
  KyrContextForFastRunExt* ext = context->GetExtensible();
  auto* subd = dynamic_cast<KyrSubdContextForFastRunExt*>(ext);
  ASSERT_NE(subd, nullptr);
  EXPECT_TRUE(subd->GetEdgeJournaling()) << "its substitutions keep an edge journal";
  KyrOrxJournalList journal(configuration_);
  EXPECT_TRUE(EndsInTheEngineInternalError([&] { subd->ToDoBeforeShellDisconnection(&journal); }));
  EXPECT_TRUE(EndsInTheEngineInternalError([&] { subd->ToDoAfterShellDisconnection(); }));
  // After the smart duplication the relimitation has nothing left to do: the generic context's
  // internal error is not reached.
  EXPECT_EQ(RunStopOf([&] { subd->ToDoAfterSmartDuplication(nullptr); }), "");
  EXPECT_EQ(
      OwedMemberMetBy([&] {
        KyrTestModel::SubdCodeOf([&] { subd->ComputeOneIntersection(nullptr, nullptr, nullptr); });
      }),
      "");
  const std::string folder = ::testing::TempDir() + "relimit_nox";
  EXPECT_EQ(RunStopOf([&] { subd->SaveForNox(KyrString((folder + "+case").c_str())); }), "");
  EXPECT_FALSE(std::ifstream(folder + "\\FastRun_CodeForNox1.cpp").good()) << "no inputs: nothing";
  context->Release();
  delete op;
}

// A second run whose old inputs are the same open shell and box and whose old journal is given:
// the prerequisites hold, the new inputs are put in the order of the old ones and their
// persistence is computed without refusing the fast run.
TEST_F(KyrTopRelimitByVolumeTest, FastRunPreparation_InputsOrderedAndAnalysed) {
  box_.MakeClosedBox(KyrMathPoint(0.5, -1, -1), KyrMathPoint(2, 2, 2));
  KyrTestBrep shell(factory_);
  shell.MakeOpenShell();
  KyrTopRelimitByVolumeImpl* op = Make(shell.BodyItf(), box_.BodyItf());
  op->SetSelectionType(1);
  KyrTopRelimitByVolumeContextForFastRun* context =
      op->GetTopRelimitByVolumeContextForFastRun(false);
  ASSERT_NE(context, nullptr);
  KyrContextForFastRunExt* ext = context->GetExtensible();
  KyrOrxJournalList old(configuration_);
  ext->AddInput(shell.BodyItf(), shell.BodyItf());
  ext->AddInput(box_.BodyItf(), box_.BodyItf());
  ext->SetOldResult(box_.BodyItf(), &old, 1);
  EXPECT_EQ(RunStopOf([&] { op->Ext()->PrepareOrExecuteFastRun(); }), "");
  EXPECT_NE(ext->GetStatus(), KyrFastRunImpossible)
      << ext->GetInfoOnFastRunImpossible().CastToCharPtr();
  ASSERT_EQ(ext->GetNewInputList().Size(), 2);
  EXPECT_EQ(ext->GetNewInputList()[1], shell.BodyItf()) << "the relimited body stays first";
  context->Release();
  delete op;
}

// The refusals of the preparation, each with its text: a configuration older than the face
// order, a first new input that holds a lump (the inputs given solid first: the check of the
// first input comes before any reordering), and a fast run asked of an operator that has run.
struct FastRunRefusalCase {
  const char* what;
  int level;          // 0: the current level
  bool solidFirst;    // the new and old inputs given solid first
  bool runFirst;      // the operator runs once before
  const char* text;   // of the refusal
};
void PrintTo(const FastRunRefusalCase& c, std::ostream* os) { *os << c.what; }

class KyrTopRelimitByVolumeFastRunRefusalTest
    : public KyrTopRelimitByVolumeTest,
      public ::testing::WithParamInterface<FastRunRefusalCase> {};

TEST_P(KyrTopRelimitByVolumeFastRunRefusalTest, Preparation_RefusedWithItsText) {
  const FastRunRefusalCase& c = GetParam();
  box_.MakeClosedBox(KyrMathPoint(0.5, -1, -1), KyrMathPoint(2, 2, 2));
  KyrTestBrep shell(factory_);
  shell.MakeOpenShell();
  KyrSoftwareConfiguration* configuration =
      c.level ? new KyrSoftwareConfiguration(c.level) : nullptr;
  KyrTopData data(configuration ? configuration : configuration_, nullptr);
  if (configuration) configuration->Release();
  auto* op = static_cast<KyrTopRelimitByVolumeImpl*>(
      KyrCreateRelimitByVolume(&factory_, &data, shell.BodyItf(), box_.BodyItf()));
  op->SetSelectionType(1);
  KyrTopRelimitByVolumeContextForFastRun* context =
      op->GetTopRelimitByVolumeContextForFastRun(false);
  ASSERT_NE(context, nullptr);
  KyrContextForFastRunExt* ext = context->GetExtensible();
  if (c.runFirst) {
    EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
    EXPECT_EQ(ext->CheckForbiddenOptions(), 0);
  } else {
    KyrOrxJournalList old(configuration_);
    KyrBody* first = c.solidFirst ? box_.BodyItf() : shell.BodyItf();
    KyrBody* second = c.solidFirst ? shell.BodyItf() : box_.BodyItf();
    ext->AddInput(first, first);
    ext->AddInput(second, second);
    ext->SetOldResult(box_.BodyItf(), &old, 1);
    EXPECT_EQ(RunStopOf([&] { op->Ext()->PrepareOrExecuteFastRun(); }), "");
  }
  EXPECT_EQ(ext->GetStatus(), KyrFastRunImpossible);
  EXPECT_NE(std::string(ext->GetInfoOnFastRunImpossible().CastToCharPtr()).find(c.text),
            std::string::npos)
      << ext->GetInfoOnFastRunImpossible().CastToCharPtr();
  context->Release();
  delete op;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopRelimitByVolumeFastRunRefusalTest,
    ::testing::Values(
        FastRunRefusalCase{"older_than_the_face_order", KyrOrxVersionLevel_RelByVol_FaceOrder - 1,
                           false, false, " Necessary prerequisites not activated (Versioning) "},
        FastRunRefusalCase{"solid_first", 0, true, false, " First new input is not a 2D body "},
        FastRunRefusalCase{"second_run", 0, false, true,
                           " RelimitByVolume Fast Run forbidden for multiple run. "}),
    [](const ::testing::TestParamInfo<FastRunRefusalCase>& info) {
      return std::string(info.param.what);
    });

// ---- Lumps -----------------------------------------------------------------------------------

// A box relimited by a box that overlaps it, for each selection type: the first run intersects
// the lumps, disconnects them in 3D and keeps the volumes the type selects, each piece once (a
// kept volume's faces are not kept a second time as a skin); a type that selects no volume of
// these boxes leaves no result. The types with bit 8 (the computation of boundary on) run the
// subdivision as the compatible operation and keep the same volumes, the inside one closed by the
// solid's face; with bit 4 besides, the boundary cells come as a wire where no kept face bounds
// them.
struct LumpCase {
  const char* what;
  int selection;
  bool result;
  KyrTestSolid solid;
};
void PrintTo(const LumpCase& c, std::ostream* os) { *os << c.what; }
class KyrTopRelimitByVolumeLumpTest : public KyrTopRelimitByVolumeTest,
                                      public ::testing::WithParamInterface<LumpCase> {
 protected:
  // The box [0, 2]^3 relimits the box [1, 3] x [0.5, 1.5]^2.
  KyrTopRelimitByVolumeImpl* MakeBoxes(KyrTestBrep& other) {
    box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    other.MakeClosedBox(KyrMathPoint(1, 0.5, 0.5), KyrMathPoint(3, 1.5, 1.5));
    KyrTopRelimitByVolumeImpl* op = Make(other.BodyItf(), box_.BodyItf());
    if (GetParam().selection >= 8) op->SetComputationOfBoundary(true);
    return op;
  }
};

constexpr KyrTestSolid kInner{{8, 12, 6, 1}, 1, 1.0, {1, 0.5, 0.5}, {2, 1.5, 1.5}};
constexpr KyrTestSolid kOuter{{8, 12, 6, 1}, 1, 1.0, {2, 0.5, 0.5}, {3, 1.5, 1.5}};
constexpr KyrTestSolid kBoth{{12, 20, 11, 2}, 1, 2.0, {1, 0.5, 0.5}, {3, 1.5, 1.5}};
// The square where the relimited box's faces y, z = 0.5, 1.5 cross the solid's face x = 2.
constexpr KyrTestSolid kCut{{4, 4, 0, 0}, 0, 0.0, {2, 0.5, 0.5}, {2, 1.5, 1.5}};

TEST_P(KyrTopRelimitByVolumeLumpTest, BoxByABox_Result) {
  const LumpCase& c = GetParam();
  KyrTestBrep other(factory_);
  KyrTopRelimitByVolumeImpl* op = MakeBoxes(other);
  op->SetSelectionType(c.selection);
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  EXPECT_EQ(op->Ext()->GetNbRuns(), 1);
  KyrBody* result = op->GetResult();
  ASSERT_EQ(result != nullptr, c.result);
  if (result)
    KyrTestExpectSolid(KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(result)), c.solid);
  EXPECT_EQ(other.Body()->GetContainer(), &factory_);
  EXPECT_EQ(box_.Body()->GetContainer(), &factory_);
  delete op;
}

// The composite shells the 3D disconnection builds on the result volumes, their components and
// the one-face skins they share are the run's: they go with the operator whatever the type
// kept, while the result the caller took stays whole.
TEST_P(KyrTopRelimitByVolumeLumpTest, BoxByABox_TheRunsCompositesGoWithTheOperator) {
  const LumpCase& c = GetParam();
  const char* const pools[] = {"KyrSubdCompositeShell", "KyrSubdComponentShell",
                               "KyrSubdCompositeVolume", "KyrSubdIntersectionSkin"};
  std::vector<long> before;
  for (const char* pool : pools) before.push_back(KyrOrxPoolStats::Live(pool));
  KyrTestBrep other(factory_);
  KyrTopRelimitByVolumeImpl* op = MakeBoxes(other);
  op->SetSelectionType(c.selection);
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  KyrBody* result = op->GetResult();
  delete op;
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(KyrOrxPoolStats::Live(pools[i]), before[i]) << pools[i];
  ASSERT_EQ(result != nullptr, c.result);
  if (result)
    KyrTestExpectSolid(KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(result)), c.solid);
}

INSTANTIATE_TEST_SUITE_P(
    SelectionTypes, KyrTopRelimitByVolumeLumpTest,
    ::testing::Values(
        LumpCase{"None", 0, false, {}}, LumpCase{"Boundary", 4, false, {}},
        LumpCase{"Inside", 1, true, kInner}, LumpCase{"Outside", 2, true, kOuter},
        LumpCase{"Both", 3, true, kBoth}, LumpCase{"InsideClosed", 5, true, kInner},
        LumpCase{"OutsideClosed", 6, true, kOuter}, LumpCase{"BothClosed", 7, true, kBoth},
        LumpCase{"NoneCompatible", 8, false, {}}, LumpCase{"InsideCompatible", 9, true, kInner},
        LumpCase{"OutsideCompatible", 10, true, kOuter},
        LumpCase{"BothCompatible", 11, true, kBoth}, LumpCase{"BoundaryCells", 12, true, kCut},
        LumpCase{"InsideWithBoundaryCells", 13, true, kInner},
        LumpCase{"OutsideWithBoundaryCells", 14, true, kOuter},
        LumpCase{"BothWithBoundaryCells", 15, true, kBoth}),
    [](const ::testing::TestParamInfo<LumpCase>& info) { return std::string(info.param.what); });

// A second run with the other side selects from the first run's cut without cutting again; the
// first result, which the caller took, stays as it was, beside the second.
TEST_F(KyrTopRelimitByVolumeTest, BoxByABox_SecondRunTakesTheOtherSide) {
  box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  KyrTestBrep other(factory_);
  other.MakeClosedBox(KyrMathPoint(1, 0.5, 0.5), KyrMathPoint(3, 1.5, 1.5));
  KyrTopRelimitByVolumeImpl* op = Make(other.BodyItf(), box_.BodyItf());
  op->SetSelectionType(1);
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  KyrBody* first = op->GetResult();
  ASSERT_NE(first, nullptr);
  KyrTestExpectSolid(KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(first)), kInner);
  const int bodies = KyrTestBodiesIn(factory_);
  op->SetSelectionType(2);
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  EXPECT_EQ(op->Ext()->GetNbRuns(), 2);
  KyrBody* second = op->GetResult();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  KyrTestExpectSolid(KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(second)), kOuter);
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 1);
  KyrTestExpectSolid(KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(first)), kInner);
  delete op;
}

// With the journal check on, the run checks the journal it keeps and still hands it over: the
// check works on a copy, so the journal is deleted once, with the operator (the check used to
// take the run's own journal and delete it a second time).
TEST_F(KyrTopRelimitByVolumeTest, JournalCheck_LeavesTheRunItsJournal) {
  box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  KyrTestBrep other(factory_);
  other.MakeClosedBox(KyrMathPoint(1, 0.5, 0.5), KyrMathPoint(3, 1.5, 1.5));
  KyrTopRelimitByVolumeImpl* op = Make(other.BodyItf(), box_.BodyItf());
  op->SetSelectionType(1);
  op->SetCheckJournal(true);
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  KyrTestExpectSolid(KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(result)), kInner);
  ASSERT_NE(op->Ext()->GetRunJournal(), nullptr);
  EXPECT_GT(op->Ext()->GetRunJournal()->GetNumberOfChildren(), 0);
  delete op;
}

// Lumps are relimited only from the level that supports volumes: below it the first run refuses
// a body of lumps before anything is cut, and the inputs stay as they were.
TEST_F(KyrTopRelimitByVolumeTest, LumpsBelowTheVolumeLevel_Refused) {
  box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  KyrTestBrep other(factory_);
  other.MakeClosedBox(KyrMathPoint(1, 0.5, 0.5), KyrMathPoint(3, 1.5, 1.5));
  auto* old = new KyrSoftwareConfiguration(KyrOrxVersionLevel_RelimitByVolume_Support_Volumes - 1);
  KyrTopData data(old, nullptr);
  old->Release();
  auto* op = static_cast<KyrTopRelimitByVolumeImpl*>(
      KyrCreateRelimitByVolume(&factory_, &data, other.BodyItf(), box_.BodyItf()));
  op->SetSelectionType(1);
  const int objects = factory_.Size();
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { op->Run(); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(op->Ext()->GetNbRuns(), 0);
  EXPECT_EQ(factory_.Size(), objects);
  delete op;
}

}  // namespace

namespace {

// An open shell (the unit cube without its face x = 1) relimited by the box [0.5, 2] x [-1, 2]^2:
// a part of shells only is cut as the lumps are, without the 3D disconnection; the kept skins
// make the result's shell. Below the level of the migrated journal the run journals the free
// edges itself: the four edges of the cut are created without parents.
struct ShellCase {
  const char* what;
  int selection;
  int level;  // 0: the current level
  int faces;
  double loX, hiX;
  bool oldJournal;  // the run journals the free edges itself
  int freeEdges;
};
void PrintTo(const ShellCase& c, std::ostream* os) { *os << c.what; }
class KyrTopRelimitByVolumeShellTest : public KyrTopRelimitByVolumeTest,
                                       public ::testing::WithParamInterface<ShellCase> {};

TEST_P(KyrTopRelimitByVolumeShellTest, OpenShellByABox_Result) {
  const ShellCase& c = GetParam();
  box_.MakeClosedBox(KyrMathPoint(0.5, -1, -1), KyrMathPoint(2, 2, 2));
  KyrTestBrep other(factory_);
  other.MakeOpenShell();
  LevelData at(c.level);
  auto* op = static_cast<KyrTopRelimitByVolumeImpl*>(
      KyrCreateRelimitByVolume(&factory_, &at.data, other.BodyItf(), box_.BodyItf()));
  op->SetSelectionType(c.selection);
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  const KyrTestSolid got = KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(result));
  EXPECT_EQ(got.cells[0], 8);
  EXPECT_EQ(got.cells[1], 12);
  EXPECT_EQ(got.cells[2], c.faces);
  EXPECT_EQ(got.cells[3], 0);
  EXPECT_DOUBLE_EQ(got.lo[0], c.loX);
  EXPECT_DOUBLE_EQ(got.hi[0], c.hiX);
  if (c.oldJournal) {
    // Every free edge of the result that was not a free edge of the shell relimited is named
    // created, without parents, by the run journal.
    KyrListPtrKyrCell free, before;
    KyrTopDomainBoundingCells(result, free, 1, nullptr);
    KyrTopDomainBoundingCells(other.BodyItf(), before, 1, nullptr);
    EXPECT_EQ(free.Size(), c.freeEdges);
    std::vector<KyrOrxJournalItem*> items;
    op->Ext()->GetRunJournal()->CollectItems(items);
    for (int i = 1; i <= free.Size(); ++i) {
      if (before.Locate(free[i])) continue;
      bool named = false;
      for (KyrOrxJournalItem* item : items)
        named = named || (item->GetType() == 21 && item->GetFirstObjs().Size() == 0 &&
                          item->GetLastObjs().Locate(free[i]) != 0);
      EXPECT_TRUE(named) << "free edge " << i;
    }
  }
  delete op;
}

INSTANTIATE_TEST_SUITE_P(
    SelectionTypes, KyrTopRelimitByVolumeShellTest,
    ::testing::Values(ShellCase{"Inside", 1, 0, 4, 0.5, 1, false, 0},
                      ShellCase{"Outside", 2, 0, 5, 0, 0.5, false, 0},
                      ShellCase{"InsideOldJournal", 1, kBeforeMigrateJournal, 4, 0.5, 1, true, 8},
                      ShellCase{"OutsideOldJournal", 2, kBeforeMigrateJournal, 5, 0, 0.5, true, 4},
                      ShellCase{"InsideShellsPath", 1, kBeforeShellsVolumes, 4, 0.5, 1, true, 8},
                      ShellCase{"OutsideShellsPath", 2, kBeforeShellsVolumes, 5, 0, 0.5, true, 4},
                      ShellCase{"InsideRelimitedShells", 1, kShellByShell, 4, 0.5, 1, true, 8},
                      ShellCase{"OutsideRelimitedShells", 2, kShellByShell, 5, 0, 0.5, true, 4}),
    [](const ::testing::TestParamInfo<ShellCase>& info) { return std::string(info.param.what); });

}  // namespace

namespace {

// ---- Boundary cells --------------------------------------------------------------------------

// The boundary cells (types with bits 4 and 8, with the computation of boundary on): the model
// edges where the relimited body meets the solid. Where no kept face bounds them, they come into
// the result as wires; where the kept faces bound them, they are not added a second time.
enum class Relimited { kBox, kSkin, kTurnedBox };
struct BoundaryCase {
  const char* what;
  Relimited relimited;
  KyrMathPoint solidLo;  // the solid is the box [solidLo, (2, 2, 2)]
  int level;             // 0: the current level
  int selection;
  int boundaryCells;    // kept by the first run
  int wireEdges;        // edge uses of the result's wires
  int faces;            // faces of the result
  KyrMathPoint lo, hi;  // the box of the result's vertices
};
void PrintTo(const BoundaryCase& c, std::ostream* os) { *os << c.what; }
class KyrTopRelimitByVolumeBoundaryTest : public KyrTopRelimitByVolumeTest,
                                          public ::testing::WithParamInterface<BoundaryCase> {
 protected:
  KyrTopRelimitByVolumeImpl* MakeCase(const BoundaryCase& c, KyrTestBrep& other, KyrTopData& data) {
    box_.MakeClosedBox(c.solidLo, KyrMathPoint(2, 2, 2));
    switch (c.relimited) {
      case Relimited::kBox:
        other.MakeClosedBox(KyrMathPoint(1, 0.5, 0.5), KyrMathPoint(3, 1.5, 1.5));
        break;
      case Relimited::kSkin:
        other.MakeOpenShell();
        break;
      case Relimited::kTurnedBox:
        // Turned a quarter about x: its edges along x at y = 1 and y = 2 lie in the face z = 2.
        other.MakeClosedBoxInFrame(KyrMathPoint(0.5, 1, 2), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 0.5, -0.5), KyrMathVector(0, 0.5, 0.5));
        break;
    }
    auto* op = static_cast<KyrTopRelimitByVolumeImpl*>(
        KyrCreateRelimitByVolume(&factory_, &data, other.BodyItf(), box_.BodyItf()));
    op->SetComputationOfBoundary(true);
    op->SetSelectionType(c.selection);
    return op;
  }
};

TEST_P(KyrTopRelimitByVolumeBoundaryTest, BoundaryCells_InTheResult) {
  const BoundaryCase& c = GetParam();
  LevelData at(c.level);
  KyrTestBrep other(factory_);
  KyrTopRelimitByVolumeImpl* op = MakeCase(c, other, at.data);
  ASSERT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  const KyrSubdArrayVqCellP* cells = op->Ext()->GetBoundaryEdges();
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->GetCount(), c.boundaryCells);
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(result);
  EXPECT_EQ(CountWireEdges(result), c.wireEdges);
  const KyrTestSolid got = KyrTestReadSolid(vq);
  EXPECT_EQ(got.cells[2], c.faces);
  const double lo[3] = {c.lo.GetX(), c.lo.GetY(), c.lo.GetZ()};
  const double hi[3] = {c.hi.GetX(), c.hi.GetY(), c.hi.GetZ()};
  for (int k = 0; k < 3; ++k) {
    EXPECT_DOUBLE_EQ(got.lo[k], lo[k]) << "lo " << k;
    EXPECT_DOUBLE_EQ(got.hi[k], hi[k]) << "hi " << k;
  }
  // Every boundary cell is in the result, once: as an edge of a wire or of a kept face.
  KyrListPtrKyrCell edges;
  vq->GetAllCells(edges, 1);
  for (int i = 0; i < cells->GetCount(); ++i) {
    KyrVqCell* cell = (*cells)[i];
    ASSERT_NE(cell, nullptr);
    if (cell->GetDimension() != 1) continue;
    EXPECT_NE(edges.Locate(static_cast<KyrCell*>(cell->GetInterface())), 0) << "cell " << i;
  }
  // No boundary vertex stands alone: the result holds no vertex domain.
  int lumps = 0, shells = 0, wires = 0, vertexDomains = 0;
  vq->CountDomainsPerType(lumps, shells, wires, vertexDomains);
  EXPECT_EQ(vertexDomains, 0);
  delete op;
}

// A row of the skin (the unit cube without its face x = 1) against the solid
// [0.5, 2] x [-1, 2]^2.
BoundaryCase SkinRow(const char* what, int level, int selection, int boundaryCells, int wireEdges,
                     int faces, const KyrMathPoint& lo, const KyrMathPoint& hi) {
  return {what,          Relimited::kSkin, {0.5, -1, -1}, level, selection,
          boundaryCells, wireEdges,        faces,         lo,    hi};
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopRelimitByVolumeBoundaryTest,
    ::testing::Values(
        // The square where the faces y, z = 0.5, 1.5 of the relimited box cross the face x = 2.
        BoundaryCase{"BoxOnlyTheBoundary",
                     Relimited::kBox,
                     {0, 0, 0},
                     0,
                     12,
                     4,
                     4,
                     0,
                     {2, 0.5, 0.5},
                     {2, 1.5, 1.5}},
        // The square where the face x = 0.5 of the solid crosses the skin.
        SkinRow("SkinOnlyTheBoundary", 0, 12, 4, 4, 0, {0.5, 0, 0}, {0.5, 1, 1}),
        SkinRow("SkinOnlyTheBoundaryShellsPath", kBeforeShellsVolumes, 12, 4, 4, 0, {0.5, 0, 0},
                {0.5, 1, 1}),
        SkinRow("SkinOnlyTheBoundaryRelimitedShells", kShellByShell, 12, 4, 4, 0, {0.5, 0, 0},
                {0.5, 1, 1}),
        // The kept faces inside are bounded by the square: no wire is added.
        SkinRow("SkinInsideBoundsTheSquare", 0, 13, 4, 0, 4, {0.5, 0, 0}, {1, 1, 1}),
        SkinRow("SkinInsideBoundsTheSquareShellsPath", kBeforeShellsVolumes, 13, 4, 0, 4,
                {0.5, 0, 0}, {1, 1, 1}),
        SkinRow("SkinOutsideBoundsTheSquare", 0, 14, 4, 0, 5, {0, 0, 0}, {0.5, 1, 1}),
        // The cut holds the two edges lying in the face and their end vertices, the vertices
        // listed before the edges: they come with their edges and never stand alone.
        BoundaryCase{"TurnedBoxEdgesInTheFace",
                     Relimited::kTurnedBox,
                     {0, 0, 0},
                     0,
                     12,
                     7,
                     6,
                     0,
                     {0.5, 1, 2},
                     {1.5, 2, 2}}),
    [](const ::testing::TestParamInfo<BoundaryCase>& info) {
      return std::string(info.param.what);
    });

// Without both bits 4 and 8 the first run keeps no boundary cells, even with the computation of
// boundary on, and the result holds no wire of the cut.
TEST_F(KyrTopRelimitByVolumeTest, BoundaryCells_NotKeptWhenNotWanted) {
  for (const int type : {5, 6, 9, 11}) {
    SCOPED_TRACE(type);
    KyrGeoFactory factory;
    KyrTestBrep solid(factory);
    KyrTestBrep other(factory);
    solid.MakeClosedBox(KyrMathPoint(0.5, -1, -1), KyrMathPoint(2, 2, 2));
    other.MakeOpenShell();
    auto* op = static_cast<KyrTopRelimitByVolumeImpl*>(
        KyrCreateRelimitByVolume(&factory, &data_, other.BodyItf(), solid.BodyItf()));
    op->SetComputationOfBoundary(true);
    op->SetSelectionType(type);
    EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
    EXPECT_EQ(op->Ext()->GetBoundaryEdges(), nullptr);
    if (KyrBody* result = op->GetResult()) {
      EXPECT_EQ(CountWireEdges(result), 0);
    }
    delete op;
  }
}

// A second run with another side takes the boundary cells the first run kept: the wire of the
// boundary only, then the faces inside that bound it and no wire.
TEST_F(KyrTopRelimitByVolumeTest, BoundaryCells_SecondRunKeepsTheFirstRunsCells) {
  box_.MakeClosedBox(KyrMathPoint(0.5, -1, -1), KyrMathPoint(2, 2, 2));
  KyrTestBrep other(factory_);
  other.MakeOpenShell();
  KyrTopRelimitByVolumeImpl* op = Make(other.BodyItf(), box_.BodyItf());
  op->SetComputationOfBoundary(true);
  op->SetSelectionType(12);
  ASSERT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  const KyrSubdArrayVqCellP* cells = op->Ext()->GetBoundaryEdges();
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(CountWireEdges(op->GetResult()), 4);
  op->SetSelectionType(13);
  ASSERT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  EXPECT_EQ(op->Ext()->GetNbRuns(), 2);
  EXPECT_EQ(op->Ext()->GetBoundaryEdges(), cells);
  KyrBody* second = op->GetResult();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(CountWireEdges(second), 0);
  EXPECT_EQ(KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(second)).cells[2], 4);
  delete op;
}

// In strict journal mode the first run reports the origins of the intersection edges that run
// along an input edge. Where the intersection edge keeps the model edge of the input edge it
// runs along (the skin's free edges lying in the solid's face x = 1), there is no other origin:
// no item reports a cell modified into itself, and the result still has the wire of the cut.
TEST_F(KyrTopRelimitByVolumeTest, BoundaryCells_StrictJournalReportsNoEdgeModifiedIntoItself) {
  for (const auto& [x, level] :
       {std::pair{1.0, 0}, std::pair{0.5, 0}, std::pair{1.0, kBeforeShellsVolumes}}) {
    SCOPED_TRACE(testing::Message() << "x " << x << " level " << level);
    LevelData at(level);
    KyrGeoFactory factory;
    KyrTestBrep solid(factory);
    KyrTestBrep other(factory);
    solid.MakeClosedBox(KyrMathPoint(x, -1, -1), KyrMathPoint(2, 2, 2));
    other.MakeOpenShell();
    auto* op = static_cast<KyrTopRelimitByVolumeImpl*>(
        KyrCreateRelimitByVolume(&factory, &at.data, other.BodyItf(), solid.BodyItf()));
    op->SetComputationOfBoundary(true);
    op->SetSelectionType(12);
    op->SetJournalMode(1);
    EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
    EXPECT_EQ(CountWireEdges(op->GetResult()), 4);
    std::vector<KyrOrxJournalItem*> first;
    if (op->Ext()->GetFirstRunJournal()) op->Ext()->GetFirstRunJournal()->CollectItems(first, true);
    std::vector<KyrOrxJournalItem*> items;
    if (op->Ext()->GetRunJournal()) op->Ext()->GetRunJournal()->CollectItems(items, true);
    // The run journal starts with the first run's items.
    EXPECT_FALSE(first.empty());
    EXPECT_GE(items.size(), first.size());
    for (size_t i = 0; i < first.size() && i < items.size(); ++i)
      EXPECT_EQ(items[i]->GetType(), first[i]->GetType());
    for (KyrOrxJournalItem* item : items) {
      if (item->GetType() != 23) continue;
      const KyrListPtrKyrIOrxObject& from = item->GetFirstObjs();
      const KyrListPtrKyrIOrxObject& to = item->GetLastObjs();
      EXPECT_FALSE(from.Size() == 1 && to.Size() == 1 && from[1] == to[1]);
    }
    delete op;
  }
}

}  // namespace

namespace {

// ---- Journal of intersection origins ---------------------------------------------------------

// An intersection edge that runs along an input edge of another model edge (its confused
// partner's) is reported as that input edge modified into it; an edge that keeps the partner's
// model edge, has no partner, or is dead, or whose partner is dead, gives no item.
struct OriginCase {
  const char* what;
  bool partner;
  bool samePartnerEdge;
  bool deadEdge;
  bool deadPartner;
  bool reported;
};
void PrintTo(const OriginCase& c, std::ostream* os) { *os << c.what; }
class KyrTopRelimitByVolumeOriginTest : public KyrTopRelimitByVolumeTest,
                                        public ::testing::WithParamInterface<OriginCase> {};

TEST_P(KyrTopRelimitByVolumeOriginTest, ReportIntersectionOrigins_ModifiesTheInputEdge) {
  const OriginCase& c = GetParam();
  box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  Segment(line_, KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3));
  KyrTopRelimitByVolumeImpl* op = Make(line_.BodyItf(), box_.BodyItf());
  op->SetSelectionType(1);
  ASSERT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  KyrOrxJournalList* first = op->Ext()->GetFirstRunJournal();
  ASSERT_NE(first, nullptr);
  std::vector<KyrOrxJournalItem*> before;
  first->CollectItems(before, true);

  KyrVqEdge* made = line_.Edge(KyrMathPoint(5, 0, 0), KyrMathPoint(6, 0, 0));
  KyrVqEdge* input = line_.Edge(KyrMathPoint(5, 1, 0), KyrMathPoint(6, 1, 0));
  KyrSubdIntersectionEdge edge;
  KyrSubdConfusedEdge partner;
  edge.SetClass(made);
  partner.SetClass(c.samePartnerEdge ? made : input);
  if (c.partner) edge.SetConfusedEdge(&partner);
  if (c.deadEdge) edge.SetCollectorMark(1);
  if (c.deadPartner) partner.SetCollectorMark(1);
  KyrSubdArrayOccurenceP occurrences;
  occurrences.Add(&edge);
  EXPECT_EQ(OwedMemberMetBy([&] { op->Ext()->ReportIntersectionOrigins(&occurrences); }), "");

  std::vector<KyrOrxJournalItem*> after;
  first->CollectItems(after, true);
  ASSERT_EQ(after.size(), before.size() + (c.reported ? 1 : 0));
  if (c.reported) {
    KyrOrxJournalItem* item = after.back();
    EXPECT_EQ(item->GetType(), 23);
    ASSERT_EQ(item->GetFirstObjs().Size(), 1);
    ASSERT_EQ(item->GetLastObjs().Size(), 1);
    EXPECT_EQ(item->GetFirstObjs()[1], input->GetInterface());
    EXPECT_EQ(item->GetLastObjs()[1], made->GetInterface());
  }
  edge.SetCollectorMark(0);
  partner.SetCollectorMark(0);
  edge.SetConfusedEdge(nullptr);
  edge.SetClass(nullptr);
  partner.SetClass(nullptr);
  delete op;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopRelimitByVolumeOriginTest,
    ::testing::Values(OriginCase{"PartnerOfAnotherEdge", true, false, false, false, true},
                      OriginCase{"PartnerOfTheSameEdge", true, true, false, false, false},
                      OriginCase{"NoPartner", false, false, false, false, false},
                      OriginCase{"DeadEdge", true, false, true, false, false},
                      OriginCase{"DeadPartner", true, false, false, true, false}),
    [](const ::testing::TestParamInfo<OriginCase>& info) { return std::string(info.param.what); });

// A null entry of the occurrences is the engine's internal error.
TEST_F(KyrTopRelimitByVolumeTest, ReportIntersectionOrigins_RefusesANullEntry) {
  box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  Segment(line_, KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3));
  KyrTopRelimitByVolumeImpl* op = Make(line_.BodyItf(), box_.BodyItf());
  op->SetSelectionType(1);
  ASSERT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  KyrSubdArrayOccurenceP occurrences;
  occurrences.Add(nullptr);
  EXPECT_TRUE(
      EndsInTheEngineInternalError([&] { op->Ext()->ReportIntersectionOrigins(&occurrences); }));
  delete op;
}

}  // namespace
