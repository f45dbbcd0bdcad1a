// Duplication of frozen model edges where the boolean cuts them: an edge of a completed model
// that the cut will change is replaced by a modifiable copy, edge by edge or for all the edges
// incident to one model vertex.

#include "KyrAdaptiveHashTable.h"
#include "KyrBooleanFaceEqualityManager.h"
#include "KyrCell.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

void KyrVqEdge::DuplicateIfNecessary() {
  if (!IsFrozen()) return;
  if (KyrSubdSession::GetSubdSession() != KyrSubdBooleanTrue) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  bool needed = false;
  KyrSubdArrayMemEdgeP& uses = GetSubdEdges();
  for (int i = 0; i < uses.GetCount(); ++i) {
    KyrSubdEdge* use = uses[i];
    if (!use) KyrSubdBlockThrowInternalError();
    KyrSubdEdgeCurve* curve = use->CastToEdgeCurve();
    if (!curve) continue;
    // A use cut inside, or holding what another class lies on, keeps the edge as it is.
    if (curve->GetLowerDimContentsCount() > 0) return;
    if (curve->GetIsoDimContentsCount() > 0) {
      KyrSubdArrayOccurenceP* contents = curve->GetIsoDimContents();
      if (!contents) KyrSubdBlockThrowInternalError(0x2000c);
      for (int j = 0; j < contents->GetCount(); ++j) {
        KyrSubdOccurence* content = (*contents)[j];
        if (!content) KyrSubdBlockThrowInternalError(0x2000d);
        if (content->GetClass() != this) return;
      }
    }
    KyrVqLoop* loop = curve->ReturnLoop();
    if (loop && !loop->IsFrozen()) needed = true;
  }
  if (!needed) return;
  // The manager of the cells both operands share keeps a shared edge whole unless it says
  // otherwise.
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (KyrBooleanFaceEqualityManager* manager =
          parameters ? parameters->_FaceEqualityManager : nullptr) {
    if (manager->LocateFace(dynamic_cast<KyrCell*>(GetInterface())) == 0) return;
  }
  DuplicateAndGetMerged();
}

void KyrVqVertex::DuplicateIncidentEdgesIfNecessary() {
  // The edges first, each once, in the order met: a duplication rewrites the occurrence lists
  // being walked.
  KyrAdaptiveHashTable edges;
  KyrSubdArrayMemVertexP& occurrences = GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) throw *KyrSubdInternalError(0x2000d).Setup(__FILE__, __LINE__);
    KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
    if (!bounding || !KyrSubdOccurence::IsLive(bounding)) continue;
    KyrSubdEdge* edge = bounding->GetEdge();
    KyrSubdEdgeCurve* curve = edge ? edge->CastToEdgeCurve() : nullptr;
    KyrVqEdge* model = curve ? curve->GetVqEdge() : nullptr;
    if (model) edges.Insert(model);
  }
  for (int i = 0; i < edges.Size(); ++i)
    static_cast<KyrVqEdge*>(edges.Get(i))->DuplicateIfNecessary();
}
