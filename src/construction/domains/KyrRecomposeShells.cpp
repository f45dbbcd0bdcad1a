// The shell recomposition operator: its setters forwarding to the extension, its dump, and the
// choice between the recomposition engine and the generic recomposition.

#include "KyrRecomposeShells.h"

#include "KyrBody.h"
#include "KyrExtRecomposeShells.h"
#include "KyrObjectModel.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrTopData.h"
#include "KyrVqRecomposeShells.h"
#include "KyrVqStartUpSwitches.h"
#include "KyrVq_NOrx.h"

namespace {
// The debug switch that sends exact inputs to the generic recomposition, read when the library
// is loaded (0 without debugging).
int ForceGenericRun() { return KyrVqStartUpSwitches::Integer("RecomposeShells_ForceGenericRun"); }
}  // namespace

// The extension made here is handed to the base, which is where the other methods fetch it from.
// The engine pointer starts null and is filled only by an exact run.
KyrRecomposeShells::KyrRecomposeShells(KyrGeoFactory* factory, const KyrTopData& data,
                                       KyrBody* body)
    : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, new KyrExtRecomposeShells(body),
                     kOperatorId) {}

// The engine is still null when no exact run made one, and deleting null does nothing.
KyrRecomposeShells::~KyrRecomposeShells() { delete engine_; }

const KyrOrxVirtualMetaClass* KyrRecomposeShells::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass("KyrRecomposeShells",
                                      KyrTopOperator::StaticMetaClass());  // kept until exit
  return meta;
}

const KyrOrxVirtualMetaClass* KyrRecomposeShells::GetMetaClass() const { return StaticMetaClass(); }

KyrExtRecomposeShells* KyrRecomposeShells::GetRecomposeExtension() const {
  // The cast gives null both for a missing extension and for one of another class, so callers need
  // a single null test.
  return dynamic_cast<KyrExtRecomposeShells*>(GetTopExtensible(false));
}

KyrExtRecomposeShells& KyrRecomposeShells::RequireRecomposeExtension() const {
  KyrExtRecomposeShells* ext = GetRecomposeExtension();
  if (!ext) KyrSubdBlockThrowInternalError();
  return *ext;
}

void KyrRecomposeShells::SetCellsToKeep(const KyrListPtrKyrCell& cells) {
  RequireRecomposeExtension().SetCellsToKeep(cells);
}

void KyrRecomposeShells::SetCellsToRemove(const KyrListPtrKyrCell& cells) {
  RequireRecomposeExtension().SetCellsToRemove(cells);
}

// Faces and shells go into separate lists of the extension, so a call with faces leaves the shells
// given earlier in place, and an exact run hands over both.
void KyrRecomposeShells::SetShellsToKeep(const KyrListPtrKyrFace& faces) {
  RequireRecomposeExtension().SetShellsToKeep(faces);
}

void KyrRecomposeShells::SetShellsToKeep(const KyrListPtrKyrShell& shells) {
  RequireRecomposeExtension().SetShellsToKeep(shells);
}

void KyrRecomposeShells::SetShellsToRemove(const KyrListPtrKyrFace& faces) {
  RequireRecomposeExtension().SetShellsToRemove(faces);
}

void KyrRecomposeShells::SetShellsToRemove(const KyrListPtrKyrShell& shells) {
  RequireRecomposeExtension().SetShellsToRemove(shells);
}

void KyrRecomposeShells::RemoveInternalShells() {
  RequireRecomposeExtension().SetRemoveInternalShellsMode(1);
}

int KyrRecomposeShells::GetConflictingShells(KyrShell*& including, KyrShell*& included) {
  // Both outputs are cleared before the engine test, so the caller never reads stale pointers when
  // the answer is 0 for lack of an engine. That is also the case after a generic run, which makes
  // none.
  including = nullptr;
  included = nullptr;
  if (!engine_) return 0;
  return engine_->GetConflictingShells(including, included);
}

void KyrRecomposeShells::Dump(KyrOrxOutput& out) {
  if (engine_) {
    engine_->Dump(out);
    return;
  }
  RequireRecomposeExtension().Dump(out);
}

void KyrRecomposeShells::RequireDefinitionOfInputAndOutputObjects() {
  // Unlike the setters, this tolerates a missing extension: the base declaration still runs and no
  // error is raised.
  if (KyrExtRecomposeShells* ext = GetRecomposeExtension())
    ext->RequireDefinitionOfInputAndOutputObjects();
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

int KyrRecomposeShells::RunOperator() {
  KyrExtRecomposeShells& ext = RequireRecomposeExtension();
  // The kind of the inputs is read from their declaration, made here when the run driver did
  // not ask for it.
  ext.SetModeFlag(KyrExtGeoOperator::kFlagDeclareInputs, true);
  // The flag above must be set before this read, since the kind comes from the declaration. An
  // answer of 1 from the default branch leaves the extension not marked as run.
  switch (ext.GetInputsDefinitionType()) {
    case KyrTopInputDefinitionType_Exact:
      return RunExactOperator();
    case KyrTopInputDefinitionType_Polyhedral:
      return RunPolyOperator();
    default:
      return 1;
  }
}

int KyrRecomposeShells::RunExactOperator() {
  // Tested before the engine is made, so a forced generic run leaves it as it was; if it is null,
  // Dump keeps writing the extension's choices.
  if (ForceGenericRun() != 0) return RunPolyOperator();
  KyrExtRecomposeShells& ext = RequireRecomposeExtension();
  // The choices are handed over only when the engine is made, so they must be set before the first
  // exact run; a later run reuses the engine with what it was given.
  if (!engine_) {
    engine_ = new KyrVqRecomposeShells(this, ext.GetInputBody());
    // Empty lists are skipped. With two shells to keep and one cell to remove, only
    // SetShellsToKeep and SetCellsToRemove are called.
    if (ext.GetShellsToKeep().Size() > 0) engine_->SetShellsToKeep(ext.GetShellsToKeep());
    if (ext.GetShellsToRemove().Size() > 0) engine_->SetShellsToRemove(ext.GetShellsToRemove());
    if (ext.GetFacesToKeep().Size() > 0) engine_->SetShellsToKeep(ext.GetFacesToKeep());
    if (ext.GetFacesToRemove().Size() > 0) engine_->SetShellsToRemove(ext.GetFacesToRemove());
    if (ext.GetCellsToKeep().Size() > 0) engine_->SetCellsToKeep(ext.GetCellsToKeep());
    if (ext.GetCellsToRemove().Size() > 0) engine_->SetCellsToRemove(ext.GetCellsToRemove());
    if (ext.GetRemoveInternalShellsMode()) engine_->RemoveInternalShells();
  }
  const int status = engine_->Run();
  // The result is passed on only for status 0, while the mark below is set for any status.
  if (status == 0) ext.SetResult(engine_->GetResult());
  ext.MarkAsRun();
  return status;
}

int KyrRecomposeShells::RunPolyOperator() {
  KyrExtRecomposeShells& ext = RequireRecomposeExtension();
  // No result is set here, unlike in the exact run; the status is returned unchanged, even when it
  // is not 0.
  const int status = ext.RunGenericOperator();
  ext.MarkAsRun();
  return status;
}

KyrRecomposeShells* KyrCreateRecomposeShells(KyrGeoFactory* factory, const KyrTopData& data,
                                             KyrBody* body) {
  // A null body only skips the save; the operator is still made with it.
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("KyrCreateRecomposeShells", "", 0); dump && body)
    dump->Save(body, nullptr, "", 1);
  return new KyrRecomposeShells(factory, data, body);
}
