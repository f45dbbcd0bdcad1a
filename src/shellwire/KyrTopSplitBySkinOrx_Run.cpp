// The run of the split of a body by a skin: the first run cuts the body to split by the skin
// through the boolean toolbox (CutBySkin) and keeps the cut body and its journal; every run marks
// the volumes of the cut body by the side of the skin they lie on (SelectVolumes), builds the
// result and the complementary body from the marks (SelectAndBuild) and post-treats the journal.

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "CellHashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrLump.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxContainer.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrShellIntersectionChecker.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSkin.h"
#include "KyrSubdVolume.h"
#include "KyrTolerance.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopConvertSubdErrorToIncompleteSplit.h"
#include "KyrTopData.h"
#include "KyrTopJournalTools.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTopSplitBySkinOrx.h"
#include "KyrTopVoBOperator.h"
#include "KyrTopologicalOperator.h"
#include "KyrVoBContactCheck.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqTopology.h"
#include "KyrVqVolume.h"

namespace {

constexpr const char* kOperatorName = "KyrTopSplitBySkinOrx";

KyrBody* ItfOf(KyrVqBody* body) {
  return body ? static_cast<KyrBody*>(body->GetInterface()) : nullptr;
}

void RemoveFromFactory(KyrOrxObject* object) {
  KyrOrxContainer* container = object ? object->GetContainer() : nullptr;
  if (container) container->Remove(object);
}

// A subdivision session of kind TRUE (copy flag 1) with a garbage collector of its own when the
// parameters hold none; Close ends both, whatever the road.
class StepSession {
 public:
  StepSession() {
    session_ = new KyrSubdSession(KyrSubdBooleanTrue, 1);
    if (!session_) KYR_THROW(KyrOrxNoMoreMemory());
    p_ = KyrSubdSession::GetParameters();
    if (p_ && !p_->_GarbageCollector) {
      own_ = new KyrSubdGarbageCollector();
      p_->_GarbageCollector = own_;
    }
  }
  ~StepSession() { Close(nullptr); }
  StepSession(const StepSession&) = delete;
  StepSession& operator=(const StepSession&) = delete;
  KyrSubdParameters* Parameters() const { return p_; }
  // Deletes what the step's own collector holds so far: the cut's multi-volumes still list the
  // skin's shells, which must outlive them.
  void FlushOwn() {
    if (own_) own_->Flush();
  }
  void Close(KyrError* error) {
    if (!session_) return;
    if (own_) {
      if (p_ && p_->_GarbageCollector == own_) p_->_GarbageCollector = nullptr;
      own_->Flush();
      delete own_;
      own_ = nullptr;
    }
    session_->SubdCleaner(error);
    delete session_;
    session_ = nullptr;
  }

 private:
  KyrSubdSession* session_ = nullptr;
  KyrSubdParameters* p_ = nullptr;
  KyrSubdGarbageCollector* own_ = nullptr;
};

// The shell domains of `body` (not those of its volumes), in order.
std::vector<KyrVqShell*> SurfacicShellsOf(KyrVqBody* body) {
  std::vector<KyrVqShell*> shells;
  for (int i = 1; i <= body->GetNbDomains(); ++i) {
    KyrVqDomain* domain = body->GetDomainImpl(i);
    if (KyrVqShell* shell = domain ? domain->CastToShell() : nullptr) shells.push_back(shell);
  }
  return shells;
}

// The volumes of the lumps of `body`, in order.
std::vector<KyrVqVolume*> VolumesOf(KyrVqBody* body) {
  std::vector<KyrVqVolume*> volumes;
  for (int i = 1; i <= body->GetNbDomains(); ++i) {
    KyrVqDomain* domain = body->GetDomainImpl(i);
    KyrVqLump* lump = domain ? domain->CastToLump() : nullptr;
    if (!lump) continue;
    for (int k = 1; k <= lump->GetNbCellUses(); ++k) {
      KyrVqCell* cell = lump->GetCellImpl(k);
      if (KyrVqVolume* volume = cell ? cell->CastToVolume() : nullptr) volumes.push_back(volume);
    }
  }
  return volumes;
}

// The live engine volume of `cell`, a volume (engine internal error otherwise).
KyrSubdVolume* LiveEngineVolume(KyrCell* cell) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  KyrVqVolume* volume = vq ? vq->CastToVolume() : nullptr;
  KyrSubdVolume* engine = volume ? volume->GetSubdVolume() : nullptr;
  if (!KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError();
  return engine;
}

// True when a lump of `body` keeps more than one of its volumes (mark 1). The volumes kept on
// one side of the skin meet only across faces of the body to split (the skin lies between the
// sides), and the trimmed build would fuse them there, losing the walls between them.
bool SomeLumpKeepsSeveralVolumes(KyrVqBody* body) {
  for (int i = 1; i <= body->GetNbDomains(); ++i) {
    KyrVqDomain* domain = body->GetDomainImpl(i);
    if (!domain) KyrSubdBlockThrowInternalError();
    int kept = 0;
    for (int k = 1; k <= domain->GetNbCellUses(); ++k) {
      if (LiveEngineVolume(domain->GetCell(k))->RetrieveSelection() == KyrSubdBooleanTrue &&
          ++kept > 1)
        return true;
    }
  }
  return false;
}

// Releases the engine data of `volume`: its composite volume and its shells' composite shells
// are dissolved, then its contents and those of its boundaries are cleaned.
void ReleaseEngineData(KyrVqVolume* volume) {
  KyrSubdVolume* engine = volume ? volume->GetSubdVolume() : nullptr;
  if (!KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError();
  if (KyrSubdGetFirstShellLinkedData(engine)) engine->DestroyComposites(KyrSubdBooleanFalse);
  KyrSubdCleanIsoAndLowerDimContents(volume);
}

// The signed distance to the plane through `origin` with the normal `normal` of the first point
// inside a face of the shells of `volume`, taken face by face, that lies off the plane by
// `epsilon` at least; 0 when every face's point lies in the plane.
double DistanceOffThePlane(KyrSubdVolume* volume, const KyrMathPoint& origin,
                           const KyrMathVector& normal, double epsilon) {
  KyrVqVolume* model = volume->GetVqVolume();
  KyrVqLocatedDomains* domains = model ? model->GetDomains() : nullptr;
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    domains->Access(i, domain);
    KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
    if (!shell) continue;
    for (int start = 0; start < shell->GetNbFaces(); ++start) {
      KyrMathPoint point;
      if (shell->EvaluateXYZPointInsideShellFaces(point, start) != KyrSubdBooleanTrue) continue;
      const double d = normal.Dot(point - origin);
      if (std::fabs(d) >= epsilon) return d;
    }
  }
  return 0.0;
}

}  // namespace

int KyrTopSplitBySkinOrx::Level() {
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  return configuration ? configuration->GetOrxLevel("OneShot") : 0;
}

int KyrTopSplitBySkinOrx::RunOperator() {
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  if (!factory || !configuration) KyrSubdBlockThrowInternalError();
  const int level = Level();
  if (level >= KyrOrxVersionLevel_SplitBySkin_MonoRun && runCount_ != 0)
    KyrSubdBlockThrowInternalError();
  try {
    if (runCount_ == 0) CutBySkin();
    SelectAndBuild();
  } catch (KyrError& error) {
    KyrError* converted = KyrTopConvertSubdErrorToIncompleteSplit(factory, &error);
    if (converted == &error) {
      error.SetSource(__FILE__, __LINE__);
      throw;
    }
    KyrTopOpInError visible(*static_cast<KyrTopOpInError*>(converted));
    delete converted;
    visible.SetSource(__FILE__, __LINE__);
    throw visible;
  }

  if (resultJournal_ && result_) {
    KyrBody* result = ItfOf(result_);
    if (journalCorrection_) {
      resultJournal_->Tass();
      if (level < KyrOrxVersionLevel_SplitBySkin_NewJournalTreatment) {
        KyrListPtrKyrIOrxObject deleted;
        for (int i = 0; i < skinFreeEdges_.GetCount(); ++i) {
          KyrSubdEdgeCurve* curve = skinFreeEdges_[i];
          KyrVqCell* edge = curve ? curve->GetClass() : nullptr;
          if (!edge) KyrSubdBlockThrowInternalError();
          KyrIOrxObject* itf = edge->GetInterface();
          if (!itf) KyrSubdBlockThrowInternalError();
          deleted.Append(itf);
        }
        resultJournal_->ReportDeletion(deleted);
        KyrTopData recovery(configuration, resultJournal_);
        KyrTopBooleanOperator::RattrapJournal(&recovery, result, ItfOf(skin_), 0);
      } else {
        KyrTopJournalTools tools(resultJournal_, result, nullptr);
        tools.AddInputCopyBody(ItfOf(body_));
        tools.AddInputNoCopyBody(ItfOf(skin_));
        tools.CorrectOutputs(0, 1, 0, 1, 0, 1, 1, 0, 0);
      }
    }
    if (checkJournal_) {
      resultJournal_->Dump(KyrOrxOutput::GetOut());
      KyrTopCheckJournal checker(resultJournal_, result);
      KyrTopCheckJournal::SetThrowOnError(2);
      try {
        checker.AddInputBody(ItfOf(body_), KyrTopCheckJournalType(33));
        checker.AddInputBody(ItfOf(skin_), KyrTopCheckJournalType(32));
        checker.Check();
      } catch (...) {
        KyrTopCheckJournal::UnsetThrowOnError();
        throw;
      }
      KyrTopCheckJournal::UnsetThrowOnError();
    }
  }
  ++runCount_;
  return 0;
}

namespace {

constexpr const char* kImpossibleSplit = "TopObInBoolImpossibleSplit_ERR_4516";

// Where the shells of `skin` cross each other: the intersection topology built by a shell
// intersection checker of the domains of `skin`, given out to the caller; null when they do not
// cross or the check fails (its error flushed).
KyrBody* CrossingOfSkinShells(KyrTopOperator& op, KyrVqBody* skin) {
  KyrTopData data;
  op.GetTopData(data);
  KyrBody* skinItf = skin ? static_cast<KyrBody*>(skin->GetInterface()) : nullptr;
  KyrShellIntersectionChecker* checker =
      skinItf ? KyrCreateShellIntersectionChecker(op.GetFactory(), &data, skinItf) : nullptr;
  if (!checker) return nullptr;
  KyrBody* crossing = nullptr;
  try {
    checker->SetCheckOnlyDomainsIntersection();
    checker->SetTopologicalResultMode(1);
    checker->Run();
    if (checker->GetLogicalResult() == 1) crossing = checker->GetResult();
  } catch (KyrError& failed) {
    // The cut's own error is the one to report when the check cannot tell.
    if (KyrTopObjInternalError::IsNotYetBuilt(failed)) {
      checker->Release();
      throw;
    }
    failed.Flush();
  }
  checker->Release();
  return crossing;
}

// Takes out of the factory the bodies that the diagnoses of `error` are located on (and their
// context bodies), which the engine made only to show that error (a copy of the face it failed on): the error is about to
// be dropped for another one, and nobody else can reach them. The operands are left where they
// are whatever the error says.
void RemoveBodiesShownBy(const KyrError& error, KyrBody* operand, KyrBody* skin) {
  const auto* failed = dynamic_cast<const KyrTopOpInError*>(&error);
  if (!failed) return;
  std::vector<KyrBody*> shown;
  const KyrListPtrKyrOrxDiagnosis& diagnoses = failed->GetDiagnosisList();
  for (int i = 1; i <= diagnoses.Size(); ++i) {
    if (!diagnoses[i]) continue;
    KyrListPtrKyrBody locations, inputs, contexts;
    diagnoses[i]->GetLocationWithInputBodies(locations, inputs, contexts);
    locations.Append(contexts);
    for (int k = 1; k <= locations.Size(); ++k) {
      KyrBody* body = locations[k];
      if (body && body != operand && body != skin &&
          std::find(shown.begin(), shown.end(), body) == shown.end())
        shown.push_back(body);
    }
  }
  for (KyrBody* body : shown) {
    KyrOrxObject* object = body->GetBoundImplementation();
    KyrOrxContainer* container = object ? object->GetContainer() : nullptr;
    if (container && !object->IsBeingRemoved()) container->Remove(object);
  }
}

}  // namespace

void KyrTopSplitBySkinOrx::CutBySkin() {
  if (!skin_ || !body_) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = GetFactory();
  const std::vector<KyrVqShell*> shells = SurfacicShellsOf(skin_);
  StepSession session;
  KyrTopData data;
  GetTopData(data);
  KyrListPtrKyrCell scratch1;
  KyrListPtrKyrCell scratch2;
  try {
    KyrSubdParameters* p = session.Parameters();
    if (!p) KyrSubdBlockThrowInternalError();
    KyrSoftwareConfiguration* configuration = data.GetSoftwareConfiguration();
    delete cutJournal_;
    cutJournal_ = new KyrOrxJournalList(configuration);
    data.SetJournal(cutJournal_);
    p->SetConfiguration(configuration);
    p->_Journal = cutJournal_;
    skin_->EnsureInverseCache(skin_, kOperatorName, 0);

    for (KyrVqShell* shell : shells) {
      if (!shell) KyrSubdBlockThrowInternalError();
      auto* skin = new KyrSubdSkin();
      skin->SetShell(shell, 1);
      skins_.Add(skin);
      shell->RetrieveFreeEdges(&skinFreeEdges_);
    }

    KyrBody* cut = nullptr;
    {
      KyrTopologicalOperator toolbox(factory, &data, nullptr, nullptr);
      const int vobLevel =
          configuration ? configuration->GetOrxLevel("Orx_Versionning_WarningMode_UseVoB") : 0;
      if (vobLevel >= KyrOrxVersionLevel_WarningMode_UseVoB && GetWarningMode() == 701)
        CreateVoBForBooleanOperator(GetTopExtensible(true), &toolbox, true);
      if (contactCheck_) toolbox.SetVoBContactCheck(contactCheck_);
      cut = toolbox.CutBodies(ItfOf(skin_), ItfOf(body_), scratch1, volumesToSelect_, scratch2);
      if (KyrVoBContactCheck* check = toolbox.GetVoBContactCheck()) CleanVoBContactCells(check);
    }
    cutBody_ = cut ? KyrOrxTopologyImpl::GetImplementVqBody(cut) : nullptr;
    if (!cutBody_) KyrSubdBlockThrowInternalError();

    for (int i = 0; i < skins_.GetCount(); ++i) {
      auto* skin = dynamic_cast<KyrSubdSkin*>(skins_[i]);
      KyrVqShell* shell = skin ? skin->GetShell() : nullptr;
      if (!shell) KyrSubdBlockThrowInternalError();
      KyrSubdArrayOccurenceP plus(4);
      KyrSubdArrayOccurenceP minus(4);
      shell->IdentifyAdjacentFederators(plus, minus);
      for (int k = 0; k < plus.GetCount(); ++k) overVolumes_.FindOrAdd(plus[k]);
      for (int k = 0; k < minus.GetCount(); ++k) underVolumes_.FindOrAdd(minus[k]);
    }
    session.FlushOwn();
    ReleaseSkins();

    if (Level() < KyrOrxVersionLevel_SplitBySkin_MonoRun) {
      ReleaseVolumeData(cutBody_, 1);
      cutBody_->Completed(1, kOperatorName, &data);
    } else {
      cutJournal_->Tass();
    }

    for (KyrVqVolume* volume : VolumesOf(body_)) {
      KyrCell* itf = static_cast<KyrCell*>(volume->GetInterface());
      if (itf && volumesToSelect_.Locate(itf)) uncutVolumes_.Append(itf);
    }
    session.Close(nullptr);
  } catch (KyrError& error) {
    std::exception_ptr kept = std::current_exception();
    try {
      session.FlushOwn();
    } catch (KyrError& cleanup) {
      cleanup.Flush();
    }
    ReleaseSkins();
    KyrSubdBooleanCleaner(body_, skin_, 1, this, nullptr, 1);
    // A cut of a skin whose shells cross each other cannot succeed: the error says so and
    // shows where they cross.
    KyrBody* crossing = shells.size() > 1 ? CrossingOfSkinShells(*this, skin_) : nullptr;
    session.Close(&error);
    scratch1.RemoveAll();
    scratch2.RemoveAll();
    if (crossing) {
      KyrTopOpInError impossible(kImpossibleSplit, "KyrTopologicalObjects");
      auto* diagnosis = new KyrOrxDiagnosis(kImpossibleSplit, "KyrTopologicalObjects");
      diagnosis->AddLocation(crossing, nullptr);
      impossible.AddDiagnosis(diagnosis);  // the error takes the maker's reference
      impossible.SetSource(__FILE__, __LINE__);
      RemoveBodiesShownBy(error, ItfOf(body_), ItfOf(skin_));
      error.Flush();
      throw impossible;
    }
    error.SetSource(__FILE__, __LINE__);
    std::rethrow_exception(kept);
  }
}

bool KyrTopSplitBySkinOrx::KeepByPlane(KyrSubdVolume* volume, double epsilon) {
  if (!skin_) KyrSubdBlockThrowInternalError();
  const std::vector<KyrVqShell*> shells = SurfacicShellsOf(skin_);
  if (shells.size() != 1 || static_cast<int>(shells.size()) != skin_->GetNbDomains())
    KyrSubdBlockThrowInternalError();
  KyrVqShell* shell = shells[0];
  if (shell->GetNbFaces() != 1) KyrSubdBlockThrowInternalError();
  short orientation = 0;
  KyrVqCell* cell = shell->GetCellImpl(1, &orientation);
  KyrVqFace* face = cell ? cell->CastToFace() : nullptr;
  if (!face || (orientation != 1 && orientation != -1)) KyrSubdBlockThrowInternalError();
  if (!KyrSubdOccurence::IsLive(GetOccurence(face))) KyrSubdBlockThrowInternalError();
  auto* plane = dynamic_cast<KyrPlane*>(face->GetSurface());
  if (!plane) KyrSubdBlockThrowInternalError();
  const KyrMathPoint origin = plane->GetOrigin();
  KyrMathVector normal = plane->GetNormal();
  if (orientation == -1) normal = normal * -1.0;

  KyrMathPoint point;
  volume->PositionPointOnFirstFace(point);
  double d = normal.Dot(point - origin);
  if (std::fabs(d) < epsilon) {
    if (volume->EvaluateXYZPointInsideShells(point) != KyrSubdBooleanTrue)
      KyrSubdBlockThrowInternalError();
    d = normal.Dot(point - origin);
    // The point inside the shells lies in the first face that gives one, which is the face
    // lying in the plane when that face comes first: a volume the skin does not touch lies on
    // one side of the plane, which a point inside one of its other faces shows.
    if (std::fabs(d) < epsilon) d = DistanceOffThePlane(volume, origin, normal, epsilon);
  }
  return (d > 0 && selectionSide_ == kOverSkin) || (d < 0 && selectionSide_ == kUnderSkin);
}

void KyrTopSplitBySkinOrx::SelectVolumes() {
  volumesRemoved_ = false;
  if ((selectionSide_ & ~3) != 0 || selectionSide_ == kNoSide) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = GetFactory();
  const KyrTolerance tolerance = factory ? factory->GetTolerance() : KyrTolerance();
  const double epsilon = tolerance.GetEpsgForLengthTest();
  const bool both = selectionSide_ == kBothSides;

  for (int i = 1; i <= volumesToSelect_.Size(); ++i) {
    KyrSubdVolume* volume = LiveEngineVolume(volumesToSelect_[i]);
    volume->SetSelection(KyrSubdBooleanUnset);
    const bool over = overVolumes_.Find(volume) >= 0;
    const bool under = underVolumes_.Find(volume) >= 0;
    bool keep = false;
    if (over && under) {
      KyrSubdBlockThrowInternalError();
    } else if (over) {
      keep = selectionSide_ == kOverSkin || both;
    } else if (under) {
      keep = selectionSide_ == kUnderSkin || both;
    } else if (selectionMode_ == kKeep) {
      keep = true;
    } else if (selectionMode_ == kRemove) {
      keep = false;
    } else if (selectionMode_ == kPositionVsPlane) {
      keep = both || KeepByPlane(volume, epsilon);
    } else {
      KyrSubdBlockThrowInternalError();
    }
    if (keep) {
      volume->SetSelection(KyrSubdBooleanTrue);
    } else {
      volume->SetSelection(KyrSubdBooleanFalse);
      volumesRemoved_ = true;
    }
  }
}

void KyrTopSplitBySkinOrx::SelectAndBuild() {
  KyrGeoFactory* factory = GetFactory();
  const int level = Level();
  StepSession session;
  KyrTopData data;
  GetTopData(data);
  KyrSoftwareConfiguration* configuration = data.GetSoftwareConfiguration();

  if (result_ && !resultTaken_) RemoveFromFactory(result_);
  result_ = nullptr;
  resultTaken_ = false;
  delete resultJournal_;
  resultJournal_ = nullptr;
  journalHandedOver_ = false;
  complementary_ = nullptr;
  resultJournal_ = new KyrOrxJournalList(configuration);

  try {
    if (level >= KyrOrxVersionLevel_SplitBySkin_MonoRun && skinKind_ != kBodySkin) {
      const std::vector<KyrVqShell*> shells =
          skin_ ? SurfacicShellsOf(skin_) : std::vector<KyrVqShell*>();
      if (shells.size() != 1 || shells[0]->GetNbFaces() != 1) KyrSubdBlockThrowInternalError();
      resultJournal_->ReportCreation(KyrListPtrKyrIOrxObject(),
                                     shells[0]->GetFaceImpl(1)->GetInterface());
    }
    if (cutJournal_) resultJournal_->InsertJournal(cutJournal_->Duplicate());
    SelectVolumes();
    data.SetJournal(resultJournal_);
    KyrTopologicalOperator toolbox(factory, &data, nullptr, nullptr);
    if (level >= KyrOrxVersionLevel_WarningMode_UseVoB && GetWarningMode() == 701) {
      KyrExtTopOperator* extension = GetTopExtensible(false);
      auto* vob =
          extension ? dynamic_cast<KyrTopVoBOperatorProItf*>(extension->GetVoBOperator()) : nullptr;
      if (vob) toolbox.SetVoBContactCheck(vob->GetVoBContactCheck());
    }

    if (level < KyrOrxVersionLevel_SplitBySkin_MonoRun) {
      KyrListPtrKyrCell none1, none2, out1, out2, out3;
      KyrBody* copy =
          toolbox.Duplicate(ItfOf(cutBody_), 1, volumesToSelect_, none1, none2, out1, out2, out3);
      result_ = copy ? KyrOrxTopologyImpl::GetImplementVqBody(copy) : nullptr;
      if (!result_) KyrSubdBlockThrowInternalError();
    } else {
      result_ = cutBody_;
      cutBody_ = nullptr;
    }

    // Both sides, or one side whose kept volumes would be fused across the walls between them:
    // the removed volumes leave and the kept ones are regrouped into lumps as they are.
    if (selectionSide_ == kBothSides ||
        (!createComplementary_ && SomeLumpKeepsSeveralVolumes(result_))) {
      if (createComplementary_) KyrSubdBlockThrowInternalError();
      std::vector<std::pair<KyrVqDomain*, KyrCell*>> removed;
      KyrCellHashTable gathered(16);
      std::vector<KyrVqDomain*> domains;
      for (int i = 1; i <= result_->GetNbDomains(); ++i) {
        KyrVqDomain* domain = result_->GetDomainImpl(i);
        if (!domain) KyrSubdBlockThrowInternalError();
        domains.push_back(domain);
        for (int k = 1; k <= domain->GetNbCellUses(); ++k) {
          KyrCell* cell = domain->GetCell(k);
          KyrSubdVolume* volume = LiveEngineVolume(cell);
          if (volume->RetrieveSelection() != KyrSubdBooleanTrue) {
            removed.emplace_back(domain, cell);
            KyrListPtrKyrCell below;
            KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
            KyrCellHashTable* all = vq ? vq->GetAllCells(-1) : nullptr;
            if (all) {
              for (int j = 0; j < all->Size(); ++j) gathered.Insert(all->Get(j));
              delete all;
            }
            gathered.Insert(cell);
          }
        }
      }
      for (KyrVqDomain* domain : domains) {
        for (int k = 1; k <= domain->GetNbCellUses(); ++k) {
          KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(domain->GetCell(k));
          ReleaseEngineData(cell ? cell->CastToVolume() : nullptr);
        }
      }
      for (const auto& entry : removed) entry.first->RemoveCell(entry.second, 0);
      for (KyrVqDomain* domain : domains) {
        if (domain->GetNbCellUses() == 0)
          result_->RemoveDomain(static_cast<KyrDomain*>(domain->GetInterface()), 1);
      }
      CellHashTableAssocList* cells = CellHashTableAssocList::CreateFromTopology(
          ItfOf(result_), false, false, true, true, false);
      if (!cells) KyrSubdBlockThrowInternalError();
      try {
        RecomposeLumps(result_, *cells);
        if (resultJournal_) {
          KyrListPtrKyrIOrxObject deleted;
          for (int j = 0; j < gathered.Size(); ++j) {
            KyrCell* cell = gathered.Get(j);
            if (cell && !cells->IsInside(cell)) deleted.Append(cell);
          }
          if (deleted.Size() > 0) resultJournal_->ReportDeletion(deleted);
        }
      } catch (...) {
        delete cells;
        throw;
      }
      delete cells;
    } else if (!createComplementary_) {
      toolbox.BuildTrimmedBody(ItfOf(result_), 0);
    } else {
      KyrBody* second = nullptr;
      KyrSubdBooleanOperators::FillBodiesBySide(factory, result_, &second);
      complementary_ = second;
    }
  } catch (KyrError& error) {
    std::exception_ptr kept = std::current_exception();
    session.Close(&error);
    // A failed build gives no result: the half-built body leaves the factory, and first gives
    // back the cut's composites it may still carry (nothing else would reach them once the body
    // is out of the factory).
    if (result_ && !resultTaken_) {
      try {
        ReleaseVolumeData(result_, -1);
      } catch (KyrError& nested) {
        nested.Flush();
      }
      RemoveFromFactory(result_);
    }
    result_ = nullptr;
    complementary_ = nullptr;
    error.SetSource(__FILE__, __LINE__);
    std::rethrow_exception(kept);
  }
  session.Close(nullptr);

  if (result_ && result_->GetNbDomains() == 0) {
    RemoveFromFactory(result_);
    result_ = nullptr;
  }
  if (result_) result_->CompletedFreeze(this);
}

void KyrTopSplitBySkinOrx::RecomposeLumps(KyrVqBody* body, CellHashTableAssocList& cells) {
  if (!body) KyrSubdBlockThrowInternalError();
  std::vector<KyrVqLump*> oldLumps;
  for (int i = 1; i <= body->GetNbDomains(); ++i) {
    KyrVqDomain* domain = body->GetDomainImpl(i);
    if (KyrVqLump* lump = domain ? domain->CastToLump() : nullptr) oldLumps.push_back(lump);
  }
  const std::vector<KyrVqVolume*> volumes = VolumesOf(body);
  KyrAdaptiveHashTable placed;
  std::vector<KyrVqLump*> newLumps;
  for (KyrVqVolume* start : volumes) {
    KyrCell* first = static_cast<KyrCell*>(start->GetInterface());
    if (placed.Locate(first)) continue;
    placed.Insert(first);
    std::vector<KyrCell*> group = {first};
    for (std::size_t g = 0; g < group.size(); ++g) {
      KyrAdaptiveHashTable adjacent;
      cells.GetAdjacentCellsOfSameDimension(group[g], adjacent);
      for (int k = 0; k < adjacent.Size(); ++k) {
        auto* next = static_cast<KyrCell*>(adjacent.Get(k));
        if (!next || placed.Locate(next)) continue;
        placed.Insert(next);
        group.push_back(next);
      }
    }
    KyrVqLump* lump = body->CreateLumpInContainer();
    if (!lump) KyrSubdBlockThrowInternalError();
    for (KyrCell* cell : group) lump->AddCellImpl(KyrOrxTopologyImpl::GetImplementVqCell(cell), 1);
    newLumps.push_back(lump);
  }
  for (KyrVqLump* lump : newLumps)
    body->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
  // The old lumps let go of their volumes, which the new lumps hold, before they leave.
  for (KyrVqLump* lump : oldLumps) {
    while (lump->GetNbCellUses() > 0) lump->RemoveCellImpl(lump->GetCellImpl(1), 0);
    body->RemoveDomain(static_cast<KyrDomain*>(lump->GetInterface()), 1);
  }
}

void KyrTopSplitBySkinOrx::ReleaseVolumeData(KyrVqBody* body, int mode) {
  if (!body) return;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    for (KyrVqVolume* volume : VolumesOf(body)) {
      KyrSubdVolume* engine = volume->GetSubdVolume();
      if (!KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError();
      if (mode == 1) {
        // The scars that the intersection skins left on the volume's first shell.
        KyrVqLocatedDomains* domains = engine->GetDomains();
        KyrVqDomain* first = domains && domains->Size() > 0 ? domains->FirstShellFound() : nullptr;
        KyrVqShell* shell = first ? first->CastToShell() : nullptr;
        KyrSubdCompositeShell* composite = shell ? shell->GetComposite() : nullptr;
        if (!composite) KyrSubdBlockThrowInternalError();
        composite->CleanSkinScars(1);
      } else {
        ReleaseEngineData(volume);
      }
    }
  });
}
