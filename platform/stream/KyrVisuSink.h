#pragma once

#include <string>
#include <vector>

#include "KyrMathPoint.h"

class KyrCurve;
class KyrOrxObject;
class KyrSvgSink;

/// Where the debug visualisation of the engine and of replay goes: the edges and faces it is
/// given, each in its debug colour, collected for the process and written as an SVG picture
/// (KyrSvgSink) to the output file when one is set. With no output nothing is collected and no
/// file is written.
///
/// The output is the one SetOutput gave, else the environment variable "KYR_VISU_SVG" (read once
/// per process through KyrReadOnce). Colours are the engine's debug codes, 0 to 15 for each
/// component: a component is drawn at 17 times its code (so 15 is full), clamped to 0 to 255.
class KyrVisuSink {
 public:
  /// Sets the output file (null or empty: none, the environment is read again); forgets what was
  /// collected.
  static void SetOutput(const char* path);
  /// The output file; empty when none.
  static std::string GetOutput();
  /// Whether an output is set.
  static bool IsOn() { return !GetOutput().empty(); }

  /// Collects an edge along `points` in the debug colour; nothing without output.
  static void AddEdge(const std::vector<KyrMathPoint>& points, int red, int green, int blue,
                      int tag = 0);
  /// Collects a face bounded by `loops` (outer then inner ones) in the debug colour; nothing
  /// without output.
  static void AddFace(const std::vector<std::vector<KyrMathPoint>>& loops, int red, int green,
                      int blue, int tag = 0);
  /// Collects a dot at `point` in the debug colour; nothing without output.
  static void AddPoint(const KyrMathPoint& point, int red, int green, int blue, int tag = 0);
  /// Collects a visualisation object of the engine in its debug colour (black without one): a
  /// curve between its limits becomes an edge, a point a dot. Other objects (planes, unbounded
  /// curves) are not drawn. Nothing without output or for null.
  static void AddObject(const KyrOrxObject* object);
  /// Collects an edge along `curve` from the parameter `low` to `high` (its two ends when its
  /// middle lies on their chord, else 32 equal steps) in the debug colour; nothing without
  /// output.
  static void AddCurve(const KyrCurve& curve, double low, double high, int red, int green, int blue,
                       int tag = 0);

  /// Writes everything collected so far to the output (KyrSvgSink::Save, whose stream error
  /// tells a file that cannot be written); nothing without output.
  static void Write();
  /// The number of edges, faces and points collected.
  static int GetEdgeCount();
  static int GetFaceCount();
  static int GetPointCount();
  /// Forgets what was collected (the output stays).
  static void Clear();
};
