/*
 * Drives the construction of a boolean's result body and gathers the intersection skins it starts
 * from. The run checks its inputs, collects the skins of both operands, picks one of two
 * construction roads from what was collected, then goes through common end stages that differ only
 * in the simplification. Collection descends from multi-volume to volume to shell to skin, and the
 * current multi-volume, volume and shell are kept in members while it does, so the innermost step
 * can record where a skin came from. These methods therefore have to be called in their nesting
 * order. Failures leave through the internal error and not through the return value.
 */
#include "KyrSubdBodyBuilder.h"

#include <cstdlib>

#include "KyrOrxOutput.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBodyBuilderOwed.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBooleanPipeline.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTouchingPoints.h"
#include "KyrSubdVolume.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"

KyrSubdBodyBuilder::KyrSubdBodyBuilder(KyrGeoFactory* factory, KyrOrxJournalList* journal,
                                       KyrVqBody* resultBody, KyrSubdMultiVolume* first,
                                       KyrSubdMultiVolume* second, const KyrListPtrKyrBody& bodies,
                                       int operationCode, KyrTopologicalOperator* topOperator)
    : first_(first),
      second_(second),
      operationCode_(operationCode),
      resultBody_(resultBody),
      factory_(factory),
      journal_(journal),
      operator_(topOperator) {
  // Null bodies are dropped here, and Run later asks for exactly two: a list of A, null, B passes
  // that test, a list of A, null does not.
  for (int i = 1; i <= bodies.Size(); ++i)
    if (bodies[i]) bodies_.Append(bodies[i]);
}

KyrSubdBodyBuilder::~KyrSubdBodyBuilder() {
  // This body runs before the registry base's destructor, so the lists have let go of their
  // elements by the time the base deletes them.
  volumeSkinGroups_.RemoveAll();
  shellSkinGroups_.RemoveAll();
  skinTribes_.RemoveAll();
  bodies_.RemoveAll();
  currentVolume_ = nullptr;
  currentMultiVolume_ = nullptr;
  currentShell_ = nullptr;
  first_ = second_ = nullptr;
  resultBody_ = nullptr;
  factory_ = nullptr;
  journal_ = nullptr;
  operator_ = nullptr;
  firstVolumeCount_ = secondVolumeCount_ = 0;
}

bool KyrSubdBodyBuilder::TracesOn() {
  static KyrReadOnce<bool> tracesOnce;
  // Only the presence of the variable counts, so setting it to 0 turns the traces on as well. A
  // change made after the first call is not seen.
  return tracesOnce.Get([] { return std::getenv("Traces_BodyBuilding") != nullptr; });
}

namespace {

// The level from which every pure volumic boolean goes through the 3D disconnection: the
// override of "DynSolidBoolean_AlwaysUseDisco3D", else never.
int AlwaysUseDisco3DLevel() {
  static KyrReadOnce<int> levelOnce;
  return levelOnce.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("DynSolidBoolean_AlwaysUseDisco3D");
    // An answer of -2 is taken as no override. The 32000 used then lets the test in Run pass only
    // for a configuration level of 32000 or more; an override of 10 would let level 12 pass and
    // level 9 fail.
    return forced != -2 ? forced : 32000;
  });
}

// Calls `visit` for each shell the multi-volume collects: the shell domains of its volumes (with
// the volume), then its free shells (without). A null volume or free shell raises 0x2000d.
template <typename Visit>
void ForEachCollectedShell(KyrSubdMultiVolume* multiVolume, Visit&& visit) {
  KyrSubdArrayVolumeP& volumes = multiVolume->GetVolumes();
  for (int i = 0; i < volumes.GetCount(); ++i) {
    KyrSubdVolume* volume = volumes[i];
    if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqLocatedDomains* domains = volume->GetDomains();
    // A volume without domains contributes no shell, and null domains or domains of another kind
    // are passed over; only null volumes and null free shells raise.
    const int count = domains ? domains->Size() : 0;
    for (int j = 0; j < count; ++j) {
      KyrVqDomain* domain = (*domains)[j];
      if (KyrVqShell* shell = domain ? domain->CastToShell() : nullptr) visit(volume, shell);
    }
  }
  KyrSubdArrayVqShellP& shells = multiVolume->GetShells();
  for (int i = 0; i < shells.GetCount(); ++i) {
    if (!shells[i]) KyrSubdBlockThrowInternalError(0x2000d);
    // The cast gives the null the same type as in the first loop, so a visitor that deduces its
    // parameter types sees one signature.
    visit(static_cast<KyrSubdVolume*>(nullptr), shells[i]);
  }
}

}  // namespace

// Collects the skins, chooses the road (the 3D disconnection for a skin shared more than once
// without volumic simplification, or for pure volumic operands from the level that asks for
// it; never with a fast-run context), builds, journals, cleans, simplifies and finishes.
int KyrSubdBodyBuilder::Run() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdContextForFastRunExt* context = parameters->_ContextForFastRun;
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  // Checked before any collection, so a bad call raises while the registry and the skin array are
  // still untouched by this run.
  if (!configuration || !factory_ || !resultBody_ || !first_ || !second_ || !operator_ ||
      operationCode_ < 0 || operationCode_ > 3 || bodies_.Size() != 2)
    KyrSubdBlockThrowInternalError(0x2000d);
  const int alwaysLevel = configuration->GetOrxLevel("DynSolidBoolean_AlwaysUseDisco3D");

  // Must come before the choice of road, which reads the sharings of the collected skins.
  CollectSkins();

  useDisco3D_ = 0;
  // With a fast-run context, or with volumic simplification asked for, the sharings are not looked
  // at. Otherwise one skin with two sharings is enough, and the loop stops there.
  if (!context && operator_->GetVolumicSimplification() == 0) {
    for (int i = 0; i < skins_.GetCount() && !useDisco3D_; ++i) {
      if (!skins_[i]) KyrSubdBlockThrowInternalError(0x2000d);
      if (skins_[i]->GetSharings().GetCount() > 1) useDisco3D_ = 1;
    }
  }
  // Second chance for the disconnection road: volumic simplification does not block this one, but
  // both operands must be pure volumic.
  if (!useDisco3D_ && !context && first_->IsPureVolumic() == KyrSubdBooleanTrue &&
      second_->IsPureVolumic() == KyrSubdBooleanTrue && alwaysLevel >= AlwaysUseDisco3DLevel())
    useDisco3D_ = 1;

  if (!useDisco3D_) {
    BuildSkinGroups();
    BuildSkinTribes();
    BuildCells();
    RepairScarEdgeCurves();
  } else {
    BuildWithDisco3D();
  }
  KyrSubdDropTouchingPointsOfRemovedCells(resultBody_);
  // The removed skins are reported while the working multi-volumes still exist; the next call
  // destroys their composites and model objects, which the report could then no longer consult.
  JournalRemovedSkins();
  CleanMultiVolumes();
  KyrSubdCallPipelineHook(7);
  // The same flag that chose the road chooses the simplification, so it must not change in
  // between.
  if (!useDisco3D_)
    SimplifyAfterSkinGroups();
  else
    SimplifyAfterDisco3D();
  Finish();
  return 0;
}

int KyrSubdBodyBuilder::CountSkins() {
  int count = 0;
  for (KyrSubdMultiVolume* multiVolume : {first_, second_}) {
    // More lenient than the collection: an operand that is not live or a shell without composite
    // counts for nothing here, whereas AddShell raises for the missing composite. The count only
    // sizes the table.
    if (!KyrSubdOccurence::IsLive(multiVolume)) continue;
    ForEachCollectedShell(multiVolume, [&](KyrSubdVolume*, KyrVqShell* shell) {
      KyrSubdCompositeShell* composite = shell->GetComposite();
      if (!composite) return;
      KyrSubdArrayComponentShellP& components = composite->GetComponents();
      for (int k = 0; k < components.GetCount(); ++k) {
        if (!components[k]) KyrSubdBlockThrowInternalError(0x2000d);
        // Components are counted, not distinct skins, so a skin reached through two shells adds 2.
        if (KyrSubdOccurence::IsLive(components[k]->GetSkin())) ++count;
      }
    });
  }
  return count;
}

// The table is created before the first skin is added and sized from the count: 5 live skins ask
// for 5 * 3 / 2 = 7 records, the half being cut off. The first operand's skins come first in the
// array, and the dump waits until both are in.
void KyrSubdBodyBuilder::CollectSkins() {
  if (!first_ || !second_) KyrSubdBlockThrowInternalError(0x2000d);
  // Room for half as many records again as there are skins.
  CreateTable(CountSkins() * 3 / 2);
  AddMultiVolume(first_);
  AddMultiVolume(second_);
  if (TracesOn()) DumpSkinDatas(KyrOrxOutput::GetOut());
}

void KyrSubdBodyBuilder::AddMultiVolume(KyrSubdMultiVolume* multiVolume) {
  if (!multiVolume) KyrSubdBlockThrowInternalError(0x2000d);
  if (multiVolume->GetWires().GetCount() > 0 || multiVolume->GetVertices().GetCount() > 0)
    KyrSubdBlockThrowInternalError(0x2000d);
  // AddShell and AddSkin read this member instead of taking a parameter; AddSkin derives the
  // operand's side from it.
  currentMultiVolume_ = multiVolume;
  KyrSubdArrayVolumeP& volumes = multiVolume->GetVolumes();
  for (int i = 0; i < volumes.GetCount(); ++i) {
    KyrSubdVolume* volume = volumes[i];
    if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
    // Two separate tests, not an else: if both operands were the same multi-volume, each volume
    // would count for both.
    if (multiVolume == first_) ++firstVolumeCount_;
    if (multiVolume == second_) ++secondVolumeCount_;
    currentVolume_ = volume;
    if (!volume->GetVqVolume()) KyrSubdBlockThrowInternalError(0x2000d);
    // The entry is asked for before the shells are walked, so a volume without any shell gets one
    // too.
    GetOrCreateVolumeEntry(volume->GetVqVolume());
    KyrVqLocatedDomains* domains = volume->GetDomains();
    const int count = domains ? domains->Size() : 0;
    for (int j = 0; j < count; ++j) {
      KyrVqDomain* domain = (*domains)[j];
      if (KyrVqShell* shell = domain ? domain->CastToShell() : nullptr) AddShell(shell);
    }
  }
  // Reset before the free shells, so that their skins are recorded with a null volume and not with
  // the last volume visited.
  currentVolume_ = nullptr;
  KyrSubdArrayVqShellP& shells = multiVolume->GetShells();
  for (int i = 0; i < shells.GetCount(); ++i) {
    if (!shells[i]) KyrSubdBlockThrowInternalError(0x2000d);
    AddShell(shells[i]);
  }
  // Back to null, so a later AddShell or AddSkin outside a collection raises instead of using a
  // stale operand.
  currentMultiVolume_ = nullptr;
}

void KyrSubdBodyBuilder::AddShell(KyrVqShell* shell) {
  if (!shell || !currentMultiVolume_) KyrSubdBlockThrowInternalError(0x2000d);
  currentShell_ = shell;
  KyrSubdCompositeShell* composite = shell->GetComposite();
  if (!composite) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayComponentShellP& components = composite->GetComponents();
  for (int k = 0; k < components.GetCount(); ++k) {
    KyrSubdComponentShell* component = components[k];
    // Only a null skin raises; liveness, which CountSkins tests, is not looked at here.
    if (!component || !component->GetSkin()) KyrSubdBlockThrowInternalError(0x2000d);
    AddSkin(component->GetSkin());
  }
  currentShell_ = nullptr;
}

void KyrSubdBodyBuilder::AddSkin(KyrSubdIntersectionSkin* skin) {
  if (!skin || !currentShell_ || !currentMultiVolume_) KyrSubdBlockThrowInternalError(0x2000d);
  // The side is 1 for the first operand and -1 for the second. A skin in a free shell of the
  // second operand is thus recorded with -1, that shell and a null volume.
  int side = 0;
  if (currentMultiVolume_ == first_)
    side = 1;
  else if (currentMultiVolume_ == second_)
    side = -1;
  else
    KyrSubdBlockThrowInternalError(0x2000d);
  // The inter-skin data is fetched or made before the origin is set, as SetOrigin writes into it.
  // A skin met again through another shell comes through here again, with that shell as the
  // current one.
  KyrSubdInterSkin* data = GetOrCreateInterSkin(skin);
  if (!data) KyrSubdBlockThrowInternalError(0x2000d);
  skins_.Add(skin);
  KyrSubdBodyBuilderOwed::SetOrigin(data, side, currentShell_, currentVolume_);
}
