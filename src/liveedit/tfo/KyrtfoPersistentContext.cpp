#include "KyrtfoPersistentContext.h"

#include <cstdio>

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTFOTrace.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrtfoChainMaster.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoIntegrity.h"
#include "KyrtfoProjectPilot.h"
#include "KyrtfoStreamableAlgoElt.h"
#include "KyrtfoUtilDebug.h"

KYR_DEFINE_POOL(KyrtfoPersistentContext, kyrorxPoolTEMP, 4)

namespace {
constexpr const char* kSource = "KyrtfoPersistentContext";
constexpr int kRefused = static_cast<int>(0x80004005);
// The trace of the best result: level 2 of the persistent operators' trace (operator 44).
constexpr int kTraceLevel = 2;
constexpr int kTraceOperator = 44;
// The project option of the local build, and the value that turns its reporting on.
constexpr int kLocalBuildRow = 31;
constexpr int kLocalBuildOn = 18;

[[noreturn]] void Fail(int line) {
  KyrThrow(KyrtfoCreateInvalidInternalDataError(kSource, line), kSource, line);
}

KyrGeoFactory* FactoryOf(KyrBody* body) { return body ? body->GetFactory() : nullptr; }
}  // namespace

KyrtfoPersistentContext::KyrtfoPersistentContext(KyrBody* body, KyrPersistentExtTopOperator* op,
                                                 KyrSoftwareConfiguration* configuration,
                                                 unsigned char attach)
    : KyrtfoContext(FactoryOf(body)), persistentOperator_(op) {
  SetExtOperator(op);
  InitPersistentContext(configuration);
  Attach(attach);
}

KyrtfoPersistentContext::KyrtfoPersistentContext(KyrGeoFactory* factory,
                                                 KyrPersistentExtTopOperator* op,
                                                 KyrSoftwareConfiguration* configuration,
                                                 unsigned char attach)
    : KyrtfoContext(factory, op, configuration, attach), persistentOperator_(op) {
  InitPersistentContext(configuration);
  Attach(attach);
}

KyrtfoPersistentContext::KyrtfoPersistentContext(KyrPersistentExtTopOperator* op,
                                                 KyrGeoFactory* factory,
                                                 KyrSoftwareConfiguration* configuration)
    : KyrtfoContext(factory, op, configuration, 0), persistentOperator_(op) {
  InitPersistentContext(configuration);
}

// The elements go first, while the persistent state they may refer to still exists.
KyrtfoPersistentContext::~KyrtfoPersistentContext() {
  DeleteAlgoElements();
  SetBestResultPersistentBodyForLive(nullptr, nullptr);
  RemoveTheBodyForCleanNewerUnusedGeometry();
  bestResult_ = nullptr;
  parentContext_ = nullptr;
  persistentOperator_ = nullptr;
  shmInput_ = 0;
  bestResultMode_ = 0;
  noCopyCreateManifolds_ = 0;
  keptForAllRuns_.RemoveAll();
}

void KyrtfoPersistentContext::InitPersistentContext(KyrSoftwareConfiguration* configuration) {
  fictiveBody_ = nullptr;
  shmInput_ = 0;
  bestResult_ = nullptr;
  bestResultJournal_ = nullptr;
  parentContext_ = nullptr;
  bestResultMode_ = 0;
  noCopyCreateManifolds_ = 0;
  if (configuration)
    SetSoftwareConfiguration(configuration);
  else
    ComputeSoftwareConfiguration();
  if (persistentOperator_ && persistentOperator_->IsPersistentCellInfra()) {
    KyrGeoFactory* factory = persistentOperator_->GetPersistentCellInfra()->GetFactory(0);
    if (factory && factory != GetFactoryOrNull()) ReplaceFactory(factory);
  }
}

void KyrtfoPersistentContext::Attach(unsigned char attach) {
  if (!persistentOperator_ || !attach) return;
  persistentOperator_->ReplaceBasicContext(this, 1);
  persistentOperator_->ReplacePersistentContext(this, 1);
}

KyrPersistentExtTopOperator* KyrtfoPersistentContext::OperatorOr(int line) const {
  if (!persistentOperator_) Fail(line);
  return persistentOperator_;
}

int KyrtfoPersistentContext::GetTopData(KyrTopData& data) {
  if (!persistentOperator_) return 0;
  const KyrTopData& own = persistentOperator_->GetTopData();
  data.SetSoftwareConfiguration(own.GetSoftwareConfiguration());
  data.SetJournal(own.GetJournal());
  return 1;
}

void KyrtfoPersistentContext::ComputeSoftwareConfiguration() {
  KyrPersistentExtTopOperator* op = OperatorOr(740);
  KyrSoftwareConfiguration* configuration = op->GetTopData().GetSoftwareConfiguration();
  if (!configuration && op->IsPersistentCellInfra())
    configuration = op->GetPersistentCellInfra()->GetSoftwareConfiguration();
  SetSoftwareConfiguration(configuration);
}

// Persistent-cell access.

KyrPersistentCellInfra* KyrtfoPersistentContext::GetPersistentCellInfra() const {
  return OperatorOr(246)->GetPersistentCellInfra();
}

KyrGMLivePersistentCellInformer* KyrtfoPersistentContext::GetPersistentCellInformer() const {
  return &OperatorOr(294)->GetPersistentCellInformer();
}

KyrBody* KyrtfoPersistentContext::GetInputBody() const { return OperatorOr(303)->GetInputBody(0); }

KyrPersistentBody* KyrtfoPersistentContext::GetInputPersistentBody() const {
  return OperatorOr(312)->GetInputPersistentBody(0, 1);
}

void KyrtfoPersistentContext::GetInputPersistentBodies(KyrListPtrKyrPersistentBody& bodies) const {
  OperatorOr(321)->GetInputPersistentBodies(bodies, 0);
}

bool KyrtfoPersistentContext::IsInfraShared() const { return OperatorOr(330)->IsInfraShared(); }

KyrLiveBody* KyrtfoPersistentContext::GetLiveBodyOrx(KyrBody* body) const {
  return OperatorOr(339)->GetLiveBodyOrx(body);
}

bool KyrtfoPersistentContext::GetLiveBodyAllowed() const {
  return OperatorOr(348)->GetLiveBodyAllowed();
}

bool KyrtfoPersistentContext::SetPersistentBodyResultAndLastJournalResult(
    KyrPersistentBody* body, KyrOrxJournalList* journal, unsigned char copy) {
  return OperatorOr(282)->SetPersistentBodyResultAndLastJournalResult(body, journal, copy);
}

int KyrtfoPersistentContext::GetBodyTagFromPersistentBody(KyrPersistentBody* body) const {
  KyrBody* owner = OperatorOr(246)->GetPersistentCellInfra()->GetBodyFromPersistentBody(body);
  const KyrOrxObject* impl = owner ? owner->GetBoundImplementation() : nullptr;
  return impl ? impl->GetTag() : 0;
}

KyrPersistentExtTopOperator* KyrtfoPersistentContext::GetPersistentExtTopOperator() const {
  KyrPersistentExtTopOperator* op = dynamic_cast<KyrPersistentExtTopOperator*>(GetExtOperator());
  return op ? op->GetAsPersistentExtTopOperator() : nullptr;
}

int KyrtfoPersistentContext::GetNumberOfRun() const {
  return persistentOperator_ ? persistentOperator_->GetNumberOfRun() : -1;
}

KyrPersistentBody* KyrtfoPersistentContext::ComputeInputPersistentBodyWithJournal(
    KyrBody* body, KyrOrxJournalList* journal) {
  return persistentOperator_ ? persistentOperator_->ComputeInputPersistentBodyWithJournal(body, journal)
                             : nullptr;
}

void KyrtfoPersistentContext::MyRemoveBodyWithCheck(KyrPersistentBody*& body) {
  KyrListPtrKyrPersistentBody needed;
  if (persistentOperator_) persistentOperator_->GetPersistentBodiesNecessaryForNextRun(needed);
  if (needed.Locate(body) > 0) return;
  GetPersistentCellInfra()->RemoveBody(body, true);
}

void KyrtfoPersistentContext::MyRemoveBodyWithCheck(KyrListPtrKyrPersistentBody& bodies) {
  for (int i = 1; i <= bodies.Size(); ++i) {
    KyrPersistentBody* body = bodies[i];
    MyRemoveBodyWithCheck(body);
    bodies[i] = body;
  }
}

// Names and colours.

void KyrtfoPersistentContext::PutNameAndColorOnInputPBody(KyrPersistentBody* body,
                                                          const char* name, int red, int green,
                                                          int blue, int number) {
  PutNameAndColorOnPersistentBody(body, name, red, green, blue, 1, number, -1);
}

void KyrtfoPersistentContext::PutNameAndColorOnInternalPBody(KyrPersistentBody* body,
                                                             const char* name, int red, int green,
                                                             int blue, int number, int subNumber) {
  PutNameAndColorOnPersistentBody(body, name, red, green, blue, 0, number, subNumber);
}

void KyrtfoPersistentContext::PutNameAndColorOnPersistentBody(KyrPersistentBody* body,
                                                              const char* name, int red,
                                                              int green, int blue,
                                                              unsigned char keep, int number,
                                                              int subNumber) {
  if (!body || !persistentOperator_) return;
  KyrtfoUtilDebug::PutNameAndColorOnBody(GetPersistentCellInfra()->GetBodyFromPersistentBody(body),
                                         name, static_cast<short>(red), static_cast<short>(green),
                                         static_cast<short>(blue), keep != 0, number, subNumber);
}

// Admins.

int KyrtfoPersistentContext::AttachChainMaster(KyrtfoChainMaster** masters, int count) {
  if (GetNbAdmin() > 0 || !masters || !persistentOperator_ || count < 1) return kRefused;
  TakeAdmins(masters, count);
  return 0;
}

// The entries between the present admins and `index` stay empty until their masters come.
int KyrtfoPersistentContext::AttachOneChainMaster(KyrtfoChainMaster* master, int index) {
  if (!master || !persistentOperator_ || index < GetNbAdmin()) return kRefused;
  const int added = index + 1 - GetNbAdmin();
  KyrtfoChainMaster** entries = new KyrtfoChainMaster*[added];
  for (int i = 0; i < added - 1; ++i) entries[i] = nullptr;
  entries[added - 1] = master;
  TakeAdmins(entries, added);
  delete[] entries;
  return 0;
}

// Best result.

KyrOrxJournalList* KyrtfoPersistentContext::CopyOf(KyrOrxJournalList* journal) const {
  KyrOrxJournalList* copy = new KyrOrxJournalList(GetSoftwareConfiguration());
  copy->InsertJournal(journal->Duplicate());
  copy->Tass();
  return copy;
}

void KyrtfoPersistentContext::KeepJournal(KyrOrxJournalList* journal) {
  if (bestResultJournal_ != journal) delete bestResultJournal_;
  bestResultJournal_ = journal;
}

void KyrtfoPersistentContext::SetBestResultPersistentBody(KyrPersistentBody*,
                                                          KyrOrxJournalList*) {
  if (IsIntegrityActive("InterruptError", kSource))
    DumpIntegrityError(
        "InterruptError", kSource,
        "Should not pass here (KyrtfoPersistentContext::SetBestResultPersistentBody). May be "
        "create method in herited class (like KyrtfoThicknessFaceContext::"
        "SetBestResultPersistentBody)",
        1);
  Fail(568);
}

unsigned char KyrtfoPersistentContext::IsInterruptedWithBestResult(KyrPersistentBody* body,
                                                                   KyrOrxJournalList* journal,
                                                                   unsigned char throwIt,
                                                                   int stepId,
                                                                   const char* fileName) {
  SetBestResultPersistentBody(body, journal);
  return IsInterrupted(throwIt, stepId, fileName);
}

void KyrtfoPersistentContext::SetBestResultPersistentBodyForLive(KyrPersistentBody* body,
                                                                 KyrOrxJournalList* journal) {
  bestResult_ = body;
  KeepJournal(journal ? CopyOf(journal) : nullptr);
  if (!body) return;
  if (GetTFOTraceOuput(kTraceLevel, kTraceOperator)) {
    int tag = 0;
    if (persistentOperator_ && persistentOperator_->IsPersistentCellInfra())
      tag = GetBodyTagFromPersistentBody(body);
    char line[96];
    std::snprintf(line, sizeof line, "SetBestResultPersistentBodyForLive(Body Tag%d)\n", tag);
    TFOTraceLevelN(kTraceLevel, kTraceOperator, line);
  }
  // The look-up reports a body that the infrastructure has already deleted; its answer is not
  // kept.
  if (persistentOperator_)
    persistentOperator_->GetPersistentCellInfra()->GetBodyFromPersistentBody(body);
}

void KyrtfoPersistentContext::SetJournalForBestResult(KyrOrxJournalList* journal,
                                                      unsigned char copy) {
  KeepJournal(copy && journal ? CopyOf(journal) : journal);
}

void KyrtfoPersistentContext::CleanBestResultPersistentBody() {
  bestResult_ = nullptr;
  KeepJournal(nullptr);
}

KyrOrxJournalList* KyrtfoPersistentContext::GetJournalForBestResult() {
  if (bestResultJournal_) return bestResultJournal_;
  if (!bestResult_) return nullptr;
  KyrPersistentCellInfra* infra = GetPersistentCellInfra();
  KyrBody* body = infra->GetBodyFromPersistentBody(bestResult_);
  KyrOrxJournalList* journal = new KyrOrxJournalList(GetSoftwareConfiguration());
  try {
    if (body && GetLiveBodyOrx(body)) {
      KyrListPtrKyrPersistentBody inputs;
      GetInputPersistentBodies(inputs);
      KyrOrxJournalList cells(GetSoftwareConfiguration());
      infra->FillOrxJournal(bestResult_, cells, &inputs, nullptr, 0);
      KyrListPtrKyrBody inputBodies, outputBodies;
      KyrGMTessformUtilities::GetBodiesFromPersistentBodies(inputs, inputBodies, *infra);
      outputBodies.Append(body);
      KyrGMTessformUtilities::CreateJournalOfCellManifoldsFromJournalOfCells(
          GetSoftwareConfiguration(), &cells, journal, inputBodies, outputBodies);
    } else {
      RunCreateManifolds(bestResult_, journal, nullptr, nullptr, nullptr, 0, 0, nullptr, 0);
    }
  } catch (...) {
    delete journal;
    throw;
  }
  KeepJournal(CopyOf(journal));
  delete journal;
  if (!bestResultJournal_) Fail(1040);
  return bestResultJournal_;
}

KyrBody* KyrtfoPersistentContext::GetBodyAndJournalFromBestResultPersistentBody(
    KyrOrxJournalList* journal) {
  if (!bestResult_) return nullptr;
  KyrBody* body = GetPersistentCellInfra()->GetBodyFromPersistentBody(bestResult_);
  KyrOrxJournalList* temporary = nullptr;
  KyrOrxJournalList* found = nullptr;
  try {
    if (!body || !GetLiveBodyOrx(body)) {
      temporary = new KyrOrxJournalList(GetSoftwareConfiguration());
      RunCreateManifolds(bestResult_, temporary, nullptr, nullptr, nullptr, 0, 0, nullptr, 0);
      found = temporary;
    } else {
      found = GetJournalForBestResult();
    }
  } catch (...) {
    delete temporary;
    throw;
  }
  if (found && journal)
    journal->InsertJournal(found->Duplicate());
  else if (!found)
    TFOTraceLevelN(kTraceLevel, kTraceOperator, "Error : No Journal for BestResult\n");
  delete temporary;
  return body;
}

KyrPersistentBody* KyrtfoPersistentContext::GetPersistentBodyAndJournalFromBestResultPersistentBody(
    KyrOrxJournalList* journal) {
  if (!bestResult_) return nullptr;
  const int option = GetTFOProjectLevel(static_cast<KyrtfoProjectPilot::ProjectName>(kLocalBuildRow));
  const int level = option < 0 ? -option : option;
  const bool reporting = level == kLocalBuildOn && persistentOperator_ &&
                         IsActive(static_cast<short>(KyrOrxVersionLevel_GMTessform_FD04_LocalBuildIso)) &&
                         persistentOperator_->IsActivatedLocalRun();
  if (reporting)
    GetPersistentCellInfra()->SetExpectedCellsReportingMode(
        static_cast<KyrExpectedCellsReportingMode>(level - 17));
  KyrBody* body = GetPersistentCellInfra()->GetBodyFromPersistentBody(bestResult_);
  KyrOrxJournalList* temporary = nullptr;
  KyrOrxJournalList* found = nullptr;
  try {
    if (!body || !GetLiveBodyOrx(body)) {
      temporary = new KyrOrxJournalList(GetSoftwareConfiguration());
      KyrListPtrKyrPersistentBody locals;
      if (KyrPersistentBody* input = GetInputPersistentBody()) locals.Append(input);
      RunCreateManifolds(bestResult_, temporary, &locals, nullptr, nullptr, 0, 0, nullptr, 0);
      KeepJournal(CopyOf(temporary));
      found = temporary;
    } else {
      found = GetJournalForBestResult();
    }
  } catch (...) {
    delete temporary;
    if (reporting) GetPersistentCellInfra()->SetExpectedCellsReportingMode(KyrExpectedCellsReportingMode_Default);
    throw;
  }
  if (!found)
    TFOTraceLevelN(kTraceLevel, kTraceOperator, "Error : No Journal for BestResult\n");
  else if (journal)
    journal->InsertJournal(found->Duplicate());
  delete temporary;
  if (journal) journal->Tass();
  if (reporting)
    GetPersistentCellInfra()->SetExpectedCellsReportingMode(KyrExpectedCellsReportingMode_Default);
  return bestResult_;
}

void KyrtfoPersistentContext::RunCreateManifolds(KyrPersistentBody* body,
                                                 KyrOrxJournalList* journal,
                                                 KyrListPtrKyrPersistentBody* localInputs,
                                                 KyrListPtrKyrLiveBody* liveBodies,
                                                 KyrMathTransformation* transformation,
                                                 unsigned char flag1, unsigned char flag2,
                                                 KyrOrxHashTableWithAssoc* smartFaces,
                                                 unsigned char flag3) {
  KyrPersistentExtTopOperator* op = OperatorOr(348);
  if (!op->GetLiveBodyAllowed()) return;
  if (IsIntegrityActive("RunCreateManifolds", kSource) && !localInputs)
    DumpIntegrityError("RunCreateManifolds", kSource, "LocalInputPersistentBodies should not be NULL",
                       1);
  KyrPersistentBody* made = body;
  const long status = op->GetPersistentCellInfra()->CreateManifolds(
      made, journal, this, nullptr, nullptr, localInputs, liveBodies, transformation, flag1 != 0,
      false, nullptr, nullptr, nullptr, flag2 != 0, smartFaces, flag3 != 0);
  if (!KyrFailed(status)) return;
  if (KyrPersistentExtTopOperator* persistent = GetPersistentExtTopOperator())
    KyrThrow(KyrtfoCreateInternalOperatorError(kSource, 434, persistent), kSource, 434);
  Fail(436);
}

// Multi-run input data.

void KyrtfoPersistentContext::WriteMultiInputData(KyrtfoPersistentContext& context,
                                                  KyrOrxStream& stream) {
  stream.WriteShort(1, "");
  const int count = context.GetNbAdmin();
  stream.WriteShort(static_cast<short>(count), "");
  for (int i = 0; i < count; ++i) {
    try {
      KyrtfoChainMaster* admin = context.GetAdmin(i);
      stream.WriteLong(KyrtfoStreamableAlgoElt::GetCountOfInitialElement(admin), "");
      for (KyrtfoStreamableAlgoElt* e = KyrtfoStreamableAlgoElt::Next(admin, nullptr); e;
           e = KyrtfoStreamableAlgoElt::Next(admin, e))
        if (e->IsInitialInput()) KyrtfoStreamableAlgoElt::WriteStreamableAlgoElt(e, stream);
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
    }
  }
  context.WriteMultiInputData(stream);
}

void KyrtfoPersistentContext::ReadMultiInputData(KyrtfoPersistentContext& context,
                                                 KyrPersistentOperator* op,
                                                 KyrOrxStream& stream) {
  short version = 0;
  stream.ReadShort(version, "");
  if (version != 1) Fail(701);
  KyrGeoFactory* factory = context.GetFactory(1);
  short count = 0;
  stream.ReadShort(count, "");
  for (int i = 0; i < count; ++i) {
    int32_t elements = 0;
    stream.ReadLong(elements, "");
    for (int32_t k = 0; k < elements; ++k) {
      // A record that no object reads would be taken for the counts and data after it.
      KyrtfoStreamableAlgoElt* element = context.GetInputDataObject(i);
      if (!element) Fail(701);
      if (!factory) {
        delete element;
        Fail(701);
      }
      KyrtfoStreamableAlgoElt::LoadStreamableAlgoElt(element, op, *factory, stream);
      delete element;
    }
  }
  context.ReadMultiInputData(op, stream);
}

void KyrtfoPersistentContext::WriteMultiInputData(KyrOrxStream&) {}

void KyrtfoPersistentContext::ReadMultiInputData(KyrPersistentOperator*, KyrOrxStream&) {}

KyrtfoStreamableAlgoElt* KyrtfoPersistentContext::GetInputDataObject(int index) {
  return persistentOperator_ ? persistentOperator_->GetInputDataObject(index) : nullptr;
}

// Cleaning of newer unused geometry.

void KyrtfoPersistentContext::CreateBodyForCleanNewerUnusedGeometry() {
  RemoveTheBodyForCleanNewerUnusedGeometry();
  KyrGeoFactory* factory = GetFactoryOrNull();
  if (!factory) return;
  fictiveBody_ = factory->CreateBody(1, "FictiveBodyForClean");
  KyrtfoUtilDebug::PutNameAndColorOnBody(fictiveBody_, "FictiveBodyForClean", -1, -1, -1, true,
                                         -1, -1);
}

void KyrtfoPersistentContext::AddDomainForCleanNewerUnusedGeometry(KyrDomain* domain) {
  if (fictiveBody_ && domain) fictiveBody_->AddDomain(domain, 3);
}

void KyrtfoPersistentContext::CleanNewerUnusedGeometry() {
  if (!fictiveBody_) return;
  KyrTopOperator::CleanNewerUnused(fictiveBody_);
  RemoveTheBodyForCleanNewerUnusedGeometry();
}

void KyrtfoPersistentContext::RemoveTheBodyForCleanNewerUnusedGeometry() {
  if (!fictiveBody_) return;
  KyrGeoFactory* factory = GetFactoryOrNull();
  if (!factory) Fail(226);
  if (KyrOrxObject* impl = fictiveBody_->GetBoundImplementation()) factory->Remove(impl);
  fictiveBody_ = nullptr;
}
