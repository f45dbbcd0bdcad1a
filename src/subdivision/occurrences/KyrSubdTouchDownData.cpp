/*
 * Sets up and clears a plain record; the destructor resets the pointers without deleting the edge
 * or the face they point to.
 */
#include "KyrSubdTouchDownData.h"

KyrSubdTouchDownData::KyrSubdTouchDownData(KyrSubdBoundingEdge* source, double distance)
    : source_(source), distance_(distance) {}

KyrSubdTouchDownData::KyrSubdTouchDownData(KyrSubdBoundingEdge* source, KyrSubdBoundingFace* face,
                                           double distance, int index)
    : source_(source), face_(face), distance_(distance), index_(index) {}

KyrSubdTouchDownData::~KyrSubdTouchDownData() {
  index_ = -1;
  source_ = nullptr;
  face_ = nullptr;
  distance_ = -1.0;
}
