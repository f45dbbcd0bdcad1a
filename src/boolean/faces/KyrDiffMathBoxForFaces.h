#pragma once

#include <vector>

#include "KyrListTypes.h"
#include "KyrMathBox.h"

class KyrBody;
class KyrEdge;
class KyrFace;
class KyrGeoFactory;
class KyrOrxObject;
class KyrPAD;
class KyrPCurve;
class KyrVqEdge;

/// The box around the region where two versions of a face differ: an old face A and the new
/// face B that replaced it. When both lie on the same surface only the boundary pieces that
/// appeared or disappeared count, and on a p-curve that both use only the parameter ranges that
/// really differ (difference edges, made in a scratch body of the factory and removed with the
/// object); otherwise the box holds both whole faces. Missing inputs are null reports.
class KyrDiffMathBoxForFaces {
 public:
  /// The appeared edges (of face B) and the disappeared edges (of face A) on one p-curve, each
  /// list sorted by the lower end of the edges' ranges on it.
  struct PCurveEdges {
    KyrPCurve* pcurve = nullptr;
    KyrListPtrKyrEdge appeared;
    KyrListPtrKyrEdge disappeared;
  };

  /// The comparison of `oldFace` with `newFace` on `factory`; the analysis of their persistence
  /// is made when needed (and owned).
  KyrDiffMathBoxForFaces(KyrGeoFactory* factory, KyrFace* oldFace, KyrFace* newFace);
  /// The same with the analysis `analysis` of the two faces (not owned).
  KyrDiffMathBoxForFaces(KyrGeoFactory* factory, KyrFace* oldFace, KyrFace* newFace,
                         KyrPAD* analysis);
  /// A comparison is not copied: it owns its analysis and its scratch cells.
  KyrDiffMathBoxForFaces(const KyrDiffMathBoxForFaces&) = delete;
  KyrDiffMathBoxForFaces& operator=(const KyrDiffMathBoxForFaces&) = delete;
  /// Removes what the comparison made.
  virtual ~KyrDiffMathBoxForFaces();

  /// Computes the box (the results of a former run are dropped first).
  void Run();
  /// The box of the last run (empty before).
  KyrMathBox GetResultMathBox() const { return box_; }
  /// The analysis used (not owned when given).
  void SetPAD(KyrPAD* analysis);
  KyrPAD* GetPAD() const { return analysis_; }
  /// Sorts the appeared and disappeared edges by the p-curve they lie on, into the table that
  /// GetPCurveEdges answers; answers the number of edges sorted (0 when the faces lie on
  /// different surfaces, or when no edge appeared, or when every edge of face B did).
  int SortEdgesByPCurves();
  /// The table of the last sorting, in the order the p-curves were met.
  const std::vector<PCurveEdges>& GetPCurveEdges() const { return table_; }

 private:
  // A range of an edge on a p-curve.
  struct Piece {
    KyrEdge* edge = nullptr;
    double low = 0.0;
    double high = 0.0;
  };
  int SortAppearedAndDisappearedEdgesByPCurves();
  void CreateDifferenceEdges();
  void CreateDiffEdgesInSamePCurve(KyrPCurve* pcurve, std::vector<Piece>& first,
                                   std::vector<Piece>& second, int& status);
  KyrVqEdge* BuildDifferenceOfEdges(KyrEdge* edge, KyrPCurve* pcurve, double low, double high);
  void CalculateModificationMathBox();
  void Cleaner();
  /// The range of `edge` on the p-curve it has on `face`; false without p-curve.
  bool RangeOf(KyrEdge* edge, KyrFace* face, KyrPCurve*& pcurve, Piece& piece) const;

  KyrGeoFactory* factory_;
  KyrBody* scratch_ = nullptr;
  KyrFace* oldFace_;
  KyrFace* newFace_;
  KyrMathBox box_;
  KyrPAD* analysis_;
  bool ownsAnalysis_;
  std::vector<PCurveEdges> table_;
  // Each edge compared on a p-curve, with the difference edges that replace it in the box.
  std::vector<std::pair<KyrEdge*, std::vector<KyrVqEdge*>>> replacements_;
  std::vector<KyrVqEdge*> created_;
  // Everything made for the difference edges (points, vertices, edges), in the order made.
  std::vector<KyrOrxObject*> createdObjects_;
  bool sameSurface_ = true;
};
