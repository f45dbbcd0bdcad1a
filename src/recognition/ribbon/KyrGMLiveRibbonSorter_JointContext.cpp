// KyrGMLiveRibbonSorter: the joint context faces of a set of pieces.
//
// Around pieces that meet at a joint, the neighbouring faces that a joint operation must take
// along (the pieces' context faces, faces touching their track edges, faces that support no
// piece) are context faces; the others that support a piece are support faces.

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletCompleteSkeletonPortion.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxVersionLevels.h"
#include "live/KyrDRepSeed.h"

namespace {

void AppendAll(KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& others) {
  for (KyrFace* face : others) faces.Append(face);
}

}  // namespace

// The collected lists are working data between the two steps; only the last two arguments leave
// the method. Both outputs are appended to and not cleared first, and without a body the selection
// adds nothing to them.
void KyrGMLiveRibbonSorter::GetJointContextFaces(const KyrListPtrKyrDRepSeed& pieces,
                                                 KyrListPtrKyrFace& contextFaces,
                                                 KyrListPtrKyrFace& supportFaces) {
  KyrListPtrKyrFace supports, nearSkeleton, context;
  KyrListPtrKyrEdge tracks;
  CollectJointContextData(pieces, supports, nearSkeleton, context, tracks);
  SelectJointContextFaces(pieces, supports, nearSkeleton, context, tracks, contextFaces,
                          supportFaces);
}

// Ribbon pieces give their support faces to supports, their crossing faces to context and, at
// newer levels, their track edges to tracks. Complete skeleton pieces count only from the complex
// joint split level on: their own faces go to context, and some neighbouring ribbon faces go to
// supports and nearSkeleton.
void KyrGMLiveRibbonSorter::CollectJointContextData(const KyrListPtrKyrDRepSeed& pieces,
                                                    KyrListPtrKyrFace& supports,
                                                    KyrListPtrKyrFace& nearSkeleton,
                                                    KyrListPtrKyrFace& context,
                                                    KyrListPtrKyrEdge& tracks) {
  const int level = Level();
  for (KyrDRepSeed* seed : pieces) {
    if (seed == nullptr) continue;
    if (KyrGMLiveFilletRibbonPiece* ribbon = seed->GetAsFilletRibbonPiece()) {
      KyrListPtrKyrFace side1, side2, own;
      ribbon->GetSupportFaces(side1, side2);
      AppendAll(supports, side1);
      AppendAll(supports, side2);
      ribbon->GetCrossingFaces(own);
      AppendAll(context, own);
      if (level >= KyrOrxVersionLevel_FilletRecog_JointContextDetectionImprovement) {
        KyrListPtrKyrEdge tracks1, tracks2;
        if (ribbon->GetTrackEdges(tracks1, tracks2)) {
          tracks.Append(tracks1);
          tracks.Append(tracks2);
        }
      }
      continue;
    }
    KyrGMLiveFilletCompleteSkeletonPiece* skeleton = seed->GetAsFilletCompleteSkeletonPiece();
    // A piece that is neither kind, or a skeleton piece at an older level, adds nothing to the
    // four lists.
    if (skeleton == nullptr || level < KyrOrxVersionLevel_FilletRecog_ComplexJointSplit) continue;
    KyrListPtrKyrFace own, faces, connected;
    skeleton->GetFaces(own);
    AppendAll(context, own);
    skeleton->GetRep(faces);
    // Without a body, connected stays empty and the loop below does nothing.
    if (_Body != nullptr) KyrGMTessformUtilities::GetConnectedFaces(faces, *_Body, connected);
    // A neighbouring ribbon piece that rests on the skeleton piece puts its face among the
    // supports.
    for (KyrFace* face : connected) {
      KyrDRepSeed* holder = KyrDRepSeed::Locate(face, _Seeds);
      KyrGMLiveFilletRibbonPiece* ribbon = holder ? holder->GetAsFilletRibbonPiece() : nullptr;
      if (ribbon == nullptr || !ribbon->HasSupportFace(faces)) continue;
      supports.Append(face);
      // The face is put in both lists on purpose. Being in supports keeps it from becoming a
      // context face merely because it supports nothing, and being in nearSkeleton keeps it out of
      // the support output. It is then selected only through context or a shared track edge.
      nearSkeleton.Append(face);
    }
  }
}

void KyrGMLiveRibbonSorter::SelectJointContextFaces(const KyrListPtrKyrDRepSeed& pieces,
                                                    const KyrListPtrKyrFace& supports,
                                                    const KyrListPtrKyrFace& nearSkeleton,
                                                    const KyrListPtrKyrFace& context,
                                                    const KyrListPtrKyrEdge& tracks,
                                                    KyrListPtrKyrFace& contextFaces,
                                                    KyrListPtrKyrFace& supportFaces) {
  // Neighbours can be found only on a body, so without one both outputs stay as they were.
  if (_Body == nullptr) return;
  const int level = Level();
  KyrListPtrKyrFace faces, neighbours;
  KyrDRepSeed::GetAllReps(pieces, faces);
  KyrGMTessformUtilities::GetConnectedFaces(faces, *_Body, neighbours);
  for (KyrFace* face : neighbours) {
    if (face == nullptr) continue;
    KyrListPtrKyrFace one;
    one.Append(face);
    // From this level on, a neighbour whose frontier continuity with the pieces' faces is not 2 is
    // left out of both outputs, even if it is in context or supports.
    if (level >= KyrOrxVersionLevel_FilletRecog_NoSharplyConnectedContextsForJoints &&
        FrontierContinuity(faces, one) != 2)
      continue;
    // A neighbour on a ribbon piece whose crossed faces overlap the pieces.
    bool overlap = false;
    // Declared outside the level test because the track edge test below also filters by it. It
    // stays empty at older levels and for a neighbour that is not on a ribbon piece.
    KyrListPtrKyrFace crossed;
    if (level >= KyrOrxVersionLevel_FilletRecog_ComplexJointSplit_Drop2) {
      KyrDRepSeed* holder = KyrDRepSeed::Locate(face, _Seeds);
      if (KyrGMLiveFilletRibbonPiece* ribbon =
              holder ? holder->GetAsFilletRibbonPiece() : nullptr) {
        ribbon->GetJoinedFaces(crossed);
        for (KyrFace* other : crossed)
          if (faces.Locate(other)) overlap = true;
      }
    }
    bool hit = false;
    if (level >= KyrOrxVersionLevel_FilletRecog_JointContextDetectionImprovement) {
      KyrListPtrKyrFace touched;
      // When the neighbour's ribbon overlaps the pieces, the faces it crosses are left out, so an
      // edge shared only with a crossed face does not count as a hit.
      for (KyrFace* own : faces)
        if (!overlap || !crossed.Locate(own)) touched.Append(own);
      KyrListPtrKyrEdge shared;
      KyrGMTessformUtilities::GetCommonBoundingEdges(one, touched, shared);
      for (KyrEdge* edge : shared)
        if (tracks.Locate(edge)) hit = true;
    }
    // Context membership or a track edge hit decides first, whatever the other tests say. A plain
    // support face without overlap goes to supportFaces, but the same face with a track edge hit
    // goes to contextFaces. An overlapping face that has neither a hit nor a place in context goes
    // to neither list.
    if (context.Locate(face) || hit || (!overlap && !supports.Locate(face)))
      contextFaces.Append(face);
    else if (!overlap && supports.Locate(face) && !nearSkeleton.Locate(face))
      supportFaces.Append(face);
  }
}
