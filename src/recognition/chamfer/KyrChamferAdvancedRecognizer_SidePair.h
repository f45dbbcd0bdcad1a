#pragma once

// The working lists of one side pair of a chamfer candidate and the state of one pass over its
// pairs, shared by the files of the chamfer piece recognition; private to this folder.

#include "KyrChamferAdvancedRecognizer.h"
#include "KyrListTypes.h"
#include "KyrSurfaceRecognizer.h"

class KyrGMLiveChamferRibbonPiece;

/// The lists of one side pair: the two tracks and the adjacent side of their edges, the support
/// faces and the end edges that the surface recognizer reported.
struct KyrChamferAdvancedRecognizer::SidePair {
  KyrListPtrKyrEdge trackEdges[2];
  KyrListPtrKyrPCurve trackPCurves[2];
  KyrListPtrKyrCrvLimits trackLimits[2];
  double trackLength[2] = {0.0, 0.0};
  KyrListPtrKyrPCurve adjacentPCurves;
  KyrListPtrKyrCrvLimits adjacentLimits;
  KyrListPtrKyrEdgeCurve edgeCurves;
  KyrListPtrKyrCrvLimits edgeLimits;
  KyrListPtrKyrFace adjacentFaces;
  KyrListPtrKyrSurface adjacentSurfaces;
  KyrListPtrKyrFace supports[2];
  KyrListPtrKyrEdge transversal[2];

  /// Appends border edge k of `lists` to track `t`.
  void Gather(const CandidateEdgeLists& lists, int k, int t) {
    adjacentPCurves.Append(lists.adjacentPCurves[k]);
    edgeCurves.Append(lists.edgeCurves[k]);
    adjacentFaces.Append(lists.adjacentFaces[k]);
    adjacentSurfaces.Append(lists.adjacentSurfaces[k]);
    adjacentLimits.Append(lists.adjacentLimits[k]);
    edgeLimits.Append(lists.edgeLimits[k]);
    trackPCurves[t].Append(lists.pcurves[k]);
    trackLimits[t].Append(lists.limits[k]);
    trackEdges[t].Append(lists.edges[k]);
  }
};

/// What one pass over the side pairs of a candidate carries from pair to pair.
struct KyrChamferAdvancedRecognizer::PassState {
  double bestRatio = -1.0;  // none yet
  /// The piece pair 1 made in this pass, and whether it put the face among the recognised-here
  /// faces.
  KyrGMLiveChamferRibbonPiece* firstPairPiece = nullptr;
  bool firstPairAddedFace = false;
  /// Whether a surface recognizer of the pass found a chamfer (surface type 9).
  bool chamferFound = false;
};

class KyrCellManifoldsManager;

namespace kyr_chamfer_pieces {

/// The level that the manager's software configuration (the default one without manager)
/// answers under `name`.
int RecognitionLevel(KyrCellManifoldsManager* manager, const char* name);

/// The surface recognizer in use, released on every way out.
struct HeldRecognizer {
  KyrSurfaceRecognizer* recognizer = nullptr;
  HeldRecognizer() = default;
  HeldRecognizer(const HeldRecognizer&) = delete;
  HeldRecognizer& operator=(const HeldRecognizer&) = delete;
  ~HeldRecognizer() { Release(); }
  void Release() {
    if (recognizer != nullptr) recognizer->Remove();
    recognizer = nullptr;
  }
};

/// Whether the two lists share a non-null face.
inline bool Meets(const KyrListPtrKyrFace& a, const KyrListPtrKyrFace& b) {
  for (KyrFace* face : a)
    if (face != nullptr && b.Locate(face) != 0) return true;
  return false;
}

/// Whether a piece of `kind` with these values may be turned round: an angle (degrees) within
/// `sharp` (radians) of 45 degrees for kinds 2 and 6, two lengths within `resolution` otherwise.
bool IsReversible(short kind, double first, double second, double sharp, double resolution);

}  // namespace kyr_chamfer_pieces
