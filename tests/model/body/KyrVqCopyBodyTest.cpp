// Copies and moves of the body through the clone and transformation managers: the new body holds
// the images of the domains with their locations, the body being cloned is named while the
// domains are copied and cleared on every way out, a kept 3D box follows a pure translation and
// is dropped otherwise, and a copy that fails leaves no body in the target factory.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "KyrCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrLocation.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "model/KyrTestDomain.h"
#include "KyrTestModel.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrTransfoManager.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqTopology.h"

namespace {

using KyrTestModel::CodeOf;
using KyrTestModel::Make;

/// What the copies of the test domain do.
enum class CopyMode { Copy, Fail, Throw };

/// A wire-kind test domain with a box of its own whose copies and moves are controlled by the
/// test: it records the body being cloned when it is copied or moved.
class KyrCopyTestDomain : public KyrTestDomain {
 public:
  KyrCopyTestDomain(KyrOrxContainer* container, const KyrMathBox& box,
                    CopyMode mode = CopyMode::Copy, short location = 3)
      : KyrTestDomain(container, 1, 3, location), box_(box), mode_(mode) {}

  void _GetBoundingBox(KyrMathBox& box) override { box.AddInside(box_); }
  KyrIOrxObject* Clone(KyrCloneManager& manager) override {
    seenCloneBody = KyrVqBody::_CloneBody;
    if (mode_ == CopyMode::Fail) return nullptr;
    if (mode_ == CopyMode::Throw)
      KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kNotProvided, "Clone", "test"));
    auto* copy = new KyrCopyTestDomain(manager.GetTargetFactory(), box_, mode_, GetLocation());
    return copy->GetInterface();
  }
  void Move3D(KyrTransfoManager&) override { seenCloneBody = KyrVqBody::_CloneBody; }

  static inline KyrVqBody* seenCloneBody = nullptr;

 private:
  KyrMathBox box_;
  CopyMode mode_;
};

KyrVqTopology* ImplOf(KyrIOrxObject* itf) {
  KyrOrxObject* impl = itf ? itf->GetBoundImplementation() : nullptr;
  return impl ? impl->CastToKyrVqTopology() : nullptr;
}

const KyrMathBox kUnitBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 2, 3));

class KyrVqCopyBodyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    KyrCopyTestDomain::seenCloneBody = nullptr;
    body_ = Make(source_, &KyrVqBody::CreationOrx)->CastToBody();
  }
  void TearDown() override { KyrVqBody::_CloneBody = nullptr; }

  /// Adds a test domain with `mode` and `location` to the body; with `computeBox`, the body's
  /// box is computed afterwards (the adding empties it).
  KyrCopyTestDomain* AddDomain(CopyMode mode = CopyMode::Copy, short location = 3,
                               bool computeBox = true) {
    auto* domain = new KyrCopyTestDomain(&source_, kUnitBox, mode, location);
    body_->AddDomainImpl(domain, location);
    if (computeBox) body_->GetBoundingBox();
    return domain;
  }
  KyrVqBody* CopyOf(KyrIOrxObject* itf) {
    KyrVqTopology* impl = ImplOf(itf);
    return impl ? impl->CastToBody() : nullptr;
  }
  /// Number of bodies in the target factory.
  int BodiesInTarget() const {
    int count = 0;
    for (KyrOrxObject* o = target_.First(); o; o = target_.Next(o))
      if (o->CastToKyrVqTopology() && o->CastToKyrVqTopology()->IsBody()) ++count;
    return count;
  }

  KyrGeoFactory source_;
  KyrGeoFactory target_;
  KyrVqBody* body_ = nullptr;
};

TEST_F(KyrVqCopyBodyTest, Clone_HoldsTheImagesOfTheDomainsWithTheirLocations) {
  KyrCopyTestDomain* full = AddDomain(CopyMode::Copy, KyrLocationFull, false);
  KyrCopyTestDomain* inSpace = AddDomain(CopyMode::Copy, 3);
  KyrOrxnullHooks::SetThrowOnReport(true);
  KyrCloneManager manager(&target_, KyrCloneManager::kCloneType, nullptr);
  manager.Add(body_->GetInterface());
  manager.Run();
  KyrOrxnullHooks::SetThrowOnReport(false);

  KyrVqBody* copy =
      CopyOf(manager.ReadImage(static_cast<const KyrIOrxObject*>(body_->GetInterface())));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetFactory(), &target_);
  ASSERT_EQ(copy->GetNbDomains(), 2);
  short location = 0;
  KyrVqDomain* first = copy->GetDomainImpl(1, &location);
  EXPECT_EQ(first, manager.ReadImage(full));
  EXPECT_EQ(location, KyrLocationFull);
  EXPECT_EQ(copy->GetDomainImpl(2, &location), manager.ReadImage(inSpace));
  EXPECT_EQ(location, 3);
  // The domains were copied while the new body was the body being cloned, which ends active.
  EXPECT_EQ(KyrCopyTestDomain::seenCloneBody, copy);
  EXPECT_EQ(KyrVqBody::_CloneBody, nullptr);
  EXPECT_EQ(copy->GetUpwardLinksBody(), copy);
  // A body copied alone keeps its computed box.
  EXPECT_EQ(copy->GetCachedBoxStatus(), KyrVqTopology::CachedBoxToReset);
  EXPECT_EQ(copy->GetBox3D(), body_->GetBox3D());
}

TEST_F(KyrVqCopyBodyTest, CloneIntoAFactoryOfAnotherScale_LeavesTheBoxUncomputed) {
  AddDomain();
  KyrTolerance tolerance;
  tolerance.SetResolution(10 * KyrTolerance::kDefaultResolution);
  KyrGeoFactory scaled(tolerance);
  KyrCloneManager manager(&scaled, KyrCloneManager::kCloneType, nullptr);
  manager.Add(body_->GetInterface());
  manager.Run();
  KyrVqBody* copy =
      CopyOf(manager.ReadImage(static_cast<const KyrIOrxObject*>(body_->GetInterface())));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetCachedBoxStatus(), KyrVqTopology::CachedBoxNone);
  EXPECT_EQ(body_->GetCachedBoxStatus(), KyrVqTopology::CachedBoxToReset);
}

TEST_F(KyrVqCopyBodyTest, Clone_SharedDomainIsMadeActiveInTheNewBody) {
  KyrCopyTestDomain* domain = AddDomain();
  KyrCloneManager manager(&target_, KyrCloneManager::kCloneType, nullptr);
  manager.Add(domain, domain);  // the domain stands for itself: shared, not copied
  KyrVqBody* copy = CopyOf(body_->Clone(manager));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetDomainImpl(1), domain);
  EXPECT_EQ(domain->GetUpwardLinksBody(), copy);
}

// The failures of a copy: the answer is null, the body being cloned is cleared and the new body
// does not stay in the target factory.
struct FailureCase {
  const char* name;
  CopyMode mode;
  bool throws;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class KyrVqCopyBodyFailureTest : public KyrVqCopyBodyTest,
                                 public ::testing::WithParamInterface<FailureCase> {};

TEST_P(KyrVqCopyBodyFailureTest, Clone_LeavesNoBodyBehind) {
  const FailureCase& c = GetParam();
  AddDomain(CopyMode::Copy);
  AddDomain(c.mode);
  KyrCloneManager manager(&target_, KyrCloneManager::kCloneType, nullptr);
  KyrIOrxObject* answer = nullptr;
  const int code = CodeOf([&] { answer = body_->Clone(manager); });
  EXPECT_EQ(answer, nullptr);
  EXPECT_EQ(code, c.throws ? 0x20001 : 0);
  if (!c.throws) {
    EXPECT_GT(KyrOrxnullHooks::Count(), 0);
  }
  EXPECT_NE(KyrCopyTestDomain::seenCloneBody, nullptr);
  EXPECT_EQ(KyrVqBody::_CloneBody, nullptr);
  EXPECT_EQ(BodiesInTarget(), 0);
  // The source is left as it was.
  EXPECT_EQ(body_->GetNbDomains(), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrVqCopyBodyFailureTest,
                         ::testing::Values(FailureCase{"DomainWithoutImage", CopyMode::Fail, false},
                                           FailureCase{"ErrorWhileCopying", CopyMode::Throw, true}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                           return info.param.name;
                         });

TEST_F(KyrVqCopyBodyTest, Clone_ImageThatIsNoDomain_AnswersNull) {
  KyrCopyTestDomain* domain = AddDomain();
  KyrVqEdge* edge = Make(target_, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrCloneManager manager(&target_, KyrCloneManager::kCloneType, nullptr);
  manager.Add(domain, edge);
  EXPECT_EQ(body_->Clone(manager), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(BodiesInTarget(), 0);
}

TEST_F(KyrVqCopyBodyTest, CloneWithoutTargetFactory_AnswersNullAfterAReport) {
  AddDomain();
  KyrCloneManager manager(nullptr, KyrCloneManager::kCloneType, nullptr);
  EXPECT_EQ(body_->Clone(manager), nullptr);
  EXPECT_GT(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(KyrCopyTestDomain::seenCloneBody, nullptr);
}

// The 3D box of a body copied or moved with a transformation.
struct BoxCase {
  const char* name;
  KyrMathTransformation transformation;
  bool kept;
  KyrMathVector shift;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class KyrVqCopyBodyBoxTest : public KyrVqCopyBodyTest,
                             public ::testing::WithParamInterface<BoxCase> {
 protected:
  KyrMathBox Expected() const {
    const BoxCase& c = GetParam();
    return KyrMathBox(kUnitBox.GetLow() + c.shift, kUnitBox.GetHigh() + c.shift);
  }
};

TEST_P(KyrVqCopyBodyBoxTest, CloneAndMove3D_KeepsTheBoxOnlyThroughATranslation) {
  const BoxCase& c = GetParam();
  AddDomain();
  KyrTransfoManager manager(c.transformation, &target_, KyrTransfoManager::kCopyType, nullptr);
  manager.Add(body_->GetInterface());
  manager.Run();
  KyrVqBody* copy =
      CopyOf(manager.ReadImage(static_cast<const KyrIOrxObject*>(body_->GetInterface())));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetNbDomains(), 1);
  if (c.kept) {
    EXPECT_EQ(copy->GetBox3D(), Expected());
  } else {
    EXPECT_EQ(copy->GetCachedBoxStatus(), KyrVqTopology::CachedBoxNone);
  }
  EXPECT_EQ(KyrVqBody::_CloneBody, nullptr);
}

TEST_P(KyrVqCopyBodyBoxTest, Move3D_KeepsTheBoxOnlyThroughATranslation) {
  const BoxCase& c = GetParam();
  KyrCopyTestDomain* domain = AddDomain();
  KyrTransfoManager manager(c.transformation, nullptr, KyrTransfoManager::kMoveType, nullptr);
  manager.Add(body_->GetInterface());
  manager.Run();
  // The domain moved in place (its own image) stays, and was moved under this body's name.
  EXPECT_EQ(body_->GetDomainImpl(1), domain);
  EXPECT_EQ(KyrCopyTestDomain::seenCloneBody, body_);
  EXPECT_EQ(KyrVqBody::_CloneBody, nullptr);
  EXPECT_TRUE(body_->HasStateBits(KyrOrxObject::kModified));
  if (c.kept) {
    EXPECT_EQ(body_->GetBox3D(), Expected());
  } else {
    EXPECT_EQ(body_->GetCachedBoxStatus(), KyrVqTopology::CachedBoxNone);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrVqCopyBodyBoxTest,
    ::testing::Values(
        BoxCase{"Identity", KyrMathTransformation(), true, KyrMathVector(0, 0, 0)},
        BoxCase{"Translation", KyrMathTransformation::Translation(KyrMathVector(1, -2, 5)), true,
                KyrMathVector(1, -2, 5)},
        BoxCase{"Rotation",
                KyrMathTransformation::Rotation(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1),
                                                std::acos(-1.0) / 2),
                false, KyrMathVector(0, 0, 0)}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

TEST_F(KyrVqCopyBodyTest, Move3D_ReplacesADomainWhoseImageDiffers) {
  AddDomain(CopyMode::Copy, KyrLocationFull);
  auto* replacement = new KyrCopyTestDomain(&source_, kUnitBox, CopyMode::Copy, 3);
  KyrTransfoManager manager(KyrMathTransformation(), nullptr, KyrTransfoManager::kMoveType,
                            nullptr);
  manager.Add(body_->GetDomainImpl(1), replacement);
  body_->Move3D(manager);
  ASSERT_EQ(body_->GetNbDomains(), 1);
  short location = 0;
  EXPECT_EQ(body_->GetDomainImpl(1, &location), replacement);
  EXPECT_EQ(location, 3);
  EXPECT_EQ(KyrVqBody::_CloneBody, nullptr);
}

TEST_F(KyrVqCopyBodyTest, Move3D_RefusedImage_KeepsTheDomainAndClearsTheBodyBeingCloned) {
  KyrCopyTestDomain* domain = AddDomain();
  KyrTransfoManager manager(KyrMathTransformation(), nullptr, KyrTransfoManager::kMoveType,
                            nullptr);
  // A frozen image at another location than 3 cannot take location 3 in the body (0x2000d).
  auto* bad = new KyrCopyTestDomain(&source_, kUnitBox, CopyMode::Copy, KyrLocationFull);
  bad->SetStateBits(KyrOrxObject::kFrozen1);
  manager.Add(domain, bad);
  EXPECT_EQ(CodeOf([&] { body_->Move3D(manager); }), 0x2000d);
  EXPECT_EQ(KyrVqBody::_CloneBody, nullptr);
  ASSERT_EQ(body_->GetNbDomains(), 1);
  EXPECT_EQ(body_->GetDomainImpl(1), domain);
}

}  // namespace
