// The pattern checker's reports: a pattern that breaks two rules is queued once and removed
// once, and with the no-throw flag the model check's report of a broken pattern goes to the
// trace output.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "KyrBody.h"
#include "KyrDatumManifold.h"
#include "KyrDomain.h"
#include "KyrGMLivePatternChecker.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrtfoProjectPilot.h"
#include "features/KyrFeatureNavigatorTestSupport.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

class KyrGMLivePatternCheckerReportsTest : public KyrFeatureNavigatorFixture {
 protected:
  void SetUp() override {
    KyrFeatureNavigatorFixture::SetUp();
    for (KyrCellManifold* cm : cms_) {
      KyrListPtrKyrCellManifold one;
      one.Append(cm);
      live_->CreateDatumManifold()->Init(one);
    }
    ForgetOwedMembersMet();
  }
  // A pattern of `count` quarter turns whose instance groups hold one reference group each, on
  // the cell manifolds `images`, standing for the first of them; its specification links the
  // shell, the reference and the reference's declarative manifold. With `stray`, the last
  // instance's reference group stands for a cell manifold that the specification does not link.
  KyrCellManifoldGroup* Pattern(short count, std::initializer_list<int> images, bool stray) {
    KyrCellManifoldGroupLayer* layer = Layer();
    KyrCellManifold* reference = cms_[static_cast<size_t>(*images.begin())];
    KyrListPtrKyrCellManifoldGroup instances;
    short number = 0;
    for (int image : images) {
      const bool last = number + 1 == static_cast<short>(images.size());
      KyrCellManifold* standsFor = stray && last ? cms_[4] : reference;
      KyrCellManifoldGroup* held =
          Group({image}, new KyrPatternReferenceManifoldAttribute(standsFor), layer);
      KyrListPtrKyrCellManifold none;
      KyrListPtrKyrCellManifoldGroup sons;
      sons.Append(held);
      KyrCellManifoldGroup* instance = live_->CreateCellManifoldGroup(none, sons, layer);
      instance->SetManifoldAttribute(new KyrPatternManifoldAttribute(number++));
      instance->GetManifoldAttribute()->Release();
      instances.Append(instance);
    }
    const KyrMathTransformation quarter =
        KyrMathTransformation::Rotation(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), kPi / 2);
    auto* spec = new KyrPatternManifoldSpecificationAttribute(count, quarter, 0);
    KyrListPtrKyrDomain shells;
    brep_.BodyItf()->GetAllDomains(2, 3, shells);
    KyrListPtrKyrIOrxObject links;
    links.Append(shells[1]);
    links.Append(reference);
    links.Append(reference->GetDeclarativeManifold());
    spec->AddLinks(links);
    KyrListPtrKyrCellManifold none;
    KyrCellManifoldGroup* pattern = live_->CreateCellManifoldGroup(none, instances, layer);
    pattern->SetManifoldAttribute(spec);
    spec->Release();
    return pattern;
  }
  static KyrCellManifoldGroupLayer* Layer() {
    return KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  }
  bool Holds(KyrCellManifoldGroup* group) {
    KyrListPtrKyrCellManifoldGroup groups;
    live_->GetCellManifoldGroups(Layer(), groups);
    return groups.Locate(group) != 0;
  }
};

// Five quarter turns on the last run with the collision rule on: the instances collide (rule 2)
// and turn more than once (rule 8). The pattern is queued once and leaves the body whole.
TEST_F(KyrGMLivePatternCheckerReportsTest, TwoRulesBroken_QueuedAndRemovedOnce) {
  const auto project = static_cast<KyrtfoProjectPilot::ProjectName>(55);
  SetTFOProjectStatus(project, 1);
  KyrCellManifoldGroup* pattern = Pattern(5, {0, 1, 2, 3, 4}, false);
  KyrGMLivePatternChecker checker(live_, configuration_);
  checker.SetIsLastRun(true);
  EXPECT_EQ(checker.Run(), 0);
  SetTFOProjectToDefaultLevel(project);
  EXPECT_EQ(checker.GetPatternsToDelete().Size(), 1);
  EXPECT_FALSE(Holds(pattern));
  KyrListPtrKyrCellManifoldGroup left;
  live_->GetCellManifoldGroups(Layer(), left);
  EXPECT_EQ(left.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A reference group that stands for a cell manifold the specification does not link fails the
// model check: its code is the negated diagnosis either way, and only with the no-throw flag is
// the model check's report written out.
TEST_F(KyrGMLivePatternCheckerReportsTest, NoThrow_ModelCheckReportOnTheTraceOutput) {
  KyrCellManifoldGroup* pattern = Pattern(4, {0, 1, 2, 3}, true);
  for (bool noThrow : {false, true}) {
    SCOPED_TRACE(noThrow);
    KyrGMLivePatternChecker checker(live_, configuration_);
    checker.SetIsLastRun(true);
    checker.SetNoThrow(noThrow);
    testing::internal::CaptureStdout();
    const int32_t total = checker.Run();
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_LT(total, 0);
    EXPECT_EQ(trace.find("Erreur dans la KyrCellManifoldGroup#") != std::string::npos, noThrow)
        << trace;
    EXPECT_TRUE(Holds(pattern)) << "a failed model check is no report";
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
