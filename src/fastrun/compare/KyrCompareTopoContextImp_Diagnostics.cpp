/*
 * Routes the differences found by the comparison rules to two places. Edge differences go to a
 * list of diagnostics through a current one, while Push and SetType feed the running diagnostic in
 * diagnosis mode. In that mode SuspendWriting and ResumeWriting bracket trial comparisons and
 * silence both.
 */
#include "KyrCompareTopoContextImp.h"
#include "KyrVqTopology.h"

void KyrCompareTopoContextImp::RecordDifference(KyrIOrxObject* first, KyrIOrxObject* second,
                                                KyrCompareDiagnosticOutcome type) {
  // Candidate pairs tried while writing is suspended are no differences of the objects.
  if (!writingEnabled_) return;
  // The search runs when no diagnostic is current; one that is current takes the pair without a
  // check that it holds either object, until SetCurrentDiagnostic changes it.
  if (!current_) current_ = FindDiagnostic(first, second);
  if (!current_) {
    auto* diagnostic = new KyrCompareDiagnostic();
    diagnostic->AddStack(first, second, type);
    diagnostics_.push_back(diagnostic);
    current_ = diagnostic;
    return;
  }
  current_->SetDifferenceType(type);
  current_->AddStack(first, second, kCompareNotSet);
}

KyrCompareDiagnostic* KyrCompareTopoContextImp::FindDiagnostic(KyrIOrxObject* first,
                                                               KyrIOrxObject* second) const {
  for (KyrCompareDiagnostic* diagnostic : diagnostics_)
    if (diagnostic->DoesThisGeometryBelongsToThisDiagnostic(first, second)) return diagnostic;
  return nullptr;
}

void KyrCompareTopoContextImp::Push(KyrVqTopology* first, KyrVqTopology* second,
                                    KyrCompareDiagnosticOutcome type) {
  if (!diagnosisMode_) return;
  running_.AddStack(first ? first->GetInterface() : nullptr,
                    second ? second->GetInterface() : nullptr, type);
}

void KyrCompareTopoContextImp::SetType(KyrCompareDiagnosticOutcome type) {
  if (diagnosisMode_) running_.SetDifferenceType(type);
}

bool KyrCompareTopoContextImp::SuspendWriting() {
  if (!diagnosisMode_) return false;
  // Suspensions nest: an inner call finds writing already off and returns false, so its
  // ResumeWriting(false) does nothing and the outermost caller switches writing back on.
  const bool wasOn = writingEnabled_;
  writingEnabled_ = false;
  running_.SetWritingState(false);
  return wasOn;
}

void KyrCompareTopoContextImp::ResumeWriting(bool wasOn) {
  if (!wasOn) return;
  writingEnabled_ = true;
  running_.SetWritingState(true);
}
