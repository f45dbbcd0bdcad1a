// The healer's disconnection of a face: a face whose loops are sound (no vertex used twice, no
// flattened loop) fills nothing and stays; a face with contents cannot be healed this way.

#include <gtest/gtest.h>

#include <string>

#include "../core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGraph.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

namespace {

class KyrSubdFaceHealerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
    face_ = cube_.faces[0]->GetSubdFace();
    ASSERT_NE(face_, nullptr);
  }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
  }
  template <class Work>
  void InSession(Work&& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_OperationType = KyrSubdOperationUnion;
      work(parameters);
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSubdFace* face_ = nullptr;
};

// A sound face: the fill answers -1 and leaves the operation kind at -1; the disconnection keeps
// the face as its only result.
TEST_F(KyrSubdFaceHealerTest, SoundFace_NothingFilledAndTheFaceStays) {
  int filled = 0;
  int kindAfter = 0;
  bool graphKept = false;
  int32_t status = 0;
  KyrSubdArrayOccurenceP first(2), second(2), results(2);
  KyrSubdArrayFaceP faces(2);
  std::string stop;
  InSession([&](KyrSubdParameters* parameters) {
    stop = KyrSubdTest::NotYetBuiltMember([&] {
      auto* graph = new KyrSubdGraph;
      filled = face_->FillHealerGraph(&graph);
      kindAfter = static_cast<int>(parameters->_OperationType);
      graphKept = graph != nullptr;
      if (graph) {
        graph->Clean();
        delete graph;
      }
      status = face_->HealerDisconnect(1, &first, &second, &faces, &results);
    });
  });
  ASSERT_EQ(stop, "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(filled, -1);
  EXPECT_EQ(kindAfter, -1);
  EXPECT_TRUE(graphKept);
  EXPECT_EQ(status, KyrSubdStatusKept);
  ASSERT_EQ(results.GetCount(), 1);
  EXPECT_EQ(results[0], face_);
}

// Contents on the face, a missing graph or a missing array are broken states.
TEST_F(KyrSubdFaceHealerTest, ContentsOrMissingArguments_AreBrokenStates) {
  KyrSubdArrayOccurenceP first(2), second(2), results(2);
  KyrSubdArrayFaceP faces(2);
  auto* content = new KyrSubdConfusedFace(nullptr);
  face_->LinkIsoDimContent(content, 0);
  unsigned withContent = 0, noGraph = 0, noArray = 0;
  InSession([&](KyrSubdParameters*) {
    auto* graph = new KyrSubdGraph;
    withContent = KyrSubdTest::CodeOf([&] { face_->FillHealerGraph(&graph); });
    if (graph) {
      graph->Clean();
      delete graph;
    }
    face_->UnlinkIsoDimContent(content, 0);
    noGraph = KyrSubdTest::CodeOf([&] { face_->FillHealerGraph(nullptr); });
    noArray = KyrSubdTest::CodeOf(
        [&] { face_->HealerDisconnect(1, &first, nullptr, &faces, &results); });
  });
  delete content;
  EXPECT_EQ(withContent, 0x2000du);
  EXPECT_EQ(noGraph, 0x2000du);
  EXPECT_EQ(noArray, 0x2000du);
  EXPECT_EQ(results.GetCount(), 0);
}

}  // namespace
