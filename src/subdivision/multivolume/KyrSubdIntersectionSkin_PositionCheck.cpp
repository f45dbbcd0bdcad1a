// The skin's step of the propagation of positions against a disconnector shell: every face hands
// its adjacent faces to the disconnector, the skin's propagated position receives the answer,
// and contradictions are forgiven, analysed or reported.

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrOrxOutput.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopOpInError.h"
#include "KyrVq_NOrx.h"
#include "KyrVqShell.h"

namespace {

// Updates a skin's position against a disconnector shell and turns a remaining contradiction into
// a status or a thrown error. The faces answer first, then the position is normalised, and the
// scar tests decide whether a contradiction is dropped before the signature analysis sees it. The
// steps share the skin's propagated position and a local flag for incompatibility, so their order
// matters. Errors of the report are thrown only when the caller asks for a diagnosis; broken
// structures raise an internal error in any case.
constexpr const char* kRuleIn = "<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<";
constexpr const char* kRuleOut = ">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>";

// The holder is a function static, so all calls go through the same one instead of building a new
// one each time.
int RedemptionThreshold() {
  static KyrReadOnce<int> once;
  return once.Get(
      [] { return KyrSubdBooleanThresholdLevel("Boolean_BadPositionnedSkinRedemption"); });
}

// The general level of the session's configuration; -1 without parameters or configuration.
int GeneralLevel() {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  return configuration ? configuration->GetOrxLevel("") : -1;
}

}  // namespace

// A first index equal to the face count asks no face, yet the later steps still run on the
// position already held. The returned status is 1 unless the signature analysis changes it.
int KyrSubdIntersectionSkin::CheckPositionCompatibility(KyrVqShell* disconnector, int diagnose,
                                                        int analysis, int firstIndex,
                                                        unsigned char option) {
  if (!disconnector) KyrSubdBlockThrowInternalError();
  bool incompatible = false;
  bool severalFaceBoundary = false;
  int confirmed = 0;
  int status = 1;
  KyrListPtrKyrBody saved;

  // 1. Each face from the first index on hands its adjacent faces to the disconnector.
  for (int i = firstIndex; i < _SharedFaces.GetCount(); ++i) {
    KyrSubdBoundingFace* face = _SharedFaces[i];
    if (!IsLive(face)) KyrSubdBlockThrowInternalError();
    if (face->AddAdjacentFacesVs3DDisconnector(this, disconnector, option) == KyrSubdBooleanTrue)
      incompatible = true;
  }
  // 2. The propagated position, normalised.
  if (_PropagPosiVs3DDisco == KyrSubdPositionUnset) {
    // Past this step an unset position no longer exists: both fields read unknown, which the later
    // steps can work with.
    _PropagPosiVs3DDisco = KyrSubdPositionUnknown;
    _Position = KyrSubdPositionUnknown;
  } else if (_PropagPosiVs3DDisco == KyrSubdPositionBoundary && _SharedFaces.GetCount() != 1) {
    // A boundary position is accepted for a skin of exactly one face. With two faces the flag is
    // raised, but it has an effect only when diagnose is 1.
    severalFaceBoundary = true;
  }
  // 3. A badly positioned skin whose scar lies against other volumes is forgiven.
  if (incompatible && GeneralLevel() >= RedemptionThreshold() && HasRepeatedScarClass() == 0 &&
      IsScarAgainstOtherVolume() == KyrSubdBooleanTrue) {
    // Reached only if four conditions hold together: a face reported a contradiction, the general
    // level is at least the threshold, no scar class repeats, and every scar edge touches another
    // volume. With a threshold of 4, level 5 qualifies, while level 3 leaves the contradiction to
    // the signature analysis.
    _PropagPosiVs3DDisco = KyrSubdPositionUnknown;
    _Position = KyrSubdPositionUnknown;
    incompatible = false;
  }
  // 4. The scar's signature confirms or repairs a contradiction.
  if (incompatible || analysis == 1) {
    // An analysis value of 1 forces this call even when the faces agree or the contradiction has
    // just been forgiven.
    AnalyseScarSignature(KyrSubdSession::GetParameters(), disconnector, analysis, status,
                         confirmed);
  }
  // 5. The report.
  if (diagnose == 1 && (confirmed || severalFaceBoundary)) {
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << kRuleIn << "\n";
    KyrVq_NOrx* debug = KyrVq_NOrx::GetDebug("BadIntersectionSkin");
    if (debug) {
      // The body is built only when the debug entry is active; otherwise the list goes on empty to
      // the diagnosis below.
      saved.Append(KyrSubdBodyOfSkinFaces(this));
    } else {
      out << "ErrorOnIncompatiblePositions ! Use:" << "\n";
      out << "set KyrVq_NOrx=1,home=E:\\tmp,all,keep=BadIntersectionSkin" << "\n\n\n";
    }
    if (confirmed) {
      if (KyrTopOpInError* error = DiagnoseBadSignature(&saved)) {
        // The error is copied to a local object so that the heap one can be deleted before the
        // throw leaves this scope. When no error comes back, the call ends normally with the
        // status.
        KyrTopOpInError thrown(*error);
        delete error;
        throw thrown;
      }
    } else {
      out << "IS[" << _Id << "] is positionned BOUNDARY with more than one face" << "\n";
      out << kRuleOut << "\n";
      if (debug) {
        KyrListPtrKyrIOrxObject objects;
        // These lists count from 1, so the loop runs up to and including the size.
        for (int i = 1; i <= saved.Size(); ++i) objects.Append(saved[i]);
        debug->SaveObjects(objects, "", 1);
      }
      // The throw comes last so that the message and the saved bodies are out before control
      // leaves.
      KyrSubdBlockThrowInternalError();
    }
  }
  return status;
}

// Every scar edge must have at least one occurrence that separates a shell of another volume; one
// edge without it makes the answer false. For a scar of three edges, two settled and one not, the
// result is false.
KyrSubdBoolean KyrSubdIntersectionSkin::IsScarAgainstOtherVolume() {
  // The skin's own volume: the federator of its shell, none without a shell.
  KyrSubdUpperDimContainer* own = nullptr;
  // Without exactly one sharing, or without a shell, the own volume stays null and any volume
  // found below counts as another one.
  if (_Sharings.GetCount() == 1 && _Sharings[0]) {
    KyrSubdCompositeShell* owner = _Sharings[0]->GetOwner();
    if (KyrVqShell* shell = owner ? owner->GetShell() : nullptr) own = shell->GetFederator();
  }
  // Without this exit an empty scar would pass the loop untested and be answered true.
  if (_Scar.GetCount() == 0) return KyrSubdBooleanFalse;
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* curve = _Scar[i];
    if (!IsLive(curve)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqEdge* model = curve->GetVqEdge();
    if (!model) return KyrSubdBooleanFalse;
    KyrSubdArrayMemEdgeP& occurrences = model->GetOccurences();
    bool settled = false;
    for (int j = 0; j < occurrences.GetCount() && !settled; ++j) {
      KyrSubdEdge* occurrence = occurrences[j];
      if (!occurrence) continue;
      // The occurrence that separates the two shells: the edge curve itself, an intersection
      // edge's container face, a confused edge's holding edge curve.
      KyrSubdOccurence* separator = nullptr;
      if (KyrSubdEdgeCurve* edgeCurve = occurrence->CastToEdgeCurve()) {
        separator = edgeCurve;
      } else if (occurrence->IsIE() == KyrSubdBooleanTrue) {
        KyrSubdFace* face = occurrence->RetrieveContainerFace(nullptr);
        if (!IsLive(face)) {
          KyrVqDomain* domain = occurrence->GetHighestDomain();
          if (!domain || !domain->CastToLoop()) KyrSubdBlockThrowInternalError();
          // An intersection edge without a live container face is tolerated only if its highest
          // domain is a loop; it then proves nothing and the next occurrence is tried.
          continue;
        }
        separator = face;
      } else if (occurrence->IsCE() == KyrSubdBooleanTrue) {
        KyrSubdOccurence* holder = occurrence->GetContainer();
        // A confused edge without a container is skipped, but a container that is not an edge
        // curve is an error.
        if (!holder) continue;
        KyrSubdEdgeCurve* holding = holder->CastToEdgeCurve();
        if (!holding) KyrSubdBlockThrowInternalError();
        separator = holding;
      } else {
        continue;
      }
      KyrVqShell* first = nullptr;
      KyrVqShell* second = nullptr;
      separator->RetrieveShells(first, second);
      for (KyrVqShell* shell : {first, second}) {
        KyrSubdUpperDimContainer* federator = shell ? shell->GetFederator() : nullptr;
        // Either side is enough, and a federator that is not a volume does not count.
        if (federator && federator->IsVolume() == KyrSubdBooleanTrue && federator != own)
          settled = true;
      }
    }
    if (!settled) return KyrSubdBooleanFalse;
  }
  return KyrSubdBooleanTrue;
}

// Returns 1 as soon as two scar edges share a class. For classes A, B, A the third insertion
// answers 0 and ends the search. A null class is not taken as a repetition, however often it
// occurs.
int KyrSubdIntersectionSkin::HasRepeatedScarClass() {
  KyrAdaptiveHashTable classes;
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* curve = _Scar[i];
    if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
    if (classes.Insert(curve->GetClass()) == 0 && curve->GetClass()) return 1;
  }
  return 0;
}

// Puts the faces of the skin in a shell of a new body so that they can be saved for debugging. The
// faces are linked to the shell's implementation, not to its interface, hence the conversion
// before the link. A missing factory, body or shell implementation raises an internal error, so
// the returned body is not null.
KyrBody* KyrSubdBodyOfSkinFaces(KyrSubdIntersectionSkin* skin) {
  KyrGeoFactory* factory = GetFactory();
  KyrBody* body = factory ? factory->CreateBody(1, "", __FILE__, __LINE__) : nullptr;
  if (!body) KyrSubdBlockThrowInternalError();
  KyrShell* shell = body->CreateShell(3);
  body->AddDomain(shell, 3);
  KyrVqDomain* domain = shell ? KyrOrxTopologyImpl::GetImplementVqDomain(shell) : nullptr;
  KyrVqShell* vqShell = domain ? domain->CastToShell() : nullptr;
  if (!vqShell) KyrSubdBlockThrowInternalError();
  skin->LinkFacesToShell(vqShell, KyrSubdBooleanTrue);
  return body;
}
