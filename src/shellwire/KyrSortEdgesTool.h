#pragma once

#include <memory>
#include <unordered_map>

#include "KyrMathVector.h"
#include "KyrRawColl.h"

class KyrAdaptiveHashTable;
class KyrEdge;
class KyrSoftwareConfiguration;
class KyrTolerance;
class KyrVqBody;
class KyrVqEdge;
class KyrVqVertex;

/// The work of KyrSortEdges (private to the shell and wire operators): the edges at one vertex
/// as records, each with its tangent and curvature vector at the vertex computed on first need,
/// the stable base of those vectors, and the rank table.
///
/// Tangent and curvature of an edge: the first and second derivatives of its edge curve at the
/// vertex's point; the tangent is made unit and the curvature vector scaled by S / |T|, both
/// set to zero when |T| is not above the resolution R; the tangent then points from the vertex
/// into the edge. R is the resolution of the body's tolerances; S, the scale value, is the
/// default resolution over that resolution (1 with the default tolerances).
class KyrSortEdgesTool {
 public:
  /// A tool with no edge at `vertex` of `body` (either may be null), holding a reference on
  /// `configuration` (may be null), with the tolerances `tolerance`.
  KyrSortEdgesTool(KyrSoftwareConfiguration* configuration, const KyrTolerance& tolerance,
                   KyrVqVertex* vertex, KyrVqBody* body);
  virtual ~KyrSortEdgesTool();
  KyrSortEdgesTool(const KyrSortEdgesTool&) = delete;
  KyrSortEdgesTool& operator=(const KyrSortEdgesTool&) = delete;

  /// Lists `edge` unless it is listed already (a linear search up to 10 records, a membership
  /// set beyond).
  void AddEdge(KyrVqEdge* edge);
  /// Sorts the records (see KyrSortEdges).
  void Sort();

  /// The number of records.
  int GetNbEdges() const { return records_.Size(); }
  /// The edge of record `rank` (1..GetNbEdges()); null after a null report outside.
  KyrEdge* GetOrderedEdge(int rank) const;
  /// The rank of `edge`; 0 when not listed or null (a null report for null).
  int GetRank(KyrEdge* edge);
  /// The vertex.
  KyrVqVertex* GetVertex() const { return vertex_; }

 private:
  struct Record;
  static int CompareRecords(const void* first, const void* second);
  void ComputeVectors(Record& record);
  void ComputeBase();
  const KyrMathVector& InBase(Record& record, bool curvature);
  Record& RecordAt(int rank) const;

  KyrSoftwareConfiguration* configuration_;
  double resolution_;
  double scale_;
  KyrVqVertex* vertex_;
  KyrVqBody* body_;
  bool hasBase_ = false;
  KyrMathVector origin_, axisX_, axisY_, axisZ_;
  KyrRawCollPV records_;
  std::unique_ptr<KyrAdaptiveHashTable> members_;
  std::unique_ptr<std::unordered_map<const KyrEdge*, int>> ranks_;
};
