// Validity of an intersection element between two occurrences that share model cells.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrGeoFactory.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrSubdVertex.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

namespace {

using KyrSubdTest::CodeOf;
using KyrSubdTest::Occurrence;

constexpr unsigned kAbort = 0x2000d;

// An element of the intersection list: an engine vertex whose kind, counterpart, container and
// final geometric validation the test sets.
class Element : public KyrSubdVertex {
 public:
  KyrSubdBoolean IsIV() const override { return iv; }
  KyrSubdVertex* GetTwin() override { return twin; }
  KyrSubdBoolean GetIsoDimContainer() override { return iso; }
  KyrSubdOccurence* RetrieveContainer() override { return container; }
  KyrSubdOccurence* GetContainer() const override { return container; }
  int GetContainerDimension() const override { return containerDimension; }
  int GetDimension() const override { return dimension; }
  KyrSubdBoolean GeometricValidationForAutocheck(KyrSubdArrayVqCellP*) override {
    ++validations;
    return validation;
  }
  KyrSubdBoolean iv = KyrSubdBooleanTrue;
  KyrSubdVertex* twin = nullptr;
  KyrSubdBoolean iso = KyrSubdBooleanFalse;
  KyrSubdOccurence* container = nullptr;
  int containerDimension = 1;
  int dimension = 0;
  KyrSubdBoolean validation = KyrSubdBooleanFalse;
  int validations = 0;
};

// An occurrence of a model vertex, held in the vertex's occurrence list.
class CellVertex : public KyrSubdVertex {
 public:
  KyrSubdOccurence* GetContainer() const override { return container; }
  KyrSubdOccurence* container = nullptr;
};

class IntersectionValidity : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    if (shared_) shared_->GetSubdVertices().Remove(&sharedOccurrence_);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // A common model vertex whose only occurrence is `sharedOccurrence_`.
  KyrVqVertex* SharedVertex() {
    shared_ = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    shared_->GetSubdVertices().Add(&sharedOccurrence_);
    return shared_;
  }
  KyrSubdBoolean Validity(Element& element, KyrSubdArrayVqCellP* cells, int level = -1) {
    KyrSubdBoolean result = KyrSubdBooleanUnset;
    RunInConfiguredSession([&] { result = element.IntersectionIsValid(&check_, &a_, &b_, cells); },
                           level);
    return result;
  }
  KyrGeoFactory factory_;
  KyrSubdCheckParameters check_{&factory_, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr};
  Occurrence a_{"A", 1};
  Occurrence b_{"B", 1};
  KyrVqVertex* shared_ = nullptr;
  CellVertex sharedOccurrence_;
};

// The element lies on the occurrence of the common vertex; its twin lies elsewhere. Tangency
// acceptance picks the rule: any member valid, or all of them.
struct TangencyRow {
  const char* name;
  KyrSubdBoolean acceptTangent;
  bool twinOnCommonCell;
  KyrSubdBoolean expected;
};
void PrintTo(const TangencyRow& row, std::ostream* os) { *os << row.name; }

class IntersectionValidityTangency : public IntersectionValidity,
                                     public ::testing::WithParamInterface<TangencyRow> {};

TEST_P(IntersectionValidityTangency, CounterpartOffTheCommonCells_RuleDecides) {
  const TangencyRow& row = GetParam();
  KyrSubdArrayVqCellP cells;
  cells.Add(SharedVertex());
  Occurrence elsewhere("elsewhere", 1);
  Element twin;
  twin.container =
      row.twinOnCommonCell ? static_cast<KyrSubdOccurence*>(&sharedOccurrence_) : &elsewhere;
  Element element;
  element.container = &sharedOccurrence_;
  element.twin = &twin;
  check_.SetAcceptTangentConfigurations(row.acceptTangent);
  EXPECT_EQ(Validity(element, &cells), row.expected);
  EXPECT_EQ(element.validations + twin.validations, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, IntersectionValidityTangency,
    ::testing::Values(
        TangencyRow{"AnyMemberRule_Valid", KyrSubdBooleanTrue, false, KyrSubdBooleanTrue},
        TangencyRow{"AllMembersRule_Invalid", KyrSubdBooleanFalse, false, KyrSubdBooleanFalse},
        TangencyRow{"AllMembersRule_BothOnCells", KyrSubdBooleanFalse, true, KyrSubdBooleanTrue}),
    [](const auto& info) { return std::string(info.param.name); });

// An element without counterpart is its only member: its own verdict is the answer under both
// rules; without common cells it is not valid.
struct LoneRow {
  const char* name;
  KyrSubdBoolean acceptTangent;
  bool onCommonCell;
  bool withCommonCells;
  KyrSubdBoolean expected;
};
void PrintTo(const LoneRow& row, std::ostream* os) { *os << row.name; }

class IntersectionValidityLone : public IntersectionValidity,
                                 public ::testing::WithParamInterface<LoneRow> {};

TEST_P(IntersectionValidityLone, NoCounterpart_ItsOwnVerdictUnderBothRules) {
  const LoneRow& row = GetParam();
  KyrSubdArrayVqCellP cells;
  KyrVqVertex* shared = SharedVertex();
  if (row.withCommonCells) cells.Add(shared);
  Occurrence elsewhere("elsewhere", 1);
  Element element;
  element.container =
      row.onCommonCell ? static_cast<KyrSubdOccurence*>(&sharedOccurrence_) : &elsewhere;
  check_.SetAcceptTangentConfigurations(row.acceptTangent);
  EXPECT_EQ(Validity(element, &cells), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, IntersectionValidityLone,
    ::testing::Values(
        LoneRow{"AnyMember_OnCommonCell", KyrSubdBooleanTrue, true, true, KyrSubdBooleanTrue},
        LoneRow{"AllMembers_OnCommonCell", KyrSubdBooleanFalse, true, true, KyrSubdBooleanTrue},
        LoneRow{"AnyMember_Elsewhere", KyrSubdBooleanTrue, false, true, KyrSubdBooleanFalse},
        LoneRow{"AllMembers_Elsewhere", KyrSubdBooleanFalse, false, true, KyrSubdBooleanFalse},
        LoneRow{"AnyMember_NoCommonCells", KyrSubdBooleanTrue, true, false, KyrSubdBooleanFalse},
        LoneRow{"AllMembers_NoCommonCells", KyrSubdBooleanFalse, true, false,
                KyrSubdBooleanFalse}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IntersectionValidity, VertexInsideAFace_AcceptedOnlyWhenAsked) {
  Element element;
  element.containerDimension = 2;
  check_.SetAcceptTangentConfigurations(KyrSubdBooleanFalse);
  EXPECT_EQ(Validity(element, nullptr), KyrSubdBooleanFalse);
  check_.SetAcceptVerticesInFace(KyrSubdBooleanTrue);
  EXPECT_EQ(Validity(element, nullptr), KyrSubdBooleanTrue);
}

// An element of dimension 1 resting on the occurrence's container: only cells of its own
// dimension are compared, unless it is two dimensions below the intersected occurrences.
TEST_F(IntersectionValidity, TwoDimensionsBelow_EveryCommonCellIsCompared) {
  KyrSubdArrayVqCellP cells;
  cells.Add(SharedVertex());
  Occurrence holder("holder", 2);
  sharedOccurrence_.container = &holder;
  Element element;
  element.iv = KyrSubdBooleanFalse;
  element.dimension = 1;
  element.container = &holder;
  check_.SetAcceptTangentConfigurations(KyrSubdBooleanFalse);
  Occurrence face("face", 2);
  Occurrence volume("volume", 3);
  KyrSubdBoolean result = KyrSubdBooleanUnset;
  RunInConfiguredSession(
      [&] { result = element.IntersectionIsValid(&check_, &face, &face, &cells); });
  EXPECT_EQ(result, KyrSubdBooleanFalse);
  RunInConfiguredSession(
      [&] { result = element.IntersectionIsValid(&check_, &volume, &volume, &cells); });
  EXPECT_EQ(result, KyrSubdBooleanTrue);
}

// A member on a container of its own dimension is valid when its container's class is a common
// cell; otherwise (connecting cells not asked below the tangency-in-gap level) it is not.
TEST_F(IntersectionValidity, IsoDimensionMember_ValidOnACommonClass) {
  KyrSubdArrayVqCellP cells;
  KyrVqVertex* common = SharedVertex();
  cells.Add(common);
  KyrVqVertex* other = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  Occurrence container("container", 0);
  Element element;
  element.iso = KyrSubdBooleanTrue;
  element.container = &container;
  check_.SetAcceptTangentConfigurations(KyrSubdBooleanFalse);
  container.SetClass(common);
  EXPECT_EQ(Validity(element, &cells, 0), KyrSubdBooleanTrue);
  container.SetClass(other);
  EXPECT_EQ(Validity(element, &cells, 0), KyrSubdBooleanFalse);
  container.SetClass(nullptr);
  EXPECT_EQ(Validity(element, &cells, 0), KyrSubdBooleanFalse);
}

// The member on an iso-dimension container goes first, and only the first member's geometric
// validation may still accept an element that the cells refused.
TEST_F(IntersectionValidity, FinalValidation_AskedOfTheFirstMember) {
  Occurrence container("container", 0);
  Element twin;
  twin.iso = KyrSubdBooleanTrue;
  twin.container = &container;
  twin.validation = KyrSubdBooleanTrue;
  Element element;
  element.twin = &twin;
  EXPECT_EQ(Validity(element, nullptr), KyrSubdBooleanTrue);
  EXPECT_EQ(twin.validations, 1);
  EXPECT_EQ(element.validations, 0);
  // Below the validation level, or without tangency acceptance, no geometric validation.
  EXPECT_EQ(Validity(element, nullptr, 0), KyrSubdBooleanFalse);
  check_.SetAcceptTangentConfigurations(KyrSubdBooleanFalse);
  EXPECT_EQ(Validity(element, nullptr), KyrSubdBooleanFalse);
  EXPECT_EQ(twin.validations, 1);
}

TEST_F(IntersectionValidity, MissingInputs_RaiseTheEngineError) {
  Element element;
  Occurrence dead("dead", 1);
  dead.SetCollectorMark(1);
  RunInConfiguredSession([&] {
    EXPECT_EQ(CodeOf([&] { element.IntersectionIsValid(nullptr, &a_, &b_, nullptr); }), kAbort);
    EXPECT_EQ(CodeOf([&] { element.IntersectionIsValid(&check_, &dead, &b_, nullptr); }), kAbort);
    EXPECT_EQ(CodeOf([&] { element.IntersectionIsValid(&check_, &a_, nullptr, nullptr); }), kAbort);
  });
  EXPECT_EQ(CodeOf([&] { element.IntersectionIsValid(&check_, &a_, &b_, nullptr); }), kAbort);
  KyrSubdArrayVqCellP withNull;
  withNull.Add(nullptr);
  element.container = &a_;
  RunInConfiguredSession([&] {
    EXPECT_EQ(CodeOf([&] { element.IntersectionIsValid(&check_, &a_, &b_, &withNull); }), kAbort);
  });
  dead.SetCollectorMark(0);
}

}  // namespace
