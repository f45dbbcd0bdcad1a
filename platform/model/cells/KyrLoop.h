#pragma once

#include "KyrDomain.h"

class KyrEdge;

/// Public interface of a loop: a closed chain of edges bounding a face.
class KyrLoop : public KyrDomain {
 public:
  /// Meta object of the interface (parent: KyrDomain).
  static const KyrMetaClass* MetaObject();

  /// Inserts a use of `edge` with `orientation` at `position`, counted from 1 in the loop's
  /// direction on its surface: an empty loop accepts only position 1; in a loop of n uses,
  /// n + 1 and 0 append at the end, 1 makes the new use the first one. Any other position raises
  /// the model error 0x20010.
  virtual void InsertEdge(KyrEdge* edge, unsigned int position, short orientation) = 0;
  /// Completes the definition: orients the chain and links the vertices of consecutive uses.
  /// A loop located full (KyrLocationFull) is refused with the model error 0x20009.
  virtual void Done() = 0;
  /// The signed area that the loop encloses on its surface, positive for an outer loop running
  /// in the face's direction; 0 for a loop that is not closed.
  virtual double CalcArea() = 0;
};
