// The edge's public interface on the closed cube: every operation reached through the interface
// pointer answers what the edge's own member answers for the same arguments (or does what it
// does), without meeting a member still owed.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrVqSharpnessData.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "model/KyrTestTieQuery.h"
#include "KyrTopData.h"
#include "KyrTopSharpness.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

using KyrTestTie::Answer;

/// The cube's edge (0,0,0)-(1,0,0), its interface and the two faces it lies between.
struct EdgeOnCube {
  // vq and itf are one and the same edge, reached as the member class and as its public interface,
  // so a change made through one is seen through the other. SetUp fills in the pointers.
  KyrVqEdge* vq;
  KyrEdge* itf;
  KyrFace* face1;
  KyrFace* face2;
  KyrBody* body;
};

using QueryRow = KyrTestTie::QueryRow<EdgeOnCube>;

// Each row puts the same question to the interface when i is true and to the member when it is
// false, and writes the results to the Answer. The first field written must not be 0 for a real
// answer: two calls that fail alike would give equal text, and that field is what tells them apart
// from success.
const QueryRow kQueryRows[] = {
    {"GetCurve",
     [](const EdgeOnCube& c, bool i, Answer& a) {
       short orientation = 0;
       KyrEdgeCurve* curve = i ? c.itf->GetCurve(&orientation) : c.vq->GetCurve(&orientation);
       a << (curve != nullptr) << curve << orientation;
     }},
    {"GetGeometryOnFace",
     [](const EdgeOnCube& c, bool i, Answer& a) {
       // Both forms are given 2 here, where GeometrySettersReachTheEdge passes the edge's actual
       // side on the face.
       for (KyrFace* face : {c.face1, c.face2}) {
         short orientation = 0;
         KyrCrvParam start, end;
         KyrPCurve* pcurve = i ? c.itf->GetGeometryOnFace(face, 2, &orientation, &start, &end)
                               : c.vq->GetGeometryOnFace(face, 2, &orientation, &start, &end);
         a << (pcurve != nullptr) << pcurve << orientation << start << end;
       }
     }},
    {"GetSideOnFace",
     [](const EdgeOnCube& c, bool i, Answer& a) {
       // There is no separate flag in this row: the side on face1 comes first, so a side of 0
       // there would fail the test.
       for (KyrFace* face : {c.face1, c.face2})
         a << (i ? c.itf->GetSideOnFace(face) : c.vq->GetSideOnFace(face));
     }},
    {"GetNextInLoop",
     [](const EdgeOnCube& c, bool i, Answer& a) {
       for (KyrFace* face : {c.face1, c.face2}) {
         // The side is read from the member for both forms, so they get the same argument and a
         // difference in the answer comes from GetNextInLoop itself.
         const short side = c.vq->GetSideOnFace(face);
         KyrEdge* next = nullptr;
         short nextSide = 0;
         if (i) c.itf->GetNextInLoop(side, face, next, &nextSide);
         else c.vq->GetNextInLoop(side, face, next, &nextSide);
         a << (next != nullptr) << next << nextSide;
       }
     }},
    {"GetPreviousInLoop",
     [](const EdgeOnCube& c, bool i, Answer& a) {
       for (KyrFace* face : {c.face1, c.face2}) {
         const short side = c.vq->GetSideOnFace(face);
         KyrEdge* previous = nullptr;
         short previousSide = 0;
         if (i) c.itf->GetPreviousInLoop(side, face, previous, &previousSide);
         else c.vq->GetPreviousInLoop(side, face, previous, &previousSide);
         a << (previous != nullptr) << previous << previousSide;
       }
     }},
    {"GetVertices",
     [](const EdgeOnCube& c, bool i, Answer& a) {
       KyrVertex* start = nullptr;
       KyrVertex* end = nullptr;
       if (i) c.itf->GetVertices(&start, &end);
       else c.vq->GetVertices(&start, &end);
       a << (start && end && start != end) << start << end;
     }},
    {"GetVerticesPointsOnEdgeCurve",
     [](const EdgeOnCube& c, bool i, Answer& a) {
       KyrPointOnEdgeCurve* start = nullptr;
       KyrPointOnEdgeCurve* end = nullptr;
       if (i) c.itf->GetVerticesPointsOnEdgeCurve(&start, &end);
       else c.vq->GetVerticesPointsOnEdgeCurve(&start, &end);
       a << (start && end && start != end) << start << end;
     }},
    {"GetVerticesParamsOnEdgeCurve",
     [](const EdgeOnCube& c, bool i, Answer& a) {
       // Both parameters start at the same value. If neither were written, they would still be
       // equal, the flag would be 0 and the row would fail.
       KyrCrvParam start(-7), end(-7);
       if (i) c.itf->GetVerticesParamsOnEdgeCurve(&start, &end);
       else c.vq->GetVerticesParamsOnEdgeCurve(&start, &end);
       a << (start.GetParam() != end.GetParam()) << start << end;
     }},
    {"EvalTangent",
     [](const EdgeOnCube& c, bool i, Answer& a) {
       KyrMathVector tangent(0, 0, 0);
       const bool ok = i ? c.itf->EvalTangent(KyrCrvParam(0.25), tangent, 1)
                         : c.vq->EvalTangent(KyrCrvParam(0.25), tangent, 1);
       a << ok << tangent;
     }},
    {"EvalSharpness",
     [](const EdgeOnCube& c, bool i, Answer& a) {
       KyrTopSharpness result;
       short relative = 0;
       const double angle =
           i ? c.itf->EvalSharpness(KyrCrvParam(0.5), c.face1, c.face2, result, &relative, nullptr)
             : c.vq->EvalSharpness(KyrCrvParam(0.5), c.face1, c.face2, result, &relative, nullptr);
       // Two neighbouring faces of a cube meet at a sharp edge, so the flag asks for kSharp and
       // not merely for some result.
       a << (result.sharpness == KyrTopSharpness::kSharp) << result << relative << angle;
     }},
    {"EvalGlobalSharpness (tolerance)",
     [](const EdgeOnCube& c, bool i, Answer& a) {
       KyrTopSharpness result;
       short relative = 0;
       // Starting at 9 makes the answers differ if just one of the two forms writes 0 or 1 here.
       // It is converted to int for the answer because an unsigned char would be streamed as a
       // character.
       unsigned char isStatic = 9;
       if (i)
         c.itf->EvalGlobalSharpness(0.01, c.face1, c.face2, result, &relative, nullptr, &isStatic, 1);
       else
         c.vq->EvalGlobalSharpness(0.01, c.face1, c.face2, result, &relative, nullptr, &isStatic, 1);
       a << (result.sharpness == KyrTopSharpness::kSharp) << result << relative << int(isStatic);
     }},
    {"EvalGlobalSharpness (half degree)",
     [](const EdgeOnCube& c, bool i, Answer& a) {
       KyrTopSharpness result;
       short relative = 0;
       unsigned char isStatic = 9;
       // This overload takes no tolerance. The words in brackets keep the names of the two
       // EvalGlobalSharpness rows apart.
       if (i) c.itf->EvalGlobalSharpness(c.face1, c.face2, result, &relative, nullptr, &isStatic);
       else c.vq->EvalGlobalSharpness(c.face1, c.face2, result, &relative, nullptr, &isStatic);
       a << (result.sharpness == KyrTopSharpness::kSharp) << result << relative << int(isStatic);
     }},
    {"GetLocalSharpness",
     [](const EdgeOnCube& c, bool i, Answer& a) {
       KyrTopData data;
       KyrTopSharpness result;
       short relative = 0;
       const double angle =
           i ? c.itf->GetLocalSharpness(&data, KyrCrvParam(0.5), c.face1, c.face2, result,
                                        &relative, nullptr, 0.01)
             : c.vq->GetLocalSharpness(&data, KyrCrvParam(0.5), c.face1, c.face2, result,
                                       &relative, nullptr, 0.01);
       a << (result.sharpness == KyrTopSharpness::kSharp) << result << relative << angle;
     }},
    {"GetGlobalSharpness",
     [](const EdgeOnCube& c, bool i, Answer& a) {
       KyrTopData data;
       KyrTopSharpness result;
       short relative = 0;
       unsigned char isStatic = 9;
       if (i)
         c.itf->GetGlobalSharpness(&data, c.face1, c.face2, result, &relative, nullptr, 1, 1,
                                   &isStatic, 0.01);
       else
         c.vq->GetGlobalSharpness(&data, c.face1, c.face2, result, &relative, nullptr, 1, 1,
                                  &isStatic, 0.01);
       a << (result.sharpness == KyrTopSharpness::kSharp) << result << relative << int(isStatic);
     }},
    {"CalcLength",
     [](const EdgeOnCube& c, bool i, Answer& a) {
       const double length = i ? c.itf->CalcLength() : c.vq->CalcLength();
       // The edge from (0,0,0) to (1,0,0) has length 1. The range allows for numerical error in
       // the flag, while the length itself is compared between the two forms as text.
       a << (length > 0.999 && length < 1.001) << length;
     }},
    {"Get2DBoundingBox",
     [](const EdgeOnCube& c, bool i, Answer& a) {
       for (KyrFace* face : {c.face1, c.face2}) {
         KyrSurLimits* box = i ? c.itf->Get2DBoundingBox(face) : c.vq->Get2DBoundingBox(face);
         a << (box != nullptr) << box;
       }
     }},
    {"GetJunctionStatus",
     [](const EdgeOnCube& c, bool i, Answer& a) {
       const short status = i ? c.itf->GetJunctionStatus() : c.vq->GetJunctionStatus();
       // The status has two bits in the edge, hence the range 0 to 3.
       a << (status >= 0 && status <= 3) << status;
     }},
    {"GetBorderedFaces",
     [](const EdgeOnCube& c, bool i, Answer& a) {
       KyrListPtrKyrCell faces;
       KyrRawCollKyrLONG32 sides;
       const long status = i ? c.itf->GetBorderedFaces(c.body, faces, sides)
                             : c.vq->GetBorderedFaces(c.body, faces, sides);
       // The edge of a closed cube lies between two faces, so a status of 0 with another number of
       // faces is no real answer. Both lists count from 1, and each is written out by its own
       // size.
       a << (status == 0 && faces.Size() == 2) << status << faces.Size();
       for (int k = 1; k <= faces.Size(); ++k) a << faces[k];
       for (int k = 1; k <= sides.Size(); ++k) a << sides[k];
     }},
};

// Builds a closed cube for every test and picks one of its edges with the two faces beside it.
// Tests may therefore change the edge without affecting one another.
class KyrVqEdgeTieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    // Cleared before the cube is built, so an owed member met during the building also counts
    // against the test in TearDown.
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
    KyrVqEdge* vq = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    std::vector<KyrFace*> faces;
    // A face is kept when PLineOf finds something for the edge on it. The check for exactly two
    // must come before faces[0] and faces[1] are read; if it fails, the test body does not run.
    for (KyrVqFace* face : cube_.faces)
      if (KyrTestBrep::PLineOf(vq, face)) faces.push_back(static_cast<KyrFace*>(face->GetInterface()));
    ASSERT_EQ(faces.size(), 2u);
    edge_ = {vq, static_cast<KyrEdge*>(vq->GetInterface()), faces[0], faces[1], brep_.BodyItf()};
    ASSERT_NE(edge_.itf, nullptr);
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // The order of these members matters: brep_ is constructed from factory_, so factory_ has to be
  // declared before it.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  EdgeOnCube edge_{};
};

class KyrVqEdgeTieQueryTest : public KyrVqEdgeTieTest,
                              public ::testing::WithParamInterface<QueryRow> {};

// Each query answers through the interface what the member answers; the answer's first field
// says it is a real answer (a curve found, the sharp junction of two cube faces, length 1).
TEST_P(KyrVqEdgeTieQueryTest, AnswersAsTheMember) {
  // The interface is asked first and the member second, on the same edge, so a row must not change
  // what it asks about.
  Answer viaInterface, viaMember;
  GetParam().ask(edge_, true, viaInterface);
  GetParam().ask(edge_, false, viaMember);
  EXPECT_EQ(viaInterface.str(), viaMember.str());
  // With 0 as its second argument, rfind matches at the start of the text alone. A later field may
  // be 0, as an orientation or status can be; just the leading flag may not.
  EXPECT_EQ(viaInterface.str().rfind("0 ", 0), std::string::npos) << viaInterface.str();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Operations, KyrVqEdgeTieQueryTest, ::testing::ValuesIn(kQueryRows),
                         KyrTestTie::LettersAndDigitsOfName());

// The interface's SetSharpness stores the record for the angle 0.5 degree, which the member
// takes as its last argument; SetGlobalSharpness stores the angle given.
TEST_F(KyrVqEdgeTieTest, SharpnessSettersStoreTheirRecord) {
  edge_.itf->SetSharpness(edge_.face1, edge_.face2, KyrTopSharpness::kSmooth, 0, nullptr);
  KyrOrxSharpnessData* record = edge_.vq->HasSharpnessData();
  ASSERT_NE(record, nullptr);
  // Half a degree is pi / 360, about 0.00872664626. The record holds the rounded constant
  // 0.0087266463, and EXPECT_DOUBLE_EQ allows four units in the last place, so an angle computed
  // from pi at full precision would not pass.
  EXPECT_DOUBLE_EQ(record->angle, 0.0087266463);

  KyrTopData data;
  EXPECT_TRUE(edge_.itf->SetGlobalSharpness(&data, edge_.face1, edge_.face2, KyrTopSharpness::kSharp,
                                            KyrTopSharpness::kConvex, nullptr, 0.3, 0, 0));
  // The record is fetched again instead of reusing the earlier pointer, so the check does not rely
  // on the second setter keeping the same record.
  record = edge_.vq->HasSharpnessData();
  ASSERT_NE(record, nullptr);
  EXPECT_DOUBLE_EQ(record->angle, 0.3);
  KyrTopSharpness stored;
  // Starts at 0, so the 1 expected below must have been written by the call. The earlier record
  // said kSmooth; reading kSharp shows that the second setter prevailed.
  unsigned char isStatic = 0;
  edge_.vq->EvalGlobalSharpness(edge_.face1, edge_.face2, stored, nullptr, nullptr, &isStatic);
  EXPECT_EQ(stored.sharpness, KyrTopSharpness::kSharp);
  EXPECT_EQ(isStatic, 1);
}

// The setters of the curve, the p-curves, the sides and the junction status reach the edge: what
// they set through the interface the member reads back.
TEST_F(KyrVqEdgeTieTest, GeometrySettersReachTheEdge) {
  short orientation = 0;
  KyrEdgeCurve* curve = edge_.vq->GetCurve(&orientation);
  // A null curve detaches the current one. Curve and orientation were read beforehand, so the edge
  // can be given back exactly what it had.
  edge_.itf->SetCurve(nullptr, orientation);
  EXPECT_EQ(edge_.vq->GetCurve(), nullptr);
  edge_.itf->SetCurve(curve, orientation);
  EXPECT_EQ(edge_.vq->GetCurve(), curve);

  // The p-curve is looked up by face and side, so the side is read first. The calls below set the
  // values already present, which must be accepted and leave the same p-curve in place.
  const short side = edge_.vq->GetSideOnFace(edge_.face1);
  KyrPCurve* pcurve = edge_.vq->GetGeometryOnFace(edge_.face1, side);
  ASSERT_NE(pcurve, nullptr);
  edge_.itf->SetSideOnFace(edge_.face1, side);
  EXPECT_EQ(edge_.vq->GetSideOnFace(edge_.face1), side);
  edge_.itf->SetGeometryOnFace(edge_.face1, side, pcurve);
  EXPECT_EQ(edge_.vq->GetGeometryOnFace(edge_.face1, side), pcurve);

  KyrTopData data;
  edge_.itf->SetJunctionStatus(&data, 1);
  // Whether the status 1 is stored depends on data and on the saved stream version. A second edge
  // given the same call through the member supplies the expected value, so the test holds in
  // either case.
  KyrVqEdge* other = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  other->SetJunctionStatus(&data, 1);
  EXPECT_EQ(edge_.vq->GetJunctionStatus(), other->GetJunctionStatus());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// SetGeometryOnSupport refuses end points that are not on the edge's curve, through the
// interface as through the member.
TEST_F(KyrVqEdgeTieTest, SetGeometryOnSupportRefusesAsTheMember) {
  const std::string viaInterface =
      RunStopOf([&] { edge_.itf->SetGeometryOnSupport(nullptr, 1, nullptr, nullptr); });
  const std::string viaMember =
      RunStopOf([&] { edge_.vq->SetGeometryOnSupport(nullptr, 1, nullptr, nullptr); });
  // Two calls that both went through would also compare equal, so the text must first be shown not
  // to be empty.
  EXPECT_FALSE(viaInterface.empty());
  EXPECT_EQ(viaInterface, viaMember);
}

}  // namespace
