// The output check, the dump and the input record of the wire operator's extension.

#include <vector>

#include "KyrBody.h"
#include "KyrCurve.h"
#include "KyrDomain.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamCrvParam.h"
#include "KyrTopData.h"
#include "KyrUpgradeCheckDiagnostic.h"
#include "KyrVertex.h"
#include "KyrWire.h"
#include "KyrWireOperatorExt.h"
#include "TopoDebugTools.h"

namespace {
// Checks, prints and records the wire operator; each override runs its base class version first,
// then adds what belongs to the wire. CheckOutput looks in the journal for the numbered creation
// items that the run's ReportExtremities writes, so the numbers 1 and 2 must agree on both sides.
// Dump and WriteInput read the curves, limits and orientations as they stand at the call, and the
// run may have changed an orientation's sign by then.
constexpr unsigned int kWireType = 0x8113005u;

// Whether `journal` holds a creation item about `vertex` whose information is numbered
// `number`.
bool HasNumberedCreation(const KyrOrxJournalList& journal, KyrVertex* vertex, int number) {
  std::vector<KyrOrxJournalItem*> items;
  journal.SearchReportsAbout(vertex, &items);
  for (KyrOrxJournalItem* item : items) {
    // Other kinds of items can concern the same vertex, and an item may carry no information, so
    // the search goes on past both.
    if (item->GetType() != KyrOrxJournal::Creation) continue;
    KyrOrxJournalInfo* info = item->GetAssociatedInfo();
    if (info && info->GetNumber() == number) return true;
  }
  return false;
}
}  // namespace

int KyrWireOperatorExt::CheckOutput(KyrOrxOutput& out) {
  int diagnostic = KyrGeoToTopOperatorExt::CheckOutput(out);
  // The extremity check uses the result and the journal without testing them, so this condition is
  // its precondition.
  if (GetResult() && GetTopData().GetJournal())
    diagnostic = UpgradeCheckDiagnostic(diagnostic, CheckJournalOfExtremities(out));
  return diagnostic;
}

// Every open wire of the result must say, through the journal, which vertex is its start
// (creation numbered 1) and which its end (numbered 2).
int KyrWireOperatorExt::CheckJournalOfExtremities(KyrOrxOutput& out) {
  KyrOrxJournalList* journal = GetTopData().GetJournal();
  KyrBody* result = GetResult();
  journal->Tass();
  bool failed = false;
  for (int d = 1; d <= result->GetNbDomains(); ++d) {
    KyrDomain* domain = result->GetDomain(d);
    if (!domain || !domain->IsImplementationOfType(kWireType)) continue;
    KyrVertex* ends[2] = {nullptr, nullptr};
    static_cast<KyrWire*>(domain)->GetExtremities(&ends[0], &ends[1], nullptr, nullptr);
    if (!ends[0] || !ends[1]) continue;
    for (int k = 1; k <= 2; ++k) {
      KyrVertex* vertex = ends[k - 1];
      // The number must match the role: if the start carries only 2 and the end only 1, both
      // vertices fail. The loop goes on after a failure, so each such vertex gets its own line.
      if (HasNumberedCreation(*journal, vertex, k)) continue;
      failed = true;
      KyrOrxObject* impl = vertex->GetImpl();
      out << " *** CheckJournalOfExtremities *** FAILED on vertex "
          << (impl ? impl->GetPersistentTag() : 0)
          << ": we expected a creation item with JournalInfo = " << k << "\n";
    }
  }
  KyrOrxOutput::GetStatus() << (failed ? "   JournalOfExtremities : KO"
                                       : "   JournalOfExtremities : OK")
                            << "\n";
  return failed ? 2 : 0;
}

void KyrWireOperatorExt::Dump(KyrOrxOutput& out) {
  KyrGeoToTopOperatorExt::Dump(out);
  out << "Wire Operator creating a wire with " << curveCount_ << " curve(s):"
      << "\n";
  for (int i = 0; i < curveCount_; ++i) {
    KyrCurve* curve = curves_[i];
    const KyrCrvLimits limits = LimitsOf(i);
    // A null curve shows tag 0, and 2 stands for no orientations kept, which cannot be mistaken
    // for +1 or -1.
    out << " " << i + 1 << "- " << (curve ? curve->GetPersistentTag() : 0) << " with limits [ "
        << limits.GetLow().GetParam() << " ; " << limits.GetHigh().GetParam() << " ]"
        << " and orientation " << (orientations_.empty() ? 2 : orientations_[i]) << "\n";
  }
  if (closureForced_)
    out << "and the closure of the wire is asked."
        << "\n";
  if (infiniteAsked_)
    out << "and the wire is expected to be marked infinite."
        << "\n";
}

void KyrWireOperatorExt::WriteInput(KyrOrxStream& stream) {
  KyrGeoToTopOperatorExt::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(2, "iVersion");
  stream.WriteLong(GetUseGeometriesInJournalItems(), "");
  stream.WriteDouble(GetTolerance(), "iTolerance");
  std::vector<KyrCrvLimits> limits(limits_);
  std::vector<KyrCrvLimits*> limitPointers;
  // The pointers are taken by reference from the finished copy: a loop by value would store the
  // address of its own variable, and growing the copy afterwards could leave them dangling.
  for (KyrCrvLimits& each : limits) limitPointers.push_back(&each);
  std::vector<short> orientations(orientations_);
  TopoDebugTools::WriteCurvesToStream(stream, curveCount_, curveCount_ ? curves_.data() : nullptr,
                                      limitPointers.empty() ? nullptr : limitPointers.data(),
                                      orientations.empty() ? nullptr : orientations.data());
  stream.WriteLong(closureForced_, "");
  // The flag tells a reader whether a parameter follows.
  stream.WriteShort(hasSemiClosureParam_ ? 1 : 0, "");
  if (hasSemiClosureParam_) KyrOrxStreamWriteCrvParam(stream, semiClosureParam_, "");
  stream.CloseWriteStreamHeader();
}
