/*
 * Reads the record shared by the intersection checkers in the constructor and later replays its
 * modes through ApplyModes, once the caller has made a checker.
 */
#include "KyrIntersectionCheckerRecordedInput.h"

#include "KyrBody.h"
#include "KyrIntersectionChecker.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxStream.h"
#include "KyrVqIntersectionChecker.h"

namespace {

// A stored 1 sets the mode, a stored -1 clears it; another value leaves it.
template <class Setter>
void SetStored(int stored, Setter set) {
  // A mode the record left at its initial 2 matches neither test, so its setter is not called and
  // the checker keeps its own value.
  if (stored == 1) set(1);
  if (stored == -1) set(0);
}

}  // namespace

// The journal guard takes data by reference, which works because data is declared before it and so
// is built first and destroyed last.
KyrIntersectionCheckerRecordedInput::KyrIntersectionCheckerRecordedInput(KyrOrxStream& stream)
    : journal(stream, data), scale(std::make_unique<KyrOrxNoxScaleManager>()) {
  KyrVqIntersectionChecker::LoadInOutput(stream, factory, data, freeze, diagnosis, stabilize,
                                         fullCheck, topological, restricted, onlySelf, onlyDomains,
                                         first, second, output, scale.get());
}

KyrBody* KyrIntersectionCheckerRecordedInput::Body() const {
  // The platform lists count from 1, so an empty list must be ruled out before first[1] is read.
  return first.Size() >= 1 ? dynamic_cast<KyrBody*>(first[1]) : nullptr;
}

void KyrIntersectionCheckerRecordedInput::ApplyModes(KyrIntersectionChecker* checker) const {
  SetStored(fullCheck, [&](unsigned char v) { checker->SetFullCheckMode(v); });
  SetStored(diagnosis, [&](unsigned char v) { checker->SetDiagnosisMode(v); });
  SetStored(stabilize, [&](unsigned char v) { checker->SetStabilizeConfusion(v); });
  if (onlySelf == 1) checker->SetCheckOnlySelfIntersection();
  if (onlyDomains == 1) checker->SetCheckOnlyDomainsIntersection();
  SetStored(topological, [&](unsigned char v) { checker->SetTopologicalResultMode(v); });
  SetStored(restricted, [&](unsigned char v) { checker->SetToleranceRestrictedMode(v); });
}
