// The fast-run context's face/face intersection of one pair of faces: computed through the
// context's smart manager when it has one (a pair the manager shares leads the record of its
// support surfaces, the next driver of those surfaces is served from the record), else by the
// driver itself; a leader whose computation fails is not kept by the record. The faces are those
// of two boxes, A = [0, 2]^3 and B = [1, 3]^3: A's face x = 2 crosses B's face z = 1.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "operators/KyrTestOperator.h"
#include "KyrFastRunMovedBoxFixture.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdFactoryForTheCall.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSmartManager.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqFace.h"

namespace {

using KyrTestModel::SubdCodeOf;

class PairContext : public KyrSubdContextForFastRunExt {
 public:
  KyrString GetType() override { return "TestSubdContext"; }
  void RetrieveOperandShells(short, KyrListPtrKyrShell&) override {}
  using KyrSubdContextForFastRunExt::ComputeAnIntersectionWithInterFaceFace;
};

class KyrSubdContextForFastRunExtInterFaceFaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    a_ = brepA_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_ = brepB_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_OperationType = KyrSubdOperationUnion;
      first_.FillWithBody(brepA_.Body());
      second_.FillWithBody(brepB_.Body());
    });
    operator_ = new KyrTestOperator(&factory_, KyrTopData(configuration_));
    context_.reset(new PairContext());
    context_->SetOperator(operator_);
  }
  void TearDown() override {
    if (context_) context_->SetSmartManager(nullptr);
    context_.reset();
    manager_.reset();
    operator_->Release();
    configuration_->Release();
  }

  /// Gives the context a smart manager over both operands; when `shared`, A's face x = 2 is met
  /// through a second bounding face, so that the manager shares its pairs.
  void UseManager(bool shared) {
    manager_ = std::make_unique<KyrSubdSmartManager>(&factory_, configuration_);
    manager_->AddOperand(&first_, 0, 0);
    manager_->AddOperand(&second_, 1, 0);
    if (shared) manager_->GetFaceRecord(a_.faces[5])->AddFace(a_.faces[4]->GetSubdFace(), 0);
    context_->SetSmartManager(manager_.get());
  }
  KyrSubdFaceSurface* Face(const KyrTestBrep::Solid& solid, int i) const {
    return solid.faces[static_cast<size_t>(i)]->GetSubdFace();
  }
  /// The record of the supports of two faces, or null.
  KyrSubdSurfaceSurface* RecordOf(KyrSubdFaceSurface* first, KyrSubdFaceSurface* second) const {
    return manager_->FindSurfaceSurface(first->GetSupportSurface(), second->GetSupportSurface());
  }
  /// Intersects the pair in a boolean session on the fixture's factory with A's body as
  /// container.
  void Intersect(KyrSubdFaceSurface* first, KyrSubdFaceSurface* second) {
    KyrSubdFactoryForTheCall call(&factory_);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      parameters->_ContainerBody = brepA_.Body();
      try {
        context_->ComputeAnIntersectionWithInterFaceFace(first, second, &intersections_);
      } catch (...) {
        parameters->_ContainerBody = nullptr;
        throw;
      }
      parameters->_ContainerBody = nullptr;
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep brepA_{factory_};
  KyrTestBrep brepB_{factory_};
  KyrTestBrep::Solid a_;
  KyrTestBrep::Solid b_;
  KyrSubdMultiVolume first_;
  KyrSubdMultiVolume second_;
  // A level just below the good curve of the references to vertices: the pair's intersection
  // runs without that behaviour and the newer ones it meets (the faces' upward links among them).
  KyrSoftwareConfiguration* configuration_ =
      new KyrSoftwareConfiguration(KyrOrxVersionLevel_UpdateRefToVertices_GoodCurve - 1);
  KyrTestOperator* operator_ = nullptr;
  std::unique_ptr<KyrSubdSmartManager> manager_;
  std::unique_ptr<PairContext, ReleaseContext> context_;
  KyrSubdArrayOccurenceP intersections_;
};

struct ManagerCase {
  const char* name;
  bool manager;  // the context has a smart manager
  bool shared;   // the manager shares the pair
};
void PrintTo(const ManagerCase& c, std::ostream* os) { *os << c.name; }

class KyrSubdContextForFastRunExtInterFaceFaceRowsTest
    : public KyrSubdContextForFastRunExtInterFaceFaceTest,
      public ::testing::WithParamInterface<ManagerCase> {};

// Each way gives the pair's occurrences; only a shared pair goes through its surfaces' record,
// which keeps the solutions and lets its leader go. A second driver of the shared pair is served
// from the record: no new geometry is registered with the manager.
TEST_P(KyrSubdContextForFastRunExtInterFaceFaceRowsTest, ThePairIsComputedTheWayTheContextAllows) {
  const ManagerCase& row = GetParam();
  if (row.manager) UseManager(row.shared);
  KyrSubdFaceSurface* faceA = Face(a_, 5);
  KyrSubdFaceSurface* faceB = Face(b_, 0);
  Intersect(faceA, faceB);
  EXPECT_TRUE(NoOwedMemberMet());
  const int once = intersections_.GetCount();
  EXPECT_GT(once, 0) << "the pair's occurrences are appended";
  if (!row.manager) return;
  KyrSubdSurfaceSurface* record = RecordOf(faceA, faceB);
  if (!row.shared) {
    EXPECT_EQ(record, nullptr) << "an unshared pair is computed alone";
    return;
  }
  ASSERT_NE(record, nullptr) << "the shared pair goes through its surfaces' record";
  EXPECT_NE(record->GetSolutions(), nullptr);
  EXPECT_EQ(record->GetLeader(), nullptr) << "the driver on the context's stack is let go";
  EXPECT_EQ(record->GetFollowers(), nullptr);

  const int cells = manager_->GetCells().Size();
  Intersect(faceA, faceB);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(intersections_.GetCount(), 2 * once) << "the served driver gives the same occurrences";
  EXPECT_EQ(manager_->GetCells().Size(), cells) << "served, not computed again";
}

INSTANTIATE_TEST_SUITE_P(Ways, KyrSubdContextForFastRunExtInterFaceFaceRowsTest,
                         ::testing::Values(ManagerCase{"WithoutManager", false, false},
                                           ManagerCase{"UnsharedPair", true, false},
                                           ManagerCase{"SharedPair", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A shared pair whose record cannot be computed: B's face z = 1 first, its surface listed with
// two faces for the first operand, so that the manager shares the pair, but A's surface with no
// face of the second operand, so that the record's union data cannot be made. The error reaches
// the caller and the record does not keep the driver, which lived on the context's stack.
TEST_F(KyrSubdContextForFastRunExtInterFaceFaceTest, AFailedLeaderIsNotKeptByItsRecord) {
  UseManager(false);
  KyrSubdSurfaceSurfaceLists* lists = manager_->GetFaceRecord(b_.faces[0]);
  ASSERT_NE(lists, nullptr);
  lists->AddFace(Face(a_, 0), 0);
  lists->AddFace(Face(a_, 4), 0);
  KyrSubdFaceSurface* faceB = Face(b_, 0);
  KyrSubdFaceSurface* faceA = Face(a_, 5);
  EXPECT_EQ(SubdCodeOf([&] { Intersect(faceB, faceA); }), 0x2000du);
  KyrSubdSurfaceSurface* record = RecordOf(faceB, faceA);
  ASSERT_NE(record, nullptr) << "the pair reached its record";
  EXPECT_EQ(record->GetLeader(), nullptr);
  EXPECT_EQ(record->GetSolutions(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
