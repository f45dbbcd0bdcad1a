#include "KyrSimplifyOperator.h"

#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCellTagHashTable.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrFatEdgeFixed.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrObjectModel.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSimplifyGroupingClosures.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdCleanSession.h"
#include "KyrSubdInternalError.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopToolsForwardingExt.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"

const KyrOrxVirtualMetaClass* KyrSimplifyOperator::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrSimplifyOperator", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrSimplifyOperator::GetMetaClass() const {
  return StaticMetaClass();
}

const KyrString KyrSimplifyOperator::_OperatorId("SimplifyOperator");

const char* KyrSimplifyOperator::GetOperatorId() const { return _OperatorId.CastToCharPtr(); }

const char* KyrSimplifyOperator::GetDefaultOperatorId() { return _OperatorId.CastToCharPtr(); }

namespace {

const int gFirstAttributeKey = KyrGiveUniqueAttributeKey();
const int gSecondAttributeKey = KyrGiveUniqueAttributeKey();

// The process-wide attribute transfer (SetAttributeKeyToTransfert).
unsigned char gTransferOn = 0;
int gTransferKey = 0;
const KyrOrxAttrId* gTransferId = nullptr;

// The level from which full shells and useless full domains are removed: the forced level of
// "Simplify_EliminateFull", and never (32000) when the name has none. Read once per process.
int EliminateFullThreshold() {
  static const int threshold = [] {
    const int forced = Get_BOO_Versionning_OrxLevel("Simplify_EliminateFull");
    return forced == -2 ? 32000 : forced;
  }();
  return threshold;
}

// The value T of the tolerance check: the resolution of the factory's tolerance object, or of
// the platform's default tolerance object when there is no factory. The tolerant-surfaces
// comparison scales the same value.
double ToleranceCheckValue(const KyrGeoFactory* factory) {
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  return tolerance.GetResolution();
}

}  // namespace

int KyrSimplifyOperator::GetFirstAttributeKey() { return gFirstAttributeKey; }
int KyrSimplifyOperator::GetSecondAttributeKey() { return gSecondAttributeKey; }

KyrSimplifyOperator::KyrSimplifyOperator(KyrGeoFactory* factory, const KyrTopData* data)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On,
                     new KyrTopToolsForwardingExt<KyrSimplifyOperator>(),
                     _OperatorId.CastToCharPtr()) {
  if (factory)
    resolution = factory->GetResolution();
  else
    KyrOrxnull(__FILE__, __LINE__);
  KyrSoftwareConfiguration* configuration = data ? data->GetSoftwareConfiguration() : nullptr;
  if (configuration) {
    level = static_cast<short>(configuration->GetOrxLevel(""));
    fatEdgeFixed = KyrFatEdgeFixed(configuration, 1) ? 1 : 0;
  } else {
    level = static_cast<short>(KyrSoftwareConfiguration::GetCurrentLevel());
  }
}

KyrSimplifyOperator::~KyrSimplifyOperator() {
  CleanUp();
  edgeReporting = nullptr;
}

int KyrSimplifyOperator::Run() { return KyrTopOperator::Run(); }

void KyrSimplifyOperator::SetBody(KyrBody* theBody, KyrDomain*) {
  CleanUp();
  body = theBody;
}

void KyrSimplifyOperator::CleanUp() {
  body = nullptr;
  cellsToMerge = nullptr;
  cellsToRemove = nullptr;
  referenceCells = nullptr;
  specialMode = 0;
  localGeometricMode = 0;
}

void KyrSimplifyOperator::EnableTolerantSimplification(double value) {
  tolerance = value;
  tolerantSimplification = 1;
}

void KyrSimplifyOperator::SetAttributeKeyToTransfert(unsigned char on, int key,
                                                     const KyrOrxAttrId* id) {
  gTransferOn = on;
  gTransferKey = key;
  gTransferId = id;
}

void KyrSimplifyOperator::GetAttributeKeyToTransfert(unsigned char& on, int& key,
                                                     const KyrOrxAttrId*& id) {
  on = gTransferOn;
  key = gTransferKey;
  id = gTransferId;
}

void KyrSimplifyOperator::RequireDefinitionOfInputAndOutputObjects() {
  for (const KyrCellHashTable* table : {cellsToMerge, cellsToRemove}) {
    if (!table) continue;
    for (int i = 0; i < table->Size(); ++i)
      AddInputObject(table->Get(i), KyrTopCheckJournalType_CopyMode);
  }
  if (body) AddInputBody(body, KyrTopCheckJournalType_CopyMode);
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

// The run works in its own subdivision session, nested in the caller's (whose parameters it
// takes over) and lent a garbage collector of its own when the session has none; the session
// is closed, and the collector flushed, on every road out. The scope is the cells to merge,
// else the cells to remove, else the whole body.
int KyrSimplifyOperator::RunOperator() {
  KyrSubdRunWithOwnCollector(nullptr, [&](KyrSubdParameters*) {
    if (!body) KyrSubdBlockThrowInternalError(0x2000d);

    if (level >= EliminateFullThreshold()) {
      RemoveFullShells(body, cellsToMerge, cellsToRemove);
      RemoveUselessDomainFull(body, cellsToMerge, cellsToRemove);
    }

    if (tolerantSimplification) {
      // A tolerance of 0 or below would make every comparison fail or pass at random: it is
      // refused like one too large.
      const double t = ToleranceCheckValue(GetFactory());
      if (tolerance > t + 100.0 || tolerance < 1e-9 - t || tolerance <= 0.0)
        KYR_THROW(KyrTopOpInError("TopObSimplifyTSInputToleranceIsNotSupported_ERR_4800",
                                  "KyrTopologicalObjects"));
    }

    // The grouping keeps the upward closures of the remaining cells from one group to the next;
    // the table is lent to GetNextCellsAndDomainToSimplify for the loop only.
    KyrVqBody* groupedBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
    std::unique_ptr<KyrSimplifyGroupingClosures> closures;
    struct Lend {
      KyrSimplifyGroupingClosures*& member;
      ~Lend() { member = nullptr; }
    } lend{groupingClosures};
    const auto lendFor = [&](const KyrCellTagHashTable& remaining) {
      if (!groupedBody) return;
      closures = std::make_unique<KyrSimplifyGroupingClosures>(&remaining, groupedBody);
      groupingClosures = closures.get();
    };
    if (cellsToMerge) {
      KyrCellTagHashTable remaining(cellsToMerge);
      lendFor(remaining);
      while (remaining.Size() > 0) {
        KyrCellTagHashTable group(remaining.Size() + 1);
        KyrDomain* domain = nullptr;
        GetNextCellsAndDomainToSimplify(&remaining, &group, domain, 0);
        if (domain && group.Size() > 0) SimplifyOnlyCells(domain, &group);
      }
    } else if (cellsToRemove) {
      KyrCellTagHashTable remaining(cellsToRemove);
      KyrCellTagHashTable next(cellsToRemove->Size() + 1);
      lendFor(remaining);
      while (remaining.Size() > 0) {
        KyrDomain* domain = nullptr;
        GetNextCellsAndDomainToSimplify(&remaining, &next, domain, 1);
        if (domain && next.Size() > 0) SimplifyRemoveCells(domain, &next);
        next.RemoveAll();
      }
    } else {
      KyrVqBody* bodyImpl = KyrOrxTopologyImpl::GetImplementVqBody(body);
      if (!bodyImpl) KyrSubdBlockThrowInternalError(0x2000d);
      const KyrVqLocatedDomains* domains = bodyImpl->GetDomains();
      for (int i = 0; domains && i < domains->Size(); ++i)
        if (KyrVqDomain* d = (*domains)[i])
          SimplifyDomain(static_cast<KyrDomain*>(d->GetInterface()));
    }
  });
  return 0;
}
