/*
 * Keeps the adjacent face lists of an extrusion primitive in the order they were added and hands
 * them out one per call, through a cursor stored in the object. A new walk therefore needs
 * ResetPrimAdjacentFaces first, and two walks over the same primitive would disturb each other.
 */
#include "KyrGMLiveExtrusionPrimitive.h"

KyrGMLiveExtrusionPrimitive::KyrGMLiveExtrusionPrimitive(const KyrMathVector& vector,
                                                         const KyrListPtrKyrFace& faces)
    : KyrDRepSeed(faces), vector_(vector) {}

void KyrGMLiveExtrusionPrimitive::AddPrimAdjacentFaces(const KyrListPtrKyrFace& faces,
                                                       AdjConvexityType type,
                                                       const KyrListPtrKyrFace* decoration) {
  adjacent_.push_back({faces, type, decoration ? *decoration : KyrListPtrKyrFace()});
}

bool KyrGMLiveExtrusionPrimitive::NextPrimAdjacentFaces(KyrListPtrKyrFace& faces,
                                                        AdjConvexityType& type,
                                                        KyrListPtrKyrFace& decoration) {
  // At the end the outputs and the cursor stay untouched, so a list appended later is still
  // returned by the next call.
  if (cursor_ >= static_cast<int>(adjacent_.size())) return false;
  const Adjacent& next = adjacent_[static_cast<size_t>(cursor_++)];
  faces = next.faces;
  type = next.type;
  decoration = next.decoration;
  return true;
}
