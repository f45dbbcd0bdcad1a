#pragma once

/// A vector of three-dimensional space (x, y, z). Plain value type: comparisons are exact, and no
/// tolerance is applied by any member but IsOrthogonal, which is given its angle.
class KyrMathVector {
 public:
  /// The null vector (0, 0, 0).
  KyrMathVector() = default;
  /// The vector (x, y, z).
  KyrMathVector(double x, double y, double z) : x_(x), y_(y), z_(z) {}

  /// The x coordinate.
  double GetX() const { return x_; }
  /// The y coordinate.
  double GetY() const { return y_; }
  /// The z coordinate.
  double GetZ() const { return z_; }
  /// Sets the three coordinates.
  void SetCoord(double x, double y, double z) {
    x_ = x;
    y_ = y;
    z_ = z;
  }
  /// Gives the three coordinates in `x`, `y`, `z`.
  void GetCoord(double& x, double& y, double& z) const {
    x = x_;
    y = y_;
    z = z_;
  }

  /// The sum with `other`.
  KyrMathVector operator+(const KyrMathVector& other) const;
  /// The difference with `other` (this minus `other`).
  KyrMathVector operator-(const KyrMathVector& other) const;
  /// The opposite vector.
  KyrMathVector operator-() const;
  /// Adds `other` to the vector.
  KyrMathVector& operator+=(const KyrMathVector& other);
  /// Subtracts `other` from the vector.
  KyrMathVector& operator-=(const KyrMathVector& other);
  /// The vector multiplied by the scalar `factor`.
  KyrMathVector operator*(double factor) const;
  /// Multiplies the vector by the scalar `factor`.
  KyrMathVector& operator*=(double factor);

  /// Scalar product with `other`.
  double Dot(const KyrMathVector& other) const;
  /// Vector product this x `other` (right-handed).
  KyrMathVector Cross(const KyrMathVector& other) const;
  /// Vector product, the same as Cross(other).
  KyrMathVector operator^(const KyrMathVector& other) const { return Cross(other); }

  /// Euclidean length.
  double Norm() const;
  /// Square of the euclidean length (no square root taken).
  double SquareNorm() const;
  /// Makes the vector unit length and answers its former norm. A null vector (norm 0, which
  /// includes vectors so small that their square norm underflows) is left unchanged and the
  /// answer is 0.
  double Normalize();

  /// Whether the vector and `other` are at a right angle within `angle` radians (by default the
  /// model's angle tolerance, half a degree): the angle between them (KyrMathGetAngle) differs
  /// from pi/2 by at most `angle`. A null vector has no direction and is orthogonal to none.
  /// Defined in KyrMathVectorAngles.cpp.
  bool IsOrthogonal(const KyrMathVector& other, double angle = 0.0087266463) const;

  /// Exact equality of the three coordinates.
  bool operator==(const KyrMathVector& other) const = default;

 private:
  double x_ = 0.0;
  double y_ = 0.0;
  double z_ = 0.0;
};

/// The vector `v` multiplied by the scalar `factor`.
KyrMathVector operator*(double factor, const KyrMathVector& v);
