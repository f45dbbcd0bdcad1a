// The completion of a vertex object at the one vertex of a closed edge: a disc's rim meets a
// square face at that vertex, in one shell; the closed edge is one of the vertex's edges.

#include <gtest/gtest.h>

#include <string>

#include "KyrError.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrShell.h"
#include "KyrTestBrep.h"
#include "KyrTestDisc.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestRecognitionObjects.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecVtx.h"
#include "KyrVertex.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

class KyrTopRecVtxClosedEdgeTest : public KyrTestRecognitionObjects {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
};

// The vertex (1, 0, 0) bounds the disc's closed rim and two edges of the square: it completes
// with its three edges and two faces, the rim starting and ending at it, and no trace line.
TEST_F(KyrTopRecVtxClosedEdgeTest, ClosedEdgeAtTheVertex_StartsAndEndsThere) {
  KyrVqShell* shell = nullptr;
  KyrTestMakeDiscInAShell(brep_, factory_, 0.0, shell);
  KyrVqFace* square = brep_.MakeFace(KyrMathPoint(1, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 0, 1), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  shell->AddCellImpl(square, 1);
  shell_ = static_cast<KyrShell*>(shell->GetInterface());
  Recognize();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(1, 0, 0));
  ASSERT_NE(corner, nullptr);
  KyrTopRecVtx* vertex =
      container_->GetOrCreateRecVtx(static_cast<KyrVertex*>(corner->GetInterface()));
  ASSERT_NE(vertex, nullptr);
  KyrOrxOutput::RedirectStandardToStrings(true);
  std::string message;
  try {
    vertex->Complete();
  } catch (const KyrError& error) {
    message = error.GetMessageId();
  }
  const std::string trace = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(message, "");
  EXPECT_EQ(trace.find("\nError - pb near Vertex "), std::string::npos) << trace;
  ASSERT_EQ(vertex->GetEdges().Size(), 3);
  EXPECT_EQ(vertex->GetFaces().Size(), 2);
  int closed = 0;
  for (KyrTopRecEdg* edge : vertex->GetEdges()) {
    ASSERT_NE(edge, nullptr);
    const bool starts = edge->GetStartVertex() == vertex, ends = edge->GetEndVertex() == vertex;
    EXPECT_TRUE(starts || ends);
    closed += starts && ends;
  }
  EXPECT_EQ(closed, 1) << "the rim";
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
