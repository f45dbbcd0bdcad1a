// Thin members of the boolean toolbox that run one engine step on cells of the creation body,
// each in a subdivision session of its own: the disconnection of one edge, of the boundary of a
// shell and of a wire lying on a shell, and the duplication of wire edges lying on a shell.

#include <memory>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrListTypes.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqFaceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopToolboxSession.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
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
  KyrTopRunInToolboxSession(KyrSubdBooleanTrue, nullptr, std::forward<Work>(work));
}

}  // namespace

// The split works on the leader edge occurrence of the model edge, and the pieces go into a local
// array, so the caller sees the outcome only in the creation body. An edge that is null or has no
// leader occurrence ends in a throw.
void KyrTopologicalOperator::DisconnectEdge(KyrEdge* edge) {
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  KyrSubdEdge* occurrence = vqEdge ? vqEdge->RetrieveLeaderEdge() : nullptr;
  KyrVqBody* creation = GetCreationBodyOfLastCentury("DisconnectEdge");
  // The same condition is tested twice because KyrOrxnull can return, as its use in DisconnectFace
  // shows; the throw below is what stops the method before the pointers are used.
  if (!occurrence || !creation) KyrOrxnull(__FILE__, __LINE__);
  if (!occurrence || !creation) KyrSubdBlockThrowInternalError(0x2000d);
  // The body's inverse cache is asked for only when its upward links belong to another body, and
  // it comes before the cell's own, which is requested against that same body.
  if (creation->GetUpwardLinksBody() != creation)
    creation->EnsureInverseCache(creation, "DisconnectEdge", 0);
  vqEdge->EnsureInverseCache(creation, "DisconnectEdge", 0);
  InEditSession([&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = creation;
    parameters->_WireCallSwitch2 = KyrSubdBooleanTrue;
    parameters->SetConfiguration(GetSoftwareConfiguration());
    KyrSubdArrayOccurenceP pieces(4);
    // On answer 2 the occurrence itself is given up: it is isolated first and then handed to the
    // collector. This has to happen inside the lambda, while the collector lent to the session is
    // still in place. After another answer the occurrence is left where it is.
    if (occurrence->Disconnect(&pieces) == 2) {
      KyrSubdOccurence* gone = occurrence;
      gone->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
    }
  });
}

void KyrTopologicalOperator::DisconnectShellEdges(KyrShell* shell, int mode) {
  KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  KyrVqBody* creation = GetCreationBodyOfLastCentury("DisconnectShellEdges");
  if (!vqShell || !creation) KyrOrxnull(__FILE__, __LINE__);
  if (!vqShell || !creation) KyrSubdBlockThrowInternalError(0x2000d);
  if (creation->GetUpwardLinksBody() != creation)
    creation->EnsureInverseCache(creation, "DisconnectShellEdges", 0);
  vqShell->EnsureInverseCache(creation, "DisconnectShellEdges", 0);
  // The dump, written only when GetDebug answers an object for this name, is taken before the
  // session opens, so it shows the body ahead of the boundary split.
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("DisconnectShellEdges_IN"))
    dump->Save(static_cast<KyrBody*>(creation->GetInterface()), nullptr);
  InEditSession([&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = creation;
    parameters->_Journal = GetJournal();
    parameters->_WireCallSwitch1 = KyrSubdBooleanFalse;
    parameters->_WireCallSwitch2 = KyrSubdBooleanTrue;
    parameters->_CurrentShell = vqShell;
    vqShell->RestoreOriLinks();
    if (GetEdgeReporting()) parameters->_EdgeReportingMode = 1;
    // The two reporting switches work in opposite directions: edge reporting is raised to 1 when
    // it is on, face reporting is lowered to -1 when it is off. In the other cases the session's
    // own value stays, so with both switches on only the edge mode is written here.
    if (!GetFaceReporting()) parameters->_FaceReportingMode = -1;
    parameters->SetConfiguration(GetSoftwareConfiguration());
    // A shell the engine works on already holds its own subdivision data.
    if (vqShell->IsFrozen() || vqShell->GetComposite()) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdArrayBoundingFaceP flattened(4);
    // The touched flag spans just the boundary split. It goes up after the frozen and composite
    // checks, so a shell refused by them does not get it.
    vqShell->SetTouched(true);
    vqShell->DisconnectBoundary(&flattened, mode, 1);
    vqShell->SetTouched(false);
  });
}

// The disconnection of a wire at its cutting vertices, then its flattening; a wire that does not
// lie on a shell (`onShell` false) also gets the positions of its pieces, a wire lying on a shell
// takes the shell's sides instead.
void KyrTopologicalOperator::DisconnectWireWithSignedMode(KyrWire* wire, bool onShell) {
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
    // A frozen wire is refused before the first call that changes its state.
    if (vqWire->IsFrozen()) KyrSubdBlockThrowInternalError(0x2000d);
    vqWire->SetTouched(true);
    vqWire->Done();
    // Each bounding edge of the wire, once around, homogenises its cuttings first.
    KyrSubdBoundingEdge* first = vqWire->GetFirstEdge();
    if (!first) KyrSubdBlockThrowInternalError(0x2000d);
    // The walk ends in three ways. An open wire runs out with a null next edge. A closed one comes
    // back to its start: for e1, e2, e3 the edge after e3 is e1, so three edges are handled once
    // each. An edge that answers itself as its successor stops the loop at once instead of
    // repeating forever.
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve();
      if (!edge->GetClass() || !curve) KyrSubdBlockThrowInternalError(0x2000d);
      curve->HomogenizeCuttings(KyrSubdBooleanFalse);
      KyrSubdBoundingEdge* next = vqWire->GetNextEdgeInDomain(edge);
      if (next == first || next == edge) break;
      edge = next;
    }
    // The wire is cut once, after the walk is over, so GetNextEdgeInDomain above is asked on the
    // uncut wire and the cut finds the cuttings of the walked edges already homogenised.
    vqWire->Disconnect();
    vqWire->FlattenTreatment();
    if (!onShell) vqWire->ComputePositions();
    vqWire->SetTouched(false);
  });
}

// Passing true only leaves out the computation of positions; the shell itself is not handed over,
// so the wire must already lie on one.
void KyrTopologicalOperator::DisconnectWireOnShell(KyrWire* wire) {
  DisconnectWireWithSignedMode(wire, true);
}

// The output lists are appended to and not cleared, so entries the caller already had stay in
// front. The last three cell lists and the values grow together, one entry per lying edge;
// freeEdges has a length of its own.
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
  KyrTopLyingOnDiagnostic answer{};
  InEditSession([&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = vqCreation;
    parameters->_Journal = GetJournal();
    parameters->_CurrentShell = vqShell;
    parameters->SetConfiguration(GetSoftwareConfiguration());
    // The caller's flag acts twice: it raises the session's edge reporting and also becomes the
    // mode argument of the engine call below.
    if (reportEdges) parameters->_EdgeReportingMode = 1;
    const KyrSubdBoolean mode = reportEdges ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    try {
      KyrSubdArrayBoundingFaceP filter;
      // A null list and an empty one both mean no restriction: the engine then receives a null
      // filter rather than an empty array.
      const bool filtered = faceFilter && faceFilter->Size() > 0;
      for (int i = 1; filtered && i <= faceFilter->Size(); ++i) {
        KyrFace* face = (*faceFilter)[i];
        KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
        KyrSubdFaceSurface* engine = vqFace ? vqFace->GetSubdFace() : nullptr;
        // A filter face without a live engine face stops the run before the engine call, when
        // nothing has been appended to the caller's lists yet.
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
        // The three arrays are read in parallel: entry i of lying, its duplicate and its support
        // face belong together. With three lying edges and two duplicates, i = 2 fails here
        // instead of reading past the end. The check precedes the appends, so no list gets a
        // partial entry.
        if (i >= duplicates.GetCount() || i >= faces.GetCount() || !duplicates[i] || !faces[i])
          KyrSubdBlockThrowInternalError(0x2000d);
        lyingEdges.Append(static_cast<KyrCell*>(lying[i]->GetInterface()));
        newEdges.Append(static_cast<KyrCell*>(duplicates[i]->GetInterface()));
        supportFaces.Append(static_cast<KyrCell*>(faces[i]->GetInterface()));
        // The value is a constant zero, appended so that this list keeps pace with the three cell
        // lists.
        values.Append(0.0);
      }
    } catch (...) {
      // The shell is taken out of the parameters before the error reaches the session wrapper, so
      // closing the session does not see it; the normal path does the same after the block.
      parameters->_CurrentShell = nullptr;
      throw;
    }
    parameters->_CurrentShell = nullptr;
  });
  return answer;
}

namespace {

// The loops of the engine face `face`, in the order of its located domains.
template <class Visit>
void ForEachLoop(KyrSubdFace* face, Visit&& visit) {
  // A null face or one without domains gives no visits, and domains that are not loops are
  // skipped, so callers can pass the result of a cast unchecked.
  KyrVqLocatedDomains* domains = face ? face->GetDomains() : nullptr;
  for (int i = 0; domains && i < domains->Size(); ++i)
    if (auto* loop = dynamic_cast<KyrVqLoop*>((*domains)[i])) visit(loop);
}

[[noreturn]] void DisconnectAbort(int line) {
  throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdDisconnect", line);
}

}  // namespace

// Splits one face at its cuttings in a session of its own and answers its pieces (the face
// itself when nothing cuts it). A face split in a shell gives way there to its pieces, each
// with the face's orientation; with a shell given, the model edges that the homogenisation of
// the face's cuttings leaves are handed to `newEdges` when they still stand once the session
// is closed.
KyrFace** KyrTopologicalOperator::DisconnectFace(KyrFace* face, int& count, KyrBody* body,
                                                 KyrShell* shell, int twinClean,
                                                 KyrListPtrKyrEdge* newEdges) {
  KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  KyrVqBody* vqBody = nullptr;
  // The given body wins over the creation body, which is looked up only when none was passed and
  // the face is valid.
  if (vqFace) {
    vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body)
                  : GetCreationBodyOfLastCentury("DisconnectFace");
  }
  KyrSubdFaceSurface* engineFace = vqFace ? vqFace->GetSubdFace() : nullptr;
  // Unlike the edge and wire methods, a missing operand is answered with a null array and no
  // throw, and count keeps the caller's value.
  if (!vqFace || !vqBody || !engineFace) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (vqBody->GetUpwardLinksBody() != vqBody)
    vqBody->EnsureInverseCache(vqBody, "DisconnectFace", 0);
  vqFace->EnsureInverseCache(vqBody, "DisconnectFace", 0);
  KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  // Without a shell argument the shell is found from the face. If only the right side has one,
  // that one is used; shells on both sides are refused, as one replacement cannot serve two. With
  // none, or with a frozen face, vqShell stays null and the relinking further down is skipped.
  if (!shell) {
    if (!vqFace->IsFrozen()) {
      KyrVqShell* left = nullptr;
      KyrVqShell* right = nullptr;
      engineFace->RetrieveShells(left, right);
      if (left && right) KyrSubdBlockThrowInternalError(0x2000d);
      vqShell = left ? left : right;
    } else {
      KyrOrxOutput::GetOut() << "ATTENTION : DisconnectFace sur face non modifiable."
                             << "\n";
    }
  }
  if (vqShell) vqShell->EnsureInverseCache(vqBody, "DisconnectFace", 0);

  // Both the held edges and the result live outside the lambda because they are needed after the
  // session has closed.
  KyrSubdArrayVqEdgeP collected(10);
  std::unique_ptr<KyrFace*[]> result;
  InEditSession([&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = vqBody;
    parameters->_CurrentShell = vqShell;
    parameters->_Journal = GetJournal();
    parameters->_WireCallSwitch1 = KyrSubdBooleanFalse;
    parameters->_WireCallSwitch2 = KyrSubdBooleanTrue;
    if (GetEdgeReporting()) parameters->_EdgeReportingMode = 1;
    if (!GetFaceReporting()) parameters->_FaceReportingMode = -1;
    ForEachLoop(engineFace, [](KyrVqLoop* loop) {
      if (!loop->IsTouched() && !loop->IsFrozen()) loop->UpdateTouched(KyrSubdBooleanFalse);
    });
    parameters->SetConfiguration(GetSoftwareConfiguration());

    KyrSubdArrayOccurenceP pieces(4);
    KyrSubdStatus status;
    // The test is on the argument, not on vqShell, so a shell found from the face still takes the
    // single-call path. With a shell given the split is done in steps, which leaves a point
    // between homogenisation and the interior split where the cutting edges can be read.
    if (!shell) {
      status = engineFace->Disconnect(&pieces);
    } else {
      engineFace->AdjacentDisconnectLoops();
      engineFace->HomogenizeCuttings();
      if (newEdges) {
        // The model edges the homogenised cuttings stand on, each held until the caller's list
        // takes the ones that survive the split.
        KyrSubdArrayIntersectionEdgeP cuttings(10);
        engineFace->GetCuttingEdges(cuttings);
        for (int i = 0; i < cuttings.GetCount(); ++i) {
          KyrSubdIntersectionEdge* cutting = cuttings[i];
          if (!cutting) DisconnectAbort(__LINE__);
          KyrVqEdge* model = cutting->GetVqEdge();
          // Several cuttings can stand on one model edge. Only the first adds it and takes a
          // reference, which matches the single Release per entry at the end.
          if (!model || collected.Find(model) >= 0) continue;
          model->AddRef();
          collected.Add(model);
        }
      }
      status = engineFace->DisconnectInterior(pieces);
    }
    if (status == KyrSubdStatusKept) {
      engineFace->ResetTouched();
      engineFace->CleanBoundaryTwinLoops();
    } else if (status == KyrSubdStatusReplaced) {
      vqFace->RestrictivedTemporaryLock(1, 0);
      if (vqShell) {
        // The orientation must be read while the face is still linked in the shell, since the
        // pieces inherit it. A value of 1 links them all with TRUE, 2 is refused, and another
        // value links them with FALSE.
        short orientation = 0;
        if (!vqShell->GetCellOrientation(face, orientation,
                                         static_cast<KyrBody*>(vqBody->GetInterface())) ||
            orientation == 2)
          KyrSubdBlockThrowInternalError(0x2000d);
        vqShell->SetStateBits(KyrOrxObject::kTemporaryMark);
        vqShell->UnlinkFace(engineFace, 0);
        vqShell->ClearStateBits(KyrOrxObject::kTemporaryMark);
        const KyrSubdBoolean side = orientation == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
        for (int i = 0; i < pieces.GetCount(); ++i) {
          KyrSubdBoundingFace* piece = pieces[i] ? pieces[i]->CastToFaceSurface() : nullptr;
          if (!piece) DisconnectAbort(__LINE__);
          vqShell->LinkSubdFace(piece, side);
        }
      }
      // This check runs while the temporary lock set above is still on; the lock is dropped only
      // once the face has passed it.
      if (engineFace->IsModifiable() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x2000d);
      vqFace->RestrictivedTemporaryLock(0, 0);
    } else {
      KyrSubdBlockThrowInternalError(0x20004);
    }

    const int made = pieces.GetCount();
    // At least one slot is allocated, so no pieces gives a non-null array with count 0, and that
    // slot is not filled. Callers must go by count and not read the first entry blindly.
    result.reset(new KyrFace*[made > 0 ? made : 1]);
    for (int i = 0; i < made; ++i) {
      KyrSubdOccurence* piece = pieces[i];
      if (!KyrSubdOccurence::IsLive(piece)) DisconnectAbort(__LINE__);
      // 0 cleans the twins of each piece's loops, 1 leaves them alone, and another value throws as
      // soon as a piece is reached.
      if (twinClean == 0) {
        ForEachLoop(piece->CastToFaceSurface(),
                    [](KyrVqLoop* loop) { loop->CleanTwin(KyrSubdBooleanFalse); });
      } else if (twinClean != 1) {
        KyrSubdBlockThrowInternalError(0x2000d);
      }
      KyrVqCell* model = piece->GetClass();
      auto* pieceFace = model ? dynamic_cast<KyrFace*>(model->GetInterface()) : nullptr;
      if (!pieceFace) KyrSubdBlockThrowInternalError(0x2000d);
      result[i] = pieceFace;
    }
    // The count is written last, so a throw inside the session leaves the caller's variable
    // unchanged.
    count = made;
  });
  for (int i = 0; i < collected.GetCount(); ++i) {
    KyrVqEdge* edge = collected[i];
    if (!edge) DisconnectAbort(__LINE__);
    // An edge with no remaining subdivision edge did not survive and is not listed. The reference
    // taken during collection keeps the model edge available for this question, and it is given
    // back whether or not the edge is listed.
    if (newEdges && edge->GetSubdEdgesCount() > 0)
      newEdges->Append(static_cast<KyrEdge*>(edge->GetInterface()));
    edge->Release();
  }
  // Ownership of the array passes to the caller, who must free it with delete[]; the faces in it
  // are plain pointers to model cells.
  return result.release();
}
