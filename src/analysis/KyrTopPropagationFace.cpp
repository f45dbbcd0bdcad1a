/*
 * Writes the replay text of a face propagation: its settings, the diagnoses of the run, and the
 * reference diagnoses read from a stream. The text is made in the base class, but the data sits in
 * KyrTopPropagationFaceOrx, so each dump casts itself to that class and stops when the cast fails.
 * Cells are named by their persistent tags, which lets two replays be compared. Dumping the output
 * may itself trigger work: missing diagnoses are computed, or read from the stream, before they
 * are written. Both kinds of diagnosis go through the same writer and differ only in their title.
 */
#include "KyrTopPropagationFace.h"

#include <vector>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrIOrxObject.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrTopOperator.h"
#include "KyrTopPropagationFaceOrx.h"

const KyrOrxVirtualMetaClass* KyrTopPropagationFace::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopPropagationFace", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

namespace {

// Tag 0 stands both for a null object and for one without a bound implementation, so the dump goes
// on in either case.
unsigned TagOf(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return impl ? static_cast<unsigned>(impl->GetPersistentTag()) : 0u;
}

// A null entry of a list the dump walks is reported and written with tag 0.
unsigned ReportedTagOf(const KyrIOrxObject* object) {
  if (!object) KyrOrxnull(__FILE__, __LINE__);
  return TagOf(object);
}

// The lines of the diagnoses `codes`, one per body of `bodies` (same sizes, else a null report).
void DumpDiagnoses(KyrOrxOutput& out, const KyrRawCollint& codes, const KyrListPtrKyrBody& bodies) {
  // Codes and bodies are matched by index alone, so lists of different sizes cannot be paired and
  // nothing is written.
  if (codes.Size() != bodies.Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (int i = 1; i <= bodies.Size(); ++i) {
    if (!bodies[i]) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    out << "  - Diagnosis of body " << TagOf(bodies[i]) << " is: ";
    if (codes[i] == 1) out << "Tangency propagation stopped because of sharp edge.\n";
  }
}

}  // namespace

void KyrTopPropagationFace::Dump(KyrOrxOutput& out) {
  KyrTopOperator::Dump(out);
  // Any other implementation gets just the common operator dump written above.
  auto* self = dynamic_cast<KyrTopPropagationFaceOrx*>(this);
  if (!self) return;
  out << "Operator which propagates faces\n";
  if (self->body_) out << "- Input body: " << TagOf(self->body_) << "\n";
  const KyrListPtrKyrFace& starts = self->startFaces_;
  if (self->choices_.Size() > 0) {
    for (int i = 1; i <= starts.Size(); ++i) {
      // The tag is taken before the mode is known, so a null start face is reported even when no
      // line is written for it.
      const unsigned tag = ReportedTagOf(starts[i]);
      // 2 lies outside the accepted modes -1 to 1. It marks a face without a choice, finds no text
      // below and so leaves the face out of the dump.
      const int mode = i <= self->choices_.Size() ? self->choices_[i] : 2;
      const char* what = mode == -1  ? ", not to be propagated."
                         : mode == 0 ? ", point propagation."
                         : mode == 1 ? ", tangency propagation."
                                     : nullptr;
      if (what) out << "- Initial face " << i << ": " << tag << what << "\n";
    }
  } else {
    out << " No mode of propagation was choosen. Default mode is tangency propagation."
        << "\n";
    for (int i = 1; i <= starts.Size(); ++i)
      out << "- Initial face " << i << ": " << ReportedTagOf(starts[i]) << "\n";
  }
  out << "- Complementary mode: " << (self->complementary_ ? "yes.\n" : "no.\n");
  out << "- propagate on sharp edges with given convexity mode: ";
  if (self->sharpConvexity_ != 0) {
    out << "yes"
        << (self->sharpConvexity_ == 1    ? " (Convex)"
            : self->sharpConvexity_ == -1 ? " (Concave)"
                                          : " (ILLEGAL CONVEXITY)")
        << "\n";
  } else {
    out << "no.\n";
  }
  for (int i = 1; i <= self->stoppingFaces_.Size(); ++i)
    out << "- Stopping Face " << i << ": " << ReportedTagOf(self->stoppingFaces_[i]) << "\n";
  for (int i = 1; i <= self->stoppingEdges_.Size(); ++i)
    out << "- Stopping Edge " << i << ": " << ReportedTagOf(self->stoppingEdges_[i]) << "\n";
  const std::vector<KyrFace*>& allowed = self->allowed_.Items();
  // These indices start at 0, those of the vector, while the faces and edges listed above are
  // numbered from 1.
  for (std::size_t i = 0; i < allowed.size(); ++i)
    out << "- Allowed Face " << static_cast<int>(i) << ": " << ReportedTagOf(allowed[i]) << "\n";
  if (self->stoppedByImprint_)
    out << "- StoppedByImprintEdge is active"
        << "\n";
  if (self->ruleFlag_)
    out << "- CellManifoldCreationRule is active"
        << "\n";
  if (self->predefinedShell_)
    out << "- Predefined Shell : " << TagOf(self->predefinedShell_) << "\n";
}

void KyrTopPropagationFace::DumpOutput(KyrOrxOutput& out) {
  KyrTopOperator::DumpOutput(out);
  out << " --------------------------"
      << " Propagation diagnoses : \n";
  auto* self = dynamic_cast<KyrTopPropagationFaceOrx*>(this);
  if (!self) return;
  // Both conditions matter: the flag alone tells that a computation which found nothing has
  // already been done, so it is not repeated at each dump.
  if (!self->diagnosesComputed_ && self->diagnosisCodes_.Size() == 0) self->ComputeDiagnoses();
  DumpDiagnoses(out, self->diagnosisCodes_, self->diagnosisBodies_);
}

void KyrTopPropagationFace::DumpOutput(KyrOrxStream& stream, KyrOrxOutput& out, int level) {
  if (level < 2) return;
  auto* self = dynamic_cast<KyrTopPropagationFaceOrx*>(this);
  if (!self) return;
  // The stream stands at the operator's own output block, after the common section.
  if (!self->HasReferenceDiagnoses()) self->ReadReferenceDiagnoses(stream, GetFactory());
  out << " --------------------------"
      << " Reference propagation diagnoses: \n";
  DumpDiagnoses(out, self->GetReferenceDiagnoses(), self->GetReferenceBodies());
}
