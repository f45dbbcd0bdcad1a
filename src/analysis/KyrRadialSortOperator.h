#pragma once

#include <vector>

#include "KyrCrvParam.h"
#include "KyrMathVector2D.h"

class KyrCurve;
class KyrEdge;
class KyrMathPlane;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;
class KyrSurface;

/// The order in which curves leave one common point of a surface, by their direction of
/// departure (counter-clockwise by default, seen from the surface's normal), tangent ones by
/// their signed curvature; tangent curves of equal curvature are put into one class. Append the
/// curves, Run, then walk the cyclic order with Next or read it with GetList.
///
/// Records are addressed by position (the default, when no index is given) or by caller-given
/// indices, fixed by the first append. After Run, in position mode, Next and GetEdge read their
/// argument as a position in the sorted order; the values that Next answers and GetList writes
/// are the records' indices (their append positions).
///
/// Tolerances (of the surface's tolerance object): a derivative is usable when its squared norm
/// exceeds the square of the length epsilon; the angular tolerance A is the angle tolerance; the
/// curvature tolerance K and the relative curvature step Q are the length epsilon divided by the
/// resolution; the small-angle scalar S is 100 times the angle tolerance (so that the tolerant
/// comparison orders at once the directions more than 10 A apart, as the staged one does); the
/// relative precision e is the relative epsilon of the default tolerance.
///
/// Errors: KyrTopObjInternalError 0x20008 for mixed index modes, a repeated index, an index no
/// record has (asked with must-exist), Next before Run, GetList without array, no surface, or no
/// tangent by either method; the model's internal error 0x2000c for a side other than 1 or -1.
class KyrRadialSortOperator {
 public:
  /// A sort on `surface` with `configuration` (referenced).
  KyrRadialSortOperator(KyrSoftwareConfiguration* configuration, KyrSurface* surface);
  KyrRadialSortOperator(const KyrRadialSortOperator&) = delete;
  KyrRadialSortOperator& operator=(const KyrRadialSortOperator&) = delete;
  ~KyrRadialSortOperator();

  /// The edge's curve leaving from its start (`side` 1) or its end (`side` -1); answers the
  /// record's index. A null edge is a null report and answers 0.
  int AppendEdge(KyrEdge* edge, short side, const int* index = nullptr);
  /// `curve` leaving `point` (required) with increasing (`orientation` 1) or decreasing (-1)
  /// parameter.
  int AppendEdge(KyrCurve* curve, short orientation, KyrPointOnEdgeCurve* point,
                 const int* index = nullptr);
  /// `curve` leaving the point of parameter `param`.
  int AppendEdge(KyrCurve* curve, short orientation, const KyrCrvParam& param,
                 const int* index = nullptr);

  /// +1 when `value` is 1, otherwise -1 (clockwise).
  void SetCCW(short value) { ccw_ = value == 1 ? 1 : -1; }
  short GetCCW() const { return ccw_; }
  /// Chooses the tolerant comparisons and the look for neighbours across the angle +-pi.
  void SetCheckTangency() { checkTangency_ = 1; }

  /// Sorts: 1 when every class holds one record, 0 when some records were merged. With fewer
  /// than 3 records nothing is computed.
  int Run();
  /// The index of the record after `index` in the cyclic order; `classChange` (may be null)
  /// receives 1 when the two are of different classes.
  int Next(int index, int* classChange = nullptr);
  /// Writes the records' indices in sorted order into `list` (which must be set, room for the
  /// count).
  void GetList(int*& list);
  /// The curve, orientation and parameter of the record `index`.
  void GetEdge(int index, KyrCurve*& curve, short* orientation = nullptr,
               KyrCrvParam* param = nullptr);
  /// The number of records.
  int GetCount() const { return static_cast<int>(records_.size()); }

 private:
  struct Record {
    int index = 0;
    KyrEdge* edge = nullptr;
    KyrCurve* curve = nullptr;
    KyrPCurve* pcurve = nullptr;
    short orientation = 1;
    KyrPointOnEdgeCurve* point = nullptr;
    KyrCrvParam param;
    KyrMathVector2D tangent;
    double angle = 0.0;
    KyrMathVector2D second;
    unsigned char hasSecond = 0;
    double curvature = 0.0;
    int klass = 0;
  };

  int AddHEdg(const int* index, KyrEdge* edge, KyrCurve* curve, short orientation,
              KyrPointOnEdgeCurve* point, const KyrCrvParam* param);
  int GetEdgIndex(int value, int mustExist) const;
  bool TangentsInParameterPlane();
  bool TangentsInSpace();
  void AnglesAndCurvatures();
  int Compare(int mode, Record& a, Record& b);
  void MergeClasses(int p, int q);
  /// Marks that some records were merged into one class.
  void SetNonSeparableEdgesExistenceFlag(short flag) { nonSeparable_ = flag; }
  void Sort(int mode);
  void Clean();

  KyrSoftwareConfiguration* configuration_;
  KyrSurface* surface_;
  short ccw_ = 1;
  std::vector<Record> records_;
  short sorted_ = 0;
  short positionMode_ = 1;
  KyrMathPlane* plane_ = nullptr;
  short nonSeparable_ = 0;
  short checkTangency_ = 0;
};
