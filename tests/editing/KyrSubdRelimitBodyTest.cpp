// The relimitation of a body by another body: the split of a body into single-dimension parts,
// the unions of partial results, the pair of operations each pair of dimensions drives (up to
// where the engine stops), the bridge to the operators library and the journal correction of
// edges used twice by a face.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperItf.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqWire.h"

namespace {

using KyrTestModel::SubdCodeOf;

KyrDomain* Itf(KyrVqDomain* domain) { return dynamic_cast<KyrDomain*>(domain->GetInterface()); }

int DomainsOf(KyrBody* body) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  return vq ? vq->GetNbDomains() : -1;
}

// What each test body holds.
enum Holds : unsigned { kVolume = 1, kSkin = 2, kWire = 4, kVertex = 8 };

class KyrSubdRelimitBodyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    KyrOrxOutput::RedirectStandardToStrings(false);
    configuration_->Release();
    ::SetFactory(nullptr);
  }

  // Fills `brep` with the domains `holds` asks for, placed from `x` on along the x axis.
  static void Fill(KyrTestBrep& brep, unsigned holds, double x) {
    if (holds & kVolume) brep.MakeClosedBox({x, 0, 0}, {x + 1, 1, 1});
    if (holds & kSkin) {
      KyrVqFace* face = brep.MakeFace(KyrMathPoint(x, 0, 5), KyrMathVector(1, 0, 0),
                                      KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
      KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
      shell->AddCellImpl(face, 1);
      brep.Body()->AddDomain(Itf(shell), 3);
    }
    if (holds & kWire) {
      KyrVqWire* wire = brep.Body()->CreateWireInContainer();
      KyrVqEdge* edge = brep.Edge(KyrMathPoint(x, 0, 9), KyrMathPoint(x + 1, 0, 9));
      wire->AddCellImpl(edge, 1);
      brep.Body()->AddDomain(Itf(wire), 3);
    }
    if (holds & kVertex) {
      KyrVqDomain* vertices = brep.Body()->CreateVertexInVolumeInContainer();
      vertices->AddCellImpl(brep.Vertex(KyrMathPoint(x, 0, 12)), 1);
      brep.Body()->AddDomain(Itf(vertices), 3);
    }
  }
  int Objects() { return factory_.Size(); }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
};

// A body of one dimension is its own part; a body of several gets one new body per dimension,
// holding the domains of that dimension.
TEST_F(KyrSubdRelimitBodyTest, RegularBodies_OnePerDimension) {
  struct Row {
    const char* name;
    unsigned holds;
  };
  for (const Row& row :
       {Row{"Volume", kVolume}, Row{"Skin", kSkin}, Row{"Wire", kWire}, Row{"Vertex", kVertex},
        Row{"VolumeAndSkin", kVolume | kSkin}, Row{"All", kVolume | kSkin | kWire | kVertex}}) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    Fill(brep, row.holds, 0);
    KyrTopBooleanOperator op(&factory, &data_, nullptr);
    const int before = factory.Size();
    KyrBody* parts[4] = {};
    op.GetRegularBodies(brep.BodyItf(), parts[0], parts[1], parts[2], parts[3]);
    const unsigned kinds[4] = {kVolume, kSkin, kWire, kVertex};
    const bool single = (row.holds & (row.holds - 1)) == 0;
    for (int k = 0; k < 4; ++k) {
      if (!(row.holds & kinds[k])) {
        EXPECT_EQ(parts[k], nullptr) << k;
        continue;
      }
      ASSERT_NE(parts[k], nullptr) << k;
      EXPECT_EQ(parts[k] == brep.BodyItf(), single) << k;
      EXPECT_EQ(DomainsOf(parts[k]), 1) << k;
    }
    EXPECT_EQ(factory.Size() - before, single ? 0 : __builtin_popcount(row.holds));
  }
  KyrTopBooleanOperator op(&factory_, &data_, nullptr);
  KyrBody *v, *s, *w, *p;
  EXPECT_EQ(SubdCodeOf([&] { op.GetRegularBodies(nullptr, v, s, w, p); }), 0x2000du);
}

// Unions: the first body that is not frozen receives the domains of the others, which leave
// the factory; all frozen, a new body of object mode 8; a body given twice counts once.
TEST_F(KyrSubdRelimitBodyTest, UniteBodies_TargetAndAbsorbedBodies) {
  KyrTestBrep a(factory_), b(factory_), c(factory_);
  Fill(a, kWire, 0);
  Fill(b, kWire, 2);
  Fill(c, kSkin, 4);
  KyrTopBooleanOperator op(&factory_, &data_, nullptr);
  EXPECT_EQ(op.UniteBodies(a.BodyItf(), nullptr, 1), a.BodyItf());
  EXPECT_EQ(op.UniteBodies(nullptr, b.BodyItf(), 1), b.BodyItf());
  EXPECT_EQ(op.UniteBodies(a.BodyItf(), a.BodyItf(), 1), a.BodyItf());
  EXPECT_EQ(op.UniteBodies(nullptr, nullptr, nullptr, nullptr, nullptr, 1), nullptr);
  EXPECT_EQ(op.UniteBodies(nullptr, nullptr, c.BodyItf(), nullptr, nullptr, 1), c.BodyItf());

  // A frozen first body gives way to the second.
  a.Body()->SetStateBits(KyrOrxObject::kFrozen1);
  KyrBody* united = op.UniteBodies(a.BodyItf(), b.BodyItf(), 0);
  EXPECT_EQ(united, b.BodyItf());
  EXPECT_EQ(DomainsOf(united), 2);
  // Both frozen: a new body; five bodies, one twice, without removal.
  b.Body()->SetStateBits(KyrOrxObject::kFrozen1);
  c.Body()->SetStateBits(KyrOrxObject::kFrozen2);
  const int before = Objects();
  KyrBody* made = op.UniteBodies(a.BodyItf(), c.BodyItf(), a.BodyItf(), nullptr, nullptr, 0);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, a.BodyItf());
  EXPECT_NE(made, c.BodyItf());
  EXPECT_EQ(made->GetBoundImplementation()->GetMode(), 8);
  EXPECT_EQ(DomainsOf(made), 2);
  EXPECT_EQ(Objects(), before + 1);
  a.Body()->ClearStateBits(KyrOrxObject::kFrozen1);
  b.Body()->ClearStateBits(KyrOrxObject::kFrozen1);
  c.Body()->ClearStateBits(KyrOrxObject::kFrozen2);

  // With removal the absorbed body leaves the factory.
  KyrTestBrep d(factory_), e(factory_);
  Fill(d, kWire, 6);
  Fill(e, kWire, 8);
  const int withBoth = Objects();
  EXPECT_EQ(op.UniteBodies(d.BodyItf(), e.BodyItf(), 1), d.BodyItf());
  EXPECT_EQ(DomainsOf(d.BodyItf()), 2);
  EXPECT_EQ(Objects(), withBoth - 1);
}

// Each pair of dimensions drives its operation; the rows stop where that operation is still
// owed (an empty stop: the skin and wire pairs, whose intersection goes through and finds
// nothing for these apart bodies). Single-dimension bodies make no part, so nothing stays in
// the factory but the bodies.
struct DriveRow {
  const char* name;
  unsigned relimited;
  unsigned relimiting;
  int mode;
  const char* stop;
  bool accumulates = false;
};

void PrintTo(const DriveRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdRelimitBodyDriveTest : public KyrSubdRelimitBodyTest,
                                    public ::testing::WithParamInterface<DriveRow> {};

TEST_P(KyrSubdRelimitBodyDriveTest, Relimit_StopsAtTheOperationThePairDrives) {
  const DriveRow& row = GetParam();
  KyrTestBrep relimited(factory_), relimiting(factory_);
  Fill(relimited, row.relimited, 0);
  Fill(relimiting, row.relimiting, 0.5);
  KyrTopBooleanOperator op(&factory_, &data_, nullptr);
  op.SetFreezeResultBody(1);
  const int before = Objects();
  EXPECT_EQ(OwedMemberMetBy([&] {
              op.RelimitBodyInternal(relimiting.BodyItf(), relimited.BodyItf(), row.mode);
            }),
            row.stop);
  // The marker body is gone; only the operator's accumulated body of the skin and wire pairs
  // stays, empty, held by the operator.
  KyrBody* accumulated = op.GetAccumulatedBody();
  EXPECT_EQ(accumulated != nullptr, row.accumulates);
  if (accumulated) {
    EXPECT_EQ(DomainsOf(accumulated), 0);
  }
  EXPECT_EQ(Objects(), before + (row.accumulates ? 1 : 0));
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(row.stop), std::string::npos)
      << "the error's text goes to the trace output";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdRelimitBodyDriveTest,
    ::testing::Values(
        DriveRow{"SkinByVolume", kSkin, kVolume, 1, ""},
        DriveRow{"SkinByWire", kSkin, kWire, 1, "", true},
        DriveRow{"SkinByVertices", kSkin, kVertex, 1, ""},
        DriveRow{"WireBySkin", kWire, kSkin, 1, "", true},
        DriveRow{"VerticesByVolume", kVertex, kVolume, 1, ""},
        DriveRow{"VerticesBySkin", kVertex, kSkin, 1, ""}),
    [](const ::testing::TestParamInfo<DriveRow>& info) { return std::string(info.param.name); });

// Two coplanar skins overlapping on half their width: the relimitation of one by the other runs
// the intersection of their shells to its end, and hands back the wire of the region where they
// lie on each other (its four sides); the inputs keep their shells.
TEST_F(KyrSubdRelimitBodyTest, Relimit_SkinBySkinGivesTheBorderOfTheirConfusion) {
  KyrTestBrep relimited(factory_), relimiting(factory_);
  Fill(relimited, kSkin, 0);
  Fill(relimiting, kSkin, 0.5);
  KyrTopBooleanOperator op(&factory_, &data_, nullptr);
  op.SetFreezeResultBody(1);
  KyrBody* result = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] {
              result = op.RelimitBodyInternal(relimiting.BodyItf(), relimited.BodyItf(), 1);
            }),
            "");
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(DomainsOf(result), 1);
  KyrListPtrKyrCell edges, faces;
  result->GetAllCells(edges, 1);
  result->GetAllCells(faces, 2);
  EXPECT_EQ(edges.Size(), 4);
  EXPECT_EQ(faces.Size(), 0);
  EXPECT_EQ(DomainsOf(relimited.BodyItf()), 1);
  EXPECT_EQ(DomainsOf(relimiting.BodyItf()), 1);
}

// A box relimited by a skin apart from it goes through the split by the skin to its end; the
// inputs stay as they were.
TEST_F(KyrSubdRelimitBodyTest, Relimit_VolumeByASkinRunsTheSplit) {
  KyrTestBrep relimited(factory_), relimiting(factory_);
  Fill(relimited, kVolume, 0);
  Fill(relimiting, kSkin, 0.5);
  KyrTopBooleanOperator op(&factory_, &data_, nullptr);
  op.SetFreezeResultBody(1);
  EXPECT_EQ(OwedMemberMetBy([&] {
              op.RelimitBodyInternal(relimiting.BodyItf(), relimited.BodyItf(), 1);
            }),
            "");
  EXPECT_EQ(DomainsOf(relimited.BodyItf()), 1);
  EXPECT_EQ(DomainsOf(relimiting.BodyItf()), 1);
}

// A frozen result made without a journal: cleaning the unused objects of the run deletes engine
// faces whose confused partners live on in the factory; those partners must not be left
// pointing at them, and the factory closes cleanly afterwards.
TEST_F(KyrSubdRelimitBodyTest, Relimit_FrozenWithoutJournal_LeavesAFactoryThatCloses) {
  KyrTopData bare(configuration_, nullptr);
  for (int mode : {1, -1}) {
    SCOPED_TRACE(mode);
    KyrGeoFactory factory;
    KyrTestBrep relimited(factory), relimiting(factory);
    Fill(relimited, kVolume, 0);
    Fill(relimiting, kVolume, 0.5);
    KyrTopBooleanOperator op(&factory, &bare, nullptr);
    op.SetFreezeResultBody(1);
    KyrBody* result = nullptr;
    EXPECT_EQ(OwedMemberMetBy([&] {
                result = op.RelimitBodyInternal(relimiting.BodyItf(), relimited.BodyItf(), mode);
              }),
              "");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(DomainsOf(result), 1);
    EXPECT_TRUE(KyrOrxTopologyImpl::GetImplementVqBody(result)->IsFrozen());
  }
}

// Two overlapping boxes: the volume result is their intersection (mode 1) or the difference of
// the relimited box and the relimiting one (mode -1); no part is made and the inputs stay.
TEST_F(KyrSubdRelimitBodyTest, Relimit_VolumesByVolumes) {
  for (int mode : {1, -1}) {
    SCOPED_TRACE(mode);
    KyrGeoFactory factory;
    KyrTestBrep relimited(factory), relimiting(factory);
    Fill(relimited, kVolume, 0);
    Fill(relimiting, kVolume, 0.5);
    KyrTopBooleanOperator op(&factory, &data_, nullptr);
    KyrBody* result = nullptr;
    EXPECT_EQ(OwedMemberMetBy([&] {
                result = op.RelimitBodyInternal(relimiting.BodyItf(), relimited.BodyItf(), mode);
              }),
              "");
    ASSERT_NE(result, nullptr);
    EXPECT_NE(result, relimited.BodyItf());
    EXPECT_NE(result, relimiting.BodyItf());
    EXPECT_EQ(DomainsOf(result), 1);
    EXPECT_EQ(DomainsOf(relimited.BodyItf()), 1);
    EXPECT_EQ(DomainsOf(relimiting.BodyItf()), 1);
    KyrMathBox box;
    KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(result);
    ASSERT_NE(vq, nullptr);
    vq->GetBoundingBox(box);
    const double x = mode == 1 ? 0.5 : 0.0;
    const double width = 0.5;
    EXPECT_NEAR(box.GetLow().GetX(), x, 1e-2);
    EXPECT_NEAR(box.GetHigh().GetX(), x + width, 1e-2);
  }
}

// Pairs that drive no operation: wires or vertices by wires or vertices give no result; a
// missing body is the internal error.
TEST_F(KyrSubdRelimitBodyTest, Relimit_PairsWithoutOperationGiveNothing) {
  KyrTestBrep relimited(factory_), relimiting(factory_);
  Fill(relimited, kWire, 0);
  Fill(relimiting, kWire | kVertex, 3);
  KyrTopBooleanOperator op(&factory_, &data_, nullptr);
  const int before = Objects();
  EXPECT_EQ(op.RelimitBodyInternal(relimiting.BodyItf(), relimited.BodyItf(), 1), nullptr);
  EXPECT_EQ(Objects(), before);  // the two parts of the relimiting body are gone
  EXPECT_EQ(SubdCodeOf([&] { op.RelimitBodyInternal(nullptr, relimited.BodyItf(), 1); }), 0x2000du);
}

// The exported entry hands the work to the operators library's bridge with the factory, the
// operator's data, both bodies, the mode and the no-simplification switch, and answers its body.
class RecordingBridge : public KyrTopOperItf {
 public:
  KyrBody* RelimitBody(KyrGeoFactory* factory, KyrTopData* data, KyrBody* first, KyrBody* second,
                       int option, unsigned char flag) override {
    gotFactory = factory;
    gotJournal = data ? data->GetJournal() : nullptr;
    gotFirst = first;
    gotSecond = second;
    gotMode = option;
    gotFlag = flag;
    return second;
  }
  KyrGeoFactory* gotFactory = nullptr;
  KyrOrxJournalList* gotJournal = nullptr;
  KyrBody* gotFirst = nullptr;
  KyrBody* gotSecond = nullptr;
  int gotMode = 0;
  unsigned char gotFlag = 9;
};

RecordingBridge& TheBridge() {
  static RecordingBridge bridge;
  return bridge;
}
KyrTopOperItf* GetRecordingBridge() { return &TheBridge(); }

TEST_F(KyrSubdRelimitBodyTest, RelimitBody_GoesThroughTheOperatorsLibrary) {
  KyrTestBrep a(factory_), b(factory_);
  Fill(a, kVolume, 0);
  Fill(b, kWire, 0);
  KyrTopBooleanOperator op(&factory_, &data_, nullptr);
  op.SetNoSimplif(1);
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "GetTopOperItfImpl",
                                   reinterpret_cast<void*>(&GetRecordingBridge));
  EXPECT_EQ(op.RelimitBody(a.BodyItf(), b.BodyItf(), -1), b.BodyItf());
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "GetTopOperItfImpl", nullptr);
  const RecordingBridge& got = TheBridge();
  EXPECT_EQ(got.gotFactory, &factory_);
  EXPECT_EQ(got.gotJournal, &journal_);
  EXPECT_EQ(got.gotFirst, a.BodyItf());
  EXPECT_EQ(got.gotSecond, b.BodyItf());
  EXPECT_EQ(got.gotMode, -1);
  EXPECT_EQ(got.gotFlag, 1);
}

// The journal correction: a face without an edge used twice changes nothing; the seam edge of
// a face, used once each way, is reported deleted when the journal gives it as an output, and
// not when the journal does not name it.
TEST_F(KyrSubdRelimitBodyTest, JournalCorrection_SeamEdgeGivenAsOutputIsDeleted) {
  KyrTestBrep square(factory_);
  Fill(square, kSkin, 0);
  KyrTopBooleanOperator op(&factory_, &data_, nullptr);
  KyrTestBrep seam(factory_);
  KyrVqShell* shell = seam.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(seam.MakeSeamFace(), 1);
  seam.Body()->AddDomain(Itf(shell), 3);
  auto* seamEdge = static_cast<KyrIOrxObject*>(seam.SeamEdge()->GetInterface());
  for (KyrBody* body : {square.BodyItf(), seam.BodyItf()}) {
    EXPECT_EQ(SubdCodeOf([&] { op.CorrectJournalOfEdgesTwiceInLoop(body, &journal_); }), 0u)
        << KyrOrxOutput::GetOut().GetText();
    EXPECT_EQ(journal_.GetNumberOfChildren(), 0);
  }
  KyrListPtrKyrIOrxObject parents;
  parents.Append(static_cast<KyrIOrxObject*>(square.BodyItf()));
  journal_.ReportCreation(parents, seamEdge);
  op.CorrectJournalOfEdgesTwiceInLoop(seam.BodyItf(), &journal_);
  EXPECT_TRUE(journal_.IsDeleted(seamEdge));
  // The other edges of the face are used once: nothing said of them.
  auto* side = static_cast<KyrIOrxObject*>(
      seam.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface());
  EXPECT_FALSE(journal_.IsDeleted(side));
}

}  // namespace
