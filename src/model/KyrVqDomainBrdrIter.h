#pragma once

class KyrCell;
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
  /// current edge use, its orientation and its two end parameters on it. The geometry of a use
  /// comes with the loops; until then an iterator that gives geometry raises the model's
  /// "operation not provided" error (0x20001) here.
  KyrCell* NextWithGeometry(short* orientation, KyrPCurve** curve, short* curveOrientation,
                            double* startParameter, double* endParameter);
};
