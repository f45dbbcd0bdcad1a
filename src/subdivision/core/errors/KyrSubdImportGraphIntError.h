#pragma once

#include "KyrSubdInternalError.h"

class KyrVqBody;
class KyrVqFace;

/// Engine internal error raised when the import of a face into a disconnection graph fails
/// (5 codes, from 0x20001; 0x20004 "Impasse": a connector of the graph is a dead end). It may
/// hold the face that could not be disconnected and a body whose edges are the cutting edges,
/// with one reference on each from the moment it is stored until it is replaced or the error
/// is destroyed; KyrSubdErrors turns such an error into a located operator error.
class KyrSubdImportGraphIntError : public KyrSubdInternalError {
  KYR_SUBD_DECLARE_INTERNAL_ERROR(KyrSubdImportGraphIntError);

 public:
  /// An error with `code` holding `face` (a reference is taken on it; null is allowed).
  KyrSubdImportGraphIntError(unsigned int code, KyrVqFace* face);
  /// A copy built from the source's code alone, holding the same face and cutting edges (a
  /// reference taken on each).
  KyrSubdImportGraphIntError(const KyrSubdImportGraphIntError& other);
  /// The base's assignment, then the objects held are released and the source's taken (one
  /// reference each). Assigning an error to itself changes nothing.
  KyrSubdImportGraphIntError& operator=(const KyrSubdImportGraphIntError& other);
  /// Releases the objects held.
  ~KyrSubdImportGraphIntError() override;

  /// The face that could not be disconnected, null when none.
  KyrVqFace* GetNotDisconnectableFace() const { return face_; }
  /// The body whose edges are the cutting edges, null when none.
  KyrVqBody* GetCuttingEdges() const { return cuttingEdges_; }
  /// Releases the body held and stores `body`, taking a reference on it (null stores null).
  void SetCuttingEdges(KyrVqBody* body);

 private:
  KyrVqFace* face_ = nullptr;
  KyrVqBody* cuttingEdges_ = nullptr;
};
