// The face's public interface on the closed cube: every query reached through the interface
// pointer answers what the face's own member answers, without meeting a member still owed.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "model/KyrTestTieQuery.h"
#include "KyrVqFace.h"

namespace {

using KyrTestTie::Answer;

/// One query: `ask` writes the answer of the interface `itf` when `viaInterface`, else that of
/// the face's member; the first field says whether it is a real answer.
struct QueryRow {
  const char* name;
  std::function<void(KyrVqFace* vq, KyrFace* itf, bool viaInterface, Answer&)> ask;
};

std::ostream& operator<<(std::ostream& os, const QueryRow& row) { return os << row.name; }

const QueryRow kQueryRows[] = {
    {"GetSurface",
     [](KyrVqFace* vq, KyrFace* itf, bool i, Answer& a) {
       short orientation = 0;
       KyrSurface* surface = i ? itf->GetSurface(&orientation) : vq->GetSurface(&orientation);
       a << (surface != nullptr) << surface << orientation;
     }},
    {"CalcArea",
     [](KyrVqFace* vq, KyrFace* itf, bool i, Answer& a) {
       const double area = i ? itf->CalcArea() : vq->CalcArea();
       a << (area > 0.999 && area < 1.001) << area;
     }},
    {"EvalNormal",
     [](KyrVqFace* vq, KyrFace* itf, bool i, Answer& a) {
       KyrMathVector normal(0, 0, 0);
       const bool ok = i ? itf->EvalNormal(KyrSurParam(0.5, 0.5), normal, 0)
                         : vq->EvalNormal(KyrSurParam(0.5, 0.5), normal, 0);
       a << ok << normal;
     }},
    {"EstimateCenterParam",
     [](KyrVqFace* vq, KyrFace* itf, bool i, Answer& a) {
       KyrSurParam center(-7, -7);
       if (i) itf->EstimateCenterParam(center);
       else vq->EstimateCenterParam(center);
       a << (center.GetU() != -7) << center;
     }},
    {"Get2DBoundingBox",
     [](KyrVqFace* vq, KyrFace* itf, bool i, Answer& a) {
       const KyrSurLimits* box = i ? itf->Get2DBoundingBox() : vq->Get2DBoundingBox();
       a << (box != nullptr) << box;
     }},
    {"Get3DBoundingBox",
     [](KyrVqFace* vq, KyrFace* itf, bool i, Answer& a) {
       const KyrMathBox* box = i ? itf->Get3DBoundingBox() : vq->Get3DBoundingBox();
       a << (box != nullptr) << box;
     }},
};

class KyrVqFaceTieQueryTest : public ::testing::TestWithParam<QueryRow> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
};

// On every face of the cube, each query answers through the interface what the member answers.
TEST_P(KyrVqFaceTieQueryTest, AnswersAsTheMember) {
  for (KyrVqFace* face : cube_.faces) {
    auto* itf = static_cast<KyrFace*>(face->GetInterface());
    ASSERT_NE(itf, nullptr);
    Answer viaInterface, viaMember;
    GetParam().ask(face, itf, true, viaInterface);
    GetParam().ask(face, itf, false, viaMember);
    EXPECT_EQ(viaInterface.str(), viaMember.str());
    EXPECT_EQ(viaInterface.str().rfind("0 ", 0), std::string::npos) << viaInterface.str();
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Operations, KyrVqFaceTieQueryTest, ::testing::ValuesIn(kQueryRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
