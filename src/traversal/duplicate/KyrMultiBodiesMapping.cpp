/*
 * Pairs reference bodies with result bodies by position: references_ and equivalents_ run in
 * parallel, and Run writes into slot r the result accepted for reference r. The two free creation
 * functions refuse unusable lists before constructing, while the constructors take them as they
 * are. Run must come before GetEquivalentBody, which reads the slots it filled. A tolerance has to
 * be set before Run to reach the body comparisons.
 */
#include "KyrMultiBodiesMapping.h"

#include "KyrBodiesMapping.h"
#include "KyrBody.h"
#include "KyrError.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTopData.h"
#include "KyrTopObjInputError.h"

namespace {

unsigned TagOf(const KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  return impl ? static_cast<unsigned>(impl->GetPersistentTag()) : 0u;
}

void CheckLists(const KyrListPtrKyrBody* references, const KyrListPtrKyrBody* results) {
  // Nulls are tested first because the later terms call Size on both lists. Two references with
  // three results, for example, pass the first three tests and raise on the last.
  if (!references || !results || references->Size() == 0 ||
      references->Size() != results->Size())
    KYR_THROW(KyrTopObjInputError(0x20001, "KyrMultiBodiesMapping"));
}

// Whether the comparison accepts `result` as `reference`, compared under the configuration of
// `data` when it has one (its level decides what the comparison of geometry reads), else under
// the comparison's default one.
bool Matches(KyrTopData* data, KyrBody* reference, KyrBody* result, double tolerance) {
  KyrBodiesMapping* mapping = CreateBodiesMapping(reference, result, 1);
  if (!mapping) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (KyrSoftwareConfiguration* configuration = data ? data->GetSoftwareConfiguration() : nullptr)
    mapping->SetConfiguration(configuration);
  bool match = false;
  try {
    if (tolerance != 0.0) mapping->SetTolerance(tolerance);
    match = mapping->Run() == 0;
  } catch (...) {
    // The comparison object is held by a plain pointer, so it is deleted before the exception goes
    // on; the exception then ends the whole Run.
    delete mapping;
    throw;
  }
  delete mapping;
  return match;
}

}  // namespace

KyrMultiBodiesMapping::KyrMultiBodiesMapping(const KyrListPtrKyrBody* references,
                                             const KyrListPtrKyrBody* results)
    : KyrMultiBodiesMapping(nullptr, references, results) {}

KyrMultiBodiesMapping::KyrMultiBodiesMapping(KyrTopData* data, const KyrListPtrKyrBody* references,
                                             const KyrListPtrKyrBody* results)
    : data_(data) {
  if (!references || !results) KyrOrxnull(__FILE__, __LINE__);
  if (references) references_ = *references;
  if (results) results_ = *results;
  count_ = references_.Size();
  // One null slot for each reference lets Run assign by position, and null keeps the meaning of
  // not matched. Positions are 1-based, although this loop counts from 0.
  for (int i = 0; i < count_; ++i) equivalents_.Append(nullptr);
}

KyrMultiBodiesMapping::~KyrMultiBodiesMapping() {
  data_ = nullptr;
  count_ = 0;
  references_.RemoveAll();
  results_.RemoveAll();
  equivalents_.RemoveAll();
}

void KyrMultiBodiesMapping::Run() {
  KyrOrxOutput& out = KyrOrxOutput::GetNox();
  out << "************ Multi Bodies Mapping ************" << "\n";
  if (tolerance_ != 0.0)
    out << " Warning : Mapping will be done with tolerance : " << tolerance_ << "\n";
  // Needed for two empty lists: the loop below then has no reference to fail on, yet the mapping
  // counts as not done.
  if (results_.Size() == 0) diagnostic_ = KyrMultiMappingDiag_NotMapped;
  for (int r = 1; r <= count_; ++r) {
    KyrBody* reference = references_[r];
    KyrBody* found = nullptr;
    for (int s = 1; s <= results_.Size() && !found; ++s) {
      KyrBody* result = results_[s];
      // Locate answers 0 for a body not in the list, so a result held by an earlier slot is
      // skipped. With references A, B and results X, Y, if A accepts only Y, slot 1 becomes Y and
      // B is compared with X alone.
      if (!result || equivalents_.Locate(result) != 0) continue;
      if (reference && Matches(data_, reference, result, tolerance_)) found = result;
    }
    if (found) {
      equivalents_[r] = found;
      out << " Ref Body Tag " << TagOf(reference) << " successfully Mapped with Result Body Tag "
          << TagOf(found) << "\n";
    } else {
      diagnostic_ = KyrMultiMappingDiag_NotMapped;
    }
  }
  if (diagnostic_ != KyrMultiMappingDiag_NotMapped) return;
  out << "************ Mapping Errors ************" << "\n";
  for (int i = 1; i <= count_; ++i) {
    if (!equivalents_[i]) out << " Ref Body Tag " << TagOf(references_[i]) << " Not Mapped " << "\n";
    // The bound is needed because the constructors allow a result list shorter than the reference
    // list.
    if (i <= results_.Size() && equivalents_.Locate(results_[i]) == 0)
      out << " Result Body Tag " << TagOf(results_[i]) << " Not Mapped " << "\n";
  }
}

KyrBody* KyrMultiBodiesMapping::GetEquivalentBody(const KyrBody* reference) const {
  const int position = reference ? references_.Locate(reference) : 0;
  return position ? equivalents_[position] : nullptr;
}

KyrMultiBodiesMapping* KyrCreateMultiBodiesMapping(KyrTopData* data,
                                                   const KyrListPtrKyrBody* references,
                                                   const KyrListPtrKyrBody* results) {
  CheckLists(references, results);
  return new KyrMultiBodiesMapping(data, references, results);
}

KyrMultiBodiesMapping* CreateMultiBodiesMapping(const KyrListPtrKyrBody* references,
                                                const KyrListPtrKyrBody* results) {
  CheckLists(references, results);
  return new KyrMultiBodiesMapping(references, results);
}

void Remove(KyrMultiBodiesMapping*& mapping) {
  delete mapping;
  mapping = nullptr;
}
