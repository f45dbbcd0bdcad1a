// Interior healing of an engine volume: every shell is healed, one healed shell per shell is
// kept in a new volume, and the faces of the candidates left aside are reported deleted.

#include <memory>

#include "KyrAdaptiveHashTable.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayVqShellPP.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

// Deletes the inner arrays of `candidates` and the array itself.
void DeleteCandidates(KyrSubdArrayArrayVqShellPP* candidates) {
  if (!candidates) return;
  // An inner array may be null, since deleting a null pointer does nothing.
  for (int i = 0; i < candidates->GetCount(); ++i) delete (*candidates)[i];
  delete candidates;
}

// Files `shell` in `volume` with the orientation and location of the shell it heals.
void KeepShell(KyrVqVolume* volume, KyrVqShell* shell, int orientation, short location) {
  // Orientation and location are set on the shell itself before it is filed, and the location is
  // given to the volume as well.
  shell->SetOriVsFederator(orientation);
  shell->SetLocation(location);
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), location);
}

}  // namespace

// Closed shells win over open ones, and among equals the one with more cell uses wins. For an open
// shell with 12, a closed one with 6 and a closed one with 8, the choice moves from the first to
// the second to the third. On a tie the earlier shell stays, and with no shell at all the answer
// is null.
KyrVqShell* KyrSubdVolume::ChooseBestHealedShell(KyrSubdArrayArrayVqShellPP* candidates) {
  if (!candidates) KyrSubdBlockThrowInternalError();
  KyrVqShell* best = nullptr;
  bool bestClosed = false;
  for (int i = 0; i < candidates->GetCount(); ++i) {
    KyrSubdArrayVqShellP* shells = (*candidates)[i];
    if (!shells) KyrSubdBlockThrowInternalError();
    for (int k = 0; k < shells->GetCount(); ++k) {
      KyrVqShell* shell = (*shells)[k];
      if (!shell) KyrSubdBlockThrowInternalError();
      const bool closed = shell->IsClosed();
      if (!best || (closed && !bestClosed) ||
          (closed == bestClosed && shell->GetNbCellUses() > best->GetNbCellUses())) {
        best = shell;
        bestClosed = closed;
      }
    }
  }
  return best;
}

// Needs a running session whose parameters name a container body, in which the healed volume is
// created. Each shell goes through its own healing, choice and deletion report before the next one
// starts, so shells kept earlier are already in the new volume when later ones are handled.
void KyrSubdVolume::InteriorHealer(KyrSubdBoolean mode, KyrSubdArrayFaceP* faces,
                                   KyrSubdBoolean regularise, KyrSubdBoolean simplify,
                                   KyrSubdBoolean side, KyrSubdArrayFaceP** reported,
                                   KyrSubdArrayVolumeP* volumes) {
  if (!volumes) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int level =
      configuration ? configuration->GetOrxLevel(" ") : KyrSoftwareConfiguration::GetCurrentLevel();
  KyrOrxJournalList* journal = parameters->_Journal;
  KyrVqBody* body = parameters->_ContainerBody;
  if (!body) KyrSubdBlockThrowInternalError();

  KyrVqLocatedDomains* domains = GetDomains();
  KyrVqVolume* healed = body->CreateVolumeInContainer();
  if (!healed) KyrSubdBlockThrowInternalError();
  KyrSubdVolume* healedVolume = healed->GetSubdVolume();
  if (!IsLive(healedVolume)) KyrSubdBlockThrowInternalError();

  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains->Access(i, domain, location);
    // Every domain has to be a shell: a volume that also holds a wire is refused here.
    auto* shell = dynamic_cast<KyrVqShell*>(domain);
    if (!shell) KyrSubdBlockThrowInternalError();
    int orientation = 0;
    // The orientation repeats the location, 1 or -1, and any other location is an error.
    if (location == 1)
      orientation = 1;
    else if (location == -1)
      orientation = -1;
    else
      KyrSubdBlockThrowInternalError();

    auto* candidates = new KyrSubdArrayArrayVqShellPP(1);
    try {
      // The shell is healed against the new volume, not against this one.
      shell->Healer(mode, healedVolume, faces, regularise, simplify, side, reported, candidates);
    } catch (KyrError&) {
      DeleteCandidates(candidates);
      throw;
    }

    try {
      if (level >= KyrOrxVersionLevel_InteriorHealer_UseCreateDomains) {
        // When healing yields no shell, nothing is filed for this one and the new volume ends up
        // with fewer shells than the old.
        if (KyrVqShell* best = ChooseBestHealedShell(candidates))
          KeepShell(healed, best, orientation, location);
      } else {
        // Below that level no choice is made, so the healer must return exactly one group. That
        // group must hold exactly one shell when `mode` is false; otherwise its shells are not
        // filed here.
        if (candidates->GetCount() != 1 || !(*candidates)[0]) KyrSubdBlockThrowInternalError();
        if (mode == KyrSubdBooleanFalse) {
          KyrSubdArrayVqShellP* only = (*candidates)[0];
          if (only->GetCount() != 1 || !(*only)[0]) KyrSubdBlockThrowInternalError();
          KeepShell(healed, (*only)[0], orientation, location);
        }
      }

      if (journal) {
        // The table is filled from what the new volume actually holds, so a candidate counts as
        // kept whichever step placed it there.
        KyrAdaptiveHashTable kept;
        KyrVqLocatedDomains* keptDomains = healedVolume->GetDomains();
        for (int d = 0; keptDomains && d < keptDomains->Size(); ++d)
          if (auto* keptShell = dynamic_cast<KyrVqShell*>((*keptDomains)[d]))
            kept.Insert(keptShell);
        KyrListPtrKyrIOrxObject deleted;
        for (int a = 0; a < candidates->GetCount(); ++a) {
          KyrSubdArrayVqShellP* shells = (*candidates)[a];
          if (!shells) KyrSubdBlockThrowInternalError();
          for (int k = 0; k < shells->GetCount(); ++k) {
            KyrVqShell* candidate = (*shells)[k];
            if (!candidate) KyrSubdBlockThrowInternalError();
            if (kept.Locate(candidate)) continue;
            for (int f = 0; f < candidate->GetNbFaces(); ++f)
              if (KyrVqFace* face = candidate->GetOrientedFaces()[f])
                deleted.Append(face->GetInterface());
          }
        }
        // The faces of all the shells set aside for this one go out in a single report, and an
        // empty list sends none.
        if (deleted.Size() > 0) journal->ReportDeletion(deleted);
      }
    } catch (...) {
      // The candidates are freed for any exception, including the internal errors raised in this
      // block, before it travels on.
      DeleteCandidates(candidates);
      throw;
    }
    DeleteCandidates(candidates);
  }
  // The caller receives the volume only after every shell has succeeded, so an exception leaves
  // `volumes` unchanged.
  volumes->Add(healedVolume);
}
