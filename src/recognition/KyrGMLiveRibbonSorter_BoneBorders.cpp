// KyrGMLiveRibbonSorter: bone border data

#include "KyrFace.h"
#include "KyrFilletBoneData.h"
#include "KyrGMFilletBorderAnalyzer.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSurface.h"
#include "live/KyrDRepSeed.h"

namespace {

// The circular iso-parameter kind of a ribbon piece (its radius data's), as an int.
int RadiusKind(const KyrGMLiveFilletRibbonPiece& piece) {
  KyrGMLiveFilletRadiusData radii;
  piece.GetRadiusData(radii);
  return static_cast<int>(radii.GetIsoParameter());
}

// Whether `face` carries the persistent tag `tag` on its implementation object.
bool HasPersistentTag(KyrFace* face, int tag) {
  KyrOrxObject* impl = face ? face->GetImpl() : nullptr;
  return impl != nullptr && impl->GetPersistentTag() == tag;
}

}  // namespace

// The analyzer cached on the bone answers unless a face of the bone is the one selected for
// debugging; a new one is built on the bone faces with what the pieces' own analyzers know.
void KyrGMLiveRibbonSorter::GetBoneBorderAnalyzer(KyrFilletBoneData* bone,
                                                  KyrGMFilletBorderAnalyzer*& analyzer,
                                                  KyrListPtrKyrEdge* trackEdges1,
                                                  KyrListPtrKyrEdge* trackEdges2,
                                                  KyrListPtrKyrVertex* vertices1,
                                                  KyrListPtrKyrVertex* vertices2, int debugTag) {
  analyzer = nullptr;
  if (bone == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrFace faces, side1, side2;
  bone->GetBoneFaces(faces);
  bone->GetSupportFaces(side1, side2);
  KyrListPtrKyrEdge tracks[2];
  KyrListPtrKyrVertex vertices[2];
  bone->GetBorderAnalyzer(analyzer, tracks, vertices);
  bool rebuild = analyzer == nullptr;
  if (!rebuild && debugTag != 0)
    for (KyrFace* face : faces)
      if (HasPersistentTag(face, debugTag)) rebuild = true;
  if (rebuild) {
    KyrListPtrKyrDRepSeed pieces;
    bone->GetObjectList(pieces);
    KyrRawCollint kinds;
    KyrListPtrKyrEdge knownTracks, knownUnknowns, knownTrans;
    for (KyrFace* face : faces) {
      KyrDRepSeed* seed = KyrDRepSeed::Locate(face, pieces);
      KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
      kinds.Append(piece ? RadiusKind(*piece) : 0);
      KyrGMFilletBorderAnalyzer* own = piece ? piece->GetBorderAnalyzer() : nullptr;
      if (own == nullptr) continue;
      KyrListPtrKyrEdge edges;
      own->GetTrackEdges(edges);
      knownTracks.Append(edges);
      own->GetUnknownEdges(edges);
      knownUnknowns.Append(edges);
      own->GetTransEdges(edges);
      knownTrans.Append(edges);
    }
    for (int s = 0; s < 2; ++s) {
      tracks[s].RemoveAll();
      vertices[s].RemoveAll();
    }
    KyrListPtrKyrFace sides[2] = {side1, side2};
    ComputeBoneTrackEdges(faces, sides[0], sides[1], vertices[0], vertices[1], tracks[0],
                          tracks[1]);
    analyzer = new KyrGMFilletBorderAnalyzer(_Body, _Factory, _Config, faces, tracks, &kinds,
                                             &knownTracks, &knownUnknowns, &knownTrans);
    analyzer->SetRunSideEdges(true);
    analyzer->SetFilletPieces(pieces);
    analyzer->Run(debugTag);
    bone->SetBorderAnalyzer(analyzer, tracks, vertices);
  }
  if (trackEdges1 != nullptr) *trackEdges1 = tracks[0];
  if (trackEdges2 != nullptr) *trackEdges2 = tracks[1];
  if (vertices1 != nullptr) *vertices1 = vertices[0];
  if (vertices2 != nullptr) *vertices2 = vertices[1];
}

// Each side grows by the faces around the bone that continue one of its faces on the same
// surface (a support split along the bone); the track edges of a side are the edges it shares
// with the bone faces, the side vertices their ends.
int KyrGMLiveRibbonSorter::ComputeBoneTrackEdges(const KyrListPtrKyrFace& faces,
                                                 KyrListPtrKyrFace& side1, KyrListPtrKyrFace& side2,
                                                 KyrListPtrKyrVertex& vertices1,
                                                 KyrListPtrKyrVertex& vertices2,
                                                 KyrListPtrKyrEdge& trackEdges1,
                                                 KyrListPtrKyrEdge& trackEdges2) {
  KyrListPtrKyrFace around;
  if (_Body != nullptr) KyrGMTessformUtilities::GetConnectedFaces(faces, *_Body, around);
  KyrListPtrKyrFace* sides[2] = {&side1, &side2};
  KyrListPtrKyrVertex* vertices[2] = {&vertices1, &vertices2};
  KyrListPtrKyrEdge* tracks[2] = {&trackEdges1, &trackEdges2};
  for (int s = 0; s < 2; ++s) {
    KyrListPtrKyrFace& side = *sides[s];
    KyrListPtrKyrFace candidates, joined;
    KyrGMTessformUtilities::GetConnectedFaces(side, around, candidates);
    for (KyrFace* candidate : candidates) {
      if (candidate == nullptr || side.Locate(candidate) || joined.Locate(candidate)) continue;
      KyrSurface* surface = candidate->GetSurface();
      if (surface == nullptr) continue;
      KyrListPtrKyrFace single;
      single.Append(candidate);
      for (KyrFace* d : side) {
        if (d == nullptr || d->GetSurface() != surface) continue;
        KyrListPtrKyrFace touching, one;
        one.Append(d);
        KyrGMTessformUtilities::GetConnectedFaces(one, single, touching);
        if (touching.Size() > 0) {
          joined.Append(candidate);
          break;
        }
      }
    }
    side.Append(joined);
  }
  for (int s = 0; s < 2; ++s) {
    KyrGMTessformUtilities::GetCommonBoundingEdges(faces, *sides[s], *tracks[s]);
    KyrListPtrKyrVertex ends;
    if (tracks[s]->Size() > 0) KyrGMTessformUtilities::GetVerticesFromEdges(*tracks[s], ends);
    for (KyrVertex* vertex : ends)
      if (!vertices[s]->Locate(vertex)) vertices[s]->Append(vertex);
  }
  return 0;
}

long KyrGMLiveRibbonSorter::ComputeBoneSideData(
    int /*i*/, const KyrListPtrKyrFilletBoneData& /*bones*/,
    const KyrListPtrKyrFace& /*pieceFaces*/, KyrListPtrKyrVertex& /*vertices1*/,
    KyrListPtrKyrVertex& /*vertices2*/, KyrListPtrKyrEdge& /*trackEdges1*/,
    KyrListPtrKyrEdge& /*trackEdges2*/, KyrListPtrKyrEdge& /*absorbed1*/,
    KyrListPtrKyrEdge& /*absorbed2*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::ComputeBoneSideData");
}

bool KyrGMLiveRibbonSorter::IsEdgeAlongFilletCircle(KyrEdge* /*edge*/, KyrFace* /*face*/,
                                                    const KyrListPtrKyrEdge& /*trackEdges*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::IsEdgeAlongFilletCircle");
}
