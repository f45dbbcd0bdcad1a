// The journal cell follower on the journal of a boolean of two boxes, A = [0,2]^3 and
// B = [1,3]^3: the boolean cuts working copies of the operand faces, so the journal names each
// piece as made from a copy and each copy as made from an operand face. Every face of the result
// that is no operand face has its parent among the operand faces, on the side it comes from.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalCellFollower.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopJournalSpy.h"
#include "KyrTopologicalOperator.h"

namespace {

enum class Operation { kUnion, kIntersection, kDifference, kReverseDifference };

struct Case {
  const char* name;
  Operation operation;
  bool faceOrdering;  // the toolbox's face ordering: the journal goes through its simplification
  int fromA;          // result faces that are no operand face, with a parent face of A
  int fromB;          // and of B
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class KyrOrxJournalCellFollowerBooleanTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    if (!GetParam().faceOrdering)
      configuration_->SetOrxLevel("Orx_Versionning_Boolean_KyrFaceOrder", 0);
  }
  void TearDown() override {
    configuration_->Release();
    ForgetOwedMembersMet();
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

TEST_P(KyrOrxJournalCellFollowerBooleanTest, CutFaces_HaveTheirOperandFaceAsParent) {
  const Case& c = GetParam();
  KyrOrxJournalList journal(configuration_);
  KyrTopData data(configuration_, &journal);
  KyrTopologicalOperator toolbox(&factory_, &data, nullptr, nullptr);
  KyrBody* first = c.operation == Operation::kReverseDifference ? b_.BodyItf() : a_.BodyItf();
  KyrBody* second = c.operation == Operation::kReverseDifference ? a_.BodyItf() : b_.BodyItf();
  KyrBody* result = nullptr;
  switch (c.operation) {
    case Operation::kUnion:
      result = toolbox.Union(first, second, nullptr);
      break;
    case Operation::kIntersection:
      result = toolbox.Inter(first, second, nullptr);
      break;
    case Operation::kDifference:
    case Operation::kReverseDifference:
      result = toolbox.Diff(first, second, nullptr);
      break;
  }
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());

  KyrListPtrKyrBody inputs;
  inputs.Append(first);
  inputs.Append(second);
  KyrOrxJournalCellFollower follower(configuration_, &factory_, inputs, result, &journal,
                                     KyrTopJournalSpy(configuration_));
  KyrListPtrKyrCell facesA, facesB, faces;
  a_.BodyItf()->GetAllCells(facesA, 2);
  b_.BodyItf()->GetAllCells(facesB, 2);
  result->GetAllCells(faces, 2);
  ASSERT_GT(faces.Size(), 0);
  int fromA = 0;
  int fromB = 0;
  for (int i = 1; i <= faces.Size(); ++i) {
    if (facesA.Locate(faces[i]) > 0 || facesB.Locate(faces[i]) > 0) continue;  // shared
    SCOPED_TRACE("result face " + std::to_string(i));
    KyrListPtrKyrCell parents;
    KyrListPtrKyrBody bodies;
    unsigned char hasInfo = 0;
    int info = 0;
    follower.GetParentCells(faces[i], parents, bodies, hasInfo, info);
    ASSERT_EQ(parents.Size(), 1);
    ASSERT_EQ(bodies.Size(), 1);
    if (facesA.Locate(parents[1]) > 0) {
      EXPECT_EQ(bodies[1], a_.BodyItf());
      ++fromA;
    } else {
      EXPECT_GT(facesB.Locate(parents[1]), 0) << "the parent is a face of an operand";
      EXPECT_EQ(bodies[1], b_.BodyItf());
      ++fromB;
    }
  }
  EXPECT_EQ(fromA, c.fromA);
  EXPECT_EQ(fromB, c.fromB);

  // The other way: each operand face the boolean cut has its pieces in the result as images,
  // whether the follower reads every order or the modifications only; each result face that is no
  // operand face is the image of exactly one operand face.
  for (bool modifyOnly : {false, true}) {
    SCOPED_TRACE(modifyOnly ? "modification orders only" : "every order");
    KyrTopJournalSpy spy(configuration_);
    spy.SetFollowOnlyUsingModifyOrders(modifyOnly);
    KyrOrxJournalCellFollower images(configuration_, &factory_, inputs, result, &journal, spy);
    int imaged = 0;
    for (const KyrListPtrKyrCell* operand : {&facesA, &facesB}) {
      for (int i = 1; i <= operand->Size(); ++i) {
        if (faces.Locate((*operand)[i]) > 0) continue;  // kept whole
        KyrListPtrKyrCell one, out;
        one.Append((*operand)[i]);
        images.GetImageCells(one, out);
        for (int k = 1; k <= out.Size(); ++k) EXPECT_GT(faces.Locate(out[k]), 0);
        imaged += out.Size();
      }
    }
    EXPECT_EQ(imaged, c.fromA + c.fromB);
  }
}

// Each box has three faces the other cuts (those that pass through the other box) and three it
// leaves whole; every boolean keeps three cut faces of each side.
INSTANTIATE_TEST_SUITE_P(
    TwoBoxes, KyrOrxJournalCellFollowerBooleanTest,
    ::testing::Values(Case{"Union", Operation::kUnion, false, 3, 3},
                      Case{"Intersection", Operation::kIntersection, false, 3, 3},
                      Case{"Difference", Operation::kDifference, false, 3, 3},
                      Case{"ReverseDifference", Operation::kReverseDifference, false, 3, 3},
                      Case{"UnionOrdered", Operation::kUnion, true, 3, 3},
                      Case{"IntersectionOrdered", Operation::kIntersection, true, 3, 3},
                      Case{"DifferenceOrdered", Operation::kDifference, true, 3, 3}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
