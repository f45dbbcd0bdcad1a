// The disconnection of a shell of the creation body along the cuttings recorded on it.

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPerfo.h"
#include "KyrSubdRemoveShellCuttingDeadEnds.h"
#include "KyrSubdSession.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"
#include "KyrVq_NOrx.h"

namespace {

// The step timer and the cumulated timer of the shell disconnection, stopped at every exit.
class DisconnectTimers {
 public:
  DisconnectTimers() {
    KyrSubdPerfoMeasureStart("DisconnectShell");
    KyrSubdPerfoCumulMeasureStart(2);
  }
  ~DisconnectTimers() {
    KyrSubdPerfoCumulMeasureStop(2);
    KyrSubdPerfoMeasureStop();
  }
  DisconnectTimers(const DisconnectTimers&) = delete;
  DisconnectTimers& operator=(const DisconnectTimers&) = delete;
};

// The faces of `shell`, in the order of its oriented faces, whose engine face does not use two
// distinct model edges in its outer loop: they would only leave useless pieces.
void CollectUselessFaces(KyrVqShell* shell, KyrListPtrKyrVqCell& useless) {
  const KyrVqOrientedFaces& faces = shell->GetOrientedFaces();
  for (int i = 0; i < faces.Size(); ++i) {
    KyrVqFace* face = faces[i];
    KyrSubdFaceSurface* engine = face ? face->GetSubdFace() : nullptr;
    if (!KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError(0x2000d);
    if (!engine->HasSeveralBoundaryEdges()) useless.Append(face);
  }
}

}  // namespace

void KyrTopologicalOperator::DisconnectShell(KyrShell* shell, int mode, KyrBody* body,
                                             KyrBody* second, int compatible) {
  DisconnectTimers timers;
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Intersection_4Aretes") : 0;

  // The shell, the creation body and their upward links.
  KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  KyrVqBody* creation = GetCreationBodyOfLastCentury("DisconnectShell");
  if (!vqShell || !creation) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (body && KyrOrxTopologyImpl::GetImplementVqBody(body) != creation)
    KyrSubdBlockThrowInternalError(0x2000d);
  if (creation->GetUpwardLinksBody() != creation)
    creation->EnsureInverseCache(creation, "DisconnectShell", 0);
  vqShell->EnsureInverseCache(creation, "DisconnectShell", 0);
  if (second) {
    KyrVqBody* vqSecond = KyrOrxTopologyImpl::GetImplementVqBody(second);
    if (vqSecond && vqSecond->GetUpwardLinksBody() != vqSecond)
      vqSecond->EnsureInverseCache(vqSecond, "DisconnectShell", 0);
    if (creation->GetUpwardLinksBody() != creation) KyrSubdBlockThrowInternalError(0x2000d);
  }

  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* made = nullptr;
  auto dropCollector = [&] {
    if (made && parameters && parameters->_GarbageCollector == made)
      parameters->_GarbageCollector = nullptr;
  };
  try {
    if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
    if (!parameters->_GarbageCollector) {
      made = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = made;
    }
    vqShell->RestoreOriLinks();
    parameters->_ContainerBody = creation;
    KyrOrxJournalList* journal = GetJournal();
    parameters->_Journal = journal;
    parameters->_WireCallSwitch1 = KyrSubdBooleanFalse;
    parameters->_WireCallSwitch2 = KyrSubdBooleanTrue;
    if (compatible == 1) parameters->_OperationType = KyrSubdOperationCompatible;
    if (GetVertexReporting()) parameters->_VertexReportingMode = 1;
    if (GetEdgeReporting()) parameters->_EdgeReportingMode = 1;
    if (!GetFaceReporting()) parameters->_FaceReportingMode = -1;
    parameters->SetConfiguration(configuration);

    if (compatible == 1) KyrSubdRemoveShellCuttingDeadEnds(shell, 1, nullptr);
    if (vqShell->IsFrozen()) KyrSubdBlockThrowInternalError(0x2000d);

    // Faces that a disconnection could only leave in useless pieces leave the shell first.
    if (level >= KyrOrxVersionLevel_RemoveUnusefulMissing) {
      KyrListPtrKyrVqCell useless;
      CollectUselessFaces(vqShell, useless);
      for (int i = 1; i <= useless.Size(); ++i) {
        KyrVqCell* face = useless[i];
        if (!face) KyrSubdBlockThrowInternalError(0x2000d);
        if (journal) {
          KyrListPtrKyrIOrxObject deleted;
          deleted.Append(face->GetInterface());
          journal->ReportDeletion(deleted);
        }
        vqShell->RemoveCellImpl(face, 1);
      }
    }

    vqShell->SetTouched(true);
    parameters->_VoBContactCheck = GetVoBContactCheck();
    vqShell->Disconnect(mode, KyrSubdBooleanFalse);
    vqShell->SetTouched(false);

    dropCollector();
    session->SubdCleaner(nullptr);
    delete session;
    delete made;  // flushes what was collected
  } catch (KyrError& error) {
    dropCollector();
    session->SubdCleaner(&error);
    delete session;
    // What the engine left on the shell goes; the faces removed before stay removed.
    KyrSubdArrayOccurenceP none;
    vqShell->Destroy(none);
    delete made;
    throw;
  } catch (...) {
    dropCollector();
    session->SubdCleaner(nullptr);
    delete session;
    delete made;
    throw;
  }

  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("DiscoShell_OUT"))
    dump->Save(static_cast<KyrBody*>(creation->GetInterface()), second);
}
