#pragma once

#include <cstdint>

#include "KyrListTypes.h"
#include "KyrPGMIntersectFilteringTools.h"

class KyrBody;
class KyrFace;
class KyrOrxHashTable;
class KyrOrxOutput;
class KyrOrxStream;
class KyrVqSmartBodyDuplicator;
enum KyrSubdIntersectionType : int;

/// Which pairs of faces of the two operands of a boolean are intersected: for each body either a
/// table of the only faces to intersect or a table of faces never to intersect (never both), and
/// two older means, contact faces for union (faces marked by an attribute) and a caller's
/// function that classifies a pair. The topological operator holds one; the session's parameters
/// hold it during the run, and the surface intersection of shells asks IsToIntersect for each
/// candidate pair. The tables hold public faces and own nothing but their storage. Not copied:
/// each object owns its tables.
class KyrIntersectFilteringTools : public KyrPGMIntersectFilteringTools {
 public:
  using Function = KyrSubdIntersectionType (*)(KyrFace*, KyrFace*);

  KyrIntersectFilteringTools() = default;
  /// The tools of `first` and `second`; equal bodies are the engine's internal error.
  KyrIntersectFilteringTools(KyrBody* first, KyrBody* second);
  ~KyrIntersectFilteringTools() override;

  /// Stores both bodies; equal bodies are the engine's internal error.
  void SetBodies(KyrBody* first, KyrBody* second);
  KyrBody* GetBody1() const { return body1_; }
  KyrBody* GetBody2() const { return body2_; }
  /// Nothing for an empty list or a body of neither operand; the table of the other kind for
  /// that body must not exist (engine internal error).
  void SetFacesOnlyToIntersect(KyrBody* body, KyrListPtrKyrFace& faces) override;
  void SetFacesNotToIntersect(KyrBody* body, KyrListPtrKyrFace& faces) override;
  /// Marks the faces of `faces` of `body` as contact faces for a union.
  void SetContactFacesForUnion(KyrBody* body, KyrListPtrKyrFace& faces);
  void SetIntersectingFunction(Function function) { function_ = function; }
  Function GetIntersectingFunction() const { return function_; }
  uint32_t GetContactAttributeKey() const { return contactKey_; }
  int16_t GetContactSetOn(int body) const { return body == 1 ? contactOnBody1_ : contactOnBody2_; }
  /// Each face passes the tables of its body: in the "only" table when it exists, else out of
  /// the "not" table when it exists. Both tables for one body: the engine's internal error.
  bool IsToIntersect(KyrFace* first, KyrFace* second) override;
  /// Whether anything restricts the intersection.
  bool IsThereFiltering() const;
  /// The faces of the first body's table that the smart duplication copied are replaced by their
  /// copies.
  void IntegrateDuplication(KyrVqSmartBodyDuplicator* duplicator);
  /// Copies this filtering into `target`, made with the same bodies when null.
  void SetInto(KyrIntersectFilteringTools*& target);
  /// Writes the restrictions and their faces on `output`.
  void Dump(KyrOrxOutput& output);
  /// The record of the tools (the bodies are not in it).
  void Write(KyrOrxStream& stream);
  void Read(KyrOrxStream& stream);

  /// The tables (null when absent), for the callers that read them.
  KyrOrxHashTable* GetFacesOnlyToIntersect(int body) const { return body == 1 ? only1_ : only2_; }
  KyrOrxHashTable* GetFacesNotToIntersect(int body) const { return body == 1 ? not1_ : not2_; }

 private:
  void SetFaces(KyrBody* body, KyrListPtrKyrFace& faces, bool only);

  KyrBody* body1_ = nullptr;
  KyrBody* body2_ = nullptr;
  uint32_t contactKey_ = 0;
  int16_t contactOnBody1_ = 0;
  int16_t contactOnBody2_ = 0;
  Function function_ = nullptr;
  KyrOrxHashTable* only1_ = nullptr;
  KyrOrxHashTable* only2_ = nullptr;
  KyrOrxHashTable* not1_ = nullptr;
  KyrOrxHashTable* not2_ = nullptr;
};

/// New tools of `first` and `second` (one reference held by the caller); null when the
/// allocation fails.
KyrIntersectFilteringTools* KyrCreateIntersectFilteringTools(KyrBody* first, KyrBody* second);
