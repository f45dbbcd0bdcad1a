// The output check and the validation of a multi-result operator at replay: the result bodies
// mapped onto the recorded ones, then each result journal onto the recorded journal of its
// partner.

#include <memory>
#include <string>
#include <vector>

#include "KyrBodiesMapping.h"
#include "KyrBody.h"
#include "KyrCheckerBody.h"
#include "KyrCreateBodyChecker.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExtTopMultiResult.h"
#include "KyrHeldResults.h"
#include "KyrJournalsMapping.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrTopData.h"
#include "KyrTopMultiResultStreamed.h"
#include "KyrTopObjInternalError.h"

namespace {

constexpr const char* kSource = "KyrTopMultiResultStreamed";

// Gives the number printed after "B_" in the messages; a null body or one without a bound
// implementation shows as B_0.
int TagOf(const KyrBody* body) {
  const KyrOrxObject* impl = body ? body->GetBoundImplementation() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

// The strict mode is forced, where another order would be allowed, by the debug switch
// "MultiResult_DebugMapping" (read once per process).
bool DebugMapping() {
  static KyrReadOnce<bool> onOnce;
  const bool on = onOnce.Get([&] {
    return KyrOrxDebugAvailable() && KyrMathDebug::_integerGetEnv("MultiResult_DebugMapping") == 1;
  });
  return on;
}

using Results = KyrHeldResults;

const std::string kHashes(100, '#');

}  // namespace

bool KyrTopMultiResultStreamed::BodiesAreMapped(KyrBody* reference, KyrBody* result, int mode) {
  if (!reference || !result) {
    KyrOrxnull(kSource, __LINE__);
    return false;
  }
  std::unique_ptr<KyrBodiesMapping> mapping(CreateBodiesMapping(reference, result, mode));
  // A mapping that could not be made counts as not mapped. The unique_ptr releases the mapping on
  // every way out, including an error thrown by Run.
  return mapping && mapping->Run() == 0;
}

bool KyrTopMultiResultStreamed::AreBodiesMapped(KyrBody* reference, KyrBody* result, int mode) {
  // DoBodyMapping calls this virtual method, not the static one, so an override changes how each
  // pair of bodies is compared.
  return BodiesAreMapped(reference, result, mode);
}

int KyrTopMultiResultStreamed::MapJournals(KyrBody* reference, KyrOrxJournalList* referenceJournal,
                                           KyrBody* result, KyrOrxJournalList* resultJournal,
                                           const KyrListPtrKyrBody& inputs, KyrOrxOutput& out) {
  KyrJournalsMapping mapping(reference, referenceJournal, result, resultJournal, out);
  // The input bodies have to be declared before Run, which gives the answer for the whole mapping.
  for (KyrBody* input : inputs) mapping.AddInputBody(input);
  const int unmatched = mapping.Run();
  // Reduces the answer of Run to the three values that DoJournalMapping tells apart: -2 gives -1,
  // 0 gives 0 and 3 gives 1.
  if (unmatched < 0) return -1;
  return unmatched == 0 ? 0 : 1;
}

int KyrTopMultiResultStreamed::CheckOutput(KyrOrxOutput& out) {
  // The common check runs first and its answer is the starting value; the body checks below can
  // raise it but never lower it.
  int status = KyrTopOperator::CheckOutput(out);
  KyrOrxOutput& statusOut = StatusOutput();
  if (!checkValidity_) {
    out << "No BodyChecker call required."
        << "\n";
    statusOut << "   No BodyChecker call required."
              << "\n";
    return status;
  }
  try {
    Results results;
    if (KyrExtTopMultiResult* ext = GetMultiExtension()) {
      ext->GetAllResults(results.bodies, results.journals, results.count);
    } else {
      KyrOrxnull(kSource, __LINE__);
    }
    KyrTopData data;
    GetTopData(data);
    // The checkers get the operator's topological data without its journal, so that they are not
    // handed the journal of the run.
    data.SetJournal(nullptr);
    KyrGeoFactory* factory = GetFactory();
    if (!factory) KyrOrxnull(kSource, __LINE__);
    for (int i = 0; i < results.count; ++i) {
      KyrCheckerBody* checker = KyrCreateBodyChecker(factory, &data, results.bodies[i], nullptr);
      if (!checker) continue;
      bool valid = false;
      try {
        checker->Run();
        // Only the logical result 1 counts as valid; any other value is reported as KO.
        valid = checker->GetLogicalResult() == 1;
      } catch (...) {
        // The checker is a plain pointer, so it has to be released here before the error goes on
        // to the outer handler.
        checker->Release();
        throw;
      }
      checker->Release();
      std::string line = "BodyChecker on result body[" + std::to_string(i) + "] = B_" +
                         std::to_string(TagOf(results.bodies[i])) + " : ";
      if (valid) {
        line += "OK";
      } else {
        line += "KO       (Bad autocheck";
        if (invalidTolerated_) line += ", but tolerated";
        line += ")";
        // An invalid body that is not tolerated always gives 2. A tolerated one only turns 0 into
        // 1: if the common check or an earlier body already gave 2, the answer stays 2.
        if (!invalidTolerated_) {
          status = 2;
        } else if (status == 0) {
          status = 1;
        }
      }
      out << line.c_str() << "\n";
      statusOut << ("   " + line).c_str() << "\n";
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    // The error ends the loop, so the bodies after the failing one are not checked and get no
    // line.
    error.Flush();
  }
  return status;
}

bool KyrTopMultiResultStreamed::ValidateTopOutput(KyrTopCheckJournal* reference,
                                                  KyrOrxOutput& out) {
  const int n = GetReferenceCount();
  // Without reference results there is nothing to map onto; this is also the case when no record
  // was read.
  if (n < 1) return KyrTopOperator::ValidateTopOutput(reference, out);
  Results results;
  if (KyrExtTopMultiResult* ext = GetMultiExtension()) {
    ext->GetAllResults(results.bodies, results.journals, results.count);
  }
  if (results.count < 1 || !results.bodies) KyrOrxnull(kSource, __LINE__);
  KyrOrxOutput& statusOut = StatusOutput();
  // Past this test the number of results equals the number of references, which the mappings below
  // count on. With 3 results for 2 references no mapping is tried, even if two of them would fit.
  if (results.count != n) {
    out << "Wrong number of results bodies : " << results.count << " results, but : " << n
        << " expected."
        << "\n";
    statusOut << "   Wrong number of results bodies : " << results.count << " results, but : " << n
              << " expected."
              << "\n";
    return false;
  }
  // A single result with invalid results tolerated goes on to the mappings below, as several
  // results do.
  if (n == 1 && !invalidTolerated_) return KyrTopOperator::ValidateTopOutput(reference, out);

  bool verdict = true;
  try {
    // Links the two steps: DoBodyMapping fills it with the reference index of each result, and
    // DoJournalMapping uses it to pair the journals.
    std::vector<int> mapping;
    mapping.reserve(n);
    statusOut << "\n"
              << "   BodyMapping : start"
              << "\n";
    verdict = DoBodyMapping(results.bodies, results.count, mapping, out, true);
    statusOut << "   BodyMapping : " << (verdict ? "OK" : "KO") << "\n";
    // Journals are compared only when every body has its partner, since an incomplete mapping
    // would not say which reference journal to take.
    if (verdict) {
      statusOut << "\n"
                << "   JournalMapping : start"
                << "\n";
      verdict = DoJournalMapping(results.bodies, results.journals, results.count, mapping, out);
      statusOut << "   JournalMapping : " << (verdict ? "OK" : "KO") << "\n";
    }
    statusOut << "\n";
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
  return verdict;
}

bool KyrTopMultiResultStreamed::DoBodyMapping(KyrBody* const* results, int count,
                                              std::vector<int>& mapping, KyrOrxOutput& out,
                                              bool trace) {
  if (!results) {
    KyrOrxnull(kSource, __LINE__);
    return false;
  }
  // The mapping is expected to be empty. Entries already in it are taken as settled: their
  // references are marked as taken and the loop starts at the first result after them.
  if (!mapping.empty()) KyrOrxnull(kSource, __LINE__);
  KyrOrxOutput& statusOut = StatusOutput();
  const int n = GetReferenceCount();
  // Mode 1 needs another order to be allowed and the debug switch to be off. The switch is looked
  // up only when another order is allowed.
  const int mode = !differentOrderValid_ ? 0 : (DebugMapping() ? 0 : 1);
  try {
    bool verdict = true;
    bool differentOrder = false;
    // One mark per reference body, so that two results can never be mapped onto the same one.
    std::vector<bool> taken(n, false);
    for (int j : mapping) {
      if (j >= 0 && j < n) taken[j] = true;
    }
    for (int i = static_cast<int>(mapping.size()); i < count; ++i) {
      int found = -1;
      // All free references are tried even when the recorded order is required, so that a result
      // in the wrong place can be told from one that fits nowhere. References A, B, C and results
      // B, A, C give the mapping 1, 0, 2 when another order is allowed.
      for (int j = 0; j < n; ++j) {
        if (taken[j]) continue;
        if (AreBodiesMapped(referenceBodies_[j], results[i], mode)) {
          found = j;
          break;
        }
      }
      // The first result without a partner ends the search; the results after it are not tried.
      if (found < 0) {
        verdict = false;
        break;
      }
      // Stored before the order is judged, so that a result found in the wrong place still appears
      // among the mapped ones in the messages.
      mapping.push_back(found);
      taken[found] = true;
      // Result i should sit on reference i. Elsewhere is just noted when another order is allowed,
      // and fails the mapping at once when it is not.
      if (found != i) {
        differentOrder = true;
        if (!differentOrderValid_) {
          verdict = false;
          break;
        }
      }
    }
    if (trace && differentOrder) {
      const char* line =
          "/!\\ Warning : the result bodies are not in the same order as the reference bodies";
      out << line << "\n";
      statusOut << "        " << line << "\n";
    }
    // Partners are appended in the order of the results, so entry k belongs to result k and the
    // mapped results are always the first ones.
    const int mapped = static_cast<int>(mapping.size());
    for (int k = 0; k < mapped; ++k) {
      const int j = mapping[k];
      out << "Result body[" << k << "] = B_" << TagOf(results[k])
          << " is successfully mapped to reference body[" << j << "] = B_"
          << TagOf(referenceBodies_[j]) << "\n";
      statusOut << "      Validity of result body[" << k << "] = B_" << TagOf(results[k])
                << " : OK.    ( Mapped to reference body[" << j << "] = B_"
                << TagOf(referenceBodies_[j]) << " )"
                << "\n";
    }
    // Reached with k in range only when the search stopped early; both bounds are tested because k
    // indexes the results and the reference bodies.
    if (mapped < count && mapped < n) {
      const int k = mapped;
      if (differentOrderValid_) {
        out << "Result body[" << k << "] = B_" << TagOf(results[k])
            << " is not mapped to any remaining reference body."
            << "\n";
        statusOut << "      Validity of result body[" << k << "] = B_" << TagOf(results[k])
                  << " : KO.    ( Mapping to every remaining reference body failed )"
                  << "\n";
      } else {
        // In the recorded order result k stands for reference k: that is the one named.
        out << "Result body[" << k << "] = B_" << TagOf(results[k])
            << " is NOT mapped to reference body[" << k << "] = B_" << TagOf(referenceBodies_[k])
            << "\n";
        statusOut << "      Validity of result body[" << k << "] = B_" << TagOf(results[k])
                  << " : KO.    ( Failed mapping to reference body[" << k << "] = B_"
                  << TagOf(referenceBodies_[k]) << " )"
                  << "\n";
      }
    }
    if (!differentOrderValid_ && differentOrder) {
      const char* line =
          "/!\\ ERROR : the result bodies are not in the same order as the reference bodies";
      out << line << "\n";
      statusOut << "        " << line << "\n";
    }
    return verdict;
  } catch (KyrError& error) {
    // The error of a member not built yet must reach the caller; any other KyrError becomes the
    // answer false, so the journals are then not compared.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    out << "** Exception thrown under BodiesMapping"
        << "\n";
    statusOut << "   BodiesMapping : KO    (exception thrown)"
              << "\n";
    return false;
  }
}

bool KyrTopMultiResultStreamed::DoJournalMapping(KyrBody* const* results,
                                                 KyrOrxJournalList* const* journals, int count,
                                                 const std::vector<int>& mapping,
                                                 KyrOrxOutput& out) {
  if (!results || !journals) {
    KyrOrxnull(kSource, __LINE__);
    return false;
  }
  const int n = GetReferenceCount();
  // The mapping must have one entry per reference result, which makes mapping[k] valid for every k
  // below n in the loop.
  if (n != static_cast<int>(mapping.size())) {
    KyrOrxnull(kSource, __LINE__);
    return false;
  }
  KyrOrxOutput& statusOut = StatusOutput();
  try {
    bool verdict = true;
    KyrListPtrKyrBody inputs;
    // The input bodies are fetched once and declared to the mapping of each pair of journals.
    GetInputBodies(inputs);
    for (int k = 0; k < count && k < n; ++k) {
      // Journals follow their bodies, not their own positions: with the mapping 1, 0, 2 the
      // journal of result 0 is compared with reference journal 1.
      const int j = mapping[k];
      KyrBody* referenceBody = GetReferenceBody(j);
      KyrOrxJournalList* referenceJournal = GetReferenceJournal(j);
      if (!referenceBody || !results[k] || !referenceJournal || !journals[k]) {
        KyrOrxnull(kSource, __LINE__);
        verdict = false;
        // A pair with a missing part fails the verdict, but the loop goes on so that the other
        // journals are still compared and reported.
        continue;
      }
      out << "\n\n"
          << kHashes << "\n"
          << kHashes << "\n"
          << "###"
          << "\n"
          << "###   JOURNAL MAPPING : " << k << " of " << (n - 1) << "  ---  START"
          << "\n"
          << "###"
          << "\n"
          << "###"
          << "\n";
      const int answer =
          MapJournals(referenceBody, referenceJournal, results[k], journals[k], inputs, out);
      if (answer < 0) {
        out << "** Creation of JournalMapping operator : failed"
            << "\n";
        statusOut << "   JournalMapping : KO    (creation of JournalMapping operator failed)"
                  << "\n";
        verdict = false;
        continue;
      }
      if (answer == 0) {
        out << "Result journal[" << k << "] "
            << " is successfully mapped to reference journal[" << j << "]"
            << "\n";
        statusOut << "      Validity of result journal[" << k << "] "
                  << ": OK.    ( Mapped to reference journal[" << j << "] )"
                  << "\n";
      } else {
        out << "Result journal[" << k << "] "
            << " is not mapped to reference journal[" << j << "]"
            << "\n";
        statusOut << "      Validity of result journal[" << k << "] "
                  << ": KO.    ( Mapping to reference journal[" << j << "] failed )"
                  << "\n";
        // As above, one journal that does not map settles the verdict without stopping the loop,
        // unlike the body mapping, which ends at its first failure.
        verdict = false;
      }
      out << "###"
          << "\n"
          << "###"
          << "\n"
          << "###   JOURNAL MAPPING : " << k << " of " << (n - 1) << "  ---  END"
          << "\n"
          << "###"
          << "\n"
          << kHashes << "\n"
          << kHashes << "\n"
          << "\n\n";
    }
    return verdict;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    // Unlike a failed pair, an error ends the whole loop: the journals after it are not compared,
    // and the answer is false whatever the earlier ones gave.
    error.Flush();
    out << "** Exception thrown under JournalMapping"
        << "\n";
    statusOut << "   JournalMapping : KO    (exception thrown)"
              << "\n";
    return false;
  }
}
