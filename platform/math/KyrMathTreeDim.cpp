/*
 * Answers, for every stored box at once, on which axes it overlaps a query box. Boxes are stored
 * flat in the order they arrive; Build then arranges their indices in order_ so that each node
 * covers one contiguous range of it. A query walks down from node 0 and settles axes for whole
 * ranges where the node bounds allow, testing single boxes only in leaves. Adding a box
 * invalidates the tree, and queries report and fail until Build runs again.
 */
#include "KyrMathTreeDim.h"

#include <algorithm>
#include <cmath>

#include "KyrMathBox.h"
#include "KyrMathBox2D.h"
#include "KyrMathIsAGoodNumber.h"
#include "KyrOrxnull.h"

namespace {
// Groups of at most this many boxes are not split further: below it the direct test is cheaper
// than one more level of bounds.
constexpr int kLeafSize = 4;

// All three axes are checked whatever the dimension of the tree, so a bad z also rules out a 3D
// box in dimension 2.
bool AllGood(const double low[3], const double high[3]) {
  for (int axis = 0; axis < 3; ++axis)
    if (!KyrMathIsAGoodNumber(low[axis]) || !KyrMathIsAGoodNumber(high[axis])) return false;
  return true;
}

void CornersOf(const KyrMathBox& box, double low[3], double high[3]) {
  box.GetLow().GetCoord(low[0], low[1], low[2]);
  box.GetHigh().GetCoord(high[0], high[1], high[2]);
}

void CornersOf(const KyrMathBox2D& box, double low[3], double high[3]) {
  box.GetExtremities(low[0], low[1], high[0], high[1]);
  low[2] = 0.0;
  high[2] = 0.0;
}
}  // namespace

KyrMathTreeDim::KyrMathTreeDim(int dimension, int expectedCount) {
  if (dimension == 2 || dimension == 3) {
    dimension_ = dimension;
  } else {
    KyrOrxnull(__FILE__, __LINE__);
  }
  if (expectedCount > 0) boxes_.reserve(static_cast<size_t>(expectedCount));
}

int KyrMathTreeDim::Store(const double low[3], const double high[3], bool good) {
  StoredBox stored;
  for (int axis = 0; axis < 3; ++axis) {
    stored.low[axis] = low[axis];
    stored.high[axis] = high[axis];
  }
  // A box that is not good is stored all the same, so that indices keep matching the order of the
  // AddBox calls.
  stored.good = good && AllGood(low, high);
  boxes_.push_back(stored);
  // order_ and nodes_ do not know the new box yet.
  built_ = false;
  return static_cast<int>(boxes_.size()) - 1;
}

int KyrMathTreeDim::AddBox(const KyrMathBox& box) {
  double low[3];
  double high[3];
  CornersOf(box, low, high);
  return Store(low, high, !box.IsEmpty());
}

int KyrMathTreeDim::AddBox(const KyrMathBox2D& box) {
  double low[3];
  double high[3];
  CornersOf(box, low, high);
  return Store(low, high, !box.IsEmpty());
}

// Builds the tree over the good boxes only: the others answer 0 whatever the query, so they
// never need to be reached.
void KyrMathTreeDim::Build(double tolerance) {
  // Written as a negation so that NaN, which fails every comparison, is caught as well.
  if (!(tolerance >= 0.0) || !std::isfinite(tolerance)) {
    KyrOrxnull(__FILE__, __LINE__);
    tolerance = 0.0;
  }
  tolerance_ = tolerance;
  order_.clear();
  nodes_.clear();
  for (int index = 0; index < GetNbBoxes(); ++index)
    if (boxes_[static_cast<size_t>(index)].good) order_.push_back(index);
  // Without good boxes nodes_ stays empty, which Query takes as all answers 0.
  if (!order_.empty()) BuildNode(0, static_cast<int>(order_.size()));
  built_ = true;
}

// Makes the node of order_[begin, end): its bounds on every axis, then, above the leaf size,
// two children made by halving the boxes at the median of their centres along the axis where
// the centres spread most.
int KyrMathTreeDim::BuildNode(int begin, int end) {
  Node node;
  for (int axis = 0; axis < 3; ++axis) {
    const StoredBox& head = boxes_[static_cast<size_t>(order_[static_cast<size_t>(begin)])];
    // Four bounds per axis: minLow and maxHigh enclose the group and prove that no box overlaps;
    // maxLow and minHigh are the tightest extremities and prove that every box does.
    node.minLow[axis] = node.maxLow[axis] = head.low[axis];
    node.minHigh[axis] = node.maxHigh[axis] = head.high[axis];
    for (int k = begin + 1; k < end; ++k) {
      const StoredBox& box = boxes_[static_cast<size_t>(order_[static_cast<size_t>(k)])];
      node.minLow[axis] = std::min(node.minLow[axis], box.low[axis]);
      node.maxLow[axis] = std::max(node.maxLow[axis], box.low[axis]);
      node.minHigh[axis] = std::min(node.minHigh[axis], box.high[axis]);
      node.maxHigh[axis] = std::max(node.maxHigh[axis], box.high[axis]);
    }
  }
  node.begin = begin;
  node.end = end;
  node.first = -1;
  node.second = -1;
  // The node is pushed before its children, which puts the root at index 0. The recursion can
  // reallocate nodes_, so the children are recorded through this index afterwards, not through a
  // reference.
  const int self = static_cast<int>(nodes_.size());
  nodes_.push_back(node);
  if (end - begin <= kLeafSize) return self;

  int splitAxis = 0;
  double widest = -1.0;
  for (int axis = 0; axis < dimension_; ++axis) {
    // Bounds twice the spread of the centres without another pass over the boxes: [0, 2] and [10,
    // 12] give 22 - 2 = 20 for centres 10 apart.
    const double spread =
        (node.maxLow[axis] + node.maxHigh[axis]) - (node.minLow[axis] + node.minHigh[axis]);
    if (spread > widest) {
      widest = spread;
      splitAxis = axis;
    }
  }
  // More than kLeafSize boxes remain here, so both halves are non-empty and the recursion ends
  // even when all centres coincide; 5 boxes split into 2 and 3.
  const int middle = begin + (end - begin) / 2;
  std::nth_element(order_.begin() + begin, order_.begin() + middle, order_.begin() + end,
                   [this, splitAxis](int a, int b) {
                     const StoredBox& boxA = boxes_[static_cast<size_t>(a)];
                     const StoredBox& boxB = boxes_[static_cast<size_t>(b)];
                     const double centreA = boxA.low[splitAxis] + boxA.high[splitAxis];
                     const double centreB = boxB.low[splitAxis] + boxB.high[splitAxis];
                     // Sums of extremities stand for doubled centres; the index breaks ties, so
                     // distinct boxes never compare equal.
                     return centreA < centreB || (centreA == centreB && a < b);
                   });
  const int first = BuildNode(begin, middle);
  const int second = BuildNode(middle, end);
  nodes_[static_cast<size_t>(self)].first = first;
  nodes_[static_cast<size_t>(self)].second = second;
  return self;
}

bool KyrMathTreeDim::Query(const double low[3], const double high[3], bool good,
                           int* answers) const {
  if (answers == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // The walk reaches only the boxes listed in order_; the zeros written here are the final answers
  // of the others.
  std::fill(answers, answers + GetNbBoxes(), 0);
  if (!built_) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (!good || !AllGood(low, high) || nodes_.empty()) return true;
  QueryNode(0, low, high, GetFullMask(), 0, answers);
  return true;
}

// `undecided` holds the axes not yet settled for every box below `node`, `mask` the axes settled
// as overlapping. An axis is settled for the whole node when its bounds show that no box of the
// node overlaps the query on it, or that every box does.
void KyrMathTreeDim::QueryNode(int nodeIndex, const double low[3], const double high[3],
                               int undecided, int mask, int* answers) const {
  const Node& node = nodes_[static_cast<size_t>(nodeIndex)];
  const double t = tolerance_;
  for (int axis = 0; axis < dimension_; ++axis) {
    const int bit = 1 << axis;
    if ((undecided & bit) == 0) continue;
    // A settled miss does not stop the walk, because the bits of the other axes are still part of
    // the answer.
    if (node.minLow[axis] > high[axis] + t || low[axis] > node.maxHigh[axis] + t) {
      undecided &= ~bit;
    } else if (node.maxLow[axis] <= high[axis] + t && low[axis] <= node.minHigh[axis] + t) {
      undecided &= ~bit;
      mask |= bit;
    }
  }
  if (undecided == 0) {
    for (int k = node.begin; k < node.end; ++k) answers[order_[static_cast<size_t>(k)]] = mask;
    return;
  }
  if (node.first >= 0) {
    // Both children start from the axes settled here, so no axis is tested again below.
    QueryNode(node.first, low, high, undecided, mask, answers);
    QueryNode(node.second, low, high, undecided, mask, answers);
    return;
  }
  for (int k = node.begin; k < node.end; ++k) {
    const int index = order_[static_cast<size_t>(k)];
    const StoredBox& box = boxes_[static_cast<size_t>(index)];
    int boxMask = mask;
    for (int axis = 0; axis < dimension_; ++axis) {
      // Only the open axes are tested. If y is settled as overlapping, the mask is 2, and an
      // overlap on x makes it 3.
      const int bit = 1 << axis;
      if ((undecided & bit) != 0 && box.low[axis] <= high[axis] + t &&
          low[axis] <= box.high[axis] + t)
        boxMask |= bit;
    }
    answers[index] = boxMask;
  }
}

bool KyrMathTreeDim::BoolBox(const KyrMathBox& box, int* answers) const {
  double low[3];
  double high[3];
  CornersOf(box, low, high);
  return Query(low, high, !box.IsEmpty(), answers);
}

bool KyrMathTreeDim::BoolBox(const KyrMathBox2D& box, int* answers) const {
  double low[3];
  double high[3];
  CornersOf(box, low, high);
  return Query(low, high, !box.IsEmpty(), answers);
}

bool KyrMathTreeDim::BoolBox(const KyrMathBox& box, std::vector<int>& answers) const {
  answers.assign(boxes_.size(), 0);
  // An empty vector may have a null data(), which Query would report as a missing array; a built
  // tree without boxes must answer true instead.
  if (answers.empty()) {
    if (!built_) KyrOrxnull(__FILE__, __LINE__);
    return built_;
  }
  return BoolBox(box, answers.data());
}
