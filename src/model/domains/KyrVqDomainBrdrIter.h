#pragma once

class KyrCell;
class KyrCurve;
class KyrCrvParam;
class KyrPCurve;

/// The border iterator of a domain: walks the cells of the domain in order, one use at a time.
/// A domain makes one with CreateBrdrIter and the caller destroys it. Each kind of domain has its
/// own iterator; the loop's also gives the geometry of each edge use.
class KyrVqDomainBrdrIter {
 public:
  KyrVqDomainBrdrIter() = default;
  KyrVqDomainBrdrIter(const KyrVqDomainBrdrIter&) = default;
  KyrVqDomainBrdrIter& operator=(const KyrVqDomainBrdrIter&) = default;
  virtual ~KyrVqDomainBrdrIter();

  /// A new iterator of the same domain at the same place (the caller destroys it).
  virtual KyrVqDomainBrdrIter* Clone() const = 0;
  /// Whether the iterator also gives the geometry of each cell (false here).
  virtual bool GivesGeometry() const { return false; }
  /// Goes back before the first cell.
  virtual void Reset() = 0;
  /// The public interface of the next cell, null when the walk is over; `orientation`, when
  /// given, receives the orientation of that use (2 at the end of the walk).
  virtual KyrCell* Next(short* orientation = nullptr) = 0;

  /// Next, and for an iterator that gives the geometry, with `curve` given: the p-curve of the
  /// use just given in `curve` (null when the use has none, or none that is a p-curve, and at
  /// the end of the walk), its orientation and the parameters of its two end points on it, each
  /// when asked and known (left untouched otherwise). An iterator that gives no geometry, or a
  /// null `curve`, leaves the geometry arguments untouched.
  KyrCell* NextWithGeometry(short* orientation, KyrPCurve** curve, short* curveOrientation,
                            double* startParameter, double* endParameter);

 protected:
  /// The geometry of the use last given (see KyrVqLoopBrdrIter::Geometry); nothing here.
  virtual void CurrentGeometry(KyrCurve** curve, short* orientation, KyrCrvParam* start,
                               KyrCrvParam* end) const;
};
