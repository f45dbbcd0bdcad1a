// The pattern navigator's instances: their transformations (from the specification and, in
// edition mode, from the variational data of an edit), their activation, the images of the
// references on them, their cells, the origin point and the completeness of the pattern.

#include <cmath>

#include "KyrCell.h"
#include "KyrCellManifoldPatternAdvancedNavigator.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrPatternRotation.h"
#include "KyrRawColl.h"
#include "KyrTolerance.h"
#include "KyrVariationalPatternParameters.h"
#include "KyrPoint.h"
#include "KyrVertex.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrGroupContentReads.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldBooleanValue.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldLineValue.h"
#include "live/KyrManifoldMathPoint.h"
#include "live/KyrManifoldPatternLiveBodyValue.h"
#include "live/KyrManifoldPatternSecondaryTransfoValue.h"
#include "live/KyrManifoldTransfoValue.h"
#include "live/KyrManifoldValue.h"
#include "live/KyrManifoldVector.h"

namespace {
using kyr_features::SonsOf;
using kyr_features::OwnOf;

// Callers compare a status with 0 and not by its sign: where long has 64 bits this value is
// positive.
constexpr long kFailure = 0x80004005L;
constexpr double kTwoPi = 6.28318530717958647692;

// The caller passes its own __LINE__, since one taken here would be the same for every error. As
// the function never returns, code after a failed check may rely on what was checked.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// The reference cell manifold a reference group stands for, null for another group.
KyrCellManifold* ReferenceOf(KyrCellManifoldGroup* group) {
  KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
  auto* reference = dynamic_cast<KyrPatternReferenceManifoldAttribute*>(attribute);
  return reference ? reference->GetReferenceCellManifold() : nullptr;
}

// Tells whether the transformation is a rotation and hands out its origin and axis on request. The
// outputs are written only for a rotation, so a caller's preset values survive otherwise;
// GetReferenceTransformation gives its direction a nonzero start for that case.
bool IsRotation(const KyrMathTransformation& t, KyrMathPoint* origin = nullptr,
                KyrMathVector* axis = nullptr) {
  KyrMathPoint point;
  KyrMathVector direction;
  double angle = 0.0;
  const bool rotation = KyrGetRotationOf(t, point, direction, angle);
  if (rotation && origin) *origin = point;
  if (rotation && axis) *axis = direction;
  return rotation;
}

// Edition mode switched to `on` for the life of the object.
class EditionScope {
 public:
  // The former mode is read in the initialisers, before the body changes it. Scopes can therefore
  // be nested, each one restoring the mode it found, also when an exception leaves the block.
  EditionScope(KyrCellManifoldPatternNavigator& navigator, bool on)
      : navigator_(navigator), was_(navigator.GetEditionMode()) {
    navigator_.SetEditionMode(on);
  }
  ~EditionScope() { navigator_.SetEditionMode(was_); }
  // A copy would restore the mode a second time, at a moment unrelated to the block it was meant
  // for.
  EditionScope(const EditionScope&) = delete;
  EditionScope& operator=(const EditionScope&) = delete;

 private:
  KyrCellManifoldPatternNavigator& navigator_;
  bool was_;
};
}  // namespace

// The tolerance value of the comparisons: the resolution of the pattern group's factory, else
// of the default tolerance.
double KyrCellManifoldPatternNavigator::ToleranceValue() const {
  KyrOrxObject* impl = group_ ? group_->GetImpl() : nullptr;
  KyrGeoFactory* factory = impl ? impl->GetFactory() : nullptr;
  return (factory ? factory->GetTolerance() : KyrGetDefaultTolerance()).GetResolution();
}

// ---- Transformations.

long KyrCellManifoldPatternNavigator::GetUnitaryTransformation(
    KyrMathTransformation& transformation, bool edition) {
  transformation = KyrMathTransformation();
  if (specification_) specification_->GetUnitaryTransformation(transformation);
  if (!edition || !editionMode_) return 0;
  // False without a specification, so the code after the rotation test below may use
  // specification_ unchecked.
  const bool rotation = specification_ && specification_->GetPatternType() == 2;
  // An edit that moves single instances only (secondary transformations) keeps the step.
  if (TransfoGivenByVariational() && !rotation) {
    if (variationalUnitary_) transformation = *variationalUnitary_;
    return 0;
  }
  // The whole transformation of key 37 is taken first and the vector of type 13 after it, so the
  // vector sets the translation of whatever step stands by then.
  if (auto* whole = dynamic_cast<KyrManifoldTransfoValue*>(GetFirstEditionParameter(37)))
    if (whole->GetKey() == 37) transformation = whole->GetValue();
  if (auto* vector = dynamic_cast<KyrManifoldVector*>(GetFirstEditionParameter(13)))
    transformation.SetTranslation(vector->GetValue());
  if (!rotation) return 0;
  // A rotation: the angle and the axis of the step, as the edition parameters change them.
  KyrMathPoint origin;
  KyrMathVector direction(1.0, 0.0, 0.0);
  double angle = 0.0;
  KyrGetRotationOf(transformation, origin, direction, angle);
  KyrMathLine axis(origin, KyrMathDirection(direction));
  auto* countValue = dynamic_cast<KyrManifoldIntValue*>(GetFirstEditionParameter(12));
  auto* fullCircle = dynamic_cast<KyrManifoldBooleanValue*>(GetFirstEditionParameter(18));
  // Without a parameter of type 12 the count is 0, which also keeps the division below from being
  // reached; the angle and axis then stay those read from the step.
  const int count = countValue ? countValue->GetValue() : 0;
  const bool shared = fullCircle && fullCircle->GetValue();
  if (count != 0) {
    // An equal share of the full circle: a count of 6 gives 2π / 6, about 1.0472 radians.
    if (shared) {
      angle = kTwoPi / count;
    } else {
      // Without the full circle the angle and the axis come again from the specification's
      // rotation data, the axis only if that read succeeds.
      KyrMathVector storedOrigin, storedDirection;
      if (specification_->GetRotationData(storedOrigin, storedDirection, angle) == 0)
        axis = KyrMathLine(
            KyrMathPoint(storedOrigin.GetX(), storedOrigin.GetY(), storedOrigin.GetZ()),
            KyrMathDirection(storedDirection));
    }
  }
  if (auto* edited = dynamic_cast<KyrManifoldValue*>(GetFirstEditionParameter(15)))
    angle = edited->GetValue();
  if (auto* edited = dynamic_cast<KyrManifoldLineValue*>(GetFirstEditionParameter(16)))
    axis = edited->GetValue();
  const int stored = specification_->GetNumberOfInstances();
  if (stored != 0 && shared) angle = kTwoPi / stored;
  const KyrMathTransformation step =
      KyrMathTransformation::Rotation(axis.GetOrigin(), axis.GetDirection(), angle);
  KyrMathTransformation inverse;
  // Two steps are the same if one times the inverse of the other is the identity within tolerance.
  // The transformation at hand is then kept instead of the recomputed one, or the variational step
  // if there is one. A transformation without an inverse counts as different, and the recomputed
  // step is taken.
  const bool same = transformation.Inverse(inverse) &&
                    (step * inverse).IsIdentity(ToleranceValue());
  if (!same)
    transformation = step;
  else if (variationalUnitary_)
    transformation = *variationalUnitary_;
  return 0;
}

// The move that the edit gives to the reference itself, applied before the steps of the pattern.
// It is the identity outside edition mode, and a variational reference move takes precedence over
// anything derived from the edition parameters.
void KyrCellManifoldPatternNavigator::GetReferenceTransformation(
    KyrMathTransformation& transformation, bool edition) {
  if (!group_) Invalid(__LINE__);
  transformation = KyrMathTransformation();
  if (!editionMode_ || !edition) return;
  if (variationalReference_) {
    transformation = *variationalReference_;
    return;
  }
  KyrMathVector displacement(0.0, 0.0, 0.0);
  if (auto* moved = dynamic_cast<KyrManifoldMathPoint*>(GetFirstEditionParameter(14)))
    displacement = moved->GetValue() - moved->GetInitialValue();
  // The step is taken without and with the edits, so that the shift of a rotation's origin can be
  // measured between the two.
  KyrMathTransformation before, after;
  if (specification_) specification_->GetUnitaryTransformation(before);
  GetUnitaryTransformation(after, true);
  KyrMathPoint originBefore, originAfter;
  KyrMathVector directionAfter(1.0, 0.0, 0.0);
  const bool rotationBefore = IsRotation(before, &originBefore);
  const bool rotationAfter = IsRotation(after, &originAfter, &directionAfter);
  // An edit may change the values of a step but not turn a translation into a rotation or back;
  // the difference of origins below would have no meaning then.
  if (rotationBefore != rotationAfter) Invalid(__LINE__);
  // The edited rotation's axis moved: the reference follows the move of its axis.
  if (rotationAfter) displacement += originAfter - originBefore;
  // A translation pattern, or a rotation whose displacement is within tolerance, needs no turn:
  // the plain displacement is the answer, and the origin point is not computed.
  if (!rotationAfter || displacement.Norm() <= ToleranceValue()) {
    transformation = KyrMathTransformation::Translation(displacement);
    return;
  }
  // The reference turns about the edited axis onto the moved origin point.
  KyrMathPoint from;
  // This call comes back to this method through GetInstanceTransformation. It ends because
  // GetOriginPoint switches edition mode off, which makes the inner call return the identity at
  // once.
  GetOriginPoint(from);
  const KyrMathPoint to = from + displacement;
  KyrGMTessformMathUtilities::ComputeTransformation(
      from, to, KyrMathLine(originAfter, KyrMathDirection(directionAfter)), transformation);
}

// Looks in three places: the variational data first, whatever `edition` says, then the
// specification, then the edition parameters of type 19, which replace the stored value. An
// instance found in none of them gets the identity with status 0.
long KyrCellManifoldPatternNavigator::GetSecondaryTransformation(
    int instance, KyrMathTransformation& transformation, bool edition) {
  transformation = KyrMathTransformation();
  // Locate gives a position counted from 1, and 0 for a number that is not listed. The two
  // variational lists run in parallel, hence the comparison of their sizes before indexing.
  const int at = variationalInstances_.Locate(static_cast<short>(instance));
  if (at != 0) {
    if (variationalInstances_.Size() != variationalTransformations_.Size()) Invalid(__LINE__);
    KyrMathTransformation* given = variationalTransformations_[at];
    if (!given) return kFailure;
    transformation = *given;
    return 0;
  }
  if (!group_ || !specification_) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  KyrListValShort numbers;
  KyrListPtrOf<KyrMathTransformation> stored;
  if (specification_->GetSecondaryTransfoData(numbers, stored) == 0) {
    const int position = numbers.Locate(static_cast<short>(instance));
    if (position != 0) {
      // A number recorded without its transformation is an error and not an identity, so the call
      // fails instead of placing the instance at its plain step.
      KyrMathTransformation* found = position <= stored.Size() ? stored[position] : nullptr;
      if (!found) {
        KyrOrxnull(__FILE__, __LINE__);
        return kFailure;
      }
      transformation = *found;
    }
  }
  if (!edition) return 0;
  KyrOrxObject* impl = group_->GetImpl();
  if (!impl) return kFailure;
  if (!editionMode_) return 0;
  KyrListPtrKyrManifoldParameter edited;
  GetEditionParameters(19, edited);
  for (KyrManifoldParameter* parameter : edited)
    if (auto* value = dynamic_cast<KyrManifoldPatternSecondaryTransfoValue*>(parameter))
      if (value->GetValue().number == instance) {
        transformation = value->GetValue().transformation;
        break;
      }
  return 0;
}

// Composes the whole placement of one instance from its four parts. For a pattern of patterns the
// number is first split into the outer instance, which counts the steps, and the place inside its
// sub-pattern.
long KyrCellManifoldPatternNavigator::GetInstanceTransformation(
    int instance, KyrMathTransformation& transformation, bool edition) {
  transformation = KyrMathTransformation();
  if (!group_ || !specification_) return kFailure;
  const int count = specification_->GetNumberOfInstances();
  if (count == 0) return kFailure;
  int outer = instance;
  KyrMathTransformation inner;
  if (GetLevel() > 0 && SubLevelTransformation(instance, outer, inner) != 0) return kFailure;
  KyrMathTransformation unitary, reference, secondary;
  GetUnitaryTransformation(unitary, edition);
  GetReferenceTransformation(reference, edition);
  KyrMathTransformation power;
  // Instance 0 takes no step and instance 3 takes three. The product is built by repeated
  // multiplication, so the cost grows with the instance number.
  for (int i = 0; i < outer; ++i) power = power * unitary;
  GetSecondaryTransformation(outer, secondary, edition);
  // Points are multiplied on the right, so the factors act from right to left: the place in the
  // sub-pattern, the move of the reference, the steps, and last the instance's own secondary
  // transformation. Changing the order changes the result as soon as rotations are involved.
  transformation = secondary * power * reference * inner;
  return 0;
}

// Instance `instance` of a pattern of patterns is instance `instance` mod s of the sub-pattern
// of instance `outer` (s the sub-patterns' total count), as the enumeration numbers them; its
// place in the sub-pattern is `inner`.
long KyrCellManifoldPatternNavigator::SubLevelTransformation(int instance, int& outer,
                                                             KyrMathTransformation& inner) {
  inner = KyrMathTransformation();
  const int total = GetSubLevelTotalNumberOfInstances();
  if (total <= 0) return kFailure;
  // With 3 instances in the sub-patterns, instance 7 gives 7 % 3 = 1 within and (7 - 1) / 3 = 2
  // outer: instance 1 of the sub-pattern of outer instance 2.
  const int within = instance % total;
  outer = (instance - within) / total;
  KyrCellManifoldPatternAdvancedNavigator* sub = nullptr;
  if (GetSubLevelNavigator(outer, sub) != 0 || !sub) return kFailure;
  const long status = sub->GetInstanceTransformation(within, inner);
  // The sub-navigator belongs to this method once GetSubLevelNavigator has handed it out; the
  // status is kept aside so that it can be deleted before returning.
  delete sub;
  return status;
}

// Fills two parallel lists, position for position. The transformations are new copies that the
// caller must delete, as GetEditedSecondaryTransfoData does; changing them leaves the
// specification untouched.
long KyrCellManifoldPatternNavigator::GetSecondaryTransfoData(
    KyrListValShort& instances, KyrListPtrOf<KyrMathTransformation>& transformations) {
  if (!specification_ || !group_) Invalid(__LINE__);
  instances.RemoveAll();
  transformations.RemoveAll();
  KyrListValShort numbers;
  KyrListPtrOf<KyrMathTransformation> stored;
  if (specification_->GetSecondaryTransfoData(numbers, stored) == 0) {
    for (int i = 1; i <= numbers.Size(); ++i) {
      KyrMathTransformation* transformation = i <= stored.Size() ? stored[i] : nullptr;
      if (!transformation) Invalid(__LINE__);
      instances.Append(numbers[i]);
      transformations.Append(new KyrMathTransformation(*transformation));
    }
  }
  // In edition mode the secondary transformations of the edition parameters replace or join
  // them, then those of a variational edit.
  const auto replaceOrJoin = [&](short number, const KyrMathTransformation& given) {
    // An instance keeps a single entry: a number already listed has its copy overwritten in place,
    // and a new number is appended to both lists to keep them parallel.
    const int at = instances.Locate(number);
    if (at != 0) {
      *transformations[at] = given;
    } else {
      instances.Append(number);
      transformations.Append(new KyrMathTransformation(given));
    }
  };
  if (editionMode_) {
    KyrListPtrKyrManifoldParameter edited;
    GetEditionParameters(19, edited);
    for (KyrManifoldParameter* parameter : edited) {
      auto* value = dynamic_cast<KyrManifoldPatternSecondaryTransfoValue*>(parameter);
      if (!value) Invalid(__LINE__);
      replaceOrJoin(static_cast<short>(value->GetValue().number), value->GetValue().transformation);
    }
  }
  if (variationalInstances_.Size() != variationalTransformations_.Size()) Invalid(__LINE__);
  // Comes last so that a variational value wins over an edited or stored one, as it does in
  // GetSecondaryTransformation. Unlike the edition parameters, it is applied outside edition mode
  // too.
  for (int i = 1; i <= variationalInstances_.Size(); ++i) {
    KyrMathTransformation* given = variationalTransformations_[i];
    if (!given) Invalid(__LINE__);
    replaceOrJoin(variationalInstances_[i], *given);
  }
  return 0;
}

// Keeps only the instances whose current secondary transformation differs from the recorded one,
// and gives the difference, not the full value. The caller owns the transformations in the list.
long KyrCellManifoldPatternNavigator::GetEditedSecondaryTransfoData(
    KyrListValShort& instances, KyrListPtrOf<KyrMathTransformation>& transformations) {
  if (!specification_ || !group_) Invalid(__LINE__);
  instances.RemoveAll();
  transformations.RemoveAll();
  KyrListValShort all;
  KyrListPtrOf<KyrMathTransformation> edited;
  GetSecondaryTransfoData(all, edited);
  const double tolerance = ToleranceValue();
  for (int i = 1; i <= all.Size(); ++i) {
    KyrMathTransformation recorded;
    // An instance without a record is compared with the identity, so its whole transformation
    // comes out as the difference.
    if (specification_->GetSecondaryTransfo(all[i], recorded) != 0)
      recorded = KyrMathTransformation();
    KyrMathTransformation inverse;
    if (!recorded.Inverse(inverse)) continue;
    // The move that leads from the recorded to the edited placement: a recorded shift of 2 along X
    // that is now 5 gives a shift of 3. A record that has no inverse is passed over.
    const KyrMathTransformation moved = *edited[i] * inverse;
    if (!moved.IsIdentity(tolerance)) {
      instances.Append(all[i]);
      transformations.Append(new KyrMathTransformation(moved));
    }
  }
  // The copies made by GetSecondaryTransfoData belong to this method; the results appended above
  // are separate objects.
  for (KyrMathTransformation* transformation : edited) delete transformation;
  return 0;
}

// Places an instance with a step given by the caller in place of the pattern's own, for instance
// to try out a step without editing. The move of the reference plays no part here.
long KyrCellManifoldPatternNavigator::ComputeInstanceTransformationWithChangedUnitaryTransfo(
    int instance, const KyrMathTransformation& unitary, KyrMathTransformation& result) {
  result = KyrMathTransformation();
  if (!group_ || !specification_ || specification_->GetNumberOfInstances() == 0 ||
      !group_->GetImpl())
    return kFailure;
  int outer = instance;
  KyrMathTransformation inner;
  if (GetLevel() > 0 && SubLevelTransformation(instance, outer, inner) != 0) return kFailure;
  KyrMathTransformation power;
  for (int i = 0; i < outer; ++i) power = power * unitary;
  KyrMathTransformation secondary;
  if (GetSecondaryTransformation(outer, secondary) == 0) power = power * secondary;
  result = power * inner;
  return 0;
}

// `edited` tells the caller where the vector came from: true only if an edition parameter of type
// 13 replaced the stored one. If the specification gives no translation vector, its status is
// passed on and the parameters are not consulted.
long KyrCellManifoldPatternNavigator::GetTranslationVector(KyrMathVector& vector, bool& edited) {
  if (!group_ || !specification_) Invalid(__LINE__);
  edited = false;
  const long status = specification_->GetTranslationVector(vector);
  if (status != 0) return status;
  if (editionMode_ && !TransfoGivenByVariational())
    if (auto* value = dynamic_cast<KyrManifoldVector*>(GetFirstEditionParameter(13))) {
      vector = value->GetValue();
      edited = true;
    }
  return 0;
}

// The edition parameters kind by kind, each compared with its initial and its former value;
// the first kind that shows an edit answers.
bool KyrCellManifoldPatternNavigator::IsTransfoEdition(bool flag) {
  // Outside edition mode the answer is true without any comparison, so GetEditionTransformation
  // goes on to compute its result instead of returning the null transformation.
  if (!editionMode_) return true;
  const double tolerance = ToleranceValue();
  const auto sameNumber = [tolerance](double a, double b) {
    return KyrGMTessformMathUtilities::AreSameDouble(a, b, nullptr, &tolerance);
  };
  const auto samePoint = [tolerance](const KyrMathPoint& a, const KyrMathPoint& b) {
    return KyrGMTessformMathUtilities::AreSamePoint(a, b, nullptr, &tolerance);
  };
  const auto sameVector = [tolerance](const KyrMathVector& a, const KyrMathVector& b) {
    return KyrGMTessformMathUtilities::AreSameVector(a, b, nullptr, &tolerance);
  };
  const auto sameLine = [tolerance](const KyrMathLine& a, const KyrMathLine& b) {
    return KyrGMTessformMathUtilities::AreSameLine(a, b, nullptr, &tolerance);
  };
  const auto sameTransformation = [tolerance](const KyrMathTransformation& a,
                                              const KyrMathTransformation& b) {
    return KyrGMTessformMathUtilities::AreSameTransfo(a, b, nullptr, &tolerance);
  };
  // Applies the test to the parameters of one type and stops at the first that passes. A type
  // without parameters gives false, so the search moves on to the next kind.
  const auto anyOf = [this](int type, const auto& edited) {
    KyrListPtrKyrManifoldParameter parameters;
    GetEditionParameters(type, parameters);
    for (KyrManifoldParameter* parameter : parameters) {
      if (!parameter) Invalid(__LINE__);
      if (edited(parameter)) return true;
    }
    return false;
  };
  // A parameter that is not of the class expected for its type raises an error. An edit is a
  // difference from either reference value: one moved from 10 to 12 and back to 10 still counts
  // while its former value is 12.
  const auto valueEdited = [](auto* value, const auto& same) {
    if (!value) Invalid(__LINE__);
    return !same(value->GetValue(), value->GetInitialValue()) ||
           !same(value->GetValue(), value->GetFormerValue());
  };
  if (anyOf(13, [&](KyrManifoldParameter* p) {
        // With `flag` set, the mere presence of a vector parameter counts as an edit, even if its
        // value is unchanged.
        return valueEdited(dynamic_cast<KyrManifoldVector*>(p), sameVector) || flag;
      }))
    return true;
  if (anyOf(14, [&](KyrManifoldParameter* p) {
        return valueEdited(dynamic_cast<KyrManifoldMathPoint*>(p), samePoint);
      }))
    return true;
  if (anyOf(15, [&](KyrManifoldParameter* p) {
        return valueEdited(dynamic_cast<KyrManifoldValue*>(p), sameNumber);
      }))
    return true;
  if (anyOf(16, [&](KyrManifoldParameter* p) {
        return valueEdited(dynamic_cast<KyrManifoldLineValue*>(p), sameLine);
      }))
    return true;
  if (anyOf(18, [&](KyrManifoldParameter* p) {
        return valueEdited(dynamic_cast<KyrManifoldBooleanValue*>(p),
                           [](bool a, bool b) { return a == b; });
      }))
    return true;
  // A secondary transformation value holds one transformation, which no edit replaces in
  // place: it is its own initial and former value.
  return anyOf(19, [&](KyrManifoldParameter* p) {
    auto* value = dynamic_cast<KyrManifoldPatternSecondaryTransfoValue*>(p);
    if (!value) Invalid(__LINE__);
    return !sameTransformation(value->GetValue().transformation,
                               value->GetValue().transformation);
  });
}

// Gives the move that takes an instance from its place before the edit to its place after it.
// Status 0 also covers the case of no edit, so a caller must tell the null transformation from a
// real move.
long KyrCellManifoldPatternNavigator::GetEditionTransformation(
    int instance, KyrMathTransformation& transformation, bool flag) {
  if (!IsTransfoEdition(flag)) {
    // Nothing edited: the null transformation, all zeros.
    transformation = KyrMathTransformation(KyrMathVector(0, 0, 0), KyrMathVector(0, 0, 0),
                                           KyrMathVector(0, 0, 0), KyrMathVector(0, 0, 0));
    return 0;
  }
  KyrMathTransformation before, after;
  long status = GetInstanceTransformationWithoutEdition(instance, before);
  if (status != 0) return status;
  {
    // The scope covers only the second reading, so the navigator is back in its former mode before
    // the statuses are examined.
    EditionScope on(*this, true);
    status = GetInstanceTransformation(instance, after);
  }
  if (status != 0) return status;
  KyrMathTransformation inverse;
  if (!before.Inverse(inverse)) return kFailure;
  // Multiplying by the inverse of the earlier place leaves the move alone: an instance shifted by
  // 10 before and by 12 after gives a shift of 2.
  transformation = after * inverse;
  return 0;
}

// An edition parameter of type 20 counts only in edition mode, while a new reference set by
// SetVariationalPatternParameters counts in either mode.
bool KyrCellManifoldPatternNavigator::ReferenceIsBeingEdited() const {
  if (!group_) Invalid(__LINE__);
  return (editionMode_ && GetFirstEditionParameter(20)) || newReference_ != nullptr;
}

// Looks for a parameter of the types 12 to 20 whatever the edition mode is. Without a pattern
// group or its implementation object the answer is false, not an error.
bool KyrCellManifoldPatternNavigator::PatternEditorContext() const {
  if (!group_ || !group_->GetImpl()) return false;
  for (int type = 12; type <= 20; ++type)
    if (GetFirstEditionParameter(type)) return true;
  return false;
}

// Lists the numbers from 0 up to the total that have no instance group. With a total of 5 and
// groups numbered 0, 1 and 3, the result is 2 and 4.
long KyrCellManifoldPatternNavigator::ComputeInactivatedInstances(KyrListValShort& instances) {
  instances.RemoveAll();
  short total = 0;
  const long status = GetNumberOfInstances(total);
  if (status != 0) return status;
  KyrListPtrKyrCellManifoldGroup groups;
  KyrListValShort numbers;
  if (GetAllInstances(groups, numbers) != 0 || groups.Size() != numbers.Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  for (short number : numbers) KyrOrxOutput::GetOut() << number << "\n";
  for (short i = 0; i < total; ++i)
    if (numbers.Locate(i) == 0) instances.Append(i);
  return 0;
}

// Gives the move that carries instance `from` onto instance `to`: back by the inverse of the
// first, then on by the second. With a plain step of 10 along X, going from 1 to 3 gives a shift
// of 20.
long KyrCellManifoldPatternNavigator::GetTransformation(int from, int to,
                                                        KyrMathTransformation& transformation) {
  transformation = KyrMathTransformation();
  KyrMathTransformation a, b;
  if (GetInstanceTransformation(from, a) != 0 || GetInstanceTransformation(to, b) != 0)
    return kFailure;
  KyrMathTransformation inverse;
  if (!a.Inverse(inverse)) return kFailure;
  transformation = b * inverse;
  return 0;
}

// Carries the vertices of each instance back by that instance's transformation and takes the mean
// of them all. With a step of 10 along X and one vertex per instance at 1, 11 and 21, each comes
// back to 1, and so does the mean.
long KyrCellManifoldPatternNavigator::GetOriginPoint(KyrMathPoint& point) {
  if (!group_ || !specification_) Invalid(__LINE__);
  // The stored geometry must be undone with unedited transformations. Switching the mode off also
  // stops the recursion, since GetReferenceTransformation calls this method in edition mode.
  EditionScope off(*this, false);
  point = KyrMathPoint(0.0, 0.0, 0.0);
  double x = 0.0, y = 0.0, z = 0.0;
  int count = 0;
  for (int i = 0; i < specification_->GetNumberOfInstances(); ++i) {
    KyrMathTransformation transformation, inverse;
    // An instance whose transformation fails or has no inverse is left out of the mean and does
    // not spoil the whole result.
    if (GetInstanceTransformation(i, transformation) != 0) continue;
    if (!transformation.Inverse(inverse)) continue;
    KyrListPtrKyrCell vertices;
    // Dimension 0 asks for vertices. On failure the list stays empty, so the instance adds
    // nothing.
    GetInstanceCells(i, vertices, 0);
    for (KyrCell* cell : vertices) {
      auto* vertex = dynamic_cast<KyrVertex*>(cell);
      KyrPoint* at = vertex ? vertex->GetPoint() : nullptr;
      if (!at) Invalid(__LINE__);
      const KyrMathPoint back = inverse * at->GetMathPoint();
      x += back.GetX();
      y += back.GetY();
      z += back.GetZ();
      ++count;
    }
  }
  // Without a single vertex the point stays at (0, 0, 0), still with status 0, and no division by
  // zero takes place.
  if (count > 0) point = KyrMathPoint(x / count, y / count, z / count);
  return 0;
}

// ---- Variational data.

bool KyrCellManifoldPatternNavigator::TransfoGivenByVariational() const {
  return variationalUnitary_ || variationalInstances_.Size() > 0;
}

bool KyrCellManifoldPatternNavigator::PatternVariationalContext() const {
  return variationalUnitary_ || variationalReference_ || variationalInstances_.Size() > 0 ||
         newReference_;
}

// Sorts the parameters given for this pattern group by their class and stores them as the
// variational data that the transformation methods consult. A null argument leaves the data as it
// is.
void KyrCellManifoldPatternNavigator::SetVariationalPatternParameters(
    KyrVariationalPatternParameters* parameters) {
  if (!parameters) return;
  delete variationalUnitary_;
  variationalUnitary_ = nullptr;
  KyrListPtrKyrManifoldParameter given;
  parameters->GetPatternParameters(group_, given);
  bool hasAngle = false;
  double angle = 0.0;
  const KyrMathLine* axis = nullptr;
  // Releases the step held so far before copying the new one, so `t` must not refer to the held
  // step itself.
  auto setUnitary = [this](const KyrMathTransformation& t) {
    delete variationalUnitary_;
    variationalUnitary_ = new KyrMathTransformation(t);
  };
  for (KyrManifoldParameter* parameter : given) {
    if (auto* vector = dynamic_cast<KyrManifoldVector*>(parameter)) {
      setUnitary(KyrMathTransformation::Translation(vector->GetValue()));
    } else if (auto* moved = dynamic_cast<KyrManifoldMathPoint*>(parameter)) {
      delete variationalReference_;
      // The move is the way from the point's former value to its present one.
      // GetReferenceTransformation measures its edition parameter from the initial value instead.
      variationalReference_ = new KyrMathTransformation(
          KyrMathTransformation::Translation(moved->GetValue() - moved->GetFormerValue()));
    } else if (auto* secondary = dynamic_cast<KyrManifoldPatternSecondaryTransfoValue*>(parameter)) {
      variationalInstances_.Append(static_cast<short>(secondary->GetValue().number));
      variationalTransformations_.Append(
          new KyrMathTransformation(secondary->GetValue().transformation));
    } else if (auto* unitary = dynamic_cast<KyrManifoldTransfoValue*>(parameter)) {
      if (unitary->GetKey() == 37) setUnitary(unitary->GetValue());
    } else if (auto* reference = dynamic_cast<KyrManifoldPatternLiveBodyValue*>(parameter)) {
      newReference_ = reference->GetValue();
    } else if (auto* number = dynamic_cast<KyrManifoldValue*>(parameter)) {
      angle = number->GetValue();
      hasAngle = true;
    } else if (auto* line = dynamic_cast<KyrManifoldLineValue*>(parameter)) {
      axis = &line->GetValue();
    }
  }
  // The angle and the axis may come in either order, so the rotation is built only after the loop.
  // One without the other sets no step, and a rotation beside a step already given is a
  // contradiction that raises an error.
  if (hasAngle && axis) {
    if (variationalUnitary_) Invalid(__LINE__);
    setUnitary(KyrMathTransformation::Rotation(axis->GetOrigin(), axis->GetDirection(), angle));
  }
  const KyrMathTransformation move = parameters->GetPatternMoveTransfo(group_);
  if (!move.IsIdentity()) {
    if (variationalReference_)
      *variationalReference_ = *variationalReference_ * move;
    else
      variationalReference_ = new KyrMathTransformation(move);
  }
}

// ---- Activation and images.

bool KyrCellManifoldPatternNavigator::IsActive(int instance) {
  if (!specification_) Invalid(__LINE__);
  KyrListValShort indices, statuses;
  if (specification_->GetActivationStatus(indices, statuses) != 0) Invalid(__LINE__);
  return indices.Locate(static_cast<short>(instance)) == 0;
}

// Finds the manifolds that stand for one reference on one instance. References count from 1 and
// instances from 0, and instance -1 asks for the reference's own side. An inactive instance
// succeeds with no images and a null referenceOut.
long KyrCellManifoldPatternNavigator::GetReferenceCellManifoldImages(
    int reference, int instance, KyrCellManifold*& referenceOut,
    KyrListPtrKyrCellManifold& images) {
  referenceOut = nullptr;
  images.RemoveAll();
  if (!group_ || !specification_) return kFailure;
  if (instance >= 0 && !IsActive(instance)) return 0;
  if (GetLevel() > 0) {
    // The sub-pattern of the outer instance answers for its own instance.
    const int total = GetSubLevelTotalNumberOfInstances();
    if (total == 0) return kFailure;
    // The remainder keeps the sign in C++, so instance -1 stays -1 with outer instance 0: the
    // first sub-pattern answers for the reference side.
    const int within = instance % total;
    KyrCellManifoldPatternAdvancedNavigator* sub = nullptr;
    GetSubLevelNavigator((instance - within) / total, sub);
    if (!sub) return 0;
    const long status = sub->GetReferenceCellManifoldImages(reference, within, referenceOut, images);
    delete sub;
    return status;
  }
  // Has to succeed before references_ is used, both for the range check and for the lookup below.
  if (!FillReferences()) return kFailure;
  const int count = specification_->GetNumberOfInstances();
  if (instance < -1 || instance >= count || reference < 1 || reference > references_->Size())
    return kFailure;
  referenceOut = (*references_)[reference];
  if (!referenceOut) return kFailure;
  const KyrListPtrKyrCellManifoldGroup sons = SonsOf(group_);
  // On the reference side the reference groups sit directly under the pattern group, and the first
  // that matches is enough. For an instance they sit one level lower, under the instance's group,
  // and all matching ones are gathered.
  if (instance == -1) {
    for (KyrCellManifoldGroup* son : sons)
      if (IsType(son, kReferenceGroup) && ReferenceOf(son) == referenceOut) {
        images.Append(OwnOf(son));
        break;
      }
    return 0;
  }
  KyrCellManifoldGroup* instanceGroup = nullptr;
  for (KyrCellManifoldGroup* son : sons)
    if (GetPatternNumber(son) == instance) {
      instanceGroup = son;
      break;
    }
  // The number is in range and active, so a missing group is reported as a failure and not as an
  // empty result.
  if (!instanceGroup) return kFailure;
  for (KyrCellManifoldGroup* child : SonsOf(instanceGroup))
    if (IsType(child, kReferenceGroup) && ReferenceOf(child) == referenceOut)
      images.Append(OwnOf(child));
  return 0;
}

// Collects the images of one reference over the reference side, -1, and then over the
// specification's instances. `instances` runs in parallel with `images` and repeats a number when
// an instance has several images.
long KyrCellManifoldPatternNavigator::GetReferenceCellManifoldImages(
    KyrCellManifold* reference, KyrListPtrKyrCellManifold& images, KyrRawCollint& instances) {
  images.RemoveAll();
  instances.RemoveAll();
  if (!reference) return kFailure;
  if (!FillReferences()) Invalid(__LINE__);
  const int number = references_->Locate(reference);
  const int count = specification_ ? specification_->GetNumberOfInstances() : 0;
  for (int i = -1; i < count; ++i) {
    KyrCellManifold* found = nullptr;
    KyrListPtrKyrCellManifold some;
    // The status is not needed: a failed call leaves `some` empty, so an instance without a group
    // adds nothing and the search goes on.
    GetReferenceCellManifoldImages(number, i, found, some);
    for (KyrCellManifold* image : some) {
      images.Append(image);
      instances.Append(i);
    }
  }
  return 0;
}

// Filters the full collection of the overload above by instance number, so asking for one instance
// costs a pass over all of them.
long KyrCellManifoldPatternNavigator::GetReferenceCellManifoldImages(
    KyrCellManifold* reference, int instance, KyrListPtrKyrCellManifold& images) {
  images.RemoveAll();
  KyrListPtrKyrCellManifold all;
  KyrRawCollint instances;
  const long status = GetReferenceCellManifoldImages(reference, all, instances);
  if (status != 0) return status;
  if (all.Size() != instances.Size()) return kFailure;
  for (int i = 1; i <= all.Size(); ++i)
    if (instances[i] == instance) images.Append(all[i]);
  return 0;
}

// Joins the images of all the references on one instance, in the order of the references. The
// first failure ends the loop, and the list then keeps what was gathered before it.
long KyrCellManifoldPatternNavigator::GetInstanceCellManifolds(
    int instance, KyrListPtrKyrCellManifold& manifolds) {
  manifolds.RemoveAll();
  if (!FillReferences()) return kFailure;
  long status = 0;
  for (int r = 1; r <= references_->Size() && status == 0; ++r) {
    KyrCellManifold* reference = nullptr;
    KyrListPtrKyrCellManifold images;
    status = GetReferenceCellManifoldImages(r, instance, reference, images);
    if (status == 0) manifolds.Append(images);
  }
  return status;
}

long KyrCellManifoldPatternNavigator::GetInstanceCells(int instance, KyrListPtrKyrCell& cells,
                                                       short dimension) {
  cells.RemoveAll();
  KyrListPtrKyrCellManifold manifolds;
  const long status = GetInstanceCellManifolds(instance, manifolds);
  if (status != 0) return status;
  // Checked before the cells are gathered, so that GetAllCells is not given a null manifold.
  for (KyrCellManifold* manifold : manifolds)
    if (!manifold) Invalid(__LINE__);
  // Each cell once per instance: a vertex shared by faces of the instance counts once.
  KyrGMTessformUtilities::GetAllCells(manifolds, cells, dimension);
  for (KyrCell* cell : cells)
    if (!cell) Invalid(__LINE__);
  return 0;
}

// ---- Completeness.

bool KyrCellManifoldPatternNavigator::IsComplete(int instance) {
  EditionScope off(*this, false);
  if (!FillReferences()) Invalid(__LINE__);
  int count = 0;
  for (int r = 1; r <= references_->Size(); ++r) {
    KyrCellManifold* reference = nullptr;
    KyrListPtrKyrCellManifold images;
    GetReferenceCellManifoldImages(r, instance, reference, images);
    if (images.Size() > 0) {
      ++count;
      continue;
    }
    KyrCellManifold* recorded = (*references_)[r];
    KyrDeclarativeManifold* declarative = recorded ? recorded->GetDeclarativeManifold() : nullptr;
    if (!recorded || !declarative) Invalid(__LINE__);
    // A reference declared as a contextual manifold counts even though it has no image on this
    // instance.
    if (declarative->GetAsContextualManifold()) ++count;
  }
  KyrListPtrKyrCellManifold collisions;
  GetCollisionCM(collisions);
  return count >= references_->Size() - collisions.Size();
}

// Tests whether the instances, all of them active, fill a full circle by their stored angle. A
// pattern with no instances, no references or no rotation data is not complete.
bool KyrCellManifoldPatternNavigator::IsPatternComplete() {
  if (!group_ || !specification_) return false;
  const int count = specification_->GetNumberOfInstances();
  KyrListValShort active;
  GetActiveInstances(active);
  if (count == 0 || active.Size() != count || !FillReferences() || references_->Size() == 0)
    return false;
  KyrOrxObject* impl = (*references_)[1] ? (*references_)[1]->GetImpl() : nullptr;
  KyrGeoFactory* factory = impl ? impl->GetFactory() : nullptr;
  // The angle tolerance comes from the factory of the first reference, with the default tolerance
  // when there is none.
  const double tolerance = (factory ? factory->GetTolerance() : KyrGetDefaultTolerance())
                               .GetAngleTolerance();
  KyrMathVector origin, direction;
  double angle = 0.0;
  if (specification_->GetRotationData(origin, direction, angle) != 0) return false;
  // The sign of the angle does not matter. Four instances at π/2 make 2π and pass; three make
  // about 4.712, which is 1.571 short, and fail.
  if (std::fabs(angle) < tolerance || std::fabs(count * std::fabs(angle) - kTwoPi) > tolerance)
    return false;
  // An angle an edit moved (parameters of type 15, in or out of edition mode) no longer fills
  // the circle that the stored angle fills.
  if (specification_->GetPatternType() != 2) return true;
  const double resolution = ToleranceValue();
  KyrListPtrKyrManifoldParameter angles;
  GetEditionParameters(15, angles);
  for (KyrManifoldParameter* parameter : angles)
    if (auto* edited = dynamic_cast<KyrManifoldValue*>(parameter))
      if (!KyrGMTessformMathUtilities::AreSameDouble(edited->GetValue(), edited->GetInitialValue(),
                                                      nullptr, &resolution))
        return false;
  return true;
}
