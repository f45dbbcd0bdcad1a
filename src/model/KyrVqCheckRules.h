#pragma once

#include <memory>

class KyrGeoFactory;
class KyrIOrxObject;
class KyrOrxObject;
class KyrVq_CHECKUP;

/// The rules of the model's check-up, one set for its two entries: the factory's check-up around
/// given objects (KyrVqLog::check) and the self-check of one model object (the CheckUp of the
/// body, the lump, the shell, the edge domains, the vertex and the vertices in face and in volume).
///
/// What is checked, for each object walked:
/// - the object has an implementation, is not being removed, still has its container, and its
///   container's factory is the checked factory; an object failing this is not looked at further;
/// - for a body: each of its domains passes the same test, and when the body is active each
///   domain's upward context is the body's;
/// - for a domain walked for itself: each cell it uses passes the same test;
/// - every cell below the object (the object itself when it is a cell), each once over the whole
///   walk: each cell of its boundary (walked with the cell's boundary iterator) is not being
///   removed, still has its container, lies in the factory, and, when the walked cell is active,
///   has upward links in the same body, whose upward search answers the walked cell among the
///   cells it bounds; an inactive cell has no upward links to compare, so only its boundary's
///   membership is checked;
/// - for a vertex active in a body: each edge above it there ends at it;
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
/// A model error raised while a cell is walked is counted as a fault of that cell; the "not yet
/// built" error of a model member is passed on.
///
/// Each fault is one line on the platform's error output, "<** " text " : " class name " " tag
/// " : " what is wrong, and, with a report, one repressive error of the report.
class KyrVqCheckRules {
 public:
  /// Rules walking the model of `factory`; `text` names the caller in each fault line; `report`
  /// (may be null) receives one repressive error per fault.
  KyrVqCheckRules(KyrGeoFactory* factory, const char* text, KyrVq_CHECKUP* report = nullptr);
  ~KyrVqCheckRules();
  KyrVqCheckRules(const KyrVqCheckRules&) = delete;
  KyrVqCheckRules& operator=(const KyrVqCheckRules&) = delete;

  /// Walks `object` (null: nothing) through its implementation (none: a fault).
  void Object(KyrIOrxObject* object);
  /// Walks the implementation object `object` (null: nothing).
  void Implementation(KyrOrxObject* object);
  /// The faults found so far.
  int Faults() const;

  /// The self-check of `self` in its own factory, under the report's name: answers the number
  /// of faults, each also a repressive error of `report`.
  static int CheckUp(KyrOrxObject& self, KyrVq_CHECKUP& report);

 private:
  class Walk;
  std::unique_ptr<Walk> walk_;
};
