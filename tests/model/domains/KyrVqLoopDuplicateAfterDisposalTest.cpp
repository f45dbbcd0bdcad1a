// A loop copied for a confusion, held by a confused face, then the face disposed of, and the loop
// copied again in the same session. How the face goes decides what the loop's model edges keep:
// the plain isolation takes the copy's limit edges only, so the intersection edges they stood on
// stay listed on the model edges, without limit, until the edges are cleared, and the next copy
// stops on them; the isolation with the confused loops collects each intersection edge left
// without limit, and the destruction destroys them, so the next copy is made as the first.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"

namespace {

enum class Disposal { Isolate, IsolateWithConfusedLoops, Destroy };

struct DisposalRow {
  const char* name;
  Disposal disposal;
  bool leftListed;  // the intersection edges stay listed on the model edges
};
void PrintTo(const DisposalRow& row, std::ostream* os) { *os << row.name; }

class KyrVqLoopDuplicateAfterDisposalTest : public testing::TestWithParam<DisposalRow> {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
    // Below this level a copy keeps the loop's model edges.
    configuration_ =
        new KyrSoftwareConfiguration(KyrOrxVersionLevel_IntersectShell_DuplicateLoop - 1);
  }
  void TearDown() override {
    configuration_->Release();
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
  }

  // The intersection edges listed on `edge`, and how many of them hold a confusion limit.
  static int IntersectionEdgesOf(KyrVqEdge* edge, int* withLimit = nullptr) {
    int count = 0;
    if (withLimit) *withLimit = 0;
    KyrSubdArrayMemEdgeP& edges = edge->GetSubdEdges();
    for (int i = 0; i < edges.GetCount(); ++i) {
      if (edges[i]->IsIE() != KyrSubdBooleanTrue) continue;
      ++count;
      auto* inter = static_cast<KyrSubdIntersectionEdge*>(edges[i]);
      if (withLimit && inter->HasConfusionLimit() == KyrSubdBooleanTrue) ++*withLimit;
    }
    return count;
  }
  // A copy of `loop` held by a new confused face on its surface; null when the copy stopped,
  // `code` then holding the engine error.
  static KyrSubdConfusedFace* HeldCopy(KyrVqLoop* loop, unsigned& code) {
    KyrSubdArrayVqVertexP oldVertices, newVertices;
    KyrSubdArrayVqEdgeP oldEdges, newEdges;
    KyrSubdConfusedLoop* copy = nullptr;
    code = KyrTestModel::SubdCodeOf([&] {
      copy = loop->Duplicate(KyrSubdBooleanTrue, &oldVertices, &newVertices, &oldEdges, &newEdges);
    });
    if (!copy) return nullptr;
    auto* holder = new KyrSubdConfusedFace(loop->RetrieveSurface());
    holder->AddExternalLoop(copy, static_cast<short>(KyrSubdBooleanTrue));
    return holder;
  }
  static void Dispose(KyrSubdConfusedFace* holder, Disposal disposal) {
    if (disposal == Disposal::Isolate) {
      holder->Isolate();
    } else if (disposal == Disposal::IsolateWithConfusedLoops) {
      static_cast<KyrSubdFace*>(holder)->IsolateFromContainer();
    } else {
      KyrSubdArrayOccurenceP pieces;
      holder->Destroy(&pieces);
    }
    KyrSubdOccurence* collected = holder;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

TEST_P(KyrVqLoopDuplicateAfterDisposalTest, SecondCopyInTheSameSession) {
  const DisposalRow& row = GetParam();
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
  KyrVqLoop* loop = KyrTestBrep::Loops(cubes.faces[0])[0];
  std::vector<KyrVqEdge*> models;
  for (KyrSubdBoundingEdge* edge : KyrTestModel::ChainOf(loop)) models.push_back(edge->GetVqEdge());
  ASSERT_EQ(models.size(), 4u);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    KyrSubdGarbageCollector garbage;
    parameters->_GarbageCollector = &garbage;
    parameters->SetConfiguration(configuration_);
    parameters->_ContainerBody = brep.Body();
    unsigned code = 0;
    KyrSubdConfusedFace* first = HeldCopy(loop, code);
    ASSERT_NE(first, nullptr);
    for (KyrVqEdge* model : models) {
      int withLimit = 0;
      EXPECT_EQ(IntersectionEdgesOf(model, &withLimit), 1);
      EXPECT_EQ(withLimit, 1);
    }
    Dispose(first, row.disposal);
    garbage.Flush();
    for (KyrVqEdge* model : models) {
      int withLimit = 0;
      EXPECT_EQ(IntersectionEdgesOf(model, &withLimit), row.leftListed ? 1 : 0);
      EXPECT_EQ(withLimit, 0) << "the copy's limit edges are gone in every case";
    }
    // An intersection edge left without limit is an earlier duplication that cannot be found.
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { models[0]->AlreadyDuplicated(loop); }),
              row.leftListed ? 0x2000du : 0u);
    KyrSubdConfusedFace* second = HeldCopy(loop, code);
    EXPECT_EQ(second == nullptr, row.leftListed);
    EXPECT_EQ(code, row.leftListed ? 0x2000du : 0u);
    if (second) {
      for (KyrVqEdge* model : models) {
        EXPECT_EQ(IntersectionEdgesOf(model), 1) << "only the second copy's";
      }
      Dispose(second, Disposal::Destroy);
    }
    parameters->_ContainerBody = nullptr;
    parameters->_GarbageCollector = nullptr;
    garbage.Flush();
  });
  // The leftovers outlive the session; the edges' cleaning destroys them.
  for (KyrVqEdge* model : models) {
    EXPECT_EQ(IntersectionEdgesOf(model), row.leftListed ? 1 : 0);
    model->ClearSubd();
    EXPECT_EQ(IntersectionEdgesOf(model), 0);
  }
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqLoopDuplicateAfterDisposalTest,
    testing::Values(DisposalRow{"Isolate", Disposal::Isolate, true},
                    DisposalRow{"IsolateWithConfusedLoops", Disposal::IsolateWithConfusedLoops,
                                false},
                    DisposalRow{"Destroy", Disposal::Destroy, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
