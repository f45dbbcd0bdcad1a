#pragma once

#include <vector>

class KyrMathBox;
class KyrMathBox2D;

/// A tree of axis-aligned boxes of dimension 2 or 3 that tells, for a query box, how each stored
/// box stands against it. Boxes are added in order (the first one has index 0), the tree is then
/// built with a tolerance and queried with BoolBox, which answers one status per stored box,
/// indexed like the boxes: the bit mask of the axes on which the stored interval and the query's
/// interval overlap within the tolerance (bit 0 the first axis, x or u; bit 1 the second, y or v;
/// bit 2 the third, z). A status equal to GetFullMask() (3 in dimension 2, 7 in dimension 3)
/// means that the boxes overlap; any other value means that they do not.
///
/// Two intervals [a, b] and [c, d] overlap within the tolerance t when a <= d + t and c <= b + t:
/// touching boxes overlap. A stored box that is empty or has an extremity that is not a good
/// number (KyrMathIsAGoodNumber) meets nothing and always answers 0; so does every stored box
/// for an empty or non-finite query box.
///
/// In dimension 2 only the x and y (u and v) coordinates of a 3D box are read; a 2D box given to
/// a tree of dimension 3 stands at z = 0.
///
/// The tree groups the boxes by halving them along their widest axis; a query decides a whole
/// group at once on each axis where its bounds already tell the answer, so that the per-box work
/// is the writing of the answers.
class KyrMathTreeDim {
 public:
  /// An empty tree of `dimension` (2 or 3; any other value makes a null report and gives a tree
  /// of dimension 3). `expectedCount` reserves room for that many boxes (0 or less: none).
  explicit KyrMathTreeDim(int dimension, int expectedCount = 0);

  /// The dimension of the tree (2 or 3).
  int GetDimension() const { return dimension_; }
  /// The status of two overlapping boxes: 3 in dimension 2, 7 in dimension 3.
  int GetFullMask() const { return (1 << dimension_) - 1; }
  /// The number of stored boxes.
  int GetNbBoxes() const { return static_cast<int>(boxes_.size()); }

  /// Stores `box` after the boxes already stored and answers its index (0-based). A tree that
  /// was built must be built again before it is queried.
  int AddBox(const KyrMathBox& box);
  /// Stores the 2D `box` (see the class comment) and answers its index (0-based).
  int AddBox(const KyrMathBox2D& box);

  /// Builds the tree on the stored boxes, for queries within `tolerance` (length units). A
  /// negative or non-finite tolerance makes a null report and 0 is used. A tree without boxes
  /// can be built; its queries answer nothing.
  void Build(double tolerance);
  /// Whether the tree was built since the last box was added.
  bool IsBuilt() const { return built_; }
  /// The tolerance given to the last Build (0 before any).
  double GetTolerance() const { return tolerance_; }

  /// Writes in `answers[i]`, for every stored box i (GetNbBoxes() entries), its status against
  /// `box` (see the class comment) and answers true. On a tree that is not built, or with a null
  /// `answers`, makes a null report, writes 0 in every entry it can and answers false.
  bool BoolBox(const KyrMathBox& box, int* answers) const;
  /// The same query with a 2D box (see the class comment).
  bool BoolBox(const KyrMathBox2D& box, int* answers) const;
  /// The same query, the answers given in `answers`, resized to GetNbBoxes().
  bool BoolBox(const KyrMathBox& box, std::vector<int>& answers) const;

 private:
  struct StoredBox {
    double low[3];
    double high[3];
    bool good;
  };
  struct Node {
    double minLow[3];
    double maxLow[3];
    double minHigh[3];
    double maxHigh[3];
    int begin;
    int end;
    int first;
    int second;
  };

  int Store(const double low[3], const double high[3], bool good);
  int BuildNode(int begin, int end);
  bool Query(const double low[3], const double high[3], bool good, int* answers) const;
  void QueryNode(int node, const double low[3], const double high[3], int undecided, int mask,
                 int* answers) const;

  int dimension_ = 3;
  double tolerance_ = 0.0;
  bool built_ = false;
  std::vector<StoredBox> boxes_;
  std::vector<int> order_;
  std::vector<Node> nodes_;
};
