// The step and the secondary transformations of a pattern recovered from the places of its
// instances: every pair of instances proposes a step, the step that links the most instances is
// kept, and the instances out of their regular place get a secondary transformation.

#include <algorithm>
#include <vector>

#include "KyrCellManifoldPatternNavigator.h"
#include "KyrError.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathLine.h"
#include "KyrMathTransformation.h"
#include "KyrMathTransformationKinds.h"
#include "KyrMathVector.h"
#include "KyrOrxObject.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrManifoldGroups.h"

namespace {
constexpr long kFailure = 0x80004005L;

[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// The geometry factory of the navigator's pattern group: the container of the group's own
// object (null when the group has none).
KyrGeoFactory* FactoryOf(KyrCellManifoldPatternNavigator* navigator) {
  KyrCellManifoldGroup* group = nullptr;
  navigator->GetNetworkGroup(group);
  KyrOrxObject* impl = group ? group->GetImpl() : nullptr;
  return impl ? dynamic_cast<KyrGeoFactory*>(impl->GetContainer()) : nullptr;
}

KyrMathTransformation RotationAbout(const KyrMathLine& axis, double angle) {
  return KyrMathTransformation::Rotation(axis.GetOrigin(), axis.GetDirection(), angle);
}

void FreeAll(KyrListPtrKyrMathTransformation& transformations) {
  for (KyrMathTransformation* each : transformations) delete each;
  transformations.RemoveAll();
}

// The instances of the navigator's pattern that are out of their place for the step `step`
// seen from the first instance of `linked`, with owned copies of their displacements.
long EvaluateCandidate(KyrCellManifoldPatternNavigator* navigator,
                       const KyrMathTransformation& step, const KyrListValShort& linked,
                       KyrListValShort& instances,
                       KyrListPtrKyrMathTransformation& transformations) {
  if (linked.Size() == 0) return kFailure;
  instances.RemoveAll();
  FreeAll(transformations);
  short count = -1;
  if (navigator->GetNumberOfInstances(count) != 0) return kFailure;
  KyrListValShort active, statuses;
  navigator->GetActivationStatus(active, statuses);
  const short origin = linked[1];
  for (short i = 0; i < count; ++i) {
    if (linked.Locate(i) != 0 || active.Locate(i) != 0) continue;
    KyrMathTransformation actual;
    navigator->GetTransformation(origin, i, actual);
    KyrMathTransformation regular = KyrGMTessformMathUtilities::Power(step, i - origin);
    KyrMathTransformation inverse;
    if (!regular.Inverse(inverse)) Invalid(__LINE__);
    const KyrMathTransformation displacement = actual * inverse;
    if (!displacement.IsIdentity()) {
      instances.Append(i);
      transformations.Append(new KyrMathTransformation(displacement));
    }
  }
  KyrMathTransformation originPlace;
  if (navigator->GetInstanceTransformation(origin, originPlace) != 0) return kFailure;
  return 0;
}

// The candidate steps and, at the same ranks, the instances each links; both freed at the end.
struct Candidates {
  KyrListPtrKyrMathTransformation steps;
  std::vector<KyrListValShort*> linked;
  ~Candidates() {
    for (KyrMathTransformation* each : steps) delete each;
    for (KyrListValShort* each : linked) delete each;
  }
};
}  // namespace

long KyrGMLivePatternUtilities::SimplifyPatternParameters(
    KyrCellManifoldPatternNavigator* navigator, KyrMathTransformation& step, KyrMathVector*& vector,
    KyrMathLine*& line, double& angle, KyrListValShort& instances,
    KyrListPtrKyrMathTransformation& transformations, KyrMathTransformation& correction) {
  vector = nullptr;
  line = nullptr;
  angle = 0.0;
  if (!navigator) Invalid(__LINE__);
  const double e = KyrGMTessformMathUtilities::GetDefaultTolerance(FactoryOf(navigator));
  short count = -1;
  navigator->GetNumberOfInstances(count);

  if (count < 2) {
    navigator->GetUnitaryTransformation(step);
    vector = new KyrMathVector(0.0, 0.0, 0.0);
    navigator->GetTranslationVector(*vector);
    line = new KyrMathLine;
    navigator->GetRotationData(*line, angle);
    navigator->GetSecondaryTransfoData(instances, transformations);
    return 0;
  }

  // Candidate steps from every pair of instances.
  Candidates candidates;
  for (short i = 0; i < count; ++i) {
    for (short j = static_cast<short>(i + 1); j < count; ++j) {
      const int d = j - i;
      KyrMathTransformation m;
      navigator->GetTransformation(i, j, m);
      KyrMathTransformation s;
      KyrMathLine axis;
      double a = 0.0;
      if (d == 1) {
        s = m;
      } else if (KyrMathIsRotation(m, 0.0, a, axis)) {
        s = RotationAbout(axis, a / d);
      } else if (KyrGMTessformMathUtilities::AreSameMatrix(m, KyrMathTransformation(), nullptr,
                                                           &e)) {
        s = KyrMathTransformation::Translation(m.GetTranslation() * (1.0 / d));
      }
      if (candidates.steps.Size() != static_cast<int>(candidates.linked.size())) return kFailure;
      bool matched = false;
      for (int k = 1; k <= candidates.steps.Size(); ++k) {
        KyrMathTransformation* stored = candidates.steps[k];
        if (!stored) Invalid(__LINE__);
        if (!KyrGMTessformMathUtilities::AreSameTransfo(*stored, s, nullptr, &e)) continue;
        matched = true;
        KyrListValShort& linked = *candidates.linked[static_cast<size_t>(k - 1)];
        if (linked.Locate(i) == 0) linked.Append(i);
        if (linked.Locate(j) == 0) linked.Append(j);
      }
      if (!matched) {
        candidates.steps.Append(new KyrMathTransformation(s));
        auto* linked = new KyrListValShort;
        linked->Append(i);
        linked->Append(j);
        candidates.linked.push_back(linked);
      }
    }
  }

  // The steps that link the most instances, in their order.
  if (candidates.steps.Size() == 0) Invalid(__LINE__);
  int most = 0;
  for (int k = 1; k <= candidates.steps.Size(); ++k) {
    KyrListValShort* linked = candidates.linked[static_cast<size_t>(k - 1)];
    if (!candidates.steps[k] || !linked) Invalid(__LINE__);
    most = std::max(most, linked->Size());
  }
  std::vector<int> chosen;
  for (int k = 1; k <= candidates.steps.Size(); ++k)
    if (candidates.linked[static_cast<size_t>(k - 1)]->Size() == most) chosen.push_back(k);

  if (chosen.size() == 1) {
    step = *candidates.steps[chosen[0]];
    if (EvaluateCandidate(navigator, step, *candidates.linked[static_cast<size_t>(chosen[0] - 1)],
                          instances, transformations) != 0)
      return kFailure;
  } else {
    // Several: the one whose secondary transformations move the instances least in total; at
    // an equal total, the one of the shorter translation step. Each candidate is traced on the
    // standard output first.
    double best = -1.0;
    for (int k : chosen) {
      KyrMathTransformation* candidate = candidates.steps[k];
      KyrListValShort* linked = candidates.linked[static_cast<size_t>(k - 1)];
      if (candidate) candidate->Dump();
      if (!candidate || !linked) Invalid(__LINE__);
      KyrListValShort displaced;
      KyrListPtrKyrMathTransformation displacements;
      if (EvaluateCandidate(navigator, *candidate, *linked, displaced, displacements) != 0) {
        FreeAll(displacements);
        return kFailure;
      }
      if (displaced.Size() != displacements.Size()) {
        FreeAll(displacements);
        Invalid(__LINE__);
      }
      double total = 0.0;
      for (KyrMathTransformation* each : displacements) {
        if (!each) Invalid(__LINE__);
        total += each->GetTranslation().Norm();
      }
      bool wins;
      if (best <= 0.0 || !KyrGMTessformMathUtilities::AreSameAngle(total, best, nullptr, &e))
        wins = total < best || best < 0.0;
      else
        wins = candidate->GetTranslation().Norm() < step.GetTranslation().Norm();
      if (wins) {
        step = *candidate;
        instances = displaced;
        FreeAll(transformations);
        for (KyrMathTransformation* each : displacements) transformations.Append(each);
        best = total;
      } else {
        FreeAll(displacements);
      }
    }
  }

  // The shape of the step.
  KyrMathLine axis;
  double a = 0.0;
  if (KyrMathIsRotation(step, 0.0, a, axis)) {
    angle = a;
    line = new KyrMathLine(axis);
    KyrMathLine own;
    double ownAngle = 0.0;
    navigator->GetRotationData(own, ownAngle);
    if (KyrGMTessformMathUtilities::AreConfused(axis, own, nullptr, &e)) *line = own;
  } else {
    if (!KyrGMTessformMathUtilities::AreSameMatrix(step, KyrMathTransformation(), nullptr, &e))
      Invalid(__LINE__);
    vector = new KyrMathVector(step.GetTranslation());
  }

  // The reference correction: the change of instance 0's secondary transformation.
  KyrMathTransformation before;
  navigator->GetSecondaryTransformation(0, before);
  KyrMathTransformation after;
  const int at = instances.Locate(0);
  if (at != 0) {
    if (at > transformations.Size() || !transformations[at]) Invalid(__LINE__);
    after = *transformations[at];
  }
  KyrMathTransformation inverse;
  if (!after.Inverse(inverse)) Invalid(__LINE__);
  correction = before * inverse;
  return 0;
}
