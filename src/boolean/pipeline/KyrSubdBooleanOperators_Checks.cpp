// The debug and replay checks of what an operation left behind: objects of the factory still
// marked touched, and invalid intersections of a result that do not come from its inputs.

#include <memory>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrNewHashTable2Entries.h"
#include "KyrOrxCellTracker.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBooleanOperators_Healing.h"
#include "KyrVq_NOrx.h"
#include "TopoDebugTools.h"

namespace {

// "<class> <tag>" of an object, safe for any pointer the tables hold.
void WriteObject(KyrOrxOutput& out, const KyrIOrxObject* object) {
  // A null object gives a null implementation, handed on to the helper instead of being
  // dereferenced here.
  const KyrOrxObject* impl = object ? object->GetImpl(0) : nullptr;
  out << TopoDebugTools::SafeIsA(object) << " " << TopoDebugTools::SafeGetPersistentTag(impl);
}

}  // namespace

// Returns 0 when no object is touched and 2 otherwise; a null factory counts as no object. The OK
// or KO verdict goes to the status output in both cases, while the caller's output only receives
// the list. With three touched objects and a null output, the status says KO and 2 is returned,
// but nothing is listed.
int KyrSubdBooleanOperators::CheckResidualTouchedInFactory(KyrGeoFactory* factory,
                                                           KyrOrxOutput* output) {
  KyrAdaptiveHashTable touched;
  if (factory) {
    for (KyrOrxObject* object = factory->First(); object; object = factory->Next(object))
      if (object->IsTouched()) touched.Insert(object->GetInterface());
  }
  if (touched.Size() == 0) {
    KyrOrxOutput::GetStatus() << "   CheckResidualTouchedInFactory : OK" << KyrOrxEndl;
    return 0;
  }
  for (int i = 0; output && i < touched.Size(); ++i) {
    *output << "Residual touched on ";
    WriteObject(*output, static_cast<KyrIOrxObject*>(touched.Get(i)));
    *output << " ! ! ! ! ! ! ! ! ! ! ! ! ! ! ! ! ! ! ! ! ! ! !" << KyrOrxEndl;
  }
  KyrOrxOutput::GetStatus() << "   CheckResidualTouchedInFactory : KO" << KyrOrxEndl;
  return 2;
}

// Writes one line: the cell, the input body, then after the colon each non-null ancestor, every
// one as class and tag.
void KyrSubdBooleanOperators::DumpAncestors(KyrOrxOutput& output, KyrCell* cell,
                                            const KyrListPtrKyrCell& ancestors, KyrBody* input) {
  output << "    ";
  WriteObject(output, cell);
  output << " has the following ancestors in input ";
  WriteObject(output, input);
  output << ":";
  for (int i = 1; i <= ancestors.Size(); ++i) {
    if (!ancestors[i]) continue;
    output << " ";
    WriteObject(output, ancestors[i]);
  }
  output << KyrOrxEndl;
}

// Returns 1 when each invalid pair of the result can be traced to an invalid pair of one input,
// and 0 when one cannot or when a required argument is null. The output is optional and does not
// affect the answer.
unsigned char KyrSubdBooleanOperators::CheckSelfIntersectionsNotInInputs(
    KyrSoftwareConfiguration* configuration, KyrBody* result, KyrOrxJournalList* journal,
    const KyrListPtrKyrBody& inputs, KyrOrxOutput* output) {
  if (!configuration || !result || !journal) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // Runs before either reader of the journal, the dump and the tracker, and whether or not there
  // is an output.
  journal->Tass();
  const char* const kStars = "* * * * * * * * * * * *";
  if (output) {
    *output << KyrOrxEndl << kStars << " CheckSelfIntersectionsNotInInputs - Begin " << kStars
            << KyrOrxEndl;
    if (KyrVq_NOrx* dumper = KyrVq_NOrx::GetDebug("CheckSelfIntersectionsNotInInputs", "")) {
      *output << "Operation journal follows:" << KyrOrxEndl;
      TopoDebugTools::DumpInJREFStyle(journal, *output);
      *output << "Result: ";
      WriteObject(*output, result);
      *output << KyrOrxEndl << "Inputs: ";
      KyrListPtrKyrIOrxObject saved;
      // The result is saved first, then the non-null inputs in list order, matching the text just
      // written.
      saved.Append(result);
      for (int i = 1; i <= inputs.Size(); ++i) {
        if (!inputs[i]) continue;
        *output << " ";
        WriteObject(*output, inputs[i]);
        saved.Append(inputs[i]);
      }
      *output << KyrOrxEndl;
      dumper->SaveObjects(saved, "", 1);
    }
  }

  unsigned char ok = 1;
  KyrNewHashTable2Entries found;
  // The inputs are searched only if this finds something; a result without pairs keeps the answer
  // at 1.
  FindSelfIntersectionPairs(configuration, result, found);
  if (found.Size() > 0) {
    if (output) {
      *output << "Some invalidities are detected on result ";
      WriteObject(*output, result);
      *output << KyrOrxEndl;
    }
    // The pairs of all the inputs share one table, which is enough because the ancestors looked up
    // later already belong to a given input.
    KyrNewHashTable2Entries inInputs;
    for (int i = 1; i <= inputs.Size(); ++i)
      if (inputs[i]) FindSelfIntersectionPairs(configuration, inputs[i], inInputs);
    std::unique_ptr<KyrOrxCellTracker> tracker;
    // Tracking is needed only when an input has invalid pairs, as otherwise nothing could excuse
    // those of the result. If the tracker cannot be created, no pair is filtered and each one
    // counts as an error.
    if (inInputs.Size() > 0) {
      tracker.reset(KyrOrxCellTrackerImp::KyrCreateCellTracker(configuration));
      if (!tracker) {
        KyrOrxnull(__FILE__, __LINE__);
      } else {
        tracker->AddOutputBody(result, journal);
        tracker->SetMultiDimensionTrack(1);
      }
      if (output)
        *output << "Also input bodies have invalidities: using CellTracker, and we will ignore "
                   "result invalidities coming from input invalidities."
                << KyrOrxEndl;
    } else if (output) {
      *output << "Input bodies have no invalidities." << KyrOrxEndl;
    }
    // The hash table is numbered from 0, unlike the lists, which start at 1.
    for (int p = 0; p < found.Size(); ++p) {
      auto* a = static_cast<KyrCell*>(found.GetFirst(p));
      auto* b = static_cast<KyrCell*>(found.GetSecond(p));
      if (!a || !b) continue;
      if (output) {
        *output << "  Invalid intersection between ";
        WriteObject(*output, a);
        *output << " and ";
        WriteObject(*output, b);
        *output << KyrOrxEndl;
      }
      bool filtered = false;
      for (int i = 1; tracker && i <= inputs.Size(); ++i) {
        KyrBody* input = inputs[i];
        if (!input) continue;
        KyrListPtrKyrCell fromA;
        KyrListPtrKyrCell fromB;
        tracker->GetSource(a, input, result, fromA);
        tracker->GetSource(b, input, result, fromB);
        // Both cells need ancestors in the same input. If a comes only from input 1 and b only
        // from input 2, the pair is never filtered: the operation brought them together.
        if (fromA.Size() == 0 || fromB.Size() == 0) continue;
        if (output) {
          DumpAncestors(*output, a, fromA, input);
          DumpAncestors(*output, b, fromB, input);
        }
        // Every combination is tried, so 2 ancestors of a and 3 of b give 6 lookups. There is no
        // early exit after a match, so that the output names all the matching ancestor pairs.
        for (int x = 1; x <= fromA.Size(); ++x) {
          for (int y = 1; y <= fromB.Size(); ++y) {
            // Crossing cells make one invalidity whichever of them the checker names first.
            if (!inInputs.Locate(fromA[x], fromB[y]) && !inInputs.Locate(fromB[y], fromA[x]))
              continue;
            filtered = true;
            if (output) {
              *output << "    Ancestors ";
              WriteObject(*output, fromA[x]);
              *output << " and ";
              WriteObject(*output, fromB[y]);
              *output << " have an invalid intersection: the result invalidity can be filtered."
                      << KyrOrxEndl;
            }
          }
        }
      }
      if (!filtered) {
        if (output)
          *output << "    The invalidity doesn't come from an input invalidity: THIS IS A REAL "
                     "ERROR!"
                  << KyrOrxEndl;
        // One unfiltered pair settles the answer, since nothing sets it back to 1; the loop still
        // goes on so that the remaining pairs are written out.
        ok = 0;
      }
    }
  }
  if (output) {
    *output << (ok ? "Test CheckSelfIntersectionsNotInInputs OK for result "
                   : "Test CheckSelfIntersectionsNotInInputs >>KO<< for result ");
    WriteObject(*output, result);
    *output << KyrOrxEndl << kStars << " CheckSelfIntersectionsNotInInputs - End " << kStars
            << KyrOrxEndl << KyrOrxEndl;
  }
  return ok;
}
