// The healer's disconnection of a face: a face whose loops are sound (no vertex used twice, no
// flattened loop) fills nothing and stays; a face with contents cannot be healed this way.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBottomFaceFixture.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrOrxJournalList.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGraph.h"
#include "KyrSubdGraphFace.h"
#include "KyrSubdContour.h"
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

class KyrSubdFaceHealerTest : public KyrSubdBottomFaceFixture {
 protected:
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
  // Runs `work` in a session whose container body is the cube's; `stop` is the owed member and
  // `code` the error code it met, if any.
  template <class Work>
  void InContainerSession(std::string& stop, unsigned& code, Work&& work) {
    InSession([&](KyrSubdParameters* parameters) {
      parameters->_ContainerBody = brep_.Body();
      stop = KyrSubdTest::NotYetBuiltMember([&] { code = KyrSubdTest::CodeOf(work); });
      parameters->_ContainerBody = nullptr;
    });
  }
  // The face of a healing disconnection, its arrays and answers.
  struct Disconnection {
    KyrSubdFace* face = nullptr;
    KyrSubdArrayOccurenceP holes{2}, nested{2}, results{2};
    KyrSubdArrayFaceP extra{2};
    int32_t status = 0;
  };
  // Disconnects for healing a new face of the plane z = 7 bounded by `loops`, in a session
  // whose container body is the cube's: the run meets no owed member and no error (a fatal
  // failure otherwise).
  void Disconnect(const std::vector<std::vector<std::pair<double, double>>>& loops,
                  int allowMultiple, Disconnection& out) {
    KyrVqFace* model = brep_.MakeFace(KyrMathPoint(0, 0, 7), KyrMathVector(1, 0, 0),
                                      KyrMathVector(0, 1, 0), loops);
    out.face = model->GetSubdFace();
    ASSERT_NE(out.face, nullptr);
    unsigned code = 0;
    std::string stop;
    InContainerSession(stop, code, [&] {
      out.status = out.face->HealerDisconnect(allowMultiple, &out.holes, &out.nested, &out.extra,
                                              &out.results);
    });
    ASSERT_EQ(stop, "");
    EXPECT_EQ(code, 0u);
  }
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
    Disconnection out;
    ASSERT_NO_FATAL_FAILURE(Disconnect({eight, hole}, row.allowMultiple, out));
    KyrSubdFace* face = out.face;
    const KyrSubdArrayOccurenceP &holes = out.holes, &nested = out.nested, &results = out.results;
    EXPECT_EQ(out.status, row.status);
    ASSERT_EQ(results.GetCount(), 1);
    EXPECT_EQ(out.extra.GetCount(), row.extraFaces);
    EXPECT_EQ(nested.GetCount(), row.nestedFaces);
    EXPECT_EQ(holes.GetCount(), 0);
    auto* healed = dynamic_cast<KyrSubdFace*>(results[0]);
    ASSERT_NE(healed, nullptr);
    if (row.status == KyrSubdStatusKept) {
      EXPECT_EQ(healed, face);
      continue;
    }
    std::vector<int> domains{healed->GetDomains()->Size()};
    for (int i = 0; i < out.extra.GetCount(); ++i)
      domains.push_back(out.extra[i]->GetDomains()->Size());
    std::sort(domains.begin(), domains.end());
    EXPECT_EQ(domains, (std::vector<int>{1, 2})) << "one square keeps the hole";
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A square face holding a positive figure of eight (two small squares meeting at one corner):
// the graph makes a region of one small square inside the face's region, a nested region. With
// multiple results it becomes a nested face of its one loop beside the healed face; without
// them it is dropped and the healed face alone comes out, its loops the same.
TEST_F(KyrSubdFaceHealerTest, NestedRegion_AFaceOnlyWithMultipleResults) {
  using Loop = std::vector<std::pair<double, double>>;
  const Loop square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  const Loop eight{{1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}, {2, 3}, {2, 2}, {1, 2}};
  struct Row {
    const char* name;
    int allowMultiple;
    int nestedFaces;
  };
  for (const Row& row : {Row{"multiple results", KyrSubdBooleanTrue, 1},
                         Row{"single result", KyrSubdBooleanFalse, 0}}) {
    SCOPED_TRACE(row.name);
    Disconnection out;
    ASSERT_NO_FATAL_FAILURE(Disconnect({square, eight}, row.allowMultiple, out));
    KyrSubdFace* face = out.face;
    const KyrSubdArrayOccurenceP &holes = out.holes, &nested = out.nested, &results = out.results;
    EXPECT_EQ(out.status, KyrSubdStatusReplaced);
    EXPECT_EQ(out.extra.GetCount(), 0);
    EXPECT_EQ(holes.GetCount(), 0);
    ASSERT_EQ(results.GetCount(), 1);
    auto* healed = dynamic_cast<KyrSubdFace*>(results[0]);
    ASSERT_NE(healed, nullptr);
    EXPECT_NE(healed, face);
    EXPECT_EQ(healed->GetDomains()->Size(), 2);
    ASSERT_EQ(nested.GetCount(), row.nestedFaces);
    if (row.nestedFaces == 0) continue;
    auto* inside = dynamic_cast<KyrSubdFace*>(nested[0]);
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->GetDomains()->Size(), 1) << "the nested region is one loop";
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The square [0, 8] with a hole that is a figure of eight: the graph gives one region, the hole
// its inner contour. Taken out of the region as a region of its own (a negative region apart),
// the healing places it back in the positive region it lies in and touches at no connector: the
// healed face has its hole (two loops, one a square of the eight), and no hole face comes out,
// with or without multiple results.
TEST_F(KyrSubdFaceHealerTest, SeparateNegativeRegion_PlacedInThePositiveOne) {
  using Loop = std::vector<std::pair<double, double>>;
  const Loop square{{0, 0}, {8, 0}, {8, 8}, {0, 8}};
  const Loop hole{{1, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 3}, {3, 2}, {2, 2}, {2, 1}};
  for (int allowMultiple : {int(KyrSubdBooleanTrue), int(KyrSubdBooleanFalse)}) {
    SCOPED_TRACE(allowMultiple);
    KyrVqFace* model = brep_.MakeFace(KyrMathPoint(0, 0, 9), KyrMathVector(1, 0, 0),
                                      KyrMathVector(0, 1, 0), {square, hole});
    KyrSubdFace* face = model->GetSubdFace();
    ASSERT_NE(face, nullptr);
    KyrSubdArrayFaceP healed(2), holes(2), nested(2), extra(2);
    int filled = 0, regions = -1, answer = 0;
    unsigned code = 0;
    std::string stop;
    InContainerSession(stop, code, [&] {
      auto* graph = new KyrSubdGraph;
      filled = face->FillHealerGraph(&graph);
      regions = graph->_GraphFaces.GetCount();
      if (filled == 1 && regions == 1 && graph->_GraphFaces[0]->_InnerContours.GetCount() == 1) {
        KyrSubdGraphFace* region = graph->_GraphFaces[0];
        auto* apart = new KyrSubdGraphFace;
        apart->_OuterContour = region->_InnerContours[0];
        region->_InnerContours.RemoveByIndex(0);
        graph->_GraphFaces.Add(apart);
        answer = graph->HealFaceBoundaries(face, allowMultiple, &healed, &holes, &nested, &extra);
      }
      graph->Clean();
      delete graph;
    });
    ASSERT_EQ(stop, "");
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(regions, 1);
    EXPECT_EQ(answer, 2);
    EXPECT_EQ(holes.GetCount(), 0) << "the negative region became a hole face";
    EXPECT_EQ(nested.GetCount() + extra.GetCount(), 0);
    ASSERT_EQ(healed.GetCount(), 1);
    EXPECT_EQ(healed[0]->GetDomains()->Size(), 3)
        << "the healed face keeps its hole, as two loops apart at the vertex used twice";
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The figure of eight passes twice through its corner (4, 4): that model vertex is reported
// once, and the face's flattened count rises by one, but not above 127.
TEST_F(KyrSubdFaceHealerTest, RetrieveNonManifoldVertices_TheCornerUsedTwiceOnce) {
  KyrVqFace* model = brep_.MakeFace(
      KyrMathPoint(0, 0, 7), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
      {{{0, 0}, {4, 0}, {4, 4}, {8, 4}, {8, 8}, {4, 8}, {4, 4}, {0, 4}}});
  KyrSubdFace* face = model->GetSubdFace();
  const int16_t before = face->GetFlattened();
  KyrSubdArrayVqVertexP vertices(2);
  std::string stop;
  InSession([&](KyrSubdParameters*) {
    stop = KyrSubdTest::NotYetBuiltMember([&] { face->RetrieveNonManifoldVertices(&vertices); });
  });
  ASSERT_EQ(stop, "");
  ASSERT_EQ(vertices.GetCount(), 1);
  EXPECT_EQ(vertices[0], brep_.Vertex(KyrMathPoint(4, 4, 7)));
  EXPECT_EQ(face->GetFlattened(), before + 1);
  face->SetFlattened(127);
  KyrSubdArrayVqVertexP again(2);
  InSession([&](KyrSubdParameters*) {
    stop = KyrSubdTest::NotYetBuiltMember([&] { face->RetrieveNonManifoldVertices(&again); });
  });
  ASSERT_EQ(stop, "");
  EXPECT_EQ(again.GetCount(), 1);
  EXPECT_EQ(face->GetFlattened(), 127);
  face->SetFlattened(0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face replaced by the healer is journalled as subdivided only when the session reports faces:
// with the face reporting switch at -1 nothing is journalled.
TEST_F(KyrSubdFaceHealerTest, ReplacedFace_JournalledOnlyWhenFacesAreReported) {
  using Loop = std::vector<std::pair<double, double>>;
  const Loop eight{{0, 0}, {4, 0}, {4, 4}, {8, 4}, {8, 8}, {4, 8}, {4, 4}, {0, 4}};
  for (const int reporting : {-1, 1}) {
    SCOPED_TRACE(testing::Message() << "face reporting " << reporting);
    KyrVqFace* model = brep_.MakeFace(KyrMathPoint(0, 0, 7 + reporting), KyrMathVector(1, 0, 0),
                                      KyrMathVector(0, 1, 0), {eight});
    KyrSubdFace* face = model->GetSubdFace();
    KyrSubdArrayOccurenceP holes(2), nested(2), results(2);
    KyrSubdArrayFaceP extra(2);
    int32_t status = 0;
    int items = -1;
    std::string stop;
    InSession([&](KyrSubdParameters* parameters) {
      KyrOrxJournalList journal(parameters->_SoftwareConfiguration);
      parameters->_ContainerBody = brep_.Body();
      parameters->_Journal = &journal;
      parameters->_FaceReportingMode = reporting;
      stop = KyrSubdTest::NotYetBuiltMember([&] {
        status = face->HealerDisconnect(KyrSubdBooleanTrue, &holes, &nested, &extra, &results);
      });
      items = journal.GetNumberOfChildren();
      parameters->_Journal = nullptr;
      parameters->_ContainerBody = nullptr;
    });
    ASSERT_EQ(stop, "");
    EXPECT_EQ(status, KyrSubdStatusReplaced);
    EXPECT_EQ(items > 0, reporting == 1);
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
