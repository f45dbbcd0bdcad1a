// Thin members of the boolean toolbox that run one engine step on cells of the creation body,
// each in a subdivision session of its own: the disconnection of one edge, of the boundary of a
// shell and of a wire lying on a shell, and the duplication of wire edges lying on a shell.

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqFaceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopToolboxSession.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"
#include "KyrVq_NOrx.h"
#include "KyrWire.h"

namespace {

// Runs `work` with the parameters of a new subdivision session (kind TRUE), lending a garbage
// collector when they hold none; the session is closed and the lent collector flushed and
// deleted on every path, and an error of the platform family ends the session with it before it
// goes on.
template <class Work>
void InEditSession(Work&& work) {
  // The forwarding hands the callable on as it was given, so a temporary lambda is not copied at
  // this step.
  KyrTopRunInToolboxSession(KyrSubdBooleanTrue, nullptr, std::forward<Work>(work));
}

}  // namespace

// Disconnects the edge through its leader occurrence. All lookups and cache steps come before the
// session opens, so a bad argument throws without a session to close.
void KyrTopologicalOperator::DisconnectEdge(KyrEdge* edge) {
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  KyrSubdEdge* occurrence = vqEdge ? vqEdge->RetrieveLeaderEdge() : nullptr;
  KyrVqBody* creation = GetCreationBodyOfLastCentury("DisconnectEdge");
  if (!occurrence || !creation) KyrOrxnull(__FILE__, __LINE__);
  // The throw covers the case where the call above returns, so the lines below can use both
  // pointers without testing them.
  if (!occurrence || !creation) KyrSubdBlockThrowInternalError(0x2000d);
  // Skipped when the creation body already holds its own upward links. The edge's cache comes
  // second, as it is built against that same body.
  if (creation->GetUpwardLinksBody() != creation)
    creation->EnsureInverseCache(creation, "DisconnectEdge", 0);
  vqEdge->EnsureInverseCache(creation, "DisconnectEdge", 0);
  InEditSession([&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = creation;
    parameters->_WireCallSwitch2 = KyrSubdBooleanTrue;
    parameters->SetConfiguration(GetSoftwareConfiguration());
    KyrSubdArrayOccurenceP pieces(4);
    // Only the answer 2 retires the occurrence; any other answer leaves it where it is.
    if (occurrence->Disconnect(&pieces) == 2) {
      KyrSubdOccurence* gone = occurrence;
      // The occurrence is cut from its neighbours before it is given up. The next call may delete
      // it at once or leave it to the collector, so it must not be used afterwards.
      gone->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
    }
  });
}

// Disconnects the boundary of the shell; the mode is handed to the engine step unread.
void KyrTopologicalOperator::DisconnectShellEdges(KyrShell* shell, int mode) {
  KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  KyrVqBody* creation = GetCreationBodyOfLastCentury("DisconnectShellEdges");
  if (!vqShell || !creation) KyrOrxnull(__FILE__, __LINE__);
  if (!vqShell || !creation) KyrSubdBlockThrowInternalError(0x2000d);
  if (creation->GetUpwardLinksBody() != creation)
    creation->EnsureInverseCache(creation, "DisconnectShellEdges", 0);
  vqShell->EnsureInverseCache(creation, "DisconnectShellEdges", 0);
  // The dump, made only when GetDebug returns an object, is taken after the caches are ready and
  // before the session opens, so it shows the body as the step receives it.
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("DisconnectShellEdges_IN"))
    dump->Save(static_cast<KyrBody*>(creation->GetInterface()), nullptr);
  InEditSession([&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = creation;
    parameters->_Journal = GetJournal();
    parameters->_WireCallSwitch1 = KyrSubdBooleanFalse;
    parameters->_WireCallSwitch2 = KyrSubdBooleanTrue;
    parameters->_CurrentShell = vqShell;
    vqShell->RestoreOriLinks();
    // The two reportings work in opposite ways: edges are switched on when asked for, faces are
    // switched off with -1 when not asked for. In the other cases the value already in the
    // parameters stands.
    if (GetEdgeReporting()) parameters->_EdgeReportingMode = 1;
    if (!GetFaceReporting()) parameters->_FaceReportingMode = -1;
    parameters->SetConfiguration(GetSoftwareConfiguration());
    // A shell the engine works on already holds its own subdivision data.
    if (vqShell->IsFrozen() || vqShell->GetComposite()) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdArrayBoundingFaceP flattened(4);
    // The touched mark is set around the boundary step alone and taken down once that step has
    // returned.
    vqShell->SetTouched(true);
    vqShell->DisconnectBoundary(&flattened, mode, 1);
    vqShell->SetTouched(false);
  });
}

// Disconnects a wire of the creation body and then flattens the result. A frozen wire or one
// without a first edge is refused with the internal error.
void KyrTopologicalOperator::DisconnectWireOnShell(KyrWire* wire) {
  KyrVqWire* vqWire = wire ? KyrOrxTopologyImpl::GetImplementVqWire(wire) : nullptr;
  if (!vqWire) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqBody* creation = GetCreationBodyOfLastCentury("DisconnectWire");
  if (!creation) {
    KyrOrxnull(__FILE__, __LINE__);
    KyrSubdBlockThrowInternalError(0x2000d);
  }
  if (creation->GetUpwardLinksBody() != creation)
    creation->EnsureInverseCache(creation, "DisconnectWireWithSignedMode", 0);
  InEditSession([&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = creation;
    parameters->_Journal = GetJournal();
    if (GetVertexReporting()) parameters->_VertexReportingMode = 1;
    if (GetEdgeReporting()) parameters->_EdgeReportingMode = 1;
    parameters->SetConfiguration(GetSoftwareConfiguration());
    if (vqWire->IsFrozen()) KyrSubdBlockThrowInternalError(0x2000d);
    vqWire->SetTouched(true);
    // The test for a first edge comes after this call, so it judges the wire as this call leaves
    // it.
    vqWire->Done();
    if (!vqWire->GetFirstEdge()) KyrSubdBlockThrowInternalError(0x2000d);
    // A wire lying on a shell takes the shell's sides: no positions of its pieces are computed.
    vqWire->Disconnect();
    // Flattening works on what the disconnection has produced, so the two calls cannot change
    // places.
    vqWire->FlattenTreatment();
    vqWire->SetTouched(false);
  });
}

// Sorts the wire's edges into those that lie on the shell and those that do not. The lists are
// appended to and not cleared. With one free edge and two lying ones, freeEdges grows by one,
// while lyingEdges, newEdges, supportFaces and values grow by two each, the same position in each
// of the four belonging to one lying edge.
KyrTopLyingOnDiagnostic KyrTopologicalOperator::DuplicateLyingEdges(
    KyrWire* wire, KyrShell* shell, unsigned char reportEdges, KyrListPtrKyrFace* faceFilter,
    KyrListPtrKyrEdge& freeEdges, KyrListPtrKyrCell& lyingEdges, KyrListPtrKyrCell& newEdges,
    KyrListPtrKyrCell& supportFaces, KyrRawColldouble& values) {
  KyrVqWire* vqWire = wire ? KyrOrxTopologyImpl::GetImplementVqWire(wire) : nullptr;
  KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  if (!vqWire || !vqShell) KyrSubdBlockThrowInternalError(0x2000d);
  KyrBody* creation = GetCreationBody();
  KyrVqBody* vqCreation = creation ? KyrOrxTopologyImpl::GetImplementVqBody(creation) : nullptr;
  if (!vqCreation) KyrSubdBlockThrowInternalError(0x2000d);
  // Declared outside the session so that the answer outlives it; the braces give it zeroed members
  // until the engine fills it.
  KyrTopLyingOnDiagnostic answer{};
  InEditSession([&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = vqCreation;
    parameters->_Journal = GetJournal();
    parameters->_CurrentShell = vqShell;
    parameters->SetConfiguration(GetSoftwareConfiguration());
    if (reportEdges) parameters->_EdgeReportingMode = 1;
    // The flag acts twice: as the reporting mode of the session just above and as the argument of
    // the engine call.
    const KyrSubdBoolean mode = reportEdges ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    try {
      KyrSubdArrayBoundingFaceP filter;
      // A null list and an empty one mean the same, no filter: the engine then gets a null pointer
      // and not an empty array.
      const bool filtered = faceFilter && faceFilter->Size() > 0;
      // The model list counts from 1 up to its size, whereas the engine arrays further down count
      // from 0.
      for (int i = 1; filtered && i <= faceFilter->Size(); ++i) {
        KyrFace* face = (*faceFilter)[i];
        KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
        KyrSubdFaceSurface* engine = vqFace ? vqFace->GetSubdFace() : nullptr;
        // A filter face without a live engine face is an error; leaving it out would change the
        // filter without the caller knowing.
        if (!KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError(0x2000d);
        filter.Add(engine);
      }
      KyrSubdArrayVqVertexP vertices(4);
      KyrSubdArrayIntersectionVertexP intersectionVertices(4);
      KyrSubdArrayVqEdgeP notLying(4), lying(4), duplicates(4);
      KyrSubdArrayVqFaceP faces(4);
      answer = vqWire->DuplicateLyingEdges(vqShell, mode, filtered ? &filter : nullptr, &vertices,
                                           &intersectionVertices, &notLying, &lying, &duplicates,
                                           &faces);
      for (int i = 0; i < notLying.GetCount(); ++i) {
        if (!notLying[i]) KyrSubdBlockThrowInternalError(0x2000d);
        freeEdges.Append(static_cast<KyrEdge*>(notLying[i]->GetInterface()));
      }
      for (int i = 0; i < lying.GetCount(); ++i) {
        if (!lying[i]) KyrSubdBlockThrowInternalError(0x2000d);
        // The three engine arrays are read in step, so each lying edge needs its duplicate and its
        // face at the same index. With three lying edges and two faces, i = 2 throws.
        if (i >= duplicates.GetCount() || i >= faces.GetCount() || !duplicates[i] || !faces[i])
          KyrSubdBlockThrowInternalError(0x2000d);
        lyingEdges.Append(static_cast<KyrCell*>(lying[i]->GetInterface()));
        newEdges.Append(static_cast<KyrCell*>(duplicates[i]->GetInterface()));
        supportFaces.Append(static_cast<KyrCell*>(faces[i]->GetInterface()));
        // One entry for each lying edge keeps this list as long as the three before it.
        values.Append(0.0);
      }
    } catch (...) {
      // The shell is taken out of the parameters on the error path as well as on the normal one,
      // so the pointer does not stay behind after the call. Catching everything makes this hold
      // for errors outside the platform family too.
      parameters->_CurrentShell = nullptr;
      throw;
    }
    parameters->_CurrentShell = nullptr;
  });
  return answer;
}

KyrFace** KyrTopologicalOperator::DisconnectFace(KyrFace*, int&, KyrBody*, KyrShell*, int,
                                                 KyrListPtrKyrEdge*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::DisconnectFace");
}
