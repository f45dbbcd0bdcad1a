#pragma once

#include "KyrListTypes.h"

class KyrGeoFactory;

/// The check-up of a factory's model around some of its objects: it looks for the faults the
/// model can tell cheaply, writes one line per severe fault to the platform's error output and
/// answers their number.
///
/// What is checked, for each non-null object of the list (null entries are skipped):
/// - the object has an implementation, is not being removed, still has its container, and its
///   container's factory is `factory`; an object failing this is not looked at further;
/// - for a body: each of its domains passes the same test, and when the body is active each
///   domain's upward context is the body's;
/// - every cell below the object (the object itself when it is a cell), each once over the
///   whole list: each cell of its boundary (walked with the cell's boundary iterator) is not
///   being removed, still has its container, lies in `factory`, and, when the walked cell is
///   active, has upward links in the same body, whose upward search answers the walked cell
///   among the cells it bounds. Vertices have no boundary; an inactive cell has no upward links
///   to compare, so only its boundary's membership is checked.
/// - for a face: each edge of its loops shares a vertex with the next one; an edge that the face
///   uses on both of its sides (twice in its loops, or in a loop lying fully inside it) and that
///   bounds no other face in the face's body is a dangling edge left inside the face, a fault
///   (an edge along the seam of a surface closed on itself is the one such edge that is sound;
///   an edge that other faces use too is where they touch the face); each vertex of its loops
///   and of its vertices in face lies on its surface within the factory's resolution; each use
///   of an edge in its loops that rests on a p-curve rests on one of the edge's edge curve;
/// - for an edge with an edge curve, both points on it and an orientation of 1 or -1 on it: the
///   parameter of its end point lies beyond that of its start point in the sense of the
///   orientation (above it for 1, below it for -1);
/// - for a volume whose shells are all closed and made of planar faces: the volumes its shells
///   enclose (an outer shell positive, a cavity negative) add up to more than the cube of the
///   factory's resolution (a shell turned inside out, or faces bounding nothing between them,
///   read as closed otherwise).
/// A model error raised while a cell is walked is counted as a fault of that cell.
///
/// Each fault line reads "<** " `text` " : " class name " " tag " : " what is wrong.
class KyrVqLog {
 public:
  /// Checks the model of `factory` around `objects` as told above; `text` names the caller in
  /// each line written. Answers the number of severe faults, 0 when sound. The "not yet built"
  /// error of a model member is passed on; other errors are counted.
  static int check(KyrGeoFactory* factory, const KyrListPtrKyrIOrxObject& objects,
                   const char* text);
};
