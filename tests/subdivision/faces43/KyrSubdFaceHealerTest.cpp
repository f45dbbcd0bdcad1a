// The healer's disconnection of a face: a face whose loops are sound (no vertex used twice, no
// flattened loop) fills nothing and stays; a face with contents cannot be healed this way.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"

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

// A face whose outer loop is a figure of eight (the squares [0, 4] and [4, 8] meeting at one
// corner, used twice) and whose second loop turns the other way inside the first square: with
// multiple results the healer makes one face per square, the first with the negative region as
// its hole; without them the two squares make no single face and the face stays as it is.
TEST_F(KyrSubdFaceHealerTest, FigureOfEight_OneFacePerSquareTheFirstWithItsHole) {
  using Loop = std::vector<std::pair<double, double>>;
  const Loop eight{{0, 0}, {4, 0}, {4, 4}, {8, 4}, {8, 8}, {4, 8}, {4, 4}, {0, 4}};
  const Loop hole{{1, 1}, {1, 3}, {3, 3}, {3, 1}};
  struct Row {
    const char* name;
    int allowMultiple;
    int32_t status;
    int extraFaces, nestedFaces;
  };
  for (const Row& row :
       {Row{"multiple results", KyrSubdBooleanTrue, KyrSubdStatusReplaced, 1, 0},
        Row{"single result", KyrSubdBooleanFalse, KyrSubdStatusKept, 0, 0}}) {
    SCOPED_TRACE(row.name);
    KyrVqFace* model = brep_.MakeFace(KyrMathPoint(0, 0, 7), KyrMathVector(1, 0, 0),
                                      KyrMathVector(0, 1, 0), {eight, hole});
    KyrSubdFace* face = model->GetSubdFace();
    ASSERT_NE(face, nullptr);
    KyrSubdArrayOccurenceP holes(2), nested(2), results(2);
    KyrSubdArrayFaceP extra(2);
    int32_t status = 0;
    unsigned code = 0;
    std::string stop;
    InSession([&](KyrSubdParameters* parameters) {
      parameters->_ContainerBody = brep_.Body();
      stop = KyrSubdTest::NotYetBuiltMember([&] {
        code = KyrSubdTest::CodeOf([&] {
          status = face->HealerDisconnect(row.allowMultiple, &holes, &nested, &extra, &results);
        });
      });
      parameters->_ContainerBody = nullptr;
    });
    ASSERT_EQ(stop, "");
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(status, row.status);
    ASSERT_EQ(results.GetCount(), 1);
    EXPECT_EQ(extra.GetCount(), row.extraFaces);
    EXPECT_EQ(nested.GetCount(), row.nestedFaces);
    EXPECT_EQ(holes.GetCount(), 0);
    auto* healed = dynamic_cast<KyrSubdFace*>(results[0]);
    ASSERT_NE(healed, nullptr);
    if (row.status == KyrSubdStatusKept) {
      EXPECT_EQ(healed, face);
      continue;
    }
    std::vector<int> domains{healed->GetDomains()->Size()};
    for (int i = 0; i < extra.GetCount(); ++i) domains.push_back(extra[i]->GetDomains()->Size());
    std::sort(domains.begin(), domains.end());
    EXPECT_EQ(domains, (std::vector<int>{1, 2})) << "one square keeps the hole";
  }
  EXPECT_TRUE(NoOwedMemberMet());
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
