// The recorded output of the create-domains tool read back as the reference of a replay, and
// the validation of a replayed run against it: the domains built must be the recorded ones.

#include <cstdint>
#include <memory>
#include <vector>

#include "KyrCompareTopoContext.h"
#include "KyrCompareTopologyOutcome.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtTopOperator.h"
#include "KyrFactoryBlockRead.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrRecordFields.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqTopToolsCreateDomains.h"
#include "KyrVqTopToolsCreateDomains_Shared.h"

namespace {

// Smallest number of bytes one entry of the domain list takes: its tag.
constexpr uint32_t kTagBytes = 4;
constexpr const char* kStep = "ValidateOutput_BodiesMapping";

using KyrVqTopToolsCreateDomainsShared::TagOf;
using KyrVqTopToolsCreateDomainsShared::TypeOf;

// Reads the domain list of the output record inside the open factory block.
void ReadDomains(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& domains) {
  int32_t count = 0;
  stream.ReadLong(count, "nbDomain");
  KyrCheckRecordCount(stream, count, kTagBytes, "nbDomain");
  if (count > 0) stream.GetImpl()->ReadListOfLinkedObjects(domains, "OutputDomain", 0);
  if (domains.Size() != count) {
    throw KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, "OutputDomain");
  }
  for (KyrIOrxObject* object : domains) {
    if (!dynamic_cast<KyrDomain*>(object)) {
      throw KyrOrxStreamError(KyrOrxStreamError::kKindMismatch, "OutputDomain");
    }
  }
}

}  // namespace

// The domains are read into a factory of the reference's own, so that the replay's factory,
// where the run builds its domains on the same cells, holds none of the recorded copies.
KyrTopCheckJournal* KyrVqTopToolsCreateDomains::ReadTopOutput(KyrOrxStream& stream) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrGeoFactory* own = GetFactory();
  auto factory = own ? std::make_unique<KyrGeoFactory>(own->GetTolerance())
                     : std::make_unique<KyrGeoFactory>();
  KyrListPtrKyrIOrxObject domains;
  KyrFactoryBlockRead::InFactoryBlock(impl, factory.get(), [&] { ReadDomains(stream, domains); });

  // The reference carries the tool's configuration (a default one when the tool has none).
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  KyrSoftwareConfiguration* made = configuration ? nullptr : new KyrSoftwareConfiguration();
  KyrTopData data(configuration ? configuration : made, nullptr);
  if (made) made->Release();
  auto* reference = new KyrTopCheckJournal(this, factory.get(), data, nullptr);
  reference->AdoptFactory(factory.release());
  KyrListPtrKyrIOrxObject none, noneEither;
  KyrBody* noBody = nullptr;
  reference->DefineInputAndOutputObjects(none, noneEither, noBody, &domains);
  return reference;
}

// Pairs each recorded domain with the first domain of the run, not yet paired, that the
// comparison finds the same: the order in which the domains were built does not count.
bool KyrVqTopToolsCreateDomains::ValidateTopOutput(KyrTopCheckJournal* reference,
                                                   KyrOrxOutput& out) {
  if (!reference) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrExtTopOperator* ext = GetTopExtensible(false);
  if (ext && ext->GetErrorInfo()) return KyrTopOperator::ValidateTopOutput(reference, out);

  KyrOrxOutput& status = KyrOrxOutput::GetOut();
  KyrExtTopOperator* referenceExt = reference->GetTopExtensible(false);
  KyrTopCheckJournalData* recordedData =
      referenceExt ? referenceExt->GetTopCheckJournalData(false) : nullptr;
  const KyrListPtrKyrIOrxObject empty;
  const KyrListPtrKyrIOrxObject& recorded = recordedData ? recordedData->otherInputObjects : empty;

  bool failed = false;
  if (recorded.Size() != domains_.Size()) {
    out << "<** Number of domains : reference " << recorded.Size() << " != result "
        << domains_.Size() << "\n";
    failed = true;
  } else if (recorded.Size() > 0) {
    KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
    KyrSoftwareConfiguration* made = configuration ? nullptr : new KyrSoftwareConfiguration();
    KyrCompareTopoContext* context =
        KyrCompareTopoContext::Create(GetFactory(), configuration ? configuration : made);
    if (made) made->Release();
    if (!context) {
      out << "<** CreateCompareTopoContext failed"
          << "\n";
      failed = true;
    } else {
      std::vector<bool> paired(static_cast<std::size_t>(domains_.Size()), false);
      try {
        for (int i = 1; i <= recorded.Size(); ++i) {
          bool found = false;
          for (int j = 1; j <= domains_.Size() && !found; ++j) {
            const std::size_t k = static_cast<std::size_t>(j - 1);
            if (paired[k] || !recorded[i] || !domains_[j]) continue;
            if (context->Compare(recorded[i], domains_[j]) == Outcome_Same) {
              paired[k] = true;
              found = true;
            }
          }
          if (!found) {
            out << "<** Reference domain " << i << " (" << TypeOf(recorded[i]) << "_"
                << TagOf(recorded[i]) << ") is not mapped"
                << "\n";
            failed = true;
          }
        }
      } catch (KyrError& error) {
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
          context->Release();
          throw;
        }
        error.Flush();
        out << "<** Exception Thrown under DomainsMapping"
            << "\n";
        failed = true;
      }
      context->Release();
    }
  }

  if (!failed) {
    out << "CheckDomainsMapping    : succeeded"
        << "\n";
    status << "   DomainsMapping : OK"
           << "\n";
    return true;
  }
  out << "<** CheckDomainsMapping : failed."
      << "\n";
  status << "   DomainsMapping : KO"
         << "\n";
  KyrExtOrxReplay* replay = KyrExtOrxReplay::GetReplayOfOperator(this);
  const int answer = replay ? replay->Asynchronous_Add(kStep, this, out) : 1;
  return answer == 0;
}
