#include "KyrSubdImportGraphIntError.h"

#include "KyrSubdInternalErrorDefine.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

KYR_SUBD_DEFINE_INTERNAL_ERROR_CONSTRUCTORS(KyrSubdImportGraphIntError)
KYR_SUBD_DEFINE_INTERNAL_ERROR(KyrSubdImportGraphIntError)

KyrSubdImportGraphIntError::KyrSubdImportGraphIntError(unsigned int code, KyrVqFace* face)
    : KyrSubdImportGraphIntError(code) {
  face_ = face;
  if (face_) face_->AddRef();
}

KyrSubdImportGraphIntError::KyrSubdImportGraphIntError(const KyrSubdImportGraphIntError& other)
    : KyrSubdImportGraphIntError(other.GetId()) {
  face_ = other.face_;
  cuttingEdges_ = other.cuttingEdges_;
  if (face_) face_->AddRef();
  if (cuttingEdges_) cuttingEdges_->AddRef();
}

KyrSubdImportGraphIntError& KyrSubdImportGraphIntError::operator=(
    const KyrSubdImportGraphIntError& other) {
  if (&other == this) return *this;
  KyrSubdInternalError::operator=(other);
  // Take the new references first: the source may hold the objects this error holds.
  if (other.face_) other.face_->AddRef();
  if (other.cuttingEdges_) other.cuttingEdges_->AddRef();
  if (face_) face_->Release();
  if (cuttingEdges_) cuttingEdges_->Release();
  face_ = other.face_;
  cuttingEdges_ = other.cuttingEdges_;
  return *this;
}

KyrSubdImportGraphIntError::~KyrSubdImportGraphIntError() {
  if (face_) face_->Release();
  face_ = nullptr;
  if (cuttingEdges_) cuttingEdges_->Release();
  cuttingEdges_ = nullptr;
}

void KyrSubdImportGraphIntError::SetCuttingEdges(KyrVqBody* body) {
  if (body) body->AddRef();
  if (cuttingEdges_) cuttingEdges_->Release();
  cuttingEdges_ = body;
}

const KyrErrDsc KyrSubdImportGraphIntError::errorTable[] = {
    {0x20001, "LoopError", "Loop Import Error",
     "Error while importing face boundary into 2D Disconnection Graph."},
    {0x20002, "ImportGraphError", "Error in ImportGraph/ImportGraph",
     "Error in ImportGraph method called by ImportGraph method."},
    {0x20003, "UntreatedEdge", "Edge not imported", "One edge remains alone after Graph Import."},
    {0x20004, "Impasse", "Impasse Encountered", "One Connector of the Graph is a dead end."},
    {0x20005, "Unknown", "Unknown error in Graph Import",
     "Unexpected error occurs during Graph Import process."},
};
const unsigned int KyrSubdImportGraphIntError::errorTableLength = 5;
