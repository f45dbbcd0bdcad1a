// The model check-up of a face holding a vertex off its boundary: the vertex bounds the face
// through its vertex-in-face domain, with no edge between them, and the face is sound; once the
// domain no longer leads up to the face, the face names a vertex that does not bound it back.

#include <gtest/gtest.h>

#include <string>

#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLinkType.h"
#include "KyrVqLog.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

namespace {

constexpr const char* kCaller = "KyrVqLogVertexInFaceTest";

std::string Named(const KyrOrxObject* object) {
  return std::string(object->IsA()) + " " + std::to_string(object->GetTag());
}

// Drops the upward link of `lower` to `upper`; false when there is none.
bool DropUpwardLink(KyrVqTopology* lower, KyrVqTopology* upper) {
  for (int i = 0; i < lower->GetNumberOfUpwardLinks(0); ++i) {
    KyrVqTopology* owner = nullptr;
    KyrVqLinkType link;
    lower->GetUpwardLink(i, owner, link);
    if (owner != upper) continue;
    lower->RemoveUpwardLink(upper, link);
    return true;
  }
  return false;
}

class KyrVqLogVertexInFaceTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  void TearDown() override { KyrOrxOutput::RedirectStandardToStrings(false); }

  int Check(KyrIOrxObject* object) {
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrListPtrKyrIOrxObject list;
    list.Append(object);
    return KyrVqLog::check(&factory_, list, kCaller);
  }
  static std::string ErrText() { return KyrOrxOutput::GetErr().GetText(); }

  KyrGeoFactory factory_;
};

// Checked alone or within its body, the face with its vertex in face raises no fault and writes
// no line; each of its cells is visited (the body holds the face's 5 vertices and 4 edges).
TEST_F(KyrVqLogVertexInFaceTest, PlainFaceHoldingAVertexInFace_IsSound) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::FaceWithVertex made = brep.MakeVertexInFace();
  ASSERT_TRUE(made.face && made.domain && made.vertex);
  ASSERT_EQ(made.domain->GetVertex(), made.vertex);
  for (KyrIOrxObject* checked : {made.face->GetInterface(), brep.Body()->GetInterface()}) {
    EXPECT_EQ(Check(checked), 0) << ErrText();
    EXPECT_EQ(ErrText(), "");
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The vertex still leads up to its domain, but the domain no longer to the face (the face still
// lists it): the look-up through the domain must not take the vertex as bounding the face.
TEST_F(KyrVqLogVertexInFaceTest, DomainNoLongerLeadingToTheFace_OneFaultForTheVertex) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::FaceWithVertex made = brep.MakeVertexInFace();
  ASSERT_TRUE(made.face && made.domain && made.vertex);
  ASSERT_TRUE(DropUpwardLink(made.domain, made.face));
  EXPECT_EQ(Check(made.face->GetInterface()), 1);
  EXPECT_EQ(ErrText(), std::string("<** ") + kCaller + " : " + Named(made.face) +
                           " : is bounded by a cell that does not bound it back: " +
                           Named(made.vertex) + "\n");
}

}  // namespace
