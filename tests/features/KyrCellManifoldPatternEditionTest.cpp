// The pattern navigator over real pattern groups of a box's live body: what the edition
// parameters attached to the pattern group change in edition mode, the manifold parameters of a
// live operation, patterns of patterns and the navigator's record.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyrCellManifoldPatternAdvancedNavigator.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrError.h"
#include "KyrFeatureNavigatorTestSupport.h"
#include "KyrGMLiveParameterChange.h"
#include "KyrGMParameterStore.h"
#include "KyrMathDirection.h"
#include "KyrMathBox.h"
#include "KyrMathLine.h"
#include "KyrMathOBBCloud.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "live/KyrManifoldBooleanValue.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldLineValue.h"
#include "live/KyrManifoldMathPoint.h"
#include "live/KyrManifoldPatternActivationInstanceValue.h"
#include "live/KyrManifoldPatternLiveBodyValue.h"
#include "live/KyrManifoldPatternSecondaryTransfoValue.h"
#include "live/KyrManifoldTransfoValue.h"
#include "live/KyrManifoldValue.h"
#include "live/KyrManifoldVector.h"

namespace {

// Written out because M_PI is not part of standard C++; the angles in the tables below are
// fractions of it, in radians.
constexpr double kPi = 3.14159265358979323846;
using Spec = KyrPatternManifoldSpecificationAttribute;

// With y and z defaulting to zero, Move(10) is a step of 10 along x, and Move(0, 1) a step of 1
// along y. The tests step along x and put secondary or inner moves on y or z, so a mixed-up
// contribution shows on its own axis.
KyrMathTransformation Move(double x, double y = 0.0, double z = 0.0) {
  return KyrMathTransformation::Translation(KyrMathVector(x, y, z));
}
// The axis runs parallel to z through (1, 2, 0), away from the origin, so the transformation has a
// translation part as well as a matrix. A navigator that kept the angle but lost the axis position
// would therefore fail the Near comparison.
KyrMathTransformation Turn(double angle) {
  return KyrMathTransformation::Rotation(KyrMathPoint(1, 2, 0), KyrMathDirection(0, 0, 1), angle);
}
// Compares the nine matrix coefficients one at a time, then the length of the difference of the
// translations, both against an absolute 1e-9. The tolerance absorbs the rounding of composed
// rotations, yet is far below the steps of 1 and more used here. Both parts are needed: two
// rotations by the same angle about parallel axes differ in translation only.
bool Near(const KyrMathTransformation& a, const KyrMathTransformation& b) {
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      if (std::fabs(a.GetCoefficient(row, column) - b.GetCoefficient(row, column)) > 1e-9)
        return false;
  return (a.GetTranslation() - b.GetTranslation()).Norm() <= 1e-9;
}

class KyrCellManifoldPatternEditionTest : public KyrFeatureNavigatorFixture {
 public:
  // Attaches `value` to `owner` as the target of a specification change (which holds no
  // reference on it); the test keeps it until the live body is gone.
  template <class Value>
  Value* Edit(KyrManifold* owner, Value* value) {
    // The value is recorded before it is attached, so TearDown gives back the creation reference
    // whatever the test does later. Callers must pass a freshly made parameter whose reference
    // they do not release themselves, or it would be released twice.
    values_.push_back(value);
    auto* change = new KyrGMLiveSpecChg(value);
    owner->GetImpl()->AddAttribute(change);
    // Gives up the creation reference on the change; from here on the attribute list of the owner
    // is what keeps it. The value is different: nothing in the change holds it, hence the entry in
    // values_.
    change->Release();
    return value;
  }

 protected:
  // The base fixture is torn down first because the changes attached to the live body point at the
  // values without holding them. Releasing the values earlier would leave those changes with
  // dangling pointers while the body is still being taken apart.
  void TearDown() override {
    KyrFeatureNavigatorFixture::TearDown();
    for (KyrManifoldParameter* value : values_) value->Release();
  }
  // A pattern group of `count` instance groups stepped by `unitary`; instance k holds a
  // reference group over the cell manifold `first` + k (modulo the five of the box), standing
  // for the cell manifold `first`.
  KyrCellManifoldGroup* Pattern(short count, const KyrMathTransformation& unitary,
                                int first = 0) {
    // Used as an index without a check, so `first` must lie between 0 and 4, the box having five
    // cell manifolds.
    KyrCellManifold* reference = cms_[static_cast<size_t>(first)];
    KyrListPtrKyrCellManifoldGroup instances;
    for (short number = 0; number < count; ++number) {
      // The modulo lets a pattern have more instances than the box has cell manifolds. With
      // `first` 4 the instances hold 4, 0, 1 and so on; with eight instances from 0, instances 5
      // to 7 hold 0 to 2 again. A test that needs distinct cells per instance must keep `count` at
      // five or below.
      KyrCellManifoldGroup* held =
          Group({(first + number) % 5}, new KyrPatternReferenceManifoldAttribute(reference));
      // Two levels are built per instance: the outer group carries the instance number, counted
      // from 0, and the inner one the link to the reference. The navigator finds its instances
      // through these attributes, so a group put in the wrong level is read as something else.
      instances.Append(Parent({held}, new KyrPatternManifoldAttribute(number)));
    }
    KyrListPtrKyrIOrxObject links;
    links.Append(reference);
    // The specification carries the stored count and step, and `links` names the one reference
    // cell manifold. It sits on the parent group, which is also the group that Edit attaches
    // parameters to, so both the stored and the edited values are found from the pattern group
    // alone.
    auto* spec = new Spec(count, unitary, nullptr, nullptr, nullptr, nullptr, links, 0);
    return Parent(instances, spec);
  }
  // The factory hands over a navigator that the caller must delete, which the unique_ptr does.
  // Parameters may be attached or changed after this call: several tests do so and expect the next
  // query to see them, so edits must not be captured once at construction.
  std::unique_ptr<KyrCellManifoldPatternNavigator> Navigator(KyrCellManifoldGroup* pattern) {
    return std::unique_ptr<KyrCellManifoldPatternNavigator>(
        KyrCreateCellManifoldPatternNavigator(KyrTopData(configuration_), live_, pattern));
  }

  // One reference per entry, given back in TearDown. A parameter that is not attached to a group,
  // such as the one placed in a store, may be pushed here directly to get the same lifetime.
  std::vector<KyrManifoldParameter*> values_;
};

// ---- Unitary transformation and counts in and out of edition mode.

struct EditionRow {
  // Becomes the suffix of the test name through the generator at the end of the instantiation, so
  // it must be unique in the table and hold only letters, digits and underscores, as GoogleTest
  // demands.
  const char* name;
  short count;
  // The step written in the specification. It is also what the navigator must answer outside
  // edition mode, or with the edition flag off, whatever `edit` has attached.
  KyrMathTransformation stored;
  // Attaches the edition parameters to the pattern group.
  std::function<void(KyrCellManifoldPatternEditionTest&, KyrCellManifoldGroup*)> edit;
  // The step expected in edition mode. In the rows that leave the step alone it repeats `stored`,
  // which checks that an unrelated edit, such as a count, does not disturb it.
  KyrMathTransformation edited;
  short editedCount;
};
// GoogleTest finds this by argument-dependent lookup when it reports a failing row. Without it the
// row would be printed as raw bytes, since a struct holding a std::function has no printable form.
void PrintTo(const EditionRow& row, std::ostream* out) { *out << row.name; }

// The fixture already derives from the GoogleTest base, so only WithParamInterface is added here.
// Deriving from TestWithParam instead would bring in a second testing::Test base.
class KyrCellManifoldPatternEditionRows
    : public KyrCellManifoldPatternEditionTest,
      public ::testing::WithParamInterface<EditionRow> {};

TEST_P(KyrCellManifoldPatternEditionRows, EditionModeAnswersTheEditedValues) {
  const EditionRow& row = GetParam();
  KyrCellManifoldGroup* pattern = Pattern(row.count, row.stored);
  // The parameters are attached by the row before the navigator is made, and `*this` is passed so
  // that the row can use Edit and have its values released by TearDown.
  row.edit(*this, pattern);
  auto navigator = Navigator(pattern);
  // Clears what building the pattern and the navigator may have recorded, so that the
  // NoOwedMemberMet check at the end speaks only of the queries in between.
  ForgetOwedMembersMet();
  KyrMathTransformation unitary;
  short count = 0, current = 0;
  EXPECT_EQ(navigator->GetUnitaryTransformation(unitary), 0);
  EXPECT_TRUE(Near(unitary, row.edited));
  EXPECT_EQ(navigator->GetNumberOfInstances(count), 0);
  EXPECT_EQ(navigator->GetCurrentNumberOfInstances(current), 0);
  EXPECT_EQ(count, row.editedCount);
  EXPECT_EQ(current, row.editedCount);
  // Outside edition mode only the specification answers.
  navigator->SetEditionMode(false);
  EXPECT_EQ(navigator->GetUnitaryTransformation(unitary), 0);
  EXPECT_TRUE(Near(unitary, row.stored));
  EXPECT_EQ(navigator->GetNumberOfInstances(count), 0);
  EXPECT_EQ(navigator->GetCurrentNumberOfInstances(current), 0);
  EXPECT_EQ(count, row.count);
  EXPECT_EQ(current, row.count);
  // The edition flag off asks for the stored step even in edition mode.
  navigator->SetEditionMode(true);
  // The flag of the call and the mode of the navigator are separate conditions: the edited step is
  // answered only when both are on. The mode is switched back on first, so that the stored answer
  // here can come from the flag alone.
  EXPECT_EQ(navigator->GetUnitaryTransformation(unitary, false), 0);
  EXPECT_TRUE(Near(unitary, row.stored));
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrCellManifoldPatternEditionRows,
    ::testing::Values(
        EditionRow{"NothingEdited", 3, Move(10), [](auto&, auto*) {}, Move(10), 3},
        EditionRow{"CountOfFive", 3, Move(10),
                   [](auto& t, KyrCellManifoldGroup* g) {
                     // The second constructor argument is the parameter type, and the navigator
                     // picks parameters by it: 12 is read as the count, here 5 in place of the
                     // stored 3. The step must stay at 10, since a translation does not depend on
                     // the count.
                     t.Edit(g, new KyrManifoldIntValue(g, 12, 5, 0, true, true));
                   },
                   Move(10), 5},
        // The edited vector replaces the translation; the matrix stays.
        EditionRow{"VectorOfTranslation", 3, Move(10),
                   [](auto& t, KyrCellManifoldGroup* g) {
                     // The vector takes the place of the stored translation and is not added to
                     // it: the expected step is (0, 4, 0), where a sum would give (10, 4, 0).
                     t.Edit(g, new KyrManifoldVector(g, 13, KyrMathVector(0, 4, 0), 0, true, true));
                   },
                   Move(0, 4), 3},
        // A whole transformation applied first supplies the matrix, the vector its translation.
        EditionRow{"WholeTransformationThenVector", 3, Move(10),
                   [](auto& t, KyrCellManifoldGroup* g) {
                     // The vector is attached before the whole transformation, yet must be applied
                     // after it. The quarter turn sends x to (0, 1, 0) and y to (-1, 0, 0), which
                     // are the first two vectors of the expected result, and the vector then sets
                     // the translation to (0, 0, 3). Applying the edits in the order of attachment
                     // would lose that translation.
                     t.Edit(g, new KyrManifoldVector(g, 13, KyrMathVector(0, 0, 3), 0, true, true));
                     t.Edit(g, new KyrManifoldTransfoValue(
                                   g, 37,
                                   KyrMathTransformation::Rotation(KyrMathPoint(0, 0, 0),
                                                                   KyrMathDirection(0, 0, 1),
                                                                   kPi / 2),
                                   0, true, true));
                   },
                   KyrMathTransformation(KyrMathVector(0, 1, 0), KyrMathVector(-1, 0, 0),
                                         KyrMathVector(0, 0, 1), KyrMathVector(0, 0, 3)),
                   3},
        // The full circle shared by the stored count wins over the edited count.
        EditionRow{"RotationFullCircleStoredCountWins", 6, Turn(kPi / 4),
                   [](auto& t, KyrCellManifoldGroup* g) {
                     // The numbers are chosen to tell the cases apart. Sharing the circle by the
                     // stored count of 6 gives 60 degrees; sharing it by the edited 8 would give
                     // 45, which is also the stored angle and could not be told from an ignored
                     // flag. The count itself still answers 8.
                     t.Edit(g, new KyrManifoldIntValue(g, 12, 8, 0, true, true));
                     t.Edit(g, new KyrManifoldBooleanValue(g, 18, true, 0, true, true));
                   },
                   Turn(2 * kPi / 6), 8},
        // Without the full circle the edited count keeps the specification's own rotation.
        EditionRow{"RotationCountWithoutFullCircle", 6, Turn(kPi / 4),
                   [](auto& t, KyrCellManifoldGroup* g) {
                     // Same count as in the row above but no parameter of type 18, so the step
                     // remains the stored 45 degrees and only the count moves from 6 to 8.
                     t.Edit(g, new KyrManifoldIntValue(g, 12, 8, 0, true, true));
                   },
                   Turn(kPi / 4), 8},
        EditionRow{"RotationAngleAndAxis", 4, Turn(kPi / 2),
                   [](auto& t, KyrCellManifoldGroup* g) {
                     // Angle and axis come as two parameters, of types 15 and 16, and must be
                     // combined into one rotation. The stored turn is 90 degrees about a z axis
                     // through (1, 2, 0); the expected one, 60 degrees about x through the origin,
                     // keeps nothing of it.
                     t.Edit(g, new KyrManifoldValue(g, 15, kPi / 3, 0, true, true));
                     t.Edit(g, new KyrManifoldLineValue(
                                   g, 16, KyrMathLine(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0)),
                                   0, true, true));
                   },
                   KyrMathTransformation::Rotation(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0),
                                                   kPi / 3),
                   4}),
    [](const ::testing::TestParamInfo<EditionRow>& info) { return std::string(info.param.name); });

// ---- Reference, translation vector, secondary transformations and contexts.

TEST_F(KyrCellManifoldPatternEditionTest, MovedOrigin_MovesTheReferenceInEditionModeOnly) {
  KyrCellManifoldGroup* pattern = Pattern(3, Move(10));
  KyrManifoldMathPoint* origin =
      Edit(pattern, new KyrManifoldMathPoint(pattern, 14, KyrMathPoint(1, 1, 1), 0, true, true));
  // The parameter remembers the point it was made with, (1, 1, 1), as its initial value. The move
  // of the reference is the current point less the initial one: (6, 1, 1) - (1, 1, 1) = (5, 0, 0).
  // A parameter never changed would give no move.
  origin->SetValue(KyrMathPoint(6, 1, 1), 1);
  auto navigator = Navigator(pattern);
  KyrMathTransformation reference;
  navigator->GetReferenceTransformation(reference, true);
  EXPECT_TRUE(Near(reference, Move(5)));
  navigator->GetReferenceTransformation(reference, false);
  EXPECT_TRUE(Near(reference, KyrMathTransformation()));
  // Instance 2: twice the step after the move of the reference.
  KyrMathTransformation instance;
  // The move of the reference counts once and the step counts per instance: 5 + 2 * 10 = 25. The
  // form without edition leaves out the 5 and answers 20, although the navigator is still in
  // edition mode.
  EXPECT_EQ(navigator->GetInstanceTransformation(2, instance), 0);
  EXPECT_TRUE(Near(instance, Move(25)));
  EXPECT_EQ(navigator->GetInstanceTransformationWithoutEdition(2, instance), 0);
  EXPECT_TRUE(Near(instance, Move(20)));
  // The edit moved the point: the transformations are edited, and the edition transformation
  // of an instance is the move between its place without and with edition.
  EXPECT_TRUE(navigator->IsTransfoEdition(false));
  KyrMathTransformation move;
  // For instance 1 the places are 10 without the edit and 15 with it, so the move is 5. Because
  // only the origin was edited, the move would be the same for the other instances; an edited step
  // would make it grow with the instance number.
  EXPECT_EQ(navigator->GetEditionTransformation(1, move, false), 0);
  EXPECT_TRUE(Near(move, Move(5)));
  navigator->SetEditionMode(false);
  // The flag asks for the edited reference, but the mode is off, so the moved origin is ignored.
  navigator->GetReferenceTransformation(reference, true);
  EXPECT_TRUE(Near(reference, KyrMathTransformation()));
}

TEST_F(KyrCellManifoldPatternEditionTest, TransfoEdition_ComparesWithInitialAndFormerValues) {
  KyrCellManifoldGroup* pattern = Pattern(3, Move(10));
  // Made with the same vector as the stored step and not changed yet, so any difference reported
  // at this point could only come from the mere presence of the parameter.
  KyrManifoldVector* vector =
      Edit(pattern, new KyrManifoldVector(pattern, 13, KyrMathVector(10, 0, 0), 0, true, true));
  auto navigator = Navigator(pattern);
  EXPECT_FALSE(navigator->IsTransfoEdition(false)) << "a vector never changed is no edit";
  EXPECT_TRUE(navigator->IsTransfoEdition(true)) << "the flag counts any vector as an edit";
  KyrMathTransformation move;
  EXPECT_EQ(navigator->GetEditionTransformation(1, move, false), 0);
  // The answer for "no edit" is a matrix of zeros, not the identity, while the call still returns
  // 0. A caller must therefore test for the null transformation before applying the result, or it
  // would collapse the geometry onto a point.
  EXPECT_EQ(move.GetCoefficient(0, 0), 0.0) << "nothing edited: the null transformation";
  EXPECT_EQ(move.GetTranslation().Norm(), 0.0);
  // The step goes from 10 to 12, so instance 2 goes from 20 to 24 and its edition transformation
  // is a move of 4, twice the change of the step.
  vector->SetValue(KyrMathVector(12, 0, 0), 1);
  EXPECT_TRUE(navigator->IsTransfoEdition(false));
  EXPECT_EQ(navigator->GetEditionTransformation(2, move, false), 0);
  EXPECT_TRUE(Near(move, Move(4)));
  // Back to the initial value, but away from the former one: still an edit.
  vector->SetValue(KyrMathVector(10, 0, 0), 1);
  // Comparing with the initial value alone would say no edit here, as 10 equals 10. The former
  // value was 12, so the last change did move the pattern and it has to be recomputed.
  EXPECT_TRUE(navigator->IsTransfoEdition(false));
  navigator->SetEditionMode(false);
  EXPECT_TRUE(navigator->IsTransfoEdition(false)) << "always outside edition mode";
}

TEST_F(KyrCellManifoldPatternEditionTest, TranslationVector_EditedUnlessVariationalGivesTheStep) {
  KyrCellManifoldGroup* pattern = Pattern(3, Move(10));
  Edit(pattern, new KyrManifoldVector(pattern, 13, KyrMathVector(0, 7, 0), 0, true, true));
  auto navigator = Navigator(pattern);
  KyrMathVector vector;
  bool edited = false;
  // The call answers two things: the vector, and in `edited` whether it came from an edit
  // parameter. The edited (0, 7, 0) replaces the stored (10, 0, 0).
  EXPECT_EQ(navigator->GetTranslationVector(vector, edited), 0);
  EXPECT_TRUE(edited);
  EXPECT_NEAR((vector - KyrMathVector(0, 7, 0)).Norm(), 0.0, 1e-12);
  KyrListPtrKyrManifoldParameter given;
  // A whole transformation handed over through SetManifoldParameters takes precedence over the
  // attached vector. The query then falls back to the specification, giving (10, 0, 0) and
  // `edited` false; neither the edited (0, 7, 0) nor the given 3 along x is answered.
  KyrManifoldTransfoValue step(pattern, 37, Move(3), 0, true, true);
  given.Append(&step);
  navigator->SetManifoldParameters(given);
  EXPECT_EQ(navigator->GetTranslationVector(vector, edited), 0);
  EXPECT_FALSE(edited);
  EXPECT_NEAR((vector - KyrMathVector(10, 0, 0)).Norm(), 0.0, 1e-12);
  // A rotation has no translation vector.
  auto turning = Navigator(Pattern(2, Turn(kPi / 2), 2));
  // A pattern of the wrong kind is reported by the failure code, where success is 0. The output
  // arguments are not checked after a failure, so callers should not rely on them.
  EXPECT_EQ(turning->GetTranslationVector(vector, edited), 0x80004005L);
}

TEST_F(KyrCellManifoldPatternEditionTest, SecondaryTransformations_EditedOnesReplaceOrJoin) {
  KyrCellManifoldGroup* pattern = Pattern(3, Move(10));
  auto* spec = pattern->GetManifoldAttribute()->GetAsPatternManifoldSpecificationAttribute();
  // Only instance 1 has a stored secondary transformation. The two edits below thus cover both
  // cases: one for instance 1, which replaces the stored move, and one for instance 2, which has
  // nothing stored and is added.
  spec->SetSecondaryTransfo(1, Move(0, 1));
  Edit(pattern, new KyrManifoldPatternSecondaryTransfoValue(
                    pattern, 19, KyrPatternSecondaryTransfoStructure{1, Move(0, 3)}, 0, true, true));
  Edit(pattern, new KyrManifoldPatternSecondaryTransfoValue(
                    pattern, 19, KyrPatternSecondaryTransfoStructure{2, Move(0, 0, 2)}, 0, true,
                    true));
  auto navigator = Navigator(pattern);
  KyrMathTransformation secondary;
  EXPECT_EQ(navigator->GetSecondaryTransformation(1, secondary), 0);
  EXPECT_TRUE(Near(secondary, Move(0, 3)));
  EXPECT_EQ(navigator->GetSecondaryTransformation(2, secondary), 0);
  EXPECT_TRUE(Near(secondary, Move(0, 0, 2)));
  KyrListValShort instances;
  KyrListPtrKyrMathTransformation transformations;
  EXPECT_EQ(navigator->GetSecondaryTransfoData(instances, transformations), 0);
  // These lists are indexed from 1 while the instance numbers in them count from 0. Entry i of one
  // list goes with entry i of the other.
  ASSERT_EQ(instances.Size(), 2);
  EXPECT_EQ(instances[1], 1);
  EXPECT_EQ(instances[2], 2);
  EXPECT_TRUE(Near(*transformations[1], Move(0, 3)));
  EXPECT_TRUE(Near(*transformations[2], Move(0, 0, 2)));
  // The navigator allocates the transformations and leaves them to the caller. They are deleted
  // before the same lists are passed to the next call, which refills them; the pointers would
  // otherwise be lost.
  for (KyrMathTransformation* each : transformations) delete each;
  // Only the moved instances, by their move.
  EXPECT_EQ(navigator->GetEditedSecondaryTransfoData(instances, transformations), 0);
  ASSERT_EQ(instances.Size(), 2);
  // The move is measured from the stored place and not from the instance's regular position: (0,
  // 3, 0) against the stored (0, 1, 0) gives (0, 2, 0).
  EXPECT_TRUE(Near(*transformations[1], Move(0, 2)));
  for (KyrMathTransformation* each : transformations) delete each;
  navigator->SetEditionMode(false);
  EXPECT_EQ(navigator->GetSecondaryTransformation(1, secondary), 0);
  EXPECT_TRUE(Near(secondary, Move(0, 1)));
}

TEST_F(KyrCellManifoldPatternEditionTest, Contexts_AndThePendingReference) {
  KyrCellManifoldGroup* pattern = Pattern(3, Move(10));
  auto navigator = Navigator(pattern);
  EXPECT_FALSE(navigator->PatternEditorContext());
  EXPECT_FALSE(navigator->PatternIsBeingModified());
  EXPECT_FALSE(navigator->ReferenceIsBeingEdited());
  // A parameter outside the pattern types makes no edit.
  Edit(pattern, new KyrManifoldIntValue(pattern, 29, 1, 0, true, true));
  // The navigator was made before the parameter was attached, and is asked again here. The
  // parameter is on the right group, so only its type, 29, keeps it from counting as an edit.
  EXPECT_FALSE(navigator->PatternEditorContext());
  // A live body given as a parameter of type 20 makes the reference count as being edited. The
  // test passes its own live body, so that the pointer returned below can be recognised.
  Edit(pattern, new KyrManifoldPatternLiveBodyValue(pattern, 20, live_, 0, true, true));
  EXPECT_TRUE(navigator->PatternEditorContext());
  EXPECT_TRUE(navigator->PatternIsBeingModified());
  EXPECT_TRUE(navigator->ReferenceIsBeingEdited());
  // Despite its name the method makes no new body in this case: it returns the very one held by
  // the parameter.
  EXPECT_EQ(navigator->CreateReferenceLiveBody(), live_) << "the pending reference answers";
  navigator->SetEditionMode(false);
  EXPECT_FALSE(navigator->ReferenceIsBeingEdited());
  EXPECT_TRUE(navigator->PatternEditorContext()) << "the parameters are attached all the same";
}

// The boxes of an instance are those of the reference's cells, moved onto the instance.
TEST_F(KyrCellManifoldPatternEditionTest, InstanceBoxes_TheReferenceMovedOntoTheInstance) {
  KyrCellManifoldGroup* pattern = Pattern(3, Move(10));
  auto navigator = Navigator(pattern);
  KyrMathOBBCloud reference, third;
  EXPECT_EQ(navigator->GetInstanceOBBCloud(0, reference), 0);
  EXPECT_EQ(navigator->GetInstanceOBBCloud(2, third), 0);
  // Stops the test if the reference has no boxes, since two empty clouds would have equal counts
  // and the comparisons after it would prove nothing.
  ASSERT_GT(reference.GetNbChildren(), 0);
  EXPECT_EQ(third.GetNbChildren(), reference.GetNbChildren());
  const KyrMathBox before = reference.GetAxisAlignedBox();
  const KyrMathBox after = third.GetAxisAlignedBox();
  // Instance 2 lies two steps of 10 from the reference, hence 20 along x and 0 along y. The
  // axis-aligned boxes can be compared corner by corner because the step is a pure translation; a
  // rotation would also change their size.
  EXPECT_NEAR(after.GetLow().GetX() - before.GetLow().GetX(), 20.0, 1e-9);
  EXPECT_NEAR(after.GetHigh().GetY() - before.GetHigh().GetY(), 0.0, 1e-9);
  short references = 0;
  EXPECT_EQ(navigator->GetNumberOfReferenceCellManifolds(references), 0);
  EXPECT_EQ(references, 1);
  EXPECT_EQ(navigator->GetPatternBuildingType(), 0);
  EXPECT_EQ(navigator->GetFactory(), &factory_);
  // A navigator without specification has no instance transformation: no boxes.
  KyrCellManifoldGroup* plain = Parent({Group({4}, nullptr)}, new KyrPatternManifoldAttribute(0));
  auto other = Navigator(plain);
  EXPECT_EQ(other->GetInstanceOBBCloud(0, third), 0x80004005L);
}

// ---- Manifold parameters of a live operation.

TEST_F(KyrCellManifoldPatternEditionTest, ManifoldParameters_TransformationValuesBecomeVariational) {
  KyrCellManifoldGroup* pattern = Pattern(3, Move(10));
  auto navigator = Navigator(pattern);
  // In this list the class and the type of a parameter decide together: a transformation of type
  // 37 supplies the step, one of type 13 the move of the reference. The vector below also has type
  // 37 but is not a transformation and must be passed over.
  KyrManifoldTransfoValue step(pattern, 37, Move(6), 0, true, true);
  KyrManifoldTransfoValue reference(pattern, 13, Move(0, 0, 1), 0, true, true);
  KyrManifoldVector notATransformation(pattern, 37, KyrMathVector(1, 1, 1), 0, true, true);
  KyrListPtrKyrManifoldParameter given;
  // Placed ahead of the valid step, so that a navigator which stopped at the first parameter of
  // type 37, whatever its class, would be caught.
  given.Append(&notATransformation);
  given.Append(&step);
  given.Append(&reference);
  navigator->SetManifoldParameters(given);
  EXPECT_TRUE(navigator->TransfoGivenByVariational());
  KyrMathTransformation instance;
  // Twice the given step plus the given reference move once: 2 * (6, 0, 0) + (0, 0, 1) = (12, 0,
  // 1). The stored step of 10 plays no part any more.
  EXPECT_EQ(navigator->GetInstanceTransformation(2, instance), 0);
  EXPECT_TRUE(Near(instance, Move(12, 0, 1)));
  // A reference transformation given: later parameters are ignored.
  KyrManifoldTransfoValue other(pattern, 37, Move(1), 0, true, true);
  KyrListPtrKyrManifoldParameter later;
  later.Append(&other);
  navigator->SetManifoldParameters(later);
  EXPECT_EQ(navigator->GetInstanceTransformation(2, instance), 0);
  EXPECT_TRUE(Near(instance, Move(12, 0, 1)));
  // Forgets the given transformations, so that the same navigator can serve another run. Without
  // this call the parameters of the store below would be ignored like those of the second list.
  navigator->CleanDataForMultiRun();
  EXPECT_FALSE(navigator->TransfoGivenByVariational());

  // The store form: nothing for no store or key 0; the changed parameters of the group and key.
  navigator->SetManifoldParameters(nullptr, 4);
  KyrGMSpecInfra store;
  navigator->SetManifoldParameters(&store, 0);
  EXPECT_FALSE(navigator->TransfoGivenByVariational());
  auto* stored = new KyrManifoldTransfoValue(pattern, 37, Move(2), 0, true, true);
  // This parameter is reached through the store only and is not attached to the pattern, so Edit
  // is not used. It still needs its release after the test, hence the direct entry.
  values_.push_back(stored);
  // The value set equals the one the parameter was made with, and the parameter is accepted below
  // all the same. What counts as changed here is therefore the call to SetValue, not a difference
  // from the initial value.
  stored->SetValue(Move(2), 1);
  KyrListPtrKyrManifoldParameter list;
  list.Append(stored);
  store.SetParameterList(list, 4);
  // The list was filed under key 4, so asking for 5 finds nothing even though the store and the
  // group are the right ones. The next call, with 4, takes the step of 2, which puts instance 1 at
  // 2 along x.
  navigator->SetManifoldParameters(&store, 5);
  EXPECT_FALSE(navigator->TransfoGivenByVariational()) << "another operator's key";
  navigator->SetManifoldParameters(&store, 4);
  EXPECT_EQ(navigator->GetInstanceTransformation(1, instance), 0);
  EXPECT_TRUE(Near(instance, Move(2)));
}

TEST_F(KyrCellManifoldPatternEditionTest, RotationData_OfTheSpecification) {
  auto turning = Navigator(Pattern(4, Turn(kPi / 2)));
  KyrMathLine axis;
  double angle = 0.0;
  EXPECT_EQ(turning->GetRotationData(axis, angle), 0);
  EXPECT_NEAR(angle, kPi / 2, 1e-12);
  // The point (1, 2, 7) lies on the axis but is not the point used to build it. Measuring a
  // distance keeps the test independent of which point of the line the navigator returns.
  EXPECT_NEAR(axis.DistanceTo(KyrMathPoint(1, 2, 7)), 0.0, 1e-12);
  auto sliding = Navigator(Pattern(2, Move(3), 4));
  EXPECT_EQ(sliding->GetRotationData(axis, angle), 0x80004005L);
  short current = 0;
  // A default-constructed navigator has no live body, group or specification. Its queries must
  // report failure and not reach through null pointers.
  KyrCellManifoldPatternNavigator empty;
  EXPECT_EQ(empty.GetRotationData(axis, angle), 0x80004005L);
  EXPECT_EQ(empty.GetCurrentNumberOfInstances(current), 0x80004005L);
}

// ---- Patterns of patterns.

// Three outer instances stepped by 10 along x, each holding a sub-pattern of two instances
// stepped by 1 along y.
class KyrCellManifoldPatternOfPatternsTest : public KyrCellManifoldPatternEditionTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, since Pattern uses the live body and the cell manifolds
    // it makes.
    KyrCellManifoldPatternEditionTest::SetUp();
    KyrListPtrKyrCellManifoldGroup outerInstances;
    for (short outer = 0; outer < 3; ++outer) {
      // The outer number is also passed as `first`: sub-pattern 0 holds cell manifolds 0 and 1,
      // sub-pattern 1 holds 1 and 2, sub-pattern 2 holds 2 and 3. An image can thus be traced back
      // to the sub-pattern it came from.
      KyrCellManifoldGroup* sub = Pattern(2, Move(0, 1), outer);
      subs_.push_back(sub);
      outerInstances.Append(Parent({sub}, new KyrPatternManifoldAttribute(outer)));
    }
    auto* spec = new Spec(3, Move(10), 0);
    KyrListPtrKyrCellManifoldGroup reference;
    reference.Append(subs_[0]);
    // The outer pattern has a group, the first sub-pattern, as its reference, where a simple
    // pattern links cell manifolds. The sub-patterns are themselves patterns with their own
    // specification, which is where the inner step comes from.
    spec->SetReferencePatternOfPattern(reference);
    outer_ = Parent(outerInstances, spec);
  }
  std::vector<KyrCellManifoldGroup*> subs_;
  KyrCellManifoldGroup* outer_ = nullptr;
};

TEST_F(KyrCellManifoldPatternOfPatternsTest, LevelsCountsAndEnumeration) {
  KyrCellManifoldPatternAdvancedNavigator navigator(KyrTopData(configuration_), live_, outer_, 0);
  ForgetOwedMembersMet();
  // The level counts the patterns nested below: 1 for the outer pattern, 0 for its sub-patterns,
  // as checked further down.
  EXPECT_EQ(navigator.GetLevel(), 1);
  short total = 0;
  EXPECT_EQ(navigator.GetTotalNumberOfInstances(total), 0);
  EXPECT_EQ(total, 6);
  KyrListPtrKyrCellManifoldGroup groups;
  KyrListValShort numbers;
  EXPECT_EQ(navigator.GetAllInstances(groups, numbers), 0);
  ASSERT_EQ(groups.Size(), 6);
  ASSERT_EQ(numbers.Size(), 6);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(numbers[i], i - 1) << "instance k of sub-pattern I is 2 I + k";
    KyrListPtrKyrCellManifoldGroup sons;
    // Integer division finds the sub-pattern and the remainder the place in it. For i = 4 these
    // are sub-pattern 1 and position 2, so the fourth group must be the second son of the second
    // sub-pattern. Locate answers positions from 1.
    subs_[static_cast<size_t>((i - 1) / 2)]->GetSons(sons);
    EXPECT_EQ(sons.Locate(groups[i]), (i - 1) % 2 + 1);
  }
  KyrListPtrOf<KyrCellManifoldPatternAdvancedNavigator> subLevels;
  EXPECT_EQ(navigator.GetSubLevelNavigators(subLevels), 0);
  ASSERT_EQ(subLevels.Size(), 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(subLevels[i]->GetInstanceNumber(), i - 1);
    EXPECT_EQ(subLevels[i]->GetLevel(), 0);
    // The sub-level navigators are made for the caller, who deletes them; the list only holds
    // pointers.
    delete subLevels[i];
  }
  KyrCellManifoldGroup* group = nullptr;
  // Instance numbers count from 0 and list entries from 1, so instance 5, the last of the six, is
  // entry 6 of the enumeration.
  EXPECT_EQ(navigator.GetInstanceGroup(5, group), 0);
  EXPECT_EQ(group, groups[6]);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrCellManifoldPatternOfPatternsTest, InstanceTransformationsComposeBothLevels) {
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, outer_);
  ForgetOwedMembersMet();
  struct Row {
    int instance;
    KyrMathTransformation expected;
  };
  // An instance number splits into outer number and inner number by the sub-pattern's count of 2.
  // For 3 that is outer 1 and inner 1, giving (10, 1, 0); for 4 it is outer 2 and inner 0, giving
  // (20, 0, 0).
  for (const Row& row : {Row{0, Move(0)}, Row{1, Move(0, 1)}, Row{3, Move(10, 1)},
                         Row{4, Move(20)}, Row{5, Move(20, 1)}}) {
    SCOPED_TRACE(row.instance);
    KyrMathTransformation t;
    EXPECT_EQ(navigator.GetInstanceTransformation(row.instance, t), 0);
    EXPECT_TRUE(Near(t, row.expected));
  }
  KyrMathTransformation t;
  // The changed step replaces the outer one only: instance 5 is outer 2 and inner 1, so it lies at
  // 2 * 30 along x and still at 1 along y.
  EXPECT_EQ(navigator.ComputeInstanceTransformationWithChangedUnitaryTransfo(5, Move(30), t), 0);
  EXPECT_TRUE(Near(t, Move(60, 1)));
  // The images of an instance are those of its sub-pattern's instance.
  KyrCellManifold* reference = nullptr;
  KyrListPtrKyrCellManifold images;
  // Instance 3 belongs to sub-pattern 1, whose cell manifolds start at 1, so its inner instance 1
  // holds cell manifold 2. Looking for the images directly under the outer instance group would
  // find the sub-pattern and not the cells.
  EXPECT_EQ(navigator.GetReferenceCellManifoldImages(1, 3, reference, images), 0);
  ASSERT_EQ(images.Size(), 1);
  EXPECT_EQ(images[1], cms_[2]) << "sub-pattern 1's instance 1 holds cell manifold 1 + 1";
  EXPECT_TRUE(NoOwedMemberMet());
}

// A reference group directly under a sub-pattern (its collision cell manifolds) keeps the
// number -1 in the enumeration of the outer pattern: I n - 1 would be another instance's.
TEST_F(KyrCellManifoldPatternEditionTest, PatternOfPatterns_CollisionGroupsKeepMinusOne) {
  KyrCellManifold* reference = cms_[0];
  KyrListPtrKyrCellManifoldGroup subSons;
  for (short k = 0; k < 2; ++k) {
    KyrCellManifoldGroup* held =
        Group({k + 1}, new KyrPatternReferenceManifoldAttribute(reference));
    subSons.Append(Parent({held}, new KyrPatternManifoldAttribute(k)));
  }
  // A third son beside the two instances, carrying a reference attribute and no instance number.
  // The count of the sub-pattern's specification stays 2, so this son must not shift the numbering
  // of the outer pattern.
  subSons.Append(Group({3}, new KyrPatternReferenceManifoldAttribute(reference)));
  KyrListPtrKyrIOrxObject links;
  links.Append(reference);
  KyrCellManifoldGroup* sub =
      Parent(subSons, new Spec(2, Move(0, 1), nullptr, nullptr, nullptr, nullptr, links, 0));
  auto* outerSpec = new Spec(2, Move(10), 0);
  KyrListPtrKyrCellManifoldGroup linked;
  linked.Append(sub);
  outerSpec->SetReferencePatternOfPattern(linked);
  KyrCellManifoldGroup* second = Pattern(2, Move(0, 1), 4);
  KyrListPtrKyrCellManifoldGroup outerSons;
  // The sub-pattern with the extra group is put second on purpose. As outer instance 1 a careless
  // number would be 1 * 2 - 1 = 1, which is already taken; as outer instance 0 the same formula
  // gives -1 and the mistake would go unseen.
  outerSons.Append(Parent({second}, new KyrPatternManifoldAttribute(0)));
  outerSons.Append(Parent({sub}, new KyrPatternManifoldAttribute(1)));
  KyrCellManifoldGroup* outer = Parent(outerSons, outerSpec);
  KyrCellManifoldPatternAdvancedNavigator navigator(KyrTopData(configuration_), live_, outer, 0);
  KyrListPtrKyrCellManifoldGroup groups;
  KyrListValShort numbers;
  EXPECT_EQ(navigator.GetAllInstances(groups, numbers), 0);
  ASSERT_EQ(numbers.Size(), 5);
  // Two instances of the first sub-pattern, two of the second, then the reference group in its
  // place after them, five entries in all.
  const short expected[] = {0, 1, 2, 3, -1};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(numbers[i], expected[i - 1]) << i;
}

TEST_F(KyrCellManifoldPatternOfPatternsTest, BrokenChainsAreReported) {
  // An outer instance group holding a sub-pattern and a second child.
  KyrCellManifoldGroup* extra = Group({4}, new KyrPatternReferenceManifoldAttribute(cms_[4]));
  KyrListPtrKyrCellManifoldGroup crowded;
  crowded.Append(Pattern(2, Move(0, 1), 3));
  // An outer instance is expected to hold its sub-pattern alone. With this second child the chain
  // from outer instance to sub-pattern is ambiguous, and the navigator must refuse it and not pick
  // one.
  crowded.Append(extra);
  KyrCellManifoldGroup* bad = Parent(crowded, new KyrPatternManifoldAttribute(7));
  KyrListPtrKyrCellManifoldGroup sons;
  sons.Append(bad);
  auto* spec = new Spec(1, Move(10), 0);
  KyrCellManifoldGroup* pattern = Parent(sons, spec);
  KyrCellManifoldPatternAdvancedNavigator navigator(KyrTopData(configuration_), live_, pattern, 0);
  // Clears earlier reports, so that the count tested below can only come from the broken chain.
  KyrOrxnullHooks::Reset();
  KyrListPtrOf<KyrCellManifoldPatternAdvancedNavigator> subLevels;
  EXPECT_EQ(navigator.GetSubLevelNavigators(subLevels), 0x80004005L);
  // On failure the list comes back empty, so there is no navigator left for the caller to delete.
  EXPECT_EQ(subLevels.Size(), 0);
  EXPECT_GT(KyrOrxnullHooks::Count(), 0);
  KyrListPtrKyrCellManifoldGroup groups;
  KyrListValShort numbers;
  EXPECT_EQ(navigator.GetAllInstances(groups, numbers), 0x80004005L);
  // The reports provoked here were expected; they are cleared so that they do not count against a
  // later test.
  KyrOrxnullHooks::Reset();
}

// ---- Record.

TEST_F(KyrCellManifoldPatternEditionTest, Record_KeepsVariationalDataEditionModeAndInstance) {
  KyrCellManifoldGroup* pattern = Pattern(3, Move(10));
  // The last argument is the instance number, 4 here. It differs from the 0 used for the second
  // reader below, so the value read back can be told from a default.
  KyrCellManifoldPatternAdvancedNavigator navigator(KyrTopData(configuration_), live_, pattern, 4);
  KyrListPtrKyrManifoldParameter given;
  KyrManifoldTransfoValue step(pattern, 37, Move(6), 0, true, true);
  given.Append(&step);
  navigator.SetManifoldParameters(given);
  // Edition mode is on unless switched off, so the record is written with the less usual state; a
  // reader that left its own default in place would fail.
  navigator.SetEditionMode(false);
  ForgetOwedMembersMet();
  const std::vector<uint8_t> bytes = Record([&](KyrOrxStream& out) { navigator.Stream(out); });
  // The record of an advanced navigator is read into a plain one, which must take the common part
  // from it. The advanced reader further down then shows that the instance number is there as
  // well.
  KyrCellManifoldPatternNavigator read;
  EXPECT_TRUE(ReadBack(bytes, read));
  EXPECT_TRUE(NoOwedMemberMet());
  KyrCellManifoldGroup* group = nullptr;
  read.GetNetworkGroup(group);
  // The record refers to the group and does not copy it: reading gives back the same group, and
  // with it the specification.
  EXPECT_EQ(group, pattern);
  EXPECT_EQ(read.GetLiveBody(), live_);
  EXPECT_NE(read.GetSpecification(), nullptr) << "the specification is the group's";
  EXPECT_FALSE(read.GetEditionMode());
  EXPECT_TRUE(read.TransfoGivenByVariational());
  EXPECT_EQ(read.GetDataCache(), nullptr) << "the cache is not part of the record";
  KyrListPtrKyrCellManifold references;
  read.GetReferenceCellManifolds(references);
  ASSERT_EQ(references.Size(), 1);
  EXPECT_EQ(references[1], cms_[0]);
  // The mode is switched back on before asking for the transformation. The given step of 6 has
  // survived the record, so instance 2 lies at 12 and not at the stored 20.
  read.SetEditionMode(true);
  KyrMathTransformation t;
  EXPECT_EQ(read.GetInstanceTransformation(2, t), 0);
  EXPECT_TRUE(Near(t, Move(12)));
  KyrCellManifoldPatternAdvancedNavigator again(KyrTopData(configuration_), live_, pattern, 0);
  EXPECT_TRUE(ReadBack(bytes, again));
  EXPECT_EQ(again.GetInstanceNumber(), 4);
}

TEST_F(KyrCellManifoldPatternEditionTest, Record_OfAnotherVersionIsRefused) {
  const std::vector<uint8_t> bytes =
      Record([](KyrOrxStream& out) { out.WriteShort(2, "Version"); });
  KyrCellManifoldPatternNavigator read;
  EXPECT_THROW(ReadBack(bytes, read), KyrError);
}

// A simple pattern of four instances, with a reference group (its collision cell manifolds)
// among its children: the instances come with their numbers 0 to 3, the reference group with -1.
TEST_F(KyrCellManifoldPatternEditionTest, SimplePattern_InstancesNumberedAndReferencesMinusOne) {
  KyrCellManifold* reference = cms_[0];
  KyrListPtrKyrCellManifoldGroup children;
  for (short k = 0; k < 4; ++k) {
    KyrCellManifoldGroup* held = Group({k}, new KyrPatternReferenceManifoldAttribute(reference));
    children.Append(Parent({held}, new KyrPatternManifoldAttribute(k)));
    // Placing the reference group third, between instances 1 and 2, shows that it keeps its place
    // in the list without using up a number: the instance after it is 2, not 3.
    if (k == 1) children.Append(Group({4}, new KyrPatternReferenceManifoldAttribute(reference)));
  }
  KyrListPtrKyrIOrxObject links;
  links.Append(reference);
  KyrCellManifoldGroup* pattern =
      Parent(children, new Spec(4, Move(10), nullptr, nullptr, nullptr, nullptr, links, 0));
  KyrCellManifoldPatternAdvancedNavigator navigator(KyrTopData(configuration_), live_, pattern, 0);
  EXPECT_EQ(navigator.GetLevel(), 0);
  KyrListPtrKyrCellManifoldGroup groups;
  KyrListValShort numbers;
  EXPECT_EQ(navigator.GetAllInstances(groups, numbers), 0);
  ASSERT_EQ(groups.Size(), 5);
  ASSERT_EQ(numbers.Size(), 5);
  const short expected[] = {0, 1, -1, 2, 3};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(numbers[i], expected[i - 1]) << i;
    // The groups come in the order of the children, and the enumeration returns the instance
    // groups themselves, not the reference groups inside them.
    EXPECT_EQ(groups[i], children[i]) << i;
  }
}

// Membership of a face with the collision cells: instance cells are listed before the collision
// cells, so a face shared by an instance and the reference answers that instance, with the
// flag or without; a face of the reference group alone answers -1 with the flag and does not
// belong without it. The reference group holds the instance's cell manifold in a layer of its
// own.
TEST_F(KyrCellManifoldPatternEditionTest, FaceMembership_InstanceCellsBeforeTheCollisionCells) {
  KyrCellManifold* reference = cms_[0];
  KyrListPtrKyrCellManifoldGroup children;
  short number = 0;
  for (int held : {0, 2}) {
    KyrCellManifoldGroup* group = Group({held}, new KyrPatternReferenceManifoldAttribute(reference));
    ASSERT_NE(group, nullptr);
    // Instance 0 holds cell manifold 0 and instance 1 holds cell manifold 2, so instance number
    // and cell number differ for the second one and cannot be confused in the answers.
    children.Append(Parent({group}, new KyrPatternManifoldAttribute(number++)));
  }
  // Cell manifold 0 is also held by instance 0, and 4 by this group alone. This gives both a
  // shared face and a face of the reference only.
  KyrCellManifoldGroup* collision =
      Group({0, 4}, new KyrPatternReferenceManifoldAttribute(reference));
  ASSERT_NE(collision, nullptr);
  children.Append(collision);
  KyrListPtrKyrIOrxObject links;
  links.Append(reference);
  KyrCellManifoldGroup* pattern =
      Parent(children, new Spec(2, Move(10), nullptr, nullptr, nullptr, nullptr, links, 0));
  KyrCellManifoldPatternAdvancedNavigator navigator(KyrTopData(configuration_), live_, pattern, 0);
  struct Row {
    const char* what;
    int face;
    bool collisionFlag;
    bool belongs;
    // The expected answer is the instance number, -1 for a face found among the collision cells
    // only, and -2 for a face that does not belong. The last two must stay apart, since -1 still
    // goes with a true result.
    short instance;
  };
  // Faces 0 and 1 are cell manifold 0's, face 3 cell manifold 2's, face 5 cell manifold 4's.
  const Row rows[] = {{"shared, with the flag", 0, true, true, 0},
                      {"shared, without the flag", 1, false, true, 0},
                      {"second instance", 3, true, true, 1},
                      {"reference only, with the flag", 5, true, true, -1},
                      {"reference only, without the flag", 5, false, false, -2},
                      {"outside the pattern", 4, true, false, -2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Starts at a value that no row expects, so that an answer the navigator failed to write is
    // noticed.
    short instance = 9;
    EXPECT_EQ(navigator.BelongsToPattern(Face(row.face), instance, row.collisionFlag),
              row.belongs);
    EXPECT_EQ(instance, row.instance);
  }
}

// An edited secondary transformation equal to the stored one, or within the tolerance of it, is
// no move: only the instance whose transformation moved is listed.
TEST_F(KyrCellManifoldPatternEditionTest, EditedSecondaryTransfoData_OnlyTheMovedInstances) {
  KyrCellManifoldGroup* pattern = Pattern(4, Move(10));
  auto* spec = pattern->GetManifoldAttribute()->GetAsPatternManifoldSpecificationAttribute();
  spec->SetSecondaryTransfo(1, Move(0, 1));
  spec->SetSecondaryTransfo(2, Move(0, 2));
  spec->SetSecondaryTransfo(3, Move(0, 3));
  const struct {
    short instance;
    // Against the stored moves of 1, 2 and 3 along y, the first edit is equal, the second is off
    // by 1e-12 and the third by 2. Only the third exceeds the tolerance, and its entry is the
    // difference (0, 2, 0), not the edited (0, 5, 0).
    KyrMathTransformation edited;
  } edits[] = {{1, Move(0, 1)}, {2, Move(0, 2 + 1e-12)}, {3, Move(0, 5)}};
  for (const auto& edit : edits)
    Edit(pattern, new KyrManifoldPatternSecondaryTransfoValue(
                      pattern, 19, KyrPatternSecondaryTransfoStructure{edit.instance, edit.edited},
                      0, true, true));
  auto navigator = Navigator(pattern);
  KyrListValShort instances;
  KyrListPtrKyrMathTransformation transformations;
  EXPECT_EQ(navigator->GetEditedSecondaryTransfoData(instances, transformations), 0);
  ASSERT_EQ(instances.Size(), 1);
  EXPECT_EQ(instances[1], 3);
  ASSERT_EQ(transformations.Size(), 1);
  EXPECT_TRUE(Near(*transformations[1], Move(0, 2)));
  for (KyrMathTransformation* each : transformations) delete each;
}

// An activation parameter for instance number 3 (counted from 1) with status 0 switches off
// instance 2 in edition mode only.
TEST_F(KyrCellManifoldPatternEditionTest, ActivationParameter_SwitchesOffTheInstanceBeforeIt) {
  KyrCellManifoldGroup* pattern = Pattern(4, Move(10));
  // The parameter counts instances from 1 and the navigator from 0, so the 3 given here means
  // instance 2. Passing the number on unchanged would switch off the last of the four instances.
  Edit(pattern, new KyrManifoldPatternActivationInstanceValue(
                    pattern, 17, KyrPatternActivationInstanceStructure{3, 0}, 0, true, true));
  auto navigator = Navigator(pattern);
  struct Row {
    bool edition;
    short status;
    std::vector<short> active;
  };
  for (const Row& row : {Row{true, 0, {0, 1, 3}}, Row{false, 1, {0, 1, 2, 3}}}) {
    SCOPED_TRACE(row.edition);
    // The same navigator is asked in both modes, so the status has to be worked out for the mode
    // in force at the call and not kept from the previous round.
    navigator->SetEditionMode(row.edition);
    short status = 9;
    EXPECT_EQ(navigator->GetActivationStatus(2, status), 0);
    EXPECT_EQ(status, row.status);
    KyrListValShort active;
    EXPECT_EQ(navigator->GetActiveInstances(active), 0);
    EXPECT_EQ(std::vector<short>(active.begin(), active.end()), row.active);
  }
}

// The instances to rebuild and the switched-off instances that have a group read the
// activations of the edit (instance number 3, counted from 1, switched off on request) in
// edition mode, and the recorded statuses only outside it.
struct RebuildRow {
  const char* name;
  bool edition;
  // Expected instances to rebuild, numbered from 0 and in ascending order. The comparison is
  // exact, so the order matters as well as the content.
  std::vector<short> rebuilt;
  std::vector<short> switchedOff;
};
void PrintTo(const RebuildRow& row, std::ostream* out) { *out << row.name; }

class KyrCellManifoldPatternRebuildRows : public KyrCellManifoldPatternEditionTest,
                                          public ::testing::WithParamInterface<RebuildRow> {};

TEST_P(KyrCellManifoldPatternRebuildRows, EditedActivation_DecidesTheInstancesToRebuild) {
  const RebuildRow& row = GetParam();
  KyrCellManifoldGroup* pattern = Pattern(4, Move(10));
  Edit(pattern, new KyrManifoldPatternActivationInstanceValue(
                    pattern, 17, KyrPatternActivationInstanceStructure{3, 0}, 0, true, true));
  auto navigator = Navigator(pattern);
  navigator->SetEditionMode(row.edition);
  ForgetOwedMembersMet();
  KyrListValShort rebuilt, listed, numbered;
  EXPECT_EQ(navigator->GetInstancesToReconstruct(rebuilt), 0);
  EXPECT_EQ(std::vector<short>(rebuilt.begin(), rebuilt.end()), row.rebuilt);
  // The call fills two lists, and both are expected to name the same instances in this pattern:
  // instance 2 in edition mode and none outside it.
  EXPECT_EQ(navigator->CheckActivationStatus(listed, numbered), 0);
  EXPECT_EQ(std::vector<short>(listed.begin(), listed.end()), row.switchedOff);
  EXPECT_EQ(std::vector<short>(numbered.begin(), numbered.end()), row.switchedOff);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The specification of this pattern has no instance switched off, so outside edition mode all four
// are rebuilt and the second list is empty. In edition mode instance 2 moves from one list to the
// other.
INSTANTIATE_TEST_SUITE_P(Rows, KyrCellManifoldPatternRebuildRows,
                         ::testing::Values(RebuildRow{"EditionMode", true, {0, 1, 3}, {2}},
                                           RebuildRow{"OutsideEditionMode", false,
                                                      {0, 1, 2, 3}, {}}));

// The switched-off instances of the pattern read the activation of the edit (instance number 3,
// counted from 1, switched off on request: status 0) in edition mode; the form without
// parameters reads the recorded statuses alone (instance 1 switched off automatically), in or
// out of edition mode.
struct ActivationListsRow {
  const char* name;
  bool edition;
  // Read together with `statuses`: entry i of one belongs to entry i of the other. Only
  // switched-off instances appear, with -1 for one switched off automatically and 0 for one
  // switched off on request.
  std::vector<short> instances;
  std::vector<short> statuses;
};
void PrintTo(const ActivationListsRow& row, std::ostream* out) { *out << row.name; }

class KyrCellManifoldPatternActivationListsRows
    : public KyrCellManifoldPatternEditionTest,
      public ::testing::WithParamInterface<ActivationListsRow> {};

TEST_P(KyrCellManifoldPatternActivationListsRows, TwoLists_TheEditsActivationsInEditionMode) {
  const ActivationListsRow& row = GetParam();
  KyrCellManifoldGroup* pattern = Pattern(4, Move(10));
  // Recorded in the specification itself, and numbered from 0, unlike the edit below, which
  // numbers from 1. The two therefore concern different instances, 1 and 2, and the edition-mode
  // answer has to merge them.
  dynamic_cast<Spec*>(pattern->GetManifoldAttribute())->AddInactivatedInstance(1);
  Edit(pattern, new KyrManifoldPatternActivationInstanceValue(
                    pattern, 17, KyrPatternActivationInstanceStructure{3, 0}, 0, true, true));
  auto navigator = Navigator(pattern);
  navigator->SetEditionMode(row.edition);
  ForgetOwedMembersMet();
  KyrListValShort instances, statuses;
  EXPECT_EQ(navigator->GetActivationStatus(instances, statuses), 0);
  EXPECT_EQ(std::vector<short>(instances.begin(), instances.end()), row.instances);
  EXPECT_EQ(std::vector<short>(statuses.begin(), statuses.end()), row.statuses);
  KyrListValShort recorded, recordedStatuses;
  // Expected to give the same answer in both rows: instance 1 with -1. The edit on instance 2 must
  // not appear even when the navigator is in edition mode.
  EXPECT_EQ(navigator->GetActivationStatusWithoutParameters(recorded, recordedStatuses), 0);
  EXPECT_EQ(std::vector<short>(recorded.begin(), recorded.end()), (std::vector<short>{1}));
  EXPECT_EQ(std::vector<short>(recordedStatuses.begin(), recordedStatuses.end()),
            (std::vector<short>{-1}));
  EXPECT_TRUE(NoOwedMemberMet());
}

// In edition mode the recorded instance and the edited one are listed together in ascending order,
// each with its own status. Outside it the edit drops out and only the recorded one remains.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrCellManifoldPatternActivationListsRows,
    ::testing::Values(ActivationListsRow{"EditionMode", true, {1, 2}, {-1, 0}},
                      ActivationListsRow{"OutsideEditionMode", false, {1}, {-1}}));

// A rotation of eight steps of 45 degrees fills the circle; once an edit moved its angle
// (a parameter of type 15 whose value left its initial value), in or out of edition mode, it
// no longer does; an angle parameter still at its initial value changes nothing.
struct FullCircleRow {
  const char* name;
  // When false, no parameter is attached at all and `editedAngle` is not read, which is why that
  // row can leave it at 0.
  bool angleParameter;
  double editedAngle;  // the value given to the parameter after its making at 45 degrees
  bool edition;
  bool complete;
};
void PrintTo(const FullCircleRow& row, std::ostream* out) { *out << row.name; }

class KyrCellManifoldPatternFullCircleRows : public KyrCellManifoldPatternEditionTest,
                                             public ::testing::WithParamInterface<FullCircleRow> {
};

TEST_P(KyrCellManifoldPatternFullCircleRows, EditedAngle_NoLongerFillsTheCircle) {
  const FullCircleRow& row = GetParam();
  // Eight steps of 45 degrees make 360, a full circle. Eight instances also exceed the five cell
  // manifolds of the box, so the last three hold cell manifolds 0 to 2 again.
  KyrCellManifoldGroup* pattern = Pattern(8, Turn(kPi / 4));
  if (row.angleParameter) {
    KyrManifoldValue* angle =
        Edit(pattern, new KyrManifoldValue(pattern, 15, kPi / 4, 0, true, true));
    // SetValue is called even in the row where the angle stays at 45 degrees. The pattern must
    // still be complete there, so what decides is the distance from the initial value and not the
    // fact that a value was set.
    angle->SetValue(row.editedAngle, 1);
  }
  auto navigator = Navigator(pattern);
  navigator->SetEditionMode(row.edition);
  ForgetOwedMembersMet();
  EXPECT_EQ(navigator->IsPatternComplete(), row.complete);
  EXPECT_TRUE(NoOwedMemberMet());
}

// At 36 degrees eight steps cover only 288, so the circle is open. The row outside edition mode
// expects the same answer, unlike the step and count queries, which ignore edits there. An offset
// of 1e-12 radians counts as no edit.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrCellManifoldPatternFullCircleRows,
    ::testing::Values(FullCircleRow{"NoAngleParameter", false, 0.0, true, true},
                      FullCircleRow{"AngleAtItsInitialValue", true, kPi / 4, true, true},
                      FullCircleRow{"AngleEditedInEditionMode", true, kPi / 5, true, false},
                      FullCircleRow{"AngleEditedOutsideEditionMode", true, kPi / 5, false, false},
                      FullCircleRow{"AngleWithinTheResolution", true, kPi / 4 + 1e-12, true,
                                    true}));
}  // namespace
