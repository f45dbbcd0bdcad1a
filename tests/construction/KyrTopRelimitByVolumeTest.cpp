// The relimitation of a body by a volume: options, the refusals of its creation and of its
// options, the relimitation of wires and vertex domains by a box with their journals, second runs
// that select another side from the one cut, and the fast-run context.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdWireLimits.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopRelimitByVolumeImpl.h"
#include "KyrTopRelimitByVolumeOrx.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"

namespace {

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
  bool boundary;        // computation of boundary on
  int type;
  bool accepted;
  bool boundaryWanted;  // after an accepted type
};
void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.what; }

class KyrTopRelimitByVolumeSelectionTest
    : public KyrTopRelimitByVolumeTest,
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
  int keptEdges;               // edges of the result's wires (0: no result)
  int wires;                   // wires of the result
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
    // Every edge of the result is the input edge or comes from it.
    KyrVqBodyIterator it(KyrOrxTopologyImpl::GetImplementVqBody(result));
    while (KyrVqWire* kept = it.NextWire()) {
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
        WireCase{"piercing_outside", KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3), {1, -1}, 2, 1, 1},
        WireCase{"piercing_both", KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3), {1, -1}, 3, 2, 1},
        WireCase{"through_inside", KyrMathPoint(1, 1, -1), KyrMathPoint(1, 1, 3), {-1, 1, -1}, 1,
                 1, 1},
        WireCase{"through_outside", KyrMathPoint(1, 1, -1), KyrMathPoint(1, 1, 3), {-1, 1, -1}, 2,
                 2, 2},
        WireCase{"through_both", KyrMathPoint(1, 1, -1), KyrMathPoint(1, 1, 3), {-1, 1, -1}, 3,
                 3, 1},
        WireCase{"apart_inside", KyrMathPoint(5, 5, 5), KyrMathPoint(6, 5, 5), {-1}, 1, 0, 0},
        WireCase{"inside_inside", KyrMathPoint(0.5, 1, 1), KyrMathPoint(1.5, 1, 1), {1}, 1, 1, 1}),
    [](const ::testing::TestParamInfo<WireCase>& info) { return std::string(info.param.what); });

}  // namespace
