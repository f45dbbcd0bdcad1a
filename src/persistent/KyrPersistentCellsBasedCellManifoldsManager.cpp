/*
 * Connects the generic cell-manifolds manager to persistent cells through a public manager, its
 * operator and the operator's extension. The manager's constructor builds a modeler journal and
 * topological data, passes itself to the creation function, then takes ownership of the results.
 * Later calls go from the manager to its operator and on to the extension, which keeps borrowed
 * pointers and builds the cell follower and the group carriers. Pattern and offset structures
 * reach a carrier only if they are set before that carrier is made. The replay loader stands
 * apart: it consumes a recorded stream and builds none of these objects.
 */
#include "KyrPersistentCellsBasedCellManifoldsManager.h"

#include "KyrCellManifoldGroupCarrier.h"
#include "KyrError.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellCellFollower.h"
#include "KyrPersistentCellInfra.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrVqReplayLoaders.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KYR_DEFINE_POOL(KyrPersistentCellsBasedCellManifoldsManagerImpl, kyrorxPoolTEMP, 4)
KYR_DEFINE_POOL(KyrPersistentCellsBasedCellManifoldsManager, kyrorxPoolTEMP, 4)

namespace {
constexpr const char* kSource = "PersistentCell.m/src/KyrPersistentCellsBasedCellManifoldsManager";
// One text for every operator of the class.
const char* const kOperatorId = "KyrPersistentCellsBasedCellManifoldsManagerOperator";

// Each caller passes a fixed number, such as 83 or 67, so the error identifies the check rather
// than the place of the call. As it never returns, callers can dereference right after the test.
[[noreturn]] void Fail(int line) {
  KyrThrow(KyrtfoCreateInvalidInternalDataError(kSource, line), kSource, line);
}
}  // namespace

// The extension.

KyrPersistentCellsBasedCellManifoldsManagerImpl::KyrPersistentCellsBasedCellManifoldsManagerImpl(
    KyrPersistentCellInfra& infra, const KyrTopData& data,
    const KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody& output,
    KyrPersistentCellsJournal* journal, KyrCellManifoldsManager* manager,
    const KyrRawCollint* copyModes)
    : KyrCellManifoldsManagerImpl(&infra, data, inputs, &output, manager, copyModes),
      factory_(output.GetPersistentCellFactory()),
      threadContext_(&infra.GetThreadContext()),
      journal_(journal) {}

KyrPersistentCellsBasedCellManifoldsManagerImpl::~KyrPersistentCellsBasedCellManifoldsManagerImpl() {
  // Only the pointers are dropped; nothing is deleted, because the extension borrows these
  // objects.
  journal_ = nullptr;
  patternStructure_ = nullptr;
  offsetStructure_ = nullptr;
}

// The order is part of the record format: the loader reads the common part first, then opens a
// level 1 header and reads iVersion. It accepts only version 1, so a new number here needs a
// matching change there.
void KyrPersistentCellsBasedCellManifoldsManagerImpl::WriteInput(KyrOrxStream& stream) {
  KyrExtTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(1, "iVersion");
  WriteCellManifoldsManager(stream, 1);
  stream.CloseWriteStreamHeader();
}

void KyrPersistentCellsBasedCellManifoldsManagerImpl::Dump(KyrOrxOutput& out) {
  KyrExtTopOperator::Dump(out);
  out << "# ----------------------------------------------------" << "\n";
  out << "# KyrPersistentCellsBasedCellManifoldsManagerOperator " << "\n";
  out << "# ----------------------------------------------------" << "\n";
  out << "\n";
}

KyrCellFollower* KyrPersistentCellsBasedCellManifoldsManagerImpl::CreateCellFollower(
    bool onlyThroughModifyOrders) {
  // The input list is rebuilt on each call from the operator's current inputs. The follower is not
  // kept here; it passes to the caller with subdivision already allowed if this operator allows
  // it.
  KyrListPtrKyrPersistentBody inputs;
  GetInputPersistentBodies(inputs);
  auto* follower = new KyrPersistentCellCellFollower(factory_, threadContext_, inputs,
                                                     GetOutputPersistentBody(), journal_,
                                                     onlyThroughModifyOrders ? 1 : 0);
  if (IsSubdivisionAllowed()) follower->AllowSubdivision();
  return follower;
}

KyrCellManifoldGroupCarrier*
KyrPersistentCellsBasedCellManifoldsManagerImpl::CreateCellManifoldGroupCarrier() {
  // The structures are read at this moment, so a later SetPatternStructure or SetOffsetStructure
  // affects only carriers made afterwards. A null structure is not passed on at all.
  auto* carrier = new KyrCellManifoldGroupCarrier();
  if (patternStructure_) carrier->SetPatternStructure(patternStructure_);
  if (offsetStructure_) carrier->SetOffsetStructure(offsetStructure_);
  return carrier;
}

// The operator.

KyrPersistentCellsBasedCellManifoldsManagerOpe::KyrPersistentCellsBasedCellManifoldsManagerOpe(
    KyrGeoFactory* factory, const KyrTopData* data,
    KyrPersistentCellsBasedCellManifoldsManagerImpl* impl)
    : KyrCellManifoldsManagerOpe(factory, data, impl) {}

KyrPersistentCellsBasedCellManifoldsManagerOpe::~KyrPersistentCellsBasedCellManifoldsManagerOpe() =
    default;

const KyrOrxVirtualMetaClass* KyrPersistentCellsBasedCellManifoldsManagerOpe::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass("KyrPersistentCellsBasedCellManifoldsManagerOpe",
                                      KyrCellManifoldsManagerOpe::StaticMetaClass());  // kept
  return meta;
}

const KyrOrxVirtualMetaClass* KyrPersistentCellsBasedCellManifoldsManagerOpe::GetMetaClass() const {
  return StaticMetaClass();
}

KyrPersistentCellsBasedCellManifoldsManagerImpl*
KyrPersistentCellsBasedCellManifoldsManagerOpe::GetPersistentImpl() const {
  // GetImpl() gives the general extension, and the cast recovers the persistent-cell one. Callers
  // that use the result must test it, since a mismatch is reported but still comes back as null.
  auto* impl = dynamic_cast<KyrPersistentCellsBasedCellManifoldsManagerImpl*>(GetImpl());
  if (!impl) KyrOrxnull(kSource, __LINE__);
  return impl;
}

const char* KyrPersistentCellsBasedCellManifoldsManagerOpe::GetOperatorId() const {
  // Called only for its null report when the extension is of another kind; the same text is
  // returned in either case.
  GetPersistentImpl();
  return kOperatorId;
}

bool KyrPersistentCellsBasedCellManifoldsManagerOpe::IsRecordable() const {
  // As in GetOperatorId, only the null report matters here: the answer is false whatever the
  // extension is.
  GetPersistentImpl();
  return false;
}

KyrPersistentCellsBasedCellManifoldsManagerOpe* KyrCreatePersistentCellsBasedCellManifoldsManagerOpe(
    KyrPersistentCellInfra& infra, KyrTopData* data, KyrListPtrKyrPersistentBody& inputs,
    KyrPersistentBody& output, KyrPersistentCellsJournal* journal, KyrCellManifoldsManager* manager,
    const KyrRawCollint* copyModes) {
  KyrGeoFactory* factory = infra.GetFactory();
  // Both pointers are tested before anything is allocated, so the failing path has nothing to
  // release. The data has to be tested here because the extension takes it by reference.
  if (data && factory) {
    auto* impl = new KyrPersistentCellsBasedCellManifoldsManagerImpl(infra, *data, inputs, output,
                                                                     journal, manager, copyModes);
    return new KyrPersistentCellsBasedCellManifoldsManagerOpe(factory, data, impl);
  }
  KyrOrxnull(kSource, __LINE__);
  return nullptr;
}

// The public manager.

KyrPersistentCellsBasedCellManifoldsManager::KyrPersistentCellsBasedCellManifoldsManager(
    KyrPersistentCellInfra& infra, KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody& output,
    KyrPersistentCellsJournal* journal, const KyrRawCollint* copyModes) {
  // The modeler journal comes first because the topological data is built on it. It is distinct
  // from the journal parameter, which records persistent cells and goes to the extension.
  auto* modeler = new KyrOrxJournalList(infra.GetSoftwareConfiguration());
  auto* data = new KyrTopData(infra.GetSoftwareConfiguration(), modeler);
  KyrPersistentCellsBasedCellManifoldsManagerOpe* op =
      KyrCreatePersistentCellsBasedCellManifoldsManagerOpe(infra, data, inputs, output, journal,
                                                           this, copyModes);
  // The operator is null here when the infrastructure gives no factory. Construction still
  // completes, and the failure shows up in the members that need the operator.
  TakeOwnership(op, data, modeler);
}

KyrPersistentCellsBasedCellManifoldsManager::~KyrPersistentCellsBasedCellManifoldsManager() =
    default;

const KyrAutoBaseThreadContext& KyrPersistentCellsBasedCellManifoldsManager::GetThreadContext()
    const {
  // The result is a reference, so no failure can be answered with null and each one throws. The
  // last two checks share 85: an operator of another kind and an operator with an unsuitable
  // extension give the same number.
  if (!GetOperator()) Fail(83);
  auto* op = dynamic_cast<KyrPersistentCellsBasedCellManifoldsManagerOpe*>(GetOperator());
  if (!op) Fail(85);
  KyrPersistentCellsBasedCellManifoldsManagerImpl* impl = op->GetPersistentImpl();
  if (!impl) Fail(85);
  return *impl->GetThreadContext();
}

void KyrPersistentCellsBasedCellManifoldsManager::SetPatternStructure(
    KyrBoneFollowerPersistentFaceStructure* structure) {
  // Only a missing operator raises an error. With an operator of another kind the structure is
  // ignored and the call returns normally, unlike GetThreadContext.
  if (!GetOperator()) Fail(67);
  auto* op = dynamic_cast<KyrPersistentCellsBasedCellManifoldsManagerOpe*>(GetOperator());
  if (KyrPersistentCellsBasedCellManifoldsManagerImpl* impl = op ? op->GetPersistentImpl() : nullptr)
    impl->SetPatternStructure(structure);
}

void KyrPersistentCellsBasedCellManifoldsManager::SetOffsetStructure(
    KyrBoneFollowerPersistentFaceStructure* structure) {
  // Follows the same path as SetPatternStructure, with 75 as its number.
  if (!GetOperator()) Fail(75);
  auto* op = dynamic_cast<KyrPersistentCellsBasedCellManifoldsManagerOpe*>(GetOperator());
  if (KyrPersistentCellsBasedCellManifoldsManagerImpl* impl = op ? op->GetPersistentImpl() : nullptr)
    impl->SetOffsetStructure(structure);
}

// The replay loader reads the common record and the version of the manager's section, and
// rebuilds no operator: the journal the record gives has no operator to own it and goes with the
// local data.
KyrTopOperator* KyrLoadPersistentCellsBasedCellManifoldsManagerOperator(KyrOrxStream& stream) {
  // The debug tags of the replay start again from 0, as those of the recorded run did.
  KyrGMTessformUtilities::InitDebugTools();
  KyrGeoFactory* factory = nullptr;
  KyrTopData data(nullptr);
  // Declared after the data it is built with, so it is destroyed first, while that data still
  // exists.
  KyrVqReplayLoaders::RecordJournal journal(stream, data);
  KyrBodyFreezeMode mode = KyrBodyFreezeMode_On;
  KyrListPtrKyrIOrxObject copied, notCopied;
  KyrBody* output = nullptr;
  KyrTopOperator::LoadInOutput(stream, factory, data, mode, copied, notCopied, output, nullptr,
                               nullptr, nullptr);
  KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  // Starts at a value that differs from 1, so the test below passes only if the stream really
  // supplied version 1.
  short version = -1;
  stream.ReadShort(version, "iVersion");
  if (version == 1)
    stream.CloseReadStreamHeader(mark);
  else
    KyrOrxnull(kSource, __LINE__);
  return nullptr;
}
