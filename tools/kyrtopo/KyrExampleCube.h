#pragma once

class KyrGeoFactory;
class KyrMathPoint;
class KyrVqBody;

/// Builds a closed unit cube in a new body of `factory` (lump, volume, outer shell, six faces on
/// planes with loops of p-lines, twelve edges, eight vertices). Null when no body can be made.
KyrVqBody* BuildCube(KyrGeoFactory& factory);

/// The same for the box [o, o + side]^3; its corners' coordinates must be multiples of 1/1024.
KyrVqBody* BuildBox(KyrGeoFactory& factory, const KyrMathPoint& o, double side);

/// Prints the body's cells by dimension, its shells and its faces' areas and neighbours (for a
/// body of six faces, as the cube's named faces, with two common-edge answers).
void PrintBody(KyrVqBody* body);

/// Builds a closed unit cube in a new body and prints it (PrintBody). Answers the tool's exit
/// status.
int RunCube();
