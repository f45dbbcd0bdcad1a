// The body datumiser as the face-editing layer calls it: a datum body is a copy of a box made
// by the library, moved by the transformation, with its cells counted and its volume kept, and
// the journal of every cell into its copy handed to the caller. Nothing to do, or a run that
// fails, gives no body and leaves the caller's journal as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBenchBoxes.h"
#include "KyrBody.h"
#include "KyrBodyDatumiser.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqLog.h"
#include "KyrVqVertex.h"
#include "KyrtfoBodyUtil.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The box [lo, hi] made as the benchmarks make their boxes, frozen.
KyrBody* MakeBox(KyrGeoFactory& factory, const KyrMathPoint& lo, const KyrMathPoint& hi) {
  auto* bodyItf = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* body = bodyItf ? KyrOrxTopologyImpl::GetImplementVqBody(bodyItf) : nullptr;
  if (!body) return nullptr;
  KyrBench::BoxesBuilder build(factory, body);
  build.Box(lo, hi);
  body->Freeze();
  return bodyItf;
}

// The box [0,4]x[0,4]x[0,2] less [1,2]x[1,2]x[-1,3]: a through hole, made by the boolean.
KyrBody* MakeHoledBox(KyrGeoFactory& factory, KyrSoftwareConfiguration* configuration) {
  KyrBody* a = MakeBox(factory, KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 2));
  KyrBody* b = MakeBox(factory, KyrMathPoint(1, 1, -1), KyrMathPoint(2, 2, 3));
  KyrOrxJournalList journal(configuration);
  KyrTopData data(configuration, &journal);
  std::unique_ptr<KyrTopBooleanOperator> op(KyrCreateTopBooleanOperator(&factory, &data, nullptr));
  return op ? op->Diff(a, b, nullptr) : nullptr;
}

KyrVqBody* VqOf(KyrBody* body) {
  return body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
}

std::vector<KyrCell*> VerticesOf(KyrBody* body) {
  KyrListPtrKyrCell list;
  body->GetAllCells(list, 0);
  return std::vector<KyrCell*>(&list[1], &list[1] + list.Size());
}

KyrMathPoint PositionOf(KyrCell* vertex) {
  KyrVqVertex* vq = KyrOrxTopologyImpl::GetImplementVqCell(vertex)->CastToVertex();
  return vq->GetPoint()->GetMathPoint();
}

double Distance(const KyrMathPoint& a, const KyrMathPoint& b) { return (a - b).Norm(); }

struct MoveCase {
  const char* what;
  KyrMathTransformation transformation;
  double tolerance;  // 0: the positions are exact
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.what; }

const MoveCase kMoves[] = {
    {"translation", KyrMathTransformation::Translation(KyrMathVector(10, -2, 3)), 0},
    // A quarter turn about the vertical line x = 1, y = 1, written with exact coefficients.
    {"quarter turn about a vertical line",
     KyrMathTransformation(KyrMathVector(0, 1, 0), KyrMathVector(-1, 0, 0), KyrMathVector(0, 0, 1),
                           KyrMathVector(2, 0, 0)),
     0},
    {"half turn about x with a shift",
     KyrMathTransformation(KyrMathVector(1, 0, 0), KyrMathVector(0, -1, 0), KyrMathVector(0, 0, -1),
                           KyrMathVector(0.5, 4, -1)),
     0},
    {"turn of 30 degrees about the diagonal",
     KyrMathTransformation::Rotation(KyrMathPoint(1, -1, 2), KyrMathDirection(1, 1, 1), kPi / 6),
     1e-12},
    {"identity (no transformation given)", KyrMathTransformation(), 0},
};

class KyrtfoCallBodyDatumiserTest : public ::testing::TestWithParam<MoveCase> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    box_ = MakeBox(factory_, KyrMathPoint(0, 0, 0), KyrMathPoint(2, 3, 1));
    ASSERT_NE(box_, nullptr);
  }
  void TearDown() override {
    configuration_->Release();
    ForgetOwedMembersMet();
  }

  // The datum body of `input` under the row's transformation, against the input's cell counts
  // and volume.
  void ExpectMovedCopy(KyrBody* input, const int (&counts)[4], double volume);

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrBody* box_ = nullptr;
};

// Every vertex of the datum body is the image of the input's vertex the journal traces it to,
// the cells are counted as in the input and the volume is kept; the input stays where it was.
// Inputs: a box, and a box with a through hole made by the boolean.
TEST_P(KyrtfoCallBodyDatumiserTest, MovedCopy_EveryVertexAtItsImageAndTheVolumeKept) {
  KyrBody* holed = MakeHoledBox(factory_, configuration_);
  ASSERT_NE(holed, nullptr);
  ForgetOwedMembersMet();
  const struct {
    KyrBody* body;
    int cells[4];
    double volume;
  } inputs[] = {{box_, {8, 12, 6, 1}, 6.0}, {holed, {16, 24, 10, 1}, 30.0}};
  for (const auto& in : inputs) {
    SCOPED_TRACE(in.volume);
    ExpectMovedCopy(in.body, in.cells, in.volume);
  }
}

void KyrtfoCallBodyDatumiserTest::ExpectMovedCopy(KyrBody* input, const int (&counts)[4],
                                                  double volume) {
  const MoveCase& row = GetParam();
  const bool identity = row.transformation.IsIdentity();
  KyrMathTransformation transformation = row.transformation;
  const std::vector<KyrCell*> vertices = VerticesOf(input);
  std::vector<KyrMathPoint> before;
  for (KyrCell* v : vertices) before.push_back(PositionOf(v));

  KyrOrxJournalList journal(configuration_);
  KyrBody* datum = KyrtfoBodyUtil::CallBodyDatumiser(
      &factory_, configuration_, input, identity ? nullptr : &transformation, &journal);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_NE(datum, nullptr);
  EXPECT_NE(datum, input);
  EXPECT_EQ(datum->GetFactory(), &factory_);
  const KyrTestSolid solid = KyrTestReadSolid(VqOf(datum));
  for (int d = 0; d < 4; ++d) EXPECT_EQ(solid.cells[d], counts[d]) << "dimension " << d;
  EXPECT_NEAR(solid.volume, volume, 1e-12);

  const std::vector<KyrCell*> moved = VerticesOf(datum);
  ASSERT_EQ(moved.size(), vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    KyrListPtrKyrIOrxObject lasts;
    journal.FindLasts(vertices[i], lasts);
    ASSERT_EQ(lasts.Size(), 1) << "vertex " << i;
    auto* image = dynamic_cast<KyrCell*>(lasts[1]);
    ASSERT_NE(image, nullptr);
    EXPECT_NE(std::find(moved.begin(), moved.end(), image), moved.end()) << "vertex " << i;
    EXPECT_LE(Distance(PositionOf(image), row.transformation * before[i]), row.tolerance)
        << "vertex " << i;
    EXPECT_EQ(PositionOf(vertices[i]).GetX(), before[i].GetX()) << "the input moved";
    EXPECT_EQ(PositionOf(vertices[i]).GetY(), before[i].GetY());
    EXPECT_EQ(PositionOf(vertices[i]).GetZ(), before[i].GetZ());
  }
  // Every face, edge and volume of the input has one image in the datum body.
  for (short dimension = 1; dimension <= 3; ++dimension) {
    KyrListPtrKyrCell cells, images;
    input->GetAllCells(cells, dimension);
    datum->GetAllCells(images, dimension);
    for (int c = 1; c <= cells.Size(); ++c) {
      KyrListPtrKyrIOrxObject lasts;
      journal.FindLasts(cells[c], lasts);
      ASSERT_EQ(lasts.Size(), 1) << "dimension " << dimension;
      EXPECT_GT(images.Locate(dynamic_cast<KyrCell*>(lasts[1])), 0) << "dimension " << dimension;
    }
  }
  KyrListPtrKyrIOrxObject checked;
  checked.Append(VqOf(datum)->GetInterface());
  EXPECT_EQ(KyrVqLog::check(&factory_, checked, "datum body"), 0);
}

INSTANTIATE_TEST_SUITE_P(Moves, KyrtfoCallBodyDatumiserTest, ::testing::ValuesIn(kMoves),
                         [](const ::testing::TestParamInfo<MoveCase>& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

class KyrtfoCallBodyDatumiserStopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    box_ = MakeBox(factory_, KyrMathPoint(0, 0, 0), KyrMathPoint(2, 3, 1));
    ASSERT_NE(box_, nullptr);
    // The caller's journal holds an item of its own before the call.
    journal_.ReportKeeping(box_);
  }
  void TearDown() override {
    configuration_->Release();
    ForgetOwedMembersMet();
  }

  // The caller's journal still holds its one item and nothing more.
  void ExpectJournalUntouched() {
    EXPECT_EQ(journal_.GetNumberOfChildren(), 1);
    std::vector<KyrOrxJournalItem*> items;
    journal_.CollectItems(items, true);
    EXPECT_EQ(items.size(), 1u);
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrBody* box_ = nullptr;
  KyrOrxJournalList journal_;
};

// A body without domains gives the datumiser nothing to do (status 1): no body, no journal.
TEST_F(KyrtfoCallBodyDatumiserStopTest, NothingToDo_GivesNullAndLeavesTheJournal) {
  auto* empty = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory_));
  ASSERT_NE(empty, nullptr);
  const int bodies = KyrTestBodiesIn(factory_);
  KyrMathTransformation shift = KyrMathTransformation::Translation(KyrMathVector(1, 0, 0));
  EXPECT_EQ(KyrtfoBodyUtil::CallBodyDatumiser(&factory_, configuration_, empty, &shift, &journal_),
            nullptr);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ExpectJournalUntouched();
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
  // The datumiser itself answers status 1 after its set-up, and its run makes nothing.
  KyrOrxJournalList local(configuration_);
  KyrTopData data(configuration_, &local);
  KyrBodyDatumiser* datumiser = KyrCreateBodyDatumiser(&factory_, empty, data, nullptr);
  ASSERT_NE(datumiser, nullptr);
  EXPECT_EQ(datumiser->GetStatus(), -1);
  datumiser->SetUp();
  EXPECT_EQ(datumiser->GetStatus(), 1);
  EXPECT_EQ(datumiser->Run(), 1);
  KyrOrxJournalList* made = &local;
  EXPECT_EQ(datumiser->GetResult(made), nullptr);
  EXPECT_EQ(made, nullptr);
  datumiser->Release();
}

// A transformation that is not a similitude makes the run fail: the error goes no further, no
// body is made and the journal is as it was. The missing arguments give null as well.
TEST_F(KyrtfoCallBodyDatumiserStopTest, FailedRunOrMissingArgument_GivesNullAndLeavesTheJournal) {
  const int bodies = KyrTestBodiesIn(factory_);
  KyrMathTransformation stretch(KyrMathVector(2, 0, 0), KyrMathVector(0, 1, 0),
                                KyrMathVector(0, 0, 1), KyrMathVector(0, 0, 0));
  KyrBody* datum = box_;
  EXPECT_NO_THROW(datum = KyrtfoBodyUtil::CallBodyDatumiser(&factory_, configuration_, box_,
                                                            &stretch, &journal_));
  EXPECT_EQ(datum, nullptr);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ExpectJournalUntouched();
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);

  EXPECT_EQ(KyrtfoBodyUtil::CallBodyDatumiser(nullptr, configuration_, box_, nullptr, &journal_),
            nullptr);
  EXPECT_EQ(KyrtfoBodyUtil::CallBodyDatumiser(&factory_, nullptr, box_, nullptr, &journal_),
            nullptr);
  EXPECT_EQ(
      KyrtfoBodyUtil::CallBodyDatumiser(&factory_, configuration_, nullptr, nullptr, &journal_),
      nullptr);
  ExpectJournalUntouched();
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
}

// The list form datumises each body, in order, into the datumiser's factory; the images of the
// inputs and their cells are kept, the factory form has nothing to do, and a result journal is
// the caller's own copy.
TEST_F(KyrtfoCallBodyDatumiserStopTest, ListForm_EachBodyInOrderWithItsImages) {
  KyrBody* second = MakeBox(factory_, KyrMathPoint(5, 0, 0), KyrMathPoint(6, 1, 4));
  ASSERT_NE(second, nullptr);
  KyrListPtrKyrBody inputs;
  inputs.Append(box_);
  inputs.Append(nullptr);
  inputs.Append(second);
  KyrOrxJournalList local(configuration_);
  KyrTopData data(configuration_, &local);
  KyrBodyDatumiser* datumiser = KyrCreateBodyDatumiser(&factory_, inputs, data, nullptr);
  ASSERT_NE(datumiser, nullptr);
  EXPECT_STREQ(datumiser->GetOperatorId(), "BodyDatumiser");
  datumiser->SetUp();
  EXPECT_EQ(datumiser->GetStatus(), 0);
  datumiser->SetTransformation(KyrMathTransformation::Translation(KyrMathVector(0, 0, 7)));
  EXPECT_EQ(datumiser->Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  KyrListPtrKyrBody results;
  datumiser->GetResults(results);
  ASSERT_EQ(results.Size(), 2);
  EXPECT_EQ(datumiser->GetResult(), results[1]);
  EXPECT_EQ(datumiser->GetImage(box_), results[1]);
  EXPECT_EQ(datumiser->GetImage(second), results[2]);
  const double volumes[2] = {6.0, 4.0};
  const double bottoms[2] = {7.0, 7.0};
  for (int i = 1; i <= 2; ++i) {
    const KyrTestSolid solid = KyrTestReadSolid(VqOf(results[i]));
    EXPECT_NEAR(solid.volume, volumes[i - 1], 1e-12);
    EXPECT_EQ(solid.lo[2], bottoms[i - 1]);
  }
  for (KyrCell* vertex : VerticesOf(second)) {
    auto* image = dynamic_cast<KyrCell*>(datumiser->GetImage(vertex));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Distance(PositionOf(image), PositionOf(vertex) + KyrMathVector(0, 0, 7)), 0.0);
  }
  EXPECT_EQ(datumiser->GetImage(nullptr), nullptr);
  KyrOrxJournalList* first = nullptr;
  KyrOrxJournalList* again = nullptr;
  EXPECT_EQ(datumiser->GetResult(first), results[1]);
  EXPECT_EQ(datumiser->GetResult(again), results[1]);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(first, again) << "each caller owns its copy";
  EXPECT_EQ(first->GetNumberOfChildren(), 8 + 12 + 6 + 1 + 8 + 12 + 6 + 1);
  delete first;
  delete again;
  datumiser->Release();

  KyrBodyDatumiser* ofFactory = KyrCreateFactoryDatumiser(&factory_, data);
  ASSERT_NE(ofFactory, nullptr);
  ofFactory->SetUp();
  EXPECT_EQ(ofFactory->GetStatus(), 1);
  ofFactory->Release();
  EXPECT_EQ(KyrCreateBodyDatumiser(nullptr, box_, data, nullptr), nullptr);
}

}  // namespace
