// The engine edge in the double dispatch of intersections: the edge that asks, and the edge that
// a face or a virtual edge asks. An answering edge reverses the question and hands back, for
// each occurrence made on itself, its twin on the asker's side.

#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdVirtualEdge.h"

void KyrSubdEdge::IntersectGeometry(KyrSubdOccurence* other, KyrSubdArrayOccurenceP& results) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  other->IsIntersectedByEdge(this, results);
}

void KyrSubdEdge::IsIntersectedByFace(KyrSubdFace* face, KyrSubdArrayOccurenceP& results) {
  KyrSubdArrayOccurenceP made(3);
  if (face) face->IsIntersectedByEdge(this, made);
  const int count = made.GetCount();
  for (int i = 0; i < count; ++i) {
    KyrSubdOccurence* occurrence = made[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (occurrence->IsIV() == KyrSubdBooleanTrue)
      results.Add(occurrence->CastToIntersectionVertex()->GetTwin());
    else if (occurrence->IsIE() == KyrSubdBooleanTrue)
      results.Add(occurrence->CastToEdge()->GetInter());
    else
      KyrSubdBlockThrowInternalError();
  }
}

void KyrSubdEdge::IsIntersectedByVirtualEdge(KyrSubdVirtualEdge* edge,
                                             KyrSubdArrayOccurenceP& results) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP made(5);
  edge->IsIntersectedByEdge(this, made);
  const int count = made.GetCount();
  for (int i = 0; i < count; ++i) {
    KyrSubdOccurence* occurrence = made[i];
    if (!occurrence || !IsLive(occurrence)) KyrSubdBlockThrowInternalError();
    results.Add(occurrence->RetrieveTwinOccurence());
  }
}
