// Small engine-side members of a shell: queries over its faces' occurrences and its composite
// shell, upkeep of the links between them, the self-check of the subdivision data left on the
// shell and the cleaner that removes it at the end of a boolean.

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdCheckReport.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kNoComposite = 0x2000c;
constexpr unsigned kSides = 0x20006;
constexpr unsigned kNoArgument = 0x20002;

// The check code and the text of the diagnosis of a shell that still holds its composite shell.
constexpr short kDiagnosisSubdDataRemaining = 28;
constexpr const char* kSubdDataRemaining = "Subd data remaining";

bool IsTrue(KyrSubdBoolean value) { return value == KyrSubdBooleanTrue; }

// The face occurrence of the `i`-th face of `shell` (from 0), null when the face has none.
KyrSubdFaceSurface* OccurrenceAt(const KyrVqShell& shell, int i) {
  KyrVqFace* face = shell.GetOrientedFaces()[i];
  return face ? face->GetSubdFace() : nullptr;
}

// The composite shell of `shell`, 0x2000c without one.
KyrSubdCompositeShell* RequiredComposite(const KyrVqShell& shell) {
  KyrSubdCompositeShell* composite = shell.GetComposite();
  if (!composite) KyrSubdBlockThrowInternalError(kNoComposite);
  return composite;
}

// The live skin of `component` (a null component or a dead skin is 0x2000d).
KyrSubdIntersectionSkin* LiveSkinOf(KyrSubdComponentShell* component) {
  if (!component) KyrSubdBlockThrowInternalError(kAbort);
  KyrSubdIntersectionSkin* skin = component->GetSkin();
  if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError(kAbort);
  return skin;
}

}  // namespace

int KyrVqShell::RetrieveFreeEdges(KyrSubdArrayEdgeCurveP* edges) {
  int count = 0;
  for (int i = 0; i < GetNbFaces(); ++i) {
    KyrSubdFaceSurface* occurrence = OccurrenceAt(*this, i);
    if (!occurrence) continue;
    KyrVqLocatedDomains* domains = occurrence->GetDomains();
    if (!domains) continue;
    for (int d = 0; d < domains->Size(); ++d) {
      KyrVqDomain* domain = nullptr;
      domains->Access(d, domain);
      KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
      if (!loop) continue;
      KyrSubdBoundingEdge* first = loop->GetFirstEdge();
      if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError(kAbort);
      KyrSubdBoundingEdge* edge = first;
      do {
        if (!edge->GetAdjacentEdge(this, 1)) {
          ++count;
          if (edges) {
            KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve();
            if (!curve) KyrSubdBlockThrowInternalError(kAbort);
            edges->Add(curve);
          }
        }
        edge = edge->GetNextInEdgeDomain();
      } while (edge && edge != first);
    }
  }
  return count;
}

void KyrVqShell::RetrieveIS(KyrSubdArrayIntersectionSkinP* skins) {
  if (!skins) KyrSubdBlockThrowInternalError(kAbort);
  KyrSubdArrayComponentShellP& components = RequiredComposite(*this)->GetComponents();
  for (int i = 0; i < components.GetCount(); ++i) skins->Add(LiveSkinOf(components[i]));
}

KyrSubdIntersectionSkin* KyrVqShell::RetrieveFirstIS() {
  KyrSubdArrayComponentShellP& components = RequiredComposite(*this)->GetComponents();
  if (components.GetCount() == 0 || !components[0]) KyrSubdBlockThrowInternalError(kNoComposite);
  return components[0]->GetSkin();
}

void KyrVqShell::RetrieveNonManifoldVertices(KyrSubdArrayVqVertexP* vertices) {
  for (int i = 0; i < GetNbFaces(); ++i)
    if (KyrSubdFaceSurface* occurrence = OccurrenceAt(*this, i))
      occurrence->RetrieveNonManifoldVertices(vertices);
}

void KyrVqShell::RetrieveIntersectionEdgesAtVertex(KyrVqVertex* vertex, KyrVqShell* shell,
                                                   KyrSubdArrayIntersectionEdgeP* edges) {
  if (!vertex || !shell) KyrSubdBlockThrowInternalError(kNoArgument);
  if (!edges) KyrSubdBlockThrowInternalError(kAbort);
  KyrSubdArrayMemVertexP& occurrences = vertex->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(kAbort);
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
    KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    KyrSubdIntersectionEdge* intersection =
        KyrSubdOccurence::IsLive(edge) ? edge->CastToIntersectionEdge() : nullptr;
    if (!intersection) continue;
    KyrSubdOccurence* container = intersection->GetContainer();
    KyrSubdFaceSurface* face = KyrSubdOccurence::IsLive(container) && IsTrue(container->IsFS())
                                   ? container->CastToFaceSurface()
                                   : nullptr;
    if (!face) continue;
    if (face->GetLeftShell() == shell || face->GetRightShell() == shell)
      edges->FindOrAdd(intersection);
  }
}

void KyrVqShell::RestoreOriLinks() {
  for (int i = 0; i < GetNbFaces(); ++i) {
    KyrSubdBoundingFace* occurrence = nullptr;
    KyrSubdBoolean orientation = static_cast<KyrSubdBoolean>(0);
    // An orientation byte other than 1 and 255 is an invalid context of the face list.
    GetOrientedFaces().AccessSubd(i, occurrence, orientation);
    if (!occurrence) continue;
    const bool left = occurrence->GetLeftShell() == this;
    const bool right = occurrence->GetRightShell() == this;
    if (!left && !right) {
      if (orientation == KyrSubdBooleanTrue) occurrence->SetLeftShell(this);
      if (orientation == KyrSubdBooleanFalse) occurrence->SetRightShell(this);
    }
    if ((orientation == KyrSubdBooleanTrue && right && !left) ||
        (orientation == KyrSubdBooleanFalse && left && !right))
      KyrSubdBlockThrowInternalError(kSides);
  }
}

void KyrVqShell::ResetBoundingBox() {
  KyrVqDomain::ResetCachedBox();
  if (HasAttributes()) InvalidateExtendedCachesOnTopology();
}

void KyrVqShell::SetHomogenize() {
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_CurrentShell = this;
    // A face homogenises itself only when it was asked to.
    for (int i = 0; i < GetNbFaces(); ++i) {
      KyrSubdFaceSurface* occurrence = OccurrenceAt(*this, i);
      if (occurrence && IsTrue(occurrence->GetHomogenize())) occurrence->SetHomogenize();
    }
  });
}

void KyrVqShell::TouchLoops() {
  for (int i = 0; i < GetNbFaces(); ++i) {
    KyrSubdBoundingFace* occurrence = nullptr;
    KyrSubdBoolean orientation = static_cast<KyrSubdBoolean>(0);
    // Every face's orientation byte is read, touched or not: one other than 1 and 255 is an
    // invalid context of the face list.
    GetOrientedFaces().AccessSubd(i, occurrence, orientation);
    KyrSubdFaceSurface* face = occurrence ? occurrence->CastToFaceSurface() : nullptr;
    if (face && IsTrue(face->IsTouched())) face->TouchLoops();
  }
}

void KyrVqShell::UpdateLinks(int mode) { RequiredComposite(*this)->UpdateLinks(mode); }

void KyrVqShell::Visu(int red, int green, int blue) {
  for (int i = 0; i < GetNbFaces(); ++i)
    if (KyrSubdFaceSurface* occurrence = OccurrenceAt(*this, i)) occurrence->Visu(red, green, blue);
}

void KyrVqShell::SubdCheck() {
  KyrGeoFactory* factory = ::GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError(kAbort);
  // The diagnoses are collected; one that asks to stop ends the check (not a full check).
  KyrSubdCheckParameters parameters(factory, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  parameters.SetFullCheckMode(KyrSubdBooleanFalse);
  _SubdCheck(&parameters);
  KyrSubdWriteCheckReport(parameters, " KyrVqShell::SubdCheck Shell[", GetTag());
}

void KyrVqShell::_SubdCheck(KyrSubdCheckParameters* parameters) {
  if (!parameters) KyrSubdBlockThrowInternalError(kAbort);
  if (GetComposite() &&
      IsTrue(parameters->CreateInvalidTopologicalDataCheckDiagnosis(
          GetInterface(), static_cast<KyrCheckDiagnosis::MessageId>(kDiagnosisSubdDataRemaining),
          KyrSubdBooleanTrue, KyrSubdBooleanTrue, KyrSubdBooleanFalse, kSubdDataRemaining)))
    return;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* session) {
    session->_CurrentShell = this;
    for (int i = 0; i < GetNbFaces(); ++i)
      if (KyrSubdFaceSurface* occurrence = OccurrenceAt(*this, i))
        occurrence->_SubdCheck(parameters);
  });
}

KyrSubdBoolean KyrVqShell::SubdCleaner(KyrSubdBoolean mode, KyrSubdArrayOccurenceP* occurrences) {
  KyrSubdBoolean result = KyrSubdBooleanTrue;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  if (IsTouched()) {
    result = KyrSubdBooleanFalse;
    if (mode == KyrSubdBooleanFalse)
      out << " **** SubdCleaner : Shell [" << GetTag() << "] remains Touched Status"
          << "\n";
    if (mode == KyrSubdBooleanTrue) SetTouched(false);
  }
  // The skins that the composite shell lets go are handed over with the other occurrences.
  KyrSubdArrayIntersectionSkinP skins(4);
  if (KyrSubdCompositeShell* composite = GetComposite()) {
    result = KyrSubdBooleanFalse;
    if (mode == KyrSubdBooleanFalse)
      out << " **** SubdCleaner : Shell [" << GetTag() << "] remains Composite Shell"
          << "\n";
    composite->SubdCleaner(static_cast<int>(mode), &skins);
    if (occurrences)
      for (int i = 0; i < skins.GetCount(); ++i) occurrences->FindOrAdd(skins[i]);
    if (mode == KyrSubdBooleanTrue) {
      composite->ClearShellBinding();
      delete composite;
      SetComposite(nullptr);
    }
  }
  for (int i = 0; i < GetNbFaces(); ++i)
    if (KyrSubdFaceSurface* occurrence = OccurrenceAt(*this, i))
      if (occurrence->SubdCleaner(static_cast<int>(mode), occurrences) == KyrSubdBooleanFalse)
        result = KyrSubdBooleanFalse;
  // Without an array to hand them to, the skins that no composite shell shares any more (the
  // one-face skins the shell's own composite made) are released here, once the faces that name
  // them are clean: nothing else holds them.
  if (mode == KyrSubdBooleanTrue && !occurrences) {
    for (int i = 0; i < skins.GetCount(); ++i) {
      KyrSubdIntersectionSkin* skin = skins[i];
      if (!KyrSubdOccurence::IsLive(skin) || skin->GetSharings().GetCount() > 0) continue;
      skin->ReleaseScars(0, nullptr, nullptr);
      skin->Isolate();
      KyrSubdOccurence* released = skin;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(released);
    }
  }
  return result;
}
