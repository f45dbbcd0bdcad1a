// The result of every run of the relimitation by a volume: a fresh journal that starts with the
// first run's items, a fresh result body filled by the builder of each part, then the journal
// correction, the face order and the completion of the result.

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrFaceOrder.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrTopData.h"
#include "KyrTopJournalTools.h"
#include "KyrTopRelimitByVolumeOrx.h"
#include "KyrVqBody.h"

namespace {

// Accepts null and passes it on, so the parts of the run can be converted without a test at each
// use.
KyrBody* PublicOf(KyrVqBody* body) {
  return body ? static_cast<KyrBody*>(body->GetInterface()) : nullptr;
}

}  // namespace

// Can be called once per run, since it first lets go of the previous run's result and journal. A
// missing factory or a result body that cannot be made ends in an internal error.
void KyrTopRelimitByVolumeOrx::BuildResultOfRun() {
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  // A result that nobody took is still this operator's to remove; one that was taken is left
  // alone, and just the pointer to it is dropped.
  if (_Result && !_ResultTaken) RemoveFromFactory(_Result);
  _Result = nullptr;
  _ResultTaken = false;

  KyrSoftwareConfiguration* configuration = Configuration();
  KyrTopData& data = GetTopData();
  if (_Journal) {
    if (IsSelfReportingActivated()) {
      // The journal service made the previous journal: a new one replaces it.
      KyrOrxJournalList* fresh = nullptr;
      // Cleared before the delete, so that the topological data does not point to a dead journal
      // while the new one is being made.
      data.SetJournal(nullptr);
      delete _Journal;
      CreateAndManageLifeCycleOfJournal(configuration, fresh);
      data.SetJournal(fresh);
      _Journal = fresh;
    } else {
      // The data may hold another journal than ours, and that one must stay in place; only a
      // pointer to the journal about to be deleted is cleared.
      if (data.GetJournal() == _Journal) data.SetJournal(nullptr);
      delete _Journal;
      _Journal = nullptr;
    }
  } else if (IsSelfReportingActivated()) {
    // First run with self-reporting: the journal already held by the data is adopted, not a new
    // one made.
    _Journal = data.GetJournal();
  }
  if (!IsSelfReportingActivated()) _Journal = new KyrOrxJournalList(configuration);
  // A duplicate goes in because _Journal is deleted at the next run, while the first run's journal
  // is needed again then.
  if (_FirstRunJournal) _Journal->InsertJournal(_FirstRunJournal->Duplicate());

  KyrBody* made = factory->CreateBody(1, "");
  _Result = made ? KyrOrxTopologyImpl::GetImplementVqBody(made) : nullptr;
  if (!_Result) KyrSubdBlockThrowInternalError();

  // The parts are independent tests, not alternatives: a run with both _Part3D and _PartWires
  // fills the same _Result from each in turn.
  if (_Part3D) BuildFromVolumesAndShells();
  if (_PartShells) BuildFromShells();
  if (_PartWires) BuildFromWires();
  if (_PartVertices) BuildFromVertices();

  // Without a configuration the level falls back to 0, and the version tests below are made with
  // that value.
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Completed_Journal") : 0;
  // A result made of wires or vertices alone skips this correction as well as the face order
  // below.
  if (level >= KyrOrxVersionLevel_RelimitByVolume_MigrateJournal && (_Part3D || _PartShells)) {
    if (!_Journal || !_Result || !_BodyToRelimit || !_SolidBody) KyrSubdBlockThrowInternalError();
    KyrTopJournalTools tools(_Journal, PublicOf(_Result), nullptr);
    tools.AddInputCopyBody(PublicOf(_BodyToRelimit));
    tools.AddInputNoCopyBody(PublicOf(_SolidBody));
    tools.CorrectOutputs(_JournalMode == 1, 1, 0, 0, 0, 1, 1, 0, 0);
  }
  if (level >= KyrOrxVersionLevel_RelByVol_FaceOrder && (_Part3D || _PartShells)) {
    KyrFaceOrder* order = new KyrFaceOrder(
        level < KyrOrxVersionLevel_FaceOrder_BestLevelForBooleans ? nullptr : configuration);
    try {
      if (_Part3D) order->AddInputBody(PublicOf(_Part3D));
      // The solid body is an input of the face order only if _Part3D has lumps: with 0 lumps and 2
      // shells it is left out, with 1 lump it comes between _Part3D and _PartShells.
      int lumps = 0, shells = 0, wires = 0, vertices = 0;
      if (_Part3D) _Part3D->CountDomainsPerType(lumps, shells, wires, vertices);
      if (lumps > 0) order->AddInputBody(PublicOf(_SolidBody));
      if (_PartShells) order->AddInputBody(PublicOf(_PartShells));
      order->SetJournal(_Journal);
      order->SetOutputBody(PublicOf(_Result));
      order->Run();
    } catch (KyrError& error) {
      // The order object is owned here, so it is deleted before the error leaves with this place
      // as its source.
      delete order;
      error.SetSource(__FILE__, __LINE__);
      throw;
    }
    delete order;
  }
  try {
    // The completion works on its own KyrTopData, built over the same configuration and the
    // journal of this run.
    KyrTopData completion(configuration, _Journal);
    _Result->Completed(1, kClassName, &completion);
  } catch (KyrError& error) {
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
}

void KyrTopRelimitByVolumeOrx::BuildFromVolumesAndShells() {
  KYR_NOT_YET_BUILT("KyrTopRelimitByVolumeOrx::BuildFromVolumesAndShells");
}

void KyrTopRelimitByVolumeOrx::AddKeptVolumes() {
  KYR_NOT_YET_BUILT("KyrTopRelimitByVolumeOrx::AddKeptVolumes");
}

void KyrTopRelimitByVolumeOrx::KeepOrRemoveSkin(KyrSubdIntersectionSkin*, int, KyrListPtrKyrCell&,
                                                KyrOrxHashTable*) {
  KYR_NOT_YET_BUILT("KyrTopRelimitByVolumeOrx::KeepOrRemoveSkin");
}

void KyrTopRelimitByVolumeOrx::BuildShellsFromKeptFaces(KyrListPtrKyrCell&, KyrVqBody*) {
  KYR_NOT_YET_BUILT("KyrTopRelimitByVolumeOrx::BuildShellsFromKeptFaces");
}
