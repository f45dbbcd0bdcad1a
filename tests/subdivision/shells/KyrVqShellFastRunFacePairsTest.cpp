// The fast-run filter of the face pairs in the surface intersection of two crossing boxes
// A = [0, 2]^3 and B = [1, 3]^3: a pair of faces neither of which appeared since the previous
// run is not intersected again, on the current road and on the oldest one. A is its own old
// input; B is new when its old input is another box, the same when it is its own.

#include <gtest/gtest.h>

#include <memory>

#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathTreeDim.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayInterFaceFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"

namespace {

// A context whose configuration is the session's, as the operator that owns a context gives it.
class FastRunContext : public KyrSubdContextForFastRunExt {
 public:
  KyrSoftwareConfiguration* GetSoftwareConfiguration() override { return configuration; }
  KyrSoftwareConfiguration* configuration = nullptr;
};

struct ReleaseContext {
  void operator()(KyrContextForFastRunExt* context) const { context->Release(); }
};

class KyrVqShellFastRunFacePairsTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    a_ = brepA_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_ = brepB_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    oldB_.MakeClosedBox(KyrMathPoint(1, 1, 1.5), KyrMathPoint(3, 3, 3.5));
    const KyrMathBox common(KyrMathPoint(1, 1, 1), KyrMathPoint(2, 2, 2));
    for (const KyrTestBrep::Solid* solid : {&a_, &b_}) {
      KyrVqOrientedFaces& chosen = solid == &a_ ? first_ : second_;
      const KyrVqOrientedFaces& faces = solid->shells[0]->GetOrientedFaces();
      for (int i = 0; i < faces.Size(); ++i)
        if (faces[i]->Get3DBoundingBox()->Intersects(common, 0.0)) chosen.Add(faces[i], 1);
    }
    tree_ = std::make_unique<KyrMathTreeDim>(3, second_.Size());
    for (int i = 0; i < second_.Size(); ++i) tree_->AddBox(*second_[i]->Get3DBoundingBox());
    tree_->Build(0.0);
    context_->AddInput(brepA_.BodyItf(), brepA_.BodyItf());
    context_->AddInput(BChanged() ? oldB_.BodyItf() : brepB_.BodyItf(), brepB_.BodyItf());
    context_->ComputeMultiPAD(0, 0);
  }
  void TearDown() override {
    for (KyrVqShell* shell : {A(), B()})
      if (KyrSubdCompositeShell* composite = shell->GetComposite()) {
        composite->ClearShellBinding();
        delete composite;
      }
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  static bool BChanged() { return GetParam(); }
  KyrVqShell* A() const { return a_.shells[0]; }
  KyrVqShell* B() const { return b_.shells[0]; }
  // `work` in a session of the default configuration with the fast-run context.
  template <class Work>
  void InSession(Work&& work) {
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_ContainerBody = brepA_.Body();
      parameters->_ContextForFastRun = context_.get();
      context_->configuration = configuration;
      work();
      context_->configuration = nullptr;
      parameters->_ContextForFastRun = nullptr;
      parameters->_ContainerBody = nullptr;
    });
    configuration->Release();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brepA_{factory_};
  KyrTestBrep brepB_{factory_};
  KyrTestBrep oldB_{factory_};
  KyrTestBrep::Solid a_;
  KyrTestBrep::Solid b_;
  KyrVqOrientedFaces first_;
  KyrVqOrientedFaces second_;
  std::unique_ptr<KyrMathTreeDim> tree_;
  std::unique_ptr<FastRunContext, ReleaseContext> context_{new FastRunContext()};
};

// The current road makes one record per pair of faces that meet, six when B is new (crossing
// faces are no confusion the fast run recovers), none when both boxes are as they were.
TEST_P(KyrVqShellFastRunFacePairsTest, CurrentRoad_RecordsOnlyPairsWithANewFace) {
  KyrSubdArrayInterFaceFaceP records;
  InSession([&] {
    A()->IntersectSurfaces2(B(), &first_, &second_, tree_.get(), nullptr, nullptr, nullptr,
                            &records, nullptr);
  });
  EXPECT_EQ(records.GetCount(), BChanged() ? 6 : 0);
  for (int i = 0; i < records.GetCount(); ++i) delete records[i];
}

// The oldest road intersects and relimits at once: the hexagon's occurrences when B is new,
// nothing when both boxes are as they were.
TEST_P(KyrVqShellFastRunFacePairsTest, OldestRoad_IntersectsOnlyPairsWithANewFace) {
  KyrSubdArrayOccurenceP created;
  InSession([&] {
    A()->SerializedInterAndRelimit(B(), &first_, &second_, tree_.get(), nullptr, nullptr, nullptr,
                                   &created);
  });
  if (BChanged())
    EXPECT_GT(created.GetCount(), 0);
  else
    EXPECT_EQ(created.GetCount(), 0);
  EXPECT_EQ(A()->IsTouched(), BChanged());
}

INSTANTIATE_TEST_SUITE_P(OldInputOfB, KyrVqShellFastRunFacePairsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "BChanged" : "BUnchanged";
                         });

}  // namespace
