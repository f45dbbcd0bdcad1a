#include "KyrSubdVertexInFace.h"

#include "KyrSubdBoundingFace.h"
#include "KyrVqVertexInFace.h"

KYR_SUBD_DEFINE_POOL(KyrSubdVertexInFace)

KyrSubdVertexInFace::KyrSubdVertexInFace(KyrPoint* point) : KyrSubdVertex(point) {}

KyrSubdVertexInFace::~KyrSubdVertexInFace() { vertexInFace_ = nullptr; }

uint32_t KyrSubdVertexInFace::GetSubdType() const { return kVertexInFaceType; }

const char* KyrSubdVertexInFace::IsA() const { return "KyrSubdVertexInFace"; }

KyrSubdBoolean KyrSubdVertexInFace::IsVIF() const { return KyrSubdBooleanTrue; }

KyrPoint* KyrSubdVertexInFace::GetPoint() { return GetSupportPoint(); }

KyrSubdOccurence* KyrSubdVertexInFace::GetSupportOccurence() { return nullptr; }

KyrSubdBoundingFace* KyrSubdVertexInFace::RetrieveFace() {
  return vertexInFace_ ? vertexInFace_->GetOwningFace() : nullptr;
}

KyrSubdBoolean KyrSubdVertexInFace::IsModifiable() {
  KyrSubdBoundingFace* face = RetrieveFace();
  return face ? face->IsModifiable() : KyrSubdBooleanTrue;
}

void KyrSubdVertexInFace::Destroy(KyrSubdArrayOccurenceP*) { Isolate(); }

void KyrSubdVertexInFace::UnlinkVqVertexInFace(KyrVqVertex* vertex) {
  if (vertexInFace_ && vertexInFace_->GetVertex() == vertex) vertexInFace_ = nullptr;
}
