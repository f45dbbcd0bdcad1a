/*
 * Derives the sign of an edge on a face, and from it the conventional sign of an edge against the
 * two sides of a fillet. The sign on a face is a product of two factors, with 2 standing for an
 * unknown factor, so a caller must test for 1 or -1 before using it. The two-sided rule does that
 * test and negates what it finds on side 1; when only one side has faces, the edge's curve on a
 * face decides instead. The configuration, held by reference count for the object's lifetime,
 * supplies the level that selects the two-sided rule.
 */
#include "KyrGMHEdgeUtilities.h"

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopTools.h"
#include "KyrVqEdge.h"
#include "KyrWeekVersioning.h"
#include "TopologicalBasic.h"

KYR_DEFINE_POOL(KyrGMHEdgeUtilities, kyrorxPoolTEMP, 4)

KyrGMHEdgeUtilities::KyrGMHEdgeUtilities(KyrSoftwareConfiguration* configuration)
    : configuration_(configuration) {
  // Pairs with the Release in the destructor, which is why copying is deleted: a copied pointer
  // would be released twice.
  if (configuration_) configuration_->AddRef();
}

KyrGMHEdgeUtilities::~KyrGMHEdgeUtilities() {
  if (configuration_) configuration_->Release();
  configuration_ = nullptr;
}

short KyrGMHEdgeUtilities::ComputeEdgeOrientationOnFace(KyrEdge* edge, KyrFace* face,
                                                        KyrBody* body) {
  short inShell = 0;
  // Stays 2 when the body or face is null, the face is found in no shell, or the shell lookup
  // reports something other than 1 or -1.
  short a = 2;
  if (body && face && KyrTopTools::GetShell(body, face, &inShell)) {
    if (inShell == 1) a = 1;
    if (inShell == -1) a = -1;
  }
  short b = 2;
  if (edge && face) {
    KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    const short side = vq ? vq->GetSideOnFace(face) : 0;
    if (side == 1) b = 1;
    if (side == -1) b = -1;
  }
  // Two known factors give a sign, for example -1 * 1 = -1. One unknown factor gives a magnitude
  // of 2, for example 2 * -1 = -2, so the result cannot be mistaken for a sign.
  return static_cast<short>(a * b);
}

short KyrGMHEdgeUtilities::ComputeEdgeOrientation(KyrEdge* edge, KyrBody* body,
                                                  const KyrListPtrKyrFace sides[2]) {
  KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  // One side only: the orientation of the edge's curve on the first side face it bounds.
  if (sides[0].Size() == 0 || sides[1].Size() == 0) {
    for (int side = 0; side < 2; ++side) {
      for (KyrFace* face : sides[side]) {
        short inBoundary = 2;
        // Faces the edge does not bound are passed over; the first one it does bound settles the
        // answer.
        if (!vq || !face || !vq->IsOnBorder(face, &inBoundary)) continue;
        short orientation = 2;
        // A failed geometry query may have touched the output, so unknown is set again. That 2 is
        // returned as it is, without trying further faces.
        if (!vq->GetGeometryOnFace(face, inBoundary, &orientation)) orientation = 2;
        return orientation;
      }
    }
    // Default when both sides are empty, the edge has no implementation or it bounds none of the
    // side faces.
    return 1;
  }
  const int level = configuration_ ? configuration_->GetOrxLevel("") : 0;
  if (level >= KyrOrxVersionLevel_FilletDRep_HEdgeOrientationConvention &&
      GetWeekVersioning("HEdgeOrientationConvention_Redo", 4, true)) {
    // Two sides: the edge's orientation on the first face of a side that tells it, side 1
    // counting the other way.
    KyrListPtrKyrFace bounded;
    TopologicalBasic::GetBnddFaces(edge, body, bounded);
    // The rule needs an edge between exactly two faces of the body; a free edge or one shared by
    // three faces gets the default 1.
    if (bounded.Size() != 2) return 1;
    for (int side = 0; side < 2; ++side) {
      for (KyrFace* face : bounded) {
        if (!face || sides[side].Locate(face) == 0) continue;
        const short p = ComputeEdgeOrientationOnFace(edge, face, body);
        // Side 0 is searched first, so it wins when both sides could answer. A sign of -1 found on
        // side 1 comes back as 1; an unknown product such as 2 or -4 moves on to the next face.
        if (p == 1 || p == -1) return side == 0 ? p : static_cast<short>(-p);
      }
    }
    return 1;
  }
  KYR_NOT_YET_BUILT(
      "KyrGMHEdgeUtilities::ComputeEdgeOrientation (the geometric convention of older levels)");
}

int KyrGMHEdgeUtilities::ChainEdges(const KyrListPtrKyrEdge&, const KyrListPtrKyrFace[2], KyrBody*,
                                    KyrListPtrKyrEdge*&, KyrRawCollint*&) {
  KYR_NOT_YET_BUILT("KyrGMHEdgeUtilities::ChainEdges");
}

bool KyrGMHEdgeUtilities::GetHEdgeEdgeChains(KyrHEdge*, KyrBody*, int&, KyrListPtrKyrEdge*&,
                                             KyrRawCollint*&) {
  KYR_NOT_YET_BUILT("KyrGMHEdgeUtilities::GetHEdgeEdgeChains");
}

bool KyrGMHEdgeUtilities::SolveOnEdgeChains(double, int, KyrListPtrKyrEdge*, KyrRawCollint*,
                                            KyrCell*, double, short, int, double, KyrCell*&,
                                            double&) {
  KYR_NOT_YET_BUILT("KyrGMHEdgeUtilities::SolveOnEdgeChains");
}

void KyrGMHEdgeUtilities::SortEdgesByDistanceToVertices(KyrListPtrKyrEdge&,
                                                        const KyrListPtrKyrVertex&) {
  KYR_NOT_YET_BUILT("KyrGMHEdgeUtilities::SortEdgesByDistanceToVertices");
}
