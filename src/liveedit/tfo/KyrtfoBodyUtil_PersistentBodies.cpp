// The body services on persistent bodies: the plain queries on the body of a persistent body,
// and new persistent bodies made of parts of one (extracts by dimension, bodies of volumes).

#include <memory>
#include <unordered_set>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrLump.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentUtilities.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVqDomain.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoPersistentContext.h"

namespace {

// The line is that of the caller's __LINE__, so the error tells which check failed. As the
// function doesn't return, code after a check can use the tested pointer without an else branch.
[[noreturn]] void Fail(int line) {
  KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrtfoBodyUtil", line), "KyrtfoBodyUtil", line);
}

// The body of `body` through the context's infrastructure; null for a null persistent body.
KyrBody* BodyOf(KyrPersistentBody* body, KyrtfoPersistentContext& context) {
  if (!body) return nullptr;
  KyrPersistentCellInfra* infra = context.GetPersistentCellInfra();
  // A missing infrastructure is an error, not a null result. A caller that gets a non-null body
  // from here may thus use the context's infrastructure without testing it again.
  if (!infra) Fail(__LINE__);
  return infra->GetBodyFromPersistentBody(body);
}

// The persistent body of `made`, with `journal` from [source] and the integer list [mode].
KyrPersistentBody* PersistentBodyOf(KyrPersistentCellInfra& infra, KyrBody* made,
                                    KyrPersistentBody* source, int mode,
                                    KyrOrxJournalList& journal) {
  // Both lists hold a single entry, the source and its mode. The extracts and the bodies per
  // domain pass mode 1, the bodies of volumes mode 0.
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(source);
  KyrRawCollint modes;
  modes.Append(mode);
  return infra.CreatePersistentBodyFromJournal(made, inputs, modes, &journal, true, false, true);
}

// A new body of the kind of `source`'s body in the infrastructure's factory, holding one lump of
// `volumes` (orientation 1), and its persistent body with a minimal valid journal from `source`.
KyrPersistentBody* VolumesBody(KyrPersistentBody& source, KyrBody* sourceBody,
                               const KyrListPtrKyrCell& volumes, KyrPersistentCellInfra& infra,
                               const char* name) {
  KyrGeoFactory* factory = infra.GetFactory(1);
  if (!factory || !sourceBody) Fail(__LINE__);
  KyrBody* made = factory->CreateBody(1, name);
  if (!made) Fail(__LINE__);
  KyrLump* lump = made->CreateLump();
  // A lump that could not be created and a lump without a topological implementation end in the
  // same failure below, so the loop can add cells without further tests.
  KyrVqDomain* vqLump = lump ? KyrOrxTopologyImpl::GetImplementVqDomain(lump) : nullptr;
  if (!vqLump) Fail(__LINE__);
  // The lump receives the very cells passed in; no copy is made here. A null entry makes the whole
  // call fail instead of being left out, and an empty list would give an empty lump, which
  // GetMultiVolumePBody rules out beforehand.
  for (KyrCell* volume : volumes) {
    if (!volume) Fail(__LINE__);
    vqLump->AddCell(volume, 1);
  }
  // The lump joins the body once it is filled, and before the journal is made, because the journal
  // is built from the finished body.
  made->AddDomain(lump, 3);
  KyrOrxJournalList journal(infra.GetSoftwareConfiguration());
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(&source);
  KyrPersistentUtilities::CreateMinimalValidJournal(inputs, made, &infra, journal);
  return PersistentBodyOf(infra, made, &source, 0, journal);
}

}  // namespace

void KyrtfoBodyUtil::GetAllDomains(KyrPersistentBody* body, KyrtfoPersistentContext& context,
                                   KyrListPtrKyrDomain& domains) {
  // A null persistent body, or one without a plain body, leaves the list as the caller passed it.
  if (KyrBody* plain = BodyOf(body, context)) GetAllDomains(plain, domains);
}

void KyrtfoBodyUtil::GetBodyDimensions(KyrPersistentBody* body, KyrtfoPersistentContext& context,
                                       int& lowest, int& highest) {
  // Two cases differ here. A null persistent body leaves both outputs untouched, so the caller
  // must set them beforehand; a persistent body without a plain body sets both to -1.
  if (!body) return;
  KyrBody* plain = BodyOf(body, context);
  if (!plain) {
    lowest = highest = -1;
    return;
  }
  GetBodyDimensions(plain, lowest, highest);
}

int KyrtfoBodyUtil::GetNbDomains(KyrPersistentBody* body, KyrtfoPersistentContext& context) {
  KyrBody* plain = BodyOf(body, context);
  return plain ? plain->GetNbDomains() : 0;
}

// False has two meanings, a body that isn't closed and no body to ask. The two queries that follow
// share this rule.
bool KyrtfoBodyUtil::IsClosed(KyrPersistentBody* body, KyrtfoPersistentContext& context) {
  KyrBody* plain = BodyOf(body, context);
  return plain && IsClosed(plain);
}

bool KyrtfoBodyUtil::IsMixedDimension(KyrPersistentBody* body, KyrtfoPersistentContext& context) {
  KyrBody* plain = BodyOf(body, context);
  return plain && IsMixedDimension(plain);
}

bool KyrtfoBodyUtil::IsVolumic(KyrPersistentBody* body, KyrtfoPersistentContext& context) {
  KyrBody* plain = BodyOf(body, context);
  return plain && IsVolumic(plain);
}

KyrPersistentBody* KyrtfoBodyUtil::CreatePersistentBodyExtractFromDimension(
    KyrPersistentBody* body, int dimension, KyrtfoPersistentContext& context) {
  KyrBody* plain = BodyOf(body, context);
  if (!plain) return nullptr;
  // No test is needed, as BodyOf has already failed if the infrastructure is missing.
  KyrPersistentCellInfra* infra = context.GetPersistentCellInfra();
  KyrOrxJournalList journal(infra->GetSoftwareConfiguration());
  // The extraction fills the journal that then goes into the persistent body, so both calls must
  // share it. When the extraction gives no body, the result is null and no persistent body is
  // made.
  KyrBody* made = CreateBodyExtractFromDimension(plain, dimension, journal);
  return made ? PersistentBodyOf(*infra, made, body, 1, journal) : nullptr;
}

KyrPersistentBody* KyrtfoBodyUtil::CreatePersistentBodyExtractFromOtherDimensions(
    KyrPersistentBody* body, int dimension, KyrtfoPersistentContext& context) {
  if (!body) return nullptr;
  KyrPersistentCellInfra* infra = context.GetPersistentCellInfra();
  // This test is needed here because BodyOf isn't called: the persistent body itself goes to the
  // extraction.
  if (!infra) Fail(__LINE__);
  KyrOrxJournalList journal(infra->GetSoftwareConfiguration());
  KyrBody* made = CreateBodyExtractFromOtherDimensions(body, dimension, context, journal);
  return made ? PersistentBodyOf(*infra, made, body, 1, journal) : nullptr;
}

int KyrtfoBodyUtil::ExplodePersistentBodyPerDomain(KyrPersistentBody* body,
                                                   KyrPersistentCellInfra& infra,
                                                   KyrListPtrKyrPersistentBody& result) {
  // This return comes before the list is cleared, so a null body leaves the caller's list as it
  // was.
  if (!body) return 0;
  KyrBody* plain = infra.GetBodyFromPersistentBody(body);
  if (!plain || !plain->GetFactory()) Fail(__LINE__);
  result.RemoveAll();
  const int count = plain->GetNbDomains();
  // With fewer than two domains there is nothing to split: the list gets the source itself and the
  // return value is 0. Zero therefore doesn't mean an empty list. A body with three non-null
  // domains gives three new bodies and returns 3.
  if (count < 2) {
    result.Append(body);
    return 0;
  }
  KyrGeoFactory* factory = plain->GetFactory();
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(body);
  int made = 0;
  for (int i = 1; i <= count; ++i) {
    KyrDomain* domain = plain->GetDomain(i);
    // A null domain is skipped and not counted, so the return value matches the number of bodies
    // appended, which may be below the number of domains.
    if (!domain) continue;
    KyrBody* single = factory->CreateBody(1, "KyrtfoBodyUtil::ExplodePersistentBodyPerDomain");
    if (!single) Fail(__LINE__);
    single->AddDomain(domain, 3);
    ++made;
    KyrPersistentBody* persistent = infra.CreatePersistentBodyWithMinimalJournal(single, inputs);
    if (!persistent) Fail(__LINE__);
    result.Append(persistent);
  }
  return made;
}

void KyrtfoBodyUtil::GetAllDomainPersistentBodies(KyrPersistentBody* body,
                                                  KyrtfoPersistentContext& context,
                                                  KyrListPtrKyrPersistentBody& result) {
  // Clearing comes first, so a null body yields an empty list here, unlike in
  // ExplodePersistentBodyPerDomain. The factory is still required in that case, as its check
  // precedes the return for no domains.
  result.RemoveAll();
  KyrListPtrKyrDomain domains;
  if (KyrBody* plain = BodyOf(body, context)) GetAllDomains(plain, domains);
  KyrGeoFactory* factory = context.GetFactory(1);
  if (!factory) Fail(__LINE__);
  if (domains.Size() == 0) return;
  // Reaching this line means at least one domain was found, hence that BodyOf returned a body and
  // the infrastructure exists.
  KyrPersistentCellInfra* infra = context.GetPersistentCellInfra();
  KyrSoftwareConfiguration* configuration = infra->GetSoftwareConfiguration();
  const int level = configuration ? configuration->GetOrxLevel("UseCorrectJournals") : 0;
  // A single domain loses no cell of the source to another body, so it takes the empty journal
  // whatever the level. Without a configuration the level counts as 0.
  const bool withJournals = domains.Size() > 1 && level >= KyrOrxVersionLevel_GMTessform_02;
  // The unique pointer deletes the table of expected cells on every way out. It stays null when
  // journals aren't wanted.
  std::unique_ptr<KyrCellHashTable> expected(
      withJournals ? infra->GetExpectedCellsForReporting(body) : nullptr);
  for (KyrDomain* domain : domains) {
    if (!domain) continue;
    KyrBody* made = factory->CreateBody(1, "KyrtfoBodyUtil::GetAllDomainPersistentBodies");
    if (!made) Fail(__LINE__);
    made->AddDomain(domain, 3);
    if (!withJournals) {
      result.Append(infra->CreatePersistentBodyFromEmptyJournal(made, body));
      continue;
    }
    // The journal reports deleted each expected cell of the source that the domain lacks.
    std::unordered_set<KyrCell*> own;
    // The four passes gather cells from vertices up to volumes, since an expected cell may have
    // any of these dimensions. The set compares pointers, so a cell counts as kept when the new
    // body holds that same object.
    for (short dimension = 0; dimension <= 3; ++dimension) {
      KyrListPtrKyrCell cells;
      made->GetAllCells(cells, dimension);
      own.insert(cells.begin(), cells.end());
    }
    KyrOrxJournalList journal(configuration);
    // If the source expects the faces A, B and C and this domain holds A, then B and C are
    // reported, in one deletion each. With no table of expected cells the loop doesn't run and the
    // journal stays empty.
    for (int i = 0; expected && i < expected->Size(); ++i) {
      KyrCell* cell = expected->Get(i);
      if (own.count(cell)) continue;
      KyrListPtrKyrIOrxObject deleted;
      deleted.Append(cell);
      journal.ReportDeletion(deleted);
    }
    result.Append(PersistentBodyOf(*infra, made, body, 1, journal));
  }
}

// The return value is 0 whenever the call returns; a failure, such as a persistent body without a
// plain one, is thrown from VolumesBody.
int KyrtfoBodyUtil::GetMonoVolumePBody(KyrPersistentBody& body, KyrCell& volume,
                                       KyrPersistentCellInfra& infra, KyrPersistentBody*& result) {
  KyrListPtrKyrCell volumes;
  volumes.Append(&volume);
  result = VolumesBody(body, infra.GetBodyFromPersistentBody(&body), volumes, infra,
                       "KyrtfoBodyUtil::GetMonoVolumePBody");
  return 0;
}

int KyrtfoBodyUtil::GetMonoVolumePBodyList(KyrPersistentBody& body, KyrPersistentCellInfra& infra,
                                           KyrListPtrKyrPersistentBody& result) {
  KyrBody* plain = infra.GetBodyFromPersistentBody(&body);
  if (!plain) Fail(__LINE__);
  KyrListPtrKyrCell volumes;
  // The result list isn't cleared, so new bodies come after the entries already there. A body
  // without volumes adds none and still returns 0.
  plain->GetAllCells(volumes, 3);
  for (KyrCell* volume : volumes) {
    KyrListPtrKyrCell one;
    one.Append(volume);
    result.Append(VolumesBody(body, plain, one, infra, "KyrtfoBodyUtil::GetMonoVolumePBodyList"));
  }
  return 0;
}

int KyrtfoBodyUtil::GetMultiVolumePBody(KyrPersistentBody& body, KyrListPtrKyrCell& volumes,
                                        KyrPersistentCellInfra& infra, KyrPersistentBody*& result) {
  // The return value 1 marks the empty list, with a null result. Otherwise all the volumes go into
  // one lump of one body, where GetMonoVolumePBodyList makes a body for each.
  if (volumes.Size() == 0) {
    result = nullptr;
    return 1;
  }
  result = VolumesBody(body, infra.GetBodyFromPersistentBody(&body), volumes, infra,
                       "KyrtfoBodyUtil::GetMultiVolumePBody");
  return 0;
}

KyrPersistentBody* KyrtfoBodyUtil::CallBodyDatumiser(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrPersistentBody* body,
    KyrtfoPersistentContext& context, KyrMathTransformation* transformation,
    KyrOrxJournalList* journal, bool createManifolds) {
  if (!body) return nullptr;
  KyrBody* plain = BodyOf(body, context);
  // The datumiser always writes to this local journal, since the persistent body is built from it
  // even when the caller asked for no journal.
  auto local = std::make_unique<KyrOrxJournalList>(configuration);
  KyrBody* made = CallBodyDatumiser(factory, configuration, plain, transformation, local.get());
  // On this way out the caller's journal has not been touched.
  if (!made) return nullptr;
  KyrPersistentCellInfra* infra = context.GetPersistentCellInfra();
  if (!infra) Fail(__LINE__);
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(body);
  KyrRawCollint modes;
  modes.Append(1);
  KyrPersistentBody* result = infra->CreatePersistentBodyFromJournalReportingCreationOrders(
      inputs, modes, local.get(), made, 0);
  // The journal given back is that of the manifolds made, or else the datumiser's; it is copied
  // into the caller's as a nested journal.
  if (createManifolds) {
    KyrOrxJournalList manifolds;
    if (configuration && configuration->GetOrxLevel("KyrtfoBodyUtil::CallBodyDatumiser") >=
                             KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV4)
      manifolds.SetConfiguration(configuration);
    // The manifolds are made on the finished persistent body, and even when the caller passed no
    // journal; their journal is then dropped.
    infra->CreateManifolds(result, &manifolds, &context, inputs);
    // A duplicate is inserted because the journal on the stack ends with this block. The same
    // holds below for the local journal, which its unique pointer deletes on return.
    if (journal) journal->InsertJournal(manifolds.Duplicate());
  } else if (journal) {
    journal->InsertJournal(local->Duplicate());
  }
  return result;
}
