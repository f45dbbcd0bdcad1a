// The contacts a real boolean records for the volume-of-body check: the engine's face
// disconnection hands the vertices in face and the edges of the dead ends it destroys to the
// session's contact check, which maps them back to the cells of the operands.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVoBContactCheck.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

template <class Impl>
KyrCell* CellOf(Impl* impl) {
  return dynamic_cast<KyrCell*>(impl->GetInterface());
}

using Entry = KyrBody* (KyrTopologicalOperator::*)(KyrBody*, KyrBody*,
                                                   KyrListPtrDynBoolSharedFaceData*);

// A box of side 1 whose corner `lo` is its lowest point: its three edges leave the corner at
// equal angles to z, its long diagonal upright.
KyrTestBrep::Solid StandingOnItsCorner(KyrTestBrep& brep, const KyrMathPoint& lo) {
  const double s6 = std::sqrt(6.0), s2 = std::sqrt(2.0), s3 = std::sqrt(3.0);
  return brep.MakeClosedBoxInFrame(lo, KyrMathVector(2 / s6, 0, 1 / s3),
                                   KyrMathVector(-1 / s6, 1 / s2, 1 / s3),
                                   KyrMathVector(-1 / s6, -1 / s2, 1 / s3));
}
// A box of side 1 turned by 45 degrees about x: it lies on its edge from `lo` along x.
KyrTestBrep::Solid LyingOnItsEdge(KyrTestBrep& brep, const KyrMathPoint& lo) {
  const double h = 1 / std::sqrt(2.0);
  return brep.MakeClosedBoxInFrame(lo, KyrMathVector(1, 0, 0), KyrMathVector(0, h, h),
                                   KyrMathVector(0, -h, h));
}

class KyrVoBEngineContactsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_->Release();  // the journal and the data hold theirs
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
};

// A box [0,4]x[0,4]x[0,2] with a unit box standing on its top face, touching it only at a
// corner or along an edge: the run records one contact whose first cell is that corner or
// edge of the standing box and whose second cell is the top face, of the type the touching
// says (a vertex in face: vertex/face; a dead end of the face's cuttings: edge/face).
// The corner rows need the first operand's top face to record its vertex in face before the
// standing box's boundary step isolates its partner at the box's corner. Rows that do not get
// there yet are listed with their reason; a listed row that records its contact fails, to be
// taken off the list.
TEST_F(KyrVoBEngineContactsTest, TouchingOperands_RecordTheirContactOnTheInputCells) {
  struct Row {
    const char* what;
    Entry entry;
    bool corner;
    const char* listed;
  } rows[] = {
      {"union, a corner on the face", &KyrTopologicalOperator::Union, true, nullptr},
      {"difference, a corner on the face", &KyrTopologicalOperator::Diff, true, nullptr},
      {"intersection, a corner on the face", &KyrTopologicalOperator::Inter, true, nullptr},
      {"difference, an edge on the face", &KyrTopologicalOperator::Diff, false, nullptr},
      {"intersection, an edge on the face", &KyrTopologicalOperator::Inter, false, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ForgetOwedMembersMet();
    KyrTestBrep a{factory_}, b{factory_};
    KyrTestBrep::Solid base = a.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 2));
    if (row.corner)
      StandingOnItsCorner(b, KyrMathPoint(2, 2, 2));
    else
      LyingOnItsEdge(b, KyrMathPoint(1.5, 2, 2));
    KyrCell* top = CellOf(base.faces[1]);
    // The touching cell of the standing box: its lowest vertex, or its edge along x at z = 2.
    KyrCell* touching = row.corner
                            ? CellOf(b.Vertex(KyrMathPoint(2, 2, 2)))
                            : CellOf(b.Edge(KyrMathPoint(1.5, 2, 2), KyrMathPoint(2.5, 2, 2)));
    ASSERT_NE(touching, nullptr);

    KyrVoBContactCheck check;
    KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
    t.SetVoBContactCheck(&check);
    bool ran = true;
    try {
      (t.*row.entry)(a.BodyItf(), b.BodyItf(), nullptr);
    } catch (...) {
      ran = false;
    }
    KyrRawCollint types;
    check.GetContactTypes(types);
    const int wanted = row.corner ? VoBContactType_VertexFace : VoBContactType_EdgeFace;
    bool recorded = false;
    int at = 0;
    for (KyrListPtrKyrCell* cells : *check.GetVoBContactCells()) {
      ++at;
      if (!cells || cells->Size() < 2 || at > types.Size()) continue;
      if ((*cells)[1] == touching && (*cells)[2] == top && types[at] == wanted) recorded = true;
    }
    if (row.listed) {
      EXPECT_FALSE(ran && recorded) << "records its contact now: take it off the list ("
                                    << row.listed << ")";
      continue;
    }
    EXPECT_TRUE(ran);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_TRUE(recorded);
    EXPECT_TRUE(check.IsContactCellAdded(touching));
  }
}

}  // namespace
