// Queries on the contents of a multi-volume: counts, shells, and its boundary occurrences.

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdMultiVolume_DisconnectShared.h"
#include "KyrSurface.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVertex.h"
#include "KyrSubdVolume.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

// Calls `visit` with each located domain of `volume` that is a shell.
template <class Visit>
void EachShellOf(KyrSubdVolume* volume, Visit visit) {
  if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqLocatedDomains* domains = volume->GetDomains();
  // A volume without a domain table counts as having no shells, whereas a null volume raises the
  // internal error.
  const int count = domains ? domains->Size() : 0;
  for (int j = 0; j < count; ++j) {
    KyrVqDomain* domain = (*domains)[j];
    if (KyrVqShell* shell = domain ? domain->CastToShell() : nullptr) visit(shell);
  }
}

// The number of located domains of `volume`.
int DomainCountOf(KyrSubdVolume* volume) {
  if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqLocatedDomains* domains = volume->GetDomains();
  return domains && domains->Size() > 0 ? domains->Size() : 0;
}

// 2 when either factor is 2 (no definite orientation), their product otherwise.
KyrSubdBoolean Combined(int a, int b) {
  // The undefined value must be caught before the product, which would turn 2 times 2 into 4 and 2
  // times 1 into a seemingly ordinary result.
  if (a == KyrSubdBooleanUnset || b == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return static_cast<KyrSubdBoolean>(a * b);
}

// Appends `occurrence` and, with an orientation array, `orientation`.
void Append(KyrSubdArrayOccurenceP& result, KyrSubdArrayBoolean* flags,
            KyrSubdOccurence* occurrence, KyrSubdBoolean orientation) {
  // Occurrence and orientation are added together so that the same index designates both in the
  // two arrays. This holds for the caller only if the arrays had equal lengths on entry.
  result.Add(occurrence);
  if (flags) flags->Add(orientation);
}

// Appends the boundaries of `dimension` of `occurrence`, each with its own orientation times
// `orientation` (2 stays 2); a null one raises 0x2000d.
void AppendBoundariesOf(KyrSubdArrayOccurenceP& result, KyrSubdArrayBoolean* flags,
                        KyrSubdOccurence* occurrence, int dimension, KyrSubdBoolean recursive,
                        KyrSubdBoolean orientation) {
  // The boundaries go through local arrays because their orientations are relative to the
  // occurrence and have to be combined with its own before they reach the result.
  KyrSubdArrayOccurenceP below;
  KyrSubdArrayBoolean belowFlags;
  occurrence->GetBoundaries(below, dimension, recursive, &belowFlags);
  for (int k = 0; k < below.GetCount(); ++k) {
    if (!below[k]) KyrSubdBlockThrowInternalError(0x2000d);
    Append(result, flags, below[k], Combined(belowFlags[k], orientation));
  }
}

}  // namespace

// At least one volume is required, so an empty multi-volume answers false.
KyrSubdBoolean KyrSubdMultiVolume::IsPureVolumic() const {
  return _Volumes.GetCount() > 0 && _Shells.GetCount() == 0 && _Wires.GetCount() == 0 &&
                 _Vertices.GetCount() == 0
             ? KyrSubdBooleanTrue
             : KyrSubdBooleanFalse;
}

// Shells of the volumes come first, in volume order, then the free shells. They are appended to
// what the array already holds, and a shell met twice is listed twice.
void KyrSubdMultiVolume::GetAllShells(KyrSubdArrayVqShellP& shells) {
  for (int i = 0; i < _Volumes.GetCount(); ++i)
    EachShellOf(_Volumes[i], [&](KyrVqShell* shell) { shells.Add(shell); });
  for (int i = 0; i < _Shells.GetCount(); ++i) {
    if (!_Shells[i]) KyrSubdBlockThrowInternalError(0x2000d);
    shells.Add(_Shells[i]);
  }
}

// Sums the face counts shell by shell without comparing faces, so a face belonging to two shells
// counts twice.
int KyrSubdMultiVolume::GetNbFaces() {
  int count = 0;
  KyrSubdArrayVqShellP shells;
  GetAllShells(shells);
  for (int i = 0; i < shells.GetCount(); ++i) count += shells[i]->GetNbFaces();
  return count;
}

// Adds the number of located domains of each volume to the number of free shells, without building
// a list of shells.
int KyrSubdMultiVolume::GetTotalNbShells() {
  int count = _Shells.GetCount();
  for (int i = 0; i < _Volumes.GetCount(); ++i) count += DomainCountOf(_Volumes[i]);
  return count;
}

// The last argument keeps the volumes themselves among the boundaries when dimension 3 or all
// dimensions are asked for.
void KyrSubdMultiVolume::GetBoundaries(KyrSubdArrayOccurenceP& result, int dimension,
                                       KyrSubdBoolean recursive, KyrSubdArrayBoolean* flags) {
  GetBoundariesWithoutVolume(result, dimension, recursive, flags, KyrSubdBooleanFalse);
}

// Works down from volumes to vertices, one block per dimension; -1 asks for all of them. Recursion
// opens every block, and the inner tests decide what is added. With dimension 2 and recursion, a
// volume adds its faces but not itself, a free shell adds its faces, and the wire and vertex
// blocks are walked without adding anything. Results are appended, never cleared.
void KyrSubdMultiVolume::GetBoundariesWithoutVolume(KyrSubdArrayOccurenceP& result, int dimension,
                                                    KyrSubdBoolean recursive,
                                                    KyrSubdArrayBoolean* flags,
                                                    KyrSubdBoolean withoutVolume) {
  const bool all = dimension == -1;
  const bool recurse = recursive == KyrSubdBooleanTrue;
  const bool noVolume = withoutVolume == KyrSubdBooleanTrue;

  if (dimension == 3 || all || recurse || noVolume) {
    for (int i = 0; i < _Volumes.GetCount(); ++i) {
      KyrSubdVolume* volume = _Volumes[i];
      if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
      if ((dimension == 3 || all) && !noVolume) Append(result, flags, volume, KyrSubdBooleanTrue);
      // Leaving the volumes out forces the descent into them even without recursion. Their
      // boundaries go straight into the caller's arrays, as a volume has no orientation of its own
      // to combine.
      if (noVolume || (recurse && dimension < 3))
        volume->GetBoundaries(result, dimension, recursive, flags);
    }
  }

  if (dimension == 2 || all || recurse) {
    for (int i = 0; i < _Shells.GetCount(); ++i) {
      KyrVqShell* shell = _Shells[i];
      if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdArrayBoundingFaceP faces;
      KyrSubdArrayBoolean orientations;
      shell->GetCopyOfFacesAndOri(faces, orientations);
      for (int j = 0; j < faces.GetCount(); ++j) {
        KyrSubdBoundingFace* face = faces[j];
        // A null face is passed over, while a null shell raises the error.
        if (!face) continue;
        const KyrSubdBoolean orientation = orientations[j];
        if (dimension == 2 || all) Append(result, flags, face, orientation);
        // The bound also lets -1 through, so a recursive request for all dimensions lists the face
        // and then what bounds it.
        if (recurse && dimension <= 1)
          AppendBoundariesOf(result, flags, face, dimension, recursive, orientation);
      }
    }
  }

  if (dimension == 1 || all || recurse) {
    for (int i = 0; i < _Wires.GetCount(); ++i) {
      KyrVqWire* wire = _Wires[i];
      if (!wire) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdBoundingEdge* first = wire->GetFirstEdge();
      // The walk starts from this edge and recognises its end by it, so a wire without a live
      // first edge is refused.
      if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdBoundingEdge* edge = first;
      int steps = 0;
      // An open wire ends on a null next edge, a closed one on the return to the first edge.
      while (edge) {
        // Stops a chain that loops without passing through its first edge: in A, B, C, B, C the
        // return to A never comes. The 100001st edge raises the error.
        if (++steps > 100000) KyrSubdBlockThrowInternalError(0x2000d);
        const KyrSubdBoolean orientation = edge->GetOriVsEdgeDomain();
        if (dimension == 1 || all) Append(result, flags, edge, orientation);
        if (recurse && dimension <= 0)
          AppendBoundariesOf(result, flags, edge, dimension, recursive, orientation);
        edge = wire->GetNextEdgeInDomain(edge);
        if (edge == first) break;
      }
    }
  }

  if (dimension == 0 || all || recurse) {
    for (int i = 0; i < _Vertices.GetCount(); ++i) {
      KyrVqVertex* vertex = _Vertices[i];
      if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
      // A model vertex is represented by the first of its engine vertices and adds nothing when it
      // has none. Nothing lies below a vertex, so recursion has no further step here.
      if (vertex->GetSubdVerticesCount() > 0 && (dimension == 0 || all))
        Append(result, flags, vertex->GetSubdVertices()[0], KyrSubdBooleanTrue);
    }
  }
}

void KyrSubdMultiVolume::ActivateVerticesInFace(KyrSubdArrayOccurenceP* vertices) {
  if (!vertices) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayOccurenceP faces;
  // Recursion is what brings in the faces of the volumes; without it dimension 2 would list only
  // those of the free shells.
  GetBoundaries(faces, 2, KyrSubdBooleanTrue, nullptr);
  for (int i = 0; i < faces.GetCount(); ++i) {
    KyrSubdOccurence* face = faces[i];
    // This test has to precede the static cast below, which checks nothing itself.
    if (!face || face->IsFS() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x2000d);
    static_cast<KyrSubdFace*>(face)->ActivateVerticesInFace(vertices);
  }
}

// Takes a point inside the face next to the edge and positions it in each volume in turn. The
// first In or Boundary decides; Out needs every volume to answer Out. For example, Out, Unknown,
// In gives In, while Out, Unknown, Out gives Unknown.
KyrSubdPosition KyrSubdMultiVolume::PositionFaceNearEdge(KyrSubdOccurence* face,
                                                         KyrSubdOccurence* edge) {
  if (!IsLive(face) || !IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdBoundingEdge* boundary = edge->CastToBoundingEdge();
  if (face->IsFace() != KyrSubdBooleanTrue || !boundary) KyrSubdBlockThrowInternalError(0x2000d);
  // Cast only once the occurrence is known to be a face.
  auto* subdFace = static_cast<KyrSubdFace*>(face);
  KyrSurface* surface = subdFace->GetSupportSurface();
  if (!surface) KyrSubdBlockThrowInternalError(0x2000d);
  // A fast run places the images of the volumes; its edge-filling object answers first.
  KyrSubdMultiVolumeWalk::ActiveFastRunContext(parameters);
  // Only volumes can contain the point, so with free shells, wires or vertices alone the answer is
  // Out.
  if (_Volumes.GetCount() == 0) return KyrSubdPositionOut;
  bool allOut = true;
  for (int i = 0; i < _Volumes.GetCount(); ++i) {
    KyrSubdVolume* volume = _Volumes[i];
    if (!IsLive(volume)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSurParam param;
    KyrSubdPosition position = KyrSubdPositionUnknown;
    // When no inside point is found the position stays Unknown, which rules out a final Out but
    // still lets a later volume decide.
    if (subdFace->ComputePointInside(boundary, 0.5, param) == 1)
      position = KyrSubdMultiVolumeWalk::PositionOfPointInVolume(surface->EvalPoint(param), volume);
    if (position == KyrSubdPositionIn || position == KyrSubdPositionBoundary) return position;
    if (position != KyrSubdPositionOut) allOut = false;
  }
  return allOut ? KyrSubdPositionOut : KyrSubdPositionUnknown;
}
