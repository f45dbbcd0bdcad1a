#pragma once

// A plate whose top rim is rounded along a tangent chain of three rolling-ball fillets (a
// cylinder, a torus, a cylinder) around a rounded vertical edge, built cell by cell as an
// operator would build it, for the tests of chains of rounds (one ribbon of several faces).

class KyrBody;
class KyrCylinder;
class KyrGeoFactory;
class KyrRollingBallFillet;
class KyrVqFace;

/// The plate with its chain of rounds and the pieces the tests read.
struct KyrTestRoundedChain {
  /// The body: one lump of one volume bounded by one closed shell of ten faces, each held with
  /// orientation 1 (outwards): the bottom z = 0, the top z = c, x = 0, y = 0, x = a, the
  /// vertical corner on its cylinder, y = b, and the three rounds; 14 vertices, 22 edges. Null
  /// when a piece was refused.
  KyrBody* body = nullptr;
  /// The rounds in the order of the chain: along x = a (between the top and x = a), around the
  /// vertical corner (between the top and the corner's cylinder, on a torus) and along y = b
  /// (between y = b and the top).
  KyrVqFace* rounds[3] = {nullptr, nullptr, nullptr};
  KyrRollingBallFillet* fillets[3] = {nullptr, nullptr, nullptr};
  /// The faces on the supports of each round, in its fillet's order of supports.
  KyrVqFace* supports[3][2] = {{nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}};
  /// The faces on the plate's planes: z = 0, z = c, x = 0, y = 0, x = a, y = b.
  KyrVqFace* sides[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  /// The vertical corner: a quarter of the cylinder of radius R about the line
  /// x = a - R, y = b - R.
  KyrVqFace* corner = nullptr;
  KyrCylinder* cylinder = nullptr;
};

/// The plate [0, a] x [0, b] x [0, c] whose vertical edge at (a, b) is rounded with radius `R`,
/// then whose top rim along x = a, around that corner and along y = b is rounded with radius `r`
/// (r below c and R / 2, R below a and b): the round along x = a runs from y = 0 to the corner,
/// the one around the corner lies on the torus about the corner's axis of radii R - r and r, the
/// one along y = b runs from the corner to x = 0; each meets the next along a quarter circle
/// where their tangent planes agree, so the three make one smooth band. The rounds end on y = 0
/// and on x = 0 along quarter circles. Each plane's (u, v) axes make u x v the outward normal.
KyrTestRoundedChain KyrMakeTestRoundedChain(KyrGeoFactory& factory, double a, double b, double c,
                                            double R, double r);

/// The volume of that plate: its rounded footprint times c, less the material the rounds take
/// (the square of side r less its quarter disc, swept along the two straight rims and turned a
/// quarter about the corner's axis, by Pappus's rule).
double KyrTestRoundedChainVolume(double a, double b, double c, double R, double r);
