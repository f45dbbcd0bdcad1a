// The step and secondary transformations of a pattern recovered from the places of its
// instances, over patterns of a box's faces whose instances are placed by their specification.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "features/KyrFeatureNavigatorTestSupport.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrError.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrTopData.h"

namespace {
using Spec = KyrPatternManifoldSpecificationAttribute;
constexpr double kPi = 3.14159265358979323846;

KyrMathTransformation Move(double x, double y = 0.0, double z = 0.0) {
  return KyrMathTransformation::Translation(KyrMathVector(x, y, z));
}

bool Near(const KyrMathTransformation& a, const KyrMathTransformation& b) {
  double ca[12], cb[12];
  a.GetCoef(ca);
  b.GetCoef(cb);
  for (int i = 0; i < 12; ++i)
    if (std::fabs(ca[i] - cb[i]) > 1.0e-9) return false;
  return true;
}

// The outputs of one call, freed at the end.
struct Outputs {
  KyrMathTransformation step;
  KyrMathVector* vector = nullptr;
  KyrMathLine* line = nullptr;
  double angle = -1.0;
  KyrListValShort instances;
  KyrListPtrKyrMathTransformation transformations;
  KyrMathTransformation correction = Move(7.0);
  ~Outputs() {
    delete vector;
    delete line;
    for (KyrMathTransformation* each : transformations) delete each;
  }
};

class KyrGMLivePatternSimplifyTest : public KyrFeatureNavigatorFixture {
 protected:
  // A pattern of `count` instance groups (each over one face of the box) stepped by `unitary`,
  // with the secondary transformations `secondary`; instance k holds the face manifold of
  // index `first` + k (a manifold is in one group of a layer only).
  KyrCellManifoldGroup* Pattern(
      short count, const KyrMathTransformation& unitary,
      const std::vector<std::pair<short, KyrMathTransformation>>& secondary, int first = 0) {
    KyrCellManifoldGroupLayer* layer =
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
    KyrCellManifold* reference = cms_[static_cast<size_t>(first)];
    KyrListPtrKyrCellManifoldGroup instances;
    for (short number = 0; number < count; ++number) {
      KyrCellManifoldGroup* held =
          Group({first + number}, new KyrPatternReferenceManifoldAttribute(reference), layer);
      KyrCellManifoldGroup* instance =
          Parent({held}, new KyrPatternManifoldAttribute(number), layer);
      instances.Append(instance);
    }
    auto* spec = new Spec(count, unitary, 0);
    for (const auto& [number, transformation] : secondary)
      spec->SetSecondaryTransfo(number, transformation);
    KyrListPtrKyrCellManifold none;
    KyrCellManifoldGroup* pattern = live_->CreateCellManifoldGroup(none, instances, layer);
    pattern->SetManifoldAttribute(spec);
    spec->Release();
    return pattern;
  }
  std::unique_ptr<KyrCellManifoldPatternNavigator> Navigator(KyrCellManifoldGroup* pattern) {
    return std::unique_ptr<KyrCellManifoldPatternNavigator>(
        KyrCreateCellManifoldPatternNavigator(KyrTopData(configuration_), live_, pattern));
  }
  static long Run(KyrCellManifoldPatternNavigator* navigator, Outputs& out) {
    return KyrGMLivePatternUtilities::SimplifyPatternParameters(
        navigator, out.step, out.vector, out.line, out.angle, out.instances, out.transformations,
        out.correction);
  }
};

// Translation patterns: each row places the instances (a step and secondary transformations)
// and gives the step found and the instances left out of place with their displacements.
struct TranslationRow {
  const char* name;
  short count;
  double step;
  std::vector<std::pair<short, KyrMathTransformation>> placed;
  KyrMathTransformation found;
  std::vector<std::pair<short, KyrMathTransformation>> displaced;
  std::vector<short> inactive = {};
  /// Names the row in the test output.
  friend void PrintTo(const TranslationRow& row, std::ostream* os) { *os << row.name; }
};

class KyrGMLivePatternSimplifyTranslationTest
    : public KyrGMLivePatternSimplifyTest,
      public ::testing::WithParamInterface<TranslationRow> {};

TEST_P(KyrGMLivePatternSimplifyTranslationTest, StepThatLinksMostInstancesWins) {
  const TranslationRow& row = GetParam();
  auto navigator = Navigator(Pattern(row.count, Move(row.step), row.placed));
  if (!row.inactive.empty()) {
    KyrCellManifoldGroup* group = nullptr;
    navigator->GetNetworkGroup(group);
    auto* spec = group->GetManifoldAttribute()->GetAsPatternManifoldSpecificationAttribute();
    for (short number : row.inactive) spec->SetInstanceActivationStatus(number, -1);
  }
  ASSERT_NE(navigator, nullptr);
  Outputs out;
  EXPECT_EQ(Run(navigator.get(), out), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_TRUE(Near(out.step, row.found));
  ASSERT_NE(out.vector, nullptr);
  EXPECT_NEAR(out.vector->GetX(), row.found.GetTranslation().GetX(), 1e-9);
  EXPECT_NEAR(out.vector->GetY(), row.found.GetTranslation().GetY(), 1e-9);
  EXPECT_EQ(out.line, nullptr);
  EXPECT_EQ(out.angle, 0.0);
  ASSERT_EQ(out.instances.Size(), static_cast<int>(row.displaced.size()));
  ASSERT_EQ(out.transformations.Size(), out.instances.Size());
  for (int i = 1; i <= out.instances.Size(); ++i) {
    EXPECT_EQ(out.instances[i], row.displaced[static_cast<size_t>(i - 1)].first);
    ASSERT_NE(out.transformations[i], nullptr);
    EXPECT_TRUE(Near(*out.transformations[i], row.displaced[static_cast<size_t>(i - 1)].second))
        << "instance " << out.instances[i];
  }
  // The stored secondary transformation of instance 0 is the one found again: no correction.
  EXPECT_TRUE(Near(out.correction, KyrMathTransformation()));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLivePatternSimplifyTranslationTest,
    ::testing::Values(
        TranslationRow{"Regular", 4, 10.0, {}, Move(10.0), {}},
        TranslationRow{"TwoInstances", 2, 5.0, {}, Move(5.0), {}},
        // Instance 2 is 5 aside: the pairs through it propose other steps.
        TranslationRow{
            "OneDisplacedOfFour", 4, 10.0, {{2, Move(0, 5)}}, Move(10.0), {{2, Move(0, 5)}}},
        // Instance 0 is 3 aside: the step is seen from instance 1.
        TranslationRow{
            "ReferenceDisplaced", 4, 10.0, {{0, Move(0, 3)}}, Move(10.0), {{0, Move(0, 3)}}},
        // Instances at 0, 10, 30: each pair proposes its own step, all link two instances;
        // the half of the outer pair leaves the least displacement (instance 1 at -5).
        TranslationRow{
            "TieLeastTotalDisplacement", 3, 10.0, {{2, Move(10.0)}}, Move(15.0), {{1, Move(-5.0)}}},
        // Instance 2, switched off, is 4 aside: every pair links two instances, and the first
        // step, which leaves no active instance out of place, stays.
        TranslationRow{
            "TieFirstNeedsNoDisplacement", 3, 10.0, {{2, Move(0, 4)}}, Move(10.0), {}, {2}},
        // Instances at 0, 15, 20, 35 and (50, 3): the steps 15 (pairs 0-1, 2-3, proposed first)
        // and 10 (pairs 0-2, 1-3) each link four instances and leave instance 4 out of place by
        // the same length, (-10, 3) and (10, 3): the shorter step wins the tie.
        TranslationRow{"TieEqualTotalsShorterStep",
                       5,
                       10.0,
                       {{1, Move(5.0)}, {3, Move(5.0)}, {4, Move(10.0, 3.0)}},
                       Move(10.0),
                       {{4, Move(10.0, 3.0)}}}),
    [](const ::testing::TestParamInfo<TranslationRow>& info) {
      return std::string(info.param.name);
    });

// Tied candidate steps are each traced on the standard output before they are weighed, in
// the order they were proposed; a single winner is not traced.
TEST_F(KyrGMLivePatternSimplifyTest, TiedCandidates_TracedInTheirOrder) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  {
    // Instances at 0, 10, 30: the pairs propose the steps 10, 15 and 20.
    auto navigator = Navigator(Pattern(3, Move(10.0), {{2, Move(10.0)}}));
    Outputs out;
    ForgetOwedMembersMet();
    EXPECT_EQ(Run(navigator.get(), out), 0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  const std::string tied = KyrOrxOutput::GetOut().GetText();
  const size_t ten = tied.find("Translation : 10 0 0\n");
  const size_t fifteen = tied.find("Translation : 15 0 0\n");
  const size_t twenty = tied.find("Translation : 20 0 0\n");
  EXPECT_NE(ten, std::string::npos) << tied;
  EXPECT_NE(fifteen, std::string::npos) << tied;
  EXPECT_NE(twenty, std::string::npos) << tied;
  EXPECT_LT(ten, fifteen);
  EXPECT_LT(fifteen, twenty);
  EXPECT_NE(tied.find("Row 1 : 1 0 0\n"), std::string::npos) << "the matrix rows come first";

  KyrOrxOutput::RedirectStandardToStrings(true);
  {
    auto navigator = Navigator(Pattern(2, Move(10.0), {}, 3));
    Outputs out;
    EXPECT_EQ(Run(navigator.get(), out), 0);
  }
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText().find("Translation : "), std::string::npos);
  KyrOrxOutput::RedirectStandardToStrings(false);
}

TEST_F(KyrGMLivePatternSimplifyTest, RotationStep_TakesThePatternsOwnAxis) {
  const KyrMathTransformation quarter =
      KyrMathTransformation::Rotation(KyrMathPoint(1, 2, 0), KyrMathDirection(0, 0, 1), kPi / 2);
  auto navigator = Navigator(Pattern(4, quarter, {}));
  Outputs out;
  ForgetOwedMembersMet();
  EXPECT_EQ(Run(navigator.get(), out), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_TRUE(Near(out.step, quarter));
  EXPECT_NEAR(out.angle, kPi / 2, 1e-9);
  ASSERT_NE(out.line, nullptr);
  // The recognised axis is confused with the pattern's own: the line is the pattern's axis.
  EXPECT_NEAR((out.line->GetOrigin() - KyrMathPoint(1, 2, 0)).Norm(), 0.0, 1e-9);
  EXPECT_NEAR(std::fabs(out.line->GetDirection().GetZ()), 1.0, 1e-9);
  EXPECT_EQ(out.vector, nullptr);
  EXPECT_EQ(out.instances.Size(), 0);
  EXPECT_TRUE(Near(out.correction, KyrMathTransformation()));
}

TEST_F(KyrGMLivePatternSimplifyTest, OneInstance_NavigatorsOwnDataAndCorrectionUntouched) {
  auto navigator = Navigator(Pattern(1, Move(4.0), {}));
  Outputs out;
  ForgetOwedMembersMet();
  EXPECT_EQ(Run(navigator.get(), out), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_TRUE(Near(out.step, Move(4.0)));
  ASSERT_NE(out.vector, nullptr);
  EXPECT_NEAR(out.vector->GetX(), 4.0, 1e-12);
  // A translation has no rotation data: the line stays the default one.
  ASSERT_NE(out.line, nullptr);
  EXPECT_NEAR(out.line->GetDirection().GetX(), 1.0, 1e-12);
  EXPECT_EQ(out.instances.Size(), 0);
  EXPECT_TRUE(Near(out.correction, Move(7.0)));
}

TEST_F(KyrGMLivePatternSimplifyTest, NullNavigator_Raises) {
  Outputs out;
  EXPECT_ANY_THROW(Run(nullptr, out));
  EXPECT_EQ(out.vector, nullptr);
  EXPECT_EQ(out.line, nullptr);
}
}  // namespace

namespace {
// The edited specification of a pattern group: the inputs it refuses, and where its road stops.
class KyrGMLivePatternEditedSpecTest : public KyrGMLivePatternSimplifyTest {
 protected:
  KyrPatternManifoldSpecificationAttribute* Edit(KyrCellManifoldGroup* oldGroup,
                                                 KyrCellManifoldGroup* newGroup) {
    KyrListPtrKyrGMLivePatternFollower followers;
    return KyrGMLivePatternUtilities::CreateEditedPatternSpecAttr(
        oldGroup, newGroup, followers, &factory_, configuration_, nullptr, nullptr, nullptr, nullptr);
  }
};

TEST_F(KyrGMLivePatternEditedSpecTest, BadGroups_Raise) {
  KyrCellManifoldGroup* pattern = Pattern(3, Move(10.0), {});
  KyrCellManifoldGroup* bare = Group({4}, nullptr);
  struct Row {
    const char* what;
    KyrCellManifoldGroup* oldGroup;
    KyrCellManifoldGroup* newGroup;
  };
  for (const Row& row :
       {Row{"no old group", nullptr, pattern}, Row{"no new group", pattern, nullptr},
        Row{"old group without specification", bare, pattern}}) {
    SCOPED_TRACE(row.what);
    EXPECT_THROW(Edit(row.oldGroup, row.newGroup), KyrError);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // The new group keeps its own specification when the edit is refused.
  EXPECT_NE(pattern->GetManifoldAttribute()->GetAsPatternManifoldSpecificationAttribute(), nullptr);
}

// The edit of a pattern of these groups goes through the simplification and the check of the
// step's kind; the old reference is then carried over, which these bare groups cannot give a
// body for: the edit is refused with the invalid-internal-data error, no member owed on the way.
TEST_F(KyrGMLivePatternEditedSpecTest, Pattern_RefusedWithoutAReferenceBody) {
  KyrCellManifoldGroup* oldGroup = Pattern(2, Move(10.0), {{1, Move(0, 2)}});
  KyrCellManifoldGroup* newGroup = Pattern(2, Move(10.0), {}, 2);
  EXPECT_THROW(Edit(oldGroup, newGroup), KyrError);
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
