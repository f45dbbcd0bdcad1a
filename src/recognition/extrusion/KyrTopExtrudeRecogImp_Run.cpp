/*
 * Runs the recognition as a fixed series of timed phases that pass their work on through one
 * container of faces, propagators and skins. Options are checked first, then the faces of the
 * shell are loaded and classified, propagators turn them into skins, and later phases compute
 * borders, split skins at bifurcations, add draft-plane and local extrusions and validate. The
 * extrusion table is built last, from the skins that remain. Each phase reads what the earlier
 * ones left in the container, so their order matters. A result body is created only in replay.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrMathDirection.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrTopData.h"
#include "KyrTopDecSki.h"
#include "KyrTopExtrudeRecogImp.h"
#include "KyrTopExtrusionRecognitionShared.h"
#include "KyrTopPpgCyl.h"
#include "KyrTopPpgDrf.h"
#include "KyrTopPpgDrp.h"
#include "KyrTopPpgDsk.h"
#include "KyrTopPpgPln.h"
#include "KyrTopPpgPrf.h"
#include "KyrTopPpgTab.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecContext.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecObj.h"
#include "KyrTopRecPerf.h"
#include "KyrTopRecSki.h"
#include "KyrTopRecUtilities.h"
#include "KyrTopRecWir.h"
#include "KyrVqDomain.h"
#include "KyrVqSwitch.h"
#include "KyrVq_NOrx.h"
#include "live/KyrLiveBody.h"

using KyrTopExtrusionRecognitionShared::AddRecognitionFace;
using KyrTopExtrusionRecognitionShared::CompleteRecognitionFaces;
using KyrTopExtrusionRecognitionShared::kRule;
using KyrTopExtrusionRecognitionShared::SwitchIs;

namespace {
constexpr double kPi = 3.14159265358979323846;
// The values index both the timers and the labels of PrintPerfs, so the three orders must agree.
// kRun is 0 and covers the whole run; 1 to 9 are its phases.
enum Phase { kRun, kOptInit, kMdlInit, kCptSurf, kCptSki, kCptWir, kCptBif, kCptExt, kCptLoc, kCreRes };

// Starts the phase timer for the lifetime of the object (nothing without timer).
class PhaseTimer {
 public:
  explicit PhaseTimer(KyrTopRecPerf* timer) : timer_(timer) {
    if (timer_) timer_->Start();
  }
  // Stopping in the destructor also ends the phase when it is left by an exception.
  ~PhaseTimer() {
    if (timer_) timer_->Stop();
  }
  // A copy would stop the same timer a second time.
  PhaseTimer(const PhaseTimer&) = delete;
  PhaseTimer& operator=(const PhaseTimer&) = delete;

 private:
  KyrTopRecPerf* timer_;
};

void SaveBody(KyrBody* body, const char* name) {
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug(name, "", 0)) dump->Save(body, nullptr, "", 1);
}
}  // namespace

int KyrTopExtrudeRecogImp::RunOperator() {
  // No PhaseTimer here, because PrintPerfs has to stop this timer itself before it reads the
  // total.
  if (Timer(kRun)) Timer(kRun)->Start();
  container_->SetOperator(this);
  // An operator whose data carries a journal is refused, unless it is replayed, runs as a
  // retriever or has a nonzero converger_.
  if (!replay_ && !retriever_ && converger_ == 0 && data_->GetJournal())
    KyrTopRecObj::ThrowInvalidInput();
  if (!shell_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  Recognize();
  container_->Dump();
  if (perf_) PrintPerfs();
  if (debug_) {
    KyrOrxOutput::GetOut() << "\n\n\nTopRec Fin du Run" << "\n" << kRule << "\n" << kRule << "\n";
  }
  if (replay_) {
    PhaseTimer timer(Timer(kCreRes));
    CreateResult();
  }
  return 0;
}

void KyrTopExtrudeRecogImp::PrintPerfs() {
  static const char* const kLabels[10] = {
      " Perfs p_Run     : ", " Perfs p_OptInit : ", " Perfs p_MdlInit : ", " Perfs p_CptSurf : ",
      " Perfs p_CptSki  : ", " Perfs p_CptWir  : ", " Perfs p_CptBif  : ", " Perfs p_CptExt  : ",
      " Perfs p_CptLoc  : ", " Perfs p_CreRes  : "};
  // The run timer must be stopped first, since its CPU time is the total against which each phase
  // is measured.
  timers_[kRun]->Stop();
  std::printf("%s", kLabels[kRun]);
  timers_[kRun]->Print();
  const unsigned total = timers_[kRun]->GetCpu();
  int sum = 0;
  unsigned cpuSum = 0;
  // Starts at 1 so that the total in slot 0 is not added to the sum of its own phases.
  for (int i = 1; i < 10; ++i) {
    std::printf("%s", kLabels[i]);
    cpuSum += timers_[i]->GetCpu();
    const int share = timers_[i]->WriteResults(total);
    // A share that is zero or negative stays out of the percentage sum, although the CPU time of
    // that phase has been added to cpuSum.
    if (share > 0) sum += share;
  }
  std::printf("\nSomme des %% = %d\n\n", sum);
  std::printf("\nSomme precise des temps de Run= %u\n\n", cpuSum);
  for (KyrTopRecPerf* timer : timers_) timer->Reset();
}

// Each phase has its own block, so its timer stops at the closing brace before the next one
// starts. kCptSki and kCptExt are each used by two blocks, so neither figure belongs to a single
// step.
void KyrTopExtrudeRecogImp::Recognize() {
  {
    PhaseTimer timer(Timer(kOptInit));
    InitOptions();
  }
  {
    PhaseTimer timer(Timer(kMdlInit));
    InitModel();
  }
  {
    PhaseTimer timer(Timer(kCptSurf));
    if (global_)
      container_->ClassifyAllFaces();
    else
      container_->ClassifyFaces(facesToCheck_);
  }
  {
    PhaseTimer timer(Timer(kCptSki));
    CreatePropagators();
  }
  {
    PhaseTimer timer(Timer(kCptWir));
    for (int i = 1; i <= container_->GetNbSkins(); ++i) {
      KyrTopRecSki* skin = container_->GetSkin(i);
      // Abandoned skins are left out only under a nonzero draft-plane mode; in mode 0 their
      // borders are computed as well.
      if (skin->IsAbandoned() && context_->GetDraftPlaneMode() != 0) continue;
      skin->ComputeBorders();
    }
  }
  {
    PhaseTimer timer(Timer(kCptBif));
    ComputeBifurcations();
  }
  {
    PhaseTimer timer(Timer(kCptSki));
    ComputeExtrusions();
  }
  {
    PhaseTimer timer(Timer(kCptExt));
    for (int i = 1; i <= container_->GetNbSkins(); ++i) {
      KyrTopRecSki* skin = container_->GetSkin(i);
      if (!skin->IsAbandoned()) skin->Validate();
    }
  }
  {
    PhaseTimer timer(Timer(kCptLoc));
    ComputeLocalExtrusions();
  }
  {
    PhaseTimer timer(Timer(kCptExt));
    BuildExtrusions();
  }
  if (container_->GetDumpLevel() >= 1 && debug_) SaveBody(body_, "TopRec");
  ShowVisualExtrusions();
}

void KyrTopExtrudeRecogImp::InitOptions() {
  // The context is created once per operator, so a second recognition on the same object throws
  // here.
  if (context_) KyrTopRecObj::ThrowInvalidInput();
  context_ = new KyrTopRecContext(configuration_);
  context_->SetContainer(container_);
  container_->SetContext(context_);
  // The switch overrides the search modes before the checks below, so a forced mode 2 must meet
  // the live body condition too.
  if (SwitchIs("Recog_ForceSearchMode", "Decl")) {
    KyrOrxOutput::GetOut() << "\n Passage mode proto decoration mode DRep\n";
    filletMode_ = chamferMode_ = 2;
  } else if (SwitchIs("Recog_ForceSearchMode", "Gen")) {
    KyrOrxOutput::GetOut() << "\n Force l'ancien mode decoration via FaceAnalyser\n";
    filletMode_ = chamferMode_ = 1;
  }
  if (SwitchIs("KyrExtrudeRecog_External", "Yes")) container_->SetExternalAllowed(true);
  // A global search must come without a face list, and a restricted one needs a list. Mode 2 for
  // fillets or chamfers needs a live body, and both the external option and an imposed direction
  // are accepted only for a retriever.
  if (invalidInput_ || (global_ && facesToCheck_.Size() > 0) ||
      (!global_ && facesToCheck_.Size() == 0) || !shell_ ||
      ((filletMode_ == 2 || chamferMode_ == 2) && !KyrLiveBody::GetLiveBody(body_)) ||
      (externalAllowed_ && !retriever_) || (direction_ && !retriever_))
    KyrTopRecObj::ThrowInvalidInput();
  if (debug_) SaveBody(body_, "TopRec");
  if (recognizerContext_) container_->SetRecognizerContext(recognizerContext_);
  // Taken from the version level, so that operators of an older level keep their former behaviour.
  if (level_ >= KyrOrxVersionLevel_ExtrusionsReK_NMF1) context_->SetNMFMode(1);
  context_->SetSearchModeForFillet(filletMode_);
  context_->SetSearchModeForChamfer(chamferMode_);
  if (direction_) container_->SetExtrusionDirection(direction_);
  if (externalAllowed_) container_->SetExternalAllowed(true);
  if (draftType_ != 0) context_->SetDraftType(draftType_);
}

void KyrTopExtrudeRecogImp::InitModel() {
  KyrVqDomain* shell = KyrOrxTopologyImpl::GetImplementVqDomain(shell_);
  // Without a domain the problem is reported and no face is added; the run itself goes on.
  if (!shell) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const int count = shell->GetNbCellUses();
  for (int i = 1; i <= count; ++i)
    AddRecognitionFace(*container_, shell->GetCell(i));
  // Called once, after every cell of the shell has been handed over.
  CompleteRecognitionFaces(*container_);
}

// One propagator per face of each kind, in the order cylinders, tabulated, planes, cones and
// drafted faces; then every extrusion propagator makes its skin.
void KyrTopExtrudeRecogImp::CreatePropagators() {
  KyrListPtrOf<KyrTopRecFac> allowed;
  if (!global_) container_->GetRecFacs(facesToCheck_, allowed);
  // Null means that no direction is imposed.
  const KyrMathVector* imposed = direction_ ? &direction_->GetVector() : nullptr;
  const double tolerance = container_->GetAngularTol();
  const auto run = [&](KyrTopPpgFac* ppg) {
    // The restriction must be set before propagation starts; in a global search the propagator
    // gets no list.
    if (!global_) ppg->SetAllowedFaces(allowed);
    ppg->Propagate();
  };
  // A face already held by an extrusion propagator does not seed another one. The order of the
  // loops therefore matters: what a cylinder has reached is no longer a seed for the tabulated,
  // conical or drafted faces.
  const auto skipAxial = [&](KyrTopRecFac* face) {
    return !KyrTopRecUtilities::IsFaceParallelTo(imposed, face, tolerance) ||
           container_->IsInExtrusionPropagator(face);
  };
  for (int i = 1; i <= container_->GetNbCylindricalFaces(); ++i) {
    KyrTopRecFac* face = container_->GetCylindricalFace(i);
    if (face->IsRejected() || skipAxial(face)) continue;
    run(container_->CreatePpgCyl(face));
  }
  for (int i = 1; i <= container_->GetNbTabulatedFaces(); ++i) {
    KyrTopRecFac* face = container_->GetTabulatedFace(i);
    if (face->IsRejected() || skipAxial(face)) continue;
    run(container_->CreatePpgTab(face));
  }
  for (int i = 1; i <= container_->GetNbPlanarFaces(); ++i) {
    KyrTopRecFac* face = container_->GetPlanarFace(i);
    // Planes are not put through skipAxial, so a plane may seed a propagator even if one already
    // holds it.
    if (face->IsRejected()) continue;
    run(container_->CreatePpgPln(face));
  }
  if (context_->IsDraftTypeAtLeast1())
    for (int i = 1; i <= container_->GetNbConicalFaces(); ++i) {
      KyrTopRecFac* face = container_->GetConicalFace(i);
      if (face->IsRejected() || skipAxial(face)) continue;
      // From this level on, a cone next to a coaxial cylinder is not used as a seed.
      if (level_ >= KyrOrxVersionLevel_ExtrusionsReK_AvoidChmfExtr &&
          KyrTopRecUtilities::HasCoaxialCylinderNeighbour(face))
        continue;
      run(container_->CreatePpgDrf(face));
    }
  if (context_->IsDraftTypeAtLeast3())
    for (int i = 1; i <= container_->GetNbDraftedFaces(); ++i) {
      KyrTopRecFac* face = container_->GetDraftedFace(i);
      if (face->IsRejected() || skipAxial(face)) continue;
      run(container_->CreatePpgDrf(face));
    }
  // Skins are made only when all propagators have run, so no propagation of this phase sees a
  // partial set of skins.
  for (int i = 1; i <= container_->GetNbPpgExt(); ++i) container_->GetPpgExt(i)->CreateSkin(0);
}

void KyrTopExtrudeRecogImp::ComputeBifurcations() {
  // The count is fixed here, so skins added during the first passes are not visited by them. The
  // later loops read the count again at each turn and do take them in.
  const int count = container_->GetNbSkins();
  const auto skin = [this](int i) { return container_->GetSkin(i); };
  // Both branches treat extrusions first and split the other straight skins afterwards. With
  // bifurcation holes, seeded skins are left out of both passes; without, seeded skins take part
  // and rejected ones are not split.
  if (context_->HasBifurcationHoles()) {
    for (int i = 1; i <= count; ++i) {
      KyrTopRecSki* s = skin(i);
      if (s->IsAbandoned()) continue;
      if (s->IsStraight() && !s->IsPropagatorSeeded() && s->IsExtrusion())
        s->RecognizeLocalExtrusions();
    }
    for (int i = 1; i <= count; ++i) {
      KyrTopRecSki* s = skin(i);
      if (s->IsAbandoned() || !s->IsStraight() || s->IsPropagatorSeeded() || s->IsExtrusion())
        continue;
      s->SplitAtIntermediateWires();
    }
  } else {
    for (int i = 1; i <= count; ++i) {
      KyrTopRecSki* s = skin(i);
      if (!s->IsAbandoned() && s->IsStraight() && s->IsExtrusion()) s->RecognizeLocalExtrusions();
    }
    for (int i = 1; i <= count; ++i) {
      KyrTopRecSki* s = skin(i);
      if (!s->IsAbandoned() && s->IsStraight() && !s->IsExtrusion() && !s->IsRejected())
        s->SplitAtIntermediateWires();
    }
  }
  const auto eligible = [](KyrTopRecSki* s) {
    return !s->IsAbandoned() && s->IsStraight() && !s->IsPropagatorSeeded();
  };
  if (level_ >= KyrOrxVersionLevel_ExtrusionsReK_ConcaveSteps)
    for (int i = 1; i <= container_->GetNbSkins(); ++i)
      if (eligible(skin(i))) skin(i)->SplitAtConcaveSteps();
  // Mode 1 looks for partial holes before the slots are extracted, mode 2 only afterwards and on
  // skins that have produced no result, so at most one of the two passes runs.
  if (context_->GetPartialHoles() == 1)
    for (int i = 1; i <= container_->GetNbSkins(); ++i) {
      KyrTopRecSki* s = skin(i);
      if (!eligible(s) || s->IsRejected() || s->GetTypeCode() != 2) continue;
      // A skin that is already an extrusion is tried only if it has exactly one wire.
      if (!s->IsExtrusion() || s->GetNbWires() == 1) s->RecognizePartialHole();
    }
  for (int i = 1; i <= container_->GetNbSkins(); ++i)
    if (eligible(skin(i))) skin(i)->ExtractSlots();
  if (context_->GetPartialHoles() == 2)
    for (int i = 1; i <= container_->GetNbSkins(); ++i)
      if (eligible(skin(i)) && !skin(i)->HasProducedResult()) skin(i)->ExtractPartialHoles();
  if (level_ >= KyrOrxVersionLevel_ExtrusionsReK_ConcaveSteps)
    for (int i = 1; i <= container_->GetNbSkins(); ++i)
      if (eligible(skin(i))) skin(i)->RecognizeParallelEnds();
}

// Mode 0 skips both draft-plane branches, mode 1 works with one profile propagator per face that
// is not rejected, and modes from 2 up work with caps and rings.
void KyrTopExtrudeRecogImp::ComputeExtrusions() {
  const int m = context_->GetDraftPlaneMode();
  if (m == 1) {
    for (int i = 1; i <= container_->GetNbRecFacs(); ++i) {
      KyrTopRecFac* face = container_->GetRecFac(i);
      if (!face->IsRejected()) container_->CreatePpgPrf(face)->Run();
    }
    for (int i = 1; i <= container_->GetNbPpgPrf(); ++i) container_->GetPpgPrf(i)->CreateSkins();
    // These skins did not exist when the border phase ran, so their borders are computed here;
    // skins not seeded by a propagator are left as they are.
    for (int i = 1; i <= container_->GetNbSkins(); ++i) {
      KyrTopRecSki* skin = container_->GetSkin(i);
      if (!skin->IsAbandoned() && skin->IsPropagatorSeeded()) skin->ComputeBorders();
    }
  } else if (m >= 2) {
    CreateDiskPropagators();
    FinishDiskPropagators();
    ComputeDraftPlaneSkins();
    for (int i = 1; i <= container_->GetNbPpgDrp(); ++i) {
      KyrTopPpgDrp* ppg = container_->GetPpgDrp(i);
      // The skin is committed before it is asked for, and its borders are computed only if there
      // is one that has not been abandoned.
      ppg->CommitSkin();
      KyrTopRecSki* skin = ppg->HasSkin() ? ppg->GetSkin() : nullptr;
      if (skin && !skin->IsAbandoned()) skin->ComputeBorders();
    }
  }
  if (context_->IsLocalExtrusion()) {
    // If the draft-plane branch has already filled the disk propagators and their skins, the
    // guards in both methods return at once and nothing is made twice.
    CreateDiskPropagators();
    FinishDiskPropagators();
  }
}

void KyrTopExtrudeRecogImp::CreateDiskPropagators() {
  if (container_->GetNbPpgDsk() > 0) return;
  for (int i = 1; i <= container_->GetNbRecFacs(); ++i) {
    KyrTopRecFac* face = container_->GetRecFac(i);
    // Among the fillet faces, only cylindrical ones can go on to the tests below.
    if (face->IsFillet() && !face->IsCylindrical()) continue;
    int status = 0;
    double radius = 0.0;
    // The status and radius are only received, not used. Since each propagator runs as soon as it
    // is created, the last test keeps a face it has reached from seeding another.
    if (face->GetFilletStatus(status, radius) || face->IsRejected() ||
        container_->IsInDiskPropagator(face))
      continue;
    container_->CreatePpgDsk(face)->Propagate();
  }
}

void KyrTopExtrudeRecogImp::FinishDiskPropagators() {
  if (container_->GetNbSkins4() > 0) return;
  for (int i = 1; i <= container_->GetNbPpgDsk(); ++i) container_->GetPpgDsk(i)->CreateSkin();
}

// Rings of three planar (or, above mode 2, cylindrical) faces or more around a convex or
// concave wire of a cap, not yet a skin, get a ring skin and a draft-plane propagator.
void KyrTopExtrudeRecogImp::ComputeDraftPlaneSkins() {
  // Rings are searched for in a global recognition only, not when it is restricted to given faces.
  if (!global_) return;
  const int m = context_->GetDraftPlaneMode();
  for (int i = 1; i <= container_->GetNbSkins4(); ++i) {
    KyrTopRecSki* cap = container_->GetSkin4(i);
    // Borders are computed here only for a cap that has no wires yet.
    if (cap->GetNbWires() == 0) cap->ComputeBorders();
    for (int w = 1; w <= cap->GetNbWires(); ++w) {
      KyrTopRecWir* wire = cap->GetWire(w);
      if (!wire->IsOrdered() || !(wire->IsAllConvex() || wire->IsAllConcave())) continue;
      KyrListPtrOf<KyrTopRecFac> outside;
      cap->GetOutsideFacesOfWire(w, outside);
      if (outside.Size() < 3) continue;
      bool kinds = true, cylinder = false;
      for (KyrTopRecFac* face : outside) {
        if (face->IsPlanar()) continue;
        // With two planes and a cylinder around the wire, mode 2 refuses the ring, while mode 3
        // accepts it and marks it as having cylinders. A face of any other kind refuses it in
        // every mode.
        if (m > 2 && face->IsCylindrical()) {
          cylinder = true;
          continue;
        }
        kinds = false;
      }
      if (!kinds) continue;
      // An existing skin that contains all the outside faces, even among others, is enough to drop
      // the ring.
      bool known = false;
      for (int k = 1; k <= container_->GetNbSkins(); ++k)
        if (container_->GetSkin(k)->ContainsFaces(outside)) known = true;
      if (known) continue;
      KyrTopRecSki* ring = container_->CreateSkin(outside, 6);
      if (!ring) continue;
      if (cylinder) ring->SetRingWithCylinders();
      container_->CreatePpgDrp(ring);
    }
  }
  // Propagation waits until every cap has been searched, so the search above does not depend on
  // its effects.
  for (int i = 1; i <= container_->GetNbPpgDrp(); ++i) container_->GetPpgDrp(i)->Propagate();
}

void KyrTopExtrudeRecogImp::ComputeLocalExtrusions() {
  if (!context_->IsLocalExtrusion() || !global_) return;
  // The margin is 15 degrees plus the angular tolerance. Leaving the tolerance aside, a wire angle
  // of 80 degrees is 10 away from a right angle and is accepted, while 70 degrees is 20 away and
  // is refused. The sign of the angle does not matter.
  const double tolerance = kPi / 12.0 + container_->GetAngularTol();
  for (int i = 1; i <= container_->GetNbSkins4(); ++i) {
    KyrTopRecSki* cap = container_->GetSkin4(i);
    // A cap made of planes alone gets no draft skin.
    if (cap->IsAllPlanar()) continue;
    if (cap->GetNbWires() == 0) cap->ComputeBorders();
    for (int w = 1; w <= cap->GetNbWires(); ++w) {
      double angle = -99.0;
      if (cap->GetWireConstantAngle(w, angle) &&
          std::fabs(std::fabs(angle) - kPi / 2.0) <= tolerance)
        cap->CreateDraftSkin(w, angle);
    }
  }
  // Runs after all caps are done, and borders come before validation for each draft skin.
  for (int i = 1; i <= container_->GetNbSkins5(); ++i) {
    KyrTopRecSki* skin = container_->GetSkin5(i);
    skin->ComputeBorders();
    skin->ValidateDraftSkin();
  }
}

void KyrTopExtrudeRecogImp::ShowVisualExtrusions() {
  if (!SwitchIs("KyrRecog_ShowVisualExtrusions", "Yes")) return;
  KyrVqDomain* shell = KyrOrxTopologyImpl::GetImplementVqDomain(shell_);
  // The shell is tested in the loop condition, so without a domain this background colouring is
  // skipped and the skins are still coloured.
  for (int i = 1; shell && i <= shell->GetNbCellUses(); ++i)
    if (KyrCell* cell = shell->GetCell(i))
      if (KyrOrxObject* impl = cell->GetImpl()) impl->PutColor(15, 15, 7);
  for (int i = 1; i <= container_->GetNbSkins(); ++i) {
    KyrTopRecSki* skin = container_->GetSkin(i);
    // Skins that were abandoned or gave no result are shown in dark grey, so they can be told from
    // the ones that were kept.
    if (skin->IsAbandoned() || !skin->HasProducedResult())
      skin->PutDebugColor(5, 5, 5);
    else
      skin->PutDebugColor(0, 10, 15);
  }
  for (int i = 1; i <= container_->GetNbDecSkis(); ++i) {
    KyrTopDecSki* skin = container_->GetDecSki(i);
    if (!skin->IsAbandoned() && (skin->IsFillet() || skin->IsChamfer()))
      skin->PutDebugColor(10, 10, 15);
  }
  // Saved last, so that the body carries all the colours set above.
  SaveBody(body_, "TopExtrudeRecog");
}
