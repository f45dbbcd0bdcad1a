#pragma once

#include "KyrBaseUnknown.h"
#include "KyrListTypes.h"

class KyrBody;
class KyrFace;
class KyrSoftwareConfiguration;

/// A walk of the pairs of faces that a hybrid clash check found, in the order found. The pairs
/// are the iterator's own copy: the checker may go on or be released while it is walked.
/// Reference-counted; it starts with one reference, the caller's.
class KyrIPGMHybClashFacePairIterator : public KyrBaseUnknown {
 public:
  /// Goes back to the first pair.
  virtual void Start() = 0;
  /// Whether the walk is past the last pair (at once when there is none).
  virtual bool IsEnd() const = 0;
  /// The first and the second face of the current pair; null past the end.
  virtual KyrFace* GetFirstFace() const = 0;
  virtual KyrFace* GetSecondFace() const = 0;
  /// Goes to the next pair (nothing past the end).
  virtual void Next() = 0;
};

/// The hybrid clash check of a body: which faces of the body may clash with the faces it is
/// given. A face clashes with another when their 3D boxes meet within the resolution of the
/// body's factory (the default resolution without factory): the pairs are the candidates that a
/// precise intersection check then settles, so that faces touching along a common border are
/// among them. Each pair is given once: a given face with each given face after it, in the
/// order given, then with each other face of the body, in the body's order of faces. Faces
/// without 3D box are in no pair.
/// Reference-counted; it starts with one reference, the caller's.
class KyrIPGMHybClashBodyChecker : public KyrBaseUnknown {
 public:
  /// Gives the cells to check: the faces among `cells`, each once, in their order (the other
  /// cells are left out). `mode` 1 replaces the cells given before; any other mode adds to them.
  virtual void SetInputCells(const KyrListPtrKyrCell& cells, int mode) = 0;
  /// Runs the check (`mode` is not used). Answers the number of pairs found (0 or more), with
  /// `found` 1 when there is at least one, else 0.
  virtual int Run(int mode, unsigned char& found) = 0;
  /// A new iterator over the pairs of the last run (one reference, the caller's); null before
  /// any run.
  virtual KyrIPGMHybClashFacePairIterator* CreateFacePairIterator() = 0;
};

/// A new hybrid clash checker of `body` (one reference, the caller's), null without body.
/// `configuration` (may be null) is not read: no version of the check changes its answers.
KyrIPGMHybClashBodyChecker* KyrPGMCreateHybClashBodyChecker(
    KyrBody* body, KyrSoftwareConfiguration* configuration);
