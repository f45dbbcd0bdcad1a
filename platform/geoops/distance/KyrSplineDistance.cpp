#include "KyrSplineDistance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <utility>
#include <vector>

#include "KyrSplineData.h"

namespace {

constexpr int kMaxDim = KyrSplineData::kMaxDimension;
constexpr int kMaxOrder = KyrSplineData::kMaxOrder;
// A piece is small once its box is this fraction of the whole stretch's box, or after this many
// halvings.
constexpr double kLeafRatio = 1.0 / 256.0;
constexpr int kMaxDepth = 60;
constexpr int kNewtonSteps = 40;
constexpr double kInf = std::numeric_limits<double>::infinity();

// One polynomial piece of a spline over [t0, t1]: its degree + 1 control poles in homogeneous
// coordinates (w x, w), the box of the projected poles and its diagonal.
struct Piece {
  double t0 = 0.0;
  double t1 = 0.0;
  std::vector<double> poles;
  double low[kMaxDim] = {};
  double high[kMaxDim] = {};
  double diagonal = 0.0;
  int depth = 0;
};

class Splitter {
 public:
  explicit Splitter(const KyrSplineData& data)
      : data_(data), dim_(data.GetDimension()), stride_(data.GetDimension() + 1) {}

  // The Bezier pieces of the stretch [low, high] (clipped to the domain): every knot value of
  // the stretch and its two ends are raised to multiplicity p by Boehm's insertion, after which
  // the p + 1 poles of each span are that span's Bezier poles.
  std::vector<Piece> Pieces(double low, double high) const {
    if (low > high) std::swap(low, high);
    low = std::clamp(low, data_.GetLow(), data_.GetHigh());
    high = std::clamp(high, data_.GetLow(), data_.GetHigh());
    const int p = data_.GetDegree();
    std::vector<double> knots = data_.GetKnots();
    std::vector<double> poles;
    const int n = data_.GetPoleCount();
    poles.reserve(static_cast<size_t>(n) * stride_);
    for (int i = 0; i < n; ++i) {
      const double w = data_.IsRational() ? data_.GetWeights()[i] : 1.0;
      for (int c = 0; c < dim_; ++c) poles.push_back(w * data_.GetPoles()[i * dim_ + c]);
      poles.push_back(w);
    }
    std::vector<double> breaks{low};
    for (double k : knots)
      if (k > low && k < high && k != breaks.back()) breaks.push_back(k);
    if (high > low) breaks.push_back(high);
    for (double u : breaks) {
      while (std::count(knots.begin(), knots.end(), u) < p) Insert(u, knots, poles);
    }
    std::vector<Piece> pieces;
    if (breaks.size() == 1) {
      // A stretch of no length: the one point, as a piece of coincident poles.
      Piece piece;
      piece.t0 = piece.t1 = low;
      double point[kMaxDim + 1];
      data_.Eval(low, 0, point);
      for (int j = 0; j <= p; ++j) {
        for (int c = 0; c < dim_; ++c) piece.poles.push_back(point[c]);
        piece.poles.push_back(1.0);
      }
      Finish(piece);
      pieces.push_back(std::move(piece));
      return pieces;
    }
    for (size_t b = 0; b + 1 < breaks.size(); ++b) {
      const int j = Span(breaks[b], knots, static_cast<int>(poles.size()) / stride_);
      Piece piece;
      piece.t0 = breaks[b];
      piece.t1 = breaks[b + 1];
      piece.poles.assign(poles.begin() + static_cast<long>(j - p) * stride_,
                         poles.begin() + static_cast<long>(j + 1) * stride_);
      Finish(piece);
      pieces.push_back(std::move(piece));
    }
    return pieces;
  }

  // The two halves of `piece` at its middle parameter (de Casteljau on the homogeneous poles).
  std::pair<Piece, Piece> Halve(const Piece& piece) const {
    const int p = data_.GetDegree();
    Piece left, right;
    left.t0 = piece.t0;
    left.t1 = right.t0 = 0.5 * (piece.t0 + piece.t1);
    right.t1 = piece.t1;
    left.depth = right.depth = piece.depth + 1;
    left.poles.resize(piece.poles.size());
    right.poles.resize(piece.poles.size());
    std::vector<double> work = piece.poles;
    for (int c = 0; c < stride_; ++c) {
      left.poles[c] = work[c];
      right.poles[p * stride_ + c] = work[p * stride_ + c];
    }
    for (int level = 1; level <= p; ++level) {
      for (int i = 0; i + level <= p; ++i)
        for (int c = 0; c < stride_; ++c)
          work[i * stride_ + c] = 0.5 * (work[i * stride_ + c] + work[(i + 1) * stride_ + c]);
      for (int c = 0; c < stride_; ++c) {
        left.poles[level * stride_ + c] = work[c];
        right.poles[(p - level) * stride_ + c] = work[(p - level) * stride_ + c];
      }
    }
    Finish(left);
    Finish(right);
    return {std::move(left), std::move(right)};
  }

  // The point of the piece's pole `index` (0 or the degree: a point of the curve).
  void PolePoint(const Piece& piece, int index, double* out) const {
    const double w = piece.poles[index * stride_ + dim_];
    for (int c = 0; c < dim_; ++c) out[c] = piece.poles[index * stride_ + c] / w;
  }

  int Dimension() const { return dim_; }
  int Degree() const { return data_.GetDegree(); }
  const KyrSplineData& Data() const { return data_; }

 private:
  // The index j of the non-empty span [knots[j], knots[j+1]) that starts at or before u, among
  // the spans of the domain (the last one for u at the domain's end).
  int Span(double u, const std::vector<double>& knots, int poleCount) const {
    const int p = data_.GetDegree();
    int j = p;
    for (int k = p; k < poleCount; ++k)
      if (knots[k] <= u && knots[k] < knots[k + 1]) j = k;
    return j;
  }

  // Inserts the knot u once (Boehm), keeping the curve.
  void Insert(double u, std::vector<double>& knots, std::vector<double>& poles) const {
    const int p = data_.GetDegree();
    const int n = static_cast<int>(poles.size()) / stride_;
    const int k = Span(u, knots, n);
    std::vector<double> next(static_cast<size_t>(n + 1) * stride_);
    for (int i = 0; i <= n; ++i) {
      double* out = &next[static_cast<size_t>(i) * stride_];
      if (i <= k - p) {
        std::copy_n(&poles[static_cast<size_t>(i) * stride_], stride_, out);
      } else if (i <= k) {
        const double alpha = (u - knots[i]) / (knots[i + p] - knots[i]);
        for (int c = 0; c < stride_; ++c)
          out[c] = (1.0 - alpha) * poles[(i - 1) * stride_ + c] + alpha * poles[i * stride_ + c];
      } else {
        std::copy_n(&poles[static_cast<size_t>(i - 1) * stride_], stride_, out);
      }
    }
    knots.insert(knots.begin() + k + 1, u);
    poles.swap(next);
  }

  void Finish(Piece& piece) const {
    const int p = data_.GetDegree();
    for (int c = 0; c < dim_; ++c) {
      piece.low[c] = kInf;
      piece.high[c] = -kInf;
    }
    for (int i = 0; i <= p; ++i) {
      const double w = piece.poles[i * stride_ + dim_];
      for (int c = 0; c < dim_; ++c) {
        const double x = piece.poles[i * stride_ + c] / w;
        piece.low[c] = std::min(piece.low[c], x);
        piece.high[c] = std::max(piece.high[c], x);
      }
    }
    double sum = 0.0;
    for (int c = 0; c < dim_; ++c)
      sum += (piece.high[c] - piece.low[c]) * (piece.high[c] - piece.low[c]);
    piece.diagonal = std::sqrt(sum);
  }

  const KyrSplineData& data_;
  int dim_;
  int stride_;
};

double Distance(const double* a, const double* b, int dim) {
  double sum = 0.0;
  for (int c = 0; c < dim; ++c) sum += (a[c] - b[c]) * (a[c] - b[c]);
  return std::sqrt(sum);
}

double Dot(const double* a, const double* b, int dim) {
  double sum = 0.0;
  for (int c = 0; c < dim; ++c) sum += a[c] * b[c];
  return sum;
}

double BoxToPoint(const Piece& piece, const double* point, int dim) {
  double sum = 0.0;
  for (int c = 0; c < dim; ++c) {
    const double gap = std::max({piece.low[c] - point[c], point[c] - piece.high[c], 0.0});
    sum += gap * gap;
  }
  return std::sqrt(sum);
}

double BoxToBox(const Piece& a, const Piece& b, int dim) {
  double sum = 0.0;
  for (int c = 0; c < dim; ++c) {
    const double gap = std::max({a.low[c] - b.high[c], b.low[c] - a.high[c], 0.0});
    sum += gap * gap;
  }
  return std::sqrt(sum);
}

// The size of the box of all pieces: the scale of the stretch.
double Extent(const std::vector<Piece>& pieces, int dim) {
  double sum = 0.0;
  for (int c = 0; c < dim; ++c) {
    double low = kInf, high = -kInf;
    for (const Piece& piece : pieces) {
      low = std::min(low, piece.low[c]);
      high = std::max(high, piece.high[c]);
    }
    sum += (high - low) * (high - low);
  }
  return std::sqrt(sum);
}

// Newton's steps on (C(t) - P).C'(t) = 0 from the middle of [t0, t1], kept inside it; answers
// the distance at the last parameter and gives it in `param`.
double NewtonToPoint(const KyrSplineData& data, double t0, double t1, const double* point,
                     double& param) {
  const int dim = data.GetDimension();
  double t = 0.5 * (t0 + t1);
  double d[(kMaxOrder + 1) * kMaxDim];
  for (int step = 0; step < kNewtonSteps; ++step) {
    data.Eval(t, 2, d);
    double gap[kMaxDim];
    for (int c = 0; c < dim; ++c) gap[c] = d[c] - point[c];
    const double f = Dot(gap, d + dim, dim);
    const double slope = Dot(d + dim, d + dim, dim) + Dot(gap, d + 2 * dim, dim);
    if (!(slope > 0.0)) break;
    const double next = std::clamp(t - f / slope, t0, t1);
    const bool done = std::fabs(next - t) <= 1e-15 * (1.0 + std::fabs(t));
    t = next;
    if (done) break;
  }
  data.Eval(t, 0, d);
  param = t;
  return Distance(d, point, dim);
}

// Newton's steps on the two stationary equations (A(s) - B(t)).A'(s) = 0 and
// (A(s) - B(t)).B'(t) = 0 from the middles, kept inside [s0, s1] x [t0, t1].
double NewtonBetween(const KyrSplineData& a, double s0, double s1, const KyrSplineData& b,
                     double t0, double t1, double& paramA, double& paramB) {
  const int dim = a.GetDimension();
  double s = 0.5 * (s0 + s1);
  double t = 0.5 * (t0 + t1);
  double da[(kMaxOrder + 1) * kMaxDim];
  double db[(kMaxOrder + 1) * kMaxDim];
  for (int step = 0; step < kNewtonSteps; ++step) {
    a.Eval(s, 2, da);
    b.Eval(t, 2, db);
    double gap[kMaxDim];
    for (int c = 0; c < dim; ++c) gap[c] = da[c] - db[c];
    const double f = Dot(gap, da + dim, dim);
    const double g = Dot(gap, db + dim, dim);
    const double fs = Dot(da + dim, da + dim, dim) + Dot(gap, da + 2 * dim, dim);
    const double ft = -Dot(da + dim, db + dim, dim);
    const double gs = -ft;
    const double gt = -Dot(db + dim, db + dim, dim) + Dot(gap, db + 2 * dim, dim);
    const double det = fs * gt - ft * gs;
    if (!(std::fabs(det) > 1e-300)) break;
    const double nextS = std::clamp(s - (f * gt - ft * g) / det, s0, s1);
    const double nextT = std::clamp(t - (fs * g - gs * f) / det, t0, t1);
    const bool done = std::fabs(nextS - s) <= 1e-15 * (1.0 + std::fabs(s)) &&
                      std::fabs(nextT - t) <= 1e-15 * (1.0 + std::fabs(t));
    s = nextS;
    t = nextT;
    if (done) break;
  }
  a.Eval(s, 0, da);
  b.Eval(t, 0, db);
  paramA = s;
  paramB = t;
  return Distance(da, db, dim);
}

// The stationary equation of the feet at t, and its derivative: without direction
// (C - P).C', with a unit direction d the derivative of half the squared distance to the line,
// ((C - P) x d).(C' x d).
void FootEquation(const KyrSplineData& data, double t, const double* point, const double* d,
                  double& value, double& slope) {
  const int dim = data.GetDimension();
  double e[(kMaxOrder + 1) * kMaxDim];
  data.Eval(t, 2, e);
  double gap[kMaxDim];
  for (int c = 0; c < dim; ++c) gap[c] = e[c] - point[c];
  if (!d) {
    value = Dot(gap, e + dim, dim);
    slope = Dot(e + dim, e + dim, dim) + Dot(gap, e + 2 * dim, dim);
    return;
  }
  auto cross = [&](const double* a, double* out) {
    out[0] = a[1] * d[2] - a[2] * d[1];
    out[1] = a[2] * d[0] - a[0] * d[2];
    out[2] = a[0] * d[1] - a[1] * d[0];
  };
  double w[3], w1[3], w2[3];
  cross(gap, w);
  cross(e + dim, w1);
  cross(e + 2 * dim, w2);
  value = Dot(w, w1, 3);
  slope = Dot(w1, w1, 3) + Dot(w, w2, 3);
}

// The root of the foot equation between `a` and `b`, where its values `fa` and `fb` differ in
// sign: Newton's steps kept inside the bracket, bisection where a step would leave it.
double FootBetween(const KyrSplineData& data, double a, double b, double fa, const double* point,
                   const double* d) {
  double t = 0.5 * (a + b);
  for (int step = 0; step < 2 * kNewtonSteps; ++step) {
    double value = 0.0, slope = 0.0;
    FootEquation(data, t, point, d, value, slope);
    if (value == 0.0) return t;
    if ((value < 0.0) == (fa < 0.0)) {
      a = t;
      fa = value;
    } else {
      b = t;
    }
    double next = slope != 0.0 ? t - value / slope : 0.5 * (a + b);
    if (!(next > a && next < b)) next = 0.5 * (a + b);
    const bool done = std::fabs(next - t) <= 1e-15 * (1.0 + std::fabs(t)) ||
                      b - a <= 1e-15 * (1.0 + std::fabs(t));
    t = next;
    if (done) break;
  }
  return t;
}

}  // namespace

void KyrSplineDistance::Feet(const KyrSplineData& data, double low, double high,
                             const double* point, const double* direction,
                             std::vector<double>& params) {
  params.clear();
  const Splitter splitter(data);
  const int dim = splitter.Dimension();
  if (direction && dim != 3) return;
  double unit[3] = {0.0, 0.0, 0.0};
  if (direction) {
    const double norm = std::sqrt(Dot(direction, direction, 3));
    if (!(norm > 0.0)) return;
    for (int c = 0; c < 3; ++c) unit[c] = direction[c] / norm;
  }
  const double* d = direction ? unit : nullptr;
  std::vector<Piece> stack = splitter.Pieces(low, high);
  const double extent = Extent(stack, dim);
  const double leaf = extent * kLeafRatio;
  // The leaves in parameter order (the stack hands the pieces back to front).
  std::reverse(stack.begin(), stack.end());
  std::vector<std::pair<double, double>> leaves;
  while (!stack.empty()) {
    Piece piece = std::move(stack.back());
    stack.pop_back();
    if (piece.diagonal <= leaf || piece.depth >= kMaxDepth || piece.t1 <= piece.t0) {
      leaves.emplace_back(piece.t0, piece.t1);
      continue;
    }
    auto halves = splitter.Halve(piece);
    stack.push_back(std::move(halves.second));
    stack.push_back(std::move(halves.first));
  }
  std::vector<double> values(leaves.size() + 1);
  double largest = 0.0;
  for (size_t i = 0; i <= leaves.size(); ++i) {
    const double t = i < leaves.size() ? leaves[i].first : leaves.back().second;
    double slope = 0.0;
    FootEquation(data, t, point, d, values[i], slope);
    largest = std::max(largest, std::fabs(values[i]));
  }
  // Every point at one distance: the equation is 0 all along, within its rounding.
  double reach = 0.0;
  for (int c = 0; c < dim; ++c) reach += point[c] * point[c];
  const double scale = extent + std::sqrt(reach);
  if (largest <= 1e-12 * scale * scale) {
    params.push_back(leaves.front().first);
    return;
  }
  auto keep = [&](double t, double slope) {
    // With a direction only the local minima of the distance to the line are feet.
    if (d && !(slope > 0.0)) return;
    if (!params.empty() && t - params.back() <= 1e-12 * (1.0 + std::fabs(t))) return;
    params.push_back(t);
  };
  for (size_t i = 0; i < leaves.size(); ++i) {
    const double fa = values[i];
    const double fb = values[i + 1];
    double value = 0.0, slope = 0.0;
    if (fa == 0.0) {
      FootEquation(data, leaves[i].first, point, d, value, slope);
      keep(leaves[i].first, slope);
      continue;
    }
    if ((fa < 0.0) == (fb < 0.0) || fb == 0.0) continue;
    const double t = FootBetween(data, leaves[i].first, leaves[i].second, fa, point, d);
    FootEquation(data, t, point, d, value, slope);
    keep(t, fa < 0.0 ? 1.0 : -1.0);
  }
  if (values.back() == 0.0) {
    double value = 0.0, slope = 0.0;
    FootEquation(data, leaves.back().second, point, d, value, slope);
    keep(leaves.back().second, slope);
  }
}

double KyrSplineDistance::NearestToPoint(const KyrSplineData& data, double low, double high,
                                         const double* point, double& param) {
  const Splitter splitter(data);
  const int dim = splitter.Dimension();
  const int p = splitter.Degree();
  std::vector<Piece> pieces = splitter.Pieces(low, high);
  const double leaf = Extent(pieces, dim) * kLeafRatio;
  double best = kInf;
  auto offer = [&](double distance, double t) {
    if (distance < best) {
      best = distance;
      param = t;
    }
  };
  for (const Piece& piece : pieces) {
    double end[kMaxDim];
    splitter.PolePoint(piece, 0, end);
    offer(Distance(end, point, dim), piece.t0);
    splitter.PolePoint(piece, p, end);
    offer(Distance(end, point, dim), piece.t1);
  }
  std::vector<Piece> stack = std::move(pieces);
  while (!stack.empty()) {
    Piece piece = std::move(stack.back());
    stack.pop_back();
    if (BoxToPoint(piece, point, dim) >= best) continue;
    if (piece.diagonal <= leaf || piece.depth >= kMaxDepth || piece.t1 <= piece.t0) {
      double t = piece.t0;
      const double distance = NewtonToPoint(data, piece.t0, piece.t1, point, t);
      offer(distance, t);
      continue;
    }
    auto halves = splitter.Halve(piece);
    double middle[kMaxDim];
    splitter.PolePoint(halves.first, p, middle);
    offer(Distance(middle, point, dim), halves.first.t1);
    // The nearer half last, to be looked at first.
    const bool firstNearer =
        BoxToPoint(halves.first, point, dim) <= BoxToPoint(halves.second, point, dim);
    stack.push_back(std::move(firstNearer ? halves.second : halves.first));
    stack.push_back(std::move(firstNearer ? halves.first : halves.second));
  }
  return best;
}

double KyrSplineDistance::NearestBetween(const KyrSplineData& a, double lowA, double highA,
                                         const KyrSplineData& b, double lowB, double highB,
                                         double& paramA, double& paramB) {
  if (a.GetDimension() != b.GetDimension()) return -1.0;
  const Splitter splitters[2] = {Splitter(a), Splitter(b)};
  const int dim = a.GetDimension();
  std::vector<Piece> pieces[2] = {splitters[0].Pieces(lowA, highA),
                                  splitters[1].Pieces(lowB, highB)};
  const double leaves[2] = {Extent(pieces[0], dim) * kLeafRatio,
                            Extent(pieces[1], dim) * kLeafRatio};
  const double scale = std::max(Extent(pieces[0], dim), Extent(pieces[1], dim));
  double best = kInf;
  auto offer = [&](double distance, double s, double t) {
    if (distance < best) {
      best = distance;
      paramA = s;
      paramB = t;
    }
  };
  struct Pair {
    double bound;
    Piece first;
    Piece second;
  };
  auto farther = [](const Pair& x, const Pair& y) { return x.bound > y.bound; };
  std::priority_queue<Pair, std::vector<Pair>, decltype(farther)> queue(farther);
  for (const Piece& x : pieces[0]) {
    for (const Piece& y : pieces[1]) {
      double ends[2][2][kMaxDim];
      splitters[0].PolePoint(x, 0, ends[0][0]);
      splitters[0].PolePoint(x, a.GetDegree(), ends[0][1]);
      splitters[1].PolePoint(y, 0, ends[1][0]);
      splitters[1].PolePoint(y, b.GetDegree(), ends[1][1]);
      for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
          offer(Distance(ends[0][i], ends[1][j], dim), i ? x.t1 : x.t0, j ? y.t1 : y.t0);
      queue.push(Pair{BoxToBox(x, y, dim), x, y});
    }
  }
  // Two curves that meet: nothing nearer than the rounding of their points.
  const double touching = 1e-15 * (1.0 + scale);
  while (!queue.empty() && best > touching) {
    Pair pair = queue.top();
    queue.pop();
    if (pair.bound >= best) break;
    const bool firstSmall = pair.first.diagonal <= leaves[0] || pair.first.depth >= kMaxDepth ||
                            pair.first.t1 <= pair.first.t0;
    const bool secondSmall = pair.second.diagonal <= leaves[1] || pair.second.depth >= kMaxDepth ||
                             pair.second.t1 <= pair.second.t0;
    if (firstSmall && secondSmall) {
      double s = pair.first.t0, t = pair.second.t0;
      const double inside =
          NewtonBetween(a, pair.first.t0, pair.first.t1, b, pair.second.t0, pair.second.t1, s, t);
      offer(inside, s, t);
      // A nearest pair at an end of either piece: the end's nearest point on the other piece.
      for (int i = 0; i < 2; ++i) {
        const double s0 = i ? pair.first.t1 : pair.first.t0;
        double point[kMaxOrder * kMaxDim + kMaxDim];
        a.Eval(s0, 0, point);
        double tt = pair.second.t0;
        const double fromA = NewtonToPoint(b, pair.second.t0, pair.second.t1, point, tt);
        offer(fromA, s0, tt);
        const double t0 = i ? pair.second.t1 : pair.second.t0;
        b.Eval(t0, 0, point);
        double ss = pair.first.t0;
        const double fromB = NewtonToPoint(a, pair.first.t0, pair.first.t1, point, ss);
        offer(fromB, ss, t0);
      }
      continue;
    }
    // Halve the piece that is further from small (relative to its own leaf size).
    const bool halveFirst =
        !firstSmall && (secondSmall || pair.first.diagonal / std::max(leaves[0], 1e-300) >=
                                           pair.second.diagonal / std::max(leaves[1], 1e-300));
    const int side = halveFirst ? 0 : 1;
    const Piece& whole = halveFirst ? pair.first : pair.second;
    auto halves = splitters[side].Halve(whole);
    const Piece& other = halveFirst ? pair.second : pair.first;
    double middle[kMaxDim];
    splitters[side].PolePoint(halves.first, side ? b.GetDegree() : a.GetDegree(), middle);
    double otherEnd[kMaxDim];
    splitters[1 - side].PolePoint(other, 0, otherEnd);
    if (halveFirst)
      offer(Distance(middle, otherEnd, dim), halves.first.t1, other.t0);
    else
      offer(Distance(otherEnd, middle, dim), other.t0, halves.first.t1);
    for (Piece* half : {&halves.first, &halves.second}) {
      const double bound = BoxToBox(*half, other, dim);
      if (bound >= best) continue;
      if (halveFirst)
        queue.push(Pair{bound, std::move(*half), other});
      else
        queue.push(Pair{bound, other, std::move(*half)});
    }
  }
  return best;
}
